/*
 * Grows units of faces across shared edges, then pairs and merges units along the edges they still
 * hold open. Seeding takes faces from a shrinking list and toggles each partnered edge, so an edge
 * is open while the unit holds an odd number of its coedges. Edges whose coedge senses do not
 * balance are also kept as bad, and seeding does not cross them. Merging two units toggles one's
 * open edges into the other. It does not touch the owner index, so an index kept across merges
 * must be told through moveFaces.
 */
#include "vandu_tplgy/iges_order_unit.h"

#include <climits>
#include <memory>

#include "kivo/base/gk_errmgr.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"

namespace {

constexpr int kInitialItems = 10;

// The array form searches the whole list while the face-list form looks up a map; the overloads
// let one template serve both.
bool listed(const KIVODynamicArray<IGES_FaceTagHandle>& faces, const IGES_FaceTagHandle& face) {
    return faces.Find(face) >= 0;
}
bool listed(const IGES_OrderFaceList& faces, const IGES_FaceTagHandle& face) { return faces.Contains(face); }

// The face of the coedge's loop; empty without loop or face.
IGES_FaceTagHandle faceOf(const IGES_CoedgeTagHandle& coedge) {
    const IGES_LoopTagHandle loop = coedge ? coedge->getLoop() : IGES_LoopTagHandle();
    return loop ? loop->getFace() : IGES_FaceTagHandle();
}

// The first face on the edge's partner ring that is still listed; coedges
// without loop or face are passed over.
template <class Faces>
IGES_FaceTagHandle firstListedFace(const IGES_EdgeTagHandle& edge, const Faces& faces) {
    if (!edge) return IGES_FaceTagHandle();
    for (const IGES_CoedgeTagHandle& c : edge->getCoedges()) {
        const IGES_FaceTagHandle face = faceOf(c);
        if (face && listed(faces, face)) return face;
    }
    return IGES_FaceTagHandle();
}

}  // namespace

// ---- The faces left ----

IGES_OrderFaceList::IGES_OrderFaceList(const KIVODynamicArray<IGES_FaceTagHandle>& faces) {
    // Removal empties a slot instead of erasing it, so the recorded positions stay valid. For
    // faces A, B, A the positions of A are 0 and 2; removing A once empties slot 0, First then
    // gives B, and A is still contained through slot 2.
    m_items.reserve(static_cast<size_t>(faces.Count()));
    for (const IGES_FaceTagHandle& face : faces) {
        if (!face) continue;
        m_positions[face.get()].push_back(static_cast<int>(m_items.size()));
        m_items.push_back(face);
        ++m_count;
    }
}

bool IGES_OrderFaceList::Contains(const IGES_FaceTagHandle& face) const {
    const auto found = m_positions.find(face.get());
    return found != m_positions.end() && !found->second.empty();
}

// Slots are never refilled, so the front mark only moves forward and all calls together pass over
// each emptied slot once.
IGES_FaceTagHandle IGES_OrderFaceList::First() const {
    while (m_front < static_cast<int>(m_items.size()) && !m_items[static_cast<size_t>(m_front)]) ++m_front;
    return m_front < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(m_front)] : IGES_FaceTagHandle();
}

bool IGES_OrderFaceList::RemoveFirst(const IGES_FaceTagHandle& face) {
    const auto found = m_positions.find(face.get());
    if (found == m_positions.end() || found->second.empty()) return false;
    m_items[static_cast<size_t>(found->second.front())] = IGES_FaceTagHandle();
    found->second.pop_front();
    --m_count;
    return true;
}

KIVODynamicArray<IGES_FaceTagHandle> IGES_OrderFaceList::ToArray() const {
    KIVODynamicArray<IGES_FaceTagHandle> out(m_count);
    for (const IGES_FaceTagHandle& face : m_items)
        if (face) out.Add(face);
    return out;
}

// ---- The owners of faces ----

IGES_OrderUnitIndex::IGES_OrderUnitIndex(const KIVODynamicArray<IGES_OrderCoalescedUnitHandle>& units) {
    for (int i = 0; i < units.Count(); ++i) {
        IGES_OrderCoalescedUnit* unit = units[i].get();
        // Units are held here as plain pointers, so they must outlive the index. A unit listed
        // twice keeps its earlier place, and places are not renumbered after a merge.
        m_places.emplace(unit, i);
        // A face in two listed units belongs to the earlier.
        for (const IGES_FaceTagHandle& face : unit->m_faces) m_owners.emplace(face.get(), unit);
    }
}

// Assignment replaces the former owner, where the constructor keeps the first. Once its faces have
// moved, the absorbed unit owns none and can no longer come up as a neighbour.
void IGES_OrderUnitIndex::moveFaces(const IGES_OrderCoalescedUnit& from, const IGES_OrderCoalescedUnit& to) {
    for (const IGES_FaceTagHandle& face : from.m_faces) m_owners[face.get()] = const_cast<IGES_OrderCoalescedUnit*>(&to);
}

IGES_OrderCoalescedUnit* IGES_OrderUnitIndex::ownerOf(const IGES_FaceTag* face) const {
    const auto found = m_owners.find(face);
    return found == m_owners.end() ? nullptr : found->second;
}

