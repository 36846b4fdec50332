// Spun, swept and offset surfaces: parametrisation, derivatives, inversion,
// motions (a mirror keeps the parameters), ranges and poles.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel_surface_util.h"

using namespace kernel_test;

namespace {

// Builds small surfaces whose points have a closed form and compares eval with that form before
// turning to the general checks. Those checks rest on eval: derivatives are set against
// differences of it, and invert is given points it made or points off the surface. The factory
// functions make new objects at each call, so the tests share no changing state. On spun and swept
// surfaces u runs along the profile and v along the motion, so the full turn below stands for v on
// the first and for u on the ellipse sweep.
const Gk_Domain kTurn(0.0, 2 * kPi);

// Eight knots at degree 3 call for exactly four points (8 − 3 − 1 = 4). The fourfold end knots
// make the curve start at the first point and end at the last.
KIVOBaseCurve3DHandle bsplineProfile(std::initializer_list<KIVOPoint3D> points) {
    KIVOBSplineDef3D def(fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}), poles3(points), false);
    return KIVOBaseCurve3DHandle(new KIVOBSCurve3D(KIVOBSCurveDef3D(def)));
}

// A cubic profile in the half-plane y = 0, x > 0, turned about the z axis
// (given with length 2).
Gk_SpunSurface3 planarSpun() {
    // The x of the control points stays within 1 to 2.5, so the curve cannot touch the axis and
    // the surface has no pole.
    KIVOBaseCurve3DHandle profile = bsplineProfile({{1, 0, 0}, {2, 0, 1}, {1.5, 0, 2}, {2.5, 0, 3}});
    return Gk_SpunSurface3(Gk_SpunSurface3Def(profile, {0, 0, 0}, {0, 0, 2}, Gk_Domain(0.0, 1.0)));
}

// A profile that leaves the half-plane, about a tilted axis.
Gk_SpunSurface3 twistedSpun() {
    KIVOBaseCurve3DHandle profile = bsplineProfile({{2, 0.5, 0}, {3, -0.3, 1}, {2.5, 1.0, 2}, {3.5, 0.2, 3}});
    return Gk_SpunSurface3(Gk_SpunSurface3Def(profile, {0.5, 0.5, 0}, {0.1, -0.2, 1}, Gk_Domain(0.0, 1.0)));
}

// The direction is neither a unit vector nor square to the plane of the ellipse, so a mix-up of v
// with length, or of the direction with the normal, would show.
Gk_SweptSurface3 ellipseSwept() {
    KIVOBaseCurve3DHandle profile(new KIVOEllipse3D(KIVOPoint3D(0, 0, 0), KIVOPoint3D(2, 0, 0), KIVOPoint3D(0, 1, 0.3)));
    return Gk_SweptSurface3(Gk_SweptSurface3Def(profile, {0.3, 0.2, 2}));
}

// Radius 2 about the z axis, with u as the height z. A positive offset distance leads outwards.
Gk_BaseSurface3Handle readerCylinder() {
    return Gk_BaseSurface3Handle(
        new Gk_Cone3(Gk_Cone3Def(KIVOEllipseDef3D({0, 0, 0}, {-2, 0, 0}, {0, 2, 0}), 1.0, 0.0, 1.0)));
}

}  // namespace

TEST(SweptSurface, SpunTurnsTheProfileAboutTheAxis) {
    Gk_SpunSurface3 s = planarSpun();
    const KIVOBaseCurve3DHandle& profile = s.definition().profile();
    for (double u : {0.0, 0.3, 1.0})
        for (double v : {0.0, 1.0, 4.5}) {
            KIVOPoint3D P = profile->eval(u, nullptr);
            // At u = 0 the profile point is (1, 0, 0), so v = 1 must give (cos 1, sin 1, 0). The
            // axis of length 2 must not scale z.
            KIVOPoint3D expected(P.x() * std::cos(v), P.x() * std::sin(v), P.z());
            EXPECT_LE((s.eval(KIVOPoint2D(u, v), nullptr) - expected).Length(), 1e-14);
        }
    EXPECT_TRUE(s.uPrincipalRange().isBounded());
    EXPECT_TRUE(s.uPrincipalRange().isSame(Gk_Domain(0.0, 1.0)));
    EXPECT_TRUE(s.vPrincipalRange().isPeriodic());
    EXPECT_TRUE(s.vPrincipalRange().isSame(kTurn));
    EXPECT_EQ(s.getPoles().Count(), 0);
    EXPECT_TRUE(s.isDefined());
    EXPECT_FALSE(s.isAnalytic());
    expectDerivativesMatch(s, Gk_Domain(0, 1), kTurn);
    expectInversionRoundTrip(s, Gk_Domain(0, 1), kTurn);
    // The first point lies on the axis, where every v is equally near; the check compares distance
    // and orthogonality, not parameters, so any of them passes. New points need a foot inside 0 <
    // u < 1, since at a profile end the residual need not be orthogonal to the u derivative.
    const KIVOPoint3D off[] = {{0, 0, 1}, {3, 1, 1.5}, {-1, -1, 0.2}, {0.5, 2.5, 2.8}, {2, -2, 1}};
    expectTrueProjection(s, Gk_Domain(0, 1), kTurn, off, 5);

    Gk_SpunSurface3 t = twistedSpun();
    expectDerivativesMatch(t, Gk_Domain(0, 1), kTurn);
    expectInversionRoundTrip(t, Gk_Domain(0, 1), kTurn);
    const KIVOPoint3D off2[] = {{1, 1, 1}, {4, 0, 2}, {-2, 1, 0.5}};
    expectTrueProjection(t, Gk_Domain(0, 1), kTurn, off2, 3);
}

