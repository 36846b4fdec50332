// Throughput of the annotation dispatch:
//   BM_DispatchAnnotations - api_iges_read of a generated file of N general
//                            notes and leaders in turn, every annotation hook
//                            set, for N = 100k and 200k. Each entity is read,
//                            its record filled, handed to its hook and
//                            released; the two sizes show the dispatch is
//                            linear.
// Reports annotation entities per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "iges_generator.h"
#include "vandu/iges_annotation_records.h"
#include "vandu/iges_api.h"
#include "vandu/iges_host_hooks.h"

namespace {

long g_records = 0;

template <class Record>
void countRecord(Record*) {
    ++g_records;
}

void setEveryHook() {
    using Hooks = KIVOIGESFuncCallBacks;
    Hooks::igesLeaderCallBack = countRecord<KIVOIGES_LeaderEnt>;
    Hooks::igesGeneralNoteEnt = countRecord<KIVOIGES_GeneralNoteEnt>;
    Hooks::igesAngularDimensionEnt = countRecord<KIVOIGES_AngularDimensionEnt>;
    Hooks::igesCurveDimensionEnt = countRecord<KIVOIGES_CurveDimensionEnt>;
    Hooks::igesDiameterDimensionEnt = countRecord<KIVOIGES_DiameterDimensionEnt>;
    Hooks::igesLinearDimensionEnt = countRecord<KIVOIGES_LinearDimensionEnt>;
    Hooks::igesOrdinateDimensionEnt = countRecord<KIVOIGES_OrdinateDimensionEnt>;
    Hooks::igesPointDimensionEnt = countRecord<KIVOIGES_PointDimensionEnt>;
    Hooks::igesRadiusDimensionEnt = countRecord<KIVOIGES_RadiusDimensionEnt>;
}

std::string filePath(int entities) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/vandu-annotation-bench-" + std::to_string(getpid()) + "-" +
           std::to_string(entities) + ".igs";
}

void BM_DispatchAnnotations(benchmark::State& state) {
    const int entities = static_cast<int>(state.range(0));
    const std::string path = filePath(entities);
    if (vandu_bench::IgesGenerator::generateAnnotations(path, entities).bytes == 0) {
        state.SkipWithError("the file was not written");
        return;
    }
    setEveryHook();
    for (auto _ : state) {
        g_records = 0;
        KIVODynamicArray<iges_entityHandle> roots;
        int count = 0;
        if (api_iges_read(path.c_str(), 0, count, roots) != 1 || count != 0 || g_records != entities)
            state.SkipWithError("the records did not all reach their hooks");
    }
    KIVOIGESFuncCallBacks::reset();
    state.SetItemsProcessed(state.iterations() * entities);
    api_iges_close();
    std::remove(path.c_str());
}
BENCHMARK(BM_DispatchAnnotations)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
