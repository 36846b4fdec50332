#include "vandu_representation/iges_brep_creator.h"

#include <cmath>
#include <utility>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_progress.h"
#include "kivo/document/kivo_import_context.h"
#include "vandu_dat_ent/iges_offsetsurf_140.h"
#include "vandu_engine/iges_options.h"
#include "vandu_geom/iges_pcurvexltr.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_geom/iges_surfacexltr.h"
#include "vandu_representation/iges_attrib_importer.h"
#include "vandu_engine/iges_observer_util.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_facetag.h"

namespace {

// The source file and lines under which the creator's assertions are
// reported.
constexpr const char* kAssertFile = "vandu_representation.m/src/KIVOIgesBRepCreator";
constexpr int kSameSenseLine = 160;
constexpr int kNoBodyLine = 319;
constexpr int kMapSlots = 17;
// The entity use of parameter-space curves.
constexpr int kUseParametric2D = 5;

// Whether parameter curves go out on the entity: not on a plane 108, which
// has no parameters of its own, nor on an analytic surface 190 to 198 (of
// form 0 it has none either; of form 1 another reader takes curves on a
// cylinder a degree off the turn, where it reads the face exactly from its
// edges alone), nor on an offset of one of those.
bool takesParamCurves(const iges_surface& surface) {
    const int type = surface.entity_id();
    if (type == 108 || (type >= 190 && type <= 198)) return false;
    if (type == 140) {
        const auto* offset = dynamic_cast<const iges_offsetsurf_140*>(&surface);
        return offset && offset->baseSurface && takesParamCurves(*offset->baseSurface);
    }
    return true;
}

// The parameter curve samples at its domain's ends and middle.
constexpr int kCheckSamples = 3;

// Whether the parameter curve, carried into the written entity's
// parameters by `toWritten` and read back from them by `readMap`, names the
// same points on the read-back surface as on the source surface.
bool carriedFaithfully(const KIVOCurve2D& pcurve, const Gk_Domain& domain, const Gk_Surface3& source,
                       const Gk_BaseSurface3& back, const Gk_BiLinMap& toWritten, const Gk_BiLinMap& readMap) {
    for (int i = 0; i < kCheckSamples; ++i) {
        const double t = domain.low() + i * domain.length() / (kCheckSamples - 1);
        const KIVOPoint2D uv = pcurve.eval(t, nullptr);
        const KIVOPoint3D expected = source.eval(uv, nullptr);
        const KIVOPoint3D got = back.eval(readMap.apply(toWritten.apply(uv)), nullptr);
        const double scale = std::fmax(1.0, expected.Length());
        if (!expected.isFinite() || !got.isFinite() || !((got - expected).Length() <= Gk_Def::FuzzPos * scale))
            return false;
    }
    return true;
}

}  // namespace

KIVOIgesBRepCreator::KIVOIgesBRepCreator(KIVOBRepExporter* sourceExporter, Gk_ImportContext* context)
    : edgeMap(kMapSlots),
      vertexMap(kMapSlots),
      pointIndexMap(kMapSlots),
      recordIndexMap(kMapSlots),
      importContext(context),
      exporter(sourceExporter),
      attributeExporter(nullptr),
      body(new IGES_BodyTag()) {
    if (exporter) exporter->GetAttributeExporter(attributeExporter);
}

KIVOIgesBRepCreator::KIVOIgesBRepCreator(IGES_BodyTagHandle existing)
    : edgeMap(kMapSlots),
      vertexMap(kMapSlots),
      pointIndexMap(kMapSlots),
      recordIndexMap(kMapSlots),
      importContext(nullptr),
      exporter(nullptr),
      attributeExporter(nullptr),
      body(std::move(existing)) {}

const char* KIVOIgesBRepCreator::firstType() const { return importContext ? importContext->getFirstType() : nullptr; }

const char* KIVOIgesBRepCreator::secondType() const {
    return importContext ? importContext->getSecondType() : nullptr;
}

