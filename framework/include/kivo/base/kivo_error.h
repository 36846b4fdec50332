// Error reports for the user: printf-style texts that the framework keeps,
// line by line, for the host to show (and tests to read back).
#pragma once

#include <cstddef>
#include <deque>
#include <string>

class KIVOError {
public:
    // Formats the text and records it; a text of several lines records
    // each line (a final line feed ends the last one).
    static void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // The most recent kMaxKeptLines lines, oldest first; LineCount counts all.
    static constexpr size_t kMaxKeptLines = 10000;  // as KIVOLineRecord::kMaxLines
    static const std::deque<std::string>& Lines();
    static long LineCount();
    static std::string LastLine();
    static void Clear();
};
