// Assembly nodes built from subfigure definitions through the definition
// cache, as a read builds them: members into placements and sub-references,
// the shared sheet body, members listed again, associativities, shells,
// part solids that fail their check, members that give nothing, the cache's
// answers, aborts, failed builds and cycles.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_hash.h"
#include "support/brep_cube.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_bsplinesurf_128.h"
#include "vandu_dat_ent/iges_shell_514.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_facetag.h"

namespace {

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::CubeFile;
using vandu_test::hollerith;
using vandu_test::pointerList;

CubeFile::Options closedCube(int badSurfaceFace = -1) {
    CubeFile::Options o;
    o.closed = true;
    o.badSurfaceFace = badSurfaceFace;
    return o;
}

// A bilinear B-spline plane over the unit square in z = 0.
const char kUnitPlane[] =
    "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,"
    "0.,0.,0.,1.,0.,0.,0.,1.,0.,1.,1.,0.,0.,1.,0.,1.";

// The cube's faces and shell, three free planes and a line, to which a test
// adds its definitions and instances before it opens the file. At the end
// every root instance is unhooked and the maps are emptied, which releases
// every cached node.
struct Model {
    explicit Model(int badSurfaceFace = -1) : cube(closedCube(badSurfaceFace)) {
        for (int& s : surfaces) s = c().add(128, kUnitPlane, 0, "00010000");
        line = c().add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
    }
    ~Model() {
        for (const IGES_InstanceTagHandle& root : roots) root->unHook();
        IGES_DocumentTag::cleanAssemblyMaps();
    }
    vandu_test::IgesComposer& c() { return cube.c; }
    int definition(const std::string& name, const std::vector<int>& members) {
        return c().add(308, "0," + hollerith(name) + "," + pointerList(members), 0, "00010000");
    }
    int instance(int definition) { return c().add(408, std::to_string(definition) + ",0.,0.,0.,1.", 0, "00010000"); }
    // An open (form 2) or closed (form 1) shell of cube faces with flags.
    int shell(const std::vector<int>& faceIndexes, const std::vector<int>& flags, int form) {
        std::string p = std::to_string(faceIndexes.size());
        for (size_t i = 0; i < faceIndexes.size(); ++i)
            p += "," + std::to_string(cube.faces[faceIndexes[i]]) + "," + std::to_string(flags[i]);
        return c().add(514, p, form, "00010000");
    }
    void open() { file = std::make_unique<ComposedFile>(cube.c); }
    iges_entityHandle entity(int de) { return get_new_iges_entity(de, file->scan); }
    // A root instance read as the document reads one: its own 408 object,
    // then the instance tag, which asks the cache for the node.
    IGES_InstanceTagHandle root(int de) {
        iges_subfiginst_408Handle entity(new iges_subfiginst_408(de, file->scan));
        EXPECT_TRUE(entity->checkValidity()) << de;
        roots.emplace_back(new IGES_InstanceTag(entity, IGES_AssemblyTagHandle()));
        return roots.back();
    }
    IGES_AssemblyTagHandle nodeOf(int de) {
        IGES_AssemblyTagHandle node = root(de)->getDefinition();
        EXPECT_TRUE(node) << de;
        return node;
    }

