// The sheet body: faces built from entities (the lookups emptied before
// each, invalid faces reported), ready-made faces, the faces of a solid, the
// free shell, the edges each once, the transform of shared edges and
// vertices, member shells as solids or sheets, a member solid that fails
// its check as the sheet of its faces, and the corpus sheets.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "kivo/base/kivo_stream.h"
#include "body_support.h"
#include "support/brep_cube.h"
#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_ent/iges_shell_514.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using vandu_test::ComposedFile;
using vandu_test::CubeFile;

KIVOStreamFormatter& sink() { return IGES_System::Instance.getSink(); }

// The closed cube with a trimmed surface on the natural boundary of a
// plane, and one whose surface pointer names nothing.
struct Sheets {
    Sheets() : cube(closed()) {
        plane = cube.c.add(128, body_test::unitPlane(), 0, "00010000");
        trimmed = cube.c.add(144, std::to_string(plane) + ",0,0,0");
        broken = cube.c.add(144, "0,0,0,0");
    }
    static CubeFile::Options closed() {
        CubeFile::Options o;
        o.closed = true;
        return o;
    }
    ComposedFile& file() {
        if (!m_file) m_file = std::make_unique<ComposedFile>(cube.c);
        return *m_file;
    }
    iges_entityHandle entity(int de) { return get_new_iges_entity(de, file().scan); }

    CubeFile cube;
    int plane = 0, trimmed = 0, broken = 0;

private:
    std::unique_ptr<ComposedFile> m_file;
};

std::set<const IGES_VertexTag*> verticesOf(const KIVODynamicArray<IGES_EdgeTagHandle>& edges) {
    std::set<const IGES_VertexTag*> out;
    for (const IGES_EdgeTagHandle& e : edges) {
        out.insert(e->getStartVertex().get());
        out.insert(e->getEndVertex().get());
    }
    return out;
}

// The sheet holds two faces of the same edge count; the sheet's edges are
// both faces' edges, and no vertex is shared.
void expectTwoFacesApart(const IGES_BodyTag& body) {
    ASSERT_EQ(body.getNumberOfTrimFaces(), 2);
    const IGES_FaceTagHandle one = body.getTrimFaceAt(0), two = body.getTrimFaceAt(1);
    ASSERT_GT(one->getNumberOfEdges(), 0);
    EXPECT_EQ(one->getNumberOfEdges(), two->getNumberOfEdges());
    EXPECT_EQ(body.getSheet()->getEdges().Count(), one->getNumberOfEdges() + two->getNumberOfEdges());
    const std::set<const IGES_VertexTag*> first = verticesOf(one->getEdges());
    for (const IGES_VertexTag* v : verticesOf(two->getEdges())) EXPECT_EQ(first.count(v), 0u);
}

TEST(SheetBody, AValidTrimmedSurfaceGivesOneFaceAndOneEntity) {
    Sheets s;
    const iges_entityHandle trimmed = s.entity(s.trimmed);
    Iges_SheetBodyHandle sheet(new Iges_SheetBody(trimmed));
    EXPECT_EQ(sheet->getNumberOfTrimFaces(), 1);
    EXPECT_EQ(sheet->getNumEnt(), 1);
    ASSERT_TRUE(sheet->getTrimFaceAt(0));
    EXPECT_EQ(sheet->getTrimFaceAt(0)->getIGESEntity(), trimmed);
    EXPECT_FALSE(sheet->getTrimFaceAt(1));
    EXPECT_EQ(sheet->getTrimFaces().Count(), 1);
    EXPECT_EQ(sheet->getIGESInfo(1), trimmed->getIGESInfo());
    EXPECT_FALSE(sheet->getIGESInfo(0));
    EXPECT_FALSE(sheet->getIGESInfo(2));
    sheet->unHook();
}

TEST(SheetBody, AnInvalidFaceIsDroppedAndReported) {
    Sheets s;
    const iges_entityHandle broken = s.entity(s.broken);
    const long lines = sink().lineCount();
    IGES_BodyTagHandle body(new IGES_BodyTag(broken));
    ASSERT_EQ(sink().lineCount(), lines + 1);
    EXPECT_EQ(sink().lastLine(), "Entity failed to get converted. DE: " + std::to_string(s.broken));
    EXPECT_TRUE(body->IsSheetBody());
    EXPECT_TRUE(body->isEmpty());
    EXPECT_EQ(body->getNumberOfTrimFaces(), 0);
    EXPECT_EQ(body->getNumEnt(), 0);
    EXPECT_FALSE(body->getIGESEntity());
    // A valid face after it is kept.
    body->addEnt(s.entity(s.trimmed));
    EXPECT_EQ(body->getNumberOfTrimFaces(), 1);
    EXPECT_FALSE(body->isEmpty());
}

