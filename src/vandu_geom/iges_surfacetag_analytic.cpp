// The readers of the analytic surfaces: planes 108 and 190, cylinders 192,
// cones 194, spheres 196 and tori 198.
//
// Reference directions are made perpendicular to the axis (or normal) they
// belong with before use, so a slightly skew direction from a file tilts no
// frame: a base circle stays a circle, a sphere a sphere, a plane keeps its
// normal. Zero or parallel vectors normalise to zero (never to NaN) and the
// kernel then finds the surface undefined.
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/gk_func.h"
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_plane_108.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"

namespace {

// The source name the readers' assertions report.
constexpr const char* kSource = "vandu_geom.m/src/iges_surfacetag";
constexpr int kPlaneCodeLine = 1212;
constexpr int kSphereCodeLine = 1483;

constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;

KIVOPoint3D pointOf(const iges_point_116Handle& p) {
    if (!p) return KIVOPoint3D();
    const iges_genpoint3& g = p->getPoint();
    return KIVOPoint3D(g.x(), g.y(), g.z());
}

KIVOPoint3D vectorOf(const iges_direction_123Handle& d) {
    if (!d) return KIVOPoint3D();
    const iges_genpoint3& g = d->getDirection();
    return KIVOPoint3D(g.x(), g.y(), g.z());
}

// A unit normal: one within FuzzReal of unit length is used as it is.
KIVOPoint3D unitNormal(const KIVOPoint3D& n) {
    return std::fabs(n.Length() - 1.0) > Gk_Def::FuzzReal ? n.Normalize() : n;
}

// A unit vector perpendicular to `axis`: (0, 1, 0) × axis, or (1, 0, 0) ×
// axis when the first is shorter than 0.5 (the axis within 30 degrees of
// the y axis, for a unit axis).
KIVOPoint3D defaultFirstDirection(const KIVOPoint3D& axis) {
    KIVOPoint3D x = KIVOPoint3D(0.0, 1.0, 0.0).cross(axis);
    if (x.Length() < 0.5) x = KIVOPoint3D(1.0, 0.0, 0.0).cross(axis);
    return x.Normalize();
}

// `d` without its part along `axis`.
KIVOPoint3D perpendicularPart(const KIVOPoint3D& d, const KIVOPoint3D& axis) {
    const KIVOPoint3D unit = axis.Normalize();
    return d - unit * d.dot(unit);
}

// The frame of a cylinder or cone: the kernel axis n (the IGES axis
// reversed, unit), the first direction x and the second y = n × x.
void coneFrame(const KIVOPoint3D& axis, const iges_direction_123Handle& reference, KIVOPoint3D& n, KIVOPoint3D& x,
               KIVOPoint3D& y) {
    n = (axis * -1.0).Normalize();
    x = reference ? perpendicularPart(vectorOf(reference), axis).Normalize() : defaultFirstDirection(axis * -1.0);
    y = n.cross(x);
}

Gk_Span rectangle(double u0, double u1, double v0, double v1) {
    return Gk_Span(Gk_Domain(u0, u1, Gk_Def::FuzzKnot), Gk_Domain(v0, v1, Gk_Def::FuzzKnot));
}

// The point where the plane A x + B y + C z = D meets the axis of its
// largest coefficient (the positive one of two of equal size); the origin
// for D = 0 or coefficients of no size.
KIVOPoint3D planeOrigin(double a, double b, double c, double d) {
    if (d == 0.0) return KIVOPoint3D();
    const double mx = std::fmax(a, std::fmax(b, c));
    const double mn = std::fmin(a, std::fmin(b, c));
    const double pick = std::fabs(mx) >= std::fabs(mn) ? mx : mn;
    if (std::fabs(pick) < Gk_Def::FuzzReal) return KIVOPoint3D();
    if (a == pick) return KIVOPoint3D(d / a, 0.0, 0.0);
    if (b == pick) return KIVOPoint3D(0.0, d / b, 0.0);
    return KIVOPoint3D(0.0, 0.0, d / c);
}

Gk_Plane3Def planeThrough(const KIVOPoint3D& origin, const KIVOPoint3D& normal) {
    const KIVOPoint3D n = unitNormal(normal);
    const KIVOPoint3D x = defaultFirstDirection(n);
    return Gk_Plane3Def(origin, x, n.cross(x));
}

}  // namespace

Gk_Plane3Def IGES_SurfaceTag::getPlane() {
    if (igesTypeId() != 1) {
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert(kSource, kPlaneCodeLine);
        return Gk_Plane3Def();
    }
    Gk_Plane3Def def;
    if (const iges_plane_108* plane = dynamic_cast<const iges_plane_108*>(igesEntity.get())) {
        def = planeThrough(planeOrigin(plane->A, plane->B, plane->C, plane->D),
                           KIVOPoint3D(plane->A, plane->B, plane->C));
    } else if (const iges_planesurf_190* surface = dynamic_cast<const iges_planesurf_190*>(igesEntity.get())) {
        const KIVOPoint3D location = pointOf(surface->location);
        if (surface->refDirection) {
            const KIVOPoint3D n = unitNormal(vectorOf(surface->normal));
            // The reference direction keeps its length: it scales u.
            const KIVOPoint3D x = perpendicularPart(vectorOf(surface->refDirection), n);
            def = Gk_Plane3Def(location, x, n.cross(x));
        } else {
            def = planeThrough(location, vectorOf(surface->normal));
        }
    } else {
        return Gk_Plane3Def();
    }
    moveByEntity(def, false);
    return def;
}

