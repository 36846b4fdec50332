// The split of ruled surfaces 118 and tabulated cylinders 122 on composite
// rails into one surface tag per piece, and the prepared kernel rails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rail_support.h"
#include "support/scanned_file.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_ent/iges_ruledsurf_118.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_surfacetag_split.h"

namespace {

using namespace rail_test;
using Tags = KIVODynamicArray<IGES_SurfaceTagHandle>;

// The handle takes over the new composite, and the members keep the order of the vector. Nothing
// checks that neighbouring ends meet, so tests may pass pieces with gaps between them.
iges_curveHandle composite(const std::vector<iges_curveHandle>& members) {
    iges_compcur_102* c = new iges_compcur_102();
    for (const iges_curveHandle& m : members) c->addCurve(m);
    return iges_curveHandle(c);
}

// A composite of straight pieces through the given points.
iges_curveHandle polyline(const std::vector<KIVOPoint3D>& points) {
    // n points give n − 1 lines, so four points make a rail of three pieces. Starting at 1 keeps
    // points[i - 1] in range, and an empty or one-point vector gives a composite without members.
    std::vector<iges_curveHandle> lines;
    for (size_t i = 1; i < points.size(); ++i) lines.push_back(line(points[i - 1], points[i]));
    return composite(lines);
}

// Builds a second handle from the raw pointer, so both handles refer to the same object. The
// pointer comparisons between a rail handed in and the rail stored in the entity rely on this.
iges_entityHandle asEntity(const iges_curveHandle& c) { return iges_entityHandle(c.get()); }

// r1 becomes the rail at v = 0 and r2 the one at v = 1. A rail may be a curve or a point 116,
// which is why both come in as entity handles. Without a transform the surface gets a null handle.
iges_entityHandle ruled(const iges_entityHandle& r1, const iges_entityHandle& r2, int dirflg,
                        const iges_xform_124Handle& xform = iges_xform_124Handle()) {
    return iges_entityHandle(new iges_ruledsurf_118(r1, r2, dirflg, 0, xform));
}

// The transform belongs to the point entity itself, separate from the transform of the surface
// that uses the point as a rail.
iges_entityHandle point(const KIVOPoint3D& p, const iges_xform_124Handle& xform = iges_xform_124Handle()) {
    return iges_entityHandle(new iges_point_116(iges_genpoint3(p.x(), p.y(), p.z()), xform));
}

// t is the terminate point, not a direction: the generatrix runs from the start of the directrix
// to t. With a directrix starting at (0, 0, 0) and t = (0, 3, 4) its length is 5.
iges_entityHandle tabcyl(const iges_curveHandle& directrix, const KIVOPoint3D& t,
                         const iges_xform_124Handle& xform = iges_xform_124Handle()) {
    return iges_entityHandle(new iges_tabcyl_122(directrix, iges_genpoint3(t.x(), t.y(), t.z()), xform));
}

// The members of a composite (or the curve itself) as kernel curves.
KIVOPoint3D curveAt(const iges_curveHandle& c, double fraction, bool backwards = false) {
    // The tag is built from the curve alone, independently of the split, so the expected points do
    // not come from the code under test.
    const IGES_CurveTag tag(c, false, false);
    const Gk_Domain d = tag.getDomain();
    // Running backwards only mirrors the fraction. On a domain [0, 2], fraction 0.25 is evaluated
    // at 0.5 forwards and at 1.5 backwards.
    const double f = backwards ? 1.0 - fraction : fraction;
    // Scaling by the domain makes curves of different parameter ranges comparable: 0 is the start,
    // 1 the end, whatever the curve's own parameters are.
    return tag.eval(d.low() + f * (d.high() - d.low()), nullptr);
}

// u and v are parameters of the kernel surface; the tag's maps are not applied. For ruled tags
// this makes no difference because their maps are the identity, but for swept tags v is a length.
KIVOPoint3D at(const IGES_SurfaceTagHandle& tag, double u, double v) { return tag->eval(KIVOPoint2D(u, v), nullptr); }

// Every tag of a ruled split: kind 10 over the whole 118, identity maps,
// span [0, 1]².
void expectRuledTags(const Tags& tags, const iges_entityHandle& entity, int count) {
    // A fatal failure here returns from this helper only. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE, otherwise they would go on to index tags that may not exist.
    ASSERT_EQ(tags.Count(), count);
    for (int i = 0; i < tags.Count(); ++i) {
        const IGES_SurfaceTagHandle& t = tags[i];
        ASSERT_TRUE(t->isDefined()) << i;
        EXPECT_EQ(t->kind, 10) << i;
        // Each tag points back to the whole ruled surface, not to a rail piece, so the pieces can
        // be told apart only by their kernel geometry and their position in the array.
        EXPECT_EQ(t->getIGESEntity().get(), entity.get()) << i;
        // Compared exactly, since an identity map should carry no rounding.
        EXPECT_EQ(t->uMap.scale(), 1.0);
        EXPECT_EQ(t->uMap.offset(), 0.0);
        EXPECT_EQ(t->vMap.scale(), 1.0);
        EXPECT_EQ(t->vMap.offset(), 0.0);
        expectDomain(t->span.uDomain(), 0.0, 1.0, "u span");
        expectDomain(t->span.vDomain(), 0.0, 1.0, "v span");
    }
}

// The ruling of a tag at v = 0 follows `rail1`, at v = 1 `rail2` (each a
// curve run forwards or backwards, or a fixed point).
struct Side {
    // An empty handle selects the fixed point. That is how a side collapsed to one point is
    // described, as for surplus pieces and point rails.
    iges_curveHandle curve;
    bool backwards = false;
    KIVOPoint3D fixed;
    // For a fixed point the fraction is ignored, so the start, middle and end of that side must
    // all coincide.
    KIVOPoint3D at(double f) const { return curve ? curveAt(curve, f, backwards) : fixed; }
};

Side along(const iges_curveHandle& c, bool backwards = false) { return Side{c, backwards, KIVOPoint3D()}; }
Side fixedAt(const KIVOPoint3D& p) { return Side{iges_curveHandle(), false, p}; }

// Because the span is [0, 1] in both directions, f serves both as the tag's u and as the fraction
// along the rail. The middle sample catches a wrong piece or parametrisation that happens to share
// its ends with the right one, and f = 0 against f = 1 catches a reversed rail.
void expectRules(const IGES_SurfaceTagHandle& tag, const Side& rail1, const Side& rail2, const std::string& what) {
    for (double f : {0.0, 0.5, 1.0}) {
        expectNear(at(tag, f, 0.0), rail1.at(f), 1e-9, what + " rail 1 at " + std::to_string(f));
        expectNear(at(tag, f, 1.0), rail2.at(f), 1e-9, what + " rail 2 at " + std::to_string(f));
    }
}

// Gives an empty handle when the entity is not a curve, for example a point rail, because the
// pointer cast then yields null.
iges_curveHandle asCurveOf(const iges_entityHandle& e) { return iges_curveHandle(dynamic_cast<iges_curve*>(e.get())); }

// Returns the direct member only, so a nested composite comes back as one curve and index i
// matches tag i only for flat composites. The reference cast throws if c is not a composite.
iges_curveHandle member(const iges_curveHandle& c, int i) {
    return dynamic_cast<const iges_compcur_102&>(*c).getCurve(i);
}

// ---- Prepared rails

TEST(PrepareGkRails, ReversedRailRunsFromTheLastPieceBackwardsAndIsNotCleared) {
    // The pieces join up: (0, 0, 0) to (1, 0, 0), the arc on to (0, 1, 0), then up to (0, 3, 0).
    // Reversed, the rail must therefore begin at (0, 3, 0) and finish at the origin.
    const iges_curveHandle a = line(P(0, 0, 0), P(1, 0, 0));
    const iges_curveHandle b = quarterArc();
    const iges_curveHandle c = line(P(0, 1, 0), P(0, 3, 0));
    KIVODynamicArray<iges_curveHandle> pieces;
    pieces.Add(a);
    pieces.Add(b);
    pieces.Add(c);
    KIVODynamicArray<KIVOBSpline3D> rail;
    // A placeholder already in the output array. The expected count of 4 is this one plus three
    // pieces, which shows that the function appends and leaves the clearing to its caller.
    rail.Add(KIVOBSpline3D());
    // The second argument is the direction flag: 1 reverses the rail, 0 keeps it as given.
    prepareGkRails(pieces, 1, rail);
    ASSERT_EQ(rail.Count(), 4);
    EXPECT_TRUE(rail[0].isEmpty());
    // Reversal has two halves, the order of the pieces and the sense of each one. Changing only
    // the order would leave the pieces disconnected.
    const iges_curveHandle order[] = {c, b, a};
    for (int j = 0; j < 3; ++j) {
        const Gk_Domain d = rail[j + 1].domain();
        // The start of a prepared piece is the end of its source curve. For j = 0 that is (0, 3,
        // 0) and for j = 1 the arc's end (0, 1, 0). The index j + 1 skips the placeholder.
        expectNear(rail[j + 1].eval(d.low()), curveAt(order[j], 1.0), 1e-12, "start of " + std::to_string(j));
        expectNear(rail[j + 1].eval(d.high()), curveAt(order[j], 0.0), 1e-12, "end of " + std::to_string(j));
    }
    // The same pieces with flag 0 in a fresh array: three entries, the first starting where a
    // starts, so preparing the reversed rail did not turn the source curves round.
    KIVODynamicArray<KIVOBSpline3D> forward;
    prepareGkRails(pieces, 0, forward);
    ASSERT_EQ(forward.Count(), 3);
    expectNear(forward[0].eval(forward[0].domain().low()), P(0, 0, 0), 1e-12, "forward start");
}

// ---- Ruled surfaces with two curve rails

TEST(SplitRuled, ThreeAgainstThreePairsByPositionAndOnlyFlagOneReverses) {
    // Flag 2 stands for a value other than 0 and 1; it has to give the same tags as 0.
    for (int dirflg : {0, 1, 2}) {
        const iges_curveHandle r1 = polyline({P(0, 0, 0), P(1, 0, 0), P(3, 0, 0), P(4, 0, 0)});
        // The shifted arc starts at (1, 4, 1) while the line before it ends at (1, 2, 0). Pieces
        // are paired by index, so a gap in a rail does not disturb the split.
        const iges_curveHandle r2 = composite({line(P(0, 2, 0), P(1, 2, 0)), quarterArc(shiftOnly(0, 4, 1)),
                                               line(P(0, 5, 1), P(0, 6, 1))});
        const iges_entityHandle e = ruled(asEntity(r1), asEntity(r2), dirflg);
        Tags tags;
        ASSERT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(e, tags)) << dirflg;
        ASSERT_NO_FATAL_FAILURE(expectRuledTags(tags, e, 3));
        for (int i = 0; i < 3; ++i) {
            const std::string what = "DIRFLG " + std::to_string(dirflg) + " tag " + std::to_string(i);
            // With flag 1, tag 0 rules the last piece of rail 1, run from (4, 0, 0) to (3, 0, 0),
            // against the first piece of rail 2, from (0, 2, 0) to (1, 2, 0). Rail 2 is never
            // reversed.
            const Side rail1 = dirflg == 1 ? along(member(r1, 2 - i), true) : along(member(r1, i));
            expectRules(tags[i], rail1, along(member(r2, i)), what);
        }
    }
}

