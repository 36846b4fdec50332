// The surface writer of solid faces: planes, cylinders and 128 nets (8 x 8
// cubic poles) written per second through IGES_SurfaceTranslator (one
// traversal, one entity each; a net goes out in one pass over its poles).
#include <benchmark/benchmark.h>

#include <cmath>

#include "kivo/kernel/gk_surface.h"
#include "vandu_geom/iges_surfacexltr.h"

namespace {

Gk_BaseSurface3Handle surfaceOfKind(int kind) {
    if (kind == 190)
        return Gk_BaseSurface3Handle(
            new Gk_Plane3(Gk_Plane3Def(KIVOPoint3D(1, 2, 3), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 1, 1))));
    if (kind == 192)
        return Gk_BaseSurface3Handle(new Gk_Cone3(Gk_Cone3Def(
            KIVOEllipseDef3D(KIVOPoint3D(1, 2, 3), KIVOPoint3D(2, 0, 0), KIVOPoint3D(0, 2, 0)), 1.0, 0.0, 1.0)));
    const double knots[] = {0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1};
    KIVOPolygonNetWeight3D rows;
    for (int i = 0; i < 8; ++i) {
        KIVOPolygonWeight3D row;
        for (int j = 0; j < 8; ++j)
            row.append(KIVOWeightPoint3D(KIVOPoint3D(i, j, std::sin(i + j)), 1.0 + 0.05 * j, true));
        rows.append(row);
    }
    const KIVOBSplineNetDef3D net(Gk_Partition(3, knots, 12, false), Gk_Partition(3, knots, 12, false), rows, false,
                                  false);
    return Gk_BaseSurface3Handle(new Gk_BSSurface3(Gk_BSSurface3Def(net)));
}

void BM_FacesWritten(benchmark::State& state) {
    const Gk_BaseSurface3Handle surface = surfaceOfKind(static_cast<int>(state.range(0)));
    const Gk_Span span(Gk_Domain(0.0, 1.0), Gk_Domain(0.0, 1.0));
    for (auto _ : state) {
        IGES_SurfaceTranslator t(span);
        surface->traverse(&t);
        benchmark::DoNotOptimize(t.getSurface().get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FacesWritten)->Arg(190)->Arg(192)->Arg(128);

}  // namespace

BENCHMARK_MAIN();