    CubeFile cube;
    int surfaces[3] = {0, 0, 0};
    int line = 0;
    std::unique_ptr<ComposedFile> file;
    std::vector<IGES_InstanceTagHandle> roots;
};

IGES_BodyTagHandle bodyOf(const IGES_AssemblyTagHandle& node, int placement) {
    return node->GetPlacements()[placement]->getBody();
}

KIVOString nameOf(const KIVOIgesAssemblyComponentDefinition& component) {
    KIVOString name;
    component.GetName(name);
    return name;
}

// A definition in memory with the given members.
iges_subfigdef_308Handle definitionOf(const std::vector<iges_entityHandle>& members) {
    iges_subfigdef_308Handle d(new iges_subfigdef_308());
    for (const iges_entityHandle& m : members) d->members.Add(m);
    d->N = d->members.Count();
    return d;
}

iges_entityHandle instanceOf(const iges_subfigdef_308Handle& definition) {
    return iges_entityHandle(new iges_subfiginst_408(definition, 0.0, 0.0, 0.0, 1.0));
}

iges_associate_402Handle groupOf(const std::vector<iges_entityHandle>& members) {
    iges_associate_402Handle g(new iges_associate_402());
    for (const iges_entityHandle& m : members) g->members.Add(m);
    g->N = g->members.Count();
    return g;
}

// A group whose own transform cannot be applied: its conversion throws what
// is neither the abort nor a lack of memory.
class FailingGroup : public iges_associate_402 {
public:
    void apply() override { throw std::runtime_error("no transform"); }
};

TEST(AssemblyBuild, DefinitionWithoutMembersGivesAnEmptyNode) {
    Model m;
    m.open();
    IGES_AssemblyTagHandle holder(new IGES_AssemblyTag);
    IGES_InstanceTagHandle given(new IGES_InstanceTag(holder, iges_subfiginst_408Handle(), IGES_AssemblyTagHandle()));
    for (const iges_subfigdef_308Handle& d : {iges_subfigdef_308Handle(), definitionOf({})}) {
        IGES_AssemblyTagHandle node = IGES_AssemblyTag::make(d, given);
        EXPECT_FALSE(node->definition);
        EXPECT_TRUE(nameOf(*node).isEmpty());
        EXPECT_EQ(node->GetNumberOfComponents(), 0);
        EXPECT_TRUE(node->GetInstances().IsEmpty());
    }
    holder->release();
}

TEST(AssemblyBuild, SurfacesShareOneSheetBodyAndEveryOtherMemberGetsItsOwn) {
    Model m;
    const int parts = m.definition("PART", {m.surfaces[0], m.surfaces[1], m.surfaces[2], m.line});
    const int lineFirst = m.definition("LINEFIRST", {m.line, m.surfaces[0], m.surfaces[1]});
    const int a = m.instance(parts), b = m.instance(lineFirst);
    m.open();

    IGES_AssemblyTagHandle node = m.nodeOf(a);
    EXPECT_EQ(node->definition, m.entity(parts));
    EXPECT_EQ(nameOf(*node), KIVOString("PART"));
    ASSERT_EQ(node->GetNumberOfComponents(), 2);
    const IGES_BodyTagHandle sheet = bodyOf(node, 0), wire = bodyOf(node, 1);
    EXPECT_TRUE(sheet->IsSheetBody());
    EXPECT_EQ(sheet->getNumberOfTrimFaces(), 3);
    EXPECT_EQ(nameOf(*sheet), KIVOString("PART"));
    EXPECT_TRUE(wire->IsWireBody());
    EXPECT_EQ(wire->getNumberOfWireEdges(), 1);
    EXPECT_EQ(nameOf(*wire), KIVOString("PART"));
    for (const IGES_InstanceTagHandle& p : node->GetPlacements()) {
        EXPECT_EQ(p->getParent(), node);
        EXPECT_TRUE(p->getMorph().isIdentity());
    }

    IGES_AssemblyTagHandle second = m.nodeOf(b);
    ASSERT_EQ(second->GetNumberOfComponents(), 2);
    EXPECT_TRUE(bodyOf(second, 0)->IsWireBody());  // the line's placement first
    EXPECT_EQ(bodyOf(second, 1)->getNumberOfTrimFaces(), 2);
}

TEST(AssemblyBuild, AMemberListedAgainIsBuiltOnceAndPlacedAgain) {
    // As a definition whose external references to one file each hand out
    // that file's roots: the same entities, listed once per reference.
    Model m;
    const int s0 = m.surfaces[0], s1 = m.surfaces[1];
    const int part = m.definition("PART", {s0, s1, m.line, m.cube.shell, s0, s1, m.line, m.cube.shell, s0, m.line});
    const int use = m.instance(part);
    m.open();
    IGES_AssemblyTagHandle node = m.nodeOf(use);
    std::vector<IGES_BodyTagHandle> bodies;
    for (const IGES_InstanceTagHandle& p : node->GetPlacements()) {
        bodies.push_back(p->getBody());
        EXPECT_TRUE(p->getMorph().isIdentity());
    }
    ASSERT_EQ(bodies.size(), 8u);
    const IGES_BodyTagHandle sheet = bodies[0], wire = bodies[1], solid = bodies[2];
    EXPECT_EQ(sheet->getNumberOfTrimFaces(), 2);
    EXPECT_TRUE(wire->IsWireBody());
    EXPECT_TRUE(solid->IsTopologyBody());
    // Each member again where it comes; then the surfaces met a second
    // time, the same as the sheet's, as the sheet placed again, and those
    // met a third time (s0 only) as a sheet of their own.
    EXPECT_EQ(bodies[3], wire);
    EXPECT_EQ(bodies[4], solid);
    EXPECT_EQ(bodies[5], wire);
    EXPECT_EQ(bodies[6], sheet);
    ASSERT_NE(bodies[7], sheet);
    ASSERT_EQ(bodies[7]->getNumberOfTrimFaces(), 1);
    EXPECT_EQ(bodies[7]->getTrimFaceAt(0)->getIGESEntity(), m.entity(s0));
    EXPECT_EQ(nameOf(*bodies[7]), KIVOString("PART"));

    // A surface of a group has taken the group's matrix: it is not the
    // surface met directly, and joins the sheet beside it.
    const iges_subfigdef_308Handle mixed = definitionOf({m.entity(m.surfaces[2]), groupOf({m.entity(m.surfaces[2])})});
    IGES_AssemblyTagHandle apart = IGES_AssemblyTag::make(mixed, IGES_InstanceTagHandle());
    ASSERT_EQ(apart->placements.Count(), 1);
    EXPECT_EQ(bodyOf(apart, 0)->getNumberOfTrimFaces(), 2);
    apart->release();
}

TEST(AssemblyBuild, MembersOfAnAssociativity) {
    Model m;
    const int part = m.definition("SUB", {m.line});
    const int partUse = m.instance(part);
    m.open();
    // Groups keep neither nested groups nor dependent members when read, so
    // the group is made in memory over entities of the file.
    const iges_entityHandle s0 = m.entity(m.surfaces[0]), s1 = m.entity(m.surfaces[1]);
    iges_associate_402Handle nested = groupOf({m.entity(m.surfaces[2])});
    iges_associate_402Handle group = groupOf({s0, s1, m.entity(partUse), nested});
    const double up[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 5}};
    group->setTransform(iges_xform_124Handle(new iges_xform_124(up)));
    const iges_subfigdef_308Handle viaGroup = definitionOf({group});
    IGES_InstanceTagHandle root(new IGES_InstanceTag(kivoHandleCast<iges_subfiginst_408>(instanceOf(viaGroup)),
                                                     IGES_AssemblyTagHandle()));
    m.roots.push_back(root);
    IGES_AssemblyTagHandle node = root->getDefinition();
    ASSERT_TRUE(node);
    ASSERT_EQ(node->placements.Count(), 1);
    ASSERT_EQ(node->subReferences.Count(), 1);
    EXPECT_EQ(bodyOf(node, 0)->getNumberOfTrimFaces(), 2);  // nothing of the nested group
    EXPECT_TRUE(nameOf(*bodyOf(node, 0)).isEmpty());
    EXPECT_EQ(node->GetSubReferences()[0]->getDefinition()->definition, m.entity(part));
    // The group's own transform was applied to its members first, then dropped.
    EXPECT_FALSE(group->get_xform());
    EXPECT_EQ(kivoHandleCast<iges_bsplinesurf_128>(s0)->controlPoints[0].z(), 5.0);

