// Seeding trimmed surfaces from the native envelope of a loaded body: the
// regions of the body's faces made (every coedge a Jordan curve), and each
// region seeded through IGES_SheetBody::seedTrimBody (the plane written, one
// composite boundary 142 per loop). The plane faces of a solid have no
// parameter span of their own, so each region is given the span of its
// boundary's box on its surface, as a source exporter gives its face span.
//   BM_SeedGridSolid - the body of a generated k x k grid solid of plane
//                      faces, k = 50 and 100 (2 500 and 10 000 faces);
//                      faces per second should stay flat (linear).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "grid_solid.h"
#include "kivo/base/kivo_options.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_sheetseeder.h"

namespace {

class SpannedRegion : public Gk_Region {
public:
    explicit SpannedRegion(const Gk_RegionHandle& region) : m_region(region), m_surface(region->getSurface()) {
        KIVOBox3D box;
        IGES_SheetBody().getBox(region, box);
        const KIVOPoint2D a = m_surface->invert(box.low(), nullptr), b = m_surface->invert(box.high(), nullptr);
        m_span = Gk_Span(Gk_Domain(std::min(a.x(), b.x()), std::max(a.x(), b.x())),
                         Gk_Domain(std::min(a.y(), b.y()), std::max(a.y(), b.y())));
    }
    KIVODynamicArray<Gk_ContourHandle> getContourList() const override { return m_region->getContourList(); }
    Gk_Span getSpan() const override { return m_span; }
    Gk_Surface3Handle getSurface() const override { return m_surface; }

private:
    Gk_RegionHandle m_region;
    Gk_Surface3Handle m_surface;
    Gk_Span m_span;
};

void BM_SeedGridSolid(benchmark::State& state) {
    Gk_OptionDoc::clear();
    const IGES_BodyTagHandle body(
        new IGES_BodyTag(iges_entityHandle(vandu_bench::makeSolid(static_cast<int>(state.range(0))))));
    long seeded = 0;
    for (auto _ : state) {
        seeded = 0;
        const KIVODynamicArray<Gk_RegionHandle> regions = body->getEnvelope()->getRegionList();
        for (const Gk_RegionHandle& region : regions) {
            IGES_SheetBody sheet;
            seeded += sheet.seedTrimBody(Gk_RegionHandle(new SpannedRegion(region))) ? 1 : 0;
        }
    }
    const int faces = body->getNumberOfFaces();
    if (faces == 0 || seeded != faces) state.SkipWithError("a face was not seeded");
    state.SetItemsProcessed(state.iterations() * faces);
    state.SetComplexityN(faces);
    state.counters["faces"] = faces;
    body->release();
}
BENCHMARK(BM_SeedGridSolid)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
