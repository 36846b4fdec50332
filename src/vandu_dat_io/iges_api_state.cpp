// The period of use of the procedural interface: the counters, the masking
// lists, and what api_iges_close ends.
#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_engine/iges_mask_lists.h"
#include "vandu_engine/iges_options.h"

int api_iges_initialize() { return 1; }

int api_refresh_log_data() {
    iges_options::zero_counts();
    return 1;
}

int api_iges_close() {
    iges_free_masks();
    iges_options::free_ir_start_section_str();
    api_refresh_log_data();
    // An interrupt belongs to the translation it stopped, not to the next one.
    iges_clear_interrupt();
    return 1;
}

int api_iges_mask_entities(int n, int* types) {
    iges_set_type_mask(n, types);
    return 1;
}

int api_iges_mask_entities_with_DE(int n, int* numbers) {
    iges_set_DE_mask(n, numbers);
    return 1;
}

int api_iges_get_mask_entities(int& n, int*& values) {
    iges_get_type_mask(n, values);
    return 1;
}

int api_iges_get_mask_entities_with_DE(int& n, int*& values) {
    iges_get_DE_mask(n, values);
    return 1;
}
