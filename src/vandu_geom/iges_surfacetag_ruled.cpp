// Ruled surfaces 118 as degree-1 B-spline nets across two rails, the net
// between two kernel B-spline rails, and the flattening of composite rails
// into their pieces.
//
// A rail that builds no kernel curve gives an empty net (the tag then has
// no surface), and so do rails whose knots still differ after refinement:
// the net is never made from polygons of different lengths.
#include <cmath>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_ent/iges_ruledsurf_118.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_geom/iges_surfacetag.h"

namespace {

constexpr const char* kSource = "vandu_geom.m/src/iges_surfacetag";
constexpr int kRuledCodeLine = 2021;
// Nesting deeper than this is no real composite; the factory already cuts
// composites that reach themselves.
constexpr int kMaxNesting = 64;

iges_curveHandle asCurve(const iges_entityHandle& e) { return iges_curveHandle(dynamic_cast<iges_curve*>(e.get())); }

const iges_point_116* asPoint(const iges_entityHandle& e) {
    return e && e->entity_id() == 116 ? dynamic_cast<const iges_point_116*>(e.get()) : nullptr;
}

// The net between a point and a curve: the point stands as a degenerate
// rail carrying the point's transform, on its own side.
KIVOBSplineNetDef3D pointRailNet(const iges_point_116& point, const iges_curveHandle& other, bool pointFirst) {
    const KIVOBSpline3D degenerate = pointRailBSpline(point, other);
    const KIVOBSpline3D curve = railBSpline(other);
    return pointFirst ? makeSurfFromGkRails(degenerate, curve) : makeSurfFromGkRails(curve, degenerate);
}

// The net of a 118 from its rails, before its own transform. The direction
// flag plays no part beside a point.
KIVOBSplineNetDef3D ruledNet(const iges_ruledsurf_118& ruled) {
    if (const iges_point_116* point = asPoint(ruled.firstRail))
        return pointRailNet(*point, asCurve(ruled.secondRail), true);
    if (const iges_point_116* point = asPoint(ruled.secondRail))
        return pointRailNet(*point, asCurve(ruled.firstRail), false);
    return makeSurfFromIgesRails(asCurve(ruled.firstRail), asCurve(ruled.secondRail), ruled.directionFlag);
}

bool sameKnots(const Gk_Partition& a, const Gk_Partition& b) {
    if (a.n_knots() != b.n_knots()) return false;
    for (int k = 0; k < a.n_knots(); ++k)
        if (std::fabs(a.knot(k) - b.knot(k)) > Gk_Def::FuzzKnot) return false;
    return true;
}

void collectInto(const iges_curveHandle& curve, KIVODynamicArray<iges_curveHandle>& pieces,
                 std::vector<const iges_curve*>& path) {
    if (!curve) return;
    const int type = curve->entity_id();
    // Members are appended as they are, copious data included; only copious
    // data given directly becomes its B-spline.
    if (type == 106) {
        pieces.Add(IGES_GeomUtil::make_bscurve_from_copious(curve.get()));
        return;
    }
    if (type == 102) {
        const iges_compcur_102* composite = dynamic_cast<const iges_compcur_102*>(curve.get());
        if (composite) {
            for (const iges_curve* open : path)
                if (open == composite) return;
            if (static_cast<int>(path.size()) >= kMaxNesting) return;
            path.push_back(composite);
            for (int i = 0; i < composite->getNumCurves(); ++i) {
                const iges_curveHandle member = composite->getCurve(i);
                if (member && member->entity_id() == 102) collectInto(member, pieces, path);
                else pieces.Add(member);
            }
            path.pop_back();
            return;
        }
    }
    pieces.Add(curve);
}

}  // namespace

KIVOBSpline3D railBSpline(const iges_curveHandle& rail) {
    const IGES_CurveTag tag(rail, false, false);
    if (!tag.gkCurve) return KIVOBSpline3D();
    return KIVOBSpline3D(tag.bspline(tag.getDomain()));
}

KIVOBSpline3D pointRailBSpline(const iges_point_116& point, const iges_curveHandle& other) {
    const iges_curveHandle rail = IGES_GeomUtil::make_degenSpline_for_ruled(other, point);
    if (!rail) return KIVOBSpline3D();
    rail->setTransform(point.get_xform());
    return railBSpline(rail);
}

void collectCurves(const iges_curveHandle& curve, KIVODynamicArray<iges_curveHandle>& pieces) {
    std::vector<const iges_curve*> path;
    collectInto(curve, pieces, path);
}

KIVOBSplineNetDef3D makeSurfFromIgesRails(const iges_curveHandle& rail1, const iges_curveHandle& rail2, int dirflg) {
    KIVOBSpline3D a = railBSpline(rail1);
    const KIVOBSpline3D b = railBSpline(rail2);
    if (a.isEmpty() || b.isEmpty()) return KIVOBSplineNetDef3D();
    if (dirflg == 1) a.reverse();
    return makeSurfFromGkRails(a, b);
}

KIVOBSplineNetDef3D makeSurfFromGkRails(const KIVOBSpline3D& rail1, const KIVOBSpline3D& rail2) {
    if (rail1.isEmpty() || rail2.isEmpty()) return KIVOBSplineNetDef3D();
    KIVOBSpline3D a = rail1;
    KIVOBSpline3D b = rail2;
    const Gk_Domain unit(0.0, 1.0, Gk_Def::FuzzKnot);
    const int p = a.degree() > b.degree() ? a.degree() : b.degree();
    if (a.degree() < p) a.degreeElevate(p - a.degree());
    if (b.degree() < p) b.degreeElevate(p - b.degree());
    a.reparametrize(unit);
    b.reparametrize(unit);
    a.refineKnotVector(b.knots());
    b.refineKnotVector(a.knots());
    const KIVOPolygonWeight3D& P = a.controlPoints();
    const KIVOPolygonWeight3D& Q = b.controlPoints();
    // Rails that refinement could not bring to one knot vector (a degree
    // raise the kernel refused, multiplicities capped differently) would
    // pair poles of different places. Knots are compared within FuzzKnot:
    // the two reparametrisations round differently (an arc's last knot may
    // land one unit in the last place below 1).
    if (a.degree() != b.degree() || P.size() != Q.size() || !sameKnots(a.knots(), b.knots()) || P.isEmpty())
        return KIVOBSplineNetDef3D();
    const int n = P.size();
    KIVOPolygonNetWeight3D net(n, KIVOPolygonWeight3D(2, KIVOWeightPoint3D()));
    for (int i = 0; i < n; ++i) {
        net[i][0] = P[i];
        net[i][1] = Q[i];
    }
    Gk_Partition across(1, Gk_Def::FuzzKnot);
    across.insert(0.0, 1);
    across.insert(1.0, 1);
    return KIVOBSplineNetDef3D(a.knots(), across, net, false, false, KIVOBSplineNetDef3D::Detect,
                               KIVOBSplineNetDef3D::Detect, false);
}

KIVOBSplineNetDef3D IGES_SurfaceTag::getRuledSurface(KIVOCurveCallback3D*) {
    if (igesTypeId() != 11) {
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert(kSource, kRuledCodeLine);
        return KIVOBSplineNetDef3D();
    }
    const iges_ruledsurf_118* ruled = dynamic_cast<const iges_ruledsurf_118*>(igesEntity.get());
    if (!ruled) return KIVOBSplineNetDef3D();
    KIVOBSplineNetDef3D net = ruledNet(*ruled);
    if (net.isEmpty()) return net;
    span.extend(net.span());
    KIVOMorph3D m;
    if (entityMorph(m)) net.Transform(m, false);
    return net;
}
