// Kernel curves written as IGES curves: lines, circles, ellipses and
// B-splines in model space, 2D B-splines in a surface's parameter space,
// and what is written read back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "curvetag_support.h"
#include "kivo/base/gk_errmgr.h"
#include "spline_support.h"
#include "support/written_file.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_curvexltr.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_geom/iges_pcurvexltr.h"
#include "vandu_engine/iges_option_doc.h"

using namespace curvetag_test;
using namespace spline_test;

namespace {

constexpr double kPi = Gk_Def::KIVOPI;

// Takes ownership of `base` through the handle, so callers pass a fresh object and do not delete
// it.
KIVOCurve3DHandle mapped(KIVOBaseCurve3D* base, const Gk_LinMap& g = Gk_LinMap()) {
    return KIVOCurve3DHandle(new KIVOCurve3D(KIVOBaseCurve3DHandle(base), g));
}

// What the curve writes over d.
iges_curveHandle written(const KIVOCurve3DHandle& curve, const Gk_Domain& d) {
    // The translator is a visitor: the curve calls it back during traverse with its own kind and
    // map, and the result is fetched afterwards. The handle is empty if nothing was written.
    IGES_CurveTranslator t(d);
    curve->traverse(&t);
    return t.getCurve();
}

// Columns 0 to 2 are the axes of the matrix, column 3 its translation.
void expectColumn(const iges_xform_124& x, int j, const KIVOPoint3D& want) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(x.getElement(i, j), want[i], 1e-12) << i << "," << j;
}

// A circle of radius 2 about (1, 2, 3) in a tilted plane.
KIVOEllipseDef3D circle() {
    // M is perpendicular to the unit vector n, so n x M has the length of M. Both half axes are 2,
    // which makes the ellipse a circle.
    const KIVOPoint3D n = KIVOPoint3D(0, 1, 1).Normalize(), M(2, 0, 0);
    return KIVOEllipseDef3D(KIVOPoint3D(1, 2, 3), M, n.cross(M));
}

TEST(CurveTranslator, CircleAsAnArcPlacedByItsMatrix) {
    // Until a curve has been traversed there is no result to fetch.
    IGES_CurveTranslator fresh(Gk_Domain(0, 1));
    EXPECT_FALSE(fresh.getCurve());
    const KIVOEllipseDef3D def = circle();
    const iges_curveHandle c = written(mapped(new KIVOEllipse3D(def)), Gk_Domain(0.0, kPi / 2));
    const iges_arc_100* arc = dynamic_cast<const iges_arc_100*>(c.get());
    ASSERT_NE(arc, nullptr);
    // The arc is written flat about its own origin, and its matrix alone carries the centre (1, 2,
    // 3) and the tilt.
    EXPECT_EQ(arc->centre(), iges_genpoint2(0, 0));
    EXPECT_EQ(arc->zt(), 0.0);
    EXPECT_NEAR(arc->radius(), 2.0, 1e-15);
    EXPECT_NEAR(arc->getStartParam(), 0.0, 1e-15);
    EXPECT_NEAR(arc->getEndParam(), kPi / 2, 1e-15);
    ASSERT_TRUE(arc->get_xform());
    const iges_xform_124& x = *arc->get_xform();
    const KIVOPoint3D major = def.majorAxis().Normalize(), normal = def.normal();
    expectColumn(x, 0, major);
    expectColumn(x, 1, normal.cross(major));
    expectColumn(x, 2, normal);
    expectColumn(x, 3, def.center());

    // A domain of no length is the full circle.
    const iges_curveHandle full = written(mapped(new KIVOEllipse3D(def)), Gk_Domain(1.0, 1.0));
    EXPECT_NEAR(full->getEndParam() - full->getStartParam(), 2 * kPi, 1e-12);

    // Run the other way: the normal turns over.
    KIVOCurve3DHandle reversed = mapped(new KIVOEllipse3D(def));
    reversed->negate();
    // Negating the curve maps t to -t, so -pi/2 to 0 is the same quarter run backwards. Columns 1
    // and 2 both change sign, which keeps the matrix a rotation without mirroring.
    const iges_curveHandle r = written(reversed, Gk_Domain(-kPi / 2, 0.0));
    ASSERT_TRUE(r->get_xform());
    expectColumn(*r->get_xform(), 2, -normal);
    expectColumn(*r->get_xform(), 1, -normal.cross(major));
}

