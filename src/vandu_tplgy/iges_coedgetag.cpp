#include "vandu_tplgy/iges_coedgetag.h"


#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_io/vandu_exception.h"
#include "vandu_representation/iges_system.h"
#include "vandu_tplgy/iges_shelltag.h"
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
    if (!edge) return;
    if (m_edge) m_edge->forgetRingPlace();
    edge->forgetRingPlace();
    m_edge = edge;
}

void IGES_CoedgeTag::setSense(bool sense) {
    if (m_edge && sense != m_sense) m_edge->forgetRingPlace();
    m_sense = sense;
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
    if (m_edge) m_edge->forgetRingPlace();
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

IGES_CoedgeTagHandle IGES_CoedgeTag::make(const IGES_LoopTagHandle& loop, const iges_edgelist_504Handle& list,
                                          int index, int orientation, const IGES_CoedgeTagHandle& previous) {
    IGES_CoedgeTagHandle coedge(new IGES_CoedgeTag);
    IGES_CoedgeTag& c = *coedge;
    c.m_loop = loop;
    c.m_valid = true;
    // The sense it will have on its edge; without an edge it counts as
    // forward, as it does while the edge is looked up.
    c.m_sense = orientation != 0;
    try {
        c.m_edge = c.get_IGES_EdgeTag(list, index);
        if (!c.m_edge) c.m_sense = true;
        if (c.m_partner && c.m_sense == c.m_partner->isForward())
            IGES_System::Instance.getSink() << "Warning: Coedge and its partner have the same sense, EdgeList index "
                                            << index << "...." << KIVOStreamFormatter::endl;
        c.setPrev(previous);
        c.setNext(IGES_CoedgeTagHandle());
    } catch (...) {
        c.abandonBuild(list, index);
        throw;
    }
    return coedge;
}

IGES_EdgeTagHandle IGES_CoedgeTag::get_IGES_EdgeTag(const iges_edgelist_504Handle& list, int index) {
    IGES_edgelist_map& map = IGES_ShellTag::edgeListMap();
    IGES_EdgeTagHandle edge = map.find(list, index);
    if (edge) {
        edge->joinRing(IGES_CoedgeTagHandle(this));
        return edge;
    }
    // An entry outside the list gives no edge and no map entry.
    const iges_504_edgeHandle entry = list ? list->get_edge(index) : iges_504_edgeHandle();
    if (!entry) return edge;
    try {
        // A vertex index outside its list, or no list, takes that end by
        // coordinates at the curve's end: no point at the origin is made up.
        auto pointOf = [](const iges_vertlist_502Handle& points, int i) {
            return points && i >= 1 && i <= points->count() ? points->get_vertex(i) : iges_genpoint3Handle();
        };
        edge = IGES_EdgeTag::make(IGES_CoedgeTagHandle(this), entry->curve, pointOf(entry->start_list, entry->start_index),
                                  pointOf(entry->end_list, entry->end_index));
        m_partner = IGES_CoedgeTagHandle();
        map.Add(IGES_edgelist_key(list, index), edge);
    } catch (const KIVOAbortException&) {
        if (edge) edge->abandon();
        throw KIVOAbortException();
    } catch (const vandu_Exception&) {
        // The edge as far as it got: none, when it could not be made.
    } catch (...) {
        if (edge) edge->abandon();
        throw;
    }
    return edge;
}

void IGES_CoedgeTag::abandonBuild(const iges_edgelist_504Handle& list, int index) noexcept {
    const IGES_CoedgeTagHandle self(this);
    if (m_edge) {
        if (m_edge->getCoedge() == self) {
            // The build made the edge: it goes from the lookups and its vertices.
            IGES_edgelist_map& map = IGES_ShellTag::edgeListMap();
            if (map.find(list, index) == m_edge) map.Remove(IGES_edgelist_key(list, index));
            m_edge->abandon();
        } else {
            m_edge->leaveRing(self);
        }
    }
    if (m_prev && m_prev->m_next == self) m_prev->m_next = IGES_CoedgeTagHandle();
    m_loop = IGES_LoopTagHandle();
    m_next = IGES_CoedgeTagHandle();
    m_prev = IGES_CoedgeTagHandle();
    m_partner = IGES_CoedgeTagHandle();
}
