// Loop sequence repair of hostile loops:
//   BM_RepairShuffledLoop - one loop of n coedges around a polygon of n
//                  corners, its list in shuffled order, each coedge with
//                  vertex tags of its own at the corners (as a file that
//                  repeats its points gives them), cut into units, chained
//                  nearest end to nearest end, its junction vertices merged
//                  and written back, for n = 1 000 and 10 000. Each
//                  neighbour pass is one walk over the units left, so the
//                  time grows with the square of the units a loop breaks
//                  into; seeding and the overlap test stay near-linear.
//                  (Coedges that share their vertex tags cannot be listed
//                  in any order: once both chain ends are shared while
//                  other units remain the neighbour search refuses.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "kivo/base/gk_def.h"
#include "vandu_tplgy/iges_repair_sequence.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

namespace {

struct ShuffledLoop {
    explicit ShuffledLoop(int n) {
        auto corner = [n](int i) {
            const double t = 2 * Gk_Def::KIVOPI * (i % n) / n;
            return KIVOPoint3D(100 * std::cos(t), 100 * std::sin(t), 0);
        };
        for (int i = 0; i < n; ++i) {
            edges.emplace_back(new IGES_EdgeTag);
            for (const int end : {i, i + 1}) {
                vertices.emplace_back(new IGES_VertexTag);
                vertices.back()->setPoint(corner(end));
                vertices.back()->setEdge(edges.back());
            }
            edges.back()->setStartVertex(vertices[vertices.size() - 2]);
            edges.back()->setEndVertex(vertices.back());
            coedges.emplace_back(new IGES_CoedgeTag);
            coedges.back()->setEdge(edges.back());
        }
        std::vector<IGES_CoedgeTagHandle> order = coedges;
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        KIVODynamicArray<IGES_CoedgeTagHandle> list(n);
        for (const IGES_CoedgeTagHandle& c : order) list.Add(c);
        loop = IGES_LoopTagHandle(new IGES_LoopTag(IGES_FaceTagHandle()));
        loop->setCoedgeVector(list);
    }
    // The tags hold one another; the links go before the handles.
    ~ShuffledLoop() {
        for (const IGES_CoedgeTagHandle& c : coedges) c->unHook();
        for (const IGES_EdgeTagHandle& e : edges) e->unHook();
    }
    std::vector<IGES_VertexTagHandle> vertices;
    std::vector<IGES_EdgeTagHandle> edges;
    std::vector<IGES_CoedgeTagHandle> coedges;
    IGES_LoopTagHandle loop;
};

void BM_RepairShuffledLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ShuffledLoop> tree(new ShuffledLoop(n));
        state.ResumeTiming();
        {
            IGES_RepairCoedgeSequence sequence(tree->loop);
            if (!sequence.repair() || tree->loop->getNumberOfCoedges() != n) state.SkipWithError("repair failed");
        }
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_RepairShuffledLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
