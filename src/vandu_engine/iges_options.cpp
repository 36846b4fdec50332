/*
 * Holds the process-wide IGES options, texts and counters as static members and converts between
 * unit names, unit flags and millimetres. The members start with the values below;
 * initialize_all_options then either loads an option file over them or resets those that have a
 * reset value. Saving and loading share one table, whose order alone ties a line of the file to
 * its member, and a small parser turns the characters of a line into an int. The unit functions
 * share a second table, searched by upper-cased text. Two texts are heap copies owned here, so
 * they are replaced and freed through their own functions.
 */
#include "vandu_engine/iges_options.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <string>

#include "kivo/base/gk_errmgr.h"


// ---- Initial values, held from library load until something sets them ----

int iges_options::iw_write_unit = 0;
int iges_options::iw_EndLineChar_Len = 2;
int iges_options::iw_TrimCrv_Pref = iges_options::WriteTrimCurveAsRead;
int iges_options::iw_TrimSurf_as_NURBs = 0;
int iges_options::iw_wire_as_copious = 0;
int iges_options::iw_write_for_AutoCAD = 0;
int iges_options::iw_write_for_ZEVU = 0;
int iges_options::iw_write_for_Plintar = 0;
int iges_options::iw_write_MSBOs = 1;
int iges_options::iw_write_FreePoint = 0;
int iges_options::iw_write_GlobalSection = 0;
double iges_options::iw_tol_in_mm = 0.001;
char iges_options::iw_processor[iges_options::ProcessorLength] = "";
// Null from the start, so the first set_iw_temp_path can run delete[] on it without a special
// case.
char* iges_options::temp_path_name = nullptr;
int iges_options::iw_Surf_as_NURBs = 0;
int iges_options::iw_Curve_as_NURBs = 0;
int iges_options::iw_Solid_as_Solid = 0;
// Of the three solid flags just this one starts on. The option document's setSolidFlags likewise
// turns on the flag of the chosen type and clears the other two.
int iges_options::iw_Solid_as_Faces = 1;
int iges_options::iw_Solid_as_Wires = 0;
int iges_options::iw_Sheet_as_144 = 1;
int iges_options::iw_Sheet_as_143 = 0;
int iges_options::iw_MSBO_param = 1;
int iges_options::iw_attrib_transfer = 0;

int iges_options::ir_copious_to_many = 0;
int iges_options::ir_copious_to_str = 0;
int iges_options::ir_read_FreeCrv = 1;
int iges_options::ir_read_Wires = 1;
int iges_options::ir_read_FreePoint = 0;
int iges_options::ir_read_FreeSurf = 1;
int iges_options::ir_read_HiddenEnt = 1;
int iges_options::ir_read_MSBO = 1;
int iges_options::ir_read_GroupEnt = 1;
int iges_options::ir_read_TrimSurf = 1;
int iges_options::ir_scale_to_mm = 0;  // the reset value is 1
int iges_options::ir_TrimCrv_Pref = 0;
int iges_options::ir_mask_inclusive = 0;
int iges_options::ir_read_Subfig = 1;
int iges_options::ir_treat_GroupEntAsSubfig = 0;
int iges_options::ir_read_Dimension = 0;
int iges_options::ir_read_FreeText = 0;
int iges_options::ir_read_for_AutoCAD = 0;
int iges_options::ir_extref_any_path = 0;
int iges_options::ir_extref_megabytes = 1024;
double iges_options::ir_read_UnboundPlnBnd = 0.0;
double iges_options::ir_user_scale = 1.0;
int iges_options::ir_unit_id = 2;
char iges_options::ir_processor[iges_options::ProcessorLength] = "";
int iges_options::ir_attrib_transfer = 0;
int iges_options::ir_heal = 1;
int iges_options::ir_eol_char_length = 0;
char* iges_options::ir_start_section_str = nullptr;