void KIVOIgesBRepCreator::readFlags() {
    transferAttributes = false;
    transferLayer = false;
    IGES_OptionDoc::getOptTransferAttribToIges(transferAttributes);
    IGES_OptionDoc::getOptTransferLayer(transferLayer);
}

bool KIVOIgesBRepCreator::seed(void* sourceBody) {
    if (!sourceBody) return false;
    if (!body) {
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert(kAssertFile, kNoBodyLine);
        return false;
    }
    if (!exporter) return false;
    readFlags();

    vertexList = iges_vertlist_502Handle(new iges_vertlist_502());
    edgeList = iges_edgelist_504Handle(new iges_edgelist_504());
    seedVertices(sourceBody);
    seedEdges(sourceBody);

    const int n = exporter->GetNumberOfLumpsFromBody(sourceBody);
    KIVOStartConversionStageEvent stage("Lump", n, 0.8, false);
    KIVOEventBus::Fire(stage);
    int solids = 0;
    for (int i = 0; i < n; ++i) {
        ++iges_options::iw_nmsbo;
        const iges_msbo_186Handle solid = seedLump(exporter->GetLumpFromBodyAt(sourceBody, i));
        if (solid) {
            ++iges_options::iw_cmsbo;
            body->addEnt(iges_entityHandle(solid));
            ++solids;
        }
        KIVOStartTranslateEntityEvent::Fire("Lump", "BRep", i + 1);
    }
    stage.SetFinished();
    KIVOEventBus::Fire(stage);

    SetAssocData(sourceBody);
    return solids > 0;
}

iges_msbo_186Handle KIVOIgesBRepCreator::seedLump(void* lump) {
    if (!exporter) return iges_msbo_186Handle();
    iges_msbo_186Handle solid(new iges_msbo_186());
    const iges_shell_514Handle outer = seedShell(exporter->GetShellFromLumpAt(lump, 0));
    // A shell without faces is not written, and a solid naming it would
    // name an entity the file lacks.
    if (!outer || !outer->checkValidity()) return iges_msbo_186Handle();
    solid->shell = outer;
    solid->sof = 1;
    solid->setValidity(true);

    // Every further shell is a cavity: a void of the solid, so a hollow
    // solid is not written full.
    const int shells = exporter->GetNumberOfShellsFromLump(lump);
    for (int k = 1; k < shells; ++k) {
        const iges_shell_514Handle cavity = seedShell(exporter->GetShellFromLumpAt(lump, k));
        if (!cavity || !cavity->checkValidity()) continue;
        iges_186_voidHandle entry(new iges_186_void());
        entry->shell = cavity;
        entry->vof = 1;
        solid->voids.Add(entry);
        solid->n_voids = solid->voids.Count();
    }

    for (int k = 1; k <= vertexList->count(); ++k) {
        solid->unique_vertices.Add(vertexList->get_vertex(k));
        ++solid->n_unique_vertices;
    }
    return solid;
}

