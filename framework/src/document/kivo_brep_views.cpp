/*
 * Wraps an exporter so that a solid body answers as a sheet or as wires. KIVOSolidView sets the
 * kind flags, KIVOTopologyAsTrim answers trim questions with the plain faces and loops, and
 * KIVOTopologyAsWire offers the distinct edges from kivoBodyEdges.
 */
#include "kivo/document/kivo_brep_views.h"

#include "kivo/document/kivo_brep_envelope.h"

// For a null exporter m_wrapped points to the member m_none, so it is set to a real object in
// either case.
KIVOForwardingBRepExporter::KIVOForwardingBRepExporter(KIVOBRepExporter* wrapped)
    : KIVOBRepExporter(wrapped ? wrapped->GetDocument() : nullptr, "BRep"),
      m_none(nullptr),
      m_wrapped(wrapped ? wrapped : &m_none) {}

KIVOForwardingBRepExporter::~KIVOForwardingBRepExporter() = default;

bool KIVOSolidView::IsTopologyBody(void*) { return false; }

// A body without faces is not reported as a sheet, which leaves it with no kind at all in this
// view.
bool KIVOSolidView::IsSheetBody(void* body) { return m_kind == AsSheet && GetNumberOfFacesFromBody(body) > 0; }

bool KIVOSolidView::IsWireBody(void*) { return m_kind == AsWire; }

bool KIVOSolidView::IsVertexBody(void*) { return false; }

int KIVOTopologyAsTrim::GetNumberOfTrimFacesFromBody(void* body) { return GetNumberOfFacesFromBody(body); }

void* KIVOTopologyAsTrim::GetTrimFaceFromBodyAt(void* body, int index) { return GetFaceFromBodyAt(body, index); }

int KIVOTopologyAsTrim::GetNumberOfTrimLoopsFromFace(void* face) { return GetNumberOfLoopsFromFace(face); }

void* KIVOTopologyAsTrim::GetTrimLoopFromFaceAt(void* face, int index) { return GetLoopFromFaceAt(face, index); }

// Built on the view, not on the wrapped exporter, so that the envelope's questions about trim
// faces and trim loops reach the overrides above.
Gk_EnvelopeHandle KIVOTopologyAsTrim::GetEnvelopeFromBody(void* body) {
    return Gk_EnvelopeHandle(new KIVOBRepEnvelope(this, body));
}

// Shared edges count once: a cube whose 6 faces have 4 coedges each gives 12 wire edges, not 24.
int KIVOTopologyAsWire::GetNumberOfWireEdgesFromBody(void* body) {
    if (!body) return 0;
    return static_cast<int>(m_edges.get(body, true, [&] { return kivoBodyEdges(*this, body); }).size());
}

void* KIVOTopologyAsWire::GetWireEdgeFromBodyAt(void* body, int index) {
    if (!body) return nullptr;
    return KIVOElementListCache::at(m_edges.get(body, false, [&] { return kivoBodyEdges(*this, body); }), index);
}

int KIVOTopologyAsWire::GetNumberOfFreeVerticesFromBody(void*) { return 0; }

void* KIVOTopologyAsWire::GetFreeVertexFromBodyAt(void*, int) { return nullptr; }

KIVOCurve3DHandle KIVOTopologyAsWire::GetWrappedCurveFromWireEdge(void* edge) { return GetWrappedCurve(edge); }

Gk_Domain KIVOTopologyAsWire::GetWireEdgeDomain(void* edge) { return GetEdgeDomain(edge); }

KIVOPoint3D KIVOTopologyAsWire::GetPointFromWireVertex(void* vertex) { return GetPoint(vertex); }
