// The solid-face translator's conversions of swept surfaces to tabulated
// cylinders 122 and of spun surfaces to surfaces of revolution 120, each
// over the profile the curve translator writes for the face's u range.
#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_morph.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_curvexltr.h"
#include "vandu_geom/iges_surfacewrite.h"
#include "vandu_geom/iges_surfacexltr.h"

namespace {

constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;

Gk_Domain unitDomain(bool forward) {
    return forward ? Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot) : Gk_Domain(1.0, 0.0, Gk_Def::FuzzKnot);
}

// The profile written by a fresh curve translator over `u`; null when the
// curve translator writes nothing for it.
iges_curveHandle writtenProfile(const KIVOBaseCurve3DHandle& profile, const Gk_Domain& u) {
    if (!profile) return iges_curveHandle();
    IGES_CurveTranslator writer(u);
    profile->traverse(&writer);
    return writer.getCurve();
}

}  // namespace

void IGES_SurfaceTranslator::doCallback(const Gk_SweptSurface3Def& def, bool sense) { convertForward(def, sense); }

void IGES_SurfaceTranslator::doCallback(const Gk_SpunSurface3Def& def, bool sense) { convertForward(def, sense); }

void IGES_SurfaceTranslator::convert(const Gk_SweptSurface3Def& def, bool sense) {
    faceSpan.apply(parameterMap().inverse());
    const Gk_Domain U = faceSpan.uDomain(), V = faceSpan.vDomain();
    applySenseRule(sense);
    const bool forward = senseFlag();
    parameterMap().compose(Gk_BiLinMap(Gk_LinMapExt(unitDomain(true).mapTo(U), true),
                                       Gk_LinMapExt(unitDomain(forward).mapTo(V), false)),
                           false);
    // No tabulated cylinder over a profile that was not written.
    const iges_curveHandle curve = writtenProfile(def.profile(), U);
    if (!curve) return;
    const Gk_SweptSurface3 surface(def);
    const KIVOPoint3D shift = def.direction() * (forward ? V.low() : V.high());
    const KIVOPoint3D terminate =
        surface.eval(KIVOPoint2D(U.low(), forward ? V.high() : V.low()), nullptr);
    if (!iges_surface_write::allFinite({shift, terminate})) return;
    // While the file is written this moves the directrix entity as well.
    IGES_CurveTag directrix(curve, false, false);
    directrix.apply(KIVOMorph3D(shift));
    result = new iges_tabcyl_122(curve, IGES_Pt3(terminate).genpoint(), iges_xform_124Handle());
}

void IGES_SurfaceTranslator::convert(const Gk_SpunSurface3Def& def, bool sense) {
    faceSpan.apply(parameterMap().inverse());
    const Gk_Domain U = faceSpan.uDomain();
    applySenseRule(sense);
    const bool forward = senseFlag();
    // No surface of revolution over a profile that was not written.
    const iges_curveHandle curve = writtenProfile(def.profile(), U);
    if (!curve) return;
    const IGES_CurveTag generatrix(curve, false, false);
    // A line 110 runs over [0, 1] of its own.
    const Gk_Domain T = generatrix.igesTypeId() == 1 ? unitDomain(true) : U;
    const Gk_Domain turn(0.0, kTwoPi, Gk_Def::FuzzKnot);
    const Gk_Domain A = forward ? turn : Gk_Domain(kTwoPi, 0.0, Gk_Def::FuzzKnot);
    parameterMap().compose(Gk_BiLinMap(Gk_LinMapExt(T.mapTo(U), true), Gk_LinMapExt(A.mapTo(turn), false)), false);
    const KIVOLineDef3D axis = def.axis();
    const KIVOPoint3D direction = forward ? axis.direction() : -axis.direction();
    if (!iges_surface_write::allFinite({axis.rootPoint(), direction})) return;
    const iges_curveHandle axisLine(new iges_line_110(IGES_Pt3(axis.rootPoint()).genpoint(),
                                                      IGES_Pt3(axis.rootPoint() + direction).genpoint(), nullptr));
    iges_revsurf_120Handle surface(new iges_revsurf_120(axisLine, curve, iges_xform_124Handle()));
    surface->startAngle = 0.0;
    surface->terminateAngle = kTwoPi;
    result = iges_surfaceHandle(surface.get());
}
