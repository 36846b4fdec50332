// Parameter-space curve tags and the kernel curve adapters over both kinds
// of tag.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "curvetag_support.h"
#include "kivo/base/gk_errmgr.h"
#include "spline_support.h"
#include "vandu_geom/iges_basecurve.h"
#include "vandu_geom/iges_pcurvetag.h"

using namespace curvetag_test;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// The new tag lives in the returned handle. Keep that handle in a variable for as long as a
// reference from ptag is in use.
KIVOSequenceBaseCurveHandle pcurveOn(int DE, iges_scan& scan) {
    return KIVOSequenceBaseCurveHandle(new IGES_PCurveTag(get_new_iges_curve(DE, scan)));
}

// getTagPointer answers null for a handle that holds the other kind of tag, and the result is
// dereferenced unchecked. Pass only handles made by pcurveOn or around a new IGES_PCurveTag.
IGES_PCurveTag& ptag(const KIVOSequenceBaseCurveHandle& h) { return *IGES_PCurveTag::getTagPointer(h); }

double dist2(const KIVOPoint2D& a, const KIVOPoint2D& b) { return (a - b).Length(); }

TEST(PCurveTag, WithoutACurveEveryQueryAnswersItsDefault) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.");
    const int composite = c.add(102, vandu_test::pointerList({line}));
    ComposedFile f(c);
    // Cleared before the two tags are made, so the count below covers their construction.
    Gk_ErrMgr::clearAsserts();
    const KIVOSequenceBaseCurveHandle empty(new IGES_PCurveTag(iges_curveHandle()));
    const KIVOSequenceBaseCurveHandle onComposite = pcurveOn(composite, f.scan);
    // Only the curve tag's own assertion for the composite.
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 1);
    // A tag on no curve at all and a tag on a composite end up in the same state, so both go
    // through the same checks.
    for (const KIVOSequenceBaseCurveHandle& h : {empty, onComposite}) {
        IGES_PCurveTag& t = ptag(h);
        EXPECT_FALSE(t.getGkCurve());
        EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 0.0, Gk_Def::FuzzKnot));
        EXPECT_EQ(t.eval(0.5, nullptr), KIVOPoint2D());
        EXPECT_EQ(t.invert(KIVOPoint2D(1, 1), nullptr), 0.0);
        EXPECT_EQ(t.evaluate(0.5), nullptr);
        EXPECT_TRUE(t.bspline(Gk_Domain(0, 1)).isEmpty());
        EXPECT_FALSE(t.traverse(nullptr));
        EXPECT_EQ(t.principalRange().endCondn(), Gk_Domain::Empty);
        KIVOBox2D box;
        EXPECT_EQ(t.GetBoundingBox(Gk_Domain(0, 1), box), box.Verify());
        // Without a curve these three calls must do nothing. The domain is read again afterwards
        // to show that the range 1 to 2 was not stored.
        t.setParams(1, 2);
        t.reverse();
        t.apply(Gk_BiLinMap());
        EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 0.0, Gk_Def::FuzzKnot));
        EXPECT_EQ(t.getType(), 3);
        EXPECT_FALSE(t.getIGESEntity());
    }
}

TEST(PCurveTag, LineDropsItsDepth) {
    IgesComposer c;
    // The line runs from (0,0,5) to (2,1,5). Its constant z of 5 must not reach the 2D curve.
    const int line = c.add(110, "0.,0.,5.,2.,1.,5.");
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = pcurveOn(line, f.scan);
    IGES_PCurveTag& t = ptag(h);
    ASSERT_TRUE(t.getGkCurve());
    EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot));
    EXPECT_LT(dist2(t.eval(0.0, nullptr), KIVOPoint2D(0, 0)), 1e-12);
    EXPECT_LT(dist2(t.eval(1.0, nullptr), KIVOPoint2D(2, 1)), 1e-12);
    // Compares pointers: asking the same scan for the same entity again gives the very curve
    // object that the tag holds.
    EXPECT_EQ(t.getCurve().get(), get_new_iges_curve(line, f.scan).get());
    // evaluate returns a new point that the caller has to delete, or null when the tag has no
    // curve.
    std::unique_ptr<KIVOPoint2D> p(t.evaluate(0.5));
    ASSERT_TRUE(p);
    EXPECT_LT(dist2(*p, KIVOPoint2D(1, 0.5)), 1e-12);
}

