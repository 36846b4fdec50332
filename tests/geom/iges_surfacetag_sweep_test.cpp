// Surfaces of revolution 120 and tabulated cylinders 122 as kernel spun and
// swept surfaces (a straight tabulated cylinder as a plane), and the curve
// ends they are built from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rail_support.h"

#include "kivo/base/gk_def.h"
#include "kivo/kernel/kivo_curve_callback.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_dat_ent/iges_xform_124.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_geom/iges_surfacetag.h"

namespace {

// A full turn in radians: the default terminate angle of revsurf below and the v range expected of
// spun surfaces.
constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;

using rail_test::expectDomain;
using rail_test::expectNear;
using rail_test::line;
using rail_test::P;
using rail_test::quarterArc;
using rail_test::spline;

// A map takes a parameter t to scale · t + offset. In these tests it leads from the entity's
// parameters to the kernel's, so a scale of 5 sends v = 1 to 5.
void expectMap(const Gk_LinMap& m, double scale, double offset, const std::string& what = "") {
    EXPECT_NEAR(m.scale(), scale, 1e-12) << what;
    EXPECT_NEAR(m.offset(), offset, 1e-12) << what;
}

// Not a pure shift: it also makes a quarter turn about z first, sending (px, py, pz) to (x − py,
// px, pz + z). Expected values in the tests must include the turn.
iges_xform_124Handle shift(double x, double y, double z) { return rail_test::turnAndShift(x, y, z); }

iges_surfaceHandle tabcyl(const iges_curveHandle& directrix, const KIVOPoint3D& t,
                          const iges_xform_124Handle& xform = iges_xform_124Handle()) {
    return iges_surfaceHandle(new iges_tabcyl_122(directrix, iges_genpoint3(t.x(), t.y(), t.z()), xform));
}

// The angles are set on the object after construction, before the handle takes it over. Left out,
// they describe the full turn.
iges_surfaceHandle revsurf(const iges_curveHandle& axis, const iges_curveHandle& generatrix, double start = 0.0,
                           double end = kTwoPi, const iges_xform_124Handle& xform = iges_xform_124Handle()) {
    iges_revsurf_120* r = new iges_revsurf_120(axis, generatrix, xform);
    r->startAngle = start;
    r->terminateAngle = end;
    return iges_surfaceHandle(r);
}

// The tag must hold a surface of this kind: the pointer is dereferenced and the reference cast
// throws on a mismatch. Tests check isDefined or kind first. The returned reference belongs to the
// tag's surface and must not outlive it.
const Gk_Plane3Def& planeOf(const IGES_SurfaceTag& tag) {
    return dynamic_cast<const Gk_Plane3&>(*tag.gkSurface).definition();
}
const Gk_SweptSurface3Def& sweptOf(const IGES_SurfaceTag& tag) {
    return dynamic_cast<const Gk_SweptSurface3&>(*tag.gkSurface).definition();
}
const Gk_SpunSurface3Def& spunOf(const IGES_SurfaceTag& tag) {
    return dynamic_cast<const Gk_SpunSurface3&>(*tag.gkSurface).definition();
}
// Tells a profile stored as a B-spline from one kept in another curve class; a null handle answers
// false.
bool isBSplineBase(const KIVOBaseCurve3DHandle& c) { return dynamic_cast<const KIVOBSCurve3D*>(c.get()) != nullptr; }

// ---- Curve ends

TEST(CurveEnds, AreTheKernelCurvesEndsWithTheCurvesTransform) {
    const iges_xform_124Handle m = shift(1.0, 2.0, 3.0);
    const iges_curveHandle l = line(P(1, 0, 0), P(2, 0, 0), m.get());
    // (1, 0, 0) turned is (0, 1, 0), and shifted by (1, 2, 3) it is (1, 3, 3). The end (2, 0, 0)
    // becomes (1, 4, 3) in the same way.
    const iges_genpoint3 s = IGES_GeomUtil::findStartVertex(l);
    const iges_genpoint3 e = IGES_GeomUtil::findEndVertex(l);
    expectNear(P(s.x(), s.y(), s.z()), P(1, 3, 3), 1e-12, "start");
    expectNear(P(e.x(), e.y(), e.z()), P(1, 4, 3), 1e-12, "end");
    const iges_genpoint3 a = IGES_GeomUtil::findEndVertex(quarterArc());
    expectNear(P(a.x(), a.y(), a.z()), P(0, 1, 0), 1e-12, "arc end");
}

TEST(CurveEnds, WithoutKernelCurveAreTheDefaultPoint) {
    const KIVOPoint3D none;
    // Two ways to have no kernel curve: a null handle and a composite without members. Both must
    // give exactly a default-constructed point, hence the zero tolerance.
    for (const iges_curveHandle& c : {iges_curveHandle(), iges_curveHandle(new iges_compcur_102())}) {
        const iges_genpoint3 s = IGES_GeomUtil::findStartVertex(c);
        const iges_genpoint3 e = IGES_GeomUtil::findEndVertex(c);
        expectNear(P(s.x(), s.y(), s.z()), none, 0.0, "start");
        expectNear(P(e.x(), e.y(), e.z()), none, 0.0, "end");
    }
}

// ---- Straight directrix

TEST(SurfaceTagSweep, LineOrDegreeOneSplineWithTwoPoles) {
    // An empty tag is enough, as the question concerns only the curve passed in.
    IGES_SurfaceTag tag;
    EXPECT_TRUE(tag.isLineOrDeg1Spline(line(P(0, 0, 0), P(1, 0, 0))));
    EXPECT_TRUE(tag.isLineOrDeg1Spline(spline(1, {P(0, 0, 0), P(1, 0, 0)})));
    // Degree one alone does not suffice: a third pole may put a corner in the curve, and a plane
    // could not follow it.
    EXPECT_FALSE(tag.isLineOrDeg1Spline(spline(1, {P(0, 0, 0), P(1, 0, 0), P(2, 1, 0)})));
    EXPECT_FALSE(tag.isLineOrDeg1Spline(spline(2, {P(0, 0, 0), P(1, 0, 0), P(2, 1, 0)})));
    EXPECT_FALSE(tag.isLineOrDeg1Spline(quarterArc()));
    EXPECT_FALSE(tag.isLineOrDeg1Spline(iges_curveHandle()));
}

TEST(SurfaceTagSweep, StraightDirectrixBecomesAPlaneEvenWithoutSimplify) {
    IGES_SurfaceTag tag(tabcyl(line(P(0, 0, 0), P(1, 0, 0)), P(0, 0, 2)), false);
    ASSERT_TRUE(tag.isDefined());
    // The tag was built with simplify false, yet the flag reads true afterwards: a straight
    // directrix switches it on.
    EXPECT_TRUE(tag.simplify);
    EXPECT_EQ(tag.kind, 1);
    const Gk_Plane3Def& plane = planeOf(tag);
    expectNear(plane.origin(), P(0, 0, 0), 1e-12, "origin");
    expectNear(plane.uDirection(), P(1, 0, 0), 1e-12, "u");
    // The directions keep their lengths. Since v is (0, 0, 2) and not a unit vector, the span [0,
    // 1] already covers the full height and the maps can stay the identity.
    expectNear(plane.vDirection(), P(0, 0, 2), 1e-12, "v");
    expectDomain(tag.span.uDomain(), 0.0, 1.0, "u span");
    expectDomain(tag.span.vDomain(), 0.0, 1.0, "v span");
    expectMap(tag.uMap, 1.0, 0.0, "uMap");
    expectMap(tag.vMap, 1.0, 0.0, "vMap");
}

TEST(SurfaceTagSweep, ParallelGeneratrixGivesTheSweptDefinitionOverASplineProfile) {
    // The generatrix from (0, 0, 0) to (3, 0, 0) is parallel to the line, so the two directions
    // span no plane.
    IGES_SurfaceTag tag(tabcyl(line(P(0, 0, 0), P(1, 0, 0)), P(3, 0, 0)), true);
    // No plane; the swept surface follows. A line swept along itself has no
    // area, so the kernel finds it undefined and the tag keeps none.
    EXPECT_FALSE(tag.isDefined());
    EXPECT_EQ(tag.kind, 0);
    // The reader can still be asked directly. It returns the definition that the kernel turned
    // down, with the unit direction and with the length 3 in vMap and the v span.
    const Gk_SweptSurface3Def swept = tag.getSweptSurface(nullptr);
    expectNear(swept.direction(), P(1, 0, 0), 1e-12, "direction");
    EXPECT_TRUE(isBSplineBase(swept.profile()));
    expectMap(tag.vMap, 3.0, 0.0, "vMap");
    expectMap(tag.uMap, 1.0, 0.0, "uMap");
    expectDomain(tag.span.vDomain(), 0.0, 3.0, "v span");
    expectDomain(tag.span.uDomain(), 0.0, 1.0, "u span");
}

TEST(SurfaceTagSweep, LineDirectrixThatIsNoPlaneIsSweptAsASpline) {
    // A degree-1 spline of three poles is no plane; a line member of the
    // same shape through a 124 that collapses nothing is one: so the line
    // case is read through the reader directly, under a skew generatrix.
    IGES_SurfaceTag tag(tabcyl(line(P(0, 0, 0), P(1, 0, 0)), P(0, 0, 2)), false);
    // The tag itself has become a plane; calling the reader directly still yields the swept form,
    // whose direction is the unit vector (0, 0, 1) where the plane kept (0, 0, 2).
    const Gk_SweptSurface3Def swept = tag.getSweptSurface(nullptr);
    EXPECT_TRUE(isBSplineBase(swept.profile()));
    expectNear(swept.direction(), P(0, 0, 1), 1e-12, "direction");
}

TEST(SurfaceTagSweep, OnlyATwoPoleDegreeOneSplineIsAPlane) {
    struct Case {
        int degree;
        std::vector<KIVOPoint3D> poles;
        int kind;
    };
    // In the second case the middle pole lies on the straight line between the others, yet the
    // result is a swept surface: the number of poles decides, not the shape.
    const Case cases[] = {{1, {P(0, 0, 0), P(1, 0, 0)}, 1},
                          {1, {P(0, 0, 0), P(0.5, 0, 0), P(1, 0, 0)}, 9},
                          {2, {P(0, 0, 0), P(0.5, 0.2, 0), P(1, 0, 0)}, 9}};
    for (const Case& c : cases) {
        IGES_SurfaceTag tag(tabcyl(spline(c.degree, c.poles), P(0, 0, 2)), false);
        EXPECT_EQ(tag.kind, c.kind) << "degree " << c.degree << ", " << c.poles.size() << " poles";
        EXPECT_TRUE(tag.isDefined());
    }
}

TEST(SurfaceTagSweep, ArcDirectrixIsSweptAlongTheUnitGeneratrix) {
    // The arc starts at (1, 0, 0), so the generatrix to (1, 0, 5) is (0, 0, 5). Measured from the
    // origin it would be slanted.
    IGES_SurfaceTag tag(tabcyl(quarterArc(), P(1, 0, 5)), true);
    ASSERT_TRUE(tag.isDefined());
    EXPECT_EQ(tag.kind, 9);
    expectNear(sweptOf(tag).direction(), P(0, 0, 1), 1e-12, "direction");
    expectMap(tag.vMap, 5.0, 0.0, "vMap");
    // The entity's parameters run from 0 to 1, the kernel arc's over its angle. The scale π/2
    // takes u = 1 to the end of the quarter.
    expectMap(tag.uMap, Gk_Def::KIVOPI / 2.0, 0.0, "uMap");
    expectDomain(tag.span.uDomain(), 0.0, Gk_Def::KIVOPI / 2.0, "u span");
    expectDomain(tag.span.vDomain(), 0.0, 5.0, "v span");
    // The entity's (1, 1) is the kernel's (π/2, 5).
    expectNear(tag.eval(KIVOPoint2D(tag.uMap.scale(), tag.vMap.scale()), nullptr), P(0, 1, 5), 1e-9, "corner");
}

TEST(SurfaceTagSweep, OwnTransformMovesTheSurfaceNotSpanOrMaps) {
    const iges_xform_124Handle m = shift(10.0, 0.0, 0.0);
    // The same cylinder with and without the transform; the span and maps expected of the moved
    // one are those of the unmoved shape.
    IGES_SurfaceTag plain(tabcyl(line(P(0, 0, 0), P(1, 0, 0)), P(0, 0, 2)), false);
    IGES_SurfaceTag moved(tabcyl(line(P(0, 0, 0), P(1, 0, 0)), P(0, 0, 2), m), false);
    ASSERT_EQ(moved.kind, 1);
    expectNear(planeOf(moved).origin(), P(10, 0, 0), 1e-12, "plane origin");
    // Directions are turned but not shifted: (1, 0, 0) becomes (0, 1, 0), while the origin moves
    // to (10, 0, 0).
    expectNear(planeOf(moved).uDirection(), P(0, 1, 0), 1e-12, "plane u");
    expectDomain(moved.span.uDomain(), 0.0, 1.0);

    IGES_SurfaceTag swept(tabcyl(quarterArc(), P(1, 0, 5), m), true);
    ASSERT_EQ(swept.kind, 9);
    // A turn and a shift change no length, so the length 5 and the angle π/2 stay as they are
    // without a transform.
    expectMap(swept.vMap, 5.0, 0.0, "vMap");
    expectMap(swept.uMap, Gk_Def::KIVOPI / 2.0, 0.0, "uMap");
    expectDomain(swept.span.vDomain(), 0.0, 5.0);
    // (1, 0, 0) turned to (0, 1, 0) and shifted by 10 in x.
    expectNear(swept.eval(KIVOPoint2D(0.0, 0.0), nullptr), P(10, 1, 0), 1e-9, "start");
    expectNear(swept.eval(KIVOPoint2D(0.0, 5.0), nullptr), P(10, 1, 5), 1e-9, "top");
}

TEST(SurfaceTagSweep, ZeroGeneratrixOrNoDirectrixCurveGivesNoSurface) {
    // The terminate point is the arc's own start (1, 0, 0), so the generatrix has length zero.
    IGES_SurfaceTag zero(tabcyl(quarterArc(), P(1, 0, 0)), true);
    EXPECT_FALSE(zero.isDefined());
    EXPECT_EQ(zero.kind, 0);
    // A composite directrix reaches the whole-entity reader only when the
    // split did not take it; its curve tag builds no curve.
    iges_compcur_102* composite = new iges_compcur_102();
    composite->addCurve(line(P(0, 0, 0), P(1, 0, 0)));
    IGES_SurfaceTag none(tabcyl(iges_curveHandle(composite), P(0, 0, 1)), true);
    EXPECT_FALSE(none.isDefined());
    EXPECT_EQ(none.kind, 0);
    // With no directrix curve there is no u range to take over, so the u span stays empty.
    EXPECT_TRUE(none.span.uDomain().isEmpty());
}

TEST(SurfaceTagSweep, ReadersOfAnotherCodeAnswerTheEmptyDefinition) {
    IGES_SurfaceTag rev(revsurf(line(P(0, 0, 0), P(0, 0, 1)), line(P(1, 0, 0), P(1, 0, 1))), false);
    // Asked for the wrong kind of surface, a reader answers with a definition without a profile
    // rather than failing, so a caller can test the profile.
    EXPECT_FALSE(rev.getSweptSurface(nullptr).profile());
    EXPECT_FALSE(rev.simplifySweep());
    IGES_SurfaceTag tab(tabcyl(quarterArc(), P(1, 0, 5)), false);
    EXPECT_FALSE(tab.getSpunSurface(nullptr).profile());
    IGES_SurfaceTag empty;
    EXPECT_FALSE(empty.simplifySurface());
}

// ---- Surfaces of revolution

TEST(SurfaceTagSpun, LineGeneratrixIsSpunAsASplineAboutTheAxisLine) {
    // The axis is drawn downwards on purpose, from z = 5 to z = 0, so that its start and its sense
    // both show in the result.
    IGES_SurfaceTag tag(revsurf(line(P(0, 0, 5), P(0, 0, 0)), line(P(2, 0, 0), P(2, 0, 3))), false);
    ASSERT_TRUE(tag.isDefined());
    EXPECT_EQ(tag.kind, 7);
    const Gk_SpunSurface3Def& spun = spunOf(tag);
    expectNear(spun.axisPoint(), P(0, 0, 5), 1e-12, "axis point");
    // End minus start of the axis line, (0, 0, 0) − (0, 0, 5), not brought to unit length.
    expectNear(spun.axisDirection(), P(0, 0, -5), 1e-12, "axis direction");
    EXPECT_TRUE(isBSplineBase(spun.profile()));
    expectDomain(tag.span.uDomain(), 0.0, 1.0, "u span");
    // v is the turning angle in radians, so the map is the identity and nothing is scaled to [0,
    // 1].
    expectDomain(tag.span.vDomain(), 0.0, kTwoPi, "v span");
    expectMap(tag.uMap, 1.0, 0.0);
    expectMap(tag.vMap, 1.0, 0.0);
    // Every sampled point lies at the generatrix point's distance from the
    // axis, at its height.
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 8; ++j) {
            // u goes in steps of a quarter and v in steps of 45°. At u = 0.25 the height must be
            // 0.75, and the radius is 2 everywhere because the generatrix is parallel to the axis.
            const double u = i / 4.0, v = j * kTwoPi / 8.0;
            const KIVOPoint3D p = tag.eval(KIVOPoint2D(u, v), nullptr);
            EXPECT_NEAR(std::hypot(p.x(), p.y()), 2.0, 1e-9);
            EXPECT_NEAR(p.z(), 3.0 * u, 1e-9);
        }
}

