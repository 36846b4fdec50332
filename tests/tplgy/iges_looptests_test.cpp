// The tests and correctors of trim-loop curve lists: closure, containment,
// curves on the surface, the two sequence correctors and the choice of the
// trusted curves.
#include <gtest/gtest.h>

#include "tplgy/trim_support.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_option_doc.h"

namespace {

using trim_test::Scene;
using trim_test::dist;
using trim_test::endOf;
using trim_test::startOf;
using vandu_test::reals;

constexpr double kPi = 3.141592653589793;

// Three lists go through one loop: none, a single open line, and a triangle. The curves are passed
// as an argument, so each call answers for its list alone.
TEST(Loop3dClosure, Table) {
    Scene s;
    const int gapped = s.line(0, 0, 0.5, 0);
    const int a = s.line(0, 0, 1, 0), b = s.line(1, 0, 1, 1), c = s.line(1, 1, 0, 0);
    // The side b run from (1, 1) down to (1, 0), so that it leaves the triangle's order broken
    // where b would keep it.
    const int bBack = s.line(1, 1, 1, 0);
    s.readOnPatch();
    const IGES_LoopTagHandle loop = s.bare();
    {
        // 7.0 is a marker: finding it again after the call shows that an empty list is not
        // measured, while the order flag is still set to true.
        double gap = 7.0;
        bool inOrder = false;
        EXPECT_FALSE(loop->is3dLoopClosed(IGES_LoopTag::CurveList(), 0.1, gap, inOrder));
        EXPECT_EQ(gap, 7.0);
        EXPECT_TRUE(inOrder);
    }
    {
        double gap = 0;
        bool inOrder = false;
        EXPECT_FALSE(loop->is3dLoopClosed(s.tags3({gapped}), 0.1, gap, inOrder));
        // A single curve is measured from its own end to its own start: (0.5, 0) to (0, 0) is 0.5,
        // above the 0.1 allowed.
        EXPECT_NEAR(gap, 0.5, 1e-12);
        EXPECT_TRUE(inOrder);
    }
    {
        double gap = 0;
        bool inOrder = false;
        EXPECT_TRUE(loop->is3dLoopClosed(s.tags3({a, b, c}), 1e-9, gap, inOrder));
        EXPECT_LE(gap, 1e-10);
        EXPECT_TRUE(inOrder);
        // a ends at (1, 0). The start of bBack is 1 away from there and its far end 0 away, so the
        // curve is nearer by its wrong end and the order counts as broken.
        EXPECT_FALSE(loop->is3dLoopClosed(s.tags3({a, bBack, c}), 1e-9, gap, inOrder));
        EXPECT_FALSE(inOrder);
    }
}

// A pair whose far end is as near as its start says nothing about the
// order: it does not clear the finding of an earlier pair.
TEST(Loop3dClosure, AnEvenPairKeepsAnEarlierDisorder) {
    Scene s;
    // The end of `back`, not its start, touches the end of a at (1, 0), so the first pair is the
    // one that sets the disorder.
    const int a = s.line(0, 0, 1, 0), back = s.line(2, 0, 1, 0);
    // Its ends 4e-11 apart (below FuzzReal), 2 from the end of `back`.
    const int even = s.line(3, 0, 3 - 4e-11, 0);
    s.readOnPatch();
    double gap = 0;
    bool inOrder = true;
    // The answer of the call is not looked at. The flag goes in as true, so a false afterwards can
    // only come from the call itself.
    s.bare()->is3dLoopClosed(s.tags3({a, back, even}), 0.1, gap, inOrder);
    EXPECT_FALSE(inOrder);
}

TEST(Loop2dClosure, JoinsWithinTheShareOfTheExtentAreNotMeasured) {
    Scene s;
    // b starts 5e-7 above the end of a, a tiny share of the patch's extent of 1, and ends exactly
    // where a starts.
    const int a = s.line(0.2, 0.2, 0.8, 0.2), b = s.line(0.8, 0.2 + 5e-7, 0.2, 0.2);
    const int far = s.line(0.8, 0.5, 0.2, 0.2);
    s.readOnPatch();
    const IGES_LoopTagHandle loop = s.bare();
    double gap = 5.0;
    EXPECT_TRUE(loop->is2dLoopClosed(s.tags2({a, b}), 0.0001, gap));
    // The 5.0 put in has become -1.0, the value that stands for no join measured. A caller must
    // not take it for a distance.
    EXPECT_EQ(gap, -1.0);
    // A join 0.3 apart is measured on the surface.
    EXPECT_FALSE(loop->is2dLoopClosed(s.tags2({a, far}), 0.0001, gap));
    // a ends at (0.8, 0.2) and `far` starts at (0.8, 0.5), so the gap is the 0.3 between them in
    // v.
    EXPECT_NEAR(gap, 0.3, 1e-9);
}

TEST(Loop2dClosure, ASurfaceWithoutExtentInVAnswersFalse) {
    Scene s;
    const int a = s.line(0.2, 0.0, 0.8, 0.0);
    // A 128 whose v range is [0, 0].
    std::string flat = trim_test::unitPatch(1);
    // The text of the patch ends in its v range, so its last five characters are overwritten in
    // place. This holds only while unitPatch ends in "0.,1.".
    flat.replace(flat.size() - std::string("0.,1.").size(), 5, "0.,0.");
    const int patch = s.c.add(128, flat);
    s.read();
    s.onSurface(patch);
    ASSERT_TRUE(s.face->getSurface());
    double gap = 5.0;
    EXPECT_FALSE(s.bare()->is2dLoopClosed(s.tags2({a, a}), 0.0001, gap));
}

TEST(Loop2dContainment, OnlyTheEndsOfTheCurvesCount) {
    Scene s;
    const int a = s.line(0.1, 0.1, 0.9, 0.1), b = s.line(0.9, 0.1, 0.1, 0.1);
    // Starts inside the patch and leaves it: u = 5 at its end, where the range stops at 1.
    const int out = s.line(0.9, 0.1, 5.0, 0.1);
    // A parabola from (0.1, 0.9) to (0.9, 0.9) through a control point at
    // v = 3: it bulges above the range between its ends.
    const int bulge = s.c.add(126, "2,2,0,0,1,0,0.,0.,0.,1.,1.,1.,1.,1.,1.," + reals({0.1, 0.9, 0, 0.5, 3.0, 0, 0.9, 0.9, 0}) +
                                       ",0.,1.,0.,0.,1.");
    s.readOnPatch();
    const IGES_LoopTagHandle loop = s.bare();
    EXPECT_TRUE(loop->is2dLoopCntdInSrf(s.tags2({a, b})));
    EXPECT_FALSE(loop->is2dLoopCntdInSrf(s.tags2({a, out})));
    // At its middle the parabola is at v = 0.25 x 0.9 + 0.5 x 3 + 0.25 x 0.9 = 1.95, outside the
    // range, yet the list passes because both ends are at 0.9.
    EXPECT_TRUE(loop->is2dLoopCntdInSrf(s.tags2({a, bulge})));
    // An empty list is refused, not taken as contained for want of a curve that leaves the range.
    EXPECT_FALSE(loop->is2dLoopCntdInSrf(IGES_LoopTag::CurveList()));
}

// Planes and the axis of cylinders have no bound: their nominal rectangle is
// no range for the trimming curves.
TEST(Loop2dContainment, UnboundedDirectionsAreNotRangeTested) {
    Scene s;
    const int a = s.line(-50, -50, 50, -50), b = s.line(50, -50, 50, 50);
    const int c = s.line(50, 50, -50, 50), d = s.line(-50, 50, -50, -50);
    const int plane = s.c.add(108, "0.,0.,1.,0.,0,0.,0.,0.,0.");
    // On the cylinder the first parameter is the angle and the second the height: two full turns,
    // at heights 0 and 20, the upper one run backwards.
    const int low = s.line(0, 0, 6.283185307179586, 0), high = s.line(6.283185307179586, 20, 0, 20);
    // Ends at the angle 9, past the full turn of about 6.28.
    const int beyondAngle = s.line(0, 0, 9, 0);
    const int point = s.c.add(116, "0.,0.,0.");
    const int axis = s.c.add(123, "0.,0.,1.");
    const int cylinder = s.c.add(192, std::to_string(point) + "," + std::to_string(axis) + ",2.");
    s.read();
    s.onSurface(get_new_iges_plane_for_trimSrf(plane, s.file->scan));
    ASSERT_TRUE(s.face->getSurface());
    EXPECT_TRUE(s.bare()->is2dLoopCntdInSrf(s.tags2({a, b, c, d})));
    s.onSurface(cylinder);
    ASSERT_TRUE(s.face->getSurface());
    EXPECT_TRUE(s.bare()->is2dLoopCntdInSrf(s.tags2({low, high})));
    // The angle is bounded.
    EXPECT_FALSE(s.bare()->is2dLoopCntdInSrf(s.tags2({beyondAngle})));
}

TEST(LoopCurvesOnSurface, OnlyASplineSurfaceIsProbedAt161) {
    Scene s;
    const int on = s.line3(0.5, 0.5, 161.0, 0.6, 0.5, 161.0), off = s.line3(0.5, 0.5, 161.5, 0.6, 0.5, 161.5);
    const int patch = s.patch();
    const int plane = s.c.add(108, "0.,0.,1.,0.,0,0.,0.,0.,0.");
    s.read();
    s.onSurface(patch);
    EXPECT_TRUE(s.bare()->are3dCurvesLyingOnSurface(s.tags3({on})));
    // One curve off the surface is enough to refuse the whole list, even though the other one
    // passed alone.
    EXPECT_FALSE(s.bare()->are3dCurvesLyingOnSurface(s.tags3({on, off})));
    s.onSurface(get_new_iges_plane_for_trimSrf(plane, s.file->scan));
    // The same line that the patch refused is accepted here, though it runs at z = 161.5 and the
    // plane is z = 0: the position of the curve is not tested on a plane.
    EXPECT_TRUE(s.bare()->are3dCurvesLyingOnSurface(s.tags3({off})));
}

TEST(LoopCurvesOnSurface, StraightCurvesOnASplineSurfaceTable) {
    Scene s;
    const int l1 = s.line(0, 0, 1, 0), l2 = s.line(1, 0, 1, 1), l3 = s.line(1, 1, 0, 1), l4 = s.line(0, 1, 0, 0);
    // Runs from (0, 1) to (0, 0) like l4, but along a circle about (0.5, 0.5), so it closes the
    // same outline without being straight.
    const int arc = s.c.add(100, "0.,0.5,0.5,0.,1.,0.,0.");
    // A spline of degree 1 over the segment of l1. It has to count as straight although its entity
    // type is not a line.
    const int deg1 = s.c.add(126, "1,1,0,0,1,0,0.,0.,1.,1.,1.,1.," + reals({0, 0, 0, 1, 0, 0}) + ",0.,1.,0.,0.,1.");
    const int bilinear = s.patch(1), cubic = s.patch(3);
    s.read();
    const KIVODynamicArray<iges_curveHandle> lines = s.curves({l1, l2, l3, l4});
    s.onSurface(cubic);
    // The answer turns on the kind of the curves and the degree of the surface: straight sides are
    // refused on the cubic patch, one arc among them changes that, and the patch of degree 1 takes
    // the straight sides too.
    EXPECT_FALSE(s.bare()->DoThreeDCrvsLieOnSurf(lines));
    EXPECT_FALSE(s.bare()->DoThreeDCrvsLieOnSurf(s.curves({deg1, l2})));
    EXPECT_TRUE(s.bare()->DoThreeDCrvsLieOnSurf(s.curves({l1, l2, l3, arc})));
    s.onSurface(bilinear);
    EXPECT_TRUE(s.bare()->DoThreeDCrvsLieOnSurf(lines));
}

// The square 0..1 with its last side ending `gap` short of the start.
struct Square {
    // Only the join from d back to a is opened, the other three stay exact. The constructor adds
    // its lines to the scene, so a Square has to be made before the scene is read.
    explicit Square(Scene& s, double gap = 0.0) {
        a = s.line(0, 0, 1, 0);
        b = s.line(1, 0, 1, 1);
        c = s.line(1, 1, 0, 1);
        d = s.line(0, 1, 0, gap);
    }
    int a, b, c, d;
};

TEST(Loop3dSequence, TheClosureToleranceIsFiveTimesAFloorOf0001) {
    // Set below the floor on purpose: 5 x 0.0001 = 0.0005 then decides, and the gaps 0.0004 and
    // 0.0006 lie on either side of it. Without the floor the limit would be 0.00005 and both
    // squares would be open.
    IGES_Def::tolerance = 0.00001;
    Scene s;
    const Square closes(s, 0.0004), open(s, 0.0006);
    s.readOnPatch();
    const IGES_LoopTagHandle loop = s.bare();
    // The flag is input as well as output: true asks for the joins to be measured. It has to be
    // set before each call, since the call overwrites it.
    bool closed = true;
    double gap = 1000.0;
    loop->correctThreeDCurveSequence(s.tags3({closes.a, closes.b, closes.c, closes.d}), closed, gap);
    EXPECT_TRUE(closed);
    closed = true;
    const IGES_LoopTag::CurveList order =
        loop->correctThreeDCurveSequence(s.tags3({open.a, open.b, open.c, open.d}), closed, gap);
    EXPECT_FALSE(closed);
    EXPECT_EQ(order.Count(), 4);
    // Closed false on entry: the caller's gap decides, nothing is measured.
    closed = false;
    // 0.0003 is below the limit of 0.0005, so the flag turns true although a ends at (1, 0) and c
    // starts at (1, 1).
    gap = 0.0003;
    const IGES_LoopTag::CurveList given = s.tags3({open.a, open.c});
    const IGES_LoopTag::CurveList same = loop->correctThreeDCurveSequence(given, closed, gap);
    EXPECT_TRUE(closed);
    EXPECT_EQ(gap, 0.0003);
    ASSERT_EQ(same.Count(), 2);
    EXPECT_EQ(same[0], given[0]);
    EXPECT_EQ(same[1], given[1]);
}

TEST(Loop3dSequence, AShuffledSquareBecomesOneClosedChain) {
    Scene s;
    // Sides b and d are stored against the direction of a and c, so sorting alone cannot close the
    // square: two curves have to be turned round as well.
    const int a = s.line(0, 0, 1, 0), bBack = s.line(1, 1, 1, 0), c = s.line(1, 1, 0, 1), dBack = s.line(0, 0, 0, 1);
    s.readOnPatch();
    bool closed = true;
    double gap = 1000.0;
    const IGES_LoopTag::CurveList chain = s.bare()->correctThreeDCurveSequence(s.tags3({c, a, dBack, bBack}), closed, gap);
    EXPECT_TRUE(closed);
    ASSERT_EQ(chain.Count(), 4);
    // The remainder brings the last curve back to the first, so the closing join is checked too.
    // Neither the side the chain starts with nor its direction is fixed.
    for (int i = 0; i < 4; ++i) EXPECT_LT(dist(endOf(chain[i]), startOf(chain[(i + 1) % 4])), 1e-9);
}

TEST(Loop3dSequence, TwoChainsCloseEnoughComeBackTogether) {
    IGES_Def::tolerance = 0.00001;
    Scene s;
    // Two halves of a square, 0.002 apart at both joins (5t = 0.0005).
    const int a = s.line(0, 0, 1, 0), b = s.line(1, 0, 1, 1);
    const int c = s.line(1, 1.002, 0, 1.002), d = s.line(0, 1.002, 0, 0.002);
    // The same halves 0.01 apart, above 10 x 5t.
    const int cFar = s.line(1, 1.01, 0, 1.01), dFar = s.line(0, 1.01, 0, 0.01);
    const int dBackFar = s.line(0, 0.01, 0, 1.01);
    s.readOnPatch();
    const IGES_LoopTagHandle loop = s.bare();
    bool closed = true;
    double gap = 1000.0;
    // The halves go in interleaved. The gap of 0.002 is above 0.0005, so the loop stays open, but
    // below 0.005, so the curves come back sorted by chain.
    const IGES_LoopTag::CurveList near = loop->correctThreeDCurveSequence(s.tags3({a, c, b, d}), closed, gap);
    EXPECT_FALSE(closed);
    ASSERT_EQ(near.Count(), 4);
    EXPECT_LT(dist(endOf(near[0]), startOf(near[1])), 1e-9);
    // Farther apart: the list as given, every direction its own again.
    closed = true;
    const IGES_LoopTag::CurveList given = s.tags3({a, cFar, b, dBackFar});
    // Taken before the call because chaining turns the tags themselves: dBackFar has to be
    // reversed to follow cFar, and giving up must undo that.
    const KIVOPoint3D before = startOf(given[3]);
    const IGES_LoopTag::CurveList far = loop->correctThreeDCurveSequence(given, closed, gap);
    EXPECT_FALSE(closed);
    ASSERT_EQ(far.Count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(far[i], given[i]);
    EXPECT_LT(dist(startOf(far[3]), before), 1e-12);
    (void)dFar;
}

// One open chain is handed back in chain order and stays open: its inner
// joins are below the chaining tolerance, so none of them closes it.
TEST(Loop3dSequence, AnOpenChainStaysOpen) {
    Scene s;
    const int a = s.line(0, 0, 1, 0), b = s.line(1, 0, 1, 1), c = s.line(1, 1, 0, 1);
    s.readOnPatch();
    bool closed = true;
    double gap = 1000.0;
    const IGES_LoopTag::CurveList chain = s.bare()->correctThreeDCurveSequence(s.tags3({b, c, a}), closed, gap);
    EXPECT_FALSE(closed);
    ASSERT_EQ(chain.Count(), 3);
    EXPECT_LT(dist(endOf(chain[0]), startOf(chain[1])), 1e-9);
    EXPECT_LT(dist(endOf(chain[1]), startOf(chain[2])), 1e-9);
    // The gap reported is the one between the free ends of the chain, (0, 1) and (0, 0).
    EXPECT_NEAR(gap, 1.0, 1e-9);
}

// On a cylinder the two ends of a chain round the axis meet on the
// surface, though 2π apart in parameters.
TEST(Loop2dSequence, EndsMeetingOnTheSurfaceClose) {
    Scene s;
    // Once one of them is turned, the halves join at the angle π. The free ends, at the angles 0
    // and 2π, are the same point (2, 0, 0.5) of the cylinder of radius 2.
    const int first = s.line(0, 0.5, kPi, 0.5), secondBack = s.line(2 * kPi, 0.5, kPi, 0.5);
    const int point = s.c.add(116, "0.,0.,0.");
    const int axis = s.c.add(123, "0.,0.,1.");
    const int cylinder = s.c.add(192, std::to_string(point) + "," + std::to_string(axis) + ",2.");
    s.read();
    s.onSurface(cylinder);
    ASSERT_TRUE(s.face->getSurface());
    bool closed = false;
    const IGES_LoopTag::CurveList chain = s.bare()->correctTwoDCurveSequence(s.tags2({first, secondBack}), closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(chain.Count(), 2);
}

// The first coedge of each kind: both curves, the parameter curve only, the
// edge curve only.
struct PreferenceScene {
    // `line` and `uv` are the same segment, used once as model curve and once as parameter curve.
    // The arrays are indexed by the preference written into the entity, 0 to 3.
    PreferenceScene() {
        line = s.line(0, 0, 1, 0);
        uv = s.line(0, 0, 1, 0);
        patch = s.patch();
        offset = s.c.add(140, "0.,0.,1.,1.," + std::to_string(patch));
        for (int pref = 0; pref <= 3; ++pref)
            curve142[pref] = s.c.add(142, "1," + std::to_string(patch) + "," + std::to_string(uv) + "," +
                                              std::to_string(line) + "," + std::to_string(pref));
        // In a 141 the preference is the second field and the model curve comes before the
        // parameter curve; in a 142 the preference is last and the order of the curves is the
        // reverse.
        for (int pref = 0; pref <= 3; ++pref)
            boundary141[pref] = s.c.add(141, "1," + std::to_string(pref) + "," + std::to_string(patch) + ",1," +
                                                 std::to_string(line) + ",1,1," + std::to_string(uv));
        s.read();
        s.onSurface(patch);
    }
    // The loop on entity `de` with one coedge of the given curves.
    Gk_Region::preferedCurve preference(int de, bool has3d, bool has2d, bool closed2d, bool closed3d) {
        // A `de` of 0 gives a loop without an entity. The loop is new on each call, so no
        // preference is left over from an earlier one.
        const IGES_LoopTagHandle loop = s.bare(de ? s.entity(de) : iges_entityHandle());
        KIVODynamicArray<IGES_CoedgeTagHandle> coedges;
        coedges.Add(IGES_CoedgeTag::make(has3d ? s.tag3(line) : KIVOSequenceBaseCurveHandle(),
                                         has2d ? s.tag2(uv) : KIVOSequenceBaseCurveHandle(), loop,
                                         IGES_CoedgeTagHandle(), true, false));
        // The coedges must be in place before the preference is looked for, because a first coedge
        // with one curve settles it.
        loop->setCoedgeVector(coedges);
        loop->findTrCrvPreference(closed2d, closed3d);
        return loop->getTrimCrvPref();
    }
    Scene s;
    int line, uv, patch, offset;
    int curve142[4], boundary141[4];
};

constexpr Gk_Region::preferedCurve kParam = Gk_Region::ParameterSpace;
constexpr Gk_Region::preferedCurve kModel = Gk_Region::ModelSpace;

TEST(LoopPreference, TheFirstCoedgeWithOneCurveDecides) {
    PreferenceScene p;
    // The option, the entity and the closed model chain all speak for the model curve, but the
    // coedge has only a parameter curve, so that one is used.
    IGES_OptionDoc::setTrimCurvesPrefRead(IGES_OptionDoc::ReadTrimCurveModelSpace);
    EXPECT_EQ(p.preference(p.curve142[2], false, true, false, true), kParam);
    IGES_OptionDoc::setTrimCurvesPrefRead(IGES_OptionDoc::ReadTrimCurveParameterSpace);
    EXPECT_EQ(p.preference(p.curve142[1], true, false, true, false), kModel);
    // With both curves present and no entity to read a preference from, the question is left open
    // even when both chains are closed.
    EXPECT_EQ(p.preference(0, true, true, true, true), Gk_Region::NoPreference);
}

TEST(LoopPreference, ByTheFileTheOptionsAndTheSender) {
    PreferenceScene p;
    IGES_OptionDoc::setTrimCurvesPrefRead(IGES_OptionDoc::ReadTrimCurveAsFile);
    const int pref3 = p.curve142[3], pref1 = p.curve142[1], pref2 = p.curve142[2];
    // As the file says, a sender other than 1.
    IGES_Def::sending_system_id = 0;
    EXPECT_EQ(p.preference(pref3, true, true, true, false), kParam);
    EXPECT_EQ(p.preference(pref3, true, true, false, true), kModel);
    // With neither chain closed the answer falls back to the parameter curves.
    EXPECT_EQ(p.preference(pref3, true, true, false, false), kParam);
    // A 142 that prefers the model curve goes by its closure.
    EXPECT_EQ(p.preference(pref2, true, true, true, true), kModel);
    // The entity's wish for the model curve holds only while the model chain is closed.
    EXPECT_EQ(p.preference(pref2, true, true, true, false), kParam);
    // Sender 1 goes by the model curves.
    IGES_Def::sending_system_id = 1;
    EXPECT_EQ(p.preference(pref3, true, true, true, false), kParam);
    EXPECT_EQ(p.preference(pref3, true, true, false, true), kModel);
    IGES_Def::sending_system_id = 0;
    // A 141 reads its PREF the other way round.
    EXPECT_EQ(p.preference(p.boundary141[1], true, true, true, true), kModel);
    EXPECT_EQ(p.preference(p.boundary141[2], true, true, true, true), kParam);
    // Model-space curves asked for.
    IGES_OptionDoc::setTrimCurvesPrefRead(IGES_OptionDoc::ReadTrimCurveModelSpace);
    // The option alone is enough: the model curves are taken although their chain is open.
    EXPECT_EQ(p.preference(pref3, true, true, true, false), kModel);
    // With this check on, the option gives way to closure: an open model chain hands over to the
    // parameter curves, a closed one keeps its place.
    IGES_OptionDoc::setOptCheckReadTrmCrvData(true);
    EXPECT_EQ(p.preference(pref3, true, true, true, false), kParam);
    EXPECT_EQ(p.preference(pref3, true, true, true, true), kModel);
    // The options are global, so the check is switched off again before the next cases are asked.
    IGES_OptionDoc::setOptCheckReadTrmCrvData(false);
    // Parameter-space curves asked for.
    IGES_OptionDoc::setTrimCurvesPrefRead(IGES_OptionDoc::ReadTrimCurveParameterSpace);
    // The request wins over closure here: only the model chain is closed, yet the parameter curves
    // are used.
    EXPECT_EQ(p.preference(pref1, true, true, false, true), kParam);
    IGES_OptionDoc::setTrimCurvesPrefRead(IGES_OptionDoc::ReadTrimCurveAsFile);
    // On an offset surface a closed model chain wins.
    p.s.onSurface(p.offset);
    ASSERT_TRUE(p.s.face->getSurface());
    EXPECT_EQ(p.s.face->getSurface()->kind, 8);
    EXPECT_EQ(p.preference(pref1, true, true, true, true), kModel);
    // The surface is the one thing changed for these two cases, and with an open model chain the
    // parameter curves are used again.
    EXPECT_EQ(p.preference(pref1, true, true, true, false), kParam);
}

TEST(LoopCorrect, OnlyALoopOfOneCoedgeIsClosed) {
    Scene s;
    // Half circles of radius 1 about the origin.
    const int upper = s.c.add(100, "0.,0.,0.,1.,0.,-1.,0.");
    // Starts where `upper` ends and ends where it starts, so the two arcs form a closed circle.
    const int lower = s.c.add(100, "0.,0.,0.,-1.,0.,1.,0.");
    s.readOnPatch();
    // Makes a loop of model curves only, handing each new coedge the one added before it and the
    // first one a null handle.
    auto loopOf = [&](std::vector<int> arcs) {
        const IGES_LoopTagHandle loop = s.bare();
        KIVODynamicArray<IGES_CoedgeTagHandle> coedges;
        for (int de : arcs)
            coedges.Add(IGES_CoedgeTag::make(s.tag3(de), KIVOSequenceBaseCurveHandle(), loop,
                                             coedges.IsEmpty() ? IGES_CoedgeTagHandle() : coedges[coedges.Count() - 1],
                                             true, false));
        loop->setCoedgeVector(coedges);
        return loop;
    };
    const IGES_LoopTagHandle two = loopOf({upper, lower});
    const Gk_Domain before = two->getCoedgeAt(0)->getEdge()->getDomain();
    two->correctLoop(0.001);
    EXPECT_EQ(two->getCoedgeAt(0)->getEdge()->getDomain(), before);
    const IGES_LoopTagHandle one = loopOf({upper});
    one->correctLoop(0.001);
    // The curve is fetched from the edge after the call, so a replaced curve would be seen too.
    // The half circle's domain of π has grown to 2π, although its ends were 2 apart and the
    // tolerance is 0.001.
    const Gk_Domain full = IGES_CurveTag::getTagPointer(one->getCoedgeAt(0)->getEdge()->getCurve())->getDomain();
    EXPECT_NEAR(full.length(), 2 * kPi, 1e-9);
}

}  // namespace
