#include "message_tally.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace vandu_cli {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The digits that follow the first `marker` that is not the end of a word
// ("MODE 3" names no entity), past the separators a message puts after it:
// their start and end, or false.
bool numberAfter(const std::string& text, const char* marker, const char* separators, size_t& begin, size_t& end) {
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        if (at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]))) continue;
        size_t p = at + std::strlen(marker);
        while (p < text.size() && text[p] != '\0' && std::strchr(separators, text[p])) ++p;
        if (p < text.size() && isDigit(text[p])) {
            begin = p;
            end = p;
            while (end < text.size() && isDigit(text[end])) ++end;
            return true;
        }
    }
    return false;
}

}  // namespace

bool entityNumberOf(const std::string& text, long& number, std::string& pattern) {
    size_t begin = 0, end = 0;
    if (!numberAfter(text, "DE", " :=#", begin, end) && !numberAfter(text, "#", "", begin, end)) {
        pattern = text;
        return false;
    }
    number = std::atol(text.c_str() + begin);
    // "DE: 12 34" names the entity and one of its parts: both vary with it.
    while (end + 1 < text.size() && text[end] == ' ' &&
           (isDigit(text[end + 1]) || (text[end + 1] == '-' && end + 2 < text.size() && isDigit(text[end + 2])))) {
        end += text[end + 1] == '-' ? 2 : 1;
        while (end < text.size() && isDigit(text[end])) ++end;
    }
    pattern = text.substr(0, begin) + "\x01" + text.substr(end);
    return true;
}

void MessageTally::add(const std::string& kind, const std::string& text) {
    long number = 0;
    std::string pattern;
    const bool numbered = entityNumberOf(text, number, pattern);
    const std::string key = kind + '\0' + pattern;
    auto found = m_index.find(key);
    if (found == m_index.end()) {
        if (m_groups.size() >= kMaxGroups) {
            ++m_leftOut[kind];
            return;
        }
        found = m_index.emplace(key, m_groups.size()).first;
        m_groups.push_back(MessageGroup{kind, text, 0, {}});
    }
    MessageGroup& group = m_groups[found->second];
    ++group.count;
    // An entity said twice is one of the group's entities.
    if (!numbered || std::find(group.des.begin(), group.des.end(), number) != group.des.end()) return;
    if (group.des.size() < kFirstNumbers)
        group.des.push_back(number);
    else
        group.moreDes = true;
}

std::vector<const MessageGroup*> MessageTally::groupsOf(const std::string& kind) const {
    std::vector<const MessageGroup*> out;
    for (const MessageGroup& g : m_groups)
        if (g.kind == kind) out.push_back(&g);
    return out;
}

}  // namespace vandu_cli
