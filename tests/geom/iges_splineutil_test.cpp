// The spline utilities: knot insertion, splitting, opening and restriction
// of B-spline curves, and the spreading of coincident control points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "spline_support.h"
#include "vandu_geom/iges_splineutil.h"

using namespace spline_test;

namespace {

constexpr double kFuzzKnot = Gk_Def::FuzzKnot;

// ---- Insertion, splitting, opening, restriction ----

const std::vector<P4> kBezier = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
// Eight knots at degree 3 leave 8 - 3 - 1 = 4 control points. knotsOf lists one knot fewer at each
// end than is passed here, so the expected lists for this curve start from 0, 0, 0, 1, 1, 1.
KIVOBSpline3D bezier() { return spline(3, {0, 0, 0, 0, 1, 1, 1, 1}, kBezier); }

KIVOPoint3D pt(const P4& a) { return KIVOPoint3D(a.x, a.y, a.z); }
// Builds an expected point as a weighted sum of the Bezier control points, each term being a
// factor and an index. The factors of a term list must add up to 1, or the result would depend on
// where the origin lies.
KIVOPoint3D mix(std::initializer_list<std::pair<double, int>> terms) {
    KIVOPoint3D r;
    for (const auto& t : terms) r += pt(kBezier[static_cast<size_t>(t.second)]) * t.first;
    return r;
}

// The expected points come from repeated halving. One insertion at 0.5 replaces the two inner
// points by the three leg midpoints. Three insertions put a control point on the curve itself,
// with the cubic's factors at 0.5: 1/8, 3/8, 3/8, 1/8.
TEST(SplineInsertion, BezierOnceAndThrice) {
    IGES_BSpline3D once(bezier());
    EXPECT_TRUE(once.insertKnot(0.5, 1));
    EXPECT_EQ(knotsOf(once), (std::vector<double>{0, 0, 0, 0.5, 1, 1, 1}));
    expectPoints(once, {pt(kBezier[0]), mix({{0.5, 0}, {0.5, 1}}), mix({{0.5, 1}, {0.5, 2}}),
                        mix({{0.5, 2}, {0.5, 3}}), pt(kBezier[3])});
    IGES_BSpline3D thrice(bezier());
    EXPECT_TRUE(thrice.insertKnot(0.5, 3));
    EXPECT_EQ(knotsOf(thrice), (std::vector<double>{0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1}));
    expectPoints(thrice, {pt(kBezier[0]), mix({{0.5, 0}, {0.5, 1}}), mix({{0.25, 0}, {0.5, 1}, {0.25, 2}}),
                          mix({{0.125, 0}, {0.375, 1}, {0.375, 2}, {0.125, 3}}),
                          mix({{0.25, 1}, {0.5, 2}, {0.25, 3}}), mix({{0.5, 2}, {0.5, 3}}), pt(kBezier[3])});
    // Already there that often, or as often as the degree allows.
    EXPECT_FALSE(thrice.insertKnot(0.5, 3));
    EXPECT_FALSE(thrice.insertKnot(0.5, 2));
    // The second argument is the multiplicity wanted, not a number to add. This curve holds 0.5
    // once, so asking for 1 changes nothing, although degree 3 would leave room for more.
    EXPECT_FALSE(once.insertKnot(0.5, 1));
    // Outside the domain.
    EXPECT_FALSE(once.insertKnot(1.5, 1));
    // Four points plus one from the first insertion: the refused calls added none.
    EXPECT_EQ(once.size(), 5);
}

TEST(SplineInsertion, RationalQuarterCircleKeepsEveryPoint) {
    const double r = std::sqrt(0.5);
    // The middle weight is cos 45°, which makes the quadratic an exact quarter of the unit circle.
    // Its point is given at its true place (1, 1, 0), not multiplied by the weight.
    const KIVOBSpline3D circle = spline(2, {0, 0, 0, 1, 1, 1}, {{1, 0, 0}, {1, 1, 0, r}, {0, 1, 0}});
    IGES_BSpline3D s(circle);
    EXPECT_TRUE(s.insertKnot(0.3, 1));
    EXPECT_TRUE(s.insertKnot(0.7, 2));
    // The radius shows whether points and weights were blended together. Averaging coordinates
    // without regard to weights would leave the circle. The comparison after the loop also covers
    // the parametrization, which the radius alone can't show.
    for (int i = 0; i <= 50; ++i) EXPECT_NEAR(s.eval(i / 50.0).Length(), 1.0, 1e-12);
    expectSameCurve(s, circle, 0.0, 1.0);
}

TEST(SplineSplit, TheCasesOfTheCut) {
    // Knots 5 and 6 can't come out of a split of the Bezier, so an output that still has them was
    // not written.
    const KIVOBSpline3D sentinel = spline(1, {5, 5, 6, 6}, {{9, 9, 9}, {8, 8, 8}});
    struct Case {
        const char* name;
        double u;
        bool loMade, hiMade;
    };
    // A cut at or past an end leaves the whole curve on one side: in lo for 1 and 2, in hi for 0
    // and -1. The other output must stay untouched.
    const Case cases[] = {{"middle", 0.5, true, true},
                          {"domain start", 0.0, false, true},
                          {"domain end", 1.0, true, false},
                          {"beyond the domain", 2.0, true, false},
                          {"before the domain", -1.0, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const IGES_BSplSplitUtilWeightPoint3D util(bezier());
        KIVOBSpline3D lo = sentinel, hi = sentinel;
        // The result is true even when only one piece is made, so a caller can't tell from it
        // which outputs were written.
        EXPECT_TRUE(util.split(k.u, lo, hi));
        EXPECT_EQ(knotsOf(util.spline()), knotsOf(bezier()));
        if (!k.loMade) {
            EXPECT_EQ(knotsOf(lo), knotsOf(sentinel));
        }
        if (!k.hiMade) {
            EXPECT_EQ(knotsOf(hi), knotsOf(sentinel));
        }
        if (k.loMade && k.hiMade) {
            // The cut knot is raised to the degree, 3, so both halves are clamped there. They keep
            // the parameters of the whole curve: hi runs over [0.5, 1], which lets it be compared
            // with the original at equal parameters.
            EXPECT_EQ(knotsOf(lo), (std::vector<double>{0, 0, 0, 0.5, 0.5, 0.5}));
            EXPECT_EQ(knotsOf(hi), (std::vector<double>{0.5, 0.5, 0.5, 1, 1, 1}));
            expectPoints(lo, {pt(kBezier[0]), mix({{0.5, 0}, {0.5, 1}}), mix({{0.25, 0}, {0.5, 1}, {0.25, 2}}),
                              mix({{0.125, 0}, {0.375, 1}, {0.375, 2}, {0.125, 3}})});
            expectSameCurve(hi, bezier(), 0.5, 1.0);
        } else {
            const KIVOBSpline3D& whole = k.loMade ? lo : hi;
            EXPECT_EQ(knotsOf(whole), knotsOf(bezier()));
            expectSameCurve(whole, bezier(), 0.0, 1.0);
        }
    }
}

// A closed polyline A, B, C of degree 1 (kernel knots 0, 1, 2, 3 and
// polygon A, B, C, A).
KIVOBSpline3D triangle() {
    KIVOPolygonWeight3D poly;
    for (const KIVOPoint3D& q : {KIVOPoint3D(0, 0, 0), KIVOPoint3D(2, 0, 0), KIVOPoint3D(0, 2, 0), KIVOPoint3D(0, 0, 0)})
        poly.append(KIVOWeightPoint3D(q, 1.0, true));
    // The IGES list of the kernel's 0, 1, 2, 3.
    const double knots[] = {-1, 0, 1, 2, 3, 4};
    // The outer knots continue the period of 3: 2 - 3 = -1 and 1 + 3 = 4. Six knots at degree 1
    // give four points, the last repeating the first.
    return KIVOBSpline3D(Gk_Partition(1, knots, 6, true), poly, true);
}

TEST(SplineSplit, PeriodicCurvesAreNotSplit) {
    ASSERT_TRUE(triangle().isPeriodic());
    const IGES_BSplSplitUtilWeightPoint3D util(triangle());
    // Both outputs start as a known curve, so that a write before the refusal would show in their
    // knots.
    KIVOBSpline3D lo = bezier(), hi = bezier();
    EXPECT_FALSE(util.split(1.5, lo, hi));
    EXPECT_EQ(knotsOf(lo), knotsOf(bezier()));
    EXPECT_EQ(knotsOf(hi), knotsOf(bezier()));
}

TEST(SplineOpen, ThePolylineOpenedAtOneAndAHalf) {
    IGES_BSpline3D closed(triangle());
    // Opening raises the knot in the object it is called on, so the curve can't be const and
    // differs afterwards.
    const KIVOBSpline3D open = closed.splitOpen(1.5);
    EXPECT_FALSE(open.isPeriodic());
    // The open curve covers one period, [1.5, 4.5]. Knots 2 and 3 are met first, then knot 1 comes
    // again as 1 + 3 = 4. The points follow: M at 1.5, C at 2, A at 3, B at 4, M at 4.5.
    EXPECT_EQ(knotsOf(open), (std::vector<double>{1.5, 2, 3, 4, 4.5}));
    const KIVOPoint3D A(0, 0, 0), B(2, 0, 0), C(0, 2, 0), M = (B + C) * 0.5;
    expectPoints(open, {M, C, A, B, M});
    // The knot went into the periodic curve too.
    EXPECT_EQ(knotsOf(closed), (std::vector<double>{0, 1, 1.5, 2, 3}));

    // Two periods further on, the same curve over [u, u + L].
    IGES_BSpline3D again(triangle());
    // The start is kept as asked and not brought back into [0, 3]: all knots move by 6 and the
    // points stay the same.
    const KIVOBSpline3D shifted = again.splitOpen(1.5 + 6.0);
    EXPECT_EQ(knotsOf(shifted), (std::vector<double>{7.5, 8, 9, 10, 10.5}));
    expectPoints(shifted, {M, C, A, B, M});

    // A curve that is not periodic opens to nothing and stays as it was.
    IGES_BSpline3D plain(bezier());
    EXPECT_TRUE(plain.splitOpen(0.5).isEmpty());
    EXPECT_EQ(knotsOf(plain), knotsOf(bezier()));
}

TEST(SplineSubset, TheRestrictionTable) {
    // The uniform cubic on kernel knots 1 ... 6: domain [3, 4].
    const KIVOBSpline3D uniform = spline(3, {0, 1, 2, 3, 4, 5, 6, 7}, {{0, 0, 0}, {1, 3, 0}, {3, 3, 1}, {4, 0, 0}});
    const KIVOBSpline3D clamped = spline(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {{0, 0, 0}, {1, 3, 0}, {3, 3, 1}, {4, 0, 0}, {5, 1, 1}});
    struct Case {
        const char* name;
        KIVOBSpline3D curve;
        Gk_Domain d;
        std::vector<double> knots;
    };
    // Both ends of the restricted curve must be clamped, whatever the source was. The uniform
    // cubic has 3 and 4 once each; they are raised to three times and the knots outside [3, 4] go.
    const Case cases[] = {
        {"uniform cubic to its domain", uniform, Gk_Domain(3, 4), {3, 3, 3, 4, 4, 4}},
        {"clamped to its domain", clamped, Gk_Domain(0, 1), knotsOf(clamped)},
        {"Bezier first half", bezier(), Gk_Domain(0, 0.5), {0, 0, 0, 0.5, 0.5, 0.5}},
        {"Bezier second half", bezier(), Gk_Domain(0.5, 1), {0.5, 0.5, 0.5, 1, 1, 1}},
        {"Bezier middle", bezier(), Gk_Domain(0.25, 0.75), {0.25, 0.25, 0.25, 0.75, 0.75, 0.75}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The assert record is shared by all code that runs, so it is cleared per case to make the
        // count at the end belong to this restriction.
        Gk_ErrMgr::clearAsserts();
        const IGES_BSplSplitUtilWeightPoint3D util(k.curve);
        const KIVOBSpline3D s = util.subset(k.d);
        EXPECT_EQ(knotsOf(s), k.knots);
        expectSameCurve(s, k.curve, k.d.low(), k.d.high());
        EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
    }
    const KIVOBSpline3D same = IGES_BSplSplitUtilWeightPoint3D(clamped).subset(Gk_Domain(0, 1));
    for (int i = 0; i < same.size(); ++i) EXPECT_EQ(same.controlPoint(i), clamped.controlPoint(i));
    // A domain of no length.
    EXPECT_TRUE(IGES_BSplSplitUtilWeightPoint3D(bezier()).subset(Gk_Domain(0.5, 0.5)).isEmpty());
}

TEST(SplineSubset, PeriodicCurveToItsDomainIsOpenAndClamped) {
    const IGES_BSplSplitUtilWeightPoint3D util(triangle());
    // Unlike split, subset accepts a periodic curve. The full period [0, 3] comes back as an open
    // curve, while the curve held by util stays periodic.
    const KIVOBSpline3D s = util.subset(Gk_Domain(0, 3));
    EXPECT_FALSE(s.isPeriodic());
    EXPECT_TRUE(s.isClampedEnds());
    expectSameCurve(s, triangle(), 0.0, 3.0);
    EXPECT_EQ(knotsOf(util.spline()), knotsOf(triangle()));
}

TEST(SplineSubset, DomainsOutsideAssertAfterTheAbortPoll) {
    const IGES_BSplSplitUtilWeightPoint3D util(bezier());
    Gk_ErrMgr::clearAsserts();
    Gk_ErrMgr::resetCheckAbortCount();
    // The domain overruns the curve's end at 1. One assert is raised, and the restriction still
    // goes on with the common part, [0.5, 1].
    const KIVOBSpline3D beyond = util.subset(Gk_Domain(0.5, 2.0));
    EXPECT_EQ(Gk_ErrMgr::checkAbortCount(), 2);
    ASSERT_EQ(Gk_ErrMgr::assertCount(), 1);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "PrivateInterfaces/iges_splineutil");
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 674);
    // The part inside.
    EXPECT_EQ(knotsOf(beyond), (std::vector<double>{0.5, 0.5, 0.5, 1, 1, 1}));
    EXPECT_TRUE(util.subset(Gk_Domain(2.0, 3.0)).isEmpty());

    Gk_ErrMgr::clearAsserts();
    const double inf = std::numeric_limits<double>::infinity();
    // An infinite end gives nothing at all, although [0, 1] would lie inside. It raises a
    // different assert from the finite overrun, which the recorded 673 against 674 tells apart.
    EXPECT_TRUE(util.subset(Gk_Domain(0.0, inf)).isEmpty());
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 673);

