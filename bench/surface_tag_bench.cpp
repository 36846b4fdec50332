// Evaluations per second of plane and cylinder surface tags, through the
// kernel surface adapter (what the framework calls) and on the tag's kernel
// surface directly: the cost of the forwarding.
#include <benchmark/benchmark.h>

#include <cmath>

#include "kivo/base/gk_def.h"
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_geom/iges_basesurface.h"

namespace {

// The normal (0, 0.6, 0.8) already has length 1 (0.36 + 0.64) and is perpendicular to the
// reference direction (1, 0, 0).
IGES_SurfaceTagHandle planeTag() {
    const iges_genpoint3 ref(1, 0, 0);
    return new IGES_SurfaceTag(new iges_planesurf_190(iges_genpoint3(1, 2, 3), iges_genpoint3(0, 0.6, 0.8), &ref,
                                                      iges_xform_124Handle()),
                               false);
}

IGES_SurfaceTagHandle cylinderTag() {
    const iges_genpoint3 ref(1, 0, 0);
    return new IGES_SurfaceTag(
        new iges_cylsurf_192(iges_genpoint3(1, 2, 3), iges_genpoint3(0, 0, 1), 2.0, &ref, iges_xform_124Handle()), false);
}

// Parameters walking [0, 1] x [0, 2π] by golden-ratio steps.
struct Walk {
    double u = 0.0, v = 0.0;
    // Steps before it returns, so the first point is u = 0.618, v = 0.755 * 2π = 4.743, and the
    // second u wraps from 1.236 to 0.236. The two steps differ so that the points spread over the
    // rectangle instead of following a diagonal.
    KIVOPoint2D next() {
        u = std::fmod(u + 0.6180339887498949, 1.0);
        v = std::fmod(v + 0.7548776662466927, 1.0);
        return KIVOPoint2D(u, 2.0 * Gk_Def::KIVOPI * v);
    }
};

// Taking the base class lets the adapter and the kernel surface run through the same loop. The
// cost of the walk is in both rates, so the forwarding shows in the difference between the times
// of a pair.
void evaluate(benchmark::State& state, const Gk_BaseSurface3& surface) {
    Walk walk;
    Gk_Flat3 flat(1);
    for (auto _ : state) benchmark::DoNotOptimize(surface.eval(walk.next(), &flat));
    state.SetItemsProcessed(state.iterations());
}

void BM_PlaneThroughAdapter(benchmark::State& state) {
    const IGES_BaseSurface adapter(planeTag());
    evaluate(state, adapter);
}

void BM_PlaneKernelSurface(benchmark::State& state) {
    // Holds the tag for the whole run, since the loop works on a surface reached through it.
    const IGES_SurfaceTagHandle tag = planeTag();
    evaluate(state, *tag->gkSurface);
}

void BM_CylinderThroughAdapter(benchmark::State& state) {
    const IGES_BaseSurface adapter(cylinderTag());
    evaluate(state, adapter);
}

void BM_CylinderKernelSurface(benchmark::State& state) {
    const IGES_SurfaceTagHandle tag = cylinderTag();
    evaluate(state, *tag->gkSurface);
}

BENCHMARK(BM_PlaneThroughAdapter);
BENCHMARK(BM_PlaneKernelSurface);
BENCHMARK(BM_CylinderThroughAdapter);
BENCHMARK(BM_CylinderKernelSurface);

}  // namespace

BENCHMARK_MAIN();
