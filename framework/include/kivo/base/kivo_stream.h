// Output streams and the formatted stream of the base library. A formatter
// turns texts and numbers into text lines, writes them to its installed
// output stream (if any) and keeps the lines it wrote, so that what a
// component reported can be read back.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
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

// Lines kept for reading back: the most recent ones, each cut to a bounded
// length, so a long run cannot grow the record without bound.
class KIVOLineRecord {
public:
    static constexpr size_t kMaxLines = 10000;
    static constexpr size_t kMaxLineLength = 4096;

    void add(std::string line);
    const std::deque<std::string>& lines() const noexcept { return m_lines; }
    // Lines added since construction or the last clear, the dropped ones too.
    long count() const noexcept { return m_count; }
    std::string last() const { return m_lines.empty() ? std::string() : m_lines.back(); }
    void clear() noexcept {
        m_lines.clear();
        m_count = 0;
    }

private:
    std::deque<std::string> m_lines;
    long m_count = 0;
};

// The process-wide message log. Every line that a formatter without an
// output stream completes is appended here too, so text that was written
// nowhere (the engine's sink before a host installs a stream) can still be
// read by the host, which cannot reach the formatter itself.
class KIVOMessageLog {
public:
    // The most recent lines, oldest first, bounded as a formatter's kept lines.
    static const std::deque<std::string>& Lines();
    // Lines appended since the start or the last Clear.
    static long LineCount();
    static std::string LastLine();
    static void Clear();
    // A listener is told every line as it is appended, also the lines the
    // bounded record later drops, so a host can count all of them. Answers
    // the id that removes it.
    using Listener = std::function<void(const std::string& line)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

private:
    friend class KIVOStreamFormatter;
    static void append(const std::string& line);
    static KIVOLineRecord& record();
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
    static constexpr size_t kMaxKeptLines = KIVOLineRecord::kMaxLines;
    static constexpr size_t kMaxKeptLineLength = KIVOLineRecord::kMaxLineLength;

    // The output stream is not owned; null writes nowhere (lines are still
    // kept, and go to the message log).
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
    const std::deque<std::string>& lines() const noexcept { return m_lines.lines(); }
    // The last completed line, or "" when none was written.
    std::string lastLine() const { return m_lines.last(); }
    // Lines completed since construction or the last clearLines().
    long lineCount() const noexcept { return m_lines.count(); }
    // Text written after the last end of line.
    const std::string& pendingText() const noexcept { return m_pending; }
    void clearLines() noexcept;

private:
    void endLine();

    KIVOOutputStream* m_out;
    KIVOLineRecord m_lines;
    std::string m_pending;
};
