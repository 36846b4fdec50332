/*
 * Works out answers that follow from an exporter's basic topology queries: distinct edges and
 * vertices, coedge ends, a bounding box and an envelope. The list functions walk lumps, shells,
 * faces, loops and coedges, and drop repeats by address. The default exporter keeps the vertex
 * lists by body and the edge lists by shell, and its count and index methods go through the same
 * cache, so both follow the order of the walk.
 */
#include "kivo/document/kivo_brep_exporter.h"

#include "kivo/document/kivo_brep_envelope.h"

namespace {

// Appends each non-null element once, by identity.
class DistinctList {
public:
    // The first occurrence sets the position: adding a, b, a, null, c leaves a, b, c.
    void add(void* element) {
        if (element && m_seen.insert(element).second) m_items.push_back(element);
    }
    // Moves the items out but leaves m_seen filled, so this has to be the last use of the object.
    std::vector<void*> take() { return std::move(m_items); }

private:
    std::unordered_set<const void*> m_seen;
    std::vector<void*> m_items;
};

// An edge between two faces is met once from each side, through two coedges; the list keeps it at
// the place where the first face brought it in.
void addLoopEdges(KIVOBRepExporter& exporter, void* face, DistinctList& edges) {
    int loops = exporter.GetNumberOfLoopsFromFace(face);
    for (int l = 0; l < loops; ++l) {
        void* loop = exporter.GetLoopFromFaceAt(face, l);
        int coedges = exporter.GetNumberOfCoedgesFromLoop(loop);
        for (int c = 0; c < coedges; ++c) edges.add(exporter.GetEdgeFromCoedge(exporter.GetCoedgeFromLoopAt(loop, c)));
    }
}

void addShellEdges(KIVOBRepExporter& exporter, void* shell, DistinctList& edges) {
    int faces = exporter.GetNumberOfFacesFromShell(shell);
    for (int f = 0; f < faces; ++f) addLoopEdges(exporter, exporter.GetFaceFromShellAt(shell, f), edges);
}

}  // namespace

// One lump is enough to choose the walk through the shells, and then an edge that no face loop
// uses is not in the result. Without lumps, the body's own edge list is used, also with nulls and
// repeats removed.
std::vector<void*> kivoBodyEdges(KIVOBRepExporter& exporter, void* body) {
    DistinctList edges;
    int lumps = exporter.GetNumberOfLumpsFromBody(body);
    if (lumps > 0) {
        for (int l = 0; l < lumps; ++l) {
            void* lump = exporter.GetLumpFromBodyAt(body, l);
            int shells = exporter.GetNumberOfShellsFromLump(lump);
            for (int s = 0; s < shells; ++s) addShellEdges(exporter, exporter.GetShellFromLumpAt(lump, s), edges);
        }
    } else {
        int n = exporter.GetNumberOfEdgesFromBody(body);
        for (int i = 0; i < n; ++i) edges.add(exporter.GetEdgeFromBodyAt(body, i));
    }
    return edges.take();
}

// For edges (a, b), (b, c), (c, a) the result is a, b, c. A closed edge with the same vertex at
// both ends adds it once, and a null end adds nothing.
std::vector<void*> kivoBodyVertices(KIVOBRepExporter& exporter, void* body) {
    // A repeated edge brings only vertices seen already, so walking the
    // distinct edges gives the order of the walk over every coedge.
    DistinctList vertices;
    for (void* edge : kivoBodyEdges(exporter, body)) {
        vertices.add(exporter.GetEdgeStartVertex(edge));
        vertices.add(exporter.GetEdgeEndVertex(edge));
    }
    return vertices.take();
}

std::vector<void*> kivoShellEdges(KIVOBRepExporter& exporter, void* shell) {
    DistinctList edges;
    addShellEdges(exporter, shell, edges);
    return edges.take();
}

KIVODefaultBRepExporter::KIVODefaultBRepExporter(KIVODocument* document) : KIVOBRepExporter(document, "BRep") {}

KIVODefaultBRepExporter::~KIVODefaultBRepExporter() = default;

// Nothing to drop at this level. The default importer makes this call only for an exporter whose
// ReleasesImportedBodies returns true.
void KIVOBRepExporter::ReleaseImportedBody(void*) {}

