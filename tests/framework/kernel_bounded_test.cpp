// Bounded surfaces: the iso-parametric boundary lists its sides in order,
// skips the sides that collapse into poles, and follows each side with the
// kind's exact iso-curve.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel_surface_util.h"
#include "kivo/kernel/gk_bounded.h"

using namespace kernel_test;

namespace {

// The corner of a span by side number: P0 = (u.start, v.start), P1, P2, P3
// counter-clockwise.
KIVOPoint2D corner(const Gk_Span& s, int k) {
    // The corners use start() and end(), not low() and high(), so a reversed domain keeps its
    // direction. For u = Gk_Domain(2, 0), P0 lies at u = 2 and P1 at u = 0.
    const Gk_Domain &u = s.uDomain(), &v = s.vDomain();
    // The index wraps modulo 4, so callers may ask for corner side + 1 without a check: side 3
    // ends at corner 4, which is P0 again.
    switch (k % 4) {
    case 0: return KIVOPoint2D(u.start(), v.start());
    case 1: return KIVOPoint2D(u.end(), v.start());
    case 2: return KIVOPoint2D(u.end(), v.end());
    default: return KIVOPoint2D(u.start(), v.end());
    }
}

// The arcs of the listed sides run along those sides: arc i over its domain
// equals the surface on the segment from corner side[i] to the next corner,
// at n parameters.
void expectArcsFollowSides(const Gk_BaseSurface3& s, const Gk_Span& span, const KIVODynamicArray<Gk_Arc3>& arcs,
                                  std::initializer_list<int> sides, int n = 20, double tol = 1e-9) {
    // The counts must agree before the loop indexes arcs by position. A failed ASSERT leaves this
    // helper but not the test that called it.
    ASSERT_EQ(arcs.Count(), static_cast<int>(sides.size()));
    int i = 0;
    for (int side : sides) {
        const Gk_Arc3& arc = arcs[i++];
        ASSERT_TRUE(arc.getCurve().IsValid());
        const Gk_Domain& d = arc.domain();
        KIVOPoint2D a = corner(span, side), b = corner(span, side + 1);
        for (int k = 0; k < n; ++k) {
            // Dividing by n - 1 puts the first sample at f = 0 and the last at f = 1, so both
            // corners are compared. It needs n of at least 2.
            double f = double(k) / (n - 1);
            // The same fraction f drives the straight segment in the parameter plane and the arc's
            // own domain. The check therefore fixes direction and speed as well as shape: an arc
            // with the right points but run backwards fails.
            KIVOPoint3D expected = s.eval(a + (b - a) * f, nullptr);
            KIVOPoint3D got = arc.getCurve()->eval(d.low() + d.length() * f, nullptr);
            EXPECT_LE((got - expected).Length(), tol * sizeOf(expected)) << "side " << side << " at " << f;
        }
    }
}

KIVODynamicArray<Gk_Arc3> boundaryOf(const Gk_BaseSurface3Handle& s, const Gk_Span& span) {
    // Null surfaces and empty spans go through here unchecked, which NothingToBound relies on.
    return Gk_IsoParametricRect(Gk_BoundedSurface3Handle(new Gk_BoundedSurface3(s, span))).getBoundary();
}

// The base curve under the mapped curve an arc holds.
KIVOBaseCurve3DHandle baseOf(const Gk_Arc3& arc) { return arc.getCurve()->getBase(); }

// A Bézier cubic in the plane y = 0. The x of its poles runs from 1 to 2.5 and the curve stays
// within their hull, so it never meets the z axis and the surface spun from it has no pole.
KIVOBaseCurve3DHandle cubicProfile() {
    KIVOBSplineDef3D def(fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}), poles3({{1, 0, 0}, {2, 0, 1}, {1.5, 0, 2}, {2.5, 0, 3}}),
                         false);
    return KIVOBaseCurve3DHandle(new KIVOBSCurve3D(KIVOBSCurveDef3D(def)));
}

}  // namespace

