// The builder of parametric spline curves 112: the segments as a kernel
// piecewise-polynomial curve, which converts itself to a B-spline; the
// entity's transform, and on request the G1 repair of the joints.
#include <memory>
#include <vector>

#include "kivo/kernel/glib_pp.h"
#include "kivo/kernel/kivo_interp.h"
#include "vandu_dat_ent/iges_parsplcrv_112.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_engine/iges_system.h"

GLIB_PP_Crv* IGES_GeomUtil::getGLIBCrvFromIGESCrv(const iges_curveHandle& curve) {
    const iges_parsplcrv_112* spline = dynamic_cast<const iges_parsplcrv_112*>(curve.get());
    if (!spline) return nullptr;
    const int n = spline->getNoOfSegments();
    const KIVODynamicArray<double>& t = spline->getBreakPoints();
    const KIVODynamicArray<double>& c = spline->getCoefficients();
    const int m = spline->getStride();
    if (n < 1 || t.Count() < n + 1 || c.Count() < n * 3 * m) return nullptr;
    // Breaks that run backwards give no curve. When none rises at all, every
    // segment takes [i, i + 1]; otherwise a segment of no length is left out,
    // since it adds no point and its stand-in range would run backwards.
    bool rises = false;
    for (int i = 0; i < n; ++i) {
        if (t[i + 1] < t[i] - Gk_Def::FuzzReal) return nullptr;
        rises = rises || t[i + 1] > t[i] + Gk_Def::FuzzReal;
    }
    std::vector<GLIB_PP_Arc*> arcs;
    arcs.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t0 = t[i], t1 = t[i + 1];
        if (!(t1 > t0 + Gk_Def::FuzzReal)) {
            if (rises) continue;
            t0 = i;
            t1 = i + 1;
        }
        int k = spline->getSegmentOrder(i);
        if (k < 1 || k > m) k = m;
        const double* x = c.Data() + i * 3 * m;
        arcs.push_back(new GLIB_PP_Arc(k - 1, t0, t1, false, x, x + m, x + 2 * m, nullptr));
    }
    return new GLIB_PP_Crv(static_cast<int>(arcs.size()), arcs.data(), 3);
}

KIVOBSplineDef3D IGES_CurveTag::getParSpline(bool makeG1) {
    if (igesTypeId() != 5) return KIVOBSplineDef3D();
    const std::unique_ptr<GLIB_PP_Crv> pp(IGES_GeomUtil::getGLIBCrvFromIGESCrv(igesCurve));
    if (!pp) return KIVOBSplineDef3D();
    KIVOBSplineDef3D def = pp->GetGkBs3();
    if (def.isEmpty()) return def;
    domain = Gk_Domain(igesCurve->getStartParam(), igesCurve->getEndParam(), Gk_Def::FuzzKnot);
    if (domain.high() <= domain.low() + Gk_Def::FuzzReal) {
        IGES_System::Instance.getSink() << "Invalid Par. spline crv range. DE:" << igesCurve->DE_line()
                                        << KIVOStreamFormatter::endl;
        domain = def.domain();
    }
    KIVOMorph3D m;
    if (entityMorph(m)) def.Transform(m, false);
    if (makeG1) KIVOBSplineDiscUtil3D(def, Gk_Def::FuzzReal).makeG1();
    return def;
}
