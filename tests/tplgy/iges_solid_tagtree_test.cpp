// The tag tree of composed cubes and of the corpus solids: lump, shells,
// faces, loops, coedges, shared edges and vertices, the solid transform, the
// faces a shell drops, and builds that end in an abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "kivo/base/gk_errmgr.h"
#include "support/brep_cube.h"
#include "support/host_run.h"
#include "support/scanned_file.h"
#include "support/tag_tree_dump.h"
#include "support/test_env.h"
#include "tplgy_support.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_edgelist_504.h"
#include "vandu_dat_ent/iges_face_510.h"
#include "vandu_dat_ent/iges_loop_508.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_solidbody.h"

namespace {

using vandu_test::CubeFile;

// Returned by value, so a test changes only its own copy of the options before composing a cube
// from it.
CubeFile::Options closedCube() { return vandu_test::closedCubeOptions(); }

// A lump built from a composed cube; unhooked at the end.
struct Built {
    // When the entity does not come back as a 186, solid stays null and so does lump. The
    // constructor reports nothing itself, so a test that wants a clear failure asserts on lump
    // first.
    explicit Built(const CubeFile::Options& o) : cube(o), file(cube.c) {
        solid = kivoHandleCast<iges_msbo_186>(get_new_iges_entity(cube.solid, file.scan));
        if (solid) lump = IGES_LumpTag::make(solid);
    }
    // Some tests unhook the lump themselves, so this may be the second unHook on the same lump,
    // and it has to stay harmless then.
    ~Built() {
        if (lump) lump->unHook();
    }
    // Members are constructed in the order they are declared, and file is built from cube.c, so
    // cube must stay above file.
    CubeFile cube;
    vandu_test::ComposedFile file;
    iges_msbo_186Handle solid;
    IGES_LumpTagHandle lump;
};

// The sink belongs to the one system instance and is shared by the tests, so its line count only
// means something as a difference between two readings.
KIVOStreamFormatter& sink() { return IGES_System::Instance.getSink(); }

TEST(SolidTagTree, TheClosedCubeBuildsWhole) {
    // Read before the build, so that the comparison near the end shows that building a sound cube
    // writes no line to the sink.
    const long lines = sink().lineCount();
    Built b(closedCube());
    ASSERT_TRUE(b.lump);
    ASSERT_EQ(b.lump->getNumberOfShells(), 1);
    // An index one past the last shell gives a null handle.
    EXPECT_FALSE(b.lump->getShellAt(1));
    const IGES_ShellTagHandle shell = b.lump->getShellAt(0);
    ASSERT_EQ(shell->getNumberOfFaces(), 6);
    EXPECT_EQ(shell->getLump(), b.lump);
    for (const IGES_FaceTagHandle& face : shell->getFaces()) {
        EXPECT_TRUE(face->isValidFace());
        EXPECT_TRUE(face->isForward());
        ASSERT_EQ(face->getNumberOfLoops(), 1);
        const IGES_LoopTagHandle loop = face->getLoopAt(0);
        EXPECT_EQ(loop->getFace(), face);
        EXPECT_TRUE(loop->isOuterLoop());
        EXPECT_TRUE(loop->isRingBuilt());
        EXPECT_EQ(loop->getTrimCrvPref(), Gk_Region::ModelSpace);
        EXPECT_FALSE(loop->getVertex());
        ASSERT_EQ(loop->getNumberOfCoedges(), 4);
        for (int i = 0; i < 4; ++i) {
            const IGES_CoedgeTagHandle c = loop->getCoedgeAt(i);
            EXPECT_EQ(c->getNext(), loop->getCoedgeAt((i + 1) % 4));
            // Adding 3 modulo 4 steps back by one without going negative: for i = 0 it gives
            // coedge 3, for i = 1 coedge 0.
            EXPECT_EQ(c->getPrevious(), loop->getCoedgeAt((i + 3) % 4));
            EXPECT_FALSE(c->getPCurve());
            // Head to tail through shared vertex tags.
            EXPECT_EQ(c->endVertex(), c->getNext()->startVertex());
        }
        EXPECT_EQ(face->getNumberOfEdges(), 4);
    }
    tplgy_test::expectClosed(shell);
    // The edges in the order the faces first name them.
    const KIVODynamicArray<IGES_EdgeTagHandle> edges = shell->getEdges();
    int k = 0;
    // The set tells the first use of an edge from the second. The six faces have 24 coedges over
    // 12 edges, so the insert succeeds 12 times, and k moves on only then.
    std::set<const IGES_EdgeTag*> seen;
    for (const IGES_FaceTagHandle& face : shell->getFaces())
        for (const IGES_CoedgeTagHandle& c : face->getLoopAt(0)->getCoedges())
            if (seen.insert(c->getEdge().get()).second) {
                EXPECT_EQ(edges[k++], c->getEdge());
            }
    EXPECT_EQ(sink().lineCount(), lines);
    // The shell handle keeps the shell alive past the unhooking, which makes it possible to see
    // that its link to the lump is gone. The destructor of Built unhooks the lump once more.
    b.lump->unHook();
    EXPECT_FALSE(shell->getLump());
}

TEST(SolidTagTree, TheSolidBodyListsEveryFaceOnce) {
    Built b(closedCube());
    // The body is made from the solid entity and not from b.lump. Its tags are reached through
    // getLumpAt and are let go by its own unHook at the end, while b lets go of its lump
    // separately.
    Iges_SolidBody body(iges_entityHandle(b.solid));
    ASSERT_EQ(body.getNumberOfLumps(), 1);
    const IGES_LumpTagHandle lump = body.getLumpAt(0);
    EXPECT_EQ(lump->getIGESEntity(), iges_entityHandle(b.solid));
    const KIVODynamicArray<IGES_FaceTagHandle> faces = body.getFaces();
    ASSERT_EQ(faces.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(faces[i], lump->getShellAt(0)->getFaceAt(i));
        // The directory line ties each tag to its entity, so this checks that the faces come in
        // the order in which the cube lists them, not only that there are six.
        EXPECT_EQ(faces[i]->getIGESEntity()->DE_line(), b.cube.faces[i]);
    }
    tplgy_test::expectClosed(lump->getShellAt(0));
    body.unHook();
}

TEST(SolidTagTree, TheDumpShowsTheWholeTree) {
    Built b(closedCube());
    const std::string dump = vandu_test::dumpTagTree(b.lump);
    // The bottom face runs 1, 4, 3, 2: edge 4 reversed first.
    EXPECT_NE(dump.find("lump shells=1\n shell faces=6\n  face F1 sense=1 edges=4\n"
                        "   loop L1 outer=1 ring=1 pref=1\n    coedge C1 sense=0 partner=C"),
              std::string::npos)
        << dump;
    // Three edges meet in every corner of a cube. A vertex tag that was not shared between the
    // edges would show a smaller count here.
    EXPECT_NE(dump.find("(0,0,0) edges=3"), std::string::npos) << dump;
}

TEST(SolidTagTree, AVoidShellSharesNoEdgeOrVertexWithTheOuterShell) {
    CubeFile::Options o = closedCube();
    o.voidShell = true;
    Built b(o);
    ASSERT_EQ(b.lump->getNumberOfShells(), 2);
    // Holds the addresses of edge tags and vertex tags together, hence the void pointers. Shell 0
    // has to be walked first: it fills the set that the tags of shell 1 are then looked up in.
    std::set<const void*> outer;
    for (int s = 0; s < 2; ++s) {
        const IGES_ShellTagHandle shell = b.lump->getShellAt(s);
        EXPECT_EQ(shell->getNumberOfFaces(), 6);
        tplgy_test::expectClosed(shell);
        for (const IGES_EdgeTagHandle& e : shell->getEdges())
            for (const void* tag : {static_cast<const void*>(e.get()), static_cast<const void*>(e->getStartVertex().get()),
                                    static_cast<const void*>(e->getEndVertex().get())}) {
                if (s == 0) {
                    outer.insert(tag);
                } else {
                    EXPECT_EQ(outer.count(tag), 0u);
                }
            }
    }
}

TEST(SolidTagTree, AnOrientationFlagOfZeroReversesThatFace) {
    CubeFile::Options o = closedCube();
    // The flags go by face index, so the single 0 at index 2 reverses the third face, and the
    // other five stay forward.
    o.faceFlags = {1, 1, 0, 1, 1, 1};
    Built b(o);
    const IGES_ShellTagHandle shell = b.lump->getShellAt(0);
    ASSERT_EQ(shell->getNumberOfFaces(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shell->getFaceAt(i)->isForward(), i != 2);
}

// Faces on surfaces of revolution from one sending system: a 510 face of
// Plintar 2003 or later is forward, one of an earlier Plintar reversed,
// whatever the shell says, and a face of another entity on such a surface is
// reversed. Faces on planes, and every face from another sender, keep the
// sense they were given.
TEST(SolidTagTree, PlintarSetsTheSenseOfFacesOnSurfacesOfRevolution) {
    struct Case {
        const char* native;
        bool plintar;
        bool forward;  // of the 510 on the 120 when plintar
    };
    const Case cases[] = {
        {"Plintar 2003", true, true},
        {"Plintar 2005", true, true},
        {"Plintar 2002", true, false},
        {"Composer native", false, false},
    };
    // Both flags run for each system, which separates the two rules: for Plintar the result must
    // be the same under 1 and 0, for the other sender it must follow the flag.
    for (const Case& k : cases)
        for (const int flag : {1, 0}) {
            SCOPED_TRACE(std::string(k.native) + ", 514 flag " + std::to_string(flag));
            CubeFile::Options o = closedCube();
            o.spunBottom = true;
            o.faceFlags = {flag, 1, 0, 1, 1, 1};
            CubeFile cube(o);
            cube.c.setGlobalParam(5, vandu_test::hollerith(k.native));
            // A 144 on the same surface of revolution as the bottom face, naming no trimming
            // curve. It gives the test a face on that surface whose entity is not a 510.
            cube.c.add(144, std::to_string(cube.spun) + ",0,0,0");
            vandu_test::TempDir dir;
            const std::string path = dir.file("spun.igs");
            // The file goes to disk and through the full read because the sender is known from the
            // global section. The id checked below is 3 for the three Plintar names and 0 for the
            // other.
            ASSERT_TRUE(vandu_test::writeFile(path, cube.c.build()));
            int count = 0;
            KIVODynamicArray<iges_entityHandle> roots;
            ASSERT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1);
            EXPECT_EQ(IGES_Def::sending_system_id, k.plintar ? 3 : 0);
            iges_msbo_186Handle solid;
            iges_entityHandle trimmed;
            // The solid and the loose 144 are both expected among the roots, in no particular
            // order, so they are picked by entity number.
            for (const iges_entityHandle& root : roots) {
                if (root->entity_id() == 186) solid = kivoHandleCast<iges_msbo_186>(root);
                if (root->entity_id() == 144) trimmed = root;
            }
            ASSERT_TRUE(solid);
            ASSERT_TRUE(trimmed);

            const IGES_LumpTagHandle lump = IGES_LumpTag::make(solid);
            const IGES_ShellTagHandle shell = lump->getShellAt(0);
            ASSERT_EQ(shell->getNumberOfFaces(), 6);
            const IGES_FaceTagHandle bottom = shell->getFaceAt(0);
            ASSERT_TRUE(bottom->getSurface());
            EXPECT_EQ(bottom->getSurface()->igesTypeId(), 7);
            // Plintar 2002 with flag 1 must give a reversed face, and Plintar 2003 with flag 0 a
            // forward one. Composer native gives forward for 1 and reversed for 0.
            EXPECT_EQ(bottom->isForward(), k.plintar ? k.forward : flag != 0);
            EXPECT_EQ(bottom->wrappedSurface()->isForward(), bottom->isForward());
            // The front face's flag is 0 in every file.
            for (int i = 1; i < 6; ++i) EXPECT_EQ(shell->getFaceAt(i)->isForward(), i != 2) << "face " << i;
            lump->unHook();

            // Built by hand with a sense of true and without a shell, so a reversed result can
            // only come from the sender rule. InitTrimFace has to run before the surface and the
            // sense are asked for.
            const IGES_FaceTagHandle face(new IGES_FaceTag(trimmed, true));
            face->InitTrimFace();
            EXPECT_TRUE(face->isValidFace());
            ASSERT_TRUE(face->getSurface());
            EXPECT_EQ(face->getSurface()->igesTypeId(), 7);
            // The year makes no difference here: 2003 and 2005 reverse this face as 2002 does,
            // unlike the 510 face above.
            EXPECT_EQ(face->isForward(), !k.plintar);
            face->unHook();
        }
}

TEST(SolidTagTree, AShellWithoutFaceEntriesHasNoFaces) {
    CubeFile::Options o = closedCube();
    o.emptyShell = true;
    Built b(o);
    ASSERT_EQ(b.lump->getNumberOfShells(), 1);
    const IGES_ShellTagHandle shell = b.lump->getShellAt(0);
    EXPECT_EQ(shell->getNumberOfFaces(), 0);
    // With no faces, getFace gives a null handle and getEdges an empty array.
    EXPECT_FALSE(shell->getFace());
    EXPECT_EQ(shell->getEdges().Count(), 0);
}

// The mend: a dropped face leaves the partner rings and the edges only it
// used, and nothing of it stays in the tree.
TEST(SolidTagTree, AFaceWithAnInvalidSurfaceIsWithdrawn) {
    CubeFile::Options o = closedCube();
    o.badSurfaceFace = 2;  // front: edges 1, 10, 5, 9
    Built b(o);
    const IGES_ShellTagHandle shell = b.lump->getShellAt(0);
    ASSERT_EQ(shell->getNumberOfFaces(), 5);
    // The faces after the dropped one move up by one place, so index 2 now holds what the cube
    // lists as face 3.
    EXPECT_EQ(shell->getFaceAt(2)->getIGESEntity()->DE_line(), b.cube.faces[3]);
    const KIVODynamicArray<IGES_EdgeTagHandle> edges = shell->getEdges();
    // All 12 edges remain, because each edge of the front face is also used by a neighbour. The
    // five kept faces have 20 coedges: 8 edges with two and 4 edges with one.
    EXPECT_EQ(edges.Count(), 12);
    int single = 0;
    for (const IGES_EdgeTagHandle& e : edges) {
        const int n = e->getNumberOfCoedges();
        EXPECT_TRUE(n == 1 || n == 2);
        if (n == 1) {
            ++single;
            // A coedge whose partner belonged to the dropped face must have no partner at all,
            // neither itself nor a coedge that has left the tree.
            EXPECT_FALSE(e->getCoedge()->getPartner());
        }
        for (const IGES_CoedgeTagHandle& c : e->getCoedges()) {
            ASSERT_TRUE(c->getFace());
            EXPECT_NE(c->getFace()->getIGESEntity()->DE_line(), b.cube.faces[2]);
        }
    }
    EXPECT_EQ(single, 4);
    // The edges of the gap reach their vertices, each still with three
    // edges: the vertices kept faces share were not unhooked.
    for (const IGES_EdgeTagHandle& e : edges) EXPECT_EQ(e->getStartVertex()->getNumberOfEdges(), 3);
}

TEST(SolidTagTree, TheLumpAnswersUntilUnhooked) {
    Built b(closedCube());
    const IGES_ShellTagHandle shell = b.lump->getShellAt(0);
    EXPECT_EQ(shell->getLump(), b.lump);
    b.lump->unHook();
    EXPECT_FALSE(shell->getLump());
    // The loops were unhooked with their coedges.
    const IGES_LoopTagHandle loop = shell->getFaceAt(0)->getLoopAt(0);
    // Unhooking cuts the links that point up and sideways, but the lists that point down stay
    // filled: the shell still gives its face, the face its loop, and the loop its four coedges.
    EXPECT_FALSE(loop->getFace());
    ASSERT_EQ(loop->getNumberOfCoedges(), 4);
    for (const IGES_CoedgeTagHandle& c : loop->getCoedges()) {
        EXPECT_FALSE(c->getLoop());
        EXPECT_FALSE(c->getNext());
        EXPECT_FALSE(c->getPrevious());
        EXPECT_FALSE(c->getPartner());
    }
}

// ---- Loops ----

IGES_LoopTagHandle loopOf(vandu_test::ComposedFile& file, int de) {
    // The loop is built without a face. Edge tags are found through lookups that are static in
    // IGES_ShellTag, so the callers empty these first and start without entries from an earlier
    // build.
    return IGES_LoopTag::make(get_new_iges_entity(de, file.scan), IGES_FaceTagHandle(), true);
}

TEST(SolidLoop, ALoopWithoutEntriesIsInvalid) {
    CubeFile cube(closedCube());
    // The entity must be added before the ComposedFile is made from cube.c, or the scan would not
    // contain it. The same order holds in the tests below.
    const int empty = cube.c.add(508, "0", 1, "00010000");
    vandu_test::ComposedFile file(cube.c);
    IGES_ShellTag::emptyLookups();
    const IGES_LoopTagHandle loop = loopOf(file, empty);
    EXPECT_FALSE(loop->isValidLoop());
    EXPECT_EQ(loop->getNumberOfCoedges(), 0);
    EXPECT_EQ(loop->getTrimCrvPref(), Gk_Region::NoPreference);
    EXPECT_FALSE(loop->isRingBuilt());
    EXPECT_FALSE(loop->isDegenerate());
    EXPECT_FALSE(loop->getVertex());
}

TEST(SolidLoop, OneEntryIsItsOwnNextAndPrevious) {
    CubeFile cube(closedCube());
    // The numbers after the count of 1 are the type (0, an edge), the 504 list, the edge's index
    // in it (3), the orientation (1) and the number of parameter curves (0). With no parameter
    // curves, the preference comes out as model space.
    const int one = cube.c.add(508, "1,0," + std::to_string(cube.edges) + ",3,1,0", 1, "00010000");
    vandu_test::ComposedFile file(cube.c);
    IGES_ShellTag::emptyLookups();
    const IGES_LoopTagHandle loop = loopOf(file, one);
    EXPECT_TRUE(loop->isValidLoop());
    ASSERT_EQ(loop->getNumberOfCoedges(), 1);
    const IGES_CoedgeTagHandle c = loop->getCoedgeAt(0);
    EXPECT_EQ(c->getNext(), c);
    EXPECT_EQ(c->getPrevious(), c);
    EXPECT_EQ(loop->getTrimCrvPref(), Gk_Region::ModelSpace);
    EXPECT_TRUE(loop->isRingBuilt());
    loop->unHook();
    IGES_ShellTag::emptyLookups();
}

TEST(SolidLoop, ReverseTurnsTheRingAndEverySense) {
    CubeFile cube(closedCube());
    const std::string list = std::to_string(cube.edges);
    // Edges 1 and 2 are used forward and edge 3 reversed. Mixed senses matter here: they show that
    // reverse flips each sense and does not set them all to one value.
    const int three = cube.c.add(508, "3,0," + list + ",1,1,0,0," + list + ",2,1,0,0," + list + ",3,0,0", 1, "00010000");
    vandu_test::ComposedFile file(cube.c);
    IGES_ShellTag::emptyLookups();
    const IGES_LoopTagHandle loop = loopOf(file, three);
    ASSERT_EQ(loop->getNumberOfCoedges(), 3);
    // The handles are taken before the reversal, so the checks below follow the same coedge
    // objects to their new places: a, b, c becomes c, b, a.
    const IGES_CoedgeTagHandle a = loop->getCoedgeAt(0), b = loop->getCoedgeAt(1), c = loop->getCoedgeAt(2);
    loop->reverse();
    EXPECT_EQ(loop->getCoedgeAt(0), c);
    EXPECT_EQ(loop->getCoedgeAt(1), b);
    EXPECT_EQ(loop->getCoedgeAt(2), a);
    EXPECT_TRUE(c->isForward());
    EXPECT_FALSE(b->isForward());
    EXPECT_FALSE(a->isForward());
    // The links must turn with the list. The ring ran a, b, c and back to a; now it runs c, b, a
    // and back to c.
    EXPECT_EQ(c->getNext(), b);
    EXPECT_EQ(b->getNext(), a);
    EXPECT_EQ(a->getNext(), c);
    EXPECT_EQ(c->getPrevious(), a);
    loop->unHook();
    EXPECT_FALSE(loop->getFace());
    EXPECT_EQ(loop->getNumberOfCoedges(), 3);
    // The handles still hold the coedges after the loop is unhooked, so their cleared links can be
    // read.
    for (const IGES_CoedgeTagHandle& x : {a, b, c}) {
        EXPECT_FALSE(x->getLoop());
        EXPECT_FALSE(x->getNext());
        EXPECT_FALSE(x->getPrevious());
    }
    IGES_ShellTag::emptyLookups();
}

// ---- Faces on the 510 road ----

struct FaceFile {
    CubeFile cube{closedCube()};
    // Adds a 510 with these parameters, composes the file again so that the scan has it, and
    // builds the face with empty lookups. The parameters are the surface, the number of loops, the
    // outer flag and then the loops. Call it once per FaceFile: file and made hold only the latest
    // result, and an earlier face would not be unhooked.
    IGES_FaceTagHandle face(const std::string& params) {
        const int de = cube.c.add(510, params, 1, "00010000");
        file.reset(new vandu_test::ComposedFile(cube.c));
        IGES_ShellTag::emptyLookups();
        IGES_FaceTagHandle f(new IGES_FaceTag(get_new_iges_entity(de, file->scan), true));
        f->InitTrimFace();
        made = f;
        return f;
    }
    // This runs before the members are destroyed, so the face is unhooked while its file and cube
    // still exist. Emptying the lookups keeps its edge tags from reaching the next test.
    ~FaceFile() {
        if (made) made->unHook();
        IGES_ShellTag::emptyLookups();
    }
    // Created only in face(), because the scan has to be made after the 510 is added.
    std::unique_ptr<vandu_test::ComposedFile> file;
    IGES_FaceTagHandle made;
};

TEST(SolidFace, AFaceWithoutLoopsIsInvalidAndKeepsItsSurface) {
    FaceFile f;
    // Zero loops with the outer flag set to 1: the flag alone does not make the face valid.
    const IGES_FaceTagHandle face = f.face(std::to_string(f.cube.planes[0]) + ",0,1");
    EXPECT_FALSE(face->isValidFace());
    EXPECT_TRUE(face->getSurface());
    EXPECT_EQ(face->getNumberOfEdges(), 0);
}

TEST(SolidFace, TheOuterFlagMarksOnlyTheFirstLoop) {
    for (int flag : {0, 1}) {
        FaceFile f;
        const std::string loops = std::to_string(f.cube.loops[0]) + "," + std::to_string(f.cube.loops[1]);
        const IGES_FaceTagHandle face = f.face(std::to_string(f.cube.planes[0]) + ",2," + std::to_string(flag) + "," + loops);
        ASSERT_EQ(face->getNumberOfLoops(), 2);
        EXPECT_EQ(face->getLoopAt(0)->isOuterLoop(), flag == 1);
        EXPECT_FALSE(face->getLoopAt(1)->isOuterLoop());
        // The two loops have no edge in common, so their four edges each add up to eight.
        EXPECT_EQ(face->getNumberOfEdges(), 8);
    }
}

TEST(SolidFace, AnEdgeSharedByTwoLoopsIsListedOnce) {
    FaceFile f;
    // A second loop entity over the bottom loop's four edges (one loop
    // entity listed twice is kept once).
    const std::string e = std::to_string(f.cube.edges);
    // Names the edges 4, 3, 2, 1, each reversed. The face then has eight coedges on four edges,
    // and the expected count of 4 shows that edges are told apart by their tag and not counted per
    // coedge.
    const int again = f.cube.c.add(508, "4,0," + e + ",4,0,0,0," + e + ",3,0,0,0," + e + ",2,0,0,0," + e + ",1,0,0", 1,
                                   "00010000");
    const IGES_FaceTagHandle face = f.face(std::to_string(f.cube.planes[0]) + ",2,1," +
                                           std::to_string(f.cube.loops[0]) + "," + std::to_string(again));
    EXPECT_EQ(face->getNumberOfLoops(), 2);
    EXPECT_EQ(face->getNumberOfEdges(), 4);
}

TEST(SolidFace, SpanAndWrappedSurface) {
    // A face that was never given an entity still answers getSpan, with a span of zero extent.
    IGES_FaceTagHandle bare(new IGES_FaceTag);
    const Gk_Span span = bare->getSpan();
    EXPECT_EQ(span.uDomain().start(), 0.0);
    EXPECT_EQ(span.uDomain().end(), 0.0);
    EXPECT_EQ(span.vDomain().end(), 0.0);
    FaceFile f;
    const IGES_FaceTagHandle face = f.face(std::to_string(f.cube.planes[0]) + ",1,1," + std::to_string(f.cube.loops[0]));
    // Changed after the face was built, so the wrapped surface must take the face's sense at the
    // time of the call. Each call makes a new wrapper over the base surface.
    face->setSense(false);
    const Gk_Surface3Handle one = face->wrappedSurface(), two = face->wrappedSurface();
    EXPECT_NE(one.get(), two.get());
    EXPECT_FALSE(one->isForward());
    EXPECT_EQ(one->getBase().get() != nullptr, true);
}

// ---- The transform ----

TEST(SolidTransform, EveryVertexEdgeAndFaceMovesOnce) {
    // The void gives a second shell, so the move is checked across the whole lump and not just in
    // its first shell.
    CubeFile::Options o = closedCube();
    o.voidShell = true;
    Built b(o);
    const KIVOPoint3D t(2, 3, 4);
    const IGES_FaceTagHandle face = b.lump->getShellAt(0)->getFaceAt(0);
    // Evaluated before the move, since the tag is changed in place. The same parameters must
    // afterwards give the same point shifted by t.
    const KIVOPoint3D before = face->getSurface()->eval(KIVOPoint2D(0.25, 0.5), nullptr);
    b.lump->apply(KIVOMorph3D(KIVOMorphOf<KIVOAffine3D, KIVOPoint3D>(t)));
    EXPECT_LT((face->getSurface()->eval(KIVOPoint2D(0.25, 0.5), nullptr) - (before + t)).Length(), 1e-9);
    for (const IGES_ShellTagHandle& shell : b.lump->getShells())
        for (const IGES_EdgeTagHandle& e : shell->getEdges()) {
            for (const IGES_VertexTagHandle& v : {e->getStartVertex(), e->getEndVertex()}) {
                // A vertex is reached from three edges and an edge from two faces, so a walk
                // without a guard would move them more than once. The corner (1, 0, 1) must end at
                // (3, 3, 5); moved twice it would be at (5, 6, 9) and fail the check below.
                const KIVOPoint3D p = v->getPoint();
                // Every cube corner has coordinates 0 or 1 before the move.
                for (int i = 0; i < 3; ++i) EXPECT_TRUE(p[i] == t[i] || p[i] == t[i] + 1) << p[i];
                // The point entity behind the tag has to move along with it, and the two must
                // agree exactly, not just within a tolerance.
                const iges_genpoint3Handle own = v->getIGESPoint();
                ASSERT_TRUE(own);
                EXPECT_EQ(KIVOPoint3D(own->x(), own->y(), own->z()), p);
            }
            // The curve must have moved with its vertices: its value at each end of the edge's
            // domain is compared with the vertex there.
            const Gk_Domain d = e->getDomain();
            const IGES_CurveTag* curve = IGES_CurveTag::getTagPointer(e->getCurve());
            ASSERT_TRUE(curve);
            EXPECT_LT((curve->eval(d.start(), nullptr) - e->getStartVertex()->getPoint()).Length(), 1e-9);
            EXPECT_LT((curve->eval(d.end(), nullptr) - e->getEndVertex()->getPoint()).Length(), 1e-9);
        }
}

TEST(SolidTransform, UniqueVertexPointsMoveOnlyWhileWriting) {
    for (int status : {0, 1}) {
        Built b(closedCube());
        // Fills the lists of unique edges and vertices before the lump is moved, so that apply
        // finds points in them. The assertion that follows keeps the test from reading an empty
        // list.
        b.solid->getUniqueEdges();
        b.solid->getUniqueVertices();
        ASSERT_GT(b.solid->unique_vertices.Count(), 0);
        const iges_genpoint3Handle p = b.solid->unique_vertices[0];
        const double x = p->x();
        // The status is a static that other tests also see, so it is put back directly after the
        // one call that needs it. No fatal assertion stands between the change and the restoring.
        const int saved = IGES_Def::current_status;
        IGES_Def::current_status = status;
        b.lump->apply(KIVOMorph3D(KIVOMorphOf<KIVOAffine3D, KIVOPoint3D>(KIVOPoint3D(5, 0, 0))));
        IGES_Def::current_status = saved;
        EXPECT_EQ(p->x(), status == 1 ? x + 5 : x);
    }
}

TEST(SolidTransform, AMirrorKeepsEverySense) {
    Built b(closedCube());
    const std::string before = vandu_test::dumpTagTree(b.lump);
    KIVOMorph3D mirror;
    // A scale of -1 in three dimensions reflects through the origin and has a negative
    // determinant, so it turns handedness without naming a mirror plane.
    mirror.setScale(-1.0);
    b.lump->apply(mirror);
    const std::string after = vandu_test::dumpTagTree(b.lump);
    // Positions change; every sense and link stays.
    auto senses = [](const std::string& s) { return s.substr(0, s.find("  vertices")); };
    EXPECT_EQ(senses(after), senses(before));
}

// The cube read as a file reads it, its solid's transform moved into its
// data first, with the front face on a plane of form 1 whose loop has
// parameter curves: each of them, taken through the map of the face's
// surface tag onto its kernel surface, lies on its edge's curve, whether or
// not the transform mirrors (a mirror makes the plane's frame right-handed
// again, which turns its v round).
TEST(SolidTransform, ParameterCurvesFollowTheirFaceUnderAMirror) {
    // Each transform is three rows of four numbers, a rotation row followed by its shift. In the
    // third case the last row 0, 0, -1, 2 takes z = 0 to 2 and leaves z = 1 in place. Form 1 goes
    // with the two transforms of determinant -1, form 0 with the others.
    const struct {
        const char* name;
        const char* transform;
        int form;
    } cases[] = {
        {"none", "", 0},
        {"mirror x -> -x", "-1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.", 1},
        {"mirror z -> 2 - z", "1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,-1.,2.", 1},
        {"quarter turn about z", "0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CubeFile::Options o = closedCube();
        o.framedFront = true;
        o.solidTransform = c.transform;
        o.solidTransformForm = c.form;
        CubeFile cube(o);
        vandu_test::ComposedFile file(cube.c);
        const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(get_new_iges_entity(cube.solid, file.scan));
        ASSERT_TRUE(solid);
        // Has to come before the lump is made, so that the tags are built from the moved data.
        solid->apply();
        // A fatal assertion returns from the test at once. This guard unhooks the lump on that
        // path too, and at the end of every case.
        struct Unhook {
            IGES_LumpTagHandle lump;
            ~Unhook() {
                if (lump) lump->unHook();
            }
        } built{IGES_LumpTag::make(solid)};
        ASSERT_TRUE(built.lump);
        ASSERT_EQ(built.lump->getNumberOfShells(), 1);
        const IGES_ShellTagHandle shell = built.lump->getShellAt(0);
        ASSERT_EQ(shell->getNumberOfFaces(), 6);
        const IGES_FaceTagHandle front = shell->getFaceAt(2);
        const iges_face_510* face = dynamic_cast<const iges_face_510*>(front->getIGESEntity().get());
        ASSERT_TRUE(face);
        ASSERT_EQ(face->DE_line(), cube.faces[2]);
        const IGES_SurfaceTagHandle surface = front->getSurface();
        ASSERT_TRUE(surface);
        // Takes the parameters written in the file to those of the kernel surface. Evaluating the
        // surface at the file's own parameters would miss any turn of the frame that the mirror
        // causes.
        const Gk_BiLinMap map = surface->getParamMap();
        ASSERT_EQ(face->loops.Count(), 1);
        const iges_loop_508Handle loop = face->loops[0];
        ASSERT_TRUE(loop);
        ASSERT_EQ(loop->count(), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const iges_508_dataHandle entry = loop->get_entry(i);
            ASSERT_TRUE(entry);
            ASSERT_TRUE(entry->edge_list);
            const iges_504_edgeHandle edge = entry->edge_list->get_edge(entry->index);
            ASSERT_TRUE(edge);
            ASSERT_TRUE(edge->start_list);
            ASSERT_TRUE(edge->end_list);
            const iges_genpoint3Handle start = edge->start_list->get_vertex(edge->start_index);
            const iges_genpoint3Handle end = edge->end_list->get_vertex(edge->end_index);
            ASSERT_TRUE(start);
            ASSERT_TRUE(end);
            ASSERT_EQ(entry->curves.Count(), 1);
            const iges_curveHandle pcurve = entry->curves[0].curve;
            ASSERT_TRUE(pcurve);
            // Every curve here is a line: model edges in space, from vertex
            // to vertex, parameter curves in (u, v).
            const iges_genpoint3 a = *start, b = *end;
            // Start is compared with start whatever the entry's orientation says, so the parameter
            // curve must run the way its edge runs, not the way the loop uses it.
            const iges_genpoint3 p = pcurve->getStartPoint(), q = pcurve->getEndPoint();
            // Both curves are straight and the surface is a plane, so equal fractions must meet.
            // The midpoint alone would also fit a curve running backwards; 0, 0.3 and 1 rule that
            // out.
            for (double f : {0.0, 0.3, 0.5, 1.0}) {
                const KIVOPoint2D uv(p.x() + f * (q.x() - p.x()), p.y() + f * (q.y() - p.y()));
                const KIVOPoint3D on = surface->eval(map.apply(uv), nullptr);
                const KIVOPoint3D model(a.x() + f * (b.x() - a.x()), a.y() + f * (b.y() - a.y()),
                                        a.z() + f * (b.z() - a.z()));
                EXPECT_LT((on - model).Length(), 1e-9)
                    << "at " << f << ": " << on.x() << " " << on.y() << " " << on.z();
            }
        }
    }
}

// ---- Aborts and edgeless coedges ----

CubeFile::Options pastList() {
    // A cube with a void in which one loop entry names an edge index beyond its edge list. The
    // build goes on and leaves a coedge without an edge.
    CubeFile::Options o = closedCube();
    o.voidShell = true;
    o.voidEdgePastList = true;
    return o;
}

TEST(SolidAbort, AnEdgelessCoedgeIsAssertedAndTheCubeTransforms) {
    // The record of asserts is static, so the count and the last entry would otherwise include
    // those of earlier tests.
    Gk_ErrMgr::clearAsserts();
    Built b(pastList());
    ASSERT_EQ(b.lump->getNumberOfShells(), 2);
    ASSERT_GE(Gk_ErrMgr::assertCount(), 1);
    // File and line pin down which assert is expected. As only the last one is kept here, a
    // different assert raised later in the build would fail the test too.
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 265);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "vandu_tplgy.m/src/iges_facetag");
    const IGES_ShellTagHandle voids = b.lump->getShellAt(1);
    // The entry with the bad index adds no edge to this face, so three remain. The shell still
    // lists 12, because the neighbouring face names the fourth edge with a good index.
    EXPECT_EQ(voids->getFaceAt(0)->getNumberOfEdges(), 3);
    EXPECT_EQ(voids->getEdges().Count(), 12);
    // No result is compared: the point is that apply gets past the coedge that has no edge.
    b.lump->apply(KIVOMorph3D(KIVOMorphOf<KIVOAffine3D, KIVOPoint3D>(KIVOPoint3D(1, 1, 1))));
}

