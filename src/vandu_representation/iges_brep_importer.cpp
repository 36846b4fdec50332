#include "vandu_representation/iges_brep_importer.h"

#include "kivo/base/kivo_progress.h"
#include "kivo/document/kivo_brep_views.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_options.h"
#include "vandu_representation/iges_acorn_creator.h"
#include "vandu_representation/iges_attrib_importer.h"
#include "vandu_representation/iges_brep_creator.h"
#include "vandu_representation/iges_import_start.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_representation/iges_options_manager.h"
#include "vandu_engine/iges_write_option_scope.h"
#include "vandu_representation/iges_sheet_creator.h"
#include "vandu_engine/iges_system.h"
#include "vandu_representation/iges_wire_creator.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_documenttag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"

namespace {

constexpr int kInitialBodies = 10;

// Closes the phases a form opened, on whichever way it leaves.
class ImportPhases {
public:
    explicit ImportPhases(bool withSurfaces) : surfaces(withSurfaces) { IGES_OptionDoc::ImportPhase.setMax(-1); }
    ~ImportPhases() {
        if (surfaces) IGES_OptionDoc::ImportSurfacePhase.setOver();
        IGES_OptionDoc::ImportPhase.setOver();
    }
    ImportPhases(const ImportPhases&) = delete;
    ImportPhases& operator=(const ImportPhases&) = delete;

private:
    bool surfaces;
};

// True when every edge of the body has a partner coedge other than its
// own: the body is a closed manifold solid.
bool everyEdgePartnered(const IGES_BodyTag& body) {
    for (const IGES_EdgeTagHandle& edge : body.getEdges()) {
        const IGES_CoedgeTagHandle coedge = edge ? edge->getCoedge() : IGES_CoedgeTagHandle();
        if (!coedge) return false;
        const IGES_CoedgeTagHandle partner = coedge->getPartner();
        if (!partner || partner == coedge) return false;
    }
    return true;
}

// The solid counters of the conversion summary as they stood before a
// creator ran, put back when its body is dropped.
struct SolidCounts {
    int tried = iges_options::iw_nmsbo;
    int made = iges_options::iw_cmsbo;
    void restore() const {
        iges_options::iw_nmsbo = tried;
        iges_options::iw_cmsbo = made;
    }
};

// The transfer options of a form, read once, and the source's attribute
// exporter they go through; without one nothing is transferred.
class Transfers {
public:
    explicit Transfers(KIVOBRepExporter& exporter) {
        exporter.GetAttributeExporter(attributeExporter);
        IGES_OptionDoc::getOptTransferAttribToIges(attributes);
        IGES_OptionDoc::getOptTransferLayer(layer);
    }
    // The source element's attributes, then its layer, as the options ask.
    void onto(IGES_EntityTag* tag, void* source) const {
        if (!attributeExporter) return;
        if (attributes) KIVOIgesAttribImporter::transferAttributes(tag, source, attributeExporter, layer);
        if (layer) KIVOIgesAttribImporter::transferLayer(tag, source, attributeExporter);
    }

private:
    KIVOAttributeExporter* attributeExporter = nullptr;
    bool attributes = false;
    bool layer = false;
};

// The entity callback of a body kind, under the context's document types.
Gk_ObsWraper bodyCallback(const char* kind, const Gk_ImportContext& context) {
    return Gk_ImportMachine::fetchCallbackForEntity(kind, context.getFirstType(), context.getSecondType(), false);
}

}  // namespace

KIVOIgesBRepImporter::KIVOIgesBRepImporter(IGES_DocumentTag* target)
    : KIVODefaultBRepImporter(target), document(target), bodies(kInitialBodies) {}

KIVOIgesBRepImporter::~KIVOIgesBRepImporter() { document = nullptr; }

KIVRResult KIVOIgesBRepImporter::ProcessUserOptions() {
    // What these options set holds for this writer's conversion only.
    IGES_WriteOptionScope::join(document);
    return KIVOIgesOptionsManager::HandleWriteUserOptionsForKIVOIGES(this);
}

KIVRResult KIVOIgesBRepImporter::SetExporterOptions(KIVOExportRepresentation* source) {
    return KIVOIgesOptionsManager::HandleWriteOptionsForTargetSystem(source);
}

KIVRResult KIVOIgesBRepImporter::DoImport(KIVOExportRepresentation* source) {
    return startIgesImport(document, *this, source);
}

KIVRResult KIVOIgesBRepImporter::ImportSolid(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context) {
    if (!context) return KIVR_UNSUPPORTED;
    return KIVODefaultBRepImporter::ImportSolid(exporter, body, context);
}