TEST(SplitRuled, SurplusPiecesAreRuledToWhereTheShorterRailEnds) {
    // The last piece climbs to z = 1, so the two surplus pieces are not just continuations of one
    // straight line.
    const iges_curveHandle three = polyline({P(0, 0, 0), P(1, 0, 0), P(2, 0, 0), P(3, 0, 1)});
    const iges_curveHandle single = line(P(0, 2, 0), P(3, 2, 0));
    {
        // Rail 2 the shorter: the end of its last piece.
        const iges_entityHandle e = ruled(asEntity(three), asEntity(single), 0);
        Tags tags;
        ASSERT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(e, tags));
        ASSERT_NO_FATAL_FAILURE(expectRuledTags(tags, e, 3));
        // The single line is not cut up to match: the first piece, from x = 0 to 1, is ruled
        // against its full length from x = 0 to 3.
        expectRules(tags[0], along(member(three, 0)), along(single), "paired");
        // The surplus pieces all fan out from the same apex, so each of these tags is a triangle
        // whose side v = 1 has shrunk to (3, 2, 0).
        for (int i = 1; i < 3; ++i) expectRules(tags[i], along(member(three, i)), fixedAt(P(3, 2, 0)), "surplus");
    }
    // The apex is where the shorter rail ends after preparation. The line runs from (0, 2, 0) to
    // (3, 2, 0), so flag 0 leaves the end at x = 3, while flag 1 turns it round and it ends at x =
    // 0.
    const struct {
        int dirflg;
        KIVOPoint3D apex;
    } cases[] = {{0, P(3, 2, 0)}, {1, P(0, 2, 0)}};
    for (const auto& c : cases) {
        // Rail 1 the shorter: its end as prepared, the start when reversed.
        const iges_entityHandle e = ruled(asEntity(single), asEntity(three), c.dirflg);
        Tags tags;
        ASSERT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(e, tags));
        ASSERT_NO_FATAL_FAILURE(expectRuledTags(tags, e, 3));
        const std::string what = "DIRFLG " + std::to_string(c.dirflg);
        // Flag 1 reverses the single rail even though it is not a composite. The surplus comes
        // from rail 2 and keeps its forward order.
        expectRules(tags[0], along(single, c.dirflg == 1), along(member(three, 0)), what + " paired");
        // The collapsed side is now v = 0, because the shorter rail is rail 1. The sides do not
        // swap to put the longer rail first.
        for (int i = 1; i < 3; ++i) expectRules(tags[i], fixedAt(c.apex), along(member(three, i)), what + " surplus");
    }
}

