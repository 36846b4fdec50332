/*
 * Checks two operations on B-spline definitions: interpolation through given points and the repair
 * of tangent kinks. The interpolation tests build a partition and a point list with layout, pass
 * them through the interpolator's steps and compare the evaluated curve with the data. The repair
 * tests let makeG1 edit a definition in place, so they keep a copy or an earlier curve to compare
 * with. Kinks are measured in two ways: maxTurning reads them from the poles, turningAt from
 * derivatives of the evaluated curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel_test_util.h"
#include "kivo/base/gk_def.h"
#include "kivo/kernel/glib_pp.h"
#include "kivo/kernel/kivo_interp.h"

using namespace kernel_test;

namespace {

// The offset-curve builder's layout: the partition of u0 (×3), u1 … u(m−1),
// um (×3), and the list Q0, -, Q1 … Q(m−1), -, Qm.
struct InterpInput {
    // Starts empty and in kernel form, where a clamped cubic end holds 3 knots rather than 4.
    Gk_Partition part{3, Gk_Def::FuzzKnot};
    KIVOPolygonWeight3D list;
};

// Q and u must have the same length and hold at least two points; m is unsigned, so an empty Q
// would make it wrap. Four points give 3 + 1 + 1 + 3 = 8 knots and 4 + 2 = 6 list entries, the
// count a cubic needs for 8 kernel knots.
InterpInput layout(const std::vector<KIVOPoint3D>& Q, const std::vector<double>& u) {
    InterpInput in;
    const size_t m = Q.size() - 1;
    for (size_t k = 0; k <= m; ++k) in.part.insert(u[k], k == 0 || k == m ? 3 : 1);
    in.list.append(KIVOWeightPoint3D(Q[0], 1.0, true));
    // This default entry and the one before Q[m] keep the places of the second and the second last
    // pole, which come from the end tangents and not from data.
    in.list.append(KIVOWeightPoint3D());
    for (size_t k = 1; k < m; ++k) in.list.append(KIVOWeightPoint3D(Q[k], 1.0, true));
    in.list.append(KIVOWeightPoint3D());
    in.list.append(KIVOWeightPoint3D(Q[m], 1.0, true));
    return in;
}

// Both end tangents have to be computed before fixTangents uses them, and the definition is read
// last. Bad input raises no error here; it shows as an empty definition, which the caller has to
// test for.
KIVOBSplineDef3D interpolate(const InterpInput& in) {
    KIVOBInterpWeightPoint3D interp(in.part, in.list, false, false);
    interp.computeBeginTangent();
    interp.computeEndTangent();
    interp.fixTangents();
    return interp.bspline();
}

// Each parameter is the distance travelled so far divided by the whole, so the first is 0 and the
// last is total / total, exactly 1. Distances of 1, 0 and √2 give 0, 0.414, 0.414 and 1. At least
// two points must differ, or the total is 0 and the division gives NaN.
std::vector<double> chordParameters(const std::vector<KIVOPoint3D>& Q) {
    std::vector<double> u{0.0};
    double total = 0.0;
    for (size_t k = 1; k < Q.size(); ++k) u.push_back(total += Q[k].Distance(Q[k - 1]));
    for (double& v : u) v /= total;
    return u;
}

TEST(Interpolation, HelixPointsAreInterpolatedAtTheirParameters) {
    // The 20 steps of 0.4 radians turn by 8 radians, a little more than one full turn, and each
    // step rises by 0.12.
    std::vector<KIVOPoint3D> Q;
    for (int k = 0; k <= 20; ++k) {
        double a = 0.4 * k;
        Q.emplace_back(2 * std::cos(a), 2 * std::sin(a), 0.3 * a);
    }
    std::vector<double> u = chordParameters(Q);
    KIVOBSplineDef3D def = interpolate(layout(Q, u));
    ASSERT_FALSE(def.isEmpty());
    EXPECT_EQ(def.degree(), 3);
    // The 21 data points and the two poles set by the end tangents make 23.
    EXPECT_EQ(def.size(), 23);
    EXPECT_TRUE(def.domain().isSame(Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot), 1e-15));
    KIVOBSpline3D spline(def);
    for (int k = 0; k <= 20; ++k)
        EXPECT_LE((spline.eval(u[static_cast<size_t>(k)]) - Q[static_cast<size_t>(k)]).Length(), 1e-12) << k;
    // The offset-curve builder's end points are the first and last data points.
    EXPECT_EQ(def.controlPoint(0).GetCoords(), Q.front());
    EXPECT_EQ(def.controlPoint(22).GetCoords(), Q.back());
}

// A quadratic lies in the spline space and the Bessel end slopes are exact
// for it, so the interpolant is the quadratic itself, everywhere.
TEST(Interpolation, QuadraticDataAreReproducedExactly) {
    auto f = [](double t) { return KIVOPoint3D(1 + 2 * t - t * t, 3 * t * t, 0.5 - t); };
    // The steps run from 0.05 to 0.7. With equal steps, a slope formula that ignored the spacing
    // of the parameters could still give the right tangents.
    const std::vector<double> u = {0.0, 0.1, 0.35, 0.4, 0.8, 1.3, 2.0};
    std::vector<KIVOPoint3D> Q;
    for (double t : u) Q.push_back(f(t));
    InterpInput in = layout(Q, u);
    KIVOBInterpWeightPoint3D interp(in.part, in.list, false, false);
    // The interpolator is driven directly here because interpolate discards the two tangents. They
    // are derivatives by the parameter, not unit directions: f'(t) = (2 − 2t, 6t, −1) is (2, 0,
    // −1) at 0 and (−2, 12, −1) at 2.
    KIVOPoint3D d0 = interp.computeBeginTangent(), dm = interp.computeEndTangent();
    EXPECT_LE((d0 - KIVOPoint3D(2, 0, -1)).Length(), 1e-12);
    EXPECT_LE((dm - KIVOPoint3D(2 - 2 * 2.0, 6 * 2.0, -1)).Length(), 1e-12);
    interp.fixTangents();
    KIVOBSpline3D spline(interp.bspline());
    ASSERT_FALSE(spline.isEmpty());
    // The 41 samples lie 0.05 apart, so most of them fall between the data points, where agreement
    // depends on the tangents as well as on the points.
    for (int i = 0; i <= 40; ++i) {
        double t = 2.0 * i / 40;
        EXPECT_LE((spline.eval(t) - f(t)).Length(), 1e-12) << t;
    }
}

TEST(Interpolation, TwoPointsGiveTheirSegment) {
    std::vector<KIVOPoint3D> Q = {{1, 1, 1}, {4, 5, 1}};
    KIVOBSplineDef3D def = interpolate(layout(Q, {0.0, 1.0}));
    // With no inner points the list is Q0, two tangent entries and Q1, which makes a single cubic
    // span of four poles.
    ASSERT_EQ(def.size(), 4);
    KIVOBSpline3D spline(def);
    // A quarter of the way from (1, 1, 1) to (4, 5, 1) is (1 + 0.75, 1 + 1, 1), the point of a
    // segment run through at constant speed.
    EXPECT_LE((spline.eval(0.25) - KIVOPoint3D(1.75, 2, 1)).Length(), 1e-14);
}

TEST(Interpolation, BadLayoutsGiveAnEmptyDefinition) {
    std::vector<KIVOPoint3D> Q = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}};
    // Two samples at one place repeat a parameter: the partition merges them.
    std::vector<KIVOPoint3D> repeated = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    // The parameters are 0, 0.414, 0.414 and 1, so the partition has three breaks of
    // multiplicities 3, 2 and 3 for four samples, and one parameter would have to meet two list
    // entries.
    EXPECT_TRUE(interpolate(layout(repeated, chordParameters(repeated))).isEmpty());

    InterpInput shortList = layout(Q, {0, 0.3, 0.6, 1});
    // Entry 2 is Q1, after Q0 and the first tangent entry. Five entries remain for 8 knots that
    // need six.
    shortList.list.remove(2);
    EXPECT_TRUE(interpolate(shortList).isEmpty());

    InterpInput quadratic = layout(Q, {0, 0.3, 0.6, 1});
    // Only the degree changes. The ends keep their 3 knots, so neither the degree nor the knot
    // count fits the cubic layout any more.
    quadratic.part.setDegree(2);
    EXPECT_TRUE(interpolate(quadratic).isEmpty());

    InterpInput nanPoint = layout(Q, {0, 0.3, 0.6, 1});
    nanPoint.list[2] = KIVOWeightPoint3D(KIVOPoint3D(std::nan(""), 0, 0), 1.0, true);
    EXPECT_TRUE(interpolate(nanPoint).isEmpty());

    KIVOBInterpWeightPoint3D none(Gk_Partition(3, Gk_Def::FuzzKnot), KIVOPolygonWeight3D(), false, false);
    EXPECT_FALSE(none.isValid());
    // Calling fixTangents on an invalid interpolator is allowed and still leaves an empty
    // definition.
    none.fixTangents();
    EXPECT_TRUE(none.bspline().isEmpty());
}

// ------------------------------------------------------------- G1 repair

// 1 − â·b̂ at every interior joint of multiplicity p, from the poles.
double maxTurning(const KIVOBSplineDef3D& def) {
    // The result runs from 0 for a straight passage through 1 for a right angle to 2 for a
    // reversal. It is also 0 when no joint of full multiplicity exists, so a small value alone
    // does not show that a joint was examined.
    double worst = 0.0;
    const Gk_Partition& k = def.knots();
    for (int b = k.begin() + 1; b < k.end(); ++b) {
        if (k.multiplicity(b) != def.degree()) continue;
        // At a joint of multiplicity p the curve passes through a pole, and in kernel form that
        // pole has the number of the joint's first knot. For the knots 0 0 0 1 1 1 2 2 2, break 1
        // starts at knot 3, so pole 3 is the joint and poles 2 and 4 end its legs.
        int j = k.firstKnot(b);
        KIVOPoint3D a = def.controlPoint(j).GetCoords() - def.controlPoint(j - 1).GetCoords();
        KIVOPoint3D c = def.controlPoint(j + 1).GetCoords() - def.controlPoint(j).GetCoords();
        worst = std::max(worst, 1.0 - a.Normalize().dot(c.Normalize()));
    }
    return worst;
}

// The tangent directions just before and after t.
double turningAt(const KIVOBSpline3D& s, double t) {
    // The tangents are taken 1e-9 to either side because the joint itself has a different one for
    // each span. Normalising removes the speeds, so a jump in speed alone counts as no turning:
    // this tests G1, not C1.
    KIVOCurveDerivatives3D before(1), after(1);
    s.eval(t - 1e-9, &before);
    s.eval(t + 1e-9, &after);
    return 1.0 - before.derivative(1).Normalize().dot(after.derivative(1).Normalize());
}

// Two cubic spans meet at pole 3, (3, 0, 0), at parameter 1. The first arrives along +x and the
// second leaves along +y, so the turning there is 1. Weights, where given, are one for each of the
// seven poles.
KIVOBSplineDef3D cornerCubic(std::initializer_list<double> weights = {}) {
    return KIVOBSplineDef3D(fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}),
                            poles3({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 3, 1}},
                                   weights),
                            false);
}

TEST(MakeG1, ARightAngleBecomesATangentJoint) {
    KIVOBSplineDef3D def = cornerCubic();
    KIVOBSplineDef3D before = def;
    // Makes sure that there is a kink to repair; without it the checks below could pass on a curve
    // that was smooth from the start.
    ASSERT_GT(turningAt(KIVOBSpline3D(def), 1.0), 0.5);
    // The utility works on def itself, and makeG1 returns the number of joints it repaired.
    EXPECT_EQ(KIVOBSplineDiscUtil3D(def, Gk_Def::FuzzReal).makeG1(), 1);
    EXPECT_LE(maxTurning(def), Gk_Def::FuzzReal);
    KIVOBSpline3D after(def);
    EXPECT_LE(turningAt(after, 1.0), 1e-6);
    // The ends and the joint stay where they were; the legs keep their lengths.
    EXPECT_EQ(def.controlPoint(0), before.controlPoint(0));
    EXPECT_EQ(def.controlPoint(6), before.controlPoint(6));
    EXPECT_EQ(def.controlPoint(3), before.controlPoint(3));
    EXPECT_NEAR(def.controlPoint(2).GetCoords().Distance(def.controlPoint(3).GetCoords()), 1.0, 1e-15);
    EXPECT_NEAR(def.controlPoint(4).GetCoords().Distance(def.controlPoint(3).GetCoords()), 1.0, 1e-15);
    EXPECT_EQ(def.knots(), before.knots());
}

TEST(MakeG1, WeightsAreKept) {
    // The weights beside the joint differ, 0.5 before and 3 after. They scale the lengths of the
    // one-sided derivatives but not their directions, so collinear legs are enough for a common
    // tangent and no weight has to change.
    KIVOBSplineDef3D def = cornerCubic({1, 2, 0.5, 1.5, 3, 1, 1});
    KIVOBSplineDef3D before = def;
    KIVOBSplineDiscUtil3D(def, Gk_Def::FuzzReal).makeG1();
    EXPECT_LE(maxTurning(def), Gk_Def::FuzzReal);
    EXPECT_LE(turningAt(KIVOBSpline3D(def), 1.0), 1e-6);
    for (int i = 0; i < def.size(); ++i) EXPECT_EQ(def.controlPoint(i).GetWeight(), before.controlPoint(i).GetWeight());
}

TEST(MakeG1, CurvesWithoutKinksAreUnchangedBitForBit) {
    const KIVOBSplineDef3D cases[] = {
        // A joint of multiplicity p whose legs are collinear.
        KIVOBSplineDef3D(fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 3, 3, 3, 3}),
                         poles3({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {5, 1, 0}, {6, 2, 0}, {7, 0, 1}}), false),
        // Simple interior knots only.
        KIVOBSplineDef3D(fullKnots(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}),
                         poles3({{0, 0, 0}, {1, 3, 0}, {2, -3, 0}, {3, 3, 0}, {4, 0, 0}}), false),
        // A polyline and a cusp cannot be repaired by turning poles.
        KIVOBSplineDef3D(fullKnots(1, {0, 0, 1, 2, 2}), poles3({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), false),
        KIVOBSplineDef3D(fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}),
                         poles3({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 1, 0}}), false),
    };
    for (const KIVOBSplineDef3D& original : cases) {
        KIVOBSplineDef3D def = original;
        // A result of 0 means that no joint was changed, not that the curve is smooth. The cusp
        // keeps its opposed legs (1, 0, 0) and (−1, 0, 0), and the polyline keeps its right angle.
        EXPECT_EQ(KIVOBSplineDiscUtil3D(def, Gk_Def::FuzzReal).makeG1(), 0);
        EXPECT_EQ(def.knots(), original.knots());
        EXPECT_EQ(def.controlPoints(), original.controlPoints());
    }
    KIVOBSplineDef3D empty;
    EXPECT_EQ(KIVOBSplineDiscUtil3D(empty, Gk_Def::FuzzReal).makeG1(), 0);
}

// Quadratic joints share their neighbour poles; the repair raises the degree
// first so that every joint gets its own.
TEST(MakeG1, QuadraticKinksAreRepairedThroughDegreeElevation) {
    // The joints are poles 2 and 4, and pole 3, (2, 1, 0), ends a leg of both. Moving it for one
    // joint would change the tangent at the other.
    KIVOBSplineDef3D def(fullKnots(2, {0, 0, 0, 1, 1, 2, 2, 3, 3, 3}),
                         poles3({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 3, 1}}), false);
    // Built before the repair, since def is changed in place and afterwards holds another degree
    // and other poles.
    KIVOBSpline3D original(def);
    EXPECT_EQ(KIVOBSplineDiscUtil3D(def, Gk_Def::FuzzReal).makeG1(), 2);
    EXPECT_EQ(def.degree(), 3);
    EXPECT_LE(maxTurning(def), Gk_Def::FuzzReal);
    KIVOBSpline3D repaired(def);
    for (double t : {1.0, 2.0}) {
        EXPECT_LE(turningAt(repaired, t), 1e-6) << t;
        // Only the joints and the ends are compared with the original, as the repair bends the
        // curve between them.
        EXPECT_LE((repaired.eval(t) - original.eval(t)).Length(), 1e-14) << t;
    }
    EXPECT_EQ(repaired.eval(0.0), original.eval(0.0));
    EXPECT_EQ(repaired.eval(3.0), original.eval(3.0));
}

// The parametric-spline road: a piecewise cubic with corners, converted and
// then repaired.
TEST(MakeG1, PiecewisePolynomialCornersAreSmoothed) {
    // Coefficients start with the constant term and use a parameter that restarts at 0 on each
    // arc. The path runs (t, 0, 0), (1, t, 0), (1 − t, 1, t³), so it turns from +x to +y at 1 and
    // from +y to −x at 2: two right angles, hence two repairs.
    const double x0[] = {0, 1, 0, 0}, y0[] = {0, 0, 0, 0}, z0[] = {0, 0, 0, 0};
    const double x1[] = {1, 0, 0, 0}, y1[] = {0, 1, 0, 0}, z1[] = {0, 0, 0, 0};
    const double x2[] = {1, -1, 0, 0}, y2[] = {1, 0, 0, 0}, z2[] = {0, 0, 0, 1};
    GLIB_PP_Arc* arcs[] = {new GLIB_PP_Arc(3, 0, 1, false, x0, y0, z0, nullptr),
                           new GLIB_PP_Arc(3, 1, 2, false, x1, y1, z1, nullptr),
                           new GLIB_PP_Arc(3, 2, 3, false, x2, y2, z2, nullptr)};
    GLIB_PP_Crv crv(3, arcs, 3);
    KIVOBSplineDef3D def = crv.GetGkBs3();
    KIVOBSpline3D before(def);
    EXPECT_EQ(KIVOBSplineDiscUtil3D(def, Gk_Def::FuzzReal).makeG1(), 2);
    KIVOBSpline3D after(def);
    for (double t : {1.0, 2.0}) EXPECT_LE(turningAt(after, t), 1e-6) << t;
    for (double t : {0.0, 1.0, 2.0, 3.0}) EXPECT_EQ(after.eval(t), before.eval(t)) << t;
}

}  // namespace
