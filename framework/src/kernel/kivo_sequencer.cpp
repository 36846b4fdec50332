/*
 * Sorts loose curves into chains whose neighbouring ends meet within a tolerance, reversing curves
 * where that makes them fit. order() does the work once: it evaluates the ends, builds a grid for
 * larger inputs, grows chains greedily and measures the gap. Entries keep the input numbering,
 * m_order lists entry numbers per chain, and m_chains holds copies of the ends for callers.
 * Flipping an entry in a finished chain therefore has to be followed by refresh. getFlatSeq and
 * resetCrvDir still change directions after the ordering.
 */
#include "kivo/kernel/kivo_sequencer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_hash.h"

Link::~Link() = default;
KIVOSequenceBaseCurve::~KIVOSequenceBaseCurve() = default;

namespace {

// Up to this many curves every unused curve is a candidate.
constexpr int kGridThreshold = 64;

KIVOPoint3D toPoint3(const KIVOPoint& p) { return KIVOPoint3D(p.coord(0), p.coord(1), p.coord(2)); }
KIVOPoint2D toPoint2(const KIVOPoint3D& p) { return KIVOPoint2D(p.x(), p.y()); }

}  // namespace

// ------------------------------------------------------------------ chains

double crvChain::getLinklength(int k) const {
    // Measures the gap in front of member k. For k = 0 it wraps round to the last member's end, so
    // a lone curve yields the distance between its own ends. An index out of range gives −1.
    const int n = size();
    if (k < 0 || k >= n) return -1.0;
    const Member& prev = m_members[static_cast<size_t>(k == 0 ? n - 1 : k - 1)];
    return prev.end.Distance(m_members[static_cast<size_t>(k)].start);
}

KIVOSequenceBaseCurveHandle crvChain::getLinkCurve(int k) const {
    return k >= 0 && k < size() ? m_members[static_cast<size_t>(k)].curve : KIVOSequenceBaseCurveHandle();
}

KIVOPoint3D crvChain::startPoint3() const { return m_members.empty() ? KIVOPoint3D() : m_members.front().start; }
KIVOPoint3D crvChain::endPoint3() const { return m_members.empty() ? KIVOPoint3D() : m_members.back().end; }
KIVOPoint2D crvChain::startPt() const { return toPoint2(startPoint3()); }
KIVOPoint2D crvChain::endPt() const { return toPoint2(endPoint3()); }

KIVODynamicArray<KIVOSequenceBaseCurveHandle> crvChain::curves() const {
    KIVODynamicArray<KIVOSequenceBaseCurveHandle> out(size());
    for (const Member& m : m_members) out.Add(m.curve);
    return out;
}

// ---------------------------------------------------------- end-point grid

// The two ends of every curve in a uniform grid of cubes at least as wide as
// the tolerance, so the ends within the tolerance of a point lie in the 27
// cubes around it. The cube width is the median chord of the curves (ends
// of a chain lie about a chord apart), never below the tolerance.
class KIVOCurveSequencer::EndGrid {
public:
    EndGrid(const std::vector<Entry>& entries, double tol) {
        const size_t n = entries.size();
        std::vector<double> chords;
        chords.reserve(n);
        bool any = false;
        KIVOPoint3D lo, hi;
        for (const Entry& e : entries) {
            for (const KIVOPoint3D* p : {&e.start, &e.end}) {
                // A non-finite end would spoil the bounds; add leaves it out of the grid as well.
                if (!p->isFinite()) continue;
                for (int a = 0; a < 3; ++a) {
                    lo[a] = any ? std::min(lo[a], (*p)[a]) : (*p)[a];
                    hi[a] = any ? std::max(hi[a], (*p)[a]) : (*p)[a];
                }
                any = true;
            }
            // Closed and point-like curves have no useful chord and would drag the median towards
            // zero.
            double c = e.start.Distance(e.end);
            if (c > 0.0 && std::isfinite(c)) chords.push_back(c);
        }
        m_origin = lo;
        double width = tol;
        if (!chords.empty()) {
            // Picks the upper median without a full sort: of the chords 1, 2, 3 and 10 it takes
            // index 2, the chord 3.
            std::nth_element(chords.begin(), chords.begin() + static_cast<long>(chords.size() / 2), chords.end());
            width = std::max(width, chords[chords.size() / 2]);
        }
        // Reached for example with a zero tolerance and no usable chord. The cubes are then sized
        // from the extent of the ends, or 1 if that is zero too, because keyOf divides by the
        // width.
        if (!(width > 0.0) || !std::isfinite(width)) {
            double diag = (hi - lo).Length();
            width = diag > 0.0 && std::isfinite(diag) ? diag / static_cast<double>(n) : 1.0;
        }
        m_width = width;
        m_cellOf.assign(n, {-1, -1});
        for (size_t i = 0; i < n; ++i) {
            m_cellOf[i][0] = add(entries[i].start, static_cast<int>(i));
            m_cellOf[i][1] = add(entries[i].end, static_cast<int>(i));
        }
    }

