// A uniform grid over boxes of model space: finds the items whose box may
// meet a query box without looking at every item. The cells are cubes of one
// edge length, kept in a hash map by their integer coordinates, so only
// occupied cells take room. A query answers the items of the cells it
// overlaps: every item whose box meets the query box is among them (the cell
// of a coordinate is monotone in it), and the caller does its exact test on
// each.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kivo/base/kivo_box.h"

class IGES_BoxGrid {
public:
    // Cells of edge `cell`; one that is not a positive finite length is
    // taken as 1.
    explicit IGES_BoxGrid(double cell);

    // A cell edge for items or queries the size of these boxes: the median
    // of their largest sides; for boxes without extent, their union's
    // largest side shared out over their count; 1 when even that is 0. It
    // is raised where the union would span too many cells per axis.
    static double cellFor(const std::vector<KIVOBox3D>& boxes);

    // Puts item `item` (not negative) at `box`, taking it from where it was;
    // an empty box takes it out. A box with a coordinate that is not finite,
    // or one over many cells, is answered by every query.
    void place(int item, const KIVOBox3D& box);
    void remove(int item) { place(item, KIVOBox3D()); }

    // Fills `out` with the items of the cells the query box overlaps,
    // ascending, each once. A query with a coordinate that is not finite
    // answers every item; an empty one only the items every query answers.
    void candidates(const KIVOBox3D& query, std::vector<int>& out) const;

private:
    struct Range {
        int64_t low[3] = {0, 0, 0};
        int64_t high[3] = {0, 0, 0};
        // The number of cells, as a double: a clamped range can exceed any
        // integer.
        double cells() const;
    };
    struct Slot {
        bool present = false;
        bool everywhere = false;
        Range range;
    };
    // False when a coordinate of the box is not finite.
    bool rangeOf(const KIVOBox3D& box, Range& range) const;
    int64_t cellOf(double x) const;
    static uint64_t key(int64_t i, int64_t j, int64_t k);
    void take(int item);
    void allItems(std::vector<int>& out) const;

    double m_cell;
    std::vector<Slot> m_slots;
    std::unordered_map<uint64_t, std::vector<int>> m_cells;
    std::vector<int> m_everywhere;
};
