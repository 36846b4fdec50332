// The body tag and the component base it shares with assembly nodes: the
// dispatch of entities to the solid and sheet kinds, the queries of one kind
// and across kinds, attributes, the box, and the user data of a component.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "kivo/base/kivo_stream.h"
#include "body_support.h"
#include "support/brep_cube.h"
#include "support/scanned_file.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_shelltag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using vandu_test::ComposedFile;
using vandu_test::CubeFile;
using vandu_test::IgesComposer;

// The sink belongs to the one system instance and is shared between tests, so its line count means
// something only as a difference taken around a call.
KIVOStreamFormatter& sink() { return IGES_System::Instance.getSink(); }

// A cube made with the default options is open and fails the solid check, so tests that need a
// good solid ask for these options.
CubeFile::Options closedCube() { return vandu_test::closedCubeOptions(); }

// The closed cube, a second 186 over its shell, a trimmed surface on the
// natural boundary of a plane, and a line, an arc and a shell
// that no kind takes.
struct Model {
    // The file is made last, because it is composed from what the composer holds at that moment.
    // An entity added afterwards is not in `file` and needs a new ComposedFile, as the test with
    // the group does.
    Model() : cube(closedCube()) {
        IgesComposer& c = cube.c;
        // Uses the shell of the first solid again, so the two solids differ as entities but share
        // their geometry.
        second = c.add(186, std::to_string(cube.shell) + ",1,0");
        const int plane = c.add(128, body_test::unitPlane(), 0, "00010000");
        trimmed = c.add(144, std::to_string(plane) + ",0,0,0");
        line = c.add(110, "0.,0.,0.,1.,0.,0.");
        file = std::make_unique<ComposedFile>(c);
    }
    iges_entityHandle entity(int de) { return get_new_iges_entity(de, file->scan); }

    CubeFile cube;
    int second = 0, trimmed = 0, line = 0;
    // Held by pointer since it can be built only after the constructor body has added the
    // entities. Being declared after the cube, it is also destroyed before it.
    std::unique_ptr<ComposedFile> file;
};

// ---- The component base ----

TEST(AssemblyComponent, ABodyIsNoAssemblyAndAnswersType0) {
    IGES_BodyTagHandle body(new IGES_BodyTag());
    EXPECT_EQ(body->getType(), 0);
    EXPECT_FALSE(body->IsAssembly());
    KIVOIgesAssemblyComponentDefinitionHandle base(new KIVOIgesAssemblyComponentDefinition());
    // The base answers the same type as an instance tag, 3, whereas a body overrides it with 0 and
    // an assembly node answers 4.
    EXPECT_EQ(base->getType(), 3);
    EXPECT_FALSE(base->IsAssembly());
}

TEST(AssemblyComponent, UserDataRoundTrips) {
    KIVOIgesAssemblyComponentDefinitionHandle c(new KIVOIgesAssemblyComponentDefinition());
    int i = 7;
    void* p = &i;
    // Both variables start with something other than zero, so a getter that wrote nothing would be
    // noticed. A component without user data must overwrite them with 0 and null.
    c->GetUserData(i);
    c->GetUserData(p);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(p, nullptr);

    c->SetUserData(-5);
    c->GetUserData(p);
    // The int is widened with its sign: read back as a pointer it is still -5, not 4294967291 as
    // the bare low 32 bits would give on a 64-bit platform.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(p), -5);
    c->GetUserData(i);
    EXPECT_EQ(i, -5);

    // A pointer with bits above the low word comes back whole; the int
    // read is its low 32 bits.
    int target = 0;
    // Setting bit 40 makes a value that cannot fit into 32 bits, wherever `target` happens to lie.
    // It takes a 64-bit uintptr_t for granted, and the pointer is just stored and compared, never
    // followed.
    void* const whole = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(&target) | (std::uintptr_t(1) << 40));
    c->SetUserData(whole);
    c->GetUserData(p);
    EXPECT_EQ(p, whole);
    c->GetUserData(i);
    EXPECT_EQ(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(whole)));
}

TEST(AssemblyComponent, TheNameIsKept) {
    IGES_BodyTagHandle body(new IGES_BodyTag());
    // The old text must go: a body without a name succeeds and empties the string, while an
    // instance tag leaves the string as it was.
    KIVOString name("old");
    EXPECT_EQ(body->GetName(name), KIVRResult(0));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(body->SetName(KIVOString("Part 1")), KIVRResult(0));
    body->GetName(name);
    EXPECT_EQ(name, KIVOString("Part 1"));
}

// ---- The body tag ----

