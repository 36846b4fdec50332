#include "vandu_dat_io/iges_parbuf.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "vandu_dat_io/iges_pd_claims.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_text_numbers.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

constexpr size_t kHollerithRoom = 256;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
// The blanks of isspace in the C locale.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isBlankText(const char* from, const char* to) {
    for (; from < to; ++from)
        if (!isBlank(*from)) return false;
    return true;
}

// Where the Hollerith strings of the record stand while its lines are joined:
// a line that ends inside a string keeps every data column, for the blanks
// there belong to the string (its count says where it ends).
class HollerithTracker {
public:
    HollerithTracker(char pd, char rd) : m_pd(pd), m_rd(rd) {}

    // Takes the characters [0, n) of a line; answers one past the last of
    // them that lies inside a string (its count and H included), 0 when none.
    size_t take(const char* line, size_t n) {
        size_t inside = 0;
        for (size_t j = 0; j < n; ++j)
            if (step(line[j])) inside = j + 1;
        return inside;
    }
    bool open() const { return m_left > 0; }
    // Takes the characters [0, n) of a line in which no string begins (no
    // `H`, none open): only what follows the last delimiter can matter.
    void take_plain(const char* line, size_t n) {
        size_t from = n;
        while (from > 0 && line[from - 1] != m_pd && line[from - 1] != m_rd) --from;
        if (from > 0) {
            m_atStart = true;
            m_digits = false;
            m_count = 0;
        }
        take(line + from, n - from);
    }

private:
    // Whether `c` belongs to a string.
    bool step(char c) {
        if (m_left > 0) {
            --m_left;
            return true;
        }
        if (c == m_pd || c == m_rd) {
            m_atStart = true;
            m_digits = false;
            m_count = 0;
            return false;
        }
        if (!m_atStart) return false;
        if (c == ' ' && !m_digits) return false;
        if (isDigit(c)) {
            m_digits = true;
            if (m_count < kMaxCount) m_count = m_count * 10 + (c - '0');
            return true;
        }
        const bool string = c == 'H' && m_digits;
        if (string) m_left = m_count;
        m_atStart = m_digits = false;
        m_count = 0;
        return string;
    }

    // More than any record holds; the count only has to outlast the line.
    static constexpr long kMaxCount = 100000000;
    char m_pd, m_rd;
    long m_left = 0;
    long m_count = 0;
    bool m_atStart = true;
    bool m_digits = false;
};

// Columns 1 to 64 of a Parameter Data line hold data.
constexpr int64_t kDataColumns = 64;

char* newText(const char* text) {
    char* out = new char[kHollerithRoom];
    std::strncpy(out, text, kHollerithRoom - 1);
    out[kHollerithRoom - 1] = '\0';
    return out;
}

}  // namespace

iges_parbuf::iges_parbuf(iges_scan& scan, int pd_pointer, int line_count, int DE, int& ok, int flag, bool report)
    : m_scan(scan), m_index(0), m_count(0) {
    // Lines another entry owns are not this entry's to read.
    if (DE > 0 && scan.pd_claims().refuse(DE)) {
        ok = 0;
        return;
    }
    ok = 1;
    if (DE > 0) line_count = scan.pd_claims().lines_of(DE, line_count);
    ir_get_par_lines(pd_pointer, line_count, m_text, m_scan, flag);
    if (split()) return;

    // No record delimiter in the lines given: the line count of the entity's
    // Directory Entry is wrong. Count its lines again from the DE pointers.
    if (report) pelvar_MesgMgr::PrintMesg(829, pd_pointer);
    int corrected = getCorrectLineCount(m_scan, pd_pointer, line_count, DE);
    if (corrected != 0 && corrected != line_count) {
        ir_get_par_lines(pd_pointer, corrected, m_text, m_scan, flag);
        if (split()) return;
        if (report) pelvar_MesgMgr::PrintMesg(829, pd_pointer);
    }
    ok = 0;
    m_starts.clear();
    m_count = 0;
}

iges_parbuf::~iges_parbuf() = default;