// A 126 whose range is narrower than its knots: the 2D curve over exactly
// the range, through the same points.
TEST(PCurveTag, BSplineOverItsRange) {
    IgesComposer c;
    // A cubic with four control points, (0,0), (1,2), (3,2) and (4,0), unit weights and knots from
    // 0 to 1. The last two values narrow the range to 0.25 to 0.75.
    const int de = c.add(126, "3,3,0,0,1,0,0.,0.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,2.,0.,3.,2.,0.,4.,0.,0.,"
                              "0.25,0.75");
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = pcurveOn(de, f.scan);
    IGES_PCurveTag& t = ptag(h);
    ASSERT_TRUE(t.getGkCurve());
    EXPECT_EQ(t.getDomain(), Gk_Domain(0.25, 0.75, Gk_Def::FuzzKnot));
    const KIVOBSplineDef2D def = t.bspline(t.getDomain());
    EXPECT_NEAR(def.domain().low(), 0.25, 1e-15);
    EXPECT_NEAR(def.domain().high(), 0.75, 1e-15);
    // The model-space tag on the same entity serves as the reference. Both are evaluated at the
    // same u, so the test covers the parametrisation as well as the shape.
    const IGES_CurveTag model(get_new_iges_curve(de, f.scan), false, false);
    for (int i = 0; i <= 20; ++i) {
        const double u = 0.25 + 0.5 * i / 20.0;
        const KIVOPoint3D q = model.eval(u, nullptr);
        EXPECT_LT(dist2(t.eval(u, nullptr), KIVOPoint2D(q.x(), q.y())), 1e-12) << u;
    }
}

TEST(PCurveTag, SetParamsReverseAndApply) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,1.,0.");
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = pcurveOn(line, f.scan);
    IGES_PCurveTag& t = ptag(h);
    const KIVOBSCurve2DHandle first = t.getGkCurve();
    // The 2D curve is kept between calls, so handle identity can be used below to tell whether a
    // step rebuilt it.
    EXPECT_EQ(t.getGkCurve().get(), first.get());
    // Both ends move by half of FuzzReal, which counts as no change: the curve is not rebuilt and
    // the domain stays 0 to 1.
    t.setParams(0.5 * Gk_Def::FuzzReal, 1.0 - 0.5 * Gk_Def::FuzzReal);
    EXPECT_EQ(t.getGkCurve().get(), first.get());
    EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot));
    // Now the end really moves, so a new curve is made. The start is again within the tolerance
    // and must come out as exactly 0.0, not as the tiny value passed in.
    t.setParams(0.5 * Gk_Def::FuzzReal, 4.0);
    EXPECT_NE(t.getGkCurve().get(), first.get());
    EXPECT_EQ(t.getDomain().start(), 0.0);
    EXPECT_EQ(t.getDomain().end(), 4.0);
    // The points are spread evenly over the new range: parameter 4 gives the old end (1,1) and
    // parameter 2 the middle.
    EXPECT_LT(dist2(t.eval(4.0, nullptr), KIVOPoint2D(1, 1)), 1e-12);
    EXPECT_LT(dist2(t.eval(2.0, nullptr), KIVOPoint2D(0.5, 0.5)), 1e-12);

    // Reversing negates the parameter: the range 0 to 4 becomes -4 to 0, and the point that was at
    // 4 is now at -4. A second reversal restores range and direction.
    t.reverse();
    EXPECT_EQ(t.getDomain(), Gk_Domain(-4.0, 0.0, Gk_Def::FuzzKnot));
    EXPECT_LT(dist2(t.eval(-4.0, nullptr), KIVOPoint2D(1, 1)), 1e-12);
    t.reverse();
    EXPECT_EQ(t.getDomain(), Gk_Domain(0.0, 4.0, Gk_Def::FuzzKnot));
    EXPECT_LT(dist2(t.eval(0.0, nullptr), KIVOPoint2D(0, 0)), 1e-12);

    // The identity moves no point: the curve stays the one it was.
    const KIVOBSCurve2DHandle before = t.getGkCurve();
    t.apply(Gk_BiLinMap());
    EXPECT_EQ(t.getGkCurve().get(), before.get());
    for (int i = 0; i <= 4; ++i) EXPECT_LT(dist2(t.eval(i, nullptr), before->eval(i, nullptr)), 1e-15);
    // A crossed map exchanges u and v (and scales the new u by 2).
    t.setParams(0.0, 1.0);
    const Gk_BiLinMap crossed(Gk_LinMapExt(Gk_LinMap(2.0, 0.0), false), Gk_LinMapExt(true));
    IgesComposer c2;
    const int slanted = c2.add(110, "1.,0.,0.,3.,1.,0.");
    ComposedFile f2(c2);
    const KIVOSequenceBaseCurveHandle s = pcurveOn(slanted, f2.scan);
    ptag(s).apply(crossed);
    const KIVOBSplineDef2D def = ptag(s).bspline(ptag(s).getDomain());
    // The start (1,0) goes to (2 * 0, 1) = (0,1) and the end (3,1) to (2 * 1, 3) = (2,3): the new
    // u is twice the old v, and the new v is the old u.
    EXPECT_LT(dist2(def.controlPoint(0).GetCoords(), KIVOPoint2D(0, 1)), 1e-15);
    EXPECT_LT(dist2(def.controlPoint(def.size() - 1).GetCoords(), KIVOPoint2D(2, 3)), 1e-15);
    // The map acts on the points only, so the parameter range stays as it was.
    EXPECT_EQ(ptag(s).getDomain(), Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot));
}

