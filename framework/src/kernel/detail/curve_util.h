// Helpers shared by the curve kinds: Gauss–Legendre arc length and the
// generic Newton inversion of a curve given by its eval.
#pragma once

#include <algorithm>
#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_domain.h"

namespace kivo_detail {

// ∫ |C′| over [a, b] by 8-point Gauss–Legendre on `pieces` equal pieces;
// `speed(t)` answers |C′(t)|.
template <class F>
double gaussLength(F speed, double a, double b, int pieces) {
    static const double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
    static const double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
    if (!(b > a) || pieces < 1) return 0.0;
    double h = (b - a) / pieces, sum = 0.0;
    for (int k = 0; k < pieces; ++k) {
        double m = a + (k + 0.5) * h, r = 0.5 * h;
        for (int i = 0; i < 4; ++i) sum += w[i] * r * (speed(m - r * x[i]) + speed(m + r * x[i]));
    }
    return sum;
}

// Keeps t in the range: wrapped by whole periods when periodic, clamped when
// bounded, free when unbounded.
inline double keepInRange(const Gk_Domain& r, double t) {
    if (r.isEmpty() || r.isUnbounded() || !std::isfinite(t)) return t;
    double lo = r.low(), hi = r.high(), L = hi - lo;
    if (r.isPeriodic() && L > 0.0) {
        if (t < lo || t > hi) {
            t = lo + std::fmod(t - lo, L);
            if (t < lo) t += L;
        }
        return t;
    }
    return std::min(std::max(t, lo), hi);
}

// The three nearest of the items offered, nearest first; unfilled places
// keep the fill value at an infinite distance.
template <class T>
struct NearestThree {
    explicit NearestThree(const T& fill = T()) : item{fill, fill, fill} {}
    void offer(const T& t, double d) {
        for (int k = 0; k < 3; ++k)
            if (d < dist[k]) {
                for (int j = 2; j > k; --j) {
                    dist[j] = dist[j - 1];
                    item[j] = item[j - 1];
                }
                dist[k] = d;
                item[k] = t;
                return;
            }
    }
    T item[3];
    double dist[3] = {INFINITY, INFINITY, INFINITY};
};

// Ranks the iterates of a nearest-point search: the nearer wins; where two
// distances agree to rounding (near the minimum the distance is flat, so
// rounding hides parameter errors up to the square root of the precision)
// the smaller gradient of the squared distance wins, which rounding does not
// blur.
struct NearestRank {
    double dist = INFINITY;
    double grad = INFINITY;
    bool improvedBy(double d, double g) const {
        if (!(d <= dist)) {
            if (!std::isfinite(dist)) return std::isfinite(d);
            if (d > dist * (1.0 + 1e-12)) return false;
        } else if (d < dist * (1.0 - 1e-12)) {
            return true;
        }
        return g < grad;
    }
    void take(double d, double g) {
        dist = d;
        grad = g;
    }
};

// Newton on f(t) = C′·(C − p), at most 20 steps, keeping the best iterate.
// `eval(t, d0, d1, d2)` fills the point and two derivatives.
template <class P, class E>
double newtonInvert(E eval, const P& p, double seed, const Gk_Domain& range) {
    double t = keepInRange(range, seed);
    double stop = Gk_Def::FuzzKnot * std::max(1.0, range.isFinite() ? range.length() : 1.0);
    double bestT = t;
    NearestRank best;
    P c0, c1, c2;
    for (int it = 0; it < 20; ++it) {
        eval(t, c0, c1, c2);
        P r = c0 - p;
        double dist = r.Length();
        double d1 = c1.LengthSquared(), f = c1.dot(r), fp = c2.dot(r) + d1;
        if (best.improvedBy(dist, std::fabs(f))) {
            best.take(dist, std::fabs(f));
            bestT = t;
        }
        double step;
        if (fp > 0.0)
            step = -f / fp;
        else if (d1 > 0.0)
            step = -f / d1;
        else
            break;
        double next = keepInRange(range, t + step);
        if (!std::isfinite(next)) break;
        bool done = std::fabs(next - t) <= stop;
        t = next;
        if (done) {
            eval(t, c0, c1, c2);
            if (best.improvedBy((c0 - p).Length(), std::fabs(c1.dot(c0 - p)))) bestT = t;
            break;
        }
    }
    return bestT;
}

}  // namespace kivo_detail
