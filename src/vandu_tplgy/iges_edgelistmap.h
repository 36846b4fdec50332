// The edge lookup through which the coedges of one shell share edge tags: one
// edge tag per edge of a 504 edge list, keyed by the list object and the
// edge's 1-based index in it.
#pragma once

#include "kivo/base/kivo_hash.h"
#include "vandu_dat_ent/iges_edgelist_504.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

// Two keys are equal when they hold the same edge-list object and the same
// index. The empty key is a null list with index -1.
struct IGES_edgelist_key {
    IGES_edgelist_key() = default;
    IGES_edgelist_key(const iges_edgelist_504Handle& l, int i) : list(l), index(i) {}
    bool operator==(const IGES_edgelist_key& o) const noexcept { return list == o.list && index == o.index; }

    iges_edgelist_504Handle list;
    int index = -1;
};
// The list's identity together with the index: the entries of the many edge
// lists of one shell then spread over the slots instead of sharing the runs
// of their indexes.
int kivoHashValue(const IGES_edgelist_key& key) noexcept;

class IGES_edgelist_map : public KIVOHashMap<IGES_edgelist_key, IGES_EdgeTagHandle> {
public:
    // 17 slots, load factor 0.75.
    IGES_edgelist_map();

    // The edge tag entered for (list, index); a null handle when none is.
    IGES_EdgeTagHandle find(const iges_edgelist_504Handle& list, int index) const;
};