    // The abort asked for stops the restriction at its poll.
    Gk_ErrMgr::requestAbort();
    // The domain is a valid one, so the exception can only come from the pending request. That
    // request is global and must be cleared afterwards, or it would stop later restrictions too.
    EXPECT_THROW(util.subset(Gk_Domain(0, 1)), KIVOAbortException);
    Gk_ErrMgr::clearAbort();
}

// ---- Spreading coincident control points ----

KIVOBSplineDef3D polyline(const std::vector<P4>& points) {
    // Zero is entered twice and the last index twice, which puts point i at parameter i. Three
    // points give 0, 0, 1, 2, 2.
    std::vector<double> knots = {0};
    for (size_t i = 0; i < points.size(); ++i) knots.push_back(static_cast<double>(i));
    knots.push_back(static_cast<double>(points.size() - 1));
    return spline(1, knots, points);
}

TEST(SpreadCoincident, TheCasesOfTheRuns) {
    const double t = 1e-3;
    const KIVOPoint3D A(1, 1, 1), B(2, 1, 1), C(1, 2, 1);
    const KIVOPoint3D x(1, 0, 0), toC = (C - A).Normalize();
    struct Case {
        const char* name;
        std::vector<P4> in;
        std::vector<KIVOPoint3D> out;
    };
    auto p4 = [](const KIVOPoint3D& q, double w = 1.0) { return P4{q.x(), q.y(), q.z(), w}; };
    // a3 lies 1.8t from A and 1.3t from a2, beyond t from both but within 2t, so it joins the run
    // only if the reach is twice the tolerance.
    const KIVOPoint3D a2 = A + x * (0.5 * t), a3 = A + x * (1.8 * t);
    // The k-th point of a run moves k * t from its own place towards the next distinct point. A
    // run at the end moves towards the point before it and keeps its last point, so the curve's
    // ends stay put. Where no distinct point exists there is no direction, and nothing moves.
    const Case cases[] = {
        {"A, A, B", {p4(A), p4(A), p4(B)}, {A, A + x * t, B}},
        {"A, A, A, B", {p4(A), p4(A), p4(A), p4(B)}, {A, A + x * t, A + x * (2 * t), B}},
        {"B, A, A", {p4(B), p4(A), p4(A)}, {B, A + x * t, A}},
        {"a chain within twice the tolerance", {p4(A), p4(a2), p4(a3), p4(B)}, {A, a2 + x * t, a3 + x * (2 * t), B}},
        {"a middle run and an end run", {p4(A), p4(A), p4(C), p4(B), p4(B)},
         {A, A + toC * t, C, B + (C - B).Normalize() * t, B}},
        {"all within reach", {p4(A), p4(A), p4(A + x * (0.5 * t))}, {A, A, A + x * (0.5 * t)}},
        {"no coincident points", {p4(A), p4(B), p4(C)}, {A, B, C}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const KIVOBSplineDef3D in = polyline(k.in);
        const KIVOBSplineDef3D out = Gk_SplineUtil::correctCrvCoincidentVertices(in, t);
        expectPoints(out, k.out, 1e-15);
        EXPECT_EQ(knotsOf(out), knotsOf(in));
    }
}

TEST(SpreadCoincident, RationalPointsKeepTheirWeights) {
    const KIVOBSplineDef3D in = polyline({{1, 1, 1, 2.0}, {1, 1, 1, 3.0}, {2, 1, 1, 0.5}});
    const KIVOBSplineDef3D out = Gk_SplineUtil::correctCrvCoincidentVertices(in, 1e-3);
    // The moved point keeps its own weight, not that of its neighbour. The step of 0.001 is
    // measured in true coordinates; applied to weighted ones it would come out as a third of that.
    EXPECT_EQ(out.controlPoint(1).GetWeight(), 3.0);
    EXPECT_LT((out.controlPoint(1).GetCoords() - KIVOPoint3D(1.001, 1, 1)).Length(), 1e-15);
    EXPECT_EQ(out.isPeriodic(), in.isPeriodic());
    const KIVOBSplineDef3D single = Gk_SplineUtil::correctCrvCoincidentVertices(KIVOBSplineDef3D(), 1e-3);
    EXPECT_TRUE(single.isEmpty());
}

}  // namespace
