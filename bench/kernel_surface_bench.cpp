// Evaluations and point inversions per second of a bicubic rational
// B-spline surface and of a spun surface.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/kernel/gk_surface.h"

namespace {

// A clamped knot vector of degree p for n poles, uniform inside.
Gk_Partition clampedKnots(int p, int n) {
    // The knot count must be n + p + 1: p = 3 and n = 12 give four 0s, the inner knots 1 to 8 and
    // four 9s, 16 in all.
    std::vector<double> knots(static_cast<size_t>(p + 1), 0.0);
    for (int i = 1; i < n - p; ++i) knots.push_back(i);
    knots.insert(knots.end(), static_cast<size_t>(p + 1), n - p);
    return Gk_Partition(p, knots.data(), static_cast<int>(knots.size()), false, Gk_Def::FuzzKnot);
}

// A wavy bicubic rational surface of 12 × 10 poles.
Gk_BSSurface3 bicubicSurface() {
    const int nu = 12, nv = 10;
    // Each row holds the nv poles of one u index, so the net has nu rows, in step with the u knots
    // being passed before the v knots below. Weights stay between 0.7 and 1.3, hence positive.
    KIVOPolygonNetWeight3D net;
    for (int i = 0; i < nu; ++i) {
        KIVOPolygonWeight3D row;
        for (int j = 0; j < nv; ++j)
            row.append(KIVOWeightPoint3D(KIVOPoint3D(i, j, std::sin(0.7 * i) * std::cos(0.5 * j)),
                                         1.0 + 0.3 * std::sin(i + 2.0 * j), true));
        net.append(row);
    }
    return Gk_BSSurface3(KIVOBSplineNetDef3D(clampedKnots(3, nu), clampedKnots(3, nv), net, false, false));
}

// A cubic B-spline profile of 12 poles turned about the z axis.
Gk_SpunSurface3 spunSurface() {
    KIVOPolygonWeight3D poly;
    // The poles lie in the plane y = 0 with x between 1 and 3. With equal weights the curve stays
    // within that band, so the profile never touches the axis it is turned about.
    for (int i = 0; i < 12; ++i) poly.append(KIVOWeightPoint3D(KIVOPoint3D(2.0 + std::sin(0.8 * i), 0.0, i), 1.0, true));
    KIVOBSplineDef3D def(clampedKnots(3, 12), poly, false);
    KIVOBaseCurve3DHandle profile(new KIVOBSCurve3D(KIVOBSCurveDef3D(def)));
    // The profile's parameter range comes from the same knots that built it, here 0 to 9, so the
    // two cannot drift apart.
    return Gk_SpunSurface3(Gk_SpunSurface3Def(profile, {0, 0, 0}, {0, 0, 1}, def.knots().domain()));
}

// Parameters walking the span by golden-ratio steps.
struct Walk {
    double u = 0.0, v = 0.0;
    // Advances both fractions, which stay in [0, 1), and scales them to the ranges. The steps
    // differ because equal ones would keep u equal to v and sample only the diagonal. On ranges 0
    // to 9 and 0 to 7 the first call gives about (5.56, 5.28).
    KIVOPoint2D next(const Gk_Domain& du, const Gk_Domain& dv) {
        u = std::fmod(u + 0.6180339887498949, 1.0);
        v = std::fmod(v + 0.7548776662466927, 1.0);
        return KIVOPoint2D(du.low() + du.length() * u, dv.low() + dv.length() * v);
    }
};

void evalLoop(benchmark::State& state, const Gk_BaseSurface3& s, int order) {
    const Gk_Domain du = s.uPrincipalRange(), dv = s.vPrincipalRange();
    Walk walk;
    // One holder serves all iterations, so its construction is not timed; order 0 passes null
    // instead and asks for the point alone.
    Gk_Flat3 f(order);
    double sum = 0.0;
    for (auto _ : state) sum += s.eval(walk.next(du, dv), order > 0 ? &f : nullptr).x();
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

// Inverts points at `offset` along the normal of the surface.
void invertLoop(benchmark::State& state, const Gk_BaseSurface3& s, double offset) {
    const Gk_Domain du = s.uPrincipalRange(), dv = s.vPrincipalRange();
    std::vector<KIVOPoint3D> points;
    Walk walk;
    // The points are prepared before the timed loop, so the rate counts inversions only. The
    // holder needs order 1 here because the normal is read from it.
    for (int k = 0; k < 997; ++k) {
        Gk_Flat3 f(1);
        s.eval(walk.next(du, dv), &f);
        points.push_back(f.location() + f.normal() * offset);
    }
    size_t k = 0;
    double sum = 0.0;
    for (auto _ : state) {
        sum += s.invert(points[k], nullptr).x();
        // Wraps to the first point after the last, so any number of iterations runs on the same
        // 997 points.
        k = (k + 1) % points.size();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

// The surface is built once as a temporary that lives until evalLoop returns, so its construction
// stays outside the timing.
void BM_BSplineSurfaceEval(benchmark::State& state) { evalLoop(state, bicubicSurface(), 0); }
void BM_BSplineSurfaceEvalDerivatives(benchmark::State& state) { evalLoop(state, bicubicSurface(), 2); }
void BM_BSplineSurfaceInvertOn(benchmark::State& state) { invertLoop(state, bicubicSurface(), 0.0); }
void BM_BSplineSurfaceInvertOff(benchmark::State& state) { invertLoop(state, bicubicSurface(), 0.2); }
void BM_SpunSurfaceEval(benchmark::State& state) { evalLoop(state, spunSurface(), 0); }
void BM_SpunSurfaceEvalDerivatives(benchmark::State& state) { evalLoop(state, spunSurface(), 2); }
void BM_SpunSurfaceInvertOn(benchmark::State& state) { invertLoop(state, spunSurface(), 0.0); }
void BM_SpunSurfaceInvertOff(benchmark::State& state) { invertLoop(state, spunSurface(), 0.2); }

}  // namespace

BENCHMARK(BM_BSplineSurfaceEval);
BENCHMARK(BM_BSplineSurfaceEvalDerivatives);
BENCHMARK(BM_BSplineSurfaceInvertOn);
BENCHMARK(BM_BSplineSurfaceInvertOff);
BENCHMARK(BM_SpunSurfaceEval);
BENCHMARK(BM_SpunSurfaceEvalDerivatives);
BENCHMARK(BM_SpunSurfaceInvertOn);
BENCHMARK(BM_SpunSurfaceInvertOff);

BENCHMARK_MAIN();
