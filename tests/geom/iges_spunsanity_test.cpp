// The axis check of surfaces of revolution: line, circle and B-spline
// profiles meeting the axis, the pieces they are cut into, and the profiles
// that do not meet it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kivo/base/gk_def.h"
#include "kivo/kernel/kivo_curve.h"
#include "spline_support.h"
#include "vandu_geom/iges_spunsanity.h"

namespace {

constexpr double kPi = Gk_Def::KIVOPI;
constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;

KIVOPoint3D P(double x, double y, double z) { return KIVOPoint3D(x, y, z); }

Gk_Domain dom(double a, double b) { return Gk_Domain(a, b, Gk_Def::FuzzKnot); }

// The span of the surface's tag, the answer when nothing is cut.
const Gk_Span kTagSpan(dom(0.25, 0.75), dom(0.0, kTwoPi));

// A surface of revolution about the z axis.
Gk_SpunSurface3Handle spun(const KIVOBaseCurve3DHandle& profile, const Gk_Domain& d) {
    return Gk_SpunSurface3Handle(new Gk_SpunSurface3(Gk_SpunSurface3Def(profile, P(0, 0, 0), P(0, 0, 1), d)));
}

// The check of `profile` over `d` for the profile point at `t`, run.
struct Check {
    Check(const KIVOBaseCurve3DHandle& profile, const Gk_Domain& d, double t)
        : surface(spun(profile, d)), sanity(surface, profile->eval(t, nullptr), kTagSpan) {
        profile->traverse(&sanity);
    }
    Gk_SpunSurface3Handle surface;
    Gk_SpunSurface3Sanity sanity;
};

void expectDomain(const Gk_Domain& d, double lo, double hi, const std::string& what, double tol = 1e-9) {
    EXPECT_FALSE(d.isEmpty()) << what;
    EXPECT_NEAR(d.low(), lo, tol) << what;
    EXPECT_NEAR(d.high(), hi, tol) << what;
}

void expectUncut(const Gk_SpunSurface3Sanity& s, const std::string& what) {
    EXPECT_EQ(s.firstSpan, kTagSpan) << what;
    EXPECT_TRUE(s.secondSpan.uDomain().isEmpty()) << what;
    EXPECT_TRUE(s.secondSpan.vDomain().isEmpty()) << what;
    EXPECT_FALSE(s.closedCrossing) << what;
}

KIVOBaseCurve3DHandle lineFrom(const KIVOPoint3D& a, const KIVOPoint3D& b) {
    return KIVOBaseCurve3DHandle(new KIVOLine3D(a, b - a));
}

KIVOBaseCurve3DHandle circle(const KIVOPoint3D& c, const KIVOPoint3D& major, const KIVOPoint3D& minor) {
    return KIVOBaseCurve3DHandle(new KIVOEllipse3D(c, major, minor));
}

// A degree 1 spline through the points, knots 0, 1, ... at the points.
KIVOBaseCurve3DHandle polyline(const std::vector<spline_test::P4>& points) {
    std::vector<double> knots{0.0};
    for (size_t i = 0; i < points.size(); ++i) knots.push_back(static_cast<double>(i));
    knots.push_back(static_cast<double>(points.size() - 1));
    return KIVOBaseCurve3DHandle(new KIVOBSCurve3D(KIVOBSCurveDef3D(spline_test::spline(1, knots, points))));
}

// ---- Lines

TEST(SpunSanity, LineFromPositiveXKeepsItsStartPiece) {
    Check c(lineFrom(P(1, 0, -1), P(-1, 0, 1)), dom(0.0, 1.0), 0.1);
    expectDomain(c.sanity.firstSpan.uDomain(), 0.0, 0.5, "first");
    EXPECT_EQ(c.sanity.firstSpan.vDomain(), kTagSpan.vDomain());
    EXPECT_TRUE(c.sanity.secondSpan.uDomain().isEmpty());
    ASSERT_EQ(c.sanity.spans.Count(), 1);
    // From the other side the end piece is kept.
    Check d(lineFrom(P(1, 0, -1), P(-1, 0, 1)), dom(0.0, 1.0), 0.9);
    expectDomain(d.sanity.firstSpan.uDomain(), 0.5, 1.0, "end piece");
}

TEST(SpunSanity, LinesThatDoNotCrossInsideChangeNothing) {
    // Meeting the axis at an end, parallel to it, and skew to it.
    Check atStart(lineFrom(P(0, 0, 0), P(1, 0, 1)), dom(0.0, 1.0), 0.5);
    expectUncut(atStart.sanity, "crossing at the start");
    Check atEnd(lineFrom(P(1, 0, 1), P(0, 0, 0)), dom(0.0, 1.0), 0.5);
    expectUncut(atEnd.sanity, "crossing at the end");
    Check parallel(lineFrom(P(1, 0, 0), P(1, 0, 1)), dom(0.0, 1.0), 0.5);
    expectUncut(parallel.sanity, "parallel");
    Check skew(lineFrom(P(1, 0.5, 0), P(-1, 0.5, 1)), dom(0.0, 1.0), 0.2);
    expectUncut(skew.sanity, "skew");
}

// ---- Circles

TEST(SpunSanity, FullCircleIsCutAtBothCrossings) {
    // Centre 0.5 from the axis, radius 1: crossings where cos t = −0.5.
    const double lo = 2.0 * kPi / 3.0, hi = 4.0 * kPi / 3.0;
    const KIVOBaseCurve3DHandle profile = circle(P(0.5, 0, 0), P(1, 0, 0), P(0, 0, 1));
    struct Case {
        double t;
        double firstLo, firstHi, secondLo, secondHi;
    };
    const Case cases[] = {{kPi, lo, hi, hi, kTwoPi},
                          {kPi / 3.0, 0.0, lo, lo, kTwoPi},
                          {5.0 * kPi / 3.0, hi, kTwoPi, kTwoPi, kTwoPi}};
    for (const Case& k : cases) {
        Check c(profile, dom(0.0, kTwoPi), k.t);
        const std::string what = "P at " + std::to_string(k.t);
        expectDomain(c.sanity.firstSpan.uDomain(), k.firstLo, k.firstHi, what + " first");
        expectDomain(c.sanity.secondSpan.uDomain(), k.secondLo, k.secondHi, what + " second");
        EXPECT_EQ(c.sanity.secondSpan.vDomain(), kTagSpan.vDomain()) << what;
        EXPECT_EQ(c.sanity.spans.Count(), 2) << what;
    }
}

TEST(SpunSanity, PieceEndingAtTheFullTurnLeavesTheRestFromZero) {
    // A unit circle through the axis at t = 0, on a domain [π/2, 5π/2].
    const KIVOBaseCurve3DHandle profile = circle(P(0.6, 0, 0), P(-0.6, 0, 0.8), P(0.8, 0, 0.6));
    const double other = kTwoPi - 2.0 * std::atan(4.0 / 3.0);
    Check c(profile, dom(kPi / 2.0, 2.5 * kPi), 5.3);
    expectDomain(c.sanity.firstSpan.uDomain(), other, kTwoPi, "first");
    expectDomain(c.sanity.secondSpan.uDomain(), 0.0, kPi / 2.0, "rest shifted back");
}

TEST(SpunSanity, TangentOrPlaneApartCircleGivesNoCrossing) {
    Check tangent(circle(P(1, 0, 0), P(1, 0, 0), P(0, 0, 1)), dom(0.0, kTwoPi), 0.5);
    expectUncut(tangent.sanity, "tangent");
    Check apart(circle(P(0.5, 0.5, 0), P(1, 0, 0), P(0, 0, 1)), dom(0.0, kTwoPi), 0.5);
    expectUncut(apart.sanity, "axis off the circle's plane");
}

TEST(SpunSanity, IntersectLineEllipseFindsBothPointsOrNone) {
    const KIVOEllipse3D e(P(0, 0, 0), P(2, 0, 0), P(0, 1, 0));
    Gk_SpunSurface3Sanity s(Gk_SpunSurface3Handle(), P(0, 0, 0), kTagSpan);
    KIVOPoint3D p1(9, 9, 9), p2(9, 9, 9);
    ASSERT_TRUE(s.intersectLineEllipse(e, KIVOLineDef3D(P(1, -5, 0), P(0, 1, 0)), p1, p2));
    const double y = std::sqrt(1.0 - 0.25);
    EXPECT_LT((p1 - P(1, -y, 0)).Length(), 1e-12);
    EXPECT_LT((p2 - P(1, y, 0)).Length(), 1e-12);
    KIVOPoint3D q1(9, 9, 9), q2(9, 9, 9);
    EXPECT_FALSE(s.intersectLineEllipse(e, KIVOLineDef3D(P(0, 1, 0), P(1, 0, 0)), q1, q2));
    EXPECT_EQ(q1, P(9, 9, 9));
    EXPECT_EQ(q2, P(9, 9, 9));
}

// ---- B-splines

TEST(SpunSanity, SplineLegsCrossingTheAxis) {
    struct Case {
        std::string what;
        std::vector<spline_test::P4> points;
        double firstLo, firstHi, secondLo, secondHi;
    };
    const Case cases[] = {
        {"mid-leg", {{1, 0, 0}, {-1, 0, 1}, {-2, 0, 2}}, 0.0, 0.5, 0.5, 2.0},
        {"pole on the axis", {{1, 0, 0}, {0, 0, 1}, {-1, 0, 2}}, 0.0, 1.0, 1.0, 2.0},
        {"a parallel leg apart from the axis", {{1, 0, 0}, {1, 0, 1}, {-1, 0, 2}}, 0.0, 1.5, 1.5, 2.0},
    };
    for (const Case& k : cases) {
        Check c(polyline(k.points), dom(0.0, 2.0), 0.0);
        expectDomain(c.sanity.firstSpan.uDomain(), k.firstLo, k.firstHi, k.what + " first");
        expectDomain(c.sanity.secondSpan.uDomain(), k.secondLo, k.secondHi, k.what + " second");
        EXPECT_EQ(c.sanity.spans.Count(), 2) << k.what;  // no zero-length piece
    }
}

TEST(SpunSanity, SplineCrossingIsAtTheNearestCurvePoint) {
    // A quadratic whose polygon crosses the axis on both legs.
    const KIVOBaseCurve3DHandle profile = KIVOBaseCurve3DHandle(new KIVOBSCurve3D(KIVOBSCurveDef3D(
        spline_test::spline(2, {0, 0, 0, 1, 1, 1}, {{1, 0, 0}, {-1, 0, 1}, {1, 0, 2}}))));
    Check c(profile, dom(0.0, 1.0), 0.0);
    const double t1 = profile->invert(P(0, 0, 0.5), nullptr), t2 = profile->invert(P(0, 0, 1.5), nullptr);
    expectDomain(c.sanity.firstSpan.uDomain(), 0.0, t1, "first");
    expectDomain(c.sanity.secondSpan.uDomain(), t1, t2, "second");
    EXPECT_EQ(c.sanity.spans.Count(), 3);
}

TEST(SpunSanity, SplinesThatEndTheCheck) {
    // A leg on the axis, a skew leg, and a rational spline.
    Check onAxis(polyline({{0, 0, 0}, {0, 0, 1}, {-1, 0, 2}}), dom(0.0, 2.0), 2.0);
    expectUncut(onAxis.sanity, "leg on the axis");
    Check skew(polyline({{1, 0.5, 0}, {-1, 0.5, 1}}), dom(0.0, 1.0), 0.0);
    expectUncut(skew.sanity, "skew leg");
    const KIVOBaseCurve3DHandle rational(new KIVOBSCurve3D(KIVOBSCurveDef3D(
        spline_test::spline(1, {0, 0, 1, 1}, {{1, 0, 0, 1.0}, {-1, 0, 1, 2.0}}))));
    Check r(rational, dom(0.0, 1.0), 0.0);
    expectUncut(r.sanity, "rational");
}

TEST(SpunSanity, ReversedSplineGivesPiecesInTheProfilesParameter) {
    // The profile runs against its definition: its parameter s is −t.
    const KIVOBaseCurve3DHandle base = polyline({{1, 0, 0}, {-1, 0, 1}, {-2, 0, 2}});
    const KIVOBaseCurve3DHandle profile(new KIVOCurve3D(base, Gk_LinMap(-1.0, 0.0)));
    Check c(profile, dom(-2.0, 0.0), 0.0);
    expectDomain(c.sanity.firstSpan.uDomain(), -0.5, 0.0, "first");
    expectDomain(c.sanity.secondSpan.uDomain(), -2.0, -0.5, "second");
}

TEST(SpunSanity, ReversedCircleGivesPiecesInTheProfilesParameter) {
    const KIVOBaseCurve3DHandle base = circle(P(0.5, 0, 0), P(1, 0, 0), P(0, 0, 1));
    const KIVOBaseCurve3DHandle profile(new KIVOCurve3D(base, Gk_LinMap(-1.0, 0.0)));
    // The profile at s = −π/3 is the circle at t = π/3, in [0, 2π/3].
    Check c(profile, dom(-kTwoPi, 0.0), -kPi / 3.0);
    expectDomain(c.sanity.firstSpan.uDomain(), -2.0 * kPi / 3.0, 0.0, "first");
    expectDomain(c.sanity.secondSpan.uDomain(), -kTwoPi, -2.0 * kPi / 3.0, "second");
}

}  // namespace
