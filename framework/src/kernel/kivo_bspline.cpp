/*
 * Stores B-spline definitions over weighted 3D points, weighted 2D points or rows of 3D points,
 * and edits, cuts, evaluates and inverts them. Construction validates knots and poles first, then
 * clamps and closes periodic data. A knot edit copies both lists into a Work object, runs a
 * kivo_detail algorithm on it and writes both back together, so that they stay matched. Data that
 * fail validation become an empty definition, which the editing methods leave alone. The curve
 * classes near the end hand themselves to shared evaluation and inversion templates.
 */
#include "kivo/kernel/kivo_bspline.h"

#include <algorithm>
#include <cmath>

#include "kernel/detail/bspline_algo.h"
#include "kernel/detail/bspline_invert.h"

using namespace kivo_detail;

static_assert(KIVOBSplineDef::kMaxDegree == kivo_detail::kMaxDegree, "one degree bound");

namespace {

// A single point counts as a row of one, so validate() can apply the same row-length test to
// curves and nets.
int elementCount(const KIVOWeightPoint3D&) { return 1; }
int elementCount(const KIVOWeightPoint2D&) { return 1; }
int elementCount(const KIVOPolygonWeight3D& row) { return row.size(); }

void dumpElement(KIVOStreamFormatter& out, const KIVOWeightPoint3D& w) {
    out << w[0] << out.sep << w[1] << out.sep << w[2] << out.sep << w[3] << out.endl;
}
void dumpElement(KIVOStreamFormatter& out, const KIVOWeightPoint2D& w) {
    out << w[0] << out.sep << w[1] << out.sep << w[2] << out.endl;
}
void dumpElement(KIVOStreamFormatter& out, const KIVOPolygonWeight3D& row) {
    out << "row " << row.size() << out.endl;
    for (int i = 0; i < row.size(); ++i) dumpElement(out, row[i]);
}

// A pole of weight zero has no finite position: its homogeneous part is a direction, so it is
// transformed as one whatever asDirection says, and keeps the weight 0. Other poles are moved by
// their coordinates and get their old weight back.
KIVOWeightPoint3D moved(const KIVOWeightPoint3D& w, const KIVOMorph3D& m, bool asDirection) {
    double wt = w.GetWeight();
    if (wt == 0.0) return KIVOWeightPoint3D(m.Transform(w.GetHomogeneous(), true), 0.0, false);
    return KIVOWeightPoint3D(m.Transform(w.GetCoords(), asDirection), wt, true);
}

KIVOWeightPoint2D moved(const KIVOWeightPoint2D& w, const KIVOMorph2D& m, bool asDirection) {
    double wt = w.GetWeight();
    if (wt == 0.0) return KIVOWeightPoint2D(m.Transform(w.GetHomogeneous(), true), 0.0, false);
    return KIVOWeightPoint2D(m.Transform(w.GetCoords(), asDirection), wt, true);
}

}  // namespace

KIVOBSplineDef::~KIVOBSplineDef() = default;

// The periodic flag lives beside the knots, not in them, so the end condition is added to the
// returned copy here.
Gk_Domain KIVOBSplineDef::domain() const noexcept {
    Gk_Domain d = m_knots.domain();
    if (m_periodic && !d.isEmpty()) d.setEndCondn(Gk_Domain::Periodic);
    return d;
}

// Multiplicity p is enough for a clamped end, because the kernel form leaves out the extra knot at
// each end: a cubic with 4 poles has the 6 knots 0,0,0,1,1,1.
bool KIVOBSplineDef::isClampedEnds() const noexcept {
    int last = m_knots.numBreaks() - 1;
    int p = m_knots.degree();
    return last >= 0 && m_knots.begin() == 0 && m_knots.end() == last && m_knots.multiplicity(0) >= p &&
           m_knots.multiplicity(last) >= p;
}

template <class W>
KIVOBSplineDefOf<W>::KIVOBSplineDefOf(const Gk_Partition& knots, const Polygon& poles, bool periodic) {
    m_knots = knots;
    m_poles = poles;
    m_periodic = periodic;
    // The order matters: normalisePeriodic() converts the data without checking them, and relies
    // on validate() having emptied bad input.
    validate();
    normalisePeriodic();
}

template <class W>
bool KIVOBSplineDefOf<W>::isConsistent() const noexcept {
    // The kernel form has N + p - 1 knots, so a cubic with 7 poles needs 9. The name lookup of
    // later edits depends on this count, and they refuse to run when it is off.
    int p = m_knots.degree(), N = m_poles.size();
    return p >= 1 && p <= kMaxDegree && N >= p + 1 && m_knots.isKernelForm() && m_knots.n_knots() == N + p - 1;
}

