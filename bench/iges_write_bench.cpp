// Throughput of the file writer and of reading its output back:
//   BM_WriteFile     - iges_write_main of a generated model of N lines (a
//                      tenth of them with their own translation, all sharing
//                      sixteen colour definitions), for N = 100k and 400k, so
//                      that the two rates show the writer is linear;
//   BM_ReadEntities  - the written file of 400k lines scanned and every line
//                      read back through its constructor (links included).
// Both report bytes of the written file per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_write.h"

namespace {

std::string outputPath() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/vandu-write-bench-" + std::to_string(getpid()) + ".igs";
}

int64_t fileSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

KIVODynamicArray<iges_entityHandle> makeModel(int lines) {
    KIVODynamicArray<iges_entityHandle> roots(lines);
    iges_color_314Handle colours[16];
    for (int i = 0; i < 16; ++i) {
        double rgb[3] = {6.25 * i, 100.0 - 6.25 * i, 50.0};
        colours[i] = iges_color_314Handle(new iges_color_314(rgb));
    }
    for (int i = 0; i < lines; ++i) {
        const double x = 0.001 * i, y = 1.0 / (i + 3.0), z = -0.5 * (i % 97);
        iges_xform_124* own = nullptr;
        if (i % 10 == 0) {
            const double shift[3][4] = {{1, 0, 0, x}, {0, 0, -1, y}, {0, 1, 0, 12.5}};
            own = new iges_xform_124(shift);
        }
        iges_line_110Handle line(new iges_line_110(iges_genpoint3(x, y, z), iges_genpoint3(x + 1.25, y - 2.0, z + 3.0), own));
        line->set_iges_status(0);
        line->setColorEnt(colours[i % 16]);
        line->set_level(i % 255);
        roots.Add(line);
    }
    return roots;
}

// Writes the model to `path`; answers the bytes written.
int64_t writeModel(const KIVODynamicArray<iges_entityHandle>& roots, const std::string& path,
                   benchmark::State& state) {
    FILE* out = std::fopen(path.c_str(), "wb+");
    int written = 0;
    if (!out || iges_write_main(out, path.c_str(), roots, written) != 1 || written != roots.Count())
        state.SkipWithError("the model was not written");
    if (out) std::fclose(out);
    return fileSize(path);
}

void BM_WriteFile(benchmark::State& state) {
    iges_options::set_iw_temp_path(nullptr);
    const KIVODynamicArray<iges_entityHandle> roots = makeModel(static_cast<int>(state.range(0)));
    const std::string path = outputPath();
    int64_t bytes = 0;
    for (auto _ : state) bytes = writeModel(roots, path, state);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = bytes / 1e6;
    state.counters["lines"] = static_cast<double>(roots.Count());
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteFile)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadEntities(benchmark::State& state) {
    const std::string path = outputPath();
    int64_t bytes = 0;
    {
        const KIVODynamicArray<iges_entityHandle> roots = makeModel(400000);
        bytes = writeModel(roots, path, state);
    }
    int valid = 0;
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        iges_scanHandle scan(new iges_scan(file));
        iges_scan_infoHandle summary;
        int roots = 0;
        if (scan->check_and_scan_file(summary, roots, nullptr) != 1) state.SkipWithError("the file does not scan");
        valid = 0;
        const int lines = scan->section_line_count(iges_scan::DirectorySection);
        for (int de = 1; de < lines; de += 2) {
            if (get_entity_id(de, *scan) != 110) continue;
            iges_line_110Handle line(new iges_line_110(de, *scan));
            valid += line->checkValidity();
        }
        free_scan_list(summary);
        scan = iges_scanHandle();
        std::fclose(file);
    }
    if (valid != 400000) state.SkipWithError("not every line read back");
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["lines"] = valid;
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadEntities)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
