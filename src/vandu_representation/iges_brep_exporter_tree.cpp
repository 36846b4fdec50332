// The questions of the exporter on the tag tree below a body: lumps,
// shells, faces, loops, coedges, edges and vertices.
#include "kivo/base/gk_def.h"
#include "vandu_representation/iges_brep_exporter.h"
#include "vandu_representation/iges_export_element.h"
#include "vandu_tplgy/iges_solid_handles.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

namespace {

// The domain and span of a missing element: empty, bounds 0, knot tolerance.
Gk_Domain noDomain() { return Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot); }

// Common source of the member GetFaceSpan and the free function of that name, so the two cannot
// differ. It needs a name of its own: inside the member, a plain call of GetFaceSpan would find
// the member again and recurse without end.
Gk_Span spanOf(void* face) {
    return igesAnswer<IGES_FaceTag>(face, Gk_Span(noDomain(), noDomain()), [](const IGES_FaceTag& f) { return f.getSpan(); });
}

}  // namespace

// ---- Lumps and shells ----

int KIVOIgesBRepExporter::GetNumberOfShellsFromLump(void* lump) {
    return igesAnswer<IGES_LumpTag>(lump, 0, [](const IGES_LumpTag& l) { return l.getNumberOfShells(); });
}

void* KIVOIgesBRepExporter::GetShellFromLumpAt(void* lump, int index) {
    return igesAnswer<IGES_LumpTag>(lump, static_cast<void*>(nullptr),
                                [index](const IGES_LumpTag& l) { return igesElementOf(l.getShellAt(index)); });
}

// A lump stands for a manifold solid, whether its shell closed or not.
bool KIVOIgesBRepExporter::IsLumpSolid(void* lump) { return lump != nullptr; }

int KIVOIgesBRepExporter::GetNumberOfFacesFromShell(void* shell) {
    return igesAnswer<IGES_ShellTag>(shell, 0, [](const IGES_ShellTag& s) { return s.getNumberOfFaces(); });
}

void* KIVOIgesBRepExporter::GetFaceFromShellAt(void* shell, int index) {
    return igesAnswer<IGES_ShellTag>(shell, static_cast<void*>(nullptr),
                                 [index](const IGES_ShellTag& s) { return igesElementOf(s.getFaceAt(index)); });
}

// ---- Faces ----

bool KIVOIgesBRepExporter::HasSurfaceSameSense(void* face) {
    // The fallback is true, so a null face counts as running with its surface. GetCoedgeEdgeSense
    // falls back to false instead; the two defaults are not interchangeable.
    return igesAnswer<IGES_FaceTag>(face, true, [](const IGES_FaceTag& f) { return f.isForward(); });
}

int KIVOIgesBRepExporter::GetNumberOfLoopsFromFace(void* face) {
    return igesAnswer<IGES_FaceTag>(face, 0, [](const IGES_FaceTag& f) { return f.getNumberOfLoops(); });
}

void* KIVOIgesBRepExporter::GetLoopFromFaceAt(void* face, int index) {
    return igesAnswer<IGES_FaceTag>(face, static_cast<void*>(nullptr),
                                [index](const IGES_FaceTag& f) { return igesElementOf(f.getLoopAt(index)); });
}

int KIVOIgesBRepExporter::GetNumberOfEdgesFromFace(void* face) {
    return igesAnswer<IGES_FaceTag>(face, 0, [](const IGES_FaceTag& f) { return f.getNumberOfEdges(); });
}

void* KIVOIgesBRepExporter::GetEdgeFromFaceAt(void* face, int index) {
    return igesAnswer<IGES_FaceTag>(face, static_cast<void*>(nullptr),
                                [index](const IGES_FaceTag& f) { return igesElementOf(f.getEdgeAt(index)); });
}

// A null face gives an empty handle, so test the handle before evaluating the surface.
Gk_Surface3Handle KIVOIgesBRepExporter::GetWrappedSurface(void* face) {
    return igesAnswer<IGES_FaceTag>(face, Gk_Surface3Handle(), [](const IGES_FaceTag& f) { return f.wrappedSurface(); });
}

Gk_Span KIVOIgesBRepExporter::GetFaceSpan(void* face) { return spanOf(face); }

// For callers that have a face but no exporter at hand; a face's span depends on its tag alone.
Gk_Span GetFaceSpan(void* face) { return spanOf(face); }

// Trim loops are the face's ordinary loops under a second name. A face with an outer loop and one
// hole answers 2 to both counts, and index 1 names the same loop in both, so a caller that walks
// both lists meets each loop twice.
int KIVOIgesBRepExporter::GetNumberOfTrimLoopsFromFace(void* face) { return GetNumberOfLoopsFromFace(face); }

void* KIVOIgesBRepExporter::GetTrimLoopFromFaceAt(void* face, int index) { return GetLoopFromFaceAt(face, index); }

