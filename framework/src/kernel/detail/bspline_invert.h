// Evaluation and point inversion of B-spline curves of weighted points.
// Inversion: seeds at the Greville parameters of the three nearest poles,
// both domain ends and 16 uniform samples; Newton on f(t) = C′·(C − p) from
// the best three, at most 20 steps each; the closest result wins.
#pragma once

#include <cmath>

#include "kernel/detail/bspline_algo.h"
#include "kernel/detail/curve_util.h"
#include "kivo/base/gk_def.h"

namespace kivo_detail {

// Moves t into the domain: by whole periods when periodic, else clamped.
inline double intoDomain(const Gk_Domain& d, bool periodic, double t) {
    double lo = d.low(), hi = d.high(), L = hi - lo;
    if (!std::isfinite(t)) return lo;
    // A t equal to either end is left alone, so the far end of a periodic domain is not folded
    // onto the near one. fmod keeps the sign of t − lo, hence the added L: on [0, 4], 9 becomes 1,
    // while −1 stays −1 at first and then becomes 3.
    if (periodic && L > 0.0 && (t < lo || t > hi)) {
        t = lo + std::fmod(t - lo, L);
        if (t < lo) t += L;
        return std::min(std::max(t, lo), hi);
    }
    return std::min(std::max(t, lo), hi);
}

template <class P, class W, int D, class S, class Derivs>
P evalSpline(const S& s, bool consistent, double t, Derivs* d) {
    if (!consistent) {
        if (d) d->clear();
        return P();
    }
    // Only periodic curves are wrapped here; otherwise t reaches the evaluator as given, even
    // outside the domain.
    if (s.isPeriodic()) t = intoDomain(s.knots().domain(), true, t);
    if (!d) return evalCurvePoint<P, W, D>(s.knots(), s.controlPoints(), t);
    int nd = d->order();
    // Room for the point and two derivatives, so d may ask for order 2 at most.
    P out[3];
    evalCurve<P, W, D>(s.knots(), s.controlPoints(), t, nd, out);
    for (int k = 0; k <= nd; ++k) d->set(k, out[k]);
    return out[0];
}

// Newton from one seed; answers the parameter, its point in `foot`.
template <class P, class W, int D, class S>
double newtonFrom(const S& s, const P& p, double t, P& foot) {
    const Gk_Domain dom = s.knots().domain();
    const bool periodic = s.isPeriodic();
    const double stop = Gk_Def::FuzzKnot * std::max(1.0, dom.length());
    t = intoDomain(dom, periodic, t);
    P c[3];
    double bestT = t;
    NearestRank best;
    for (int it = 0; it < 20; ++it) {
        evalCurve<P, W, D>(s.knots(), s.controlPoints(), t, 2, c);
        P r = c[0] - p;
        double dist = r.Length();
        double d1 = c[1].LengthSquared();
        double f = c[1].dot(r);
        double fp = c[2].dot(r) + d1;
        // Iterates need not come steadily nearer, so the best one is kept apart from t. If no
        // distance is finite, foot stays as the caller passed it.
        if (best.improvedBy(dist, std::fabs(f))) {
            best.take(dist, std::fabs(f));
            bestT = t;
            foot = c[0];
        }
        double step;
        // fp is the derivative of f, C″·r + |C′|². Where it is positive the squared distance
        // curves upward, so −f / fp heads for a minimum.
        if (fp > 0.0)
            step = -f / fp;
        else if (d1 > 0.0)
            step = -f / d1;  // gradient step where Newton would climb
        else
            break;
        double next = intoDomain(dom, periodic, t + step);
        if (!std::isfinite(next)) break;
        // Clamping ends the search too: at a bound with the step pointing outward, next equals t
        // and the change is 0.
        bool done = std::fabs(next - t) <= stop;
        t = next;
        if (done) {
            // The loop ranks t only at its top, so the last t reached needs its own evaluation.
            // Ranking takes just C and C′, hence order 1.
            evalCurve<P, W, D>(s.knots(), s.controlPoints(), t, 1, c);
            P last = c[0] - p;
            if (best.improvedBy(last.Length(), std::fabs(c[1].dot(last)))) {
                bestT = t;
                foot = c[0];
            }
            break;
        }
    }
    return bestT;
}

template <class P, class W, int D, class S, class Derivs>
void fillDerivatives(const S& s, double t, Derivs* d) {
    if (!d) return;
    P out[3];
    evalCurve<P, W, D>(s.knots(), s.controlPoints(), t, d->order(), out);
    for (int k = 0; k <= d->order(); ++k) d->set(k, out[k]);
}

// A single local search: the answer is what Newton reaches from seed, which need not be the
// nearest point of the whole curve.
template <class P, class W, int D, class S, class Derivs>
double invertSplineFrom(const S& s, bool consistent, const P& p, Derivs* d, double seed) {
    if (!consistent) {
        if (d) d->clear();
        return 0.0;
    }
    P foot;
    double t = newtonFrom<P, W, D>(s, p, seed, foot);
    fillDerivatives<P, W, D>(s, t, d);
    return t;
}

template <class P, class W, int D, class S, class Derivs>
double invertSpline(const S& s, bool consistent, const P& p, Derivs* d) {
    if (!consistent) {
        if (d) d->clear();
        return 0.0;
    }
    const Gk_Partition& part = s.knots();
    const auto& poles = s.controlPoints();
    const int deg = part.degree(), N = poles.size();
    const Gk_Domain dom = part.domain();
    const double lo = dom.low(), hi = dom.high();
    KernelKnots U{part.flatKnots(), part.n_knots()};

    // The three poles nearest to p.
    NearestThree<int> near(-1);
    for (int i = 0; i < N; ++i) near.offer(i, (poles[i].GetCoords() - p).Length());
    constexpr int kSamples = 16;
    double seeds[3 + 2 + kSamples];
    int n = 0;
    for (int k = 0; k < 3; ++k) {
        // −1 marks a place left unfilled, as happens with fewer than three poles.
        if (near.item[k] < 0) continue;
        double g = 0.0;
        // Sums the deg knots after the pole's index: for degree 2 and pole 1 the mean is (U(2) +
        // U(3)) / 2. The clamp below matters where that mean falls outside the domain.
        for (int j = 1; j <= deg; ++j) g += U(near.item[k] + j);
        seeds[n++] = std::min(std::max(g / deg, lo), hi);
    }
    seeds[n++] = lo;
    seeds[n++] = hi;
    // Midpoints of 16 equal pieces, so neither end is repeated: on [0, 1] they run from 0.03125 to
    // 0.96875.
    for (int k = 0; k < kSamples; ++k) seeds[n++] = lo + (hi - lo) * (k + 0.5) / kSamples;

    // The three best seeds by distance.
    P c[3];
    NearestThree<double> bestSeed(lo);
    for (int i = 0; i < n; ++i) {
        evalCurve<P, W, D>(part, poles, seeds[i], 0, c);
        bestSeed.offer(seeds[i], (c[0] - p).Length());
    }
    double bestT = bestSeed.item[0];
    NearestRank best;
    // Equal seeds cost a repeated run but cannot change the answer, since on a tie improvedBy
    // wants a strictly smaller gradient.
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(bestSeed.dist[k])) continue;
        P foot;
        double t = newtonFrom<P, W, D>(s, p, bestSeed.item[k], foot);
        // newtonFrom hands back no gradient, so C and C′ are evaluated again to rank its result.
        evalCurve<P, W, D>(part, poles, t, 1, c);
        double grad = std::fabs(c[1].dot(c[0] - p));
        if (best.improvedBy((c[0] - p).Length(), grad)) {
            best.take((c[0] - p).Length(), grad);
            bestT = t;
        }
    }
    fillDerivatives<P, W, D>(s, bestT, d);
    return bestT;
}

}  // namespace kivo_detail
