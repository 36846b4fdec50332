/*
 * Cuts B-splines at knots, with one set of templates for curves in space and for control nets.
 * Every cut rests on the same fact: where a knot has multiplicity p the curve passes through a
 * control point, so knots and points can be copied out in runs without recomputing them. Splitting
 * therefore raises the cut to multiplicity p on a working copy and lifts out the pieces, and
 * opening a periodic curve does so on the object itself, then reads once round from the cut.
 * Restriction to a domain is left to the kernel after the domain is checked and clipped.
 */
#include "vandu_geom/iges_splineutil.h"

#include <algorithm>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/gk_func.h"

namespace {

constexpr const char* kSource = "PrivateInterfaces/iges_splineutil";

// The lines the assertions report: the curves' operations and the nets'.
struct AssertLines {
    int cutNotFound, notFinite, notContained;
};
// Declared without a body, so another spline type needs its own specialization before the
// operations that report assertions can be built for it.
template <class Spline>
constexpr AssertLines assertLines();
template <>
constexpr AssertLines assertLines<KIVOBSpline3D>() { return {365, 673, 674}; }
template <>
constexpr AssertLines assertLines<KIVOBSplinePolygon3D>() { return {549, 799, 800}; }

// The piece of `w` from break f to break g: p knots ending with the last
// copy of f, the breaks between, p knots beginning with the first copy of
// g, and the points from P[last(f) - p + 1] on. Empty when the lists do not
// hold them.
template <class Spline>
Spline piece(const Spline& w, int f, int g) {
    const Gk_Partition& k = w.knots();
    const int p = w.degree();
    const int sf = k.lastKnot(f), fg = k.firstKnot(g);
    if (sf - p + 1 < 0 || fg + p - 1 >= k.n_knots()) return Spline();
    Gk_Partition part(p, Gk_Def::FuzzKnot);
    part.setTolerance(k.tolerance());
    for (int j = sf - p + 1; j <= sf; ++j) part.insert(k.knot(j), 1);
    for (int b = f + 1; b < g; ++b) part.insert(k.value(b), k.multiplicity(b));
    for (int j = fg; j < fg + p; ++j) part.insert(k.knot(j), 1);
    const int count = part.n_knots() - p + 1;
    // For degree 3 and knots 0,0,0,1,1,1,2,2,2, the piece from 1 to 2 has sf = 5 and six knots, so
    // it takes four points from P[3] on. The piece from 0 to 1 takes P[0] to P[3]: both hold the
    // point at the cut.
    const int first = sf - p + 1;
    if (count < 1 || first + count > w.size()) return Spline();
    typename Spline::Polygon poles;
    poles.reserve(count);
    for (int i = 0; i < count; ++i) poles.append(w.controlPoints()[first + i]);
    return Spline(part, poles, false);
}

}  // namespace

template <class Spline>
bool IGES_BSplineOf<Spline>::insertKnot(double u, int r) {
    const Gk_Partition& k = this->knots();
    const double a = k.value(k.begin()), b = k.value(k.end());
    if (!Gk_Func::lesseq(a, u, Gk_Def::FuzzReal) || !Gk_Func::lesseq(u, b, Gk_Def::FuzzReal)) return false;
    if (this->isPeriodic()) return this->insertPeriodicKnots(u, r);
    bool found = false;
    const int c = k.bsearch(u, &found);
    if (found) return addKnot(c, r);
    // One knot, then up to r at the new break.
    if (!Spline::insertKnot(u, 1)) return false;
    // The first insertion renumbers the breaks, so u is searched for again; the index found
    // earlier no longer serves.
    if (r > 1) addKnot(this->knots().bsearch(u), r);
    return true;
}

template <class Spline>
bool IGES_BSplineOf<Spline>::addKnot(int b, int r) {
    const Gk_Partition& k = this->knots();
    if (Gk_Func::notInRange(k.begin(), b, k.end())) return false;
    if (this->isPeriodic()) return this->insertPeriodicKnots(b < 0 ? 0.0 : k.value(b), r);
    const int m = k.multiplicity(b);
    if (m == this->degree() || m >= r) return false;
    // The kernel is given the copies still lacking, not the target: a knot of multiplicity 1
    // raised to 3 receives 2 more.
    return Spline::insertKnot(k.value(b), r - m);
}

