// The spline utilities: the reader's knot refinement, knot insertion,
// splitting, opening and restriction of B-spline curves, and the spreading
// of coincident control points.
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

// ---- refineKnots ----

struct RefineCase {
    const char* name;
    int p;
    std::vector<double> knots;
    int points;
    std::vector<double> wantKnots;
    std::vector<int> wantPoints;  // the original indices that stay
    bool sameShape;               // the curve over its domain keeps its shape
};

TEST(RefineKnots, SurplusKnotsGoWithTheirPoints) {
    const double h = 0.5 * kFuzzKnot;
    const std::vector<RefineCase> cases = {
        {"two Bezier pieces", 3, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, 8, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2},
         {0, 1, 2, 4, 5, 6, 7}, false},
        {"first run of p + 3", 2, {0, 0, 0, 0, 0, 1, 2, 2, 2}, 6, {0, 0, 0, 1, 2, 2, 2}, {2, 3, 4, 5}, true},
        {"last run of p + 2", 2, {0, 0, 0, 1, 2, 2, 2, 2}, 5, {0, 0, 0, 1, 2, 2, 2}, {0, 1, 2, 3}, true},
        {"last run of p + 3", 2, {0, 0, 0, 1, 2, 2, 2, 2, 2}, 6, {0, 0, 0, 1, 2, 2, 2}, {0, 1, 2, 3}, true},
        {"run of p + 1 at the domain end, knots after it", 2, {0, 0, 0, 1, 2, 2, 2, 3}, 5, {0, 0, 0, 1, 2, 2, 3},
         {0, 1, 2, 3}, true},
        {"last run of p + 2, degree 1", 1, {0, 0, 1, 2, 2, 2}, 4, {0, 0, 1, 2, 2}, {0, 1, 2}, true},
        // (The span the knots bound has no length the kernel would see.)
        {"knots half FuzzKnot apart chain", 1, {0, h, 2 * h, 1, 1}, 3, {0, h, 1, 1}, {1, 2}, false},
        {"knots FuzzKnot apart do not", 1, {0, kFuzzKnot, 2 * kFuzzKnot, 1, 1}, 3,
         {0, kFuzzKnot, 2 * kFuzzKnot, 1, 1}, {0, 1, 2}, false},
        {"clamped cubic untouched", 3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 5, {0, 0, 0, 0, 0.5, 1, 1, 1, 1},
         {0, 1, 2, 3, 4}, true},
    };
    for (const RefineCase& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<double> knots = k.knots, weights(static_cast<size_t>(k.points), 1.0);
        std::vector<iges_genpoint3> points;
        std::vector<KIVOPoint3D> original;
        for (int i = 0; i < k.points; ++i) {
            // Points of the two-Bezier case meet at 3 and 4.
            const double x = i, y = (i * i) % 5, z = i == 4 && k.points == 8 ? 0.0 : 0.5 * i;
            points.emplace_back(x, y, z);
            weights[static_cast<size_t>(i)] = 1.0 + i;
            original.emplace_back(x, y, z);
        }
        int count = static_cast<int>(knots.size()), n = k.points, p = k.p;
        refineKnots(knots.data(), count, points.data(), weights.data(), n, p);
        EXPECT_EQ(p, k.p);
        ASSERT_EQ(count, static_cast<int>(k.wantKnots.size()));
        EXPECT_EQ(std::vector<double>(knots.begin(), knots.begin() + count), k.wantKnots);
        ASSERT_EQ(n, static_cast<int>(k.wantPoints.size()));
        EXPECT_EQ(count, n + k.p + 1);
        std::vector<KIVOPoint3D> after;
        for (int i = 0; i < n; ++i) {
            const int from = k.wantPoints[static_cast<size_t>(i)];
            EXPECT_EQ(points[static_cast<size_t>(i)].x(), from) << i;
            EXPECT_EQ(weights[static_cast<size_t>(i)], 1.0 + from) << i;
            after.emplace_back(points[static_cast<size_t>(i)].x(), points[static_cast<size_t>(i)].y(),
                               points[static_cast<size_t>(i)].z());
        }
        if (!k.sameShape) continue;
        const double lo = k.knots[static_cast<size_t>(k.p)];
        const double hi = k.knots[k.knots.size() - static_cast<size_t>(k.p) - 1];
        const std::vector<double> kept(knots.begin(), knots.begin() + count);
        for (int i = 0; i <= 50; ++i) {
            const double u = lo + (hi - lo) * i / 50.0;
            EXPECT_LT((deBoor(k.p, kept, after, u) - deBoor(k.p, k.knots, original, u)).Length(), 1e-9) << u;
        }
    }
}

