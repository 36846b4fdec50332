/*
 * Converts digits between two pointers into numbers, without needing a terminating zero. iges_atoi
 * rests on iges_read_int, while the count and the double have scans of their own. A failed read
 * leaves the value untouched and puts `next` back at the start, before any blanks.
 */
#include "vandu_dat_io/iges_text_numbers.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>

namespace {

// The blanks of isspace in the C locale.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool iges_read_int(const char* text, const char* end, int& value, const char** next) {
    const char* p = text;
    while (p < end && isBlank(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p >= end || !isDigit(*p)) {
        if (next) *next = text;
        return false;
    }
    long long v = 0;
    // Digits past the limit are still consumed, so `next` lands behind the whole number. For
    // 99999999999, v stops growing at 9999999999, which long long holds, and is clamped below.
    for (; p < end && isDigit(*p); ++p)
        if (v <= INT_MAX) v = v * 10 + (*p - '0');
    // Negated before clamping, so that -2147483648 comes out exact.
    if (negative) v = -v;
    value = v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
    if (next) *next = p;
    return true;
}

int iges_atoi(const char* text, const char* end) {
    int value = 0;
    return iges_read_int(text, end, value) ? value : 0;
}

// Skips spaces only: a leading tab gives 0.
int iges_read_count(const char* text, const char* end) {
    const char* p = text;
    while (p < end && *p == ' ') ++p;
    long long v = 0;
    for (; p < end && isDigit(*p); ++p)
        if (v <= INT_MAX) v = v * 10 + (*p - '0');
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

bool iges_read_double(const char* text, const char* end, double& value, const char** next) {
    const char* p = text;
    while (p < end && isBlank(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // from_chars takes no sign of its own and would read "inf" and "nan".
    if (p >= end || !(isDigit(*p) || (*p == '.' && p + 1 < end && isDigit(p[1])))) {
        if (next) *next = text;
        return false;
    }
    double v = 0.0;
    std::from_chars_result r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small: the C library gives the largest value or 0.
        const char* q = r.ptr;
        // from_chars leaves v unset here, so the exponent's sign decides: 1e-400 gives 0, 1e400
        // gives DBL_MAX.
        bool tiny = false;
        for (const char* s = p; s < q; ++s)
            if (*s == 'e' || *s == 'E') tiny = s + 1 < q && s[1] == '-';
        v = tiny ? 0.0 : DBL_MAX;
    } else if (r.ec != std::errc()) {
        if (next) *next = text;
        return false;
    }
    value = negative ? -v : v;
    if (next) *next = r.ptr;
    return true;
}