    // Calls f with the curves that have an end in the cubes around p (a
    // curve may come twice).
    template <class F>
    void forEachNear(const KIVOPoint3D& p, F f) const {
        Key k;
        if (!keyOf(p, k)) return;
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                for (long long dz = -1; dz <= 1; ++dz) {
                    const int* b = m_cells.Get(Key{k.x + dx, k.y + dy, k.z + dz});
                    if (!b) continue;
                    // This walks the live bucket, so f must not add or remove curves. grow removes
                    // a curve only after nearest has returned.
                    for (int i : m_buckets[static_cast<size_t>(*b)]) f(i);
                }
    }

    // Takes a used curve's ends out.
    void remove(int curve) {
        // A curve with both ends in one cube is listed there twice, and each pass drops one entry.
        // The buckets store only curve numbers, so a preceding flip does not matter. Setting the
        // cell to −1 makes a repeated call harmless.
        for (int& cell : m_cellOf[static_cast<size_t>(curve)]) {
            if (cell < 0) continue;
            std::vector<int>& b = m_buckets[static_cast<size_t>(cell)];
            auto it = std::find(b.begin(), b.end(), curve);
            if (it != b.end()) {
                *it = b.back();
                // Filling the hole from the back is cheap but changes the bucket's order; consider
                // breaks ties by number, so the choice does not depend on it.
                b.pop_back();
            }
            cell = -1;
        }
    }

private:
    struct Key {
        long long x, y, z;
        bool operator==(const Key& o) const noexcept { return x == o.x && y == o.y && z == o.z; }
        friend int kivoHashValue(const Key& k) noexcept {
            uint64_t h = 1469598103934665603ull;
            for (long long v : {k.x, k.y, k.z}) h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull;
            return kivoHashMix(static_cast<uint32_t>(h ^ (h >> 32)));
        }
    };

    // Far-out coordinates share the outermost cubes: slower, still correct.
    bool keyOf(const KIVOPoint3D& p, Key& k) const {
        if (!p.isFinite()) return false;
        long long c[3];
        for (int a = 0; a < 3; ++a) {
            // The clamp keeps the cast to long long, and the steps of one cube in forEachNear,
            // within range. floor rather than truncation keeps cubes equally wide below zero: −0.2
            // falls in cube −1, not 0.
            double q = std::clamp((p[a] - m_origin[a]) / m_width, -1e15, 1e15);
            c[a] = static_cast<long long>(std::floor(q));
        }
        k = Key{c[0], c[1], c[2]};
        return true;
    }

    int add(const KIVOPoint3D& p, int curve) {
        Key k;
        if (!keyOf(p, k)) return -1;
        int* b = m_cells.Get(k);
        int bucket;
        if (b) {
            bucket = *b;
        } else {
            // The map stores a bucket number rather than an address, since m_buckets may move its
            // elements as it grows.
            bucket = static_cast<int>(m_buckets.size());
            m_buckets.emplace_back();
            m_cells.Add(k, bucket);
        }
        m_buckets[static_cast<size_t>(bucket)].push_back(curve);
        return bucket;
    }

