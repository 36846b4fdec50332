// Parametric spline surfaces 114 as kernel B-spline nets, and two
// evaluations in IGES terms: a surface tag at a parameter pair and a
// B-spline curve entity at a parameter.
#include <algorithm>
#include <memory>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "kivo/kernel/glib_pp.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_parsplsurf_114.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_geom/iges_surfacetag.h"

namespace {

constexpr const char* kSource = "vandu_geom.m/src/iges_surfacetag";
// The entity's blocks: 4 x 4 coefficients per coordinate, s^a t^b at 4b + a.
constexpr int kBlock = 4;

}  // namespace

GLIB_PP_Surf* getGLIBSurfFromIGESSurf(const iges_surfaceHandle& surface) {
    const iges_parsplsurf_114* s = dynamic_cast<const iges_parsplsurf_114*>(surface.get());
    if (!s) return nullptr;
    const int M = s->patchCountU, N = s->patchCountV;
    if (M < 1 || N < 1 || s->breaksU.Count() < M + 1 || s->breaksV.Count() < N + 1 ||
        s->coefficients.Count() < M * N * 3 * kBlock * kBlock)
        return nullptr;
    // Every patch takes the largest orders, so patches of lower order keep
    // their t terms (their higher coefficients are zero) and the kernel reads
    // exactly what it is given.
    const int os = std::max(1, std::min(kBlock, s->max_order_s()));
    const int ot = std::max(1, std::min(kBlock, s->max_order_t()));
    std::vector<GLIB_PP_Patch*> patches(static_cast<size_t>(M * N), nullptr);
    std::vector<double> xyz(static_cast<size_t>(3 * os * ot));
    for (int i = 0; i < M; ++i) {
        for (int j = 0; j < N; ++j) {
            const int k = i * N + j;
            const double* block = s->coefficients.Data() + k * 3 * kBlock * kBlock;
            for (int c = 0; c < 3; ++c)
                for (int b = 0; b < ot; ++b)
                    for (int a = 0; a < os; ++a)
                        xyz[static_cast<size_t>(c * os * ot + b * os + a)] = block[c * kBlock * kBlock + b * kBlock + a];
            patches[static_cast<size_t>(k)] =
                new GLIB_PP_Patch(os - 1, ot - 1, s->breaksU[i], s->breaksU[i + 1], s->breaksV[j], s->breaksV[j + 1],
                                  false, xyz.data(), xyz.data() + os * ot, xyz.data() + 2 * os * ot, nullptr);
        }
    }
    return new GLIB_PP_Surf(M, N, patches.data());
}

KIVOBSplineNetDef3D IGES_SurfaceTag::getParSplineSurface() {
    if (igesTypeId() != 13) return KIVOBSplineNetDef3D();
    const std::unique_ptr<GLIB_PP_Surf> pp(getGLIBSurfFromIGESSurf(igesEntity));
    if (!pp) return KIVOBSplineNetDef3D();
    KIVOBSplineNetDef3D net = pp->GetGkBsSurf(Gk_Def::FuzzKnot, true);
    if (net.isEmpty()) return net;
    span.extend(net.span());
    KIVOMorph3D m;
    if (entityMorph(m)) net.Transform(m, false);
    return net;
}

iges_genpoint3Handle IGES_SurfaceTag::evalIGES(const iges_genpoint2& uv) const {
    if (!gkSurface) {
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert(kSource, __LINE__);
        return iges_genpoint3Handle();
    }
    const KIVOPoint2D p(uv.x(), uv.y());
    // An offset surface's evaluation may fail inside the kernel: the guarded
    // one then gives the default point.
    const KIVOPoint3D q = igesTypeId() == 8 ? eval(p, nullptr) : gkSurface->eval(p, nullptr);
    return iges_genpoint3Handle(new iges_genpoint3(q.x(), q.y(), q.z()));
}

iges_genpoint3 IGES_GeomUtil::IGESevalSplineCrv(const iges_bsplinecrv_126Handle& curve, double t) {
    const iges_genpoint3 origin(0.0, 0.0, 0.0);
    if (!curve) return origin;
    const int n = curve->getIndex(), p = curve->getDegree();
    // The lists must hold what the counts say.
    if (p < 1 || n < p + 1 || curve->getNoKnots() != n + p + 1 || curve->getNoCtrlPts() != n ||
        curve->getNoWeights() != n)
        return origin;
    const std::unique_ptr<double[]> knots(curve->getKnots()), weights(curve->getWeights());
    const std::unique_ptr<iges_genpoint3[]> points(curve->getCtrlPoint());
    KIVOPolygonWeight3D polygon;
    polygon.reserve(n);
    for (int i = 0; i < n; ++i)
        polygon.append(KIVOWeightPoint3D(KIVOPoint3D(points[i].x(), points[i].y(), points[i].z()),
                                         curve->isRational() == 0 ? weights[i] : 1.0, true));
    KIVOBSCurve3D spline(KIVOBSCurveDef3D(
        KIVOBSplineDef3D(Gk_Partition(p, knots.get(), n + p + 1, true, Gk_Def::FuzzKnot), polygon, curve->isClosed() == 1)));
    KIVOMorph3D m;
    if (getIGESTransform(iges_entityHandle(curve.get()), m)) spline.apply(m);
    const KIVOPoint3D q = spline.eval(t, nullptr);
    return iges_genpoint3(q.x(), q.y(), q.z());
}
