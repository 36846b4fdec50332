#include "vandu_dat_ent/iges_xform_124.h"

#include <cmath>
#include <cstring>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_engine/iges_system.h"

namespace {

const double kIdentityRows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

// The determinant of the upper left 3 x 3 block of `m`.
template <class Rows>
double determinant3(const Rows& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

}  // namespace

iges_xform_124::iges_xform_124() : m_scale(1.0) {
    set(kIdentityRows);
    setRow3();
}

iges_xform_124::iges_xform_124(const double (*rows)[4]) : m_scale(1.0) {
    set(rows);
    setRow3();
    setValidity(true);
}

iges_xform_124::iges_xform_124(const iges_xform_124& other) : iges_base_entity(), m_scale(other.m_scale) {
    std::memcpy(m_matrix, other.m_matrix, sizeof m_matrix);
    setRow3();
    setValidity(other.checkValidity());
}

iges_xform_124::iges_xform_124(int DE, iges_scan& scan) : iges_base_entity(DE, scan), m_scale(1.0) {
    const int parent = get_xformPtr();  // set() clears it
    set(kIdentityRows);
    setRow3();
    if (!DE_read() || DE_type() != 124) return;
    // A chain that leads back to this matrix is cut here; the refusal makes
    // every matrix of the chain, and the entity that refers to it, invalid.
    iges_read_guard::scope guard(&scan, DE);
    if (!guard.entered()) return;

    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok || parameters.get_double(0) != 124.0) return;
    // Every value read is a real the matrix keeps, however large (a
    // translation of several thousand kilometres is one); the number reader
    // gives only finite values.
    double rows[3][4];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) rows[i][j] = parameters.get_double(1 + 4 * i + j);
    set(rows);

    try {
        if (parent != 0) {
            const long refusedBefore = iges_read_guard::refused();
            iges_xform_124Handle outer = get_iges_transform(parent, scan);
            if (iges_read_guard::refused() != refusedBefore) {
                set_xformPtr(0);
                set_root(0);
                return;
            }
            if (outer) apply(*outer, false);
        }
        if (const char* fault = placementFault()) {
            refuse(scan, fault);
            return;
        }
        mark_read(scan);
    } catch (const KIVOAbortException&) {
        throw KIVOAbortException();
    } catch (const KIVOAllocException&) {
        throw KIVOAllocException();
    } catch (...) {
        set_xformPtr(0);
        set_root(0);
        return;
    }
    set_root(0);
    set_xformPtr(0);
    setValidity(true);
}

iges_xform_124::~iges_xform_124() = default;

iges_xform_124Handle get_iges_transform(int DE, iges_scan& scan) {
    if (DE <= 0) return iges_xform_124Handle();
    iges_xform_124Handle matrix(new iges_xform_124(DE, scan));
    return matrix->checkValidity() ? matrix : iges_xform_124Handle();
}

void iges_xform_124::setRow3() {
    m_matrix[3][0] = m_matrix[3][1] = m_matrix[3][2] = 0.0;
    m_matrix[3][3] = 1.0;
}

double iges_xform_124::getElement(int row, int column) const {
    if (row < 0 || row > 3 || column < 0 || column > 3) return 0.0;
    return m_matrix[row][column];
}

void iges_xform_124::set(const double (*rows)[4]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) m_matrix[i][j] = rows[i][j];
    set_xformPtr(0);
}

void iges_xform_124::multiply(const iges_xform_124& b) {
    // Row 3 of both is (0, 0, 0, 1), so only rows 0 to 2 change.
    double product[3][4];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += m_matrix[i][k] * b.m_matrix[k][j];
            product[i][j] = sum;
        }
    set(product);
}

void iges_xform_124::multiply(const iges_xform_124Handle& b) {
    if (b) multiply(*b);
}

void iges_xform_124::scaleTrans(double s) {
    if (s == 1.0) return;
    for (int i = 0; i < 3; ++i) m_matrix[i][3] *= s;
}

void iges_xform_124::apply(const iges_xform_124& p, bool withScale) {
    iges_xform_124 self(*this);
    self.scaleTrans(p.m_scale);
    iges_xform_124 result(p);
    result.multiply(self);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) m_matrix[i][j] = result.m_matrix[i][j];
    if (withScale) m_scale *= p.m_scale;
    set_xformPtr(0);
}

void iges_xform_124::reverse() {
    static const double kTurn[3][4] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}};
    iges_xform_124 turn(kTurn);
    multiply(turn);
}

bool iges_xform_124::isIdentity() const {
    // The map is x -> scale * R x + t: it is the identity only when scale * R
    // is the unit matrix and t is zero. (Normalising R first would take a
    // pure scaling for the identity and drop it.)
    const double tol = Gk_Def::FuzzReal;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double want = i == j ? 1.0 : 0.0;
            if (!(std::fabs(m_scale * m_matrix[i][j] - want) <= tol)) return false;
        }
        if (!(std::fabs(m_matrix[i][3]) <= tol)) return false;
    }
    return true;
}

bool iges_xform_124::reversesOrientation() const { return m_scale * determinant3(m_matrix) < 0.0; }

const char* iges_xform_124::placementFault() const {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            if (!std::isfinite(m_matrix[i][j])) return "its values are not finite";
    // The determinant of the columns made unit (it lies in [-1, 1]), so a
    // uniformly scaled rotation passes whatever its scale.
    double unit[3][3];
    for (int j = 0; j < 3; ++j) {
        const double length = std::hypot(std::hypot(m_matrix[0][j], m_matrix[1][j]), m_matrix[2][j]);
        if (!(length > 0.0)) return "its rotation part is singular";
        for (int i = 0; i < 3; ++i) unit[i][j] = m_matrix[i][j] / length;
    }
    if (!(std::fabs(determinant3(unit)) > Gk_Def::FuzzReal)) return "its rotation part is singular";
    return nullptr;
}

void iges_xform_124::refuse(iges_scan& scan, const char* fault) {
    // The matrix is read anew for each entity that refers to it: it is said
    // once, and its record marked read so that the later reads know.
    const iges_ent_record* record = scan.entity_record(DE_line());
    if (record && record->read != 0) return;
    IGES_System::Instance.getSink() << "Transformation Matrix #124 (DE: " << DE_line() << ") refused, " << fault
                                    << ": what refers to it is read without it" << KIVOStreamFormatter::endl;
    mark_read(scan);
}

int iges_xform_124::write_to_iges_file(FILE* de, FILE* pd) {
    if (isIdentity()) return 0;
    char* cursor = nullptr;
    if (!begin_record(cursor, 124)) return 0;
    // A 124 record has no scale of its own: a point maps to (s R) p + t, so
    // the scale goes into the rotation rows and the translation stays.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) write_float_obj_new(cursor, m_scale * m_matrix[i][j]);
        write_float_obj_new(cursor, m_matrix[i][3]);
    }
    return end_record(cursor, de, pd, 124);
}
