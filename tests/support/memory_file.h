// A temporary stdio stream whose contents a test reads back.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vandu_test {

class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    FILE* get() const { return m_file; }
    // Everything written so far; the stream stays at its end.
    std::string contents() const;
    // The lines written, without their CR and LF bytes.
    std::vector<std::string> lines() const;

private:
    FILE* m_file;
};

// The Parameter Data record on PD lines `pointer` to `pointer + count - 1`
// (1-based) of the lines written: columns 1-64 of each, joined, without the
// blanks after the last one's data.
std::string pdRecord(const std::vector<std::string>& pdLines, int pointer, int count);

// The lines of a text, without their CR and LF bytes.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace vandu_test
