// Edges per second of building the wire body of a composite of lines (a
// chain whose lines meet end to end), of listing its vertices and of moving
// it, at 10^4 and 10^5 lines: all three must stay linear in the edges.
#include <benchmark/benchmark.h>

#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_tplgy/iges_shelltag.h"
#include "vandu_tplgy/iges_wirebody.h"

namespace {

// Line i ends exactly where line i + 1 starts: (0, 0) to (1, 0.5), then (1, 0.5) to (2, 0). The
// chain stays open, so n lines have n + 1 distinct points.
iges_entityHandle chain(int lines) {
    iges_compcur_102Handle composite(new iges_compcur_102());
    for (int i = 0; i < lines; ++i) {
        const double x = i, y = (i % 2) * 0.5;
        composite->addCurve(iges_curveHandle(
            new iges_line_110(iges_genpoint3(x, y, 0), iges_genpoint3(x + 1, ((i + 1) % 2) * 0.5, 0), nullptr)));
    }
    // Makes a second handle from the raw pointer while the local one still holds the object, which
    // relies on the reference count living in the object.
    return iges_entityHandle(composite.get());
}

// The lookups are static, shared by all bodies, so they are emptied along with each body to keep
// one build from starting with the entries of the last.
void release(Iges_WireBody& body) {
    body.unHook();
    IGES_ShellTag::emptyLookups();
}

void BM_BuildWireBody(benchmark::State& state) {
    const iges_entityHandle composite = chain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Iges_WireBodyHandle body(new Iges_WireBody(composite));
        if (body->getNumberOfWireEdges() != state.range(0)) state.SkipWithError("an edge is missing");
        // Keeps the teardown out of the build time.
        state.PauseTiming();
        release(*body);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void BM_ListWireVertices(benchmark::State& state) {
    const iges_entityHandle composite = chain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Iges_WireBodyHandle body(new Iges_WireBody(composite));
        state.ResumeTiming();
        // Holds only if the shared ends are merged: 10,000 lines give 10,001 vertices, against
        // 20,000 separate line ends. The body is new in each pass, so no earlier listing can speed
        // this one up.
        if (body->GetNumberOfWireVertices() != state.range(0) + 1) state.SkipWithError("a vertex is missing");
        state.PauseTiming();
        release(*body);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void BM_MoveWireBody(benchmark::State& state) {
    const iges_entityHandle composite = chain(static_cast<int>(state.range(0)));
    Iges_WireBodyHandle body(new Iges_WireBody(composite));
    // Opposite motions applied in turn bring the body back after every second pass, so its
    // coordinates do not drift with the iteration count.
    const KIVOMorph3D there(KIVOPoint3D(1, 2, 3)), back(KIVOPoint3D(-1, -2, -3));
    bool out = true;
    for (auto _ : state) {
        body->apply(out ? there : back);
        out = !out;
    }
    release(*body);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

}  // namespace

// Complexity fits the times to the N each run sets. It reports a coefficient and an error but does
// not fail a run that is no longer linear.
BENCHMARK(BM_BuildWireBody)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ListWireVertices)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_MoveWireBody)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