template <class W>
void KIVOBSplineDefOf<W>::validate() {
    const int p = m_knots.degree(), N = m_poles.size();
    bool ok = validKernelKnots(m_knots, N);
    // The first element sets the row length for the rest; rows of different or zero length are
    // rejected.
    const int rowLength = N > 0 ? elementCount(m_poles[0]) : 0;
    for (int i = 0; ok && i < N; ++i) ok = isFiniteElement(m_poles[i]) && elementCount(m_poles[i]) == rowLength && rowLength >= 1;
    if (!ok) {
        // Degree and tolerance survive a failure, while knots, poles and the periodic flag go
        // together, so no half-valid state remains.
        m_knots = Gk_Partition(p, m_knots.tolerance());
        m_poles.clear();
        m_periodic = false;
    }
}

// Clamps the periodic data over the domain and closes the polygon when its
// ends meet within FuzzPos.
template <class W>
void KIVOBSplineDefOf<W>::normalisePeriodic() {
    if (!m_periodic || isEmpty()) return;
    Gk_Domain d = m_knots.domain();
    Work<W> w = restrict(toWork(m_knots, m_poles), d.low(), d.high(), true, true);
    // An empty result means the restriction gave nothing usable, and the data stay as they were.
    if (w.n() == 0) return;
    // Copying the first pole makes the ends exactly equal, not just close. Ends farther apart than
    // FuzzPos are left open.
    if (homDistance(w.P.front(), w.P.back()) <= Gk_Def::FuzzPos) w.P.back() = w.P.front();
    fromWork(w, m_knots, m_poles);
}

template <class W>
void KIVOBSplineDefOf<W>::setPeriodicFlag(bool periodic) {
    // An empty definition cannot become periodic. Clearing the flag does not undo an earlier
    // clamping.
    m_periodic = periodic && !isEmpty();
    normalisePeriodic();
}

template <class W>
void KIVOBSplineDefOf<W>::apply(const Gk_LinMap& f) {
    // A zero scale would put all knots on one value, so such a map is ignored, as is one with a
    // non-finite part.
    if (isEmpty() || f.scale() == 0.0 || !std::isfinite(f.scale()) || !std::isfinite(f.offset())) return;
    Work<W> w = toWork(m_knots, m_poles);
    for (double& u : w.U) u = f(u);
    // A reversing map leaves the knots descending. The map u -> 3 - u turns 0,0,1,3,3 into
    // 3,3,2,0,0, and flipping gives 0,0,2,3,3; the poles must flip too, or they would belong to
    // the wrong knots.
    if (f.isReversed()) {
        std::reverse(w.U.begin(), w.U.end());
        std::reverse(w.P.begin(), w.P.end());
    }
    // A shrinking map keeps distinct knots apart.
    w.tol *= std::min(1.0, std::fabs(f.scale()));
    fromWork(w, m_knots, m_poles);
}

template <class W>
void KIVOBSplineDefOf<W>::reparametrize(const Gk_Domain& d) {
    if (isEmpty() || d.isEmpty() || !d.isFinite()) return;
    // The target is rebuilt from its two ends, so an end condition set on d is not passed on.
    apply(m_knots.domain().mapTo(Gk_Domain(d.low(), d.high(), d.tolerance())));
}

template <class W>
void KIVOBSplineDefOf<W>::reverse() {
    if (isEmpty()) return;
    Work<W> w = toWork(m_knots, m_poles);
    // The qualified name is needed: inside the class, plain reverse would find this member.
    kivo_detail::reverse(w);
    fromWork(w, m_knots, m_poles);
}

template <class W>
void KIVOBSplineDefOf<W>::dump(KIVOStreamFormatter& out) const {
    out << "B-spline degree " << degree() << " poles " << size() << " periodic " << isPeriodic() << out.endl;
    out << "knots";
    for (int k = 0; k < m_knots.n_knots(); ++k) out << out.sep << m_knots.knot(k);
    out << out.endl;
    for (int i = 0; i < m_poles.size(); ++i) dumpElement(out, m_poles[i]);
}

// Returns true only when at least one knot went in; in the other cases the stored data are
// untouched.
template <class W>
bool KIVOBSplineDefOf<W>::insertKnot(double u, int r) {
    if (!isConsistent() || r <= 0) return false;
    Work<W> w = toWork(m_knots, m_poles);
    if (kivo_detail::insertKnot(w, u, r) == 0) return false;
    fromWork(w, m_knots, m_poles);
    return true;
}

