/*
 * Translates the wire edges of a source body into IGES curve entities and adds them to one wire
 * body. The public seeding method first decides between a single polyline and real curves, then
 * hands the whole edge array to one of two private helpers. Both helpers obtain their geometry
 * through the same edge translation, which yields null for an edge without a usable curve. The
 * choice depends on process-wide write options, and the counters and progress phase updated on the
 * way are process-wide too.
 */
#include "vandu_representation/iges_wire_creator.h"

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_progress.h"
#include "kivo/kernel/kivo_curve_callback.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_engine/iges_options.h"
#include "vandu_geom/iges_curvexltr.h"
#include "vandu_representation/iges_attrib_importer.h"
#include "vandu_engine/iges_observer_util.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_edgetag.h"

namespace {

constexpr int kLineType = 1;

// Validity is tested first, so isDefined is not called through an empty handle.
bool defined(const KIVOCurve3DHandle& curve) { return curve.IsValid() && curve->isDefined(); }

}  // namespace

KIVOIgesWireCreator::KIVOIgesWireCreator(KIVOBRepExporter* sourceExporter, Gk_ImportContext* context)
    : body(new IGES_BodyTag()), importContext(context), exporter(sourceExporter), attributeExporter(nullptr) {
    if (exporter) exporter->GetAttributeExporter(attributeExporter);
}

// Without an exporter no edge yields a curve, so seed reports a failure for each edge on the sink,
// adds nothing and returns false.
KIVOIgesWireCreator::KIVOIgesWireCreator(IGES_BodyTagHandle existing)
    : body(std::move(existing)), importContext(nullptr), exporter(nullptr), attributeExporter(nullptr) {}

const char* KIVOIgesWireCreator::firstType() const { return importContext ? importContext->getFirstType() : nullptr; }
const char* KIVOIgesWireCreator::secondType() const {
    return importContext ? importContext->getSecondType() : nullptr;
}

// The translator is built over the edge's domain, so the result covers the edge and not the whole
// underlying curve. traverse hands the curve to the translator, which then holds the IGES curve;
// callers test the result for null.
iges_curveHandle KIVOIgesWireCreator::createCurve(void* edge) {
    if (!exporter) return iges_curveHandle();
    const KIVOCurve3DHandle curve = exporter->GetWrappedCurveFromWireEdge(edge);
    if (!defined(curve)) return iges_curveHandle();
    IGES_CurveTranslator translator(exporter->GetWireEdgeDomain(edge));
    curve->traverse(&translator);
    return translator.getCurve();
}

// Null edges and edges without a defined curve are left out of both counts. Three edges, of which
// two are lines and one has no curve, give 2 == 2, so the answer is true and `lines` is 2.
bool KIVOIgesWireCreator::areAllCurvesLines(const KIVODynamicArray<void*>& edges, int& lines) {
    if (!exporter) return false;
    int definedCount = 0, lineCount = 0;
    for (void* edge : edges) {
        if (!edge) continue;
        const KIVOCurve3DHandle curve = exporter->GetWrappedCurveFromWireEdge(edge);
        if (!defined(curve)) continue;
        ++definedCount;
        KIVOCurveTypeCallback3D type;
        curve->traverse(&type);
        if (type.getType() == kLineType) ++lineCount;
    }
    lines = lineCount;
    return lineCount == definedCount;
}

// Compares each curve's start with the end of the last defined curve before it, so an edge without
// a curve is bridged. Direction counts: (0,0,0)-(1,0,0) followed by (1,0,0)-(1,2,0) has distance 0
// and is chained, but with the second edge reversed the distance is 2, and the test fails for any
// smaller FuzzPos. Whether the chain closes on itself is not tested.
bool KIVOIgesWireCreator::edgesChained(const KIVODynamicArray<void*>& edges) {
    bool first = true;
    KIVOPoint3D previousEnd;
    for (void* edge : edges) {
        const KIVOCurve3DHandle curve = exporter ? exporter->GetWrappedCurveFromWireEdge(edge) : KIVOCurve3DHandle();
        if (!defined(curve)) continue;
        const Gk_Domain d = exporter->GetWireEdgeDomain(edge);
        const KIVOPoint3D start = curve->eval(d.start(), nullptr);
        // `first` guards the comparison, since previousEnd holds no curve's end until one defined
        // curve has been handled.
        if (!first && (start - previousEnd).Length() > Gk_Def::FuzzPos) return false;
        previousEnd = curve->eval(d.end(), nullptr);
        first = false;
    }
    return true;
}

