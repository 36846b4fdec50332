#include "vandu_tplgy/iges_repair_composite.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

constexpr int kInitialItems = 10;

// mergeVertex keeps the second vertex only when it has more incident edges.
bool secondSurvives(const IGES_VertexTagHandle& first, const IGES_VertexTagHandle& second) {
    return second->getNumberOfEdges() > first->getNumberOfEdges();
}

// Each edge listed on the vertex ends at it.
bool edgesEndAt(const IGES_VertexTagHandle& vertex) {
    for (const IGES_EdgeTagHandle& e : vertex->getIncidentEdges())
        if (!e || (e->getStartVertex() != vertex && e->getEndVertex() != vertex)) return false;
    return true;
}

// Raises when two of the regions come within FuzzPos of each other. The
// regions are swept in the order of their lowest x, so a region is compared
// only with those whose x range reaches into its own.
void checkOverlaps(const std::vector<IGES_RepairToleranceRegion>& regions) {
    const int n = static_cast<int>(regions.size());
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    auto low = [&](int i) { return regions[static_cast<size_t>(i)].center().x() - regions[static_cast<size_t>(i)].radius(); };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return low(a) < low(b); });
    for (int a = 0; a < n; ++a) {
        const IGES_RepairToleranceRegion& ra = regions[static_cast<size_t>(order[static_cast<size_t>(a)])];
        const double reach = ra.center().x() + ra.radius() + Gk_Def::FuzzPos;
        for (int b = a + 1; b < n; ++b) {
            const IGES_RepairToleranceRegion& rb = regions[static_cast<size_t>(order[static_cast<size_t>(b)])];
            // Every later region starts at or past `reach`: its centre lies
            // at least the sum of the radii and FuzzPos away.
            if (low(order[static_cast<size_t>(b)]) >= reach) break;
            const double d = (ra.center() - rb.center()).Length();
            if (d < (rb.radius() + ra.radius()) + Gk_Def::FuzzPos) Gk_ErrMgr::raise(Gk_Exception::UnsupportedOperation);
        }
    }
}

}  // namespace

IGES_RepairCompositeCoalescedUnit::IGES_RepairCompositeCoalescedUnit(const IGES_RepairCoalescedUnitHandle& first)
    : junctions(kInitialItems) {
    const IGES_RepairCoalescedUnitRefHandle ref(new IGES_RepairCoalescedUnitRef(first, 0));
    junctions.Add(IGES_RepairCoalesceJunctionHandle(new IGES_RepairCoalesceJunction(IGES_RepairCoalescedUnitRefHandle(), ref)));
    junctions.Add(IGES_RepairCoalesceJunctionHandle(new IGES_RepairCoalesceJunction(ref, IGES_RepairCoalescedUnitRefHandle())));
}

IGES_VertexTagHandle IGES_RepairCompositeCoalescedUnit::headVertex() const { return junctions[0]->nextVertex(); }

IGES_VertexTagHandle IGES_RepairCompositeCoalescedUnit::tailVertex() const {
    return junctions[junctions.Count() - 1]->previousVertex();
}

bool IGES_RepairCompositeCoalescedUnit::isClosed() const { return junctions[0]->previousRef && junctions[0]->nextRef; }

IGES_VertexTagHandle IGES_RepairCompositeCoalescedUnit::findSharedVertex(const IGES_RepairCoalescedUnitHandle& other) const {
    const IGES_VertexTagHandle head = headVertex();
    if (head == other->startVertex || head == other->endVertex) return head;
    const IGES_VertexTagHandle tail = tailVertex();
    if (tail == other->startVertex || tail == other->endVertex) return tail;
    return IGES_VertexTagHandle();
}

namespace {

// The chain's head and tail as one pass of the neighbour search reads them:
// a pass walks every unit left, so the ends and their positions are taken
// once and the units' vertices compared as pointers.
struct ChainEnds {
    ChainEnds(const IGES_VertexTagHandle& head, const IGES_VertexTagHandle& tail)
        : head(head.get()), tail(tail.get()), headPoint(head->getPoint()), tailPoint(tail->getPoint()) {}

    // The chain end and the unit vertex nearest each other, as true for the
    // head or false for the tail and true for the unit's start or false for
    // its end; every tie goes to the end vertex and to the tail.
    void closest(const IGES_RepairCoalescedUnit& unit, bool& atHead, bool& atStart) const {
        const KIVOPoint3D s = unit.startVertex->getPoint(), e = unit.endVertex->getPoint();
        const double hs = distance(headPoint, s), he = distance(headPoint, e);
        const double ts = distance(tailPoint, s), te = distance(tailPoint, e);
        const double dh = hs < he ? hs : he, dt = ts < te ? ts : te;
        atHead = dh < dt;
        atStart = atHead ? hs < he : ts < te;
    }

