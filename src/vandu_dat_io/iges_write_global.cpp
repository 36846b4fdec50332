// The Start and Global sections of the file being written, and their dates.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "kivo/base/kivo_options.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_write.h"

namespace {

const int kColumns = 72;
// Global parameter 5: the system that wrote the file.
const char kNativeSystemId[] = "Vandu IGES translator";
const char kNoName[] = "Noname";

bool g_clockFixed = false;
std::tm g_fixedTime = {};

void writeBlanks(FILE* f, int n) {
    for (; n > 0; --n) std::fputc(' ', f);
}

// Length of a text held in a header field of `room` bytes.
size_t fieldLength(const char* text, size_t room) { return strnlen(text, room - 1); }

void storeField(char* field, size_t room, const std::string& text) {
    size_t n = text.size() < room - 1 ? text.size() : room - 1;
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

// The header text of a field, "Noname" stored first when it is empty.
std::string textOrNoName(char* field, size_t room) {
    if (fieldLength(field, room) == 0) storeField(field, room, kNoName);
    return std::string(field, fieldLength(field, room));
}

// A string parameter with the marker of the line cutter, then `after`.
std::string holl(const std::string& s, const char* after = ",") {
    return "*" + std::to_string(s.size()) + "H" + s + after;
}

// The last part of a path, split at every '/' and '\'.
std::string baseName(const char* path) {
    if (!path) return std::string();
    const char* last = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') last = p + 1;
    return last;
}

const char* unitName(int flag) {
    switch (flag) {
        case 1: return "IN";
        case 4: return "FT";
        case 5: return "MI";
        case 6: return "M";
        case 7: return "KM";
        case 8: return "MIL";
        case 9: return "UM";
        case 10: return "CM";
        case 11: return "UIN";
        default: return "MM";
    }
}

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    char piece[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(piece, sizeof piece, fmt, args);
    va_end(args);
    return piece;
}

// Cuts the Global text into 72-column lines. Numbers and delimiters are
// never split; a string may be, but its count and H stay on one line.
void writeGlobalLines(const std::string& text, FILE* out) {
    int col = 1;
    auto endLine = [&]() {
        writeBlanks(out, kColumns + 1 - col);
        incr_sectn_cnt(out, 1);
        col = 1;
    };
    std::string work = text;
    char* cursor = &work[0];
    char token[130];
    int length = 0, hollerith = 0;
    for (;;) {
        const char* start = cursor + (*cursor == '*' ? 1 : 0);
        if (iw_get_entry_new(cursor, token, &length, &hollerith) != 0) break;
        if (!hollerith && length <= kColumns) {
            if (length > kColumns + 1 - col) endLine();
            std::fwrite(start, 1, static_cast<size_t>(length), out);
            col += length;
            continue;
        }
        int prefix = 0;
        while (prefix < length && std::isdigit(static_cast<unsigned char>(start[prefix]))) ++prefix;
        ++prefix;  // the H
        bool begun = false;
        while (length > 0) {
            int room = kColumns + 1 - col;
            if (length <= room) {
                std::fwrite(start, 1, static_cast<size_t>(length), out);
                col += length;
                break;
            }
            if (!begun && room < prefix && col != 1) {
                endLine();
                continue;
            }
            std::fwrite(start, 1, static_cast<size_t>(room), out);
            col += room;
            start += room;
            length -= room;
            begun = true;
            endLine();
        }
    }
    if (col != 1) endLine();
}

// The shortest text of a real of the header that reads back as the same
// single-precision value (the header keeps them so), at least `fixed` form
// when that is as short.
std::string headerReal(double value) {
    if (!std::isfinite(value)) return "0.0";
    for (int digits = 1; digits <= 17; ++digits) {
        char piece[64];
        std::snprintf(piece, sizeof piece, "%.*g", digits, value);
        if (static_cast<float>(std::strtod(piece, nullptr)) == static_cast<float>(value) ||
            std::strtod(piece, nullptr) == value) {
            // A real of the format has its decimal point, before any exponent.
            std::string text = piece;
            if (text.find('.') == std::string::npos) {
                const size_t e = text.find_first_of("eE");
                text.insert(e == std::string::npos ? text.size() : e, ".0");
            }
            return text;
        }
    }
    return format("%.17g", value);
}

bool isUnspecified(const char* name) { return name[0] == '\0' || std::strcmp(name, "Unspecified") == 0; }

}  // namespace

void iw_set_clock(const std::tm* fixed) {
    g_clockFixed = fixed != nullptr;
    if (fixed) g_fixedTime = *fixed;
}

void iw_date_text(char* text, size_t room) {
    std::tm local = {};
    if (g_clockFixed) {
        local = g_fixedTime;
    } else {
        std::time_t now = std::time(nullptr);
        localtime_r(&now, &local);
    }
    const int dateOption = iw_get_date_option();
    const bool shortYear = dateOption == 1 || (iges_options::iw_write_for_ZEVU && dateOption != 1);
    if (shortYear)
        std::snprintf(text, room, "%02d%02d%02d.%02d%02d%02d", ((local.tm_year + 1900 - 2000) % 100 + 100) % 100, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    else if (std::strftime(text, room, "%Y%m%d.%H%M%S", &local) == 0 && room > 0)
        text[0] = '\0';
}

int iw_write_start_section_new(const char* text, FILE* output) {
    if (!text) return -1;
    const char* p = text;
    const char* end = text + std::strlen(text);
    while (p < end) {
        const char* limit = end - p > kColumns ? p + kColumns : end;
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(limit - p)));
        const bool atLineFeed = lineEnd != nullptr;
        if (!lineEnd) lineEnd = limit;
        std::fwrite(p, 1, static_cast<size_t>(lineEnd - p), output);
        writeBlanks(output, kColumns - static_cast<int>(lineEnd - p));
        incr_sectn_cnt(output, 0);
        p = lineEnd;
        if (atLineFeed || p < end)
            while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    }
    return 0;
}

