// The solid body on the composed cube and its faulty variants: the flat
// face and edge arrays against the tree they index, the topology check, two
// solids in one body, and the corpus solids.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "body_support.h"
#include "kivo/base/gk_errmgr.h"
#include "support/brep_cube.h"
#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_face_510.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using vandu_test::ComposedFile;
using vandu_test::CubeFile;

// A solid body made from a composed cube, unhooked at the end.
struct Solid {
    explicit Solid(const CubeFile::Options& o) : cube(o), file(cube.c) {
        body = Iges_SolidBodyHandle(new Iges_SolidBody(get_new_iges_entity(cube.solid, file.scan)));
        body->checkTopology();
    }
    ~Solid() { body->unHook(); }
    CubeFile cube;
    ComposedFile file;
    Iges_SolidBodyHandle body;
};

CubeFile::Options closed() {
    CubeFile::Options o;
    o.closed = true;
    return o;
}

TEST(SolidBody, TheClosedCubeHoldsItsTreeAndPassesTheCheck) {
    Solid s(closed());
    const Iges_SolidBody& b = *s.body;
    EXPECT_FALSE(b.isTopolBad());
    EXPECT_EQ(b.getNumberOfLumps(), 1);
    EXPECT_EQ(b.getNumEnt(), 1);
    ASSERT_EQ(b.getNumberOfFaces(), 6);
    ASSERT_EQ(b.getNumberOfEdges(), 12);
    EXPECT_EQ(b.getFaces().Count(), 6);
    EXPECT_EQ(b.getEdges().Count(), 12);
    // The walk by index is the shell's own order.
    const IGES_ShellTagHandle shell = b.getLumpAt(0)->getShellAt(0);
    const KIVODynamicArray<IGES_EdgeTagHandle> edges = shell->getEdges();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b.getFaceAt(i), shell->getFaceAt(i));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(b.getEdgeAt(i), edges[i]);
    EXPECT_FALSE(b.getFaceAt(6));
    EXPECT_FALSE(b.getEdgeAt(12));
    EXPECT_FALSE(b.getFaceAt(-1));
    EXPECT_FALSE(b.getEdgeAt(-1));
    EXPECT_FALSE(b.getLumpAt(1));
    IGES_BodyTagHandle tag(new IGES_BodyTag(get_new_iges_entity(s.cube.solid, s.file.scan)));
    body_test::expectUnitCubeBox(*tag);
}

struct Fault {
    const char* name;
    CubeFile::Options options;
};

CubeFile::Options variant(void (*change)(CubeFile::Options&)) {
    CubeFile::Options o = closed();
    change(o);
    return o;
}

class SolidBodyFault : public ::testing::TestWithParam<Fault> {};

TEST_P(SolidBodyFault, SetsTheFlag) {
    Solid s(GetParam().options);
    EXPECT_TRUE(s.body->isTopolBad());
    // A second check gives the same answer.
    s.body->checkTopology();
    EXPECT_TRUE(s.body->isTopolBad());
}