template <class Spline>
Spline IGES_BSplineOf<Spline>::splitOpen(double u) {
    if (!this->isPeriodic()) return Spline();
    const int p = this->degree();
    const Gk_Domain dom = this->knots().domain();
    const double v = dom.principalParam(u);
    // Whole periods between u and the domain. Over [0, 4], u = 5 gives v = 1 and shift = 4, so the
    // opened knots run from 5 to 9.
    const double shift = u - v;
    this->insertPeriodicKnots(v, p);

    const Gk_Partition& k = this->knots();
    bool found = false;
    const int c = k.bsearch(v, &found);
    if (!found) {
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert(kSource, assertLines<Spline>().cutNotFound);
        return Spline();
    }
    const double L = dom.length();
    Gk_Partition open(p, Gk_Def::FuzzKnot);
    open.setTolerance(k.tolerance());
    int K = 0, R = 0;
    for (int b = c; b < k.numBreaks(); ++b) {
        open.insert(k.value(b) + shift, k.multiplicity(b));
        K += k.multiplicity(b);
    }
    // Starts one past the first break, because the seam was already copied as the domain's end;
    // taking it again would double its knots.
    for (int b = k.begin() + 1; b <= c; ++b) {
        open.insert(k.value(b) + L + shift, k.multiplicity(b));
        R += k.multiplicity(b);
    }
    K += R;
    // Around the periodic polygon from the point at the cut back to it; its
    // last point repeats its first.
    const int C = K - p + 1, S = this->size();
    if (C < 1 || R > S || C > S + R) return Spline();
    const auto& own = this->controlPoints();
    typename Spline::Polygon poles(C, typename Spline::Element());
    for (int i = 0; i <= S - R - 1 && i < C; ++i) poles[i] = own[R + i];
    // Starts on the last point written above and replaces it with the one C - 1 places earlier.
    // With S = 10, R = 4 and C = 8, the first loop copies own[4] to own[9], then this one sets
    // poles[5] to poles[7] from own[2] to own[4], closing on the starting point.
    if (S - C <= R)
        for (int i = S - R - 1, j = S - C; i < C && j <= R; ++i, ++j)
            if (i >= 0 && j >= 0 && j < S) poles[i] = own[j];
    return Spline(open, poles, false);
}

template <class Spline, class Base>
bool IGES_BSplSplitUtilOf<Spline, Base>::split(double u, Spline& lo, Spline& hi) const {
    if (this->spline().isPeriodic()) return false;
    IGES_BSplineOf<Spline> w(this->spline());
    // The result is not tested: false also means that u already has full multiplicity, and the
    // search below finds the break either way.
    w.insertKnot(u, w.degree());
    const Gk_Partition& k = w.knots();
    const int f0 = k.begin(), e0 = k.end();
    if (f0 < 0 || e0 < 0) return true;
    int cut = k.bsearch(u);
    if (cut < f0 || cut > e0) cut = e0;
    if (cut != f0) lo = piece<Spline>(w, f0, cut);
    if (cut != e0) hi = piece<Spline>(w, cut, e0);
    return true;
}

template <class Spline, class Base>
Spline IGES_BSplSplitUtilOf<Spline, Base>::subset(const Gk_Domain& d) const {
    const AssertLines lines = assertLines<Spline>();
    Gk_ErrMgr::checkAbort();
    if (!d.isFinite()) {
        Gk_ErrMgr::doAssert(kSource, lines.notFinite);
        return Spline();
    }
    Gk_ErrMgr::checkAbort();
    const Spline& held = this->spline();
    const Gk_Domain own = held.domain();
    // A periodic curve takes d unclipped even after the assertion, since d may run across the
    // seam.
    if (own.isContained(d) || held.isPeriodic()) {
        if (!own.isContained(d)) Gk_ErrMgr::doAssert(kSource, lines.notContained);
        return Spline(held.subset(d));
    }
    Gk_ErrMgr::doAssert(kSource, lines.notContained);
    // Only the part inside the curve's domain.
    const double lo = std::max(d.low(), own.low()), hi = std::min(d.high(), own.high());
    // A curve over [0, 1] asked for [0.5, 2] is cut to [0.5, 1]; asked for [2, 3] it gets lo = 2
    // and hi = 1, hence nothing.
    if (!(hi > lo)) return Spline();
    return Spline(held.subset(Gk_Domain(lo, hi, d.tolerance())));
}

// The template bodies are visible only here, so each spline type used elsewhere must be
// instantiated in this list.
template class IGES_BSplineOf<KIVOBSpline3D>;
template class IGES_BSplineOf<KIVOBSplinePolygon3D>;
template class IGES_BSplSplitUtilOf<KIVOBSpline3D, KIVOBSplineSplitUtilWeight3D>;
template class IGES_BSplSplitUtilOf<KIVOBSplinePolygon3D, KIVOBSplineSplitUtilPolygonWeight3D>;
