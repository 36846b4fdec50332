#include "vandu_dat_io/iges_masks.h"

#include <algorithm>

int* mask_id_arr = nullptr;
int mask_id_arr_size = 0;
int* mask_DE_arr = nullptr;
int mask_DE_arr_size = 0;

namespace {

std::vector<int> sortedCopy(const int* values, int size) {
    std::vector<int> copy;
    if (values && size > 0) copy.assign(values, values + size);
    std::sort(copy.begin(), copy.end());
    return copy;
}

}  // namespace

iges_mask_lookup::iges_mask_lookup()
    : m_types(sortedCopy(mask_id_arr, mask_id_arr_size)), m_DEs(sortedCopy(mask_DE_arr, mask_DE_arr_size)) {}

bool iges_mask_lookup::masked(int type, int DE) const {
    return std::binary_search(m_DEs.begin(), m_DEs.end(), DE) ||
           std::binary_search(m_types.begin(), m_types.end(), type);
}
