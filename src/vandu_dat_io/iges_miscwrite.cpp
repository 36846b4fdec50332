#include "vandu_dat_io/iges_miscwrite.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kivo/base/gk_errmgr.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_write.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_engine/iges_system.h"

char* igesWriteBuffer = nullptr;
int max_buffer_size = 1024;
int current_buffer_size = 0;

int iges_LineCount::StLineCount = 0;
int iges_LineCount::GlobLineCount = 0;
int iges_LineCount::DELineCount = 0;
int iges_LineCount::ParLineCount = 0;

namespace {

// Columns 1 to 64 of a PD line hold data.
const int kDataColumns = 64;

// Bytes of the buffer the last record may have written to; a new record
// clears only these, not the whole capacity.
int g_usedBytes = 0;

unsigned g_writeGeneration = 0;
bool g_writeFailed = false;

void writeBlanks(FILE* f, int n) {
    static const char blanks[] = "                                                                ";
    while (n > 0) {
        int piece = n < kDataColumns ? n : kDataColumns;
        std::fwrite(blanks, 1, static_cast<size_t>(piece), f);
        n -= piece;
    }
}

// One token of a record text: where it starts in the text, its length, and
// whether it is a Hollerith string (whose characters are never delimiters).
struct Token {
    const char* start;
    int length;
    bool hollerith;
};

// Reads the token at `cursor` (which must not stand on NUL) and moves the
// cursor behind it. Hollerith counts are bounded by the text that is there.
Token nextToken(const char*& cursor) {
    Token t{cursor, 0, false};
    if (*cursor != '*') {
        const char* p = cursor;
        while (*p && *p != ',' && *p != ';') ++p;
        if (*p) ++p;  // the delimiter belongs to the token
        t.length = static_cast<int>(p - cursor);
        cursor = p;
        return t;
    }
    ++cursor;  // the marker never reaches the file
    t.start = cursor;
    t.hollerith = true;
    long count = 0;
    int digits = 0;
    for (const char* p = cursor; *p >= '0' && *p <= '9'; ++p) {
        if (count < INT_MAX / 10) count = count * 10 + (*p - '0');
        ++digits;
    }
    long wanted = (count > 0 ? digits : 0) + count + 2;
    const char* p = cursor;
    long available = 0;
    while (available < wanted && p[available]) ++available;
    t.length = static_cast<int>(available);
    cursor += available;
    return t;
}

void writeLineEnd(FILE* f, int* pdLineCount) { igw_66_80_of_par_line(f, pdLineCount); }

}  // namespace

void igw_create_write_buffer() {
    if (igesWriteBuffer) return;
    igesWriteBuffer = static_cast<char*>(std::calloc(static_cast<size_t>(max_buffer_size), 1));
    if (!igesWriteBuffer) throw KIVOAllocException();
    current_buffer_size = 0;
    g_usedBytes = 0;
    ++g_writeGeneration;
    g_writeFailed = false;
}

bool igw_fits_DE_field(int v) { return v <= 99999999 && v >= -9999999; }

void igw_fail_field(int type, int DE) {
    if (!g_writeFailed) pelvar_MesgMgr::PrintMesg(828, type, DE);
    g_writeFailed = true;
}

void igw_fail_section(char section) {
    if (!g_writeFailed) pelvar_MesgMgr::PrintMesg(833, section);
    g_writeFailed = true;
}

void igw_fail_released(int type, int DE) {
    if (!g_writeFailed)
        IGES_System::Instance.getSink() << "Entity " << type << " cannot be written: its geometry was released once "
                                        << "the bodies read from it were built. DE: " << DE
                                        << KIVOStreamFormatter::endl;
    g_writeFailed = true;
}

bool igw_write_failed() { return g_writeFailed; }

unsigned igw_write_generation() { return g_writeGeneration; }

void igw_free_write_buffer() {
    std::free(igesWriteBuffer);
    igesWriteBuffer = nullptr;
    current_buffer_size = 0;
    g_usedBytes = 0;
}

bool igw_start_record(char*& cursor) {
    cursor = nullptr;
    if (!igesWriteBuffer) return false;
    std::memset(igesWriteBuffer, 0, static_cast<size_t>(g_usedBytes));
    current_buffer_size = 0;
    g_usedBytes = 0;
    cursor = igesWriteBuffer;
    return true;
}

