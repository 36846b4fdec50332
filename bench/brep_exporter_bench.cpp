// Walking a body through the B-rep exporter of the reading side, down to
// its vertices, by the framework's per-parent at-index questions: the body's
// lumps, faces and edges, each shell's faces, each face's loops, each loop's
// coedges with their edge, partner and neighbours, each edge's vertices and
// coedges, each vertex's edges.
//   BM_ExportGridSolid   - the body of a generated k x k grid solid (one
//                          plane face per square), k = 50 and 100 (2 500 and
//                          10 000 faces); faces per second should stay flat.
//   BM_ExportCorpusSolid - the body of the largest solid of the corpus
//                          (fa93__Spinner.igs, 24 faces).
#include <benchmark/benchmark.h>

#include <string>

#include "grid_solid.h"
#include "vandu/iges_api.h"
#include "vandu_representation/iges_brep_exporter.h"
#include "vandu_representation/iges_export_element.h"
#include "vandu_tplgy/iges_bodytag.h"

namespace {

// Every element the walk reaches, counted with repeats.
long walk(KIVOBRepExporter& x, void* body) {
    long reached = 0;
    auto note = [&reached](const void* element) { reached += element != nullptr; };
    for (int i = 0, n = x.GetNumberOfFacesFromBody(body); i < n; ++i) note(x.GetFaceFromBodyAt(body, i));
    for (int i = 0, n = x.GetNumberOfEdgesFromBody(body); i < n; ++i) {
        void* edge = x.GetEdgeFromBodyAt(body, i);
        note(x.GetEdgeStartVertex(edge));
        note(x.GetEdgeEndVertex(edge));
        for (int c = 0, m = x.GetNumberOfCoedgesFromEdge(edge); c < m; ++c) note(x.GetCoedgeFromEdgeAt(edge, c));
        for (void* v : {x.GetEdgeStartVertex(edge), x.GetEdgeEndVertex(edge)})
            for (int e = 0, m = x.GetNumberOfEdgesFromVertex(v); e < m; ++e) note(x.GetEdgeFromVertexAt(v, e));
    }
    for (int l = 0, nl = x.GetNumberOfLumpsFromBody(body); l < nl; ++l) {
        void* lump = x.GetLumpFromBodyAt(body, l);
        for (int s = 0, ns = x.GetNumberOfShellsFromLump(lump); s < ns; ++s) {
            void* shell = x.GetShellFromLumpAt(lump, s);
            for (int f = 0, nf = x.GetNumberOfFacesFromShell(shell); f < nf; ++f) {
                void* face = x.GetFaceFromShellAt(shell, f);
                for (int p = 0, np = x.GetNumberOfLoopsFromFace(face); p < np; ++p) {
                    void* loop = x.GetLoopFromFaceAt(face, p);
                    for (int c = 0, nc = x.GetNumberOfCoedgesFromLoop(loop); c < nc; ++c) {
                        void* coedge = x.GetCoedgeFromLoopAt(loop, c);
                        note(x.GetEdgeFromCoedge(coedge));
                        note(x.GetCoedgePartner(coedge));
                        note(x.GetNextCoedge(coedge));
                        note(x.GetPreviousCoedge(coedge));
                    }
                }
            }
        }
    }
    return reached;
}

void run(benchmark::State& state, const IGES_BodyTagHandle& body) {
    KIVOIgesBRepExporter exporter(nullptr);
    long reached = 0;
    for (auto _ : state) reached = walk(exporter, igesElementOf(body));
    const int faces = body->getNumberOfFaces();
    if (faces == 0 || reached == 0) state.SkipWithError("nothing to walk");
    state.SetItemsProcessed(state.iterations() * faces);
    state.counters["faces"] = faces;
    state.counters["edges"] = body->getNumberOfEdges();
    state.counters["reached"] = static_cast<double>(reached);
}

void BM_ExportGridSolid(benchmark::State& state) {
    const IGES_BodyTagHandle body(new IGES_BodyTag(iges_entityHandle(vandu_bench::makeSolid(static_cast<int>(state.range(0))))));
    run(state, body);
}
BENCHMARK(BM_ExportGridSolid)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ExportCorpusSolid(benchmark::State& state) {
    const std::string path = std::string(VANDU_CORPUS_DIR) + "/files/fa93__Spinner.igs";
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    if (api_iges_read(path.c_str(), 0, count, roots) != 1) {
        state.SkipWithError("the corpus file does not read");
        return;
    }
    for (const iges_entityHandle& root : roots) {
        if (!root || root->entity_id() != 186) continue;
        const IGES_BodyTagHandle body(new IGES_BodyTag(root));
        run(state, body);
        return;
    }
    state.SkipWithError("no solid root");
}
BENCHMARK(BM_ExportCorpusSolid)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