TEST(PCurveTag, AreaLengthPeriodCopyAndLinks) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,1.,0.");
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = pcurveOn(line, f.scan);
    IGES_PCurveTag& t = ptag(h);
    // The line is the slanted side of a triangle with two sides of length 1, which gives 0.5. The
    // area has a sign, and reversing the curve flips it.
    EXPECT_NEAR(t.getUArea(), 0.5, 1e-15);
    t.reverse();
    EXPECT_NEAR(t.getUArea(), -0.5, 1e-15);
    // The answer is 0 although the line has the length of a unit diagonal, so this value cannot be
    // used to measure a parameter-space curve.
    EXPECT_EQ(t.length(t.getDomain()), 0.0);
    EXPECT_EQ(t.period(), 0.0);
    EXPECT_FALSE(t.copy());
    // Each call makes a new link that the caller must delete. Two calls never share one.
    Link2D* a = t.initializeCurveSequencer();
    Link2D* b = t.initializeCurveSequencer();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->counter(), 1);
    EXPECT_EQ(a->startPoint, KIVOPoint2D());
    delete a;
    delete b;
    // The tag pointers tell the two kinds of tag apart.
    const KIVOSequenceBaseCurveHandle model = tagOn(line, f.scan);
    EXPECT_EQ(IGES_PCurveTag::getTagPointer(model), nullptr);
    EXPECT_EQ(IGES_CurveTag::getTagPointer(h), nullptr);
}

// ---- Adapters ----

