// Text that came from a file, made safe to print: a file's header, entity
// names and messages may hold control characters that a terminal obeys
// (set the window title, clear the screen, fake a line of its own).
#pragma once

#include <string>

namespace vandu_cli {

// The text with every control character (C0, DEL, and C1 whether a lone
// byte or UTF-8 encoded) written as \xNN, but those in `keep`; the rest as
// it is.
std::string terminalSafe(const std::string& text, const char* keep = "");

// Calls `control(codePoint)` for each control character the JSON grammar
// lets through (DEL, C1) and `plain(byte)` for every other byte; C0 is
// left to the caller, which has its own escapes for it.
template <class Plain, class Control>
void forEachByteOrControl(const std::string& text, Plain plain, Control control);

// The length of the well-formed UTF-8 sequence at `at` (1 to 4), or 0.
size_t utf8SequenceLength(const std::string& text, size_t at);

template <class Plain, class Control>
void forEachByteOrControl(const std::string& text, Plain plain, Control control) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == 0x7f) control(c); else plain(c);
            ++i;
            continue;
        }
        const size_t length = utf8SequenceLength(text, i);
        if (length == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
            control(static_cast<unsigned char>(text[i + 1]));  // U+0080 ... U+009F
        } else if (length == 0 && c < 0xa0) {
            control(c);  // a lone C1 byte, as an 8-bit terminal reads it
        } else {
            for (size_t k = 0; k < (length ? length : 1); ++k) plain(static_cast<unsigned char>(text[i + k]));
        }
        i += length ? length : 1;
    }
}

}  // namespace vandu_cli