int IGES_OrderUnitIndex::placeOf(const IGES_OrderCoalescedUnit* unit) const {
    const auto found = m_places.find(unit);
    return found == m_places.end() ? -1 : found->second;
}

// ---- The unit ----

IGES_OrderCoalescedUnit::IGES_OrderCoalescedUnit() : m_faces(kInitialItems) {}

IGES_OrderCoalescedUnit::~IGES_OrderCoalescedUnit() = default;

// Each round removes one entry, even for a face already merged, so the loop ends. Faces that
// cannot be reached stay in the list for another unit.
bool IGES_OrderCoalescedUnit::seed(IGES_OrderFaceList& faces) {
    int cursor = 0;
    while (!faces.IsEmpty()) {
        IGES_FaceTagHandle face;
        if (!nextFace(face, faces, cursor)) break;
        mergeFace(face);
        faces.RemoveFirst(face);
    }
    // Bad edges are a subset of the open ones, so equal counts mean that only bad edges are left
    // open; a closed unit gives 0 and 0 and also returns true.
    return !m_faces.IsEmpty() && m_openEdges.Count() == m_badEdges.Count();
}

bool IGES_OrderCoalescedUnit::seed(KIVODynamicArray<IGES_FaceTagHandle>& faces) {
    IGES_OrderFaceList left(faces);
    const bool allBad = seed(left);
    // Written back only after seeding ends, so an exception leaves the caller's array as it was.
    faces = left.ToArray();
    return allBad;
}

template <class Faces>
IGES_FaceTagHandle IGES_OrderCoalescedUnit::faceAcross(const IGES_EdgeTagHandle& edge, const Faces& faces) const {
    // A bad edge is not crossed, and a candidate touching any bad edge of this unit is refused,
    // because merging it would toggle that edge a second time and raise. Only the first listed
    // face on the ring is considered.
    if (m_badEdges.Contains(edge)) return IGES_FaceTagHandle();
    const IGES_FaceTagHandle candidate = firstListedFace(edge, faces);
    if (!candidate) return candidate;
    for (const IGES_LoopTagHandle& loop : candidate->getLoops())
        for (const IGES_CoedgeTagHandle& c : loop->getCoedges())
            if (const IGES_EdgeTagHandle e = c->getEdge())
                if (m_badEdges.Contains(e)) return IGES_FaceTagHandle();
    return candidate;
}

bool IGES_OrderCoalescedUnit::nextFace(IGES_FaceTagHandle& face, const KIVODynamicArray<IGES_FaceTagHandle>& faces) const {
    if (m_faces.IsEmpty() || m_openEdges.IsEmpty()) {
        // Never asked with an empty list by seed; sound if it is.
        if (faces.IsEmpty()) return false;
        face = faces[0];
        return true;
    }
    face = IGES_FaceTagHandle();
    for (int i = 0; i < m_openEdges.End() && !face; ++i)
        if (const IGES_EdgeTagHandle& edge = m_openEdges.At(i)) face = faceAcross(edge, faces);
    return static_cast<bool>(face);
}

bool IGES_OrderCoalescedUnit::nextFace(IGES_FaceTagHandle& face, const IGES_OrderFaceList& faces, int& cursor) const {
    // With nothing open, growth restarts from the first face left, so one unit can hold several
    // separate closed groups of faces.
    if (m_faces.IsEmpty() || m_openEdges.IsEmpty()) {
        face = faces.First();
        return static_cast<bool>(face);
    }
    face = IGES_FaceTagHandle();
    // The cursor stays on an edge that gave a face, since its ring may offer another, and moves on
    // only when the edge gives none. Edges already passed are not asked again during this seeding.
    for (; cursor < m_openEdges.End(); ++cursor)
        if (const IGES_EdgeTagHandle& edge = m_openEdges.At(cursor))
            if ((face = faceAcross(edge, faces))) return true;
    return false;
}

IGES_FaceTagHandle IGES_OrderCoalescedUnit::findFace(IGES_EdgeTagHandle edge,
                                                     const KIVODynamicArray<IGES_FaceTagHandle>& faces) const {
    return firstListedFace(edge, faces);
}

bool IGES_OrderCoalescedUnit::mergeFace(IGES_FaceTagHandle face) {
    // A face merged twice would toggle its edges back, so a repeat changes nothing and still
    // reports success.
    if (!m_faceSet.insert(face.get()).second) return true;
    m_faces.Add(face);
    for (const IGES_LoopTagHandle& loop : face->getLoops())
        for (const IGES_CoedgeTagHandle& c : loop->getCoedges()) {
            const IGES_CoedgeTagHandle partner = c->getPartner();
            // A coedge without a partner, or partnered with itself, has no face to reach across
            // it, so its edge is not opened.
            if (!partner || partner == c) continue;
            if (const IGES_EdgeTagHandle edge = c->getEdge()) toggle(edge);
        }
    return true;
}

