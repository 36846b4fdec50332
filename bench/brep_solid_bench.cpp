// Reading a manifold solid and collecting its unique edges and vertices:
//   BM_ReadSolid - a generated solid whose shell is a k x k grid of square
//                  faces (one plane surface each, one loop of four entries)
//                  over one edge list and one vertex list, written once and
//                  then scanned, read through the 186 constructor and its
//                  unique edges and vertices collected, for k = 50, 100 and
//                  200 (2 500 to 40 000 faces), so that the rates show the
//                  read and the collection are linear in the faces.
//   BM_SolidTagTree - the tag tree of the same solid (lump, shell, faces,
//                  loops, coedges, shared edges and vertices) built and
//                  released, k = 100 and 200.
//   BM_SolidBodyWalk - the body of the same solid built (its tag tree and
//                  the flat face and edge arrays) and walked by index, every
//                  face and every edge, as the framework's exporter walks a
//                  body, then released, k = 100 and 200: the walk stays
//                  linear in the faces.
//   BM_RefineTopology - the coedge repair (refineTopology) of the grid solid
//                  with every other face's loop listed the other way round,
//                  k = 50 and 100 (2 500 and 10 000 faces): near-linear.
//   BM_RepeatedFace - the tag tree of a shell that lists one square face
//                  1 000 and 10 000 times: every edge gets a partner ring
//                  as long as the listings, which the joins must not walk.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_write.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_solid_handles.h"
#include "vandu_tplgy/iges_solidbody.h"
#include "grid_solid.h"

namespace {

using vandu_bench::makeSolid;

std::string outputPath() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/vandu-brep-bench-" + std::to_string(getpid()) + ".igs";
}

void BM_ReadSolid(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const std::string path = outputPath();
    int solidDE = 0;
    {
        iges_options::set_iw_temp_path(nullptr);
        KIVODynamicArray<iges_entityHandle> roots;
        iges_msbo_186Handle solid = makeSolid(k);
        roots.Add(solid);
        FILE* out = std::fopen(path.c_str(), "wb+");
        int written = 0;
        if (!out || iges_write_main(out, path.c_str(), roots, written) != 1) state.SkipWithError("not written");
        if (out) std::fclose(out);
        solidDE = solid->DE_line();
    }
    int edges = 0, vertices = 0;
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        iges_scanHandle scan(new iges_scan(file));
        iges_scan_infoHandle summary;
        int roots = 0;
        if (scan->check_and_scan_file(summary, roots, nullptr) != 1) state.SkipWithError("the file does not scan");
        {
            iges_msbo_186Handle solid(new iges_msbo_186(solidDE, *scan));
            if (!solid->checkValidity()) state.SkipWithError("the solid does not read");
            solid->getUniqueEdges();
            solid->getUniqueVertices();
            edges = solid->n_unique_edges;
            vertices = solid->n_unique_vertices;
        }
        free_scan_list(summary);
        scan = iges_scanHandle();
        std::fclose(file);
    }
    if (edges != 2 * k * (k + 1) || vertices != (k + 1) * (k + 1)) state.SkipWithError("wrong unique counts");
    state.SetItemsProcessed(state.iterations() * k * k);
    state.counters["faces"] = k * k;
    state.counters["edges"] = edges;
    state.counters["vertices"] = vertices;
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadSolid)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SolidTagTree(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const iges_msbo_186Handle solid = makeSolid(k);
    int faces = 0, edges = 0;
    for (auto _ : state) {
        IGES_LumpTagHandle lump = IGES_LumpTag::make(solid);
        const IGES_ShellTagHandle shell = lump->getShellAt(0);
        faces = shell->getNumberOfFaces();
        edges = shell->getEdges().Count();
        lump->unHook();
        IGES_ShellTag::emptyLookups();
    }
    if (faces != k * k || edges != 2 * k * (k + 1)) state.SkipWithError("wrong tag counts");
    state.SetItemsProcessed(state.iterations() * k * k);
    state.counters["faces"] = faces;
}
BENCHMARK(BM_SolidTagTree)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SolidBodyWalk(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const iges_msbo_186Handle solid = makeSolid(k);
    int faces = 0, edges = 0;
    for (auto _ : state) {
        IGES_BodyTagHandle body(new IGES_BodyTag(iges_entityHandle(solid)));
        faces = edges = 0;
        for (int i = 0; i < body->getNumberOfFaces(); ++i) faces += body->getFaceAt(i) ? 1 : 0;
        for (int i = 0; i < body->getNumberOfEdges(); ++i) edges += body->getEdgeAt(i) ? 1 : 0;
        benchmark::DoNotOptimize(faces + edges);
    }
    if (faces != k * k || edges != 2 * k * (k + 1)) state.SkipWithError("wrong walk counts");
    state.SetItemsProcessed(state.iterations() * k * k);
    state.counters["faces"] = faces;
}
BENCHMARK(BM_SolidBodyWalk)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The coedge repair of the grid solid whose every other face's loop runs the
// other way round: every face is an orientation unit of its own, and the
// repair turns half of them over ring by ring.
void BM_RefineTopology(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const iges_msbo_186Handle solid = makeSolid(k, true);
    for (auto _ : state) {
        state.PauseTiming();
        Iges_SolidBodyHandle body(new Iges_SolidBody(iges_entityHandle(solid)));
        state.ResumeTiming();
        if (!body->refineTopology()) state.SkipWithError("the repair failed");
        state.PauseTiming();
        const IGES_FaceTagHandle first = body->getFaceAt(0), second = body->getFaceAt(1);
        if (!first->isForward() || second->isForward()) state.SkipWithError("the faces were not turned");
        body->unHook();
        body = Iges_SolidBodyHandle();
        IGES_ShellTag::emptyLookups();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * k * k);
    state.counters["faces"] = k * k;
}
BENCHMARK(BM_RefineTopology)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_RepeatedFace(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // One face of the 1 x 1 grid, listed n times by one shell.
    const iges_msbo_186Handle one = makeSolid(1);
    const iges_face_510Handle face = one->shell->faces[0]->face;
    iges_shell_514Handle shell(new iges_shell_514());
    for (int i = 0; i < n; ++i) shell->addFace(face, i % 2);
    iges_msbo_186Handle solid(new iges_msbo_186());
    solid->shell = shell;
    solid->sof = 1;
    solid->setValidity(true);
    int ring = 0;
    for (auto _ : state) {
        IGES_LumpTagHandle lump = IGES_LumpTag::make(solid);
        ring = lump->getShellAt(0)->getEdges()[0]->getNumberOfCoedges();
        lump->unHook();
        IGES_ShellTag::emptyLookups();
    }
    if (ring != n) state.SkipWithError("wrong ring length");
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RepeatedFace)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