TEST(SheetBody, FacesBuiltFromEntitiesShareNoEdgeOrVertex) {
    // The bottom and the front face of the cube meet along edge 1; each
    // face of a sheet is built with empty lookups.
    Sheets s;
    IGES_BodyTagHandle body(new IGES_BodyTag(s.entity(s.cube.faces[0])));
    body->addEnt(s.entity(s.cube.faces[2]));
    ASSERT_EQ(body->getNumberOfTrimFaces(), 2);
    const KIVODynamicArray<IGES_EdgeTagHandle> edges = body->getSheet()->getEdges();
    EXPECT_EQ(edges.Count(), 8);
    EXPECT_EQ(verticesOf(edges).size(), 8u);
}

// Both trimmed surfaces lie on one plane and run along its natural
// boundary: their edges and vertices fall on the same points.
TEST(SheetBody, TwoTrimmedSurfacesWithTheSameCornersShareNothing) {
    Sheets s;
    const int again = s.cube.c.add(144, std::to_string(s.plane) + ",0,0,0");
    IGES_BodyTagHandle body(new IGES_BodyTag(s.entity(s.trimmed)));
    body->addEnt(s.entity(again));
    expectTwoFacesApart(*body);
}

TEST(SheetBody, TwoFreeSurfacesWithTheSameCornersShareNothing) {
    Sheets s;
    const int a = s.cube.c.add(128, body_test::unitPlane(), 0, "00010000");
    const int b = s.cube.c.add(128, body_test::unitPlane(), 0, "00010000");
    IGES_BodyTagHandle body(new IGES_BodyTag(s.entity(a)));
    body->addEnt(s.entity(b));
    expectTwoFacesApart(*body);
}

TEST(SheetBody, TheFacesOfASolidKeepWhatTheyShare) {
    Sheets s;
    IGES_BodyTagHandle solid(new IGES_BodyTag(s.entity(s.cube.solid)));
    IGES_BodyTagHandle body(new IGES_BodyTag());
    body->addTopolFaceasTrim(solid);
    ASSERT_EQ(body->getNumberOfTrimFaces(), 6);
    const KIVODynamicArray<IGES_FaceTagHandle> faces = solid->getFaces();
    ASSERT_EQ(faces.Count(), 6);
    const KIVODynamicArray<iges_entityHandle> entities = body->getEnt();
    ASSERT_EQ(entities.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(body->getTrimFaceAt(i), faces[i]);
        EXPECT_EQ(entities[i]->entity_id(), 510);
        EXPECT_EQ(entities[i], faces[i]->getIGESEntity());
    }
    EXPECT_EQ(body->getSheet()->getEdges().Count(), 12);
    EXPECT_EQ(body->getIGESInfo(1), faces[0]->getIGESInfo());
    body_test::expectUnitCubeBox(*body);
}

TEST(SheetBody, ApplyMovesEverySharedVertexOnce) {
    Sheets s;
    IGES_BodyTagHandle solid(new IGES_BodyTag(s.entity(s.cube.solid)));
    IGES_BodyTagHandle body(new IGES_BodyTag());
    body->addTopolFaceasTrim(solid);
    std::map<const IGES_VertexTag*, KIVOPoint3D> before;
    for (const IGES_VertexTag* v : verticesOf(body->getSheet()->getEdges())) before[v] = v->getPoint();
    ASSERT_EQ(before.size(), 8u);
    body->apply(KIVOMorph3D(KIVOMorphOf<KIVOAffine3D, KIVOPoint3D>(KIVOPoint3D(1, 0, 0))));
    for (const auto& [v, p] : before) EXPECT_EQ(v->getPoint(), p + KIVOPoint3D(1, 0, 0));
}

TEST(SheetBody, AddFaceMakesTheSheetOnceAndAppends) {
    Sheets s;
    const iges_entityHandle trimmed = s.entity(s.trimmed);
    IGES_BodyTagHandle body(new IGES_BodyTag());
    IGES_FaceTagHandle one(new IGES_FaceTag(trimmed, true)), two(new IGES_FaceTag(trimmed, false));
    body->addFace(one, trimmed);
    const Iges_SheetBodyHandle sheet = body->getSheet();
    ASSERT_TRUE(sheet);
    body->addFace(two, trimmed);
    EXPECT_EQ(body->getSheet(), sheet);
    EXPECT_EQ(body->getNumberOfTrimFaces(), 2);
    EXPECT_EQ(body->getTrimFaceAt(1), two);
    EXPECT_EQ(body->getNumEnt(), 2);
}

