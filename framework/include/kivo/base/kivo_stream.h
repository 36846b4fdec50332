// Output streams and the formatted stream of the base library. A formatter
// turns texts and numbers into text lines, writes them to its installed
// output stream (if any) and keeps the lines it wrote, so that what a
// component reported can be read back.
#pragma once

#include <cstddef>
#include <deque>
#include <iosfwd>
#include <string>

#include "kivo/base/gk_string.h"

// Where formatted text goes.
class KIVOOutputStream {
public:
    virtual ~KIVOOutputStream();
    virtual void write(const char* data, size_t length) = 0;
    virtual void flush() {}
};

// Collects everything written to it.
class KIVOStringOutputStream : public KIVOOutputStream {
public:
    void write(const char* data, size_t length) override;
    const std::string& text() const noexcept { return m_text; }
    void clear() noexcept { m_text.clear(); }

private:
    std::string m_text;
};

// Forwards to a standard stream that outlives it (std::cerr, a file stream).
class KIVOStdOutputStream : public KIVOOutputStream {
public:
    explicit KIVOStdOutputStream(std::ostream& out) : m_out(out) {}
    void write(const char* data, size_t length) override;
    void flush() override;

private:
    std::ostream& m_out;
};

class KIVOStreamFormatter {
public:
    // Ends the current line: writes a line feed and flushes.
    struct EndOfLine {};
    // Separates two values on one line: writes one blank.
    struct Separator {};
    // Every formatter carries both; static, so `sink << sink.endl` and
    // `sink << KIVOStreamFormatter::endl` mean the same.
    static constexpr EndOfLine endl{};
    static constexpr Separator sep{};

    // Lines kept for reading back: the most recent ones, so a long run
    // cannot grow the record without bound.
    static constexpr size_t kMaxKeptLines = 10000;
    static constexpr size_t kMaxKeptLineLength = 4096;

    // The output stream is not owned; null writes nowhere (lines are still kept).
    explicit KIVOStreamFormatter(KIVOOutputStream* out = nullptr) noexcept : m_out(out) {}
    KIVOStreamFormatter(const KIVOStreamFormatter&) = delete;
    KIVOStreamFormatter& operator=(const KIVOStreamFormatter&) = delete;

    // Replaces the output stream (null detaches it); answers the previous one.
    KIVOOutputStream* installOutputStream(KIVOOutputStream* out) noexcept;
    KIVOOutputStream* outputStream() const noexcept { return m_out; }

    KIVOStreamFormatter& operator<<(const char* text);
    KIVOStreamFormatter& operator<<(const std::string& text);
    KIVOStreamFormatter& operator<<(const Gk_String& text);
    KIVOStreamFormatter& operator<<(const KIVOString& text);  // as UTF-8
    KIVOStreamFormatter& operator<<(char c);
    KIVOStreamFormatter& operator<<(bool value);              // 1 or 0
    KIVOStreamFormatter& operator<<(int value);
    KIVOStreamFormatter& operator<<(unsigned value);
    KIVOStreamFormatter& operator<<(long value);
    KIVOStreamFormatter& operator<<(unsigned long value);
    KIVOStreamFormatter& operator<<(long long value);
    KIVOStreamFormatter& operator<<(unsigned long long value);
    KIVOStreamFormatter& operator<<(double value);            // up to 15 significant digits
    KIVOStreamFormatter& operator<<(EndOfLine);
    KIVOStreamFormatter& operator<<(Separator);
    // Any other pointer would silently print as a bool.
    KIVOStreamFormatter& operator<<(const void*) = delete;

    // Writes raw text (no formatting).
    void write(const char* data, size_t length);

    // Completed lines, oldest first, without their line feed.
    const std::deque<std::string>& lines() const noexcept { return m_lines; }
    // The last completed line, or "" when none was written.
    std::string lastLine() const { return m_lines.empty() ? std::string() : m_lines.back(); }
    // Lines completed since construction or the last clearLines().
    long lineCount() const noexcept { return m_lineCount; }
    // Text written after the last end of line.
    const std::string& pendingText() const noexcept { return m_pending; }
    void clearLines() noexcept;

private:
    void endLine();

    KIVOOutputStream* m_out;
    std::deque<std::string> m_lines;
    std::string m_pending;
    long m_lineCount = 0;
};
