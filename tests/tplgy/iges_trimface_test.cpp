// Faces of trimmed surfaces 144 and bounded surfaces 143: their loops, their
// validity, the sense of one sender, and the simplification permit (of
// faces 510 too).
#include <gtest/gtest.h>

#include <string>

#include "kivo/base/kivo_hash.h"
#include "support/host_run.h"
#include "support/test_env.h"
#include "tplgy/trim_support.h"
#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"

namespace {

using trim_test::Scene;
using trim_test::isRing;

using trim_test::de;

using Built = trim_test::BuiltFace;

// Squares on the unit patch as 142s: the outer one 0.1..0.9, holes inside
// it, a boundary above the surface.
struct Boundaries {
    // The patch goes into the scene first, since the boundaries and faces below name it by its
    // number. The scene is held by reference and must outlive this struct.
    explicit Boundaries(Scene& s) : s(s) { patch = s.patch(); }
    // A square of side d at (x, y), in model space and in parameters.
    int square(double x, double y, double d, double z = 0.0) {
        // The sides run head to tail from (x, y) back to it. Only these model curves take z, so
        // square(0.1, 0.1, 0.8, 200.0) lifts them off the patch while the parameter curves stay
        // inside it.
        const int c = s.composite({s.line3(x, y, z, x + d, y, z), s.line3(x + d, y, z, x + d, y + d, z),
                                   s.line3(x + d, y + d, z, x, y + d, z), s.line3(x, y + d, z, x, y, z)});
        const int b = s.composite({s.line(x, y, x + d, y), s.line(x + d, y, x + d, y + d),
                                   s.line(x + d, y + d, x, y + d), s.line(x, y + d, x, y)});
        return s.c.add(142, "1," + de(patch) + "," + de(b) + "," + de(c) + ",1");
    }
    // A model-space square only.
    int modelSquare(double x, double y, double d) {
        const int c = s.composite({s.line(x, y, x + d, y), s.line(x + d, y, x + d, y + d),
                                   s.line(x + d, y + d, x, y + d), s.line(x, y + d, x, y)});
        // The 0 in place of the parameter curve means there is none, and the closing 2 prefers the
        // model curve where square() closes with 1.
        return s.c.add(142, "1," + de(patch) + ",0," + de(c) + ",2");
    }
    int trimmed(int outer, const std::vector<int>& inners) {
        // An outer of 0 means no outer boundary and turns the flag to 0. trimmed(0, {h1, h2})
        // gives the patch, 0, 2, 0, h1, h2; the count of inners goes through de() like the entity
        // numbers.
        std::string p = de(patch) + "," + (outer ? "1," : "0,") + de(static_cast<int>(inners.size())) + "," + de(outer);
        for (int i : inners) p += "," + de(i);
        return s.c.add(144, p);
    }
    Scene& s;
    int patch;
};

TEST(TrimmedFace, WithoutOuterBoundaryTheNaturalBoundaryComesFirst) {
    Scene s;
    Boundaries b(s);
    const int hole1 = b.square(0.2, 0.2, 0.1), hole2 = b.square(0.6, 0.6, 0.1);
    const int face = b.trimmed(0, {hole1, hole2});
    s.read();
    Built f(s.entity(face));
    ASSERT_TRUE(f.face->isValidFace());
    ASSERT_EQ(f.face->getNumberOfLoops(), 3);
    EXPECT_EQ(f.face->getLoopAt(0)->getNumberOfCoedges(), 4);
    // A loop made from the surface's own sides has no entity behind it, which tells it from the
    // two read from the file.
    EXPECT_FALSE(f.face->getLoopAt(0)->getEnt());
    for (int i = 1; i < 3; ++i) {
        EXPECT_FALSE(f.face->getLoopAt(i)->isOuterLoop());
        EXPECT_EQ(f.face->getLoopAt(i)->getNumberOfCoedges(), 4);
    }
    for (const IGES_LoopTagHandle& loop : f.face->getLoops()) EXPECT_TRUE(isRing(loop));
    EXPECT_EQ(f.face->getNumberOfEdges(), 12);
}

TEST(TrimmedFace, AnInvalidOuterLoopMakesTheFaceInvalidAndKeepsEveryLoop) {
    IGES_OptionDoc::initialize();
    // The screen rejects loops only while this option is on; initialize() comes first because it
    // registers the option that is reached through the pointer here.
    IGES_OptionDoc::IgnoreInvalidfaces->SetValue(true);
    Scene s;
    Boundaries b(s);
    // Curves 200 above the spline surface: the screen rejects the loop.
    const int outer = b.square(0.1, 0.1, 0.8, 200.0), hole = b.square(0.2, 0.2, 0.1);
    const int face = b.trimmed(outer, {hole});
    s.read();
    Built f(s.entity(face));
    EXPECT_FALSE(f.face->isValidFace());
    // The rejected outer loop keeps its place at 0, and the hole is still built and valid after
    // it, so positions do not shift.
    ASSERT_EQ(f.face->getNumberOfLoops(), 2);
    EXPECT_FALSE(f.face->getLoopAt(0)->isValidLoop());
    EXPECT_TRUE(f.face->getLoopAt(0)->isOuterLoop());
    EXPECT_TRUE(f.face->getLoopAt(1)->isValidLoop());
}

TEST(TrimmedFace, AnOuterBoundaryAndAHole) {
    Scene s;
    Boundaries b(s);
    const int outer = b.square(0.1, 0.1, 0.8), hole = b.square(0.4, 0.4, 0.2);
    const int face = b.trimmed(outer, {hole});
    s.read();
    Built f(s.entity(face));
    ASSERT_TRUE(f.face->isValidFace());
    ASSERT_EQ(f.face->getNumberOfLoops(), 2);
    EXPECT_TRUE(f.face->getLoopAt(0)->isOuterLoop());
    EXPECT_FALSE(f.face->getLoopAt(1)->isOuterLoop());
    EXPECT_EQ(f.face->getNumberOfEdges(), 8);
}

// A face collects each edge once, in the order of its coedges, whether it
// looks through the few it has or keeps a hash of the many.
TEST(TrimmedFace, EdgesInTheOrderOfTheirCoedgesFewOrMany) {
    // One hole gives 8 edges and nine give 40, one case for each way of looking an edge up.
    for (int holes : {1, 9}) {
        SCOPED_TRACE(holes);
        Scene s;
        Boundaries b(s);
        const int outer = b.square(0.1, 0.1, 0.8);
        std::vector<int> inners;
        // Holes on a grid of three columns, 0.25 apart and 0.1 wide, so none touch. k = 5 gives
        // column 2, row 1, at (0.65, 0.4); the last one ends at 0.75, inside the outer square's
        // 0.9.
        for (int k = 0; k < holes; ++k) inners.push_back(b.square(0.15 + 0.25 * (k % 3), 0.15 + 0.25 * (k / 3), 0.1));
        const int face = b.trimmed(outer, inners);
        s.read();
        Built f(s.entity(face));
        ASSERT_TRUE(f.face->isValidFace());
        KIVODynamicArray<IGES_EdgeTagHandle> expected;
        for (const IGES_LoopTagHandle& loop : f.face->getLoops())
            for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges()) expected.AddUnique(coedge->getEdge());
        ASSERT_EQ(expected.Count(), 4 * (holes + 1));
        ASSERT_EQ(f.face->getNumberOfEdges(), expected.Count());
        for (int i = 0; i < expected.Count(); ++i) EXPECT_EQ(f.face->getEdgeAt(i), expected[i]) << i;
    }
}