void expectEmpty(const IGES_BodyTag& b) {
    // Checks each query on a body that holds nothing. Index 0 is already out of range for each
    // getter here and must give null rather than reach into a kind that does not exist. The type 3
    // stands beside 0 for a body with a solid and 1 for one with a sheet alone.
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(b.getIgesEntType(), 3);
    EXPECT_FALSE(b.IsTopologyBody());
    EXPECT_FALSE(b.IsSheetBody());
    EXPECT_FALSE(b.IsWireBody());
    EXPECT_FALSE(b.IsVertexBody());
    EXPECT_FALSE(b.isTopolBad());
    EXPECT_EQ(b.getNumEnt(), 0);
    EXPECT_EQ(b.getNumberOfLumps(), 0);
    EXPECT_EQ(b.getNumberOfFaces(), 0);
    EXPECT_EQ(b.getNumberOfEdges(), 0);
    EXPECT_EQ(b.getNumberOfTrimFaces(), 0);
    EXPECT_EQ(b.getNumberOfWireEdges(), 0);
    EXPECT_EQ(b.getNumberOfDotVertices(), 0);
    EXPECT_EQ(b.GetNumberOfWireVertices(), 0);
    EXPECT_FALSE(b.getLumpAt(0));
    EXPECT_FALSE(b.getFaceAt(0));
    EXPECT_FALSE(b.getEdgeAt(0));
    EXPECT_FALSE(b.getTrimFaceAt(0));
    EXPECT_FALSE(b.getWireEdgeAt(0));
    EXPECT_FALSE(b.getDotVertexAt(0));
    EXPECT_EQ(b.GetWireVertexAt(0), nullptr);
    EXPECT_FALSE(b.getIGESInfo(1));
    EXPECT_FALSE(b.getIGESEntity());
    EXPECT_EQ(b.getEnt().Count(), 0);
    EXPECT_EQ(b.getFaces().Count(), 0);
    EXPECT_EQ(b.getEdges().Count(), 0);
    EXPECT_EQ(b.getTrimFaces().Count(), 0);
    EXPECT_EQ(b.getWireEdges().Count(), 0);
    EXPECT_EQ(b.getDotVertices().Count(), 0);
    // The box comes in as the single point at the origin. The call must succeed and leave it so,
    // since there is nothing to take in.
    KIVOBox3D box(KIVOPoint3D(0, 0, 0), KIVOPoint3D(0, 0, 0));
    EXPECT_EQ(b.GetBoundingBox(box), KIVRResult(0));
    EXPECT_EQ(box.high(), KIVOPoint3D(0, 0, 0));
}

TEST(BodyTag, ABodyWithoutKindAnswersEmptyEverywhere) {
    IGES_BodyTagHandle body(new IGES_BodyTag());
    expectEmpty(*body);
    EXPECT_FALSE(body->copy());
    EXPECT_FALSE(body->Copy());
    EXPECT_FALSE(body->getPointVertex());
    // The fetch calls answer null for a kind the body lacks. Where the kind is present, fetchTplgy
    // and fetchTrim return the body itself, as tests below show, so the result doubles as a test
    // for the kind.
    EXPECT_EQ(body->fetchTplgy(), nullptr);
    EXPECT_EQ(body->fetchTrim(), nullptr);
    EXPECT_EQ(body->fetchWire(), nullptr);
}

TEST(BodyTag, ANullHandleLeavesEveryConstructorAndAddEntEmpty) {
    const iges_entityHandle none;
    expectEmpty(*IGES_BodyTagHandle(new IGES_BodyTag(none)));
    KIVODynamicArray<iges_entityHandle> list;
    // Two null entries differ from an empty list: the constructor has to pass over each of them
    // without creating a kind for it.
    list.Add(none);
    list.Add(none);
    expectEmpty(*IGES_BodyTagHandle(new IGES_BodyTag(list)));
    IGES_BodyTagHandle body(new IGES_BodyTag());
    body->addEnt(none);
    expectEmpty(*body);
}

// A matrix 124 never reaches a body (it is no entity of the tree); a 402
// stands for every type no kind takes.
TEST(BodyTag, AGroupLeavesTheBodyUnchangedWithoutAMessage) {
    Model m;
    IGES_BodyTagHandle body(new IGES_BodyTag());
    const int group = m.cube.c.add(402, "1," + std::to_string(m.line), 1);
    // The group was added after Model had composed its own file, so the composer's contents are
    // composed once more and the group is read from there.
    ComposedFile again(m.cube.c);
    const iges_entityHandle groupEntity = get_new_iges_entity(group, again.scan);
    // Without this guard a group that failed to load would reach addEnt as a null handle. That is
    // ignored too, and the test would pass without having tried a 402.
    ASSERT_TRUE(groupEntity);
    ASSERT_EQ(groupEntity->entity_id(), 402);
    const long lines = sink().lineCount();
    body->addEnt(groupEntity);
    EXPECT_EQ(sink().lineCount(), lines);
    expectEmpty(*body);
}

