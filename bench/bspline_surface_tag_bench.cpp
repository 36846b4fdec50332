// Surface tags per second over the B-spline surfaces 128 of a generated
// file (bicubic patches): the reader's copies, knot refinement, clamping,
// closure test and the kernel surface, once per tag.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "iges_generator.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_geom/iges_surfacetag.h"

namespace {

// Writes a generated file, reads its type 128 surfaces into handles and deletes the file, all
// before the clock starts; each timed pass then builds one tag per surface. The handles are used
// after the stream is closed, so building a tag must not need the file.
void BM_BSplineSurfaceTags(benchmark::State& state) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string path =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/vandu-bsurf-bench-" + std::to_string(getpid()) + ".igs";
    if (vandu_bench::IgesGenerator::generate(path, state.range(0)).bytes == 0) {
        state.SkipWithError("the file was not written");
        return;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<iges_surfaceHandle> surfaces;
    {
        // The block drops this scan handle before the stream it was given is closed.
        iges_scanHandle scan(new iges_scan(file));
        iges_scan_infoHandle summary;
        int roots = 0;
        IGES_FILE_INFO info{};
        if (scan->check_and_scan_file(summary, roots, &info) == 1) {
            const int deLines = scan->section_line_count(iges_scan::DirectorySection);
            // A directory entry takes two lines, so entities start at odd numbers: with 6 lines
            // the loop visits 1, 3 and 5.
            for (int de = 1; de < deLines; de += 2)
                if (get_entity_id(de, *scan) == 128) surfaces.push_back(get_new_iges_surface(de, *scan));
        }
    }
    std::fclose(file);
    std::remove(path.c_str());
    // A failed scan ends here too, since it leaves the list empty.
    if (surfaces.empty()) {
        state.SkipWithError("no B-spline surface in the file");
        return;
    }
    for (auto _ : state)
        for (const iges_surfaceHandle& s : surfaces) {
            // The tag dies at the end of each turn, so its release is timed too.
            IGES_SurfaceTag tag(s, false);
            benchmark::DoNotOptimize(tag.gkSurface.get());
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(surfaces.size()));
    state.counters["surfaces"] = static_cast<double>(surfaces.size());
}

BENCHMARK(BM_BSplineSurfaceTags)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
