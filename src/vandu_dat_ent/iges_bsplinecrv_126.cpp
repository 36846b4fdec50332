/*
 * Reads a curve record into one block of doubles, edits it there and writes it back. The block
 * holds knots, then weights, then point coordinates, and two counters tell where each part ends,
 * so whatever fills it must keep that order. The reading constructor returns at the first failed
 * check and sets validity as its last step, which means an invalid curve may hold part of its
 * data. Transforming and reversing work in place, and the write runs straight through the block
 * because it is already in record order.
 */
#include "vandu_dat_ent/iges_bsplinecrv_126.h"

#include <algorithm>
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
    : m_count(0), m_degree(0), m_prop{}, m_knotCount(0), m_weightCount(0), m_v0(0.0), m_v1(0.0), m_normal{0.0, 0.0, 0.0} {}

// The knot and weight counters start at 0 because addKnot and addWeight count them up. `count` is
// not compared with the arrays: the write puts out count - 1 as K but as many points as were
// passed, so the caller must keep them in step.
iges_bsplinecrv_126::iges_bsplinecrv_126(int count, int degree, int prop1, int prop2, int prop3, int prop4,
                                         const KIVODynamicArray<double>& knots,
                                         const KIVODynamicArray<double>& weights,
                                         const iges_point3_array& points, const iges_genpoint3& normal,
                                         const iges_xform_124Handle& xform)
    : m_count(count),
      m_degree(degree),
      m_prop{prop1, prop2, prop3, prop4},
      m_knotCount(0),
      m_weightCount(0),
      m_v0(0.0),
      m_v1(0.0),
      m_normal{normal.x(), normal.y(), normal.z()} {
    m_data.Reserve(knots.Count() + weights.Count() + 3 * points.Count());
    // Knots, weights and points must be added in this order: weights() and coords() find their
    // part by skipping the counted values before it, so a knot added late would shift both.
    for (double k : knots) addKnot(k);
    for (double w : weights) addWeight(w);
    for (int i = 0; i < points.Count(); ++i) {
        const iges_genpoint3 p = points[i];
        addPoint(p.x(), p.y(), p.z());
    }
    setTransform(xform);
    setValidity(true);
}

iges_bsplinecrv_126::iges_bsplinecrv_126(const iges_bsplinecrv_126& other)
    : iges_curve(),
      m_count(other.m_count),
      m_degree(other.m_degree),
      m_prop{other.m_prop[0], other.m_prop[1], other.m_prop[2], other.m_prop[3]},
      m_data(other.m_data),
      m_knotCount(other.m_knotCount),
      m_weightCount(other.m_weightCount),
      m_v0(other.m_v0),
      m_v1(other.m_v1),
      m_normal{other.m_normal[0], other.m_normal[1], other.m_normal[2]} {
    // The copy gets a transform object of its own, because apply() rescales the translation of the
    // own transform and would otherwise change the source curve too.
    if (iges_xform_124Handle xform = other.get_xform()) setTransform(iges_xform_124Handle(new iges_xform_124(*xform)));
    setValidity(other.checkValidity());
    // A released source has an empty block, and so has its copy; the mark must go along so that
    // the copy counts as released as well.
    if (other.data_released()) mark_data_released();
}

