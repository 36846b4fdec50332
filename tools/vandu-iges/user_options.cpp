#include "user_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "number_text.h"

namespace vandu_cli {

namespace {

enum Sides { ReadSide = 1, WriteSide = 2, BothSides = 3 };
enum ValueType { Bool, Int, Real, Text };

struct OptionRow {
    const char* name;
    int sides;
    ValueType type;
};

// Every option the translator reads, with the sides that read it. A name on
// both sides may mean different things on each.
const OptionRow kOptions[] = {
    {"TranslateSolidBodies", BothSides, Bool},
    {"TranslateSheetBodies", BothSides, Bool},
    {"TranslateFreeCurves", BothSides, Bool},
    {"TranslateFreePoints", BothSides, Bool},
    {"TranslateSolidAsSheets", BothSides, Bool},
    {"Flavor", BothSides, Int},
    {"TranslateFreeSurfaces", ReadSide, Bool},
    {"TranslateHiddenEntities", ReadSide, Bool},
    {"TranslateGroupEntities", ReadSide, Bool},
    {"TranslateAssemblies", ReadSide, Bool},
    {"IGES.TranslateAnnotationsAsGeometry", ReadSide, Bool},
    {"TrimCurveReadPreference", ReadSide, Int},
    {"OverrideFaceColorWithBodyColor", ReadSide, Bool},
    {"Healing", ReadSide, Bool},
    {"CopiousToManyCurves", ReadSide, Bool},
    {"CopiousToStraightCurves", ReadSide, Bool},
    {"TranslateGroupAsAssemblies", ReadSide, Bool},
    {"FreePlaneBound", ReadSide, Real},
    {"MaskInclusive", ReadSide, Bool},
    {"MaskEntitiesByDE", ReadSide, Text},
    {"MaskEntitiesByID", ReadSide, Text},
    {"ExternalReferencesAnyPath", ReadSide, Bool},
    {"ExternalReferencesMegabytes", ReadSide, Int},
    {"TranslateSolidAsWires", WriteSide, Bool},
    {"TranslateAttributes", WriteSide, Bool},
    {"TrimCurveWritePreference", WriteSide, Int},
    {"ConvertAnalyticalSurfacesAndCurvesToSpline", WriteSide, Bool},
    {"ConvertAnalyticalSurfacesToSpline", WriteSide, Bool},
    {"ConvertAnalyticalCurvesToSpline", WriteSide, Bool},
    {"IGES.Flavor", WriteSide, Int},
    {"2DCurvePreference", WriteSide, Int},
    {"TranslateSheetsAsBoundedSurface", WriteSide, Bool},
    {"EndOfLineCharLength", WriteSide, Int},
    {"TempDirectory", WriteSide, Text},
    {"DateFormat", WriteSide, Int},
    {"TranslatePlaneAsSweep", WriteSide, Bool},
    {"TranslateWireAsCopious", WriteSide, Bool},
    {"TranslateSolidSurfsAsParametricSurf", WriteSide, Bool},
    {"CloseParametricLoop", WriteSide, Bool},
    {"TranslatePlanarSheetsAsBoundedPlanes", WriteSide, Bool},
    {"AuthorName", WriteSide, Text},
    {"OrganisationName", WriteSide, Text},
    {"SendingSystemName", WriteSide, Text},
    {"ReceivingSystemName", WriteSide, Text},
    {"StartSection", WriteSide, Text},
    {"TranslateLayersAndFilters", WriteSide, Bool},
    {"WriteUnit", WriteSide, Text},
};

const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& row : kOptions)
        if (name == row.name) return &row;
    return nullptr;
}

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
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

}  // namespace

bool addUserOption(const std::string& given, KIVOUserOptions& options) {
    std::string text = given;
    int allowed = BothSides;
    if (text.rfind("read:", 0) == 0) {
        allowed = ReadSide;
        text.erase(0, 5);
    } else if (text.rfind("write:", 0) == 0) {
        allowed = WriteSide;
        text.erase(0, 6);
    }
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        std::fprintf(stderr, "vandu-iges: error: option '%s' is not NAME=VALUE\n", given.c_str());
        return false;
    }
    const std::string name = text.substr(0, equals), value = text.substr(equals + 1);
    const OptionRow* row = findOption(name);
    if (!row || !(row->sides & allowed)) {
        std::fprintf(stderr, "vandu-iges: error: unknown option '%s'%s\n", name.c_str(),
                     row ? (allowed == ReadSide ? " on the read side" : " on the write side") : "");
        return false;
    }
    KIVOValue typed;
    bool parsed = true;
    const char* expected = "";
    switch (row->type) {
        case Bool: {
            bool on = false;
            parsed = parseBool(value, on);
            typed = KIVOValue(on);
            expected = "true or false";
            break;
        }
        case Int: {
            int number = 0;
            parsed = parseInt(value, number);
            typed = KIVOValue(number);
            expected = "a whole number";
            break;
        }
        case Real: {
            double number = 0.0;
            parsed = parseReal(value, number);
            typed = KIVOValue(number);
            expected = "a number";
            break;
        }
        case Text: typed = KIVOValue(value.c_str()); break;
    }
    if (!parsed) {
        std::fprintf(stderr, "vandu-iges: error: option '%s' takes %s, not '%s'\n", name.c_str(), expected,
                     value.c_str());
        return false;
    }
    const int sides = row->sides & allowed;
    if (sides & ReadSide) options.add(KIVOUserOptions::Read, name.c_str(), typed);
    if (sides & WriteSide) options.add(KIVOUserOptions::Write, name.c_str(), typed);
    return true;
}

void printHostOptionHelp(FILE* out, const char* ownFlags) {
    std::fprintf(out,
                 "  -o NAME=VALUE   a user option, repeatable; it goes to every side that knows\n"
                 "                  the name, read:NAME or write:NAME to one side only. Values:\n"
                 "                  true/false/1/0/yes/no/on/off, whole numbers, numbers, texts\n"
                 "                  (quote texts with blanks: -o 'MaskEntitiesByID=T 3 5 7')\n"
                 "%s"
                 "  --progress      draw the progress line on standard error even when it is\n"
                 "                  not a terminal\n"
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
                 "Options: ",
                 ownFlags);
    int column = 9;
    for (const OptionRow& row : kOptions) {
        const int width = static_cast<int>(std::strlen(row.name)) + 2;
        if (column + width > 79) {
            std::fprintf(out, "\n  ");
            column = 2;
        }
        std::fprintf(out, "%s%s", row.name, &row == &kOptions[sizeof kOptions / sizeof *kOptions - 1] ? "\n" : ", ");
        column += width;
    }
}

}  // namespace vandu_cli