// Every run length at either end of the list, with distinct knots below
// the first run and above the last one or none, and no, a simple or a
// full-multiplicity interior knot, for degrees 1 to 3: what stays is the same
// curve over the same domain, its points going with their weights.
TEST(RefineKnots, EndRunsOfEveryLengthKeepTheCurve) {
    int compared = 0;
    for (int p = 1; p <= 3; ++p)
        for (int start = 1; start <= p + 5; ++start)
            for (int below = 0; below <= p; ++below)
                for (int end = 1; end <= p + 5; ++end)
                    for (int above = 0; above <= p; ++above)
                        for (int interior = 0; interior < 3; ++interior) {
                            std::vector<double> knots;
                            for (int i = below; i > 0; --i) knots.push_back(-i);
                            knots.insert(knots.end(), static_cast<size_t>(start), 0.0);
                            knots.push_back(1.0);
                            if (interior == 1) knots.push_back(1.5);
                            if (interior == 2) knots.insert(knots.end(), static_cast<size_t>(p), 1.5);
                            knots.push_back(2.0);
                            knots.insert(knots.end(), static_cast<size_t>(end), 3.0);
                            for (int i = 1; i <= above; ++i) knots.push_back(3.0 + i);
                            const int n = static_cast<int>(knots.size()) - p - 1;
                            if (n < p + 1) continue;
                            const double lo = knots[static_cast<size_t>(p)];
                            const double hi = knots[static_cast<size_t>(n)];
                            if (!(lo < hi)) continue;
                            const std::string what = "degree " + std::to_string(p) + ", " + std::to_string(below) +
                                                     " below, start run " + std::to_string(start) + ", interior " +
                                                     std::to_string(interior) + ", end run " + std::to_string(end) +
                                                     ", " + std::to_string(above) + " above";
                            std::vector<double> list = knots, weights;
                            std::vector<iges_genpoint3> points;
                            std::vector<KIVOPoint3D> original;
                            for (int i = 0; i < n; ++i) {
                                const KIVOPoint3D q(i, (i * i) % 7, 0.5 * ((3 * i) % 5));
                                original.push_back(q);
                                points.emplace_back(q.x(), q.y(), q.z());
                                weights.push_back(1.0 + i);
                            }
                            int count = static_cast<int>(list.size()), kept = n, degree = p;
                            refineKnots(list.data(), count, points.data(), weights.data(), kept, degree);
                            ASSERT_EQ(count, kept + p + 1) << what;
                            ASSERT_GE(kept, 1) << what;
                            std::vector<KIVOPoint3D> after;
                            for (int i = 0; i < kept; ++i) {
                                const iges_genpoint3& q = points[static_cast<size_t>(i)];
                                EXPECT_EQ(weights[static_cast<size_t>(i)], 1.0 + q.x()) << what;
                                after.emplace_back(q.x(), q.y(), q.z());
                            }
                            const std::vector<double> left(list.begin(), list.begin() + count);
                            EXPECT_EQ(left[static_cast<size_t>(p)], lo) << what;
                            EXPECT_EQ(left[static_cast<size_t>(kept)], hi) << what;
                            for (int i = 0; i <= 20; ++i) {
                                const double u = lo + (hi - lo) * i / 20.0;
                                EXPECT_LT((deBoor(p, left, after, u) - deBoor(p, knots, original, u)).Length(), 1e-9)
                                    << what << " at " << u;
                            }
                            ++compared;
                        }
    EXPECT_GT(compared, 1000);
}

// One degree-1 end run of p + 3: the curve ends on its second pole, where
// the domain ends, not on the poles past it.
TEST(RefineKnots, ALongEndRunEndsWhereTheCurveEnded) {
    std::vector<double> knots = {0, 0, 1, 1, 1, 1}, weights = {1, 2, 3, 4};
    std::vector<iges_genpoint3> points = {{0, 0, 0}, {10, 0, 0}, {50, 50, 0}, {99, 99, 99}};
    int count = 6, n = 4, p = 1;
    refineKnots(knots.data(), count, points.data(), weights.data(), n, p);
    ASSERT_EQ(count, 4);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(std::vector<double>(knots.begin(), knots.begin() + count), std::vector<double>({0, 0, 1, 1}));
    EXPECT_EQ(points[1].x(), 10.0);
    EXPECT_EQ(points[1].y(), 0.0);
    EXPECT_EQ(weights[1], 2.0);
}

