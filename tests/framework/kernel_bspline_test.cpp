/*
 * Checks B-spline curves in the plane and in space, and curves whose control elements are rows of
 * poles, against hand-computed poles, closed formulas and their own unedited copies. Small
 * builders return a fresh curve for each call; a test edits a copy and compares it with the source
 * over the domain through expectSameCurve or expectMappedCurve. Knots are given in full, with p +
 * 1 copies at a clamped end, while knotList(false) returns them without the first and the last, so
 * p copies appear there. Later tests cover periodic curves, inversion and malformed data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel_test_util.h"
#include "kivo/base/gk_def.h"
#include "kivo/kernel/kivo_bspline.h"

using namespace kernel_test;

namespace {

// The cosine of 45°, half the opening angle of a quarter circle, which is the weight the middle
// pole needs for the quadratic to be a circular arc.
const double kSqrtHalf = std::sqrt(0.5);

KIVOBSpline3D quarterCircle() {
    return KIVOBSpline3D(fullKnots(2, {0, 0, 0, 1, 1, 1}),
                         poles3({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {1, kSqrtHalf, 1}), false);
}

// Kept apart from the curve because the Bernstein and insertion tests compute their expected
// points from these poles directly.
const KIVOPoint3D kBez[4] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};

KIVOBSpline3D bezierCubic() {
    return KIVOBSpline3D(fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}), poles3({kBez[0], kBez[1], kBez[2], kBez[3]}), false);
}

// A clamped cubic with interior knots of multiplicity 1 and 2, rational.
KIVOBSpline3D rationalCubic() {
    // Degree 3 with 7 poles needs 7 + 3 + 1 = 11 knots. The double knot at 0.6 leaves the curve
    // with one continuous derivative there, so the second derivative may jump.
    return KIVOBSpline3D(fullKnots(3, {0, 0, 0, 0, 0.3, 0.6, 0.6, 1, 1, 1, 1}),
                         poles3({{0, 0, 0}, {1, 2, 0}, {2, 3, 1}, {3, 1, 2}, {4, -1, 1}, {5, 0, 0}, {6, 2, -1}},
                                {1, 0.5, 2, 1.5, 0.8, 1.2, 1}),
                         false);
}

// A polynomial quadratic, unclamped at both ends.
KIVOBSpline3D openQuadratic() {
    // With degree 2 the domain runs from the third knot to the third from the end, here [2, 5].
    // The knots 0, 1, 6 and 7 shape the basis but lie outside it.
    return KIVOBSpline3D(fullKnots(2, {0, 1, 2, 3, 4, 5, 6, 7}),
                         poles3({{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}, {4, 0, 0}}), false);
}

TEST(BSpline, QuarterCircleLiesOnTheCircle) {
    KIVOBSpline3D c = quarterCircle();
    ASSERT_FALSE(c.isEmpty());
    EXPECT_TRUE(c.isRational());
    for (int i = 0; i < 50; ++i) {
        KIVOPoint3D p = c.eval(i / 49.0);
        EXPECT_NEAR(p.Length(), 1.0, 1e-14);
    }
}

TEST(BSpline, BezierEqualsBernsteinForm) {
    KIVOBSpline3D c = bezierCubic();
    EXPECT_FALSE(c.isRational());
    for (int i = 0; i < 50; ++i) {
        double t = i / 49.0, s = 1 - t;
        KIVOPoint3D b = kBez[0] * (s * s * s) + kBez[1] * (3 * s * s * t) + kBez[2] * (3 * s * t * t) + kBez[3] * (t * t * t);
        EXPECT_LE((c.eval(t) - b).Length(), 1e-14);
    }
}

TEST(BSpline, DerivativesEqualCentralDifferences) {
    const KIVOBSpline3D curves[] = {bezierCubic(), rationalCubic(), quarterCircle(), openQuadratic()};
    for (const KIVOBSpline3D& c : curves) {
        Gk_Domain d = c.domain();
        // The step is scaled by the length of the domain, so curves over [0, 1] and [2, 5] are
        // differenced at the same relative distance.
        const double h = 1e-5 * d.length();
        for (int i = 0; i < 20; ++i) {
            // The half step keeps t − h and t + h inside the domain, where clamping would spoil
            // the difference, and off the interior knots. On the rational cubic the samples near
            // 0.6 are 0.575 and 0.625, so no difference straddles the jump in the second
            // derivative.
            double t = d.low() + d.length() * (i + 0.5) / 20;
            KIVOCurveDerivatives3D der(2);
            KIVOPoint3D p = c.eval(t, &der);
            EXPECT_TRUE(der.hasValue());
            EXPECT_EQ(der.location(), p);
            KIVOPoint3D d1 = (c.eval(t + h) - c.eval(t - h)) / (2 * h);
            KIVOPoint3D d2 = (c.eval(t + h) - p * 2.0 + c.eval(t - h)) / (h * h);
            EXPECT_LE((der.derivative(1) - d1).Length(), 1e-6 * std::max(1.0, d1.Length())) << t;
            // The second difference divides by h², 1e-10 on a unit domain, which raises rounding
            // of about 1e-16 to about 1e-6. Hence a looser bound than for the first derivative.
            EXPECT_LE((der.derivative(2) - d2).Length(), 1e-4 * std::max(1.0, d2.Length())) << t;
        }
    }
}

// A point asked alone is the point of an evaluation with derivatives, bit
// for bit, inside the domain and clamped outside it.
TEST(BSpline, ThePointAloneIsThePointWithDerivatives) {
    const KIVOBSpline3D curves[] = {bezierCubic(), rationalCubic(), quarterCircle(), openQuadratic()};
    for (const KIVOBSpline3D& c : curves) {
        const Gk_Domain d = c.domain();
        // Steps of 1/40 from −3 to 43 reach 7.5% of the length beyond either end, so the clamped
        // branch is compared too.
        for (int i = -3; i <= 43; ++i) {
            const double t = d.low() + d.length() * i / 40;
            for (int order = 1; order <= 2; ++order) {
                KIVOCurveDerivatives3D der(order);
                const KIVOPoint3D withDerivatives = c.eval(t, &der), alone = c.eval(t);
                // Plain equality, not a tolerance: code may ask for the point in one place and for
                // derivatives in another and still get identical coordinates.
                ASSERT_EQ(alone.x(), withDerivatives.x()) << t;
                ASSERT_EQ(alone.y(), withDerivatives.y()) << t;
                ASSERT_EQ(alone.z(), withDerivatives.z()) << t;
            }
        }
    }
    KIVOPolygonWeight2D poles;
    // The weights cycle through 1, 1.3 and 1.6, so the plane curve is truly rational and the
    // division by the weight takes part.
    for (int i = 0; i < 6; ++i) poles.append(KIVOWeightPoint2D(KIVOPoint2D(i, std::sin(i)), 1.0 + 0.3 * (i % 3), true));
    const KIVOBSpline2D plane(fullKnots(3, {0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1}), poles, false);
    for (int i = -3; i <= 43; ++i) {
        const double t = i / 40.0;
        KIVOCurveDerivatives2D der(2);
        const KIVOPoint2D withDerivatives = plane.eval(t, &der), alone = plane.eval(t, nullptr);
        ASSERT_EQ(alone.x(), withDerivatives.x()) << t;
        ASSERT_EQ(alone.y(), withDerivatives.y()) << t;
    }
}

TEST(BSpline, EvaluationOutsideTheDomainClamps) {
    KIVOBSpline3D c = rationalCubic();
    EXPECT_EQ(c.eval(-1.0), c.eval(0.0));
    EXPECT_EQ(c.eval(2.0), c.eval(1.0));
    // Comparisons with NaN are false, so a plain range check would let it through to the knot
    // search. The rule here is that NaN evaluates as the low end.
    EXPECT_EQ(c.eval(NAN), c.eval(0.0));
    KIVOBSpline3D q = openQuadratic();  // domain [2, 5]
    // 0 is a knot of this curve but lies before its domain. Clamping goes to the domain end 2, not
    // to the first knot.
    EXPECT_EQ(q.eval(0.0), q.eval(2.0));
    EXPECT_EQ(q.eval(9.0), q.eval(5.0));
}

TEST(BSpline, KnotInsertionKeepsTheShape) {
    const KIVOBSpline3D curves[] = {bezierCubic(), rationalCubic(), openQuadratic()};
    for (const KIVOBSpline3D& c : curves) {
        Gk_Domain d = c.domain();
        // Every multiplicity up to the degree is tried, each on a new copy of the curve, so one
        // insertion doesn't feed the next round.
        for (int r = 1; r <= c.degree(); ++r) {
            KIVOBSpline3D k = c;
            // At 37% of the domain u is not yet a knot of these curves: it is 0.37 on [0, 1] and
            // 3.11 on [2, 5]. So the multiplicity after the insertion is exactly r.
            double u = d.low() + 0.37 * d.length();
            EXPECT_TRUE(k.insertKnot(u, r));
            // Each inserted copy of a knot adds one pole.
            EXPECT_EQ(k.size(), c.size() + r);
            expectSameCurve(k, c, d);
            // An existing knot of multiplicity r takes no more copies than p.
            EXPECT_EQ(k.insertKnot(u, c.degree() + 5), r < c.degree());
            // On a cubic with r = 1, a request for 8 copies has room for 2 and returns true. With
            // r = 3 there is no room and it returns false. The shape must survive both.
            expectSameCurve(k, c, d);
        }
    }
    KIVOBSpline3D c = bezierCubic();
    EXPECT_FALSE(c.insertKnot(1.5, 1));  // outside the domain
    EXPECT_FALSE(c.insertKnot(1.0, 1));  // a clamped end already has p copies
}

TEST(BSpline, InsertionIntoTheBezierCubic) {
    KIVOBSpline3D once = bezierCubic();
    ASSERT_TRUE(once.insertKnot(0.5, 1));
    // A single knot at 0.5 lies midway in the knot interval of each affected pole, so the new
    // inner poles are midpoints of neighbouring old ones. The two end poles stay.
    const KIVOPoint3D expected1[] = {kBez[0], (kBez[0] + kBez[1]) * 0.5, (kBez[1] + kBez[2]) * 0.5,
                                     (kBez[2] + kBez[3]) * 0.5, kBez[3]};
    ASSERT_EQ(once.size(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_LE((once.controlPoint(i).GetCoords() - expected1[i]).Length(), 1e-15);
    KIVOBSpline3D thrice = bezierCubic();
    ASSERT_TRUE(thrice.insertKnot(0.5, 3));
    // Three copies split the curve at 0.5, and the poles are those of the two halves by de
    // Casteljau's scheme. The middle one is the curve point itself: (0 + 3 + 9 + 4) / 8 = 2 in x,
    // 12 / 8 = 1.5 in y and 3 / 8 = 0.375 in z.
    const KIVOPoint3D expected3[] = {kBez[0],
                                     (kBez[0] + kBez[1]) * 0.5,
                                     (kBez[0] + kBez[1] * 2.0 + kBez[2]) * 0.25,
                                     (kBez[0] + kBez[1] * 3.0 + kBez[2] * 3.0 + kBez[3]) * 0.125,
                                     (kBez[1] + kBez[2] * 2.0 + kBez[3]) * 0.25,
                                     (kBez[2] + kBez[3]) * 0.5,
                                     kBez[3]};
    ASSERT_EQ(thrice.size(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_LE((thrice.controlPoint(i).GetCoords() - expected3[i]).Length(), 1e-15);
    KIVODynamicArray<double> k = thrice.knots().knotList(false);
    // The curve was built with four copies of 0 and of 1, and three of each come back, since this
    // list leaves out the first and the last knot.
    EXPECT_EQ(std::vector<double>(k.begin(), k.end()), (std::vector<double>{0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1}));
}

TEST(BSpline, RefinementKeepsTheShapeAndMatchesRails) {
    KIVOBSpline3D a(fullKnots(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}),
                    poles3({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, 1, 0}}), false);
    KIVOBSpline3D b(fullKnots(3, {0, 0, 0, 0, 0.25, 1, 1, 1, 1}),
                    poles3({{0, 0, 2}, {1, -1, 2}, {2, -1, 2}, {3, 0, 2}, {4, 0, 3}}), false);
    KIVOBSpline3D a2 = a, b2 = b;
    // Each copy is refined by the other's original knots, not by the refined copy, so the order of
    // the two calls doesn't matter. Both end with breaks at 0.25 and 0.5 and with 6 poles.
    a2.refineKnotVector(b.knots());
    b2.refineKnotVector(a.knots());
    EXPECT_EQ(a2.knots(), b2.knots());
    EXPECT_EQ(a2.size(), b2.size());
    expectSameCurve(a2, a, a.domain());
    expectSameCurve(b2, b, b.domain());
    // Existing breaks are raised to the other's multiplicity, capped at p.
    KIVOBSpline3D c = rationalCubic();
    c.refineKnotVector(fullKnots(3, {0, 0, 0, 0, 0.3, 0.3, 0.6, 0.6, 0.6, 0.6, 0.6, 1, 1, 1, 1}));
    bool found = false;
    int b03 = c.knots().bsearch(0.3, &found);
    // 0.3 was there once and is asked for twice, so it rises to 2. 0.6 was there twice and is
    // asked for five times, but stops at 3, the degree.
    EXPECT_EQ(c.knots().multiplicity(b03), 2);
    EXPECT_EQ(c.knots().multiplicity(c.knots().bsearch(0.6)), 3);
    expectSameCurve(c, rationalCubic(), c.domain());
}

TEST(BSpline, DegreeElevationKeepsTheShape) {
    // The set mixes polynomial and rational, clamped and unclamped curves, because raising the
    // degree must keep the shape and the domain of each kind.
    const KIVOBSpline3D curves[] = {bezierCubic(), rationalCubic(), quarterCircle(), openQuadratic()};
    for (const KIVOBSpline3D& c : curves) {
        for (int t = 1; t <= 2; ++t) {
            KIVOBSpline3D e = c;
            ASSERT_TRUE(e.degreeElevate(t));
            EXPECT_EQ(e.degree(), c.degree() + t);
            expectSameCurve(e, c, c.domain());
        }
    }
}

TEST(BSpline, DegreeElevationRestoresMultiplicities) {
    // A polynomial cubic with interior knots of multiplicity 1 and 2: every
    // raised knot comes off again, so they end at 1 + t and 2 + t.
    KIVOBSpline3D c(fullKnots(3, {0, 0, 0, 0, 0.3, 0.6, 0.6, 1, 1, 1, 1}),
                    poles3({{0, 0, 0}, {1, 2, 0}, {2, 3, 1}, {3, 1, 2}, {4, -1, 1}, {5, 0, 0}, {6, 2, -1}}), false);
    for (int t = 1; t <= 2; ++t) {
        KIVOBSpline3D e = c;
        ASSERT_TRUE(e.degreeElevate(t));
        const Gk_Partition& k = e.knots();
        // Raising the degree must not add breaks: 0, 0.3, 0.6 and 1 remain. A break keeps its
        // smoothness, degree minus multiplicity, so at 0.3 it is 3 − 1 = 2 before and 4 − 2 = 2
        // after one step.
        ASSERT_EQ(k.numBreaks(), 4);
        EXPECT_EQ(k.multiplicity(1), 1 + t);
        EXPECT_EQ(k.multiplicity(2), 2 + t);
        EXPECT_EQ(k.multiplicity(0), 3 + t);
        // The knot count excludes the two outermost knots, so poles = knots − degree + 1. For t =
        // 1 the multiplicities 4, 2, 3 and 4 give 13 knots, and 13 − 4 + 1 = 10 poles.
        EXPECT_EQ(e.size(), k.n_knots() - e.degree() + 1);
        expectSameCurve(e, c, c.domain());
    }
}

TEST(BSpline, ClampingByInsertion) {
    // Uniform 0…7 of degree 3, clamped at its domain [3, 4] by insertion.
    KIVOBSpline3D c(fullKnots(3, {0, 1, 2, 3, 4, 5, 6, 7}), poles3({{0, 0, 0}, {1, 2, 0}, {2, 2, 1}, {3, 0, 0}}), false);
    KIVOBSpline3D k = c;
    k.insertKnot(3, 3);
    k.insertKnot(4, 3);
    // The full list 0,1,2,3,3,3,4,4,4,5,6,7 without its first and last knot.
    KIVODynamicArray<double> list = k.knots().knotList(false);
    EXPECT_EQ(std::vector<double>(list.begin(), list.end()), (std::vector<double>{1, 2, 3, 3, 3, 4, 4, 4, 5, 6}));
    // Knots 3 and 4 were there once each, so of the three copies asked for only two fit at either
    // end: 4 + 2 + 2 = 8 poles.
    EXPECT_EQ(k.size(), 8);
    expectSameCurve(k, c, c.domain());
}

TEST(BSpline, RestrictionToADomain) {
    // The uniform cubic on kernel knots 1…6 over [3, 4] is the Bézier piece.
    const double kernel[] = {0, 1, 2, 3, 4, 5, 6, 0};
    // Six kernel knots and degree 3 put the domain between the third and the fourth of them, [3,
    // 4]. The 0 that closes the array can't be one of them, as it would follow 6.
    KIVOBSpline3D c(Gk_Partition(3, kernel, 8, true, Gk_Def::FuzzKnot),
                    poles3({{0, 0, 0}, {1, 2, 0}, {2, 2, 1}, {3, 0, 0}}), false);
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c.domain().low(), 3);
    EXPECT_EQ(c.domain().high(), 4);
    KIVOBSpline3D r(c.restricted(Gk_Domain(3.0, 4.0, Gk_Def::FuzzKnot)));
    KIVODynamicArray<double> k = r.knots().knotList(false);
    // Restriction clamps both ends, so the uniform knots around the domain give way to three
    // copies of 3 and of 4.
    EXPECT_EQ(std::vector<double>(k.begin(), k.end()), (std::vector<double>{3, 3, 3, 4, 4, 4}));
    // A clamped curve over its own domain (or an empty one) comes back as it is.
    KIVOBSpline3D bez = bezierCubic();
    EXPECT_EQ(KIVOBSpline3D(bez.restricted(Gk_Domain(-1.0, 2.0, Gk_Def::FuzzKnot))).controlPoints(), bez.controlPoints());
    EXPECT_EQ(KIVOBSpline3D(bez.restricted(Gk_Domain())).knots(), bez.knots());
    EXPECT_EQ(r.size(), 4);
    expectSameCurve(r, c, c.domain());
    // Cutting the Bézier cubic to [0.25, 0.75], clipping, and empty domains.
    KIVOBSpline3D b = bezierCubic();
    KIVOBSpline3D mid(b.restricted(Gk_Domain(0.25, 0.75, Gk_Def::FuzzKnot)));
    EXPECT_EQ(mid.domain().low(), 0.25);
    EXPECT_EQ(mid.domain().high(), 0.75);
    EXPECT_EQ(mid.size(), 4);
    expectSameCurve(mid, b, mid.domain());
    // Restricting a piece to its own domain once more changes nothing, not even a knot.
    EXPECT_EQ(KIVOBSpline3D(mid.restricted(mid.domain())).knots(), mid.knots());
    KIVOBSpline3D clipped(b.restricted(Gk_Domain(0.5, 3.0, Gk_Def::FuzzKnot)));
    // The wanted domain [0.5, 3] is cut back to the curve's own end at 1. The curve is not
    // extended.
    EXPECT_EQ(clipped.domain().high(), 1.0);
    EXPECT_EQ(KIVOBSpline3D(b.restricted(Gk_Domain())).knots(), b.knots());
    // A domain of zero length differs from an empty one: the empty domain above means no
    // restriction and returns the whole curve, while [0.5, 0.5] leaves nothing and gives an empty
    // definition.
    EXPECT_TRUE(b.restricted(Gk_Domain(0.5, 0.5, Gk_Def::FuzzKnot)).isEmpty());
}

// Over its own domain (within the knot tolerance, or no domain) a clamped
// curve comes back as it is, interior knots, weights and tolerance; an
// unclamped one comes back clamped over the same domain.
TEST(BSpline, RestrictionToTheOwnDomain) {
    const KIVOBSpline3D c = rationalCubic();
    const Gk_Domain own = c.domain();
    const double tol = c.knots().tolerance();
    // Four ways to ask for the whole curve: its exact domain, no domain, one short by half a
    // tolerance at both ends, and one reaching past both ends. The third must not move the end
    // knots by that half tolerance.
    for (const Gk_Domain& d : {own, Gk_Domain(), Gk_Domain(own.low() + 0.5 * tol, own.high() - 0.5 * tol, tol),
                               Gk_Domain(own.low() - 1.0, own.high() + 1.0, tol)}) {
        const KIVOBSpline3D r(c.restricted(d));
        EXPECT_EQ(r.knots(), c.knots());
        EXPECT_EQ(r.knots().tolerance(), tol);
        EXPECT_EQ(r.controlPoints(), c.controlPoints());
        EXPECT_FALSE(r.isPeriodic());
    }
    const KIVOBSpline3D open = openQuadratic();
    // Here the domain matches as well, but the curve can't be handed back as it is: its ends are
    // unclamped, and a restricted curve is clamped.
    const KIVOBSpline3D clamped(open.restricted(open.domain()));
    ASSERT_FALSE(clamped.isEmpty());
    EXPECT_TRUE(clamped.isClampedEnds());
    EXPECT_FALSE(open.isClampedEnds());
    EXPECT_EQ(clamped.domain().low(), open.domain().low());
    EXPECT_EQ(clamped.domain().high(), open.domain().high());
    expectSameCurve(clamped, open, open.domain());
}

TEST(BSpline, PiecesTogetherEvaluateLikeTheWhole) {
    KIVOBSpline3D c = rationalCubic();
    // The cuts at 0.3 and 0.6 fall on a single and a double knot, those at 0.2 and 0.45 between
    // knots. So ends that need one, two or three more copies to be clamped all occur.
    const double cuts[] = {0.0, 0.2, 0.3, 0.45, 0.6, 1.0};
    for (int i = 0; i + 1 < 6; ++i) {
        KIVOBSpline3D piece(c.restricted(Gk_Domain(cuts[i], cuts[i + 1], Gk_Def::FuzzKnot)));
        ASSERT_FALSE(piece.isEmpty());
        EXPECT_TRUE(piece.isClampedEnds());
        expectSameCurve(piece, c, Gk_Domain(cuts[i], cuts[i + 1], Gk_Def::FuzzKnot));
    }
}

TEST(BSpline, PolygonCurveRestriction) {
    // A degree-1 curve whose control elements are two rows.
    KIVOPolygonWeight3D r0 = poles3({{0, 0, 0}, {0, 1, 0}}), r1 = poles3({{4, 0, 0}, {4, 1, 2}});
    KIVOPolygonNetWeight3D rows;
    rows.append(r0);
    rows.append(r1);
    // The rows take the place of poles: the curve parameter blends whole rows, and each column
    // behaves like a curve with the same knots.
    KIVOBSplinePolygon3D poly(fullKnots(1, {0, 0, 1, 1}), rows, false);
    ASSERT_FALSE(poly.isEmpty());
    KIVOBSplinePolygon3D cut(poly.restricted(Gk_Domain(0.25, 0.75, Gk_Def::FuzzKnot)));
    ASSERT_EQ(cut.rows().size(), 2);
    for (int j = 0; j < 2; ++j) {
        // Degree 1 makes the cut rows plain blends of the given ones. For j = 1 at 0.25 this is
        // 0.75 · (0, 1, 0) + 0.25 · (4, 1, 2) = (1, 1, 0.5).
        KIVOPoint3D a = r0[j].GetCoords() * 0.75 + r1[j].GetCoords() * 0.25;
        KIVOPoint3D b = r0[j].GetCoords() * 0.25 + r1[j].GetCoords() * 0.75;
        EXPECT_LE((cut.rows()[0][j].GetCoords() - a).Length(), 1e-15);
        EXPECT_LE((cut.rows()[1][j].GetCoords() - b).Length(), 1e-15);
    }
    // Rows of unequal length are malformed.
    KIVOPolygonNetWeight3D ragged = rows;
    // The second row now has three poles and the first has two, so no column could be formed for
    // the third.
    ragged[1].append(KIVOWeightPoint3D());
    EXPECT_TRUE(KIVOBSplinePolygon3D(fullKnots(1, {0, 0, 1, 1}), ragged, false).isEmpty());
}

TEST(BSpline, ReverseReparametrizeAndApply) {
    KIVOBSpline3D c = rationalCubic();
    KIVOBSpline3D r = c;
    r.reverse();
    EXPECT_EQ(r.domain().low(), -1.0);
    EXPECT_EQ(r.domain().high(), 0.0);
    // Reversal negates the parameter rather than mirroring it within the domain: [0, 1] becomes
    // [−1, 0], and the point at t is found at −t.
    expectMappedCurve(r, c, Gk_LinMap(-1, 0), c.domain());
    r.reverse();
    // Negating a number twice is exact, so after the second reversal knots and poles are compared
    // for equality, without a tolerance.
    EXPECT_EQ(r.knots(), c.knots());
    EXPECT_EQ(r.controlPoints(), c.controlPoints());
    KIVOBSpline3D m = c;
    m.apply(Gk_LinMap(2, 3));
    // The map is t → 2t + 3, which takes 0 to 3 and 1 to 5.
    EXPECT_EQ(m.domain().low(), 3.0);
    EXPECT_EQ(m.domain().high(), 5.0);
    expectMappedCurve(m, c, Gk_LinMap(2, 3), c.domain());
    KIVOBSpline3D n = c;
    // A falling map would leave the knots in descending order, so apply has to turn the curve
    // round too. The result is the same mapping as for reverse().
    n.apply(Gk_LinMap(-1, 0));
    expectMappedCurve(n, c, Gk_LinMap(-1, 0), c.domain());
    KIVOBSpline3D q = openQuadratic();
    KIVOBSpline3D p = q;
    p.reparametrize(Gk_Domain(0, 1, Gk_Def::FuzzKnot));
    EXPECT_DOUBLE_EQ(p.domain().low(), 0.0);
    EXPECT_DOUBLE_EQ(p.domain().high(), 1.0);
    // Mapping [2, 5] to [0, 1] scales by 1/3 about 2, so the knot at 1 lands at −1/3. Leaving the
    // outer knots behind would change the shape of an unclamped curve.
    EXPECT_LT(p.knots().knot(0), 0.0);  // outside knots taken along
    expectMappedCurve(p, q, q.domain().mapTo(Gk_Domain(0, 1, Gk_Def::FuzzKnot)), q.domain());
}

TEST(BSpline, TransformMovesPolesAndKeepsWeights) {
    KIVOBSpline3D c = rationalCubic();
    KIVOMorph3D m(KIVOAffine3D(KIVOPoint3D(0, -1, 0), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 0, 1)), KIVOPoint3D(1, 2, 3), 2.0);
    KIVOBSpline3D t = c;
    t.Transform(m, false);
    // A point of a rational curve is an average of its poles whose coefficients sum to 1, and
    // affine maps keep such averages. Moving the poles is therefore enough, and touching the
    // weights would bend the curve.
    for (int i = 0; i < c.size(); ++i) EXPECT_EQ(t.controlPoint(i).GetWeight(), c.controlPoint(i).GetWeight());
    for (int i = 0; i < 50; ++i) {
        double u = i / 49.0;
        EXPECT_LE((t.eval(u) - m.Transform(c.eval(u))).Length(), 1e-12 * 10);
    }
}

// IGES periodic data of degree p: unclamped uniform knots, the last p poles
// repeating the first p.
KIVOBSpline3D wrapped(int p, const std::vector<KIVOPoint3D>& distinct, bool periodic) {
    // With p = 3 and five distinct poles there are 8 poles and the 12 knots 0…11, so the domain is
    // [3, 8]. Its length, 5, is the number of distinct poles. At least p distinct poles are
    // needed, as the first p are copied.
    std::vector<KIVOPoint3D> pts = distinct;
    for (int i = 0; i < p; ++i) pts.push_back(distinct[static_cast<size_t>(i)]);
    int N = static_cast<int>(pts.size());
    std::vector<double> knots;
    for (int i = 0; i < N + p + 1; ++i) knots.push_back(i);
    KIVOPolygonWeight3D poly;
    for (const KIVOPoint3D& q : pts) poly.append(KIVOWeightPoint3D(q, 1.0, true));
    return KIVOBSpline3D(Gk_Partition(p, knots.data(), N + p + 1, false, Gk_Def::FuzzKnot), poly, periodic);
}

const std::vector<KIVOPoint3D> kLoop = {{0, 0, 0}, {2, 0, 1}, {3, 2, 0}, {1, 3, -1}, {-1, 2, 0}};

TEST(BSpline, PeriodicDataNormaliseToThePeriodicForm) {
    for (int p : {2, 3}) {
        KIVOBSpline3D open = wrapped(p, kLoop, false);
        KIVOBSpline3D periodic = wrapped(p, kLoop, true);
        ASSERT_TRUE(periodic.isPeriodic());
        Gk_Domain d = periodic.domain();
        EXPECT_TRUE(d.isPeriodic());
        EXPECT_TRUE(d.isSame(open.domain(), 0.0));
        const Gk_Partition& k = periodic.knots();
        // The periodic form has no breaks outside its domain: the first break starts it and the
        // last ends it, each with multiplicity p, whereas the open data carry p more knots on
        // either side.
        EXPECT_EQ(k.begin(), 0);
        EXPECT_EQ(k.end(), k.numBreaks() - 1);
        EXPECT_EQ(k.multiplicity(0), p);
        EXPECT_EQ(k.multiplicity(k.numBreaks() - 1), p);
        // The normalised curve is clamped at its seam, so its first and last pole are both the
        // seam point and must stay equal.
        EXPECT_EQ(periodic.controlPoint(0), periodic.controlPoint(periodic.size() - 1));
        expectSameCurve(periodic, open, open.domain());
        // Wrapping by whole periods.
        for (double t : {0.3, 1.7, 2.9})
            EXPECT_LE((periodic.eval(d.low() + t + d.length()) - periodic.eval(d.low() + t)).Length(), 1e-12);
        // Insertion keeps the shape and the form.
        KIVOBSpline3D ins = periodic;
        EXPECT_TRUE(ins.insertPeriodicKnots(d.low() + 0.5, p + 3));
        // p + 3 copies were asked for, but the new knot stops at p, as in a curve that isn't
        // periodic.
        EXPECT_EQ(ins.knots().multiplicity(ins.knots().bsearch(d.low() + 0.5)), p);
        EXPECT_EQ(ins.knots().multiplicity(0), p);
        expectSameCurve(ins, open, open.domain());
        EXPECT_FALSE(ins.insertPeriodicKnots(d.low(), 1));  // a domain end
        // Restriction of the periodic curve across its seam.
        KIVOBSpline3D seam(periodic.restricted(Gk_Domain(d.high() - 0.5, d.high() + 0.75, Gk_Def::FuzzKnot)));
        ASSERT_FALSE(seam.isEmpty());
        // The piece runs from half a unit before the seam to 0.75 after it; for p = 3 that is
        // [7.5, 8.75] across 8. It is an open curve whose domain goes on past the period instead
        // of wrapping.
        EXPECT_FALSE(seam.isPeriodic());
        expectSameCurve(seam, periodic, seam.domain());
        // The whole periodic curve keeps its flag.
        EXPECT_TRUE(KIVOBSpline3D(periodic.restricted(Gk_Domain())).isPeriodic());
        EXPECT_TRUE(KIVOBSpline3D(periodic.restricted(d)).isPeriodic());
        // Setting the flag on the open data normalises it the same way.
        KIVOBSpline3D flagged = open;
        flagged.setPeriodicFlag(true);
        EXPECT_EQ(flagged.knots(), periodic.knots());
    }
}

TEST(BSpline, PeriodicDegreeOneExample) {
    KIVOPoint3D A(0, 0, 0), B(2, 0, 0), C(1, 2, 0);
    KIVOBSpline3D c(fullKnots(1, {0, 0, 1, 2, 3, 3}), poles3({A, B, C, A}), true);
    ASSERT_TRUE(c.isPeriodic());
    KIVODynamicArray<double> before = c.knots().knotList(false);
    // The doubled knots at 0 and 3 come back once each: with degree 1 a clamped end holds one copy
    // in this list.
    EXPECT_EQ(std::vector<double>(before.begin(), before.end()), (std::vector<double>{0, 1, 2, 3}));
    ASSERT_TRUE(c.insertPeriodicKnots(1.5, 1));
    KIVODynamicArray<double> after = c.knots().knotList(false);
    EXPECT_EQ(std::vector<double>(after.begin(), after.end()), (std::vector<double>{0, 1, 1.5, 2, 3}));
    // 1.5 is midway between knots 1 and 2, where the curve passes B and C. The new pole is their
    // midpoint (1.5, 1, 0), which is exact in binary, so the comparison below needs no tolerance.
    const KIVOPoint3D expected[] = {A, B, (B + C) * 0.5, C, A};
    ASSERT_EQ(c.size(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.controlPoint(i).GetCoords(), expected[i]);
    EXPECT_TRUE(c.isPeriodic());
}

TEST(BSpline, SubsetOfTwoDimensionalCurves) {
    auto poles2 = [](std::initializer_list<KIVOPoint2D> pts) {
        KIVOPolygonWeight2D poly;
        for (const KIVOPoint2D& p : pts) poly.append(KIVOWeightPoint2D(p, 1.0, true));
        return poly;
    };
    KIVOBSpline2D bez(fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}), poles2({{0, 0}, {1, 2}, {3, 2}, {4, 0}}), false);
    KIVOBSplineSplitUtilWeight2D util(bez);
    KIVOBSpline2D half(util.subset(Gk_Domain(0, 0.5, Gk_Def::FuzzKnot)));
    EXPECT_EQ(half.size(), 4);
    // A clamped end pole lies on the curve, so the last pole of the half is the point at the cut,
    // (2, 1.5).
    EXPECT_LE((half.controlPoint(3).GetCoords() - bez.eval(0.5)).Length(), 1e-15);
    expectSameCurve(half, bez, half.domain());
    EXPECT_TRUE(util.subset(Gk_Domain(0.4, 0.4, Gk_Def::FuzzKnot)).isEmpty());
    EXPECT_EQ(KIVOBSpline2D(util.subset(bez.domain())).knots(), bez.knots());
    // An unclamped low end stays as it was when the cut starts there.
    KIVOBSpline2D open(fullKnots(2, {0, 1, 2, 3, 4, 5, 6, 7}), poles2({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}), false);
    KIVOBSpline2D lowPart(KIVOBSplineSplitUtilWeight2D(open).subset(Gk_Domain(2, 3.5, Gk_Def::FuzzKnot)));
    EXPECT_EQ(lowPart.knots().knot(0), open.knots().knot(0));
    // The high end at 3.5 is a true cut and gets p = 2 copies. So subset may clamp one end and
    // leave the other open, unlike restricted, which clamps both.
    EXPECT_EQ(lowPart.knots().multiplicity(lowPart.knots().numBreaks() - 1), 2);
    expectSameCurve(lowPart, open, Gk_Domain(2, 3.5, Gk_Def::FuzzKnot));
    // A periodic curve is opened at the low end.
    KIVOBSpline2D loop(fullKnots(2, {0, 1, 2, 3, 4, 5, 6, 7}), poles2({{0, 0}, {2, 0}, {2, 2}, {0, 0}, {2, 0}}), true);
    ASSERT_TRUE(loop.isPeriodic());
    Gk_Domain d = loop.domain();
    // The last two poles repeat the first two, so three are distinct and the period is 3, over [2,
    // 5]. The asked domain [3, 6] is one full turn from another starting point, and the result is
    // open although its ends meet.
    KIVOBSpline2D opened(KIVOBSplineSplitUtilWeight2D(loop).subset(Gk_Domain(d.low() + 1, d.high() + 1, Gk_Def::FuzzKnot)));
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_FALSE(opened.isPeriodic());
    EXPECT_TRUE(opened.isClampedEnds());
    EXPECT_NEAR(opened.domain().low(), d.low() + 1, 1e-12);
    EXPECT_NEAR(opened.domain().high(), d.high() + 1, 1e-12);
    expectSameCurve(opened, loop, opened.domain());
}

TEST(BSpline, InversionReturnsTheParameter) {
    const KIVOBSpline3D curves[] = {bezierCubic(), rationalCubic(), quarterCircle(), openQuadratic(),
                                    wrapped(3, kLoop, true)};
    for (const KIVOBSpline3D& c : curves) {
        Gk_Domain d = c.domain();
        for (int i = 0; i < 50; ++i) {
            // Samples stay off the domain ends because the periodic curve has the same point at
            // both, and either parameter would be a right answer there.
            double t = d.low() + d.length() * (i + 0.5) / 50;
            KIVOCurveDerivatives3D der(1);
            double back = c.invert(c.eval(t), &der);
            EXPECT_NEAR(back, t, 1e-9 * std::max(1.0, d.length())) << i;
            // The derivatives passed to invert are filled at the foot found, so a caller needs no
            // second evaluation.
            EXPECT_LE((der.location() - c.eval(t)).Length(), 1e-9);
        }
    }
    // Off the curve the foot is the nearest point: no sample of a dense
    // sweep lies nearer.
    KIVOBSpline3D r = rationalCubic();
    const KIVOPoint3D probes[] = {{2, 5, 0}, {-1, -1, -1}, {3, 0, 4}, {7, 3, -2}, {4.5, -3, 1}};
    for (const KIVOPoint3D& p : probes) {
        double foot = (r.eval(r.invert(p)) - p).Length();
        // The sweep compares distances, not parameters, as two feet may be equally near. It
        // catches a search that stops at a local minimum.
        for (int i = 0; i <= 2000; ++i) EXPECT_LE(foot, (r.eval(i / 2000.0) - p).Length() + 1e-9);
    }
    // Off the curve: the foot is the nearest point (the circle's radius).
    KIVOBSpline3D q = quarterCircle();
    double t = q.invert(KIVOPoint3D(2, 2, 0));
    // The point lies on the diagonal, so its foot is the middle of the arc at (√½, √½), which is t
    // = 0.5 by symmetry.
    EXPECT_NEAR(q.eval(t).x(), kSqrtHalf, 1e-9);
    // Given 0.1, well away from the foot at 0.5, the Newton search must still end at the parameter
    // that invert found.
    EXPECT_NEAR(q.invertNewton(KIVOPoint3D(2, 2, 0), nullptr, 0.1), t, 1e-9);
}

// One row of bad input. A weight list shorter than the poles is filled up with 1, so rows that
// don't concern weights leave it empty.
struct Malformed {
    const char* name;
    int degree;
    std::vector<double> knots;
    std::vector<KIVOPoint3D> poles;
    std::vector<double> weights;
    int setMultiplicity;  // break whose multiplicity becomes −1, or −1
};

TEST(BSpline, MalformedDataGiveEmptyDefinitions) {
    const KIVOPoint3D a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
    // Full knots must number poles + degree + 1. "too few knots" has 6 where 4 + 3 + 1 = 8 are
    // needed, and "too many knots" has 6 where 2 + 1 + 1 = 4 are.
    const Malformed rows[] = {
        {"degree 0", 0, {0, 0, 1, 1}, {a, b}, {}, -1},
        {"negative degree", -2, {0, 0, 1, 1}, {a, b}, {}, -1},
        {"huge degree", 1000000, {0, 0, 1, 1}, {a, b}, {}, -1},
        {"too few knots", 3, {0, 0, 0, 1, 1, 1}, {a, b, c, d}, {}, -1},
        {"too many knots", 1, {0, 0, 0.5, 1, 1, 2}, {a, b}, {}, -1},
        {"fewer poles than the order", 3, {0, 0, 0, 1, 1, 1}, {a, b}, {}, -1},
        {"NaN pole", 1, {0, 0, 1, 1}, {a, KIVOPoint3D(NAN, 0, 0)}, {}, -1},
        {"infinite weight", 1, {0, 0, 1, 1}, {a, b}, {1, INFINITY}, -1},
        {"NaN knot", 1, {0, 0, NAN, 1, 1}, {a, b, c}, {}, -1},
        {"infinite knot", 1, {0, 0, 1, INFINITY, INFINITY}, {a, b, c}, {}, -1},
        {"all knots equal", 2, {1, 1, 1, 1, 1, 1}, {a, b, c}, {}, -1},
        {"negative multiplicity", 1, {0, 0, 0.5, 1, 1}, {a, b, c}, {}, 1},
        {"no poles", 1, {0, 0, 1, 1}, {}, {}, -1},
    };
    for (const Malformed& r : rows) {
        Gk_Partition part(r.degree, r.knots.data(), static_cast<int>(r.knots.size()), false, Gk_Def::FuzzKnot);
        // A list of knots can't express a negative multiplicity, so it is set afterwards on the
        // finished partition.
        if (r.setMultiplicity >= 0) part.setMultiplicity(r.setMultiplicity, -1);
        KIVOPolygonWeight3D poly;
        for (size_t i = 0; i < r.poles.size(); ++i)
            poly.append(KIVOWeightPoint3D(r.poles[i], i < r.weights.size() ? r.weights[i] : 1.0, true));
        // Both flags are tried, because periodic input goes through a normalisation that must
        // reject the same data and must not leave the flag set.
        for (bool periodic : {false, true}) {
            KIVOBSpline3D s(part, poly, periodic);
            EXPECT_TRUE(s.isEmpty()) << r.name;
            EXPECT_FALSE(s.isPeriodic()) << r.name;
            EXPECT_TRUE(s.domain().isEmpty()) << r.name;
            // An empty curve still answers: evaluation gives the default point and inversion gives
            // 0, while operations that report success return false.
            EXPECT_EQ(s.eval(0.5), KIVOPoint3D()) << r.name;
            EXPECT_EQ(s.invert(KIVOPoint3D(1, 1, 1)), 0.0) << r.name;
            EXPECT_TRUE(s.restricted(Gk_Domain(0, 1, Gk_Def::FuzzKnot)).isEmpty()) << r.name;
            EXPECT_FALSE(s.insertKnot(0.5, 1)) << r.name;
            EXPECT_FALSE(s.degreeElevate(1)) << r.name;
            // These edits return nothing that is checked here. They must run on an empty curve
            // without touching poles or knots that aren't there, and the curve must still be empty
            // afterwards.
            s.refineKnotVector(fullKnots(1, {0, 0, 0.5, 1, 1}));
            s.reverse();
            s.apply(Gk_LinMap(2, 1));
            s.setPeriodicFlag(true);
            EXPECT_TRUE(s.isEmpty()) << r.name;
        }
    }
}

TEST(BSpline, ZeroWeightsAreKeptAndEvaluateFinitely) {
    // A writer may hand over a weight 0; it is data, not an error.
    KIVOBSpline3D s(fullKnots(1, {0, 0, 1, 1}), poles3({{0, 0, 0}, {2, 4, 6}}, {1, 0}), false);
    ASSERT_FALSE(s.isEmpty());
    EXPECT_EQ(s.controlPoint(1).GetWeight(), 0.0);
    // At t = 1 the pole of weight 0 is the only one with influence, so the denominator is 0 and a
    // plain division would give NaN or infinity. At t = 0.5 the first pole still contributes a
    // weight of 0.5.
    EXPECT_TRUE(s.eval(1.0).isFinite());
    EXPECT_TRUE(s.eval(0.5).isFinite());
}

}  // namespace

namespace {

// Column j of a polygon curve, as a curve of its own.
KIVOBSpline3D column(const KIVOBSplineDefPolygon3D& rows, int j) {
    // Takes pole j from every row and keeps the knots of the rows, so a curve of rows can be
    // checked with the helpers for ordinary curves. j must be less than the row length.
    KIVOPolygonWeight3D poly;
    for (int i = 0; i < rows.size(); ++i) poly.append(rows.rows()[i][j]);
    return KIVOBSpline3D(rows.knots(), poly, false);
}

TEST(BSpline, PeriodicRowsNormalisePerColumn) {
    // A net closed in u: rows wrapped as IGES periodic data (p = 2).
    const int p = 2;
    std::vector<KIVOPolygonWeight3D> distinct;
    for (int i = 0; i < 5; ++i) {
        double a = 2 * Gk_Def::KIVOPI * i / 5;
        distinct.push_back(poles3({{std::cos(a), std::sin(a), 0}, {2 * std::cos(a), 2 * std::sin(a), 1}}));
    }
    KIVOPolygonNetWeight3D rows;
    // Rows 5 and 6 repeat rows 0 and 1, the p rows that wrapped data need. With the 10 knots 0…9
    // the domain is [2, 7], one turn of five rows.
    for (int i = 0; i < 5 + p; ++i) rows.append(distinct[static_cast<size_t>(i % 5)]);
    std::vector<double> knots;
    for (int i = 0; i < rows.size() + p + 1; ++i) knots.push_back(i);
    Gk_Partition part(p, knots.data(), static_cast<int>(knots.size()), false, Gk_Def::FuzzKnot);
    KIVOBSplinePolygon3D open(part, rows, false), closed(part, rows, true);
    ASSERT_TRUE(closed.isPeriodic());
    EXPECT_TRUE(closed.isClampedEnds());
    // Closing is tested on whole rows: every pole of the first row must equal its partner in the
    // last, or the net would open along the seam.
    EXPECT_EQ(closed.rows()[0], closed.rows()[closed.size() - 1]);
    for (int j = 0; j < 2; ++j) expectSameCurve(column(closed, j), column(open, j), open.domain());
    // Moving the rows moves every point.
    KIVOBSplinePolygon3D moved = closed;
    moved.Transform(KIVOMorph3D(KIVOPoint3D(0, 0, 5)), false);
    EXPECT_EQ(moved.rows()[1][1].GetCoords(), closed.rows()[1][1].GetCoords() + KIVOPoint3D(0, 0, 5));
    KIVOBSplineSplitUtilPolygonWeight3D util(closed);
    // Building the split helper leaves a periodic curve as it was. It isn't opened before a subset
    // is asked for.
    EXPECT_EQ(util.spline().rows(), closed.rows());
}

TEST(BSpline, CollapsedPolygonsAndDump) {
    KIVOPolygonWeight3D point = poles3({{1, 1, 1}, {1, 1, 1 + 1e-7}, {1, 1 - 1e-7, 1}}, {1, 2, 3});
    // The poles are about 1e-7 apart with weights 1, 2 and 3, and still count as one point: the
    // test looks at positions and ignores the weights.
    EXPECT_TRUE(Gk_PolygonUtil::isCollapsed(point, Gk_Def::FuzzPos));
    EXPECT_FALSE(Gk_PolygonUtil::isCollapsed(poles3({{0, 0, 0}, {1, 0, 0}}), Gk_Def::FuzzPos));
    KIVODynamicArray<KIVOPoint3D> pts{KIVOPoint3D(0, 0, 0), KIVOPoint3D(0, 0, 1e-9)};
    EXPECT_TRUE(Gk_PolygonUtil::isCollapsed(pts, Gk_Def::FuzzPos));
    KIVOStreamFormatter out;
    bezierCubic().dump(out);
    ASSERT_EQ(out.lines().size(), 6u);  // header, knots, four poles
    EXPECT_NE(out.lines()[0].find("degree 3"), std::string::npos);
    // The curve passed in is a temporary that ends with this statement, so the comparison below
    // also shows that the helper keeps the poles itself.
    KIVOBSplineSplitUtilWeight3D util(bezierCubic());
    EXPECT_EQ(util.spline().controlPoints(), bezierCubic().controlPoints());
}

}  // namespace