    // A direct surface after the group joins the group's body, unnamed.
    const iges_subfigdef_308Handle after = definitionOf({groupOf({s0}), s1});
    after->setName("AFTER");
    IGES_AssemblyTagHandle joined = IGES_AssemblyTag::make(after, IGES_InstanceTagHandle());
    ASSERT_EQ(joined->placements.Count(), 1);
    EXPECT_EQ(bodyOf(joined, 0)->getNumberOfTrimFaces(), 2);
    EXPECT_TRUE(nameOf(*bodyOf(joined, 0)).isEmpty());
    EXPECT_EQ(nameOf(*joined), KIVOString("AFTER"));
    joined->release();
}

TEST(AssemblyBuild, ShellsGiveOneBodyOfTheirFaces) {
    Model m;
    const int open = m.shell({0, 1, 2}, {1, 0, 7}, 2);
    const int shells = m.definition("SHELLS", {open, m.cube.shell});
    const int use = m.instance(shells);
    m.open();
    IGES_AssemblyTagHandle node = m.nodeOf(use);
    ASSERT_EQ(node->placements.Count(), 2);
    const IGES_BodyTagHandle sheet = bodyOf(node, 0);
    ASSERT_EQ(sheet->getNumberOfTrimFaces(), 3);
    // A shell member is named after its definition, as a solid member is.
    EXPECT_EQ(nameOf(*sheet), KIVOString("SHELLS"));
    EXPECT_TRUE(sheet->getTrimFaceAt(0)->isForward());
    EXPECT_FALSE(sheet->getTrimFaceAt(1)->isForward());  // flag 0
    EXPECT_TRUE(sheet->getTrimFaceAt(2)->isForward());   // any other flag
    // Every shell reads its own faces: the same entries, not the same objects.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sheet->getTrimFaceAt(i)->getIGESEntity()->DE_line(), m.cube.faces[i]);
    // The closed shell is read as a root shell is: a solid of its faces,
    // placed with the definition's name as the open one.
    const IGES_BodyTagHandle closed = bodyOf(node, 1);
    EXPECT_TRUE(closed->IsTopologyBody());
    EXPECT_FALSE(closed->IsSheetBody());
    EXPECT_EQ(closed->getFaces().Count(), 6);
    EXPECT_EQ(nameOf(*closed), KIVOString("SHELLS"));
}