// The body argument is ignored: the lists of all bodies and shells go together. They are keyed by
// address, so a list left behind could be found again for a different element placed at the same
// address.
void KIVODefaultBRepExporter::ReleaseImportedBody(void*) {
    m_bodyVertices.clear();
    m_shellEdges.clear();
}

KIVORepType KIVODefaultBRepExporter::GetType() const { return KIVORepType("BRep"); }

// Turns each entry of the operation list into a member that ignores its arguments and returns the
// entry's default. PARAMS and ARGS must bring their own parentheses, since the macro pastes them
// straight after the name and after kivoUnused.
#define KIVO_BREP_DEFINE_PLAIN(R, NAME, PARAMS, ARGS, DEFAULT) \
    R KIVODefaultBRepExporter::NAME PARAMS {                   \
        kivoUnused ARGS;                                       \
        return DEFAULT;                                        \
    }
KIVO_BREP_PLAIN_OPERATIONS(KIVO_BREP_DEFINE_PLAIN)
#undef KIVO_BREP_DEFINE_PLAIN

int KIVODefaultBRepExporter::GetNumberOfVerticesFromBody(void* body) {
    if (!body) return 0;
    return static_cast<int>(m_bodyVertices.get(body, true, [&] { return kivoBodyVertices(*this, body); }).size());
}

// The index counts in the order of kivoBodyVertices, the list whose size
// GetNumberOfVerticesFromBody returns.
void* KIVODefaultBRepExporter::GetVertexFromBodyAt(void* body, int index) {
    if (!body) return nullptr;
    return KIVOElementListCache::at(m_bodyVertices.get(body, false, [&] { return kivoBodyVertices(*this, body); }),
                                    index);
}

int KIVODefaultBRepExporter::GetNumberOfEdgesFromShell(void* shell) {
    if (!shell) return 0;
    return static_cast<int>(m_shellEdges.get(shell, true, [&] { return kivoShellEdges(*this, shell); }).size());
}

void* KIVODefaultBRepExporter::GetEdgeFromShellAt(void* shell, int index) {
    if (!shell) return nullptr;
    return KIVOElementListCache::at(m_shellEdges.get(shell, false, [&] { return kivoShellEdges(*this, shell); }),
                                    index);
}

// For an edge from A to B, a coedge with true sense starts at A and one with false sense starts at
// B. GetCoedgeEndVertex is the mirror of this, and the two must change together.
void* KIVODefaultBRepExporter::GetCoedgeStartVertex(void* coedge) {
    void* edge = GetEdgeFromCoedge(coedge);
    return GetCoedgeEdgeSense(coedge) ? GetEdgeStartVertex(edge) : GetEdgeEndVertex(edge);
}

void* KIVODefaultBRepExporter::GetCoedgeEndVertex(void* coedge) {
    void* edge = GetEdgeFromCoedge(coedge);
    return GetCoedgeEdgeSense(coedge) ? GetEdgeEndVertex(edge) : GetEdgeStartVertex(edge);
}

// This and the next two methods treat wire edges and wire vertices as ordinary ones. An exporter
// with separate objects for them has to override all three.
KIVOCurve3DHandle KIVODefaultBRepExporter::GetWrappedCurveFromWireEdge(void* edge) { return GetWrappedCurve(edge); }

Gk_Domain KIVODefaultBRepExporter::GetWireEdgeDomain(void* edge) { return GetEdgeDomain(edge); }

KIVOPoint3D KIVODefaultBRepExporter::GetPointFromWireVertex(void* vertex) { return GetPoint(vertex); }

// The box spans the vertex points alone, not the curves or surfaces between them. A body without
// vertices returns KIVR_UNSUPPORTED before the reset, so the caller's box keeps its old contents.
KIVRResult KIVODefaultBRepExporter::GetBoundingBox(void* body, KIVOBox3D& box) {
    int n = GetNumberOfVerticesFromBody(body);
    if (n == 0) return KIVR_UNSUPPORTED;
    box.reset();
    for (int i = 0; i < n; ++i) box.ExtendTo(GetPoint(GetVertexFromBodyAt(body, i)));
    return KIVR_SUCCESS;
}

Gk_EnvelopeHandle KIVODefaultBRepExporter::GetEnvelopeFromBody(void* body) {
    return Gk_EnvelopeHandle(new KIVOBRepEnvelope(this, body));
}