TEST(SplitRuled, TwoAgainstFiveGivesThePairsThenTheSurplusInOrder) {
    // Two pairs come first, then 5 − 2 = 3 surplus tags in the order of the longer rail. Their
    // apex (5, 0, 0) is the end of the last piece of the short rail, not of the first.
    const iges_curveHandle two = polyline({P(0, 0, 0), P(2, 0, 0), P(5, 0, 0)});
    const iges_curveHandle five = polyline({P(0, 3, 0), P(1, 3, 0), P(2, 3, 0), P(3, 3, 0), P(4, 3, 0), P(5, 3, 0)});
    const iges_entityHandle e = ruled(asEntity(two), asEntity(five), 0);
    Tags tags;
    ASSERT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(e, tags));
    ASSERT_NO_FATAL_FAILURE(expectRuledTags(tags, e, 5));
    for (int i = 0; i < 2; ++i) expectRules(tags[i], along(member(two, i)), along(member(five, i)), "pair");
    for (int i = 2; i < 5; ++i) expectRules(tags[i], fixedAt(P(5, 0, 0)), along(member(five, i)), "surplus");
}

TEST(SplitRuled, NestedCompositesAreCollectedInPlace) {
    // Only two direct members but three curves once flattened: line, arc, line. The inner
    // composite has to be replaced by its own members at its place for the arc to be piece 1.
    const iges_curveHandle r1 =
        composite({line(P(2, 0, 0), P(1, 0, 0)), composite({quarterArc(), line(P(0, 1, 0), P(0, 2, 0))})});
    const iges_curveHandle r2 = polyline({P(2, 0, 3), P(1, 0, 3), P(0, 1, 3), P(0, 2, 3)});
    const iges_entityHandle e = ruled(asEntity(r1), asEntity(r2), 0);
    Tags tags;
    ASSERT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(e, tags));
    ASSERT_NO_FATAL_FAILURE(expectRuledTags(tags, e, 3));
    // member(r1, 1) would return the inner composite, so the expected curve is a fresh arc of the
    // same shape. Opposite it lies the chord from (1, 0, 3) to (0, 1, 3).
    expectRules(tags[1], along(quarterArc()), along(member(r2, 1)), "arc");
}

