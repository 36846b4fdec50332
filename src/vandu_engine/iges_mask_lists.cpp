#include "vandu_engine/iges_mask_lists.h"

#include <algorithm>
#include <cstddef>

int* mask_id_arr = nullptr;
int mask_id_arr_size = 0;
int* mask_DE_arr = nullptr;
int mask_DE_arr_size = 0;

namespace {

void freeList(int*& values, int& size) {
    delete[] values;
    values = nullptr;
    size = 0;
}

void replaceList(int*& values, int& size, int n, const int* from) {
    freeList(values, size);
    if (n < 1 || !from) return;
    values = new int[static_cast<size_t>(n)];
    std::copy(from, from + n, values);
    size = n;
}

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

void iges_set_type_mask(int n, const int* types) { replaceList(mask_id_arr, mask_id_arr_size, n, types); }

void iges_set_DE_mask(int n, const int* numbers) { replaceList(mask_DE_arr, mask_DE_arr_size, n, numbers); }

void iges_get_type_mask(int& n, int*& values) { copyList(mask_id_arr, mask_id_arr_size, n, values); }

void iges_get_DE_mask(int& n, int*& values) { copyList(mask_DE_arr, mask_DE_arr_size, n, values); }

void iges_free_masks() {
    freeList(mask_id_arr, mask_id_arr_size);
    freeList(mask_DE_arr, mask_DE_arr_size);
}
