// The parameter pass of the scan benchmark, shared by the benchmarks that
// compare a read with it: every entity's Parameter Data through
// iges_parbuf, every parameter read as a real, over a file already scanned.
// Header only.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>
#include <cstdio>

#include "iges_generator.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_text_numbers.h"

namespace vandu_bench {

// Parameter Data pointer and line count of the entity at DE, from its two
// Directory Entry lines.
inline void pointerAndCount(iges_scan& scan, int DE, int& pointer, int& count) {
    int64_t available = 0;
    const char* line = scan.bytes_at(scan.line_offset(iges_scan::DirectorySection, DE), 2 * scan.line_length(),
                                     available);
    const int64_t second = scan.line_length();
    pointer = available >= 16 ? iges_atoi(line + 8, line + 16) : 0;
    count = available >= second + 32 ? iges_atoi(line + second + 24, line + second + 32) : 0;
}

// One pass over every entity of `scan`; answers the parameters read and
// adds their values to `sum` (so the reads cannot be left out).
inline long parameterPass(iges_scan& scan, double& sum) {
    const int lines = scan.section_line_count(iges_scan::DirectorySection);
    long parameters = 0;
    for (int de = 1; de < lines; de += 2) {
        int pointer = 0, count = 0, ok = 0;
        pointerAndCount(scan, de, pointer, count);
        iges_parbuf buffer(scan, pointer, count, de, ok, 0);
        if (!ok) continue;
        const int n = buffer.GetParameterCount();
        for (int i = 1; i <= n; ++i) sum += buffer.get_double(i);
        parameters += n;
    }
    return parameters;
}

// The processor time of the process, in seconds.
inline double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The pass over `f` once per iteration of `state` (the scan is made before
// and not timed), reporting bytes per second and the parameters read;
// answers the shortest processor time of one pass in seconds (0 when none
// ran).
inline double benchParameterPass(benchmark::State& state, const GeneratedFile& f) {
    FILE* file = f.bytes > 0 ? std::fopen(f.path.c_str(), "rb") : nullptr;
    if (!file) {
        state.SkipWithError("no file");
        return 0;
    }
    double shortest = 0;
    {
        iges_scan scan(file);
        iges_scan_infoHandle summary;
        int roots = 0;
        if (scan.check_and_scan_file(summary, roots, nullptr) != 1) state.SkipWithError("the file does not scan");
        long parameters = 0;
        for (auto _ : state) {
            double sum = 0.0;
            const double start = processorSeconds();
            parameters = parameterPass(scan, sum);
            const double seconds = processorSeconds() - start;
            if (shortest == 0 || seconds < shortest) shortest = seconds;
            benchmark::DoNotOptimize(sum);
        }
        state.SetBytesProcessed(state.iterations() * f.bytes);
        state.counters["parameters"] = static_cast<double>(parameters);
        free_scan_list(summary);
    }
    std::fclose(file);
    return shortest;
}

}  // namespace vandu_bench