    // The length of the difference, as KIVOPoint3D::Length gives it, without
    // the virtual calls: the search makes four per unit and pass.
    static double distance(const KIVOPoint3D& a, const KIVOPoint3D& b) {
        const double dx = a.x() - b.x(), dy = a.y() - b.y(), dz = a.z() - b.z();
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }

    const IGES_VertexTag* head;
    const IGES_VertexTag* tail;
    KIVOPoint3D headPoint, tailPoint;
};

}  // namespace

KIVODynamicArray<CoalesceCouple> IGES_RepairCompositeCoalescedUnit::findNeighbours(
    const KIVODynamicArray<IGES_RepairCoalescedUnitHandle>& remaining) const {
    KIVODynamicArray<CoalesceCouple> result(kInitialItems);
    if (isClosed()) return result;
    const ChainEnds ends(headVertex(), tailVertex());
    // The best unshared unit at each end, with the distance of its meeting
    // vertex from that end.
    IGES_RepairCoalescedUnitRefHandle headSlot, tailSlot;
    double headDistance = 0, tailDistance = 0;
    for (int i = 0; i < remaining.Count(); ++i) {
        const IGES_RepairCoalescedUnit& u = *remaining[i];
        const IGES_VertexTag* start = u.startVertex.get();
        const IGES_VertexTag* end = u.endVertex.get();
        if (start == end) Gk_ErrMgr::raise(Gk_Exception::UnknownError);
        // The head first, as findSharedVertex tries it.
        const IGES_VertexTag* shared = ends.head == start || ends.head == end   ? ends.head
                                       : ends.tail == start || ends.tail == end ? ends.tail
                                                                                : nullptr;
        if (shared) {
            const bool backwards = (shared == ends.head && shared == start) || (shared == ends.tail && shared == end);
            CoalesceCouple couple;
            couple.unitRef = IGES_RepairCoalescedUnitRefHandle(new IGES_RepairCoalescedUnitRef(remaining[i], backwards ? 1 : 0));
            couple.atHead = shared == ends.head;
            result.Add(couple);
            continue;
        }
        bool atHead = false, atStart = false;
        ends.closest(u, atHead, atStart);
        const double d = ChainEnds::distance(atHead ? ends.headPoint : ends.tailPoint, (atStart ? start : end)->getPoint());
        if (!atHead) {
            // Joined after the tail, the unit meets it with its leading
            // vertex: walked backwards when that is its end.
            if (!tailSlot || d < tailDistance) {
                tailSlot = IGES_RepairCoalescedUnitRefHandle(new IGES_RepairCoalescedUnitRef(remaining[i], atStart ? 0 : 1));
                tailDistance = d;
            }
        } else if (!headSlot || d < headDistance) {
            // Joined before the head, with its trailing vertex.
            headSlot = IGES_RepairCoalescedUnitRefHandle(new IGES_RepairCoalescedUnitRef(remaining[i], atStart ? 1 : 0));
            headDistance = d;
        }
    }
    if (headSlot) result.Add(CoalesceCouple{headSlot, true});
    if (tailSlot) result.Add(CoalesceCouple{tailSlot, false});
    if (result.Count() > 2) Gk_ErrMgr::raise(Gk_Exception::UnsupportedOperation);
    return result;
}

void IGES_RepairCompositeCoalescedUnit::findClosestVertices(IGES_RepairCoalescedUnitHandle unit,
                                                            IGES_VertexTagHandle& chainVertex,
                                                            IGES_VertexTagHandle& unitVertex) const {
    const IGES_VertexTagHandle head = headVertex(), tail = tailVertex();
    bool atHead = false, atStart = false;
    ChainEnds(head, tail).closest(*unit, atHead, atStart);
    chainVertex = atHead ? head : tail;
    unitVertex = atStart ? unit->startVertex : unit->endVertex;
}

void IGES_RepairCompositeCoalescedUnit::compose(const CoalesceCouple& couple) {
    if (isClosed()) Gk_ErrMgr::doAssert("vandu_tplgy.m/src/iges_repairce", 583);
    if (couple.atHead) {
        const IGES_RepairCoalesceJunctionHandle j(new IGES_RepairCoalesceJunction(IGES_RepairCoalescedUnitRefHandle(), couple.unitRef));
        junctions[0]->previousRef = couple.unitRef;
        junctions.InsertAt(0, j);
    } else {
        const IGES_RepairCoalesceJunctionHandle j(new IGES_RepairCoalesceJunction(couple.unitRef, IGES_RepairCoalescedUnitRefHandle()));
        junctions[junctions.Count() - 1]->nextRef = couple.unitRef;
        junctions.Add(j);
    }
}

void IGES_RepairCompositeCoalescedUnit::close() {
    const IGES_RepairCoalesceJunctionHandle first = junctions[0], last = junctions[junctions.Count() - 1];
    const IGES_RepairCoalescedUnitRefHandle head = first->nextRef;
    first->previousRef = last->previousRef;
    last->nextRef = head;
}

