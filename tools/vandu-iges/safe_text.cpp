/*
 * Decides which bytes of a text are well-formed UTF-8 and writes control characters as visible
 * \xNN; terminalSafe sees the text through forEachByteOrControl, which steps by
 * utf8SequenceLength.
 */
#include "safe_text.h"

#include <cstdio>
#include <cstring>

namespace vandu_cli {

size_t utf8SequenceLength(const std::string& text, size_t at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    size_t length = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
    // The chain above gives 3 for these bytes too, though no UTF-8 sequence starts with them.
    if (c >= 0xf5) length = 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xc0) != 0x80) return 0;
    const unsigned char second = static_cast<unsigned char>(text[at + 1]);
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((c == 0xe0 && second < 0xa0) || (c == 0xed && second >= 0xa0) || (c == 0xf0 && second < 0x90) ||
        (c == 0xf4 && second >= 0x90))
        return 0;
    return length;
}

std::string terminalSafe(const std::string& text, const char* keep) {
    std::string safe;
    safe.reserve(text.size());
    auto escape = [&safe](unsigned char code) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", code);
        safe += hex;
    };
    forEachByteOrControl(
        text,
        [&](unsigned char c) {
            // strchr also finds the terminating NUL, so without the test of c a zero byte would
            // count as kept.
            if (c < 0x20 && !(c && std::strchr(keep, c))) escape(c); else safe += static_cast<char>(c);
        },
        escape);
    return safe;
}

}  // namespace vandu_cli
