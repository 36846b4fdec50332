// The masking lists: entity types and Directory Entry numbers that a caller
// names through the procedural interface. Process-wide settings of the
// reads, held with the other settings so that the read option scope keeps
// and puts them back; a size of 0 or a null array means no list. The arrays
// are owned (new[]) here: replaced, copied out and freed by the functions
// below.
#pragma once

extern int* mask_id_arr;
extern int mask_id_arr_size;
extern int* mask_DE_arr;
extern int mask_DE_arr_size;

// The list becomes a copy of the n values; none for n < 1 or no values.
void iges_set_type_mask(int n, const int* types);
void iges_set_DE_mask(int n, const int* numbers);
// n = the list's size; for n >= 1 a copy of it (new[]) that the caller frees.
void iges_get_type_mask(int& n, int*& values);
void iges_get_DE_mask(int& n, int*& values);
// Both lists freed.
void iges_free_masks();
