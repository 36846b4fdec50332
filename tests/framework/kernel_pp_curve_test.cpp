/*
 * Checks that piecewise power-basis arcs handed to GLIB_PP_Crv come back from GetGkBs3 as one
 * B-spline through the same points. A test lists its arcs as ArcData, makeCurve builds the curve
 * from them, and expectMatchesPieces samples the spline against evalPieces, which evaluates the
 * same coefficients arc by arc. Where the listed arcs do not meet, joinArcs has to run before
 * makeCurve, so that the curve and the reference see the same constant terms. Further tests cover
 * weights, dropped arcs, moved breaks, a lower dimension and the empty result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "kernel_test_util.h"
#include "kivo/base/gk_def.h"
#include "kivo/kernel/glib_pp.h"

using namespace kernel_test;

namespace {

// Entry i of a coordinate is the coefficient of sⁱ, where s = (t − t0)/(t1 − t0) runs from 0 to 1
// over the arc, so a valid arc needs degree + 1 entries per vector. With weights, x, y and z hold
// the coordinates already multiplied by w.
struct ArcData {
    int degree;
    double t0, t1;
    std::vector<double> x, y, z, w;  // w empty: polynomial
};

// A curve made the way the library makes one: new arcs in an array that the
// curve takes over.
std::unique_ptr<GLIB_PP_Crv> makeCurve(const std::vector<ArcData>& data, int dim = 3) {
    // Destroying this vector frees the pointers, not the arcs; after the call nothing here may
    // delete them.
    std::vector<GLIB_PP_Arc*> arcs;
    for (const ArcData& a : data)
        arcs.push_back(new GLIB_PP_Arc(a.degree, a.t0, a.t1, false, a.x.data(), a.y.data(), a.z.data(),
                                       a.w.empty() ? nullptr : a.w.data()));
    return std::make_unique<GLIB_PP_Crv>(static_cast<int>(arcs.size()), arcs.data(), dim);
}

// The piecewise evaluation: the arc whose break range holds t.
KIVOPoint3D evalPieces(const std::vector<ArcData>& data, double t) {
    for (size_t i = 0; i < data.size(); ++i) {
        const ArcData& a = data[i];
        // A t on a break goes to the earlier arc. The last arc takes whatever is left, so a sample
        // that rounding pushes just past the end still gets a value.
        if (t <= a.t1 || i + 1 == data.size()) {
            GLIB_PP_Arc arc(a.degree, a.t0, a.t1, false, a.x.data(), a.y.data(), a.z.data(),
                            a.w.empty() ? nullptr : a.w.data());
            return arc.Eval(t);
        }
    }
    return KIVOPoint3D();
}

// Each arc starts where the previous one ends (the constant terms fixed).
void joinArcs(std::vector<ArcData>& data) {
    // Arcs are fixed front to back, because the end of arc i depends on its own constant term,
    // which the previous pass has just changed.
    for (size_t i = 1; i < data.size(); ++i) {
        std::vector<double>* prev[3] = {&data[i - 1].x, &data[i - 1].y, &data[i - 1].z};
        std::vector<double>* cur[3] = {&data[i].x, &data[i].y, &data[i].z};
        for (int c = 0; c < 3; ++c) {
            double end = 0.0;
            // At s = 1 each power of s is 1, so the end is the plain sum of the coefficients: {0,
            // 2, −1, 0.5} ends at 1.5, which becomes the next arc's entry 0. Weights are not
            // considered, so this suits polynomial arcs only.
            for (double v : *prev[c]) end += v;
            (*cur[c])[0] = end;
        }
    }
}

// n must be at least 2, since the step divides by n − 1. A failed ASSERT leaves only this helper;
// the calling test goes on.
void expectMatchesPieces(const std::vector<ArcData>& data, const KIVOBSplineDef3D& def, int n = 50) {
    KIVOBSpline3D spline(def);
    Gk_Domain d = def.domain();
    for (int i = 0; i < n; ++i) {
        double t = d.low() + d.length() * i / (n - 1);
        KIVOPoint3D want = evalPieces(data, t);
        ASSERT_LE((spline.eval(t) - want).Length(), 1e-12 * sizeOf(want)) << "t = " << t;
    }
}

TEST(PPCurve, ThreeCubicSegmentsEqualTheirPolynomials) {
    std::vector<ArcData> data = {
        {3, 0.0, 1.5, {0, 2, -1, 0.5}, {1, 0.5, 0.25, -0.3}, {0, 0, 1, -0.2}, {}},
        {3, 1.5, 2.0, {0, 1, 0.7, -0.4}, {0, -1, 2, 0.1}, {0, 0.3, 0.3, 0.3}, {}},
        {3, 2.0, 4.0, {0, -2, 0.5, 1}, {0, 0.2, -0.6, 0.9}, {0, 1, -1, 0.5}, {}},
    };
    joinArcs(data);
    auto crv = makeCurve(data);
    KIVOBSplineDef3D def = crv->GetGkBs3();
    ASSERT_FALSE(def.isEmpty());
    EXPECT_EQ(def.degree(), 3);
    // Neighbouring arcs share the control point at their break: 3 arcs × degree 3 + 1 = 10.
    EXPECT_EQ(def.size(), 10);
    EXPECT_TRUE(def.domain().isSame(Gk_Domain(0.0, 4.0, Gk_Def::FuzzKnot), 0.0));
    EXPECT_TRUE(def.isClampedEnds());
    // Kernel form: the breaks with multiplicity p.
    ASSERT_EQ(def.knots().numBreaks(), 4);
    for (int b = 0; b < 4; ++b) EXPECT_EQ(def.knots().multiplicity(b), 3) << b;
    EXPECT_FALSE(def.isRational());
    expectMatchesPieces(data, def);
}

TEST(PPCurve, MixedOrdersTakeTheLargestDegree) {
    std::vector<ArcData> data = {
        {1, -1.0, 0.0, {1, 2}, {0, 1}, {3, -1}, {}},
        {3, 0.0, 2.0, {0, 1, -2, 1}, {0, 0.5, 0.5, -1}, {0, 2, 0, -0.5}, {}},
        {1, 2.0, 2.5, {0, -1}, {0, 3}, {0, 0.25}, {}},
    };
    joinArcs(data);
    KIVOBSplineDef3D def = makeCurve(data)->GetGkBs3();
    ASSERT_FALSE(def.isEmpty());
    EXPECT_EQ(def.degree(), 3);
    EXPECT_TRUE(def.domain().isSame(Gk_Domain(-1.0, 2.5, Gk_Def::FuzzKnot), 0.0));
    expectMatchesPieces(data, def);
}

// Two quarter circles, x = (1 − s²)/(1 + s²), y = 2s/(1 + s²) and its turn
// by 90°: the second arc starts with weight 1 where the first ends with 2.
TEST(PPCurve, RationalArcsStayExactAcrossTheirJoint) {
    // joinArcs must not touch these arcs, as it would sum weighted values. The first ends at (0,
    // 2, 0) with weight 2 and the second starts at (0, 1, 0) with weight 1; after division both
    // are the point (0, 1, 0).
    std::vector<ArcData> data = {
        {2, 0.0, 1.0, {1, 0, -1}, {0, 2, 0}, {0, 0, 0}, {1, 0, 1}},
        {2, 1.0, 2.0, {0, -2, 0}, {1, 0, -1}, {0, 0, 0}, {1, 0, 1}},
    };
    KIVOBSplineDef3D def = makeCurve(data)->GetGkBs3();
    ASSERT_FALSE(def.isEmpty());
    EXPECT_TRUE(def.isRational());
    KIVOBSpline3D spline(def);
    for (int i = 0; i < 50; ++i) EXPECT_NEAR(spline.eval(2.0 * i / 49).Length(), 1.0, 1e-14);
    expectMatchesPieces(data, def);
    EXPECT_LE((spline.eval(1.0) - KIVOPoint3D(0, 1, 0)).Length(), 1e-15);
}

TEST(PPCurve, ArcsWithoutLengthAndInvalidArcsAreDropped) {
    // The three middle arcs have to vanish: one is shorter than the knot tolerance, one has a
    // negative degree, one exceeds the largest degree. The outer two already meet at (2, 1, 1), so
    // no joining is needed.
    std::vector<ArcData> data = {
        {2, 0.0, 1.0, {0, 1, 1}, {0, 1, 0}, {1, 0, 0}, {}},
        {3, 1.0, 1.0 + 0.5 * Gk_Def::FuzzKnot, {9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}, {}},
        {-1, 1.0, 2.0, {}, {}, {}, {}},
        {KIVOBSplineDef::kMaxDegree + 1, 1.0, 2.0, {}, {}, {}, {}},
        {2, 1.0, 3.0, {2, -1, 0.5}, {1, 0, 1}, {1, 1, 1}, {}},
    };
    KIVOBSplineDef3D def = makeCurve(data)->GetGkBs3();
    ASSERT_FALSE(def.isEmpty());
    // The dropped cubic must not raise the degree; two quadratic arcs give 2 × 2 + 1 = 5 control
    // points.
    EXPECT_EQ(def.degree(), 2);
    EXPECT_EQ(def.size(), 5);
    EXPECT_TRUE(def.domain().isSame(Gk_Domain(0.0, 3.0, Gk_Def::FuzzKnot), 0.0));
    std::vector<ArcData> kept = {data[0], data[4]};
    expectMatchesPieces(kept, def);
}

TEST(PPCurve, NothingToConvertGivesAnEmptyDefinition) {
    // In turn: no arcs, a count of 3 without an array, an arc whose range runs backwards, and a
    // coefficient that is not a number.
    EXPECT_TRUE(makeCurve({})->GetGkBs3().isEmpty());
    EXPECT_TRUE(GLIB_PP_Crv(3, nullptr, 3).GetGkBs3().isEmpty());
    EXPECT_TRUE(makeCurve({{3, 2.0, 1.0, {0, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {}}})->GetGkBs3().isEmpty());
    const double nan = std::nan("");
    EXPECT_TRUE(makeCurve({{1, 0.0, 1.0, {0, nan}, {0, 1}, {0, 0}, {}}})->GetGkBs3().isEmpty());
}

// An arc that starts away from the previous end is moved onto it, its
// length kept; the polynomials are the arc's own in its local parameter.
TEST(PPCurve, ArcsThatDoNotMeetTheirBreaksAreMovedOntoThem) {
    std::vector<ArcData> data = {
        {1, 0.0, 2.0, {0, 1}, {0, 0}, {0, 0}, {}},
        {1, 5.0, 6.0, {1, 0}, {0, 1}, {0, 0}, {}},
    };
    KIVOBSplineDef3D def = makeCurve(data)->GetGkBs3();
    ASSERT_FALSE(def.isEmpty());
    // The second arc, of length 1, moves from [5, 6] to [2, 3]. At t = 2.5 its s is 0.5, which
    // gives (1, 0.5, 0). evalPieces cannot serve as reference here, because it uses the ranges as
    // listed.
    EXPECT_TRUE(def.domain().isSame(Gk_Domain(0.0, 3.0, Gk_Def::FuzzKnot), 0.0));
    KIVOBSpline3D spline(def);
    EXPECT_LE((spline.eval(2.5) - KIVOPoint3D(1, 0.5, 0)).Length(), 1e-15);
}

TEST(PPCurve, CoordinatesBeyondTheDimensionAreZero) {
    // The z coefficients are deliberately non-zero, so a z of 0 can only come from the dimension
    // 2. At s = 0.5, x = 0.5 + 0.25 and y = 1 − 0.25.
    std::vector<ArcData> data = {{2, 0.0, 1.0, {0, 1, 1}, {1, 0, -1}, {5, 5, 5}, {}}};
    KIVOBSplineDef3D def = makeCurve(data, 2)->GetGkBs3();
    ASSERT_FALSE(def.isEmpty());
    for (int i = 0; i < def.size(); ++i) EXPECT_EQ(def.controlPoint(i).GetCoords().z(), 0.0);
    EXPECT_LE((KIVOBSpline3D(def).eval(0.5) - KIVOPoint3D(0.75, 0.75, 0)).Length(), 1e-15);
}

TEST(PPCurve, ArcEvaluatesInItsLocalParameter) {
    const double x[] = {1, 2, 3}, y[] = {0, 0, 1}, z[] = {2, 0, 0};
    GLIB_PP_Arc arc(2, 10.0, 14.0, false, x, y, z, nullptr);
    // s = 0.5 at t = 12.
    EXPECT_EQ(arc.Eval(12.0), KIVOPoint3D(1 + 1 + 0.75, 0.25, 2));
    EXPECT_EQ(arc.Eval(10.0), KIVOPoint3D(1, 0, 2));
    // An arc of zero length has no usable s; it yields its constant terms whatever t is, instead
    // of dividing by zero.
    GLIB_PP_Arc point(2, 3.0, 3.0, false, x, y, z, nullptr);
    EXPECT_EQ(point.Eval(7.0), KIVOPoint3D(1, 0, 2));
    GLIB_PP_Arc bad(-2, 0.0, 1.0, false, x, y, z, nullptr);
    EXPECT_FALSE(bad.isValid());
    EXPECT_EQ(bad.Eval(0.5), KIVOPoint3D());
}

}  // namespace
