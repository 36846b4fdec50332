#include "vandu_dat_ent/iges_conicarc_104.h"

#include <cstring>
#include <utility>

#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

namespace {

enum { A, B, C, D, E, F };

// An ellipse (A C - B^2 / 4 > 0) with A and C positive has real points only
// when the conic is negative at its centre; 0 or above there it has none (or
// one). At the centre the gradient vanishes, so the value there is
// F + (D cx + E cy) / 2: F itself for a conic centred at the origin, and the
// D and E of an ellipse placed elsewhere count.
bool imaginaryEllipse(const double* k) {
    const double q = k[A] * k[C] + k[B] * k[B] * (-0.25);
    if (!(q > 0.0) || !(q * (k[A] + k[C]) > 0.0)) return false;
    const double cx = (k[B] * k[E] - 2.0 * k[C] * k[D]) / (4.0 * q);
    const double cy = (k[B] * k[D] - 2.0 * k[A] * k[E]) / (4.0 * q);
    return k[F] + 0.5 * (k[D] * cx + k[E] * cy) >= 0.0;
}

}  // namespace

iges_conicarc_104::iges_conicarc_104(const double* coefficients, double zt, const iges_xform_124Handle& xform)
    : m_coef{}, m_zt(zt) {
    if (coefficients) std::memcpy(m_coef, coefficients, sizeof m_coef);
    setTransform(xform);
    setValidity(true);
}

iges_conicarc_104::iges_conicarc_104(const iges_conicarc_104& other)
    : iges_curve(), m_zt(other.m_zt), m_start(other.m_start), m_end(other.m_end) {
    std::memcpy(m_coef, other.m_coef, sizeof m_coef);
    if (iges_xform_124Handle xform = other.get_xform()) setTransform(iges_xform_124Handle(new iges_xform_124(*xform)));
    setValidity(other.checkValidity());
}

iges_conicarc_104::iges_conicarc_104(int DE, iges_scan& scan) : iges_curve(DE, scan), m_coef{}, m_zt(0.0) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    for (int i = 0; i < 6; ++i) m_coef[i] = parameters.get_double(1 + i);
    m_zt = parameters.get_double(7);
    m_start = iges_genpoint2(parameters.get_double(8), parameters.get_double(9));
    m_end = iges_genpoint2(parameters.get_double(10), parameters.get_double(11));
    if (imaginaryEllipse(m_coef)) return;
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_conicarc_104::~iges_conicarc_104() = default;

iges_genpoint3 iges_conicarc_104::getStartPoint() const { return iges_genpoint3(m_start.x(), m_start.y(), m_zt); }

iges_genpoint3 iges_conicarc_104::getEndPoint() const { return iges_genpoint3(m_end.x(), m_end.y(), m_zt); }

iges_curveHandle iges_conicarc_104::make_copy() const { return iges_curveHandle(new iges_conicarc_104(*this)); }

iges_entityHandle iges_conicarc_104::copy() { return iges_entityHandle(new iges_conicarc_104(*this)); }

void iges_conicarc_104::reverse() {
    turn_frame();
    // In the turned frame x and y change places: so do A and C, D and E.
    std::swap(m_coef[A], m_coef[C]);
    std::swap(m_coef[D], m_coef[E]);
    const iges_genpoint2 start = m_start;
    m_start = swap_xy(m_end);
    m_end = swap_xy(start);
    m_zt = -m_zt;
}

void iges_conicarc_104::apply(const iges_xform_124& xform) {
    take_transform(xform);
    const double s = xform.getScale();
    if (s != 1.0) {
        m_zt *= s;
        m_start.scale(s);
        m_end.scale(s);
    }
    // A scale of 0 leaves no conic to follow; dividing would give inf.
    if (s == 0.0) return;
    for (int i : {A, B, C}) m_coef[i] /= s * s;
    for (int i : {D, E}) m_coef[i] /= s;
}

int iges_conicarc_104::write_to_iges_file(FILE* de, FILE* pd) {
    char* cursor = nullptr;
    if (const int done = begin_entity_record(cursor, de, pd, 104); done >= 0) return done;
    for (double k : m_coef) write_float_obj_new(cursor, k);
    write_float_obj_new(cursor, m_zt);
    m_start.write_to_iges_file(cursor);
    m_end.write_to_iges_file(cursor);
    return end_record(cursor, de, pd, 104);
}