// ---- Free shells ----

TEST(SheetBody, AFreeShellGivesASheetOfItsFacesSharingTheirEdges) {
    Sheets s;
    const auto& f = s.cube.faces;
    const int shell = s.cube.c.add(514, "3," + std::to_string(f[0]) + ",1," + std::to_string(f[2]) + ",1," +
                                            std::to_string(f[3]) + ",0",
                                   1);
    const iges_entityHandle root = s.entity(shell);
    // Added as any entity, a shell stays out; as a root it gives its faces.
    IGES_BodyTagHandle body(new IGES_BodyTag(root));
    EXPECT_TRUE(body->isEmpty());
    EXPECT_FALSE(body->IsSheetBody());
    body->addRoot(root);
    EXPECT_FALSE(body->IsTopologyBody());
    ASSERT_EQ(body->getNumberOfTrimFaces(), 3);
    EXPECT_EQ(body->getTrimFaceAt(0)->getIGESEntity()->DE_line(), f[0]);
    EXPECT_FALSE(body->getTrimFaceAt(2)->isForward());
    // Bottom, front and right: twelve edges less the three they share.
    EXPECT_EQ(body->getSheet()->getEdges().Count(), 9);
    EXPECT_EQ(body->getEnt().Count(), 3);
}

TEST(SheetBody, AFreeShellKeepsOnlyItsValidFaces) {
    CubeFile::Options o = Sheets::closed();
    o.badSurfaceFace = 1;
    CubeFile cube(o);
    const auto& f = cube.faces;
    const int shell = cube.c.add(514, "2," + std::to_string(f[0]) + ",1," + std::to_string(f[1]) + ",1", 1);
    const int bad = cube.c.add(514, "1," + std::to_string(f[1]) + ",1", 1);
    ComposedFile file(cube.c);
    IGES_BodyTagHandle body(new IGES_BodyTag());
    body->addRoot(get_new_iges_entity(shell, file.scan));
    EXPECT_EQ(body->getNumberOfTrimFaces(), 1);
    IGES_BodyTagHandle none(new IGES_BodyTag());
    none->addRoot(get_new_iges_entity(bad, file.scan));
    EXPECT_TRUE(none->isEmpty());
    EXPECT_FALSE(none->IsSheetBody());
}

// Whether every coedge of the faces has a partner: the faces' tree is
// still hooked.
bool everyCoedgePartnered(const KIVODynamicArray<IGES_FaceTagHandle>& faces) {
    for (const IGES_FaceTagHandle& face : faces)
        for (const IGES_LoopTagHandle& loop : face->getLoops())
            for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges())
                if (!coedge->getPartner()) return false;
    return true;
}

// A shell that is a member of a group or of a part definition; as a root the
// same shell gives a sheet of its faces, closed or not.
TEST(SheetBody, AMemberShellIsASolidWhenItClosesAndChecksElseASheet) {
    struct Case {
        const char* name;
        int reversedFace, shuffledFace, missingFace;
        bool solid;
        int faces;
    };
    for (const Case& k : {Case{"closed", -1, -1, -1, true, 6}, Case{"a loop backwards", 2, -1, -1, false, 6},
                          Case{"a loop that does not chain", -1, 3, -1, false, 6},
                          Case{"open", -1, -1, 1, false, 5}}) {
        SCOPED_TRACE(k.name);
        CubeFile::Options o = Sheets::closed();
        o.reversedFace = k.reversedFace;
        o.shuffledFace = k.shuffledFace;
        o.missingFace = k.missingFace;
        o.noSolid = true;
        CubeFile cube(o);
        ComposedFile file(cube.c);
        const iges_entityHandle shell = get_new_iges_entity(cube.shell, file.scan);
        IGES_BodyTagHandle root(new IGES_BodyTag());
        root->addRoot(shell);
        EXPECT_FALSE(root->IsTopologyBody());
        EXPECT_EQ(root->getNumberOfTrimFaces(), k.faces);
        root->release();
        IGES_BodyTagHandle body(new IGES_BodyTag());
        body->addMember(shell);
        EXPECT_EQ(body->IsTopologyBody(), k.solid);
        EXPECT_EQ(body->IsSheetBody(), !k.solid);
        if (k.solid) {
            ASSERT_EQ(body->getNumberOfLumps(), 1);
            EXPECT_EQ(body->getFaces().Count(), k.faces);
            EXPECT_FALSE(body->isTopolBad());
            // The solid stands for the shell: its entity carries the shell's
            // number and holds the shell.
            ASSERT_EQ(body->getEnt().Count(), 1);
            const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(body->getEnt()[0]);
            ASSERT_TRUE(solid);
            EXPECT_EQ(solid->DE_line(), cube.shell);
            EXPECT_EQ(iges_entityHandle(solid->shell.get()), shell);
            EXPECT_FALSE(solid->get_xform());
        } else {
            ASSERT_EQ(body->getNumberOfTrimFaces(), k.faces);
            ASSERT_EQ(body->getEnt().Count(), k.faces);  // the faces 510
            EXPECT_EQ(body->getEnt()[0]->entity_id(), 510);
            // The faces were built together: a shell's edges are shared.
            EXPECT_EQ(body->getSheet()->getEdges().Count(), 12);
        }
        body->release();
    }
}

