// Edges and points per second of the wire and point body creators of the
// writing side over an in-process source: a wire of lines joined end to end
// (a zigzag), written as one copious polyline 106 and as one composite 102
// of lines, and a body of free points written as points 116; at 10^4 and
// 10^5 elements, with the fitted complexity (linear). The sheet creator's
// rate is that of the sheet seeding (sheet_seed_bench.cpp).
#include <benchmark/benchmark.h>

#include <vector>

#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_progress.h"
#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/document/kivo_document.h"
#include "kivo/document/kivo_import_context.h"
#include "kivo/kernel/kivo_curve.h"
#include "vandu_engine/iges_options.h"
#include "vandu_representation/iges_acorn_creator.h"
#include "vandu_engine/iges_system.h"
#include "vandu_representation/iges_wire_creator.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_shelltag.h"

namespace {

struct SourceVertex {
    KIVOPoint3D point;
};
struct SourceEdge {
    KIVOCurve3DHandle curve;
};

// The source: `n` wire edges and `n` free vertices; the body is the
// exporter itself.
class WireSource : public KIVODefaultBRepExporter {
public:
    explicit WireSource(int n) : KIVODefaultBRepExporter(nullptr) {
        m_points.reserve(static_cast<size_t>(n) + 1);
        for (int i = 0; i <= n; ++i) m_points.push_back({KIVOPoint3D(i, (i % 2) * 0.5, 0.0)});
        m_edges.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const KIVOPoint3D& a = m_points[static_cast<size_t>(i)].point;
            const KIVOPoint3D& b = m_points[static_cast<size_t>(i) + 1].point;
            m_edges.push_back({KIVOCurve3DHandle(
                new KIVOCurve3D(KIVOBaseCurve3DHandle(new KIVOLine3D(a, b - a)), Gk_LinMap()))});
        }
        for (SourceEdge& e : m_edges) m_edgeList.Add(&e);
    }

    int count() const { return static_cast<int>(m_edges.size()); }
    const KIVODynamicArray<void*>& edges() const { return m_edgeList; }
    void* body() { return this; }

    Gk_Domain GetEdgeDomain(void*) override { return Gk_Domain(0.0, 1.0); }
    KIVOCurve3DHandle GetWrappedCurve(void* e) override { return static_cast<SourceEdge*>(e)->curve; }
    int GetNumberOfFreeVerticesFromBody(void*) override { return count(); }
    void* GetFreeVertexFromBodyAt(void*, int i) override { return &m_points[static_cast<size_t>(i)]; }
    KIVOPoint3D GetPoint(void* v) override { return static_cast<SourceVertex*>(v)->point; }

private:
    std::vector<SourceVertex> m_points;
    std::vector<SourceEdge> m_edges;
    KIVODynamicArray<void*> m_edgeList;
};

class SourceDocument : public KIVODocument {
public:
    const char* GetDocumentType() const override { return "BenchSource"; }
};

// What one run of a creator leaves behind, dropped outside the timing: the
// body, the links of the callbacks and the events recorded.
void release(IGES_BodyTagHandle& body) {
    body->release();
    body = IGES_BodyTagHandle();
    IGES_ShellTag::emptyLookups();
    Gk_ImportMachine::clear();
    KIVOEventBus::GetEventBus()->ClearEvents();
}

void BM_WireCreator(benchmark::State& state, bool copious) {
    IGES_System::Instance.startEngine();
    iges_options::set_iw_wire_as_copious(copious ? 1 : 0);
    WireSource source(static_cast<int>(state.range(0)));
    KIVODocumentRef target(new IGES_DocumentTag(false, true)), from(new SourceDocument());
    Gk_ImportContext context(target.get(), from.get());
    for (auto _ : state) {
        IGES_BodyTagHandle body;
        {
            KIVOIgesWireCreator creator(&source, &context);
            if (!creator.seed(source.edges())) state.SkipWithError("no wire was made");
            body = creator.getBody();
        }
        if (body->getNumEnt() != 1) state.SkipWithError("not one entity");
        state.PauseTiming();
        release(body);
        state.ResumeTiming();
    }
    iges_options::set_iw_wire_as_copious(0);
    state.SetItemsProcessed(state.iterations() * source.count());
    state.SetComplexityN(source.count());
}

void BM_CopiousWire(benchmark::State& state) { BM_WireCreator(state, true); }
void BM_CurveWire(benchmark::State& state) { BM_WireCreator(state, false); }

void BM_FreePoints(benchmark::State& state) {
    IGES_System::Instance.startEngine();
    iges_options::set_iw_write_FreePoint(1);
    WireSource source(static_cast<int>(state.range(0)));
    KIVODocumentRef target(new IGES_DocumentTag(false, true)), from(new SourceDocument());
    Gk_ImportContext context(target.get(), from.get());
    for (auto _ : state) {
        IGES_BodyTagHandle body;
        {
            KIVOIgesAcornCreator creator(&source, &context);
            creator.seed(source.body());
            body = creator.getBody();
        }
        if (body->getNumEnt() != source.count()) state.SkipWithError("a point is missing");
        state.PauseTiming();
        release(body);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * source.count());
    state.SetComplexityN(source.count());
}

}  // namespace

BENCHMARK(BM_CopiousWire)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_CurveWire)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_FreePoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
