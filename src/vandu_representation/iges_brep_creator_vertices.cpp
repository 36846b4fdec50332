// The vertex and edge stages of the solid body creator: the body's one
// vertex list and one edge list, each source vertex and edge entered once.
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_progress.h"
#include "vandu_geom/iges_curvexltr.h"
#include "vandu_representation/iges_attrib_importer.h"
#include "vandu_representation/iges_brep_creator.h"
#include "vandu_engine/iges_observer_util.h"
#include "vandu_tplgy/iges_edgetag.h"

void KIVOIgesBRepCreator::seedVertices(void* sourceBody) {
    Gk_ObsWraper& phase = IGES_ObserverUtil::IgesVerticesTranslationPhase;
    const int n = exporter->GetNumberOfVerticesFromBody(sourceBody);
    phase.setMax(n);
    for (int i = 0; i < n; ++i) {
        void* vertex = exporter->GetVertexFromBodyAt(sourceBody, i);
        if (!vertex) continue;
        seedVert(vertex);
        phase.setDone(i + 1);
    }
    phase.setOver();
}

iges_genpoint3Handle KIVOIgesBRepCreator::seedVert(void* vertex) {
    if (!exporter) return iges_genpoint3Handle();
    iges_genpoint3Handle point;
    if (vertexMap.Find(vertex, point)) return point;
    const KIVOPoint3D position = exporter->GetPoint(vertex);
    point = iges_genpoint3Handle(new iges_genpoint3(position.x(), position.y(), position.z()));
    vertexMap.Add(vertex, point);
    appendPoint(point);
    return point;
}

int KIVOIgesBRepCreator::appendPoint(const iges_genpoint3Handle& point) {
    vertexList->addVertex(point);
    pointIndexMap.Add(point, vertexList->count());
    return vertexList->count();
}

int KIVOIgesBRepCreator::appendCurvePoint(const KIVOCurve3DHandle& curve, double t) {
    const KIVOPoint3D p = curve->eval(t, nullptr);
    return appendPoint(iges_genpoint3Handle(new iges_genpoint3(p.x(), p.y(), p.z())));
}

int KIVOIgesBRepCreator::pointIndex(const iges_genpoint3Handle& point) const {
    int index = 0;
    pointIndexMap.Find(point, index);
    return index;
}

iges_curveHandle KIVOIgesBRepCreator::seedEdge(void* edge, int& start, int& end) {
    if (!exporter) return iges_curveHandle();
    void* startVertex = exporter->GetEdgeStartVertex(edge);
    void* endVertex = exporter->GetEdgeEndVertex(edge);
    const Gk_Domain domain = exporter->GetEdgeDomain(edge);
    const KIVOCurve3DHandle curve = exporter->GetWrappedCurve(edge);
    if (!curve.IsValid()) return iges_curveHandle();

    if (!startVertex && !endVertex) {
        // A closed edge: a point of its own at the curve's start, never shared.
        start = end = appendCurvePoint(curve, domain.start());
    } else {
        // A missing end gets a point of its own at the curve's point at that
        // end of the domain, so no null vertex reaches the exporter and such
        // ends do not all meet at one point.
        start = startVertex ? pointIndex(seedVert(startVertex)) : appendCurvePoint(curve, domain.start());
        end = endVertex ? pointIndex(seedVert(endVertex)) : appendCurvePoint(curve, domain.end());
    }

    IGES_CurveTranslator translator(domain);
    curve->traverse(&translator);
    return translator.getCurve();
}

void KIVOIgesBRepCreator::seedEdges(void* sourceBody) {
    Gk_ObsWraper& phase = IGES_ObserverUtil::IgesEdgesTranslationPhase;
    Gk_ObsWraper edgeCallback = Gk_ImportMachine::fetchCallbackForEntity("Edge", firstType(), secondType(), false);
    const int n = exporter->GetNumberOfEdgesFromBody(sourceBody);
    phase.setMax(n);
    KIVOStartConversionStageEvent stage("Edge", n, 0.2, true);
    KIVOEventBus::Fire(stage);
    for (int i = 0; i < n; ++i) {
        void* edge = exporter->GetEdgeFromBodyAt(sourceBody, i);
        int start = 0, end = 0;
        iges_curveHandle curve = seedEdge(edge, start, end);
        if (!curve) continue;
        iges_504_edgeHandle record(new iges_504_edge());
        record->curve = curve;
        record->start_list = vertexList;
        record->start_index = start;
        record->end_list = vertexList;
        record->end_index = end;

        // The edge tag serves the callback and the attribute transfer only:
        // a curve tag over the curve, no vertices (nothing enters the shell
        // builder's lookups, and no tag cycle is left behind). The body keeps
        // it, so the tag the callback names lives as long as the body.
        IGES_EdgeTagHandle edgeTag(new IGES_EdgeTag());
        edgeTag->setIgesCurve(curve);
        body->keepLinkedTag(IGES_EntityTagHandle(edgeTag.get()));
        edgeCallback.setEntityCallback(edge, edgeTag.get());
        if (transferAttributes)
            KIVOIgesAttribImporter::transferAttributes(edgeTag.get(), edge, attributeExporter, transferLayer);
        if (transferLayer) KIVOIgesAttribImporter::transferLayer(edgeTag.get(), edge, attributeExporter);

        // The first record of an edge given twice is the one loops name.
        if (!edgeMap.Get(edge)) edgeMap.Add(edge, record);
        edgeList->addEdge(record);
        recordIndexMap.Add(record.get(), edgeList->count());
        KIVOStartTranslateEntityEvent::Fire("Edge", "BRep", i + 1);
        phase.setDone(i + 1);
    }
    stage.SetFinished();
    KIVOEventBus::Fire(stage);
    phase.setOver();
}