TEST(TrimmedFace, PlintarReversesA144OnASurfaceOfRevolution) {
    Scene s;
    const int axis = s.line3(0, 0, 0, 0, 0, 1), profile = s.line3(1, 0, 0, 2, 0, 1);
    const int spun = s.c.add(120, de(axis) + "," + de(profile) + ",0.,6.283185307179586");
    // No outer boundary and no inner ones, so the single loop expected below is the natural
    // boundary.
    const int face = s.c.add(144, de(spun) + ",0,0,0");
    s.read();
    for (int sender : {0, 3}) {
        // Set before the build, so that both the build and isForward() run under this sender; the
        // same entity gives a forward face for 0 and a reversed one for 3.
        IGES_Def::sending_system_id = sender;
        Built f(s.entity(face));
        ASSERT_TRUE(f.face->isValidFace());
        EXPECT_EQ(f.face->getNumberOfLoops(), 1);
        EXPECT_EQ(f.face->isForward(), sender != 3);
    }
    // The sender is global state; later builds must see 0 again.
    IGES_Def::sending_system_id = 0;
}

// A 141 on the unit patch: the square's model curves, with parameter
// curves for type 1.
int boundary141(Scene& s, int patch, int type, double x, double y, double d) {
    const int c = s.composite({s.line(x, y, x + d, y), s.line(x + d, y, x + d, y + d), s.line(x + d, y + d, x, y + d),
                               s.line(x, y + d, x, y)});
    // Type 0 has no parameter curves: the last 0 is their count. Type 1 below closes with a count
    // of 1 and the curve.
    if (type == 0) return s.c.add(141, "0,1," + de(patch) + ",1," + de(c) + ",1,0");
    const int b = s.composite({s.line(x, y, x + d, y), s.line(x + d, y, x + d, y + d), s.line(x + d, y + d, x, y + d),
                               s.line(x, y + d, x, y)});
    return s.c.add(141, "1,2," + de(patch) + ",1," + de(c) + ",1,1," + de(b));
}

