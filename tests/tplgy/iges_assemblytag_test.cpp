// Assembly nodes and instance tags: components, roots, the unique lists,
// unhooking, motions, new instances of a node, and the two constructors
// without a read.
#include <gtest/gtest.h>

#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_morph.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

using vandu_test::hollerith;
using vandu_test::IgesComposer;
using vandu_test::pointerList;

// Keeps the nodes a test makes and releases them at its end, so that no
// cycle between nodes and instances outlives the test.
class Nodes {
public:
    // Locals go in reverse order, so a Nodes made first in a test still holds its nodes after
    // later instance handles are gone. The release needs the nodes alive, and the vector drops its
    // handles only after this body has run. Emptying the maps afterwards lets the next test count
    // their entries from zero.
    ~Nodes() {
        for (const IGES_AssemblyTagHandle& node : m_nodes) node->release();
        IGES_DocumentTag::cleanAssemblyMaps();
    }
    IGES_AssemblyTagHandle node() {
        // The vector takes its own handle to the new node, and the caller gets a copy by value. A
        // reference to the last element would dangle as soon as a later call made the vector grow.
        m_nodes.emplace_back(new IGES_AssemblyTag);
        return m_nodes.back();
    }
    // A node standing for a new definition.
    IGES_AssemblyTagHandle definitionNode() {
        // Going through node() enters the new node in m_nodes too, so the destructor releases it
        // like the plain ones.
        IGES_AssemblyTagHandle n = node();
        n->definition = new iges_subfigdef_308();
        return n;
    }
    // The placement of a new empty body in `parent`.
    IGES_InstanceTagHandle placement(const IGES_AssemblyTagHandle& parent) {
        // The constructor sets the parent but enters the placement in no list, as
        // PlacementConstructorRegistersNowhere checks. Without the Add below, the parent would
        // neither count the placement, move it nor reach it on release.
        IGES_InstanceTagHandle p(new IGES_InstanceTag(IGES_BodyTagHandle(new IGES_BodyTag), parent, KIVOMorph3D()));
        parent->placements.Add(p);
        return p;
    }
    // An instance of a new definition node, at (1, 2, 3), without parent.
    IGES_InstanceTagHandle instanceOfNewNode() {
        // The definition node stays in m_nodes, so it outlives this function even if the caller
        // drops the instance. The instance gets a null parent, which leaves it free for the first
        // addSubReferences.
        IGES_AssemblyTagHandle definition = definitionNode();
        iges_subfiginst_408Handle entity(new iges_subfiginst_408(definition->definition, 1.0, 2.0, 3.0, 1.0));
        return IGES_InstanceTagHandle(new IGES_InstanceTag(definition, entity, IGES_AssemblyTagHandle()));
    }
    // ... made a sub-reference of `parent`.
    IGES_InstanceTagHandle subReference(const IGES_AssemblyTagHandle& parent) {
        IGES_InstanceTagHandle s = instanceOfNewNode();
        // This call both lists the instance and sets its parent, so unlike a placement it needs no
        // parent at construction.
        parent->addSubReferences(s);
        return s;
    }

private:
    std::vector<IGES_AssemblyTagHandle> m_nodes;
};

// Compares the three parts of a motion separately, 3 + 9 + 1 numbers. A factor of 2 held in the
// affine part beside a scale factor of 1 would therefore not pass for a scale factor of 2 over an
// identity affine part. The tolerance allows for rounding in composed motions.
void expectMorph(const KIVOMorph3D& got, const KIVOMorph3D& want, const char* what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got.translation()[i], want.translation()[i], 1e-12) << what << ", translation " << i;
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(got.affine().GetElement(i, j), want.affine().GetElement(i, j), 1e-12)
                << what << ", affine " << i << j;
    }
    EXPECT_NEAR(got.scaleFactor(), want.scaleFactor(), 1e-12) << what << ", scale";
}

// A quarter turn about Z.
KIVOAffine3D quarterTurn() { return KIVOAffine3D(KIVOPoint3D(0, -1, 0), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 0, 1)); }

