// The reshaping of assembly trees: the root assemblies of a file read, with
// its part assemblies dissolved into body placements, and the preparation
// of root assemblies for writing, with the folding of parts used once.
#include <vector>

#include "kivo/base/kivo_hash.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"

bool IGES_AssemblyTag::bOptimizeRootInstanceForRead = false;

namespace {

// The 408s to take out of definitions' member lists, gathered while parts
// are dissolved and taken out at the end in one pass over each list, so a
// parent with many part instances costs its list once and not once per
// instance. Each request takes out the first occurrence of its entity that
// an earlier request has not taken, as one removal at a time would: the
// entities appended meanwhile are bodies' entities, never a 408.
class MemberRemovals {
public:
    void request(const iges_subfigdef_308Handle& definition, const iges_entityHandle& member) {
        int at = -1;
        if (!m_index.Find(definition.get(), at)) {
            at = static_cast<int>(m_pending.size());
            m_pending.emplace_back();
            m_pending.back().definition = definition;
            m_index.Add(definition.get(), at);
        }
        int* count = m_pending[static_cast<size_t>(at)].counts.Get(member.get());
        if (count)
            ++*count;
        else
            m_pending[static_cast<size_t>(at)].counts.Add(member.get(), 1);
    }

    // The member count goes down by one for each member found and taken out.
    void apply() {
        for (Pending& pending : m_pending) {
            iges_subfigdef_308& definition = *pending.definition;
            KIVODynamicArray<iges_entityHandle> kept(definition.members.Count());
            for (const iges_entityHandle& member : definition.members) {
                int* count = pending.counts.Get(member.get());
                if (count && *count > 0) {
                    --*count;
                    --definition.N;
                } else {
                    kept.Add(member);
                }
            }
            definition.members = kept;
        }
        m_pending.clear();
        m_index.Clear();
    }

private:
    struct Pending {
        iges_subfigdef_308Handle definition;
        KIVOHashMap<const iges_entity*, int> counts;
    };
    std::vector<Pending> m_pending;
    KIVOHashMap<const iges_subfigdef_308*, int> m_index;
};

// The body's root entities join the definition's members, the count with them.
void addBodyEntities(const iges_subfigdef_308Handle& definition, const IGES_BodyTag& body) {
    if (!definition) return;
    for (const iges_entityHandle& entity : body.getEnt()) {
        definition->members.Add(entity);
        ++definition->N;
    }
}

// The use of a part that its parent no longer holds: out of the parent's
// sub-references, and its 408 out of the parent's definition.
void dropUse(IGES_AssemblyTag& parent, const IGES_InstanceTagHandle& use, MemberRemovals& removals) {
    parent.subReferences.Remove(use);
    const iges_subfiginst_408Handle entity = use->getSubFigInst();
    if (parent.definition && entity) removals.request(parent.definition, iges_entityHandle(entity.get()));
}

bool promotesSingleRootInstance() {
    bool optimise = false;
    IGES_OptionDoc::getReadAssemblyOptimise(optimise);
    return optimise && (IGES_Def::sending_system_id == 6 || IGES_Def::sending_system_id == 7);
}

}  // namespace

KIVODynamicArray<IGES_AssemblyTagHandle> IGES_AssemblyTag::prepareRootAssembliesAfterIgesRead() {
    KIVODynamicArray<IGES_AssemblyTagHandle> roots;
    KIVOHashList<const IGES_AssemblyTag*> listed;
    auto list = [&](const IGES_AssemblyTagHandle& root) {
        if (root && listed.Add(root.get())) roots.Add(root);
    };
    bOptimizeRootInstanceForRead = promotesSingleRootInstance();
    for (const auto& entry : IGES_DocumentTag::aMap) {
        const IGES_AssemblyTagHandle top = entry.value;
        if (!top) continue;
        if (bOptimizeRootInstanceForRead && top->subReferences.Count() == 1) {
            const IGES_InstanceTagHandle root = *top->subReferences.begin();
            const IGES_AssemblyTagHandle definition = root ? root->getDefinition() : IGES_AssemblyTagHandle();
            if (definition) {
                const KIVOMorph3D motion = root->getMorph();
                if (!motion.isIdentity()) definition->apply(motion);
                // Out of the list first: setParent refuses while the parent lists it.
                top->subReferences.Remove(root);
                root->setParent(IGES_AssemblyTagHandle());
                list(definition);
                continue;
            }
        }
        list(top);
    }
    if (bRemovePartAssembliesForRead)
        for (const IGES_AssemblyTagHandle& root : roots) root->removePartAssembliesForRead();
    return roots;
}