bool iges_parbuf::split() {
    const char pd = m_scan.param_delimitor();
    const char rd = m_scan.record_delimitor();
    const size_t n = m_text.size();

    // A record delimiter inside a Hollerith string does not end the record;
    // parameter delimiters inside strings are counted like any other (the
    // readers of entities with strings allow for them). A string whose count
    // runs past the text is taken as plain text again.
    const char* data = m_text.data();
    // The look for a string's count passes blanks and digits; where neither
    // delimiter is one of them, the parameter's scan goes on from there.
    const bool resume = !(pd == ' ' || isDigit(pd) || rd == ' ' || isDigit(rd));
    for (int pass = 0; pass < 2; ++pass) {
        const bool skipStrings = pass == 0;
        m_starts.clear();
        m_starts.reserve(n / 4 + 2);
        m_starts.push_back(0);
        for (size_t pos = 0; pos < n;) {
            if (skipStrings) {
                // At the start of a parameter: blanks, a count and `H`?
                size_t j = pos;
                while (j < n && data[j] == ' ') ++j;
                size_t digits = j;
                while (digits < n && isDigit(data[digits])) ++digits;
                if (digits > j && digits < n && data[digits] == 'H') {
                    size_t count = static_cast<size_t>(iges_read_count(data + j, data + digits));
                    size_t end = std::min(n, digits + 1 + count);
                    for (size_t p = digits + 1; p < end; ++p)
                        if (data[p] == pd) m_starts.push_back(p + 1);
                    pos = end;
                } else if (resume) {
                    pos = digits;
                }
            }
            while (pos < n && data[pos] != pd && data[pos] != rd) ++pos;
            if (pos >= n) break;
            if (data[pos] == rd) {
                m_text[pos] = pd;
                m_text.resize(pos + 1);
                m_starts.push_back(pos + 1);
                m_count = static_cast<int>(m_starts.size()) - 2;
                m_index = 0;
                return true;
            }
            m_starts.push_back(++pos);
        }
    }
    return false;
}

void iges_parbuf::ir_get_par_lines(int pd_pointer, int line_count, std::string& text, iges_scan& scan, int flag) {
    text.clear();
    const int pdLines = scan.section_line_count(iges_scan::ParameterSection);
    if (pd_pointer < 1 || line_count < 1 || int64_t(pd_pointer) + line_count - 1 > pdLines) return;
    const char pd = scan.param_delimitor();
    const char rd = scan.record_delimitor();
    const int64_t length = scan.line_length();
    int64_t position = scan.line_offset(iges_scan::ParameterSection, pd_pointer);
    // Room for the lines the file holds, whatever the counts claim.
    int64_t inFile = std::max<int64_t>(0, scan.file_size() - position) / length + 1;
    text.reserve(static_cast<size_t>(std::min<int64_t>(line_count, inFile)) * 65);
    HollerithTracker strings(pd, rd);

    for (int k = 0; k < line_count; ++k, position += length) {
        int64_t available = 0;
        const char* bytes = scan.bytes_at(position, length, available);
        if (!bytes) break;
        // A line that does not carry its letter in column 73: the lines are
        // shifted. Read again from where the first `P` stands in column 73.
        if ((available < 73 || bytes[72] != 'P') && bytes[0] != 'P') {
            const void* p = available > 1 ? std::memchr(bytes + 1, 'P', static_cast<size_t>(available - 1)) : nullptr;
            if (p) {
                int64_t shifted = position + (static_cast<const char*>(p) - bytes) - 72;
                if (shifted >= 0) {
                    position = shifted;
                    bytes = scan.bytes_at(position, length, available);
                    if (!bytes) break;
                }
            }
        }
        // The data ends at the last delimiter, or at the last character
        // before a blank when passing the DE pointer and the blanks after the
        // data backwards; but never inside a string, whose blanks at the end
        // of the line are characters of it.
        int64_t n = available >= 73 ? 72 : available;
        int64_t end = n;
        bool found = false, delimiter = false, passedBlank = false;
        for (int64_t j = n - 1; j >= 0; --j) {
            char c = bytes[j];
            if (c == pd || c == rd) {
                end = j + 1;
                found = delimiter = true;
                break;
            }
            if (c == ' ') {
                passedBlank = true;
            } else if (passedBlank) {
                end = j + 1;
                found = true;
                break;
            }
        }
        // Most lines hold no string: no `H` among their data columns.
        const size_t data = static_cast<size_t>(std::min(n, kDataColumns));
        if (!strings.open() && !std::memchr(bytes, 'H', data)) {
            strings.take_plain(bytes, static_cast<size_t>(end));
            text.append(bytes, static_cast<size_t>(end));
            if (flag == 1 && found && !delimiter) text += ',';
            continue;
        }
        HollerithTracker atEnd = strings;
        const int64_t inString = static_cast<int64_t>(atEnd.take(bytes, data));
        // A string open past column 64 goes on in the next line; one that
        // ends in this line ends its data when nothing else follows it.
        if (inString > 0 && (atEnd.open() || !found || inString > end)) {
            end = inString;
            found = true;
            delimiter = false;
        }
        strings.take(bytes, static_cast<size_t>(end));
        text.append(bytes, static_cast<size_t>(end));
        if (flag == 1 && found && !delimiter && !strings.open()) text += ',';
    }
}

