// The whole main job on large files written by another system, each file
// beside the parameter pass over it: `info`'s reading road (the file read
// into bodies, the B-rep and assembly censuses; BM_Info/NAME) and
// `convert`'s conversion (read, import into the writer's document, save;
// BM_Convert/NAME), both as `vandu-iges` runs them through KIVOHostDriver.
// The runs are timed without the release of their documents, which the
// command leaves to the process's exit. The files are named by VANDU_BENCH_LARGE_FILES (paths separated by ':');
// without it every case is skipped with a message. One run each. Reports,
// in processor time, the read over the pass ("x_pass") and the conversion
// over the read ("x_info"), and the peak resident memory of each run (set
// back before it, Linux: /proc/self/clear_refs) over the file's size
// ("peak_per_file").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_host.h"
#include "kivo/host/kivo_conversion.h"
#include "parameter_pass.h"

namespace {

using vandu_bench::peakResidentMB;
using vandu_bench::processorSeconds;
using vandu_bench::resetPeakResident;

const char* const kFilesVariable = "VANDU_BENCH_LARGE_FILES";

// The shortest processor time of the pass and of the read of each file.
std::map<std::string, double> passSeconds;
std::map<std::string, double> infoSeconds;

vandu_bench::GeneratedFile namedFile(const std::string& path) {
    vandu_bench::GeneratedFile f;
    std::error_code error;
    const uintmax_t bytes = std::filesystem::file_size(path, error);
    if (!error) {
        f.path = path;
        f.bytes = static_cast<int64_t>(bytes);
    }
    return f;
}

void BM_ParameterPass(benchmark::State& state, const std::string& path) {
    const double seconds = vandu_bench::benchParameterPass(state, namedFile(path));
    if (seconds > 0) passSeconds[path] = seconds;
}

// The counters every case reports: the file's size, the peak and its ratio
// to the file, the time over the pass.
void reportRun(benchmark::State& state, const vandu_bench::GeneratedFile& f, double seconds, double peak,
               bool ownPeak) {
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["cpu_s"] = seconds;
    state.counters["file_MB"] = f.bytes / 1e6;
    state.counters["peak_RSS_MB"] = peak;
    state.counters["peak_per_file"] = peak / (f.bytes / 1e6);
    auto pass = passSeconds.find(f.path);
    if (pass != passSeconds.end() && pass->second > 0) state.counters["x_pass"] = seconds / pass->second;
    if (!ownPeak) state.SetLabel("peak of the whole run");
}

// The translator started for a run over `f`; false, the case skipped,
// without the file or the library.
bool startOver(benchmark::State& state, const vandu_bench::GeneratedFile& f, KIVOHostDriver& driver) {
    if (f.bytes == 0) {
        state.SkipWithError("no file");
        return false;
    }
    return vandu_bench::startTranslator(driver, state);
}

void BM_Info(benchmark::State& state, const std::string& path) {
    const vandu_bench::GeneratedFile f = namedFile(path);
    KIVOHostDriver driver;
    if (!startOver(state, f, driver)) return;
    const bool ownPeak = resetPeakResident();
    double seconds = 0;
    long faces = 0;
    for (auto _ : state) {
        KIVOReadRequest request;
        request.path = path;
        request.brepCensus = true;
        request.assemblyCensus = true;
        const double start = processorSeconds();
        KIVOReadRoad road = driver.read(request);
        seconds = processorSeconds() - start;
        const double released = processorSeconds();
        driver.release(road);
        state.counters["release_s"] = processorSeconds() - released;
        if (road.outcome != KIVOReadRoad::Done) {
            state.SkipWithError(road.error.c_str());
            break;
        }
        faces = road.brepCensus.faces + road.brepCensus.trimFaces;
    }
    const double peak = peakResidentMB();
    driver.stop();
    infoSeconds[path] = seconds;
    state.counters["faces"] = static_cast<double>(faces);
    reportRun(state, f, seconds, peak, ownPeak);
}

void BM_Convert(benchmark::State& state, const std::string& path) {
    const vandu_bench::GeneratedFile f = namedFile(path);
    KIVOHostDriver driver;
    if (!startOver(state, f, driver)) return;
    const std::string out = vandu_bench::temporaryPath("vandu-convert");
    const bool ownPeak = resetPeakResident();
    double seconds = 0;
    double written = 0;
    for (auto _ : state) {
        KIVOReadRequest read;
        read.path = path;
        read.brepCensus = true;
        read.assemblyCensus = true;
        KIVOWriteRequest write;
        write.path = out;
        write.targetCensus = true;
        KIVOConversion conversion(driver);
        conversion.setReleasesRoads(false);
        const double start = processorSeconds();
        const KIVOConversion::Outcome outcome = conversion.run(read, write);
        seconds = processorSeconds() - start;
        const double released = processorSeconds();
        conversion.releaseRoads();
        state.counters["release_s"] = processorSeconds() - released;
        if (outcome != KIVOConversion::Done) {
            const std::string why = conversion.readRoad().error + conversion.writeRoad().error;
            state.SkipWithError(why.c_str());
            break;
        }
        std::error_code error;
        written = static_cast<double>(std::filesystem::file_size(out, error));
    }
    const double peak = peakResidentMB();
    std::remove(out.c_str());
    driver.stop();
    state.counters["out_MB"] = written / 1e6;
    auto info = infoSeconds.find(path);
    if (info != infoSeconds.end() && info->second > 0) state.counters["x_info"] = seconds / info->second;
    reportRun(state, f, seconds, peak, ownPeak);
}

void BM_NoFiles(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SkipWithError("VANDU_BENCH_LARGE_FILES is not set: name the large IGES files, separated by ':'");
}

std::vector<std::string> largeFiles() {
    std::vector<std::string> files;
    const char* list = std::getenv(kFilesVariable);
    std::string rest = list ? list : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string path = rest.substr(0, colon);
        if (!path.empty()) files.push_back(path);
        rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> files = largeFiles();
    if (files.empty()) benchmark::RegisterBenchmark("BM_NoFiles", BM_NoFiles)->Iterations(1);
    for (const std::string& path : files) {
        const std::string name = std::filesystem::path(path).filename().string();
        benchmark::RegisterBenchmark(("BM_ParameterPass/" + name).c_str(), BM_ParameterPass, path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_Info/" + name).c_str(), BM_Info, path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_Convert/" + name).c_str(), BM_Convert, path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