template <class W>
bool KIVOBSplineDefOf<W>::insertPeriodicKnots(double u, int r) {
    if (m_periodic && isConsistent()) {
        Gk_Domain d = m_knots.domain();
        // The parameter is first brought into the base period. The seam is refused, since periodic
        // data are kept clamped there.
        u = d.principalParam(u);
        if (d.isBoundary(u)) return false;
    }
    return insertKnot(u, std::min(r, degree()));
}

// Raises each break of the other partition that lies in this domain to at least its multiplicity
// there, and never lowers one. In degree 3, a break held once here and twice there gets one more
// knot; a multiplicity of 5 there counts as 3.
template <class W>
void KIVOBSplineDefOf<W>::refineKnotVector(const Gk_Partition& other) {
    if (!isConsistent()) return;
    Gk_Domain d = m_knots.domain();
    Work<W> w = toWork(m_knots, m_poles);
    const int p = w.p;
    for (int b = 0; b < other.numBreaks(); ++b) {
        double v = other.value(b);
        if (!d.isContained(v)) continue;
        bool found = false;
        // The lookup uses m_knots, which stays unchanged until the loop has ended, so the counts
        // are those before refinement.
        int own = m_knots.bsearch(v, &found);
        int have = found ? m_knots.multiplicity(own) : 0;
        int want = std::min(other.multiplicity(b), p);
        // A match within tolerance is inserted at this curve's own knot value; using v could
        // create a second break right beside it.
        if (want > have) kivo_detail::insertKnot(w, found ? m_knots.value(own) : v, want - have);
    }
    fromWork(w, m_knots, m_poles);
}

template <class W>
bool KIVOBSplineDefOf<W>::degreeElevate(int t) {
    if (!isConsistent() || t <= 0) return false;
    Work<W> w = toWork(m_knots, m_poles);
    if (!kivo_detail::degreeElevate(w, t)) return false;
    if (m_periodic) w.P.back() = w.P.front();
    fromWork(w, m_knots, m_poles);
    return true;
}

namespace {

// Both ends of the domain are knots of multiplicity p, the knot list of a
// clamped curve with nothing beyond its ends: the restriction to the whole
// domain would cut nothing off and insert no knot.
bool clampedAtExactly(const Gk_Partition& knots) {
    const int last = knots.numBreaks() - 1, p = knots.degree();
    return last >= 1 && knots.begin() == 0 && knots.end() == last && knots.multiplicity(0) == p &&
           knots.multiplicity(last) == p;
}

}  // namespace

// A clamped curve restricted to its own domain comes back unchanged; an
// unclamped one comes back clamped (the same curve over the domain).
template <class W>
KIVOBSplineDefOf<W> KIVOBSplineDefOf<W>::restricted(const Gk_Domain& d) const {
    if (isEmpty()) return *this;
    Gk_Domain dom = m_knots.domain();
    const double tol = m_knots.tolerance();
    // An empty or unbounded range stands for the whole domain here, whereas subset() returns an
    // empty result for an empty one.
    Gk_Domain range = d.isEmpty() || d.isUnbounded() ? dom : d;
    bool covers = range.low() <= dom.low() + tol && range.high() >= dom.high() - tol;
    // Periodic data come back as they are, flag included, because construction has already clamped
    // them. Open data must be clamped with multiplicity exactly p at both ends, else they go
    // through the cut below.
    if (covers && (m_periodic || (isConsistent() && clampedAtExactly(m_knots)))) return *this;
    return subsetWithEnds(range, true);
}

template <class W>
KIVOBSplineDefOf<W> KIVOBSplineDefOf<W>::subset(const Gk_Domain& d) const {
    return subsetWithEnds(d, false);
}

template <class W>
KIVOBSplineDefOf<W> KIVOBSplineDefOf<W>::subsetWithEnds(const Gk_Domain& d, bool clampBoth) const {
    KIVOBSplineDefOf result;
    // The result starts empty with the source's degree and tolerance, and is returned that way if
    // nothing can be cut.
    result.m_knots = Gk_Partition(degree(), m_knots.tolerance());
    if (!isConsistent() || d.isEmpty()) return result;
    Gk_Domain dom = m_knots.domain();
    double lo = d.low(), hi = d.high();
    Work<W> w = toWork(m_knots, m_poles);
    Work<W> cut;
    if (m_periodic) {
        // The closed curve is opened at lo wrapped into the domain, then shifted so its knots lie
        // at the caller's parameters. With domain [0, 1] and range [2.75, 3.25], v is 0.75 and the
        // shift 2. The cut is limited to one period.
        double v = dom.principalParam(lo), L = dom.length();
        Work<W> open = openAt(w, v);
        for (double& u : open.U) u += lo - v;
        cut = restrict(open, lo, std::min(hi, lo + L), true, true);
    } else if (clampBoth) {
        cut = restrict(w, lo, hi, true, true);
    } else {
        bool atLow = dom.isLow(lo), atHigh = dom.isHigh(hi);
        // The two flags ask for clamping at the low and high end. A cut that touches just one end
        // of the domain keeps that end's knots as they are; one that touches both, or neither, is
        // clamped on both sides.
        cut = restrict(w, lo, hi, !atLow || atHigh, !atHigh || atLow);
    }
    if (cut.n() == 0) return result;
    fromWork(cut, result.m_knots, result.m_poles);
    return result;
}

