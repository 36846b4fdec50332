// Sub-references added to one node, as the top assembly of a file gets one
// per root instance: the time per sub-reference must not grow with the count.
#include <benchmark/benchmark.h>

#include <vector>

#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_tplgy/iges_assembly_handles.h"

namespace {

void BM_AddSubReferences(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    IGES_AssemblyTagHandle definition(new IGES_AssemblyTag);
    definition->definition = new iges_subfigdef_308();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<IGES_InstanceTagHandle> instances;
        instances.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            iges_subfiginst_408Handle entity(new iges_subfiginst_408(definition->definition, i, 0.0, 0.0, 1.0));
            instances.emplace_back(new IGES_InstanceTag(definition, entity, IGES_AssemblyTagHandle()));
        }
        IGES_AssemblyTagHandle top(new IGES_AssemblyTag);
        state.ResumeTiming();
        for (const IGES_InstanceTagHandle& instance : instances) top->addSubReferences(instance);
        // The same instances again, as a second pass over the roots would.
        for (const IGES_InstanceTagHandle& instance : instances) top->addSubReferences(instance);
        benchmark::DoNotOptimize(top->find(instances.back()));
        state.PauseTiming();
        if (top->GetNumberOfComponents() != count) state.SkipWithError("a sub-reference was lost or doubled");
        top->release();  // unhooks the instances
        definition->instances.Clear();
        state.ResumeTiming();
    }
    definition->release();
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_AddSubReferences)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
