/*
 * Parses JSON text by recursive descent into a tree of JsonValue nodes and looks members up in it.
 * parseJson empties the caller's value and gives it to a Parser, whose document() reads one value
 * and then demands the end of the text. The parsing methods share one cursor, m_at, which only
 * moves forward. value() calls itself for array items and object members, and a false from it ends
 * the whole parse, with the byte reached named in the error.
 */
#include "support/json_reader.h"

#include <cctype>
#include <cstdlib>

namespace vandu_test {

const JsonValue* JsonValue::find(const std::string& key) const {
    // A linear search in written order, so with a duplicate key the first member wins.
    for (const auto& m : members)
        if (m.first == key) return &m.second;
    return nullptr;
}

double JsonValue::numberAt(const std::string& key, double fallback) const {
    const JsonValue* v = find(key);
    return v && v->kind == Number ? v->number : fallback;
}

namespace {

class Parser {
public:
    explicit Parser(const std::string& text) : m_text(text) {}

    bool document(JsonValue& v, std::string& error) {
        // Blanks after the value are skipped before the end is checked: "1 " passes, while "1 2"
        // fails at byte 2.
        const bool ok = value(v, 0) && (skip(), m_at == m_text.size());
        if (!ok) error = "bad JSON at byte " + std::to_string(m_at);
        return ok;
    }

private:
    void skip() {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
    }
    bool take(char c) {
        skip();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Skips no blanks itself and leaves the cursor alone on a mismatch, so value() can try one
    // word after another.
    bool word(const char* w) {
        const std::string s(w);
        if (m_text.compare(m_at, s.size(), s) != 0) return false;
        m_at += s.size();
        return true;
    }

    bool string(std::string& out) {
        if (!take('"')) return false;
        while (m_at < m_text.size()) {
            char c = m_text[m_at++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size()) return false;
            c = m_text[m_at++];
            switch (c) {
                case '"': case '\\': case '/': out += c; break;
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (m_at + 4 > m_text.size()) return false;
                    const long code = std::strtol(m_text.substr(m_at, 4).c_str(), nullptr, 16);
                    m_at += 4;
                    out += code < 0x80 ? static_cast<char>(code) : '?';
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    bool value(JsonValue& v, int depth) {
        // Bounds the recursion, so deeply nested input fails instead of exhausting the stack. The
        // outermost value has depth 0.
        if (depth > 200) return false;
        skip();
        if (m_at >= m_text.size()) return false;
        const char c = m_text[m_at];
        if (c == '{') {
            ++m_at;
            v.kind = JsonValue::Object;
            if (take('}')) return true;
            do {
                std::string key;
                JsonValue member;
                skip();
                if (!string(key) || !take(':') || !value(member, depth + 1)) return false;
                v.members.emplace_back(key, std::move(member));
            } while (take(','));
            // A comma promises another member, so {"a":1,} has already failed in string() above.
            return take('}');
        }
        if (c == '[') {
            ++m_at;
            v.kind = JsonValue::Array;
            if (take(']')) return true;
            do {
                JsonValue item;
                if (!value(item, depth + 1)) return false;
                v.items.push_back(std::move(item));
            } while (take(','));
            return take(']');
        }
        if (c == '"') {
            v.kind = JsonValue::String;
            return string(v.text);
        }
        if (word("true")) return v.kind = JsonValue::Bool, v.boolean = true, true;
        if (word("false")) return v.kind = JsonValue::Bool, v.boolean = false, true;
        if (word("null")) return v.kind = JsonValue::Null, true;
        const char* start = m_text.c_str() + m_at;
        char* end = nullptr;
        v.number = std::strtod(start, &end);
        // strtod leaves end at start when nothing there reads as a number.
        if (end == start) return false;
        const std::string written(start, static_cast<size_t>(end - start));
        // Decided by the spelling, not the value: 12 counts as an integer, 1e3 and 2.0 do not.
        v.integer = written.find_first_of(".eE") == std::string::npos;
        v.kind = JsonValue::Number;
        m_at += written.size();
        return true;
    }

    // A reference, so the text must outlive the parser.
    const std::string& m_text;
    size_t m_at = 0;
};

}  // namespace

bool parseJson(const std::string& text, JsonValue& value, std::string& error) {
    // value() appends to members and items, so leftovers of an earlier parse must go first.
    value = JsonValue();
    return Parser(text).document(value, error);
}

}  // namespace vandu_test