KIVRResult KIVOIgesBRepImporter::ImportTopology(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context) {
    IGES_Def::current_status = 1;
    ++solidsOffered;
    const SolidCounts before;
    {
        ImportPhases phases(true);
        KIVOIgesBRepCreator creator(exporter, context);
        // A body of which no solid could be made is no success: it would
        // be listed as imported while the file holds nothing of it.
        if (!creator.seed(body)) {
            before.restore();
            return KIVR_UNSUPPORTED;
        }
        const IGES_BodyTagHandle made = creator.getBody();
        // What is written as a solid must read back as one: the new solid
        // went through the reader's own topology check when it was built.
        const char* fault = !made || !everyEdgePartnered(*made) ? "an edge has no partner coedge"
                            : made->isTopolBad()                ? made->topolFaultText()
                                                                : nullptr;
        if (!fault) {
            bodies.Add(made);
            return KIVR_SUCCESS;
        }
        // The solid is dropped: the summary must not count it.
        before.restore();
        KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
        if (!IGES_OptionDoc::getImportFacesForWrite()) {
            sink << "Solid body " << solidsOffered << " not written: " << fault << " and face output is off"
                 << KIVOStreamFormatter::endl;
            return KIVR_UNSUPPORTED;
        }
        sink << "Solid body " << solidsOffered << " written as trimmed faces: " << fault << KIVOStreamFormatter::endl;
    }
    // Written as trimmed faces; ImportTrim opens and closes its own phases.
    KIVOTopologyAsTrim view(exporter);
    return ImportTrim(&view, body, context, false);
}

KIVRResult KIVOIgesBRepImporter::ImportTrim(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context, bool) {
    if (!IGES_OptionDoc::getImportFacesForWrite()) return KIVR_SUCCESS;
    if (!exporter || !context) return KIVR_UNSUPPORTED;
    const Transfers transfers(*exporter);
    IGES_Def::current_status = 1;
    ImportPhases phases(true);
    KIVOIgesSheetCreator creator(exporter, context);
    // A body of which no face could be written is no success; the faces
    // lost are on the sink already.
    if (!creator.seed(exporter->GetEnvelopeFromBody(body))) return KIVR_UNSUPPORTED;
    const IGES_BodyTagHandle made = creator.getBody();
    bodies.Add(made);
    Gk_ObsWraper callback = bodyCallback("TplgyTrimBody", *context);
    for (const IGES_FaceTagHandle& face : made->getTrimFaces()) {
        callback.setEntityCallback(body, face.get());
        transfers.onto(face.get(), body);
    }
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesBRepImporter::ImportWire(KIVOBRepExporter* exporter, void* body, Gk_ImportContext* context) {
    IGES_Def::current_status = 1;
    ImportPhases phases(false);
    if (!exporter || !context) return KIVR_UNSUPPORTED;
    // Free vertices make a point body, and then the body's wire edges are
    // not collected. The point creator hands on the body's callback and
    // attributes itself.
    if (exporter->GetNumberOfFreeVerticesFromBody(body) > 0) {
        KIVOIgesAcornCreator creator(exporter, context);
        creator.seed(body);
        // Nothing is made when free points are not written: the user's
        // choice, not a failure, and no empty body to list.
        const IGES_BodyTagHandle made = creator.getBody();
        if (made && !made->isEmpty()) bodies.Add(made);
        return KIVR_SUCCESS;
    }
    const int n = exporter->GetNumberOfWireEdgesFromBody(body);
    if (n <= 0) return KIVR_SUCCESS;
    KIVODynamicArray<void*> edges(n);
    for (int i = 0; i < n; ++i) edges.Add(exporter->GetWireEdgeFromBodyAt(body, i));
    const Transfers transfers(*exporter);
    KIVOIgesWireCreator creator(exporter, context);
    // No curve written from any edge: the losses are on the sink already.
    if (!creator.seed(edges)) return KIVR_UNSUPPORTED;
    const IGES_BodyTagHandle made = creator.getBody();
    bodies.Add(made);
    bodyCallback("WireBody", *context).setEntityCallback(body, made.get());
    transfers.onto(made.get(), body);
    return KIVR_SUCCESS;
}

bool KIVOIgesBRepImporter::AddBody(void* body) { return document && document->AddBody(body); }

void* KIVOIgesBRepImporter::GetBodyAt(int index) const {
    return index >= 0 && index < bodies.Count() ? bodies[index].get() : nullptr;
}
