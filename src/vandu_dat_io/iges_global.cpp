// The Global section: finding its parameters, the header record, and the
// sending and receiving systems.
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_text_numbers.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_engine/iges_system.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Copies `text` into a field of `width` bytes, cut to width - 1 characters.
void copyField(char* field, size_t width, const char* text) {
    size_t n = std::strlen(text);
    if (n > width - 1) n = width - 1;
    std::memcpy(field, text, n);
    field[n] = '\0';
}

void setDefaults(IGES_FILE_INFO& info) {
    info.version_flag = 10;
    info.unit_flag = 0;
    info.model_scale = 1.0;
    info.max_coordinate = 1000.0;
    info.resolution = 1e-6;
    const char* unspecified = "Unspecified";
    copyField(info.unit_name, sizeof info.unit_name, unspecified);
    copyField(info.sending_product_id, sizeof info.sending_product_id, unspecified);
    copyField(info.file_name, sizeof info.file_name, unspecified);
    copyField(info.native_system_id, sizeof info.native_system_id, unspecified);
    copyField(info.preprocessor_version, sizeof info.preprocessor_version, unspecified);
    copyField(info.author, sizeof info.author, unspecified);
    copyField(info.organisation, sizeof info.organisation, unspecified);
    copyField(info.date, sizeof info.date, unspecified);
    copyField(info.receiving_product_id, sizeof info.receiving_product_id, unspecified);
    info.line_weight_gradations = 1;
    info.max_line_width = 1.0;
}

// A real of the Global section. Fortran exponents (1.0D-3) are read as
// exponents; a text without a number reads 0, as atof does.
double globalReal(const char* text) {
    char number[128];
    size_t n = 0;
    for (const char* p = text; *p && n + 1 < sizeof number; ++p) number[n++] = (*p == 'D' || *p == 'd') ? 'E' : *p;
    number[n] = '\0';
    double value = 0.0;
    iges_read_double(number, number + n, value);
    return value;
}

// Rounded to single precision and widened again; values beyond the range of
// float keep the largest float rather than overflowing the conversion.
double toSinglePrecision(double value) {
    if (value > FLT_MAX) value = FLT_MAX;
    if (value < -FLT_MAX) value = -FLT_MAX;
    return static_cast<double>(static_cast<float>(value));
}

int globalInt(const char* text) { return iges_atoi(text, text + std::strlen(text)); }

}  // namespace

char* hollerinth_to_normal(char* text) {
    if (!text) return text;
    char* p = text;
    while (*p == ' ' || isDigit(*p)) ++p;
    if (*p == 'H') std::memmove(text, p + 1, std::strlen(p + 1) + 1);
    return text;
}

char* iges_scan::ignoreDelimitors(char* text) {
    if (!text) return text;
    int found = 0;
    char* p = text;
    for (; *p; ++p) {
        if (*p != m_paramDelimiter || (p > text && p[-1] == 'H')) continue;
        if (++found == 2) return p + 1;
    }
    return p;
}

char* iges_scan::next_glob_arg(char* p) {
    bool recovered = false;
    return nextGlobalArgument(p, recovered);
}

char* iges_scan::nextGlobalArgument(char* p, bool& recovered) {
    recovered = false;
    if (!p) return nullptr;
    char* q = p;
    int blanks = 0;
    bool digit = false;
    for (; *q == ' ' || isDigit(*q); ++q) {
        if (*q == ' ')
            ++blanks;
        else
            digit = true;
    }
    auto isDelimiter = [this](char c) { return c != '\0' && (c == m_paramDelimiter || c == m_recordDelimiter); };
    if (*q == 'H' && digit) {
        size_t count = static_cast<size_t>(iges_read_count(p + blanks, q));
        // The counted string must end inside the text, just before a
        // delimiter. A count that runs past the text, or into the padding
        // and the next parameter, is wrong: the string is then taken up to
        // the next delimiter, as it was written, so the parameters after it
        // are still found.
        if (strnlen(q + 1, count + 1) == count + 1 && isDelimiter(q[count + 1])) {
            q += count + 1;
        } else {
            recovered = true;
            for (++q; *q && !isDelimiter(*q); ++q) {
            }
        }
    } else {
        for (q = p; *q && *q != m_paramDelimiter && *q != m_recordDelimiter; ++q) {
        }
    }
    // The end of the text is no delimiter, even when the file declares a
    // NUL byte as its delimiter: the next argument would lie past the end.
    return *q != '\0' && *q == m_paramDelimiter ? q + 1 : nullptr;
}

char* iges_scan::ir_get_GLOB_parameter(int n, char* text) {
    if (!text || n < 3) return nullptr;
    char* start = ignoreDelimitors(text);
    for (int k = 3; k < n && start; ++k) start = next_glob_arg(start);
    if (!start) return nullptr;
    char* next = next_glob_arg(start);
    if (!next || next == start + 1) return nullptr;
    char* from = start;
    char* to = next - 1;  // the delimiter
    while (from < to && std::isspace(static_cast<unsigned char>(*from))) ++from;
    size_t length = static_cast<size_t>(to - from);
    char* result = new char[length + 1];
    std::memcpy(result, from, length);
    result[length] = '\0';
    return result;
}