TEST(AssemblyBuild, APartSolidThatFailsItsCheckIsPlacedAsTheSheetOfItsFaces) {
    // The solid of a part as a sender writes a single face: a 186 whose
    // shell is one face of the cube.
    Model m;
    const int face = m.shell({0}, {1}, 1);
    const int solid = m.c().add(186, std::to_string(face) + ",1,0", 0, "00010000");
    const int use = m.instance(m.definition("PART", {solid, m.cube.solid}));
    m.open();
    IGES_AssemblyTagHandle node = m.nodeOf(use);
    ASSERT_EQ(node->placements.Count(), 2);
    const IGES_BodyTagHandle sheet = bodyOf(node, 0);
    EXPECT_FALSE(sheet->IsTopologyBody());
    ASSERT_EQ(sheet->getNumberOfTrimFaces(), 1);
    EXPECT_EQ(sheet->getTrimFaceAt(0)->getIGESEntity()->DE_line(), m.cube.faces[0]);
    EXPECT_EQ(nameOf(*sheet), KIVOString("PART"));
    // The closed solid stays a solid.
    EXPECT_TRUE(bodyOf(node, 1)->IsTopologyBody());
}

TEST(AssemblyBuild, AMemberThatGivesNoBodyIsReported) {
    Model m;
    // A member of no body kind: a direction.
    const int direction = m.c().add(123, "0.,0.,1.", 0, "00010000");
    const int part = m.definition("PART", {direction, m.surfaces[0]});
    const int use = m.instance(part);
    m.open();
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    const long before = sink.lineCount();
    IGES_AssemblyTagHandle node = m.nodeOf(use);
    ASSERT_EQ(node->placements.Count(), 2);  // placed all the same
    EXPECT_TRUE(bodyOf(node, 0)->isEmpty());
    ASSERT_EQ(sink.lineCount(), before + 1);
    EXPECT_EQ(sink.lastLine(), "Entity failed to get converted as member of DE " + std::to_string(part) +
                                   ". DE: " + std::to_string(direction));
}