INSTANTIATE_TEST_SUITE_P(
    Cube, SolidBodyFault,
    ::testing::Values(Fault{"FaceMissing", variant([](CubeFile::Options& o) { o.missingFace = 3; })},
                      Fault{"EdgeOfThreeCoedges", variant([](CubeFile::Options& o) { o.bottomTwice = true; })},
                      Fault{"SameSense", variant([](CubeFile::Options& o) { o.reversedFace = 4; })},
                      Fault{"LoopOutOfOrder", variant([](CubeFile::Options& o) { o.shuffledFace = 2; })},
                      Fault{"EveryEntryForward", CubeFile::Options()}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// The cycle of one face of a solid: where each coedge starts, in loop order.
std::string loopCycle(const Iges_SolidBody& body, int face) {
    std::string cycle;
    for (const IGES_CoedgeTagHandle& c : body.getFaceAt(face)->getLoops()[0]->getCoedges()) {
        const KIVOPoint3D p = c->startVertex()->getPoint();
        cycle += "(" + std::to_string(p.x()) + " " + std::to_string(p.y()) + " " + std::to_string(p.z()) + ")";
    }
    return cycle;
}

TEST(SolidBody, LoopsWrittenAboutTheSurfaceNormalOfAReversedFaceAreTurnedRound) {
    struct Case {
        const char* name;
        int flag;           // the 514 flag of the back face
        bool loopReversed;  // its loop runs against the outward cycle
        bool bad;
        bool turned;        // its loop holds the outward cycle after the check
    };
    for (const Case& k : {Case{"reversed face, loop about the surface normal", 0, true, false, true},
                          Case{"reversed face, loop about the face normal", 0, false, false, false},
                          Case{"kept face, loop against the cycle", 1, true, true, false}}) {
        SCOPED_TRACE(k.name);
        CubeFile::Options o = closed();
        o.faceFlags = {1, 1, 1, 1, k.flag, 1};
        if (k.loopReversed) o.reversedFace = 4;
        Solid s(o);
        Solid outward(closed());
        EXPECT_EQ(s.body->isTopolBad(), k.bad);
        EXPECT_EQ(loopCycle(*s.body, 4) == loopCycle(*outward.body, 4), !k.loopReversed || k.turned);
        // The other faces keep their loops.
        for (int f : {0, 1, 2, 3, 5}) EXPECT_EQ(loopCycle(*s.body, f), loopCycle(*outward.body, f)) << f;
        // A second check changes nothing.
        const std::string before = loopCycle(*s.body, 4);
        s.body->checkTopology();
        EXPECT_EQ(s.body->isTopolBad(), k.bad);
        EXPECT_EQ(loopCycle(*s.body, 4), before);
    }
}

// The volume that the loops of a flat-faced solid enclose, each loop the
// polygon of its coedges' start vertices: the full volume when every loop
// runs counter-clockwise about the outward side of its face.
double enclosedVolume(const Iges_SolidBody& body) {
    double six = 0;
    for (const IGES_FaceTagHandle& face : body.getFaces())
        for (const IGES_LoopTagHandle& loop : face->getLoops()) {
            const KIVODynamicArray<IGES_CoedgeTagHandle> coedges = loop->getCoedges();
            if (coedges.Count() < 3) continue;
            const KIVOPoint3D a = coedges[0]->startVertex()->getPoint();
            for (int i = 1; i + 1 < coedges.Count(); ++i) {
                const KIVOPoint3D b = coedges[i]->startVertex()->getPoint();
                const KIVOPoint3D c = coedges[i + 1]->startVertex()->getPoint();
                six += a.x() * (b.y() * c.z() - b.z() * c.y()) - a.y() * (b.x() * c.z() - b.z() * c.x()) +
                       a.z() * (b.x() * c.y() - b.y() * c.x());
            }
        }
    return six / 6;
}

// A writer that lists some edges' vertices the other way round from their
// lines, while the loops' flags fit the lines: the vertices are taken in the
// lines' order, so the loops chain and the solid stands, the whole cube.
TEST(SolidBody, EdgeVerticesListedAgainstTheirLinesAreTakenInTheLinesOrder) {
    CubeFile::Options o = closed();
    o.size = 250;
    o.edgesListedBackwards = {1, 2, 3, 4, 11, 12};
    Solid s(o);
    EXPECT_FALSE(s.body->isTopolBad()) << s.body->topolFaultText();
    EXPECT_STREQ(s.body->topolFaultText(), "");
    EXPECT_NEAR(enclosedVolume(*s.body), 250.0 * 250.0 * 250.0, 1e-3);
    // Every edge runs from the start of its line to its end.
    const KIVODynamicArray<IGES_EdgeTagHandle> edges = s.body->getEdges();
    ASSERT_EQ(edges.Count(), 12);
    int alongTheirLines = 0;
    for (const IGES_EdgeTagHandle& edge : edges) {
        const KIVOPoint3D from = edge->getStartVertex()->getPoint();
        const KIVOPoint3D to = edge->getEndVertex()->getPoint();
        for (const auto& e : CubeFile::kEdges) {
            const double* a = CubeFile::kVertices[e[0] - 1];
            const double* b = CubeFile::kVertices[e[1] - 1];
            alongTheirLines += from == KIVOPoint3D(250 * a[0], 250 * a[1], 250 * a[2]) &&
                               to == KIVOPoint3D(250 * b[0], 250 * b[1], 250 * b[2]);
        }
    }
    EXPECT_EQ(alongTheirLines, 12);
}

// The reason a failing check gives names its first failing test and the
// face where it failed; a passing check gives none.
TEST(SolidBody, AFailedCheckSaysWhyAndWhere) {
    struct Case {
        const char* name;
        CubeFile::Options options;
        const char* text;
    };
    const Case cases[] = {
        {"face missing", variant([](CubeFile::Options& o) { o.missingFace = 3; }), "an edge has one coedge only"},
        {"edge of three coedges", variant([](CubeFile::Options& o) { o.bottomTwice = true; }),
         "an edge is shared by more than two coedges"},
        {"same sense", variant([](CubeFile::Options& o) { o.reversedFace = 4; }),
         "the two coedges of an edge run the same way"},
        {"loop out of order", variant([](CubeFile::Options& o) { o.shuffledFace = 2; }),
         "the coedges of a loop do not join end to start"},
        {"closed", closed(), ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Solid s(k.options);
        EXPECT_STREQ(s.body->topolFaultText(), k.text);
        if (*k.text) {
            // The face named is one of the cube's 510s.
            const std::vector<int>& faces = s.cube.faces;
            EXPECT_NE(std::find(faces.begin(), faces.end(), s.body->topolFaultFace()), faces.end())
                << s.body->topolFaultFace();
        } else {
            EXPECT_EQ(s.body->topolFaultFace(), 0);
        }
    }
}

TEST(SolidBody, ReversedFacesWhoseTurnDoesNotMendTheSolidKeepTheirLoops) {
    // The back face is reversed and its loop runs against the cycle, but the
    // shell also misses a face: turning the loop cannot make the solid pass,
    // so it is turned back.
    CubeFile::Options o = closed();
    o.faceFlags = {1, 1, 1, 1, 0};
    o.reversedFace = 4;
    o.missingFace = 5;
    Solid s(o);
    EXPECT_TRUE(s.body->isTopolBad());
    CubeFile::Options plain = closed();
    plain.reversedFace = 4;
    Solid unturned(plain);
    EXPECT_EQ(loopCycle(*s.body, 4), loopCycle(*unturned.body, 4));
}

TEST(SolidBody, TheThirdCoedgeSetsTheFlagWhereverItsFaceComes) {
    // The extra face first in the shell: the flag does not hang on the
    // order in which the faces are visited.
    CubeFile::Options o = closed();
    o.bottomTwice = true;
    o.missingFace = 0;
    Solid s(o);
    EXPECT_EQ(s.body->getNumberOfFaces(), 6);
    EXPECT_FALSE(s.body->isTopolBad());
    o.missingFace = -1;
    Solid three(o);
    EXPECT_EQ(three.body->getNumberOfFaces(), 7);
    EXPECT_TRUE(three.body->isTopolBad());
}

TEST(SolidBody, ASecondSolidJoinsTheFlatArraysUnchecked) {
    CubeFile cube(closed());
    const int second = cube.c.add(186, std::to_string(cube.shell) + ",1,0");
    ComposedFile file(cube.c);
    const iges_entityHandle first = get_new_iges_entity(cube.solid, file.scan);
    Iges_SolidBodyHandle body(new Iges_SolidBody(first));
    body->checkTopology();
    body->addLump(get_new_iges_entity(second, file.scan));
    EXPECT_EQ(body->getNumberOfLumps(), 2);
    EXPECT_EQ(body->getNumEnt(), 2);
    EXPECT_EQ(body->getNumberOfFaces(), 12);
    EXPECT_EQ(body->getNumberOfEdges(), 24);
    EXPECT_EQ(body->getFaces().Count(), 12);
    EXPECT_EQ(body->getEdges().Count(), 24);
    EXPECT_EQ(body->getFaceAt(6), body->getLumpAt(1)->getShellAt(0)->getFaceAt(0));
    EXPECT_EQ(body->getEdgeAt(12), body->getLumpAt(1)->getShellAt(0)->getEdges()[0]);
    EXPECT_FALSE(body->getEdgeAt(24));
    EXPECT_EQ(body->getIGESInfo(1), first->getIGESInfo());
    body->unHook();
}

TEST(SolidBody, AVoidOverTheSameFacesCountsThemTwiceAndListsThemOnce) {
    CubeFile::Options o = closed();
    o.voidShell = true;
    Solid s(o);
    ASSERT_EQ(s.body->getLumpAt(0)->getNumberOfShells(), 2);
    const int shellFaces = s.body->getLumpAt(0)->getShellAt(1)->getNumberOfFaces();
    EXPECT_EQ(s.body->getNumberOfFaces(), 6 + shellFaces);
    EXPECT_EQ(s.body->getFaceAt(6), s.body->getLumpAt(0)->getShellAt(1)->getFaceAt(0));
}

// The ball of the host fixtures with its poles as vertex entries of the loop
// (pole, meridian, pole, meridian), scanned; `southPole` is the vertex-list
// index of the south pole entry.
struct Ball {
    explicit Ball(int southPole = 2, bool southPointListedTwice = false)
        : file(vandu_test::wholeSphereSolidIges(southPole, southPointListedTwice)) {
        EXPECT_EQ(file.check(), 1);
        vandu_test::forEachEntry(*file, [this](int de, int type) {
            if (type == 186) solid = de;
        });
    }
    vandu_test::ScannedFile file;
    int solid = 0;
};

TEST(SolidBody, ThePolesOfALoopStandAtTheirVerticesAndTheBallPassesTheCheck) {
    Ball ball;
    Gk_ErrMgr::clearAsserts();
    Iges_SolidBodyHandle body(new Iges_SolidBody(get_new_iges_entity(ball.solid, *ball.file)));
    body->checkTopology();
    EXPECT_FALSE(body->isTopolBad());
    // A pole is no fault: collecting the face's edges passes over it.
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
    EXPECT_TRUE(body->getFaceAt(0)->getLoops()[0]->getCoedges()[0]->isPole());
    ASSERT_EQ(body->getNumberOfFaces(), 1);
    const KIVODynamicArray<IGES_CoedgeTagHandle> coedges = body->getFaceAt(0)->getLoops()[0]->getCoedges();
    ASSERT_EQ(coedges.Count(), 4);
    ASSERT_EQ(body->getEdges().Count(), 1);
    const IGES_EdgeTagHandle seam = body->getEdges()[0];
    // The poles have no edge; each stands at the vertex the seam ends at.
    EXPECT_FALSE(coedges[0]->getEdge());
    EXPECT_FALSE(coedges[2]->getEdge());
    EXPECT_EQ(coedges[0]->startVertex(), seam->getStartVertex());
    EXPECT_EQ(coedges[0]->endVertex(), seam->getStartVertex());
    EXPECT_EQ(coedges[2]->startVertex(), seam->getEndVertex());
    EXPECT_EQ(coedges[0]->startVertex()->getPoint().z(), 20.0);
    EXPECT_EQ(coedges[2]->startVertex()->getPoint().z(), -20.0);
    // The vertex lists the seam alone, once.
    EXPECT_EQ(seam->getEndVertex()->getNumberOfEdges(), 1);
    body->unHook();
}

TEST(SolidBody, APoleOutsideItsVertexListHasNoVertexAndFailsTheCheck) {
    Ball ball(3);
    Gk_ErrMgr::clearAsserts();
    Iges_SolidBodyHandle body(new Iges_SolidBody(get_new_iges_entity(ball.solid, *ball.file)));
    body->checkTopology();
    EXPECT_TRUE(body->isTopolBad());
    const KIVODynamicArray<IGES_CoedgeTagHandle> coedges = body->getFaceAt(0)->getLoops()[0]->getCoedges();
    ASSERT_EQ(coedges.Count(), 4);
    EXPECT_FALSE(coedges[2]->startVertex());
    // A vertex entry that names no vertex is a coedge with nothing: the one
    // assertion of the edge collection, for it alone.
    EXPECT_FALSE(coedges[2]->isPole());
    EXPECT_TRUE(coedges[0]->isPole());
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 1);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 265);
    body->unHook();
}

// A pole moves with its solid, once: the one that stands at the seam's end
// vertex and the one whose vertex-list point is its own (a vertex no edge
// ends at) alike, by a scale and by a translation.
TEST(SolidBody, PolesMoveWithTheSolidOnce) {
    struct Case {
        const char* what;
        bool ownPoint;
        double scale;
        KIVOPoint3D shift;
    };
    const Case cases[] = {
        {"shared, scaled", false, 2.0, KIVOPoint3D(0, 0, 0)},
        {"own point, scaled", true, 2.0, KIVOPoint3D(0, 0, 0)},
        {"shared, moved", false, 1.0, KIVOPoint3D(1, 2, 3)},
        {"own point, moved", true, 1.0, KIVOPoint3D(1, 2, 3)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Ball ball(k.ownPoint ? 3 : 2, k.ownPoint);
        Iges_SolidBodyHandle body(new Iges_SolidBody(get_new_iges_entity(ball.solid, *ball.file)));
        ASSERT_EQ(body->getNumberOfFaces(), 1);
        const KIVODynamicArray<IGES_CoedgeTagHandle> coedges = body->getFaceAt(0)->getLoops()[0]->getCoedges();
        ASSERT_EQ(coedges.Count(), 4);
        ASSERT_TRUE(coedges[0]->isPole());
        ASSERT_TRUE(coedges[2]->isPole());
        ASSERT_EQ(body->getEdges().Count(), 1);
        const IGES_EdgeTagHandle seam = body->getEdges()[0];
        const IGES_VertexTagHandle south = coedges[2]->startVertex();
        ASSERT_TRUE(south);
        EXPECT_EQ(south == seam->getEndVertex(), !k.ownPoint);
        KIVOMorph3D morph{KIVOMorphOf<KIVOAffine3D, KIVOPoint3D>(k.shift)};
        morph.setScale(k.scale);
        body->apply(morph);
        const KIVOPoint3D want = KIVOPoint3D(0, 0, -20 * k.scale) + k.shift;
        for (const IGES_VertexTagHandle& v : {south, seam->getEndVertex()}) {
            EXPECT_LT((v->getPoint() - want).Length(), 1e-9) << v->getPoint().z();
            const iges_genpoint3Handle own = v->getIGESPoint();
            ASSERT_TRUE(own);
            EXPECT_LT((KIVOPoint3D(own->x(), own->y(), own->z()) - want).Length(), 1e-9);
        }
        EXPECT_LT((coedges[0]->startVertex()->getPoint() - (KIVOPoint3D(0, 0, 20 * k.scale) + k.shift)).Length(), 1e-9);
        body->unHook();
    }
}

// ---- The corpus ----

TEST(SolidBodyCorpus, SolidsOfFourSendersPassTheCheck) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    // The cube of one sender, the spinner of another, the box (faces the
    // shell reverses, loops about the surface's normal) and the ball (poles
    // as vertex entries) of a third, and a solid whose reversed faces have
    // loops about their own normals.
    for (const char* name :
         {"oij__Cube_10x10.igs", "fa93__Spinner.igs", "aocx__result_export_multi.iges", "occt__occ22470.igs"}) {
        SCOPED_TRACE(name);
        const std::string path = vandu_test::corpusDir() + "/files/" + name;
        int count = 0;
        KIVODynamicArray<iges_entityHandle> roots;
        Gk_ErrMgr::clearAsserts();
        ASSERT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1);
        int solids = 0;
        for (const iges_entityHandle& root : roots) {
            if (root->entity_id() != 186) continue;
            ++solids;
            IGES_BodyTagHandle body(new IGES_BodyTag(root));
            ASSERT_TRUE(body->IsTopologyBody());
            EXPECT_FALSE(body->isTopolBad());
            EXPECT_GT(body->getNumberOfFaces(), 0);
            EXPECT_EQ(body->getFaces().Count(), body->getNumberOfFaces());
            EXPECT_EQ(body->getEdges().Count(), body->getNumberOfEdges());
        }
        EXPECT_GT(solids, 0);
        // The ball's poles among them: nothing asserts.
        EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
    }
}

}  // namespace