    // Lower corner of the box around all finite ends; cube 0 starts here on each axis.
    KIVOPoint3D m_origin;
    double m_width = 1.0;
    KIVOHashMap<Key, int> m_cells{kivoHashSlotsFor(64)};
    std::vector<std::vector<int>> m_buckets;
    // Buckets of each curve's start and end, or −1 for an end that is not in the grid.
    std::vector<std::array<int, 2>> m_cellOf;
};

// --------------------------------------------------------------- sequencer

KIVOCurveSequencer::KIVOCurveSequencer(const KIVODynamicArray<KIVOSequenceBaseCurveHandle>& curves, double tol)
    : m_tol(tol >= 0.0 && std::isfinite(tol) ? tol : 0.0) {
    // Entry i stays input curve i throughout. A negative, infinite or NaN tolerance has become 0,
    // so only coinciding ends join. No curve is evaluated before order() runs.
    m_entries.resize(static_cast<size_t>(curves.Count()));
    for (int i = 0; i < curves.Count(); ++i) m_entries[static_cast<size_t>(i)].curve = curves[i];
}

KIVOCurveSequencer::~KIVOCurveSequencer() {
    // The entries own the links obtained in collectEnds.
    for (Entry& e : m_entries) delete e.link;
}

namespace {

void setLinkEnds(Link* link, const KIVOPoint3D& start, const KIVOPoint3D& end) {
    // Copies the ends into whichever link type the curve supplied. A null link matches neither
    // cast and is ignored.
    if (auto* l3 = dynamic_cast<Link3D*>(link)) {
        l3->startPoint = start;
        l3->endPoint = end;
    } else if (auto* l2 = dynamic_cast<Link2D*>(link)) {
        l2->startPoint = toPoint2(start);
        l2->endPoint = toPoint2(end);
    }
}

}  // namespace

bool KIVOCurveSequencer::collectEnds() {
    for (Entry& e : m_entries) {
        if (!e.curve.IsValid()) return false;
        // Stored in the entry before anything can fail, so the destructor frees the link even
        // after an early return.
        e.link = e.curve->initializeCurveSequencer();
        Gk_Domain d = e.curve->getDomain();
        // The evaluated points belong to the caller, hence the owning pointers.
        std::unique_ptr<KIVOPoint> a(e.curve->evaluate(d.low()));
        std::unique_ptr<KIVOPoint> b(e.curve->evaluate(d.high()));
        if (!a || !b) return false;
        e.start = toPoint3(*a);
        e.end = toPoint3(*b);
        setLinkEnds(e.link, e.start, e.end);
    }
    return true;
}

int KIVOCurveSequencer::order() {
    // Later calls return the first result, including a failure. That is −1 with an infinite gap
    // and no chains, while an empty input gives 0 with a zero gap.
    if (m_ordered) return m_result;
    m_ordered = true;
    if (m_entries.empty()) {
        m_gap = 0.0;
        return m_result = 0;
    }
    if (!collectEnds()) {
        m_gap = Gk_Def::Infinity;
        return m_result = -1;
    }
    std::unique_ptr<EndGrid> grid;
    // 64 curves are still scanned one by one; the grid starts at 65.
    if (m_entries.size() > static_cast<size_t>(kGridThreshold)) grid = std::make_unique<EndGrid>(m_entries, m_tol);
    grow(grid.get());
    computeGap();
    return m_result = numChains();
}

void KIVOCurveSequencer::flip(int i) {
    Entry& e = m_entries[static_cast<size_t>(i)];
    // Reverses the curve object itself, then brings the stored ends, the flag and the link in line
    // with it. Chain copies are not updated here.
    e.curve->reverse();
    std::swap(e.start, e.end);
    e.reversed = !e.reversed;
    setLinkEnds(e.link, e.start, e.end);
}

// A single curve ends a chain when its ends meet and it is not a point.
bool KIVOCurveSequencer::closesAlone(int i) const {
    const Entry& e = m_entries[static_cast<size_t>(i)];
    if (!(e.start.Distance(e.end) <= m_tol)) return false;
    Gk_Domain d = e.curve->getDomain();
    // The middle point tells a loop from a curve that has shrunk to a point: on a circle it lies a
    // diameter away from the start, on a point curve it coincides with it.
    std::unique_ptr<KIVOPoint> mid(e.curve->evaluate(0.5 * (d.low() + d.high())));
    return mid && toPoint3(*mid).Distance(e.start) > m_tol;
}