TEST(AssemblyTag, EmptyNode) {
    // No Nodes helper is needed here: the node gets no definition, placement or instance, so there
    // is no cycle to cut and the end of the handle is enough.
    IGES_AssemblyTagHandle node(new IGES_AssemblyTag);
    EXPECT_EQ(node->getType(), 4);
    EXPECT_TRUE(node->IsAssembly());
    EXPECT_FALSE(node->definition);
    EXPECT_EQ(node->GetNumberOfComponents(), 0);
    EXPECT_TRUE(node->GetPlacements().IsEmpty());
    EXPECT_TRUE(node->GetSubReferences().IsEmpty());
    EXPECT_TRUE(node->GetInstances().IsEmpty());
    KIVOString name;
    EXPECT_EQ(node->GetName(name), KIVR_SUCCESS);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_FALSE(node->getIGESEntity());
}

TEST(AssemblyTag, ComponentsArePlacementsThenSubReferences) {
    Nodes n;
    IGES_AssemblyTagHandle node = n.node();
    IGES_InstanceTagHandle p0 = n.placement(node), p1 = n.placement(node);
    IGES_InstanceTagHandle s0 = n.subReference(node), s1 = n.subReference(node), s2 = n.subReference(node);
    EXPECT_EQ(node->GetNumberOfComponents(), 5);
    struct Case {
        int index;
        IGES_InstanceTagHandle want;
    };
    // The index runs through the placements first and then on into the sub-references: with two
    // placements, index 3 is sub-reference 3 - 2 = 1, so s1. The index one past the end, 5, and
    // the negative one give a null handle, written {} here.
    for (const Case& c : std::vector<Case>{{0, p0}, {1, p1}, {2, s0}, {3, s1}, {4, s2}, {5, {}}, {-1, {}}})
        EXPECT_EQ(node->GetComponentAt(c.index), c.want) << c.index;
    EXPECT_EQ(node->GetPlacements(), (KIVODynamicArray<IGES_InstanceTagHandle>{p0, p1}));
    EXPECT_EQ(node->GetSubReferences(), (KIVODynamicArray<IGES_InstanceTagHandle>{s0, s1, s2}));
    // Nobody set these parents by hand; they come from addSubReferences inside the helper.
    for (const IGES_InstanceTagHandle& s : {s0, s1, s2}) EXPECT_EQ(s->getParent(), node);
}

TEST(AssemblyTag, RootWhenNoInstanceHasAParent) {
    Nodes n;
    IGES_AssemblyTagHandle parent = n.node();
    IGES_AssemblyTagHandle node = n.definitionNode();
    EXPECT_TRUE(node->isRoot());  // no instances
    // The constructor itself enters the instance in the node's list, which is why two instances
    // are counted below without an addInstance call.
    IGES_InstanceTagHandle free1(new IGES_InstanceTag(node, iges_subfiginst_408Handle(), IGES_AssemblyTagHandle()));
    IGES_InstanceTagHandle free2(new IGES_InstanceTag(node, iges_subfiginst_408Handle(), IGES_AssemblyTagHandle()));
    EXPECT_EQ(node->GetInstances().Count(), 2);
    EXPECT_TRUE(node->isRoot());  // every parent null
    // One instance with a parent is enough to end the root state, though free1 still has none.
    parent->addSubReferences(free2);
    EXPECT_FALSE(node->isRoot());
}

TEST(AssemblyTag, FindSearchesOnlyTheSubReferences) {
    Nodes n;
    IGES_AssemblyTagHandle node = n.definitionNode();
    IGES_InstanceTagHandle placement = n.placement(node);
    IGES_InstanceTagHandle reference = n.subReference(node);
    // This instance is in the node's instance list through its constructor. It says where the node
    // itself is used, whereas a sub-reference says what the node contains, and find must not mix
    // the two.
    IGES_InstanceTagHandle own(new IGES_InstanceTag(node, iges_subfiginst_408Handle(), IGES_AssemblyTagHandle()));
    EXPECT_TRUE(node->find(reference));
    EXPECT_FALSE(node->find(placement));
    EXPECT_FALSE(node->find(own));  // one of the node's instances, not a sub-reference
    EXPECT_FALSE(node->find(IGES_InstanceTagHandle()));
}

