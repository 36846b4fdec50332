// Evaluations per second of cubic and rational B-spline curves, and point
// inversions per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/kernel/kivo_bspline.h"

namespace {

// A clamped spline of degree p with n poles on a wavy path; weights vary
// when `rational`.
KIVOBSpline3D makeSpline(int p, int n, bool rational) {
    // Clamping repeats each end knot p + 1 times, so the count comes to n + p + 1: p = 3 and n =
    // 50 give four 0s, the inner knots 1 to 46 and four 47s, 54 in all.
    std::vector<double> knots(static_cast<size_t>(p + 1), 0.0);
    for (int i = 1; i < n - p; ++i) knots.push_back(i);
    knots.insert(knots.end(), static_cast<size_t>(p + 1), n - p);
    KIVOPolygonWeight3D poly;
    for (int i = 0; i < n; ++i) {
        // The sine keeps rational weights between 0.5 and 1.5, so none reaches zero or changes
        // sign.
        double w = rational ? 1.0 + 0.5 * std::sin(i) : 1.0;
        poly.append(KIVOWeightPoint3D(KIVOPoint3D(i, std::sin(0.7 * i), std::cos(0.3 * i)), w, true));
    }
    return KIVOBSpline3D(Gk_Partition(p, knots.data(), static_cast<int>(knots.size()), false, Gk_Def::FuzzKnot), poly, false);
}

// The derivative holder is made once, before the timed loop, and is passed only for an order above
// 0, so order 0 measures the bare point.
void evalLoop(benchmark::State& state, const KIVOBSpline3D& s, int order) {
    const double hi = s.domain().high();
    double t = 0.0, sum = 0.0;
    KIVOCurveDerivatives3D d(order);
    for (auto _ : state) {
        t += 0.618034;
        // The knots start at 0 and the step is far shorter than hi (47 for the cubic), so one
        // subtraction brings t back into range.
        if (t > hi) t -= hi;
        sum += s.eval(t, order > 0 ? &d : nullptr).x();
    }
    // Consuming the sum keeps the compiler from dropping the evaluations.
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

void BM_EvalCubic(benchmark::State& state) { evalLoop(state, makeSpline(3, 50, false), 0); }
void BM_EvalCubicDerivatives(benchmark::State& state) { evalLoop(state, makeSpline(3, 50, false), 2); }
void BM_EvalRationalCubic(benchmark::State& state) { evalLoop(state, makeSpline(3, 50, true), 0); }
void BM_EvalRationalQuadratic(benchmark::State& state) { evalLoop(state, makeSpline(2, 50, true), 0); }

// Inverts points at `offset` from the curve.
void invertLoop(benchmark::State& state, const KIVOBSpline3D& s, const KIVOPoint3D& offset) {
    const double hi = s.domain().high();
    double t = 0.0, sum = 0.0;
    for (auto _ : state) {
        t += 0.618034;
        if (t > hi) t -= hi;
        // The point is evaluated inside the timed loop, so the rate covers one evaluation plus one
        // inversion.
        sum += s.invert(s.eval(t) + offset);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

void BM_InvertCubic(benchmark::State& state) { invertLoop(state, makeSpline(3, 50, false), KIVOPoint3D(0.01, 0.02, 0)); }
void BM_InvertRationalCubic(benchmark::State& state) { invertLoop(state, makeSpline(3, 50, true), KIVOPoint3D()); }

}  // namespace

BENCHMARK(BM_EvalCubic);
BENCHMARK(BM_EvalCubicDerivatives);
BENCHMARK(BM_EvalRationalCubic);
BENCHMARK(BM_EvalRationalQuadratic);
BENCHMARK(BM_InvertCubic);
BENCHMARK(BM_InvertRationalCubic);
BENCHMARK_MAIN();
