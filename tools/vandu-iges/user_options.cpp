/*
 * Turns NAME=VALUE texts into typed entries for the read side, the write side or both.
 * addUserOption takes off the side prefix, finds the row in kOptions, lets sidesTaking parse the
 * value and narrow the sides, and adds an entry for each side left. The help prints the same
 * table, so a new row is accepted and documented at once. checkExclusions judges the entries
 * gathered so far, so it has to run after the last option was added. Nothing is kept between
 * calls; refusals go to standard error and come back as false.
 */
#include "user_options.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "number_text.h"

namespace vandu_cli {

namespace {

// Bits, so that a row's sides and those a prefix allows combine with &, and 0 means that no side
// is left.
enum Sides { ReadSide = 1, WriteSide = 2, BothSides = 3 };
// The order is also the index into `types` in printHostOptionHelp; a new type needs its word there
// at the same place.
enum ValueType { Bool, Int, Real, Text };

// The whole numbers one side takes; none when the side reads no number.
struct IntRange {
    // The default is an empty range, low above high, so holds() is false for every number. With
    // {0, 3} it is true for 0 to 3, both ends included.
    int low = 1, high = 0;
    bool holds(int v) const { return low <= v && v <= high; }
    bool any() const { return low <= high; }
};

// The rows below are filled by position, so the order of the fields matters. The name is compared
// exactly, case included.
struct OptionRow {
    const char* name;
    int sides;
    ValueType type;
    const char* byDefault;  // what the translator does when the option is not given
    // Looked at for Int rows alone, the others carry kNone. An Int row needs a real range for each
    // side in `sides`, since kNone there would refuse every number on that side.
    IntRange read, write;   // of an Int: the values each side acts on
    // Never null, as the help reads its first character; "" means nothing to add. A line break in
    // it must be followed by exactly six blanks, the form addUserOption folds back into one line
    // for its error message.
    const char* values;     // of an Int or a Text with a closed set: the values, said
};

// Stands for a side that takes no whole number; in sidesTaking it clears that side's bit whatever
// the number.
constexpr IntRange kNone{};

// Every option the translator reads, with the sides that read it. A name on
// both sides may mean different things on each. Whole numbers out of a
// side's range would be taken and ignored there.
const OptionRow kOptions[] = {
    {"TranslateSolidBodies", BothSides, Bool, "read true, write false (solids as faces)", kNone, kNone, ""},
    {"TranslateSheetBodies", BothSides, Bool, "true", kNone, kNone, ""},
    {"TranslateFreeCurves", BothSides, Bool, "true", kNone, kNone, ""},
    {"TranslateFreePoints", BothSides, Bool, "false", kNone, kNone, ""},
    {"TranslateSolidAsSheets", BothSides, Bool, "false", kNone, kNone, ""},
    {"Flavor", BothSides, Int, "0", {0, 1}, {0, 3},
     "read: 0 none, 1 AutoCAD; write: those, 2 Plintar, 3 ZEVU"},
    {"TranslateFreeSurfaces", ReadSide, Bool, "true", kNone, kNone, ""},
    {"TranslateHiddenEntities", ReadSide, Bool, "true", kNone, kNone, ""},
    {"TranslateGroupEntities", ReadSide, Bool, "true", kNone, kNone, ""},
    {"TranslateAssemblies", ReadSide, Bool, "true", kNone, kNone, ""},
    {"IGES.TranslateAnnotationsAsGeometry", ReadSide, Bool, "false", kNone, kNone, ""},
    {"TrimCurveReadPreference", ReadSide, Int, "0", {0, 2}, kNone,
     "0 as the file says, 1 parameter-space curves, 2 model-space curves"},
    {"OverrideFaceColorWithBodyColor", ReadSide, Bool, "false", kNone, kNone, ""},
    {"Healing", ReadSide, Bool, "false", kNone, kNone, ""},
    {"CopiousToManyCurves", ReadSide, Bool, "false", kNone, kNone, ""},
    {"CopiousToStraightCurves", ReadSide, Bool, "false", kNone, kNone, ""},
    {"TranslateGroupAsAssemblies", ReadSide, Bool, "false", kNone, kNone, ""},
    {"FreePlaneBound", ReadSide, Real, "0 (unbounded planes are not read)", kNone, kNone,
     "0 or more; above 0 an unbounded plane is read as the square\n"
     "      of that side"},
    {"MaskInclusive", ReadSide, Bool, "false", kNone, kNone, ""},
    {"MaskEntitiesByDE", ReadSide, Text, "none", kNone, kNone,
     "Directory Entry numbers separated by blanks or commas,\n"
     "      an optional T (only these) or F (all but these)"},
    {"MaskEntitiesByID", ReadSide, Text, "none", kNone, kNone,
     "entity types separated by blanks or commas,\n"
     "      an optional T (only these) or F (all but these)"},
    {"ExternalReferencesAnyPath", ReadSide, Bool, "false (only files beside the file that names them)", kNone, kNone,
     ""},
    {"ExternalReferencesMegabytes", ReadSide, Int, "1024", {0, INT_MAX}, kNone,
     "0 or more: the megabytes external references may read in one read"},
    {"ReleaseGeometryAfterRead", ReadSide, Bool, "false (info: true)", kNone, kNone,
     "true: the reader gives up its solids' B-spline arrays once their bodies\n"
     "      stand, and can no longer be saved"},
    {"TranslateSolidAsWires", WriteSide, Bool, "false", kNone, kNone, ""},
    {"TranslateAttributes", WriteSide, Bool, "false (no colours, layers or names written)", kNone, kNone, ""},
    {"TrimCurveWritePreference", WriteSide, Int, "6", kNone, {0, 6},
     "0, 1, 2 both curves with that preference, 3 model space only,\n"
     "      4 parameter space first, 5 both with preference 3, 6 both with\n"
     "      the preference the file read stated (else 0)"},
    {"ConvertAnalyticalSurfacesAndCurvesToSpline", WriteSide, Bool, "false", kNone, kNone, ""},
    {"ConvertAnalyticalSurfacesToSpline", WriteSide, Bool, "false", kNone, kNone, ""},
    {"ConvertAnalyticalCurvesToSpline", WriteSide, Bool, "false", kNone, kNone, ""},
    {"IGES.Flavor", WriteSide, Int, "0", kNone, {0, 3}, "0 none, 1 AutoCAD, 2 Plintar, 3 ZEVU"},
    {"2DCurvePreference", WriteSide, Int, "1", kNone, {0, 1},
     "0 parameter-space curves only where the surface needs them,\n"
     "      1 on every surface"},
    {"TranslateSheetsAsBoundedSurface", WriteSide, Bool, "false", kNone, kNone, ""},
    {"EndOfLineCharLength", WriteSide, Int, "2", kNone, {1, 4}, "1 (LF) to 4 bytes"},
    {"TempDirectory", WriteSide, Text, "TMPDIR, else /tmp", kNone, kNone, ""},
    {"DateFormat", WriteSide, Int, "0", kNone, {0, 2}, "0 and 2 a four-digit year, 1 two digits"},
    {"TranslatePlaneAsSweep", WriteSide, Bool, "false", kNone, kNone, ""},
    {"TranslateWireAsCopious", WriteSide, Bool, "false", kNone, kNone, ""},
    {"TranslateSolidSurfsAsParametricSurf", WriteSide, Bool, "false", kNone, kNone, ""},
    {"CloseParametricLoop", WriteSide, Bool, "false", kNone, kNone, ""},
    {"TranslatePlanarSheetsAsBoundedPlanes", WriteSide, Bool, "false", kNone, kNone, ""},
    {"AuthorName", WriteSide, Text, "none", kNone, kNone, ""},
    {"OrganisationName", WriteSide, Text, "none", kNone, kNone, ""},
    {"SendingSystemName", WriteSide, Text, "none", kNone, kNone, ""},
    {"ReceivingSystemName", WriteSide, Text, "none", kNone, kNone, ""},
    {"StartSection", WriteSide, Text, "none", kNone, kNone, ""},
    {"TranslateLayersAndFilters", WriteSide, Bool, "false", kNone, kNone, ""},
    {"WriteUnit", WriteSide, Text, "MM", kNone, kNone, "IN, INCH, MM, FT, MI, M, KM, MIL, UM, CM, UIN (any case)"},
};

// The unit names the writer takes, in its own (upper) case.
const char* const kWriteUnits[] = {"IN", "INCH", "MM", "FT", "MI", "M", "KM", "MIL", "UM", "CM", "UIN"};

// Of the three ways to write a solid, the writer takes the last one set
// true and drops the others without a word.
const char* const kSolidForms[] = {"TranslateSolidBodies", "TranslateSolidAsSheets", "TranslateSolidAsWires"};

// The pointer is into the constant table and stays valid for the whole run; null for a name no row
// has.
const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& row : kOptions)
        if (name == row.name) return &row;
    return nullptr;
}

