// The numbered message record and the table logic that both message managers
// share: the data layer's process-wide pelvar_MesgMgr and the translator's
// vandu_Mesg_Mngr. Each manager keeps its own KIVODynamicArray of messages and
// its own way of reporting; lookup, formatting and the message-file listing
// and parser are the same for both and live here.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <functional>

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_array.h"

// One numbered message. Equality compares the identifier alone.
class pelvarMesg {
public:
    enum Type { FatalError = -1, Error = 0, Warning = 1, Informative = 2 };

    pelvarMesg() : m_Type(Informative), m_Id(0), m_Layer(1), m_MesgString("Uninitialized message") {}
    pelvarMesg(int type, int id, const char* text, int layer)
        : m_Type(type), m_Id(id), m_Layer(layer), m_MesgString(text) {}
    pelvarMesg(int type, int id, const Gk_String& text, int layer)
        : m_Type(type), m_Id(id), m_Layer(layer), m_MesgString(text) {}

    bool operator==(int id) const { return m_Id == id; }
    bool operator!=(int id) const { return m_Id != id; }
    bool operator==(const pelvarMesg& other) const { return m_Id == other.m_Id; }
    bool operator!=(const pelvarMesg& other) const { return m_Id != other.m_Id; }

    int m_Type;             // -1 fatal error, 0 error, 1 warning, 2 informative
    int m_Id;               // message identifier
    int m_Layer;            // 1 data layer, 2 translator
    Gk_String m_MesgString; // printf format in the table, formatted text once reported
};

typedef int (*pelvar_MesgCallback)(const pelvarMesg&);

// What a host hands the document's init: the message callback that receives
// every numbered message of the data layer.
struct PELVAR_CallbackStr {
    pelvar_MesgCallback mesgCallback;
};

// True when the printf conversions of `candidate` take the same arguments, in
// the same order, as those of `reference`; texts with `*` widths or `%n` never
// match.
bool pelvar_same_conversions(const char* reference, const char* candidate);

namespace pelvar_mesg_table {

// Longest formatted text kept, in characters.
constexpr int MaxTextLength = 2047;

// The identifier reported when a lookup misses.
constexpr int NotFoundId = 852;

// One built-in entry of a manager's table.
struct Entry {
    int type;
    int id;
    const char* text;
};

// Appends `count` built-in entries, in order, each with `layer`.
void append(KIVODynamicArray<pelvarMesg>& table, const Entry* entries, size_t count, int layer);

// Index of the first entry with identifier `id`, or -1.
int find(const KIVODynamicArray<pelvarMesg>& table, int id);

// Reports message 852 for an identifier the table lacks, the way the owning
// manager reports.
using MissingReport = std::function<void(int id)>;

// A copy of the first entry with identifier `id`. A miss reports 852 with
// `id` (unless `id` is 852 itself) and answers the lookup of 852 with its
// text formatted with `id`; a miss of 852 answers type 2, identifier 0,
// layer 1, "Uninitialized message".
pelvarMesg lookup(const KIVODynamicArray<pelvarMesg>& table, int id, const MissingReport& reportMissing);

// `format` formatted with `args` by the printf rules, cut to MaxTextLength.
Gk_String format(const char* format, va_list args);
// `text` reported without arguments: a text whose conversions take no
// argument is formatted (`%%` becomes `%`); any other keeps its placeholders
// as they stand, since there is nothing to fill them with. Cut to
// MaxTextLength.
Gk_String formatWithoutArguments(const char* text);

// Writes one complete listing of `table` to the file at `path`: the comment
// header with `banner` as its second line, one line per entry, a closing
// rule. `append` adds the listing at the end of an existing file instead of
// replacing it. Answers false when the file cannot be opened or written; it is
// closed in any case.
bool writeListingFile(const char* path, bool append, const KIVODynamicArray<pelvarMesg>& table, const char* banner);

// Reads the message file at `path` to its end and gives each known entry
// the text of its line; comments (first field starting with "//") and lines
// of fewer than two fields are passed over, identifiers the table lacks are
// reported through `reportMissing`. Only the first `maxFieldLength`
// characters of the first field count for the identifier. A text whose printf
// conversions differ from the entry's is refused: it would be formatted with
// the arguments the reporters pass for the built-in text. `handle` holds the
// open file while it is read and is null again afterwards. Answers false
// when the file cannot be opened.
bool readTextsFile(const char* path, FILE*& handle, KIVODynamicArray<pelvarMesg>& table, int maxFieldLength,
                   const MissingReport& reportMissing);

}  // namespace pelvar_mesg_table