double iw_written_curve_tolerance = 0.0;

int iw_write_glob_section_new(FILE* output, const char* path) {
    IGES_FILE_INFO& h = FileHeadW;
    const bool zevu = iges_options::iw_write_for_ZEVU != 0;

    std::string sending = textOrNoName(h.sending_product_id, sizeof h.sending_product_id);
    storeField(h.file_name, sizeof h.file_name, baseName(path));
    std::string receiving = textOrNoName(h.receiving_product_id, sizeof h.receiving_product_id);
    std::string author = textOrNoName(h.author, sizeof h.author);
    std::string organisation = textOrNoName(h.organisation, sizeof h.organisation);

    // A header of a file read keeps that file's unit, flag 0 included, and
    // its precision; otherwise they come from the write options.
    const bool ofFile = iw_header_of_file();
    int unit = iges_options::iw_write_unit == 0 ? 2 : iges_options::iw_write_unit;
    if (ofFile) {
        unit = h.unit_flag;
        // A file without a unit name (or whose Global section fell back to
        // the defaults) is read in the format's default unit, inches, for
        // flag 0; a name read is written as read.
        if (isUnspecified(h.unit_name)) storeField(h.unit_name, sizeof h.unit_name, unit == 0 ? "IN" : unitName(unit));
    } else {
        storeField(h.unit_name, sizeof h.unit_name, unitName(unit));
    }
    h.unit_flag = unit;
    if (h.line_weight_gradations == 0) h.line_weight_gradations = 1;
    if (h.max_line_width == 0.0) h.max_line_width = 1.0;

    char date[32];
    iw_date_text(date, sizeof date);
    std::string nativeId = kNativeSystemId;
    std::string preprocessor = std::string("Mardel ") + iw_write_processor_name();
    std::string scale = format("%.3f", 1.0);
    std::string resolution = format("%1.1e", iw_write_tolerance_mm() / get_ScaleFactor_From_IGESUnit(unit));
    std::string maxCoordinate = format("%4.2f", 0.0);
    if (ofFile) {
        // The sending system decides the tolerances a reader takes; a copy
        // names the system that made the model.
        if (!isUnspecified(h.native_system_id)) nativeId = std::string(h.native_system_id, fieldLength(h.native_system_id, sizeof h.native_system_id));
        if (!isUnspecified(h.preprocessor_version))
            preprocessor = std::string(h.preprocessor_version, fieldLength(h.preprocessor_version, sizeof h.preprocessor_version));
        if (h.model_scale > 0.0) scale = headerReal(h.model_scale);
        if (h.resolution > 0.0) resolution = headerReal(h.resolution);
        if (h.max_coordinate > 0.0) maxCoordinate = headerReal(h.max_coordinate);
    }
    storeField(h.native_system_id, sizeof h.native_system_id, nativeId);
    // What a reader of this file passes over as a degenerate curve, from the
    // section as written.
    const std::string writtenUnit(h.unit_name, fieldLength(h.unit_name, sizeof h.unit_name));
    iw_written_curve_tolerance = IGES_Def::curve_tolerance_of(
        iges_sending_system_of(nativeId.c_str(), preprocessor.c_str(), nullptr), unit, writtenUnit.c_str(),
        static_cast<double>(static_cast<float>(std::strtod(resolution.c_str(), nullptr))));

    std::string text = "1H,,1H;," + holl(sending);
    text += holl(std::string(h.file_name, fieldLength(h.file_name, sizeof h.file_name)));
    text += holl(nativeId);
    text += holl(preprocessor);
    text += format("%2d,%2d,%2d,%3d,%2d,", 32, 38, 6, 308, 15);
    text += holl(receiving);
    text += scale + format(",%1d,", unit);
    text += holl(h.unit_name);
    text += format("%d,%.3f,", h.line_weight_gradations, h.max_line_width);
    text += holl(date);
    text += resolution + "," + maxCoordinate + ",";
    text += holl(author);
    text += holl(organisation);
    text += format("%d,0,", zevu ? 8 : 11);
    text += holl(date, ";");
    writeGlobalLines(text, output);
    return 0;
}
