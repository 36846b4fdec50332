// The walks and the dissolving of part assemblies after a read, on generated
// trees: the time per definition must not grow with the tree.
//
// - BM_CollectAndDissolve: a root using N/4 assemblies, each using three
//   parts of its own and the first part of the next assembly (so parts have
//   one or two parents), each part placing one body: about N definitions.
// - BM_DissolveWideParent: one parent using N parts directly, whose
//   definition lists the N 408s that the dissolving takes out.
#include <benchmark/benchmark.h>

#include <vector>

#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"

namespace {

// Builds the generated assembly trees and keeps a handle to each node, so that the destructor can
// release them all when the benchmark's inner scope closes. Nodes come from node(), are joined by
// use() and get their bodies from place(); the timed calls then start at the root, and the Tree
// has to outlive them.
class Tree {
public:
    ~Tree() {
        for (const IGES_AssemblyTagHandle& n : m_nodes) n->release();
    }
    IGES_AssemblyTagHandle node() {
        m_nodes.emplace_back(new IGES_AssemblyTag);
        m_nodes.back()->definition = new iges_subfigdef_308();
        return m_nodes.back();
    }
    void place(const IGES_AssemblyTagHandle& parent) {
        parent->placements.Add(IGES_InstanceTagHandle(
            new IGES_InstanceTag(IGES_BodyTagHandle(new IGES_BodyTag), parent, KIVOMorph3D())));
    }
    // Records one use of the child in two places that must agree: as a sub-reference of the
    // parent's tag, and as a 408 in the member list of the parent's 308.
    void use(const IGES_AssemblyTagHandle& parent, const IGES_AssemblyTagHandle& child) {
        iges_subfiginst_408Handle entity(new iges_subfiginst_408(child->definition, 1.0, 0.0, 0.0, 1.0));
        parent->addSubReferences(
            IGES_InstanceTagHandle(new IGES_InstanceTag(child, entity, IGES_AssemblyTagHandle())));
        parent->definition->members.Add(iges_entityHandle(entity.get()));
        // N is raised by hand with each member added, so 1000 uses leave it at 1000 before the
        // dissolving brings it to 0.
        ++parent->definition->N;
    }

private:
    std::vector<IGES_AssemblyTagHandle> m_nodes;
};

void BM_CollectAndDissolve(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int assemblies = count / 4;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Tree tree;
            IGES_AssemblyTagHandle root = tree.node();
            std::vector<IGES_AssemblyTagHandle> parts;
            std::vector<IGES_AssemblyTagHandle> middles;
            for (int i = 0; i < assemblies; ++i) {
                middles.push_back(tree.node());
                tree.use(root, middles.back());
                for (int k = 0; k < 3; ++k) {
                    parts.push_back(tree.node());
                    tree.place(parts.back());
                    tree.use(middles.back(), parts.back());
                }
            }
            // Runs once all parts exist, because assembly i borrows part 3i + 3, the first part of
            // assembly i + 1. With 250 assemblies, assembly 0 takes part 3 and the last, 249,
            // wraps from 750 to part 0.
            for (int i = 0; i < assemblies; ++i) tree.use(middles[i], parts[(3 * i + 3) % parts.size()]);
            state.ResumeTiming();

            KIVODynamicArray<IGES_AssemblyTagHandle> definitions;
            root->fetchReferredCmpnts(definitions);
            KIVODynamicArray<IGES_BodyTagHandle> bodies;
            root->fetchReferredBodies(bodies);
            root->removePartAssembliesForRead();

            state.PauseTiming();
            // A count of 1000 has to give 1000 definitions and 750 bodies, so a part with two
            // parents is collected once and the root is left out. Middle 0 ends with 4 placements:
            // three from its own parts and one from the borrowed part.
            if (definitions.Count() != 4 * assemblies || bodies.Count() != 3 * assemblies ||
                middles[0]->placements.Count() != 4 || !middles[0]->subReferences.IsEmpty())
                state.SkipWithError("the tree was not collected or dissolved as generated");
        }
        // The timer restarts only after the inner scope has closed, which keeps the release of the
        // tree out of the measurement.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

void BM_DissolveWideParent(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Tree tree;
            IGES_AssemblyTagHandle root = tree.node(), parent = tree.node();
            // The parent hangs under a root because the dissolving is called on the root, while
            // the parts it takes out sit two levels down.
            tree.use(root, parent);
            for (int i = 0; i < count; ++i) {
                IGES_AssemblyTagHandle part = tree.node();
                tree.place(part);
                tree.use(parent, part);
            }
            state.ResumeTiming();
            root->removePartAssembliesForRead();
            state.PauseTiming();
            if (parent->placements.Count() != count || parent->definition->N != 0)
                state.SkipWithError("the parts were not dissolved");
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_CollectAndDissolve)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_DissolveWideParent)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