void IGES_AssemblyTag::removePartAssembliesForRead() {
    KIVODynamicArray<IGES_AssemblyTagHandle> referred;
    fetchReferredCmpnts(referred);
    // The parts as the call starts: a node that loses its last sub-reference
    // below is not dissolved in this pass.
    KIVODynamicArray<IGES_AssemblyTagHandle> parts(referred.Count());
    for (const IGES_AssemblyTagHandle& node : referred)
        if (node->subReferences.IsEmpty()) parts.Add(node);

    MemberRemovals removals;
    for (const IGES_AssemblyTagHandle& part : parts) {
        const KIVODynamicArray<IGES_InstanceTagHandle> uses = part->GetInstances();
        const KIVODynamicArray<IGES_InstanceTagHandle> placed = part->GetPlacements();
        for (const IGES_InstanceTagHandle& use : uses) {
            const IGES_AssemblyTagHandle parent = use ? use->getParent() : IGES_AssemblyTagHandle();
            if (!parent) continue;
            const KIVOMorph3D motion = use->getMorph();
            for (const IGES_InstanceTagHandle& placement : placed) {
                const IGES_BodyTagHandle body = placement ? placement->getBody() : IGES_BodyTagHandle();
                if (!body) continue;
                // The use's motion after the placement's own, which is the
                // identity for every placement a definition's build makes.
                parent->placements.Add(
                    IGES_InstanceTagHandle(new IGES_InstanceTag(body, parent, motion.multiply(placement->getMorph()))));
                addBodyEntities(parent->definition, *body);
            }
            dropUse(*parent, use, removals);
        }
        part->release();
    }
    removals.apply();
}

void IGES_AssemblyTag::prepareRootAssembliesForIgesWrite(KIVODynamicArray<IGES_AssemblyTagHandle> roots) {
    const int count = roots.Count();
    for (int i = 0; i < count; ++i) {
        const IGES_AssemblyTagHandle& root = roots[i];
        if (!root || !root->instances.IsEmpty()) continue;
        root->addInstance();
        if (bRemovePartAssembliesForIgesWrite) root->removePartAssembliesForIgesWrite();
    }
}

void IGES_AssemblyTag::removePartAssembliesForIgesWrite() {
    KIVODynamicArray<IGES_AssemblyTagHandle> referred;
    fetchReferredCmpnts(referred);
    MemberRemovals removals;
    for (const IGES_AssemblyTagHandle& part : referred) {
        // Tested as each part comes: folding one part changes its parent.
        if (!part->subReferences.IsEmpty() || part->instances.Count() != 1) continue;
        const IGES_InstanceTagHandle use = *part->instances.begin();
        const IGES_AssemblyTagHandle parent = use ? use->getParent() : IGES_AssemblyTagHandle();
        if (!parent) continue;
        const KIVOMorph3D motion = use->getMorph();
        const KIVODynamicArray<IGES_InstanceTagHandle> moved = part->placements;
        part->placements.Clear();
        // A body placed twice in the part takes the motion once.
        KIVOHashList<const IGES_BodyTag*> transformed;
        for (const IGES_InstanceTagHandle& placement : moved) {
            if (!placement) continue;
            const IGES_BodyTagHandle body = placement->getBody();
            if (body && !motion.isIdentity() && transformed.Add(body.get())) body->apply(motion);
            placement->setParent(parent);
            parent->placements.Add(placement);
            if (body) addBodyEntities(parent->definition, *body);
        }
        dropUse(*parent, use, removals);
        part->release();
    }
    removals.apply();
}
