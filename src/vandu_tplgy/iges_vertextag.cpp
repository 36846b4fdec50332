/*
 * Keeps two records of where a vertex lies, the position and the optional IGES coordinates behind
 * m_hasIgesPoint, beside the list of incident edges. The point constructors and apply write the
 * coordinates through setIGESPoint, which also raises the flag, so getIGESPoint can answer null
 * for a vertex that was never given a point.
 */
#include "vandu_tplgy/iges_vertextag.h"

#include "vandu_dat_ent/iges_entity.h"
#include "vandu_geom/iges_geomutil.h"

IGES_VertexTag::IGES_VertexTag() {}

IGES_VertexTag::IGES_VertexTag(const IGES_EdgeTagHandle& edge, const iges_genpoint3& point)
    : m_position(point.x(), point.y(), point.z()) {
    setIGESPoint(point);
    // AddUnique takes a null handle here, which setEdge would refuse, so the count is 1 even for a
    // null edge.
    m_edges.AddUnique(edge);
}

IGES_VertexTag::IGES_VertexTag(const IGES_EdgeTagHandle& edge, const iges_genpoint3Handle& point)
    : IGES_VertexTag(edge, iges_genpoint3(point)) {}

IGES_VertexTag::IGES_VertexTag(const iges_genpoint3Handle& point) {
    const iges_genpoint3 own(point);
    m_position = KIVOPoint3D(own.x(), own.y(), own.z());
    setIGESPoint(own);
}

IGES_VertexTag::IGES_VertexTag(const iges_entityHandle& entity) {
    // Any other entity is dropped and m_entity stays null; the type number is read only after the
    // validity test.
    if (entity && entity->checkValidity() && entity->entity_id() == 116) m_entity = entity;
}

IGES_VertexTag::~IGES_VertexTag() = default;

void IGES_VertexTag::setIGESPoint(const iges_genpoint3& point) {
    m_igesPoint[0] = point.x();
    m_igesPoint[1] = point.y();
    m_igesPoint[2] = point.z();
    m_hasIgesPoint = true;
}

iges_genpoint3Handle IGES_VertexTag::getIGESPoint() const {
    if (!m_hasIgesPoint) return iges_genpoint3Handle();
    return iges_genpoint3Handle(new iges_genpoint3(m_igesPoint[0], m_igesPoint[1], m_igesPoint[2]));
}

IGES_EdgeTagHandle IGES_VertexTag::getEdgeAt(int i) const {
    if (i < 0 || i >= m_edges.Count()) return IGES_EdgeTagHandle();
    return m_edges[i];
}

bool IGES_VertexTag::setEdge(const IGES_EdgeTagHandle& edge) {
    if (!edge || m_edges.Find(edge) >= 0) return false;
    m_edges.Add(edge);
    return true;
}

bool IGES_VertexTag::removeEdge(const IGES_EdgeTagHandle& edge) {
    if (!edge) return false;
    return m_edges.Remove(edge);
}

void IGES_VertexTag::unHook() { m_edges.Clear(); }

void IGES_VertexTag::apply(const KIVOMorph3D& morph) {
    // Position and IGES coordinates are each moved from their own values, so a difference left by
    // setPoint is carried along, not removed.
    m_position.Transform(morph, false);
    if (!m_hasIgesPoint) return;
    const iges_xform_124Handle xform = IGES_GeomUtil::getIGES_GK_Transform(morph);
    if (!xform) return;
    iges_genpoint3 own(m_igesPoint[0], m_igesPoint[1], m_igesPoint[2]);
    own.apply(*xform);
    setIGESPoint(own);
}