// The result says whether the text was readable, the value itself goes to `on`. Both returns in
// the loops therefore yield true: the first assigns true and returns it, the second assigns false
// and returns its negation. Case counts, so "True" is refused, and `on` is then left as it was.
bool parseBool(const std::string& text, bool& on) {
    static const char* const yes[] = {"true", "1", "yes", "on"};
    static const char* const no[] = {"false", "0", "no", "off"};
    for (const char* t : yes)
        if (text == t) return on = true;
    for (const char* t : no)
        if (text == t) return !(on = false);
    return false;
}

bool parseReal(const std::string& text, double& value) {
    // Without this an empty text would pass as 0: strtod converts nothing and leaves `end` on the
    // terminator, which the test below takes for a full parse.
    if (text.empty()) return false;
    // strtod sets errno on a range error but never clears it, so a value left by an earlier call
    // would refuse a good number.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be used up ("1.5x" stops at the x), and isfinite turns away "inf" and
    // "nan", which strtod reads without an error.
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

// A mask text the translator reads whole: blanks or commas between tokens,
// each T, F or a whole number; a token it cannot read would be dropped.
bool maskTextReadable(const std::string& text) {
    // Walks token by token: "T 3,5" gives T, 3 and 5 and is readable; "T 3;5" gives the token
    // "3;5", which is refused if parseInt does not take it.
    size_t at = 0;
    bool number = false;
    while (at < text.size()) {
        const size_t end = text.find_first_of(" ,\t", at);
        const std::string token = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        int value = 0;
        // Separators in a row, as in "3, 5", give an empty token between them, which is passed
        // over.
        if (!token.empty() && token != "T" && token != "F") {
            if (!parseInt(token, value)) return false;
            number = true;
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    // At least one number is required, so an empty text, blanks alone or a lone "T" are refused.
    return number;
}

// Works on its own copy and changes a to z alone, independent of the locale.
std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The sides of `allowed` that act on the value; 0 with the reason when
// none does. A unit name is put in the writer's case.
int sidesTaking(const OptionRow& row, int allowed, KIVOValue& typed, const std::string& value, std::string& expected) {
    // Starts from the sides both the row and the prefix allow; the caller has made sure there is
    // at least one. `expected` is set before each parse that can fail, so that a result of 0
    // always comes with the words for the message.
    int sides = row.sides & allowed;
    switch (row.type) {
        case Bool: {
            bool on = false;
            expected = "true or false (also 1/0, yes/no, on/off)";
            if (!parseBool(value, on)) return 0;
            typed = KIVOValue(on);
            return sides;
        }
        case Int: {
            int number = 0;
            expected = row.values;
            if (!parseInt(value, number)) return 0;
            // Each side drops out by its own range. "Flavor=2" is outside the read range {0, 1}
            // but inside the write range {0, 3}, so it goes to the write side alone;
            // "read:Flavor=2" has no side left and becomes an error, as does "Flavor=4".
            if (!row.read.holds(number)) sides &= ~ReadSide;
            if (!row.write.holds(number)) sides &= ~WriteSide;
            typed = KIVOValue(number);
            return sides;
        }
        case Real: {
            double number = 0.0;
            expected = row.values;
            // The bound at 0 holds for every Real row, as there is no range for them in the table;
            // a row that takes negative numbers would need this changed.
            if (!parseReal(value, number) || number < 0.0) return 0;
            typed = KIVOValue(number);
            return sides;
        }
        // Texts are told apart by name below: the unit and the masks are checked, the rest are
        // taken as given.
        case Text: break;
    }
    if (std::strcmp(row.name, "WriteUnit") == 0) {
        expected = row.values;
        const std::string unit = upperCase(value);
        for (const char* name : kWriteUnits)
            if (unit == name) {
                // The upper-case form is stored, not what the user typed: "mm" arrives as "MM".
                typed = KIVOValue(unit.c_str());
                return sides;
            }
        return 0;
    }
    // The 14 characters are the common start of MaskEntitiesByDE and MaskEntitiesByID, so one
    // check serves both.
    if (std::strncmp(row.name, "MaskEntitiesBy", 14) == 0) {
        expected = row.values;
        if (!maskTextReadable(value)) return 0;
    }
    // Any other text is accepted, an empty one too, so `expected` may stay empty here; the sides
    // are not 0, and the caller does not print it.
    typed = KIVOValue(value.c_str());
    return sides;
}

}  // namespace

// Adds nothing until every check has passed, so on false `options` is as it was before the call.
bool addUserOption(const std::string& given, KIVOUserOptions& options) {
    std::string text = given;
    int allowed = BothSides;
    // rfind with position 0 tests the start of the text alone. One prefix is taken off at most:
    // "read:write:X=1" leaves the name "write:X", which no row has.
    if (text.rfind("read:", 0) == 0) {
        allowed = ReadSide;
        text.erase(0, 5);
    } else if (text.rfind("write:", 0) == 0) {
        allowed = WriteSide;
        text.erase(0, 6);
    }
    // The first '=' splits, so a value may hold more of them; "AuthorName=a=b" gives the value
    // "a=b". A text that starts with '=' has no name and is refused.
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        std::fprintf(stderr, "vandu-iges: error: option '%s' is not NAME=VALUE\n", given.c_str());
        return false;
    }
    const std::string name = text.substr(0, equals), value = text.substr(equals + 1);
    const OptionRow* row = findOption(name);
    // A known name fails here only under a prefix, since every row has a side. The message then
    // names that side: "write:Healing=true" is unknown on the write side.
    if (!row || !(row->sides & allowed)) {
        std::fprintf(stderr, "vandu-iges: error: unknown option '%s'%s\n", name.c_str(),
                     row ? (allowed == ReadSide ? " on the read side" : " on the write side") : "");
        return false;
    }
    KIVOValue typed;
    std::string expected;
    const int sides = sidesTaking(*row, allowed, typed, value, expected);
    // The seven characters replaced are the line break and its six blanks. Each pass removes one
    // break, so the loop ends.
    if (sides == 0) {
        // The help's values, on one line.
        for (size_t at; (at = expected.find("\n      ")) != std::string::npos;) expected.replace(at, 7, " ");
        std::fprintf(stderr, "vandu-iges: error: option '%s' takes %s, not '%s'\n", name.c_str(), expected.c_str(),
                     value.c_str());
        return false;
    }
    // Both tests may hold: "TranslateSolidBodies=true" is added twice, once per side, with the
    // same value.
    if (sides & ReadSide) options.add(KIVOUserOptions::Read, name.c_str(), typed);
    if (sides & WriteSide) options.add(KIVOUserOptions::Write, name.c_str(), typed);
    return true;
}

// `ownFlags` is printed as it is between -o and --progress, so it has to end with its own line
// break; "" when the command has no flags of its own.
void printHostOptionHelp(FILE* out, const char* ownFlags) {
    std::fprintf(out,
                 "  -o NAME=VALUE   a user option, repeatable; it goes to every side that knows\n"
                 "                  the name, read:NAME or write:NAME to one side only. Values:\n"
                 "                  true/false/1/0/yes/no/on/off, whole numbers, numbers, texts\n"
                 "                  (quote texts with blanks: -o 'MaskEntitiesByID=T 3 5 7')\n"
                 "%s"
                 "  --progress      show the progress on standard error even when it is not a\n"
                 "                  terminal: per phase its name, done of total and a share, a\n"
                 "                  few times a second; one rewritten line on a terminal,\n"
                 "                  plain lines otherwise\n"
                 "  --quiet         no progress line and no warnings\n"
                 "\n"
                 "Defaults that surprise:\n"
                 "  solids are written as trimmed faces unless write:TranslateSolidBodies=true;\n"
                 "  attributes are not written unless TranslateAttributes=true;\n"
                 "  free points are neither read nor written unless TranslateFreePoints=true;\n"
                 "  an external reference is read only inside the folder of the file naming it\n"
                 "  unless read:ExternalReferencesAnyPath=true, and the references take files\n"
                 "  of at most read:ExternalReferencesMegabytes=1024 in all, each counting its\n"
                 "  file (or 16 times the file read).\n"
                 "\n"
                 "Options (name, sides, type, default and values):",
                 ownFlags);
    std::fprintf(out, "\n");
    for (const OptionRow& row : kOptions) {
        // In the order of ValueType, which indexes it.
        static const char* const types[] = {"true/false", "whole number", "number", "text"};
        const char* sides = row.sides == BothSides ? "read, write" : row.sides == ReadSide ? "read" : "write";
        std::fprintf(out, "  %s\n      %s; %s; default %s\n", row.name, sides, types[row.type], row.byDefault);
        if (*row.values) std::fprintf(out, "      values: %s\n", row.values);
    }
    std::fprintf(out, "  Only one of %s, %s and\n  %s may be true on the write side.\n", kSolidForms[0],
                 kSolidForms[1], kSolidForms[2]);
}

// Looks at the write side alone, so "read:TranslateSolidBodies=true" excludes nothing. Without the
// prefix the option counts on both sides, and together with "write:TranslateSolidAsWires=true" it
// is refused.
bool checkExclusions(const KIVOUserOptions& options) {
    std::map<std::string, bool> written;  // the last value of each name on the write side
    for (const KIVOUserOptions::Entry& e : options.entries()) {
        // A later entry of the same name replaces the earlier one, so a form set true and then
        // false no longer counts.
        bool on = false;
        if (e.side == KIVOUserOptions::Write && e.value.GetType() == KIVOValue::Bool && e.value.GetValue(on) == 0)
            written[e.name] = on;
    }
    // Holds the names in the order of kSolidForms, not as the user gave them; with all three true
    // the message names the first two.
    std::vector<const char*> set;
    for (const char* name : kSolidForms)
        if (written.count(name) && written[name]) set.push_back(name);
    // A form that was not given is not counted, whatever its default, so one form set true is
    // enough by itself and none at all is fine too.
    if (set.size() < 2) return true;
    std::fprintf(stderr,
                 "vandu-iges: error: options '%s' and '%s' exclude each other: a solid is written in one way only\n",
                 set[0], set[1]);
    return false;
}

}  // namespace vandu_cli