iges_shell_514Handle KIVOIgesBRepCreator::seedShell(void* shell) {
    if (!exporter) return iges_shell_514Handle();
    iges_shell_514Handle newShell(new iges_shell_514());
    Gk_ObsWraper faceCallback = Gk_ImportMachine::fetchCallbackForEntity("Face", firstType(), secondType(), false);
    const int n = exporter->GetNumberOfFacesFromShell(shell);
    IGES_ObserverUtil::IgesFacesTranslationPhase.setMax(n);
    KIVOStartConversionStageEvent stage("Face", n, 1.0, true);
    KIVOEventBus::Fire(stage);
    readFlags();
    for (int i = 0; i < n; ++i) {
        void* face = exporter->GetFaceFromShellAt(shell, i);
        IGES_SurfaceTranslator translator(exporter->GetFaceSpan(face));
        const iges_face_510Handle newFace = seedFace(face, translator);
        // A face without loops or surface is not written; listing it would
        // name an entity the file lacks. It counts as not made.
        if (newFace && newFace->checkValidity() && newFace->surface) {
            // The face tag serves the callback and the attribute transfer
            // only: its surface tag is made, its loops are not (the body
            // builds its own tree over the entities later). The body keeps
            // it, so the tag the callback names lives as long as the body.
            IGES_FaceTagHandle faceTag(new IGES_FaceTag(iges_entityHandle(newFace), true));
            faceTag->setIGESEnttity(iges_entityHandle(newFace));
            body->keepLinkedTag(IGES_EntityTagHandle(faceTag.get()));
            faceCallback.setEntityCallback(face, faceTag.get());
            if (transferAttributes)
                KIVOIgesAttribImporter::transferAttributes(faceTag.get(), face, attributeExporter, transferLayer);
            if (transferLayer) KIVOIgesAttribImporter::transferLayer(faceTag.get(), face, attributeExporter);
            newShell->addFace(newFace, translator.senseFlag() ? 1 : 0);
        }
        KIVOStartTranslateEntityEvent::Fire("Face", "BRep", i + 1);
        IGES_ObserverUtil::IgesFacesTranslationPhase.setDone(i + 1);
    }
    stage.SetFinished();
    KIVOEventBus::Fire(stage);
    IGES_ObserverUtil::IgesFacesTranslationPhase.setOver();
    return newShell;
}

iges_face_510Handle KIVOIgesBRepCreator::seedFace(void* face, IGES_SurfaceTranslator& translator) {
    if (!exporter) return iges_face_510Handle();
    iges_face_510Handle newFace(new iges_face_510());
    // The loops before the surface: in memory a face's 508 entities come
    // before its surface entity.
    const int m = exporter->GetNumberOfLoopsFromFace(face);
    std::vector<EdgeUse> uses, loopUses;
    for (int j = 0; j < m; ++j) {
        void* loop = exporter->GetLoopFromFaceAt(face, j);
        loopUses.clear();
        const iges_loop_508Handle newLoop = seedLoop(loop, &loopUses);
        if (!newLoop || !newLoop->checkValidity()) continue;
        newFace->addLoop(newLoop, exporter->IsLoopOuter(loop) ? 1 : 0);
        uses.insert(uses.end(), loopUses.begin(), loopUses.end());
    }
    const Gk_Surface3Handle surface = exporter->GetWrappedSurface(face);
    if (surface) surface->traverse(&translator);
    newFace->surface = translator.getSurface();
    if (surface && newFace->surface) seedParamCurves(*surface, translator, uses);
    return newFace;
}

void KIVOIgesBRepCreator::seedParamCurves(const Gk_Surface3& surface, const IGES_SurfaceTranslator& translator,
                                          const std::vector<EdgeUse>& uses) {
    const iges_surfaceHandle written = translator.getSurface();
    if (uses.empty() || !takesParamCurves(*written)) return;
    // A face's curves go out whole or not at all: every edge use needs one
    // that the written surface carries to the same points.
    std::vector<std::pair<KIVOCurve2DHandle, Gk_Domain>> curves;
    curves.reserve(uses.size());
    for (const EdgeUse& use : uses) {
        KIVOCurve2DHandle pcurve = exporter->GetWrappedPCurve(use.coedge);
        const Gk_Domain domain = exporter->GetCoedgeDomain(use.coedge);
        if (!pcurve || domain.isEmpty() || !domain.isFinite() || !(domain.length() > Gk_Def::FuzzReal)) return;
        curves.emplace_back(std::move(pcurve), domain);
    }
    const IGES_SurfaceTag back(written, false);
    if (!back.gkSurface) return;
    const Gk_BiLinMap toWritten = translator.parameterMap().inverse();
    const Gk_BiLinMap readMap = back.getParamMap();
    std::vector<iges_curveHandle> pieces;
    pieces.reserve(uses.size());
    for (const auto& curve : curves) {
        if (!carriedFaithfully(*curve.first, curve.second, surface, *back.gkSurface, toWritten, readMap)) return;
        const iges_curveHandle piece = IGES_PCurveTranslator::translate(*curve.first, curve.second, toWritten);
        if (!piece) return;
        pieces.push_back(piece);
    }
    for (size_t i = 0; i < uses.size(); ++i) {
        pieces[i]->set_entity_use(kUseParametric2D);
        iges_508_crvs curve;
        curve.isop = 0;
        curve.curve = pieces[i];
        uses[i].entry->curves.Add(std::move(curve));
        uses[i].entry->curve_count = uses[i].entry->curves.Count();
    }
}

