// The trim translator's writers of cones (and cylinders) as surfaces of
// revolution 120, the axial evaluation and inversion of a cone, and the
// rotation matrix about an axis.
#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_curve_derivs.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_geom/iges_curvexltr.h"
#include "vandu_geom/iges_surfacewrite.h"
#include "vandu_geom/iges_surfacexltr.h"
#include "vandu_geom/iges_trimsurfacexltr.h"

namespace {

constexpr const char* kSource = "vandu_geom.m/src/iges_trimsurfacexltr";
constexpr int kEvalConeLine = 297;
constexpr int kInvertConeLine = 326;
constexpr int kTorusRadiusLine = 696;

constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;

iges_genpoint3 gp(const KIVOPoint3D& p) { return IGES_Pt3(p).genpoint(); }

// The abort poll, then the assertion for a cosine or sine that is negative
// or not a number.
void checkConeAngles(const Gk_Cone3Def& def, int line) {
    const double c = def.cosine(), s = def.sine();
    Gk_ErrMgr::checkAbort();
    if (c < 0.0 || s < 0.0 || std::isnan(c) || std::isnan(s)) Gk_ErrMgr::doAssert(kSource, line);
}

iges_curveHandle line(const KIVOPoint3D& from, const KIVOPoint3D& to) {
    return iges_curveHandle(new iges_line_110(gp(from), gp(to), nullptr));
}

}  // namespace

// ---- Axial parameters of a cone

KIVOPoint3D EvalConeAxially(const Gk_Cone3& cone, const KIVOPoint2D& uv) {
    const Gk_Cone3Def& def = cone.definition();
    checkConeAngles(def, kEvalConeLine);
    const double c = def.cosine(), s = def.sine();
    const KIVOEllipse3D E(def.base());
    const KIVOPoint3D Cb = def.base().center(), N = def.base().normal();
    const double R = def.base().majorAxis().Length();
    // The angle 2π − v turns against the kernel's v, the ellipse angle; the
    // cone writer asks only at v = 0, where the two agree.
    const KIVOPoint3D Q = E.eval(kTwoPi - uv[1], nullptr);
    const KIVOPoint3D dir = ((Q - Cb) * (s / R) - N * c).Normalize();
    return Q + dir * (uv[0] * R / c);
}

KIVOPoint2D InvertConeAxially(const Gk_Cone3& cone, const KIVOPoint3D& p) {
    const Gk_Cone3Def& def = cone.definition();
    checkConeAngles(def, kInvertConeLine);
    const KIVOEllipse3D E(def.base());
    const KIVOPoint3D Cb = def.base().center(), N = def.base().normal();
    const double R = def.base().majorAxis().Length();
    const double h = (p - Cb).dot(N);
    const KIVOPoint3D projected = p - N * h;
    double t = 0.0;
    KIVOPoint3D foot = Cb;
    if ((projected - Cb).Length() > Gk_Def::FuzzPos) {
        KIVOCurveDerivatives3D at(1);
        t = E.invert(projected, &at);
        foot = at.location();
    }
    return KIVOPoint2D((-N).dot(p - foot) / R, kTwoPi - t);
}

KIVOAffine3D rotationAffine(double angle, const KIVOPoint3D& axis) {
    const KIVOPoint3D a = axis.Normalize();
    const double c = std::cos(angle), s = std::sin(angle), k = 1.0 - c;
    const double x = a.x(), y = a.y(), z = a.z();
    KIVOAffine3D r;
    r.SetRow(0, KIVOPoint3D(c + k * x * x, k * x * y - s * z, k * x * z + s * y));
    r.SetRow(1, KIVOPoint3D(k * y * x + s * z, c + k * y * y, k * y * z - s * x));
    r.SetRow(2, KIVOPoint3D(k * z * x - s * y, k * z * y + s * x, c + k * z * z));
    return r;
}

// ---- What the three writers share

void IGES_TrimSurfaceTranslator::beginRevolution(bool sense) {
    faceSpan.apply(parameterMap().inverse());
    applySenseRule(sense);
}

void IGES_TrimSurfaceTranslator::writeRevolution(const KIVOPoint3D& axisFrom, const KIVOPoint3D& axisTo,
                                                 const iges_curveHandle& generatrix) {
    if (!generatrix || !iges_surface_write::allFinite({axisFrom, axisTo})) return;
    iges_revsurf_120Handle surface(new iges_revsurf_120(line(axisFrom, axisTo), generatrix, iges_xform_124Handle()));
    surface->startAngle = 0.0;
    surface->terminateAngle = kTwoPi;
    result = iges_surfaceHandle(surface.get());
}

namespace {

// The arc of `ellipse` over [0, end] as the curve translator writes it.
iges_curveHandle writtenArc(const KIVOEllipseDef3D& ellipse, double end) {
    if (!iges_surface_write::allFinite({ellipse.center(), ellipse.majorAxis(), ellipse.minorAxis()}) ||
        !std::isfinite(end))
        return iges_curveHandle();
    IGES_CurveTranslator writer(Gk_Domain(0.0, end, Gk_Def::FuzzKnot));
    writer.doCallback(ellipse);
    return writer.getCurve();
}

Gk_Domain dom(double start, double end) { return Gk_Domain(start, end, Gk_Def::FuzzKnot); }

}  // namespace