TEST(SurfaceTagSpun, ArcGeneratrixKeepsItsKernelCurveAndAnglesPlayNoPart) {
    const iges_curveHandle axis = line(P(0, -5, 0), P(0, 5, 0));
    IGES_SurfaceTag full(revsurf(axis, quarterArc()), false);
    // A section from 0.5 to 1.5 rad. The tag ignores these angles, so it has to match the full
    // turn.
    IGES_SurfaceTag part(revsurf(axis, quarterArc(), 0.5, 1.5), false);
    ASSERT_TRUE(full.isDefined());
    ASSERT_TRUE(part.isDefined());
    // Only the line is turned into a spline; the arc stays an arc, and its u range is therefore
    // the angle 0 to π/2.
    EXPECT_FALSE(isBSplineBase(spunOf(full).profile()));
    for (const IGES_SurfaceTag* t : {&full, &part}) {
        expectDomain(t->span.uDomain(), 0.0, Gk_Def::KIVOPI / 2.0);
        expectDomain(t->span.vDomain(), 0.0, kTwoPi);
    }
    // 0.0 and 4.0 lie outside the section, 1.0 inside. Equality at 0.0 also shows that the start
    // angle is not added to v.
    for (double v : {0.0, 1.0, 4.0})
        expectNear(part.eval(KIVOPoint2D(0.3, v), nullptr), full.eval(KIVOPoint2D(0.3, v), nullptr), 1e-12);
}

