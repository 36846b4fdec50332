// Planes, cones and cylinders, ellipsoids and tori: their parametrisations,
// derivatives, inversion, motions (mirrors included), ranges and poles.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel_surface_util.h"

using namespace kernel_test;

namespace {

// One full turn, the range used for v of the cones and the cylinder, u of the ellipsoids and both
// parameters of the torus.
const Gk_Domain kTurn(0.0, 2 * kPi);

// The two directions are neither unit (lengths about 1.12 and 1.24) nor perpendicular (their dot
// product is 0.2 + 0.5 = 0.7). Inversion must therefore solve for u and v together; two separate
// dot products would miss the foot.
Gk_Plane3 skewPlane() { return Gk_Plane3(Gk_Plane3Def({1, 2, 3}, {1, 0.5, 0}, {0.2, 1, 0.7})); }

// The cylinder the cylinder reader builds for location 0, axis (0, 0, 1) and
// radius 2: the kernel axis is the reversed IGES axis.
Gk_Cone3 readerCylinder() {
    // Cosine 1 and sine 0 keep the radius constant along u, which makes this cone a cylinder. The
    // normal comes from the axes: (−2, 0, 0) × (0, 2, 0) points along −z.
    return Gk_Cone3(Gk_Cone3Def(KIVOEllipseDef3D({0, 0, 0}, {-2, 0, 0}, {0, 2, 0}), 1.0, 0.0, 1.0));
}

// A cone of half angle 30° on a tilted circle of radius 2.
Gk_Cone3 tiltedCone() {
    KIVOPoint3D n = KIVOPoint3D(0.3, -0.4, 1.0).Normalize();
    // y is n × x, so x × y = n and the circle's normal is the tilted n itself. x must be declared
    // first, since y is built from it.
    KIVOPoint3D x = KIVOPoint3D(0, 1, 0).cross(n).Normalize(), y = n.cross(x);
    return Gk_Cone3(Gk_Cone3Def(KIVOEllipseDef3D({1, 2, -1}, x * 2, y * 2), std::cos(kPi / 6), std::sin(kPi / 6), 1.0));
}

Gk_Ellipsoid3 sphere() {
    // a and b are perpendicular because 1·2 + 2·(−1) + 2·0 = 0, so c is a unit vector too and the
    // three scaled axes give a true sphere of radius 3.
    KIVOPoint3D a = KIVOPoint3D(1, 2, 2).Normalize(), b = KIVOPoint3D(2, -1, 0).Normalize(), c = a.cross(b);
    return Gk_Ellipsoid3(Gk_Ellipsoid3Def({1, -1, 2}, a * 3, b * 3, c * 3));
}

// The third axis leans towards the second: (0, 2, 0) · (0, 0.5, 1) = 1. The axes are thus not the
// principal axes of the shape, a harder case for inversion than the sphere.
Gk_Ellipsoid3 ellipsoid() { return Gk_Ellipsoid3(Gk_Ellipsoid3Def({0, 1, 0}, {3, 0, 0}, {0, 2, 0}, {0, 0.5, 1})); }

// The reference direction (1, −1, 0) is perpendicular to the axis (1, 1, 1), and its length
// carries the major radius R. With the flag false the tube centre lies on the opposite side, at −R
// along that direction.
Gk_Torus3 torus(double R, double r, bool flag = true) {
    return Gk_Torus3(Gk_Torus3Def({1, 0, -1}, {1, 1, 1}, KIVOPoint3D(1, -1, 0).Normalize() * R, r, flag));
}

}  // namespace