TEST(SplitRuled, TheSurfacesOwnTransformMovesEveryTag) {
    // The rails carry no transform of their own, so whatever movement the tags show comes from the
    // surface's transform.
    const iges_xform_124Handle move = turnAndShift(10, 0, 0);
    const iges_curveHandle r1 = polyline({P(0, 0, 0), P(1, 0, 0), P(2, 0, 0)});
    const iges_curveHandle r2 = polyline({P(0, 1, 0), P(1, 1, 0), P(2, 1, 0)});
    const iges_entityHandle e = ruled(asEntity(r1), asEntity(r2), 0, move);
    Tags tags;
    ASSERT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(e, tags));
    ASSERT_NO_FATAL_FAILURE(expectRuledTags(tags, e, 2));
    // (x, y, z) turned a quarter about z, then shifted: (10 − y, x, z).
    expectNear(at(tags[1], 0.0, 0.0), P(10, 1, 0), 1e-12, "rail 1");
    // The far corner of the second tag is (2, 1, 0) on rail 2, which moves to (10 − 1, 2, 0). The
    // second tag is used because a transform applied to the first tag alone would go unnoticed
    // there.
    expectNear(at(tags[1], 1.0, 1.0), P(9, 2, 0), 1e-12, "rail 2");
    // The entity itself is not moved while a file is read.
    EXPECT_EQ(dynamic_cast<const iges_ruledsurf_118&>(*e).firstRail.get(), r1.get());
    // Tolerance zero: the member must evaluate to exactly its original end, so the transform is
    // applied to the kernel rails and not written into the shared curves.
    expectNear(curveAt(member(r1, 1), 1.0), P(2, 0, 0), 0.0, "rail entity");
}

// ---- Ruled surfaces with a point rail

