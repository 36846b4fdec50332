// The distinct vertices of a wire body's edges, listed once on first demand.
// Vertices are the same only when they are the same object: edges share
// vertices where they were built sharing them.
#include "kivo/base/kivo_hash.h"
#include "vandu_tplgy/iges_wirebody.h"

int Iges_WireBody::FillWireVertexList() const {
    if (m_wireVertices.Count() > 0) return m_wireVertices.Count();
    KIVOHashList<IGES_VertexTag*> seen(kivoHashSlotsFor(m_edges.Count()));
    for (const IGES_EdgeTagHandle& edge : m_edges) {
        if (!edge) continue;
        // An edge without a curve has no vertices: such an end adds nothing.
        for (IGES_VertexTag* vertex : {edge->getStartVertex().get(), edge->getEndVertex().get()})
            if (vertex && seen.Add(vertex)) m_wireVertices.Add(vertex);
    }
    return m_wireVertices.Count();
}

int Iges_WireBody::GetNumberOfWireVertices() const {
    return m_wireVertices.Count() > 0 ? m_wireVertices.Count() : FillWireVertexList();
}

IGES_VertexTag* Iges_WireBody::GetWireVertexAt(int i) const {
    const int count = GetNumberOfWireVertices();
    return i >= 0 && i < count ? m_wireVertices[i] : nullptr;
}