namespace {

// Makes room for `n` more characters (and the terminating NUL) behind the
// record written so far. The capacity doubles, so a record costs amortised
// linear time however it is appended.
void reserveRecord(int n) {
    if (current_buffer_size + n < max_buffer_size - 1) return;
    int capacity = max_buffer_size;
    while (current_buffer_size + n >= capacity - 1) capacity *= 2;
    char* grown = static_cast<char*>(std::calloc(static_cast<size_t>(capacity), 1));
    if (!grown) throw KIVOAllocException();
    std::memcpy(grown, igesWriteBuffer, static_cast<size_t>(current_buffer_size));
    std::free(igesWriteBuffer);
    igesWriteBuffer = grown;
    max_buffer_size = capacity;
}

// Counts `n` characters just written at the end of the record and moves the
// cursor behind them.
void commitRecord(char*& cursor, int n) {
    current_buffer_size += n;
    if (current_buffer_size + 1 > g_usedBytes) g_usedBytes = current_buffer_size + 1;
    cursor = igesWriteBuffer + current_buffer_size;
}

}  // namespace

int KIVDynamicSprintf(char*& cursor, const char* format, ...) {
    if (!cursor || !format || !igesWriteBuffer) return -1;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // Formatted straight into the room that is left; only a piece that does
    // not fit is formatted a second time, after the buffer grew.
    const size_t room = static_cast<size_t>(max_buffer_size - current_buffer_size);
    int n = std::vsnprintf(igesWriteBuffer + current_buffer_size, room, format, args);
    va_end(args);
    if (n < 0 || n > INT_MAX / 4 - current_buffer_size) {
        va_end(again);
        igesWriteBuffer[current_buffer_size] = '\0';
        return -1;
    }
    if (current_buffer_size + n >= max_buffer_size - 1) {
        try {
            reserveRecord(n);
        } catch (...) {
            va_end(again);
            throw;
        }
        std::vsnprintf(igesWriteBuffer + current_buffer_size, static_cast<size_t>(n) + 1, format, again);
    }
    va_end(again);
    commitRecord(cursor, n);
    return n;
}

int igw_append_text(char*& cursor, const char* text, int n) {
    if (!cursor || !text || n < 0 || !igesWriteBuffer || n > INT_MAX / 4 - current_buffer_size) return -1;
    reserveRecord(n);
    std::memcpy(igesWriteBuffer + current_buffer_size, text, static_cast<size_t>(n));
    igesWriteBuffer[current_buffer_size + n] = '\0';
    commitRecord(cursor, n);
    return n;
}

int igw_real_text(double value, char* text) {
    if (!std::isfinite(value)) {
        // No inf or NaN may reach a file; callers validate their data, so
        // this is a programming error upstream.
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert("vandu_dat_io/iges_miscwrite.cpp", __LINE__);
        value = 0.0;
    }
    if (value >= -1e-24 && value <= 1e-24) value = 0.0;
    // The digits are those of printf's "%.14f" and "%.14E" (both correctly
    // rounded, ties to even), made without the cost of the printf machinery.
    // A real token (text and delimiter) must fit the 64 data columns.
    if (std::fabs(value) < 1e62) {
        std::to_chars_result r = std::to_chars(text, text + 127, value, std::chars_format::fixed, 14);
        int n = static_cast<int>(r.ptr - text);
        while (n > 0 && text[n - 1] == '0') --n;
        text[n] = '\0';
        if (n < kDataColumns) return n;
    }
    // Exponent form: mantissa with trailing zeros removed, point kept, and
    // the exponent as printf gives it (E, sign, at least two digits).
    char scientific[64];
    std::to_chars_result r =
        std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific, 14);
    const char* end = r.ptr;
    const char* e = std::find(static_cast<const char*>(scientific), end, 'e');
    int m = static_cast<int>(e - scientific);
    while (m > 0 && scientific[m - 1] == '0') --m;
    std::memcpy(text, scientific, static_cast<size_t>(m));
    int n = m;
    if (e != end) {
        text[n++] = 'E';
        for (const char* p = e + 1; p != end; ++p) text[n++] = *p;
    }
    text[n] = '\0';
    return n;
}

int write_float_obj_new(char*& cursor, double value) {
    char text[130];
    text[0] = ',';
    int n = igw_real_text(value, text + 1);
    return igw_append_text(cursor, text, n + 1);
}

int write_float_obj(FILE* stream, double value) {
    char text[128];
    igw_real_text(value, text);
    return std::fprintf(stream, ",%s", text);
}