TEST(CurveTranslator, EllipsesAndSplineOptionsGiveBSplines) {
    // The half axes differ by 1.01 times FuzzPos in proportion, just past the tolerance for a
    // circle, so this is written as a B-spline and not as an arc. The domain of no length again
    // gives a full turn, from 0.5 to 0.5 + 2 pi.
    const KIVOEllipseDef3D nearCircle(KIVOPoint3D(0, 0, 0), KIVOPoint3D(2, 0, 0),
                                      KIVOPoint3D(0, 2 * (1 + 1.01 * Gk_Def::FuzzPos), 0));
    const iges_curveHandle e = written(mapped(new KIVOEllipse3D(nearCircle)), Gk_Domain(0.5, 0.5));
    ASSERT_EQ(e->entity_id(), 126);
    EXPECT_NEAR(e->getStartParam(), 0.5, 1e-15);
    EXPECT_NEAR(e->getEndParam(), 0.5 + 2 * kPi, 1e-12);

    // Neither option registered: lines and circles as they are.
    const KIVOLineDef3D line(KIVOPoint3D(1, 1, 1), KIVOPoint3D(1, 0, 0));
    EXPECT_EQ(written(mapped(new KIVOLine3D(line)), Gk_Domain(2, 5))->entity_id(), 110);
    EXPECT_EQ(written(mapped(new KIVOEllipse3D(circle())), Gk_Domain(0, 1))->entity_id(), 100);

    // The options are global and have to be registered before they can be set, hence the
    // unregistered case above comes first.
    IGES_OptionDoc::initialize();
    ASSERT_TRUE(IGES_OptionDoc::setOptWriteCurvesAsSplines(true));
    const iges_curveHandle l = written(mapped(new KIVOLine3D(line)), Gk_Domain(2, 5));
    ASSERT_EQ(l->entity_id(), 126);
    // The spline form of a line runs from 0 to 1 whatever the domain was. The points keep the
    // domain 2 to 5: x = 1 + 2 = 3 and x = 1 + 5 = 6.
    EXPECT_NEAR(l->getStartParam(), 0.0, 1e-15);
    EXPECT_NEAR(l->getEndParam(), 1.0, 1e-15);
    EXPECT_EQ(l->getStartPoint(), iges_genpoint3(3, 1, 1));
    EXPECT_EQ(l->getEndPoint(), iges_genpoint3(6, 1, 1));
    EXPECT_EQ(written(mapped(new KIVOEllipse3D(circle())), Gk_Domain(0, 1))->entity_id(), 126);
    // A line over no length writes nothing.
    IGES_CurveTranslator t(Gk_Domain(4, 4));
    mapped(new KIVOLine3D(line))->traverse(&t);
    EXPECT_FALSE(t.getCurve());
    // The first option is switched off so that the second has to bring about the B-spline by
    // itself.
    ASSERT_TRUE(IGES_OptionDoc::setOptWriteCurvesAsSplines(false));
    ASSERT_TRUE(IGES_OptionDoc::setOptWriteCurvesAsSplineinSplineBody(true));
    EXPECT_EQ(written(mapped(new KIVOLine3D(line)), Gk_Domain(2, 5))->entity_id(), 126);
}

// The traversal's map g takes the line's s to t; with g^-1 = (2, 3) the line
// in t has root P + 3 D and direction 2 D.
TEST(CurveTranslator, MappedLineIsRebuiltInTheTraversedParameter) {
    const KIVOPoint3D P(1, 2, 3), D(1, -1, 0.5);
    const iges_curveHandle c = written(mapped(new KIVOLine3D(P, D), Gk_LinMap(2.0, 3.0).inverse()), Gk_Domain(0, 1));
    ASSERT_EQ(c->entity_id(), 110);
    // The domain 0 to 1 in t is 3 to 5 in s, as s = 2 t + 3. The ends are therefore (4, -1, 4.5)
    // and (6, -3, 5.5).
    const KIVOPoint3D s = P + D * 3.0, e = P + D * 5.0;
    EXPECT_EQ(c->getStartPoint(), iges_genpoint3(s.x(), s.y(), s.z()));
    EXPECT_EQ(c->getEndPoint(), iges_genpoint3(e.x(), e.y(), e.z()));
}

