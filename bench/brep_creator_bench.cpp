// Edges per second of the solid body creator over an in-process source
// solid: a k x k grid of unit square faces on one plane (2k(k + 1) edges,
// (k + 1)^2 vertices, 4k^2 coedges, inner edges partnered), the grid that
// brep_solid_bench.cpp writes for reading. The creator makes the vertex and
// edge lists, the 186 with its shell, faces and loops, and the body builds
// its tag tree over them; at about 10^4 and 10^5 edges, with the fitted
// complexity (linear).
#include <benchmark/benchmark.h>

#include <vector>

#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/kivo_curve.h"
#include "vandu_representation/iges_brep_creator.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_bodytag.h"

namespace {

// Holds a flat grid solid as plain records that point at one another and answers the creator's
// questions from them. The records' addresses pass through the exporter interface as void*, and a
// later question casts them back, so a method that hands out a pointer and the one that receives
// it must agree on its type.
struct GridVertex {
    KIVOPoint3D point;
};
struct GridEdge {
    GridVertex* start;
    GridVertex* end;
    KIVOCurve3DHandle curve;
};
struct GridCoedge {
    GridEdge* edge;
    bool sense;
    // Stays null for an edge on the rim of the grid, which only one face uses; for k = 70 that is
    // 280 of the 19,600 coedges.
    GridCoedge* partner = nullptr;
};
struct GridFace {
    GridCoedge* coedges[4];
};

// The grid source and the exporter that answers from it; the body, lump,
// shell and each face's one loop are the exporter and the faces themselves.
class GridExporter : public KIVODefaultBRepExporter {
public:
    // Fills the arrays from the bottom up: vertices, edges, then coedges together with faces. Each
    // step stores addresses of elements made before it, so an array must have its final size
    // before anything points into it.
    explicit GridExporter(int k) : KIVODefaultBRepExporter(nullptr) {
        const int n = k + 1;
        m_vertices.reserve(static_cast<size_t>(n * n));
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) m_vertices.push_back({KIVOPoint3D(i, j, 0)});
        auto vertex = [&](int i, int j) { return &m_vertices[static_cast<size_t>(i + j * n)]; };
        m_edges.reserve(static_cast<size_t>(2 * k * n));
        // Horizontal edges h(i, j) first, then vertical ones v(i, j).
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < k; ++i) m_edges.push_back(line(vertex(i, j), vertex(i + 1, j)));
        for (int j = 0; j < k; ++j)
            for (int i = 0; i < n; ++i) m_edges.push_back(line(vertex(i, j), vertex(i, j + 1)));
        auto h = [&](int i, int j) { return &m_edges[static_cast<size_t>(i + j * k)]; };
        // Vertical edges start after the k * n horizontal ones. For k = 2 and n = 3 the horizontal
        // edges take 0 to 5, v(0, 0) is 6, and v(2, 1) is 6 + 2 + 3 = 11, the last of the 12.
        auto v = [&](int i, int j) { return &m_edges[static_cast<size_t>(k * n + i + j * n)]; };

