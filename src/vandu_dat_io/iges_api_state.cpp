// The period of use of the procedural interface: the counters, the masking
// lists, and what api_iges_close ends.
#include <algorithm>

#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_masks.h"
#include "vandu_engine/iges_options.h"

namespace {

void freeList(int*& values, int& size) {
    delete[] values;
    values = nullptr;
    size = 0;
}

// The list becomes a copy of the n values; none for n < 1 or no values.
void replaceList(int*& values, int& size, int n, const int* from) {
    freeList(values, size);
    if (n < 1 || !from) return;
    values = new int[static_cast<size_t>(n)];
    std::copy(from, from + n, values);
    size = n;
}

// n = the list's size; a copy of it for n >= 1.
void copyList(const int* values, int size, int& n, int*& copy) {
    n = values ? size : 0;
    if (n < 1) {
        n = 0;
        return;
    }
    copy = new int[static_cast<size_t>(n)];
    std::copy(values, values + n, copy);
}

}  // namespace

int api_iges_initialize() { return 1; }

int api_refresh_log_data() {
    iges_options::n_entities_processed = 0;
    iges_options::n_root_entities_hidden = 0;
    iges_options::n_root_entities_nongeom = 0;
    iges_options::ir_total_entcount = 0;
    iges_options::ir_no_lines = 0;
    iges_options::ir_no_lines_scanned = 0;
    iges_options::zero_write_counts();
    return 1;
}

int api_iges_close() {
    freeList(mask_id_arr, mask_id_arr_size);
    freeList(mask_DE_arr, mask_DE_arr_size);
    iges_options::free_ir_start_section_str();
    api_refresh_log_data();
    // An interrupt belongs to the translation it stopped, not to the next one.
    iges_clear_interrupt();
    return 1;
}

int api_iges_mask_entities(int n, int* types) {
    replaceList(mask_id_arr, mask_id_arr_size, n, types);
    return 1;
}

int api_iges_mask_entities_with_DE(int n, int* numbers) {
    replaceList(mask_DE_arr, mask_DE_arr_size, n, numbers);
    return 1;
}

int api_iges_get_mask_entities(int& n, int*& values) {
    copyList(mask_id_arr, mask_id_arr_size, n, values);
    return 1;
}

int api_iges_get_mask_entities_with_DE(int& n, int*& values) {
    copyList(mask_DE_arr, mask_DE_arr_size, n, values);
    return 1;
}