TEST(SurfaceTagSpun, OwnTransformMovesTheDefinition) {
    const iges_xform_124Handle m = shift(0.0, 0.0, 7.0);
    IGES_SurfaceTag tag(
        revsurf(line(P(0, 0, 0), P(0, 0, 1)), line(P(2, 0, 0), P(2, 0, 3)), 0.0, kTwoPi, m), false);
    ASSERT_TRUE(tag.isDefined());
    // The axis start at the origin is lifted to (0, 0, 7). The generatrix start (2, 0, 0) is also
    // turned, which gives (0, 2, 7) in the next check.
    expectNear(spunOf(tag).axisPoint(), P(0, 0, 7), 1e-12);
    expectNear(tag.eval(KIVOPoint2D(0.0, 0.0), nullptr), P(0, 2, 7), 1e-9);
    expectDomain(tag.span.vDomain(), 0.0, kTwoPi);
}

TEST(SurfaceTagSpun, MirrorMovesEveryPointOfTheEntitysParameters) {
    // x mirrored, across the axis: the turning sense flips with it.
    const double rows[3][4] = {{-1.0, 0.0, 0.0, 1.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}};
    const iges_xform_124Handle mirror(new iges_xform_124(rows));
    const iges_curveHandle axis = line(P(0, 0, 0), P(0, 0, 1));
    // The slanted line changes both radius and height with u, from 2 at z = 0 to 1 at z = 3, so a
    // wrong u cannot pass unnoticed.
    const iges_curveHandle generatrix = line(P(2, 0, 0), P(1, 0, 3));
    IGES_SurfaceTag plain(revsurf(axis, generatrix), false);
    IGES_SurfaceTag mirrored(revsurf(axis, generatrix, 0.0, kTwoPi, mirror), false);
    ASSERT_TRUE(plain.isDefined());
    ASSERT_TRUE(mirrored.isDefined());
    // At v = 0 the turning sense has no effect. The other angles have a non-zero sine, so a
    // surface turning the wrong way would give y the wrong sign.
    for (double u : {0.0, 0.5, 1.0})
        for (double v : {0.0, 1.0, 2.5, 4.0}) {
            // Each tag goes through its own parameter map. The comparison is between equal
            // parameters of the entity, and the kernel parameters behind them may differ between
            // the two tags.
            const KIVOPoint3D p = plain.eval(plain.getParamMap()(KIVOPoint2D(u, v)), nullptr);
            // The mirror matrix gives x' = 1 − x, so the generatrix start (2, 0, 0) must appear at
            // (−1, 0, 0).
            expectNear(mirrored.eval(mirrored.getParamMap()(KIVOPoint2D(u, v)), nullptr), P(1.0 - p.x(), p.y(), p.z()),
                       1e-9, "(" + std::to_string(u) + ", " + std::to_string(v) + ")");
        }
}

