// What the coedge repair stands on: the coalesced unit (a run of coedges of
// one loop in which each coedge starts at the very vertex tag where the one
// before it ends), a reference to a unit with the direction a chain walks
// it, the junction where two walked units meet with its tolerance region,
// and the couple that names a unit to join a chain.
//
// Tags are compared by identity (handle equality), never by coordinates.
// The repair classes raise kernel errors through Gk_ErrMgr::raise and catch
// nothing; only the two operations of the repair driver catch.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_point.h"
#include "kivo/base/kivo_refcount.h"
#include "kivo/kernel/gk_surface_defs.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

KIVO_DECLARE_HANDLE(IGES_RepairCoalescedUnit);
KIVO_DECLARE_HANDLE(IGES_RepairCoalescedUnitRef);
KIVO_DECLARE_HANDLE(IGES_RepairCoalesceJunction);

class IGES_RepairCoalescedUnit : public KIVOReferenceCount {
public:
    // No coedges, no vertices.
    IGES_RepairCoalescedUnit();
    ~IGES_RepairCoalescedUnit() override;

    // Takes the longest run of the work list from `next` on in which each
    // coedge starts where the one before it ended (the first always), and
    // moves `next` past it. The work list itself is not changed, so taking
    // runs off its front costs nothing per run. True when the unit holds
    // coedges.
    bool seed(const KIVODynamicArray<IGES_CoedgeTagHandle>& work, int& next);
    // The run comes back to the vertex tag it started at.
    bool closes() const { return startVertex == endVertex; }

    // In the loop's order. Declared so that the vertices go before them.
    KIVODynamicArray<IGES_CoedgeTagHandle> coedges;
    // The first coedge's start and the last coedge's end; empty until the
    // first coedge joins.
    IGES_VertexTagHandle startVertex;
    IGES_VertexTagHandle endVertex;
};

// A unit as a chain walks it: forwards from its start vertex, or backwards
// from its end vertex with its coedges in reverse order, each reversed.
class IGES_RepairCoalescedUnitRef : public KIVOReferenceCount {
public:
    IGES_RepairCoalescedUnitRef(const IGES_RepairCoalescedUnitHandle& unit, int backwards)
        : unit(unit), backwards(backwards) {}
    ~IGES_RepairCoalescedUnitRef() override;

    // Where the walk enters the unit and where it leaves it.
    IGES_VertexTagHandle leadingVertex() const { return backwards ? unit->endVertex : unit->startVertex; }
    IGES_VertexTagHandle trailingVertex() const { return backwards ? unit->startVertex : unit->endVertex; }

    IGES_RepairCoalescedUnitHandle unit;
    int backwards;
};

// The sphere around the two vertices that meet at a junction.
class IGES_RepairToleranceRegion {
public:
    IGES_RepairToleranceRegion(const KIVOPoint3D& center, double radius)
        : m_sphere(center, KIVOPoint3D(radius, 0, 0), KIVOPoint3D(0, radius, 0), KIVOPoint3D(0, 0, radius)) {}
    const KIVOPoint3D& center() const { return m_sphere.center(); }
    double radius() const { return m_sphere.firstAxis().x(); }
    const Gk_Ellipsoid3Def& ellipsoid() const { return m_sphere; }

private:
    Gk_Ellipsoid3Def m_sphere;
};

// Where the walk of one unit ends and that of the next begins. An open
// chain's first junction has no previous reference, its last no next one.
class IGES_RepairCoalesceJunction : public KIVOReferenceCount {
public:
    IGES_RepairCoalesceJunction(const IGES_RepairCoalescedUnitRefHandle& previousRef,
                                const IGES_RepairCoalescedUnitRefHandle& nextRef)
        : previousRef(previousRef), nextRef(nextRef) {}
    ~IGES_RepairCoalesceJunction() override;

    // The trailing vertex of the previous reference and the leading vertex
    // of the next; empty where the reference is.
    IGES_VertexTagHandle previousVertex() const;
    IGES_VertexTagHandle nextVertex() const;

    // The sphere of radius 2 x FuzzPos around the one vertex of an open end;
    // otherwise centred at the vertices' positions weighted by their counts
    // of incident edges, its radius the farther vertex's distance plus
    // 2 x FuzzPos. "Malformed_Data" when a vertex has no incident edge, and
    // when a reference names a unit without that vertex.
    IGES_RepairToleranceRegion getToleranceRegion() const;

    // Declared so that the next reference goes first.
    IGES_RepairCoalescedUnitRefHandle previousRef;
    IGES_RepairCoalescedUnitRefHandle nextRef;
};

// One unit to join a chain, walked so that the chain goes on through it,
// before the chain's head or after its tail.
struct CoalesceCouple {
    IGES_RepairCoalescedUnitRefHandle unitRef;
    bool atHead = false;
};
