// Reading into bodies through the host's reading road, as `vandu-iges info`
// does: the translator's library run as a plug-in by KIVOHostDriver, the
// file loaded and pre-processed into bodies (BM_HostReadIntoBodies), and
// the same read followed by the B-rep census that `info` reports, whose
// box of the geometry samples every curve and face that may reach past it
// (BM_HostReadAndCensus; the census is checked there).
// Files of about 50 and 100 MB (VANDU_BENCH_MB sets the first, the second is
// twice it) from the scan benchmark's generator, of two kinds:
//   solids  - closed manifold solids 186 of B-spline faces with loops over
//             shared edge and vertex lists (the census is checked: every
//             solid read, every face in it, no coedge without its partner);
//   trimmed - trimmed B-spline surfaces with their boundaries, vertex and
//             edge lists, wireframe;
//   shellgroups - open shells of B-spline faces (the solids' boxes without
//             their top sides) as the members of groups 402, ten a group
//             (the census is checked: every shell read as a sheet of all
//             its faces, one loop a face).
// Before the reads, the scan benchmark's parameter pass over the same file
// (BM_ParameterPass/KIND/MB). Reports megabytes and faces per second, the
// peak resident memory of each read (set back before the read, Linux:
// /proc/self/clear_refs, so neither the generator's buffers nor an earlier
// read count) and, in processor time, the read over the pass ("x_pass") and
// the 100 MB read over the 50 MB one ("x_half").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "bench_host.h"
#include "iges_generator.h"
#include "parameter_pass.h"