TEST(CurveTranslator, ConicOfAnEllipse) {
    IGES_CurveTranslator t(Gk_Domain(0, kPi / 2));
    // Called directly, because traversing an ellipse gives a B-spline and would not reach the
    // conic.
    const iges_curveHandle c =
        t.iwx_conic(KIVOEllipseDef3D(KIVOPoint3D(0, 0, 0), KIVOPoint3D(3, 0, 0), KIVOPoint3D(0, 2, 0)));
    const iges_conicarc_104* conic = dynamic_cast<const iges_conicarc_104*>(c.get());
    ASSERT_NE(conic, nullptr);
    // Half axes 3 and 2 give x^2/9 + y^2/4 = 1. Multiplied by 36 this is 4 x^2 + 9 y^2 - 36 = 0,
    // in the order x^2, xy, y^2, x, y, constant.
    const double want[6] = {4, 0, 9, 0, 0, -36};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(conic->coefficient(i), want[i], 1e-12) << i;
    EXPECT_EQ(conic->form(), 1);
    EXPECT_EQ(conic->zt(), 0.0);
    EXPECT_LT(std::fabs(conic->start().x() - 3) + std::fabs(conic->start().y()), 1e-12);
    EXPECT_LT(std::fabs(conic->end().x()) + std::fabs(conic->end().y() - 2), 1e-12);
}

// The cast is unchecked, so the caller must know the entity is a 126. The reference does not keep
// the entity alive; a handle or the translator has to.
const iges_bsplinecrv_126& as126(const iges_curveHandle& c) { return static_cast<const iges_bsplinecrv_126&>(*c); }