TEST(BoundedFace, TwoUsableBoundariesGiveTwoLoopsNeitherOuter) {
    Scene s;
    const int patch = s.patch();
    const int a = boundary141(s, patch, 1, 0.1, 0.1, 0.8), b = boundary141(s, patch, 0, 0.3, 0.3, 0.2);
    const int face = s.c.add(143, "1," + de(patch) + ",2," + de(a) + "," + de(b));
    s.read();
    Built f(s.entity(face));
    ASSERT_TRUE(f.face->isValidFace());
    ASSERT_EQ(f.face->getNumberOfLoops(), 2);
    for (const IGES_LoopTagHandle& loop : f.face->getLoops()) {
        // The first square encloses the second, yet neither loop is outer: a 143 lists its
        // boundaries without naming one as outer, unlike a 144.
        EXPECT_FALSE(loop->isOuterLoop());
        EXPECT_EQ(loop->getNumberOfCoedges(), 4);
        EXPECT_TRUE(isRing(loop));
    }
}

TEST(BoundedFace, WithoutUsableBoundariesTheNaturalBoundaryIsTheLoop) {
    Scene s;
    const int patch = s.patch();
    // A boundary with a count of 0 curves: it is there in the file but gives no loop, so the face
    // falls back on the surface's own four sides.
    const int empty = s.c.add(141, "0,1," + de(patch) + ",0");
    const int face = s.c.add(143, "0," + de(patch) + ",1," + de(empty));
    s.read();
    Built f(s.entity(face));
    ASSERT_TRUE(f.face->isValidFace());
    ASSERT_EQ(f.face->getNumberOfLoops(), 1);
    EXPECT_FALSE(f.face->getLoopAt(0)->getEnt());
    EXPECT_EQ(f.face->getLoopAt(0)->getNumberOfCoedges(), 4);
}

TEST(Simplify, ThePermitTable) {
    Scene s;
    Boundaries b(s);
    const int withCurves = b.square(0.2, 0.2, 0.1), modelOnly = b.modelSquare(0.1, 0.1, 0.8);
    const int modelHole = b.modelSquare(0.6, 0.6, 0.1);
    // Only the last of three boundaries has a parameter curve, so a check that stopped at the
    // outer or the first inner one would wrongly permit.
    const int secondInnerHasOne = b.trimmed(modelOnly, {modelHole, withCurves});
    const int neither = b.trimmed(modelOnly, {modelHole});
    const int type0 = boundary141(s, b.patch, 0, 0.1, 0.1, 0.8), type1 = boundary141(s, b.patch, 1, 0.3, 0.3, 0.2);
    const int bounded0 = s.c.add(143, "0," + de(b.patch) + ",1," + de(type0));
    const int bounded1 = s.c.add(143, "0," + de(b.patch) + ",2," + de(type0) + "," + de(type1));
    const int plane = s.c.add(190, de(s.c.add(116, "0.,0.,0.")) + "," + de(s.c.add(123, "0.,0.,1.")));
    // Faces 510 on the patch, their loops of one edge: K = 0 gives no
    // parameter-space curve, K = 1 one.
    const int edge = s.line(0.2, 0.2, 0.8, 0.2);
    const int verts = s.c.add(502, "2,0.2,0.2,0.,0.8,0.2,0.", 1);
    const int edges = s.c.add(504, "1," + de(edge) + "," + de(verts) + ",1," + de(verts) + ",2", 1);
    const int k0 = s.c.add(508, "1,0," + de(edges) + ",1,1,0", 1);
    const int k1 = s.c.add(508, "1,0," + de(edges) + ",1,1,1,0," + de(s.line(0.2, 0.2, 0.8, 0.2)), 1);
    const int solid0 = s.c.add(510, de(b.patch) + ",2,1," + de(k0) + "," + de(k0), 1);
    // The parameter curve is in the second loop only, against solid0 where both loops have none.
    const int solid1 = s.c.add(510, de(b.patch) + ",2,1," + de(k0) + "," + de(k1), 1);
    s.read();
    auto permit = [&](int entity) { return IGES_FaceTag(s.entity(entity), true).shouldWeSimplify(); };
    EXPECT_FALSE(permit(secondInnerHasOne));
    EXPECT_TRUE(permit(neither));
    EXPECT_TRUE(permit(bounded0));
    EXPECT_FALSE(permit(bounded1));
    // Bare surfaces: the spline patch is permitted and the plane is not, though neither has any
    // boundary.
    EXPECT_TRUE(permit(b.patch));
    EXPECT_FALSE(permit(plane));
    EXPECT_TRUE(permit(solid0));
    EXPECT_FALSE(permit(solid1));
}

