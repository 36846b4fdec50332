// The loop correction of a trimmed face whose curve lists disagree:
//   BM_LoopCorrection - a 144 on a plane whose 142 gives a regular polygon
//                  of n lines twice, its parameter-space curves listed from
//                  the n/2-th on against its model-space curves from the
//                  first: every coedge fails its own edge, and the matcher
//                  swaps the edges (or the curves) of the n/2 pairs of
//                  opposite sides (n/2 "New Coedge/Edge match done."
//                  lines). The face is built with the correction off
//                  outside the timing; timed is the correction of its loop.
//                  For the 142's PREF 1 (parameter-space curves trusted:
//                  coedges matched to edges) and 2 (model-space curves
//                  trusted: edges matched to coedges), n = 1 000, 4 000 and
//                  16 000, with the fitted complexity: each coedge tries
//                  only the edges whose widened box holds its curve's
//                  middle (each edge only the coedges whose curve's middle
//                  its box holds), so the time grows about linearly with n.
//   BM_TrimFace   - the whole face build of the same 144 (PREF 1) with the
//                  correction on, for comparison with the correction alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

// The 144 of n crossed segments on the plane z = 0, u along x and v along y.
iges_trimsurf_144Handle crossedFace(int n, int pref) {
    const iges_genpoint3 x(1, 0, 0);
    const iges_surfaceHandle plane(
        new iges_planesurf_190(iges_genpoint3(0, 0, 0), iges_genpoint3(0, 0, 1), &x, iges_xform_124Handle()));
    const double r = 100.0;
    auto corner = [n, r](int i) {
        const double a = 2.0 * M_PI * (i % n) / n;
        return iges_genpoint3(r * std::cos(a), r * std::sin(a), 0.0);
    };
    iges_compcur_102Handle model(new iges_compcur_102), parameter(new iges_compcur_102);
    for (int i = 0; i < n; ++i) {
        model->addCurve(iges_curveHandle(new iges_line_110(corner(i), corner(i + 1), nullptr)));
        const int k = i + n / 2;
        parameter->addCurve(iges_curveHandle(new iges_line_110(corner(k), corner(k + 1), nullptr)));
    }
    iges_crvparsurf_142Handle boundary(new iges_crvparsurf_142);
    boundary->surface = plane;
    boundary->B = iges_curveHandle(parameter.get());
    boundary->C = iges_curveHandle(model.get());
    boundary->PREF = pref;
    boundary->setValidity(true);
    iges_trimsurf_144Handle face(new iges_trimsurf_144);
    face->surface = plane;
    face->outer = boundary;
    face->N1 = 1;
    face->setValidity(true);
    return face;
}

void setUp() {
    IGES_OptionDoc::initialize();
    IGES_Def::tolerance = 0.0001;
    IGES_Def::surftolerance = 0.001;
}

void BM_LoopCorrection(benchmark::State& state, int pref) {
    const int n = static_cast<int>(state.range(0));
    setUp();
    const iges_trimsurf_144Handle entity = crossedFace(n, pref);
    for (auto _ : state) {
        state.PauseTiming();
        IGES_OptionDoc::setLoopCorrection(false);
        IGES_ShellTag::emptyLookups();
        IGES_System::Instance.getSink().clearLines();
        const IGES_FaceTagHandle face(new IGES_FaceTag(iges_entityHandle(entity.get()), true));
        face->InitTrimFace();
        const IGES_LoopTagHandle loop = face->getNumberOfLoops() == 1 ? face->getLoopAt(0) : IGES_LoopTagHandle();
        if (!loop || loop->getNumberOfCoedges() != n) {
            face->unHook();
            state.SkipWithError("the face lost its loop");
            break;
        }
        state.ResumeTiming();
        const bool matched = loop->correctCoedgeEdgeMatch();
        state.PauseTiming();
        const bool repaired =
            matched && loop->getNumberOfCoedges() == n && IGES_System::Instance.getSink().lineCount() == n / 2;
        face->unHook();
        if (!repaired) {
            state.SkipWithError("the matcher did not re-pair the loop");
            break;
        }
        state.ResumeTiming();
    }
    IGES_ShellTag::emptyLookups();
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_TrimFace(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    setUp();
    const iges_trimsurf_144Handle entity = crossedFace(n, 1);
    IGES_OptionDoc::setLoopCorrection(true);
    for (auto _ : state) {
        IGES_ShellTag::emptyLookups();
        IGES_System::Instance.getSink().clearLines();
        const IGES_FaceTagHandle face(new IGES_FaceTag(iges_entityHandle(entity.get()), true));
        face->InitTrimFace();
        if (face->getNumberOfLoops() != 1 || face->getLoopAt(0)->getNumberOfCoedges() != n)
            state.SkipWithError("the face lost coedges");
        face->unHook();
    }
    IGES_ShellTag::emptyLookups();
    state.SetItemsProcessed(state.iterations() * n);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();
}

BENCHMARK_CAPTURE(BM_LoopCorrection, coedges_to_edges, 1)->Apply(sizes);
BENCHMARK_CAPTURE(BM_LoopCorrection, edges_to_coedges, 2)->Apply(sizes);
BENCHMARK(BM_TrimFace)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
