#include "kivo/base/gk_string.h"

#include <cstdint>

namespace {

// Decodes one UTF-8 sequence at s; answers its length, 0 when it is not a
// valid, shortest-form sequence.
size_t decodeUtf8(const unsigned char* s, uint32_t& cp) {
    if (s[0] < 0x80) { cp = s[0]; return 1; }
    int extra = 0;
    uint32_t min = 0;
    if ((s[0] & 0xE0) == 0xC0) { extra = 1; cp = s[0] & 0x1F; min = 0x80; }
    else if ((s[0] & 0xF0) == 0xE0) { extra = 2; cp = s[0] & 0x0F; min = 0x800; }
    else if ((s[0] & 0xF8) == 0xF0) { extra = 3; cp = s[0] & 0x07; min = 0x10000; }
    else return 0;
    for (int i = 1; i <= extra; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;  // also stops at the terminating NUL
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return static_cast<size_t>(extra) + 1;
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

KIVOString::KIVOString(const char* text) {
    if (!text) return;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    while (*s) {
        uint32_t cp = 0;
        size_t n = decodeUtf8(s, cp);
        if (n == 0) { cp = *s; n = 1; }  // a stray 8-bit byte: keep it as Latin-1
        m_text += static_cast<wchar_t>(cp);
        s += n;
    }
}

std::string KIVOString::toUtf8() const {
    std::string out;
    out.reserve(m_text.size());
    for (wchar_t c : m_text) {
        uint32_t cp = static_cast<uint32_t>(c);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        appendUtf8(out, cp);
    }
    return out;
}
