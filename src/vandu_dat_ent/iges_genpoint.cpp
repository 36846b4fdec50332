/*
 * Moves, scales, compares and writes points. The matrix moves work out new coordinates from the
 * old ones before storing any, and the 3D writers run the base writer first so that z follows x
 * and y in the record. The orderings take x first and pass to the next coordinate only when the
 * earlier ones agree within a tolerance. The comparison operators are not virtual, so the static
 * type of the operands picks the tolerance: 1e-10 through the base class, isZero through the
 * derived ones.
 */
#include "vandu_dat_ent/iges_genpoint.h"

#include <cmath>

#include "vandu_dat_ent/iges_xform_124.h"
#include "vandu_dat_io/iges_miscwrite.h"

namespace {

// A NaN difference compares false with every bound, so it is never "within".
bool within(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

}  // namespace

// The bound itself is outside: a difference of exactly 1e-6 is not zero. A NaN gives false too, so
// a point with a NaN coordinate does not equal even itself.
bool isZero(double v) { return std::fabs(v) < 1e-6; }

// xyz must point to three doubles, which are overwritten.
void apply_to_xyz(const iges_xform_124& xform, double* xyz) {
    iges_genpoint3 p(xyz[0], xyz[1], xyz[2]);
    p.apply(xform);
    xyz[0] = p.x();
    xyz[1] = p.y();
    xyz[2] = p.z();
}

iges_genpoint::~iges_genpoint() = default;

void iges_genpoint::write_to_iges_file(FILE* stream) const {
    write_float_obj(stream, x());
    write_float_obj(stream, y());
}

void iges_genpoint::write_to_iges_file(char*& cursor) const {
    write_float_obj_new(cursor, x());
    write_float_obj_new(cursor, y());
}

bool iges_genpoint::operator==(const iges_genpoint& other) const {
    return within(m_x, other.m_x, 1e-10) && within(m_y, other.m_y, 1e-10);
}

bool iges_genpoint::operator<(const iges_genpoint& other) const {
    // With x values 1.0 and 1.00000000005 the difference is 5e-11, so y decides.
    if (within(m_x, other.m_x, 1e-10)) {
        if (within(m_y, other.m_y, 1e-10)) return false;
        return m_y < other.m_y;
    }
    return m_x < other.m_x;
}

iges_genpoint2::~iges_genpoint2() = default;

double iges_genpoint2::length() const { return std::sqrt(m_x * m_x + m_y * m_y); }

void iges_genpoint2::apply(const iges_xform_124& t) {
    const double s = t.getScale();
    // Both results are computed before either is stored, as ny still needs the old m_x. The
    // translation is not scaled: rows (0, -1) and (1, 0), scale 2 and translation (5, 0) take (1,
    // 0) to (5, 2).
    const double nx = (t.getElement(0, 0) * m_x + t.getElement(0, 1) * m_y) * s + t.getElement(0, 3);
    const double ny = (t.getElement(1, 0) * m_x + t.getElement(1, 1) * m_y) * s + t.getElement(1, 3);
    m_x = nx;
    m_y = ny;
}

void iges_genpoint2::scale(double s) {
    m_x *= s;
    m_y *= s;
}

bool iges_genpoint2::operator==(const iges_genpoint2& other) const {
    return isZero(m_x - other.m_x) && isZero(m_y - other.m_y);
}

bool iges_genpoint2::operator<(const iges_genpoint2& other) const {
    if (isZero(m_x - other.m_x)) {
        if (isZero(m_y - other.m_y)) return false;
        return m_y < other.m_y;
    }
    return m_x < other.m_x;
}

iges_genpoint3::iges_genpoint3(const iges_genpoint2Handle& p)
    : iges_genpoint(p ? p->x() : Unset, p ? p->y() : Unset), m_z(p ? 0.0 : Unset) {}

iges_genpoint3::iges_genpoint3(const iges_genpoint3Handle& p)
    : iges_genpoint(p ? p->x() : Unset, p ? p->y() : Unset), m_z(p ? p->z() : Unset) {}

iges_genpoint3::~iges_genpoint3() = default;

void iges_genpoint3::write_to_iges_file(FILE* stream) const {
    // The qualified call runs the base version for x and y; an unqualified one would dispatch back
    // here and recurse without end.
    iges_genpoint::write_to_iges_file(stream);
    write_float_obj(stream, z());
}

void iges_genpoint3::write_to_iges_file(char*& cursor) const {
    iges_genpoint::write_to_iges_file(cursor);
    write_float_obj_new(cursor, z());
}

double iges_genpoint3::length() const { return std::sqrt(m_x * m_x + m_y * m_y + m_z * m_z); }

void iges_genpoint3::apply(const iges_xform_124& t) {
    const double s = t.getScale();
    const double p[3] = {m_x, m_y, m_z};
    double q[3];
    for (int i = 0; i < 3; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 3; ++j) sum += t.getElement(i, j) * p[j];
        // Collected in q because the later rows still need the old coordinates.
        q[i] = sum * s + t.getElement(i, 3);
    }
    m_x = q[0];
    m_y = q[1];
    m_z = q[2];
}

void iges_genpoint3::scale(double s) {
    m_x *= s;
    m_y *= s;
    m_z *= s;
}

bool iges_genpoint3::operator==(const iges_genpoint3& other) const {
    return isZero(m_x - other.m_x) && isZero(m_y - other.m_y) && isZero(m_z - other.m_z);
}

bool iges_genpoint3::operator<(const iges_genpoint3& other) const {
    // For (1, 2, 3) and (1.0000005, 2, 5) x differs by only 5e-7 and y not at all, so z decides
    // and the first point is less.
    if (!isZero(m_x - other.m_x)) return m_x < other.m_x;
    if (!isZero(m_y - other.m_y)) return m_y < other.m_y;
    if (!isZero(m_z - other.m_z)) return m_z < other.m_z;
    return false;
}
