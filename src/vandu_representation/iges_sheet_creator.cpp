/*
 * Turns the regions of an envelope into IGES face entities collected in one sheet body. The public
 * seeding method reads the write options once, then asks the source about each face and has a
 * private helper build the entity in the form those options call for. Each finished entity passes
 * through the source callback and the attribute transfer before it joins the body. Progress, face
 * counters and options are process-wide state, so a run also changes what other code sees there.
 */
#include "vandu_representation/iges_sheet_creator.h"

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_progress.h"
#include "vandu_dat_ent/iges_boundary_141.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_dat_ent/iges_plane_108.h"
#include "vandu_engine/iges_options.h"
#include "vandu_representation/iges_attrib_importer.h"
#include "vandu_engine/iges_observer_util.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_sheetseeder.h"

namespace {

// The plane 108 under a planar face without holes, with the model-space
// curve that bounds it; null when the face is not such a face.
iges_plane_108Handle boundablePlane(const iges_entityHandle& entity, iges_curveHandle& curve) {
    // A trimmed surface qualifies only with a plane beneath it, no inner boundaries (N2 of 0) and
    // a valid outer one. `curve` is meaningful only when a plane is returned.
    if (const auto trimmed = kivoHandleCast<iges_trimsurf_144>(entity)) {
        const iges_plane_108Handle plane = kivoHandleCast<iges_plane_108>(trimmed->surface);
        if (!plane || trimmed->N2 > 0 || !trimmed->outer || !trimmed->outer->checkValidity()) return iges_plane_108Handle();
        curve = trimmed->outer->C;
        return curve ? plane : iges_plane_108Handle();
    }
    if (const auto bounded = kivoHandleCast<iges_bddsurf_143>(entity)) {
        const iges_plane_108Handle plane = kivoHandleCast<iges_plane_108>(bounded->surface);
        // The stored count and the real array length must both be one before element 0 is read. A
        // second boundary would be a hole, which a bounded plane cannot express.
        if (!plane || bounded->N != 1 || bounded->boundaries.Count() != 1) return iges_plane_108Handle();
        const iges_boundary_141Handle& boundary = bounded->boundaries[0];
        if (!boundary || boundary->records.Count() == 0 || !boundary->records[0]) return iges_plane_108Handle();
        curve = boundary->records[0]->model_curve;
        return curve ? plane : iges_plane_108Handle();
    }
    return iges_plane_108Handle();
}

}  // namespace

// Looks one level down only: the surface is returned as it is stored, and a null entity gives a
// null handle.
iges_entityHandle getUnboundedSurf(const iges_entityHandle& entity) {
    if (const auto trimmed = kivoHandleCast<iges_trimsurf_144>(entity)) return iges_entityHandle(trimmed->surface.get());
    if (const auto bounded = kivoHandleCast<iges_bddsurf_143>(entity)) return iges_entityHandle(bounded->surface.get());
    return iges_entityHandle();
}

// The attribute exporter starts as null and stays so without a source exporter. seed relies on
// that null to switch off attributes, layers and the unboundedness query.
KIVOIgesSheetCreator::KIVOIgesSheetCreator(KIVOBRepExporter* sourceExporter, Gk_ImportContext* context)
    : exporter(sourceExporter), importContext(context), body(new IGES_BodyTag()), attributeExporter(nullptr) {
    if (exporter) exporter->GetAttributeExporter(attributeExporter);
}

// The handle may be null here; seed checks it and refuses to run.
KIVOIgesSheetCreator::KIVOIgesSheetCreator(IGES_BodyTagHandle existing)
    : exporter(nullptr), importContext(nullptr), body(std::move(existing)), attributeExporter(nullptr) {}

// Builds one face in three steps: seed a trimmed or bounded surface, strip it to its bare surface
// if the source calls it unbounded, then reduce a simple planar face to a bounded plane if asked.
// The order matters: an unbounded cylinder leaves at the second step, while an unbounded plane
// goes on to the third.
iges_entityHandle KIVOIgesSheetCreator::faceEntity(const Gk_RegionHandle& region, bool unbounded, bool boundedPlanes) {
    IGES_SheetBody sheet;
    bool seeded = false;
    try {
        IGES_OptionDoc::ExportSheetType type = IGES_OptionDoc::SheetAsTrimmed;
        IGES_OptionDoc::getExportSheetType(type);
        seeded = type == IGES_OptionDoc::SheetAsTrimmed ? sheet.seedTrimBody(region) : sheet.seedBoundedBody(region);
    } catch (const KIVOAbortException&) {
        // This handler and the next must stand before the catch-all. Otherwise an abort would
        // count as one failed face and the loop in seed would carry on.
        throw KIVOAbortException();
    } catch (const KIVOAllocException&) {
        throw KIVOAllocException();
    } catch (...) {
        seeded = false;
    }
    if (!seeded) return iges_entityHandle();
    iges_entityHandle entity = sheet.trimSurface() ? iges_entityHandle(sheet.trimSurface().get())
                                                   : iges_entityHandle(sheet.boundedSurface().get());
    // A face the source calls unbounded is its bare surface, bounded plane
    // or not; but a plane has no extent of its own (a bare 108 is no face
    // for a reader), so a planar face keeps its boundary whatever the
    // source says.
    if (unbounded) {
        const iges_entityHandle bare = getUnboundedSurf(entity);
        if (!kivoHandleCast<iges_plane_108>(bare)) return bare;
    }
    if (boundedPlanes) {
        iges_curveHandle curve;
        if (const iges_plane_108Handle plane = boundablePlane(entity, curve)) {
            // The plane is changed in place and then replaces the trimmed or bounded surface
            // around it. Curve and form belong together: in IGES, form 1 of entity 108 marks a
            // plane bounded by the curve it refers to.
            plane->boundingCurve = curve;
            plane->set_form(1);
            entity = iges_entityHandle(plane.get());
        }
    }
    return entity;
}

