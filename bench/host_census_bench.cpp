// The host's B-rep census over a generated solid:
//   BM_BRepCensus - one lump, one shell of a k x k grid of unit square faces
//                   (one plane each, one loop of four coedges, partners
//                   across inner edges), (k + 1)^2 vertices, for k = 100 and
//                   200 (10 000 and 40 000 faces). The census walks it by
//                   per-parent questions with identity sets for edges and
//                   vertices; faces per second should stay flat as k grows.
#include <benchmark/benchmark.h>

#include <vector>

#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/host/kivo_census.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/gk_surface_defs.h"
#include "kivo/kernel/kivo_curve.h"

namespace {

struct Vertex { KIVOPoint3D point; };
struct Coedge;
struct Edge {
    Vertex* start;
    Vertex* end;
    KIVOCurve3DHandle curve;
    Coedge* first = nullptr;
};
struct Coedge {
    Edge* edge;
    Coedge* partner = nullptr;
};
struct Face {
    Coedge* coedges[4];
};

// A grid solid answering the per-parent questions; the body, lump, shell
// and the one loop of each face are identified by their owner's address.
class GridExporter : public KIVODefaultBRepExporter {
public:
    explicit GridExporter(int k) : KIVODefaultBRepExporter(nullptr) {
        vertices.resize(static_cast<size_t>((k + 1) * (k + 1)));
        for (int j = 0; j <= k; ++j)
            for (int i = 0; i <= k; ++i) vertices[index(k, i, j)].point = KIVOPoint3D(i, j, 0);
        edges.reserve(static_cast<size_t>(2 * k * (k + 1)));
        coedges.reserve(static_cast<size_t>(4 * k * k));
        std::vector<Edge*> horizontal(static_cast<size_t>(k * (k + 1))), vertical(static_cast<size_t>(k * (k + 1)));
        for (int j = 0; j <= k; ++j)
            for (int i = 0; i < k; ++i) horizontal[static_cast<size_t>(i + k * j)] = edge(&vertices[index(k, i, j)], &vertices[index(k, i + 1, j)]);
        for (int i = 0; i <= k; ++i)
            for (int j = 0; j < k; ++j) vertical[static_cast<size_t>(j + k * i)] = edge(&vertices[index(k, i, j)], &vertices[index(k, i, j + 1)]);
        Gk_BaseSurface3Handle plane(new Gk_Plane3(Gk_Plane3Def(KIVOPoint3D(), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 1, 0))));
        surface = Gk_Surface3Handle(new Gk_Surface3(plane, Gk_BiLinMap(), true));
        faces.resize(static_cast<size_t>(k * k));
        for (int j = 0; j < k; ++j)
            for (int i = 0; i < k; ++i) {
                Face& f = faces[static_cast<size_t>(i + k * j)];
                f.coedges[0] = coedge(horizontal[static_cast<size_t>(i + k * j)]);
                f.coedges[1] = coedge(vertical[static_cast<size_t>(j + k * (i + 1))]);
                f.coedges[2] = coedge(horizontal[static_cast<size_t>(i + k * (j + 1))]);
                f.coedges[3] = coedge(vertical[static_cast<size_t>(j + k * i)]);
            }
    }

    int GetNumberOfBodies() override { return 1; }
    void* GetBodyAt(int i) override { return i == 0 ? this : nullptr; }
    bool IsTopologyBody(void* b) override { return b == this; }
    int GetNumberOfLumpsFromBody(void* b) override { return b == this ? 1 : 0; }
    void* GetLumpFromBodyAt(void* b, int i) override { return b == this && i == 0 ? &vertices : nullptr; }
    int GetNumberOfShellsFromLump(void* l) override { return l == &vertices ? 1 : 0; }
    void* GetShellFromLumpAt(void* l, int i) override { return l == &vertices && i == 0 ? &faces : nullptr; }
    int GetNumberOfFacesFromShell(void* s) override { return s == &faces ? static_cast<int>(faces.size()) : 0; }
    void* GetFaceFromShellAt(void* s, int i) override { return s == &faces ? &faces[static_cast<size_t>(i)] : nullptr; }
    int GetNumberOfFacesFromBody(void* b) override { return b == this ? static_cast<int>(faces.size()) : 0; }
    int GetNumberOfLoopsFromFace(void*) override { return 1; }
    void* GetLoopFromFaceAt(void* f, int) override { return f; }
    bool IsLoopOuter(void*) override { return true; }
    Gk_Surface3Handle GetWrappedSurface(void*) override { return surface; }
    int GetNumberOfCoedgesFromLoop(void*) override { return 4; }
    void* GetCoedgeFromLoopAt(void* l, int i) override { return static_cast<Face*>(l)->coedges[i & 3]; }
    void* GetEdgeFromCoedge(void* c) override { return static_cast<Coedge*>(c)->edge; }
    void* GetCoedgePartner(void* c) override { return static_cast<Coedge*>(c)->partner; }
    void* GetEdgeStartVertex(void* e) override { return static_cast<Edge*>(e)->start; }
    void* GetEdgeEndVertex(void* e) override { return static_cast<Edge*>(e)->end; }
    KIVOCurve3DHandle GetWrappedCurve(void* e) override { return static_cast<Edge*>(e)->curve; }
    KIVOPoint3D GetPoint(void* v) override { return static_cast<Vertex*>(v)->point; }
    // The body-level counts the census asks once; answered directly so that
    // the bench measures the census's own walk.
    int GetNumberOfEdgesFromBody(void*) override { return static_cast<int>(edges.size()); }
    int GetNumberOfVerticesFromBody(void*) override { return static_cast<int>(vertices.size()); }

    std::vector<Vertex> vertices;
    std::vector<Edge> edges;
    std::vector<Coedge> coedges;
    std::vector<Face> faces;
    Gk_Surface3Handle surface;

private:
    static size_t index(int k, int i, int j) { return static_cast<size_t>(i + (k + 1) * j); }
    Edge* edge(Vertex* a, Vertex* b) {
        KIVOBaseCurve3DHandle line(new KIVOLine3D(a->point, b->point - a->point));
        edges.push_back(Edge{a, b, KIVOCurve3DHandle(new KIVOCurve3D(line, Gk_LinMap()))});
        return &edges.back();
    }
    Coedge* coedge(Edge* e) {
        coedges.push_back(Coedge{e});
        Coedge* c = &coedges.back();
        if (e->first) {
            c->partner = e->first;
            e->first->partner = c;
        } else {
            e->first = c;
        }
        return c;
    }
};

void BM_BRepCensus(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    GridExporter grid(k);
    long faces = 0;
    for (auto _ : state) {
        KIVOBRepCensus census = kivoTakeBRepCensus(grid);
        faces += census.faces;
        if (census.faces != k * k || census.vertices != (k + 1) * (k + 1) || census.edges != 2 * k * (k + 1))
            state.SkipWithError("wrong census");
        benchmark::DoNotOptimize(census);
    }
    state.counters["faces/s"] = benchmark::Counter(static_cast<double>(faces), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_BRepCensus)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
