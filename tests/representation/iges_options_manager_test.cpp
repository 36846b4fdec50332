// The user options of a read and of a write, the mask texts, and the options
// handed to the other side of a translation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_options.h"
#include "kivo/document/kivo_converter.h"
#include "kivo/document/kivo_document.h"
#include "kivo/document/kivo_representation.h"
#include "kivo/kernel/glib_pp.h"
#include "vandu/iges_api.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_representation/iges_options_manager.h"
#include "vandu_engine/iges_system.h"
#include "support/sink_lines.h"

namespace {

using D = IGES_OptionDoc;
using M = KIVOIgesOptionsManager;
using N = KIVOOptionName;

// The C++ type of `value` is part of a test's input: `2`, `2.0`, `true` and `"2"` make different
// KIVOValues, and the tests below rely on the handlers telling most of them apart.
struct UserOption {
    const char* name;
    KIVOValue value;
};

KIVOOptions optionsOf(const std::vector<UserOption>& given) {
    KIVOOptions options;
    for (const UserOption& option : given) options.AddOption(option.name, option.value);
    return options;
}

// Nothing comes back from here because the handler writes into static options. Callers therefore
// put those into a known state first, usually with D::initialize(), and read them afterwards
// through the getters. The representation has no document.
void readWith(const std::vector<UserOption>& given) {
    KIVOExportRepresentation rep(nullptr);
    rep.SetUserOptions(optionsOf(given));
    EXPECT_EQ(M::HandleReadUserOptionsForKIVOIGES(&rep), KIVR_SUCCESS);
}

// The write side takes a KIVOImportRepresentation, where the read side takes an export one. A
// document matters only to the test that looks at the converter; the other callers leave it null,
// and the handler must still report success.
void writeWith(const std::vector<UserOption>& given, KIVODocument* document = nullptr) {
    KIVOImportRepresentation rep(document);
    rep.SetUserOptions(optionsOf(given));
    EXPECT_EQ(M::HandleWriteUserOptionsForKIVOIGES(&rep), KIVR_SUCCESS);
}

// The getter hands over a new[] array, so the values are copied before it is released. A count of
// zero or less gives an empty list, which also covers a null pointer with count 0.
std::vector<int> maskOf(int (*get)(int&, int*&)) {
    int n = 0;
    int* values = nullptr;
    get(n, values);
    std::vector<int> list(values, values + (n > 0 ? n : 0));
    delete[] values;
    return list;
}

// "MaskEntitiesByID" fills this list and "MaskEntitiesByDE" the one below; the two are set and
// cleared separately.
std::vector<int> typeMask() { return maskOf(api_iges_get_mask_entities); }
std::vector<int> deMask() { return maskOf(api_iges_get_mask_entities_with_DE); }

// One user option and the value it must leave in its target.
struct TargetCase {
    UserOption option;
    // Called once before and once after the handler, so it must only read. Flags, enums and
    // lengths are all widened to double so that one table can hold them.
    std::function<double()> target;
    double expected;
};

// An option that is not registered reads as false, the same as one that is switched off.
bool boolOption(const char* name) {
    bool on = false;
    if (const Gk_Option* option = Gk_OptionDoc::fetchOption(name)) option->GetValue(on);
    return on;
}

// The read-side targets as numbers, so one snapshot compares them all.
std::vector<double> readState() {
    using O = iges_options;
    // Every local has a starting value, so a getter that left its argument alone would still give
    // a defined number.
    bool importTrim = false, copiousMany = false, copiousStraight = false, subfig = false, inclusive = false,
         fixDegeneracy = false;
    D::getOptImportTopolAsTrim(importTrim);
    D::getCopiousToMany(copiousMany);
    D::getCopiousToStraight(copiousStraight);
    D::getReadSubfigEntFromFile(subfig);
    D::getReadMaskInclusive(inclusive);
    D::getFixCurveDegeneracy(fixDegeneracy);
    D::eReadTrimCurvePref pref{};
    double bound = 0.0;
    D::getIGESPlaneBound(bound);
    // The casts are needed because a braced list refuses a narrowing from a bool or int variable
    // to double. The order means nothing beyond being the same in both snapshots. A new read
    // option has to be added here, or the tests that expect no change will not notice it.
    return {double(O::ir_read_FreeSurf),  double(O::ir_read_HiddenEnt),  double(O::ir_read_FreePoint),
            double(O::ir_read_FreeCrv),   double(O::ir_read_Wires),      double(O::ir_read_TrimSurf),
            double(O::ir_read_MSBO),      double(O::ir_read_GroupEnt),   double(subfig),
            double(D::getReadAnnotaionsFromFile()), double(importTrim), double(D::getTrimCurvesPrefRead(pref)),
            double(boolOption(N::Vandu_AutoCADFlavor)), double(boolOption(N::Vandu_Read_OverrideFaceColorWithBodyColor)),
            double(fixDegeneracy),         double(copiousMany),           double(copiousStraight),
            double(D::getReadGroupEntAsAssembly()), bound, double(inclusive)};
}

// ---- Mask texts ----

TEST(MaskText, TokensFlagsAndSkippedTokens) {
    // Blanks, tabs and commas separate tokens. A T or F sets the mode, may be glued to a number
    // ("T3" gives true and 3), and the last one counts: "T 1 F 2" keeps 1 and 2 but ends false. A
    // token that is not wholly a decimal int is dropped: of "3a 4 +5 -6 1e3 99999999999 0x10" only
    // 4, 5 and -6 stay, the long one being out of int range.
    struct Case {
        const char* text;
        bool inclusive;  // starting from false
        std::vector<int> values;
    } const cases[] = {
        {"T 3 5 7", true, {3, 5, 7}},
        {"F 9", false, {9}},
        {"1,2,3", false, {1, 2, 3}},
        {"T, 110 ,126,", true, {110, 126}},
        {"TRUE", true, {}},
        {"FALSE 4", false, {4}},
        {"T3\t4", true, {3, 4}},
        {"3a 4 +5 -6 1e3 99999999999 0x10", false, {4, 5, -6}},
        {"   ", false, {}},
        {"", false, {}},
        {"T 1 F 2", false, {1, 2}},
    };
    for (const Case& c : cases) {
        bool inclusive = false;
        // No parse can yield -1, so a count of 0 has to have been written by the call.
        int count = -1;
        int sentinel = 0;
        // Points at a local so that a text without numbers can be seen to leave the pointer
        // untouched, neither nulled nor replaced by an empty array. For the same reason that case
        // must leave the loop body before anything takes ownership of `values`.
        int* values = &sentinel;
        M::parseInputString(c.text, inclusive, count, values);
        EXPECT_EQ(inclusive, c.inclusive) << c.text;
        // An ASSERT, because the comparison further down reads `count` elements from the array.
        ASSERT_EQ(count, static_cast<int>(c.values.size())) << c.text;
        if (count == 0) {
            EXPECT_EQ(values, &sentinel) << c.text;  // left alone
            continue;
        }
        // With at least one number the parser returns a new[] array that belongs to the caller.
        std::unique_ptr<int[]> owned(values);
        EXPECT_EQ(std::vector<int>(values, values + count), c.values) << c.text;
    }
    // A null text counts as no numbers. The flag starts as true here, so a parser that reset it to
    // false would show.
    bool inclusive = true;
    int count = -1;
    int* values = nullptr;
    M::parseInputString(nullptr, inclusive, count, values);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(inclusive);
    EXPECT_EQ(values, nullptr);
}

// ---- Read options ----

TEST(ReadOptions, NoOptionsKeepEveryFlagAndClearBothMasks) {
    D::initialize();
    // Both masks are filled beforehand, so the empty lists at the end can only come from the read.
    // A read without mask options does not keep the masks of the read before it.
    int earlier[] = {4, 8};
    api_iges_mask_entities(2, earlier);
    api_iges_mask_entities_with_DE(2, earlier);
    const std::vector<double> before = readState();
    readWith({});
    EXPECT_EQ(readState(), before);
    EXPECT_TRUE(typeMask().empty());
    EXPECT_TRUE(deMask().empty());
}

TEST(ReadOptions, EachOptionSetsItsTarget) {
    using O = iges_options;
    // Where a reader needs a local, it starts at the opposite of the expected result, so a getter
    // that wrote nothing could not pass. "TranslateFreeCurves" drives two flags, free curves and
    // wires; their sum is 0 only when both are off.
    const std::vector<TargetCase> cases = {
        {{"TranslateFreeSurfaces", false}, [] { return O::ir_read_FreeSurf; }, 0},
        {{"TranslateHiddenEntities", false}, [] { return O::ir_read_HiddenEnt; }, 0},
        {{N::TranslateFreePoints, true}, [] { return O::ir_read_FreePoint; }, 1},
        {{"TranslateFreeCurves", false}, [] { return O::ir_read_FreeCrv + O::ir_read_Wires; }, 0},
        {{"TranslateSheetBodies", false}, [] { return D::getReadFacesFromFile(); }, 0},
        {{"TranslateSolidBodies", false}, [] { return D::getReadSolidsFromFile(); }, 0},
        {{"TranslateGroupEntities", false}, [] { return D::getReadGroupEntFromFile(); }, 0},
        {{"TranslateAssemblies", false}, [] { bool on = true; D::getReadSubfigEntFromFile(on); return on; }, 0},
        {{"IGES.TranslateAnnotationsAsGeometry", true}, [] { return D::getReadAnnotaionsFromFile(); }, 1},
        {{"TranslateSolidAsSheets", true}, [] { bool on = false; D::getOptImportTopolAsTrim(on); return on; }, 1},
        {{"TrimCurveReadPreference", 2}, [] { D::eReadTrimCurvePref p{}; return D::getTrimCurvesPrefRead(p); }, 2},
        {{"Flavor", 1}, [] { return boolOption(N::Vandu_AutoCADFlavor); }, 1},
        {{"OverrideFaceColorWithBodyColor", true},
         [] { return boolOption(N::Vandu_Read_OverrideFaceColorWithBodyColor); }, 1},
        {{"Healing", true}, [] { bool on = false; D::getFixCurveDegeneracy(on); return on; }, 1},
        {{"CopiousToManyCurves", true}, [] { bool on = false; D::getCopiousToMany(on); return on; }, 1},
        {{"CopiousToStraightCurves", true}, [] { bool on = false; D::getCopiousToStraight(on); return on; }, 1},
        {{"TranslateGroupAsAssemblies", true}, [] { return D::getReadGroupEntAsAssembly(); }, 1},
        {{"FreePlaneBound", 250.5}, [] { double b = 0; D::getIGESPlaneBound(b); return b; }, 250.5},
        {{"MaskInclusive", true}, [] { bool on = false; D::getReadMaskInclusive(on); return on; }, 1},
        // A bool and an int stand for each other.
        {{"Flavor", true}, [] { return boolOption(N::Vandu_AutoCADFlavor); }, 1},
        {{"TranslateFreeSurfaces", 0}, [] { return O::ir_read_FreeSurf; }, 0},
    };
    for (const TargetCase& c : cases) {
        D::initialize();
        // The rows for these flags expect 0, so they must start at 1. ir_read_Wires is the second
        // half of the free-curves sum.
        O::ir_read_HiddenEnt = O::ir_read_Wires = O::ir_read_GroupEnt = 1;
        const double before = c.target();
        // If the target already had the expected value, the check after the read would prove
        // nothing. A new row whose start value equals its expected value stops the test here, and
        // the rows after it do not run.
        ASSERT_NE(before, c.expected) << c.option.name;
        readWith({c.option});
        EXPECT_EQ(c.target(), c.expected) << c.option.name;
    }
}

// A value of the wrong kind is skipped and not converted: the text "0" does not switch a flag off,
// 2.0 is no bool, "10" is no bound, and an empty value counts as not given. The read still reports
// success, which readWith() checks.
TEST(ReadOptions, ValuesOfAnotherTypeChangeNothing) {
    D::initialize();
    const std::vector<double> before = readState();
    readWith({{"TranslateFreeSurfaces", "0"},
              {"Flavor", "1"},
              {"Healing", 2.0},
              {"FreePlaneBound", "10"},
              {"MaskInclusive", KIVOValue()}});
    EXPECT_EQ(readState(), before);
}

TEST(ReadOptions, MasksAndTheirMode) {
    // The mode is settled in steps. The DE text is applied first and the ID text after it, so "F
    // 9" with "T 126" ends at 1 and "T 12" with "F 1 x 2" at 0. A given "MaskInclusive" overrides
    // both: false with "T 110 126" ends at 0. A text that yields no number leaves the mode as it
    // was.
    struct Case {
        const char* de;  // null: not given
        const char* id;
        int mode;        // -1: "MaskInclusive" not given
        int inclusive;
        std::vector<int> deList, idList;
    } const cases[] = {
        {"T 3 5 7", nullptr, -1, 1, {3, 5, 7}, {}},
        {nullptr, "T 110 126", 0, 0, {}, {110, 126}},
        {"F 9", "T 126", -1, 1, {9}, {126}},
        {"1,2,3", nullptr, -1, 0, {1, 2, 3}, {}},
        {"TRUE", nullptr, -1, 0, {}, {}},       // a flag without a value changes no mode
        {"TRUE 4", nullptr, -1, 1, {4}, {}},
        {"   ", "   ", 1, 1, {}, {}},
        {"", nullptr, -1, 0, {}, {}},
        {"T 12", "F 1 x 2", -1, 0, {12}, {1, 2}},
    };
    for (const Case& c : cases) {
        D::initialize();
        iges_options::ir_mask_inclusive = 0;
        // An entry in both masks before each read shows that a mask which is not given, or whose
        // text holds no number, is emptied and not kept.
        int earlier[] = {99};
        api_iges_mask_entities(1, earlier);
        api_iges_mask_entities_with_DE(1, earlier);
        std::vector<UserOption> given;
        // Goes first in the list, yet still wins over the flags in the texts that follow, so its
        // precedence does not come from its position.
        if (c.mode >= 0) given.push_back({"MaskInclusive", c.mode == 1});
        if (c.de) given.push_back({"MaskEntitiesByDE", c.de});
        if (c.id) given.push_back({"MaskEntitiesByID", c.id});
        readWith(given);
        const std::string label = std::string(c.de ? c.de : "-") + " / " + (c.id ? c.id : "-");
        EXPECT_EQ(iges_options::ir_mask_inclusive, c.inclusive) << label;
        EXPECT_EQ(deMask(), c.deList) << label;
        EXPECT_EQ(typeMask(), c.idList) << label;
    }
}

TEST(ReadOptions, TargetOptionsInTheirOrder) {
    D::initialize();
    // An empty processor name keeps this test away from the branch that sets the kernel
    // tolerances; 0.5 is a marker that must survive the call.
    D::setReadProcessor("");
    GLIB_Shared::SetTol(0.5);
    KIVOOptions options;
    EXPECT_EQ(M::HandleReadOptionsForTargetSystem(options), KIVR_SUCCESS);
    // Compared by index, so names, values and order all count. An option added to the handler
    // needs its entry at the matching place here, and the count of 24 in the next test has to
    // follow.
    const std::vector<UserOption> expected = {
        {"NewPCurveFit", true},
        {"RepairTrim", true},
        {"CreateIntCurve", false},
        {"Import/Repair", false},  // named again later, kept in its first place
        {"FixCntrlPtCoincidence", true},
        {"ChangeVertexGeom", true},
        {"FixCtrlPtCoinOfPCurve", true},
        {"UseNewApi", true},
        {"HealBodyPostProcess/Vandu", true},
        {"TranslateLayersAndFilters", false},
        {"SewBody.true/SewRollbackOnError", false},
        {"CureSpikes", true},
        {"SplitSheetForExclusiveLoops", true},
        {"HealByLoftingSurf", true},
        {"HealByMakeG1Surf", true},
        {"CheckForHoleLoops", true},
        {"HealBodyPostProcess|Vandu", true},
        {"FixSurfDegenracy", true},
        {"RemoveSliverSheets", true},
        {"TransferLayer", false},
        {"MaxSewTol", 0.001},
        {"MinSewTol", 1e-6},
        {"SewTolStep", 10.0},
        {"DoDoublePoleSetting", false},
    };
    // An ASSERT, because the loop indexes `expected` with the positions of `options`.
    ASSERT_EQ(options.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < options.Count(); ++i) {
        EXPECT_STREQ(options.GetOptionAt(i)->GetName(), expected[size_t(i)].name) << i;
        EXPECT_EQ(options.GetOptionAt(i)->Value(), expected[size_t(i)].value) << expected[size_t(i)].name;
    }
    EXPECT_EQ(GLIB_Shared::GetTol(), 0.5);  // not the solid modeller's file
}

TEST(ReadOptions, BelmProcessorSetsTheKernelTolerances) {
    // The name must match as a whole and in case: a trailing blank, lower case or a longer name
    // that ends in BELM sets nothing.
    struct Case {
        const char* processor;
        bool sets;
    } const cases[] = {{"BELM", true}, {"BELM ", false}, {"belm", false}, {"XBELM", false}};
    for (const Case& c : cases) {
        D::initialize();
        D::setReadProcessor(c.processor);
        // Two different markers, neither equal to a value the handler sets, show for each
        // tolerance whether it was written. Both are exact in binary, so they can be compared with
        // ==.
        GLIB_Shared::SetTol(0.5);
        GLIB_Shared::SetZero(0.25);
        KIVOOptions options;
        M::HandleReadOptionsForTargetSystem(options);
        EXPECT_EQ(GLIB_Shared::GetTol(), c.sets ? 1e-5 : 0.5) << c.processor;
        EXPECT_EQ(GLIB_Shared::GetZero(), c.sets ? 1e-6 : 0.25) << c.processor;
        EXPECT_EQ(options.Count(), 24) << c.processor;
    }
}

// ---- Write options ----

int outputType() {
    bool on = false;
    D::Vandu_OutputType type = D::SolidAsSolid;
    // Only the type is of interest; the flag that comes with it is dropped.
    D::getImportSolidsForWrite(on, type);
    return type;
}

// Read for the `surfaces` column of the spline table; writeCurveSplines() below is read for
// `curves`.
bool writeSplines() {
    bool on = false;
    D::getOptWriteAsSplines(on);
    return on;
}

bool writeCurveSplines() {
    bool on = false;
    D::getOptWriteCurvesAsSplines(on);
    return on;
}

double writeScale() {
    // Starts at 0.0 and not at 1.0, so a failed read cannot pass for an unchanged scale.
    double scale = 0.0;
    D::DefaultWriteScaleFactor->GetValue(scale);
    return scale;
}

// The two entry points answer a null representation with different codes, so a caller cannot test
// both against the same one.
TEST(WriteOptions, NullRepresentationChangesNothing) {
    D::initialize();
    EXPECT_EQ(M::HandleWriteUserOptionsForKIVOIGES(nullptr), KIVR_MISSING);
    EXPECT_EQ(M::HandleWriteOptionsForTargetSystem(nullptr), KIVR_UNSUPPORTED);
}

TEST(WriteOptions, SolidOutputTypes) {
    // Wires win over sheets, and sheets over solids, whatever else is true: solids with sheets
    // gives faces, sheets with wires gives wires. An option given as false selects nothing, so
    // solids true with wires false stays solid, and solids false alone leaves the start value.
    struct Case {
        std::vector<UserOption> given;
        int type;
    } const cases[] = {
        {{}, D::SolidAsFaces},  // as a start leaves it
        {{{"TranslateSolidBodies", false}}, D::SolidAsFaces},
        {{{"TranslateSolidBodies", true}}, D::SolidAsSolid},
        {{{"TranslateSolidAsSheets", true}, {"TranslateSolidAsWires", true}}, D::SolidAsWires},
        {{{"TranslateSolidBodies", true}, {"TranslateSolidAsSheets", true}}, D::SolidAsFaces},
        {{{"TranslateSolidBodies", true}, {"TranslateSolidAsWires", false}}, D::SolidAsSolid},
    };
    for (const Case& c : cases) {
        D::initialize();
        writeWith(c.given);
        EXPECT_EQ(outputType(), c.type) << c.given.size();
    }
}

TEST(WriteOptions, FlavourAndSplineConversion) {
    // Flavour 3 turns surface splines on and curve splines off. Once a conversion option is given,
    // both settings follow the conversion options instead: flavour 3 with only the curves option
    // ends with surfaces off and curves on. The combined option sets both.
    struct Case {
        std::vector<UserOption> given;
        bool surfaces, curves;
    } const cases[] = {
        // With no conversion option the flavour's choice stays.
        {{{"Flavor", 3}}, true, false},
        {{{"Flavor", 3}, {"ConvertAnalyticalSurfacesToSpline", true}}, true, false},
        {{{"Flavor", 3}, {"ConvertAnalyticalCurvesToSpline", true}}, false, true},
        {{{"ConvertAnalyticalSurfacesAndCurvesToSpline", true}}, true, true},
        {{{"ConvertAnalyticalSurfacesToSpline", false}}, false, false},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        D::initialize();
        writeWith(c.given);
        EXPECT_EQ(writeSplines(), c.surfaces) << c.given.size();
        EXPECT_EQ(writeCurveSplines(), c.curves) << c.given.size();
    }
    D::initialize();
    writeWith({{"Flavor", 3}});
    EXPECT_EQ(outputType(), D::SolidAsFaces);
    D::eWriteTrimCurvePref trim{};
    D::eWrite2DCurvePref twoD{};
    D::getOptWriteTrimCurvePref(trim);
    D::getOptWrite2DCurvePref(twoD);
    EXPECT_EQ(trim, 2);
    EXPECT_EQ(twoD, 0);
    EXPECT_EQ(iges_options::iw_write_for_ZEVU, 1);
    // Preferences given with the flavour replace the flavour's.
    D::initialize();
    // The value 1 differs from the flavour's own 2 and 0, so it shows that the single preferences
    // are applied after the flavour although they belong to the same write.
    writeWith({{"Flavor", 3}, {"TrimCurveWritePreference", 1}, {"2DCurvePreference", 1}});
    D::getOptWriteTrimCurvePref(trim);
    D::getOptWrite2DCurvePref(twoD);
    EXPECT_EQ(trim, 1);
    EXPECT_EQ(twoD, 1);
}

TEST(WriteOptions, WriteUnitByItsExactName) {
    // The scale is the number of millimetres in one unit, such as 25.4 for INCH and 304.8 for FT.
    // The name is matched whole and by case, so "inch" and "MMM" leave the scale at 1.0.
    struct Case {
        const char* text;
        double scale;  // 1.0: unchanged
    } const cases[] = {
        {"INCH", 25.4}, {"IN", 25.4}, {"M", 1000.0},  {"UM", 0.001}, {"MIL", 0.0254}, {"FT", 304.8},
        {"inch", 1.0},  {"UNSPECIFIED", 1.0},         {"", 1.0},     {"MMM", 1.0},
    };
    for (const Case& c : cases) {
        D::initialize();
        writeWith({{"WriteUnit", c.text}});
        // The tolerance grows with the expected value, so 0.001 is held as tightly in relative
        // terms as 1000.
        EXPECT_NEAR(writeScale(), c.scale, 1e-12 * c.scale) << c.text;
    }
    D::initialize();
    writeWith({{"WriteUnit", 25.4}});  // not a text
    EXPECT_EQ(writeScale(), 1.0);
}

TEST(WriteOptions, SplineRequestsToTheConverterOfTheSolidModeller) {
    // The request is true for trim preference 2, for a surface conversion (alone or combined with
    // curves) or for "IGES.Flavor" 3. Otherwise the converter of BELM/IGES is still told an
    // explicit false, even with no options at all. Texts in place of numbers or flags ("3", "yes")
    // ask for nothing. With another processor neither the converter nor the preference option is
    // touched, so preference 2 leaves `xbelm` at 3.
    struct Case {
        const char* processor;
        std::vector<UserOption> given;
        int request;  // -1: the converter receives nothing
        int xbelm;    // the solid modeller's preference option afterwards
    } const cases[] = {
        {"BELM/IGES", {{"TrimCurveWritePreference", 3}}, 0, 3},
        {"BELM/IGES", {{"TrimCurveWritePreference", 2}}, 1, 2},
        {"BELM/IGES", {}, 0, 3},
        {"BELM/IGES", {{"ConvertAnalyticalSurfacesToSpline", true}}, 1, 3},
        {"BELM/IGES", {{"ConvertAnalyticalSurfacesAndCurvesToSpline", 1}}, 1, 3},
        {"BELM/IGES", {{"IGES.Flavor", 3}}, 1, 3},
        {"BELM/IGES", {{"IGES.Flavor", "3"}, {"ConvertAnalyticalSurfacesToSpline", "yes"}}, 0, 3},
        {"OTHER/IGES", {{"TrimCurveWritePreference", 2}}, -1, 3},
        {"", {{"TrimCurveWritePreference", 2}}, -1, 3},
    };
    for (const Case& c : cases) {
        D::initialize();
        D::setWriteProcessor(c.processor);
        // Has to live to the end of the loop body, since the converter and its options are used
        // through plain pointers taken from it.
        KIVODocumentRef document(new KIVODocument(false, true));
        writeWith(c.given, document.get());
        KIVOConverter* converter = document->GetTranslationContext();
        ASSERT_NE(converter, nullptr);
        const KIVOOption* convert = converter->GetOption("ConvertSpline");
        const KIVOOption* rational = converter->GetOption(N::ConvertToSpline_true_SplineAsRational);
        const std::string label = std::string(c.processor) + " " + std::to_string(c.given.size());
        // No option at all is a different result from an option that holds false, hence -1 beside
        // 0 in the table.
        if (c.request < 0) {
            EXPECT_EQ(convert, nullptr) << label;
            EXPECT_EQ(rational, nullptr) << label;
        } else {
            ASSERT_NE(convert, nullptr) << label;
            ASSERT_NE(rational, nullptr) << label;
            EXPECT_EQ(convert->Value(), KIVOValue(c.request == 1)) << label;
            EXPECT_EQ(rational->Value(), KIVOValue(c.request == 1)) << label;
        }
        int xbelm = 0;
        Gk_OptionDoc::fetchOption(N::Vandu_WriteTrimCurvePreference_XBelm)->GetValue(xbelm);
        EXPECT_EQ(xbelm, c.xbelm) << label;
    }
    // Without a document there is no converter to tell.
    D::initialize();
    // This part passes when the call returns success with a null document; writeWith() makes that
    // check.
    D::setWriteProcessor("BELM/IGES");
    writeWith({{"TrimCurveWritePreference", 2}});
}

TEST(WriteOptions, EachOptionSetsItsTarget) {
    // Some rows expect 0 from a local that starts at 0 or false. They still prove something,
    // because the same reader must have returned another value before the write.
    const std::vector<TargetCase> cases = {
        {{"TranslateSheetBodies", false}, [] { return D::getImportFacesForWrite(); }, 0},
        {{N::TranslateAttributes, false}, [] { bool on = true; D::getOptTransferAttribToIges(on); return on; }, 0},
        {{"TrimCurveWritePreference", 1},
         [] { D::eWriteTrimCurvePref p{}; D::getOptWriteTrimCurvePref(p); return p; }, 1},
        {{"2DCurvePreference", 0}, [] { D::eWrite2DCurvePref p{}; D::getOptWrite2DCurvePref(p); return p; }, 0},
        {{"TranslateFreeCurves", false}, [] { return D::getImportWiresForWrite(); }, 0},
        {{N::TranslateFreePoints, false}, [] { return D::getWritePointsToFile(); }, 0},
        {{"TranslateSheetsAsBoundedSurface", true},
         [] { D::ExportSheetType t{}; D::getExportSheetType(t); return t; }, 1},
        {{"EndOfLineCharLength", 2}, [] { int n = 0; D::getEOLcharLenForWrite(n); return n; }, 2},
        {{"DateFormat", 1}, [] { return D::IgesDate; }, 1},
        {{"TranslatePlaneAsSweep", false}, [] { bool on = false; D::getOptWritePlaneAsSweep(on); return on; }, 0},
        {{"TranslateWireAsCopious", true}, [] { bool on = false; D::getWriteWireAsCopious(on); return on; }, 1},
        {{"TranslateSolidSurfsAsParametricSurf", false},
         [] { bool on = false; D::getWriteMSBOSurfAsParam(on); return on; }, 0},
        {{"CloseParametricLoop", true}, [] { bool on = false; D::getOptCloseParametricLoop(on); return on; }, 1},
        {{"TranslatePlanarSheetsAsBoundedPlanes", true},
         [] { bool on = false; D::getOptWritePlanarSheetAsBoundedPlane(on); return on; }, 1},
        {{N::TranslateLayersAndFilters, true}, [] { bool on = false; D::getOptTransferLayer(on); return on; }, 1},
    };
    for (const TargetCase& c : cases) {
        D::initialize();
        // These five targets are given a value unlike the one their rows expect. The other rows
        // rely on what initialize() leaves, so a changed default there shows up at the ASSERT
        // below.
        D::setImportFacesForWrite(true);
        D::setImportWiresForWrite(true);
        D::setWritePointsToFile(true);
        D::setOptTransferAttribToIges(true);
        D::setEOLcharLenForWrite(1);
        const double before = c.target();
        ASSERT_NE(before, c.expected) << c.option.name;
        writeWith({c.option});
        EXPECT_EQ(c.target(), c.expected) << c.option.name;
    }
}

// The writer ends a line with n - 1 CRs and a LF; only the lengths a
// scanner finds again (0, CR LF, to 4) are taken, through the accessor and
// the user option alike; any other is refused with a line on the sink.
TEST(WriteOptions, EndOfLineLengthOnlyWhatTheWriterCanUse) {
    struct Case {
        // The last length is the smallest int, written as a subtraction because the literal
        // 2147483648 does not fit an int.
        int length;
        bool taken;
    } const cases[] = {{0, true},   {1, true},  {3, true},       {4, true},
                       {-1, false}, {5, false}, {1000000, false}, {-2147483647 - 1, false}};
    // This test sets the static length directly, so the value found is put back at the end for the
    // tests that run later in the same process.
    const int kept = iges_options::iw_EndLineChar_Len;
    for (const Case& c : cases) {
        // The accessor reports a refusal through its result. The user option has no such channel:
        // the write still returns success, and only the sink line tells of the refused length.
        for (bool byOption : {false, true}) {
            SCOPED_TRACE(std::to_string(c.length) + (byOption ? " as user option" : " by accessor"));
            // 2 is a usable length that no row asks for, so a taken length is seen as a change and
            // a refused one as 2 still standing.
            iges_options::iw_EndLineChar_Len = 2;
            // Cleared on every pass, so the counts below belong to this one call.
            IGES_System::Instance.getSink().clearLines();
            if (byOption) writeWith({{"EndOfLineCharLength", c.length}});
            else EXPECT_EQ(D::setEOLcharLenForWrite(c.length), c.taken);
            int now = -7;
            D::getEOLcharLenForWrite(now);
            EXPECT_EQ(now, c.taken ? c.length : 2);
            EXPECT_EQ(vandu_test::sinkLinesContaining("End-of-line length " + std::to_string(c.length) + " refused"),
                      c.taken ? 0 : 1);
            // The total is checked as well as the text: a refusal writes its one line and nothing
            // else, and a taken length writes none.
            EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), c.taken ? 0 : 1);
        }
    }
    iges_options::iw_EndLineChar_Len = kept;
    IGES_System::Instance.getSink().clearLines();
}

