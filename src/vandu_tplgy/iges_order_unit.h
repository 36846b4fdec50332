// The ordered face unit of the face orientation repair: faces of one shell
// grown from a first face across good edges (edges whose coedges run in
// opposite directions, or whose forward and reversed counts differ by at
// most one), with the edges at which it still meets faces outside it and
// those of them that were bad when they were entered. Units can take in a
// neighbour across their open edges and turn all their faces over.
//
// Every list keeps its order, with a set beside it for the membership
// tests, and the faces still to distribute and the owners of faces are
// indexed too, so a shell of thousands of faces is cut and merged in time
// near-linear in its coedges. Tags and units are compared by identity.
#pragma once

#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_refcount.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

KIVO_DECLARE_HANDLE(IGES_OrderCoalescedUnit);

// Handles in the order added, each object once: removal leaves a hole, so
// positions stay valid for a walk that resumes where it stopped; an object
// added again goes to the end.
template <class H>
class IGES_OrderedHandles {
public:
    bool Add(const H& h) {
        if (Contains(h)) return false;
        m_positions[h.get()] = static_cast<int>(m_items.size());
        m_items.push_back(h);
        ++m_count;
        return true;
    }
    bool Contains(const H& h) const { return m_positions.count(h.get()) != 0; }
    bool Remove(const H& h) {
        const auto found = m_positions.find(h.get());
        if (found == m_positions.end()) return false;
        m_items[static_cast<size_t>(found->second)] = H();
        m_positions.erase(found);
        --m_count;
        return true;
    }
    int Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // Positions 0 .. End() - 1; an empty handle at a hole.
    int End() const { return static_cast<int>(m_items.size()); }
    const H& At(int i) const { return m_items[static_cast<size_t>(i)]; }
    KIVODynamicArray<H> ToArray() const {
        KIVODynamicArray<H> out(m_count);
        for (const H& h : m_items)
            if (h) out.Add(h);
        return out;
    }

private:
    std::vector<H> m_items;
    std::unordered_map<const void*, int> m_positions;
    int m_count = 0;
};

// The faces of a shell still to be given to units, in the shell's order
// (a face listed twice stands twice): the first one, membership and the
// removal of a face's first occurrence in constant time.
class IGES_OrderFaceList {
public:
    explicit IGES_OrderFaceList(const KIVODynamicArray<IGES_FaceTagHandle>& faces);
    bool IsEmpty() const { return m_count == 0; }
    bool Contains(const IGES_FaceTagHandle& face) const;
    // The first face left; empty when none is.
    IGES_FaceTagHandle First() const;
    bool RemoveFirst(const IGES_FaceTagHandle& face);
    KIVODynamicArray<IGES_FaceTagHandle> ToArray() const;

private:
    std::vector<IGES_FaceTagHandle> m_items;
    std::unordered_map<const IGES_FaceTag*, std::deque<int>> m_positions;
    mutable int m_front = 0;
    int m_count = 0;
};

// Which unit of the repair's list holds each face, and each unit's place in
// that list: the neighbour across an open edge is found among the owners of
// the faces on the edge's partner ring, without a walk over the units.
class IGES_OrderUnitIndex {
public:
    // The units in list order, each owning its faces.
    explicit IGES_OrderUnitIndex(const KIVODynamicArray<IGES_OrderCoalescedUnitHandle>& units);
    // The faces of `from` now belong to `to`.
    void moveFaces(const IGES_OrderCoalescedUnit& from, const IGES_OrderCoalescedUnit& to);
    IGES_OrderCoalescedUnit* ownerOf(const IGES_FaceTag* face) const;
    // The unit's place in the list; -1 for a unit not listed.
    int placeOf(const IGES_OrderCoalescedUnit* unit) const;

private:
    std::unordered_map<const IGES_FaceTag*, IGES_OrderCoalescedUnit*> m_owners;
    std::unordered_map<const IGES_OrderCoalescedUnit*, int> m_places;
};

// Two units that meet across open edges: the one that found the couple,
// then its neighbour, and the first one's open edges the neighbour has open.
struct OrderCouple {
    KIVODynamicArray<IGES_EdgeTagHandle> sharedEdges;
    KIVODynamicArray<IGES_OrderCoalescedUnitHandle> units;
};