TEST(SolidAbort, AnAbortLeavesTheLumpsConstruction) {
    CubeFile cube(pastList());
    vandu_test::ComposedFile file(cube.c);
    const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(get_new_iges_entity(cube.solid, file.scan));
    ASSERT_TRUE(solid);
    // Requested only after the solid has been read, so the exception has to come out of the making
    // of the lump.
    Gk_ErrMgr::requestAbort();
    EXPECT_THROW(IGES_LumpTag::make(solid), KIVOAbortException);
    // The request is static state and would stop the next build if it were left set.
    Gk_ErrMgr::clearAbort();
    // The exception skips the normal end of the build, so the shell's lookup must be emptied on
    // that path as well.
    EXPECT_EQ(IGES_ShellTag::edgeListMap().Count(), 0);
}

TEST(SolidAbort, AnAbortAfterSomePollsLeavesNothingBehind) {
    // Every poll count up to the one that lets the build finish.
    for (int polls = 0; polls < 40; ++polls) {
        // Each round composes and reads a new cube, so nothing a stopped build did to its entities
        // can affect the next poll count.
        CubeFile cube(pastList());
        vandu_test::ComposedFile file(cube.c);
        const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(get_new_iges_entity(cube.solid, file.scan));
        // A small count stops the build early and a larger one later, so the exception leaves from
        // different depths. Once the count exceeds the polls of a build, make returns and the lump
        // is unhooked in the normal way.
        Gk_ErrMgr::requestAbortAfter(polls);
        try {
            IGES_LumpTagHandle lump = IGES_LumpTag::make(solid);
            lump->unHook();
        } catch (const KIVOAbortException&) {
            EXPECT_EQ(IGES_ShellTag::edgeListMap().Count(), 0);
        }
        // Runs on both paths. A build that finished before its count ran out would otherwise hand
        // the pending request on to the next round.
        Gk_ErrMgr::clearAbort();
    }
}

