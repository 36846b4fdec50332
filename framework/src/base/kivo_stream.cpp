#include "kivo/base/kivo_stream.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>

KIVOOutputStream::~KIVOOutputStream() = default;

void KIVOStringOutputStream::write(const char* data, size_t length) {
    if (data && length) m_text.append(data, length);
}

void KIVOStdOutputStream::write(const char* data, size_t length) {
    if (data && length) m_out.write(data, static_cast<std::streamsize>(length));
}

void KIVOStdOutputStream::flush() { m_out.flush(); }

void KIVOLineRecord::add(std::string line) {
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    m_lines.push_back(std::move(line));
    if (m_lines.size() > kMaxLines) m_lines.pop_front();
    ++m_count;
}

KIVOLineRecord& KIVOMessageLog::record() {
    static KIVOLineRecord log;
    return log;
}

const std::deque<std::string>& KIVOMessageLog::Lines() { return record().lines(); }

long KIVOMessageLog::LineCount() { return record().count(); }

std::string KIVOMessageLog::LastLine() { return record().last(); }

void KIVOMessageLog::Clear() { record().clear(); }

namespace {

std::map<int, KIVOMessageLog::Listener>& listeners() {
    static std::map<int, KIVOMessageLog::Listener> all;
    return all;
}

}  // namespace

int KIVOMessageLog::AddListener(Listener listener) {
    static int next = 0;
    listeners()[++next] = std::move(listener);
    return next;
}

void KIVOMessageLog::RemoveListener(int id) { listeners().erase(id); }

void KIVOMessageLog::append(const std::string& line) {
    record().add(line);
    for (const auto& l : listeners()) l.second(record().last());
}

KIVOOutputStream* KIVOStreamFormatter::installOutputStream(KIVOOutputStream* out) noexcept {
    KIVOOutputStream* previous = m_out;
    m_out = out;
    return previous;
}

void KIVOStreamFormatter::write(const char* data, size_t length) {
    if (!data || !length) return;
    if (m_out) m_out->write(data, length);
    // A line feed inside the text ends a line just as the end-of-line object does.
    while (length) {
        const char* feed = static_cast<const char*>(std::memchr(data, '\n', length));
        size_t piece = feed ? static_cast<size_t>(feed - data) : length;
        size_t room = kMaxKeptLineLength > m_pending.size() ? kMaxKeptLineLength - m_pending.size() : 0;
        m_pending.append(data, piece < room ? piece : room);
        if (!feed) break;
        endLine();
        data = feed + 1;
        length -= piece + 1;
    }
}

void KIVOStreamFormatter::endLine() {
    if (!m_out) KIVOMessageLog::append(m_pending);
    m_lines.add(std::move(m_pending));
    m_pending.clear();
}

void KIVOStreamFormatter::clearLines() noexcept {
    m_lines.clear();
    m_pending.clear();
}

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(const char* text) {
    if (text) write(text, std::strlen(text));
    return *this;
}

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(const std::string& text) {
    write(text.data(), text.size());
    return *this;
}

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(const Gk_String& text) {
    write(text.c_str(), static_cast<size_t>(text.length()));
    return *this;
}

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(const KIVOString& text) {
    return *this << text.toUtf8();
}

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(char c) {
    write(&c, 1);
    return *this;
}

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(bool value) { return *this << (value ? "1" : "0"); }

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(int value) { return *this << static_cast<long long>(value); }

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(unsigned value) {
    return *this << static_cast<unsigned long long>(value);
}

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(long value) { return *this << static_cast<long long>(value); }

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(unsigned long value) {
    return *this << static_cast<unsigned long long>(value);
}

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(long long value) {
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%lld", value);
    write(buffer, static_cast<size_t>(n));
    return *this;
}

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(unsigned long long value) {
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%llu", value);
    write(buffer, static_cast<size_t>(n));
    return *this;
}

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(double value) {
    char buffer[40];
    int n = std::snprintf(buffer, sizeof buffer, "%.15g", value);
    write(buffer, static_cast<size_t>(n));
    return *this;
}

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(EndOfLine) {
    write("\n", 1);
    if (m_out) m_out->flush();
    return *this;
}

KIVOStreamFormatter& KIVOStreamFormatter::operator<<(Separator) {
    write(" ", 1);
    return *this;
}