class IGES_OrderCoalescedUnit : public KIVOReferenceCount {
public:
    IGES_OrderCoalescedUnit();
    ~IGES_OrderCoalescedUnit() override;

    // Grows the unit from the faces left, each face taken removed from the
    // list. True when every open edge left is bad.
    bool seed(IGES_OrderFaceList& faces);
    bool seed(KIVODynamicArray<IGES_FaceTagHandle>& faces);
    // The face to join next: the first one left while the unit has no open
    // edge; otherwise the face across the earliest good open edge that
    // touches no bad edge of the unit. False, `face` empty, when none is.
    bool nextFace(IGES_FaceTagHandle& face, const KIVODynamicArray<IGES_FaceTagHandle>& faces) const;
    // The first face on the edge's partner ring that is still in the list;
    // coedges without loop or face are passed over.
    IGES_FaceTagHandle findFace(IGES_EdgeTagHandle edge, const KIVODynamicArray<IGES_FaceTagHandle>& faces) const;
    // Adds the face and toggles the edge of each of its coedges that has a
    // partner other than itself. "Unknown_Error" when a bad edge would close
    // inside the unit; what hasBadOrdering raises. Always true.
    bool mergeFace(IGES_FaceTagHandle face);
    // Whether the edge's forward and reversed coedges differ in number by
    // more than one; "Unsupported_Operation" when they do on an edge of more
    // than two coedges.
    bool hasBadOrdering(IGES_EdgeTagHandle edge) const;
    // One couple per unit of the list that holds an open edge of this one
    // open too, in the order the neighbours are first met; the first such
    // unit in list order for each edge. "Unknown_Error" for an open edge no
    // other unit of the list holds open. The index, when given, stands for
    // the list.
    KIVODynamicArray<OrderCouple> findNeighbours(const KIVODynamicArray<IGES_OrderCoalescedUnitHandle>& units,
                                                 const IGES_OrderUnitIndex* index = nullptr) const;
    // Takes in the couple's other unit: its open edges toggle here (judged
    // on the tags as they are now; "Unknown_Error" for one still bad that
    // closes), its faces are appended. The other unit is left unchanged.
    void mergeNeighbour(OrderCouple couple);
    // Every face's sense toggled and its loops reversed; the lists stay.
    void flipNormals();

    KIVODynamicArray<IGES_FaceTagHandle> getFaces() const { return m_faces; }
    KIVODynamicArray<IGES_EdgeTagHandle> getOpenEdges() const { return m_openEdges.ToArray(); }
    KIVODynamicArray<IGES_EdgeTagHandle> getBadEdges() const { return m_badEdges.ToArray(); }
    int getNumberOfFaces() const { return m_faces.Count(); }
    bool hasOpenEdges() const { return !m_openEdges.IsEmpty(); }
    bool isOpen(const IGES_EdgeTagHandle& edge) const { return m_openEdges.Contains(edge); }

private:
    friend class IGES_OrderUnitIndex;

    // The next face by nextFace's rule, the walk of the open edges resumed
    // at `cursor`: an edge seed passed over stays passed over while the
    // unit grows (it stays bad, its face stays taken or rejected), so each
    // open edge is looked at about once per seed.
    bool nextFace(IGES_FaceTagHandle& face, const IGES_OrderFaceList& faces, int& cursor) const;
    template <class Faces>
    IGES_FaceTagHandle faceAcross(const IGES_EdgeTagHandle& edge, const Faces& faces) const;
    // Toggles one open edge: entered (and marked bad when bad), or taken
    // out when good; "Unknown_Error" when it is open and bad.
    void toggle(const IGES_EdgeTagHandle& edge);

    KIVODynamicArray<IGES_FaceTagHandle> m_faces;
    std::unordered_set<const IGES_FaceTag*> m_faceSet;
    IGES_OrderedHandles<IGES_EdgeTagHandle> m_openEdges;
    IGES_OrderedHandles<IGES_EdgeTagHandle> m_badEdges;
};