TEST(SplitRuled, PointAgainstFourPiecesKeepsItsSideWithItsTransform) {
    // Here too the pieces have a gap: the first ends at (1, 0, 0) and the shifted arc starts at
    // (3, 0, 0).
    const iges_curveHandle four = composite({line(P(0, 0, 0), P(1, 0, 0)), quarterArc(shiftOnly(2, 0, 0)),
                                             line(P(2, 1, 0), P(3, 1, 0)), line(P(3, 1, 0), P(3, 2, 0))});
    // The flag concerns rail 1 only. Here rail 1 is the point, so flag 1 must leave the four
    // pieces on rail 2 in order and running forwards.
    for (int dirflg : {0, 1}) {
        // The point (1, 0, 0) turned a quarter about z and lifted: (0, 1, 5).
        const iges_entityHandle e = ruled(point(P(1, 0, 0), turnAndShift(0, 0, 5)), asEntity(four), dirflg);
        Tags tags;
        ASSERT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(e, tags)) << dirflg;
        ASSERT_NO_FATAL_FAILURE(expectRuledTags(tags, e, 4));
        // The point stays at v = 0 for each tag, one tag per piece. There is no pairing against a
        // point and so no surplus.
        for (int i = 0; i < 4; ++i)
            expectRules(tags[i], fixedAt(P(0, 1, 5)), along(member(four, i)), "DIRFLG " + std::to_string(dirflg));
    }
}

TEST(SplitRuled, FourPiecesAgainstAPointWithFlagOneRunBackwards) {
    const iges_curveHandle four = polyline({P(0, 0, 0), P(1, 0, 0), P(2, 1, 0), P(3, 1, 0), P(3, 2, 0)});
    const iges_entityHandle e = ruled(asEntity(four), point(P(1, 1, 4)), 1);
    Tags tags;
    ASSERT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(e, tags));
    ASSERT_NO_FATAL_FAILURE(expectRuledTags(tags, e, 4));
    // With the composite as rail 1, flag 1 does take effect: tag 0 is the last piece, run from (3,
    // 2, 0) to (3, 1, 0), and the point sits at v = 1.
    for (int i = 0; i < 4; ++i) expectRules(tags[i], along(member(four, 3 - i), true), fixedAt(P(1, 1, 4)), "piece");
}

// ---- Answers without a split

TEST(SplitRuled, WithoutACompositeOrPiecesTheArrayIsUntouched) {
    // A tag present before the call. Finding the same pointer afterwards proves that the array was
    // neither cleared nor partly filled.
    const IGES_SurfaceTagHandle earlier(new IGES_SurfaceTag());
    const iges_curveHandle plain = line(P(0, 0, 0), P(1, 0, 0));
    const iges_curveHandle other = line(P(0, 1, 0), P(1, 1, 0));
    const iges_curveHandle empty(new iges_compcur_102());
    // A piece that builds no kernel curve (a B-spline whose counts disagree)
    // ends the split before anything is appended.
    const iges_curveHandle broken =
        composite({line(P(0, 0, 0), P(1, 0, 0)), spline(3, {P(1, 0, 0), P(2, 0, 0)}, {0, 0, 1, 1})});
    // The ways to a false answer: no composite on either side, a composite that yields no pieces
    // against a curve, and a piece that builds no kernel curve. The broken spline has degree 3 and
    // two poles, which would need 2 + 3 + 1 = 6 knots, but it gets four.
    const struct {
        const char* what;
        iges_entityHandle entity;
    } cases[] = {
        {"two plain curves", ruled(asEntity(plain), asEntity(other), 0)},
        {"a plain curve and a point", ruled(asEntity(plain), point(P(0, 0, 1)), 0)},
        {"an empty composite against a curve", ruled(asEntity(empty), asEntity(other), 0)},
        {"a piece without kernel curve", ruled(asEntity(broken), asEntity(polyline({P(0, 1, 0), P(1, 1, 0),
                                                                                    P(2, 1, 0)})), 0)},
        {"a piece without kernel curve beside a point", ruled(point(P(0, 0, 1)), asEntity(broken), 0)},
    };
    // In the broken composite the first piece is a good line and only the second fails. An
    // implementation that appended tags as it went would leave one behind and fail the count.
    for (const auto& c : cases) {
        Tags tags;
        tags.Add(earlier);
        EXPECT_FALSE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(c.entity, tags)) << c.what;
        ASSERT_EQ(tags.Count(), 1) << c.what;
        EXPECT_EQ(tags[0].get(), earlier.get()) << c.what;
    }
    // Against a point an empty composite answers true with no tag.
    Tags tags;
    // The same empty composite answers false against a curve and true against a point. A true
    // answer is therefore no proof that tags were made; a caller has to look at the count as well.
    EXPECT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(ruled(asEntity(empty), point(P(0, 0, 1)), 0), tags));
    EXPECT_EQ(tags.Count(), 0);
    // The point variant called directly on two curves declines, since neither rail is a point.
    EXPECT_FALSE(IGES_SurfaceTagUtil::splitRuledWithCompstCurvesAndPoint(ruled(asEntity(plain), asEntity(other), 0),
                                                                         tags));
    // A null entity answers true from each of the three functions and adds nothing, which the
    // final count confirms.
    EXPECT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(iges_entityHandle(), tags));
    EXPECT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurvesAndPoint(iges_entityHandle(), tags));
    EXPECT_TRUE(IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(iges_entityHandle(), tags));
    EXPECT_EQ(tags.Count(), 0);
}