TEST(AssemblyTag, AnInstanceAddedTwiceIsListedOnce) {
    Nodes n;
    IGES_AssemblyTagHandle node = n.definitionNode();
    IGES_InstanceTagHandle own(new IGES_InstanceTag(node, iges_subfiginst_408Handle(), IGES_AssemblyTagHandle()));
    // The constructor has already listed the instance, so this is the second entry of the same
    // handle. The null handle after it must not take up a place in the list either.
    node->addInstance(own);
    node->addInstance(IGES_InstanceTagHandle());
    EXPECT_EQ(node->GetInstances(), (KIVODynamicArray<IGES_InstanceTagHandle>{own}));

    IGES_AssemblyTagHandle parent = n.node();
    IGES_InstanceTagHandle reference = n.subReference(parent);
    // Here the parent is asked to take a child it already has. That must neither list it twice nor
    // disturb the parent link set the first time.
    parent->addSubReferences(reference);
    parent->addSubReferences(IGES_InstanceTagHandle());
    EXPECT_EQ(parent->GetSubReferences(), (KIVODynamicArray<IGES_InstanceTagHandle>{reference}));
    EXPECT_EQ(reference->getParent(), parent);
}

TEST(AssemblyTag, AnInstanceHeldByOneParentIsRefusedByAnother) {
    Nodes n;
    IGES_AssemblyTagHandle first = n.node(), second = n.node();
    IGES_InstanceTagHandle reference = n.subReference(first);
    // The refusal is read from the state that remains: the instance keeps its first parent and the
    // second node gains no component. Otherwise one instance would be listed by two nodes while
    // its single parent link could name just one of them.
    second->addSubReferences(reference);
    EXPECT_EQ(reference->getParent(), first);
    EXPECT_FALSE(second->find(reference));
    EXPECT_EQ(second->GetNumberOfComponents(), 0);
    // Once the first parent lets it go, the second takes it.
    first->subReferences.Remove(reference);
    // The entry was taken out of the first node's list directly, with no call to change the parent
    // link. So it is being listed by its parent that blocks a move, and once that entry is gone
    // the new parent replaces the old one.
    second->addSubReferences(reference);
    EXPECT_EQ(reference->getParent(), second);
    EXPECT_TRUE(second->find(reference));
}

TEST(AssemblyTag, TypesOfNodesAndInstances) {
    Nodes n;
    IGES_AssemblyTagHandle node = n.node();
    IGES_InstanceTagHandle placement = n.placement(node);
    EXPECT_EQ(node->getType(), 4);
    EXPECT_TRUE(node->IsAssembly());
    EXPECT_EQ(placement->getType(), 3);
    EXPECT_TRUE(placement->isPlacement());
    EXPECT_FALSE(placement->getBody()->IsAssembly());
    // An instance that leads to a definition node rather than to a body is no placement.
    EXPECT_FALSE(n.instanceOfNewNode()->isPlacement());
}

TEST(AssemblyTag, UnHookCutsEveryLinkAndKeepsTheLists) {
    Nodes n;
    IGES_AssemblyTagHandle parent = n.node();
    IGES_AssemblyTagHandle node = n.definitionNode();
    IGES_InstanceTagHandle own(new IGES_InstanceTag(node, iges_subfiginst_408Handle(new iges_subfiginst_408(
                                                              node->definition, 0.0, 0.0, 0.0, 1.0)),
                                                    IGES_AssemblyTagHandle()));
    // Gives the node's own instance a link upwards as well, so that unHook has a parent link to
    // cut on it and not just the definition and the 408.
    parent->addSubReferences(own);
    IGES_InstanceTagHandle placement = n.placement(node);
    IGES_InstanceTagHandle reference = n.subReference(node);
    node->unHook();
    EXPECT_FALSE(node->definition);
    // The two components are the placement and the sub-reference, and the one instance is `own`.
    // The lists must keep their entries although each entry is now emptied, so a caller may still
    // walk them but must expect null links.
    EXPECT_EQ(node->GetNumberOfComponents(), 2);
    EXPECT_EQ(node->GetInstances().Count(), 1);
    // One instance from each of the node's three lists: its instances, its placements and its
    // sub-references.
    for (const IGES_InstanceTagHandle& i : {own, placement, reference}) {
        EXPECT_FALSE(i->getBody());
        EXPECT_FALSE(i->getDefinition());
        EXPECT_FALSE(i->getSubFigInst());
        EXPECT_FALSE(i->getParent());
    }
    // The parent still lists the instance, which leads nowhere now.
    EXPECT_TRUE(parent->find(own));
}

