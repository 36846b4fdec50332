/*
 * Supplies the pieces the loop repair is built from: runs of coedges joined vertex to vertex, and
 * the junctions where two runs meet. A run is filled through a cursor that the caller passes on to
 * the next one. A junction reads the facing vertices through its references and derives from them
 * the sphere in which they may be merged.
 */
#include "vandu_tplgy/iges_repair_units.h"

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {
constexpr int kInitialItems = 10;
}

IGES_RepairCoalescedUnit::IGES_RepairCoalescedUnit() : coedges(kInitialItems) {}

IGES_RepairCoalescedUnit::~IGES_RepairCoalescedUnit() = default;

// Vertices are compared by handle, not by position. With coedges A-B, B-C, D-E and `next` at 0,
// the unit takes two, spans A to C and leaves `next` at 2.
bool IGES_RepairCoalescedUnit::seed(const KIVODynamicArray<IGES_CoedgeTagHandle>& work, int& next) {
    for (; next < work.Count(); ++next) {
        const IGES_CoedgeTagHandle& c = work[next];
        if (coedges.IsEmpty()) {
            coedges.Add(c);
            startVertex = c->startVertex();
        } else if (c->startVertex() != endVertex) {
            break;
        } else {
            coedges.Add(c);
        }
        endVertex = c->endVertex();
    }
    return !coedges.IsEmpty();
}

IGES_RepairCoalescedUnitRef::~IGES_RepairCoalescedUnitRef() = default;

IGES_RepairCoalesceJunction::~IGES_RepairCoalesceJunction() = default;

IGES_VertexTagHandle IGES_RepairCoalesceJunction::previousVertex() const {
    return previousRef ? previousRef->trailingVertex() : IGES_VertexTagHandle();
}

IGES_VertexTagHandle IGES_RepairCoalesceJunction::nextVertex() const {
    return nextRef ? nextRef->leadingVertex() : IGES_VertexTagHandle();
}

IGES_RepairToleranceRegion IGES_RepairCoalesceJunction::getToleranceRegion() const {
    const double tol = 2 * Gk_Def::FuzzPos;
    const IGES_VertexTagHandle p = previousVertex(), n = nextVertex();
    // A reference whose unit lacks the vertex would have the sphere read
    // the position of nothing.
    if ((previousRef && !p) || (nextRef && !n) || (!p && !n)) Gk_ErrMgr::raise(Gk_Exception::MalformedData);
    if (!p) return IGES_RepairToleranceRegion(n->getPoint(), tol);
    if (!n) return IGES_RepairToleranceRegion(p->getPoint(), tol);
    const int np = p->getNumberOfEdges(), nn = n->getNumberOfEdges();
    if (np == 0 || nn == 0) Gk_ErrMgr::raise(Gk_Exception::MalformedData);
    const KIVOPoint3D pp = p->getPoint(), pn = n->getPoint();
    // The mean is weighted by edge counts, so the busier vertex moves less: 3 edges at x = 0 and 1
    // edge at x = 4 give x = 1, distances 1 and 3, and a radius of 3 + tol.
    const KIVOPoint3D center = (static_cast<double>(np) * pp + static_cast<double>(nn) * pn) / static_cast<double>(np + nn);
    const double dp = (pp - center).Length(), dn = (pn - center).Length();
    return IGES_RepairToleranceRegion(center, (dp > dn ? dp : dn) + tol);
}