Gk_Cone3Def IGES_SurfaceTag::getCylinder() {
    const iges_cylsurf_192* cylinder = dynamic_cast<const iges_cylsurf_192*>(igesEntity.get());
    if (igesTypeId() != 2 || !cylinder) return Gk_Cone3Def();
    KIVOPoint3D n, x, y;
    coneFrame(vectorOf(cylinder->axis), cylinder->refDirection, n, x, y);
    const double r = cylinder->radius;
    Gk_Cone3Def def(KIVOEllipseDef3D(pointOf(cylinder->location), x * r, y * r), 1.0, 0.0, 1.0);
    span.extend(rectangle(0.0, 1.0, 0.0, kTwoPi));
    setCrossedMap(1.0, 0.0);
    moveByEntity(def, false);
    return def;
}

Gk_Cone3Def IGES_SurfaceTag::getCone() {
    const iges_conesurf_194* cone = dynamic_cast<const iges_conesurf_194*>(igesEntity.get());
    if (igesTypeId() != 3 || !cone) return Gk_Cone3Def();
    const double s = cone->semiAngle;
    double theta = s * Gk_Def::KIVOPI / 180.0;
    if (IGES_Def::sending_system_id == 8) {
        theta = s;
        IGES_System::Instance.getSink() << "AutoCAD flavour used to interpret cone (#194) angles in radian. DE: "
                                        << cone->DE_line() << KIVOStreamFormatter::endl;
    }
    IGES_OptionDoc::Flavor flavour = IGES_OptionDoc::FlavorNone;
    IGES_OptionDoc::getReadFlavor(flavour);
    if (flavour == IGES_OptionDoc::FlavorAutoCAD) theta = s;
    const double c = std::cos(theta);
    const double t = std::sin(theta);
    // A half angle of 90 degrees or more is no cone (and the map to the
    // kernel's slant parameter divides by the cosine).
    if (!(c > Gk_Def::FuzzReal)) return Gk_Cone3Def();

    KIVOPoint3D n, x, y;
    coneFrame(vectorOf(cone->axis), cone->refDirection, n, x, y);
    KIVOPoint3D centre = pointOf(cone->location);
    double r = cone->radius;
    double apexShift = 0.0;
    if (Gk_Func::equal(r, 0.0, Gk_Def::FuzzReal)) {
        // The location is the apex. The kernel cone widens along -n, so its
        // base circle lies one unit of slant length from the apex that way.
        centre = centre - n * c;
        r = t;
        apexShift = 1.0;
    }
    Gk_Cone3Def def(KIVOEllipseDef3D(centre, x * r, y * r), c, t, 1.0);
    span.extend(rectangle(0.0, 1.0, 0.0, kTwoPi));
    setCrossedMap(1.0 / c, -apexShift);
    moveByEntity(def, false);
    return def;
}

Gk_Ellipsoid3Def IGES_SurfaceTag::getSphere() {
    const iges_sphsurf_196* sphere = dynamic_cast<const iges_sphsurf_196*>(igesEntity.get());
    if (igesTypeId() != 4 || !sphere) {
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert(kSource, kSphereCodeLine);
        return Gk_Ellipsoid3Def();
    }
    const KIVOPoint3D centre = pointOf(sphere->location);
    const double r = sphere->radius;
    Gk_Ellipsoid3Def def;
    if (sphere->refDirection) {
        const KIVOPoint3D axis = vectorOf(sphere->axis).Normalize();
        const KIVOPoint3D first = perpendicularPart(vectorOf(sphere->refDirection), axis).Normalize();
        const KIVOPoint3D second = axis.cross(first).Normalize();
        def = Gk_Ellipsoid3Def(centre, first * r, second * r, axis * r);
    } else {
        // The global frame, tilted a little at random.
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        auto randomVector = [] {
            const double x = std::rand(), y = std::rand(), z = std::rand();
            return KIVOPoint3D(x, y, z).Normalize() * 0.01;
        };
        const KIVOPoint3D p1 = randomVector();
        const KIVOPoint3D p2 = randomVector();
        const KIVOPoint3D e1 = (KIVOPoint3D(1.0, 0.0, 0.0) + p1).Normalize();
        KIVOPoint3D e3 = KIVOPoint3D(0.0, 0.0, 1.0) + p2;
        e3 = (e3 - e1 * e3.dot(e1)).Normalize();
        const KIVOPoint3D e2 = e3.cross(e1).Normalize();
        def = Gk_Ellipsoid3Def(centre, e1 * r, e2 * r, e3 * r);
    }
    // u the longitude, v the latitude, in both forms.
    span.extend(rectangle(0.0, kTwoPi, -Gk_Def::KIVOPI / 2.0, Gk_Def::KIVOPI / 2.0));
    moveByEntity(def, false);
    return def;
}

Gk_Torus3Def IGES_SurfaceTag::getTorus() {
    const iges_torsurf_198* torus = dynamic_cast<const iges_torsurf_198*>(igesEntity.get());
    if (igesTypeId() != 6 || !torus) return Gk_Torus3Def();
    const KIVOPoint3D axis = vectorOf(torus->axis);
    // The definition makes its major vector perpendicular to the axis.
    const KIVOPoint3D x =
        torus->refDirection ? vectorOf(torus->refDirection).Normalize() : defaultFirstDirection(axis);
    const double major = torus->majorRadius;
    Gk_Torus3Def def(pointOf(torus->location), axis, x * std::fabs(major), torus->minorRadius, major >= 0.0);
    span.extend(rectangle(0.0, kTwoPi, 0.0, kTwoPi));
    moveByEntity(def, true);
    return def;
}
