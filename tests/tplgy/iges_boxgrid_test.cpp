// The grid over boxes that the matcher of coedges and edges finds its
// candidates through: every item whose box meets a query is answered,
// ascending and once, also after items move, and boxes or queries it cannot
// place in cells fall back to answering everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "vandu_tplgy/iges_boxgrid.h"

namespace {

KIVOBox3D box(double x0, double y0, double z0, double x1, double y1, double z1) {
    return KIVOBox3D(KIVOPoint3D(x0, y0, z0), KIVOPoint3D(x1, y1, z1));
}
KIVOBox3D at(double x, double y, double z) { return box(x, y, z, x, y, z); }

bool meets(const KIVOBox3D& a, const KIVOBox3D& b) {
    for (int k = 0; k < 3; ++k)
        if (a.high()[k] < b.low()[k] || b.high()[k] < a.low()[k]) return false;
    return true;
}

std::vector<int> query(const IGES_BoxGrid& grid, const KIVOBox3D& q) {
    std::vector<int> out;
    grid.candidates(q, out);
    return out;
}

bool ascendingOnce(const std::vector<int>& v) { return std::adjacent_find(v.begin(), v.end(), std::greater_equal<int>()) == v.end(); }

// Random boxes of sizes from points to a few cells, then random point and
// box queries: the answer holds every item that meets the query, and only
// items that are placed.
TEST(BoxGrid, EveryMeetingItemIsACandidate) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> where(-50.0, 50.0), size(0.0, 4.0);
    std::vector<KIVOBox3D> boxes;
    for (int i = 0; i < 400; ++i) {
        const double x = where(random), y = where(random), z = where(random) * 0.01;
        boxes.push_back(box(x, y, z, x + size(random), y + size(random), z + size(random) * 0.1));
    }
    IGES_BoxGrid grid(IGES_BoxGrid::cellFor(boxes));
    for (int i = 0; i < int(boxes.size()); ++i) grid.place(i, boxes[i]);
    int met = 0;
    for (int round = 0; round < 400; ++round) {
        const double x = where(random), y = where(random), z = where(random) * 0.01;
        const KIVOBox3D q = round % 2 ? at(x, y, z) : box(x, y, z, x + size(random), y + size(random), z + 0.05);
        const std::vector<int> got = query(grid, q);
        EXPECT_TRUE(ascendingOnce(got));
        for (int i = 0; i < int(boxes.size()); ++i) {
            if (!meets(boxes[i], q)) continue;
            ++met;
            EXPECT_TRUE(std::binary_search(got.begin(), got.end(), i)) << "item " << i << " round " << round;
        }
        for (int i : got) EXPECT_LT(i, int(boxes.size()));
    }
    EXPECT_GT(met, 20);
}

TEST(BoxGrid, ItemsMoveAndLeave) {
    IGES_BoxGrid grid(1.0);
    grid.place(0, at(0.5, 0.5, 0.5));
    grid.place(3, box(0.2, 0.2, 0.2, 2.8, 0.4, 0.4));
    EXPECT_EQ(query(grid, at(0.5, 0.5, 0.5)), (std::vector<int>{0, 3}));
    EXPECT_EQ(query(grid, at(2.5, 0.3, 0.3)), (std::vector<int>{3}));
    grid.place(0, at(2.5, 0.5, 0.5));
    EXPECT_EQ(query(grid, at(0.5, 0.5, 0.5)), (std::vector<int>{3}));
    EXPECT_EQ(query(grid, at(2.6, 0.6, 0.6)), (std::vector<int>{0, 3}));
    grid.remove(3);
    EXPECT_EQ(query(grid, at(2.6, 0.6, 0.6)), (std::vector<int>{0}));
    grid.remove(0);
    grid.remove(7);
    EXPECT_TRUE(query(grid, at(2.6, 0.6, 0.6)).empty());
}

// A box with a coordinate that is not finite, or one over very many cells,
// is answered by every query; a query that is not finite answers every item,
// an empty one only those.
TEST(BoxGrid, WhatCellsCannotHoldIsAnsweredEverywhere) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    IGES_BoxGrid grid(1.0);
    grid.place(0, at(0.5, 0.5, 0.5));
    grid.place(1, box(nan, 0, 0, 1, 1, 1));
    grid.place(2, box(-1e6, -1e6, 0, 1e6, 1e6, 0));
    grid.place(4, at(-inf, 0, 0));
    EXPECT_EQ(query(grid, at(100, 100, 100)), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(query(grid, at(0.5, 0.5, 0.5)), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(query(grid, at(nan, 0, 0)), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(query(grid, KIVOBox3D()), (std::vector<int>{1, 2, 4}));
    // Far coordinates are clamped to the grid's border cells, still found.
    grid.place(5, at(1e300, 0.5, 0.5));
    EXPECT_EQ(query(grid, at(1e300, 0.5, 0.5)), (std::vector<int>{1, 2, 4, 5}));
}

TEST(BoxGrid, TheCellFollowsTheBoxes) {
    std::vector<KIVOBox3D> boxes = {box(0, 0, 0, 1, 0, 0), box(0, 0, 0, 0, 2, 0), box(5, 5, 5, 8, 5, 5)};
    EXPECT_DOUBLE_EQ(IGES_BoxGrid::cellFor(boxes), 2.0);
    // Points only: their union's largest side over the cube root of their
    // count.
    EXPECT_DOUBLE_EQ(IGES_BoxGrid::cellFor({at(0, 0, 0), at(16, 1, 1), at(3, 3, 3), at(4, 4, 4), at(5, 5, 5),
                                            at(6, 6, 6), at(7, 7, 7), at(8, 8, 8)}),
                     8.0);
    EXPECT_DOUBLE_EQ(IGES_BoxGrid::cellFor({}), 1.0);
    EXPECT_DOUBLE_EQ(IGES_BoxGrid::cellFor({at(2, 2, 2)}), 1.0);
    // Tiny boxes spread over a huge span: the cell widens so that the span
    // stays within the cells an axis can count.
    const double cell = IGES_BoxGrid::cellFor({box(0, 0, 0, 1e-9, 0, 0), box(1e9, 0, 0, 1e9 + 1e-9, 0, 0)});
    EXPECT_GT(cell, 1e9 / 1e6);
    EXPECT_LT(cell, 1e9 / 1e5);
}

}  // namespace
