// The assembly node of the tree the translator hands to the framework: one
// subfigure definition (308), or none for the top assembly that collects the
// root instances of a file, with three lists of instance tags: placements
// (bodies placed in the node), sub-references (instances of other nodes
// placed in it) and instances (the instances that place this node).
//
// The links form cycles (node -> sub-reference -> definition node -> its
// instances -> the same instance -> parent node), so counted handles alone
// never free a tree: `release` (or `unHook`) cuts them first.
//
// The fields are public: the document and the tree reshaping after reading
// and before writing read and change them directly. The sub-references and
// the instances never hold one instance twice; their lists keep that by an
// identity set, so adding and finding take constant time.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_morph.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_assemblycomponent.h"
#include "vandu_tplgy/iges_identitylist.h"

class IGES_AssemblyTag : public KIVOIgesAssemblyComponentDefinition {
public:
    // An empty node: no definition, empty lists, empty name, user data 0.
    IGES_AssemblyTag();
    // Calls `release`; the lists and the definition then go.
    ~IGES_AssemblyTag() override;

    // The node of a subfigure definition, held by the handle before its
    // members are built. For a null definition or one without members: an
    // empty node, `instance` not recorded. Otherwise the node takes the
    // definition and its name and, after one abort poll, turns each member
    // into components: a 408 into a sub-reference (when its definition gives
    // a node), the members of a 402 (its own transform applied first) like
    // direct members but nested 402s, an open shell (514 form 2) into a body
    // of its valid faces, every surface into one shared sheet body, anything
    // else into a body of its own; each body placed once with the identity,
    // named after the definition when a direct member made it. `instance`,
    // when set, is then listed among the instances. A build that throws
    // takes its instance tags out of the nested nodes, unhooks the node and
    // passes the exception on.
    static IGES_AssemblyTagHandle make(const iges_subfigdef_308Handle& definition,
                                       const IGES_InstanceTagHandle& instance);

    int getType() const override { return 4; }

    // Copies of the lists, in the order added.
    KIVODynamicArray<IGES_InstanceTagHandle> GetPlacements() const { return placements; }
    KIVODynamicArray<IGES_InstanceTagHandle> GetSubReferences() const { return subReferences.ToArray(); }
    KIVODynamicArray<IGES_InstanceTagHandle> GetInstances() const { return instances.ToArray(); }

    // Placements, then sub-references.
    int GetNumberOfComponents() const { return placements.Count() + subReferences.Count(); }
    // Component i in that order; an empty handle outside 0 .. count - 1.
    IGES_InstanceTagHandle GetComponentAt(int i) const;

    // Whether the instance is one of the sub-references (the placements and
    // the instances are not searched).
    bool find(const IGES_InstanceTagHandle& instance) const { return subReferences.Contains(instance); }
    // True when none of the instances has a parent.
    bool isRoot() const;

    // Makes this node the instance's parent and lists it among the
    // sub-references. An instance that another node still lists as its
    // sub-reference refuses the new parent and is not listed here either, so
    // no instance sits in two parents. An empty handle is ignored. On a node
    // held by a handle: the instance is given one to this node.
    void addSubReferences(const IGES_InstanceTagHandle& instance);
    // Lists the instance among the instances unless it is there; an empty
    // handle is ignored.
    void addInstance(const IGES_InstanceTagHandle& instance);
    // A new instance of this node: a 408 of the definition at the origin with
    // scale 1, whose instance tag (no parent) the instances list keeps. On a
    // node held by a handle, as above.
    void addInstance();

    // The subfigure instances (408) of the node's own instances, in their
    // order: the roots a save writes for the node. None without instances;
    // an instance unhooked by a release, which has no 408 left, gives none.
    KIVODynamicArray<iges_entityHandle> getEnt() const;

    // Applies the motion to every placement, then to every sub-reference;
    // nothing for the identity. The instances and the definition stay.
    void apply(const KIVOMorph3D& morph);

    // Cuts the node's links: the definition becomes empty and every
    // placement, instance and sub-reference is unhooked (its body,
    // definition, subfigure instance and parent emptied). The lists keep
    // their elements.
    void unHook();
    // The same as unHook.
    void release() { unHook(); }

    iges_subfigdef_308Handle definition;
    KIVODynamicArray<IGES_InstanceTagHandle> placements;
    IGES_IdentityList<IGES_InstanceTagHandle> subReferences;
    IGES_IdentityList<IGES_InstanceTagHandle> instances;
};