TEST(WriteOptions, HeaderStartAndTemporaryTexts) {
    D::initialize();
    // A directory is set first so that the empty text in the write can be seen to clear it; an
    // empty value counts as given and is not skipped.
    D::setTempDirectory("/tmp/earlier");
    writeWith({{"AuthorName", "Ana"},
               {"OrganisationName", "Shop"},
               {"SendingSystemName", "Sender 1"},
               {"ReceivingSystemName", "Receiver 2"},
               {"StartSection", "Parts of the pump"},
               {"TempDirectory", ""}});
    char *author = nullptr, *organisation = nullptr, *sender = nullptr, *receiver = nullptr;
    api_iges_get_header_new(author, organisation, sender, receiver);
    EXPECT_STREQ(author, "Ana");
    EXPECT_STREQ(organisation, "Shop");
    EXPECT_STREQ(sender, "Sender 1");
    EXPECT_STREQ(receiver, "Receiver 2");
    const char* start = nullptr;
    api_get_iges_start_section(start);
    EXPECT_STREQ(start, "Parts of the pump");
    char* temp = nullptr;
    D::getTempDirectory(temp);
    // A cleared directory may come back as null or as an empty text. The message streams `temp`
    // only when the check fails, and then it is not null.
    EXPECT_TRUE(temp == nullptr || temp[0] == '\0') << temp;
    // getTempDirectory() hands over a new[] text each time, so this one is released before the
    // pointer is filled again. The header texts above are only read.
    delete[] temp;
    writeWith({{"TempDirectory", "/tmp/work"}});
    D::getTempDirectory(temp);
    EXPECT_STREQ(temp, "/tmp/work");
    delete[] temp;
}

