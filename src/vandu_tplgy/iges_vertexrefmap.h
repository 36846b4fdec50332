// The vertex lookup through which the edges of one shell, sheet face or wire
// share vertex tags: by coordinates, and by point object for the points of a
// vertex list (502). The two are independent: a vertex entered by
// coordinates is never found by object, and the other way round.
#pragma once

#include <cstdint>
#include <vector>

#include "kivo/base/kivo_hash.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_tplgy/iges_ptverttree.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

// A cube of the grid beside the point tree, 4e-6 on a side (far from the
// origin, where doubles lie more than 1e-6 apart, one value on a side). A
// probe looks at the one to eight cubes its tolerance reaches.
struct IGES_PointCell {
    int64_t x = 0;
    int64_t y = 0;
    int64_t z = 0;
    bool operator==(const IGES_PointCell& o) const noexcept { return x == o.x && y == o.y && z == o.z; }
};
int kivoHashValue(const IGES_PointCell& cell) noexcept;

class IGES_VertexRefMap {
public:
    IGES_VertexRefMap();

    // Enters the vertex for the point: a held point within 1e-6 in every
    // coordinate gets the vertex instead (the one set earliest, when there
    // are several), and keeps its coordinates.
    void set(const iges_genpoint3& point, const IGES_VertexTagHandle& vertex);
    // The vertex of the held point within 1e-6 in every coordinate that was
    // set earliest; a null handle when none is held.
    IGES_VertexTagHandle find(const iges_genpoint3& point) const;
    // `vertex` := null, then the vertex that find answers.
    void get(const iges_genpoint3& point, IGES_VertexTagHandle& vertex) const;

    // Enters the vertex for that very point object.
    void set(const iges_genpoint3Handle& point, const IGES_VertexTagHandle& vertex);
    // The vertex entered for that very point object (not for another object
    // at the same coordinates); a null handle otherwise.
    IGES_VertexTagHandle find(const iges_genpoint3Handle& point) const;

    // Empties both lookups, releasing every vertex and point they held.
    void clean();

    // The coordinate lookup's tree (it holds every point set, in the order
    // of the tolerant comparison) and the number of point objects entered.
    const KIVOIgesPtVertTree& getPointTree() const noexcept { return pointTree; }
    int getObjectCount() const noexcept { return objectMap.Count(); }

private:
    // The cell of a point; false when a coordinate is not finite (such a
    // point is within 1e-6 of nothing, itself included).
    static bool cellOf(const iges_genpoint3& point, IGES_PointCell& cell);
    // Index into m_entries of the earliest held point within 1e-6, or -1.
    int nearest(const iges_genpoint3& point) const;

    KIVOHashMap<iges_genpoint3Handle, IGES_VertexTagHandle> objectMap;
    KIVOIgesPtVertTree pointTree;

    // The grid. The tree alone can miss an equivalent point, because the
    // tolerant order has ties that are not transitive: the grid finds every
    // one, and the order of entry picks among them.
    struct Entry {
        KIVOIgesPtVertTree::Node* node;
        int nextInCell;  // the entry set before it in the same cell, or -1
    };
    KIVOHashMap<IGES_PointCell, int> m_cells;  // the cell's latest entry
    std::vector<Entry> m_entries;              // in the order set
};
