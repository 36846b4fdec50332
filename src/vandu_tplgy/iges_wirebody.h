// The wire body: what curves and free points of a file give a body. One wire
// edge per curve that turns into an edge, one dot vertex per point entity,
// and the root entities they came from, which saving writes and attributes
// reach. The distinct vertices of the wire edges are listed on first demand
// (iges_wirebody_vertices.cpp); the body moves as a whole, each vertex once
// (iges_wirebody_apply.cpp).
//
// Edges, coedges and vertices hold one another in both directions: the
// owner calls unHook before it lets the wire body go.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_refcount.h"
#include "vandu_dat_ent/iges_base_entity.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

// One curve of a flattened composite, with where the composites around it
// place it: their own transforms (a composite the factory made out of
// copious data or a parametric spline carries one for all its pieces),
// innermost applied first. A composite read from a file has put its
// transform into its members already and carries none.
struct Iges_WirePiece {
    iges_curveHandle curve;
    bool placed = false;
    KIVOMorph3D placement;
};

// Appends the members of the composite, depth first, nested composites
// expanded where they stand. Copious data with fewer than two distinct
// points is passed over. The nesting is bounded: the factory cuts a
// composite that reaches itself.
void flattenComposite(const iges_compcur_102Handle& composite, KIVODynamicArray<Iges_WirePiece>& pieces);

class Iges_WireBody : public KIVOReferenceCount {
public:
    // addWire of the first entity, then, when the option asks for it, the
    // degeneracy fix of the curves of its edges.
    explicit Iges_WireBody(const iges_entityHandle& entity);
    ~Iges_WireBody() override;

    // A curve, composite curve, curve on a parametric surface or point: its
    // edges or dot vertex added and the entity recorded. A curve that gives
    // no edge is named on the engine's sink. Vertices are shared among the
    // edges of one call only: the shell's lookups are emptied first.
    void addWire(const iges_entityHandle& entity);

    KIVODynamicArray<IGES_EdgeTagHandle> getWireEdges() const { return m_edges; }
    int getNumberOfWireEdges() const { return m_edges.Count(); }
    // Empty outside 0 .. count - 1.
    IGES_EdgeTagHandle getWireEdgeAt(int i) const;
    KIVODynamicArray<IGES_VertexTagHandle> getDotVertices() const { return m_dotVertices; }
    int getNumberOfDotVertices() const { return m_dotVertices.Count(); }
    // Empty outside 0 .. count - 1.
    IGES_VertexTagHandle getDotVertexAt(int i) const;
    // The information of wire edge i - 1 (counted from 1); null outside 1 ..
    // the number of wire edges.
    iges_ent_infoHandle getIGESInfo(int i) const;
    // The entities recorded: the first is the body's entity; saving writes
    // them all as roots.
    KIVODynamicArray<iges_entityHandle> getEntities() const { return m_entities; }
    int getNumEnt() const { return m_entities.Count(); }

    // ---- The distinct vertices of the wire edges (iges_wirebody_vertices.cpp) ----
    // Fills the list when it is empty; answers its count. Built once: edges
    // added later do not change it.
    int FillWireVertexList() const;
    int GetNumberOfWireVertices() const;
    // Entry i, uncounted (the edges keep it alive); null outside 0 .. count - 1.
    IGES_VertexTag* GetWireVertexAt(int i) const;

    // Moves the dot vertices, the edge curves and every edge vertex once
    // (iges_wirebody_apply.cpp).
    void apply(KIVOMorph3D morph);

    // Unhooks every wire edge; the dot vertices hold nothing.
    void unHook();

private:
    // The edge of one curve, placed by the composites around it; empty when
    // the coedge made for it got no edge.
    static IGES_EdgeTagHandle makeWireEdge(const Iges_WirePiece& piece);
    // addWire of an entity that composites or a curve on a surface place.
    void addPlaced(const iges_entityHandle& entity, const Iges_WirePiece& outer);
    // Each piece's edge appended, a piece without one named on the sink.
    void addPieces(const KIVODynamicArray<Iges_WirePiece>& pieces);
    void addPoint(const iges_entityHandle& point);
    void addCurve(const iges_entityHandle& curve, const Iges_WirePiece& outer);
    // The curves of the edges' tags made sound (the degeneracy option).
    void fixDegenerateCurves();

    KIVODynamicArray<IGES_EdgeTagHandle> m_edges;
    KIVODynamicArray<iges_entityHandle> m_entities;
    KIVODynamicArray<IGES_VertexTagHandle> m_dotVertices;
    // A cache of the edges' vertices, filled by the const queries.
    mutable KIVODynamicArray<IGES_VertexTag*> m_wireVertices;
};

KIVO_DECLARE_HANDLE(Iges_WireBody);