// The preference leaves as a plain int, to be compared with the values of Gk_Region.
int KIVOIgesBRepExporter::GetTrimCurvePreference(void* face) {
    return igesAnswer<IGES_FaceTag>(face, int(Gk_Region::NoPreference),
                                [](const IGES_FaceTag& f) { return int(f.getTrimCrvPref()); });
}

// ---- Loops ----

int KIVOIgesBRepExporter::GetNumberOfCoedgesFromLoop(void* loop) {
    return igesAnswer<IGES_LoopTag>(loop, 0, [](const IGES_LoopTag& l) { return l.getNumberOfCoedges(); });
}

void* KIVOIgesBRepExporter::GetCoedgeFromLoopAt(void* loop, int index) {
    return igesAnswer<IGES_LoopTag>(loop, static_cast<void*>(nullptr),
                                [index](const IGES_LoopTag& l) { return igesElementOf(l.getCoedgeAt(index)); });
}

// Since a null loop counts as degenerate, a caller that skips degenerate loops skips a missing one
// with the same test.
bool KIVOIgesBRepExporter::IsLoopDegenerate(void* loop) {
    return igesAnswer<IGES_LoopTag>(loop, true, [](const IGES_LoopTag& l) { return l.isDegenerate(); });
}

bool KIVOIgesBRepExporter::IsLoopOuter(void* loop) {
    return igesAnswer<IGES_LoopTag>(loop, false, [](const IGES_LoopTag& l) { return l.isOuterLoop(); });
}

void* KIVOIgesBRepExporter::GetVertexFromLoop(void* loop) {
    return igesAnswer<IGES_LoopTag>(loop, static_cast<void*>(nullptr),
                                [](const IGES_LoopTag& l) { return igesElementOf(l.getVertex()); });
}

void* KIVOIgesBRepExporter::GetFaceFromLoop(void* loop) {
    return igesAnswer<IGES_LoopTag>(loop, static_cast<void*>(nullptr),
                                [](const IGES_LoopTag& l) { return igesElementOf(l.getFace()); });
}

// ---- Coedges ----

void* KIVOIgesBRepExporter::GetCoedgeStartVertex(void* coedge) {
    // A null element makes the pointer null, so isPole is not called on it and the question passes
    // to the base class. A pole has to be caught here because it has no edge whose ends could be
    // asked.
    if (const IGES_CoedgeTag* pole = igesElementAs<IGES_CoedgeTag>(coedge); pole && pole->isPole())
        return igesElementOf(pole->poleVertex());
    return KIVODefaultBRepExporter::GetCoedgeStartVertex(coedge);
}

void* KIVOIgesBRepExporter::GetCoedgeEndVertex(void* coedge) {
    // Must treat poles just as GetCoedgeStartVertex does, or the loop would no longer join up. In
    // a loop A to B, B to P, pole, P to A, the pole answers P for both ends and so fits between
    // its neighbours.
    if (const IGES_CoedgeTag* pole = igesElementAs<IGES_CoedgeTag>(coedge); pole && pole->isPole())
        return igesElementOf(pole->poleVertex());
    return KIVODefaultBRepExporter::GetCoedgeEndVertex(coedge);
}

bool KIVOIgesBRepExporter::GetCoedgeEdgeSense(void* coedge) {
    return igesAnswer<IGES_CoedgeTag>(coedge, false, [](const IGES_CoedgeTag& c) { return c.isForward(); });
}

// Null for a pole as well as for a null coedge, so test the result before asking edge questions. A
// pole can still be told from a missing coedge by its start vertex.
void* KIVOIgesBRepExporter::GetEdgeFromCoedge(void* coedge) {
    return igesAnswer<IGES_CoedgeTag>(coedge, static_cast<void*>(nullptr),
                                  [](const IGES_CoedgeTag& c) { return igesElementOf(c.getEdge()); });
}

void* KIVOIgesBRepExporter::GetLoopFromCoedge(void* coedge) {
    return igesAnswer<IGES_CoedgeTag>(coedge, static_cast<void*>(nullptr),
                                  [](const IGES_CoedgeTag& c) { return igesElementOf(c.getLoop()); });
}

KIVOCurve2DHandle KIVOIgesBRepExporter::GetWrappedPCurve(void* coedge) {
    return igesAnswer<IGES_CoedgeTag>(coedge, KIVOCurve2DHandle(),
                                  [](const IGES_CoedgeTag& c) { return c.wrappedPCurve(); });
}

Gk_Domain KIVOIgesBRepExporter::GetCoedgeDomain(void* coedge) {
    return igesAnswer<IGES_CoedgeTag>(coedge, noDomain(), [](const IGES_CoedgeTag& c) { return c.getDomain(); });
}

// Read from the coedge tag itself, like the next and previous coedge below, without touching the
// stored ring; these questions can be mixed into a walk over GetCoedgeFromEdgeAt.
void* KIVOIgesBRepExporter::GetCoedgePartner(void* coedge) {
    return igesAnswer<IGES_CoedgeTag>(coedge, static_cast<void*>(nullptr),
                                  [](const IGES_CoedgeTag& c) { return igesElementOf(c.getPartner()); });
}

