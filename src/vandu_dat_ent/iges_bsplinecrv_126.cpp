#include "vandu_dat_ent/iges_bsplinecrv_126.h"

#include <cmath>
#include <utility>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

void swap_double(double* a, double* b) {
    const double t = *a;
    *a = *b;
    *b = t;
}

iges_bsplinecrv_126::iges_bsplinecrv_126()
    : m_count(0), m_degree(0), m_prop{}, m_v0(0.0), m_v1(0.0), m_normal(0.0, 0.0, 0.0) {}

iges_bsplinecrv_126::iges_bsplinecrv_126(int count, int degree, int prop1, int prop2, int prop3, int prop4,
                                         const KIVODynamicArray<double>& knots,
                                         const KIVODynamicArray<double>& weights,
                                         const iges_point3_array& points, const iges_genpoint3& normal,
                                         const iges_xform_124Handle& xform)
    : m_count(count),
      m_degree(degree),
      m_prop{prop1, prop2, prop3, prop4},
      m_knots(knots),
      m_weights(weights),
      m_points(points),
      m_v0(0.0),
      m_v1(0.0),
      m_normal(normal) {
    setTransform(xform);
    setValidity(true);
}

iges_bsplinecrv_126::iges_bsplinecrv_126(const iges_bsplinecrv_126& other)
    : iges_curve(),
      m_count(other.m_count),
      m_degree(other.m_degree),
      m_prop{other.m_prop[0], other.m_prop[1], other.m_prop[2], other.m_prop[3]},
      m_knots(other.m_knots),
      m_weights(other.m_weights),
      m_points(other.m_points),
      m_v0(other.m_v0),
      m_v1(other.m_v1),
      m_normal(other.m_normal) {
    if (iges_xform_124Handle xform = other.get_xform()) setTransform(iges_xform_124Handle(new iges_xform_124(*xform)));
    setValidity(other.checkValidity());
}

namespace {

// A line of two equal points. The points of a parameter-space curve (use
// flag 5) are parameters, often in the unit square, where the model-space
// tolerance is a large part of the domain: they are compared at the
// kernel's parameter tolerance.
bool isDegenerateLine(const iges_genpoint3& a, const iges_genpoint3& b, bool parameterSpace) {
    if (!parameterSpace) return a == b;
    const double t = Gk_Def::FuzzKnot;
    return std::fabs(a.x() - b.x()) <= t && std::fabs(a.y() - b.y()) <= t && std::fabs(a.z() - b.z()) <= t;
}

}  // namespace

iges_bsplinecrv_126::iges_bsplinecrv_126(int DE, iges_scan& scan)
    : iges_curve(DE, scan), m_count(0), m_degree(0), m_prop{}, m_v0(0.0), m_v1(0.0), m_normal(0.0, 0.0, 1.0) {
    if (has_iges_toolkit_interrupted()) return;
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    int header[6];
    for (int i = 0; i < 6; ++i)
        if (!parameters.get_int(1 + i, &header[i])) return;
    const int K = header[0];
    const int M = header[1];
    m_degree = M;
    for (int i = 0; i < 4; ++i) m_prop[i] = header[2 + i];
    if (K <= 0 || M <= 0) return;
    // In 64 bits: K and M come from the file and may be as large as an int.
    const long long n = static_cast<long long>(K) + 1;
    if (n - M + 1 < 1) return;
    const long long t = n + M + 1;
    const long long b = t + 4 * n;
    // K and M allocate nothing the record does not hold: the record must
    // reach V1.
    if (8 + b > parameters.GetParameterCount()) return;
    m_count = static_cast<int>(n);
    const int knots = static_cast<int>(t);
    m_knots.Reserve(knots);
    for (int j = 0; j < knots; ++j) {
        double v = 0.0;
        if (!parameters.get_double(7 + j, &v)) return;
        m_knots.Add(v);
    }
    for (int j = 1; j < knots; ++j)
        if (!(m_knots[j] >= m_knots[j - 1])) return;  // NaN counts as a decrease
    m_weights.Reserve(m_count);
    for (int i = 0; i < m_count; ++i) {
        double w = 0.0;
        if (!parameters.get_double(7 + knots + i, &w)) return;
        m_weights.Add(w);
    }
    m_points.Reserve(m_count);
    for (int i = 0; i < m_count; ++i) {
        double c[3];
        for (int k = 0; k < 3; ++k)
            if (!parameters.get_double(7 + knots + m_count + 3 * i + k, &c[k])) return;
        m_points.Add(c[0], c[1], c[2]);
    }
    const int after = static_cast<int>(b);
    if (!parameters.get_double(7 + after, &m_v0) || !parameters.get_double(8 + after, &m_v1)) return;
    double c[3] = {m_normal.x(), m_normal.y(), m_normal.z()};
    for (int k = 0; k < 3; ++k) {
        double v = 0.0;
        if (parameters.get_double(9 + after + k, &v)) c[k] = v;
    }
    m_normal.set_geometry(c[0], c[1], c[2]);
    if (!take_links(scan)) return;
    if (M == 1 && m_count == 2 && isDegenerateLine(m_points[0], m_points[1], entity_use() == 5)) return;
    mark_read(scan);
    setValidity(true);
}