int iges_options::ir_total_entcount = 0;
int iges_options::n_entities_processed = 0;
int iges_options::n_root_entities_hidden = 0;
int iges_options::n_root_entities_nongeom = 0;
int iges_options::ir_unsupported_entcount = 0;
int iges_options::ir_no_lines = 0;
int iges_options::ir_no_lines_scanned = 0;
int iges_options::iw_nface = 0;
int iges_options::iw_cface = 0;
int iges_options::iw_nmsbo = 0;
int iges_options::iw_cmsbo = 0;
int iges_options::iw_ncurve = 0;
int iges_options::iw_ccurve = 0;
int iges_options::iw_npt = 0;
int iges_options::iw_cpt = 0;

void iges_options::zero_write_counts() {
    iw_nface = iw_cface = 0;
    iw_nmsbo = iw_cmsbo = 0;
    iw_ncurve = iw_ccurve = 0;
    iw_npt = iw_cpt = 0;
}

// Covers the read counters listed here and, through zero_write_counts, those of the last write.
// ir_unsupported_entcount is not among them and keeps its value across the call.
void iges_options::zero_counts() {
    n_entities_processed = 0;
    n_root_entities_hidden = 0;
    n_root_entities_nongeom = 0;
    ir_total_entcount = 0;
    ir_no_lines = 0;
    ir_no_lines_scanned = 0;
    zero_write_counts();
}