namespace {

// ---- Repeated members ----

TEST(SolidBody, AShellListingOneFaceTenThousandTimesHasOneFace) {
    CubeFile cube(closed());
    std::string params = "10000";
    for (int i = 0; i < 10000; ++i) params += "," + std::to_string(cube.faces[0]) + ",1";
    const int shell = cube.c.add(514, params, 1, "00010000");
    const int solid = cube.c.add(186, std::to_string(shell) + ",1,0");
    ComposedFile file(cube.c);
    const iges_entityHandle entity = get_new_iges_entity(solid, file.scan);
    const iges_msbo_186Handle msbo = kivoHandleCast<iges_msbo_186>(entity);
    ASSERT_TRUE(msbo);
    EXPECT_EQ(msbo->shell->faces.Count(), 1);
    IGES_BodyTagHandle body(new IGES_BodyTag(entity));
    EXPECT_EQ(body->getNumberOfFaces(), 1);
    EXPECT_EQ(body->getNumberOfEdges(), 4);
}

TEST(SolidBody, AFaceListingOneLoopManyTimesHasOneLoop) {
    CubeFile cube(closed());
    std::string params = std::to_string(cube.planes[0]) + ",1000,1";
    for (int i = 0; i < 1000; ++i) params += "," + std::to_string(cube.loops[0]);
    const int face = cube.c.add(510, params, 1, "00010000");
    // A second, distinct loop after the repeats stays.
    const int twice = cube.c.add(510, std::to_string(cube.planes[0]) + ",3,1," + std::to_string(cube.loops[0]) + "," +
                                          std::to_string(cube.loops[1]) + "," + std::to_string(cube.loops[0]),
                                 1, "00010000");
    ComposedFile file(cube.c);
    const iges_face_510Handle one = kivoHandleCast<iges_face_510>(get_new_iges_entity(face, file.scan));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->loops.Count(), 1);
    EXPECT_EQ(one->outer_flag, 1);
    const iges_face_510Handle two = kivoHandleCast<iges_face_510>(get_new_iges_entity(twice, file.scan));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->loops.Count(), 2);
}

}  // namespace