TEST(SheetBody, AMemberSolidThatFailsItsCheckIsOfferedAsTheSheetOfItsFaces) {
    CubeFile::Options o = Sheets::closed();
    o.reversedFace = 2;
    CubeFile cube(o);
    ComposedFile file(cube.c);
    IGES_BodyTagHandle body(new IGES_BodyTag());
    body->addMember(get_new_iges_entity(cube.solid, file.scan));
    EXPECT_FALSE(body->IsTopologyBody());
    EXPECT_FALSE(body->isTopolBad());
    ASSERT_EQ(body->getNumberOfTrimFaces(), 6);
    EXPECT_EQ(body->getTrimFaceAt(0)->getIGESEntity()->DE_line(), cube.faces[0]);
    // The failed solid stays behind the sheet, so its faces keep their
    // tree until the body is released.
    const KIVODynamicArray<IGES_FaceTagHandle> faces = body->getTrimFaces();
    EXPECT_TRUE(everyCoedgePartnered(faces));
    body->release();
    EXPECT_FALSE(everyCoedgePartnered(faces));
}

TEST(SheetBody, AFaceOfARootShellThatDoesNotBuildIsReported) {
    CubeFile::Options o = Sheets::closed();
    o.badSurfaceFace = 4;
    o.noSolid = true;
    CubeFile cube(o);
    ComposedFile file(cube.c);
    const long before = sink().lineCount();
    IGES_BodyTagHandle body(new IGES_BodyTag());
    body->addRoot(get_new_iges_entity(cube.shell, file.scan));
    EXPECT_EQ(body->getNumberOfTrimFaces(), 5);  // the shell no longer closes
    ASSERT_EQ(sink().lineCount(), before + 1);
    EXPECT_EQ(sink().lastLine(), "Entity failed to get converted. DE: " + std::to_string(cube.faces[4]));
    body->release();
}

// ---- The corpus ----

struct Roots {
    explicit Roots(const char* name) {
        const std::string path = vandu_test::corpusDir() + "/files/" + name;
        ok = api_iges_read(path.c_str(), 0, count, list) == 1;
    }
    bool ok = false;
    int count = 0;
    KIVODynamicArray<iges_entityHandle> list;
};

TEST(SheetBodyCorpus, EachTrimmedRootOfPruebaIsAOneFaceSheet) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    Roots roots("jepalza__prueba.igs");
    ASSERT_TRUE(roots.ok);
    int trimmed = 0;
    for (const iges_entityHandle& root : roots.list) {
        if (root->entity_id() != 144) continue;
        SCOPED_TRACE("DE " + std::to_string(root->DE_line()));
        ++trimmed;
        IGES_BodyTagHandle body(new IGES_BodyTag(root));
        EXPECT_EQ(body->getNumberOfTrimFaces(), 1);
        EXPECT_EQ(body->getIGESEntity(), root);
    }
    EXPECT_EQ(trimmed, 5);
}

TEST(SheetBodyCorpus, TheWingShellAndTheWigleyFaceKeepEveryFace) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    for (const char* name : {"tigl__D150WithGuides_wing.igs", "dealii__wigley.iges"}) {
        SCOPED_TRACE(name);
        Roots roots(name);
        ASSERT_TRUE(roots.ok);
        ASSERT_EQ(roots.list.Count(), 1);
        const iges_entityHandle root = roots.list[0];
        const int expected = root->entity_id() == 514 ? kivoHandleCast<iges_shell_514>(root)->faces.Count() : 1;
        IGES_BodyTagHandle body(new IGES_BodyTag());
        body->addRoot(root);
        EXPECT_TRUE(body->IsSheetBody());
        EXPECT_GT(expected, 0);
        EXPECT_EQ(body->getNumberOfTrimFaces(), expected);
    }
}

}  // namespace