iges_bsplinecrv_126::~iges_bsplinecrv_126() = default;

iges_genpoint3 iges_bsplinecrv_126::getStartPoint() const {
    return m_points.IsEmpty() ? iges_genpoint3() : m_points[0];
}

iges_genpoint3 iges_bsplinecrv_126::getEndPoint() const {
    return m_points.IsEmpty() ? iges_genpoint3() : m_points[m_points.Count() - 1];
}

void iges_bsplinecrv_126::setStartPoint(const iges_genpoint3&) {
    Gk_ErrMgr::checkAbort();
    Gk_ErrMgr::doAssert("vandu_dat_ent.m/src/iges_bsplinecrv_126", 598);
}

void iges_bsplinecrv_126::setEndPoint(const iges_genpoint3&) {
    Gk_ErrMgr::checkAbort();
    Gk_ErrMgr::doAssert("vandu_dat_ent.m/src/iges_bsplinecrv_126", 604);
}

void iges_bsplinecrv_126::reverse() {
    // The same point set run from the old end: knots k become -k in reverse
    // order, points and weights reversed, so that C'(-t) = C(t) and the range
    // (V0, V1) becomes (-V1, -V0).
    const double v0 = m_v0;
    m_v0 = -m_v1;
    m_v1 = -v0;
    const int nk = m_knots.Count();
    for (int i = 0; i < nk / 2; ++i) std::swap(m_knots[i], m_knots[nk - 1 - i]);
    for (int i = 0; i < nk; ++i) m_knots[i] = -m_knots[i];
    const int nw = m_weights.Count();
    for (int i = 0; i < nw / 2; ++i) std::swap(m_weights[i], m_weights[nw - 1 - i]);
    m_points.Reverse();
}

double* iges_bsplinecrv_126::getKnots() const {
    double* out = new double[static_cast<size_t>(m_knots.Count())];
    for (int i = 0; i < m_knots.Count(); ++i) out[i] = m_knots[i];
    return out;
}

double* iges_bsplinecrv_126::getWeights() const {
    double* out = new double[static_cast<size_t>(m_weights.Count())];
    for (int i = 0; i < m_weights.Count(); ++i) out[i] = m_weights[i];
    return out;
}

iges_genpoint3* iges_bsplinecrv_126::getCtrlPoint() const {
    iges_genpoint3* out = new iges_genpoint3[static_cast<size_t>(m_points.Count())];
    for (int i = 0; i < m_points.Count(); ++i) out[i] = m_points[i];
    return out;
}

std::optional<iges_genpoint3> iges_bsplinecrv_126::GetControlPointAt(int i) const {
    if (i < 0 || i >= m_count || i >= m_points.Count()) return std::nullopt;
    return m_points[i];
}

void iges_bsplinecrv_126::SetControlPointAt(int i, const iges_genpoint3& p) {
    if (i >= 0 && i < m_count && i < m_points.Count()) m_points.set(i, p);
}

void iges_bsplinecrv_126::apply(const iges_xform_124& xform) {
    m_points.apply(xform);
    iges_xform_124 turn(xform);
    turn.scaleTrans(0.0);
    m_normal.apply(turn);
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(xform.getScale());
}

iges_curveHandle iges_bsplinecrv_126::make_copy() const { return iges_curveHandle(new iges_bsplinecrv_126(*this)); }

iges_entityHandle iges_bsplinecrv_126::copy() {
    iges_bsplinecrv_126Handle twin(new iges_bsplinecrv_126(m_count, m_degree, m_prop[0], m_prop[1], m_prop[2], m_prop[3],
                                                           m_knots, m_weights, m_points, m_normal, get_xform()));
    twin->setStartPoint(m_v0);
    twin->setEndPoint(m_v1);
    return twin;
}

int iges_bsplinecrv_126::write_to_iges_file(FILE* de, FILE* pd) {
    char* cursor = nullptr;
    if (const int done = begin_entity_record(cursor, de, pd, 126); done >= 0) return done;
    KIVDynamicSprintf(cursor, ",%d,%d,%d,%d,%d,%d", m_count - 1, m_degree, m_prop[0], m_prop[1], m_prop[2], m_prop[3]);
    for (double k : m_knots) write_float_obj_new(cursor, k);
    for (double w : m_weights) write_float_obj_new(cursor, w);
    for (int i = 0; i < m_points.Count(); ++i) m_points.write_to_iges_file(i, cursor);
    write_float_obj_new(cursor, m_v0);
    write_float_obj_new(cursor, m_v1);
    if (m_prop[0] != 0) m_normal.write_to_iges_file(cursor);
    return end_record(cursor, de, pd, 126);
}