TEST(CurveTranslator, BSplineFieldsAndItsRange) {
    const KIVOBSpline3D cubic = spline(3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}});
    const iges_curveHandle c = written(mapped(new KIVOBSCurve3D(KIVOBSCurveDef3D(cubic))), Gk_Domain(0.25, 0.5));
    ASSERT_EQ(c->entity_id(), 126);
    const iges_bsplinecrv_126& b = as126(c);  // c holds it
    EXPECT_EQ(b.getIndex(), 4);
    EXPECT_EQ(b.getDegree(), 3);
    EXPECT_EQ(b.isPlanar(), 0);
    EXPECT_EQ(b.isClosed(), 0);
    // The flag is 1 for a polynomial curve, where all the weights are equal, and 0 for a rational
    // one.
    EXPECT_EQ(b.isRational(), 1);
    EXPECT_EQ(b.isPeriodic(), 0);
    // The getters hand out new arrays that the caller owns.
    const std::unique_ptr<double[]> knots(b.getKnots()), weights(b.getWeights());
    EXPECT_EQ(std::vector<double>(knots.get(), knots.get() + b.getNoKnots()),
              (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(weights[i], 1.0);
    // These are the ends of the whole spline, not the points at 0.25 and 0.5: a narrower domain
    // changes only the parameter range, while the knots and poles are written complete.
    EXPECT_EQ(b.getStartPoint(), iges_genpoint3(0, 0, 0));
    EXPECT_EQ(b.getEndPoint(), iges_genpoint3(4, 0, 0));
    EXPECT_EQ(b.getNormal(), iges_genpoint3(0, 0, 0));
    EXPECT_FALSE(b.get_xform());
    EXPECT_EQ(b.getStartParam(), 0.25);
    EXPECT_EQ(b.getEndParam(), 0.5);
    struct Range {
        double lo, hi, v0, v1;
    };
    // The request is cut to the knot range 0 to 1: -1 to 0.5 gives 0 to 0.5. One that lies wholly
    // outside, 3 to 4, falls back to the full range, and one that only touches the end, 1 to 3,
    // shrinks to the single value 1.
    for (const Range& r : {Range{-1, 2, 0, 1}, Range{3, 4, 0, 1}, Range{-1, 0.5, 0, 0.5}, Range{1, 3, 1, 1}}) {
        const iges_curveHandle w = written(mapped(new KIVOBSCurve3D(KIVOBSCurveDef3D(cubic))), Gk_Domain(r.lo, r.hi));
        EXPECT_EQ(w->getStartParam(), r.v0) << r.lo << " " << r.hi;
        EXPECT_EQ(w->getEndParam(), r.v1) << r.lo << " " << r.hi;
    }

    // Rational points come out Cartesian with their weights; weight 0 as
    // stored.
    KIVOPolygonWeight3D poly;
    poly.append(KIVOWeightPoint3D(KIVOPoint3D(0, 0, 0), 1.0, true));
    // With false the coordinates count as already multiplied by the weight, so (2, 4, 6) with
    // weight 2 is the point (1, 2, 3).
    poly.append(KIVOWeightPoint3D(KIVOPoint3D(2, 4, 6), 2.0, false));
    poly.append(KIVOWeightPoint3D(KIVOPoint3D(5, 0, 0), 1.0, true));
    const double k[] = {0, 0, 0, 1, 1, 1};
    const KIVOBSpline3D rational(Gk_Partition(2, k, 6, false), poly, false);
    const iges_curveHandle rw = written(mapped(new KIVOBSCurve3D(KIVOBSCurveDef3D(rational))), Gk_Domain(0, 1));
    const iges_bsplinecrv_126& r = as126(rw);
    EXPECT_EQ(r.isRational(), 0);
    const std::unique_ptr<iges_genpoint3[]> pts(r.getCtrlPoint());
    const std::unique_ptr<double[]> ws(r.getWeights());
    EXPECT_EQ(pts[1], iges_genpoint3(1, 2, 3));
    EXPECT_EQ(ws[1], 2.0);
}

TEST(CurveTranslator, PeriodicAndClosedFlags) {
    KIVOPolygonWeight3D poly;
    for (const KIVOPoint3D& q : {KIVOPoint3D(0, 0, 0), KIVOPoint3D(2, 0, 0), KIVOPoint3D(0, 2, 0), KIVOPoint3D(0, 0, 0)})
        poly.append(KIVOWeightPoint3D(q, 1.0, true));
    const double ends[] = {-1, 0, 1, 2, 3, 4};
    // Six knots at degree 1 leave the domain 0 to 3, with one knot beyond it at each end.
    const KIVOBSpline3D periodic(Gk_Partition(1, ends, 6, true), poly, true);
    ASSERT_TRUE(periodic.isPeriodic());
    const iges_curveHandle pw = written(mapped(new KIVOBSCurve3D(KIVOBSCurveDef3D(periodic))), Gk_Domain(-1, 5));
    const iges_bsplinecrv_126& p = as126(pw);
    EXPECT_EQ(p.isClosed(), 1);
    EXPECT_EQ(p.isPeriodic(), 1);
    // A periodic curve keeps the requested range even where it passes the domain, here -1 to 5;
    // the cut to the knot range applies to the others.
    EXPECT_EQ(p.getStartParam(), -1.0);
    EXPECT_EQ(p.getEndParam(), 5.0);
    const KIVOBSpline3D clamped(Gk_Partition(1, ends, 6, true), poly, false);
    const iges_curveHandle qw = written(mapped(new KIVOBSCurve3D(KIVOBSCurveDef3D(clamped))), Gk_Domain(0, 3));
    const iges_bsplinecrv_126& q = as126(qw);
    // The first and last points coincide here too, so the closed flag follows the periodic flag
    // and not the points.
    EXPECT_EQ(q.isClosed(), 0);
    EXPECT_EQ(q.isPeriodic(), 0);
}

// ---- Parameter-space curves ----

KIVOCurve2DHandle mapped2(KIVOBaseCurve2D* base, const Gk_LinMap& g = Gk_LinMap()) {
    return KIVOCurve2DHandle(new KIVOCurve2D(KIVOBaseCurve2DHandle(base), g));
}

// What the 2D curve writes over d under m.
iges_curveHandle writtenP(const KIVOCurve2DHandle& curve, const Gk_Domain& d, const Gk_BiLinMap& m = Gk_BiLinMap()) {
    // The map m takes the curve's plane to the surface's parameters. By default it changes
    // nothing.
    IGES_PCurveTranslator t(d, m);
    curve->traverse(&t);
    return t.getPCurve();
}

// A line and an ellipse are written as planar 126s over the domain, with no
// assertion; the abort check is still polled for each.
TEST(PCurveTranslator, LinesAndEllipsesAreWrittenAsPlanarBSplines) {
    Gk_ErrMgr::clearAsserts();
    Gk_ErrMgr::resetCheckAbortCount();
    // The flags are the opposite of those in the crossed map of the round trips, so both pairings
    // are covered.
    const Gk_BiLinMap m(Gk_LinMapExt(Gk_LinMap(2.0, 1.0), true), Gk_LinMapExt(Gk_LinMap(0.5, 0.0), false));
    const KIVOCurve2DHandle line = mapped2(new KIVOLine2D(KIVOPoint2D(0.25, 0.5), KIVOPoint2D(0.5, -0.25)));
    const iges_curveHandle l = writtenP(line, Gk_Domain(0.5, 2.0), m);
    ASSERT_TRUE(l);
    const iges_bsplinecrv_126& b = as126(l);
    EXPECT_EQ(b.isPlanar(), 1);
    EXPECT_EQ(b.getNormal(), iges_genpoint3(0, 0, 1));
    EXPECT_EQ(b.getDegree(), 1);
    EXPECT_EQ(b.isRational(), 1);  // PROP3: polynomial
    // The range stays as requested, 0.5 to 2, whereas the model-space line written as a spline is
    // moved to 0 to 1.
    EXPECT_EQ(b.getStartParam(), 0.5);
    EXPECT_EQ(b.getEndParam(), 2.0);
    const std::unique_ptr<iges_genpoint3[]> pts(b.getCtrlPoint());
    for (int i = 0; i < 2; ++i) {
        // At degree 1 the two poles are the end points, so each must equal the mapped point of the
        // line at that end of the domain.
        const KIVOPoint2D want = m.apply(line->eval(i == 0 ? 0.5 : 2.0, nullptr));
        EXPECT_NEAR(pts[i].x(), want.x(), 1e-15) << i;
        EXPECT_NEAR(pts[i].y(), want.y(), 1e-15) << i;
        EXPECT_EQ(pts[i].z(), 0.0) << i;
    }
    const iges_curveHandle e =
        writtenP(mapped2(new KIVOEllipse2D(KIVOPoint2D(0.5, 0.5), KIVOPoint2D(0.25, 0), KIVOPoint2D(0, 0.125))),
                 Gk_Domain(0.0, kPi), m);
    ASSERT_TRUE(e);
    const iges_bsplinecrv_126& q = as126(e);
    EXPECT_EQ(q.isPlanar(), 1);
    EXPECT_EQ(q.getDegree(), 2);
    // An ellipse needs weights, so the flag is 0 for rational.
    EXPECT_EQ(q.isRational(), 0);
    EXPECT_EQ(q.getStartParam(), 0.0);
    EXPECT_EQ(q.getEndParam(), kPi);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
    // One poll for each of the two curves.
    EXPECT_EQ(Gk_ErrMgr::checkAbortCount(), 2);
}

// A line over a domain that bounds no piece gives nothing, and no assertion.
TEST(PCurveTranslator, ALineWithoutABoundedPieceWritesNothing) {
    Gk_ErrMgr::clearAsserts();
    const KIVOCurve2DHandle line = mapped2(new KIVOLine2D(KIVOPoint2D(0, 0), KIVOPoint2D(1, 0)));
    // No domain at all, an unbounded one and one of no length. An ellipse would take the last as a
    // full turn, but a line has no natural length to fall back on.
    for (const Gk_Domain& d : {Gk_Domain(), Gk_Domain(Gk_Domain::Unbounded, 0.0, 0.0, Gk_Def::FuzzKnot),
                               Gk_Domain(0.5, 0.5)})
        EXPECT_FALSE(writtenP(line, d)) << d.low() << " " << d.high();
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
}

KIVOBSpline2D spline2(bool periodic) {
    KIVOPolygonWeight2D poly;
    for (const KIVOPoint2D& q : {KIVOPoint2D(0.1, 0.2), KIVOPoint2D(0.5, 0.9), KIVOPoint2D(0.9, 0.3), KIVOPoint2D(0.1, 0.2)})
        poly.append(KIVOWeightPoint2D(q, 1.0, true));
    // The outer knots -1 and 2 lie beyond the domain 0 to 1. In the plain, non-periodic form the
    // written knots begin at 0 and end at 1.
    const double k[] = {-1, 0, 0.25, 0.5, 1, 2};
    return KIVOBSpline2D(Gk_Partition(1, k, 6, true), poly, periodic);
}

TEST(PCurveTranslator, PlanarBSplineInTheSurfacesParameters) {
    const KIVOBSpline2D s = spline2(false);
    // The domain 2 to 5 lies wholly outside the spline's 0 to 1 and is still written as it is:
    // unlike the model-space translator, this one does not cut the range.
    IGES_PCurveTranslator t(Gk_Domain(2, 5), Gk_BiLinMap());
    KIVOBSCurve2D(KIVOBSCurveDef2D(s)).traverse(&t);
    ASSERT_TRUE(t.getPCurve());
    const iges_bsplinecrv_126& b = as126(t.getPCurve());
    EXPECT_EQ(b.isPlanar(), 1);
    EXPECT_EQ(b.isRational(), 1);
    EXPECT_EQ(b.isClosed(), 0);
    EXPECT_EQ(b.isPeriodic(), 0);
    EXPECT_EQ(b.getNormal(), iges_genpoint3(0, 0, 1));
    EXPECT_EQ(b.getStartParam(), 2.0);
    EXPECT_EQ(b.getEndParam(), 5.0);
    const std::unique_ptr<double[]> knots(b.getKnots());
    EXPECT_EQ(knots[0], 0.0);
    EXPECT_EQ(knots[b.getNoKnots() - 1], 1.0);
    const std::unique_ptr<iges_genpoint3[]> pts(b.getCtrlPoint());
    // Under the default map the poles pass through unchanged, with z set to 0.
    for (int i = 0; i < b.getIndex(); ++i) {
        const KIVOPoint2D q = s.controlPoint(i).GetCoords();
        EXPECT_EQ(pts[i], iges_genpoint3(q.x(), q.y(), 0.0)) << i;
    }
    IGES_PCurveTranslator periodic(Gk_Domain(0, 1), Gk_BiLinMap());
    KIVOBSCurve2D(KIVOBSCurveDef2D(spline2(true))).traverse(&periodic);
    EXPECT_EQ(as126(periodic.getPCurve()).isClosed(), 1);
    EXPECT_EQ(as126(periodic.getPCurve()).isPeriodic(), 1);
    // A second curve leaves its entity.
    const iges_curveHandle first = periodic.getPCurve();
    KIVOBSCurve2D(KIVOBSCurveDef2D(s)).traverse(&periodic);
    EXPECT_NE(periodic.getPCurve().get(), first.get());
}

// ---- Round trips: written, read back through the curve factory ----

TEST(CurveTranslatorRoundTrip, WrittenCurvesReadBackToTheSamePoints) {
    IGES_Def::current_status = 1;
    // The loop that adds reversed curves relies on places 1 to 3 holding ellipses, so a new case
    // belongs after them.
    std::vector<std::pair<KIVOCurve3DHandle, Gk_Domain>> cases;
    cases.emplace_back(mapped(new KIVOLine3D(KIVOPoint3D(1, 2, 3), KIVOPoint3D(2, -1, 0.5))), Gk_Domain(0.5, 2));
    cases.emplace_back(mapped(new KIVOEllipse3D(circle())), Gk_Domain(0, kPi / 2));
    cases.emplace_back(mapped(new KIVOEllipse3D(circle())), Gk_Domain(0.3, 0.3));
    cases.emplace_back(mapped(new KIVOEllipse3D(KIVOPoint3D(0, 1, 0), KIVOPoint3D(3, 0, 0), KIVOPoint3D(0, 0, 1))),
                       Gk_Domain(0.2, 2.5));
    cases.emplace_back(mapped(new KIVOBSCurve3D(KIVOBSCurveDef3D(
                           spline(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}, {5, 1, 2}})))),
                       Gk_Domain(0, 1));
    cases.emplace_back(
        mapped(new KIVOBSCurve3D(KIVOBSCurveDef3D(spline(2, {0, 0, 0, 1, 1, 1}, {{1, 0, 0}, {1, 1, 0, 0.7}, {0, 1, 0}})))),
        Gk_Domain(0, 1));
    // The map takes s to 2 s + 3, so the domain 3 to 5 is the piece with s from 0 to 1.
    cases.emplace_back(mapped(new KIVOLine3D(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 1, 0)), Gk_LinMap(2, 3)),
                       Gk_Domain(3, 5));
    cases.emplace_back(mapped(new KIVOBSCurve3D(KIVOBSCurveDef3D(
                                  spline(2, {0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {2, 0, 1}}))),
                              Gk_LinMap(2, 3)),
                       Gk_Domain(3, 5));
    const size_t plain = cases.size();
    for (size_t i = 1; i < 4; ++i) {
        // Built anew from the definition, because negating through the handle would also turn
        // round the case already in the list. The cast holds only for the ellipses at places 1 to
        // 3.
        KIVOCurve3DHandle r = mapped(new KIVOEllipse3D(static_cast<const KIVOEllipse3D&>(*cases[i].first->getBase()).definition()));
        r->negate();
        // The domain is negated along with the curve: 0 to pi/2 becomes -pi/2 to 0, the same piece
        // run backwards.
        cases.emplace_back(r, -cases[i].second);
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i < plain ? "case " + std::to_string(i) : "reversed " + std::to_string(i - plain + 1));
        const KIVOCurve3DHandle& curve = cases[i].first;
        const Gk_Domain d = cases[i].second;
        const iges_curveHandle entity = written(curve, d);
        ASSERT_TRUE(entity);
        KIVODynamicArray<iges_entityHandle> roots;
        roots.Add(iges_entityHandle(entity.get()));
        const std::string bytes = vandu_test::writtenFile(roots);
        // Reading needs status 0. The end of the loop sets 1 again for the next case, and after
        // the loop 0 is left for later tests.
        IGES_Def::current_status = 0;
        vandu_test::ScannedFile back(bytes);
        ASSERT_EQ(back.check(), 1);
        const iges_curveHandle read = get_new_iges_curve(lastOfType(*back, entity->entity_id()), *back);
        ASSERT_TRUE(read);
        const IGES_CurveTag t(read, false, false);
        ASSERT_TRUE(t.gkCurve);
        const Gk_Domain r = t.getDomain();
        // A domain of no length was written as a full circle, so the comparison has to cover 2 pi
        // and not 0.
        const double span = d.length() > Gk_Def::FuzzReal ? d.length() : 2 * kPi;
        // An ellipse that is no circle is written as rational arcs, whose
        // parameter is not the angle: the same points, met elsewhere.
        const KIVOEllipse3D* ellipse = dynamic_cast<const KIVOEllipse3D*>(curve->getBase().get());
        // True for all but real ellipses: a line or a B-spline gives a null cast, and a circle,
        // written as an arc, keeps its angle as parameter.
        const bool sameParameter =
            !ellipse || std::fabs(ellipse->definition().radiusRatio() - 1.0) < Gk_Def::FuzzPos;
        for (int j = 0; j <= 20; ++j) {
            const KIVOPoint3D want = curve->eval(d.low() + span * j / 20.0, nullptr);
            const KIVOPoint3D got = t.eval(r.low() + r.length() * j / 20.0, nullptr);
            // The ends must agree in every case. Between them a point of a true ellipse is
            // projected onto the source curve and has to lie on it.
            if (sameParameter || j == 0 || j == 20)
                EXPECT_LT(distance(got, want), 1e-6) << j;
            else
                EXPECT_LT(distance(curve->eval(curve->invert(got, nullptr), nullptr), got), 1e-6) << j;
        }
        IGES_Def::current_status = 1;
    }
    IGES_Def::current_status = 0;
}

