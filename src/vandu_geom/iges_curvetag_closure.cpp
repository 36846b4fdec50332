// Closure and degeneracy of the curve a tag built: the full turn for a lone
// elliptic arc, the gap of a B-spline's ends, and the spreading of a
// B-spline's coincident control points.
#include <cmath>

#include "kivo/base/gk_func.h"
#include "vandu_engine/iges_options.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_splineutil.h"

namespace {

constexpr double kTwoPi = Gk_Def::KIVOPI + Gk_Def::KIVOPI;

const KIVOBSCurve3D* splineOf(const KIVOCurve3DHandle& curve) {
    return curve ? dynamic_cast<const KIVOBSCurve3D*>(curve->getBase().get()) : nullptr;
}

// 1e-8 metre in the unit of an IGES unit flag.
double spreadDistance(int unitFlag) {
    switch (unitFlag) {
    case 1: return 1e-8 / 0.0254;
    case 2: return 1e-5;
    case 4: return 1e-8 / 0.3048;
    case 5: return 1e-8 / 1609.344;
    case 7: return 1e-11;
    case 8: return 1e-8 / 0.0000254;
    case 10: return 1e-6;
    case 11: return 1e-8 / 0.0000000254;
    default: return 1e-8;
    }
}

}  // namespace

bool IGES_CurveTag::ensureClosed(double tolerance, double& gap) {
    (void)tolerance;
    gap = -1.0;
    if (!gkCurve) return true;
    if (curveKind == 3) {
        const KIVOBSCurve3D* curve = splineOf(gkCurve);
        if (!curve) return true;
        const KIVOBSplineDef3D def = curve->spline();
        // No points, no gap to measure.
        if (def.size() == 0) return false;
        const double d = (def.controlPoint(0).GetCoords() - def.controlPoint(def.size() - 1).GetCoords()).Length();
        if (d > Gk_Def::FuzzPos && !def.isClampedEnds()) return false;
        gap = d;
        return true;
    }
    if (curveKind == 2) {
        const KIVOPoint3D a = gkCurve->eval(domain.low(), nullptr), b = gkCurve->eval(domain.high(), nullptr);
        gap = (b - a).Length();
        if (!Gk_Func::equal(gap, 0.0, Gk_Def::FuzzReal))
            domain = Gk_Domain(domain.low(), domain.low() + kTwoPi, Gk_Def::FuzzKnot);
    }
    return true;
}

bool IGES_CurveTag::isClosed() const {
    if (!gkCurve) return false;
    if (curveKind == 3) {
        const KIVOBSCurve3D* curve = splineOf(gkCurve);
        return curve && curve->spline().isPeriodic();
    }
    if (curveKind != 2) return false;
    // An arc is closed only when it runs the whole way round.
    if (Gk_Func::equal(domain.length(), kTwoPi, Gk_Def::FuzzReal)) return true;
    const KIVOPoint3D a = gkCurve->eval(domain.low(), nullptr), b = gkCurve->eval(domain.high(), nullptr);
    return (b - a).Length() <= Gk_Def::FuzzPos;
}

void IGES_CurveTag::fixCurvedegeneracy() {
    if (curveKind != 3) return;
    const KIVOBSCurve3D* curve = splineOf(gkCurve);
    if (!curve) return;
    // The distance follows the unit of the file that was read.
    const KIVOBSplineDef3D spread = Gk_SplineUtil::correctCrvCoincidentVertices(
        KIVOBSplineDef3D(curve->spline()).Copy(), spreadDistance(iges_options::ir_unit_id));
    gkCurve = new KIVOCurve3D(KIVOBaseCurve3DHandle(new KIVOBSCurve3D(KIVOBSCurveDef3D(spread))), Gk_LinMap(1.0, 0.0));
}
