// The composite chain of the loop sequence repair: coalesced units strung
// together through junctions, grown at its head and its tail from the units
// the neighbour search finds, closed into a ring and then repaired: the two
// vertex tags that meet at each junction merged into one, the units walked
// backwards turned end for end, and every coedge linked into one ring.
//
// An open chain of units u1 .. un holds n + 1 junctions: (none, u1),
// (u1, u2), .., (un, none), each written (previous, next). Closing it makes
// the first junction (un, u1) and the last (un, u1) too.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_tplgy/iges_repair_units.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_RepairCompositeCoalescedUnit {
public:
    // A chain of the one unit, walked forwards.
    explicit IGES_RepairCompositeCoalescedUnit(const IGES_RepairCoalescedUnitHandle& first);

    // The leading vertex of the first junction's next reference and the
    // trailing vertex of the last junction's previous reference.
    IGES_VertexTagHandle headVertex() const;
    IGES_VertexTagHandle tailVertex() const;
    // The first junction has both references.
    bool isClosed() const;

    // The head vertex when it is the other unit's start or end vertex, else
    // the tail vertex when it is, else an empty handle.
    IGES_VertexTagHandle findSharedVertex(const IGES_RepairCoalescedUnitHandle& other) const;
    // The units to join next, in this order: every unit that shares a chain
    // end (in the order of `remaining`), then the nearest unshared unit at
    // the head, then the nearest at the tail; each walked so that it meets
    // the chain. Empty for a closed chain. "Unknown_Error" for a unit that
    // closes; "Unsupported_Operation" for more than two couples.
    KIVODynamicArray<CoalesceCouple> findNeighbours(const KIVODynamicArray<IGES_RepairCoalescedUnitHandle>& remaining) const;
    // The chain end and the unit vertex that lie nearest each other; ties go
    // to the unit's end vertex and to the tail.
    void findClosestVertices(IGES_RepairCoalescedUnitHandle unit, IGES_VertexTagHandle& chainVertex,
                             IGES_VertexTagHandle& unitVertex) const;
    // Joins the couple's unit before the head or after the tail, whatever it
    // is; a closed chain reports an assertion and joins it all the same.
    void compose(const CoalesceCouple& couple);
    // The tail unit meets the head unit: the first junction takes the last
    // one's previous reference, the last the first one's next reference.
    void close();

    // The loop's coedges in their new order, linked as a ring, from a closed
    // chain. Every failure is found before anything changes:
    // "Unsupported_Operation" for an open chain and for two junction regions
    // that come within FuzzPos of each other; "Malformed_Data" for a lone
    // coedge whose edge has no closed curve and from the regions;
    // "Unknown_Error" when an edge listed on a vertex to be absorbed does
    // not end at it. A lone coedge on a closed curve whose ends lie apart,
    // without a partner in a loop of its own, gets one new vertex at both
    // ends of its edge instead, and its links stay.
    KIVODynamicArray<IGES_CoedgeTagHandle> repair();

    // Keeps the vertex with more incident edges (the first on equal counts)
    // at the region's centre and moves every edge end of the other to it;
    // the caller's handles come back as (survivor, absorbed). "Unknown_Error"
    // when an edge of the absorbed vertex has neither end at it.
    void mergeVertex(IGES_VertexTagHandle& first, IGES_VertexTagHandle& second,
                     const IGES_RepairToleranceRegion& region) const;

    KIVODynamicArray<IGES_RepairCoalesceJunctionHandle> junctions;
};