// The file of one pcurve as its only root.
std::string fileOf(const iges_curveHandle& pcurve) {
    KIVODynamicArray<iges_entityHandle> roots;
    roots.Add(iges_entityHandle(pcurve.get()));
    // Switches to writing and leaves the status at reading, whatever it was before, so the result
    // can be scanned at once.
    IGES_Def::current_status = 1;
    const std::string bytes = vandu_test::writtenFile(roots);
    IGES_Def::current_status = 0;
    return bytes;
}

// A 2D B-spline written under a crossed map reads back, as a pcurve, to the
// map of its points.
TEST(CurveTranslatorRoundTrip, PCurveUnderACrossedMap) {
    const KIVOBSpline2D s = spline2(false);
    // Besides crossing, the maps scale by 2 with a shift of 1 and by -1, so a lost shift, sign or
    // swap would each move the points.
    const Gk_BiLinMap m(Gk_LinMapExt(Gk_LinMap(2.0, 1.0), false), Gk_LinMapExt(Gk_LinMap(-1.0, 0.0), true));
    IGES_PCurveTranslator t(s.domain(), m);
    KIVOBSCurve2D(KIVOBSCurveDef2D(s)).traverse(&t);
    vandu_test::ScannedFile back(fileOf(t.getPCurve()));
    ASSERT_EQ(back.check(), 1);
    IGES_PCurveTag p(get_new_iges_curve(lastOfType(*back, 126), *back));
    ASSERT_TRUE(p.getGkCurve());
    for (int j = 0; j <= 20; ++j) {
        const double u = j / 20.0;
        // The B-spline keeps its parameter, so both sides are taken at the same u. The read curve
        // is already in surface parameters; the source point still has to go through m.
        EXPECT_LT((p.eval(u, nullptr) - m.apply(s.eval(u))).Length(), 1e-9) << u;
    }
}