TEST(AssemblyTag, ReleaseOfANodeHeldOnlyThroughItsInstances) {
    // Made without the Nodes helper on purpose: the vector there would hold another reference, and
    // the node could not reach the state this test is about.
    IGES_AssemblyTagHandle node(new IGES_AssemblyTag);
    // A raw pointer adds no reference, so it does not keep the node alive. After the release below
    // it must not be used again.
    IGES_AssemblyTag* raw = node.get();
    IGES_InstanceTagHandle own(new IGES_InstanceTag(node, iges_subfiginst_408Handle(), IGES_AssemblyTagHandle()));
    node = IGES_AssemblyTagHandle();  // only the instance holds the node now
    // Unhooking cuts the instance's handle, the last one from outside, while a method of the node
    // is still running. The node therefore has to stay alive until its release has finished with
    // its members.
    raw->release();                  // the node outlives its own unhooking, then goes
    EXPECT_FALSE(own->getDefinition());
    // The count tells that the node is really gone: while it lived, its instance list held a
    // second reference to `own` beside the local handle.
    EXPECT_EQ(own->GetReferenceCount(), 1);
}

TEST(AssemblyTag, ApplyMovesPlacementsAndSubReferencesOnly) {
    Nodes n;
    IGES_AssemblyTagHandle node = n.definitionNode();
    IGES_InstanceTagHandle placement = n.placement(node);
    IGES_InstanceTagHandle reference = n.subReference(node);
    IGES_InstanceTagHandle own(new IGES_InstanceTag(node, iges_subfiginst_408Handle(), IGES_AssemblyTagHandle()));
    // A copy of the motion, the translation (1, 2, 3), so that it can still be compared after the
    // node has been moved.
    const KIVOMorph3D start = reference->getMorph();

    // The identity must change nothing, neither the motions nor the point stored in the 408.
    node->apply(KIVOMorph3D());
    expectMorph(placement->getMorph(), KIVOMorph3D(), "placement, identity");
    expectMorph(reference->getMorph(), start, "sub-reference, identity");
    EXPECT_EQ(reference->getSubFigInst()->X, 1.0);

    const KIVOMorph3D shift(KIVOPoint3D(5, 0, 0));
    node->apply(shift);
    expectMorph(placement->getMorph(), shift, "placement");
    // The sub-reference began at (1, 2, 3), and the shift (5, 0, 0) is added to it: (6, 2, 3).
    expectMorph(reference->getMorph(), KIVOMorph3D(KIVOPoint3D(6, 2, 3)), "sub-reference");
    // This instance places the node as a whole. If it moved along with the contents, the shift
    // would count twice wherever the node is used.
    expectMorph(own->getMorph(), KIVOMorph3D(), "the node's own instance");
}

TEST(AssemblyTag, AddInstanceGivesA408AtTheOrigin) {
    Nodes n;
    IGES_AssemblyTagHandle node = n.definitionNode();
    // The form without an argument makes the instance and its 408 itself. The 408 points to the
    // node's own definition, so the definition is set before the call.
    node->addInstance();
    // An assertion rather than an expectation, because the next line indexes the list; the same
    // holds for the 408 that is dereferenced below.
    ASSERT_EQ(node->GetInstances().Count(), 1);
    IGES_InstanceTagHandle made = node->GetInstances()[0];
    EXPECT_EQ(made->getDefinition(), node);
    EXPECT_FALSE(made->getParent());
    ASSERT_TRUE(made->getSubFigInst());
    const iges_subfiginst_408& entity = *made->getSubFigInst();
    EXPECT_EQ(entity.definition, node->definition);
    EXPECT_EQ(entity.X, 0.0);
    EXPECT_EQ(entity.Y, 0.0);
    EXPECT_EQ(entity.Z, 0.0);
    EXPECT_EQ(entity.S, 1.0);
    expectMorph(made->getMorph(), KIVOMorph3D(), "new instance");
}