TEST(SurfaceTagSpun, AxisWithCoincidentEndsGivesNoSurface) {
    // The control case: with its ends apart, the same axis does give a surface, so the failure
    // below comes from the collapse alone.
    IGES_SurfaceTag tag(revsurf(line(P(0, -5, 0), P(0, 5, 0)), quarterArc()), false);
    ASSERT_TRUE(tag.isDefined());
    // The axis made to collapse after reading.
    iges_line_110* axis = new iges_line_110(iges_genpoint3(0, -5, 0), iges_genpoint3(0, 5, 0), nullptr);
    // Moving the end onto the start leaves an axis direction of (0, 0, 0), about which nothing can
    // be turned.
    axis->setEndPoint(iges_genpoint3(0, -5, 0));
    IGES_SurfaceTag collapsed(revsurf(iges_curveHandle(axis), quarterArc()), false);
    EXPECT_FALSE(collapsed.isDefined());
    EXPECT_EQ(collapsed.kind, 0);
}

// Adds nothing to its base class and keeps no count; it only supplies a callback object whose
// address can be passed.
class CountingCallback : public KIVOCurveCallback3D {};

TEST(SurfaceTagSpun, CallbackArgumentChangesNothing) {
    IGES_SurfaceTag tag(revsurf(line(P(0, 0, 0), P(0, 0, 1)), line(P(2, 0, 0), P(2, 0, 3))), false);
    CountingCallback cb;
    // The definition is read twice from the same tag, once with a callback and once with null, and
    // compared at zero tolerance. Besides the missing influence of the callback, this shows that
    // reading repeatedly gives the same answer.
    const Gk_SpunSurface3Def with = tag.getSpunSurface(&cb);
    const Gk_SpunSurface3Def without = tag.getSpunSurface(nullptr);
    expectNear(with.axisDirection(), without.axisDirection(), 0.0);
    expectNear(with.axisPoint(), without.axisPoint(), 0.0);
    EXPECT_EQ(with.profileDomain().low(), without.profileDomain().low());
    IGES_SurfaceTag tab(tabcyl(quarterArc(), P(1, 0, 5)), true);
    // The same check for the swept reader, limited to the direction.
    expectNear(tab.getSweptSurface(&cb).direction(), tab.getSweptSurface(nullptr).direction(), 0.0);
}

}  // namespace