void IGES_OrderCoalescedUnit::toggle(const IGES_EdgeTagHandle& edge) {
    // Senses are counted afresh on each toggle: an edge once noted as bad that now balances leaves
    // both sets, while one still bad on its second toggle raises.
    const bool bad = hasBadOrdering(edge);
    if (!m_openEdges.Contains(edge)) {
        m_openEdges.Add(edge);
        if (bad) m_badEdges.Add(edge);
    } else if (bad) {
        Gk_ErrMgr::raise(Gk_Exception::UnknownError);
    } else {
        m_openEdges.Remove(edge);
        m_badEdges.Remove(edge);
    }
}

bool IGES_OrderCoalescedUnit::hasBadOrdering(IGES_EdgeTagHandle edge) const {
    if (!edge) return false;
    const KIVODynamicArray<IGES_CoedgeTagHandle> ring = edge->getCoedges();
    int forward = 0;
    for (const IGES_CoedgeTagHandle& c : ring)
        if (c->isForward()) ++forward;
    const int reversed = ring.Count() - forward;
    // Two coedges, both forward, differ by 2 and are bad; one each way differs by 0. Three coedges
    // split 2 to 1 pass, but 3 to 0 is bad and raises, since a bad ring of more than two is not
    // supported.
    const bool bad = forward - reversed > 1 || reversed - forward > 1;
    if (bad && ring.Count() > 2) Gk_ErrMgr::raise(Gk_Exception::UnsupportedOperation);
    return bad;
}

KIVODynamicArray<OrderCouple> IGES_OrderCoalescedUnit::findNeighbours(
    const KIVODynamicArray<IGES_OrderCoalescedUnitHandle>& units, const IGES_OrderUnitIndex* index) const {
    KIVODynamicArray<OrderCouple> result(kInitialItems);
    if (m_faces.IsEmpty() || m_openEdges.IsEmpty()) return result;
    std::unique_ptr<IGES_OrderUnitIndex> own;
    // When an index is passed, the unit list is not read, so the index must already reflect
    // earlier merges.
    if (!index) {
        own.reset(new IGES_OrderUnitIndex(units));
        index = own.get();
    }
    // A unit that holds an edge open owns a face with a coedge on it, so
    // the owners of the faces on the ring are the only candidates.
    std::unordered_map<const IGES_OrderCoalescedUnit*, int> coupleOf;
    for (int i = 0; i < m_openEdges.End(); ++i) {
        const IGES_EdgeTagHandle& edge = m_openEdges.At(i);
        if (!edge) continue;
        IGES_OrderCoalescedUnit* neighbour = nullptr;
        int place = INT_MAX;
        for (const IGES_CoedgeTagHandle& c : edge->getCoedges()) {
            const IGES_FaceTagHandle face = faceOf(c);
            IGES_OrderCoalescedUnit* owner = face ? index->ownerOf(face.get()) : nullptr;
            // An owner that holds two of an edge's four coedges has closed it again and is no
            // neighbour there. Among the rest the earliest listed unit wins, whatever the ring
            // order.
            if (!owner || owner == this || !owner->isOpen(edge)) continue;
            const int at = index->placeOf(owner);
            if (at >= 0 && at < place) {
                neighbour = owner;
                place = at;
            }
        }
        // Every open edge must be held open by some other indexed unit; one without such a unit
        // ends the search with an exception.
        if (!neighbour) Gk_ErrMgr::raise(Gk_Exception::UnknownError);
        const auto found = coupleOf.find(neighbour);
        if (found != coupleOf.end()) {
            result[found->second].sharedEdges.Add(edge);
            continue;
        }
        OrderCouple couple;
        couple.sharedEdges.Add(edge);
        // The couple takes a counted handle to this unit, so the unit must already be held by one.
        couple.units.Add(IGES_OrderCoalescedUnitHandle(const_cast<IGES_OrderCoalescedUnit*>(this)));
        couple.units.Add(IGES_OrderCoalescedUnitHandle(neighbour));
        coupleOf.emplace(neighbour, result.Count());
        result.Add(couple);
    }
    return result;
}

void IGES_OrderCoalescedUnit::mergeNeighbour(OrderCouple couple) {
    if (couple.units.Count() < 2) return;
    const IGES_OrderCoalescedUnitHandle other = couple.units[0].get() == this ? couple.units[1] : couple.units[0];
    if (other.get() == this) return;
    // Shared open edges close and the others are taken over: open edges a, b here and b, c there
    // leave a, c. All of the other unit's open edges are toggled, not just the couple's shared
    // ones, and that unit keeps its own lists.
    for (const IGES_EdgeTagHandle& edge : other->m_openEdges.ToArray()) toggle(edge);
    for (const IGES_FaceTagHandle& face : other->m_faces) {
        // Added without a repeat check, so the two units must have no face in common.
        m_faces.Add(face);
        m_faceSet.insert(face.get());
    }
}

// Sense and loops turn together so that each loop keeps its direction about the new normal. The
// open and bad sets are not recounted here; a later toggle reads the new senses.
void IGES_OrderCoalescedUnit::flipNormals() {
    for (const IGES_FaceTagHandle& face : m_faces) {
        face->setSense(!face->isForward());
        for (const IGES_LoopTagHandle& loop : face->getLoops()) loop->reverse();
    }
}