// 2D lines and ellipses, plain, under a parameter map and reversed, written
// through a crossed map and read back as pcurves over the written range: a
// line at the same parameters, an ellipse (rational arcs, whose parameter is
// not the angle) at its ends, every point on the mapped curve.
TEST(CurveTranslatorRoundTrip, PCurveLinesAndEllipsesReadBackOnTheCurve) {
    struct Case {
        const char* what;
        KIVOCurve2DHandle curve;
        Gk_Domain domain;
        Gk_Domain written;  // the range the piece is written over
        // Tells whether points between the ends are compared at equal parameters too.
        bool line;
    };
    // Each call makes a new object, since mapped2 takes ownership and the cases must not share a
    // base.
    const auto line = [] { return new KIVOLine2D(KIVOPoint2D(0.25, 0.5), KIVOPoint2D(0.5, -0.25)); };
    const auto circle = [] { return new KIVOEllipse2D(KIVOPoint2D(0.5, 0.5), KIVOPoint2D(0.25, 0), KIVOPoint2D(0, 0.25)); };
    const auto ellipse = [] {
        // The axes are perpendicular, as -0.015 + 0.015 = 0, with lengths in the ratio 2 to 1, so
        // this is far from a circle.
        return new KIVOEllipse2D(KIVOPoint2D(0.5, 0.4), KIVOPoint2D(0.3, 0.1), KIVOPoint2D(-0.05, 0.15));
    };
    const auto reversed = [](KIVOBaseCurve2D* base) {
        KIVOCurve2DHandle c = mapped2(base);
        c->negate();
        return c;
    };
    // The two ranges differ only where the domain is not one proper piece of a turn. No length or
    // no domain gives a full turn, and 3 pi is cut to 2 pi. Under 2s + 1 a full turn is twice as
    // long in t: from 1 to 1 + 4 pi.
    const std::vector<Case> cases = {
        {"line", mapped2(line()), Gk_Domain(0.5, 2), Gk_Domain(0.5, 2), true},
        {"line under 2s + 3", mapped2(line(), Gk_LinMap(2, 3)), Gk_Domain(3, 5), Gk_Domain(3, 5), true},
        {"reversed line", reversed(line()), Gk_Domain(-2, -0.5), Gk_Domain(-2, -0.5), true},
        {"quarter circle", mapped2(circle()), Gk_Domain(0, kPi / 2), Gk_Domain(0, kPi / 2), false},
        {"ellipse arc", mapped2(ellipse()), Gk_Domain(0.2, 2.5), Gk_Domain(0.2, 2.5), false},
        {"circle, domain of no length", mapped2(circle()), Gk_Domain(0.3, 0.3), Gk_Domain(0.3, 0.3 + 2 * kPi), false},
        {"circle, more than a turn", mapped2(circle()), Gk_Domain(0.5, 0.5 + 3 * kPi), Gk_Domain(0.5, 0.5 + 2 * kPi),
         false},
        {"ellipse, no domain", mapped2(ellipse(), Gk_LinMap(2, 1)), Gk_Domain(), Gk_Domain(1, 1 + 4 * kPi), false},
        {"reversed ellipse", reversed(ellipse()), Gk_Domain(-2.5, -0.2), Gk_Domain(-2.5, -0.2), false},
        {"ellipse under 2s + 1", mapped2(ellipse(), Gk_LinMap(2, 1)), Gk_Domain(1, 1 + kPi), Gk_Domain(1, 1 + kPi),
         false},
    };
    const Gk_BiLinMap m(Gk_LinMapExt(Gk_LinMap(2.0, 1.0), false), Gk_LinMapExt(Gk_LinMap(-1.0, 0.0), true));
    // Takes a point read from the file back to the plane of the source curve, where it can be
    // projected onto that curve.
    const Gk_BiLinMap back = m.inverse();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const iges_curveHandle entity = writtenP(c.curve, c.domain, m);
        ASSERT_TRUE(entity);
        EXPECT_EQ(entity->entity_id(), 126);
        vandu_test::ScannedFile file(fileOf(entity));
        ASSERT_EQ(file.check(), 1);
        IGES_PCurveTag p(get_new_iges_curve(lastOfType(*file, 126), *file));
        ASSERT_TRUE(p.getGkCurve());
        const Gk_Domain r = p.getDomain();
        // The range is checked first, because the samples below assume that equal fractions of
        // both ranges match at the ends.
        EXPECT_NEAR(r.low(), c.written.low(), 1e-12);
        EXPECT_NEAR(r.high(), c.written.high(), 1e-12);
        for (int j = 0; j <= 20; ++j) {
            // Steps through the expected written range, not the requested domain, which may be
            // empty or longer than a turn.
            const double t = c.written.low() + c.written.length() * j / 20.0;
            const KIVOPoint2D got = p.eval(r.low() + r.length() * j / 20.0, nullptr);
            if (c.line || j == 0 || j == 20) {
                EXPECT_LT((got - m.apply(c.curve->eval(t, nullptr))).Length(), 1e-9) << j;
            }
            const KIVOPoint2D onCurve = back.apply(got);
            // invert finds the nearest parameter and eval its point, so this is the distance to
            // the source curve. It holds for every kind of curve, whatever the parameters in
            // between.
            EXPECT_LT((c.curve->eval(c.curve->invert(onCurve, nullptr), nullptr) - onCurve).Length(), 1e-9) << j;
        }
    }
}

}  // namespace
