// Numbers read from IGES text: bounded, locale-independent conversions with
// the C library's reading rules (leading blanks, optional sign, the longest
// number that fits), clamped instead of overflowing.
#pragma once

#include <cstddef>

// `%d`: blanks, an optional sign and at least one digit. Answers false when no
// digit is there. Values beyond int are clamped. `next` (optional) receives
// the first character not read.
bool iges_read_int(const char* text, const char* end, int& value, const char** next = nullptr);

// `atoi`: as iges_read_int, 0 when no number is there.
int iges_atoi(const char* text, const char* end);

// A decimal count: leading blanks skipped, digits only (no sign), reading
// stops at the first other character; 0 when none. Clamped to int.
int iges_read_count(const char* text, const char* end);

// `strtod` in the C locale for decimal numbers only (no hexadecimal, no
// infinity or NaN texts): blanks, sign, digits, point, exponent. Answers false
// when no number is there; a value beyond the range of double is clamped to
// the largest finite value. `next` (optional) receives the first character not
// read.
bool iges_read_double(const char* text, const char* end, double& value, const char** next = nullptr);