void iges_scan::reportMiscountedStrings() {
    std::string joined = section_text(GlobalSection);
    std::vector<char> buffer(joined.begin(), joined.end());
    buffer.push_back('\0');
    char* text = buffer.data();
    int n = 3;
    for (char* p = ignoreDelimitors(text); p && *p; ++n) {
        bool recovered = false;
        char* next = nextGlobalArgument(p, recovered);
        if (recovered) {
            // The count's digits (blanks among them are skipped), then the
            // string as read: up to the next delimiter.
            long count = 0;
            const char* h = p;
            for (; *h != 'H'; ++h)
                if (isDigit(*h) && count < 1000000000L) count = 10 * count + (*h - '0');
            const char delimiters[3] = {m_paramDelimiter, m_recordDelimiter, '\0'};
            IGES_System::Instance.getSink() << "Global parameter " << n << ": Hollerith count " << count
                                            << " does not fit its string; read as the "
                                            << static_cast<int>(std::strcspn(h + 1, delimiters))
                                            << " characters up to the next delimiter" << KIVOStreamFormatter::endl;
        }
        p = next;
    }
}

int iges_scan::read_header(IGES_FILE_INFO& info) {
    if (set_delimitors() != 1) return 0;
    if (has_iges_toolkit_interrupted()) return 0;
    setDefaults(info);

    std::string joined = section_text(GlobalSection);
    std::vector<char> buffer(joined.begin(), joined.end());
    buffer.push_back('\0');
    char* text = buffer.data();

    struct TextParam {
        int number;
        char* field;
        size_t width;
    };
    const TextParam texts[] = {
        {3, info.sending_product_id, sizeof info.sending_product_id},
        {4, info.file_name, sizeof info.file_name},
        {5, info.native_system_id, sizeof info.native_system_id},
        {6, info.preprocessor_version, sizeof info.preprocessor_version},
        {12, info.receiving_product_id, sizeof info.receiving_product_id},
        {15, info.unit_name, sizeof info.unit_name},
        {18, info.date, sizeof info.date},
        {21, info.author, sizeof info.author},
        {22, info.organisation, sizeof info.organisation},
    };
    for (const TextParam& t : texts) {
        char* value = ir_get_GLOB_parameter(t.number, text);
        if (!value) continue;
        copyField(t.field, t.width, hollerinth_to_normal(value));
        delete[] value;
    }

    // Runs `read` on parameter n when it holds something; else reports `missing`.
    auto number = [&](int n, int missing, auto read) {
        char* value = ir_get_GLOB_parameter(n, text);
        if (value && value[0])
            read(value);
        else if (missing)
            pelvar_MesgMgr::PrintMesg(missing);
        delete[] value;
    };
    number(13, 857, [&](const char* v) { info.model_scale = toSinglePrecision(globalReal(v)); });
    number(14, 0, [&](const char* v) { info.unit_flag = globalInt(v); });
    IGES_Def::stated_resolution = 0.0;
    number(19, 858, [&](const char* v) {
        info.resolution = toSinglePrecision(globalReal(v));
        if (std::isfinite(info.resolution) && info.resolution > 0.0) IGES_Def::stated_resolution = info.resolution;
    });
    number(20, 859, [&](const char* v) { info.max_coordinate = globalReal(v); });
    number(23, 860, [&](const char* v) { info.version_flag = globalInt(v); });
    return 1;
}

int iges_sending_system_of(const char* native, const char* preprocessor, double* version) {
    auto in = [](const char* field, const char* text) { return std::strstr(field, text) != nullptr; };

    int id = 0;
    if (in(native, "Quorla")) {
        id = 1;
    } else if (in(native, "Pro/ENGINEER")) {
        id = 2;
    } else if (in(native, "Plintar")) {
        id = 3;
        // The release number, 2005 for "Plintar 2005"; 0 when there is none.
        const char* release = std::strstr(native, "200");
        double number = 0.0;
        if (release) iges_read_double(release, release + std::strlen(release), number);
        if (version) *version = number;
    } else if (in(native, "I-DEAS")) {
        id = 9;
    } else if (in(preprocessor, "Vossel")) {
        id = 4;
    } else if (in(preprocessor, "Mardel BELM/IGES")) {
        id = 6;
    } else if (in(preprocessor, "Mardel PS/IGES") || in(preprocessor, "Mardel GENERIC/IGES")) {
        id = 7;
    } else if (in(preprocessor, "Autodesk")) {
        id = 8;
    } else if (in(preprocessor, "UG/IGES")) {
        id = 10;
    } else if ((in(native, "BELM") || in(native, "belm")) && in(preprocessor, "IGES writer")) {
        id = 5;
    }
    return id;
}

void iges_read_set_sending_processor(const IGES_FILE_INFO* info) {
    if (!info) return;
    double version = IGES_Def::sending_system_version;
    IGES_Def::sending_system_id = iges_sending_system_of(info->native_system_id, info->preprocessor_version, &version);
    IGES_Def::sending_system_version = version;

    const char* processor = iges_options::get_ir_processor();
    if (std::strstr(processor, "BELM"))
        IGES_Def::receiving_sysytem_id = 1;
    else if (std::strstr(processor, "GENERIC"))
        IGES_Def::receiving_sysytem_id = 2;
}