// ---- The corpus ----

// For each shell, the distinct (504, index) pairs and 502 point objects that
// the 508 entries of its kept faces name, from the entities alone.
struct Census {
    // An edge is known by its list and its index in it, since one 504 holds many edges. The set
    // keeps an edge that two faces name from counting twice.
    std::set<std::pair<const void*, int>> edges;
    // Points are told apart by object and not by position: two point objects at the same place
    // count as two, as their vertex tags must.
    std::set<const void*> points;
};

Census censusOf(const IGES_ShellTagHandle& shell) {
    Census c;
    for (const IGES_FaceTagHandle& face : shell->getFaces()) {
        // The entity behind every face of the shell must be a 510, since its loops are read
        // straight from it.
        const auto f = kivoHandleCast<iges_face_510>(face->getIGESEntity());
        for (const iges_loop_508Handle& loop : f->loops)
            for (int i = 0; i < loop->count(); ++i) {
                const iges_508_dataHandle entry = loop->get_entry(i);
                // Type 0 is an edge entry. A 508 may also hold vertex entries, which name no edge
                // and so do not belong in the count.
                if (!entry || entry->type != 0 || !entry->edge_list) continue;
                const iges_504_edgeHandle edge = entry->edge_list->get_edge(entry->index);
                // An index the list cannot resolve adds nothing here, just as the tag tree gets no
                // edge from it.
                if (!edge) continue;
                c.edges.insert({entry->edge_list.get(), entry->index});
                // Vertex indices start at 1. With a list of 8, the indices 1 to 8 count; 0 and 9
                // are passed over and add no point.
                auto point = [&](const iges_vertlist_502Handle& list, int k) {
                    if (list && k >= 1 && k <= list->count()) c.points.insert(list->get_vertex(k).get());
                };
                point(edge->start_list, edge->start_index);
                point(edge->end_list, edge->end_index);
            }
    }
    return c;
}

