// printf-style formatting into a string of any length, for the recording
// facilities of the base library.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace kivo_detail {

inline std::string vformat(const char* format, va_list args) {
    std::string text;
    if (!format) return text;
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    if (n > 0) {
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&text[0], text.size(), format, again);
        text.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return text;
}

}  // namespace kivo_detail
