// The readers of the swept surfaces: surfaces of revolution 120 and
// tabulated cylinders 122, and the plane a straight tabulated cylinder is.
//
// A generatrix or directrix that builds no kernel curve gives the empty
// definition and leaves the tag as it was, so the tag holds no surface. A
// zero axis or generatrix reaches the kernel, which finds the surface
// undefined, so the tag does not keep it; an axis line of no length gives
// the empty definition.
#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_geom/iges_sweep_profile.h"

namespace {

constexpr double kTwoPi = 2.0 * Gk_Def::KIVOPI;

KIVOPoint3D pointOf(const iges_genpoint3& p) { return KIVOPoint3D(p.x(), p.y(), p.z()); }

bool isLine(const iges_curveHandle& curve) { return curve && curve->entity_id() == 110; }

}  // namespace

KIVOBaseCurve3DHandle sweepProfile(const IGES_CurveTag& tag, bool lineToSpline) {
    if (!tag.gkCurve) return KIVOBaseCurve3DHandle();
    if (!lineToSpline || !isLine(tag.igesCurve)) return tag.gkCurve->getBase();
    const KIVOBSplineDef3D form = tag.bspline(tag.getDomain());
    const KIVOCurve3DHandle spline(new KIVOCurve3D(
        KIVOBaseCurve3DHandle(new KIVOBSCurve3D(KIVOBSCurveDef3D(form))), Gk_LinMap(1.0, 0.0)));
    return spline->getBase();
}

bool IGES_SurfaceTag::isLineOrDeg1Spline(const iges_curveHandle& curve) const {
    if (!curve) return false;
    if (curve->entity_id() == 110) return true;
    const iges_bsplinecrv_126* spline = dynamic_cast<const iges_bsplinecrv_126*>(curve.get());
    return spline && curve->entity_id() == 126 && spline->getDegree() == 1 && spline->getIndex() == 2;
}

Gk_SpunSurface3Def IGES_SurfaceTag::getSpunSurface(KIVOCurveCallback3D*) {
    const iges_revsurf_120* rev = dynamic_cast<const iges_revsurf_120*>(igesEntity.get());
    if (igesTypeId() != 7 || !rev || !rev->axis) return Gk_SpunSurface3Def();
    // The curve tag stands a unit line along x in for a line of no length;
    // turning about that would be a made-up axis, so such an axis gives no
    // surface.
    if (!((pointOf(rev->axis->getEndPoint()) - pointOf(rev->axis->getStartPoint())).Length() > Gk_Def::FuzzReal))
        return Gk_SpunSurface3Def();
    static const bool optLineToSpline = true;
    const IGES_CurveTag generatrix(rev->generatrix, false, false);
    const KIVOBaseCurve3DHandle profile = sweepProfile(generatrix, optLineToSpline);
    if (!profile) return Gk_SpunSurface3Def();
    const Gk_Domain g = generatrix.getDomain();
    const KIVOPoint3D s = pointOf(IGES_GeomUtil::findStartVertex(rev->axis));
    const KIVOPoint3D e = pointOf(IGES_GeomUtil::findEndVertex(rev->axis));
    Gk_SpunSurface3Def def(profile, s, e - s, g);
    span.extend(Gk_Span(g, Gk_Domain(0.0, kTwoPi, Gk_Def::FuzzKnot)));
    moveByEntity(def, false);
    return def;
}

Gk_SweptSurface3Def IGES_SurfaceTag::getSweptSurface(KIVOCurveCallback3D*) {
    const iges_tabcyl_122* tab = dynamic_cast<const iges_tabcyl_122*>(igesEntity.get());
    if (igesTypeId() != 10 || !tab) return Gk_SweptSurface3Def();
    static const bool optLineToSpline = true;
    const IGES_CurveTag directrix(tab->directrix, false, false);
    const KIVOBaseCurve3DHandle profile = sweepProfile(directrix, optLineToSpline);
    if (!profile) return Gk_SweptSurface3Def();
    const KIVOPoint3D s = pointOf(IGES_GeomUtil::findStartVertex(tab->directrix));
    const KIVOPoint3D g = pointOf(tab->terminatePoint) - s;
    const double length = g.Length();
    const Gk_Domain d = directrix.getDomain();
    vMap = Gk_LinMap(length, 0.0);
    uMap = Gk_LinMap(d.length(), d.low());
    Gk_SweptSurface3Def def(profile, g.Normalize());
    span.extend(Gk_Span(d, Gk_Domain(0.0, length, Gk_Def::FuzzKnot)));
    moveByEntity(def, false);
    return def;
}

bool IGES_SurfaceTag::simplifySweep() {
    const iges_tabcyl_122* tab = dynamic_cast<const iges_tabcyl_122*>(igesEntity.get());
    if (igesTypeId() != 10 || !tab) return false;
    if (!isLineOrDeg1Spline(tab->directrix)) return false;
    const KIVOPoint3D s = pointOf(IGES_GeomUtil::findStartVertex(tab->directrix));
    const KIVOPoint3D e = pointOf(IGES_GeomUtil::findEndVertex(tab->directrix));
    const KIVOPoint3D d = e - s;
    const KIVOPoint3D g = pointOf(tab->terminatePoint) - s;
    if (Gk_Func::equal(d.cross(g).Length(), 0.0, Gk_Def::FuzzPos)) return false;
    Gk_Plane3Def def(s, d, g);
    moveByEntity(def, false);
    const Gk_BaseSurface3Handle plane(new Gk_Plane3(def));
    if (!plane->isDefined()) return false;
    gkSurface = plane;
    kind = 1;
    span.extend(Gk_Span(Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot), Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot)));
    return true;
}
