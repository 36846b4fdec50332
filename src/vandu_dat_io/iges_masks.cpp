/*
 * Copies the global mask lists into sorted vectors, then applies one rule to a record's type and
 * DE number. A read runs that rule over the whole table up front and afterwards only looks up the
 * stored answers by index.
 */
#include "vandu_dat_io/iges_masks.h"

#include <algorithm>

#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_scan.h"

namespace {

// A null list or a size of 0 or less gives an empty copy, which counts as not in use.
std::vector<int> sortedCopy(const int* values, int size) {
    std::vector<int> copy;
    if (values && size > 0) copy.assign(values, values + size);
    std::sort(copy.begin(), copy.end());
    return copy;
}

}  // namespace

iges_mask_lookup::iges_mask_lookup()
    : m_types(sortedCopy(mask_id_arr, mask_id_arr_size)), m_DEs(sortedCopy(mask_DE_arr, mask_DE_arr_size)) {}

bool iges_mask_lookup::has_type(int type) const { return std::binary_search(m_types.begin(), m_types.end(), type); }

bool iges_mask_lookup::has_DE(int DE) const { return std::binary_search(m_DEs.begin(), m_DEs.end(), DE); }

bool iges_is_masked(const iges_mask_lookup& lists, int type, int DE) {
    const bool inclusive = iges_options::ir_mask_inclusive != 0;
    // With inclusive set, types {110} and DEs {5}, type 110 at DE 7 passes this test but is masked
    // by the next, since 7 is unlisted.
    if (lists.types_in_use() && lists.has_type(type) != inclusive) return true;
    if (lists.DEs_in_use()) return lists.has_DE(DE) != inclusive;
    return false;
}

iges_read_masks::iges_read_masks(iges_scan& scan) {
    const iges_mask_lookup lists;
    if (!lists.types_in_use() && !lists.DEs_in_use()) return;
    const int records = scan.entity_table_size();
    m_masked.resize(static_cast<size_t>(records));
    for (int i = 0; i < records; ++i) {
        const int DE = 2 * i + 1;
        m_masked[static_cast<size_t>(i)] = iges_is_masked(lists, get_entity_id(DE, scan), DE) ? 1 : 0;
    }
}

bool iges_read_masks::masked(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_masked.size() && m_masked[static_cast<size_t>(index)] != 0;
}
