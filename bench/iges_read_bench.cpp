// Throughput of the root reader:
//   BM_ReadRoots - api_iges_read of a file of N free lines (written once by
//                  the file writer), for N = 50k and 200k, without masks and
//                  with a DE mask of N / 2 entries that masks every other
//                  line (exclusive and inclusive). The masks are decided once
//                  per read, so the masked reads keep the rate of the plain
//                  one and the two sizes show the reader is linear.
// Reports lines of the file per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_write.h"

namespace {

std::string filePath(int lines) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/vandu-read-bench-" + std::to_string(getpid()) + "-" +
           std::to_string(lines) + ".igs";
}

// A file of `lines` independent lines; false when it cannot be written.
bool writeLines(const std::string& path, int lines) {
    KIVODynamicArray<iges_entityHandle> roots(lines);
    for (int i = 0; i < lines; ++i) {
        const double x = 0.001 * i;
        iges_line_110Handle line(new iges_line_110(iges_genpoint3(x, 0, 0), iges_genpoint3(x, 1, 0), nullptr));
        line->set_iges_status(0);
        roots.Add(line);
    }
    FILE* out = std::fopen(path.c_str(), "wb+");
    int written = 0;
    const bool ok = out && iges_write_main(out, path.c_str(), roots, written) == 1 && written == lines;
    if (out) std::fclose(out);
    return ok;
}

// range(0): lines; range(1): 0 no mask, 1 exclusive DE mask, 2 inclusive.
void BM_ReadRoots(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    const std::string path = filePath(lines);
    if (!writeLines(path, lines)) {
        state.SkipWithError("the file was not written");
        return;
    }
    std::vector<int> masked;
    if (mode != 0)
        for (int i = 0; i < lines; i += 2) masked.push_back(2 * i + 1);
    api_iges_mask_entities_with_DE(static_cast<int>(masked.size()), masked.data());
    iges_options::ir_mask_inclusive = mode == 2 ? 1 : 0;
    const int expected = mode == 0 ? lines : mode == 1 ? lines / 2 : (lines + 1) / 2;

    for (auto _ : state) {
        KIVODynamicArray<iges_entityHandle> roots;
        int count = 0;
        if (api_iges_read(path.c_str(), 0, count, roots) != 1 || count != expected)
            state.SkipWithError("the roots were not read");
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["roots"] = expected;
    api_iges_close();
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadRoots)
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Args({50000, 2})
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Args({200000, 2})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