bool iges_parbuf::ir_get_par_line_upto_DE(int line, std::string& text, iges_scan& scan) {
    text.clear();
    if (line < 1 || line > scan.section_line_count(iges_scan::ParameterSection)) return false;
    int64_t available = 0;
    const char* bytes = scan.bytes_at(scan.line_offset(iges_scan::ParameterSection, line), scan.line_length(), available);
    if (!bytes) return false;
    int64_t end;
    if (available >= 73 && bytes[72] == 'P') {
        end = 73;
    } else {
        const void* p = std::memchr(bytes, 'P', static_cast<size_t>(available));
        if (!p) return false;
        end = static_cast<const char*>(p) - bytes + 1;
    }
    text.assign(bytes, static_cast<size_t>(end));
    return true;
}

int iges_parbuf::getCorrectLineCount(iges_scan& scan, int pd_pointer, int line_count, int DE) {
    // Whether the line carries DE in the 7 columns before its letter, which
    // must hold that number alone (so 7 does not match 17).
    auto carries = [&](int line, bool& readable) {
        std::string text;
        readable = ir_get_par_line_upto_DE(line, text, scan);
        if (!readable) return false;
        const char* letter = text.data() + text.size() - 1;
        const char* field = text.size() > 7 ? letter - 7 : text.data();
        const char* next = nullptr;
        int value = 0;
        return iges_read_int(field, letter, value, &next) && next == letter && value == DE;
    };
    bool readable = false;
    if (!carries(pd_pointer, readable)) return readable ? 0 : line_count;
    int count = 1;
    while (carries(pd_pointer + count, readable)) ++count;
    return count;
}

void iges_parbuf::init() { m_index = 0; }

bool iges_parbuf::copy_number(int i, char* out, size_t size) const {
    size_t length = 0;
    const char* text = parameter_text(i, length);
    if (!text || size == 0 || length >= size) return false;
    for (size_t k = 0; k < length; ++k) out[k] = isLetter(text[k]) ? 'e' : text[k];
    out[length] = '\0';
    return true;
}

bool iges_parbuf::number_text(int i, char* room, const char*& begin, const char*& end) const {
    size_t length = 0;
    const char* text = parameter_text(i, length);
    if (!text || length >= kNumberRoom) return false;
    begin = text;
    end = text + length;
    for (const char* p = begin; p < end; ++p) {
        if (!isLetter(*p) || *p == 'e' || *p == 'E') continue;
        copy_number(i, room, kNumberRoom);
        begin = room;
        end = room + length;
        break;
    }
    return true;
}

bool iges_parbuf::get_string(char* out, int max) {
    int at = m_index < 0 ? 0 : m_index;
    if (m_index > m_count || max <= 0 || !copy_number(at, out, static_cast<size_t>(max))) return false;
    m_index = at + 1;
    return true;
}

int iges_parbuf::get_int() {
    char text[kNumberRoom];
    return get_string(text, sizeof text) ? iges_atoi(text, text + std::strlen(text)) : 0;
}

double iges_parbuf::get_double() {
    double value = 0.0;
    return get_double(value) ? value : 0.0;
}

bool iges_parbuf::get_double(double& value) {
    char text[kNumberRoom];
    if (!get_string(text, sizeof text)) return false;
    return iges_read_double(text, text + std::strlen(text), value);
}

bool iges_parbuf::set_to(int i) {
    if (i > m_count) return false;
    m_index = i;
    return true;
}

bool iges_parbuf::step_forward(int n) {
    if (m_index + n > m_count) return false;
    m_index += n;
    return true;
}

bool iges_parbuf::step_backward(int n) {
    if (m_index - n < 0) return false;
    m_index -= n;
    return true;
}

namespace {

// A number read in place stands when it takes the whole text: then the text
// held no letter but an exponent's `e` or `E`, and reading it with every
// letter as `e` gives the same. Otherwise the text is read again that way.
template <class T, class Read>
bool readsWhole(Read read, const char* begin, const char* end, T& value) {
    const char* next = nullptr;
    return read(begin, end, value, &next) && next == end;
}

}  // namespace

int iges_parbuf::get_int(int i) {
    const char *begin, *end;
    if (!raw_number_text(i, begin, end)) return 0;
    m_index = i + 1;
    int value = 0;
    if (readsWhole(iges_read_int, begin, end, value)) return value;
    char room[kNumberRoom];
    number_text(i, room, begin, end);
    return iges_atoi(begin, end);
}

