// Planes, cones, ellipsoids and tori: closed-form evaluation, inversion and
// iso-curves.
#include <algorithm>
#include <cmath>

#include "kernel/detail/surface_util.h"
#include "kivo/base/gk_def.h"
#include "kivo/kernel/gk_surface.h"

using namespace kivo_detail;

namespace {

Gk_Domain unbounded() { return Gk_Domain(Gk_Domain::Unbounded, 0.0, 0.0, Gk_Def::FuzzKnot); }
Gk_Domain fullTurn() { return Gk_Domain(Gk_Domain::Periodic, 0.0, kTwoPi, Gk_Def::FuzzKnot); }

// A base curve as the mapped curve that iso-curves are handed out as.
KIVOCurve3DHandle asCurve(KIVOBaseCurve3D* base) {
    // The handle takes over the raw pointer, so callers pass a newly created curve and keep no
    // pointer of their own.
    return KIVOCurve3DHandle(new KIVOCurve3D(KIVOBaseCurve3DHandle(base), Gk_LinMap()));
}

// Of two candidate parameters, the one whose point is nearer to p (the
// first on a tie).
KIVOPoint2D nearerOf(const Gk_BaseSurface3& s, const KIVOPoint3D& p, const KIVOPoint2D& a, const KIVOPoint2D& b) {
    return (s.eval(b, nullptr) - p).Length() < (s.eval(a, nullptr) - p).Length() ? b : a;
}

void setFrame(Gk_Flat3* f, const KIVOPoint3D& s, const KIVOPoint3D& su, const KIVOPoint3D& sv,
              const KIVOPoint3D& suu, const KIVOPoint3D& suv, const KIVOPoint3D& svv) {
    // Accepting null lets every eval call this unconditionally. The index pairs count derivatives
    // in u and in v, so (1, 1) is the mixed one.
    if (!f) return;
    f->clear();
    f->set(0, 0, s);
    f->set(1, 0, su);
    f->set(0, 1, sv);
    f->set(2, 0, suu);
    f->set(1, 1, suv);
    f->set(0, 2, svv);
}

}  // namespace

// ------------------------------------------------------------------ plane

bool Gk_Plane3::isDefined() const { return !isDegenerateEverywhere(); }

KIVOPoint3D Gk_Plane3::eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const {
    const Gk_Plane3Def& d = m_def;
    KIVOPoint3D s = d.origin() + d.uDirection() * uv.x() + d.vDirection() * uv.y();
    // The point is linear in u and v, so the three second derivatives are zero vectors.
    setFrame(flat, s, d.uDirection(), d.vDirection(), KIVOPoint3D(), KIVOPoint3D(), KIVOPoint3D());
    return s;
}

// The 2 × 2 normal equations in U and V; with U and V parallel the point is
// projected onto the one that has a length, with both zero it is (0, 0).
KIVOPoint2D Gk_Plane3::invert(const KIVOPoint3D& p, Gk_Flat3* flat) const {
    const KIVOPoint3D q = p - m_def.origin(), U = m_def.uDirection(), V = m_def.vDirection();
    const double a = U.dot(U), b = U.dot(V), c = V.dot(V), ru = q.dot(U), rv = q.dot(V);
    const double det = a * c - b * b;
    KIVOPoint2D uv;
    // The determinant equals a·c·sin² of the angle between U and V, so comparing it with a·c tests
    // the angle whatever the lengths. For U = (2, 0, 0), V = (1, 1, 0) and q = (3, 1, 0): a = 4, b
    // = 2, c = 2, ru = 6, rv = 4, det = 4, giving u = (12 − 8)/4 = 1 and v = (16 − 12)/4 = 1.
    if (det > Gk_Def::FuzzReal * a * c && det > 0.0)
        uv = KIVOPoint2D((ru * c - rv * b) / det, (rv * a - ru * b) / det);
    else if (a > 0.0)
        uv = KIVOPoint2D(ru / a, 0.0);
    else if (c > 0.0)
        uv = KIVOPoint2D(0.0, rv / c);
    // Very large or non-finite input can overflow the products above; the result then falls back
    // to (0, 0).
    if (!uv.isFinite()) uv = KIVOPoint2D();
    if (flat) eval(uv, flat);
    return uv;
}

