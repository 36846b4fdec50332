// B-spline surfaces: evaluation through the net, inversion as a true
// projection, motions, poles, conversion and undefined (empty) nets.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel_surface_util.h"
#include "kivo/base/gk_errmgr.h"

using namespace kernel_test;

namespace {

// A rational bicubic net of 5 × 4 poles over [0, 1] × [0, 2].
KIVOBSplineNetDef3D bicubic() {
    // Each row is one step in u and holds the poles along v. The pole x is i and the pole y is j,
    // so x grows with u and y with v, which the test beyond the sides relies on.
    KIVOPolygonNetWeight3D net;
    for (int i = 0; i < 5; ++i) {
        KIVOPolygonWeight3D row;
        // The weights cycle through 1, 1.2 and 1.4: i = 2, j = 1 gives 1.4, and i = 2, j = 2 gives
        // 4 % 3 = 1 and so 1.2. Unequal weights keep the surface truly rational.
        for (int j = 0; j < 4; ++j)
            row.append(KIVOWeightPoint3D(KIVOPoint3D(i, j, 0.6 * std::sin(1.3 * i + 0.7 * j)), 1.0 + 0.2 * ((i * j) % 3), true));
        net.append(row);
    }
    // The knot counts must fit the net: 5 + 3 + 1 = 9 in u and 4 + 3 + 1 = 8 in v. The single knot
    // at 0.5 splits u into two spans.
    return KIVOBSplineNetDef3D(fullKnots(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}), fullKnots(3, {0, 0, 0, 0, 2, 2, 2, 2}), net,
                               false, false);
}

}  // namespace

TEST(BSplineSurface, EvaluatesTheNetAndInverts) {
    KIVOBSplineNetDef3D net = bicubic();
    Gk_BSSurface3 s(net);
    EXPECT_TRUE(s.isDefined());
    EXPECT_FALSE(s.isAnalytic());
    // The tolerance is zero: the surface must give the very values of the net it was built from.
    expectSameSurface(s, net, Gk_Domain(0, 1), Gk_Domain(0, 2), 10, 0.0);
    EXPECT_TRUE(s.uPrincipalRange().isSame(Gk_Domain(0, 1)));
    EXPECT_TRUE(s.vPrincipalRange().isSame(Gk_Domain(0, 2)));
    EXPECT_TRUE(s.uPrincipalRange().isBounded());
    EXPECT_EQ(s.getPoles().Count(), 0);
    expectDerivativesMatch(s, Gk_Domain(0, 1), Gk_Domain(0, 2));
    expectInversionRoundTrip(s, Gk_Domain(0, 1), Gk_Domain(0, 2));
    // Twenty points off the surface, above and below it and beyond its sides.
    KIVOPoint3D off[20];
    for (int k = 0; k < 20; ++k) {
        KIVOPoint2D p = spreadParameter(Gk_Domain(0, 1), Gk_Domain(0, 2), k, 20);
        Gk_Flat3 f(1);
        s.eval(p, &f);
        // The unit normal from the first derivatives carries the point off the surface, by 0.3 for
        // odd k and by −0.2 for even k, so both sides are covered.
        off[k] = f.location() + f.du().cross(f.dv()).Normalize() * (k % 2 ? 0.3 : -0.2);
    }
    expectTrueProjection(s, Gk_Domain(0, 1), Gk_Domain(0, 2), off, 20);
    // Beyond a side the foot is on the side, found within the range.
    KIVOPoint2D beyond = s.invert(KIVOPoint3D(-3, 1.5, 0), nullptr);
    // The poles of the first row all have x = 0, so a point at x = −3 lies beyond the side u = 0.
    // The result must be exactly that end of the range.
    EXPECT_EQ(beyond.x(), 0.0);
    EXPECT_GE(beyond.y(), 0.0);
    EXPECT_LE(beyond.y(), 2.0);
    EXPECT_TRUE(s.invert(KIVOPoint3D(NAN, 1, 1), nullptr).isFinite());
}

