/*
 * Keeps the links of an assembly node: the bodies placed in it, its references to other nodes, and
 * the instances through which it is itself used. Placements and sub-references lead down the tree,
 * instances lead back up to the parents. Moving, looking up and cutting the node all work by going
 * through these lists.
 */
#include "vandu_tplgy/iges_assemblytag.h"

IGES_AssemblyTag::IGES_AssemblyTag() : placements(10) {}

IGES_AssemblyTag::~IGES_AssemblyTag() { release(); }

// One index runs over both lists, placements first: with 3 placements and 2 sub-references, 3
// gives the first sub-reference and 5 a null handle.
IGES_InstanceTagHandle IGES_AssemblyTag::GetComponentAt(int i) const {
    const int p = placements.Count();
    if (i < 0 || i >= p + subReferences.Count()) return IGES_InstanceTagHandle();
    return i < p ? placements[i] : subReferences[i - p];
}

// An instance without a parent doesn't count as a use, so a node stays a root after the
// argument-free addInstance().
bool IGES_AssemblyTag::isRoot() const {
    for (const IGES_InstanceTagHandle& instance : instances)
        if (instance && instance->getParent()) return false;
    return true;
}

void IGES_AssemblyTag::addSubReferences(const IGES_InstanceTagHandle& instance) {
    if (!instance) return;
    // The parent is set first, and a reference that refuses it is not listed.
    if (instance->setParent(IGES_AssemblyTagHandle(this))) subReferences.Add(instance);
}

void IGES_AssemblyTag::addInstance(const IGES_InstanceTagHandle& instance) {
    if (instance) instances.Add(instance);
}

void IGES_AssemblyTag::addInstance() {
    iges_subfiginst_408Handle entity(new iges_subfiginst_408(definition, 0.0, 0.0, 0.0, 1.0));
    // The instance registers itself in this node's instances, which keep it.
    IGES_InstanceTagHandle made(new IGES_InstanceTag(IGES_AssemblyTagHandle(this), entity, IGES_AssemblyTagHandle()));
}

// Only the node's direct children take the motion; the definitions they refer to are not walked.
void IGES_AssemblyTag::apply(const KIVOMorph3D& morph) {
    if (morph.isIdentity()) return;
    for (const IGES_InstanceTagHandle& placement : placements)
        if (placement) placement->apply(morph);
    for (const IGES_InstanceTagHandle& reference : subReferences)
        if (reference) reference->apply(morph);
}

void IGES_AssemblyTag::unHook() {
    // The instances may hold the only references to this node; keep it alive
    // while they are cut, unless it is already being destroyed (count 0).
    IGES_AssemblyTagHandle keep(GetReferenceCount() > 0 ? this : nullptr);
    definition = iges_subfigdef_308Handle();
    for (const IGES_InstanceTagHandle& placement : placements)
        if (placement) placement->unHook();
    for (const IGES_InstanceTagHandle& instance : instances)
        if (instance) instance->unHook();
    for (const IGES_InstanceTagHandle& reference : subReferences)
        if (reference) reference->unHook();
}

KIVODynamicArray<iges_entityHandle> IGES_AssemblyTag::getEnt() const {
    KIVODynamicArray<iges_entityHandle> entities(instances.Count());
    for (const IGES_InstanceTagHandle& instance : instances) {
        const iges_subfiginst_408Handle entity = instance->getSubFigInst();
        // Instances without a 408 are passed over, so the result can be shorter than the instance
        // list.
        if (entity) entities.Add(entity);
    }
    return entities;
}