namespace {

using vandu_bench::peakResidentMB;
using vandu_bench::resetPeakResident;

enum Kind { Solids, Trimmed, ShellGroups };
const char* const kKindNames[] = {"solids", "trimmed", "shellgroups"};
using FileKey = std::pair<int, int>;  // kind, megabytes
using ReadKey = std::pair<FileKey, bool>;  // and whether the census ran

const vandu_bench::GeneratedFile& benchFile(Kind kind, int megabytes) {
    static std::map<FileKey, vandu_bench::GeneratedFile> files;
    static struct Cleanup {
        ~Cleanup() {
            for (auto& f : files) std::remove(f.second.path.c_str());
        }
    } cleanup;
    auto found = files.find({kind, megabytes});
    if (found != files.end()) return found->second;
    const std::string path = vandu_bench::temporaryPath("vandu-bench");
    const int64_t bytes = int64_t(megabytes) * 1000 * 1000;
    vandu_bench::GeneratedFile f = kind == Solids        ? vandu_bench::IgesGenerator::generateSolids(path, bytes)
                                   : kind == ShellGroups ? vandu_bench::IgesGenerator::generateShellGroups(path, bytes)
                                                         : vandu_bench::IgesGenerator::generate(path, bytes);
    std::fprintf(stderr, "generated %s: %.1f MB, %d entities, %d solids, %d shells\n", path.c_str(), f.bytes / 1e6,
                 f.entities, f.solids, f.shells);
    return files[{kind, megabytes}] = f;
}

// The shortest processor time of a pass and of a read of each file so far.
std::map<FileKey, double> passSeconds;
std::map<ReadKey, double> readSeconds;

template <class Key>
void recordShortest(std::map<Key, double>& times, const Key& key, double seconds) {
    auto found = times.emplace(key, seconds);
    if (!found.second && seconds < found.first->second) found.first->second = seconds;
}

void BM_ParameterPass(benchmark::State& state, Kind kind, int megabytes) {
    const double seconds = vandu_bench::benchParameterPass(state, benchFile(kind, megabytes));
    if (seconds > 0) recordShortest(passSeconds, {kind, megabytes}, seconds);
}

// What the census of a solids file must hold: every solid, every face in
// a shell of one, every coedge with its partner; empty when it does.
std::string solidsCensusFault(const KIVOBRepCensus& c, const vandu_bench::GeneratedFile& f) {
    if (c.topologyBodies == f.solids && c.shells == f.solids && c.faces == f.faces && c.trimFaces == 0 &&
        c.unpartneredCoedges == 0 && c.coedges == 4L * f.faces)
        return std::string();
    return "census: solids " + std::to_string(c.topologyBodies) + " of " + std::to_string(f.solids) + ", faces " +
           std::to_string(c.faces) + " of " + std::to_string(f.faces) + ", trim faces " +
           std::to_string(c.trimFaces) + ", unpartnered coedges " + std::to_string(c.unpartneredCoedges);
}

// What the census of a file of open shells in groups must hold: one sheet
// per shell, every face of each, one loop a face, no solid.
std::string shellGroupsCensusFault(const KIVOBRepCensus& c, const vandu_bench::GeneratedFile& f) {
    if (c.sheetBodies == f.shells && c.topologyBodies == 0 && c.trimFaces == f.faces && c.faces == 0 &&
        c.trimLoops == f.faces)
        return std::string();
    return "census: sheets " + std::to_string(c.sheetBodies) + " of " + std::to_string(f.shells) + ", trim faces " +
           std::to_string(c.trimFaces) + " of " + std::to_string(f.faces) + ", solids " +
           std::to_string(c.topologyBodies) + ", trim loops " + std::to_string(c.trimLoops);
}

std::string censusFault(Kind kind, const KIVOBRepCensus& c, const vandu_bench::GeneratedFile& f) {
    if (kind == Solids) return solidsCensusFault(c, f);
    if (kind == ShellGroups) return shellGroupsCensusFault(c, f);
    return std::string();
}

void BM_HostRead(benchmark::State& state, Kind kind, int megabytes, bool census) {
    const vandu_bench::GeneratedFile& f = benchFile(kind, megabytes);
    if (f.bytes == 0) {
        state.SkipWithError("no file");
        return;
    }
    KIVOHostDriver driver;
    if (!vandu_bench::startTranslator(driver, state)) return;
    long faces = 0;
    const ReadKey key{{kind, megabytes}, census};
    const bool ownPeak = resetPeakResident();
    for (auto _ : state) {
        KIVOReadRequest request;
        request.path = f.path;
        request.brepCensus = census;
        const double start = vandu_bench::processorSeconds();
        KIVOReadRoad road = driver.read(request);
        recordShortest(readSeconds, key, vandu_bench::processorSeconds() - start);
        if (road.outcome != KIVOReadRoad::Done) {
            state.SkipWithError(road.error.c_str());
            break;
        }
        faces = census ? road.brepCensus.faces + road.brepCensus.trimFaces : f.faces;
        const std::string fault = census ? censusFault(kind, road.brepCensus, f) : std::string();
        driver.release(road);
        if (!fault.empty()) {
            state.SkipWithError(fault.c_str());
            break;
        }
    }
    const double peak = peakResidentMB();
    driver.stop();
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["faces_per_s"] =
        benchmark::Counter(static_cast<double>(faces) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["file_MB"] = f.bytes / 1e6;
    state.counters["peak_RSS_MB"] = peak;
    state.counters["peak_per_file"] = peak / (f.bytes / 1e6);
    auto pass = passSeconds.find(key.first);
    if (pass != passSeconds.end() && pass->second > 0 && readSeconds.count(key))
        state.counters["x_pass"] = readSeconds[key] / pass->second;
    auto half = readSeconds.find({{kind, megabytes / 2}, census});
    if (half != readSeconds.end() && half->second > 0 && readSeconds.count(key))
        state.counters["x_half"] = readSeconds[key] / half->second;
    if (!ownPeak) state.SetLabel("peak of the whole run");
}

}  // namespace

int main(int argc, char** argv) {
    const char* scale = std::getenv("VANDU_BENCH_MB");
    const int first = scale && std::atoi(scale) > 0 ? std::atoi(scale) : 50;
    for (Kind kind : {Solids, Trimmed, ShellGroups}) {
        for (int megabytes : {first, 2 * first}) {
            const std::string name = std::string(kKindNames[kind]) + "/" + std::to_string(megabytes);
            benchmark::RegisterBenchmark(("BM_ParameterPass/" + name).c_str(), BM_ParameterPass, kind, megabytes)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1.0);
            for (bool census : {false, true})
                benchmark::RegisterBenchmark(
                    ((census ? "BM_HostReadAndCensus/" : "BM_HostReadIntoBodies/") + name).c_str(), BM_HostRead,
                    kind, megabytes, census)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
