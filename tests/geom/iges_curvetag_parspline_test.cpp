// Parametric spline curves 112 as kernel curves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "curvetag_support.h"
#include "kivo/kernel/glib_pp.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_engine/iges_system.h"

using namespace curvetag_test;
using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// A cubic segment: x, y, z each A + B s + C s^2 + D s^3 in s = t - T(i).
struct Segment {
    // One row per coordinate with the powers of s ascending, which is also the order params112
    // writes them in.
    double c[3][4];
    KIVOPoint3D at(double s) const {
        double v[3];
        for (int k = 0; k < 3; ++k) v[k] = c[k][0] + s * (c[k][1] + s * (c[k][2] + s * c[k][3]));
        return KIVOPoint3D(v[0], v[1], v[2]);
    }
};

// Writes four leading values, the breaks, twelve coefficients per segment and twelve closing
// zeros. The caller must pass one break more than there are segments, as nothing here checks it:
// breaks {0, 1, 3} with two segments give 4 + 3 + 24 + 12 = 43 values.
std::string params112(const std::vector<double>& breaks, const std::vector<Segment>& segments) {
    std::string s = "6,1,3," + std::to_string(segments.size());
    for (double b : breaks) s += "," + real(b);
    for (const Segment& g : segments)
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 4; ++j) s += "," + real(g.c[k][j]);
    // The terminal point's derivatives, which nothing reads.
    for (int i = 0; i < 12; ++i) s += ",0.";
    return s;
}

// Runs as (s, s^2, 0.5 s^3), so it ends at (1, 1, 0.5) after a length of 1, where kSecond starts,
// and at (5, 25, 62.5) after a length of 5.
const Segment kFirst{{{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0.5}}};
const Segment kSecond{{{1, 1, 0.5, -0.1}, {1, 2, -1, 0.2}, {0.5, 1.5, 0, 0}}};
// Starts at (3, 2, 2), away from both neighbours in the cases below, so a curve that kept it would
// miss the expected points.
const Segment kThird{{{3, 0.2, 0.1, 0}, {2, -0.5, 0, 0.01}, {2, 0, 0.3, 0}}};
// Starts where kFirst ends after 5.
const Segment kAfterFive{{{5, 0.2, 0.1, 0}, {25, -0.5, 0, 0.01}, {62.5, 0, 0.3, 0}}};

TEST(CurveTagParSpline, EvaluatesLikeItsPolynomials) {
    IgesComposer c;
    // The second segment has length 2: its s runs from 0 to 2 while t runs from 1 to 3, so a
    // mix-up of local and unit parameters shows.
    const int de = c.add(112, params112({0, 1, 3}, {kFirst, kSecond}));
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = tagOn(de, f.scan);
    IGES_CurveTag& t = tag(h);
    ASSERT_TRUE(t.gkCurve);
    EXPECT_EQ(t.curveKind, 3);
    EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 3.0, Gk_Def::FuzzKnot));
    for (int i = 0; i <= 20; ++i) {
        // One pass covers both segments: i = 10 looks at t = 0.5 and t = 2. The join at t = 1 is
        // met twice, as s0 = 1 and as s1 = 0.
        const double s0 = i / 20.0, s1 = 2.0 * i / 20.0;
        EXPECT_LT(distance(t.eval(s0, nullptr), kFirst.at(s0)), 1e-10) << s0;
        EXPECT_LT(distance(t.eval(1.0 + s1, nullptr), kSecond.at(s1)), 1e-10) << s1;
    }
}

TEST(CurveTagParSpline, DegenerateRangeIsReported) {
    IgesComposer c;
    const int equal = c.add(112, params112({1, 1, 1}, {kFirst, kSecond}));
    // A range of exactly FuzzReal still counts as degenerate.
    const int tiny = c.add(112, params112({0, Gk_Def::FuzzReal}, {kFirst}));
    ComposedFile f(c);
    for (int de : {equal, tiny}) {
        // The sink is shared by both entities, so it is emptied first to tie the last line to this
        // DE.
        IGES_System::Instance.getSink().clearLines();
        const KIVOSequenceBaseCurveHandle h = tagOn(de, f.scan);
        ASSERT_TRUE(tag(h).gkCurve) << de;
        EXPECT_EQ(IGES_System::Instance.getSink().lastLine(), "Invalid Par. spline crv range. DE:" + std::to_string(de));
        const Gk_Domain d = tag(h).getDomain();
        EXPECT_EQ(d.low(), 0.0);
        // The curve is built all the same, over one unit per segment: two segments give 0 to 2,
        // one gives 0 to 1.
        EXPECT_EQ(d.high(), de == equal ? 2.0 : 1.0);
    }
}