// The lump of one solid against the census of its entities.
void checkLump(const iges_msbo_186Handle& solid) {
    IGES_LumpTagHandle lump = IGES_LumpTag::make(solid);
    // One outer shell plus one for each void.
    EXPECT_EQ(lump->getNumberOfShells(), 1 + solid->voids.Count());
    for (const IGES_ShellTagHandle& shell : lump->getShells()) {
        const Census c = censusOf(shell);
        EXPECT_EQ(shell->getEdges().Count(), static_cast<int>(c.edges.size()));
        std::set<const IGES_VertexTag*> vertices;
        for (const IGES_EdgeTagHandle& e : shell->getEdges())
            for (const IGES_VertexTagHandle& v : {e->getStartVertex(), e->getEndVertex()})
                if (v) vertices.insert(v.get());
        // Sizes are compared, which shows both faults of sharing: a point with two tags makes the
        // left side larger, two points merged into one tag make it smaller. Missing vertices were
        // left out above, as in the census.
        EXPECT_EQ(vertices.size(), c.points.size());
        // Every face entry whose face reads with a surface and loops comes in.
        int readable = 0;
        // Counts what should have survived from the entities alone: an entry with no face, with a
        // face that fails its validity check, or with a face without loops is not expected in the
        // tree.
        for (const iges_514_dataHandle& r : shell->getEnt()->faces)
            if (r && r->face && r->face->checkValidity() && r->face->loops.Count() > 0) ++readable;
        EXPECT_EQ(shell->getNumberOfFaces(), readable);
    }
    // The checks above do not end the function when they fail, so the lump is unhooked in that
    // case too.
    lump->unHook();
}

