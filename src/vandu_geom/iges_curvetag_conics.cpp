// The builders of lines 110, circular arcs 100 and conic arcs 104. Arcs and
// conics lie in the plane z = ZT of their definition space; each builder
// works there and moves its result into model space last.
#include <cmath>

#include "kivo/base/gk_func.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_curvetag_builders.h"
#include "vandu_engine/iges_system.h"

namespace iges_curvetag_builders {

void keepDegenerateLine(KIVOPoint3D& direction, int DE) {
    if (direction.Length() > Gk_Def::FuzzReal) return;
    direction = KIVOPoint3D(1.0, 0.0, 0.0);
    IGES_System::Instance.getSink() << "Degenerate 3D line. DE: " << DE << KIVOStreamFormatter::endl;
}

Gk_Domain arcDomain(const KIVOEllipseDef3D& def, const KIVOPoint3D& start, const KIVOPoint3D& end) {
    constexpr double kTwoPi = Gk_Def::KIVOPI + Gk_Def::KIVOPI;
    const KIVOEllipse3D ellipse(def);
    const double t0 = ellipse.invert(start, nullptr);
    double t1 = ellipse.invert(end, nullptr);
    if (t1 <= t0 + Gk_Def::FuzzReal) t1 += kTwoPi;
    if (std::fabs(t1 - t0) <= Gk_Def::FuzzReal) t1 = t0 + kTwoPi;
    return Gk_Domain(t0, t1, Gk_Def::FuzzKnot);
}

}  // namespace iges_curvetag_builders

namespace {

using iges_curvetag_builders::arcDomain;

KIVOPoint3D toPoint(const iges_genpoint3& p) { return KIVOPoint3D(p.x(), p.y(), p.z()); }

double conicValue(const double* k, double x, double y) {
    return ((((k[0] * x * x + k[1] * x * y) + k[2] * y * y) + k[3] * x) + k[4] * y) + k[5];
}

// A root of a·s² + b·s + c = 0 for the free coordinate of the conic's middle
// point; `candidate(s)` gives the point for a root. The root whose point is
// nearer to both ends (by the sum of distances) wins, ties to the second.
// False when there is no real root.
template <class Candidate>
bool middleRoot(double a, double b, double c, const KIVOPoint3D& p1, const KIVOPoint3D& p2, Candidate candidate,
                double& root) {
    if (std::fabs(a) >= Gk_Def::FuzzReal) {
        const double disc = b * b - 4.0 * a * c;
        if (!(disc >= 0.0)) return false;
        const double r1 = (std::sqrt(disc) - b) / (2.0 * a);
        const double r2 = (-b - std::sqrt(disc)) / (2.0 * a);
        const KIVOPoint3D q1 = candidate(r1), q2 = candidate(r2);
        const double d1 = (q1 - p1).Length() + (q1 - p2).Length();
        const double d2 = (q2 - p1).Length() + (q2 - p2).Length();
        root = d1 <= d2 - Gk_Def::FuzzReal ? r1 : r2;
        return true;
    }
    if (!(std::fabs(b) >= Gk_Def::FuzzReal)) return false;
    root = -c / b;
    return true;
}

}  // namespace

KIVOLineDef3D IGES_CurveTag::getLine() {
    if (igesTypeId() != 1) return KIVOLineDef3D();
    const KIVOPoint3D p1 = toPoint(igesCurve->getStartPoint());
    KIVOPoint3D d = toPoint(igesCurve->getEndPoint()) - p1;
    domain = Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot);
    iges_curvetag_builders::keepDegenerateLine(d, igesCurve->DE_line());
    KIVOLineDef3D def(p1, d);
    KIVOMorph3D m;
    if (entityMorph(m)) def.apply(m);
    return def;
}

