// Offset curves 130 as kernel curves: lines, arcs, and the cubic through 21
// offset points of any other base.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "curvetag_support.h"
#include "vandu_dat_ent/iges_offsetcrv_130.h"
#include "vandu_dat_ent/iges_xform_124.h"
#include "vandu_engine/iges_system.h"

using namespace curvetag_test;
using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

constexpr double kPi = Gk_Def::KIVOPI;

// The parameters of a 130 over `base`.
std::string offset130(int base, int flag, double d1, double d2, const std::string& normal = "0.,0.,1.") {
    return std::to_string(base) + "," + std::to_string(flag) + ",0,0,0," + real(d1) + ",0.," + real(d2) + ",1.," +
           normal + ",0.,1.";
}

TEST(CurveTagOffset, LineOffsetByTheDistancesAtItsEnds) {
    IgesComposer c;
    const int base = c.add(110, "0.,0.,0.,10.,0.,0.");
    const int one = c.add(130, offset130(base, 1, 1.0, 3.0));
    const int two = c.add(130, offset130(base, 2, 1.0, 3.0));
    const int byCurve = c.add(130, offset130(base, 3, 1.0, 3.0));
    const int doubled = c.add(130, offset130(base, 1, 1.0, 3.0, "0.,0.,2."));
    ComposedFile f(c);
    for (int de : {one, two}) {
        const KIVOSequenceBaseCurveHandle h = tagOn(de, f.scan);
        IGES_CurveTag& t = tag(h);
        ASSERT_TRUE(t.gkCurve) << de;
        EXPECT_EQ(t.curveKind, 1);
        EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot));
        EXPECT_LT(distance(t.eval(0.0, nullptr), KIVOPoint3D(0, 1, 0)), 1e-12);
        EXPECT_LT(distance(t.eval(1.0, nullptr), KIVOPoint3D(10, 3, 0)), 1e-12);
    }
    const KIVOSequenceBaseCurveHandle b = tagOn(byCurve, f.scan), d = tagOn(doubled, f.scan);
    EXPECT_LT(distance(tag(b).eval(1.0, nullptr), KIVOPoint3D(10, 0, 0)), 1e-12);
    EXPECT_LT(distance(tag(d).eval(1.0, nullptr), KIVOPoint3D(10, 6, 0)), 1e-12);
}

// A base line that its own matrix (made in memory) collapses onto one
// point: the offset line is degenerate, reported with the base line's DE,
// and stays usable.
TEST(CurveTagOffset, DegenerateOffsetLineNamesTheBaseLine) {
    IgesComposer c;
    const int base = c.add(110, "0.,0.,0.,1.,0.,0.");
    const int de = c.add(130, offset130(base, 1, 0.0, 0.0));
    ComposedFile f(c);
    // Given in memory: read from a file, such a matrix is refused as singular.
    const double collapse[3][4] = {{0, 0, 0, 5}, {0, 0, 0, 5}, {0, 0, 0, 5}};
    const iges_curveHandle offset = get_new_iges_curve(de, f.scan);
    const auto* offsetCurve = dynamic_cast<const iges_offsetcrv_130*>(offset.get());
    ASSERT_TRUE(offsetCurve && offsetCurve->getBaseCurve());
    offsetCurve->getBaseCurve()->setTransform(iges_xform_124Handle(new iges_xform_124(collapse)));
    IGES_System::Instance.getSink().clearLines();
    const KIVOSequenceBaseCurveHandle h(new IGES_CurveTag(offset, false, false));
    ASSERT_TRUE(tag(h).gkCurve);
    EXPECT_EQ(tag(h).curveKind, 1);
    EXPECT_TRUE(tag(h).valid);
    EXPECT_EQ(IGES_System::Instance.getSink().lastLine(), "Degenerate 3D line. DE: " + std::to_string(base));
    EXPECT_LT(distance(tag(h).eval(1.0, nullptr), KIVOPoint3D(6, 5, 5)), 1e-12);
}