// The member bodies are in this source file, so an element type needs an explicit instantiation
// like these to link elsewhere.
template class KIVOBSplineDefOf<KIVOWeightPoint3D>;
template class KIVOBSplineDefOf<KIVOWeightPoint2D>;
template class KIVOBSplineDefOf<KIVOPolygonWeight3D>;

// Equal weights cancel out, so poles that all have weight 2 are not rational. Comparing with the
// first weight is enough, and an empty polygon gives false.
bool KIVOBSplineDef3D::isRational() const noexcept {
    for (int i = 1; i < m_poles.size(); ++i)
        if (std::fabs(m_poles[i].GetWeight() - m_poles[0].GetWeight()) > Gk_Def::FuzzReal) return true;
    return false;
}

// Moving the poles moves the curve; the knots stay. Equal end poles receive the same transform, so
// a closed polygon stays closed.
void KIVOBSplineDef3D::Transform(const KIVOMorph3D& m, bool asDirection) {
    for (KIVOWeightPoint3D& w : m_poles) w = moved(w, m, asDirection);
}

bool KIVOBSplineDef2D::isRational() const noexcept {
    for (int i = 1; i < m_poles.size(); ++i)
        if (std::fabs(m_poles[i].GetWeight() - m_poles[0].GetWeight()) > Gk_Def::FuzzReal) return true;
    return false;
}

void KIVOBSplineDef2D::Transform(const KIVOMorph2D& m, bool asDirection) {
    for (KIVOWeightPoint2D& w : m_poles) w = moved(w, m, asDirection);
}

void KIVOBSplineDefPolygon3D::Transform(const KIVOMorph3D& m, bool asDirection) {
    for (KIVOPolygonWeight3D& row : m_poles)
        for (KIVOWeightPoint3D& w : row) w = moved(w, m, asDirection);
}

KIVOPoint3D KIVOBSpline3D::eval(double t, KIVOCurveDerivatives3D* d) const {
    return evalSpline<KIVOPoint3D, KIVOWeightPoint3D, 3>(*this, isConsistent(), t, d);
}

double KIVOBSpline3D::invert(const KIVOPoint3D& p, KIVOCurveDerivatives3D* d) const {
    return invertSpline<KIVOPoint3D, KIVOWeightPoint3D, 3>(*this, isConsistent(), p, d);
}

// Takes the caller's starting parameter, where invert() is given none.
double KIVOBSpline3D::invertNewton(const KIVOPoint3D& p, KIVOCurveDerivatives3D* d, double seed) const {
    return invertSplineFrom<KIVOPoint3D, KIVOWeightPoint3D, 3>(*this, isConsistent(), p, d, seed);
}

KIVOPoint2D KIVOBSpline2D::eval(double t, KIVOCurveDerivatives2D* d) const {
    return evalSpline<KIVOPoint2D, KIVOWeightPoint2D, 2>(*this, isConsistent(), t, d);
}

double KIVOBSpline2D::invert(const KIVOPoint2D& p, KIVOCurveDerivatives2D* d) const {
    return invertSpline<KIVOPoint2D, KIVOWeightPoint2D, 2>(*this, isConsistent(), p, d);
}

double KIVOBSpline2D::invertNewton(const KIVOPoint2D& p, KIVOCurveDerivatives2D* d, double seed) const {
    return invertSplineFrom<KIVOPoint2D, KIVOWeightPoint2D, 2>(*this, isConsistent(), p, d, seed);
}

KIVOBSplineSplitUtilWeight3D::~KIVOBSplineSplitUtilWeight3D() = default;
KIVOBSplineSplitUtilPolygonWeight3D::~KIVOBSplineSplitUtilPolygonWeight3D() = default;
KIVOBSplineSplitUtilWeight2D::~KIVOBSplineSplitUtilWeight2D() = default;
