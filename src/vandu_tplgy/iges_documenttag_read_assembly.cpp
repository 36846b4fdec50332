// The assemblies and parts a read gives the document: root subfigure
// instances filed under one top assembly, and the members of root
// associativities as bodies and instances of their own.
#include "vandu_engine/iges_options.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

// Whether an associativity's member becomes a part: not hidden unless hidden
// entities are read. A physically dependent member is one too: the group kept
// it only because nothing but the group points to it, and no other pass
// reads it, so passing it over would lose it (free faces some senders file
// in a group as dependents).
bool usedAsPart(const iges_entity& member) { return !member.hidden() || iges_options::get_ir_read_HiddenEnt(); }

}  // namespace

bool IGES_DocumentTag::PopulateAssemblyInfoFromSubfigInst(const iges_subfiginst_408Handle& instance) {
    if (!instance) return false;
    const iges_subfigdef_308Handle definition = instance->definition;
    if (!definition || definition->N < 1) return false;
    useAssemblyMaps();
    // Filed twice, its geometry would be placed twice.
    if (filedInstances.Contains(instance)) return true;

    const int cachedBefore = assemMap.Count();
    const IGES_InstanceTagHandle tag(new IGES_InstanceTag(instance, IGES_AssemblyTagHandle()));
    // The nodes this call built are the newest entries of the cache.
    for (int i = cachedBefore; i < assemMap.Count(); ++i) ownAssembly(assemMap.ValueAt(i));
    if (!tag->getDefinition()) return false;

    IGES_AssemblyTagHandle top;
    if (aMap.IsEmpty()) {
        top = new IGES_AssemblyTag;
        ownAssembly(top);
    } else {
        top = aMap.ValueAt(0);
    }
    top->addSubReferences(tag);
    aMap.Add(definition, top);
    filedInstances.Add(instance);
    return true;
}

bool IGES_DocumentTag::CreatePartsFromAssociativity(const iges_associate_402Handle& group) {
    if (!group) return true;
    const KIVODynamicArray<iges_entityHandle> members = group->members;
    for (const iges_entityHandle& member : members) {
        if (!member || !usedAsPart(*member)) continue;
        switch (member->entity_id()) {
            case 408:
                PopulateAssemblyInfoFromSubfigInst(kivoHandleCast<iges_subfiginst_408>(member));
                break;
            case 402:  // nested groups are not walked
                break;
            case 186:  // judged as a root solid is
                keepSolidOrSheet(IGES_BodyTagHandle(new IGES_BodyTag(member)), member);
                break;
            default: {
                // A shell as a solid or a sheet.
                const IGES_BodyTagHandle body(new IGES_BodyTag());
                body->addMember(member);
                if (!appendSolid(body)) IGES_BodyTag::reportMemberLeftOut(*group, *member);  // refuses an empty body
                break;
            }
        }
    }
    return true;
}
