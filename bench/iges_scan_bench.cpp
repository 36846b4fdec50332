// Throughput of the scanner and of the Parameter Data buffer on a large
// generated file (about 100 MB; VANDU_BENCH_MB sets another size):
//   BM_CheckAndScan  - check_and_scan_file from an open file to the summary;
//   BM_ParameterPass - every entity's Parameter Data through iges_parbuf,
//                      every parameter read as a real.
// Both report bytes of the file per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "iges_generator.h"
#include "parameter_pass.h"
#include "vandu_dat_io/iges_scan.h"

namespace {

// The generated file, made once and removed at exit.
const vandu_bench::GeneratedFile& benchFile() {
    static struct Holder {
        vandu_bench::GeneratedFile file;
        Holder() {
            const char* mb = std::getenv("VANDU_BENCH_MB");
            int64_t size = (mb ? std::atoll(mb) : 100) * 1000 * 1000;
            const char* tmp = std::getenv("TMPDIR");
            std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vandu-bench-XXXXXX";
            int fd = mkstemp(path.data());
            if (fd >= 0) close(fd);
            file = vandu_bench::IgesGenerator::generate(path, size);
            std::fprintf(stderr, "generated %s: %.1f MB, %d entities, %d Parameter Data lines\n", path.c_str(),
                         file.bytes / 1e6, file.entities, file.parameterLines);
        }
        ~Holder() { std::remove(file.path.c_str()); }
    } holder;
    return holder.file;
}

void BM_CheckAndScan(benchmark::State& state) {
    const vandu_bench::GeneratedFile& f = benchFile();
    int entities = 0;
    for (auto _ : state) {
        FILE* file = std::fopen(f.path.c_str(), "rb");
        iges_scanHandle scan(new iges_scan(file));
        iges_scan_infoHandle summary;
        int roots = 0;
        IGES_FILE_INFO header;
        if (scan->check_and_scan_file(summary, roots, &header) != 1) state.SkipWithError("the file does not scan");
        entities = scan->get_no_of_entities();
        benchmark::DoNotOptimize(roots);
        free_scan_list(summary);
        scan = iges_scanHandle();
        std::fclose(file);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["entities"] = entities;
}
BENCHMARK(BM_CheckAndScan)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ParameterPass(benchmark::State& state) { vandu_bench::benchParameterPass(state, benchFile()); }
BENCHMARK(BM_ParameterPass)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
