#include "vandu_tplgy/iges_matchedgecoedge.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_stream.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_boxgrid.h"
#include "vandu_tplgy/iges_coedgefit.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"

namespace {

constexpr const char* kSource = "vandu_tplgy.m/src/iges_matchedgecoedge";
constexpr const char* kMatched = "New Coedge/Edge match done. DE:";
constexpr const char* kUnmatched = "Bad Coedge/Edge match. DE:";

int deOf(const iges_entityHandle& entity) { return entity ? entity->DE_line() : -1; }

// The listed edges as the fit test sees them: a grid over the widened boxes
// of those that can fit a parameter curve, and apart the ones that collapse.
// The matcher changes no edge's curve or vertices, so this holds for a run.
class EdgeIndex {
public:
    explicit EdgeIndex(const KIVODynamicArray<IGES_EdgeTagHandle>& edges) : m_grid(1.0) {
        std::vector<KIVOBox3D> boxes(size_t(edges.Count()));
        for (int j = 0; j < edges.Count(); ++j) {
            const IGES_EdgeFit fit = edgeFitOf(edges[j]);
            if (!fit.usable) continue;
            boxes[size_t(j)] = fit.box;
            if (fit.collapses) m_collapsing.push_back(j);
        }
        m_grid = IGES_BoxGrid(IGES_BoxGrid::cellFor(boxes));
        for (size_t j = 0; j < boxes.size(); ++j) m_grid.place(int(j), boxes[j]);
    }
    // The edges, ascending, that the parameter curve's fit does not rule out
    // before the full test.
    void candidates(const IGES_PCurveFit& fit, std::vector<int>& out) const {
        out.clear();
        if (!fit.usable) return;
        if (fit.collapsed)
            out = m_collapsing;
        else
            m_grid.candidates(KIVOBox3D(fit.middle, fit.middle), out);
    }

private:
    IGES_BoxGrid m_grid;
    std::vector<int> m_collapsing;
};

// The listed coedges as the fit test sees them: a grid over the middles of
// their parameter curves on the surface, and apart the ones whose curve
// collapses. Parameter curves are reversed and move between coedges while
// the edges are matched, so every entry holding a changed curve is placed
// anew.
class CoedgeIndex {
public:
    CoedgeIndex(const KIVODynamicArray<IGES_CoedgeTagHandle>& coedges, double cell)
        : m_coedges(coedges), m_grid(cell), m_curveOf(size_t(coedges.Count()), nullptr) {
        for (int j = 0; j < coedges.Count(); ++j) {
            if (!coedges[j]) continue;
            m_entriesOf[coedges[j].get()].push_back(j);
            place(j);
        }
    }
    // The coedges, ascending, that the edge's fit does not rule out before
    // the full test.
    void candidates(const IGES_EdgeFit& fit, std::vector<int>& out) const {
        out.clear();
        if (!fit.usable) return;
        m_grid.candidates(fit.box, out);
        if (!fit.collapses) return;
        // No collapsed entry is in the grid: the two runs are disjoint.
        const size_t n = out.size();
        out.insert(out.end(), m_collapsed.begin(), m_collapsed.end());
        std::inplace_merge(out.begin(), out.begin() + std::ptrdiff_t(n), out.end());
    }
    // The filled entries whose coedge holds the curve are placed anew.
    void curveChanged(const KIVOSequenceBaseCurveHandle& curve) {
        const auto holders = m_holders.find(curve.get());
        if (holders == m_holders.end()) return;
        const std::vector<int> entries = holders->second;
        for (int j : entries) place(j);
    }
    // The filled entries of the coedge are placed anew.
    void coedgeChanged(const IGES_CoedgeTagHandle& coedge) {
        const auto entries = m_entriesOf.find(coedge.get());
        if (entries == m_entriesOf.end()) return;
        for (int j : entries->second) place(j);
    }
    // The first filled entry of the coedge, or -1.
    int firstEntryOf(const IGES_CoedgeTagHandle& coedge) const {
        const auto entries = m_entriesOf.find(coedge.get());
        if (entries == m_entriesOf.end()) return -1;
        for (int j : entries->second)
            if (m_coedges[j]) return j;
        return -1;
    }
    // Entry j has been emptied.
    void emptied(int j) { place(j); }

private:
    // Entry j where its coedge's parameter curve now stands; out of the
    // grid when the entry is empty or its curve fits no edge.
    void place(int j) {
        const IGES_CoedgeTagHandle& c = m_coedges[j];
        const KIVOSequenceBaseCurveHandle curve = c ? c->getPCurve() : KIVOSequenceBaseCurveHandle();
        hold(j, curve.get());
        const IGES_PCurveFit fit = c ? pcurveFitOf(*c) : IGES_PCurveFit();
        if (fit.usable && fit.collapsed)
            m_collapsed.insert(j);
        else
            m_collapsed.erase(j);
        m_grid.place(j, fit.usable && !fit.collapsed ? KIVOBox3D(fit.middle, fit.middle) : KIVOBox3D());
    }
    void hold(int j, const void* curve) {
        const void*& held = m_curveOf[size_t(j)];
        if (held == curve) return;
        if (held) {
            std::vector<int>& entries = m_holders[held];
            entries.erase(std::find(entries.begin(), entries.end(), j));
        }
        held = curve;
        if (curve) m_holders[curve].push_back(j);
    }