iges_loop_508Handle KIVOIgesBRepCreator::seedLoop(void* loop, std::vector<EdgeUse>* uses) {
    if (!exporter) return iges_loop_508Handle();
    iges_loop_508Handle newLoop(new iges_loop_508());
    const int k = exporter->GetNumberOfCoedgesFromLoop(loop);
    for (int c = 0; c < k; ++c) {
        void* coedge = exporter->GetCoedgeFromLoopAt(loop, c);
        if (void* partner = exporter->GetCoedgePartner(coedge)) {
            const bool sense = exporter->GetCoedgeEdgeSense(coedge);
            const bool partnerSense = exporter->GetCoedgeEdgeSense(partner);
            Gk_ErrMgr::checkAbort();
            if (sense == partnerSense) Gk_ErrMgr::doAssert(kAssertFile, kSameSenseLine);
        }
        const iges_508_dataHandle entry = loopEntry(coedge);
        if (!entry) continue;
        newLoop->addEntry(entry);
        if (uses && entry->type == 0) uses->push_back({entry, coedge});
    }
    return newLoop;
}

iges_508_dataHandle KIVOIgesBRepCreator::loopEntry(void* coedge) {
    void* edge = exporter->GetEdgeFromCoedge(coedge);
    if (!edge) return poleEntry(coedge);
    iges_504_edgeHandle record;
    if (!edgeMap.Find(edge, record)) return iges_508_dataHandle();
    iges_508_dataHandle entry(new iges_508_data());
    entry->type = 0;
    entry->edge_list = edgeList;
    int index = 0;
    recordIndexMap.Find(record.get(), index);
    entry->index = index;
    entry->orientation = exporter->GetCoedgeEdgeSense(coedge) ? 1 : 0;
    entry->curve_count = 0;
    return entry;
}

iges_508_dataHandle KIVOIgesBRepCreator::poleEntry(void* coedge) {
    void* vertex = exporter->GetCoedgeStartVertex(coedge);
    if (!vertex) return iges_508_dataHandle();
    // The vertex entry of the loop: the vertex in the body's vertex list,
    // forward, no parameter curve.
    const int index = pointIndex(seedVert(vertex));
    if (index < 1) return iges_508_dataHandle();
    iges_508_dataHandle entry(new iges_508_data());
    entry->type = 1;
    entry->vertex_list = vertexList;
    entry->index = index;
    entry->orientation = 1;
    entry->curve_count = 0;
    return entry;
}

void KIVOIgesBRepCreator::SetAssocData(void* sourceBody) {
    if (!body) return;
    Gk_ObsWraper faceCallback = Gk_ImportMachine::fetchCallbackForEntity("Face", firstType(), secondType(), false);
    readFlags();
    const KIVODynamicArray<IGES_FaceTagHandle> faces = body->getFaces();
    for (int i = 0; i < faces.Count(); ++i) {
        const IGES_FaceTagHandle& face = faces[i];
        faceCallback.setEntityCallback(sourceBody, face.get());
        if (transferAttributes)
            KIVOIgesAttribImporter::transferAttributes(face.get(), sourceBody, attributeExporter, transferLayer);
    }
    Gk_ObsWraper bodyCallback =
        Gk_ImportMachine::fetchCallbackForEntity("TplgyBody", firstType(), secondType(), false);
    bodyCallback.setEntityCallback(sourceBody, body.get());
    if (transferAttributes)
        KIVOIgesAttribImporter::transferAttributes(body.get(), sourceBody, attributeExporter, transferLayer);
    if (transferLayer) KIVOIgesAttribImporter::transferLayer(body.get(), sourceBody, attributeExporter);
}
