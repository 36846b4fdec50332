/*
 * Implements the numbered message table: lookup with a fallback message, printf formatting into
 * bounded buffers, and writing and reading message files. Texts read from a file later serve as
 * printf formats, so readTextsFile compares their conversions with those of the current text
 * before replacing it. The functions keep no state of their own; the table, the file handle and
 * the way of reporting a miss come from the caller.
 */
#include "vandu_engine/pelvar_mesg_table.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <string>

namespace {

const char* const kUninitialized = "Uninitialized message";

// The argument kinds a printf format consumes, one letter each; false when
// the format holds something we refuse to take from a file (`*`, `%n`, an
// unfinished conversion).
bool conversionKinds(const char* format, std::string& kinds) {
    // Flags, width and precision are skipped because they take no argument: "%-5.2f of %d%%" gives
    // "f;i;", and so does "%f of %x".
    kinds.clear();
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0'", *p)) ++p;
        // A `*` would take an extra int from the arguments, which the kinds do not record.
        if (*p == '*') return false;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        if (*p == '.') {
            ++p;
            if (*p == '*') return false;
            while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        }
        // Length letters go into the result, since they change the argument's size: "%ld" gives
        // "li;" and does not match the "i;" of "%d".
        std::string length;
        while (*p && std::strchr("hlLqjzt", *p)) length += *p++;
        char kind;
        switch (*p) {
            case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'c': kind = 'i'; break;
            case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A': kind = 'f'; break;
            case 's': kind = 's'; break;
            case 'p': kind = 'p'; break;
            // Returning at the end of the text also keeps the loop's increment from stepping past
            // the terminator.
            default: return false;  // %n, an unknown letter or the end of the text
        }
        if (kind == 'i' && *p == 'c' && !length.empty()) return false;  // wide characters
        kinds += length;
        kinds += kind;
        kinds += ';';
    }
    return true;
}

Gk_String cut(const char* text) {
    size_t n = std::strlen(text);
    if (n > static_cast<size_t>(pelvar_mesg_table::MaxTextLength))
        n = static_cast<size_t>(pelvar_mesg_table::MaxTextLength);
    return Gk_String(text, n);
}

// `format` may take one int at most. A formatting error gives the raw text, cut to length.
Gk_String formatWithInt(const char* format, int value) {
    char buffer[pelvar_mesg_table::MaxTextLength + 1];
    int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0) return cut(format);
    return Gk_String(buffer);
}

// Splits one message-file line into identifier and text. Answers false for
// comments and for lines with fewer than two fields.
bool parseMessageLine(const char* line, int maxFieldLength, int& id, std::string& text) {
    const char* p = line;
    auto skipSpace = [&p] { while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p; };
    auto fieldEnd = [](const char* q) { while (*q && !std::isspace(static_cast<unsigned char>(*q))) ++q; return q; };

    skipSpace();
    const char* first = p;
    p = fieldEnd(p);
    if (p == first) return false;
    if (first[0] == '/' && first[1] == '/') return false;
    skipSpace();
    const char* second = p;
    p = fieldEnd(p);
    // The second field, the message type, is required but its value is not used, so a file changes
    // texts and not types. "12 0 Bad entity %d" gives identifier 12 and the text "Bad entity %d".
    if (p == second) return false;

    long long value = 0;
    // Stops at the first character that is not a digit, which also keeps it inside the line. With
    // a limit of 3, "12345" gives 123; "abc" gives 0.
    for (const char* d = first; d < first + maxFieldLength && std::isdigit(static_cast<unsigned char>(*d)); ++d) {
        value = value * 10 + (*d - '0');
        // Checked after each digit, so the long long cannot overflow; larger identifiers become
        // INT_MAX.
        if (value > INT_MAX) { value = INT_MAX; break; }
    }
    id = static_cast<int>(value);

    skipSpace();
    // The text ends at the first unprintable character, which drops the newline but also
    // everything after a tab. It is empty when the line has just two fields.
    const char* end = p;
    while (*end && std::isprint(static_cast<unsigned char>(*end))) ++end;
    text.assign(p, end);
    return true;
}

}  // namespace

bool pelvar_same_conversions(const char* reference, const char* candidate) {
    // Null counts as an empty text, which takes no arguments.
    std::string a, b;
    return conversionKinds(reference ? reference : "", a) && conversionKinds(candidate ? candidate : "", b) && a == b;
}