    const KIVODynamicArray<IGES_CoedgeTagHandle>& m_coedges;
    IGES_BoxGrid m_grid;
    std::unordered_map<const void*, std::vector<int>> m_entriesOf;
    std::unordered_map<const void*, std::vector<int>> m_holders;
    std::vector<const void*> m_curveOf;
    std::set<int> m_collapsed;
};

double edgeCell(const KIVODynamicArray<IGES_EdgeTagHandle>& edges) {
    std::vector<KIVOBox3D> boxes;
    for (const IGES_EdgeTagHandle& e : edges) {
        const IGES_EdgeFit fit = edgeFitOf(e);
        if (fit.usable) boxes.push_back(fit.box);
    }
    return IGES_BoxGrid::cellFor(boxes);
}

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
    const EdgeIndex index(edgeList);
    std::vector<int> candidates;
    for (int i = 0; i < coedgeList.Count(); ++i) {
        const IGES_CoedgeTagHandle c = coedgeList[i];
        // An empty entry is asserted and passed over.
        if (!c) {
            Gk_ErrMgr::doAssert(kSource, __LINE__);
            continue;
        }
        if (!c->getPCurve()) continue;
        // Only the edges the curve's own half of the test admits are tried,
        // still in list order, so the first that fits is the one a try of
        // every edge finds.
        index.candidates(pcurveFitOf(*c), candidates);
        bool matched = false;
        for (size_t n = 0; n < candidates.size() && !matched; ++n) {
            const int j = candidates[n];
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
    CoedgeIndex index(coedgeList, edgeCell(edgeList));
    std::vector<int> candidates;
    for (int i = 0; i < edgeList.Count(); ++i) {
        const IGES_EdgeTagHandle e = edgeList[i];
        if (!e) {
            Gk_ErrMgr::doAssert(kSource, __LINE__);
            continue;
        }
        const IGES_CoedgeTagHandle other = e->getCoedge();
        bool matched = false;
        // An edge without coedge has no coedge to take a curve: unmatched.
        // Otherwise only the coedges the edge's own half of the test admits
        // are tried, in list order.
        candidates.clear();
        if (other) index.candidates(edgeFitOf(e), candidates);
        for (size_t n = 0; n < candidates.size() && !matched; ++n) {
            const int j = candidates[n];
            const IGES_CoedgeTagHandle c = coedgeList[j];
            if (!c) continue;
            bool drop3d = false, flip = false;
            if (!c->correctCoedgeEdgeSense(e, drop3d, flip)) continue;
            matched = true;
            if (flip && c->getPCurve()) {
                c->getPCurve()->reverse();
                index.curveChanged(c->getPCurve());
            }
            if (c->getEdge() == e) break;
            sink << kMatched << KIVOStreamFormatter::sep;
            logEdgeCoedgeDE(c, e);
            const KIVOSequenceBaseCurveHandle keptCurve = other->getPCurve();
            const bool keptSense = other->isForward();
            other->setPCurve(c->getPCurve());
            other->setSense(c->isForward());
            c->setPCurve(keptCurve);
            c->setSense(keptSense);
            index.coedgeChanged(c);
            index.coedgeChanged(other);
            edgeList[i] = IGES_EdgeTagHandle();
            const int k = index.firstEntryOf(other);
            if (k >= 0) {
                coedgeList[k] = IGES_CoedgeTagHandle();
                index.emptied(k);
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
