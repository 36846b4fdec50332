#include "vandu_tplgy/iges_vertextag.h"

#include "vandu_dat_ent/iges_entity.h"
#include "vandu_geom/iges_geomutil.h"

IGES_VertexTag::IGES_VertexTag() {}

IGES_VertexTag::IGES_VertexTag(const IGES_EdgeTagHandle& edge, const iges_genpoint3& point)
    : m_igesPoint(new iges_genpoint3(point)),
      m_position(m_igesPoint->x(), m_igesPoint->y(), m_igesPoint->z()) {
    m_edges.AddUnique(edge);
}

IGES_VertexTag::IGES_VertexTag(const IGES_EdgeTagHandle& edge, const iges_genpoint3Handle& point)
    : IGES_VertexTag(edge, iges_genpoint3(point)) {}

IGES_VertexTag::IGES_VertexTag(const iges_genpoint3Handle& point)
    : m_igesPoint(new iges_genpoint3(point)), m_position(m_igesPoint->x(), m_igesPoint->y(), m_igesPoint->z()) {}

IGES_VertexTag::IGES_VertexTag(const iges_entityHandle& entity) {
    if (entity && entity->checkValidity() && entity->entity_id() == 116) m_entity = entity;
}

IGES_VertexTag::~IGES_VertexTag() = default;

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
    m_position.Transform(morph, false);
    if (!m_igesPoint) return;
    const iges_xform_124Handle xform = IGES_GeomUtil::getIGES_GK_Transform(morph);
    if (xform) m_igesPoint->apply(*xform);
}