bool trimmedOrBounded(int type) { return type == 144 || type == 143; }

// Every loop a ring, and the face's edge array the edges of its coedges.
void expectRingsAndEdges(const IGES_FaceTagHandle& face) {
    KIVOHashList<IGES_EdgeTagHandle> edges;
    for (const IGES_LoopTagHandle& loop : face->getLoops()) {
        EXPECT_TRUE(isRing(loop));
        for (const IGES_CoedgeTagHandle& c : loop->getCoedges())
            if (c->getEdge()) edges.Add(c->getEdge());
    }
    EXPECT_EQ(face->getNumberOfEdges(), static_cast<int>(edges.Count()));
}

TEST(TrimmedFaceCorpus, Every144And143RootBuildsItsFace) {
    // A missing corpus fails the test instead of passing it with no face looked at; the count at
    // the end guards the same way.
    ASSERT_TRUE(vandu_test::corpusPresent());
    const int faces = trim_test::forEachCorpusFace(trimmedOrBounded, expectRingsAndEdges);
    EXPECT_GT(faces, 0);
}

// With the options registered as the engine start does, the loop correction
// runs on every face: each is built as without it (valid or not, as many
// loops), its loops stay rings and its edge array follows the coedges.
TEST(TrimmedFaceCorpus, TheLoopCorrectionKeepsEveryFaceAndLoop) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    IGES_OptionDoc::initialize();
    bool on = false;
    IGES_OptionDoc::getLoopCorrection(on);
    ASSERT_TRUE(on);
    int faces = 0, matched = 0;
    trim_test::forEachCorpusRoot(trimmedOrBounded, [&](const iges_entityHandle& root) {
        // Results of the first build are copied out, as that face is gone before the second one is
        // built.
        bool validWithout = false;
        int loopsWithout = 0;
        IGES_OptionDoc::setLoopCorrection(false);
        {
            Built b(root);
            validWithout = b.face->isValidFace();
            loopsWithout = b.face->getNumberOfLoops();
        }
        IGES_OptionDoc::setLoopCorrection(true);
        // Cleared between the builds so that matched counts lines of the corrected one only.
        IGES_System::Instance.getSink().clearLines();
        Built b(root);
        for (const std::string& line : IGES_System::Instance.getSink().lines())
            if (line.rfind("New Coedge/Edge match done. DE: ", 0) == 0) ++matched;
        EXPECT_EQ(b.face->isValidFace(), validWithout);
        EXPECT_EQ(b.face->getNumberOfLoops(), loopsWithout);
        // Leaves this root only; the walk goes on. An invalid face has been compared above, but
        // its loops are not required to be rings.
        if (!b.face->isValidFace()) return;
        ++faces;
        expectRingsAndEdges(b.face);
    });
    EXPECT_GT(faces, 0);
    // Some files pair their curves out of order: the correction did run.
    EXPECT_GT(matched, 0);
}

}  // namespace
