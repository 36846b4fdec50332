// The builders of offset curves 130: a base line offset as a line, a base
// circular arc as a circle, any other base as a cubic through 21 offset
// points. The offset at a base point with unit tangent T is d (N x T), N
// the offset curve's normal as stored.
#include <cmath>

#include "kivo/kernel/kivo_interp.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_offsetcrv_130.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_curvetag_builders.h"
#include "vandu_geom/iges_geomutil.h"

namespace {

constexpr int kSamples = 21;

struct Offset {
    iges_curveHandle base;
    double d1 = 0.0, d2 = 0.0;
    KIVOPoint3D normal;
};

// The offset curve's data; false without an offset curve or a base curve.
bool offsetOf(const iges_curveHandle& curve, Offset& o) {
    const iges_offsetcrv_130* offset = dynamic_cast<const iges_offsetcrv_130*>(curve.get());
    if (!offset || !offset->getBaseCurve()) return false;
    o.base = offset->getBaseCurve();
    const bool byCurve = offset->getFlag() == 3;
    o.d1 = byCurve ? 0.0 : offset->getD1();
    o.d2 = byCurve ? 0.0 : offset->getD2();
    const iges_genpoint3 n = offset->getNormal();
    o.normal = KIVOPoint3D(n.x(), n.y(), n.z());
    return true;
}

// p moved by the curve's own transform, when it has one.
KIVOPoint3D placed(const iges_curveHandle& curve, const KIVOPoint3D& p) {
    KIVOMorph3D m;
    return IGES_GeomUtil::getIGESTransform(iges_entityHandle(curve.get()), m) ? m.Transform(p) : p;
}

KIVOPoint3D toPoint(const iges_genpoint3& p) { return KIVOPoint3D(p.x(), p.y(), p.z()); }

// The unit tangent of a tag's curve at t; zero where it has none.
KIVOPoint3D tangentAt(const IGES_CurveTag& tag, double t, KIVOPoint3D* point = nullptr) {
    KIVOCurveDerivatives3D d(1);
    const KIVOPoint3D p = tag.eval(t, &d);
    if (point) *point = p;
    return d.hasValue() ? d.derivative(1).Normalize() : KIVOPoint3D();
}

}  // namespace

KIVOLineDef3D IGES_CurveTag::getOffsetLine() {
    Offset o;
    if (igesTypeId() != 7 || !offsetOf(igesCurve, o)) return KIVOLineDef3D();
    KIVOPoint3D p1 = placed(o.base, toPoint(o.base->getStartPoint()));
    KIVOPoint3D p2 = placed(o.base, toPoint(o.base->getEndPoint()));
    const KIVOPoint3D w = o.normal.cross((p2 - p1).Normalize());
    p1 += w * o.d1;
    p2 += w * o.d2;
    KIVOPoint3D d = p2 - p1;
    domain = Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot);
    iges_curvetag_builders::keepDegenerateLine(d, o.base->DE_line());
    KIVOLineDef3D def(p1, d);
    KIVOMorph3D m;
    if (entityMorph(m)) def.apply(m);
    return def;
}

KIVOEllipseDef3D IGES_CurveTag::getOffsetArc() {
    Offset o;
    if (igesTypeId() != 7 || !offsetOf(igesCurve, o)) return KIVOEllipseDef3D();
    const iges_arc_100* arc = dynamic_cast<const iges_arc_100*>(o.base.get());
    if (!arc) return KIVOEllipseDef3D();
    const KIVOPoint3D c = placed(o.base, KIVOPoint3D(arc->centre().x(), arc->centre().y(), arc->zt()));
    KIVOPoint3D s = placed(o.base, KIVOPoint3D(arc->start().x(), arc->start().y(), arc->zt()));
    KIVOPoint3D e = placed(o.base, KIVOPoint3D(arc->end().x(), arc->end().y(), arc->zt()));
    const IGES_CurveTag base(o.base, false, false);
    if (!base.gkCurve) return KIVOEllipseDef3D();
    const Gk_Domain ab = base.getDomain();
    s += o.normal.cross(tangentAt(base, ab.low())) * o.d1;
    e += o.normal.cross(tangentAt(base, ab.high())) * o.d2;
    const double r = (s - c).Length();
    // The circle lies in the plane of the base arc's own ellipse (turned by
    // the arc's transform), its axes scaled to the offset radius.
    const KIVOEllipseDef3D& plane = static_cast<const KIVOEllipse3D&>(*base.gkCurve->getBase()).definition();
    const KIVOPoint3D ux = plane.majorAxis().Normalize(), uy = plane.minorAxis().Normalize();
    KIVOEllipseDef3D def(c, ux.Length() > 0.0 ? ux * r : KIVOPoint3D(r, 0, 0),
                         uy.Length() > 0.0 ? uy * r : KIVOPoint3D(0, r, 0));
    domain = iges_curvetag_builders::arcDomain(def, s, e);
    KIVOMorph3D m;
    if (entityMorph(m)) def.apply(m);
    return def;
}

KIVOBSplineDef3D IGES_CurveTag::getOffsetSpline() {
    Offset o;
    if (igesTypeId() != 7 || !offsetOf(igesCurve, o)) return KIVOBSplineDef3D();
    const IGES_CurveTag base(o.base, false, false);
    if (!base.gkCurve) return KIVOBSplineDef3D();
    const Gk_Domain ab = base.getDomain();
    KIVOPoint3D q[kSamples];
    for (int k = 0; k < kSamples; ++k) {
        KIVOPoint3D p;
        const KIVOPoint3D t = tangentAt(base, ab.low() + k * (ab.high() - ab.low()) / (kSamples - 1), &p);
        q[k] = p + o.normal.cross(t) * o.d1;
    }
    // Chord-length parameters; samples that meet leave no parameter to
    // interpolate at, and no curve.
    double u[kSamples];
    u[0] = 0.0;
    for (int k = 1; k < kSamples; ++k) u[k] = u[k - 1] + (q[k] - q[k - 1]).Length();
    const double L = u[kSamples - 1];
    if (!(L > Gk_Def::FuzzReal)) return KIVOBSplineDef3D();
    for (int k = 1; k < kSamples; ++k) {
        u[k] /= L;
        if (!(u[k] - u[k - 1] > Gk_Def::FuzzKnot)) return KIVOBSplineDef3D();
    }
    Gk_Partition partition(3, Gk_Def::FuzzKnot);
    partition.insert(u[0], 3);
    for (int k = 1; k < kSamples - 1; ++k) partition.insert(u[k], 1);
    partition.insert(u[kSamples - 1], 3);
    KIVOPolygonWeight3D list(kSamples + 2, KIVOWeightPoint3D());
    list[0] = KIVOWeightPoint3D(q[0], 1.0, true);
    for (int k = 1; k < kSamples - 1; ++k) list[k + 1] = KIVOWeightPoint3D(q[k], 1.0, true);
    list[kSamples + 1] = KIVOWeightPoint3D(q[kSamples - 1], 1.0, true);
    KIVOBInterpWeightPoint3D interpolation(partition, list, false, false);
    interpolation.computeBeginTangent();
    interpolation.computeEndTangent();
    interpolation.fixTangents();
    KIVOBSplineDef3D def = interpolation.bspline();
    KIVOMorph3D m;
    if (entityMorph(m)) def.Transform(m, false);
    return def;
}
