#include "vandu_geom/iges_pcurvexltr.h"

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"

namespace {

constexpr const char* kSource = "iges_pcurvexltr";

}  // namespace

IGES_PCurveTranslator::~IGES_PCurveTranslator() = default;

void IGES_PCurveTranslator::preProcessMap(const Gk_LinMap& m) { map().compose(m, false); }

void IGES_PCurveTranslator::doCallback(const KIVOLineDef2D&) {
    Gk_ErrMgr::checkAbort();
    Gk_ErrMgr::doAssert(kSource, 46);
}

void IGES_PCurveTranslator::doCallback(const KIVOEllipseDef2D&) {
    Gk_ErrMgr::checkAbort();
    Gk_ErrMgr::doAssert(kSource, 50);
}

void IGES_PCurveTranslator::doCallback(const KIVOBSCurveDef2D& def) {
    preProcessMap(Gk_LinMap(1.0, 0.0));
    KIVOBSplineDef2D spline = def.getData().Copy();
    // Into the traversed curve's parameter.
    spline.apply(map());
    const int n = spline.size();
    KIVODynamicArray<iges_genpoint3Handle> points(10);
    KIVODynamicArray<double> weights(10);
    for (int i = 0; i < n; ++i) {
        const KIVOPoint2D uv = biMap.apply(spline.controlPoint(i).GetCoords());
        points.Add(iges_genpoint3Handle(new iges_genpoint3(uv.x(), uv.y(), 0.0)));
        weights.Add(spline.controlPoint(i).GetWeight());
    }
    const KIVODynamicArray<double> knots = spline.knots().knotList(true);
    const int periodic = spline.isPeriodic() ? 1 : 0;
    iges_bsplinecrv_126Handle curve(new iges_bsplinecrv_126(n, spline.degree(), 1, periodic,
                                                            spline.isRational() ? 0 : 1, periodic, knots, weights,
                                                            points, iges_genpoint3(0, 0, 1), iges_xform_124Handle()));
    curve->setStartPoint(domain.low());
    curve->setEndPoint(domain.high());
    result = iges_curveHandle(curve.get());
}