namespace pelvar_mesg_table {

void append(KIVODynamicArray<pelvarMesg>& table, const Entry* entries, size_t count, int layer) {
    for (size_t i = 0; i < count; ++i) table.Add(pelvarMesg(entries[i].type, entries[i].id, entries[i].text, layer));
}

int find(const KIVODynamicArray<pelvarMesg>& table, int id) {
    for (int i = 0; i < table.Count(); ++i)
        if (table[i].m_Id == id) return i;
    return -1;
}

pelvarMesg lookup(const KIVODynamicArray<pelvarMesg>& table, int id, const MissingReport& reportMissing) {
    int found = find(table, id);
    if (found >= 0) return table[found];
    // Limits the recursion to one level: a missing 7 looks up 852, and if that is missing too, the
    // call ends at the fixed text below, which has no placeholder for the 7.
    if (id != NotFoundId) {
        if (reportMissing) reportMissing(id);
        pelvarMesg notFound = lookup(table, NotFoundId, reportMissing);
        notFound.m_MesgString = formatWithInt(notFound.m_MesgString.c_str(), id);
        return notFound;
    }
    return pelvarMesg(pelvarMesg::Informative, 0, kUninitialized, 1);
}

Gk_String format(const char* format, va_list args) {
    char buffer[MaxTextLength + 1];
    // This uses up `args`; a caller that needs them again must make its own va_copy first.
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) return cut(format);
    return Gk_String(buffer);
}

Gk_String formatWithoutArguments(const char* text) {
    std::string kinds;
    // "50%% done" goes on and becomes "50% done", while "Entity %d" is returned here with its
    // placeholder.
    if (!conversionKinds(text, kinds) || !kinds.empty()) return cut(text);
    std::string out;
    for (const char* p = text; *p; ++p) {
        out += *p;
        if (p[0] == '%' && p[1] == '%') ++p;
    }
    return cut(out.c_str());
}

bool writeListingFile(const char* path, bool append, const KIVODynamicArray<pelvarMesg>& table, const char* banner) {
    FILE* file = std::fopen(path, append ? "a" : "w");
    if (!file) return false;
    const std::string rule = "//" + std::string(78, '-');
    std::fprintf(file, "%s\n", rule.c_str());
    std::fprintf(file, "%s\n", banner);
    std::fprintf(file, "%s\n", rule.c_str());
    std::fprintf(file, "//Two consecutive 'Forward slash' marks are used for comments\n");
    std::fprintf(file, "//Message Types are...\n");
    std::fprintf(file, "//\t%d: Fatal Error Message\n", -1);
    std::fprintf(file, "//\t%d: Error Message\n", 0);
    std::fprintf(file, "//\t%d: Warning Message\n", 1);
    std::fprintf(file, "//\t%d: Informative Message\n", 2);
    std::fprintf(file, "//File is formated as...\n");
    std::fprintf(file, "//(Message Identifier) (Message Type) (Message String)\n");
    std::fprintf(file, "%s\n", rule.c_str());
    // Identifier, type and text stand in the order parseMessageLine expects, so readTextsFile can
    // take a listing back. The message is passed as an argument, not as the format, so its own
    // conversions are written unchanged.
    for (const pelvarMesg& m : table)
        std::fprintf(file, "%13d %16d         %s\n", m.m_Id, m.m_Type, m.m_MesgString.c_str());
    std::fprintf(file, "%s\n", rule.c_str());
    // The error flag must be read before closing; closing flushes the buffer and can fail in its
    // turn.
    bool written = std::ferror(file) == 0;
    if (std::fclose(file) != 0) written = false;
    return written;
}

bool readTextsFile(const char* path, FILE*& handle, KIVODynamicArray<pelvarMesg>& table, int maxFieldLength,
                   const MissingReport& reportMissing) {
    handle = std::fopen(path, "r");
    if (!handle) return false;
    FILE* file = handle;
    char line[MaxTextLength + 1];
    while (std::fgets(line, sizeof line, file)) {
        size_t n = std::strlen(line);
        // A full buffer without a newline means that the line goes on. If the file ends right
        // there, the loop below meets EOF at once.
        if (n == sizeof line - 1 && line[n - 1] != '\n') {
            // Over-long line: its rest is not a line of its own.
            int c;
            while ((c = std::fgetc(file)) != EOF && c != '\n') {}
        }
        int id = 0;
        std::string text;
        if (!parseMessageLine(line, maxFieldLength, id, text)) continue;
        int found = find(table, id);
        if (found < 0) {
            if (reportMissing) reportMissing(id);
            continue;
        }
        // A refused text leaves the entry as it was. When an identifier occurs twice in the file,
        // the later accepted line wins, and the conversions stay those of the text it replaces.
        if (pelvar_same_conversions(table[found].m_MesgString.c_str(), text.c_str()))
            table[found].m_MesgString = Gk_String(text);
    }
    std::fclose(file);
    handle = nullptr;
    return true;
}

}  // namespace pelvar_mesg_table