namespace {

// A bare name, so fopen looks for it in the current folder of the process.
const char kOptionFileName[] = "iges_opt.opt";

// The options that the option file carries on its lines 2 to 21, in line
// order; loading stores the values found into them in this same order.
struct FileOption {
    // Written out when saving; loading goes by position and does not compare it.
    const char* key;
    // Points at a static member, so it stays valid for the whole run and both loading and saving
    // go through it.
    int* member;
};

// The order is the file format. Inserting, removing or moving an entry shifts the values of option
// files already saved: with a new first entry, the value saved for iw_EndLineChar_Len would land
// in the new member.
const FileOption kFileOptions[] = {
    {"iw_EndLineChar_Len", &iges_options::iw_EndLineChar_Len},
    {"iw_TrimCrv_Pref", &iges_options::iw_TrimCrv_Pref},
    {"iw_TrimSurf_as_NURBs", &iges_options::iw_TrimSurf_as_NURBs},
    {"iw_wire_as_copious", &iges_options::iw_wire_as_copious},
    {"iw_write_for_AutoCAD", &iges_options::iw_write_for_AutoCAD},
    {"iw_write_for_ZEVU", &iges_options::iw_write_for_ZEVU},
    {"iw_write_for_Plintar", &iges_options::iw_write_for_Plintar},
    {"iw_write_MSBOs", &iges_options::iw_write_MSBOs},
    {"ir_copious_to_many", &iges_options::ir_copious_to_many},
    {"ir_copious_to_str", &iges_options::ir_copious_to_str},
    {"ir_read_FreeCrv", &iges_options::ir_read_FreeCrv},
    {"ir_read_FreePoint", &iges_options::ir_read_FreePoint},
    {"ir_read_FreeSurf", &iges_options::ir_read_FreeSurf},
    {"ir_read_HiddenEnt", &iges_options::ir_read_HiddenEnt},
    {"ir_read_MSBO", &iges_options::ir_read_MSBO},
    {"ir_read_GroupEnt", &iges_options::ir_read_GroupEnt},
    {"ir_read_TrimSurf", &iges_options::ir_read_TrimSurf},
    {"ir_scale_to_mm", &iges_options::ir_scale_to_mm},
    {"ir_TrimCrv_Pref", &iges_options::ir_TrimCrv_Pref},
    {"ir_mask_inclusive", &iges_options::ir_mask_inclusive},
};
// Taken from the table, so the bound used in loading follows when an entry is added.
constexpr int kLoadedOptionCount = static_cast<int>(sizeof(kFileOptions) / sizeof(kFileOptions[0]));

// Reads one value of the option file the way atoi would, but bounded: the
// number saturates at the int range instead of overflowing, and blanks are
// left out wherever they are.
class ValueParser {
public:
    // Takes the characters after the first blank of a line, one at a time. For "-12" followed by a
    // carriage return, the sign sets m_negative, the digits build 12, and the carriage return ends
    // the number, giving -12. Because blanks are dropped first, "1 2" reads as 12 and "- 5" as -5.
    void feed(int c) {
        if (c == ' ' || m_state == Done) return;
        if (m_state == Start) {
            // Tabs and other white space are skipped only before the number; once a sign or digit
            // has been seen they end it. The caller handles EOF itself, so c is in the range
            // isspace accepts.
            if (std::isspace(c)) return;
            m_state = Digits;
            if (c == '-' || c == '+') {
                m_negative = (c == '-');
                return;
            }
        }
        // Also reached by a first character that is neither sign nor digit: the value is then 0,
        // as with atoi.
        if (c < '0' || c > '9') {
            m_state = Done;
            return;
        }
        // The negative side reaches one further, 2147483648 against 2147483647. Clamping after
        // each digit keeps the magnitude small enough that the next multiplication by 10 cannot
        // overflow long long, however many digits follow.
        const long long limit = m_negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
        m_magnitude = m_magnitude * 10 + (c - '0');
        if (m_magnitude > limit) m_magnitude = limit;
    }
    // A value without digits gives 0, and that 0 is stored like any other number.
    int value() const {
        return static_cast<int>(m_negative ? -m_magnitude : m_magnitude);
    }

private:
    enum State { Start, Digits, Done };
    State m_state = Start;
    bool m_negative = false;
    long long m_magnitude = 0;
};

void copyProcessorName(char* field, const char* name) {
    if (name == nullptr) name = "";
    // strncpy writes no terminator when the name fills the 31 places, hence the explicit one in
    // the last place. Shorter names are padded with zeros, so nothing of a longer earlier name
    // remains.
    std::strncpy(field, name, iges_options::ProcessorLength - 1);
    field[iges_options::ProcessorLength - 1] = '\0';
}

// The text must not be null; set_iw_temp_path checks that first. The copy comes from new[] and has
// to be released with delete[].
char* newTextCopy(const char* text) {
    const size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

// ---- Unit tables ----

// Unit texts understood as IGES units. `writeFlag` is the flag that the write
// unit setter gives the text (-1: not understood there, so 0).
struct UnitText {
    const char* text;  // upper case
    const char* igesName;
    int writeFlag;
    int flag;
};

// writeFlag and flag differ only for FEET and METER, which the reading side and getIgesUnitId
// understand but the write unit setter turns into 0. No entry has flag 3, which stands for a unit
// given by name.
const UnitText kUnitTexts[] = {
    {"UNSPECIFIED", "Unspecified", 0, 0},
    {"IN", "IN", 1, 1},
    {"INCH", "INCH", 1, 1},
    {"MM", "MM", 2, 2},
    {"FT", "FT", 4, 4},
    {"FEET", "FT", -1, 4},
    {"MI", "MI", 5, 5},
    {"M", "M", 6, 6},
    {"METER", "M", -1, 6},
    {"KM", "KM", 7, 7},
    {"MIL", "MIL", 8, 8},
    {"UM", "UM", 9, 9},
    {"CM", "CM", 10, 10},
    {"UIN", "UIN", 11, 11},
};

// Upper-case comparison of a whole text with an upper-case key.
bool equalsUpperCased(const char* text, size_t length, const char* key) {
    // Comparing lengths first rejects mere prefixes, such as "M" against "MM", and keeps the loop
    // inside the key.
    if (std::strlen(key) != length) return false;
    for (size_t i = 0; i < length; ++i) {
        // The cast is needed because toupper is undefined for negative char values, which bytes
        // above 127 can be.
        if (std::toupper(static_cast<unsigned char>(text[i])) != key[i]) return false;
    }
    return true;
}

// Takes a length so that a trimmed stretch inside a longer text can be looked up without copying
// it.
const UnitText* findUnitText(const char* text, size_t length) {
    if (text == nullptr) return nullptr;
    for (const UnitText& u : kUnitTexts) {
        if (equalsUpperCased(text, length, u.text)) return &u;
    }
    return nullptr;
}

const UnitText* findUnitText(const char* text) {
    return text == nullptr ? nullptr : findUnitText(text, std::strlen(text));
}

// Flag of a unit name as it stands in a Global section (blanks around it
// allowed); 0 when the name is no known unit.
int unitFlagOfGlobalName(const char* name) {
    if (name == nullptr) return 0;
    const char* begin = name;
    while (*begin == ' ') ++begin;
    size_t length = std::strlen(begin);
    while (length > 0 && begin[length - 1] == ' ') --length;
    // For " feet " the trimmed stretch is "feet" with length 4, which matches FEET and gives flag
    // 4. A name of blanks alone has length 0 and matches no entry.
    const UnitText* u = findUnitText(begin, length);
    return u == nullptr ? 0 : u->flag;
}

}  // namespace

// ---- Texts ----

void iges_options::set_iw_processor(const char* name) { copyProcessorName(iw_processor, name); }

void iges_options::set_ir_processor(const char* name) { copyProcessorName(ir_processor, name); }

const char* iges_options::get_iw_temp_path() {
    // The member is public and could hold an empty text set directly, so that case is reported as
    // no folder too.
    return (temp_path_name == nullptr || temp_path_name[0] == '\0') ? nullptr : temp_path_name;
}

void iges_options::set_iw_temp_path(const char* path) {
    // Replacing the folder ends the life of the text that get_iw_temp_path returned earlier, so
    // callers should not keep that pointer across a set.
    delete[] temp_path_name;
    temp_path_name = (path == nullptr || path[0] == '\0') ? nullptr : newTextCopy(path);
}

void iges_options::free_ir_start_section_str() {
    delete[] ir_start_section_str;
    // Nulling the pointer makes a second call harmless, since delete[] on null does nothing.
    ir_start_section_str = nullptr;
}

// ---- Units ----

void iges_options::set_iw_write_unit_str(const char* name) {
    const UnitText* u = findUnitText(name);
    iw_write_unit = (u == nullptr || u->writeFlag < 0) ? 0 : u->writeFlag;
}

// Maps the flag back to one name, so a unit set as "IN" comes back as "INCH".
const char* iges_options::get_iw_write_unitName() {
    switch (iw_write_unit) {
    case 0: return "Unspecified";
    case 1: return "INCH";
    case 2: return "MM";
    case 4: return "FT";
    case 5: return "MI";
    case 6: return "M";
    case 7: return "KM";
    case 8: return "MIL";
    case 9: return "UM";
    case 10: return "CM";
    case 11: return "UIN";
    default: return nullptr;
    }
}

double get_ScaleFactor_From_IGESUnit(int flag) {
    switch (flag) {
    case 0:
    case 2:
    case 3: return 1.0;
    case 1: return INCH_to_MM;
    case 4: return FEET_to_MM;
    case 5: return MILE_to_MM;
    case 6: return METER_to_MM;
    case 7: return KM_to_MM;
    case 8: return MILS_to_MM;
    case 9: return MICRON_to_MM;
    case 10: return CM_to_MM;
    case 11: return MICROINCH_to_MM;
    default:
        Gk_ErrMgr::checkAbort();
        Gk_ErrMgr::doAssert(__FILE__, __LINE__);
        return 1.0;
    }
}

double get_ScaleFactor_From_IGESUnit(int flag, const char* unit_name) {
    // The name lookup cannot return 3, so the inner call gets a definite unit or 0, and an unknown
    // name ends up with 1.0 without raising the assertion.
    if (flag == 3) return get_ScaleFactor_From_IGESUnit(unitFlagOfGlobalName(unit_name));
    return get_ScaleFactor_From_IGESUnit(flag);
}

const char* getIgesUnitId(const char* text) {
    const UnitText* u = findUnitText(text);
    // Both results are string constants, so the caller has nothing to free.
    return u == nullptr ? "Unspecified" : u->igesName;
}

// ---- Whole store ----

void iges_options::reset_all_options() {
    // iw_write_unit, the solid and sheet flags, the processor names and ir_heal are among the
    // members this leaves as they are.
    iw_EndLineChar_Len = 2;
    iw_TrimCrv_Pref = WriteTrimCurveAsRead;
    iw_TrimSurf_as_NURBs = 0;
    iw_wire_as_copious = 0;
    iw_write_for_AutoCAD = 0;
    iw_write_for_ZEVU = 0;
    iw_write_for_Plintar = 0;
    iw_write_MSBOs = 1;
    iw_write_FreePoint = 0;
    iw_write_GlobalSection = 0;

    ir_copious_to_many = 0;
    ir_copious_to_str = 0;
    ir_read_FreeCrv = 1;
    ir_read_Wires = 1;
    ir_read_FreePoint = 0;
    ir_read_FreeSurf = 1;
    ir_read_HiddenEnt = 1;
    ir_read_MSBO = 1;
    ir_read_GroupEnt = 1;
    ir_read_TrimSurf = 1;
    // Differs from the load-time value 0, so scaling depends on whether a reset has run.
    ir_scale_to_mm = 1;
    ir_TrimCrv_Pref = 0;
    ir_mask_inclusive = 0;
    ir_read_Subfig = 1;
    ir_treat_GroupEntAsSubfig = 0;
    ir_extref_any_path = 0;
    ir_extref_megabytes = 1024;
    ir_total_entcount = 0;
    free_ir_start_section_str();
}

void iges_options::initialize_all_options() {
    FILE* file = std::fopen(kOptionFileName, "r");
    if (file == nullptr) {
        reset_all_options();
        return;
    }
    // No reset comes before loading, so members that a short file does not reach keep the values
    // they had.
    read_default_from_file(file);
    std::fclose(file);
}

void iges_options::read_default_from_file(FILE* file) {
    if (file == nullptr) return;
    // Lines are counted from the top, so a stream that has already been read or written must go
    // back to its start. It stays open; the caller closes it.
    std::rewind(file);

    int stored = 0;
    bool inValue = false;  // past the first blank of the line
    ValueParser parser;
    for (;;) {
        const int c = std::getc(file);
        if (c == '\n' || c == EOF) {
            // Lines without a blank do not advance the position. In a saved file the first line
            // has none and is passed over, so the second fills entry 0. The last line,
            // iw_write_FreePoint, has a blank but comes when all 20 entries are filled, and the
            // bound drops it. Storing before the EOF test lets a last line without a newline
            // count.
            if (inValue && stored < kLoadedOptionCount) *kFileOptions[stored++].member = parser.value();
            if (c == EOF) break;
            inValue = false;
            // Sign, digits and the finished state would otherwise carry over into the next line.
            parser = ValueParser();
        } else if (inValue) {
            parser.feed(c);
        } else if (c == ' ') {
            inValue = true;
        }
    }
}

int iges_options::write_default_to_file(FILE*& file) {
    if (file == nullptr) return 0;
    // Key and number stand together without a blank, which is what makes loading skip this line. A
    // blank here would shift all the loaded values by one entry.
    std::fprintf(file, "iw_write_unit%d\n", iw_write_unit);
    for (const FileOption& option : kFileOptions) std::fprintf(file, "%s %d\n", option.key, *option.member);
    std::fprintf(file, "iw_write_FreePoint %d\n", iw_write_FreePoint);
    const int flushed = std::fflush(file);
    // A flush can succeed although an earlier fprintf failed; the stream's error flag still shows
    // that, and the result becomes EOF.
    return (flushed == 0 && std::ferror(file)) ? EOF : flushed;
}
