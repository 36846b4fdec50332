// Coordinate and object lookups per second into the vertex lookup of a shell
// holding a million vertices, and the cost of filling it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "vandu_tplgy/iges_vertexrefmap.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

constexpr int kVertices = 1000000;

struct Filled {
    Filled() {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
        points.reserve(kVertices);
        objects.reserve(kVertices);
        for (int i = 0; i < kVertices; ++i) {
            iges_genpoint3 p(coordinate(random), coordinate(random), coordinate(random));
            IGES_VertexTagHandle vertex(new IGES_VertexTag(IGES_EdgeTagHandle(), p));
            map.set(p, vertex);
            points.push_back(p);
            objects.emplace_back(new iges_genpoint3(p));
            map.set(objects.back(), vertex);
        }
    }
    IGES_VertexRefMap map;
    std::vector<iges_genpoint3> points;
    std::vector<iges_genpoint3Handle> objects;
};

Filled& filled() {
    static Filled* f = new Filled;  // built once, shared by the benchmarks
    return *f;
}

// Probes at an offset from the held points: within 1e-6 of one, as the ends
// of the edges of one shell are, or away from every one.
void coordinateLoop(benchmark::State& state, double dx, double dy, bool hits) {
    Filled& f = filled();
    size_t i = 0;
    long found = 0;
    for (auto _ : state) {
        const iges_genpoint3& p = f.points[i];
        found += f.map.find(iges_genpoint3(p.x() + dx, p.y() + dy, p.z())) ? 1 : 0;
        i = (i + 7919) % f.points.size();
    }
    if (hits && found != static_cast<long>(state.iterations())) state.SkipWithError("a held point was missed");
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations());
}

void BM_CoordinateLookup(benchmark::State& state) { coordinateLoop(state, 4e-7, -4e-7, true); }
void BM_CoordinateMiss(benchmark::State& state) { coordinateLoop(state, 0.5, 0.0, false); }

void BM_ObjectLookup(benchmark::State& state) {
    Filled& f = filled();
    size_t i = 0;
    long found = 0;
    for (auto _ : state) {
        found += f.map.find(f.objects[i]) ? 1 : 0;
        i = (i + 7919) % f.objects.size();
    }
    if (found != static_cast<long>(state.iterations())) state.SkipWithError("a point object was missed");
    state.SetItemsProcessed(state.iterations());
}

// Entering a million points by coordinates into an empty lookup.
void BM_FillByCoordinates(benchmark::State& state) {
    Filled& f = filled();
    IGES_VertexTagHandle vertex(new IGES_VertexTag);
    for (auto _ : state) {
        IGES_VertexRefMap map;
        for (const iges_genpoint3& p : f.points) map.set(p, vertex);
        benchmark::DoNotOptimize(map.getPointTree().size());
        map.clean();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(f.points.size()));
}

}  // namespace

BENCHMARK(BM_CoordinateLookup);
BENCHMARK(BM_CoordinateMiss);
BENCHMARK(BM_ObjectLookup);
BENCHMARK(BM_FillByCoordinates)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