// ---- Instance tags ----

// 408s of one definition read from a composed file: at (10, 20, 30) with
// scale 2, then under a translation by (1, 2, 3), and at (10, 0, 0) under a
// quarter turn about Z that translates by (1, 2, 3).
struct PlacedInstances {
    // Each add returns the number by which later records point to the entity, so the line must
    // come before the 308 and the 308 and matrices before the 408s. The 308 has a real member
    // because a definition without contents gets no node from the reading constructor.
    PlacedInstances() {
        const int line = c.add(110, "0.,0.,0.,1.,0.,0.");
        const int definition = c.add(308, "0," + hollerith("PART") + "," + pointerList({line}));
        // A 124 is written row by row, three matrix terms and then that row's translation. Here
        // the rows are (1, 0, 0), (0, 1, 0), (0, 0, 1) and the fourth terms 1, 2, 3 give the
        // translation.
        const int shift = c.add(124, "1.,0.,0.,1.,0.,1.,0.,2.,0.,0.,1.,3.");
        const int turn = c.add(124, "0.,-1.,0.,1.,1.,0.,0.,2.,0.,0.,1.,3.");
        plain = c.add(408, std::to_string(definition) + ",10.,20.,30.,2.");
        // The matrix is attached to the entity's transform field and not to its parameters, so
        // these two 408s are built as entities first and added afterwards.
        vandu_test::ComposedEntity e = vandu_test::composedEntity(408, std::to_string(definition) + ",10.,20.,30.,2.");
        e.transform = shift;
        shifted = c.addEntity(e);
        e = vandu_test::composedEntity(408, std::to_string(definition) + ",10.,0.,0.,1.");
        e.transform = turn;
        turned = c.addEntity(e);
    }
    // Builds a new 408 from the scanned file at each call. An invalid one is reported with its
    // number here, before a wrong motion could hide the cause.
    iges_subfiginst_408Handle read(vandu_test::ComposedFile& f, int de) {
        iges_subfiginst_408Handle i(new iges_subfiginst_408(de, f.scan));
        EXPECT_TRUE(i->checkValidity()) << de;
        return i;
    }
    IgesComposer c;
    int plain = 0, shifted = 0, turned = 0;
};

struct MotionCase {
    int de;
    KIVOMorph3D want;
    const char* what;
};

// The turned 408 as the writing side builds it: the whole M o B, (10, 0, 0)
// turned too; read from a file, its point is not turned: (10, 0, 0) + (1, 2, 3).
std::vector<MotionCase> motionCases(const PlacedInstances& p, bool read) {
    // Just the turned case depends on `read`. The turn takes (10, 0, 0) to (0, 10, 0), and adding
    // (1, 2, 3) gives (1, 12, 3); without turning the point it is (11, 2, 3). In the shifted case
    // both ways give (11, 22, 33), and the scale 2 does not touch the translation, since it acts
    // on the contents before the point is added.
    return {
        {p.plain, KIVOMorph3D(KIVOAffine3D(), KIVOPoint3D(10, 20, 30), 2.0), "no matrix"},
        {p.shifted, KIVOMorph3D(KIVOAffine3D(), KIVOPoint3D(11, 22, 33), 2.0), "translating matrix"},
        {p.turned, KIVOMorph3D(quarterTurn(), read ? KIVOPoint3D(11, 2, 3) : KIVOPoint3D(1, 12, 3), 1.0),
         "turning matrix"},
    };
}