KIVOEllipseDef3D IGES_CurveTag::getEllipse() {
    if (igesTypeId() != 2) return KIVOEllipseDef3D();
    const iges_arc_100* arc = dynamic_cast<const iges_arc_100*>(igesCurve.get());
    if (!arc) return KIVOEllipseDef3D();
    const double zt = arc->zt();
    const double xc = arc->centre().x(), yc = arc->centre().y();
    const double xs = arc->start().x(), ys = arc->start().y();
    // The radius comes from the start point; the end counts only through
    // its angle.
    const double r = std::sqrt((xs - xc) * (xs - xc) + (ys - yc) * (ys - yc));
    KIVOEllipseDef3D def(KIVOPoint3D(xc, yc, zt), KIVOPoint3D(r, 0.0, 0.0), KIVOPoint3D(0.0, r, 0.0));
    domain = arcDomain(def, KIVOPoint3D(xs, ys, zt), KIVOPoint3D(arc->end().x(), arc->end().y(), zt));
    KIVOMorph3D m;
    if (entityMorph(m)) def.apply(m);
    return def;
}

KIVOEllipseDef3D IGES_CurveTag::getConicEllipse() {
    if (igesTypeId() != 3) return KIVOEllipseDef3D();
    const iges_conicarc_104* conic = dynamic_cast<const iges_conicarc_104*>(igesCurve.get());
    if (!conic) return KIVOEllipseDef3D();
    const double A = conic->coefficient(0), B = conic->coefficient(1), C = conic->coefficient(2);
    const double D = conic->coefficient(3), E = conic->coefficient(4), F = conic->coefficient(5);
    const double zt = conic->zt();
    double x1 = conic->start().x(), y1 = conic->start().y();
    double x2 = conic->end().x(), y2 = conic->end().y();

    // Into the principal axes by the angle theta.
    double c = 1.0, s = 0.0, a1 = A, c1 = C, d1 = D, e1 = E;
    if (B != 0.0) {
        const double theta =
            std::fabs(A - C) >= Gk_Def::FuzzReal ? 0.5 * std::atan(1.0 / ((A - C) / B)) : Gk_Def::KIVOPI * 0.25;
        c = std::cos(theta);
        s = std::sin(theta);
        a1 = A * c * c + B * s * c + C * s * s;
        c1 = A * s * s - B * s * c + C * c * c;
        d1 = D * c + E * s;
        e1 = E * c - D * s;
        const double rx1 = x1 * c + y1 * s, ry1 = y1 * c - x1 * s;
        const double rx2 = x2 * c + y2 * s, ry2 = y2 * c - x2 * s;
        x1 = rx1, y1 = ry1, x2 = rx2, y2 = ry2;
    }
    const double cx = d1 / (-2.0 * a1), cy = e1 / (-2.0 * c1);
    const double f2 = F - a1 * cx * cx - c1 * cy * cy;
    const double p = f2 / a1, q = f2 / c1;
    const double a = std::sqrt(std::fabs(p)), b = std::sqrt(std::fabs(q));
    // No real ellipse: imaginary, a single point, or numbers that are not
    // finite (which would put NaN into every point of the curve).
    if (!(-p > 0.0) || !(-q > 0.0) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(cx) ||
        !std::isfinite(cy)) {
        IGES_System::Instance.getSink() << "Warning: degenerate or bad ellipse data" << KIVOStreamFormatter::endl;
        valid = false;
        return KIVOEllipseDef3D();
    }
    // Counter-clockwise about +Z either way.
    KIVOPoint3D major(a, 0.0, 0.0), minor(0.0, b, 0.0);
    if (a < b) {
        major = KIVOPoint3D(0.0, b, 0.0);
        minor = KIVOPoint3D(-a, 0.0, 0.0);
    }
    const KIVOPoint3D centre(cx, cy, zt);
    domain = arcDomain(KIVOEllipseDef3D(centre, major, minor), KIVOPoint3D(x1, y1, zt), KIVOPoint3D(x2, y2, zt));

    // Back into the definition space; the parameters stay.
    auto back = [c, s](const KIVOPoint3D& v) {
        return KIVOPoint3D(v.x() * c - v.y() * s, v.x() * s + v.y() * c, v.z());
    };
    KIVOEllipseDef3D def(back(centre), back(major), back(minor));
    KIVOMorph3D m;
    if (entityMorph(m)) def.apply(m);
    return def;
}

