/*
 * Writes JSON straight to a stream as the calls come, with no document held in memory. A stack
 * with one flag per open container decides where commas go, so callers must pair each begin with
 * its end and pass a key inside objects and none inside arrays.
 */
#include "json_writer.h"

#include <cmath>

#include "safe_text.h"

std::string JsonWriter::quoted(const std::string& text) {
    std::string q = "\"";
    auto unicode = [&q](unsigned char code) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
        q += escaped;
    };
    // DEL and C1 are valid in JSON, but a terminal that shows the output
    // obeys them: they are escaped like C0.
    vandu_cli::forEachByteOrControl(
        text,
        [&](unsigned char c) {
            switch (c) {
                case '"': q += "\\\""; break;
                case '\\': q += "\\\\"; break;
                case '\n': q += "\\n"; break;
                case '\r': q += "\\r"; break;
                case '\t': q += "\\t"; break;
                default:
                    if (c < 0x20) unicode(c); else q += static_cast<char>(c);
            }
        },
        unicode);
    return q + "\"";
}

void JsonWriter::startItem(const char* key) {
    // For {"a":1,"b":2} the flag is true at "a", so no comma is written, and false at "b", so one
    // is.
    if (!m_first.empty()) {
        if (!m_first.back()) std::fputc(',', m_out);
        m_first.back() = false;
    }
    if (key) std::fprintf(m_out, "%s:", quoted(key).c_str());
}

void JsonWriter::open(const char* key, char bracket) {
    startItem(key);
    std::fputc(bracket, m_out);
    // Pushed after startItem, which must still see the parent's flag.
    m_first.push_back(true);
}

void JsonWriter::close(char bracket) {
    std::fputc(bracket, m_out);
    if (!m_first.empty()) m_first.pop_back();
    if (m_first.empty()) std::fputc('\n', m_out);
}

void JsonWriter::value(const char* key, const std::string& text) {
    startItem(key);
    std::fputs(quoted(text).c_str(), m_out);
}

void JsonWriter::value(const char* key, long number) {
    startItem(key);
    std::fprintf(m_out, "%ld", number);
}

void JsonWriter::value(const char* key, double number) {
    startItem(key);
    // JSON has no infinities or NaN.
    if (std::isfinite(number))
        std::fprintf(m_out, "%.17g", number);
    else
        std::fputs("null", m_out);
}

void JsonWriter::value(const char* key, bool on) {
    startItem(key);
    std::fputs(on ? "true" : "false", m_out);
}

void JsonWriter::null(const char* key) {
    startItem(key);
    std::fputs("null", m_out);
}
