/*
 * Keeps what a test writes to a stdio stream in a temporary file, reads it back whole or as lines,
 * and joins such lines into records.
 */
#include "support/memory_file.h"

namespace vandu_test {

MemoryFile::MemoryFile() : m_file(std::tmpfile()) {}

MemoryFile::~MemoryFile() {
    if (m_file) std::fclose(m_file);
}

std::string MemoryFile::contents() const {
    std::fflush(m_file);
    // The position serves as the size, which holds because the stream stands at its end between
    // calls.
    long size = std::ftell(m_file);
    std::string s(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    std::rewind(m_file);
    size_t got = s.empty() ? 0 : std::fread(&s[0], 1, s.size(), m_file);
    s.resize(got);
    // Later writes must append, and stdio needs a repositioning between reading and writing.
    std::fseek(m_file, 0, SEEK_END);
    return s;
}

std::vector<std::string> MemoryFile::lines() const { return splitLines(contents()); }

std::string pdRecord(const std::vector<std::string>& pdLines, int pointer, int count) {
    std::string record;
    for (int i = pointer; i < pointer + count; ++i)
        if (i >= 1 && static_cast<size_t>(i) <= pdLines.size()) record += pdLines[static_cast<size_t>(i) - 1].substr(0, 64);
    const size_t last = record.find_last_not_of(' ');
    record.resize(last == std::string::npos ? 0 : last + 1);
    return record;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // A final newline adds no empty line: "a\n\nb\n" gives a, an empty line and b.
    if (!line.empty()) out.push_back(line);
    return out;
}

}  // namespace vandu_test
