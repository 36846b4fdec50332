// The reads' tests against the masking lists (vandu_engine/iges_mask_lists.h):
// the lists looked up by value, and the masks of one read.
#pragma once

#include <vector>

#include "vandu_engine/iges_mask_lists.h"

class iges_scan;

// The two lists as they are now, for lookups by value in O(log n) where an
// entity is tested against them many times (the Directory Entry scan).
class iges_mask_lookup {
public:
    iges_mask_lookup();
    // True when the DE list holds `DE` or the type list holds `type`.
    bool masked(int type, int DE) const { return has_DE(DE) || has_type(type); }
    bool has_type(int type) const;
    bool has_DE(int DE) const;
    bool types_in_use() const { return !m_types.empty(); }
    bool DEs_in_use() const { return !m_DEs.empty(); }

private:
    std::vector<int> m_types;
    std::vector<int> m_DEs;
};

// The masks of one read: decided once for every record of the per-entity
// table when the read starts, so that each test of the read is O(1) however
// long the lists are.
//
// Exclusive (ir_mask_inclusive 0): an entity whose type or DE is listed is
// masked. Inclusive: an entity is masked when a list in use lacks it, so with
// both lists in use only entities in both are read.
class iges_read_masks {
public:
    // The lists and ir_mask_inclusive as they are now, for the records of `scan`.
    explicit iges_read_masks(iges_scan& scan);
    // Whether record `index` (DE 2 * index + 1) is masked; false outside the table.
    bool masked(int index) const;

private:
    std::vector<unsigned char> m_masked;  // empty when no list is in use
};

// The masking rule for one entity, against the lists as they are now.
bool iges_is_masked(const iges_mask_lookup& lists, int type, int DE);