void* KIVOIgesBRepExporter::GetNextCoedge(void* coedge) {
    return igesAnswer<IGES_CoedgeTag>(coedge, static_cast<void*>(nullptr),
                                  [](const IGES_CoedgeTag& c) { return igesElementOf(c.getNext()); });
}

void* KIVOIgesBRepExporter::GetPreviousCoedge(void* coedge) {
    return igesAnswer<IGES_CoedgeTag>(coedge, static_cast<void*>(nullptr),
                                  [](const IGES_CoedgeTag& c) { return igesElementOf(c.getPrevious()); });
}

// ---- Edges and vertices ----

const KIVODynamicArray<IGES_CoedgeTagHandle>& KIVOIgesBRepExporter::ringOf(IGES_EdgeTag& edge, bool refresh) {
    // Edges are compared by address. Asking the count of edge A lists A, and its indexes 0 and 1
    // then reuse that list; a question on edge B replaces it, and going back to A lists A again.
    // Before the first question the handle is empty, which matches no edge.
    if (refresh || m_ringEdge.get() != &edge) {
        m_ringEdge = IGES_EdgeTagHandle(&edge);
        m_ring = edge.getCoedges();
    }
    // The reference is to the member, whose contents change when another edge is listed, so use it
    // at once and do not keep it.
    return m_ring;
}

int KIVOIgesBRepExporter::GetNumberOfCoedgesFromEdge(void* edge) {
    // Asking the count begins a walk, so the ring is listed anew here and picks up coedges added
    // or removed since the last listing.
    return igesAnswer<IGES_EdgeTag>(edge, 0, [this](IGES_EdgeTag& e) { return ringOf(e, true).Count(); });
}

void* KIVOIgesBRepExporter::GetCoedgeFromEdgeAt(void* edge, int index) {
    return igesAnswer<IGES_EdgeTag>(edge, static_cast<void*>(nullptr), [this, index](IGES_EdgeTag& e) {
        // No refresh, so the indexes of a walk refer to the same list that its count came from.
        const KIVODynamicArray<IGES_CoedgeTagHandle>& ring = ringOf(e, false);
        // With 2 coedges in the ring, indexes 0 and 1 give elements, while -1 and 2 give null.
        return index >= 0 && index < ring.Count() ? igesElementOf(ring[index]) : nullptr;
    });
}

// Start and end follow the edge's own direction, not that of a coedge using it; for a coedge ask
// GetCoedgeStartVertex.
void* KIVOIgesBRepExporter::GetEdgeStartVertex(void* edge) {
    return igesAnswer<IGES_EdgeTag>(edge, static_cast<void*>(nullptr),
                                [](const IGES_EdgeTag& e) { return igesElementOf(e.getStartVertex()); });
}

void* KIVOIgesBRepExporter::GetEdgeEndVertex(void* edge) {
    return igesAnswer<IGES_EdgeTag>(edge, static_cast<void*>(nullptr),
                                [](const IGES_EdgeTag& e) { return igesElementOf(e.getEndVertex()); });
}

// Belongs with GetWrappedCurve: the edge covers the part of the curve between these two
// parameters. KIVOIgesBRepCreator::seedEdge uses such a pair that way, evaluating the curve at a
// domain end that has no vertex.
Gk_Domain KIVOIgesBRepExporter::GetEdgeDomain(void* edge) {
    return igesAnswer<IGES_EdgeTag>(edge, noDomain(), [](const IGES_EdgeTag& e) { return e.getDomain(); });
}

KIVOCurve3DHandle KIVOIgesBRepExporter::GetWrappedCurve(void* edge) {
    return igesAnswer<IGES_EdgeTag>(edge, KIVOCurve3DHandle(), [](const IGES_EdgeTag& e) { return e.wrappedCurve(); });
}

// A null vertex gives a default point, which cannot be told from a real position by its value;
// test the vertex first.
KIVOPoint3D KIVOIgesBRepExporter::GetPoint(void* vertex) {
    return igesAnswer<IGES_VertexTag>(vertex, KIVOPoint3D(), [](const IGES_VertexTag& v) { return v.getPoint(); });
}

int KIVOIgesBRepExporter::GetNumberOfEdgesFromVertex(void* vertex) {
    return igesAnswer<IGES_VertexTag>(vertex, 0, [](const IGES_VertexTag& v) { return v.getNumberOfEdges(); });
}

void* KIVOIgesBRepExporter::GetEdgeFromVertexAt(void* vertex, int index) {
    return igesAnswer<IGES_VertexTag>(vertex, static_cast<void*>(nullptr),
                                  [index](const IGES_VertexTag& v) { return igesElementOf(v.getEdgeAt(index)); });
}

// Neither argument is read and nothing is let go. Tags are freed by whole bodies, through
// ReleaseImportedBody.
KIVRResult KIVOIgesBRepExporter::ReleaseGeometryOfTopology(void*, int) { return KIVR_UNSUPPORTED; }
