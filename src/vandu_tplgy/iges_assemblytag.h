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
#include "vandu_tplgy/iges_body_handles.h"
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

    // ---- Walks of the tree ----
    // Appends to `out` the definition node of every sub-reference, depth
    // first in pre-order (a node before the nodes below it), each once; the
    // placements are not followed and this node is not appended unless a
    // cycle leads back to it. What `out` held already counts as collected:
    // it is neither appended again nor walked. Linear in the nodes reached.
    void fetchReferredCmpnts(KIVODynamicArray<IGES_AssemblyTagHandle>& out) const;
    // Appends to `out`, unless held already, the body of every placement of
    // this node, then those below each sub-reference in turn: bodies in the
    // order first reached, each once. Every node is entered once, so a
    // definition used along many paths is walked once and a cycle ends.
    void fetchReferredBodies(KIVODynamicArray<IGES_BodyTagHandle>& out) const;
    // The own transform (124) of the subfigure definition; the identity
    // without a definition or without a transform.
    KIVOMorph3D getMorph() const;

    // ---- The tree after reading ----
    // Whether the last preparation promoted the definition of a single root
    // instance: the read option for optimising assemblies was on and the
    // sending system was 6 or 7.
    static bool bOptimizeRootInstanceForRead;
    static constexpr bool bRemovePartAssembliesForRead = true;
    // The root assemblies of the file read, from IGES_DocumentTag::aMap:
    // empty without root instances; the definition of the only root
    // instance, carrying that instance's motion and with the instance
    // parentless, when bOptimizeRootInstanceForRead; otherwise the top
    // assembly. Each root then has its part assemblies dissolved. The map
    // itself is not changed.
    static KIVODynamicArray<IGES_AssemblyTagHandle> prepareRootAssembliesAfterIgesRead();
    // Dissolves every part assembly below this node (a node without
    // sub-references when the call starts; this node itself is kept): each
    // use of a part with a parent becomes one placement per placed body in
    // that parent, with the motion of the use after the placement's own; the
    // parent's definition lists the bodies' entities in place of the use's
    // 408. Each part is released, used by a parent or not.
    void removePartAssembliesForRead();

    // ---- The tree for writing ----
    static constexpr bool bRemovePartAssembliesForIgesWrite = false;
    // Gives every listed node without instances one instance at the origin
    // with scale 1 (addInstance); nodes with instances are left alone, so a
    // second call adds nothing.
    static void prepareRootAssembliesForIgesWrite(KIVODynamicArray<IGES_AssemblyTagHandle> roots);
    // Folds every part assembly below this node that has exactly one
    // instance, and that instance a parent, into that parent: the part's
    // bodies take the instance's motion (each body once), its placements
    // move to the parent, and the parent's definition lists the bodies'
    // entities in place of the 408. The part is released. Parts used twice,
    // or whose instance has no parent, stay.
    void removePartAssembliesForIgesWrite();

    // ---- Unit change ----
    // Nothing for the identity. Otherwise every body of the tree
    // (fetchReferredBodies) is moved by the motion once; with
    // `withInstances`, the sub-references and then the placements of this
    // node and of every node below it, each node once, are re-expressed in
    // the new unit (IGES_InstanceTag::applyUnit).
    void applyUnit(const KIVOMorph3D& unitMorph, bool withInstances);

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
