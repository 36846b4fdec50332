// Curve tags made from the curves of a generated file:
//   BM_CurveTags/110, /100, /126 - an IGES_CurveTag for every line, arc or
//   B-spline curve of the file (entities read once, before the timing),
//   the kernel curve built each time.
// Reports tags per second. VANDU_BENCH_MB sets the file size (default 20).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "iges_generator.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_geom/iges_curvetag.h"

namespace {

// Reads the curves of one generated file into three lists on the first call of curves(); each
// benchmark run then picks its list through slot() and builds and drops a tag for every curve in
// it. The runs share the lists, and the stream and scan behind them stay open until the program
// exits.
struct Curves {
    vandu_bench::GeneratedFile file;
    std::vector<iges_curveHandle> byType[3];  // 110, 100, 126
};

// Gives -1 for other types, which the reading loop skips; BM_CurveTags uses the result directly as
// an index, so its argument must be one of these three.
int slot(int type) { return type == 110 ? 0 : type == 100 ? 1 : type == 126 ? 2 : -1; }

const Curves& curves() {
    static struct Holder {
        Curves c;
        FILE* stream = nullptr;
        iges_scanHandle scan;
        Holder() {
            const char* mb = std::getenv("VANDU_BENCH_MB");
            const int64_t size = (mb ? std::atoll(mb) : 20) * 1000 * 1000;
            const char* tmp = std::getenv("TMPDIR");
            std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vandu-curvetag-bench-XXXXXX";
            // mkstemp replaces the X's in place and creates the file, so path holds the real name
            // from here on; the descriptor is closed because the generator is given the name.
            const int fd = mkstemp(path.data());
            if (fd >= 0) close(fd);
            c.file = vandu_bench::IgesGenerator::generate(path, size);
            stream = std::fopen(path.c_str(), "rb");
            scan = iges_scanHandle(new iges_scan(stream));
            iges_scan_infoHandle summary;
            int roots = 0;
            // Leaves the lists empty, which BM_CurveTags reports as an error; the destructor still
            // cleans up.
            if (scan->check_and_scan_file(summary, roots, nullptr) != 1) return;
            free_scan_list(summary);
            IGES_Def::current_status = 0;
            const int lines = scan->section_line_count(iges_scan::DirectorySection);
            for (int de = 1; de < lines; de += 2) {
                const int s = slot(get_entity_id(de, *scan));
                if (s < 0) continue;
                if (iges_curveHandle curve = get_new_iges_curve(de, *scan)) c.byType[s].push_back(curve);
            }
        }
        ~Holder() {
            // The handles go before the stream: members are destroyed only after this body, which
            // would be after fclose.
            for (auto& v : c.byType) v.clear();
            scan = iges_scanHandle();
            if (stream) std::fclose(stream);
            std::remove(c.file.path.c_str());
        }
    } holder;
    return holder.c;
}

void BM_CurveTags(benchmark::State& state) {
    const std::vector<iges_curveHandle>& list = curves().byType[slot(static_cast<int>(state.range(0)))];
    // An error set before the loop makes it run no iterations, so no return is needed.
    if (list.empty()) state.SkipWithError("no curves of the kind");
    for (auto _ : state) {
        for (const iges_curveHandle& curve : list) {
            const KIVOSequenceBaseCurveHandle tag(new IGES_CurveTag(curve, false, false));
            benchmark::DoNotOptimize(IGES_CurveTag::getTagPointer(tag)->gkCurve.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size()));
    state.counters["curves"] = static_cast<double>(list.size());
}
BENCHMARK(BM_CurveTags)->Arg(110)->Arg(100)->Arg(126)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
