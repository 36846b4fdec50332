// Ruled surfaces 118 as degree-1 B-spline nets, the degenerate rail of a
// point, the net between kernel rails and the pieces of composite rails.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "rail_support.h"
#include "support/scanned_file.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_ent/iges_ruledsurf_118.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_engine/iges_system.h"

namespace {

using namespace rail_test;

iges_surfaceHandle ruled(const iges_entityHandle& r1, const iges_entityHandle& r2, int dirflg,
                         const iges_xform_124Handle& xform = iges_xform_124Handle()) {
    return iges_surfaceHandle(new iges_ruledsurf_118(r1, r2, dirflg, 0, xform));
}

iges_entityHandle point(const KIVOPoint3D& p, const iges_xform_124Handle& xform = iges_xform_124Handle()) {
    return iges_entityHandle(new iges_point_116(iges_genpoint3(p.x(), p.y(), p.z()), xform));
}

// Casting to a reference throws std::bad_cast for another curve type instead of giving null. The
// result refers to the handle's object, so the handle has to outlive it.
const iges_bsplinecrv_126& as126(const iges_curveHandle& c) { return dynamic_cast<const iges_bsplinecrv_126&>(*c); }

const KIVOBSplineNetDef3D& netOf(const IGES_SurfaceTag& tag) {
    // Dereferences gkSurface, so callers first assert that the tag is defined, and they keep the
    // tag alive while they use the net. A surface that is no B-spline throws in the cast.
    return dynamic_cast<const Gk_BSSurface3&>(*tag.gkSurface).definition().net();
}

// In the ruled nets i runs along the rails and j picks the rail: 0 for rail 1, 1 for rail 2.
KIVOPoint3D pole(const KIVOBSplineNetDef3D& net, int i, int j) { return net.controlPoint(i, j).GetCoords(); }

std::vector<int> typesOf(const KIVODynamicArray<iges_curveHandle>& pieces) {
    std::vector<int> types;
    // An empty handle is listed as 0, so a piece that is there but holds no curve still counts in
    // the comparison.
    for (int i = 0; i < pieces.Count(); ++i) types.push_back(pieces[i] ? pieces[i]->entity_id() : 0);
    return types;
}

// ---- Degenerate rails

TEST(DegenerateRail, BesideACubicSplineTakesItsDataWithEveryPoleAtThePoint) {
    // Five poles of degree 3 need 5 + 3 + 1 = 9 knots, here with one inner knot at 0.5. The uneven
    // shape makes a rail that builds its own knots differ from one that takes over the cubic's.
    const iges_curveHandle cubic = spline(3, {P(0, 0, 0), P(1, 1, 0), P(2, 0, 0), P(3, 1, 0), P(4, 0, 0)},
                                          {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
    // The transform would move (7, 8, 9) elsewhere, so poles found at exactly (7, 8, 9) show that
    // the function used the bare coordinates.
    const iges_point_116 at(iges_genpoint3(7, 8, 9), turnAndShift(1, 1, 1));
    const iges_curveHandle d = IGES_GeomUtil::make_degenSpline_for_ruled(cubic, at);
    ASSERT_TRUE(d);
    const iges_bsplinecrv_126& r = as126(d);
    const iges_bsplinecrv_126& c = as126(cubic);
    EXPECT_EQ(r.getNoCtrlPts(), 5);
    EXPECT_EQ(r.getDegree(), 3);
    EXPECT_EQ(r.isPlanar(), c.isPlanar());
    EXPECT_EQ(r.isClosed(), c.isClosed());
    EXPECT_EQ(r.isRational(), c.isRational());
    EXPECT_EQ(r.isPeriodic(), c.isPeriodic());
    expectNear(pointOf(r.getNormal()), pointOf(c.getNormal()), 0.0, "normal");
    // getKnots and getWeights return arrays that the caller must free with delete[]. They are
    // copied into vectors first, so the later checks don't touch freed memory.
    double* k = r.getKnots();
    double* w = r.getWeights();
    const std::vector<double> knots(k, k + r.getNoKnots());
    const std::vector<double> weights(w, w + r.getNoWeights());
    delete[] k;
    delete[] w;
    EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
    EXPECT_EQ(weights, std::vector<double>(5, 1.0));
    for (int i = 0; i < 5; ++i) expectNear(pointOf(*r.GetControlPointAt(i)), P(7, 8, 9), 0.0, "pole");
    EXPECT_EQ(r.getStartParam(), 0.0);
    EXPECT_EQ(r.getEndParam(), 1.0);
    // The point's own transform is not applied, nor attached.
    EXPECT_FALSE(d->get_xform());

    // The same poles and knots, but used from 0.2 to 0.8. The rail has to repeat this range and
    // not the knots' own ends 0 and 1, or its parameters would no longer match those of the curve
    // beside it.
    const iges_curveHandle part = spline(3, {P(0, 0, 0), P(1, 1, 0), P(2, 0, 0), P(3, 1, 0), P(4, 0, 0)},
                                         {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 0.2, 0.8);
    const iges_curveHandle dp = IGES_GeomUtil::make_degenSpline_for_ruled(part, at);
    EXPECT_EQ(as126(dp).getStartParam(), 0.2);
    EXPECT_EQ(as126(dp).getEndParam(), 0.8);
}

TEST(DegenerateRail, BesideAnArcOrALineTakesTheKernelSplinesData) {
    const iges_point_116 at(iges_genpoint3(0, 0, 5), iges_xform_124Handle());
    const iges_curveHandle arc = quarterArc();
    const iges_curveHandle d = IGES_GeomUtil::make_degenSpline_for_ruled(arc, at);
    ASSERT_TRUE(d);
    const IGES_CurveTag arcTag(arc, false, false);
    // The expected pole count, degree and weights are read from the kernel's own form of the arc
    // over its whole domain, so the test doesn't fix which form the kernel picks.
    const KIVOBSplineDef3D form = arcTag.bspline(arcTag.getDomain());
    const iges_bsplinecrv_126& r = as126(d);
    EXPECT_EQ(r.getNoCtrlPts(), form.size());
    EXPECT_EQ(r.getDegree(), form.degree());
    EXPECT_EQ(r.isRational(), 0);
    // The usual B-spline rule: knots = poles + degree + 1.
    EXPECT_EQ(r.getNoKnots(), form.size() + form.degree() + 1);
    double* w = r.getWeights();
    for (int i = 0; i < r.getNoCtrlPts(); ++i) {
        // The poles all fall on the point, but the weights stay those of the arc. Equal weights
        // here would give the two rails different denominators along u.
        EXPECT_DOUBLE_EQ(w[i], form.controlPoint(i).GetWeight());
        expectNear(pointOf(*r.GetControlPointAt(i)), P(0, 0, 5), 0.0, "pole");
    }
    delete[] w;
    EXPECT_DOUBLE_EQ(r.getStartParam(), arcTag.getDomain().low());
    EXPECT_DOUBLE_EQ(r.getEndParam(), arcTag.getDomain().high());

    // A line's kernel spline is the smallest case: degree 1 with two poles, both placed on the
    // point.
    const iges_curveHandle l = IGES_GeomUtil::make_degenSpline_for_ruled(line(P(0, 0, 0), P(1, 0, 0)), at);
    ASSERT_TRUE(l);
    EXPECT_EQ(as126(l).getDegree(), 1);
    EXPECT_EQ(as126(l).getNoCtrlPts(), 2);
    // Beside a curve that builds nothing there is no rail.
    EXPECT_FALSE(IGES_GeomUtil::make_degenSpline_for_ruled(iges_curveHandle(new iges_compcur_102()), at));
    EXPECT_FALSE(IGES_GeomUtil::make_degenSpline_for_ruled(iges_curveHandle(), at));
}

TEST(DegenerateRail, WhileReadingKeepsItsFlagsWithoutAMessage) {
    IGES_Def::current_status = 0;
    // The sink is shared through the one system instance, so lines left by earlier tests would be
    // counted below if it were not cleared first.
    IGES_System::Instance.getSink().clearLines();
    const iges_curveHandle cubic = spline(3, {P(0, 0, 0), P(1, 1, 0), P(2, 0, 0), P(3, 1, 0), P(4, 0, 0)});
    // A second handle is made here from the raw pointer of an object that another handle already
    // owns. That works because the reference count belongs to the object and not to the handle.
    IGES_SurfaceTag tag(ruled(iges_entityHandle(cubic.get()), point(P(2, 5, 0)), 0), false);
    ASSERT_TRUE(tag.isDefined());
    EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
    EXPECT_FALSE(netOf(tag).isPeriodic());
}

// ---- Ruled nets

TEST(SurfaceTagRuled, OnlyDirectionFlagOneReversesRailOne) {
    const struct {
        int dirflg;
        KIVOPoint3D first;
    } cases[] = {{0, P(0, 0, 0)}, {1, P(1, 0, 0)}, {2, P(0, 0, 0)}, {-1, P(0, 0, 0)}};
    for (const auto& c : cases) {
        // The handles that line() returns last until the end of this full declaration, by which
        // time the surface's own handles hold the curves.
        IGES_SurfaceTag tag(
            ruled(iges_entityHandle(line(P(0, 0, 0), P(1, 0, 0)).get()),
                  iges_entityHandle(line(P(0, 1, 0), P(1, 1, 0)).get()), c.dirflg),
            false);
        ASSERT_TRUE(tag.isDefined()) << c.dirflg;
        EXPECT_EQ(tag.kind, 10);
        expectNear(pole(netOf(tag), 0, 0), c.first, 1e-12, "DIRFLG " + std::to_string(c.dirflg));
        // Rail 2 starts at the same point for all four flags, so a reversal must not touch it.
        expectNear(pole(netOf(tag), 0, 1), P(0, 1, 0), 1e-12, "rail 2 start");
        expectDomain(tag.span.uDomain(), 0.0, 1.0, "u span");
        expectDomain(tag.span.vDomain(), 0.0, 1.0, "v span");
    }
}

TEST(SurfaceTagRuled, LineAgainstCubicIsRaisedToDegreeThree) {
    IGES_SurfaceTag tag(ruled(iges_entityHandle(line(P(0, 0, 0), P(3, 0, 0)).get()),
                              iges_entityHandle(spline(3, {P(0, 1, 0), P(1, 2, 0), P(2, 2, 0), P(3, 1, 0)}).get()), 0),
                        false);
    ASSERT_TRUE(tag.isDefined());
    const KIVOBSplineNetDef3D& net = netOf(tag);
    // The two rails need one common degree, so the line's degree 1 is raised to the cubic's 3.
    // Across the rails the net stays linear, with one row of poles per rail.
    EXPECT_EQ(net.uDegree(), 3);
    EXPECT_EQ(net.vDegree(), 1);
    EXPECT_EQ(net.vSize(), 2);
    // The ruling at u joins the rails' points at u.
    expectNear(tag.eval(KIVOPoint2D(0.5, 0.0), nullptr), P(1.5, 0, 0), 1e-9, "rail 1");
    // At 0.5 the cubic's factors are 1/8, 3/8, 3/8 and 1/8: x = (0 + 3 + 6 + 3) / 8 = 1.5 and y =
    // (1 + 6 + 6 + 1) / 8 = 1.75.
    expectNear(tag.eval(KIVOPoint2D(0.5, 1.0), nullptr), P(1.5, 1.75, 0), 1e-9, "rail 2");
}

TEST(SurfaceTagRuled, KnotsOfBothRailsMergeIntoOneRowPerPole) {
    // Four poles of degree 2 per rail, with the inner knot at 0.5 in one and at 0.25 in the other.
    // Each rail takes the other's knot and so gains one pole, which gives the 5 in u expected
    // below.
    const iges_curveHandle a = spline(2, {P(0, 0, 0), P(1, 1, 0), P(2, 1, 0), P(3, 0, 0)}, {0, 0, 0, 0.5, 1, 1, 1});
    const iges_curveHandle b = spline(2, {P(0, 2, 1), P(1, 3, 1), P(2, 3, 1), P(3, 2, 1)}, {0, 0, 0, 0.25, 1, 1, 1});
    IGES_SurfaceTag tag(ruled(iges_entityHandle(a.get()), iges_entityHandle(b.get()), 0), false);
    ASSERT_TRUE(tag.isDefined());
    const KIVOBSplineNetDef3D& net = netOf(tag);
    EXPECT_EQ(net.uSize(), 5);
    bool quarter = false, half = false;
    for (int k = 0; k < net.uKnots().n_knots(); ++k) {
        // Compared within a tolerance, since a merged knot may carry rounding from bringing the
        // rails to a common range.
        quarter = quarter || std::fabs(net.uKnots().knot(k) - 0.25) < 1e-12;
        half = half || std::fabs(net.uKnots().knot(k) - 0.5) < 1e-12;
    }
    EXPECT_TRUE(quarter);
    EXPECT_TRUE(half);
    const IGES_CurveTag ta(a, false, false), tb(b, false, false);
    // Inserting knots must leave a rail's shape as it was, so the surface's edges are held against
    // the untouched curves. The values fall in all three intervals: below 0.25, between 0.25 and
    // 0.5, and above 0.5.
    for (double u : {0.1, 0.3, 0.6, 0.9}) {
        expectNear(tag.eval(KIVOPoint2D(u, 0.0), nullptr), ta.eval(u, nullptr), 1e-9, "rail 1");
        expectNear(tag.eval(KIVOPoint2D(u, 1.0), nullptr), tb.eval(u, nullptr), 1e-9, "rail 2");
    }
}

TEST(SurfaceTagRuled, PointRailKeepsItsSideWithItsTransform) {
    const iges_xform_124Handle m = turnAndShift(0, 0, 4);
    // Rail 1 is a point here. Flag 1 must change nothing: the arc on the other side keeps its
    // direction, as the pole by pole comparison shows.
    for (int dirflg : {0, 1}) {
        IGES_SurfaceTag first(ruled(point(P(1, 0, 0), m), iges_entityHandle(quarterArc().get()), dirflg), false);
        ASSERT_TRUE(first.isDefined());
        const KIVOBSplineNetDef3D& net = netOf(first);
        const IGES_CurveTag arc(quarterArc(), false, false);
        const KIVOBSplineDef3D form = arc.bspline(arc.getDomain());
        // An assertion and not an expectation, because the loop reads form.controlPoint(i) for the
        // net's indices and would run past the form's end if the sizes differed.
        ASSERT_EQ(net.uSize(), form.size());
        for (int i = 0; i < net.uSize(); ++i) {
            // (1, 0, 0) is turned to (0, 1, 0) and raised by 4. The degenerate rail by itself
            // leaves the point's transform out, so the surface tag has to bring it in.
            expectNear(pole(net, i, 0), P(0, 1, 4), 1e-12, "moved point");
            expectNear(pole(net, i, 1), form.controlPoint(i).GetCoords(), 1e-12, "arc pole");
        }
    }
    IGES_SurfaceTag second(ruled(iges_entityHandle(quarterArc().get()), point(P(0, 0, 3)), 1), false);
    ASSERT_TRUE(second.isDefined());
    for (int i = 0; i < netOf(second).uSize(); ++i) expectNear(pole(netOf(second), i, 1), P(0, 0, 3), 1e-12);
    // With flag 1 and the point as rail 2, the arc still begins at (1, 0, 0). A point beside a
    // curve has no direction to match, so the flag has no effect on either side.
    expectNear(pole(netOf(second), 0, 0), P(1, 0, 0), 1e-12, "not reversed");
}

TEST(SurfaceTagRuled, RailTransformsFirstThenTheSurfaces) {
    // With no shift this is the bare quarter turn about z, (x, y, z) to (-y, x, z).
    const iges_xform_124Handle railMove = turnAndShift(0, 0, 0);
    const iges_xform_124Handle surfaceMove = turnAndShift(10, 0, 0);
    IGES_SurfaceTag tag(ruled(iges_entityHandle(line(P(1, 0, 0), P(2, 0, 0), railMove.get()).get()),
                              iges_entityHandle(line(P(1, 0, 1), P(2, 0, 1)).get()), 0, surfaceMove),
                        false);
    ASSERT_TRUE(tag.isDefined());
    // (1, 0, 0) turned to (0, 1, 0), then turned to (-1, 0, 0) and shifted.
    expectNear(pole(netOf(tag), 0, 0), P(9, 0, 0), 1e-12, "rail 1 start");
    // Rail 2 has no transform of its own and gets just the surface's: (1, 0, 1) is turned to (0,
    // 1, 1) and shifted by 10 in x.
    expectNear(pole(netOf(tag), 0, 1), P(10, 1, 1), 1e-12, "rail 2 start");
}

TEST(SurfaceTagRuled, SameCurveTwiceOrARailWithoutCurveGivesNoSurface) {
    IGES_Def::current_status = 0;
    IGES_System::Instance.getSink().clearLines();
    const iges_curveHandle arc = quarterArc();
    // Both handles lead to the same arc object. The tag stays undefined with kind 0, and no line
    // goes to the sink.
    IGES_SurfaceTag same(ruled(iges_entityHandle(arc.get()), iges_entityHandle(arc.get()), 0), false);
    EXPECT_FALSE(same.isDefined());
    EXPECT_EQ(same.kind, 0);
    EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), 0);
    iges_compcur_102* composite = new iges_compcur_102();
    // The composite does hold a line, yet as a rail it gives no surface; collectCurves is what
    // turns a composite into its pieces.
    composite->addCurve(line(P(0, 0, 0), P(1, 0, 0)));
    IGES_SurfaceTag none(ruled(iges_entityHandle(composite), iges_entityHandle(arc.get()), 0), false);
    EXPECT_FALSE(none.isDefined());
    EXPECT_TRUE(none.span.uDomain().isEmpty());
    // A point takes its knots and weights from the rail beside it. An empty composite has none to
    // give, so the degenerate rail fails and the surface with it.
    IGES_SurfaceTag beside(ruled(point(P(0, 0, 1)), iges_entityHandle(new iges_compcur_102()), 0), false);
    EXPECT_FALSE(beside.isDefined());
}

TEST(SurfaceTagRuled, ReaderOfAnotherCodeAssertsAndAnswersEmpty) {
    IGES_SurfaceTag tag(iges_surfaceHandle(new iges_tabcyl_122(quarterArc(), iges_genpoint3(1, 0, 5),
                                                               iges_xform_124Handle())),
                        false);
    // The counter runs on across tests, so the check is on the difference. The assertion is
    // counted and control returns, which lets the reader still answer with an empty net.
    const long before = Gk_ErrMgr::assertCount();
    EXPECT_TRUE(tag.getRuledSurface(nullptr).isEmpty());
    EXPECT_EQ(Gk_ErrMgr::assertCount(), before + 1);
}

TEST(RuledNet, KernelRailsThatCannotShareKnotsGiveNoNet) {
    EXPECT_TRUE(makeSurfFromGkRails(KIVOBSpline3D(), KIVOBSpline3D()).isEmpty());
    const IGES_CurveTag l(line(P(0, 0, 0), P(1, 0, 0)), false, false);
    const KIVOBSpline3D a(l.bspline(l.getDomain()));
    EXPECT_TRUE(makeSurfFromGkRails(a, KIVOBSpline3D()).isEmpty());
    // The same spline twice is accepted at this level and gives a net with equal rows. Refusing
    // one curve as both rails is left to the surface tag.
    EXPECT_FALSE(makeSurfFromGkRails(a, a).isEmpty());
}

TEST(RuledNet, RailsWhoseKnotsRoundApartStillGiveANet) {
    // An arc of more than a half turn (from a corpus file) against a line:
    // reparametrised to [0, 1], the arc's last knot lands just below 1.
    const iges_curveHandle arc(new iges_arc_100(iges_genpoint2(2.875, 6.97), iges_genpoint2(2.5, 7.44),
                                                iges_genpoint2(2.5, 6.5), 0.17, iges_xform_124Handle()));
    const iges_curveHandle l = line(P(1.5, 7.4397, 0.342), P(1.5, 6.5, 0));
    IGES_SurfaceTag tag(ruled(iges_entityHandle(arc.get()), iges_entityHandle(l.get()), 0), false);
    ASSERT_TRUE(tag.isDefined());
    const IGES_CurveTag arcTag(arc, false, false);
    // The net runs over [0, 1] in u while the arc keeps its own domain, so the net's ends 0 and 1
    // are compared with the arc's low and high.
    const Gk_Domain d = arcTag.getDomain();
    expectNear(tag.eval(KIVOPoint2D(0.0, 0.0), nullptr), arcTag.eval(d.low(), nullptr), 1e-9, "arc start");
    expectNear(tag.eval(KIVOPoint2D(1.0, 0.0), nullptr), arcTag.eval(d.high(), nullptr), 1e-9, "arc end");
    const KIVOPoint3D onArc = tag.eval(KIVOPoint2D(0.4, 0.0), nullptr);
    // Inside the arc the check is on the distance from the centre (2.875, 6.97, 0.17), about
    // 0.6013, and not on a point at a given angle, because a spline's parameter need not run
    // evenly with the angle.
    EXPECT_NEAR((onArc - P(2.875, 6.97, 0.17)).Length(), std::hypot(0.375, 0.47), 1e-9);
    // The line falls by 7.4397 - 6.5 = 0.9397 in y and 0.342 in z, so u = 0.4 lies at y = 7.06382
    // and z = 0.2052.
    expectNear(tag.eval(KIVOPoint2D(0.4, 1.0), nullptr), P(1.5, 7.4397 - 0.4 * 0.9397, 0.342 * 0.6), 1e-9, "line");
}

TEST(SurfaceTagRuled, ParametricSplineAndOffsetCurveAsRails) {
    IGES_Def::current_status = 0;
    vandu_test::IgesComposer c;
    const std::string sub = "00010000";
    // x = 1 + s, y = s², z = 0 over [0, 1].
    const int ps = c.add(112, "6,1,3,1,0.,1.,1.,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.", 0,
                         sub);
    // The line (0, 0, 5)-(1, 0, 5) offset by 1 in y.
    const int base = c.add(110, "0.,0.,5.,1.,0.,5.", 0, sub);
    // Refers to the line by its entry number, so the line is added first; the ruled surface comes
    // last because it names both rails. With the normal (0, 0, 1), a line running in +x is offset
    // towards +y.
    const int off = c.add(130, std::to_string(base) + ",1,0,0,0,1.,0.,1.,1.,0.,0.,1.,0.,1.", 0, sub);
    const int de = c.add(118, std::to_string(ps) + "," + std::to_string(off) + ",0,0");
    vandu_test::ComposedFile f(c);
    IGES_SurfaceTag tag(get_new_iges_surface(de, f.scan), false);
    ASSERT_TRUE(tag.isDefined());
    EXPECT_EQ(tag.kind, 10);
    const struct {
        KIVOPoint2D uv;
        KIVOPoint3D p;
    } corners[] = {{KIVOPoint2D(0, 0), P(1, 0, 0)},
                   {KIVOPoint2D(1, 0), P(2, 1, 0)},
                   {KIVOPoint2D(0, 1), P(0, 1, 5)},
                   {KIVOPoint2D(1, 1), P(1, 1, 5)}};
    // u runs along the rails, v = 0 lies on the spline and v = 1 on the offset line. The corner
    // (0, 1) is the line's start (0, 0, 5) moved by 1 in y.
    for (const auto& k : corners) expectNear(tag.eval(k.uv, nullptr), k.p, 1e-12, "corner");
    // The spline's middle: s = 0.5 at u = 0.5.
    expectNear(tag.eval(KIVOPoint2D(0.5, 0), nullptr), P(1.5, 0.25, 0), 1e-9, "spline middle");
}

// ---- Pieces of a curve

TEST(CollectCurves, FlattensCompositesInPlace) {
    iges_compcur_102* inner = new iges_compcur_102();
    inner->addCurve(quarterArc());
    inner->addCurve(line(P(0, 1, 0), P(0, 2, 0)));
    iges_compcur_102* outer = new iges_compcur_102();
    outer->addCurve(line(P(2, 0, 0), P(1, 0, 0)));
    // The nested composite comes second, so its arc and line have to follow the outer line in the
    // order they were added: 110, then 100 and 110.
    outer->addCurve(iges_curveHandle(inner));
    KIVODynamicArray<iges_curveHandle> pieces;
    collectCurves(iges_curveHandle(outer), pieces);
    EXPECT_EQ(typesOf(pieces), (std::vector<int>{110, 100, 110}));
    // An empty handle adds nothing and leaves the pieces already gathered in the array.
    collectCurves(iges_curveHandle(), pieces);
    EXPECT_EQ(pieces.Count(), 3);
}

TEST(CollectCurves, CopiousDataDirectlyBecomesASplineInACompositeStaysAsItIs) {
    KIVODynamicArray<iges_genpoint3Handle> pts;
    pts.Add(iges_genpoint3Handle(new iges_genpoint3(0, 0, 0)));
    pts.Add(iges_genpoint3Handle(new iges_genpoint3(1, 0, 0)));
    pts.Add(iges_genpoint3Handle(new iges_genpoint3(1, 1, 0)));
    const iges_curveHandle copious(new iges_copsdata_106_form12(3, pts, iges_xform_124Handle()));
    KIVODynamicArray<iges_curveHandle> direct;
    collectCurves(copious, direct);
    // One piece, what the copious conversion gives (an empty handle too).
    const iges_curveHandle converted = IGES_GeomUtil::make_bscurve_from_copious(copious.get());
    EXPECT_EQ(typesOf(direct), (std::vector<int>{converted ? 126 : 0}));
    iges_compcur_102* composite = new iges_compcur_102();
    composite->addCurve(copious);
    // A fresh array, because collectCurves adds to the array it is given and the piece from the
    // direct call would be counted as well.
    KIVODynamicArray<iges_curveHandle> member;
    collectCurves(iges_curveHandle(composite), member);
    ASSERT_EQ(member.Count(), 1);
    // Compares the addresses: the member is passed on as the same object, neither converted nor
    // copied.
    EXPECT_EQ(member[0].get(), copious.get());
}

TEST(CollectCurves, CompositeReachingItselfEndsWithThePiecesFound) {
    iges_compcur_102* loop = new iges_compcur_102();
    // Owns the composite from here on, before the composite takes in a handle to itself. The line
    // is added first, which puts the self-reference at index 1, the one removed at the end.
    const iges_curveHandle held(loop);
    loop->addCurve(line(P(0, 0, 0), P(1, 0, 0)));
    loop->addCurve(held);
    KIVODynamicArray<iges_curveHandle> pieces;
    collectCurves(held, pieces);
    // The line appears once: coming back to the composite neither adds it again nor drops what was
    // already found.
    EXPECT_EQ(typesOf(pieces), (std::vector<int>{110}));
    // Cut the cycle so the composite is released.
    loop->removeCurve(1);
}

}  // namespace
