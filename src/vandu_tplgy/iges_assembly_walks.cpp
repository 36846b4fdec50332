// The walks of an assembly tree (the definitions and the bodies below a
// node), the transform of a node's own definition, and the unit change that
// uses the walks.
#include <vector>

#include "kivo/base/kivo_hash.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"

namespace {

using NodeSet = KIVOHashList<const IGES_AssemblyTag*>;

// Walks the definition nodes below `root` depth first in pre-order: the
// definition of each sub-reference that `entered` takes for the first time
// is given to `enter` and walked itself before the next sub-reference. The
// set makes every node entered once, however many paths reach it, so a tree
// shared as a diamond is walked in linear time and a cycle ends. The stack
// is our own: trees built in memory may be deeper than the call stack.
template <class Enter>
void walkDefinitions(const IGES_AssemblyTag& root, NodeSet& entered, Enter enter) {
    using Cursor = IGES_IdentityList<IGES_InstanceTagHandle>::const_iterator;
    struct Frame {
        Cursor at, end;
    };
    std::vector<Frame> stack{{root.subReferences.begin(), root.subReferences.end()}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.at == top.end) {
            stack.pop_back();
            continue;
        }
        const IGES_InstanceTagHandle& reference = *top.at;
        ++top.at;
        const IGES_AssemblyTagHandle definition = reference ? reference->getDefinition() : IGES_AssemblyTagHandle();
        if (!definition || !entered.Add(definition.get())) continue;
        enter(definition);
        stack.push_back({definition->subReferences.begin(), definition->subReferences.end()});
    }
}

}  // namespace

void IGES_AssemblyTag::fetchReferredCmpnts(KIVODynamicArray<IGES_AssemblyTagHandle>& out) const {
    NodeSet collected(kivoHashSlotsFor(out.Count()));
    for (const IGES_AssemblyTagHandle& held : out) collected.Add(held.get());
    walkDefinitions(*this, collected, [&](const IGES_AssemblyTagHandle& node) { out.Add(node); });
}

void IGES_AssemblyTag::fetchReferredBodies(KIVODynamicArray<IGES_BodyTagHandle>& out) const {
    KIVOHashList<const IGES_BodyTag*> collected(kivoHashSlotsFor(out.Count()));
    for (const IGES_BodyTagHandle& held : out) collected.Add(held.get());
    auto takeBodies = [&](const IGES_AssemblyTag& node) {
        for (const IGES_InstanceTagHandle& placement : node.placements) {
            if (!placement) continue;
            const IGES_BodyTagHandle body = placement->getBody();
            if (body && collected.Add(body.get())) out.Add(body);
        }
    };
    NodeSet entered;
    entered.Add(this);
    takeBodies(*this);
    walkDefinitions(*this, entered, [&](const IGES_AssemblyTagHandle& node) { takeBodies(*node); });
}

KIVOMorph3D IGES_AssemblyTag::getMorph() const {
    KIVOMorph3D own;
    if (definition && IGES_GeomUtil::getIGESTransform(iges_entityHandle(definition.get()), own)) return own;
    return KIVOMorph3D(1.0);
}

void IGES_AssemblyTag::applyUnit(const KIVOMorph3D& unitMorph, bool withInstances) {
    if (unitMorph.isIdentity()) return;
    KIVODynamicArray<IGES_BodyTagHandle> bodies;
    fetchReferredBodies(bodies);
    for (const IGES_BodyTagHandle& body : bodies)
        if (body) body->apply(unitMorph);
    if (!withInstances) return;

    auto rescale = [&](const IGES_AssemblyTag& node) {
        for (const IGES_InstanceTagHandle& reference : node.subReferences)
            if (reference) reference->applyUnit(unitMorph);
        for (const IGES_InstanceTagHandle& placement : node.placements)
            if (placement) placement->applyUnit(unitMorph);
    };
    KIVODynamicArray<IGES_AssemblyTagHandle> nodes;
    fetchReferredCmpnts(nodes);
    bool selfReached = false;
    for (const IGES_AssemblyTagHandle& node : nodes) {
        selfReached = selfReached || node.get() == this;
        rescale(*node);
    }
    // This node last; a cycle back to it has listed it already.
    if (!selfReached) rescale(*this);
}