// ---- Tabulated cylinders

TEST(SplitSweeps, ThreeMembersGiveThreeSweptTagsAlongOneGeneratrix) {
    const iges_curveHandle first = line(P(0, 0, 0), P(1, 0, 0));
    // Shifted, the arc runs from (2, −1, 0) to (1, 0, 0), so it does not start where the first
    // line ends. Each member is swept by itself, and gaps do not matter.
    const iges_curveHandle arc = quarterArc(shiftOnly(1, -1, 0));
    const iges_curveHandle cubic = spline(3, {P(1, 0, 0), P(1, 1, 0), P(2, 1, 0), P(2, 2, 0)}, {}, 0.0, 2.0);
    const iges_curveHandle directrix = composite({first, arc, cubic});
    // The terminate point 5 units above the start of the first member.
    const iges_entityHandle e = tabcyl(directrix, P(0, 3, 4));
    Tags tags;
    ASSERT_TRUE(IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(e, tags));
    ASSERT_EQ(tags.Count(), 3);
    // The directrix starts at the origin, so the generatrix is (0, 3, 4) with length √(9 + 16) = 5
    // and unit direction (0, 0.6, 0.8).
    const KIVOPoint3D unit(0, 0.6, 0.8);
    const iges_curveHandle members[] = {first, arc, cubic};
    for (int i = 0; i < 3; ++i) {
        const IGES_SurfaceTagHandle& t = tags[i];
        const std::string what = "tag " + std::to_string(i);
        ASSERT_TRUE(t->isDefined()) << what;
        EXPECT_EQ(t->kind, 9) << what;
        EXPECT_EQ(t->getIGESEntity().get(), e.get()) << what;
        EXPECT_EQ(t->uMap.scale(), 1.0);
        EXPECT_EQ(t->vMap.scale(), 1.0);
        // A tag of the member alone gives the reference domain: the swept piece keeps its member's
        // own parameters in u.
        const IGES_CurveTag m(members[i], false, false);
        expectDomain(t->span.uDomain(), m.getDomain().low(), m.getDomain().high(), what + " u");
        // v runs over the generatrix length while the map scale stays 1. A tabulated cylinder
        // converted whole puts that length into the scale of vMap instead.
        expectDomain(t->span.vDomain(), 0.0, 5.0, what + " v");
        const Gk_SweptSurface3Def& def = dynamic_cast<const Gk_SweptSurface3&>(*t->gkSurface).definition();
        // The direction is the same for all three tags. It is taken from the start of the whole
        // directrix; taking it from each member's own start would tilt the later pieces.
        expectNear(def.direction(), unit, 1e-12, what + " direction");
        const double u = m.getDomain().mid();
        // Halfway up, 2.5 along the unit direction adds (0, 1.5, 2) to the member's midpoint.
        expectNear(at(t, u, 2.5), m.eval(u, nullptr) + unit * 2.5, 1e-9, what + " point");
    }
    // The line member is swept over a B-spline base.
    const Gk_SweptSurface3Def& lineDef = dynamic_cast<const Gk_SweptSurface3&>(*tags[0]->gkSurface).definition();
    // The cast yields null for any other curve class, so this fails if the line is handed over as
    // a kernel line.
    EXPECT_NE(dynamic_cast<const KIVOBSCurve3D*>(lineDef.profile().get()), nullptr);
}