TEST(BoundedSurface, APlaneGivesFourArcsFromCornerToCorner) {
    Gk_BaseSurface3Handle plane(new Gk_Plane3(Gk_Plane3Def({1, 2, 3}, {1, 0.5, 0}, {0, 1, 1})));
    Gk_Span span(Gk_Domain(0.0, 2.0), Gk_Domain(1.0, 3.0));
    Gk_BoundedSurface3Handle bounded(new Gk_BoundedSurface3(plane, span));
    EXPECT_EQ(bounded->surface(), plane);
    EXPECT_EQ(bounded->span(), span);
    KIVODynamicArray<Gk_Arc3> arcs = Gk_IsoParametricRect(bounded).getBoundary();
    ASSERT_EQ(arcs.Count(), 4);
    expectArcsFollowSides(*plane, span, arcs, {0, 1, 2, 3});
    for (int i = 0; i < 4; ++i) {
        const Gk_Arc3& arc = arcs[i];
        KIVOPoint3D start = arc.getCurve()->eval(arc.domain().low(), nullptr);
        KIVOPoint3D end = arc.getCurve()->eval(arc.domain().high(), nullptr);
        // The end points are held to 1e-14, far tighter than the 1e-9 used along the sides, so
        // that neighbouring arcs meet at the shared corner.
        EXPECT_LE((start - plane->eval(corner(span, i), nullptr)).Length(), 1e-14) << i;
        EXPECT_LE((end - plane->eval(corner(span, i + 1), nullptr)).Length(), 1e-14) << i;
        EXPECT_TRUE(kivoHandleCast<KIVOLine3D>(baseOf(arc)).IsValid()) << i;
    }
    // Sides 2 and 3 run against their parameters: negated, on [−hi, −lo].
    EXPECT_TRUE(arcs[2].domain().isSame(Gk_Domain(-2.0, 0.0)));
    // Side 3 goes from v = 3 down to v = 1. With the parameter negated, the arc starts at −3,
    // which is v = 3 (P3), and ends at −1, which is v = 1 (P0).
    EXPECT_TRUE(arcs[3].domain().isSame(Gk_Domain(-3.0, -1.0)));
    // Side 0 already rises with u, so its domain is that of the span, unchanged.
    EXPECT_TRUE(arcs[0].domain().isSame(Gk_Domain(0.0, 2.0)));
}

TEST(BoundedSurface, AReversedDomainStillRunsCornerToCorner) {
    Gk_BaseSurface3Handle plane(new Gk_Plane3(Gk_Plane3Def({0, 0, 0}, {1, 0, 0}, {0, 1, 0})));
    // u starts at 2 and ends at 0, so here side 0 runs against its parameter and side 2 along it,
    // the other way round from a rising span.
    Gk_Span span(Gk_Domain(2.0, 0.0), Gk_Domain(0.0, 1.0));
    KIVODynamicArray<Gk_Arc3> arcs = boundaryOf(plane, span);
    ASSERT_EQ(arcs.Count(), 4);
    expectArcsFollowSides(*plane, span, arcs, {0, 1, 2, 3});
    EXPECT_TRUE(arcs[0].domain().isSame(Gk_Domain(-2.0, 0.0)));
    // Parameter −2 stands for u = 2, the start of the reversed domain, hence the point (2, 0, 0).
    EXPECT_LE((arcs[0].getCurve()->eval(-2.0, nullptr) - KIVOPoint3D(2, 0, 0)).Length(), 1e-15);
}

