/*
 * Finds which boxes may meet a query box by filing item numbers under hashed cube cells. Placing
 * an item turns its box into a cell range, writes the item into the cells of that range and keeps
 * the range in the item's slot, so that taking it out later undoes exactly that. Items with an
 * unusable or too large range go to a separate list that is added to the answers. The slots, the
 * cell map and that list describe the same items and have to change together.
 */
#include "vandu_tplgy/iges_boxgrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell coordinates are clamped to this many cells on each side of the
// origin, so that three of them pack into one 64-bit key; clamping keeps the
// cell of a coordinate monotone, which is all a query relies on.
constexpr int64_t kAxisLimit = (int64_t(1) << 20) - 1;
// A clamped coordinate shifted by kAxisLimit + 1 lies in 1 to 2097151, which 21 bits just hold. A
// larger limit without more bits would let one axis spill into the next in the key.
constexpr int kAxisBits = 21;
// The cells per axis a union of boxes may span before the cell is widened.
constexpr double kAxisSpan = double(int64_t(1) << 19);
// A box over more cells than this is answered by every query instead.
constexpr double kMaxItemCells = 64;

bool finite(const KIVOPoint3D& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

double largestSide(const KIVOBox3D& box) {
    double side = 0;
    for (int k = 0; k < 3; ++k) side = std::max(side, box.high()[k] - box.low()[k]);
    return side;
}

}  // namespace

IGES_BoxGrid::IGES_BoxGrid(double cell) : m_cell(std::isfinite(cell) && cell > 0 ? cell : 1.0) {}

double IGES_BoxGrid::cellFor(const std::vector<KIVOBox3D>& boxes) {
    std::vector<double> sides;
    KIVOBox3D all;
    for (const KIVOBox3D& box : boxes) {
        if (box.isEmpty() || !finite(box.low()) || !finite(box.high())) continue;
        sides.push_back(largestSide(box));
        all.ExtendTo(box);
    }
    if (sides.empty()) return 1.0;
    // An even count takes the upper of the two middle sides: 1, 2, 3 and 10 give 3. One huge box
    // therefore does not coarsen the cells for the rest.
    const auto middle = sides.begin() + sides.size() / 2;
    std::nth_element(sides.begin(), middle, sides.end());
    const double span = largestSide(all);
    double cell = *middle;
    // Reached when the median side is 0: eight points whose union has a largest side of 6 get
    // cells of 6 / 2 = 3.
    if (!(cell > 0)) cell = span / std::cbrt(double(sides.size()));
    if (!(cell > 0)) return 1.0;
    cell = std::max(cell, span / kAxisSpan);
    return std::isfinite(cell) ? cell : 1.0;
}

double IGES_BoxGrid::Range::cells() const {
    double n = 1;
    for (int k = 0; k < 3; ++k) n *= double(high[k] - low[k] + 1);
    return n;
}

int64_t IGES_BoxGrid::cellOf(double x) const {
    // Rounds down, not towards zero: with edge 1, -0.5 goes to cell -1, where a plain cast would
    // merge it with 0.5 in cell 0.
    const double q = std::floor(x / m_cell);
    // The limits are tested on the double, because casting a value outside the integer's range is
    // undefined.
    if (q < -double(kAxisLimit)) return -kAxisLimit;
    if (q > double(kAxisLimit)) return kAxisLimit;
    return int64_t(q);
}

uint64_t IGES_BoxGrid::key(int64_t i, int64_t j, int64_t k) {
    const auto packed = [](int64_t c) { return uint64_t(c + kAxisLimit + 1); };
    return (packed(i) << (2 * kAxisBits)) | (packed(j) << kAxisBits) | packed(k);
}

bool IGES_BoxGrid::rangeOf(const KIVOBox3D& box, Range& range) const {
    if (!finite(box.low()) || !finite(box.high())) return false;
    for (int k = 0; k < 3; ++k) {
        range.low[k] = cellOf(box.low()[k]);
        range.high[k] = cellOf(box.high()[k]);
    }
    return true;
}

// Walks the range stored by place, not one computed anew, so the lookups below rely on the item
// being in each of those cells and do not test for a miss.
void IGES_BoxGrid::take(int item) {
    Slot& slot = m_slots[item];
    if (!slot.present) return;
    if (slot.everywhere) {
        m_everywhere.erase(std::find(m_everywhere.begin(), m_everywhere.end(), item));
    } else {
        const Range& r = slot.range;
        for (int64_t i = r.low[0]; i <= r.high[0]; ++i)
            for (int64_t j = r.low[1]; j <= r.high[1]; ++j)
                for (int64_t k = r.low[2]; k <= r.high[2]; ++k) {
                    const auto cell = m_cells.find(key(i, j, k));
                    std::vector<int>& items = cell->second;
                    items.erase(std::find(items.begin(), items.end(), item));
                    // Dropping emptied cells keeps m_cells.size() the number of occupied cells,
                    // which candidates compares its query with.
                    if (items.empty()) m_cells.erase(cell);
                }
    }
    slot = Slot();
}

void IGES_BoxGrid::place(int item, const KIVOBox3D& box) {
    if (item < 0) return;
    if (size_t(item) >= m_slots.size()) m_slots.resize(size_t(item) + 1);
    // Comes after the resize, since take indexes the slot unchecked, and before the new range
    // overwrites the old one that take needs.
    take(item);
    if (box.isEmpty()) return;
    Slot& slot = m_slots[item];
    slot.present = true;
    // A box over 4 x 4 x 4 = 64 cells is still filed by cell; one over 5 x 4 x 4 = 80 goes to the
    // list.
    if (!rangeOf(box, slot.range) || slot.range.cells() > kMaxItemCells) {
        slot.everywhere = true;
        m_everywhere.push_back(item);
        return;
    }
    const Range& r = slot.range;
    for (int64_t i = r.low[0]; i <= r.high[0]; ++i)
        for (int64_t j = r.low[1]; j <= r.high[1]; ++j)
            for (int64_t k = r.low[2]; k <= r.high[2]; ++k) m_cells[key(i, j, k)].push_back(item);
}

void IGES_BoxGrid::allItems(std::vector<int>& out) const {
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].present) out.push_back(int(i));
}

void IGES_BoxGrid::candidates(const KIVOBox3D& query, std::vector<int>& out) const {
    out.clear();
    Range r;
    if (!query.isEmpty()) {
        // A query over more cells than are occupied costs less as a walk
        // over the items.
        if (!rangeOf(query, r) || r.cells() > double(m_cells.size())) {
            // Already ascending and without repeats, and it includes the items of m_everywhere, so
            // nothing is merged or sorted.
            allItems(out);
            return;
        }
        for (int64_t i = r.low[0]; i <= r.high[0]; ++i)
            for (int64_t j = r.low[1]; j <= r.high[1]; ++j)
                for (int64_t k = r.low[2]; k <= r.high[2]; ++k) {
                    const auto cell = m_cells.find(key(i, j, k));
                    if (cell != m_cells.end()) out.insert(out.end(), cell->second.begin(), cell->second.end());
                }
    }
    out.insert(out.end(), m_everywhere.begin(), m_everywhere.end());
    // An item filed in several of the visited cells has been appended once per cell; sorting
    // brings the repeats together for unique.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