Gk_Domain Gk_Plane3::uPrincipalRange() const { return unbounded(); }
Gk_Domain Gk_Plane3::vPrincipalRange() const { return unbounded(); }

void Gk_Plane3::dump(KIVOStreamFormatter& out) const { out << "Gk_Plane3" << out.endl; }

KIVOCurve3DHandle Gk_Plane3::isoCurve(int dir, double value) const {
    const Gk_Plane3Def& d = m_def;
    // Direction 0 holds u fixed and runs along V; any other value holds v fixed and runs along U.
    // The direction vectors are not normalised, which keeps the line's speed equal to the
    // surface's.
    if (dir == 0) return asCurve(new KIVOLine3D(d.origin() + d.uDirection() * value, d.vDirection()));
    return asCurve(new KIVOLine3D(d.origin() + d.vDirection() * value, d.uDirection()));
}

// ------------------------------------------------------------------- cone

namespace {

// The pieces of a cone's formula at angle v: e(v), e′(v), the generator
// g(v) and the radial rate t/R.
struct ConeAt {
    KIVOPoint3D e, de, g;
    double rate;
    ConeAt(const Gk_Cone3Def& d, double v) {
        const KIVOEllipseDef3D& b = d.base();
        double R = b.majorRadius();
        // A base without a positive radius gets rate 0 instead of a division by zero; the
        // generator then runs along the normal alone.
        rate = R > 0.0 ? d.sine() / R : 0.0;
        e = b.majorAxis() * std::cos(v) + b.minorAxis() * std::sin(v);
        de = b.minorAxis() * std::cos(v) - b.majorAxis() * std::sin(v);
        g = e * rate - b.normal() * d.cosine();
    }
};

}  // namespace

bool Gk_Cone3::isDefined() const { return !isDegenerateEverywhere(); }

KIVOPoint3D Gk_Cone3::eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const {
    const double u = uv.x(), v = uv.y(), k = m_def.factor();
    ConeAt c(m_def, v);
    // The factor by which the base ellipse has grown at u. With R = 2, sine 0.6, cosine 0.8 and k
    // = 1 the rate is 0.3, so u = 5 gives 1 + 5 · 0.3 = 2.5: an ellipse 2.5 times the base, moved
    // by −4 along the normal.
    const double grow = 1.0 + k * u * c.rate;
    KIVOPoint3D s = m_def.base().center() + c.e + c.g * (k * u);
    // The normal part of g does not depend on v, so g changes with v by de · rate. That is why the
    // v derivative collapses to de · grow and the mixed one to de · k · rate.
    setFrame(flat, s, c.g * k, c.de * grow, KIVOPoint3D(), c.de * (k * c.rate), c.e * -grow);
    return s;
}

// The meridian half-plane of p and its opposite one: the angle of p's
// projection in the base ellipse's frame (the generators meet the base
// plane's radial lines scaled), then the foot on that generator line.
KIVOPoint2D Gk_Cone3::invert(const KIVOPoint3D& p, Gk_Flat3* flat) const {
    const KIVOEllipseDef3D& b = m_def.base();
    const KIVOPoint3D q = p - b.center(), N = b.normal();
    const KIVOPoint3D inPlane = q - N * q.dot(N);
    // Dividing by the squared axis lengths gives coordinates in units of the axes, so atan2 yields
    // the ellipse parameter and not the geometric angle. With axes 4 and 2, the point at parameter
    // 45° is about (2.83, 1.41); the scaled pair is (0.71, 0.71) and gives 45° back, where the raw
    // angle would be about 27°.
    const double mm = b.majorAxis().LengthSquared(), nn = b.minorAxis().LengthSquared();
    const double x = mm > 0.0 ? inPlane.dot(b.majorAxis()) / mm : 0.0;
    const double y = nn > 0.0 ? inPlane.dot(b.minorAxis()) / nn : 0.0;
    const double v0 = angle02pi(Gk_Func::atan2(y, x));
    const double k = m_def.factor();
    auto onGenerator = [&](double v) {
        ConeAt c(m_def, v);
        KIVOPoint3D dir = c.g * k;
        double len2 = dir.LengthSquared();
        // Foot of the perpendicular from p on the generator line, in units of dir, so the result
        // is already u with the factor included. A zero direction, for instance from a zero
        // factor, gives u = 0.
        double u = len2 > 0.0 ? (q - c.e).dot(dir) / len2 : 0.0;
        return KIVOPoint2D(std::isfinite(u) ? u : 0.0, v);
    };
    // Beyond the apex grow is negative and the surface point lies on the side opposite to its
    // angle v. A point there belongs to the generator half a turn away, so both are tried and the
    // nearer foot wins.
    KIVOPoint2D best = nearerOf(*this, p, onGenerator(v0), onGenerator(angle02pi(v0 + Gk_Def::KIVOPI)));
    if (flat) eval(best, flat);
    return best;
}