// A segment of no length between two others adds no point and is left out.
TEST(CurveTagParSpline, SegmentsOfNoLengthAreLeftOut) {
    IgesComposer c;
    // (The segments meet where they join: the kernel shares the pole there.)
    const int a = c.add(112, params112({0, 5, 5, 10}, {kFirst, kThird, kAfterFive}));
    // kSecond covers only a length of 1 here, so its s stops at 1 instead of 2.
    const int b = c.add(112, params112({0, 1, 1, 2}, {kFirst, kThird, kSecond}));
    const int back = c.add(112, params112({0, 5, 3}, {kFirst, kSecond}));
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle ha = tagOn(a, f.scan), hb = tagOn(b, f.scan), hback = tagOn(back, f.scan);
    ASSERT_TRUE(tag(ha).gkCurve);
    EXPECT_EQ(tag(ha).getDomain(), Gk_Domain(0.0, 10.0, Gk_Def::FuzzKnot));
    for (int i = 0; i <= 20; ++i) {
        const double s = 5.0 * i / 20.0;
        EXPECT_LT(distance(tag(ha).eval(s, nullptr), kFirst.at(s)), 1e-9) << s;
        EXPECT_LT(distance(tag(ha).eval(5.0 + s, nullptr), kAfterFive.at(s)), 1e-9) << s;
        const double u = i / 20.0;
        EXPECT_LT(distance(tag(hb).eval(u, nullptr), kFirst.at(u)), 1e-10) << u;
        EXPECT_LT(distance(tag(hb).eval(1.0 + u, nullptr), kSecond.at(u)), 1e-10) << u;
    }
    // Breaks that run backwards give no curve.
    EXPECT_FALSE(tag(hback).gkCurve);
    EXPECT_EQ(IGES_GeomUtil::getGLIBCrvFromIGESCrv(iges_curveHandle()), nullptr);
}

// The G1 repair works on the moved curve and keeps its ends; without it a
// corner stays.
TEST(CurveTagParSpline, G1RepairAfterTheTransform) {
    const Segment up{{{0, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};
    const Segment left{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}}};
    IgesComposer c;
    // Takes (x, y, z) to (1 - y, x + 2, z + 3). The corner path (0,0,0), (1,0,0), (1,1,0) becomes
    // (1,2,3), (1,3,3), (0,3,3): first up, then left.
    const int matrix = c.add(124, "0.,-1.,0.,1.,1.,0.,0.,2.,0.,0.,1.,3.");
    ComposedEntity e = vandu_test::composedEntity(112, params112({0, 1, 2}, {up, left}));
    e.transform = matrix;
    const int de = c.addEntity(e);
    ComposedFile f(c);
    const iges_curveHandle curve = get_new_iges_curve(de, f.scan);
    // Both tags share one entity and differ only in the last argument, which asks for the repair.
    const IGES_CurveTag corner(curve, false, false), smooth(curve, false, true);
    ASSERT_TRUE(corner.gkCurve);
    ASSERT_TRUE(smooth.gkCurve);
    auto tangents = [](const IGES_CurveTag& t, double u, KIVOPoint3D& before, KIVOPoint3D& after) {
        KIVOCurveDerivatives3D a(1), b(1);
        // The break itself can show only one tangent, so the curve is sampled just before and just
        // after it.
        t.eval(u - 1e-9, &a);
        t.eval(u + 1e-9, &b);
        before = a.derivative(1).Normalize();
        after = b.derivative(1).Normalize();
    };
    KIVOPoint3D b0, a0, b1, a1;
    tangents(corner, 1.0, b0, a0);
    tangents(smooth, 1.0, b1, a1);
    // The dot product of unit tangents is the cosine of the turn: 0 for the right angle left in
    // place, nearly 1 once repaired.
    EXPECT_LT(b0.dot(a0), 0.5);
    EXPECT_GT(b1.dot(a1), 1.0 - 1e-6);
    for (const IGES_CurveTag* t : {&corner, &smooth}) {
        EXPECT_LT(distance(t->eval(0.0, nullptr), KIVOPoint3D(1, 2, 3)), 1e-12);
        EXPECT_LT(distance(t->eval(2.0, nullptr), KIVOPoint3D(0, 3, 3)), 1e-12);
    }
}

}  // namespace