// A null envelope or body returns before any stage event or counter change. An envelope without
// regions still fires the stage and then returns false.
bool KIVOIgesSheetCreator::seed(const Gk_EnvelopeHandle& envelope) {
    if (!envelope) return false;
    if (!body) {
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert("vandu_representation.m/src/KIVOIgesSheetCreator", 138);
        return false;
    }
    const char* first = importContext ? importContext->getFirstType() : nullptr;
    const char* second = importContext ? importContext->getSecondType() : nullptr;
    bool transferAttributes = false, transferLayer = false;
    IGES_OptionDoc::getOptTransferAttribToIges(transferAttributes);
    IGES_OptionDoc::getOptTransferLayer(transferLayer);
    // Without an attribute exporter no face is unbounded and nothing is
    // transferred.
    if (!attributeExporter) transferAttributes = transferLayer = false;
    Gk_ObsWraper callback = Gk_ImportMachine::fetchCallbackForEntity("TrimFace", first, second, false);

    const KIVODynamicArray<Gk_RegionHandle> regions = envelope->getRegionList();
    const int n = regions.Count();
    Gk_ObsWraper& phase = IGES_ObserverUtil::IgesFaceEdgeVerticesTranslationPhase;
    // The maximum is set before the loop so that the setDone calls have a total to refer to.
    phase.setMax(n);
    KIVOStartConversionStageEvent stage("TrimFace", n, 1.0, true);
    KIVOEventBus::Fire(stage);
    bool boundedPlanes = false;
    IGES_OptionDoc::getOptWritePlanarSheetAsBoundedPlane(boundedPlanes);
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();

    int added = 0;
    for (int i = 0; i < n; ++i) {
        // Counts regions tried, while iw_cface below counts faces made. With 5 regions of which
        // one fails, iw_nface grows by 5, iw_cface by 4, and the result is true.
        ++iges_options::iw_nface;
        // The region's progenitor id is used as the source's own face pointer; it identifies the
        // face to the exporter and the callback. A null region gives a null face.
        void* sourceFace = regions[i] ? reinterpret_cast<void*>(regions[i]->getProgenitorId()) : nullptr;
        bool unbounded = false;
        // The answer counts only if the query succeeded; a failed query leaves the face bounded.
        const bool asked = attributeExporter &&
                           KIVRResult::IsSuccess(attributeExporter->GetSurfaceUnboundedness(sourceFace, unbounded));
        const iges_entityHandle entity = faceEntity(regions[i], asked && unbounded, boundedPlanes);
        if (!entity) {
            sink << "Trim face create failed" << KIVOStreamFormatter::endl;
            // A failed region gets no callback, event or progress step. If the third of five
            // fails, setDone receives 1, 2, 4 and 5.
            continue;
        }
        {
            // The tag lives only for this block. It ties the entity to the callback and the
            // attribute transfer, and unHook is called before its handle goes.
            IGES_FaceTagHandle faceTag(new IGES_FaceTag());
            faceTag->setIGESEnttity(entity);
            callback.setEntityCallback(sourceFace, faceTag.get());
            if (transferAttributes)
                KIVOIgesAttribImporter::transferAttributes(faceTag.get(), sourceFace, attributeExporter, transferLayer);
            if (transferLayer) KIVOIgesAttribImporter::transferLayer(faceTag.get(), sourceFace, attributeExporter);
            faceTag->unHook();
        }
        body->addEnt(entity);
        ++added;
        ++iges_options::iw_cface;
        KIVOStartTranslateEntityEvent::Fire("TrimFace", "BRep", i + 1);
        phase.setDone(i + 1);
    }
    stage.SetFinished();
    // The same stage object is fired a second time, now marked finished, to close the stage opened
    // above.
    KIVOEventBus::Fire(stage);
    phase.setOver();
    return added > 0;
}