TEST(BSplineSurface, PeriodicNetsWrapAndMotionsKeepParameters) {
    // A tube closed in u.
    const int p = 2, distinct = 6;
    KIVOPolygonNetWeight3D rows;
    for (int i = 0; i < distinct + p; ++i) {
        // The modulus makes rows 6 and 7 repeat rows 0 and 1. A periodic net of degree 2 needs
        // this overlap to close smoothly.
        double a = 2 * kPi * (i % distinct) / distinct;
        rows.append(poles3({{2 * std::cos(a), 2 * std::sin(a), 0}, {2 * std::cos(a), 2 * std::sin(a), 1},
                            {3 * std::cos(a), 3 * std::sin(a), 2}}));
    }
    std::vector<double> uk;
    // The 11 uniform knots 0 to 10 match 8 rows + degree 2 + 1. The curve range runs from knot 2
    // to knot 8, six spans for the six distinct rows.
    for (int k = 0; k < distinct + 2 * p + 1; ++k) uk.push_back(k);
    Gk_BSSurface3 tube(KIVOBSplineNetDef3D(Gk_Partition(p, uk.data(), static_cast<int>(uk.size()), false),
                                          fullKnots(2, {0, 0, 0, 1, 1, 1}), rows, true, false));
    ASSERT_TRUE(tube.isDefined());
    EXPECT_TRUE(tube.uPrincipalRange().isPeriodic());
    Gk_Domain u = tube.uPrincipalRange();
    expectInversionRoundTrip(tube, u, Gk_Domain(0, 1));
    KIVOPoint3D a = tube.eval(KIVOPoint2D(u.low() + 0.2, 0.5), nullptr);
    // This parameter lies one period below the range, so evaluation has to wrap it back before it
    // reads the net.
    KIVOPoint3D b = tube.eval(KIVOPoint2D(u.low() + 0.2 - u.length(), 0.5), nullptr);
    EXPECT_LE((a - b).Length(), 1e-12);
    for (bool mirror : {false, true}) expectMotionKeepsParameters(tube, testMotion(mirror), u, Gk_Domain(0, 1));
    expectMotionKeepsParameters(Gk_BSSurface3(bicubic()), testMotion(true), Gk_Domain(0, 1), Gk_Domain(0, 2));
}

TEST(BSplineSurface, ConversionToANetIsExact) {
    KIVOBSplineNetDef3D net = bicubic();
    Gk_BSSurface3 s(net);
    // A default span stands for the whole surface, so the control net must come back unchanged.
    KIVOBSplineNetDef3D whole = s.bspline(Gk_Span());
    EXPECT_EQ(whole.controlNet(), net.controlNet());
    // The part contains the inner knot 0.5 in u, so the cut has to keep a knot as well as trim
    // both ends.
    Gk_Span part(Gk_Domain(0.2, 0.9), Gk_Domain(0.5, 1.5));
    Gk_SurfApproxInfoHandle info;
    KIVOBSplineNetDef3D cut = s.bspline(part, nullptr, &info);
    ASSERT_TRUE(info.IsValid());
    // A zero tolerance reports that the cut is exact, not an approximation.
    EXPECT_EQ(info->info.tolerance, 0.0);
    EXPECT_TRUE(cut.span().uDomain().isSame(part.uDomain()));
    EXPECT_TRUE(cut.span().vDomain().isSame(part.vDomain()));
    expectSameSurface(cut, s, part.uDomain(), part.vDomain(), 10, 1e-12);
}

