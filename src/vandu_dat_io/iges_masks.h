// The masking lists: entity types and Directory Entry numbers that the
// caller names through the procedural interface. Process-wide; a size of 0
// or a null array means no list. The arrays are owned (new[]) by the
// procedural interface, which replaces them and frees them in api_iges_close.
#pragma once

#include <vector>

extern int* mask_id_arr;
extern int mask_id_arr_size;
extern int* mask_DE_arr;
extern int mask_DE_arr_size;

// The two lists as they are now, for lookups by value in O(log n) where an
// entity is tested against them many times (the Directory Entry scan).
class iges_mask_lookup {
public:
    iges_mask_lookup();
    // True when the DE list holds `DE` or the type list holds `type`.
    bool masked(int type, int DE) const;

private:
    std::vector<int> m_types;
    std::vector<int> m_DEs;
};