TEST(SweptSurface, SpunPolesAtProfileEndsOnTheAxis) {
    KIVOBaseCurve3DHandle line(new KIVOLine3D(KIVOPoint3D(0, 0, 1), KIVOPoint3D(1, 0, 1)));
    Gk_SpunSurface3 cone(Gk_SpunSurface3Def(line, {0, 0, 0}, {0, 0, 1}, Gk_Domain(0.0, 1.0)));
    KIVODynamicArray<Gk_Pole> poles = cone.getPoles();
    ASSERT_EQ(poles.Count(), 1);
    EXPECT_EQ(poles[0].d, 0);
    // The profile meets the axis at its start, so the pole lies at u = 0.
    EXPECT_EQ(poles[0].p.x(), 0.0);
    // Still defined: the surface has area away from the pole.
    EXPECT_TRUE(cone.isDefined());
    // An empty definition is undefined and traverses nothing.
    Gk_SpunSurface3 empty((Gk_SpunSurface3Def()));
    // The extra parentheses in the declaration above make it a variable; without them it would
    // declare a function.
    EXPECT_FALSE(empty.isDefined());
    EXPECT_EQ(empty.eval(KIVOPoint2D(0.5, 0.5), nullptr), KIVOPoint3D());
    EXPECT_EQ(empty.invert(KIVOPoint3D(1, 1, 1), nullptr), KIVOPoint2D());
    EXPECT_TRUE(empty.uPrincipalRange().isEmpty());
    Gk_SurfaceCallback3 cb;
    EXPECT_FALSE(empty.traverse(&cb));
    // A zero axis is degenerate but finite.
    Gk_SpunSurface3 flat(Gk_SpunSurface3Def(line, {0, 0, 0}, {0, 0, 0}, Gk_Domain(0.0, 1.0)));
    EXPECT_FALSE(flat.isDefined());
    // An axis without length cannot be normalised, yet no NaN may come out of the inversion.
    EXPECT_TRUE(flat.invert(KIVOPoint3D(1, 2, 3), nullptr).isFinite());
}

TEST(SweptSurface, SweptMovesTheProfileAlongTheDirection) {
    Gk_SweptSurface3 s = ellipseSwept();
    const Gk_SweptSurface3Def& d = s.definition();
    for (double u : {0.0, 2.0, 5.0})
        for (double v : {-1.0, 0.0, 2.5}) {
            // v counts multiples of the direction as given: v = 2.5 moves the profile by (0.75,
            // 0.5, 5).
            KIVOPoint3D expected = d.profile()->eval(u, nullptr) + d.direction() * v;
            EXPECT_LE((s.eval(KIVOPoint2D(u, v), nullptr) - expected).Length(), 1e-14);
        }
    EXPECT_TRUE(s.uPrincipalRange().isPeriodic());
    EXPECT_TRUE(s.vPrincipalRange().isUnbounded());
    EXPECT_EQ(s.getPoles().Count(), 0);
    expectDerivativesMatch(s, kTurn, Gk_Domain(-1, 2));
    expectInversionRoundTrip(s, kTurn, Gk_Domain(-1, 2));
    const KIVOPoint3D off[] = {{0, 0, 0}, {3, 1, 1}, {-1, 2, 4}, {0.5, -1.5, -1}};
    // v is unbounded, so the comparison grid needs a finite window. The window does not limit the
    // inversion.
    expectTrueProjection(s, kTurn, Gk_Domain(-3, 5), off, 4);
    // A line profile has no finite range: inversion still projects.
    KIVOBaseCurve3DHandle line(new KIVOLine3D(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 0, 0)));
    Gk_SweptSurface3 plane(Gk_SweptSurface3Def(line, {0, 1, 1}));
    // Here S(u, v) = (u, v, v), so the point lies on the plane at u = 7, v = 2.
    KIVOPoint2D uv = plane.invert(KIVOPoint3D(7, 2, 2), nullptr);
    EXPECT_NEAR(uv.x(), 7.0, 1e-9);
    EXPECT_NEAR(uv.y(), 2.0, 1e-9);
}