// ---- Ellipsoids

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Ellipsoid3Def& def, bool sense) {
    beginRevolution(sense);
    const double pi = Gk_Def::KIVOPI;
    const bool forward = senseFlag();
    // Crossed: the definition's u is the rotation angle, its v (the
    // latitude, π/2 at the end of the third axis) follows the generatrix.
    const Gk_Domain A = dom(0.0, kTwoPi), B = dom(pi / 2.0, -pi / 2.0), D = dom(0.0, kTwoPi);
    const Gk_Domain C = forward ? dom(0.0, pi) : dom(pi, 0.0);
    composeMap(Gk_LinMapExt(D.mapTo(A), false), Gk_LinMapExt(C.mapTo(B), true));
    const KIVOPoint3D& centre = def.center();
    const KIVOPoint3D& third = def.thirdAxis();
    const KIVOEllipseDef3D meridian(centre, forward ? third : -third, def.firstAxis());
    writeRevolution(centre, centre + third, writtenArc(meridian, pi));
}

// ---- Tori

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Torus3Def& def, bool sense) {
    beginRevolution(sense);
    const double pi = Gk_Def::KIVOPI;
    const KIVOEllipseDef3D base = def.base();
    const double r = def.minorRadius(), R = base.majorAxis().Length();
    Gk_ErrMgr::checkAbort();
    if (!(r > 0.0) || !(R > 0.0)) Gk_ErrMgr::doAssert(kSource, kTorusRadiusLine);
    // The tube angles between −β and β: the whole circle for type 0, else
    // the arc between the tube circle's crossings of the axis.
    const double alpha = def.type() == 0 ? 0.0 : std::acos(R / r);
    const double beta = def.type() == 1 ? alpha : pi - alpha;
    const bool forward = senseFlag();
    const Gk_Domain A = dom(0.0, kTwoPi), B = dom(beta, -beta), D = dom(0.0, kTwoPi);
    const Gk_Domain C = forward ? dom(0.0, 2.0 * beta) : dom(2.0 * beta, 0.0);
    composeMap(Gk_LinMapExt(D.mapTo(A), false), Gk_LinMapExt(C.mapTo(B), true));
    const IGES_Pt3 N = base.normal(), X = base.majorAxis().Normalize(), C0 = base.center();
    const IGES_Pt3 Ct = def.type() == 1 ? C0 - X * R : C0 + X * R;
    const double a1 = forward ? beta : -beta, a2 = forward ? beta - pi / 2.0 : pi / 2.0 - beta;
    const KIVOEllipseDef3D tube(Ct, (X * std::cos(a1) + N * std::sin(a1)) * r, (X * std::cos(a2) + N * std::sin(a2)) * r);
    // Where acos had no answer (a type 1 with R above r) nothing is written.
    writeRevolution(C0, C0 + N, writtenArc(tube, 2.0 * beta));
}

// ---- Cones and cylinders

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Cone3Def& def, bool sense) {
    beginRevolution(sense);
    Gk_Domain A = faceSpan.uDomain();
    const Gk_Cone3 cone(def);
    KIVOPoint3D P0, P1;
    if (!(A.length() > Gk_Def::FuzzReal)) {
        // The generator's range from the box. The axial functions hold for a
        // cone that widens along −N̂; a mirrored cone (negative cosine)
        // widens along +N̂, so its corners are placed by the cone itself.
        const bool axial = !(def.cosine() < 0.0);
        Gk_Span S;
        KIVOPoint3D corners[8];
        const int count = iges_surface_write::boxCorners(box, corners);
        for (int i = 0; i < count; ++i)
            S.extend(axial ? InvertConeAxially(cone, corners[i]) : cone.invert(corners[i], nullptr));
        Gk_Domain E = S.uDomain();
        E.expand(0.5 * E.length());
        if (!def.isCylinder()) {
            const double apex = axial ? InvertConeAxially(cone, def.getApex())[0] : def.apexParameter();
            if (apex > E.start()) S.setUDomain(Gk_Domain(apex, E.end(), Gk_Def::FuzzKnot));
        }
        const double s0 = S.uDomain().start(), s1 = S.uDomain().end();
        if (axial) {
            P0 = EvalConeAxially(cone, KIVOPoint2D(s0, 0.0));
            P1 = EvalConeAxially(cone, KIVOPoint2D(s1, 0.0));
            A = Gk_Domain(cone.invert(P0, nullptr)[0], cone.invert(P1, nullptr)[0], Gk_Def::FuzzKnot);
        } else {
            P0 = cone.eval(KIVOPoint2D(s0, 0.0), nullptr);
            P1 = cone.eval(KIVOPoint2D(s1, 0.0), nullptr);
            A = Gk_Domain(s0, s1, Gk_Def::FuzzKnot);
        }
    } else {
        P0 = cone.eval(KIVOPoint2D(A.start(), 0.0), nullptr);
        P1 = cone.eval(KIVOPoint2D(A.end(), 0.0), nullptr);
    }
    const bool forward = senseFlag();
    if (!forward) std::swap(P0, P1);
    const Gk_Domain C = forward ? Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot) : Gk_Domain(1.0, 0.0, Gk_Def::FuzzKnot);
    // The definition's u follows the generatrix; its v is the rotation angle.
    composeMap(Gk_LinMapExt(C.mapTo(A), true), Gk_LinMapExt(Gk_LinMap(1.0, 0.0), false));
    if (!iges_surface_write::allFinite({P0, P1}) || !std::isfinite(A.start()) || !std::isfinite(A.end())) return;
    const KIVOPoint3D Cb = def.base().center(), N = def.base().normal();
    writeRevolution(Cb, Cb + N, line(P0, P1));
}
