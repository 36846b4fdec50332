// Assemblies for writing: one assembly the framework describes, bottom-up,
// expressed in IGES structure entities. The assembly becomes a subfigure
// definition (308) of depth 1 whose members are singular subfigure
// instances (408) at the origin with scale 1: one per placed body, then one
// per placed sub-assembly. Each distinct body gets one part definition (a
// 308 of depth 0 over the body's entities), shared through instMap by every
// placement of it. All positioning is in the 408's own matrix (124), which a
// placement by the identity does without.
//
// The nodes of the part definitions and of the assemblies made are cached
// in assemMap under their definitions, so the tree handed back holds the
// framework's own bodies and sub-assemblies.
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_tplgy/iges_assemblytag.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_instancetag.h"

namespace {

// The motion at index i, or the identity where the array holds none.
KIVOMorph3D morphAt(const KIVODynamicArray<KIVOMorph3D>& morphs, int i) {
    return i < morphs.Count() ? morphs[i] : KIVOMorph3D();
}

// A 124 of its own for every entity that is moved: two placements never
// share one, so a later change to one matrix moves one placement only.
void setMotion(iges_entity& entity, const KIVOMorph3D& morph) {
    if (!morph.isIdentity()) entity.setTransform(IGES_GeomUtil::getIGES_GK_Transform(morph));
}

void place(iges_subfigdef_308& assembly, const iges_subfigdef_308Handle& definition, const KIVOMorph3D& morph) {
    iges_subfiginst_408Handle placement(new iges_subfiginst_408(definition, 0.0, 0.0, 0.0, 1.0));
    setMotion(*placement, morph);
    assembly.members.Add(iges_entityHandle(placement.get()));
    ++assembly.N;
}

// The body's part definition, made the first time the body is placed, with
// its node: the definition over the body's entities, placing the body itself
// once with the identity. The node is cached for the definition, so the
// assembly nodes built over the placements find it rather than build bodies
// of their own over the same entities: a copy would be a second body that a
// unit change moves, and in writing mode every move of a body moves the
// entities it shares with the first.
iges_subfigdef_308Handle partDefinition(const IGES_BodyTagHandle& body) {
    iges_subfigdef_308Handle definition;
    if (IGES_DocumentTag::instMap.Find(body, definition)) return definition;
    definition = new iges_subfigdef_308();
    definition->depth = 0;
    definition->setValidity(true);
    definition->members = body->getEnt();
    definition->N = definition->members.Count();
    IGES_DocumentTag::instMap.Add(body, definition);

    IGES_AssemblyTagHandle node(new IGES_AssemblyTag);
    node->definition = definition;
    node->SetName(KIVOString(definition->name.c_str()));
    node->placements.Add(IGES_InstanceTagHandle(new IGES_InstanceTag(body, node, KIVOMorph3D())));
    IGES_DocumentTag::assemMap.Add(definition, node);
    return definition;
}

}  // namespace

IGES_AssemblyTagHandle IGES_DocumentTag::createAssembly(
    const KIVOMorph3D& assemblyMorph, const KIVODynamicArray<KIVOMorph3D>& componentMorphs,
    const KIVODynamicArray<KIVODynamicArray<IGES_BodyTagHandle>>& componentBodies,
    const KIVODynamicArray<KIVOMorph3D>& subAssemblyMorphs,
    const KIVODynamicArray<IGES_AssemblyTagHandle>& subAssemblies) {
    useAssemblyMaps();
    iges_subfigdef_308Handle assembly(new iges_subfigdef_308());
    setMotion(*assembly, assemblyMorph);
    assembly->depth = 1;
    assembly->setValidity(true);

    for (int i = 0; i < componentBodies.Count(); ++i) {
        const KIVOMorph3D morph = morphAt(componentMorphs, i);
        for (const IGES_BodyTagHandle& body : componentBodies[i])
            if (body) place(*assembly, partDefinition(body), morph);
    }
    for (int k = 0; k < subAssemblies.Count(); ++k) {
        const IGES_AssemblyTagHandle& sub = subAssemblies[k];
        if (sub && sub->definition) place(*assembly, sub->definition, morphAt(subAssemblyMorphs, k));
    }

    // The node builds its components from the definition's members; one
    // without members is left without a definition by the build, but is
    // still the node of this assembly, which a parent instances.
    IGES_AssemblyTagHandle tag = IGES_AssemblyTag::make(assembly, IGES_InstanceTagHandle());
    tag->definition = assembly;
    // A parent that places this assembly finds this node, not a copy.
    assemMap.Add(assembly, tag);
    ownTree(tag);
    return tag;
}

// The nodes below were built with the tag, or by an earlier assembly (and
// owned then); every node reached once.
void IGES_DocumentTag::ownTree(const IGES_AssemblyTagHandle& top) {
    KIVODynamicArray<IGES_AssemblyTagHandle> open;
    if (builtAssemblies.Add(top)) open.Add(top);
    while (!open.IsEmpty()) {
        const IGES_AssemblyTagHandle node = open[open.Count() - 1];
        open.RemoveAt(open.Count() - 1);
        for (const IGES_InstanceTagHandle& reference : node->subReferences)
            if (const IGES_AssemblyTagHandle below = reference->getDefinition())
                if (builtAssemblies.Add(below)) open.Add(below);
    }
}