TEST(WriteOptions, OptionsOfTheSourceWhereItOffersThem) {
    D::initialize();
    KIVOExportRepresentation source(nullptr);
    // Each of the three starts at the opposite of what the handler sets, so a value that was not
    // written would show.
    source.SetOption(N::PreprocessBodyPreProcess_Vandu, false);
    source.SetOption("UseNativeRegion", false);
    source.SetOption("EdgeResetPrecision", true);
    Gk_Option* tree = Gk_OptionDoc::addOption("PCurvesForAnalyticSurf", false);
    EXPECT_EQ(M::HandleWriteOptionsForTargetSystem(&source), KIVR_SUCCESS);
    // A name the source does not offer gives an empty value, which keeps "absent" apart from
    // "false".
    auto value = [&source](const char* name) {
        KIVOOption* option = nullptr;
        source.GetOption(name, option);
        return option ? option->Value() : KIVOValue();
    };
    EXPECT_EQ(value(N::PreprocessBodyPreProcess_Vandu), KIVOValue(true));
    EXPECT_EQ(value("UseNativeRegion"), KIVOValue(true));
    EXPECT_EQ(value("EdgeResetPrecision"), KIVOValue(false));
    EXPECT_TRUE(value("PCurvesForAnalyticSurf").IsEmpty());  // not added to the source
    EXPECT_EQ(tree->Value(), KIVOValue(true));               // the tree's instead
    // Still the three options set above: the handler changes what the source offers and adds
    // nothing to it.
    EXPECT_EQ(source.GetOptions().Count(), 3);

    // Offered by the source: the tree's option is left alone.
    tree->SetValue(false);
    source.SetOption("PCurvesForAnalyticSurf", false);
    M::HandleWriteOptionsForTargetSystem(&source);
    EXPECT_EQ(value("PCurvesForAnalyticSurf"), KIVOValue(true));
    EXPECT_EQ(tree->Value(), KIVOValue(false));
}

}  // namespace
