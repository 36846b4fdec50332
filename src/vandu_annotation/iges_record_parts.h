// What the annotation records share: wide text made through KIVOString, and
// the deep copies of the parts a record owns.
#pragma once

namespace iges_record_parts {

// The 8-bit text as wide text (element i is KIVOString::charAt(i), then a 0).
// Null for a null text; for an empty text null when `emptyIsNull`, else one
// 0 element.
wchar_t* wide_text(const char* text, bool emptyIsNull);
// A copy of wide text made the same way; null stays null.
wchar_t* wide_copy(const wchar_t* text);
// The number of characters before the terminating 0; 0 for null.
int wide_length(const wchar_t* text);
// Replaces `mine` by a copy of `theirs`, releasing what `mine` held.
void retake_text(wchar_t*& mine, const wchar_t* theirs);

// `count` doubles copied from `values` (zeros where `values` is null); null
// for a count of 0 or less.
double* copy_doubles(const double* values, int count);
void retake_doubles(double*& mine, const double* theirs, int count);

// A new record copied from `part`; null for null.
template <class T>
T* copy_of(const T* part) {
    return part ? new T(*part) : nullptr;
}

// Replaces the owned `mine` by a copy of `theirs`.
template <class T>
void retake(T*& mine, const T* theirs) {
    T* copy = copy_of(theirs);
    delete mine;
    mine = copy;
}

}  // namespace iges_record_parts