TEST(BSplineSurface, PolesOfARuledNetToAPoint) {
    KIVOPolygonNetWeight3D rows;
    // The first pole of each row is the same point (0, 0, 2), so the whole edge v = 0 collapses to
    // it. The second poles follow an arc, so the edge v = 1 is a curve and no pole.
    for (int i = 0; i < 4; ++i) rows.append(poles3({{0, 0, 2}, {std::cos(i * 0.5), std::sin(i * 0.5), 0}}));
    Gk_BSSurface3 ruled(KIVOBSplineNetDef3D(fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}), fullKnots(1, {0, 0, 1, 1}), rows,
                                            false, false, KIVOBSplineNetDef3D::Detect, KIVOBSplineNetDef3D::Detect));
    EXPECT_TRUE(ruled.isDefined());
    KIVODynamicArray<Gk_Pole> poles = ruled.getPoles();
    ASSERT_EQ(poles.Count(), 1);
    EXPECT_EQ(poles[0].d, 1);
    EXPECT_EQ(poles[0].p.y(), 0.0);
}

TEST(BSplineSurface, EmptyAndDegenerateNets) {
    // The count is cleared first because the check for zero assertions further down must see only
    // what this test raises.
    Gk_ErrMgr::clearAsserts();
    KIVOPolygonNetWeight3D rows = bicubic().controlNet();
    // Row 3 now has five poles while the others have four, so the net is no longer rectangular.
    rows[3].append(KIVOWeightPoint3D());
    Gk_BSSurface3 bad(KIVOBSplineNetDef3D(bicubic().uKnots(), bicubic().vKnots(), rows, false, false));
    Gk_BSSurface3 empty((KIVOBSplineNetDef3D()));
    for (const Gk_BSSurface3* s : {&bad, &empty}) {
        EXPECT_FALSE(s->isDefined());
        Gk_Flat3 f(2);
        EXPECT_EQ(s->eval(KIVOPoint2D(0.5, 0.5), &f), KIVOPoint3D());
        EXPECT_EQ(s->invert(KIVOPoint3D(1, 2, 3), &f), KIVOPoint2D());
        EXPECT_TRUE(s->uPrincipalRange().isEmpty());
        EXPECT_TRUE(s->vPrincipalRange().isEmpty());
        EXPECT_EQ(s->getPoles().Count(), 0);
        EXPECT_TRUE(s->bspline(Gk_Span()).isEmpty());
        Gk_SurfaceCallback3 cb;
        EXPECT_FALSE(s->traverse(&cb));
        KIVOBox3D box;
        // With no geometry to add, the answer depends only on the box handed in: an empty one
        // gives unsupported, and one that already holds a point gives success.
        EXPECT_EQ(s->GetBoundingBox(Gk_Span(), box), KIVR_UNSUPPORTED);
        box.ExtendTo(KIVOPoint3D(1, 1, 1));
        EXPECT_EQ(s->GetBoundingBox(Gk_Span(), box), KIVR_SUCCESS);
    }
    // A move keeps an undefined net undefined and a defined one defined.
    bad.apply(testMotion(false));
    EXPECT_FALSE(bad.isDefined());
    Gk_Flat3 moved(1);
    EXPECT_EQ(bad.eval(KIVOPoint2D(0.5, 0.5), &moved), KIVOPoint3D());
    Gk_BSSurface3 good(bicubic());
    good.apply(testMotion(false));
    EXPECT_TRUE(good.isDefined());
    // Moving the surface and then evaluating must agree with evaluating the unmoved net and then
    // moving the point.
    EXPECT_LE((good.eval(KIVOPoint2D(0.5, 0.5), nullptr) - testMotion(false).Transform(bicubic().eval(0.5, 0.5))).Length(),
              1e-12);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
    // Every pole at one point: finite and undefined.
    KIVOPolygonNetWeight3D same(4, KIVOPolygonWeight3D(4, KIVOWeightPoint3D(KIVOPoint3D(1, 1, 1), 1.0, true)));
    Gk_BSSurface3 point(KIVOBSplineNetDef3D(fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}), fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}),
                                            same, false, false));
    EXPECT_FALSE(point.isDefined());
    EXPECT_TRUE(point.invert(KIVOPoint3D(5, 5, 5), nullptr).isFinite());
}
