// IGES to IGES through the host's conversion road (KIVOConversion over
// KIVOHostDriver, the translator run as a plug-in), on generated assemblies
// of P parts (each a closed cube solid in a part definition) placed N times
// under one root definition: the read into the assembly tree, the
// old-style assembly import (each part written once through its scratch
// document, then the subfigures), post-processing and the save, with the
// write options as the engine registers them (solids as faces).
//
// The generated file is checked once: the conversion must be saved, and the
// file written must read back with N part placements of P parts of six
// faces each. Reports the time per conversion, placements per second and
// the peak resident memory. Each case's time should grow with N and P, not
// with their product.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "assembly_generator.h"
#include "bench_host.h"
#include "kivo/host/kivo_conversion.h"

namespace {

using vandu_bench::peakResidentMB;
using vandu_bench::temporaryPath;

// One generated file per (parts, placements), removed at exit.
const vandu_bench::GeneratedFile& assemblyFile(int parts, int placements) {
    static std::map<std::pair<int, int>, vandu_bench::GeneratedFile> files;
    static struct Cleanup {
        ~Cleanup() {
            for (auto& f : files) std::remove(f.second.path.c_str());
        }
    } cleanup;
    const auto key = std::make_pair(parts, placements);
    const auto found = files.find(key);
    if (found != files.end()) return found->second;
    vandu_bench::GeneratedFile f =
        vandu_bench::IgesGenerator::generateAssembly(temporaryPath("vandu-assembly"), parts, placements);
    std::fprintf(stderr, "generated %s: %d parts, %d placements, %.1f MB, %d entities\n", f.path.c_str(), parts,
                 placements, f.bytes / 1e6, f.entities);
    return files[key] = f;
}

// What the written file reads back as: an empty text when it is the
// assembly generated, else what differs.
std::string checkWritten(KIVOHostDriver& driver, const std::string& path, int parts, int placements) {
    KIVOReadRequest request;
    request.path = path;
    request.assemblyCensus = true;
    KIVOReadRoad road = driver.read(request);
    std::string error;
    if (road.outcome != KIVOReadRoad::Done) error = "the file written does not read: " + road.error;
    const KIVOAssemblyCensus& census = road.assemblyCensus;
    if (error.empty() && (census.partInstances != placements || static_cast<int>(census.parts.size()) != parts))
        error = "read back " + std::to_string(census.partInstances) + " placements of " +
                std::to_string(census.parts.size()) + " parts";
    for (const KIVOAssemblyCensus::Part& part : census.parts)
        if (error.empty() && part.census.faces + part.census.trimFaces != 6)
            error = "a part of " + std::to_string(part.census.faces + part.census.trimFaces) + " faces";
    driver.release(road);
    return error;
}

void BM_ConvertAssembly(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    const int placements = static_cast<int>(state.range(1));
    const vandu_bench::GeneratedFile& f = assemblyFile(parts, placements);
    if (f.bytes == 0) {
        state.SkipWithError("no file");
        return;
    }
    KIVOHostDriver driver;
    if (!vandu_bench::startTranslator(driver, state)) return;
    const std::string written = temporaryPath("vandu-assembly-out");
    KIVOReadRequest read;
    read.path = f.path;
    KIVOWriteRequest write;
    write.path = written;
    std::string error;
    for (auto _ : state) {
        KIVOConversion conversion(driver);
        if (conversion.run(read, write) != KIVOConversion::Done) {
            error = "not converted: " + conversion.readRoad().error + conversion.writeRoad().error;
            break;
        }
    }
    if (error.empty()) error = checkWritten(driver, written, parts, placements);
    driver.stop();
    std::remove(written.c_str());
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.SetItemsProcessed(state.iterations() * placements);
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["parts"] = parts;
    state.counters["placements"] = placements;
    state.counters["peak_rss_MB"] = peakResidentMB();
}

}  // namespace

// 10^3 placements of 10^2 parts; then ten times the placements, and ten
// times both.
BENCHMARK(BM_ConvertAssembly)
    ->Args({100, 1000})
    ->Args({100, 10000})
    ->Args({1000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
