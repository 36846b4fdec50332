// Building the trim loop of a boundary of many curves:
//   BM_TrimLoop - the loop of a 142 on a plane whose model-space curve is a
//                 composite of n lines round a regular polygon, given
//                 shuffled and every third one reversed, for n = 1 000 and
//                 10 000: the sequencer puts them back in one closed chain
//                 and the loop gets n coedges in a ring, so the rates show
//                 the ordering and the build are linear in the curves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

iges_crvparsurf_142Handle shuffledPolygon(int n, const iges_surfaceHandle& plane) {
    std::vector<iges_curveHandle> lines;
    const double r = 100.0;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n, b = 2.0 * M_PI * (i + 1) / n;
        iges_genpoint3 p(r * std::cos(a), r * std::sin(a), 0.0), q(r * std::cos(b), r * std::sin(b), 0.0);
        if (i % 3 == 2) std::swap(p, q);
        lines.push_back(iges_curveHandle(new iges_line_110(p, q, nullptr)));
    }
    std::mt19937 random(7);
    std::shuffle(lines.begin(), lines.end(), random);
    iges_compcur_102Handle composite(new iges_compcur_102);
    for (const iges_curveHandle& line : lines) composite->addCurve(line);
    iges_crvparsurf_142Handle curve(new iges_crvparsurf_142);
    curve->surface = plane;
    curve->C = iges_curveHandle(composite.get());
    curve->PREF = 2;
    return curve;
}

void BM_TrimLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const iges_surfaceHandle plane(
        new iges_planesurf_190(iges_genpoint3(0, 0, 0), iges_genpoint3(0, 0, 1), nullptr, iges_xform_124Handle()));
    const iges_crvparsurf_142Handle curve = shuffledPolygon(n, plane);
    const IGES_FaceTagHandle face(
        new IGES_FaceTag(IGES_SurfaceTagHandle(new IGES_SurfaceTag(plane, false)), iges_entityHandle(plane)));
    for (auto _ : state) {
        IGES_ShellTag::emptyLookups();
        const IGES_LoopTagHandle loop = IGES_LoopTag::make(iges_entityHandle(curve.get()), face, true);
        if (loop->getNumberOfCoedges() != n) state.SkipWithError("the loop lost curves");
        loop->unHook();
    }
    IGES_ShellTag::emptyLookups();
    state.counters["curves/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_TrimLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