Gk_Domain Gk_Cone3::uPrincipalRange() const { return unbounded(); }
Gk_Domain Gk_Cone3::vPrincipalRange() const { return fullTurn(); }

KIVODynamicArray<Gk_Pole> Gk_Cone3::getPoles() const {
    KIVODynamicArray<Gk_Pole> poles;
    // At the apex parameter every v gives the same point; the trailing 0 says that u is the
    // coordinate held fixed. A cylinder has no apex, and with a zero factor eval does not depend
    // on u at all.
    if (!m_def.isCylinder() && m_def.factor() != 0.0) poles.Add(Gk_Pole{KIVOPoint2D(m_def.apexParameter(), 0.0), 0});
    return poles;
}

void Gk_Cone3::dump(KIVOStreamFormatter& out) const { out << "Gk_Cone3" << out.endl; }

KIVOCurve3DHandle Gk_Cone3::isoCurve(int dir, double value) const {
    const KIVOEllipseDef3D& b = m_def.base();
    const double k = m_def.factor();
    if (dir == 0) {
        ConeAt c(m_def, 0.0);
        // Past the apex grow turns negative and reverses both axes together, which keeps the
        // ellipse in phase with v as eval computes it.
        double grow = 1.0 + value * k * c.rate;
        KIVOPoint3D centre = b.center() - b.normal() * (value * k * m_def.cosine());
        return asCurve(new KIVOEllipse3D(centre, b.majorAxis() * grow, b.minorAxis() * grow));
    }
    ConeAt c(m_def, value);
    // The line starts on the base ellipse at u = 0 and its direction carries the factor k, as the
    // u derivative in eval does.
    return asCurve(new KIVOLine3D(b.center() + c.e, c.g * k));
}

// -------------------------------------------------------------- ellipsoid

bool Gk_Ellipsoid3::isDefined() const { return !isDegenerateEverywhere(); }

KIVOPoint3D Gk_Ellipsoid3::eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const {
    const KIVOPoint3D &a1 = m_def.axis(0), &a2 = m_def.axis(1), &a3 = m_def.axis(2);
    const double cu = std::cos(uv.x()), su = std::sin(uv.x()), cv = std::cos(uv.y()), sv = std::sin(uv.y());
    const KIVOPoint3D rho = a1 * cu + a2 * su, drho = a2 * cu - a1 * su;
    KIVOPoint3D s = m_def.center() + rho * cv + a3 * sv;
    // The u derivative carries the factor cos v and so vanishes at v = ±π/2, the two places
    // getPoles reports.
    setFrame(flat, s, drho * cv, a3 * cv - rho * sv, rho * -cv, drho * -sv, rho * -cv - a3 * sv);
    return s;
}