// A null body returns before any event is fired. Otherwise the stage is opened and closed even for
// an empty array, which gives false.
bool KIVOIgesWireCreator::seed(const KIVODynamicArray<void*>& edges) {
    if (!body) {
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert("vandu_representation.m/src/KIVOIgesWireCreator", 119);
        return false;
    }
    const int n = edges.Count();
    bool transferAttributes = false, transferLayer = false;
    IGES_OptionDoc::getOptTransferAttribToIges(transferAttributes);
    IGES_OptionDoc::getOptTransferLayer(transferLayer);
    // Without an attribute exporter there is nothing to transfer.
    if (!attributeExporter) transferAttributes = transferLayer = false;
    Gk_ObsWraper& phase = IGES_ObserverUtil::IgesEdgeVerticesTranslationPhase;
    phase.setMax(n);
    KIVOStartConversionStageEvent stage("WireEdge", n, 1.0, true);
    KIVOEventBus::Fire(stage);

    int lines = 0;
    // The edges are scanned for lines only when the copious option is on. A single curve that is
    // not a line sends the whole array to the curve form; the two forms are not mixed.
    const bool copious = iges_options::get_iw_wire_as_copious() != 0 && areAllCurvesLines(edges, lines);
    // The attribute flags go to the curve form only, because a polyline leaves no separate entity
    // per edge to carry them.
    const bool added = n > 0 && (copious ? seedCopious(edges) : seedCurves(edges, transferAttributes, transferLayer));

    stage.SetFinished();
    KIVOEventBus::Fire(stage);
    phase.setOver();
    return added;
}

// Edges without a curve are passed over; the polyline ends at the end of the
// last curve made, so N is the number of points listed.
bool KIVOIgesWireCreator::seedCopious(const KIVODynamicArray<void*>& edges) {
    KIVODynamicArray<iges_genpoint3Handle> points;
    iges_curveHandle last;
    for (int i = 0; i < edges.Count(); ++i) {
        ++iges_options::iw_ncurve;
        ++iges_options::iw_ccurve;
        const iges_curveHandle curve = createCurve(edges[i]);
        if (curve) {
            // Each curve contributes just its start point, and the end of the last one is added
            // after the loop, so k curves give k + 1 points. Edges (0,0,0)-(1,0,0) and
            // (1,0,0)-(1,2,0) give three points, with the shared corner listed once.
            points.Add(iges_genpoint3Handle(new iges_genpoint3(curve->getStartPoint())));
            last = curve;
        }
        KIVOStartTranslateEntityEvent::Fire("WireEdge", "BRep", i + 1);
    }
    // No curve was made, so there is no end point to take and nothing is added to the body.
    if (!last) return false;
    points.Add(iges_genpoint3Handle(new iges_genpoint3(last->getEndPoint())));
    // The empty transformation handle means the points are written as they are, without a matrix.
    body->addEnt(iges_entityHandle(new iges_copsdata_106_form12(points.Count(), points, iges_xform_124Handle())));
    return true;
}

// iw_ccurve counts the curve entities added: the composite once, each
// separate curve once.
bool KIVOIgesWireCreator::seedCurves(const KIVODynamicArray<void*>& edges, bool transferAttributes,
                                     bool transferLayer) {
    const int n = edges.Count();
    Gk_ObsWraper& phase = IGES_ObserverUtil::IgesEdgeVerticesTranslationPhase;
    Gk_ObsWraper callback = Gk_ImportMachine::fetchCallbackForEntity("Edge", firstType(), secondType(), false);
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    ++iges_options::iw_ncurve;
    // Curves that do not follow each other would make a composite whose
    // members do not meet.
    const bool separate = n == 1 || iges_options::get_iw_Solid_as_Wires() != 0 || !edgesChained(edges);
    const iges_compcur_102Handle composite(new iges_compcur_102());
    int added = 0;
    for (int i = 0; i < n; ++i) {
        void* edge = edges[i];
        iges_curveHandle curve = createCurve(edge);
        {
            // The tag, callback and attribute transfer run before the curve is tested, so the
            // callback is called for each edge, including one whose curve is null.
            const IGES_EdgeTagHandle edgeTag(new IGES_EdgeTag());
            edgeTag->setIgesCurve(curve);
            callback.setEntityCallback(edge, edgeTag.get());
            if (transferAttributes)
                KIVOIgesAttribImporter::transferAttributes(edgeTag.get(), edge, attributeExporter, transferLayer);
            if (transferLayer) KIVOIgesAttribImporter::transferLayer(edgeTag.get(), edge, attributeExporter);
        }
        if (separate) {
            if (curve) {
                body->addEnt(iges_entityHandle(curve.get()));
                ++iges_options::iw_ccurve;
                ++added;
                // Progress moves only for edges that gave a curve, while the translate event at
                // the end of the loop fires for each edge.
                phase.setDone(i + 1);
            } else {
                sink << "Wire create failed" << sink.endl;
            }
        } else if (curve) {
            // Members are added in array order, the order edgesChained has checked, so each begins
            // where the one before it ends.
            composite->addCurve(curve);
            phase.setDone(i + 1);
        } else {
            sink << "Edge creation failed" << sink.endl;
        }
        KIVOStartTranslateEntityEvent::Fire("WireEdge", "BRep", i + 1);
    }
    // A composite is added only if it has members, so a run in which every edge failed leaves the
    // body unchanged. Four chained edges end here with `added` at 1; written separately they would
    // give 4.
    if (!separate && composite->getNumCurves() > 0) {
        body->addEnt(iges_entityHandle(composite.get()));
        ++iges_options::iw_ccurve;
        ++added;
    }
    return added > 0;
}
