// IGES to IGES through the host's conversion, as `vandu-iges convert` does:
// the translator's library run as a plug-in by KIVOHostDriver, the file read
// into bodies and written back through the plug-in's writer (solids as
// solids). Over the largest files of the corpus and over generated closed
// box solids of 600 to about 10^4 plane faces, so the rate can be seen to
// stay flat as the size grows. Reports megabytes of input per second, faces
// per second and the peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_host.h"
#include "iges_generator.h"
#include "kivo/host/kivo_conversion.h"

namespace {

using vandu_bench::peakResidentMB;
using vandu_bench::temporaryPath;

const vandu_bench::GeneratedFile& boxFile(int n) {
    static std::map<int, vandu_bench::GeneratedFile> files;
    static struct Cleanup {
        ~Cleanup() {
            for (auto& f : files) std::remove(f.second.path.c_str());
        }
    } cleanup;
    auto found = files.find(n);
    if (found != files.end()) return found->second;
    vandu_bench::GeneratedFile f = vandu_bench::IgesGenerator::generateBoxSolid(temporaryPath("vandu-box"), n);
    std::fprintf(stderr, "generated %s: %.1f MB, %d entities, %d faces\n", f.path.c_str(), f.bytes / 1e6, f.entities,
                 6 * n * n);
    return files[n] = f;
}

// Converts `in` once per iteration into a scratch OUT and reports the rates.
void convert(benchmark::State& state, const std::string& in, double bytes) {
    if (bytes <= 0) {
        state.SkipWithError("no file");
        return;
    }
    KIVOHostDriver driver;
    if (!vandu_bench::startTranslator(driver, state)) return;
    const std::string out = temporaryPath("vandu-convert");
    std::remove(out.c_str());
    long faces = 0;
    double written = 0;
    for (auto _ : state) {
        KIVOReadRequest read;
        read.path = in;
        read.options.add(KIVOUserOptions::Write, "TranslateSolidBodies", KIVOValue(true));
        read.brepCensus = true;
        KIVOWriteRequest write;
        write.path = out;
        KIVOConversion conversion(driver);
        if (conversion.run(read, write) != KIVOConversion::Done) {
            const std::string why = conversion.readRoad().error + conversion.writeRoad().error;
            state.SkipWithError(why.c_str());
            break;
        }
        const KIVOBRepCensus& c = conversion.readRoad().brepCensus;
        faces = c.faces + c.trimFaces;
        std::error_code error;
        written = static_cast<double>(std::filesystem::file_size(out, error));
        std::remove(out.c_str());
    }
    driver.stop();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["faces_per_s"] =
        benchmark::Counter(static_cast<double>(faces) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["in_MB"] = bytes / 1e6;
    state.counters["out_MB"] = written / 1e6;
    state.counters["peak_RSS_MB"] = peakResidentMB();
}

void BM_ConvertBoxSolid(benchmark::State& state) {
    const vandu_bench::GeneratedFile& f = boxFile(static_cast<int>(state.range(0)));
    convert(state, f.path, static_cast<double>(f.bytes));
}
// 600, 2,400 and 10,086 faces.
BENCHMARK(BM_ConvertBoxSolid)->Arg(10)->Arg(20)->Arg(41)->Unit(benchmark::kMillisecond)->Iterations(1);

// The largest files of the corpus, one benchmark each.
void registerCorpus() {
    namespace fs = std::filesystem;
    std::vector<std::pair<uintmax_t, std::string>> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(std::string(VANDU_CORPUS_DIR) + "/files", error))
        if (entry.is_regular_file()) files.emplace_back(entry.file_size(), entry.path().string());
    std::sort(files.rbegin(), files.rend());
    if (files.size() > 4) files.resize(4);
    for (const auto& f : files) {
        const std::string path = f.second;
        const double bytes = static_cast<double>(f.first);
        benchmark::RegisterBenchmark(("BM_ConvertCorpus/" + fs::path(path).filename().string()).c_str(),
                                     [path, bytes](benchmark::State& state) { convert(state, path, bytes); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerCorpus();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