TEST(AssemblyBuild, AnOpenShellKeepsOnlyItsValidFaces) {
    Model m(0);  // the bottom face's surface does not read
    const int open = m.shell({0, 1, 2}, {1, 1, 1}, 2);
    const int use = m.instance(m.definition("SHELL", {open}));
    m.open();
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    const long before = sink.lineCount();
    IGES_AssemblyTagHandle node = m.nodeOf(use);
    ASSERT_EQ(node->placements.Count(), 1);
    const IGES_BodyTagHandle sheet = bodyOf(node, 0);
    ASSERT_EQ(sheet->getNumberOfTrimFaces(), 2);
    EXPECT_EQ(sheet->getTrimFaceAt(0)->getIGESEntity()->DE_line(), m.cube.faces[1]);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(sheet->getTrimFaceAt(i)->isValidFace());
    ASSERT_EQ(sink.lineCount(), before + 1);
    EXPECT_EQ(sink.lastLine(), "Entity failed to get converted. DE: " + std::to_string(m.cube.faces[0]));
}

TEST(AssemblyBuild, OneNodePerDefinitionHoweverManyInstances) {
    Model m;
    const int part = m.definition("PART", {m.surfaces[0]});
    const int a = m.instance(part), b = m.instance(part);
    const int twice = m.instance(m.definition("TWICE", {a, b}));
    m.open();
    IGES_AssemblyTagHandle node = m.nodeOf(twice);
    const KIVODynamicArray<IGES_InstanceTagHandle> refs = node->GetSubReferences();
    ASSERT_EQ(refs.Count(), 2);
    const IGES_AssemblyTagHandle shared = refs[0]->getDefinition();
    EXPECT_EQ(refs[1]->getDefinition(), shared);
    EXPECT_EQ(shared->GetInstances(), refs);
    for (const IGES_InstanceTagHandle& r : refs) EXPECT_EQ(r->getParent(), node);
    EXPECT_EQ(IGES_DocumentTag::assemMap.Count(), 2);
    IGES_AssemblyTagHandle cached;
    ASSERT_TRUE(IGES_DocumentTag::assemMap.Find(kivoHandleCast<iges_subfigdef_308>(m.entity(part)), cached));
    EXPECT_EQ(cached, shared);
    // A root instance of the same definition finds the same node.
    EXPECT_EQ(m.nodeOf(a), shared);
    EXPECT_EQ(shared->GetInstances().Count(), 3);
}

TEST(AssemblyBuild, DefinitionsThatGiveNothingAddNoSubReference) {
    Model m;
    m.open();
    const iges_subfigdef_308Handle empty = definitionOf({});
    iges_shell_514Handle noFaces(new iges_shell_514());
    noFaces->set_form(2);
    const iges_subfigdef_308Handle hollow = definitionOf({groupOf({}), noFaces});
    const iges_subfigdef_308Handle outer =
        definitionOf({instanceOf(empty), instanceOf(hollow), m.entity(m.surfaces[0])});
    IGES_AssemblyTagHandle node = IGES_AssemblyTag::make(outer, IGES_InstanceTagHandle());
    EXPECT_EQ(node->subReferences.Count(), 0);
    EXPECT_EQ(node->placements.Count(), 1);
    EXPECT_EQ(IGES_DocumentTag::assemMap.Count(), 0);  // nothing cached for either
    node->release();
}

TEST(AssemblyBuild, AnAbortInANestedBuildEndsTheWholeTree) {
    Model m;
    const int first = m.definition("FIRST", {m.surfaces[0]});
    const int second = m.definition("SECOND", {m.surfaces[1]});
    const int top = m.definition("TOP", {m.instance(first), m.instance(second)});
    const int use = m.instance(top);
    m.open();
    // Polls: TOP, FIRST, the natural boundary of FIRST's face, then SECOND
    // aborts.
    Gk_ErrMgr::requestAbortAfter(4);
    iges_subfiginst_408Handle entity(new iges_subfiginst_408(use, m.file->scan));
    EXPECT_THROW(IGES_InstanceTagHandle(new IGES_InstanceTag(entity, IGES_AssemblyTagHandle())), KIVOAbortException);
    Gk_ErrMgr::clearAbort();
    // FIRST was built and cached; the abandoned TOP left nothing in it.
    ASSERT_EQ(IGES_DocumentTag::assemMap.Count(), 1);
    const IGES_AssemblyTagHandle cached = IGES_DocumentTag::assemMap.ValueAt(0);
    EXPECT_EQ(cached->definition, m.entity(first));
    EXPECT_TRUE(cached->GetInstances().IsEmpty());
    EXPECT_TRUE(cached->isRoot());
}