TEST(InstanceTag, DefinitionConstructorTakesTheWholeMotionOfThe408) {
    PlacedInstances p;
    vandu_test::ComposedFile f(p.c);
    Nodes n;
    IGES_AssemblyTagHandle node = n.definitionNode();
    for (const MotionCase& c : motionCases(p, false)) {
        iges_subfiginst_408Handle entity = p.read(f, c.de);
        // The local handle ends with each round, but the node's list keeps the tag, so three
        // instances are counted after the loop.
        IGES_InstanceTagHandle tag(new IGES_InstanceTag(node, entity, IGES_AssemblyTagHandle()));
        expectMorph(tag->getMorph(), c.want, c.what);
        EXPECT_EQ(tag->getSubFigInst(), entity) << c.what;
        EXPECT_EQ(tag->getDefinition(), node) << c.what;
        EXPECT_TRUE(node->GetInstances().Find(tag) >= 0) << c.what;
    }
    EXPECT_EQ(node->GetInstances().Count(), 3);
}

TEST(InstanceTag, ReadingConstructorPlacesTheTurnedDefinitionAtThe408sPoint) {
    PlacedInstances p;
    vandu_test::ComposedFile f(p.c);
    Nodes n;
    IGES_AssemblyTagHandle parent = n.node();
    IGES_AssemblyTagHandle shared;
    for (const MotionCase& c : motionCases(p, true)) {
        iges_subfiginst_408Handle entity = p.read(f, c.de);
        // No node is passed in: the constructor finds or makes one for the 408's definition
        // through assemMap. The first round fills the map and the two later rounds must come back
        // with the same node.
        IGES_InstanceTagHandle tag(new IGES_InstanceTag(entity, parent));
        expectMorph(tag->getMorph(), c.want, c.what);
        EXPECT_EQ(tag->getSubFigInst(), entity) << c.what;
        EXPECT_EQ(tag->getParent(), parent) << c.what;
        ASSERT_TRUE(tag->getDefinition()) << c.what;
        if (!shared) shared = tag->getDefinition();
        EXPECT_EQ(tag->getDefinition(), shared) << c.what;  // one node for the one definition
        EXPECT_TRUE(shared->GetInstances().Find(tag) >= 0) << c.what;
        // Cuts the tag's links to its parent and node before the handle goes. The shared node is
        // not among those kept by the Nodes helper, so it is the emptying of the maps that lets go
        // of it.
        tag->unHook();
    }
    // Three 408s point to one 308, and the map is keyed by the definition, so it holds a single
    // entry.
    EXPECT_EQ(IGES_DocumentTag::assemMap.Count(), 1);
}

TEST(InstanceTag, ReadingConstructorWithoutANode) {
    Nodes n;
    IGES_AssemblyTagHandle parent = n.node();
    iges_subfigdef_308Handle empty(new iges_subfigdef_308());
    iges_subfiginst_408Handle entity(new iges_subfiginst_408(empty, 10.0, 20.0, 30.0, 2.0));
    IGES_InstanceTagHandle tag(new IGES_InstanceTag(entity, parent));
    EXPECT_FALSE(tag->getDefinition());
    EXPECT_FALSE(tag->getParent());  // emptied, though one was given
    EXPECT_EQ(tag->getSubFigInst(), entity);
    expectMorph(tag->getMorph(), KIVOMorph3D(), "no node");
    // The failed attempt must not leave an entry behind, or a later lookup of this definition
    // would find it.
    EXPECT_EQ(IGES_DocumentTag::assemMap.Count(), 0);
    // Without a 408 at all: the same empty instance.
    IGES_InstanceTagHandle none(new IGES_InstanceTag(iges_subfiginst_408Handle(), parent));
    EXPECT_FALSE(none->getDefinition());
    EXPECT_FALSE(none->getParent());
}

TEST(InstanceTag, DefinitionConstructorWithoutA408) {
    Nodes n;
    IGES_AssemblyTagHandle node = n.definitionNode(), parent = n.node();
    IGES_InstanceTagHandle tag(new IGES_InstanceTag(node, iges_subfiginst_408Handle(), parent));
    expectMorph(tag->getMorph(), KIVOMorph3D(), "no 408");
    EXPECT_FALSE(tag->getSubFigInst());
    // Here a missing 408 does not cost the instance its parent, unlike in the reading constructor:
    // the definition node was given, so the instance is still of use.
    EXPECT_EQ(tag->getParent(), parent);
    EXPECT_EQ(node->GetInstances(), (KIVODynamicArray<IGES_InstanceTagHandle>{tag}));
}

