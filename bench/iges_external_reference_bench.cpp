// The reading of files named by external references:
//   BM_ReferencesToOneFile - api_iges_read of an assembly of N references
//                            (1, 20, 1000) to one part of about 8 MB beside
//                            it: the part is read once whatever N, so the
//                            time stays about that of one reading (of the
//                            1000, those past the bound of the read, each
//                            counting the part, are refused).
//   BM_ChainOfReferences   - api_iges_read of the first of a chain of files
//                            as deep as references may nest, each with eight
//                            references to the next, the last a part of
//                            about 1 MB: each file read once, not eight times
//                            per level (8^7 readings of the part).
// Reports the files read per read (the readings counter, from the messages
// of the reads).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "iges_generator.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_externalref_416.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

using vandu_bench::IgesGenerator;

std::string folder() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/";
}

std::string fileName(const std::string& what) {
    return "vandu-extref-bench-" + std::to_string(getpid()) + "-" + what + ".igs";
}

// The reads started (message 875 names each file read).
int g_readings = 0;
int countReadings(const pelvarMesg& message) {
    if (message == 875) ++g_readings;
    return 1;
}

// The roots of `path`, read; the files read for them, or -1 when the read failed.
int readingsOf(const std::string& path) {
    g_readings = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    const int result = api_iges_read(path.c_str(), 0, count, roots);
    return result == 1 && count > 0 ? g_readings : -1;
}

void BM_ReferencesToOneFile(benchmark::State& state) {
    const int references = static_cast<int>(state.range(0));
    const std::string part = fileName("part"), assembly = fileName("assembly-" + std::to_string(references));
    if (IgesGenerator::generate(folder() + part, int64_t(8) << 20).bytes == 0 ||
        IgesGenerator::generateReferences(folder() + assembly, part, references).bytes == 0) {
        state.SkipWithError("the files were not written");
        return;
    }
    pelvar_MesgMgr::InitDatMesg(countReadings);
    int readings = 0;
    for (auto _ : state)
        if ((readings = readingsOf(folder() + assembly)) != 2) state.SkipWithError("the part was not read once");
    state.counters["readings"] = readings;
    api_iges_close();
    std::remove((folder() + part).c_str());
    std::remove((folder() + assembly).c_str());
}
BENCHMARK(BM_ReferencesToOneFile)->Arg(1)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ChainOfReferences(benchmark::State& state) {
    const int files = iges_externalref_416::MaxFileNesting;
    bool written = IgesGenerator::generate(folder() + fileName("chain-" + std::to_string(files - 1)), 1 << 20).bytes > 0;
    for (int i = 0; i + 1 < files; ++i)
        written = written && IgesGenerator::generateReferences(folder() + fileName("chain-" + std::to_string(i)),
                                                               fileName("chain-" + std::to_string(i + 1)), 8)
                                     .bytes > 0;
    if (!written) {
        state.SkipWithError("the files were not written");
        return;
    }
    pelvar_MesgMgr::InitDatMesg(countReadings);
    int readings = 0;
    for (auto _ : state)
        if ((readings = readingsOf(folder() + fileName("chain-0"))) != files)
            state.SkipWithError("the chain was not read, each file once");
    state.counters["readings"] = readings;
    api_iges_close();
    for (int i = 0; i < files; ++i) std::remove((folder() + fileName("chain-" + std::to_string(i))).c_str());
}
BENCHMARK(BM_ChainOfReferences)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