TEST(SolidTagTreeCorpus, EverySolidRootBuildsWhole) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    int solids = 0, files = 0;
    for (const std::string& name : vandu_test::corpusFiles()) {
        const std::string path = vandu_test::corpusDir() + "/files/" + name;
        int count = 0;
        KIVODynamicArray<iges_entityHandle> roots;
        // Files that do not read are passed over here, and the totals at the end show if one that
        // should read has dropped out.
        if (api_iges_read(path.c_str(), 0, count, roots) != 1) continue;
        bool any = false;
        for (const iges_entityHandle& root : roots) {
            const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(root);
            if (!solid) continue;
            SCOPED_TRACE(name + " DE " + std::to_string(solid->DE_line()));
            any = true;
            ++solids;
            checkLump(solid);
        }
        // Adds 1 for a file with at least one solid, however many it has.
        files += any;
    }
    // One file holds its solids in subfigures only: the next test.
    EXPECT_EQ(files, 7);
    EXPECT_EQ(solids, 8);
}

TEST(SolidTagTreeCorpus, EverySolidEntityBuildsWhole) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    int solids = 0, files = 0;
    for (const std::string& name : vandu_test::corpusFiles()) {
        vandu_test::ScannedFile file(vandu_test::readFile(vandu_test::corpusDir() + "/files/" + name));
        if (file.check() != 1) continue;
        iges_scan& scan = *file;
        bool any = false;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        // A directory entry takes two lines, so entries start at the odd numbers 1, 3, 5 and so
        // on.
        for (int de = 1; de < deLines; de += 2) {
            // The entity number is looked up first, so that only solids are built from the scan.
            if (get_entity_id(de, scan) != 186) continue;
            const iges_msbo_186Handle solid = kivoHandleCast<iges_msbo_186>(get_new_iges_entity(de, scan));
            // Unlike the test over the roots, this one leaves out solids that fail their validity
            // check.
            if (!solid || !solid->checkValidity()) continue;
            SCOPED_TRACE(name + " DE " + std::to_string(de));
            any = true;
            ++solids;
            checkLump(solid);
        }
        files += any;
    }
    EXPECT_EQ(files, 8);
    // More than the 8 found among the roots, because every 186 in the directory counts here,
    // including those that are reached only through another entity.
    EXPECT_EQ(solids, 18);
}

}  // namespace