TEST(BodyTag, TheClosedCubeIsAGoodSolid) {
    Model m;
    const iges_entityHandle solid = m.entity(m.cube.solid);
    IGES_BodyTagHandle body(new IGES_BodyTag(solid));
    EXPECT_TRUE(body->IsTopologyBody());
    EXPECT_FALSE(body->IsSheetBody());
    EXPECT_FALSE(body->isEmpty());
    EXPECT_FALSE(body->isTopolBad());
    EXPECT_EQ(body->fetchTplgy(), body.get());
    EXPECT_EQ(body->getIgesEntType(), 0);
    EXPECT_EQ(body->getNumberOfLumps(), 1);
    EXPECT_EQ(body->getNumberOfFaces(), 6);
    // An edge between two faces counts once: 6 faces with 4 sides each give 24 sides, and 24 / 2 =
    // 12 edges.
    EXPECT_EQ(body->getNumberOfEdges(), 12);
    EXPECT_EQ(body->getFaces().Count(), 6);
    EXPECT_EQ(body->getEdges().Count(), 12);
    EXPECT_EQ(body->getIGESEntity(), solid);
    EXPECT_EQ(body->getNumEnt(), 1);
    // Any index gives the solid's record.
    EXPECT_EQ(body->getIGESInfo(0), solid->getIGESInfo());
    EXPECT_EQ(body->getIGESInfo(99), solid->getIGESInfo());
    body_test::expectUnitCubeBox(*body);
}

TEST(BodyTag, TwoSolidsGiveOneSolidOfTwoLumpsOnlyTheFirstChecked) {
    Model m;
    // The open cube fails the check; a closed one added after it does not
    // clear the flag, and the other way round.
    CubeFile open;
    const int closedSolid = open.c.add(186, std::to_string(open.shell) + ",1,0");
    ComposedFile file(open.c);
    IGES_BodyTagHandle bad(new IGES_BodyTag(get_new_iges_entity(open.solid, file.scan)));
    bad->addEnt(get_new_iges_entity(closedSolid, file.scan));
    EXPECT_TRUE(bad->isTopolBad());
    EXPECT_EQ(bad->getNumberOfLumps(), 2);

    const iges_entityHandle first = m.entity(m.cube.solid), second = get_new_iges_entity(open.solid, file.scan);
    IGES_BodyTagHandle body(new IGES_BodyTag(first));
    body->addEnt(second);
    // The solid added second fails the check when it comes first, as `bad` shows above. Here the
    // flag stays clear, because the closed cube came first and set the result.
    EXPECT_FALSE(body->isTopolBad());
    EXPECT_EQ(body->getNumberOfLumps(), 2);
    EXPECT_EQ(body->getNumEnt(), 2);
    EXPECT_EQ(body->getNumberOfFaces(), 12);
    // Face indices run on from one lump to the next. The first cube takes 0 to 5, so 6 is face 0
    // of the second lump.
    EXPECT_EQ(body->getFaceAt(6), body->getLumpAt(1)->getShellAt(0)->getFaceAt(0));
    // The record is still that of the first solid, whatever the index and although a second solid
    // is there.
    EXPECT_EQ(body->getIGESInfo(2), first->getIGESInfo());
    const KIVODynamicArray<iges_entityHandle> all = body->getEnt();
    ASSERT_EQ(all.Count(), 2);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(all[1], second);
}

TEST(BodyTag, SetAttribsChangesOnlyTheFirstSolid) {
    Model m;
    const iges_entityHandle first = m.entity(m.cube.solid), second = m.entity(m.second);
    IGES_BodyTagHandle body(new IGES_BodyTag(first));
    body->addEnt(second);
    iges_entity_attribs a;
    a.setLevel(42);
    body->setAttribs(a);
    iges_entity_attribs back;
    first->getAttrib(back);
    EXPECT_EQ(back.getLevel(), 42);
    second->getAttrib(back);
    // `back` still holds 42 from the first solid, so this also fails if getAttrib writes nothing.
    EXPECT_NE(back.getLevel(), 42);
}