        Gk_BaseSurface3Handle plane(new Gk_Plane3(Gk_Plane3Def(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 0, 0),
                                                               KIVOPoint3D(0, 1, 0))));
        m_surface = Gk_Surface3Handle(new Gk_Surface3(plane, Gk_BiLinMap(), true));
        m_coedges.resize(static_cast<size_t>(4 * k * k));
        m_faces.resize(static_cast<size_t>(k * k));
        // Remembers the first coedge met on each edge, by the edge's position in m_edges, so
        // partners are found in one pass without a search. For k = 2, edge v(1, 0) is met as
        // coedge 1 in the first face and as coedge 7 in the second, and the two are then linked
        // both ways.
        std::vector<GridCoedge*> firstUse(m_edges.size(), nullptr);
        for (int j = 0; j < k; ++j)
            for (int i = 0; i < k; ++i) {
                GridFace& face = m_faces[static_cast<size_t>(i + j * k)];
                GridEdge* edges[4] = {h(i, j), v(i + 1, j), h(i, j + 1), v(i, j)};
                for (int c = 0; c < 4; ++c) {
                    GridCoedge* coedge = &m_coedges[static_cast<size_t>(4 * (i + j * k) + c)];
                    coedge->edge = edges[c];
                    // Horizontal edges run towards +x and vertical ones towards +y, so a
                    // counterclockwise turn follows the bottom and right edges and goes against
                    // the top and left ones. An inner edge thus gets opposite senses from its two
                    // faces.
                    coedge->sense = c < 2;
                    GridCoedge*& other = firstUse[static_cast<size_t>(edges[c] - m_edges.data())];
                    if (other) {
                        other->partner = coedge;
                        coedge->partner = other;
                    } else {
                        other = coedge;
                    }
                    face.coedges[c] = coedge;
                }
            }
    }

    int edgeCount() const { return static_cast<int>(m_edges.size()); }
    void* body() { return this; }

    int GetNumberOfLumpsFromBody(void* b) override { return b ? 1 : 0; }
    void* GetLumpFromBodyAt(void*, int i) override { return i == 0 ? this : nullptr; }
    int GetNumberOfShellsFromLump(void* l) override { return l ? 1 : 0; }
    void* GetShellFromLumpAt(void*, int i) override { return i == 0 ? this : nullptr; }
    int GetNumberOfFacesFromShell(void*) override { return static_cast<int>(m_faces.size()); }
    void* GetFaceFromShellAt(void*, int i) override { return &m_faces[static_cast<size_t>(i)]; }
    Gk_Span GetFaceSpan(void*) override { return Gk_Span(Gk_Domain(0.0, 1.0), Gk_Domain(0.0, 1.0)); }
    Gk_Surface3Handle GetWrappedSurface(void*) override { return m_surface; }
    int GetNumberOfLoopsFromFace(void*) override { return 1; }
    // The face pointer comes back as the loop, which is why GetCoedgeFromLoopAt casts its loop
    // argument to GridFace.
    void* GetLoopFromFaceAt(void* f, int) override { return f; }
    bool IsLoopOuter(void*) override { return true; }
    int GetNumberOfCoedgesFromLoop(void*) override { return 4; }
    void* GetCoedgeFromLoopAt(void* l, int i) override { return static_cast<GridFace*>(l)->coedges[i]; }
    void* GetCoedgePartner(void* c) override { return static_cast<GridCoedge*>(c)->partner; }
    bool GetCoedgeEdgeSense(void* c) override { return static_cast<GridCoedge*>(c)->sense; }
    void* GetEdgeFromCoedge(void* c) override { return static_cast<GridCoedge*>(c)->edge; }
    int GetNumberOfVerticesFromBody(void*) override { return static_cast<int>(m_vertices.size()); }
    void* GetVertexFromBodyAt(void*, int i) override { return &m_vertices[static_cast<size_t>(i)]; }
    int GetNumberOfEdgesFromBody(void*) override { return edgeCount(); }
    void* GetEdgeFromBodyAt(void*, int i) override { return &m_edges[static_cast<size_t>(i)]; }
    void* GetEdgeStartVertex(void* e) override { return static_cast<GridEdge*>(e)->start; }
    void* GetEdgeEndVertex(void* e) override { return static_cast<GridEdge*>(e)->end; }
    Gk_Domain GetEdgeDomain(void*) override { return Gk_Domain(0.0, 1.0); }
    KIVOCurve3DHandle GetWrappedCurve(void* e) override { return static_cast<GridEdge*>(e)->curve; }
    KIVOPoint3D GetPoint(void* v) override { return static_cast<GridVertex*>(v)->point; }

private:
    static GridEdge line(GridVertex* a, GridVertex* b) {
        // The direction is the whole step from a to b, of length 1 on this grid, so the domain of
        // 0 to 1 that GetEdgeDomain gives covers the edge exactly from start to end.
        KIVOBaseCurve3DHandle base(new KIVOLine3D(a->point, b->point - a->point));
        return {a, b, KIVOCurve3DHandle(new KIVOCurve3D(base, Gk_LinMap()))};
    }

    std::vector<GridVertex> m_vertices;
    std::vector<GridEdge> m_edges;
    std::vector<GridCoedge> m_coedges;
    std::vector<GridFace> m_faces;
    Gk_Surface3Handle m_surface;
};

void BM_CreateGridSolid(benchmark::State& state) {
    IGES_System::Instance.startEngine();
    GridExporter source(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        IGES_BodyTagHandle body;
        {
            KIVOIgesBRepCreator creator(&source, nullptr);
            if (!creator.seed(source.body())) state.SkipWithError("no solid was made");
            // The handle is taken out so that the body can be checked after the creator is gone;
            // the creator's own teardown still falls inside the measured time.
            body = creator.getBody();
        }
        if (body->getNumberOfEdges() != source.edgeCount()) state.SkipWithError("an edge is missing");
        state.PauseTiming();
        body = IGES_BodyTagHandle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * source.edgeCount());
    // The fit is made against the edge count and not k: edges grow with the square of k, so linear
    // work would look quadratic against k.
    state.SetComplexityN(source.edgeCount());
}

}  // namespace

// k = 70 gives 9,940 edges, k = 223 gives 99,904.
BENCHMARK(BM_CreateGridSolid)->Arg(70)->Arg(223)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
