#include "vandu_geom/iges_splineutil.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/gk_func.h"

namespace {

constexpr const char* kSource = "PrivateInterfaces/iges_splineutil";
constexpr int kCutNotFoundLine = 365;
constexpr int kNotFiniteLine = 673;
constexpr int kNotContainedLine = 674;

// The piece of `w` from break f to break g: p knots ending with the last
// copy of f, the breaks between, p knots beginning with the first copy of
// g, and the points from P[last(f) - p + 1] on. Empty when the lists do not
// hold them.
KIVOBSpline3D piece(const KIVOBSpline3D& w, int f, int g) {
    const Gk_Partition& k = w.knots();
    const int p = w.degree();
    const int sf = k.lastKnot(f), fg = k.firstKnot(g);
    if (sf - p + 1 < 0 || fg + p - 1 >= k.n_knots()) return KIVOBSpline3D();
    Gk_Partition part(p, Gk_Def::FuzzKnot);
    part.setTolerance(k.tolerance());
    for (int j = sf - p + 1; j <= sf; ++j) part.insert(k.knot(j), 1);
    for (int b = f + 1; b < g; ++b) part.insert(k.value(b), k.multiplicity(b));
    for (int j = fg; j < fg + p; ++j) part.insert(k.knot(j), 1);
    const int count = part.n_knots() - p + 1;
    const int first = sf - p + 1;
    if (count < 1 || first + count > w.size()) return KIVOBSpline3D();
    KIVOPolygonWeight3D poles;
    poles.reserve(count);
    for (int i = 0; i < count; ++i) poles.append(w.controlPoints()[first + i]);
    return KIVOBSpline3D(part, poles, false);
}

}  // namespace

bool IGES_BSpline3D::insertKnot(double u, int r) {
    const Gk_Partition& k = knots();
    const double a = k.value(k.begin()), b = k.value(k.end());
    if (!Gk_Func::lesseq(a, u, Gk_Def::FuzzReal) || !Gk_Func::lesseq(u, b, Gk_Def::FuzzReal)) return false;
    if (isPeriodic()) return insertPeriodicKnots(u, r);
    bool found = false;
    const int c = k.bsearch(u, &found);
    if (found) return addKnot(c, r);
    // One knot, then up to r at the new break.
    if (!KIVOBSplineDefOf::insertKnot(u, 1)) return false;
    if (r > 1) addKnot(knots().bsearch(u), r);
    return true;
}

bool IGES_BSpline3D::addKnot(int b, int r) {
    const Gk_Partition& k = knots();
    if (Gk_Func::notInRange(k.begin(), b, k.end())) return false;
    if (isPeriodic()) return insertPeriodicKnots(b < 0 ? 0.0 : k.value(b), r);
    const int m = k.multiplicity(b);
    if (m == degree() || m >= r) return false;
    return KIVOBSplineDefOf::insertKnot(k.value(b), r - m);
}

KIVOBSpline3D IGES_BSpline3D::splitOpen(double u) {
    if (!isPeriodic()) return KIVOBSpline3D();
    const int p = degree();
    const Gk_Domain dom = knots().domain();
    const double v = dom.principalParam(u);
    const double shift = u - v;
    insertPeriodicKnots(v, p);

    const Gk_Partition& k = knots();
    bool found = false;
    const int c = k.bsearch(v, &found);
    if (!found) {
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert(kSource, kCutNotFoundLine);
        return KIVOBSpline3D();
    }
    const double L = dom.length();
    Gk_Partition open(p, Gk_Def::FuzzKnot);
    open.setTolerance(k.tolerance());
    int K = 0, R = 0;
    for (int b = c; b < k.numBreaks(); ++b) {
        open.insert(k.value(b) + shift, k.multiplicity(b));
        K += k.multiplicity(b);
    }
    for (int b = k.begin() + 1; b <= c; ++b) {
        open.insert(k.value(b) + L + shift, k.multiplicity(b));
        R += k.multiplicity(b);
    }
    K += R;
    // Around the periodic polygon from the point at the cut back to it; its
    // last point repeats its first.
    const int C = K - p + 1, S = size();
    if (C < 1 || R > S || C > S + R) return KIVOBSpline3D();
    KIVOPolygonWeight3D poles(C, KIVOWeightPoint3D());
    for (int i = 0; i <= S - R - 1 && i < C; ++i) poles[i] = controlPoints()[R + i];
    if (S - C <= R)
        for (int i = S - R - 1, j = S - C; i < C && j <= R; ++i, ++j)
            if (i >= 0 && j >= 0 && j < S) poles[i] = controlPoints()[j];
    return KIVOBSpline3D(open, poles, false);
}