TEST(SplitSweeps, NestedMembersAreFlattenedAndTheOwnTransformMovesEveryTag) {
    // The outer composite has two direct members, the second of them a composite of two, so three
    // tags are expected. The arc starts at (1, 0, 0), away from the end of the line before it.
    const iges_curveHandle directrix =
        composite({line(P(0, 0, 0), P(1, 0, 0)), composite({line(P(1, 0, 0), P(2, 0, 0)), quarterArc()})});
    const iges_entityHandle e = tabcyl(directrix, P(0, 0, 2), turnAndShift(10, 0, 0));
    Tags tags;
    ASSERT_TRUE(IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(e, tags));
    ASSERT_EQ(tags.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tags[i]->isDefined()) << i;
        expectDomain(tags[i]->span.vDomain(), 0.0, 2.0, "v");
    }
    // (2, 0, 1) on the second piece, turned and shifted: (10, 2, 1).
    const IGES_CurveTag second(line(P(1, 0, 0), P(2, 0, 0)), false, false);
    // The line's end parameter is asked of an equal curve rather than assumed to be 1. The second
    // piece ends at (2, 0, 0), and v = 1 is half of the generatrix length 2.
    expectNear(at(tags[1], second.getDomain().high(), 1.0), P(10, 2, 1), 1e-12, "moved");
}

TEST(SplitSweeps, WithoutCompositeMembersOrCurvesOrLengthNoTag) {
    const IGES_SurfaceTagHandle earlier(new IGES_SurfaceTag());
    // In the last case the first member could be swept but the second builds no kernel curve; the
    // split is all or nothing.
    const struct {
        const char* what;
        iges_entityHandle entity;
    } cases[] = {
        {"a plain directrix", tabcyl(quarterArc(), P(0, 0, 1))},
        {"a composite without members", tabcyl(iges_curveHandle(new iges_compcur_102()), P(0, 0, 1))},
        {"a member without kernel curve",
         tabcyl(composite({line(P(0, 0, 0), P(1, 0, 0)), spline(3, {P(1, 0, 0), P(2, 0, 0)}, {0, 0, 1, 1})}),
                P(0, 0, 1))},
    };
    for (const auto& c : cases) {
        Tags tags;
        tags.Add(earlier);
        EXPECT_FALSE(IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(c.entity, tags)) << c.what;
        ASSERT_EQ(tags.Count(), 1) << c.what;
    }
    // A zero generatrix sweeps nothing: true with no tag, so the entity is
    // converted whole (and reported there).
    Tags tags;
    // The terminate point equals the start of the directrix, so the generatrix has length 0 and no
    // direction can be formed from it.
    EXPECT_TRUE(IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(
        tabcyl(polyline({P(0, 0, 0), P(1, 0, 0), P(1, 1, 0)}), P(0, 0, 0)), tags));
    EXPECT_EQ(tags.Count(), 0);
}

// ---- Read from a file: parametric splines, copious data and offset curves
// as pieces

