// Helpers shared by the surface kinds: the generic point inversion (damped
// Newton from seeds), angles in [0, 2π), and finite stand-ins for ranges.
#pragma once

#include <algorithm>
#include <cmath>

#include "kernel/detail/curve_util.h"
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_func.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/kernel/gk_flat.h"
#include "kivo/kernel/gk_partition.h"

namespace kivo_detail {

constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;

// The angle moved by whole turns into [0, 2π); non-finite values give 0.
inline double angle02pi(double a) {
    if (!std::isfinite(a)) return 0.0;
    a = std::fmod(a, kTwoPi);
    if (a < 0.0) a += kTwoPi;
    return a >= kTwoPi ? 0.0 : a;
}

// A counted curve or surface moved without moving what others share: a
// moved clone, or the object itself when it cannot clone.
template <class H>
H movedCopy(const H& h, const KIVOMorph3D& m) {
    if (!h.IsValid()) return h;
    H moved = h->clone();
    if (!moved.IsValid()) moved = h;
    moved->apply(m);
    return moved;
}

// The range itself when finite, else [−1, 1] (an unbounded range is
// centred on 0), for sampling.
inline Gk_Domain sampleRange(const Gk_Domain& r) {
    return r.isFinite() ? r : Gk_Domain(-1.0, 1.0, Gk_Def::FuzzKnot);
}

// The Greville parameters of `count` control elements over a kernel-form
// partition (the mean of the p knots each element spans), at most `most` of
// them, evenly chosen.
inline std::vector<double> grevilleParameters(const Gk_Partition& part, int count, int most) {
    std::vector<double> g;
    const int p = part.degree();
    if (p < 1 || count < 1 || part.n_knots() != count + p - 1 || most < 1) return g;
    const int step = (count + most - 1) / most;
    for (int i = 0; i < count; i += step) {
        // Full-form knots i + 1 … i + p are kernel knots i … i + p − 1.
        double sum = 0.0;
        for (int j = 0; j < p; ++j) sum += part.knot(std::min(std::max(i + j, 0), part.n_knots() - 1));
        g.push_back(sum / p);
    }
    return g;
}

// The gradient of ½|S − p|² at x, without the components that point out of
// a bounded range at its bound (the search cannot follow them).
inline double projectedGradient(const KIVOPoint3D& res, const Gk_Flat3& f, const double x[2], const Gk_Domain r[2]) {
    double g[2] = {res.dot(f.du()), res.dot(f.dv())};
    for (int i = 0; i < 2; ++i) {
        if (!r[i].isBounded()) continue;
        if ((x[i] <= r[i].low() && g[i] > 0.0) || (x[i] >= r[i].high() && g[i] < 0.0)) g[i] = 0.0;
    }
    return std::hypot(g[0], g[1]);
}

// Damped Newton on |S(u, v) − p|², at most 30 steps: the Newton Hessian
// where it is positive definite, Gauss–Newton otherwise, with Levenberg
// damping raised on a step that does not bring the point nearer. Bounded
// directions are clamped (a step that leaves at a bound continues along the
// other direction), periodic ones wrapped. `eval(uv, flat)` fills a frame of
// order 2. Answers the best parameters met; their rank in `rank`.
template <class F>
KIVOPoint2D newtonSurface(F eval, const KIVOPoint3D& p, const KIVOPoint2D& seed, const Gk_Domain& ur,
                          const Gk_Domain& vr, NearestRank* rank = nullptr) {
    const Gk_Domain r[2] = {ur, vr};
    double x[2] = {keepInRange(ur, seed.x()), keepInRange(vr, seed.y())};
    double stop[2];
    for (int i = 0; i < 2; ++i) stop[i] = Gk_Def::FuzzKnot * std::max(1.0, r[i].isFinite() ? r[i].length() : 1.0);
    Gk_Flat3 f(2);
    KIVOPoint3D S = eval(KIVOPoint2D(x[0], x[1]), &f);
    NearestRank here;
    here.take((S - p).Length(), projectedGradient(S - p, f, x, r));
    double mu = 0.0;
    for (int it = 0; it < 30 && std::isfinite(here.dist); ++it) {
        const KIVOPoint3D res = S - p, su = f.du(), sv = f.dv();
        const double g[2] = {res.dot(su), res.dot(sv)};
        if (!(here.grad > 0.0)) break;
        const double a = su.dot(su), b = su.dot(sv), c = sv.dot(sv);
        double H[2][2] = {{a + res.dot(f.duu()), b + res.dot(f.duv())}, {b + res.dot(f.duv()), c + res.dot(f.dvv())}};
        if (!(H[0][0] > 0.0 && H[0][0] * H[1][1] - H[0][1] * H[1][0] > 0.0)) {
            H[0][0] = a;
            H[0][1] = H[1][0] = b;
            H[1][1] = c;
        }
        const double scale = std::max(std::max(a, c), 1e-300);
        H[0][0] += mu * std::max(a, 1e-12 * scale);
        H[1][1] += mu * std::max(c, 1e-12 * scale);
        double det = H[0][0] * H[1][1] - H[0][1] * H[1][0];
        if (!(det > 0.0)) {
            if (mu > 1e12) break;
            mu = std::max(mu * 10.0, 1e-3);
            continue;
        }
        double step[2] = {(-g[0] * H[1][1] + g[1] * H[0][1]) / det, (-g[1] * H[0][0] + g[0] * H[1][0]) / det};
        // A bounded direction that would leave its range stops at the bound;
        // the other direction takes the step that is best along it then.
        for (int i = 0; i < 2; ++i) {
            if (!r[i].isBounded()) continue;
            double to = x[i] + step[i];
            if (to >= r[i].low() && to <= r[i].high()) continue;
            step[i] = std::clamp(to, r[i].low(), r[i].high()) - x[i];
            int j = 1 - i;
            if (H[j][j] > 0.0) step[j] = -(g[j] + H[j][i] * step[i]) / H[j][j];
        }
        double next[2] = {keepInRange(ur, x[0] + step[0]), keepInRange(vr, x[1] + step[1])};
        if (!std::isfinite(next[0]) || !std::isfinite(next[1])) break;
        const bool tiny = std::fabs(step[0]) <= stop[0] && std::fabs(step[1]) <= stop[1];
        Gk_Flat3 fn(2);
        KIVOPoint3D Sn = eval(KIVOPoint2D(next[0], next[1]), &fn);
        const double dn = (Sn - p).Length(), gn = projectedGradient(Sn - p, fn, next, r);
        if (here.improvedBy(dn, gn)) {
            x[0] = next[0];
            x[1] = next[1];
            S = Sn;
            f = fn;
            here.take(dn, gn);
            mu = mu < 1e-9 ? 0.0 : mu * 0.25;
        } else {
            mu = std::max(mu * 10.0, 1e-3);
        }
        if (tiny) break;
    }
    if (rank) *rank = here;
    return KIVOPoint2D(x[0], x[1]);
}

// The seeds ranked by distance; damped Newton from the best three, the
// nearest result wins.
template <class F>
KIVOPoint2D invertFromSeeds(F eval, const KIVOPoint3D& p, const KIVOPoint2D* seeds, int n, const Gk_Domain& ur,
                            const Gk_Domain& vr) {
    NearestThree<KIVOPoint2D> best;
    for (int i = 0; i < n; ++i) {
        double dist = (eval(seeds[i], nullptr) - p).Length();
        if (std::isfinite(dist)) best.offer(seeds[i], dist);
    }
    KIVOPoint2D result(keepInRange(ur, n > 0 ? seeds[0].x() : 0.0), keepInRange(vr, n > 0 ? seeds[0].y() : 0.0));
    NearestRank resultRank;
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(best.dist[k])) continue;
        NearestRank rank;
        KIVOPoint2D uv = newtonSurface(eval, p, best.item[k], ur, vr, &rank);
        if (resultRank.improvedBy(rank.dist, rank.grad)) {
            resultRank = rank;
            result = uv;
        }
    }
    return result;
}

}  // namespace kivo_detail
