// The exporter itself, the document's questions and those of a body: its
// kinds, and the lumps, faces and edges of its solid, the trimmed faces of
// its sheet, the edges, vertices and free vertices of its wire.
#include "vandu_representation/iges_brep_exporter.h"

#include "vandu_representation/iges_attribute_exporter.h"
#include "vandu_representation/iges_export_element.h"
#include "vandu_representation/iges_options_manager.h"
#include "vandu_engine/iges_read_option_scope.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"

// The attribute exporter is made even when the document is null, so GetAttributeExporter has one
// to hand out in that case too. The document goes to the base class as well and stays the property
// of the caller.
KIVOIgesBRepExporter::KIVOIgesBRepExporter(IGES_DocumentTag* document)
    : KIVODefaultBRepExporter(document), m_document(document), m_attributes(new KIVOIgesAttributeExporter()) {}

// Deletes the attribute exporter, so a pointer got from GetAttributeExporter must not outlive this
// object. The document pointer is merely dropped, because the exporter does not own it.
KIVOIgesBRepExporter::~KIVOIgesBRepExporter() {
    m_document = nullptr;
    delete m_attributes;
}

// The read scope has to be joined before either handler runs, since it is what confines their
// settings to this read. The result returned is that of the user options step; the document step
// adds nothing to it.
KIVRResult KIVOIgesBRepExporter::ProcessUserOptions() {
    // What these options set holds for this reader's read only.
    IGES_ReadOptionScope::join(m_document);
    // Needs a document to work on, so it is skipped without one, while the user options step below
    // runs in both cases.
    if (m_document) KIVOIgesOptionsManager::HandleReadDocumentOptions(*this, *m_document);
    return KIVOIgesOptionsManager::HandleReadUserOptionsForKIVOIGES(this);
}

KIVRResult KIVOIgesBRepExporter::GetRequiredOptions(KIVOOptions& options) {
    return KIVOIgesOptionsManager::HandleReadOptionsForTargetSystem(options);
}

KIVRResult KIVOIgesBRepExporter::DoPreProcess() {
    return m_document ? m_document->preProcess() : KIVRResult(KIVR_UNSUPPORTED);
}

// Lends the owned object: the caller must not delete it, as the destructor does. Each call hands
// out the same pointer.
KIVRResult KIVOIgesBRepExporter::GetAttributeExporter(KIVOAttributeExporter*& exporter) {
    exporter = m_attributes;
    return KIVR_SUCCESS;
}

// ---- The document's bodies ----

int KIVOIgesBRepExporter::GetNumberOfBodies() { return m_document ? m_document->GetNumberOfSolids() : 0; }

// The address returned is what the body questions below take back as their void* argument. The
// index goes to the document as it came; no range is tested here.
void* KIVOIgesBRepExporter::GetBodyAt(int index) {
    return m_document ? igesExportElement(m_document->GetSolidAt(index)) : nullptr;
}

// The order matters: the base class sees the body while its tags still stand, then the ring
// handles are let go, and the document frees the trees last. With the handles kept, this exporter
// would still hold an edge and its coedges from a released body. The ring is dropped whichever
// body it came from; the next coedge question lists it again.
void KIVOIgesBRepExporter::ReleaseImportedBody(void* body) {
    KIVODefaultBRepExporter::ReleaseImportedBody(body);
    m_ringEdge = IGES_EdgeTagHandle();
    m_ring.Clear();
    // The true and false serve igesAnswer, which has to return something; the result is not used.
    igesAnswer<IGES_BodyTag>(body, false, [this](IGES_BodyTag& b) {
        if (m_document) m_document->releaseImportedBody(b);
        return true;
    });
}

// A body tag makes no copies.
void* KIVOIgesBRepExporter::Copy(void* body) {
    return igesAnswer<IGES_BodyTag>(body, static_cast<void*>(nullptr),
                                    [](IGES_BodyTag& b) { return igesElementOf(b.Copy()); });
}

// Moves the body tag itself and makes no copy, so every holder of this body pointer sees the moved
// body. KIVR_UNSUPPORTED is the answer for a null body.
KIVRResult KIVOIgesBRepExporter::ApplyTransform(void* body, const KIVOMorph3D& motion) {
    return igesAnswer<IGES_BodyTag>(body, KIVRResult(KIVR_UNSUPPORTED), [&motion](IGES_BodyTag& b) {
        b.apply(motion);
        return KIVRResult(KIVR_SUCCESS);
    });
}

// ---- Kinds, each answered by its own part ----

bool KIVOIgesBRepExporter::IsTopologyBody(void* body) {
    return igesAnswer<IGES_BodyTag>(body, false, [](IGES_BodyTag& b) { return b.IsTopologyBody(); });
}

bool KIVOIgesBRepExporter::IsSheetBody(void* body) {
    return igesAnswer<IGES_BodyTag>(body, false, [](IGES_BodyTag& b) { return b.IsSheetBody(); });
}