TEST(InstanceTag, PlacementConstructorRegistersNowhere) {
    Nodes n;
    IGES_AssemblyTagHandle parent = n.node();
    IGES_BodyTagHandle body(new IGES_BodyTag);
    const KIVOMorph3D at(KIVOAffine3D(), KIVOPoint3D(1, 2, 3), 4.0);
    IGES_InstanceTagHandle tag(new IGES_InstanceTag(body, parent, at));
    EXPECT_EQ(tag->getBody(), body);
    EXPECT_EQ(tag->getParent(), parent);
    EXPECT_FALSE(tag->getDefinition());
    EXPECT_FALSE(tag->getSubFigInst());
    expectMorph(tag->getMorph(), at, "placement");
    // The parent link is one-sided: the tag knows its parent, but the parent counts no component
    // until someone adds the tag to its placements.
    EXPECT_EQ(parent->GetNumberOfComponents(), 0);
    // No list leads to this tag, so releasing the parent could not reach its links. They are cut
    // here by hand.
    tag->unHook();
}

TEST(InstanceTag, SetParentIsRefusedWhileTheParentListsIt) {
    Nodes n;
    IGES_AssemblyTagHandle parent = n.node(), other = n.node();
    IGES_InstanceTagHandle reference = n.subReference(parent);
    EXPECT_FALSE(reference->setParent(other));
    EXPECT_EQ(reference->getParent(), parent);
    // Even a null parent is refused, since the parent would go on listing an instance that no
    // longer names it. The entry has to leave the list first, and then the same call succeeds.
    EXPECT_FALSE(reference->setParent(IGES_AssemblyTagHandle()));
    parent->subReferences.Remove(reference);
    EXPECT_TRUE(reference->setParent(IGES_AssemblyTagHandle()));
    EXPECT_FALSE(reference->getParent());
    // A placement may change parents at any time.
    IGES_InstanceTagHandle placement = n.placement(parent);
    EXPECT_TRUE(placement->setParent(other));
    EXPECT_EQ(placement->getParent(), other);
}

TEST(InstanceTag, ApplyComposesTheMotionAfterTheInstances) {
    Nodes n;
    IGES_AssemblyTagHandle node = n.definitionNode();
    // Each instance gets a 408 of its own, because apply can write into the 408 and a shared one
    // would carry the change into the next case.
    const auto instanceAt = [&](double x, double y, double z, double s) {
        iges_subfiginst_408Handle entity(new iges_subfiginst_408(node->definition, x, y, z, s));
        return IGES_InstanceTagHandle(new IGES_InstanceTag(node, entity, IGES_AssemblyTagHandle()));
    };
    IGES_InstanceTagHandle shifted = instanceAt(10, 20, 30, 2.0);
    shifted->apply(KIVOMorph3D(KIVOPoint3D(1, 2, 3)));
    expectMorph(shifted->getMorph(), KIVOMorph3D(KIVOAffine3D(), KIVOPoint3D(11, 22, 33), 2.0), "translation");
    EXPECT_EQ(shifted->getSubFigInst()->X, 10.0);  // m's scale is 1

    IGES_InstanceTagHandle turned = instanceAt(10, 0, 0, 2.0);
    turned->apply(KIVOMorph3D(quarterTurn(), KIVOPoint3D(1, 2, 3), 1.0));
    // The order shows in the translation: (10, 0, 0) turned is (0, 10, 0), plus (1, 2, 3) is (1,
    // 12, 3). With the motion put before the instance's it would be 2 * (1, 2, 3) + (10, 0, 0) =
    // (12, 4, 6).
    expectMorph(turned->getMorph(), KIVOMorph3D(quarterTurn(), KIVOPoint3D(1, 12, 3), 2.0), "rotation");

    IGES_InstanceTagHandle scaled = instanceAt(10, 0, 0, 1.0);
    scaled->apply(KIVOMorph3D(3.0));
    // The factor 3 reaches both parts: the translation becomes 3 * 10 = 30 and the scale 3 * 1 =
    // 3.
    expectMorph(scaled->getMorph(), KIVOMorph3D(KIVOAffine3D(), KIVOPoint3D(30, 0, 0), 3.0), "scale");
    EXPECT_EQ(scaled->getSubFigInst()->X, 30.0);  // the 408's placement in the new scale
}