void KIVOCurveSequencer::consider(int i, const KIVOPoint3D& at, bool atChainEnd, Candidate& best) {
    ++m_examined;
    const Entry& e = m_entries[static_cast<size_t>(i)];
    // At the chain's end a curve fits as it stands when its start is near;
    // at the chain's start when its end is near.
    const double keep = (atChainEnd ? e.start : e.end).Distance(at);
    const double turn = (atChainEnd ? e.end : e.start).Distance(at);
    for (bool reverse : {false, true}) {
        double d = reverse ? turn : keep;
        // Written as a negated test so that a NaN distance is no match.
        if (!(d <= m_tol)) continue;
        // Smaller distance wins, then the lower number, then the unreversed direction. This makes
        // the result independent of the visiting order, so grid and full scan agree, and a curve
        // the grid reports twice changes nothing.
        bool better = best.index < 0 || d < best.distance ||
                      (d == best.distance && (i < best.index || (i == best.index && !reverse && best.reverse)));
        if (better) best = Candidate{i, reverse, d};
    }
}

KIVOCurveSequencer::Candidate KIVOCurveSequencer::nearest(const KIVOPoint3D& at, bool atChainEnd, EndGrid* grid) {
    Candidate best;
    if (!at.isFinite()) return best;
    if (grid) {
        grid->forEachNear(at, [&](int i) {
            if (!m_entries[static_cast<size_t>(i)].used) consider(i, at, atChainEnd, best);
        });
    } else {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (!m_entries[i].used) consider(static_cast<int>(i), at, atChainEnd, best);
    }
    return best;
}

void KIVOCurveSequencer::grow(EndGrid* grid) {
    auto take = [&](int i) {
        m_entries[static_cast<size_t>(i)].used = true;
        if (grid) grid->remove(i);
    };
    // Curves on a line running 0→1, 2→1 and −1→0 show the course. The first is the seed, the
    // second is flipped and appended, nothing fits at 2, and the third goes to the front. The
    // chain is third, first, second.
    const int n = static_cast<int>(m_entries.size());
    for (int first = 0; first < n; ++first) {
        if (m_entries[static_cast<size_t>(first)].used) continue;
        take(first);
        std::deque<int> chain{first};
        KIVOPoint3D start = m_entries[static_cast<size_t>(first)].start, end = m_entries[static_cast<size_t>(first)].end;
        bool closed = closesAlone(first);
        // At the end until nothing fits there, then at the start.
        for (bool atEnd : {true, false}) {
            // A closed chain takes no further curves at either end, even if some still touch it.
            while (!closed) {
                Candidate c = nearest(atEnd ? end : start, atEnd, grid);
                if (c.index < 0) break;
                // The flip has to come before the free end is read: it puts the touching end
                // against the chain, so that e.end or e.start below is the outer one.
                if (c.reverse) flip(c.index);
                take(c.index);
                const Entry& e = m_entries[static_cast<size_t>(c.index)];
                if (atEnd) {
                    chain.push_back(c.index);
                    end = e.end;
                } else {
                    chain.push_front(c.index);
                    start = e.start;
                }
                closed = end.Distance(start) <= m_tol;
            }
        }
        m_order.emplace_back(chain.begin(), chain.end());
        m_chains.emplace_back(new crvChain);
        // Needs the new entries in both m_order and m_chains.
        refresh(numChains() - 1);
    }
}

void KIVOCurveSequencer::refresh(int c) {
    // The chain object is refilled in place, so handles already given out by chain() see the new
    // ends.
    crvChain& ch = *m_chains[static_cast<size_t>(c)];
    ch.m_members.clear();
    for (int i : m_order[static_cast<size_t>(c)]) {
        const Entry& e = m_entries[static_cast<size_t>(i)];
        ch.m_members.push_back(crvChain::Member{e.curve, e.start, e.end});
    }
    // A lone point curve counts as closed here, although closesAlone did not accept it and other
    // curves could still join it.
    ch.m_closed = !ch.m_members.empty() && ch.endPoint3().Distance(ch.startPoint3()) <= m_tol;
}

