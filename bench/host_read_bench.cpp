// Reading into bodies through the host's reading road, as `vandu-iges info`
// does: the translator's library run as a plug-in by KIVOHostDriver, the
// file loaded, pre-processed into bodies and counted by the B-rep census.
// Files of about 50 and 100 MB from the scan benchmark's generator (trimmed
// B-spline surfaces with their boundaries, vertex and edge lists,
// wireframe); VANDU_BENCH_MB scales both (the second is twice the first).
// Reports megabytes and faces per second and the peak resident memory
// after each read. Compare the time with the parameter pass of
// iges_scan_bench over the same size.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "iges_generator.h"
#include "kivo/host/kivo_host_driver.h"
#include "vandu/iges_entry_points.h"

namespace {

const vandu_bench::GeneratedFile& benchFile(int megabytes) {
    static std::map<int, vandu_bench::GeneratedFile> files;
    static struct Cleanup {
        ~Cleanup() {
            for (auto& f : files) std::remove(f.second.path.c_str());
        }
    } cleanup;
    auto found = files.find(megabytes);
    if (found != files.end()) return found->second;
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vandu-bench-XXXXXX";
    int fd = mkstemp(path.data());
    if (fd >= 0) close(fd);
    vandu_bench::GeneratedFile f = vandu_bench::IgesGenerator::generate(path, int64_t(megabytes) * 1000 * 1000);
    std::fprintf(stderr, "generated %s: %.1f MB, %d entities\n", path.c_str(), f.bytes / 1e6, f.entities);
    return files[megabytes] = f;
}

double peakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void BM_HostReadIntoBodies(benchmark::State& state) {
    const char* scale = std::getenv("VANDU_BENCH_MB");
    const int megabytes = static_cast<int>(state.range(0)) * (scale ? std::atoi(scale) : 50) / 50;
    const vandu_bench::GeneratedFile& f = benchFile(megabytes);
    Dl_info self{};
    if (f.bytes == 0 || !dladdr(reinterpret_cast<const void*>(&KIVOIgesLoader), &self)) {
        state.SkipWithError("no file or no library");
        return;
    }
    KIVOHostDriver driver;
    if (!driver.start(self.dli_fname, "KIVOIges")) {
        state.SkipWithError(driver.lastError().c_str());
        return;
    }
    long faces = 0;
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
    state.counters["peak_RSS_MB"] = peakResidentMB();
}
BENCHMARK(BM_HostReadIntoBodies)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
