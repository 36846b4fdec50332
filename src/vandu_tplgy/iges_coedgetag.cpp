#include "vandu_tplgy/iges_coedgetag.h"

#include "kivo/base/gk_def.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"

IGES_CoedgeTag::IGES_CoedgeTag() = default;

// The members go in reverse order, then the base.
IGES_CoedgeTag::~IGES_CoedgeTag() = default;

Gk_Domain IGES_CoedgeTag::getPcrvDomain() const {
    if (!m_pcurve) return Gk_Domain(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot);
    return m_pcurve->getDomain();
}

Gk_Region::preferedCurve IGES_CoedgeTag::getPreferedForm() const {
    return m_loop ? m_loop->getTrimCrvPref() : Gk_Region::NoPreference;
}

IGES_FaceTagHandle IGES_CoedgeTag::getFace() const {
    return m_loop ? m_loop->getFace() : IGES_FaceTagHandle();
}

void IGES_CoedgeTag::setEdge(const IGES_EdgeTagHandle& edge) {
    if (edge) m_edge = edge;
}

void IGES_CoedgeTag::setNext(IGES_CoedgeTagHandle next) {
    m_next = next;
    if (next && !next->m_prev) next->setPrev(IGES_CoedgeTagHandle(this));
}

void IGES_CoedgeTag::setPrev(IGES_CoedgeTagHandle prev) {
    m_prev = prev;
    if (prev && !prev->m_next) prev->setNext(IGES_CoedgeTagHandle(this));
}

void IGES_CoedgeTag::setPartner(IGES_CoedgeTagHandle partner) {
    m_partner = partner;
    if (partner && !partner->m_partner) partner->setPartner(IGES_CoedgeTagHandle(this));
}

void IGES_CoedgeTag::unHook() {
    m_loop = IGES_LoopTagHandle();
    m_next = IGES_CoedgeTagHandle();
    m_prev = IGES_CoedgeTagHandle();
    m_partner = IGES_CoedgeTagHandle();
    if (m_edge) m_edge->unHook();
}
