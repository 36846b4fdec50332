// The lines of a run's log counted by what they say: a message that the
// translator repeats for many entities (the same text but for the entity's
// Directory Entry number) is one group with its count and its first DE
// numbers, so that a long run's list cannot crowd out the lines a user must
// see; what the list could not keep is counted by kind.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace vandu_cli {

struct MessageGroup {
    std::string kind;        // of the log line: "message", "error", "assert"
    std::string text;        // the first line of the group, as it was
    long count = 0;
    std::vector<long> des;   // the first distinct DE numbers the lines named
    bool moreDes = false;    // they named others past those
};

class MessageTally {
public:
    static constexpr size_t kMaxGroups = 2000;
    static constexpr size_t kFirstNumbers = 5;

    void add(const std::string& kind, const std::string& text);
    // In the order of their first line.
    const std::vector<MessageGroup>& groups() const noexcept { return m_groups; }
    std::vector<const MessageGroup*> groupsOf(const std::string& kind) const;
    // Lines of groups past kMaxGroups, by kind.
    const std::map<std::string, long>& leftOut() const noexcept { return m_leftOut; }

private:
    std::vector<MessageGroup> m_groups;
    std::unordered_map<std::string, size_t> m_index;  // kind and pattern -> group
    std::map<std::string, long> m_leftOut;
};

// The Directory Entry number a line names ("DE 12", "DE: 12", "DE12",
// else "#12") and the line with that number left out (and the numbers that
// follow it, "DE: 12 34" naming a part of the entity too); false when it
// names none (the pattern is the line then).
bool entityNumberOf(const std::string& text, long& number, std::string& pattern);

}  // namespace vandu_cli
