// Members per second of the split of a tabulated cylinder 122, and of a
// ruled surface 118, whose composite rails hold 1,000 and 10,000 lines: the
// split appends each tag directly, so the rate must not fall with the count.
#include <benchmark/benchmark.h>

#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_ruledsurf_118.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_geom/iges_surfacetag_split.h"

namespace {

// A staircase of `n` lines at height z.
iges_curveHandle lines(int n, double z) {
    iges_compcur_102* c = new iges_compcur_102();
    for (int i = 0; i < n; ++i) {
        const double x = i, y = (i % 2) * 0.5;
        c->addCurve(iges_curveHandle(
            new iges_line_110(iges_genpoint3(x, y, z), iges_genpoint3(x + 1.0, 0.5 - y, z), nullptr)));
    }
    return iges_curveHandle(c);
}

void BM_SplitTabulatedCylinder(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const iges_entityHandle tab(new iges_tabcyl_122(lines(n, 0.0), iges_genpoint3(0, 0, 3), iges_xform_124Handle()));
    for (auto _ : state) {
        KIVODynamicArray<IGES_SurfaceTagHandle> tags;
        benchmark::DoNotOptimize(IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(tab, tags));
        if (tags.Count() != n) state.SkipWithError("wrong tag count");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_SplitRuledSurface(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const iges_entityHandle ruled(new iges_ruledsurf_118(iges_entityHandle(lines(n, 0.0).get()),
                                                         iges_entityHandle(lines(n, 2.0).get()), 0, 0,
                                                         iges_xform_124Handle()));
    for (auto _ : state) {
        KIVODynamicArray<IGES_SurfaceTagHandle> tags;
        benchmark::DoNotOptimize(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(ruled, tags));
        if (tags.Count() != n) state.SkipWithError("wrong tag count");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_SplitTabulatedCylinder)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitRuledSurface)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