// The samples are compared with origin + u·uDirection + v·vDirection. For example, (1.5, 0.5)
// gives (1, 2, 3) + (1.5, 0.75, 0) + (0.1, 0.5, 0.35) = (2.6, 3.25, 3.35).
TEST(AnalyticSurface, PlaneFollowsItsFormula) {
    Gk_Plane3 plane = skewPlane();
    const Gk_Plane3Def& d = plane.definition();
    for (double u : {-2.0, 0.0, 1.5})
        for (double v : {-1.0, 0.5, 3.0}) {
            Gk_Flat3 f(2);
            KIVOPoint3D p = plane.eval(KIVOPoint2D(u, v), &f);
            EXPECT_LE((p - (d.origin() + d.uDirection() * u + d.vDirection() * v)).Length(), 1e-14);
            // The first derivatives are compared exactly, because on a plane they are the stored
            // directions and need no arithmetic. The second derivative must be exactly zero for
            // the same reason.
            EXPECT_EQ(f.du(), d.uDirection());
            EXPECT_EQ(f.dv(), d.vDirection());
            EXPECT_EQ(f.duu(), KIVOPoint3D());
        }
    EXPECT_TRUE(plane.uPrincipalRange().isUnbounded());
    EXPECT_TRUE(plane.vPrincipalRange().isUnbounded());
    EXPECT_EQ(plane.getPoles().Count(), 0);
    EXPECT_TRUE(plane.isAnalytic());
    EXPECT_TRUE(plane.isDefined());
    expectInversionRoundTrip(plane, Gk_Domain(-3, 3), Gk_Domain(-2, 4));
    const KIVOPoint3D off[] = {{0, 0, 0}, {5, -3, 2}, {1, 2, 10}, {-4, 4, -4}};
    // The range is wide enough to hold the foot of each of the four points. The farthest, for (5,
    // −3, 2), lies near u = 4.02, v = −5.04.
    expectTrueProjection(plane, Gk_Domain(-6, 8), Gk_Domain(-6, 8), off, 4);
}