TEST(BoundedSurface, ARuledNetToAPointLosesItsCollapsedSide) {
    KIVOPolygonNetWeight3D rows;
    // The four rows share their first pole (0, 0, 2), and the rows run along u. So v = 0 is one
    // point for every u, and side 0, which lies at v = 0, collapses.
    for (int i = 0; i < 4; ++i) rows.append(poles3({{0, 0, 2}, {std::cos(i * 0.5), std::sin(i * 0.5), 0}}));
    Gk_BaseSurface3Handle ruled(new Gk_BSSurface3(KIVOBSplineNetDef3D(
        fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}), fullKnots(1, {0, 0, 1, 1}), rows, false, false,
        KIVOBSplineNetDef3D::Detect, KIVOBSplineNetDef3D::Detect)));
    Gk_Span span(Gk_Domain(0.0, 1.0), Gk_Domain(0.0, 1.0));
    KIVODynamicArray<Gk_Arc3> arcs = boundaryOf(ruled, span);
    expectArcsFollowSides(*ruled, span, arcs, {1, 2, 3});
    for (int i = 0; i < arcs.Count(); ++i) EXPECT_TRUE(kivoHandleCast<KIVOBSCurve3D>(baseOf(arcs[i])).IsValid());
}

TEST(BoundedSurface, AnEllipsoidKeepsOnlyItsMeridians) {
    Gk_BaseSurface3Handle s(new Gk_Ellipsoid3(Gk_Ellipsoid3Def({0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {0, 0, 1})));
    // At v = ±π/2 the cosine of v vanishes and u no longer moves the point, so sides 0 and 2 are
    // poles. Sides 1 and 3 lie at u = 2π and u = 0: the same meridian in opposite directions, and
    // both stay in the list.
    Gk_Span span(Gk_Domain(0.0, 2 * kPi), Gk_Domain(-kPi / 2, kPi / 2));
    KIVODynamicArray<Gk_Arc3> arcs = boundaryOf(s, span);
    expectArcsFollowSides(*s, span, arcs, {1, 3});
    for (int i = 0; i < arcs.Count(); ++i) EXPECT_TRUE(kivoHandleCast<KIVOEllipse3D>(baseOf(arcs[i])).IsValid());
}

TEST(BoundedSurface, APoleOnePeriodAwayRemovesItsSide) {
    // A self-crossing torus (r = 2R) passes the axis at v = 2π/3 and 4π/3.
    Gk_BaseSurface3Handle t(new Gk_Torus3(Gk_Torus3Def({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2.0, true)));
    // With r = 2R the distance from the axis is R(1 + 2 cos v), zero where cos v = −1/2. The span
    // starts at this v plus 2π, so side 0 is found to collapse only if poles are compared modulo
    // the period.
    const double v1 = 2 * kPi / 3;
    Gk_Span span(Gk_Domain(0.5, 2.0), Gk_Domain(v1 + 2 * kPi, v1 + 2 * kPi + 0.5));
    KIVODynamicArray<Gk_Arc3> arcs = boundaryOf(t, span);
    expectArcsFollowSides(*t, span, arcs, {1, 2, 3});
}

TEST(BoundedSurface, EveryKindFollowsItsSidesExactly) {
    const Gk_Span turn(Gk_Domain(0.3, 2.5), Gk_Domain(0.4, 1.9));
    KIVOBaseCurve3DHandle ellipse(new KIVOEllipse3D(KIVOPoint3D(0, 0, 0), KIVOPoint3D(2, 0, 0), KIVOPoint3D(0, 1, 0.3)));
    // Cosine 1 and sine 0 make the cone a cylinder. Its first axis points to −x, so v runs
    // clockwise seen from +z.
    Gk_BaseSurface3Handle cyl(new Gk_Cone3(Gk_Cone3Def(KIVOEllipseDef3D({0, 0, 0}, {-2, 0, 0}, {0, 2, 0}), 1, 0, 1)));
    struct Case {
        const char* name;
        Gk_BaseSurface3Handle surface;
        Gk_Span span;
    } cases[] = {
        {"cone", new Gk_Cone3(Gk_Cone3Def(KIVOEllipseDef3D({1, 0, 0}, {2, 0, 0}, {0, 1.5, 0}), std::cos(0.4),
                                          std::sin(0.4), 1.3)),
         Gk_Span(Gk_Domain(-0.5, 1.0), Gk_Domain(0.2, 5.0))},
        {"ellipsoid", new Gk_Ellipsoid3(Gk_Ellipsoid3Def({0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {0, 0.3, 1})),
         Gk_Span(Gk_Domain(0.3, 4.0), Gk_Domain(-1.0, 1.2))},
        {"torus", new Gk_Torus3(Gk_Torus3Def({0, 1, 0}, {0, 1, 1}, {2, 0, 0}, 0.5, false)), turn},
        {"spun", new Gk_SpunSurface3(Gk_SpunSurface3Def(cubicProfile(), {0, 0, 0}, {0, 0, 2}, Gk_Domain(0, 1))),
         Gk_Span(Gk_Domain(0.1, 0.8), Gk_Domain(0.5, 4.0))},
        {"swept", new Gk_SweptSurface3(Gk_SweptSurface3Def(ellipse, {0.3, 0.2, 2})), Gk_Span(Gk_Domain(1.0, 4.0), Gk_Domain(-1, 2))},
        {"offset", new Gk_OffsetSurface3(Gk_OffsetSurface3Def(cyl, 1.0)), Gk_Span(Gk_Domain(-1, 2), Gk_Domain(0.5, 3.0))},
        {"mapped", new Gk_Surface3(cyl, Gk_BiLinMap(Gk_LinMapExt(Gk_LinMap(2, 1), false), Gk_LinMapExt(Gk_LinMap(-1, 0), true)), false),
         Gk_Span(Gk_Domain(1.5, 4.0), Gk_Domain(-2.0, 1.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // None of these spans has a side in a pole, so four arcs are expected. The tolerance is
        // 1e-12 in place of the default 1e-9, because the iso-curves are meant to be exact.
        expectArcsFollowSides(*c.surface, c.span, boundaryOf(c.surface, c.span), {0, 1, 2, 3}, 20, 1e-12);
    }
    // The offset surface has no exact iso-curve: it is evaluated on the
    // surface, and its B-spline form stays within FuzzPos.
    KIVODynamicArray<Gk_Arc3> arcs = boundaryOf(cases[5].surface, cases[5].span);
    // Index 5 is the offset row of the table, so inserting or moving a row above it changes what
    // is tested here. Arc 1 is the side at u = 2, with v rising from 0.5 to 3.
    KIVOCurve3DHandle side = arcs[1].getCurve();
    ASSERT_TRUE(kivoHandleCast<Gk_IsoCurve3>(side->getBase()).IsValid());
    KIVOBSpline3D form(side->bspline(arcs[1].domain(), 0.0, nullptr));
    ASSERT_FALSE(form.isEmpty());
    EXPECT_EQ(form.degree(), 3);
    EXPECT_TRUE(form.knots().domain().isSame(arcs[1].domain()));
    for (int k = 0; k <= 400; ++k) {
        double t = arcs[1].domain().low() + arcs[1].domain().length() * k / 400;
        // The B-spline form is an approximation, so it is compared at 401 parameters and allowed 2
        // * FuzzPos. The start point below has to match to 1e-12.
        EXPECT_LE((form.eval(t) - side->eval(t, nullptr)).Length(), 2 * Gk_Def::FuzzPos) << t;
    }
    EXPECT_LE((form.eval(arcs[1].domain().low()) - side->eval(arcs[1].domain().low(), nullptr)).Length(), 1e-12);
}

TEST(BoundedSurface, NothingToBound) {
    // A null bounded surface, an empty span and a null surface with a good span each give an empty
    // list, so callers can loop over the result without asking first.
    EXPECT_EQ(Gk_IsoParametricRect(Gk_BoundedSurface3Handle()).getBoundary().Count(), 0);
    Gk_BaseSurface3Handle plane(new Gk_Plane3(Gk_Plane3Def({0, 0, 0}, {1, 0, 0}, {0, 1, 0})));
    EXPECT_EQ(boundaryOf(plane, Gk_Span()).Count(), 0);
    EXPECT_EQ(boundaryOf(Gk_BaseSurface3Handle(), Gk_Span(Gk_Domain(0, 1), Gk_Domain(0, 1))).Count(), 0);
}