void KIVOCurveSequencer::computeGap() {
    m_gap = 0.0;
    if (m_chains.empty()) return;
    if (m_chains.size() == 1) {
        // For a single chain this is the distance that would close it.
        m_gap = m_chains.front()->getLinklength(0);
        return;
    }
    KIVOPoint3D prevEnd = m_chains.front()->endPoint3();
    for (size_t c = 1; c < m_chains.size(); ++c) {
        KIVOPoint3D s = m_chains[c]->startPoint3(), e = m_chains[c]->endPoint3();
        // Assumes each chain is entered at its nearer end, without turning anything. If the
        // previous chain ends at 5 and the next runs from 9 to 6, the gap is 1 and the walk goes
        // on from 9.
        bool turn = e.Distance(prevEnd) < s.Distance(prevEnd);
        m_gap = std::max(m_gap, (turn ? e : s).Distance(prevEnd));
        prevEnd = turn ? s : e;
    }
}

crvChainHandle KIVOCurveSequencer::chain(int i) const {
    return i >= 0 && i < numChains() ? m_chains[static_cast<size_t>(i)] : crvChainHandle();
}

KIVODynamicArray<KIVOSequenceBaseCurveHandle> KIVOCurveSequencer::getFlatSeq(int first, int count) {
    KIVODynamicArray<KIVOSequenceBaseCurveHandle> out;
    first = std::max(first, 0);
    // A count of zero or less selects nothing.
    const int last = count > 0 ? std::min(numChains(), first + count) : first;
    for (int c = first; c < last; ++c) {
        if (c > first) {
            // Chain c − 1 may just have been turned and refreshed, so its end is read anew and
            // each turn carries over to the next decision. The first chain requested keeps its
            // direction.
            KIVOPoint3D prevEnd = m_chains[static_cast<size_t>(c - 1)]->endPoint3();
            const crvChain& ch = *m_chains[static_cast<size_t>(c)];
            if (ch.endPoint3().Distance(prevEnd) < ch.startPoint3().Distance(prevEnd)) {
                std::vector<int>& order = m_order[static_cast<size_t>(c)];
                // Turning a chain takes both steps, reversing the sequence and flipping each
                // curve, or neighbouring ends would no longer meet. The change outlasts the call.
                std::reverse(order.begin(), order.end());
                for (int i : order) flip(i);
                refresh(c);
            }
        }
        for (int i : m_order[static_cast<size_t>(c)]) out.Add(m_entries[static_cast<size_t>(i)].curve);
    }
    return out;
}

KIVODynamicArray<KIVOSequenceBaseCurveHandle> KIVOCurveSequencer::getPosCurve(int c, int count, int k) const {
    KIVODynamicArray<KIVOSequenceBaseCurveHandle> out;
    if (c < 0 || c >= numChains()) return out;
    const std::vector<int>& order = m_order[static_cast<size_t>(c)];
    const int n = static_cast<int>(order.size());
    // Chain c is rotated to begin at member k: the order 4, 7, 2 with k = 1 comes out as 7, 2, 4.
    // An invalid k starts at the first member.
    const int from = k >= 0 && k < n ? k : 0;
    for (int j = 0; j < n; ++j) out.Add(m_entries[static_cast<size_t>(order[static_cast<size_t>((from + j) % n)])].curve);
    // Following chains are appended as they stand, without the turning done in getFlatSeq. A count
    // below 1 acts as 1.
    const int last = std::min(numChains(), c + std::max(count, 1));
    for (int d = c + 1; d < last; ++d)
        for (int i : m_order[static_cast<size_t>(d)]) out.Add(m_entries[static_cast<size_t>(i)].curve);
    return out;
}

void KIVOCurveSequencer::resetCrvDir() {
    // Gives the curves back their input directions but keeps the chain order, so consecutive
    // members need not meet end to start afterwards. The refresh brings the stored ends and closed
    // flags up to date.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].reversed) flip(static_cast<int>(i));
    for (int c = 0; c < numChains(); ++c) refresh(c);
}
