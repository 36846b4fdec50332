#include "vandu_tplgy/iges_facetag.h"

#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {
constexpr int kInitialItems = 10;
}

IGES_FaceTag::IGES_FaceTag() : m_loops(kInitialItems), m_edges(kInitialItems) {}

IGES_FaceTag::IGES_FaceTag(const iges_entityHandle& entity, bool sense)
    : m_entity(entity), m_loops(kInitialItems), m_edges(kInitialItems), m_sense(sense), m_valid(true) {}

// The members go in reverse order: surface, edges, loops, entity.
IGES_FaceTag::~IGES_FaceTag() = default;

KIVRResult IGES_FaceTag::GetBoundingBox(KIVOBox3D& box) const { return box.Verify(); }

iges_ent_infoHandle IGES_FaceTag::getIGESInfo() const {
    return m_entity ? m_entity->getIGESInfo() : iges_ent_infoHandle();
}

IGES_LoopTagHandle IGES_FaceTag::getLoopAt(int i) const {
    if (i < 0 || i >= m_loops.Count()) return IGES_LoopTagHandle();
    return m_loops[i];
}

IGES_EdgeTagHandle IGES_FaceTag::getEdgeAt(int i) const {
    if (i < 0 || i >= m_edges.Count()) return IGES_EdgeTagHandle();
    return m_edges[i];
}

Gk_Region::preferedCurve IGES_FaceTag::getTrimCrvPref() const {
    return m_loops.IsEmpty() ? Gk_Region::NoPreference : m_loops[0]->getTrimCrvPref();
}
