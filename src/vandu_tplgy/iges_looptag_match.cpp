// The matching of a trim loop's coedges with their edges: each coedge's
// parameter curve tested against its own edge and set right where it runs
// the other way, the misfits re-paired by the matcher, and the coedges kept
// that carry the curve the loop trusts.
#include "kivo/base/kivo_hash.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_matchedgecoedge.h"

bool IGES_LoopTag::reject2D_or_3D_curves = true;

namespace {

// A work list in the order of first addition, with a hash set beside it.
template <class H>
struct WorkList {
    KIVODynamicArray<H> items{10};
    KIVOHashList<H> seen;
    void add(const H& h) {
        if (seen.Add(h)) items.Add(h);
    }
};

int deOf(const iges_entityHandle& entity) { return entity ? entity->DE_line() : -1; }

// The edge of a coedge whose parameter curve collapses to a point loses its
// curve, said on the sink with the two curves' Directory Entries.
void dropCollapsedCurve(const IGES_CoedgeTagHandle& coedge, const IGES_EdgeTagHandle& edge) {
    IGES_System::Instance.getSink() << "Edge curve of a collapsed boundary removed. DE:" << KIVOStreamFormatter::sep
                                    << deOf(coedge->getIGESEntity()) << KIVOStreamFormatter::sep
                                    << deOf(edge->getIGESEntity()) << KIVOStreamFormatter::endl;
    edge->setCurve(KIVOSequenceBaseCurveHandle());
}

}  // namespace

bool IGES_LoopTag::correctCoedgeEdgeMatch() {
    const Gk_Region::preferedCurve p = m_trimCrvPref;
    WorkList<IGES_CoedgeTagHandle> coedges;
    WorkList<IGES_EdgeTagHandle> edges;
    bool noEdgeCurve = true;
    for (const IGES_CoedgeTagHandle& c : m_coedges) {
        const IGES_EdgeTagHandle edge = c->getEdge();
        const bool has3d = edge && edge->getCurve();
        if (has3d) noEdgeCurve = false;
        if (!c->getPCurve()) {
            if (has3d) edges.add(edge);
            continue;
        }
        bool drop3d = false, flip = false;
        if (!c->correctCoedgeEdgeSense(IGES_EdgeTagHandle(), drop3d, flip)) {
            if (has3d) edges.add(edge);
            coedges.add(c);
            continue;
        }
        if (flip) {
            if (p == Gk_Region::ModelSpace)
                c->getPCurve()->reverse();
            else
                c->setSense(!c->isForward());
        }
        if (drop3d && has3d) dropCollapsedCurve(c, edge);
    }
    if (coedges.items.IsEmpty()) return true;
    if (coedges.items.Count() == m_coedges.Count() && noEdgeCurve) return true;

    IGES_MatchEdgeCoedgeSenses matcher(coedges.items, edges.items);
    const bool matched = p == Gk_Region::ParameterSpace ? matcher.matchCoedgesToEdges() : matcher.matchEdgesToCoedges();
    if (reject2D_or_3D_curves && !matched) {
        for (const IGES_CoedgeTagHandle& c : coedges.items) {
            if (!c) continue;
            const IGES_EdgeTagHandle edge = c->getEdge();
            if (p == Gk_Region::ModelSpace) {
                if (edge && edge->getCurve()) c->setPCurve(KIVOSequenceBaseCurveHandle());
            } else if (edge) {
                edge->setCurve(KIVOSequenceBaseCurveHandle());
            }
        }
    }
    KIVODynamicArray<IGES_CoedgeTagHandle> kept(m_coedges.Count());
    for (const IGES_CoedgeTagHandle& c : m_coedges) {
        const bool keep = p == Gk_Region::ModelSpace ? c->getEdge() && c->getEdge()->getCurve() : bool(c->getPCurve());
        if (keep)
            kept.Add(c);
        else
            c->unHook();
    }
    // The kept coedges close into a ring of their own, so that no link leads
    // to a coedge the loop no longer holds.
    const int n = kept.Count();
    for (int i = 0; i < n; ++i) {
        kept[i]->setNext(IGES_CoedgeTagHandle());
        kept[i]->setPrev(IGES_CoedgeTagHandle());
    }
    for (int i = 0; i < n; ++i) kept[i]->setNext(kept[(i + 1) % n]);
    m_coedges = kept;
    return matched && !m_coedges.IsEmpty();
}