TEST(BodyTag, ASolidASheetAndAWireGiveThreeKindsAndEveryEntity) {
    Model m;
    const iges_entityHandle solid = m.entity(m.cube.solid), trimmed = m.entity(m.trimmed), line = m.entity(m.line);
    KIVODynamicArray<iges_entityHandle> list;
    list.Add(solid);
    list.Add(trimmed);
    list.Add(line);
    IGES_BodyTagHandle body(new IGES_BodyTag(list));
    EXPECT_TRUE(body->IsTopologyBody());
    EXPECT_TRUE(body->IsSheetBody());
    EXPECT_TRUE(body->IsWireBody());
    // With several kinds present the solid decides the type and the leading entity; the sheet and
    // the wire have no say in either.
    EXPECT_EQ(body->getIgesEntType(), 0);
    EXPECT_EQ(body->getIGESEntity(), solid);
    EXPECT_EQ(body->getNumberOfTrimFaces(), 1);
    EXPECT_EQ(body->getNumberOfWireEdges(), 1);
    EXPECT_EQ(body->getNumEnt(), 3);
    const KIVODynamicArray<iges_entityHandle> all = body->getEnt();
    ASSERT_EQ(all.Count(), 3);
    EXPECT_EQ(all[0], solid);
    EXPECT_EQ(all[1], trimmed);
    EXPECT_EQ(all[2], line);
    EXPECT_EQ(body->getElements().Count(), 3);
    // The sheet's and the wire's attributes follow the solid's.
    iges_entity_attribs a;
    a.setLevel(9);
    // In contrast to a second solid, which setAttribs leaves alone, the sheet and the wire both
    // take the new level.
    body->setAttribs(a);
    for (const iges_entityHandle& e : {trimmed, line}) {
        iges_entity_attribs back;
        e->getAttrib(back);
        EXPECT_EQ(back.getLevel(), 9);
    }
    // Every kind moves.
    body->apply(KIVOMorph3D(KIVOPoint3D(0, 0, 7)));
    // The line ends at (1, 0, 0), and the motion adds 7 along Z. Reading the wire checks the kind
    // that comes last.
    EXPECT_EQ(body->getWireEdgeAt(0)->getEndVertex()->getPoint(), KIVOPoint3D(1, 0, 7));
}

TEST(BodyTag, ASheetFirstAnswersByTheSheet) {
    Model m;
    const iges_entityHandle trimmed = m.entity(m.trimmed);
    IGES_BodyTagHandle body(new IGES_BodyTag(trimmed));
    EXPECT_FALSE(body->IsTopologyBody());
    EXPECT_TRUE(body->IsSheetBody());
    EXPECT_EQ(body->fetchTrim(), body.get());
    EXPECT_EQ(body->getIgesEntType(), 1);
    EXPECT_EQ(body->getIGESEntity(), trimmed);
    // This query counts faces of the solid kind. The trimmed face is counted by
    // getNumberOfTrimFaces instead.
    EXPECT_EQ(body->getNumberOfFaces(), 0);
    EXPECT_EQ(body->getIGESInfo(1), trimmed->getIGESInfo());
    // Counted from 1: index 0 and past the faces give nothing.
    EXPECT_FALSE(body->getIGESInfo(0));
    EXPECT_FALSE(body->getIGESInfo(2));
}

TEST(BodyTag, AnEmptySolidKindDoesNotMakeAFilledSheetEmpty) {
    Model m;
    IGES_BodyTagHandle body(new IGES_BodyTag());
    // A ready-made face in the sheet, no solid: filled.
    IGES_FaceTagHandle face(new IGES_FaceTag(m.entity(m.trimmed), true));
    // The face arrives ready made, together with its entity, and goes into the sheet kind, where
    // getTrimFaceAt finds the same tag again. isEmpty must therefore look beyond the solid.
    body->addFace(face, m.entity(m.trimmed));
    EXPECT_FALSE(body->isEmpty());
    EXPECT_EQ(body->getTrimFaceAt(0), face);
}

