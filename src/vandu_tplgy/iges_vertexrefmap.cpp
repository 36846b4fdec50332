#include "vandu_tplgy/iges_vertexrefmap.h"

#include <cmath>
#include <cstring>

#include "vandu_tplgy/iges_vertextag.h"

namespace {

constexpr int kSlots = 17;
constexpr double kLoadFactor = 0.75;
constexpr double kCellSize = 4e-6;
// A probe looks at the cells of its coordinates widened by this much: more
// than the 1e-6 of the comparison, so that the rounding of v - d and v + d
// cannot leave out a point that compares equal.
constexpr double kReach = 1.5e-6;
// From here on two doubles closer than 1e-6 are one value (their spacing is
// above 1e-4): the cell is the value itself.
constexpr double kExactFrom = 1e12;

int64_t bitsOf(double v) {
    int64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

int64_t cellIndex(double v) { return static_cast<int64_t>(std::floor(v / kCellSize)); }

// The cell of a held coordinate; false when it is not finite (such a point
// is within 1e-6 of nothing, itself included).
bool coordinateCell(double v, int64_t& cell) {
    if (!std::isfinite(v)) return false;
    cell = std::fabs(v) < kExactFrom ? cellIndex(v) : bitsOf(v);
    return true;
}

// The cells in which a coordinate within 1e-6 of the probe's can lie: one or
// two. Rounding is monotone, so v - d <= w <= v + d gives their cells in
// that order.
bool coordinateCells(double v, int64_t& low, int64_t& high) {
    if (!std::isfinite(v)) return false;
    if (std::fabs(v) < kExactFrom) {
        low = cellIndex(v - kReach);
        high = cellIndex(v + kReach);
    } else {
        low = high = bitsOf(v);
    }
    return true;
}

}  // namespace

int kivoHashValue(const IGES_PointCell& cell) noexcept {
    uint64_t h = static_cast<uint64_t>(cell.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(cell.y) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(cell.z) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
    return kivoHashMix(static_cast<uint32_t>(h ^ (h >> 32)));
}

IGES_VertexRefMap::IGES_VertexRefMap() : objectMap(kSlots, kLoadFactor), pointTree(true), m_cells(kSlots, kLoadFactor) {}

bool IGES_VertexRefMap::cellOf(const iges_genpoint3& point, IGES_PointCell& cell) {
    return coordinateCell(point.x(), cell.x) && coordinateCell(point.y(), cell.y) &&
           coordinateCell(point.z(), cell.z);
}

int IGES_VertexRefMap::nearest(const iges_genpoint3& point) const {
    IGES_PointCell low, high;
    if (!coordinateCells(point.x(), low.x, high.x) || !coordinateCells(point.y(), low.y, high.y) ||
        !coordinateCells(point.z(), low.z, high.z))
        return -1;
    int best = -1;
    for (int64_t x = low.x; x <= high.x; ++x)
        for (int64_t y = low.y; y <= high.y; ++y)
            for (int64_t z = low.z; z <= high.z; ++z) {
                const IGES_PointCell cell{x, y, z};
                const int* latest = m_cells.Get(cell);
                for (int at = latest ? *latest : -1; at >= 0; at = m_entries[static_cast<size_t>(at)].nextInCell)
                    if ((best < 0 || at < best) && m_entries[static_cast<size_t>(at)].node->value.point == point)
                        best = at;
            }
    return best;
}

void IGES_VertexRefMap::set(const iges_genpoint3& point, const IGES_VertexTagHandle& vertex) {
    const int held = nearest(point);
    if (held >= 0) {
        m_entries[static_cast<size_t>(held)].node->value.vertex = vertex;
        return;
    }
    KIVOIgesPtVertTree::Node* node = pointTree.insert(PointPair{point, vertex}).first.node();
    IGES_PointCell cell;
    if (!cellOf(point, cell)) return;
    int* latest = m_cells.Get(cell);
    m_entries.push_back(Entry{node, latest ? *latest : -1});
    const int index = static_cast<int>(m_entries.size()) - 1;
    if (latest)
        *latest = index;
    else
        m_cells.Add(cell, index);
}

IGES_VertexTagHandle IGES_VertexRefMap::find(const iges_genpoint3& point) const {
    const int held = nearest(point);
    return held < 0 ? IGES_VertexTagHandle() : m_entries[static_cast<size_t>(held)].node->value.vertex;
}

void IGES_VertexRefMap::get(const iges_genpoint3& point, IGES_VertexTagHandle& vertex) const {
    vertex = IGES_VertexTagHandle();
    vertex = find(point);
}

void IGES_VertexRefMap::set(const iges_genpoint3Handle& point, const IGES_VertexTagHandle& vertex) {
    objectMap.Add(point, vertex);
}

IGES_VertexTagHandle IGES_VertexRefMap::find(const iges_genpoint3Handle& point) const {
    const IGES_VertexTagHandle* held = objectMap.Get(point);
    return held ? *held : IGES_VertexTagHandle();
}

void IGES_VertexRefMap::clean() {
    objectMap.Clear();
    m_cells.Clear();
    std::vector<Entry>().swap(m_entries);
    pointTree.Clear();
}