TEST(SplitFromFile, PiecesOfEveryCurveKindSplitARootRuledSurfaceAndTabulatedCylinder) {
    // The status is static and shared by all tests in the program, so it is reset before reading.
    IGES_Def::current_status = 0;
    vandu_test::IgesComposer c;
    // Given to each entity that another one refers to. The ruled surface and the tabulated
    // cylinder are added without it.
    const std::string sub = "00010000";
    // Rail 1: a line, a parametric spline x = 1 + s, y = s², z = 0 over
    // [0, 1], copious data through (2, 1, 0), (3, 1, 0), (3, 2, 0).
    const int l1 = c.add(110, "0.,0.,0.,1.,0.,0.", 0, sub);
    const int ps = c.add(112, "6,1,3,1,0.,1.,1.,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.", 0,
                         sub);
    const int cp = c.add(106, "2,3,2.,1.,0.,3.,1.,0.,3.,2.,0.", 12, sub);
    // Each add returns the number by which later entities refer to the new one, so the pieces must
    // be added before their composite. The list starts with the count of its members.
    const int rail1 = c.add(102, "3," + std::to_string(l1) + "," + std::to_string(ps) + "," + std::to_string(cp), 0,
                            sub);
    // Rail 2: a line offset by 1 in y, then two lines, all at z = 5.
    const int base = c.add(110, "0.,0.,5.,1.,0.,5.", 0, sub);
    // The offset moves the base line to run from (0, 1, 5) to (1, 1, 5), which is where the next
    // line of rail 2 starts.
    const int off = c.add(130, std::to_string(base) + ",1,0,0,0,1.,0.,1.,1.,0.,0.,1.,0.,1.", 0, sub);
    const int l2 = c.add(110, "1.,1.,5.,2.,2.,5.", 0, sub);
    const int l3 = c.add(110, "2.,2.,5.,3.,3.,5.", 0, sub);
    const int rail2 = c.add(102, "3," + std::to_string(off) + "," + std::to_string(l2) + "," + std::to_string(l3), 0,
                            sub);
    const int ruledDe = c.add(118, std::to_string(rail1) + "," + std::to_string(rail2) + ",0,0");
    // The terminate point (0, 0, 4) lies above rail 1's start at the origin, so the generatrix is
    // 4 long. Both surfaces use the same rail entity.
    const int tabDe = c.add(122, std::to_string(rail1) + ",0.,0.,4.");
    vandu_test::ComposedFile f(c);

    const iges_surfaceHandle r = get_new_iges_surface(ruledDe, f.scan);
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->checkValidity());
    const iges_ruledsurf_118& ruledSurface = dynamic_cast<const iges_ruledsurf_118&>(*r);
    const iges_curveHandle r1 = asCurveOf(ruledSurface.firstRail), r2 = asCurveOf(ruledSurface.secondRail);
    Tags tags;
    ASSERT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(iges_entityHandle(r.get()), tags));
    ASSERT_NO_FATAL_FAILURE(expectRuledTags(tags, iges_entityHandle(r.get()), 3));
    // Inside a composite the copious data stays one member of type 106, so its three points give
    // one tag here and not two.
    const int types[] = {110, 112, 106};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(member(r1, i)->entity_id(), types[i]);
        expectRules(tags[i], along(member(r1, i)), along(member(r2, i)), "piece " + std::to_string(i));
    }
    expectNear(at(tags[0], 0.0, 1.0), P(0, 1, 5), 1e-12, "offset start");
    // At s = 1 the spline reaches (1 + 1, 1², 0) = (2, 1, 0), the first copious point.
    expectNear(at(tags[1], 1.0, 0.0), P(2, 1, 0), 1e-12, "spline end");
    expectNear(at(tags[2], 1.0, 0.0), P(3, 2, 0), 1e-12, "copious end");

    const iges_surfaceHandle t = get_new_iges_surface(tabDe, f.scan);
    ASSERT_TRUE(t);
    Tags swept;
    ASSERT_TRUE(IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(iges_entityHandle(t.get()), swept));
    ASSERT_EQ(swept.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(swept[i]->isDefined()) << i;
        // r1 was read through the ruled surface, but it comes from the same file entity as this
        // directrix, so its members serve as the reference.
        const iges_curveHandle m = member(r1, i);
        const Gk_Domain u = swept[i]->span.uDomain();
        // v = 4 is the full generatrix length and must lie exactly (0, 0, 4) above the member's
        // start; the next check takes v = 0 at the other end, so both directions are covered.
        expectNear(at(swept[i], u.low(), 4.0), pointOf(IGES_GeomUtil::findStartVertex(m)) + P(0, 0, 4), 1e-12, "top");
        expectNear(at(swept[i], u.high(), 0.0), pointOf(IGES_GeomUtil::findEndVertex(m)), 1e-12, "bottom");
    }
}

// Copious data read as a rail stands as a composite of lines, so a root
// 118 over it is split.
TEST(SplitFromFile, CopiousDataRailIsSplitIntoItsLines) {
    IGES_Def::current_status = 0;
    vandu_test::IgesComposer c;
    // Three points, so two lines once read as a rail: (2, 1, 0) to (3, 1, 0) and on to (3, 2, 0).
    const int cp = c.add(106, "2,3,2.,1.,0.,3.,1.,0.,3.,2.,0.", 12, "00010000");
    const int l = c.add(110, "0.,0.,3.,2.,0.,3.", 0, "00010000");
    const int de = c.add(118, std::to_string(cp) + "," + std::to_string(l) + ",0,0");
    vandu_test::ComposedFile f(c);
    const iges_surfaceHandle r = get_new_iges_surface(de, f.scan);
    ASSERT_TRUE(r);
    const iges_ruledsurf_118& ruledSurface = dynamic_cast<const iges_ruledsurf_118&>(*r);
    // The split looks for a composite, so it depends on the reader having turned the 106 into a
    // 102. Without this check a failed split below would not show which step went wrong.
    ASSERT_EQ(ruledSurface.firstRail->entity_id(), 102);
    Tags tags;
    ASSERT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(iges_entityHandle(r.get()), tags));
    ASSERT_NO_FATAL_FAILURE(expectRuledTags(tags, iges_entityHandle(r.get()), 2));
    // The second rail is a single line from (0, 0, 3) to (2, 0, 3). It pairs with the first
    // copious line, and the other one is ruled to its end (2, 0, 3).
    const iges_curveHandle line2 = asCurveOf(ruledSurface.secondRail);
    expectRules(tags[0], along(line(P(2, 1, 0), P(3, 1, 0))), along(line2), "paired");
    expectRules(tags[1], along(line(P(3, 1, 0), P(3, 2, 0))), fixedAt(P(2, 0, 3)), "to the line's end");
}

}  // namespace
