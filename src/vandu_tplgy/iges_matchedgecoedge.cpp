#include "vandu_tplgy/iges_matchedgecoedge.h"

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_stream.h"
#include "vandu_representation/iges_system.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"

namespace {

constexpr const char* kSource = "vandu_tplgy.m/src/iges_matchedgecoedge";
constexpr const char* kMatched = "New Coedge/Edge match done. DE:";
constexpr const char* kUnmatched = "Bad Coedge/Edge match. DE:";

int deOf(const iges_entityHandle& entity) { return entity ? entity->DE_line() : -1; }

}  // namespace

void IGES_MatchEdgeCoedgeSenses::logEdgeCoedgeDE(const IGES_CoedgeTagHandle& coedge,
                                                 const IGES_EdgeTagHandle& edge) const {
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    sink << (coedge ? deOf(coedge->getIGESEntity()) : -1) << KIVOStreamFormatter::sep
         << (edge ? deOf(edge->getIGESEntity()) : -1) << KIVOStreamFormatter::endl;
}

bool IGES_MatchEdgeCoedgeSenses::matchCoedgesToEdges() {
    int failures = 0;
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    for (int i = 0; i < coedgeList.Count(); ++i) {
        const IGES_CoedgeTagHandle c = coedgeList[i];
        // An empty entry is asserted and passed over.
        if (!c) {
            Gk_ErrMgr::doAssert(kSource, __LINE__);
            continue;
        }
        if (!c->getPCurve()) continue;
        bool matched = false;
        for (int j = 0; j < edgeList.Count() && !matched; ++j) {
            const IGES_EdgeTagHandle e = edgeList[j];
            if (!e) continue;
            bool drop3d = false, flip = false;
            if (!c->correctCoedgeEdgeSense(e, drop3d, flip)) continue;
            matched = true;
            if (flip) c->setSense(!c->isForward());
            const IGES_EdgeTagHandle old = c->getEdge();
            if (old == e) break;
            sink << kMatched << KIVOStreamFormatter::sep;
            logEdgeCoedgeDE(c, e);
            const IGES_CoedgeTagHandle other = e->getCoedge();
            if (other) other->setEdge(old);
            if (old) old->setCoedge(other);
            c->setEdge(e);
            e->setCoedge(c);
            edgeList[j] = IGES_EdgeTagHandle();
            coedgeList[i] = IGES_CoedgeTagHandle();
        }
        if (!matched) {
            ++failures;
            sink << kUnmatched << KIVOStreamFormatter::sep;
            logEdgeCoedgeDE(c, c->getEdge());
        }
    }
    return failures == 0;
}

bool IGES_MatchEdgeCoedgeSenses::matchEdgesToCoedges() {
    int failures = 0;
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    for (int i = 0; i < edgeList.Count(); ++i) {
        const IGES_EdgeTagHandle e = edgeList[i];
        if (!e) {
            Gk_ErrMgr::doAssert(kSource, __LINE__);
            continue;
        }
        const IGES_CoedgeTagHandle other = e->getCoedge();
        bool matched = false;
        // An edge without coedge has no coedge to take a curve: unmatched.
        for (int j = 0; other && j < coedgeList.Count() && !matched; ++j) {
            const IGES_CoedgeTagHandle c = coedgeList[j];
            if (!c) continue;
            bool drop3d = false, flip = false;
            if (!c->correctCoedgeEdgeSense(e, drop3d, flip)) continue;
            matched = true;
            if (flip && c->getPCurve()) c->getPCurve()->reverse();
            if (c->getEdge() == e) break;
            sink << kMatched << KIVOStreamFormatter::sep;
            logEdgeCoedgeDE(c, e);
            const KIVOSequenceBaseCurveHandle keptCurve = other->getPCurve();
            const bool keptSense = other->isForward();
            other->setPCurve(c->getPCurve());
            other->setSense(c->isForward());
            c->setPCurve(keptCurve);
            c->setSense(keptSense);
            edgeList[i] = IGES_EdgeTagHandle();
            for (int k = 0; k < coedgeList.Count(); ++k)
                if (coedgeList[k] == other) {
                    coedgeList[k] = IGES_CoedgeTagHandle();
                    break;
                }
        }
        if (!matched) {
            ++failures;
            sink << kUnmatched << KIVOStreamFormatter::sep;
            logEdgeCoedgeDE(other, e);
        }
    }
    return failures == 0;
}