int write_end_of_line_character(FILE* stream) {
    int n = iges_options::get_iw_EndLineChar_Len();
    // A length no reader finds again (an options file may hold any number)
    // is written as CR LF too.
    if (n <= 0 || n > kMaxEndLineCharLen) n = 2;
    int written = 0;
    for (int i = 0; i < n - 1; ++i) written += std::fputc('\r', stream) != EOF;
    written += std::fputc('\n', stream) != EOF;
    return written;
}

int iw_get_entry_new(char*& cursor, char* token, int* length, int* hollerith) {
    if (!cursor || !*cursor) return -1;
    const char* at = cursor;
    Token t = nextToken(at);
    int copy = t.length < 128 ? t.length : 128;
    std::memcpy(token, t.start, static_cast<size_t>(copy));
    token[copy] = '\0';
    if (length) *length = t.length;
    if (hollerith) *hollerith = t.hollerith ? 1 : 0;
    cursor += at - cursor;
    return 0;
}

int igw_66_80_of_par_line(FILE* pdFile, int* pdLineCount) {
    ++iges_LineCount::ParLineCount;
    if (iges_LineCount::ParLineCount > MaxSectionLines || 2 * iges_LineCount::DELineCount + 1 > MaxSectionLines)
        igw_fail_section('P');
    std::fprintf(pdFile, " %7dP%7d", 2 * iges_LineCount::DELineCount + 1, iges_LineCount::ParLineCount);
    write_end_of_line_character(pdFile);
    if (pdLineCount) ++*pdLineCount;
    return 0;
}

int igw_par_format_new(const char* text, FILE* pdFile, int* pdPointer, int* pdLineCount) {
    int lines = 0;
    if (pdPointer) *pdPointer = iges_LineCount::ParLineCount + 1;
    int col = 1;
    const char* cursor = text ? text : "";
    while (*cursor) {
        Token t = nextToken(cursor);
        int room = kDataColumns + 1 - col;
        if (!t.hollerith && t.length <= kDataColumns) {
            // An ordinary token moves whole to the next line.
            if (t.length > room) {
                writeBlanks(pdFile, room);
                writeLineEnd(pdFile, &lines);
                col = 1;
            }
            std::fwrite(t.start, 1, static_cast<size_t>(t.length), pdFile);
            col += t.length;
            continue;
        }
        // Strings (and any token too long for one line) fill every line to
        // column 64 and go on at column 1.
        const char* piece = t.start;
        int left = t.length;
        while (left > 0) {
            room = kDataColumns + 1 - col;
            if (left <= room) {
                std::fwrite(piece, 1, static_cast<size_t>(left), pdFile);
                col += left;
                break;
            }
            std::fwrite(piece, 1, static_cast<size_t>(room), pdFile);
            piece += room;
            left -= room;
            writeLineEnd(pdFile, &lines);
            col = 1;
        }
    }
    if (col != 1) {
        writeBlanks(pdFile, kDataColumns + 1 - col);
        writeLineEnd(pdFile, &lines);
    }
    if (pdLineCount) *pdLineCount = lines;
    return 0;
}

int igw_par_format(FILE* textFile, FILE* pdFile, int* pdPointer, int* pdLineCount) {
    std::string text;
    std::rewind(textFile);
    int c;
    while ((c = std::fgetc(textFile)) != EOF && c != '\n' && c != '\r') {
        if (c == '\0') continue;
        text += static_cast<char>(c);
        if (c != '*') continue;
        // A marked Hollerith string is taken by its count, so the line ends
        // and delimiters it holds stay in it.
        long count = 0;
        int digits = 0;
        while ((c = std::fgetc(textFile)) != EOF && c >= '0' && c <= '9') {
            text += static_cast<char>(c);
            if (count < 100000000) count = count * 10 + (c - '0');
            ++digits;
        }
        if (c == EOF) break;
        text += static_cast<char>(c);
        if (c == '\n' || c == '\r') {
            text.pop_back();
            break;
        }
        if (digits == 0 || c != 'H') continue;
        for (long i = 0; i < count && (c = std::fgetc(textFile)) != EOF; ++i) text += static_cast<char>(c);
    }
    return igw_par_format_new(text.c_str(), pdFile, pdPointer, pdLineCount);
}

int incr_sectn_cnt(FILE* stream, int section) {
    int n;
    if (section == 0)
        n = std::fprintf(stream, "S%7d", ++iges_LineCount::StLineCount);
    else
        n = std::fprintf(stream, "G%7d", ++iges_LineCount::GlobLineCount);
    write_end_of_line_character(stream);
    return n;
}