TEST(BaseCurve, ForwardsToTheCurveTagAndAssertsWhereItMust) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,3.,4.,0.");
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = tagOn(line, f.scan);
    IGES_BaseCurve adapter(h);
    // The line from (0,0,0) to (3,4,0) has length 5, over the tag's own domain of 0 to 1.
    EXPECT_NEAR(adapter.length(tag(h).getDomain()), 5.0, 1e-12);
    EXPECT_LT(distance(adapter.eval(0.5, nullptr), KIVOPoint3D(1.5, 2, 0)), 1e-12);
    double err = 7.0;
    // The tolerance has no effect on the knots, 1.0 and 99.0 giving the same ones, and the error
    // pointer may be null. When it is given, the value behind it is left alone, as the 7.0 shows.
    EXPECT_EQ(spline_test::knotsOf(adapter.bspline(Gk_Domain(0, 1), 1.0, &err)),
              spline_test::knotsOf(adapter.bspline(Gk_Domain(0, 1), 99.0, nullptr)));
    EXPECT_EQ(err, 7.0);
    KIVOStreamFormatter out;
    adapter.dump(out);
    EXPECT_EQ(out.lineCount(), 0);
    // Each call returns a separate snapper that belongs to the caller.
    std::unique_ptr<KIVOSnapper3D> s1(adapter.getSnapper()), s2(adapter.getSnapper());
    EXPECT_NE(s1.get(), s2.get());

    // Reset here so that the totals below count just apply, period and copy, with one assertion
    // and one abort check for each.
    Gk_ErrMgr::clearAsserts();
    Gk_ErrMgr::resetCheckAbortCount();
    adapter.apply(KIVOMorph3D(KIVOPoint3D(1, 0, 0)));
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "vandu_geom.m/src/iges_basecurve");
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 128);
    // apply asserts and moves nothing: the curve still starts at the origin.
    EXPECT_LT(distance(adapter.eval(0.0, nullptr), KIVOPoint3D(0, 0, 0)), 1e-12);
    EXPECT_EQ(adapter.period(), 0.0);
    // This assertion is recorded under the file of the curve tag, not that of the adapter, since
    // period is passed on to the tag.
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "ProtectedInterfaces/iges_curvetag");
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 129);
    std::unique_ptr<IGES_BaseCurve> copied(adapter.copy());
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 104);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 3);
    EXPECT_EQ(Gk_ErrMgr::checkAbortCount(), 3);

    // The copy holds no tag and answers the empty values.
    ASSERT_TRUE(copied);
    // copy returns an object and not null, but one without a tag. Callers must not expect it to
    // follow the original curve.
    EXPECT_FALSE(copied->curveTag);
    EXPECT_EQ(copied->eval(0.5, nullptr), KIVOPoint3D());
    EXPECT_EQ(copied->invert(KIVOPoint3D(1, 1, 1), nullptr), 0.0);
    EXPECT_EQ(copied->length(Gk_Domain(0, 1)), 0.0);
    EXPECT_EQ(copied->principalRange().endCondn(), Gk_Domain::Empty);
    EXPECT_TRUE(copied->bspline(Gk_Domain(0, 1)).isEmpty());
    EXPECT_FALSE(copied->traverse(nullptr));
    KIVOBox3D box;
    EXPECT_EQ(copied->GetBoundingBox(Gk_Domain(0, 1), box), box.Verify());
}

TEST(BasePCurve, ForwardsToTheParameterSpaceTag) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,3.,4.,0.");
    ComposedFile f(c);
    const KIVOSequenceBaseCurveHandle h = pcurveOn(line, f.scan);
    IGES_BasePCurve adapter(h);
    // The 3D adapter measures 5 on the same line. Here the answer is 0, as it is from the
    // parameter-space tag itself.
    EXPECT_EQ(adapter.length(Gk_Domain(0, 1)), 0.0);
    EXPECT_EQ(adapter.period(), 0.0);
    EXPECT_LT(dist2(adapter.eval(1.0, nullptr), KIVOPoint2D(3, 4)), 1e-12);
    Gk_ErrMgr::clearAsserts();
    Gk_ErrMgr::resetCheckAbortCount();
    adapter.apply(KIVOMorph2D(KIVOPoint2D(1, 0)));
    // The 2D adapter records its own file name, so its assertion can be told from the one in the
    // 3D adapter.
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "vandu_geom.m/src/iges_basepcurve");
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 130);
    EXPECT_EQ(Gk_ErrMgr::checkAbortCount(), 1);
    std::unique_ptr<IGES_BasePCurve> copied(adapter.copy());
    ASSERT_TRUE(copied);
    EXPECT_FALSE(copied->curveTag);
    EXPECT_EQ(copied->eval(0.5, nullptr), KIVOPoint2D());
    EXPECT_FALSE(copied->traverse(nullptr));
    EXPECT_TRUE(copied->bspline(Gk_Domain(0, 1)).isEmpty());
    // The braces are needed: with round brackets this line would declare a function. It covers an
    // adapter built directly on an empty handle, in addition to the one that copy returns.
    const IGES_BasePCurve none{KIVOSequenceBaseCurveHandle()};
    EXPECT_FALSE(none.traverse(nullptr));
}

}  // namespace
