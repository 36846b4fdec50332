// Loading files into a reader document, as the framework does (DoLoad, then
// the pre-processing), against the read of the same file's roots alone:
//   BM_LoadGenerated/MB  - a generated file of about MB megabytes (B-spline
//                          surfaces trimmed by composite boundaries, arcs,
//                          lists of vertices and edges) read into bodies;
//   BM_ReadGenerated/MB  - api_iges_read of the same file: scan and
//                          parameter pass, roots built, no bodies;
//   BM_LoadCorpus/i      - the largest corpus files read into bodies;
//   BM_LoadReferences/N  - an assembly of N external references (1, 20,
//                          1000) to one generated part of about 8 MB beside
//                          it: the part is read once and its bodies built
//                          once, each placed once per reference, so the
//                          time stays about that of one part (of the 1000,
//                          those past the bound of the read, each counting
//                          the part, are refused). Reports the distinct
//                          bodies of the tree and the placements.
// Each reports roots per second and bytes per second; the loads also the
// process's peak resident size after the run (getrusage), which only grows,
// so the sizes run in increasing order. VANDU_BENCH_MB adds one size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "iges_generator.h"
#include "vandu/iges_api.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

// The generated files by size, made on first use and removed at exit.
const vandu_bench::GeneratedFile& generated(int mb) {
    static struct Files {
        std::map<int, vandu_bench::GeneratedFile> bySize;
        ~Files() {
            for (auto& entry : bySize) std::remove(entry.second.path.c_str());
        }
    } files;
    auto found = files.bySize.find(mb);
    if (found != files.bySize.end()) return found->second;
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vandu-load-bench-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0) close(fd);
    vandu_bench::GeneratedFile file = vandu_bench::IgesGenerator::generate(path, int64_t(mb) * 1000 * 1000);
    std::fprintf(stderr, "generated %s: %.1f MB, %d entities\n", path.c_str(), file.bytes / 1e6, file.entities);
    return files.bySize[mb] = file;
}

double peakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

long fileBytes(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    return size;
}

// One load of the file into a new reader document: the roots read and the
// bodies and assemblies made. The trees are released after the clock stops.
void loadInto(benchmark::State& state, const std::string& path, long bytes) {
    int roots = 0, bodies = 0, assemblies = 0;
    for (auto _ : state) {
        IGES_ShellTag::emptyLookups();
        auto doc = std::make_unique<IGES_DocumentTag>(true, false);
        doc->DoLoad(KIVOFileHandle(path.c_str()), KIVODocument::FT_Foreign);
        const KIVRResult result = doc->preProcess();
        if (result != 0) state.SkipWithError("the file did not load");
        roots = doc->getIGEntNum();
        bodies = doc->GetNumberOfSolids();
        assemblies = doc->GetAssemblies().Count();
        state.PauseTiming();
        for (const IGES_BodyTagHandle& body : doc->getSolids()) body->release();
        for (const IGES_BodyTagHandle& body : doc->getTopolBadSolids()) body->release();
        doc.reset();
        IGES_ShellTag::emptyLookups();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["roots"] = roots;
    state.counters["bodies"] = bodies;
    state.counters["assemblies"] = assemblies;
    state.counters["roots/s"] = benchmark::Counter(double(roots), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peakRSS_MB"] = peakResidentMB();
    state.counters["file_MB"] = bytes / 1e6;
}

void BM_LoadGenerated(benchmark::State& state) {
    const vandu_bench::GeneratedFile& f = generated(static_cast<int>(state.range(0)));
    loadInto(state, f.path, static_cast<long>(f.bytes));
}

void BM_ReadGenerated(benchmark::State& state) {
    const vandu_bench::GeneratedFile& f = generated(static_cast<int>(state.range(0)));
    int count = 0;
    for (auto _ : state) {
        KIVODynamicArray<iges_entityHandle> roots(10);
        count = 0;
        if (api_iges_read(f.path.c_str(), 0, count, roots) != 1) state.SkipWithError("the file was not read");
        state.PauseTiming();
        roots = KIVODynamicArray<iges_entityHandle>();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["roots"] = count;
    state.counters["roots/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}

const char* const kCorpusFiles[] = {"pyiges__impeller.igs", "tigl__D150WithGuides_fuselage.igs", "swconv__Base.IGS",
                                    "swconv__Tightening_screw.IGS", "occt__bearing.iges"};

void BM_LoadCorpus(benchmark::State& state) {
    const std::string name = kCorpusFiles[state.range(0)];
    const std::string path = std::string(VANDU_CORPUS_DIR) + "/files/" + name;
    state.SetLabel(name);
    loadInto(state, path, fileBytes(path));
}

void BM_LoadReferences(benchmark::State& state) {
    const int references = static_cast<int>(state.range(0));
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/";
    const std::string stem = "vandu-load-bench-" + std::to_string(getpid());
    const std::string part = stem + "-part.igs", assembly = folder + stem + "-refs.igs";
    if (vandu_bench::IgesGenerator::generate(folder + part, int64_t(8) << 20).bytes == 0 ||
        vandu_bench::IgesGenerator::generateReferences(assembly, part, references).bytes == 0) {
        state.SkipWithError("the files were not written");
        return;
    }
    long bodies = 0, placements = 0;
    for (auto _ : state) {
        IGES_ShellTag::emptyLookups();
        auto doc = std::make_unique<IGES_DocumentTag>(true, false);
        doc->DoLoad(KIVOFileHandle(assembly.c_str()), KIVODocument::FT_Foreign);
        if (doc->preProcess() != 0) state.SkipWithError("the file did not load");
        state.PauseTiming();
        KIVODynamicArray<IGES_BodyTagHandle> distinct;
        KIVODynamicArray<IGES_AssemblyTagHandle> nodes;
        placements = 0;
        for (const IGES_AssemblyTagHandle& root : doc->GetAssemblies()) {
            root->fetchReferredBodies(distinct);
            nodes.Add(root);
            root->fetchReferredCmpnts(nodes);
        }
        for (const IGES_AssemblyTagHandle& node : nodes) placements += node->placements.Count();
        bodies = distinct.Count();
        for (const IGES_BodyTagHandle& body : distinct) body->release();
        doc.reset();
        IGES_ShellTag::emptyLookups();
        state.ResumeTiming();
    }
    state.counters["bodies"] = bodies;
    state.counters["placements"] = placements;
    state.counters["peakRSS_MB"] = peakResidentMB();
    std::remove((folder + part).c_str());
    std::remove(assembly.c_str());
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int mb : {5, 10, 20}) b->Arg(mb);
    if (const char* extra = std::getenv("VANDU_BENCH_MB")) b->Arg(std::atoi(extra));
}

BENCHMARK(BM_ReadGenerated)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadGenerated)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadCorpus)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadReferences)->Arg(1)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