// A one-face shell under a 186: the triangle (0,0,0), (10,0,0), (0,5,0),
// its three lines running both ways round.
TEST(BodyTag, TheBoxTakesInTheVertexPointsOfTheEdges) {
    IgesComposer c;
    const int point = c.add(116, "0.,0.,0."), normal = c.add(123, "0.,0.,1.", 0, "00010000");
    const int plane = c.add(190, std::to_string(point) + "," + std::to_string(normal), 0, "00010000");
    const int l1 = c.add(110, "0.,0.,0.,10.,0.,0.", 0, "00010000");
    const int l2 = c.add(110, "0.,5.,0.,10.,0.,0.", 0, "00010000");
    const int l3 = c.add(110, "0.,5.,0.,0.,0.,0.", 0, "00010000");
    // The vertices count from 1 in the edge list: 1 is (0,0,0), 2 is (10,0,0) and 3 is (0,5,0).
    // The edges so run 1 to 2, 3 to 2 and 3 to 1.
    const int verts = c.add(502, "3,0.,0.,0.,10.,0.,0.,0.,5.,0.", 1, "00010000");
    const std::string v = std::to_string(verts);
    const int edges = c.add(504, "3," + std::to_string(l1) + "," + v + ",1," + v + ",2," + std::to_string(l2) + "," + v +
                                     ",3," + v + ",2," + std::to_string(l3) + "," + v + ",3," + v + ",1",
                            1, "00010000");
    const std::string e = std::to_string(edges);
    // The flag after each edge number tells whether the loop follows the edge's own direction.
    // With 1, 0, 1 the second edge is taken backwards, and the loop goes 1 to 2, 2 to 3, 3 to 1
    // and closes.
    const int loop = c.add(508, "3,0," + e + ",1,1,0,0," + e + ",2,0,0,0," + e + ",3,1,0", 1, "00010000");
    const int face = c.add(510, std::to_string(plane) + ",1,1," + std::to_string(loop), 1, "00010000");
    const int shell = c.add(514, "1," + std::to_string(face) + ",1", 1, "00010000");
    const int solid = c.add(186, std::to_string(shell) + ",1,0");
    ComposedFile file(c);
    IGES_BodyTagHandle body(new IGES_BodyTag(get_new_iges_entity(solid, file.scan)));
    ASSERT_EQ(body->getNumberOfEdges(), 3);
    // An open shell.
    EXPECT_TRUE(body->isTopolBad());
    KIVOBox3D box(KIVOPoint3D(0, 0, 0), KIVOPoint3D(0, 0, 0));
    EXPECT_EQ(body->GetBoundingBox(box), KIVRResult(0));
    EXPECT_EQ(box.low(), KIVOPoint3D(0, 0, 0));
    // The upper corner is gathered from different vertices: x = 10 from vertex 2 and y = 5 from
    // vertex 3. No single vertex lies at (10, 5, 0).
    EXPECT_EQ(box.high(), KIVOPoint3D(10, 5, 0));
}

TEST(BodyTag, ApplyMovesTheSolid) {
    Model m;
    IGES_BodyTagHandle body(new IGES_BodyTag(m.entity(m.cube.solid)));
    body->apply(KIVOMorph3D(KIVOMorphOf<KIVOAffine3D, KIVOPoint3D>(KIVOPoint3D(1, 0, 0))));
    // The expected box is offset by the same (1, 0, 0) the body was moved by, so the box must be
    // taken from the moved vertices.
    body_test::expectUnitCubeBox(*body, KIVOPoint3D(1, 0, 0));
}

}  // namespace

namespace {

// Every constructor and release empty the shell lookups, so nothing of one
// body is found while the next is built.
TEST(BodyTag, ConstructorsAndReleaseEmptyTheShellLookups) {
    const iges_genpoint3 at(3, 4, 5);
    // Puts a vertex into the lookup that the shells share and makes sure it is there. Otherwise
    // the checks that it is gone would prove nothing. A failed assertion leaves just this lambda,
    // not the test. It has to run again before each step, since the step before has emptied the
    // lookup.
    auto seed = [&] {
        IGES_ShellTag::vertMap().set(at, IGES_VertexTagHandle(new IGES_VertexTag()));
        ASSERT_TRUE(IGES_ShellTag::vertMap().find(at));
    };
    seed();
    IGES_BodyTagHandle empty(new IGES_BodyTag());
    EXPECT_FALSE(IGES_ShellTag::vertMap().find(at));
    seed();
    IGES_BodyTagHandle one(new IGES_BodyTag(iges_entityHandle()));
    EXPECT_FALSE(IGES_ShellTag::vertMap().find(at));
    seed();
    // An empty list gives the constructor nothing to read, yet the lookup must be emptied all the
    // same.
    IGES_BodyTagHandle list(new IGES_BodyTag(KIVODynamicArray<iges_entityHandle>()));
    EXPECT_FALSE(IGES_ShellTag::vertMap().find(at));
    seed();
    // The release empties the lookup while the handle still holds the body.
    empty->release();
    EXPECT_FALSE(IGES_ShellTag::vertMap().find(at));
    seed();
    // Dropping the last handle destroys the body, and that has to empty the lookup as well, even
    // after an earlier release.
    empty = IGES_BodyTagHandle();
    EXPECT_FALSE(IGES_ShellTag::vertMap().find(at));
}

}  // namespace