bool KIVOIgesBRepExporter::IsWireBody(void* body) {
    return igesAnswer<IGES_BodyTag>(body, false, [](IGES_BodyTag& b) { return b.IsWireBody(); });
}

bool KIVOIgesBRepExporter::IsVertexBody(void* body) {
    return igesAnswer<IGES_BodyTag>(body, false, [](IGES_BodyTag& b) { return b.IsVertexBody(); });
}

// ---- The solid part: lumps, and its faces and edges by index ----

int KIVOIgesBRepExporter::GetNumberOfLumpsFromBody(void* body) {
    return igesAnswer<IGES_BodyTag>(body, 0, [](IGES_BodyTag& b) { return b.getNumberOfLumps(); });
}

// Indexes count from 0, as in the other at-index questions: for 3 lumps a walk asks 0, 1 and 2.
void* KIVOIgesBRepExporter::GetLumpFromBodyAt(void* body, int index) {
    return igesAnswer<IGES_BodyTag>(body, static_cast<void*>(nullptr),
                                    [index](IGES_BodyTag& b) { return igesElementOf(b.getLumpAt(index)); });
}

int KIVOIgesBRepExporter::GetNumberOfFacesFromBody(void* body) {
    return igesAnswer<IGES_BodyTag>(body, 0, [](IGES_BodyTag& b) { return b.getNumberOfFaces(); });
}

void* KIVOIgesBRepExporter::GetFaceFromBodyAt(void* body, int index) {
    return igesAnswer<IGES_BodyTag>(body, static_cast<void*>(nullptr),
                                    [index](IGES_BodyTag& b) { return igesElementOf(b.getFaceAt(index)); });
}

int KIVOIgesBRepExporter::GetNumberOfEdgesFromBody(void* body) {
    return igesAnswer<IGES_BodyTag>(body, 0, [](IGES_BodyTag& b) { return b.getNumberOfEdges(); });
}

void* KIVOIgesBRepExporter::GetEdgeFromBodyAt(void* body, int index) {
    return igesAnswer<IGES_BodyTag>(body, static_cast<void*>(nullptr),
                                    [index](IGES_BodyTag& b) { return igesElementOf(b.getEdgeAt(index)); });
}

// ---- The sheet part ----

int KIVOIgesBRepExporter::GetNumberOfTrimFacesFromBody(void* body) {
    // Trimmed faces have a count and an index range apart from those of the solid's faces. For a
    // body with 6 solid faces and 2 trimmed ones, a full walk asks 0 to 5 of GetFaceFromBodyAt and
    // 0 to 1 of GetTrimFaceFromBodyAt.
    return igesAnswer<IGES_BodyTag>(body, 0, [](IGES_BodyTag& b) { return b.getNumberOfTrimFaces(); });
}

void* KIVOIgesBRepExporter::GetTrimFaceFromBodyAt(void* body, int index) {
    return igesAnswer<IGES_BodyTag>(body, static_cast<void*>(nullptr),
                                    [index](IGES_BodyTag& b) { return igesElementOf(b.getTrimFaceAt(index)); });
}

// ---- The wire part ----

int KIVOIgesBRepExporter::GetNumberOfWireEdgesFromBody(void* body) {
    return igesAnswer<IGES_BodyTag>(body, 0, [](IGES_BodyTag& b) { return b.getNumberOfWireEdges(); });
}

void* KIVOIgesBRepExporter::GetWireEdgeFromBodyAt(void* body, int index) {
    return igesAnswer<IGES_BodyTag>(body, static_cast<void*>(nullptr),
                                    [index](IGES_BodyTag& b) { return igesElementOf(b.getWireEdgeAt(index)); });
}

int KIVOIgesBRepExporter::GetNumberOfWireVerticesFromBody(void* body) {
    return igesAnswer<IGES_BodyTag>(body, 0, [](IGES_BodyTag& b) { return b.GetNumberOfWireVertices(); });
}

void* KIVOIgesBRepExporter::GetWireVertexFromBodyAt(void* body, int index) {
    // Converted by igesExportElement, as a body is in GetBodyAt, where the neighbouring questions
    // use igesElementOf.
    return igesAnswer<IGES_BodyTag>(body, static_cast<void*>(nullptr),
                                    [index](IGES_BodyTag& b) { return igesExportElement(b.GetWireVertexAt(index)); });
}

int KIVOIgesBRepExporter::GetNumberOfFreeVerticesFromBody(void* body) {
    // The free vertices are the body tag's dot vertices, a list separate from the wire vertices
    // above, so a walk of one does not cover the other.
    return igesAnswer<IGES_BodyTag>(body, 0, [](IGES_BodyTag& b) { return b.getNumberOfDotVertices(); });
}

void* KIVOIgesBRepExporter::GetFreeVertexFromBodyAt(void* body, int index) {
    return igesAnswer<IGES_BodyTag>(body, static_cast<void*>(nullptr),
                                    [index](IGES_BodyTag& b) { return igesElementOf(b.getDotVertexAt(index)); });
}