bool iges_parbuf::get_int(int i, int* value) {
    const char *begin, *end;
    if (!value || !raw_number_text(i, begin, end)) return false;
    m_index = i + 1;
    // Letters are no blanks: the text is blank as read either way.
    if (isBlankText(begin, end)) {
        *value = 0;
        return true;
    }
    int read = 0;
    if (readsWhole(iges_read_int, begin, end, read)) {
        *value = read;
        return true;
    }
    char room[kNumberRoom];
    number_text(i, room, begin, end);
    return iges_read_int(begin, end, *value);
}

double iges_parbuf::get_double(int i) {
    double value = 0.0;
    return get_double(i, value) ? value : 0.0;
}

bool iges_parbuf::get_double(int i, double& value) {
    const char *begin, *end;
    if (!raw_number_text(i, begin, end)) return false;
    m_index = i + 1;
    double read = 0.0;
    if (readsWhole(iges_read_double, begin, end, read)) {
        value = read;
        return true;
    }
    char room[kNumberRoom];
    number_text(i, room, begin, end);
    return iges_read_double(begin, end, value);
}

bool iges_parbuf::get_double(int i, double* value) {
    const char *begin, *end;
    if (!value || !raw_number_text(i, begin, end)) return false;
    m_index = i + 1;
    // Blanks and the lone `.` are the same with letters as `e`.
    while (begin < end && isBlank(*begin)) ++begin;
    while (end > begin && isBlank(end[-1])) --end;
    if (begin == end || (end - begin == 1 && *begin == '.')) {
        *value = 0.0;
        return true;
    }
    double read = 0.0;
    if (readsWhole(iges_read_double, begin, end, read)) {
        *value = read;
        return true;
    }
    char room[kNumberRoom];
    number_text(i, room, begin, end);
    while (begin < end && isBlank(*begin)) ++begin;
    while (end > begin && isBlank(end[-1])) --end;
    return iges_read_double(begin, end, *value);
}

char* iges_parbuf::get_hollerinth_string(int i) {
    if (i < 0 || i > m_count) return newText("Unknown");
    m_index = i;
    size_t length = 0;
    const char* text = parameter_text(i, length);
    const char* end = m_text.data() + m_text.size();
    if (!text || length == 0) return newText("Unknown");
    const char* h = text;
    while (h < end && isDigit(*h)) ++h;
    if (h == text || h >= end || *h != 'H') return newText("Unknown");
    size_t count = static_cast<size_t>(iges_read_count(text, h));
    size_t room = static_cast<size_t>(end - (h + 1));
    size_t take = std::min({count, room, kHollerithRoom - 1});
    char* out = new char[kHollerithRoom];
    std::memcpy(out, h + 1, take);
    out[take] = '\0';
    return out;
}

namespace {

// The text of the Hollerith string at parameter text `text`: where its
// characters begin and how many the count claims; false when the parameter
// is no Hollerith string.
bool hollerith_at(const char* text, const char* end, const char*& first, size_t& count) {
    const char* p = text;
    while (p < end && *p == ' ') ++p;
    const char* digits = p;
    while (p < end && isDigit(*p)) ++p;
    if (p == digits || p >= end || *p != 'H') return false;
    first = p + 1;
    count = static_cast<size_t>(iges_read_count(digits, p));
    return true;
}

}  // namespace

bool iges_parbuf::get_hollerith_text(int i, std::string& out) const {
    out.clear();
    size_t length = 0;
    const char* text = parameter_text(i, length);
    if (!text || length == 0) return false;
    // The text ends in the delimiter that stands for the record delimiter,
    // which belongs to no string.
    const char* end = m_text.data() + m_text.size() - 1;
    const char* first = nullptr;
    size_t count = 0;
    if (!hollerith_at(text, end, first, count)) return false;
    out.assign(first, std::min(count, static_cast<size_t>(end - first)));
    return true;
}

int iges_parbuf::parameter_after_string(int i) const {
    size_t length = 0;
    const char* text = parameter_text(i, length);
    if (!text) return i + 1;
    const char* end = m_text.data() + m_text.size();
    const char* first = nullptr;
    size_t count = 0;
    if (!hollerith_at(text, end, first, count)) return i + 1;
    const size_t stringEnd = static_cast<size_t>(first - m_text.data()) + std::min(count, static_cast<size_t>(end - first));
    // The first parameter that begins after the string's last character.
    auto next = std::upper_bound(m_starts.begin() + i + 1, m_starts.end() - 1, stringEnd);
    return static_cast<int>(next - m_starts.begin());
}
