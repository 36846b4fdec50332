// The rail that stands for a point beside a curve in a ruled surface: a
// B-spline curve collapsed to the point, with the curve's knots, so the two
// rails share one parametrisation.
#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"

namespace {

// The degenerate rail beside a B-spline curve entity: its own data, the
// point at every control point.
iges_curveHandle besideSpline(const iges_bsplinecrv_126& other, const iges_genpoint3& at) {
    const int n = other.getNoCtrlPts();
    iges_point3_array points(n);
    KIVODynamicArray<double> weights;
    KIVODynamicArray<double> knots;
    double* w = other.getWeights();
    double* k = other.getKnots();
    const int weightCount = other.getNoWeights();
    for (int i = 0; i < n; ++i) {
        points.Add(at);
        // A 126 built from values may hold fewer weights than points; the
        // missing ones are 1.
        weights.Add(w && i < weightCount ? w[i] : 1.0);
    }
    for (int i = 0; k && i < other.getNoKnots(); ++i) knots.Add(k[i]);
    delete[] w;
    delete[] k;
    iges_bsplinecrv_126* rail =
        new iges_bsplinecrv_126(n, other.getDegree(), other.isPlanar(), other.isClosed(), other.isRational(),
                                other.isPeriodic(), knots, weights, points, other.getNormal(), iges_xform_124Handle());
    rail->setStartPoint(other.getStartParam());
    rail->setEndPoint(other.getEndParam());
    return iges_curveHandle(rail);
}

// Beside any other curve: the data of its kernel B-spline form over its
// curve tag's domain, the point at every control point.
iges_curveHandle besideCurve(const iges_curveHandle& other, const iges_genpoint3& at) {
    const IGES_CurveTag tag(other, false, false);
    if (!tag.gkCurve) return iges_curveHandle();
    const Gk_Domain d = tag.getDomain();
    const KIVOBSpline3D s(tag.bspline(d));
    if (s.isEmpty()) return iges_curveHandle();
    const int n = s.controlPoints().size();
    iges_point3_array points(n);
    KIVODynamicArray<double> weights;
    for (int i = 0; i < n; ++i) {
        points.Add(at);
        weights.Add(s.controlPoint(i).GetWeight());
    }
    const KIVODynamicArray<double> knots = s.knots().knotList(true);
    const int periodic = s.isPeriodic() ? 1 : 0;
    iges_bsplinecrv_126* rail =
        new iges_bsplinecrv_126(n, s.degree(), 0, periodic, s.isRational() ? 0 : 1, periodic, knots, weights, points,
                                iges_genpoint3(0.0, 0.0, 0.0), iges_xform_124Handle());
    rail->setStartPoint(d.low());
    rail->setEndPoint(d.high());
    return iges_curveHandle(rail);
}

}  // namespace

iges_curveHandle IGES_GeomUtil::make_degenSpline_for_ruled(const iges_curveHandle& other, const iges_point_116& point) {
    if (!other) return iges_curveHandle();
    const iges_genpoint3& p = point.getPoint();
    const iges_genpoint3 at(p.x(), p.y(), p.z());
    if (other->entity_id() == 126) {
        if (const iges_bsplinecrv_126* spline = dynamic_cast<const iges_bsplinecrv_126*>(other.get()))
            return besideSpline(*spline, at);
    }
    return besideCurve(other, at);
}
