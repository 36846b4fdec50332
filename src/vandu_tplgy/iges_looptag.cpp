#include "vandu_tplgy/iges_looptag.h"

#include <utility>

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_loop_508.h"
#include "vandu_engine/vandu_exception.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_shelltag.h"

IGES_LoopTag::IGES_LoopTag() {}

IGES_LoopTag::IGES_LoopTag(const IGES_FaceTagHandle& face) : m_face(face), m_valid(true) {}

IGES_LoopTag::IGES_LoopTag(const iges_entityHandle& entity, const IGES_FaceTagHandle& face, bool outer)
    : m_face(face), m_outer(outer), m_entity(entity), m_valid(true) {}

// The members go in reverse order: entity, coedges, face.
IGES_LoopTag::~IGES_LoopTag() = default;

IGES_LoopTagHandle IGES_LoopTag::make(const iges_entityHandle& entity, const IGES_FaceTagHandle& face, bool outer) {
    IGES_LoopTagHandle loop(new IGES_LoopTag(entity, face, outer));
    try {
        switch (entity ? entity->entity_id() : 0) {
            case 508:
                if (!loop->setMSBOCoedgeTagVector()) loop->m_valid = false;
                break;
            case 141:
                loop->setBddCoedgeTagVector();
                break;
            case 142:
                loop->setTrimCoedgeTagVector();
                break;
            case 102:
                loop->setCompCurCoedgeTagvector();
                break;
            case 100:
            case 104:
            case 106:
            case 112:
            case 126:
            case 130:
                loop->setSingleClosedCurveTagVector();
                break;
            default:
                break;
        }
    } catch (...) {
        loop->withdraw();
        throw;
    }
    return loop;
}

IGES_CoedgeTagHandle IGES_LoopTag::getCoedgeAt(int i) const {
    if (i < 0 || i >= m_coedges.Count()) return IGES_CoedgeTagHandle();
    return m_coedges[i];
}

void IGES_LoopTag::setCoedgeVector(KIVODynamicArray<IGES_CoedgeTagHandle> coedges) {
    m_coedges = std::move(coedges);
}

namespace {

// The parameter curve an edge entry gives its coedge: the entry's one curve
// when that is a single piece; none for an entry of no curve, of several or
// of a composite (whose pieces would need coedges of their own).
iges_curveHandle pcurveOf(const iges_508_dataHandle& entry) {
    if (!entry || entry->type != 0 || entry->curves.Count() != 1) return iges_curveHandle();
    const iges_curveHandle curve = entry->curves[0].curve;
    return curve && curve->entity_id() != 102 ? curve : iges_curveHandle();
}

}  // namespace

bool IGES_LoopTag::setMSBOCoedgeTagVector() {
    m_ringBuilt = false;
    m_trimCrvPref = Gk_Region::NoPreference;
    const iges_loop_508Handle loop = kivoHandleCast<iges_loop_508>(m_entity);
    if (!loop || loop->count() <= 0) return false;
    const IGES_LoopTagHandle self(this);
    auto coedgeOf = [&](const iges_508_dataHandle& entry, const IGES_CoedgeTagHandle& previous) {
        // A vertex entry names no edge list: its coedge has no edge, only
        // the vertex of its vertex list.
        if (entry && entry->type == 1) return IGES_CoedgeTag::make(self, entry->vertex_list, entry->index, previous);
        const iges_edgelist_504Handle list = entry && entry->type == 0 ? entry->edge_list : iges_edgelist_504Handle();
        return IGES_CoedgeTag::make(pcurveOf(entry), self, list, entry ? entry->index : 0, entry ? entry->orientation : 1,
                                    previous);
    };
    // The first entry is not guarded: what it raises leaves the builder.
    IGES_CoedgeTagHandle first = coedgeOf(loop->get_entry(0), IGES_CoedgeTagHandle());
    if (first->isCoedgeValid()) m_coedges.Add(first);
    IGES_CoedgeTagHandle previous = first;
    for (int i = 1; i < loop->count(); ++i) {
        try {
            IGES_CoedgeTagHandle coedge = coedgeOf(loop->get_entry(i), previous);
            if (coedge->isCoedgeValid()) m_coedges.Add(coedge);
            previous = coedge;
        } catch (const KIVOAbortException&) {
            throw KIVOAbortException();
        } catch (const vandu_Exception&) {
            // The entry is skipped; the previous coedge stays.
        }
    }
    m_trimCrvPref = Gk_Region::ModelSpace;
    first->setPrev(previous);
    m_ringBuilt = true;
    return true;
}

bool IGES_LoopTag::isDegenerate() const { return m_ringBuilt && m_coedges.IsEmpty(); }

IGES_VertexTagHandle IGES_LoopTag::getVertex() const {
    if (!isDegenerate() || m_coedges.IsEmpty()) return IGES_VertexTagHandle();
    return m_coedges[0]->startVertex();
}

void IGES_LoopTag::reverse() {
    const int n = m_coedges.Count();
    if (n == 0) return;
    // The links come from the positions before the array is turned round.
    const KIVODynamicArray<IGES_CoedgeTagHandle> before = m_coedges;
    for (int i = 0; i < n; ++i) {
        const IGES_CoedgeTagHandle& c = before[i];
        c->reverse();
        c->setPrev(before[(i + 1) % n]);
        c->setNext(before[(i + n - 1) % n]);
    }
    for (int i = 0, j = n - 1; i < j; ++i, --j) std::swap(m_coedges[i], m_coedges[j]);
}

void IGES_LoopTag::unHook() {
    m_face = IGES_FaceTagHandle();
    for (const IGES_CoedgeTagHandle& c : m_coedges) c->unHook();
}

void IGES_LoopTag::reparamPCurves() {
    for (const IGES_CoedgeTagHandle& c : m_coedges) c->reparamPCurve();
}

void IGES_LoopTag::withdraw() noexcept {
    KIVOHashList<IGES_EdgeTagHandle> edges;
    for (const IGES_CoedgeTagHandle& c : m_coedges) {
        const IGES_EdgeTagHandle edge = c->getEdge();
        if (edge) {
            edges.Add(edge);
            if (edge->getCoedge() == c) {
                const IGES_CoedgeTagHandle next = c->getPartner();
                edge->leaveRing(c);
                edge->setCoedge(next != c ? next : IGES_CoedgeTagHandle());
            } else {
                edge->leaveRing(c);
            }
        }
        c->setPartner(IGES_CoedgeTagHandle());
        c->setNext(IGES_CoedgeTagHandle());
        c->setPrev(IGES_CoedgeTagHandle());
    }
    // An edge no coedge uses any more leaves the lookups and its vertices;
    // the keys are those the 508 entries named.
    const iges_loop_508Handle loop = kivoHandleCast<iges_loop_508>(m_entity);
    IGES_edgelist_map& map = IGES_ShellTag::edgeListMap();
    for (int i = 0; loop && i < loop->count(); ++i) {
        const iges_508_dataHandle entry = loop->get_entry(i);
        if (!entry || !entry->edge_list) continue;
        const IGES_EdgeTagHandle edge = map.find(entry->edge_list, entry->index);
        if (edge && !edge->getCoedge() && edges.Find(edge)) map.Remove(IGES_edgelist_key(entry->edge_list, entry->index));
    }
    for (const IGES_EdgeTagHandle& edge : edges)
        if (!edge->getCoedge()) edge->abandon();
    m_coedges.Clear();
    m_face = IGES_FaceTagHandle();
}