bool IGES_BSplSplitUtilWeightPoint3D::split(double u, KIVOBSpline3D& lo, KIVOBSpline3D& hi) const {
    if (spline().isPeriodic()) return false;
    IGES_BSpline3D w(spline());
    w.insertKnot(u, w.degree());
    const Gk_Partition& k = w.knots();
    const int f0 = k.begin(), e0 = k.end();
    if (f0 < 0 || e0 < 0) return true;
    int cut = k.bsearch(u);
    if (cut < f0 || cut > e0) cut = e0;
    if (cut != f0) lo = piece(w, f0, cut);
    if (cut != e0) hi = piece(w, cut, e0);
    return true;
}

KIVOBSpline3D IGES_BSplSplitUtilWeightPoint3D::subset(const Gk_Domain& d) const {
    Gk_ErrMgr::checkAbort();
    if (!d.isFinite()) {
        Gk_ErrMgr::doAssert(kSource, kNotFiniteLine);
        return KIVOBSpline3D();
    }
    Gk_ErrMgr::checkAbort();
    const Gk_Domain own = spline().domain();
    if (own.isContained(d) || spline().isPeriodic()) {
        if (!own.isContained(d)) Gk_ErrMgr::doAssert(kSource, kNotContainedLine);
        return KIVOBSpline3D(spline().subset(d));
    }
    Gk_ErrMgr::doAssert(kSource, kNotContainedLine);
    // Only the part inside the curve's domain.
    const double lo = std::max(d.low(), own.low()), hi = std::min(d.high(), own.high());
    if (!(hi > lo)) return KIVOBSpline3D();
    return KIVOBSpline3D(spline().subset(Gk_Domain(lo, hi, d.tolerance())));
}

void remove_from_array(double* array, int count, int index) {
    if (index < 0 || index >= count - 1) return;
    std::copy(array + index + 1, array + count, array + index);
}

void remove_from_array(iges_genpoint3* array, int count, int index) {
    if (index < 0 || index >= count - 1) return;
    std::copy(array + index + 1, array + count, array + index);
}

void refineKnots(double* knots, int& knotCount, iges_genpoint3* points, double* weights, int& pointCount,
                 int& degree) {
    if (knotCount < 2 || pointCount < 1) return;
    const int p = degree;
    // Removals come at non-decreasing places of the shrinking lists, so the
    // lists close up in one pass: knots as they are read, points afterwards
    // by the marks of their first places.
    std::vector<char> dropPoint(static_cast<size_t>(pointCount), 0);
    int dropped = 0;
    int count = knotCount;  // the count the lists would have now
    int kept = 1;
    int run = 1;
    for (int next = 1; next < knotCount; ++next) {
        const int i = kept - 1;
        if (!(std::fabs(knots[i] - knots[next]) < Gk_Def::FuzzKnot)) {
            knots[kept++] = knots[next];
            run = 1;
            continue;
        }
        ++run;
        const bool surplus = run > p + 1 || (run == p + 1 && i >= p && i != count - 2);
        const int points = pointCount - dropped;
        if (surplus && points > 1) {
            // In the run holding the domain's upper end (knot count - p - 1)
            // the point after the break goes: the curve never reaches it.
            int q = i + 1 >= count - p - 1 ? i - p + 1 : i - p;
            q = std::clamp(q, 0, points - 1);
            dropPoint[static_cast<size_t>(q + dropped)] = 1;
            ++dropped;
            --count;
            --run;
            continue;
        }
        knots[kept++] = knots[next];
    }
    knotCount = kept;
    int at = 0;
    for (int j = 0; j < pointCount; ++j) {
        if (dropPoint[static_cast<size_t>(j)]) continue;
        points[at] = points[j];
        weights[at] = weights[j];
        ++at;
    }
    pointCount = at;
}