TEST(SweptSurface, OffsetOfACylinderIsACylinder) {
    Gk_OffsetSurface3 off(Gk_OffsetSurface3Def(readerCylinder(), 1.0));
    EXPECT_TRUE(off.isDefined());
    for (int k = 0; k < 20; ++k) {
        KIVOPoint2D p = spreadParameter(Gk_Domain(-1, 2), kTurn, k, 20);
        KIVOPoint3D q = off.eval(p, nullptr);
        // Base radius 2 plus distance 1.
        EXPECT_NEAR(std::hypot(q.x(), q.y()), 3.0, 1e-14);
        EXPECT_NEAR(q.z(), p.x(), 1e-14);
    }
    EXPECT_TRUE(off.uPrincipalRange().isUnbounded());
    EXPECT_TRUE(off.vPrincipalRange().isPeriodic());
    expectDerivativesMatch(off, Gk_Domain(-1, 2), kTurn);
    expectInversionRoundTrip(off, Gk_Domain(-1, 2), kTurn);
    // An offset sphere takes its poles from the base, with a finite normal
    // at them.
    Gk_BaseSurface3Handle sphere(new Gk_Ellipsoid3(Gk_Ellipsoid3Def({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2})));
    Gk_OffsetSurface3 ball(Gk_OffsetSurface3Def(sphere, 0.5));
    EXPECT_EQ(ball.getPoles().Count(), 2);
    // At v = π/2 all u meet in one point and the u derivative vanishes, so the cross product gives
    // no normal there. Hence the tolerance is far wider than at the ordinary point below.
    EXPECT_LE((ball.eval(KIVOPoint2D(1.0, kPi / 2), nullptr) - KIVOPoint3D(0, 0, 2.5)).Length(), 1e-6);
    EXPECT_NEAR(ball.eval(KIVOPoint2D(1.0, 0.3), nullptr).Length(), 2.5, 1e-14);
    // No base: undefined.
    Gk_OffsetSurface3 none((Gk_OffsetSurface3Def()));
    EXPECT_FALSE(none.isDefined());
    EXPECT_EQ(none.eval(KIVOPoint2D(0, 0), nullptr), KIVOPoint3D());
}

TEST(SweptSurface, MotionsKeepTheParameters) {
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirror" : "rotation");
        KIVOMorph3D m = testMotion(mirror);
        expectMotionKeepsParameters(planarSpun(), m, Gk_Domain(0, 1), kTurn);
        expectMotionKeepsParameters(twistedSpun(), m, Gk_Domain(0, 1), kTurn);
        expectMotionKeepsParameters(ellipseSwept(), m, kTurn, Gk_Domain(-1, 2));
        Gk_OffsetSurface3 off(Gk_OffsetSurface3Def(readerCylinder(), 1.0));
        // The distance has to scale with the motion and, under the mirror, change sign, or the
        // moved surface would lie on the wrong side of its base.
        expectMotionKeepsParameters(off, m, Gk_Domain(-1, 2), kTurn, false, 1e-11);
    }
    // The mirror turns the spun direction over and the offset distance.
    Gk_SpunSurface3Def spun = planarSpun().definition();
    KIVOPoint3D before = spun.profile()->eval(0.5, nullptr);
    // This second handle keeps the original profile within reach after apply gives the definition
    // another one.
    KIVOBaseCurve3DHandle shared = spun.profile();
    spun.apply(testMotion(true));
    // A mirror reverses the sense of rotation. With the axis merely carried along, the point at v
    // would land at −v, so the axis must point against its mirrored image.
    EXPECT_LT(spun.axisDirection().dot(testMotion(true).Transform(KIVOPoint3D(0, 0, 2), true)), 0.0);
    // The profile was cloned, not moved.
    EXPECT_NE(spun.profile(), shared);
    EXPECT_EQ(shared->eval(0.5, nullptr), before);
    Gk_OffsetSurface3Def off(readerCylinder(), 1.0);
    off.apply(testMotion(true));
    // 1.0 scaled by 1.5 and negated by the mirror.
    EXPECT_NEAR(off.distance(), -1.5, 1e-12);
    off.apply(testMotion(false));
    // The motions add up on the same definition: −1.5 × 1.5 = −2.25, and a plain rotation keeps
    // the sign.
    EXPECT_NEAR(off.distance(), -2.25, 1e-12);
}