TEST(CurveTagOffset, ArcsBecomeCircles) {
    IgesComposer c;
    const int full = c.add(100, "0.,0.,0.,2.,0.,2.,0.");
    const int quarter = c.add(100, "0.,0.,0.,2.,0.,0.,2.");
    const int fullOffset = c.add(130, offset130(full, 1, 0.5, 0.5));
    const int uneven = c.add(130, offset130(quarter, 1, 0.5, 1.5));
    const int byCurve = c.add(130, offset130(quarter, 3, 0.5, 1.5));
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle a = tagOn(fullOffset, f.scan), b = tagOn(uneven, f.scan), k = tagOn(byCurve, f.scan);
    ASSERT_TRUE(tag(a).gkCurve);
    EXPECT_EQ(tag(a).curveKind, 2);
    EXPECT_NEAR(tag(a).getDomain().length(), 2 * kPi, 1e-12);
    // A counter-clockwise arc moves towards its centre.
    EXPECT_NEAR(tag(a).eval(tag(a).getDomain().start(), nullptr).Length(), 1.5, 1e-12);
    // The radius from the start; the end only sets the end angle.
    EXPECT_NEAR(tag(b).eval(tag(b).getDomain().end(), nullptr).Length(), 1.5, 1e-12);
    EXPECT_NEAR(tag(b).getDomain().length(), kPi / 2, 1e-12);
    EXPECT_NEAR(tag(k).eval(tag(k).getDomain().start(), nullptr).Length(), 2.0, 1e-12);
}

// An arc turned out of the x-y plane by its own matrix: the offset circle
// lies in the arc's plane.
TEST(CurveTagOffset, TurnedArcKeepsItsPlane) {
    IgesComposer c;
    const int matrix = c.add(124, "1.,0.,0.,0.,0.,0.,-1.,0.,0.,1.,0.,0.");
    ComposedEntity arc = vandu_test::composedEntity(100, "0.,0.,0.,2.,0.,0.,2.");
    arc.transform = matrix;
    const int base = c.addEntity(arc);
    const int de = c.add(130, offset130(base, 1, 0.5, 0.5, "0.,-1.,0."));
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = tagOn(de, f.scan);
    IGES_CurveTag& t = tag(h);
    ASSERT_TRUE(t.gkCurve);
    const Gk_Domain d = t.getDomain();
    for (int i = 0; i <= 10; ++i) {
        const KIVOPoint3D p = t.eval(d.start() + d.length() * i / 10.0, nullptr);
        EXPECT_NEAR(p.y(), 0.0, 1e-12) << i;
        EXPECT_NEAR(p.Length(), 1.5, 1e-12) << i;
    }
}

TEST(CurveTagOffset, OtherBasesGoThroughTheSpline) {
    IgesComposer c;
    const int base = c.add(126, "3,3,0,0,1,0,0.,0.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,2.,0.,3.,2.,0.,4.,0.,0.,"
                                "0.,1.");
    const int de = c.add(130, offset130(base, 1, 0.25, 9.0));
    const int nested = c.add(130, offset130(de, 1, 0.25, 9.0));
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = tagOn(de, f.scan), b = tagOn(base, f.scan), n = tagOn(nested, f.scan);
    IGES_CurveTag& t = tag(h);
    ASSERT_TRUE(t.gkCurve);
    EXPECT_EQ(t.curveKind, 3);
    EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot));
    // The ends are the offset points at the base's ends (D1 all along).
    auto offsetAt = [&](double u) {
        KIVOCurveDerivatives3D d(1);
        const KIVOPoint3D p = tag(b).eval(u, &d);
        return p + KIVOPoint3D(0, 0, 1).cross(d.derivative(1).Normalize()) * 0.25;
    };
    EXPECT_LT(distance(t.eval(0.0, nullptr), offsetAt(0.0)), 1e-12);
    EXPECT_LT(distance(t.eval(1.0, nullptr), offsetAt(1.0)), 1e-12);
    // Every sample lies near the true offset curve.
    for (int i = 0; i <= 40; ++i) {
        const KIVOPoint3D p = t.eval(i / 40.0, nullptr);
        const double u = tag(b).invert(p, nullptr);
        EXPECT_NEAR(distance(p, tag(b).eval(u, nullptr)), 0.25, 2e-3) << i;
    }
    ASSERT_TRUE(tag(n).gkCurve);
    EXPECT_EQ(tag(n).curveKind, 3);
}

// A base the tag cannot build gives samples that all meet: no curve.
TEST(CurveTagOffset, SamplesThatMeetGiveNoCurve) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.");
    const int composite = c.add(102, vandu_test::pointerList({line}));
    const int de = c.add(130, offset130(composite, 1, 1.0, 1.0));
    ComposedFile f(c);
    const iges_curveHandle offset = get_new_iges_curve(de, f.scan);
    ASSERT_TRUE(offset);
    IGES_CurveTag t(offset, false, false);
    EXPECT_FALSE(t.gkCurve);
    EXPECT_EQ(t.curveKind, 0);
}

}  // namespace
