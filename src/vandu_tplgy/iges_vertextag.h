// The vertex of the topology tag tree: where edge tags meet. Edges make their
// vertices through the shell's vertex lookup and add themselves to a vertex
// they find there, so every vertex knows its incident edges. A vertex made
// from a point keeps its own copy of the IGES point; one made from a point
// entity (116) carries that entity, so attributes reach it.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_hash.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_point.h"
#include "kivo/base/kivo_stream.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_geom/iges_entitytag.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_VertexTag : public IGES_EntityTag {
public:
    // No point, the default position, no edges, no entity.
    IGES_VertexTag();
    // At a new copy of the point, with the edge as its first incident edge
    // (a null edge too: the dot vertex of a free point lists it).
    IGES_VertexTag(const IGES_EdgeTagHandle& edge, const iges_genpoint3& point);
    // The same from the held point; the point object itself is not kept.
    IGES_VertexTag(const IGES_EdgeTagHandle& edge, const iges_genpoint3Handle& point);
    // At a new copy of the held point, with no incident edge yet: the vertex
    // of a loop's vertex entry, which the edges ending there join later.
    explicit IGES_VertexTag(const iges_genpoint3Handle& point);
    // Carries the entity when it is a valid point entity 116; no point.
    explicit IGES_VertexTag(const iges_entityHandle& entity);
    ~IGES_VertexTag() override;

    iges_entityHandle getIGESEntity() const override { return m_entity; }

    KIVOPoint3D getPoint() const { return m_position; }
    // Moves the position only; the IGES point keeps its coordinates.
    void setPoint(const KIVOPoint3D& position) { m_position = position; }
    // Moves the position and the vertex's own IGES point.
    void apply(const KIVOMorph3D& morph);
    // A copy of the vertex's own IGES point (a new object each call); null
    // for a vertex made from an entity.
    iges_genpoint3Handle getIGESPoint() const;

    KIVODynamicArray<IGES_EdgeTagHandle> getEdges() const { return m_edges; }
    KIVODynamicArray<IGES_EdgeTagHandle> getIncidentEdges() const { return m_edges; }
    int getNumberOfEdges() const { return m_edges.Count(); }
    // Entry i; a null handle outside 0 .. count - 1.
    IGES_EdgeTagHandle getEdgeAt(int i) const;
    // Adds the edge unless it is null or listed already; answers whether it
    // was added.
    bool setEdge(const IGES_EdgeTagHandle& edge);
    // Removes the edge, keeping the order of the others; answers whether it
    // was listed. A null handle removes nothing.
    bool removeEdge(const IGES_EdgeTagHandle& edge);
    // Releases every incident edge; the point, position and entity stay.
    void unHook();

    // A vertex records no faces.
    KIVODynamicArray<IGES_FaceTagHandle> getFaces() const { return KIVODynamicArray<IGES_FaceTagHandle>(10); }
    bool setTolerance() { return true; }
    void dump(KIVOStreamFormatter&) const {}
    void minimizeReferals() {}
    void fetchCoedgeGroup(IGES_CoedgeTagHandle, KIVOHashList<IGES_CoedgeTagHandle>) const {}
    void fetchIncidentCoedgeList(KIVOHashList<IGES_CoedgeTagHandle>) const {}

private:
    // The own IGES point's coordinates, by value: no reader of the tree
    // asks for the point object, and a counted object for each vertex of a
    // large model costs more than its coordinates.
    void setIGESPoint(const iges_genpoint3& point);

    KIVOPoint3D m_position;
    KIVODynamicArray<IGES_EdgeTagHandle> m_edges;
    iges_entityHandle m_entity;
    double m_igesPoint[3] = {0.0, 0.0, 0.0};
    bool m_hasIgesPoint = false;
};