// The interior run's pole goes with the Part's rule: the two Bezier pieces
// meet where they met, at the old pole 4.
TEST(RefineKnots, TwoBezierPiecesKeepTheirShape) {
    std::vector<double> knots = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, weights(8, 1.0);
    std::vector<KIVOPoint3D> original;
    std::vector<iges_genpoint3> points;
    for (int i = 0; i < 8; ++i) {
        const KIVOPoint3D q(i == 4 ? 3 : i, i * 0.5, (i * i) % 3);
        original.push_back(i == 3 ? KIVOPoint3D(3, 2.0, 0) : q);
    }
    original[4] = original[3];
    for (const KIVOPoint3D& q : original) points.emplace_back(q.x(), q.y(), q.z());
    int count = 12, n = 8, p = 3;
    refineKnots(knots.data(), count, points.data(), weights.data(), n, p);
    std::vector<KIVOPoint3D> after;
    for (int i = 0; i < n; ++i) after.emplace_back(points[i].x(), points[i].y(), points[i].z());
    const std::vector<double> kept(knots.begin(), knots.begin() + count);
    for (int i = 0; i <= 50; ++i) {
        const double u = 2.0 * i / 50.0;
        EXPECT_LT((deBoor(3, kept, after, u) - deBoor(3, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, original, u)).Length(),
                  1e-9)
            << u;
    }
}

// A hostile list of equal interior knots is thinned in one pass.
TEST(RefineKnots, LongRunsAreThinnedInOnePass) {
    const int p = 3, run = 200000;
    std::vector<double> knots = {0, 0, 0, 0};
    knots.insert(knots.end(), run, 0.5);
    knots.insert(knots.end(), {1, 1, 1, 1});
    int count = static_cast<int>(knots.size()), n = count - p - 1, degree = p;
    std::vector<double> weights(static_cast<size_t>(n), 1.0);
    std::vector<iges_genpoint3> points(static_cast<size_t>(n), iges_genpoint3(0, 0, 0));
    refineKnots(knots.data(), count, points.data(), weights.data(), n, degree);
    EXPECT_EQ(count, 4 + p + 4);
    EXPECT_EQ(n, count - p - 1);
}

TEST(RemoveFromArray, MovesTheLaterElementsDown) {
    double d[] = {1, 2, 3, 4};
    remove_from_array(d, 4, 1);
    EXPECT_EQ(std::vector<double>(d, d + 4), (std::vector<double>{1, 3, 4, 4}));
    remove_from_array(d, 4, 3);  // the last: nothing moves
    remove_from_array(d, 4, 7);
    EXPECT_EQ(std::vector<double>(d, d + 4), (std::vector<double>{1, 3, 4, 4}));
    iges_genpoint3 q[] = {iges_genpoint3(1, 0, 0), iges_genpoint3(2, 0, 0), iges_genpoint3(3, 0, 0)};
    remove_from_array(q, 3, 0);
    EXPECT_EQ(q[0], iges_genpoint3(2, 0, 0));
    EXPECT_EQ(q[1], iges_genpoint3(3, 0, 0));
    EXPECT_EQ(q[2], iges_genpoint3(3, 0, 0));
}

// ---- Insertion, splitting, opening, restriction ----

const std::vector<P4> kBezier = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
KIVOBSpline3D bezier() { return spline(3, {0, 0, 0, 0, 1, 1, 1, 1}, kBezier); }

KIVOPoint3D pt(const P4& a) { return KIVOPoint3D(a.x, a.y, a.z); }
KIVOPoint3D mix(std::initializer_list<std::pair<double, int>> terms) {
    KIVOPoint3D r;
    for (const auto& t : terms) r += pt(kBezier[static_cast<size_t>(t.second)]) * t.first;
    return r;
}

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
    EXPECT_FALSE(once.insertKnot(0.5, 1));
    // Outside the domain.
    EXPECT_FALSE(once.insertKnot(1.5, 1));
    EXPECT_EQ(once.size(), 5);
}

TEST(SplineInsertion, RationalQuarterCircleKeepsEveryPoint) {
    const double r = std::sqrt(0.5);
    const KIVOBSpline3D circle = spline(2, {0, 0, 0, 1, 1, 1}, {{1, 0, 0}, {1, 1, 0, r}, {0, 1, 0}});
    IGES_BSpline3D s(circle);
    EXPECT_TRUE(s.insertKnot(0.3, 1));
    EXPECT_TRUE(s.insertKnot(0.7, 2));
    for (int i = 0; i <= 50; ++i) EXPECT_NEAR(s.eval(i / 50.0).Length(), 1.0, 1e-12);
    expectSameCurve(s, circle, 0.0, 1.0);
}