// p − C = X·a1 + Y·a2 + Z·a3 gives the longitude and latitude exactly on the
// surface and for spheres; other points of other ellipsoids are refined by
// Newton from there. Degenerate axes give the low ends (0, −π/2).
KIVOPoint2D Gk_Ellipsoid3::invert(const KIVOPoint3D& p, Gk_Flat3* flat) const {
    const KIVOPoint3D &a1 = m_def.axis(0), &a2 = m_def.axis(1), &a3 = m_def.axis(2);
    const KIVOPoint3D q = p - m_def.center();
    const double det = a1.dot(a2.cross(a3));
    const double size = a1.Length() * a2.Length() * a3.Length();
    KIVOPoint2D uv(0.0, -0.5 * Gk_Def::KIVOPI);
    // The triple product is compared with the product of the lengths, so the test for flat or
    // parallel axes does not depend on the size of the ellipsoid.
    if (std::fabs(det) > Gk_Def::FuzzReal * size && size > 0.0) {
        // Cramer's rule.
        const double X = q.dot(a2.cross(a3)) / det, Y = a1.dot(q.cross(a3)) / det, Z = a1.dot(a2.cross(q)) / det;
        uv = KIVOPoint2D(angle02pi(Gk_Func::atan2(Y, X)), Gk_Func::atan2(Z, std::hypot(X, Y)));
        const double r = a1.Length();
        const double tol = Gk_Def::FuzzReal * r;
        // Equal lengths and perpendicular axes, with the dot products compared at the scale of r².
        // On a sphere the ray from the centre through p meets the surface at the nearest point, so
        // the angles need no refinement.
        bool sphere = std::fabs(a2.Length() - r) <= tol && std::fabs(a3.Length() - r) <= tol &&
                      std::fabs(a1.dot(a2)) <= tol * r && std::fabs(a1.dot(a3)) <= tol * r &&
                      std::fabs(a2.dot(a3)) <= tol * r;
        if (!sphere) uv = invertNewton(p, nullptr, uv);
    }
    if (flat) eval(uv, flat);
    return uv;
}

Gk_Domain Gk_Ellipsoid3::uPrincipalRange() const { return fullTurn(); }
Gk_Domain Gk_Ellipsoid3::vPrincipalRange() const {
    // Half a turn is enough because u covers a full one; a longer v range would reach the same
    // points twice.
    return Gk_Domain(-0.5 * Gk_Def::KIVOPI, 0.5 * Gk_Def::KIVOPI, Gk_Def::FuzzKnot);
}

KIVODynamicArray<Gk_Pole> Gk_Ellipsoid3::getPoles() const {
    KIVODynamicArray<Gk_Pole> poles;
    // All longitudes meet at a pole, so the u of 0 is only a representative; the trailing 1 marks
    // v as the fixed coordinate.
    poles.Add(Gk_Pole{KIVOPoint2D(0.0, 0.5 * Gk_Def::KIVOPI), 1});
    poles.Add(Gk_Pole{KIVOPoint2D(0.0, -0.5 * Gk_Def::KIVOPI), 1});
    return poles;
}

void Gk_Ellipsoid3::dump(KIVOStreamFormatter& out) const { out << "Gk_Ellipsoid3" << out.endl; }

KIVOCurve3DHandle Gk_Ellipsoid3::isoCurve(int dir, double value) const {
    const KIVOPoint3D &a1 = m_def.axis(0), &a2 = m_def.axis(1), &a3 = m_def.axis(2);
    const double c = std::cos(value), s = std::sin(value);
    // Holding the longitude gives a whole ellipse through both poles, which is more than v's
    // principal range of half a turn.
    if (dir == 0) return asCurve(new KIVOEllipse3D(m_def.center(), a1 * c + a2 * s, a3));
    return asCurve(new KIVOEllipse3D(m_def.center() + a3 * s, a1 * c, a2 * c));
}

// ------------------------------------------------------------------ torus

bool Gk_Torus3::isDefined() const { return !isDegenerateEverywhere(); }

KIVOPoint3D Gk_Torus3::eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const {
    const KIVOPoint3D X = m_def.xAxis(), Y = m_def.yAxis(), N = m_def.axis();
    const double R = m_def.sigma() * m_def.majorRadius(), r = m_def.minorRadius();
    const double cu = std::cos(uv.x()), su = std::sin(uv.x()), cv = std::cos(uv.y()), sv = std::sin(uv.y());
    const KIVOPoint3D rho = X * cu + Y * su, drho = Y * cu - X * su;
    // Signed distance from the axis along rho. With sigma 1, major radius 5 and minor radius 2 it
    // runs from 7 at v = 0 to 3 at v = π; with sigma −1 it is −3 at v = 0, a point on the side
    // opposite to rho.
    const double w = R + r * cv;
    KIVOPoint3D s = m_def.center() + rho * w + N * (r * sv);
    setFrame(flat, s, drho * w, rho * (-r * sv) + N * (r * cv), rho * -w, drho * (-r * sv),
             rho * (-r * cv) - N * (r * sv));
    return s;
}