TEST(AssemblyBuild, ACachedDefinitionIsNotPolledAgain) {
    Model m;
    const int part = m.definition("PART", {m.surfaces[0]});
    const int top = m.definition("TOP", {m.instance(part), m.instance(part), m.instance(part)});
    const int use = m.instance(top);
    m.open();
    Gk_ErrMgr::resetCheckAbortCount();
    m.nodeOf(use);
    // TOP, PART, and the natural boundary of PART's one face.
    EXPECT_EQ(Gk_ErrMgr::checkAbortCount(), 3);
}

TEST(AssemblyBuild, AFailedMemberGivesNoNodeAndUndoesItsRegistrations) {
    Model m;
    const int part = m.definition("PART", {m.surfaces[0]});
    const int partUse = m.instance(part);
    m.open();
    iges_associate_402Handle failing(new FailingGroup);
    const iges_subfigdef_308Handle broken = definitionOf({m.entity(partUse), failing});
    IGES_InstanceTagHandle tag(new IGES_InstanceTag(kivoHandleCast<iges_subfiginst_408>(instanceOf(broken)),
                                                    IGES_AssemblyTagHandle()));
    EXPECT_FALSE(tag->getDefinition());
    EXPECT_FALSE(IGES_DocumentTag::assemMap.Contains(broken));
    // PART was built on the way and stays cached, listing no instance of the
    // abandoned node.
    ASSERT_EQ(IGES_DocumentTag::assemMap.Count(), 1);
    EXPECT_TRUE(IGES_DocumentTag::assemMap.ValueAt(0)->GetInstances().IsEmpty());

    // An enclosing definition drops the instance and goes on.
    const iges_subfigdef_308Handle outer = definitionOf({instanceOf(broken), m.entity(m.line)});
    IGES_AssemblyTagHandle node = IGES_AssemblyTag::make(outer, IGES_InstanceTagHandle());
    EXPECT_EQ(node->subReferences.Count(), 0);
    EXPECT_EQ(node->placements.Count(), 1);
    node->release();
}

// Empties the members of definitions that reach themselves, so that the
// entities of the cycle can go at the end of the test.
struct CutAtEnd {
    ~CutAtEnd() {
        for (const iges_subfigdef_308Handle& d : definitions) d->members.Clear();
    }
    std::vector<iges_subfigdef_308Handle> definitions;
};