TEST(SplineSplit, TheCasesOfTheCut) {
    const KIVOBSpline3D sentinel = spline(1, {5, 5, 6, 6}, {{9, 9, 9}, {8, 8, 8}});
    struct Case {
        const char* name;
        double u;
        bool loMade, hiMade;
    };
    const Case cases[] = {{"middle", 0.5, true, true},
                          {"domain start", 0.0, false, true},
                          {"domain end", 1.0, true, false},
                          {"beyond the domain", 2.0, true, false},
                          {"before the domain", -1.0, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const IGES_BSplSplitUtilWeightPoint3D util(bezier());
        KIVOBSpline3D lo = sentinel, hi = sentinel;
        EXPECT_TRUE(util.split(k.u, lo, hi));
        EXPECT_EQ(knotsOf(util.spline()), knotsOf(bezier()));
        if (!k.loMade) {
            EXPECT_EQ(knotsOf(lo), knotsOf(sentinel));
        }
        if (!k.hiMade) {
            EXPECT_EQ(knotsOf(hi), knotsOf(sentinel));
        }
        if (k.loMade && k.hiMade) {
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
    return KIVOBSpline3D(Gk_Partition(1, knots, 6, true), poly, true);
}

TEST(SplineSplit, PeriodicCurvesAreNotSplit) {
    ASSERT_TRUE(triangle().isPeriodic());
    const IGES_BSplSplitUtilWeightPoint3D util(triangle());
    KIVOBSpline3D lo = bezier(), hi = bezier();
    EXPECT_FALSE(util.split(1.5, lo, hi));
    EXPECT_EQ(knotsOf(lo), knotsOf(bezier()));
    EXPECT_EQ(knotsOf(hi), knotsOf(bezier()));
}

TEST(SplineOpen, ThePolylineOpenedAtOneAndAHalf) {
    IGES_BSpline3D closed(triangle());
    const KIVOBSpline3D open = closed.splitOpen(1.5);
    EXPECT_FALSE(open.isPeriodic());
    EXPECT_EQ(knotsOf(open), (std::vector<double>{1.5, 2, 3, 4, 4.5}));
    const KIVOPoint3D A(0, 0, 0), B(2, 0, 0), C(0, 2, 0), M = (B + C) * 0.5;
    expectPoints(open, {M, C, A, B, M});
    // The knot went into the periodic curve too.
    EXPECT_EQ(knotsOf(closed), (std::vector<double>{0, 1, 1.5, 2, 3}));

    // Two periods further on, the same curve over [u, u + L].
    IGES_BSpline3D again(triangle());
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
    const Case cases[] = {
        {"uniform cubic to its domain", uniform, Gk_Domain(3, 4), {3, 3, 3, 4, 4, 4}},
        {"clamped to its domain", clamped, Gk_Domain(0, 1), knotsOf(clamped)},
        {"Bezier first half", bezier(), Gk_Domain(0, 0.5), {0, 0, 0, 0.5, 0.5, 0.5}},
        {"Bezier second half", bezier(), Gk_Domain(0.5, 1), {0.5, 0.5, 0.5, 1, 1, 1}},
        {"Bezier middle", bezier(), Gk_Domain(0.25, 0.75), {0.25, 0.25, 0.25, 0.75, 0.75, 0.75}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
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
    EXPECT_TRUE(util.subset(Gk_Domain(0.0, inf)).isEmpty());
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 673);

    // The abort asked for stops the restriction at its poll.
    Gk_ErrMgr::requestAbort();
    EXPECT_THROW(util.subset(Gk_Domain(0, 1)), KIVOAbortException);
    Gk_ErrMgr::clearAbort();
}

// ---- Spreading coincident control points ----

KIVOBSplineDef3D polyline(const std::vector<P4>& points) {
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
    const KIVOPoint3D a2 = A + x * (0.5 * t), a3 = A + x * (1.8 * t);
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
    EXPECT_EQ(out.controlPoint(1).GetWeight(), 3.0);
    EXPECT_LT((out.controlPoint(1).GetCoords() - KIVOPoint3D(1.001, 1, 1)).Length(), 1e-15);
    EXPECT_EQ(out.isPeriodic(), in.isPeriodic());
    const KIVOBSplineDef3D single = Gk_SplineUtil::correctCrvCoincidentVertices(KIVOBSplineDef3D(), 1e-3);
    EXPECT_TRUE(single.isEmpty());
}

}  // namespace
