// The curve writer: lines, circles and B-spline curves written per second
// through IGES_CurveTranslator (one traversal, one entity each).
#include <benchmark/benchmark.h>

#include <cmath>

#include "kivo/kernel/kivo_curve.h"
#include "vandu_geom/iges_curvexltr.h"

namespace {

// Builds the curve once outside the timing; each iteration then runs a new translator over it and
// takes the result after the traversal. Any kind other than 110 or 100 gives the B-spline.
KIVOCurve3DHandle curveOfKind(int kind) {
    KIVOBaseCurve3D* base = nullptr;
    if (kind == 110) {
        base = new KIVOLine3D(KIVOPoint3D(1, 2, 3), KIVOPoint3D(2, -1, 0.5));
    } else if (kind == 100) {
        // Both axis vectors have length 2 (1.44 + 2.56 = 4) and are perpendicular, so the ellipse
        // is a circle.
        base = new KIVOEllipse3D(KIVOPoint3D(1, 2, 3), KIVOPoint3D(2, 0, 0), KIVOPoint3D(0, 1.2, 1.6));
    } else {
        // Degree 3 with 7 poles needs 7 + 3 + 1 = 11 knots.
        const double knots[] = {0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1};
        KIVOPolygonWeight3D poles;
        for (int i = 0; i < 7; ++i)
            poles.append(KIVOWeightPoint3D(KIVOPoint3D(i, std::sin(i), 0.1 * i), 1.0 + 0.1 * i, true));
        base = new KIVOBSCurve3D(KIVOBSCurveDef3D(KIVOBSplineDef3D(Gk_Partition(3, knots, 11, false), poles, false)));
    }
    return KIVOCurve3DHandle(new KIVOCurve3D(KIVOBaseCurve3DHandle(base), Gk_LinMap()));
}

void BM_CurvesWritten(benchmark::State& state) {
    const KIVOCurve3DHandle curve = curveOfKind(static_cast<int>(state.range(0)));
    // Lies inside the knot range 0 to 1, and both ends fall between knots of the B-spline.
    const Gk_Domain d(0.1, 0.9);
    for (auto _ : state) {
        IGES_CurveTranslator t(d);
        curve->traverse(&t);
        benchmark::DoNotOptimize(t.getCurve().get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurvesWritten)->Arg(110)->Arg(100)->Arg(126);

}  // namespace

BENCHMARK_MAIN();