KIVODynamicArray<IGES_CoedgeTagHandle> IGES_RepairCompositeCoalescedUnit::repair() {
    if (!isClosed()) Gk_ErrMgr::raise(Gk_Exception::UnsupportedOperation);
    KIVODynamicArray<IGES_CoedgeTagHandle> ring(kInitialItems);
    const int m = junctions.Count();

    if (m == 2 && junctions[0]->nextRef->unit->coedges.Count() == 1) {
        const IGES_RepairCoalescedUnitHandle unit = junctions[0]->nextRef->unit;
        const IGES_CoedgeTagHandle c = unit->coedges[0];
        const IGES_CoedgeTagHandle partner = c->getPartner();
        const IGES_EdgeTagHandle edge = c->getEdge();
        // Without a curve the lone coedge could neither close nor take a
        // vertex at the curve's end.
        IGES_CurveTag* curve = edge ? IGES_CurveTag::getTagPointer(edge->getCurve()) : nullptr;
        if (!curve || !curve->isClosed()) Gk_ErrMgr::raise(Gk_Exception::MalformedData);
        const IGES_VertexTagHandle a = junctions[0]->previousVertex(), b = junctions[0]->nextVertex();
        if (!a || !b) Gk_ErrMgr::raise(Gk_Exception::MalformedData);
        const bool alone = !partner || partner == c || (partner->getNext() == partner && partner->getPrevious() == partner);
        if (!a->getPoint().IsWithinTolerance(b->getPoint(), Gk_Def::FuzzPos + Gk_Def::FuzzPos) && alone) {
            const KIVOPoint3D p = curve->eval(curve->getDomain().low(), nullptr);
            const IGES_VertexTagHandle vertex(new IGES_VertexTag(edge, iges_genpoint3(p[0], p[1], p[2])));
            if (const IGES_VertexTagHandle start = edge->getStartVertex()) start->removeEdge(edge);
            if (const IGES_VertexTagHandle end = edge->getEndVertex()) end->removeEdge(edge);
            edge->setStartVertex(vertex);
            edge->setEndVertex(vertex);
            return unit->coedges;
        }
    }

    // Every junction's region once, and every check, before the first
    // change: a failure leaves the loop as it was read. The merges touch
    // only the vertices of their own junction, which lie in its region and
    // so in no other, so the regions stay what they were while they run.
    std::vector<IGES_RepairToleranceRegion> regions;
    regions.reserve(static_cast<size_t>(m - 1));
    for (int k = 0; k + 1 < m; ++k) regions.push_back(junctions[k]->getToleranceRegion());
    checkOverlaps(regions);
    for (int k = 0; k + 1 < m; ++k) {
        const IGES_VertexTagHandle a = junctions[k]->previousVertex(), b = junctions[k]->nextVertex();
        if (a != b && !edgesEndAt(secondSurvives(a, b) ? a : b)) Gk_ErrMgr::raise(Gk_Exception::UnknownError);
    }

    for (int k = 0; k + 1 < m; ++k) {
        IGES_VertexTagHandle a = junctions[k]->previousVertex(), b = junctions[k]->nextVertex();
        if (a != b) mergeVertex(a, b, regions[static_cast<size_t>(k)]);
        const IGES_RepairCoalescedUnitRefHandle& next = junctions[k]->nextRef;
        KIVODynamicArray<IGES_CoedgeTagHandle> coedges = next->unit->coedges;
        if (next->backwards) {
            coedges.Reverse();
            for (const IGES_CoedgeTagHandle& c : coedges) c->reverse();
        }
        for (const IGES_CoedgeTagHandle& c : coedges) ring.Add(c);
    }
    for (int i = 0; i < ring.Count(); ++i) {
        const IGES_CoedgeTagHandle& successor = ring[(i + 1) % ring.Count()];
        ring[i]->setNext(successor);
        successor->setPrev(ring[i]);
    }
    return ring;
}

void IGES_RepairCompositeCoalescedUnit::mergeVertex(IGES_VertexTagHandle& first, IGES_VertexTagHandle& second,
                                                    const IGES_RepairToleranceRegion& region) const {
    KIVODynamicArray<IGES_EdgeTagHandle> firstEdges = first->getIncidentEdges(), secondEdges = second->getIncidentEdges();
    if (secondEdges.Count() > firstEdges.Count()) {
        std::swap(first, second);
        std::swap(firstEdges, secondEdges);
    }
    first->setPoint(region.center());
    for (const IGES_EdgeTagHandle& e : secondEdges) {
        // Both ends of a closed edge move: one left behind would name a
        // vertex that no longer lists the edge.
        bool moved = false;
        if (e->getStartVertex() == second) {
            e->setStartVertex(first);
            moved = true;
        }
        if (e->getEndVertex() == second) {
            e->setEndVertex(first);
            moved = true;
        }
        if (!moved) Gk_ErrMgr::raise(Gk_Exception::UnknownError);
        second->removeEdge(e);
        first->setEdge(e);
    }
}
