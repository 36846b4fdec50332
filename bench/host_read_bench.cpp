// Reading into bodies through the host's reading road, as `vandu-iges info`
// does: the translator's library run as a plug-in by KIVOHostDriver, the
// file loaded, pre-processed into bodies and counted by the B-rep census.
// Files of about 50 and 100 MB from the scan benchmark's generator (trimmed
// B-spline surfaces with their boundaries, vertex and edge lists,
// wireframe); VANDU_BENCH_MB scales both (the second is twice the first).
// Reports megabytes and faces per second and the peak resident memory of
// each read: the peak is set back to the current figure before the read
// (Linux: /proc/self/clear_refs), so neither the generator's buffers nor an
// earlier read count. Compare the time with the parameter pass of
// iges_scan_bench over the same size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench_host.h"
#include "iges_generator.h"

namespace {

using vandu_bench::peakResidentMB;
using vandu_bench::resetPeakResident;

const vandu_bench::GeneratedFile& benchFile(int megabytes) {
    static std::map<int, vandu_bench::GeneratedFile> files;
    static struct Cleanup {
        ~Cleanup() {
            for (auto& f : files) std::remove(f.second.path.c_str());
        }
    } cleanup;
    auto found = files.find(megabytes);
    if (found != files.end()) return found->second;
    const std::string path = vandu_bench::temporaryPath("vandu-bench");
    vandu_bench::GeneratedFile f = vandu_bench::IgesGenerator::generate(path, int64_t(megabytes) * 1000 * 1000);
    std::fprintf(stderr, "generated %s: %.1f MB, %d entities\n", path.c_str(), f.bytes / 1e6, f.entities);
    return files[megabytes] = f;
}

void BM_HostReadIntoBodies(benchmark::State& state) {
    const char* scale = std::getenv("VANDU_BENCH_MB");
    const int megabytes = static_cast<int>(state.range(0)) * (scale ? std::atoi(scale) : 50) / 50;
    const vandu_bench::GeneratedFile& f = benchFile(megabytes);
    if (f.bytes == 0) {
        state.SkipWithError("no file");
        return;
    }
    KIVOHostDriver driver;
    if (!vandu_bench::startTranslator(driver, state)) return;
    long faces = 0;
    const bool ownPeak = resetPeakResident();
    for (auto _ : state) {
        KIVOReadRequest request;
        request.path = f.path;
        request.brepCensus = true;
        KIVOReadRoad road = driver.read(request);
        if (road.outcome != KIVOReadRoad::Done) {
            state.SkipWithError(road.error.c_str());
            break;
        }
        faces = road.brepCensus.faces + road.brepCensus.trimFaces;
        driver.release(road);
    }
    driver.stop();
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["faces_per_s"] =
        benchmark::Counter(static_cast<double>(faces) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["file_MB"] = f.bytes / 1e6;
    const double peak = peakResidentMB();
    state.counters["peak_RSS_MB"] = peak;
    state.counters["peak_per_file"] = peak / (f.bytes / 1e6);
    if (!ownPeak) state.SetLabel("peak of the whole run");
}
BENCHMARK(BM_HostReadIntoBodies)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
