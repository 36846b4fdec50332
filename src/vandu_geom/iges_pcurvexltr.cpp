#include "vandu_geom/iges_pcurvexltr.h"

#include <cmath>

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"

namespace {

constexpr double kTwoPi = Gk_Def::KIVOPI + Gk_Def::KIVOPI;

// A map that a traversed curve can run under: finite and not flat.
bool usable(const Gk_LinMap& g) {
    return std::isfinite(g.scale()) && std::isfinite(g.offset()) && g.scale() != 0.0;
}

// g applied to both bounds of d.
Gk_Domain mapped(const Gk_LinMap& g, const Gk_Domain& d) {
    const double a = g(d.low()), b = g(d.high());
    return Gk_Domain(std::fmin(a, b), std::fmax(a, b), d.tolerance());
}

}  // namespace

IGES_PCurveTranslator::~IGES_PCurveTranslator() = default;

iges_curveHandle IGES_PCurveTranslator::translate(const KIVOCurve2D& pcurve, const Gk_Domain& d,
                                                  const Gk_BiLinMap& m) {
    IGES_PCurveTranslator translator(d, m);
    pcurve.traverse(&translator);
    return translator.getPCurve();
}

void IGES_PCurveTranslator::preProcessMap(const Gk_LinMap& m) { map().compose(m, false); }

void IGES_PCurveTranslator::doCallback(const KIVOLineDef2D& def) {
    Gk_ErrMgr::checkAbort();
    if (!domain.isFinite() || !(domain.length() > Gk_Def::FuzzReal)) return;
    writeOver(KIVOLine2D(def), Gk_Domain(domain.low(), domain.high(), domain.tolerance()));
}

void IGES_PCurveTranslator::doCallback(const KIVOEllipseDef2D& def) {
    Gk_ErrMgr::checkAbort();
    const Gk_LinMap& g = map();
    // One turn of the definition is 2π |a| of the traversed parameter; the
    // ellipse is written at most once round, so its knots cover the range.
    const double turn = kTwoPi * std::fabs(g.scale());
    Gk_Domain d;
    if (!domain.isFinite())
        d = mapped(g, Gk_Domain(0.0, kTwoPi));
    else if (!(domain.length() > Gk_Def::FuzzReal) || domain.length() > turn + Gk_Def::FuzzKnot)
        d = Gk_Domain(domain.low(), domain.low() + turn, domain.tolerance());
    else
        d = Gk_Domain(domain.low(), domain.high(), domain.tolerance());
    writeOver(KIVOEllipse2D(def), d);
}

void IGES_PCurveTranslator::writeOver(const KIVOBaseCurve2D& curve, const Gk_Domain& d) {
    const Gk_LinMap g = map();
    if (!usable(g)) return;
    // Built over the definition's parameter; the B-spline writer carries
    // its knots into the traversed curve's by the callback's map.
    const KIVOBSplineDef2D spline = curve.bspline(mapped(g.inverse(), d), 0.0, nullptr);
    if (spline.isEmpty()) return;
    domain = d;
    doCallback(KIVOBSCurveDef2D(spline));
}

void IGES_PCurveTranslator::doCallback(const KIVOBSCurveDef2D& def) {
    preProcessMap(Gk_LinMap(1.0, 0.0));
    KIVOBSplineDef2D spline = def.getData().Copy();
    // Into the traversed curve's parameter.
    spline.apply(map());
    const int n = spline.size();
    iges_point3_array points(n);
    KIVODynamicArray<double> weights(10);
    for (int i = 0; i < n; ++i) {
        const KIVOPoint2D uv = biMap.apply(spline.controlPoint(i).GetCoords());
        points.Add(uv.x(), uv.y(), 0.0);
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