KIVOBSplineDef3D IGES_CurveTag::getConicGeneral() {
    if (igesTypeId() != 4) return KIVOBSplineDef3D();
    const iges_conicarc_104* conic = dynamic_cast<const iges_conicarc_104*>(igesCurve.get());
    if (!conic) return KIVOBSplineDef3D();
    double k[6];
    for (int i = 0; i < 6; ++i) k[i] = conic->coefficient(i);
    const double zt = conic->zt();
    const double x1 = conic->start().x(), y1 = conic->start().y();
    const double x2 = conic->end().x(), y2 = conic->end().y();

    // Both ends must lie on the conic.
    if (!Gk_Func::lesseq(std::fabs(conicValue(k, x1, y1)), 0.0, 0.1)) return KIVOBSplineDef3D();
    if (!Gk_Func::lesseq(std::fabs(conicValue(k, x2, y2)), 0.0, 0.1)) return KIVOBSplineDef3D();

    // End tangents from the gradients; a gradient without a y part gives a
    // vertical tangent, never a slope divided by (almost) zero.
    const double fx1 = 2.0 * k[0] * x1 + k[1] * y1 + k[3], fy1 = k[1] * x1 + 2.0 * k[2] * y1 + k[4];
    const double fx2 = 2.0 * k[0] * x2 + k[1] * y2 + k[3], fy2 = k[1] * x2 + 2.0 * k[2] * y2 + k[4];
    const KIVOPoint3D t1 =
        std::fabs(fy1) < Gk_Def::FuzzReal ? KIVOPoint3D(0.0, 1.0, 0.0) : KIVOPoint3D(1.0, -fx1 / fy1, 0.0);
    const bool sameSign = (fx2 < 0.0 && fy2 < 0.0) || (fx2 > 0.0 && fy2 > 0.0);
    const KIVOPoint3D t2 = std::fabs(fy2) < Gk_Def::FuzzReal ? KIVOPoint3D(0.0, sameSign ? -1.0 : 1.0, 0.0)
                                                              : KIVOPoint3D(1.0, -fx2 / fy2, 0.0);

    // A point of the arc between the ends, on the chord's middle line across
    // its longer direction.
    const KIVOPoint3D p1(x1, y1, zt), p2(x2, y2, zt);
    const double mx = 0.5 * (x1 + x2), my = 0.5 * (y1 + y2);
    KIVOPoint3D middle;
    double root = 0.0;
    if (std::fabs(x2 - x1) <= std::fabs(y2 - y1)) {
        const double b = k[1] * my + k[3], c = k[2] * my * my + k[4] * my + k[5];
        auto at = [my, zt](double x) { return KIVOPoint3D(x, my, zt); };
        if (!middleRoot(k[0], b, c, p1, p2, at, root)) return KIVOBSplineDef3D();
        middle = at(root);
    } else {
        const double b = k[1] * mx + k[4], c = k[0] * mx * mx + k[3] * mx + k[5];
        auto at = [mx, zt](double y) { return KIVOPoint3D(mx, y, zt); };
        if (!middleRoot(k[2], b, c, p1, p2, at, root)) return KIVOBSplineDef3D();
        middle = at(root);
    }

    const KIVOBSCurve3DHandle arc = Bola_2_Spline(p1, t1, p2, t2, middle);
    if (!arc) return KIVOBSplineDef3D();
    KIVOBSplineDef3D def = arc->bspline(Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot), 0.0, nullptr);
    domain = def.domain();
    KIVOMorph3D m;
    if (entityMorph(m)) def.Transform(m, false);
    return def;
}