TEST(AssemblyBuild, DefinitionsThatPlaceThemselvesTerminate) {
    CutAtEnd cut;
    Model m;
    m.open();
    const iges_entityHandle s0 = m.entity(m.surfaces[0]), s1 = m.entity(m.surfaces[1]);

    // Through a group member: A = {s0, 402 {408 of A}}.
    const iges_subfigdef_308Handle self = definitionOf({s0});
    iges_associate_402Handle group = groupOf({instanceOf(self)});
    self->members.Add(group);
    self->N = 2;
    cut.definitions.push_back(self);
    IGES_InstanceTagHandle one(new IGES_InstanceTag(kivoHandleCast<iges_subfiginst_408>(instanceOf(self)),
                                                    IGES_AssemblyTagHandle()));
    m.roots.push_back(one);
    ASSERT_TRUE(one->getDefinition());
    EXPECT_EQ(one->getDefinition()->placements.Count(), 1);
    EXPECT_EQ(one->getDefinition()->subReferences.Count(), 0);

    // Through another definition: B = {s0, 408 of C}, C = {s1, 408 of B}.
    const iges_subfigdef_308Handle b = definitionOf({s0}), c = definitionOf({s1});
    b->members.Add(instanceOf(c));
    b->N = 2;
    c->members.Add(instanceOf(b));
    c->N = 2;
    cut.definitions.push_back(b);
    cut.definitions.push_back(c);
    IGES_InstanceTagHandle two(new IGES_InstanceTag(kivoHandleCast<iges_subfiginst_408>(instanceOf(b)),
                                                    IGES_AssemblyTagHandle()));
    m.roots.push_back(two);
    const IGES_AssemblyTagHandle nodeB = two->getDefinition();
    ASSERT_TRUE(nodeB);
    EXPECT_EQ(nodeB->placements.Count(), 1);
    ASSERT_EQ(nodeB->subReferences.Count(), 1);
    const IGES_AssemblyTagHandle nodeC = nodeB->GetSubReferences()[0]->getDefinition();
    EXPECT_EQ(nodeC->definition, c);
    EXPECT_EQ(nodeC->placements.Count(), 1);
    EXPECT_EQ(nodeC->subReferences.Count(), 0);  // the instance that closes the circle is dropped
    // Each definition is cached once, and a later instance of B finds its node.
    EXPECT_EQ(IGES_DocumentTag::assemMap.Count(), 3);
    IGES_InstanceTagHandle again(new IGES_InstanceTag(kivoHandleCast<iges_subfiginst_408>(instanceOf(b)),
                                                      IGES_AssemblyTagHandle()));
    m.roots.push_back(again);
    EXPECT_EQ(again->getDefinition(), nodeB);
}

}  // namespace

namespace {

// Definitions nested as deep as a file can hold them (each 308 places the
// one before it; the read guard refuses a hundredth level): every level gets
// its node, each with one sub-reference, and the innermost its placement.
TEST(AssemblyBuild, DeeplyNestedDefinitions) {
    constexpr int kLevels = 99;
    Model m;
    int inner = m.definition("LEVEL0", {m.line});
    for (int level = 1; level < kLevels; ++level)
        inner = m.definition("LEVEL" + std::to_string(level), {m.instance(inner)});
    const int use = m.instance(inner);
    m.open();
    IGES_AssemblyTagHandle node = m.nodeOf(use);
    int depth = 0;
    while (node && node->subReferences.Count() == 1) {
        node = node->GetSubReferences()[0]->getDefinition();
        ++depth;
    }
    ASSERT_TRUE(node);
    EXPECT_EQ(depth, kLevels - 1);
    EXPECT_EQ(node->placements.Count(), 1);
    EXPECT_EQ(IGES_DocumentTag::assemMap.Count(), kLevels);
}

}  // namespace

namespace {

// The subfigure instances of the corpus's files that hold them, each root
// instance read and turned into its instance tag as a read does: every one
// gets a node, and each definition is built once.
TEST(AssemblyBuild, CorpusSubfigureInstances) {
    for (const char* name : {"bench__408-000.igs", "bench__f408x.igs", "bench__lbrackt.igs", "bench__nentity.igs",
                             "fa93__dam_part.iges", "occt__bug33327.igs", "oce__test2.igs"}) {
        SCOPED_TRACE(name);
        const std::string path = vandu_test::corpusDir() + "/files/" + name;
        int count = 0;
        KIVODynamicArray<iges_entityHandle> roots;
        ASSERT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1);
        std::vector<IGES_InstanceTagHandle> tags;
        KIVOHashList<iges_subfigdef_308Handle> definitions;
        for (const iges_entityHandle& root : roots) {
            const iges_subfiginst_408Handle instance = kivoHandleCast<iges_subfiginst_408>(root);
            if (!instance) continue;
            tags.emplace_back(new IGES_InstanceTag(instance, IGES_AssemblyTagHandle()));
            EXPECT_TRUE(tags.back()->getDefinition()) << root->DE_line();
            definitions.Add(instance->definition);
        }
        EXPECT_FALSE(tags.empty());
        EXPECT_GE(IGES_DocumentTag::assemMap.Count(), definitions.Count());
        for (const IGES_InstanceTagHandle& tag : tags) tag->unHook();
        IGES_DocumentTag::cleanAssemblyMaps();
    }
}

}  // namespace
