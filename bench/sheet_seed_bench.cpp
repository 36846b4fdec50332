// Seeding trimmed surfaces 144 from the kernel regions of loaded faces, each
// region through IGES_SheetBody::seedTrimBody (the surface written, one
// composite boundary 142 per loop):
//   BM_SeedGridSolid/k        - the native envelope of the body of a
//                               generated k x k grid solid of plane faces,
//                               k = 50 and 100 (2 500 and 10 000 faces): the
//                               regions made (every coedge a Jordan curve),
//                               each plane face spanned by its boundary;
//   BM_SeedTrimmedSurfaces/n  - the faces of a generated file of n trimmed
//                               B-spline surfaces (bench/iges_generator.h),
//                               n = 2 500 and 10 000, read into one body. The
//                               envelope of a body lists its solid faces
//                               only, so each trimmed face gets its native
//                               region directly, as the envelope makes them.
// Both report faces per second (flat when linear) and the fitted complexity.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "grid_solid.h"
#include "iges_generator.h"
#include "kivo/base/kivo_options.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_doctraits.h"
#include "vandu_tplgy/iges_nativeenvelope.h"
#include "vandu_tplgy/iges_sheetseeder.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

void report(benchmark::State& state, int faces, long seeded) {
    if (faces == 0 || seeded != faces) state.SkipWithError("a face was not seeded");
    state.SetItemsProcessed(state.iterations() * faces);
    state.SetComplexityN(faces);
    state.counters["faces"] = faces;
    state.counters["faces/s"] = benchmark::Counter(double(faces), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SeedGridSolid(benchmark::State& state) {
    Gk_OptionDoc::clear();
    const IGES_BodyTagHandle body(
        new IGES_BodyTag(iges_entityHandle(vandu_bench::makeSolid(static_cast<int>(state.range(0))))));
    long seeded = 0;
    for (auto _ : state) {
        seeded = 0;
        for (const Gk_RegionHandle& region : body->getEnvelope()->getRegionList()) {
            IGES_SheetBody sheet;
            seeded += sheet.seedTrimBody(region) ? 1 : 0;
        }
    }
    report(state, body->getNumberOfFaces(), seeded);
    body->release();
}
BENCHMARK(BM_SeedGridSolid)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_SeedTrimmedSurfaces(benchmark::State& state) {
    Gk_OptionDoc::clear();
    const int n = static_cast<int>(state.range(0));
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vandu-sheet-seed-bench-" +
                             std::to_string(getpid()) + "-" + std::to_string(n) + ".igs";
    if (vandu_bench::IgesGenerator::generateTrimmed(path, n).bytes == 0) {
        state.SkipWithError("the file was not written");
        return;
    }
    const KIVODynamicArray<IGES_BodyTagHandle> bodies = IGES_DocTraits::readBody(path.c_str());
    std::remove(path.c_str());
    if (bodies.Count() != 1) {
        state.SkipWithError("the file was not read");
        return;
    }
    const IGES_BodyTagHandle& body = bodies[0];
    const KIVODynamicArray<IGES_FaceTagHandle> faces = body->getTrimFaces();
    long seeded = 0;
    for (auto _ : state) {
        seeded = 0;
        for (const IGES_FaceTagHandle& face : faces) {
            IGES_SheetBody sheet;
            seeded += sheet.seedTrimBody(Gk_RegionHandle(new IGES_NativeRegion(face))) ? 1 : 0;
        }
    }
    report(state, faces.Count(), seeded);
    body->release();
    IGES_ShellTag::emptyLookups();
}
BENCHMARK(BM_SeedTrimmedSurfaces)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