void iges_bsplinecrv_126::release_geometry() {
    m_data = KIVODynamicArray<double>();
    // Both counters must fall with the block, since getNoCtrlPts() subtracts them from its size: 8
    // knots and 4 weights left standing over an empty block would give -4 points.
    m_knotCount = 0;
    m_weightCount = 0;
    mark_data_released();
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
    : iges_curve(DE, scan),
      m_count(0),
      m_degree(0),
      m_prop{},
      m_knotCount(0),
      m_weightCount(0),
      m_v0(0.0),
      m_v1(0.0),
      m_normal{0.0, 0.0, 1.0} {
    if (has_iges_toolkit_interrupted()) return;
    // The Parameter Data pointer and line count used below come from the Directory Entry, so
    // nothing can be located without it.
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
    // Knots, then knots plus weights and coordinates. A cubic with K = 3 has n = 4, t = 8 and b =
    // 24: knots at parameters 7 to 14, weights at 15 to 18, coordinates at 19 to 30, V0 at 31 and
    // V1 at 32, which is 8 + b.
    const long long t = n + M + 1;
    const long long b = t + 4 * n;
    // K and M allocate nothing the record does not hold: the record must
    // reach V1.
    if (8 + b > parameters.GetParameterCount()) return;
    // Narrowed only after the test above: n and t are now smaller than the record's parameter
    // count.
    m_count = static_cast<int>(n);
    const int knots = static_cast<int>(t);
    m_data.Reserve(knots + 4 * m_count);
    for (int j = 0; j < knots; ++j) {
        double v = 0.0;
        if (!parameters.get_double(7 + j, &v)) return;
        addKnot(v);
    }
    // Equal neighbours pass, as repeated knots are normal: a plain line has 0, 0, 1, 1.
    for (int j = 1; j < knots; ++j)
        if (!(m_data[j] >= m_data[j - 1])) return;  // NaN counts as a decrease
    // Weights are kept as the file gives them, zero and negative ones included; the surface entity
    // repairs its weights on reading, this one does not.
    for (int i = 0; i < m_count; ++i) {
        double w = 0.0;
        if (!parameters.get_double(7 + knots + i, &w)) return;
        addWeight(w);
    }
    for (int i = 0; i < m_count; ++i) {
        // All three coordinates are read before any is added, so the block never ends in part of a
        // point.
        double c[3];
        for (int k = 0; k < 3; ++k)
            if (!parameters.get_double(7 + knots + m_count + 3 * i + k, &c[k])) return;
        addPoint(c[0], c[1], c[2]);
    }
    const int after = static_cast<int>(b);
    if (!parameters.get_double(7 + after, &m_v0) || !parameters.get_double(8 + after, &m_v1)) return;
    // The normal is optional: a component that cannot be read keeps its default from (0, 0, 1) and
    // the curve stays acceptable.
    for (int k = 0; k < 3; ++k) {
        double v = 0.0;
        if (parameters.get_double(9 + after + k, &v)) m_normal[k] = v;
    }
    if (!take_links(scan)) return;
    // Only a line of exactly two points is tested; curves of higher degree or with more points may
    // have coinciding points.
    if (M == 1 && m_count == 2 && isDegenerateLine(point(0), point(1), entity_use() == 5)) return;
    mark_read(scan);
    setValidity(true);
}

iges_bsplinecrv_126::~iges_bsplinecrv_126() = default;

iges_genpoint3 iges_bsplinecrv_126::getStartPoint() const {
    return getNoCtrlPts() == 0 ? iges_genpoint3() : point(0);
}

iges_genpoint3 iges_bsplinecrv_126::getEndPoint() const {
    return getNoCtrlPts() == 0 ? iges_genpoint3() : point(getNoCtrlPts() - 1);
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
    // The old V0 was saved because this line overwrites it.
    m_v0 = -m_v1;
    m_v1 = -v0;
    double* k = knots();
    // Reversing alone would leave the knots falling; negating them makes them rise again. Knots 0,
    // 0, 1, 3 with range (0, 3) become -3, -1, 0, 0 with range (-3, 0).
    std::reverse(k, k + m_knotCount);
    for (int i = 0; i < m_knotCount; ++i) k[i] = -k[i];
    std::reverse(weights(), weights() + m_weightCount);
    const int np = getNoCtrlPts();
    // Whole x, y, z triples are exchanged, up to the middle; with an odd count the middle point
    // stays where it is.
    for (int i = 0; i < np / 2; ++i) std::swap_ranges(coords(i), coords(i) + 3, coords(np - 1 - i));
}

double* iges_bsplinecrv_126::getKnots() const {
    double* out = new double[static_cast<size_t>(m_knotCount)];
    std::copy(m_data.Data(), m_data.Data() + m_knotCount, out);
    return out;
}

double* iges_bsplinecrv_126::getWeights() const {
    double* out = new double[static_cast<size_t>(m_weightCount)];
    std::copy(m_data.Data() + m_knotCount, m_data.Data() + m_knotCount + m_weightCount, out);
    return out;
}

iges_genpoint3* iges_bsplinecrv_126::getCtrlPoint() const {
    iges_genpoint3* out = new iges_genpoint3[static_cast<size_t>(getNoCtrlPts())];
    for (int i = 0; i < getNoCtrlPts(); ++i) out[i] = point(i);
    return out;
}

std::optional<iges_genpoint3> iges_bsplinecrv_126::GetControlPointAt(int i) const {
    // Two limits, because m_count can exceed the points held: it stays after release_geometry()
    // and is set before the points are read.
    if (i < 0 || i >= m_count || i >= getNoCtrlPts()) return std::nullopt;
    return point(i);
}

void iges_bsplinecrv_126::SetControlPointAt(int i, const iges_genpoint3& p) {
    if (i < 0 || i >= m_count || i >= getNoCtrlPts()) return;
    double* c = coords(i);
    c[0] = p.x();
    c[1] = p.y();
    c[2] = p.z();
}

void iges_bsplinecrv_126::apply(const iges_xform_124& xform) {
    for (int i = 0; i < getNoCtrlPts(); ++i) apply_to_xyz(xform, coords(i));
    // The normal is a direction, so it goes through a copy of the transform whose translation is
    // scaled to 0; the full transform would shift it by the offset.
    iges_xform_124 turn(xform);
    turn.scaleTrans(0.0);
    apply_to_xyz(turn, m_normal);
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(xform.getScale());
}

iges_curveHandle iges_bsplinecrv_126::make_copy() const { return iges_curveHandle(new iges_bsplinecrv_126(*this)); }

iges_entityHandle iges_bsplinecrv_126::copy() {
    iges_bsplinecrv_126Handle twin(new iges_bsplinecrv_126(*this));
    // Replaces the transform the copy constructor duplicated with the shared one. A later apply()
    // on either curve therefore rescales the translation for both, which does not happen with
    // make_copy().
    twin->setTransform(get_xform());
    twin->setValidity(true);
    return twin;
}

int iges_bsplinecrv_126::write_to_iges_file(FILE* de, FILE* pd) {
    char* cursor = nullptr;
    // A result of 0 or more is final and is handed on; a negative one means the record is open and
    // `cursor` is ready.
    if (const int done = begin_entity_record(cursor, de, pd, 126); done >= 0) return done;
    // The record stores K, one less than the number of control points.
    KIVDynamicSprintf(cursor, ",%d,%d,%d,%d,%d,%d", m_count - 1, m_degree, m_prop[0], m_prop[1], m_prop[2], m_prop[3]);
    // Knots, weights and the points' coordinates, in the order they are held.
    for (double v : m_data) write_float_obj_new(cursor, v);
    write_float_obj_new(cursor, m_v0);
    write_float_obj_new(cursor, m_v1);
    if (m_prop[0] != 0)
        for (double v : m_normal) write_float_obj_new(cursor, v);
    return end_record(cursor, de, pd, 126);
}
