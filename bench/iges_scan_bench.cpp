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
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_text_numbers.h"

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

// Parameter Data pointer and line count of the entity at DE, from its two
// Directory Entry lines.
void pointerAndCount(iges_scan& scan, int DE, int& pointer, int& count) {
    int64_t available = 0;
    const char* line = scan.bytes_at(scan.line_offset(iges_scan::DirectorySection, DE), 2 * scan.line_length(),
                                     available);
    const int64_t second = scan.line_length();
    pointer = available >= 16 ? iges_atoi(line + 8, line + 16) : 0;
    count = available >= second + 32 ? iges_atoi(line + second + 24, line + second + 32) : 0;
}

void BM_ParameterPass(benchmark::State& state) {
    const vandu_bench::GeneratedFile& f = benchFile();
    FILE* file = std::fopen(f.path.c_str(), "rb");
    iges_scan scan(file);
    iges_scan_infoHandle summary;
    int roots = 0;
    if (scan.check_and_scan_file(summary, roots, nullptr) != 1) state.SkipWithError("the file does not scan");
    const int lines = scan.section_line_count(iges_scan::DirectorySection);
    long parameters = 0;
    for (auto _ : state) {
        double sum = 0.0;
        parameters = 0;
        for (int de = 1; de < lines; de += 2) {
            int pointer = 0, count = 0, ok = 0;
            pointerAndCount(scan, de, pointer, count);
            iges_parbuf buffer(scan, pointer, count, de, ok, 0);
            if (!ok) continue;
            const int n = buffer.GetParameterCount();
            for (int i = 1; i <= n; ++i) sum += buffer.get_double(i);
            parameters += n;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["parameters"] = static_cast<double>(parameters);
    free_scan_list(summary);
    std::fclose(file);
}
BENCHMARK(BM_ParameterPass)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