KIVOPoint2D Gk_Torus3::invert(const KIVOPoint3D& p, Gk_Flat3* flat) const {
    const KIVOPoint3D q = p - m_def.center(), X = m_def.xAxis(), Y = m_def.yAxis(), N = m_def.axis();
    const double R = m_def.sigma() * m_def.majorRadius();
    const double u0 = Gk_Func::atan2(q.dot(Y), q.dot(X));
    auto inMeridian = [&](double u) {
        const KIVOPoint3D rho = X * std::cos(u) + Y * std::sin(u);
        // The tube angle is measured from the tube's centre in this meridian, hence the
        // subtraction of the signed R. Wrapping u here allows callers to pass any angle.
        return KIVOPoint2D(angle02pi(u), angle02pi(Gk_Func::atan2(q.dot(N), q.dot(rho) - R)));
    };
    // The opposite meridian has to be tried as well: when R is negative, or the tube reaches
    // across the axis, the nearest point can belong to an angle u half a turn from p's own.
    KIVOPoint2D best = nearerOf(*this, p, inMeridian(u0), inMeridian(u0 + Gk_Def::KIVOPI));
    if (flat) eval(best, flat);
    return best;
}

Gk_Domain Gk_Torus3::uPrincipalRange() const { return fullTurn(); }
Gk_Domain Gk_Torus3::vPrincipalRange() const { return fullTurn(); }

KIVODynamicArray<Gk_Pole> Gk_Torus3::getPoles() const {
    KIVODynamicArray<Gk_Pole> poles;
    const double R = m_def.majorRadius(), r = m_def.minorRadius();
    // Poles exist where the tube meets the axis, so r must reach R; the small relative allowance
    // keeps a tube that just touches it. The negated comparison also rejects a minor radius that
    // is not a number.
    if (!(r > 0.0) || r < R * (1.0 - Gk_Def::FuzzReal)) return poles;
    // Solves R·sigma + r·cos v = 0. Because r may be slightly below R here, the quotient can pass
    // 1 in size, and acos would fail without the clamp.
    const double c = std::clamp(-m_def.sigma() * R / r, -1.0, 1.0);
    // A tube that only touches the axis does so at one angle (acos is too
    // steep there to split the root by rounding).
    if (1.0 - std::fabs(c) <= Gk_Def::FuzzReal) {
        // With sigma 1 and equal radii c is −1 and the contact is at v = π; with sigma −1 it is at
        // v = 0.
        poles.Add(Gk_Pole{KIVOPoint2D(0.0, c < 0.0 ? Gk_Def::KIVOPI : 0.0), 1});
        return poles;
    }
    // The tube crosses the axis at two angles that mirror each other. For R = 1, r = 2 and sigma
    // 1, c is −0.5 and the poles lie at 2π/3 and 4π/3.
    const double v1 = std::acos(c);
    poles.Add(Gk_Pole{KIVOPoint2D(0.0, v1), 1});
    poles.Add(Gk_Pole{KIVOPoint2D(0.0, kTwoPi - v1), 1});
    return poles;
}

void Gk_Torus3::dump(KIVOStreamFormatter& out) const { out << "Gk_Torus3" << out.endl; }

KIVOCurve3DHandle Gk_Torus3::isoCurve(int dir, double value) const {
    const KIVOPoint3D X = m_def.xAxis(), Y = m_def.yAxis(), N = m_def.axis();
    const double R = m_def.sigma() * m_def.majorRadius(), r = m_def.minorRadius();
    const double c = std::cos(value), s = std::sin(value);
    if (dir == 0) {
        const KIVOPoint3D rho = X * c + Y * s;
        // The tube's circle in one meridian plane: its centre uses the signed R, so it stays on
        // the side where eval puts it.
        return asCurve(new KIVOEllipse3D(m_def.center() + rho * R, rho * r, N * r));
    }
    const double w = R + r * c;
    // A negative w reverses both axes, so the circle's parameter still agrees with u in eval.
    return asCurve(new KIVOEllipse3D(m_def.center() + N * (r * s), X * w, Y * w));
}