TEST(AnalyticSurface, DegeneratePlanesAreFiniteAndUndefined) {
    // With both directions zero the whole parameter plane maps to the origin, so evaluation still
    // has an answer and inversion settles on (0, 0).
    Gk_Plane3 point(Gk_Plane3Def({1, 2, 3}, {0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(point.isDefined());
    EXPECT_EQ(point.eval(KIVOPoint2D(4, 5), nullptr), KIVOPoint3D(1, 2, 3));
    EXPECT_EQ(point.invert(KIVOPoint3D(7, 7, 7), nullptr), KIVOPoint2D(0, 0));
    // Parallel directions span only a line, which makes the system for u and v singular.
    Gk_Plane3 line(Gk_Plane3Def({0, 0, 0}, {1, 0, 0}, {2, 0, 0}));
    EXPECT_FALSE(line.isDefined());
    KIVOPoint2D uv = line.invert(KIVOPoint3D(3, 1, 0), nullptr);
    EXPECT_TRUE(uv.isFinite());
    // u alone must carry the projection. The pair (0.6, 1.2) would reach the same foot (3, 0, 0),
    // since 0.6 + 2·1.2 = 3, but would fail here.
    EXPECT_DOUBLE_EQ(uv.x(), 3.0);
    // The inner parentheses matter: without them the line would declare a function instead of a
    // plane.
    Gk_Plane3 empty((Gk_Plane3Def()));
    EXPECT_FALSE(empty.isDefined());
    EXPECT_TRUE(empty.invert(KIVOPoint3D(NAN, 0, 0), nullptr).isFinite());
}

TEST(AnalyticSurface, CylinderOfTheReader) {
    // Location 0, axis (0, 0, 1), radius 2: n = (0, 0, −1), x = (−1, 0, 0).
    Gk_Cone3 cyl = readerCylinder();
    EXPECT_TRUE(cyl.definition().isCylinder());
    EXPECT_EQ(cyl.definition().base().normal(), KIVOPoint3D(0, 0, -1));
    EXPECT_LE((cyl.eval(KIVOPoint2D(0, 0), nullptr) - KIVOPoint3D(-2, 0, 0)).Length(), 1e-15);
    // One unit of u moves one unit against the normal (0, 0, −1), so z rises from 0 to 1 while x
    // stays at −2.
    EXPECT_LE((cyl.eval(KIVOPoint2D(1, 0), nullptr) - KIVOPoint3D(-2, 0, 1)).Length(), 1e-15);
    // v is the angle of the base circle, counter-clockwise about n.
    EXPECT_LE((cyl.eval(KIVOPoint2D(0, kPi / 2), nullptr) - KIVOPoint3D(0, 2, 0)).Length(), 1e-15);
    EXPECT_TRUE(cyl.uPrincipalRange().isUnbounded());
    EXPECT_TRUE(cyl.vPrincipalRange().isPeriodic());
    EXPECT_TRUE(cyl.vPrincipalRange().isSame(kTurn));
    EXPECT_EQ(cyl.getPoles().Count(), 0);
    expectDerivativesMatch(cyl, Gk_Domain(-1, 2), kTurn);
    expectInversionRoundTrip(cyl, Gk_Domain(-2, 3), kTurn);
    // The first point lies inside the tube, about 0.54 from the axis, and the others outside. None
    // is on the axis, where each angle would be equally near.
    const KIVOPoint3D off[] = {{0.5, 0.2, 0.3}, {5, 1, -1}, {-3, -3, 2}, {0.1, -4, 0.7}};
    expectTrueProjection(cyl, Gk_Domain(-3, 4), kTurn, off, 4);
}

TEST(AnalyticSurface, ConeWidensAlongTheReversedNormal) {
    Gk_Cone3 cone = tiltedCone();
    const Gk_Cone3Def& d = cone.definition();
    const KIVOEllipseDef3D& b = d.base();
    for (double u : {-1.0, 0.0, 0.7})
        for (double v : {0.0, 1.0, 4.0}) {
            KIVOPoint3D e = b.majorAxis() * std::cos(v) + b.minorAxis() * std::sin(v);
            // g is the unit direction of the generator: e scaled by sine / radius has the length
            // of the sine, and the part along the normal has the length of the cosine. With factor
            // 1, u is therefore the distance along the generator.
            KIVOPoint3D g = e * (d.sine() / b.majorRadius()) - b.normal() * d.cosine();
            KIVOPoint3D expected = b.center() + e + g * (d.factor() * u);
            EXPECT_LE((cone.eval(KIVOPoint2D(u, v), nullptr) - expected).Length(), 1e-14);
        }
    // Moving along u widens the circle on the side away from the normal.
    KIVOPoint3D up = cone.eval(KIVOPoint2D(1, 0), nullptr) - b.center();
    EXPECT_LT(up.dot(b.normal()), 0.0);
    // At u = 1 the radius is 2 + 1·0.5 = 2.5, and the step along the normal is −cos 30°, about
    // −0.87.
    EXPECT_GT((up - b.normal() * up.dot(b.normal())).Length(), 2.0);
    // This range and the next one stay on one side of the apex at u = −4, where the derivative
    // along v vanishes and the angle is lost.
    expectDerivativesMatch(cone, Gk_Domain(-1, 2), kTurn);
    expectInversionRoundTrip(cone, Gk_Domain(-1, 3), kTurn);
    // The apex is a pole in u.
    KIVODynamicArray<Gk_Pole> poles = cone.getPoles();
    ASSERT_EQ(poles.Count(), 1);
    EXPECT_EQ(poles[0].d, 0);
    // The radius 2 + 0.5·u reaches zero at u = −2 / (1·0.5) = −4. A pole with d = 0 is a fixed u,
    // held in p.x().
    EXPECT_NEAR(poles[0].p.x(), -b.majorRadius() / (d.factor() * d.sine()), 1e-14);
    // The angle 2.0 is arbitrary: at the pole's u each v must give the same apex.
    EXPECT_LE((cone.eval(KIVOPoint2D(poles[0].p.x(), 2.0), nullptr) - d.getApex()).Length(), 1e-13);
}

TEST(AnalyticSurface, ConeApexOfTheReaderConstruction) {
    // A cone with cosine c, sine t and factor 1 on a circle of radius t about
    // P + c·n with normal n has its apex at P + 2c·n; about P − c·n, at P.
    const double c = std::cos(kPi / 4), t = std::sin(kPi / 4);
    const KIVOPoint3D P(1, 2, 3), n(0, 0, 1);
    for (double side : {1.0, -1.0}) {
        // Circle radius and sine are both t, so the apex parameter is −t / (1·t) = −1, and
        // stepping there moves the centre by c along n. For side 1 that is z = 3 + 2·0.7071 =
        // 4.414; for side −1 it is z = 3.
        Gk_Cone3Def def(KIVOEllipseDef3D(P + n * (side * c), {t, 0, 0}, {0, t, 0}), c, t, 1.0);
        KIVOPoint3D expected = side > 0 ? P + n * (2 * c) : P;
        EXPECT_LE((def.getApex() - expected).Length(), 1e-15);
        Gk_Cone3 cone(def);
        EXPECT_LE((cone.eval(KIVOPoint2D(def.apexParameter(), 1.0), nullptr) - expected).Length(), 1e-15);
    }
}

TEST(AnalyticSurface, SphereAndEllipsoidParametrisation) {
    Gk_Ellipsoid3 s = sphere();
    const Gk_Ellipsoid3Def& d = s.definition();
    for (double u : {0.0, 1.0, 5.0})
        for (double v : {-1.2, 0.0, 0.4}) {
            KIVOPoint3D expected = d.center() + (d.firstAxis() * std::cos(u) + d.secondAxis() * std::sin(u)) * std::cos(v) +
                                   d.thirdAxis() * std::sin(v);
            EXPECT_LE((s.eval(KIVOPoint2D(u, v), nullptr) - expected).Length(), 1e-14);
        }
    // v = π/2 is the end of the third axis.
    EXPECT_LE((s.eval(KIVOPoint2D(2.0, kPi / 2), nullptr) - (d.center() + d.thirdAxis())).Length(), 1e-14);
    EXPECT_TRUE(s.uPrincipalRange().isPeriodic());
    EXPECT_TRUE(s.uPrincipalRange().isSame(kTurn));
    EXPECT_TRUE(s.vPrincipalRange().isBounded());
    EXPECT_TRUE(s.vPrincipalRange().isSame(Gk_Domain(-kPi / 2, kPi / 2)));
    KIVODynamicArray<Gk_Pole> poles = s.getPoles();
    ASSERT_EQ(poles.Count(), 2);
    // d = 1 marks a pole at a fixed v, held in p.y(). The order is part of the check: the end at
    // +π/2 comes first, then the one at −π/2.
    EXPECT_EQ(poles[0].d, 1);
    EXPECT_EQ(poles[0].p.y(), kPi / 2);
    EXPECT_EQ(poles[1].p.y(), -kPi / 2);
    const Gk_Domain lat(-kPi / 2, kPi / 2);
    expectDerivativesMatch(s, kTurn, lat);
    expectInversionRoundTrip(s, kTurn, lat);
    // The first and third points lie inside the sphere, about 2.45 and 0.3 from the centre; the
    // other two lie outside.
    const KIVOPoint3D off[] = {{0, 0, 0}, {5, 5, 5}, {1.2, -0.8, 2.1}, {-4, 1, 0}};
    expectTrueProjection(s, kTurn, lat, off, 4);

    Gk_Ellipsoid3 e = ellipsoid();
    expectDerivativesMatch(e, kTurn, lat);
    expectInversionRoundTrip(e, kTurn, lat);
    // Off an ellipsoid the Newton refinement makes the residual normal.
    Gk_Flat3 f(1);
    // invert also fills the flat with the location and first derivatives at the foot, which the
    // normality check reads.
    e.invert(KIVOPoint3D(4, 2, 1), &f);
    KIVOPoint3D r = f.location() - KIVOPoint3D(4, 2, 1);
    // Scaling by both lengths turns the bound into one on the cosine of the angle, so it does not
    // depend on the distance or on the size of the derivatives.
    EXPECT_LE(std::fabs(r.dot(f.du())), 1e-9 * r.Length() * f.du().Length());
    EXPECT_LE(std::fabs(r.dot(f.dv())), 1e-9 * r.Length() * f.dv().Length());
}

TEST(AnalyticSurface, TorusParametrisationAndPoles) {
    // Type 0, R = 5, r = 1: S(0, π) = C + 4·X.
    Gk_Torus3 t = torus(5, 1);
    const Gk_Torus3Def& d = t.definition();
    EXPECT_EQ(d.type(), 0);
    EXPECT_NEAR(d.majorRadius(), 5.0, 1e-14);
    EXPECT_LE((t.eval(KIVOPoint2D(0, kPi), nullptr) - (d.center() + d.xAxis() * 4)).Length(), 1e-14);
    KIVOEllipseDef3D base = d.base();
    // The axis was handed in as (1, 1, 1), while the circle's normal is a unit vector, so the
    // definition must hold its axis normalised.
    EXPECT_LE((base.normal() - d.axis()).Length(), 1e-15);
    EXPECT_NEAR(base.majorRadius(), 5.0, 1e-14);
    EXPECT_TRUE(t.uPrincipalRange().isPeriodic());
    EXPECT_TRUE(t.vPrincipalRange().isPeriodic());
    // The tube never reaches the axis here: its smallest distance is 5 − 1 = 4.
    EXPECT_EQ(t.getPoles().Count(), 0);
    expectDerivativesMatch(t, kTurn, kTurn);
    expectInversionRoundTrip(t, kTurn, kTurn);
    // The first point is the centre of the torus, equally far from the tube at each u, so its foot
    // is not unique. The others are off the axis.
    const KIVOPoint3D off[] = {{1, 0, -1}, {8, 1, 0}, {3, -2, 2}, {1, 5, 4}};
    expectTrueProjection(t, kTurn, kTurn, off, 4);

    // A negative major radius is type 1: the tube centre at C − R·X.
    Gk_Torus3 neg = torus(2, 3, false);
    EXPECT_EQ(neg.definition().type(), 1);
    // With the tube centre at −2 along X and a tube radius of 3, v = 0 lands at −2 + 3 = 1 along
    // X.
    EXPECT_LE((neg.eval(KIVOPoint2D(0, 0), nullptr) - (neg.definition().center() + neg.definition().xAxis())).Length(),
              1e-14);
    // With r ≥ R the tube passes the axis where σR + r·cos v = 0.
    KIVODynamicArray<Gk_Pole> poles = neg.getPoles();
    // cos v = 2/3 has two solutions in a turn, near 0.841 and 5.442, and each gives a pole.
    ASSERT_EQ(poles.Count(), 2);
    for (const Gk_Pole& p : poles) {
        EXPECT_EQ(p.d, 1);
        EXPECT_NEAR(-2 + 3 * std::cos(p.p.y()), 0.0, 1e-14);
    }
    // With equal radii 2 + 2·cos v is zero only at v = π, where the tube just touches the axis, so
    // a single pole remains.
    EXPECT_EQ(torus(2, 2).getPoles().Count(), 1);
}

TEST(AnalyticSurface, MotionsKeepTheParameters) {
    for (bool mirror : {false, true}) {
        KIVOMorph3D m = testMotion(mirror);
        SCOPED_TRACE(mirror ? "mirror" : "rotation");
        expectMotionKeepsParameters(skewPlane(), m, Gk_Domain(-2, 2), Gk_Domain(-2, 2));
        expectMotionKeepsParameters(tiltedCone(), m, Gk_Domain(-1, 2), kTurn);
        expectMotionKeepsParameters(readerCylinder(), m, Gk_Domain(-1, 2), kTurn);
        expectMotionKeepsParameters(ellipsoid(), m, kTurn, Gk_Domain(-kPi / 2, kPi / 2));
        // A torus keeps its points; under a mirror its u runs the other way.
        expectMotionKeepsParameters(torus(5, 1), m, kTurn, kTurn, mirror);
    }
    // A mirrored cone is marked by its negated cosine.
    Gk_Cone3Def cone = tiltedCone().definition();
    // A mirror reverses the cross product of the two circle axes against the mirrored normal.
    // Negating the cosine makes up for that, so the cone still opens towards the same image
    // points.
    cone.apply(testMotion(true));
    EXPECT_LT(cone.cosine(), 0.0);
    // The factor takes up the scale of the motion so that u keeps its meaning. With a base radius
    // grown from 2 to 3, the apex stays at −3 / (1.5·0.5) = −4.
    EXPECT_NEAR(cone.factor(), 1.5, 1e-12);
    Gk_Cone3Def turned = tiltedCone().definition();
    turned.apply(testMotion(false));
    EXPECT_GT(turned.cosine(), 0.0);
}

TEST(AnalyticSurface, CloneAndFarPoints) {
    Gk_Torus3 t = torus(5, 1);
    Gk_BaseSurface3Handle c = t.clone();
    ASSERT_TRUE(c.IsValid());
    ASSERT_TRUE(kivoHandleCast<Gk_Torus3>(Gk_BaseSurface3Handle(c)).IsValid());
    // Only the clone is moved, by 10 along z. The two surfaces would still agree if the clone
    // shared its definition with the original.
    c->apply(KIVOMorph3D(KIVOPoint3D(0, 0, 10)));
    EXPECT_NE(c->eval(KIVOPoint2D(1, 1), nullptr), t.eval(KIVOPoint2D(1, 1), nullptr));
    // Points far away, on an axis or not a number give finite parameters.
    const Gk_Cone3 cone = tiltedCone();
    const Gk_Ellipsoid3 s = sphere();
    // Each surface gets each point, so a centre that is special for one is an ordinary point for
    // the others. On a centre or axis the angle has no defined value, yet the result must be
    // finite.
    for (const KIVOPoint3D& p : {KIVOPoint3D(1e9, -1e9, 3e8), KIVOPoint3D(NAN, 0, 0), t.definition().center(),
                                 s.definition().center(), cone.definition().base().center()}) {
        EXPECT_TRUE(t.invert(p, nullptr).isFinite());
        EXPECT_TRUE(s.invert(p, nullptr).isFinite());
        EXPECT_TRUE(cone.invert(p, nullptr).isFinite());
        EXPECT_TRUE(ellipsoid().invert(p, nullptr).isFinite());
        EXPECT_TRUE(skewPlane().invert(p, nullptr).isFinite());
    }
}