TEST(InstanceTag, ApplyUnitRescalesTheTranslationAndThe408) {
    Nodes n;
    IGES_AssemblyTagHandle node = n.definitionNode();
    iges_subfiginst_408Handle entity(new iges_subfiginst_408(node->definition, 10, 20, 30, 2.0));
    IGES_InstanceTagHandle tag(new IGES_InstanceTag(node, entity, IGES_AssemblyTagHandle()));
    // Differs from apply in the scale: apply would make it 25.4 * 2 = 50.8, while a unit change
    // leaves 2 and multiplies just the lengths, such as 10 * 25.4 = 254.
    tag->applyUnit(KIVOMorph3D(25.4));
    // The translation in the new unit; the scale factor has none and stays.
    expectMorph(tag->getMorph(), KIVOMorph3D(KIVOAffine3D(), KIVOPoint3D(254, 508, 762), 2.0), "unit change");
    // The products are compared with room for rounding in the last places; S is compared exactly,
    // because nothing may have been multiplied into it.
    EXPECT_DOUBLE_EQ(entity->X, 254.0);
    EXPECT_DOUBLE_EQ(entity->Z, 762.0);
    EXPECT_EQ(entity->S, 2.0);

    // A placement has no 408 to rescale, and a translation of zero stays zero, so the motion
    // remains the identity with scale 1.
    IGES_InstanceTagHandle placement = n.placement(node);
    placement->applyUnit(KIVOMorph3D(25.4));
    expectMorph(placement->getMorph(), KIVOMorph3D(), "placement");
}

TEST(InstanceTag, TransmitColourToTheDefinition) {
    Nodes n;
    IGES_AssemblyTagHandle node = n.definitionNode();
    iges_line_110Handle plain(new iges_line_110()), coloured(new iges_line_110());
    coloured->set_color(iges_entity_attribs::IGES_YELLOW);
    node->definition->members.Add(plain);
    node->definition->members.Add(coloured);
    // The members were added to the list directly, so the count N has to be set by hand to agree
    // with it.
    node->definition->N = 2;
    iges_subfiginst_408Handle entity(new iges_subfiginst_408(node->definition, 0, 0, 0, 1.0));
    IGES_InstanceTagHandle tag(new IGES_InstanceTag(node, entity, IGES_AssemblyTagHandle()));

    tag->transmitColortoDefnition();  // colour 0
    EXPECT_EQ(node->definition->color(), iges_entity_attribs::IGES_NO_COLOR);
    EXPECT_EQ(plain->color(), iges_entity_attribs::IGES_NO_COLOR);

    entity->set_color(iges_entity_attribs::IGES_GREEN);
    tag->transmitColortoDefnition();
    EXPECT_EQ(node->definition->color(), iges_entity_attribs::IGES_GREEN);
    EXPECT_EQ(plain->color(), iges_entity_attribs::IGES_GREEN);
    // The colour goes to the definition and to members that have none. The yellow line keeps its
    // own, so a colour set on a member wins over that of the instance.
    EXPECT_EQ(coloured->color(), iges_entity_attribs::IGES_YELLOW);

    // Nothing to give without a definition.
    tag->unHook();
    tag->transmitColortoDefnition();
}

TEST(InstanceTag, GetNameIsUnsupportedAndLeavesTheString) {
    Nodes n;
    // Starts with text in it, so that a string left alone can be told from one that was emptied.
    // An assembly node, by contrast, reports success for its name.
    KIVOString name("kept");
    EXPECT_EQ(n.instanceOfNewNode()->GetName(name), 0x1000001);
    EXPECT_EQ(n.placement(n.node())->GetName(name), 0x1000001);
    EXPECT_EQ(name, KIVOString("kept"));
}

}  // namespace
