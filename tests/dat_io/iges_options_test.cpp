/*
 * Checks the static option members of iges_options: their initial values, what a reset changes,
 * their accessors, the unit conversions built on them, and saving to and loading from an option
 * file. Two tables of member pointers drive most of the work, so one loop can set, reset or
 * compare many options at once. The members are shared by the whole process, and the tests of
 * initial values and of the default file text hold only if nothing has changed them before.
 * Loading goes by line position, not by key, so the order of the file's lines is part of its
 * format.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "kivo/base/gk_errmgr.h"
#include "support/test_env.h"
#include "vandu_engine/iges_options.h"

namespace {

using O = iges_options;

// Lies outside the values used in the table, so it cannot be mistaken for a real reset value.
constexpr int kNoReset = INT_MIN;

struct IntMember {
    const char* name;
    // Points at the static option itself, so a loop over the table writes the live setting and not
    // a copy.
    int* member;
    int initial;
    int reset;  // kNoReset: reset_all_options leaves it
};

// The row for ir_scale_to_mm is the only one whose reset value differs from its initial value: it
// starts at 0 and becomes 1. That difference shows whether a reset has run. A new integer option
// needs a row here to be covered by the loops.
const IntMember kIntMembers[] = {
    {"iw_write_unit", &O::iw_write_unit, 0, kNoReset},
    {"iw_EndLineChar_Len", &O::iw_EndLineChar_Len, 2, 2},
    {"iw_TrimCrv_Pref", &O::iw_TrimCrv_Pref, O::WriteTrimCurveAsRead, O::WriteTrimCurveAsRead},
    {"iw_TrimSurf_as_NURBs", &O::iw_TrimSurf_as_NURBs, 0, 0},
    {"iw_wire_as_copious", &O::iw_wire_as_copious, 0, 0},
    {"iw_write_for_AutoCAD", &O::iw_write_for_AutoCAD, 0, 0},
    {"iw_write_for_ZEVU", &O::iw_write_for_ZEVU, 0, 0},
    {"iw_write_for_Plintar", &O::iw_write_for_Plintar, 0, 0},
    {"iw_write_MSBOs", &O::iw_write_MSBOs, 1, 1},
    {"iw_write_FreePoint", &O::iw_write_FreePoint, 0, 0},
    {"iw_write_GlobalSection", &O::iw_write_GlobalSection, 0, 0},
    {"iw_Surf_as_NURBs", &O::iw_Surf_as_NURBs, 0, kNoReset},
    {"iw_Curve_as_NURBs", &O::iw_Curve_as_NURBs, 0, kNoReset},
    {"iw_Solid_as_Solid", &O::iw_Solid_as_Solid, 0, kNoReset},
    {"iw_Solid_as_Faces", &O::iw_Solid_as_Faces, 1, kNoReset},
    {"iw_Solid_as_Wires", &O::iw_Solid_as_Wires, 0, kNoReset},
    {"iw_Sheet_as_144", &O::iw_Sheet_as_144, 1, kNoReset},
    {"iw_Sheet_as_143", &O::iw_Sheet_as_143, 0, kNoReset},
    {"iw_MSBO_param", &O::iw_MSBO_param, 1, kNoReset},
    {"iw_attrib_transfer", &O::iw_attrib_transfer, 0, kNoReset},
    {"ir_copious_to_many", &O::ir_copious_to_many, 0, 0},
    {"ir_copious_to_str", &O::ir_copious_to_str, 0, 0},
    {"ir_read_FreeCrv", &O::ir_read_FreeCrv, 1, 1},
    {"ir_read_Wires", &O::ir_read_Wires, 1, 1},
    {"ir_read_FreePoint", &O::ir_read_FreePoint, 0, 0},
    {"ir_read_FreeSurf", &O::ir_read_FreeSurf, 1, 1},
    {"ir_read_HiddenEnt", &O::ir_read_HiddenEnt, 1, 1},
    {"ir_read_MSBO", &O::ir_read_MSBO, 1, 1},
    {"ir_read_GroupEnt", &O::ir_read_GroupEnt, 1, 1},
    {"ir_read_TrimSurf", &O::ir_read_TrimSurf, 1, 1},
    {"ir_scale_to_mm", &O::ir_scale_to_mm, 0, 1},
    {"ir_TrimCrv_Pref", &O::ir_TrimCrv_Pref, 0, 0},
    {"ir_mask_inclusive", &O::ir_mask_inclusive, 0, 0},
    {"ir_read_Subfig", &O::ir_read_Subfig, 1, 1},
    {"ir_treat_GroupEntAsSubfig", &O::ir_treat_GroupEntAsSubfig, 0, 0},
    {"ir_read_Dimension", &O::ir_read_Dimension, 0, kNoReset},
    {"ir_read_FreeText", &O::ir_read_FreeText, 0, kNoReset},
    {"ir_read_for_AutoCAD", &O::ir_read_for_AutoCAD, 0, kNoReset},
    {"ir_unit_id", &O::ir_unit_id, 2, kNoReset},
    {"ir_attrib_transfer", &O::ir_attrib_transfer, 0, kNoReset},
    {"ir_heal", &O::ir_heal, 1, kNoReset},
    {"ir_eol_char_length", &O::ir_eol_char_length, 0, kNoReset},
    {"ir_total_entcount", &O::ir_total_entcount, 0, 0},
    {"n_entities_processed", &O::n_entities_processed, 0, kNoReset},
    {"n_root_entities_hidden", &O::n_root_entities_hidden, 0, kNoReset},
    {"n_root_entities_nongeom", &O::n_root_entities_nongeom, 0, kNoReset},
    {"ir_unsupported_entcount", &O::ir_unsupported_entcount, 0, kNoReset},
    {"ir_no_lines", &O::ir_no_lines, 0, kNoReset},
    {"ir_no_lines_scanned", &O::ir_no_lines_scanned, 0, kNoReset},
    {"iw_nface", &O::iw_nface, 0, kNoReset},
    {"iw_cface", &O::iw_cface, 0, kNoReset},
    {"iw_nmsbo", &O::iw_nmsbo, 0, kNoReset},
    {"iw_cmsbo", &O::iw_cmsbo, 0, kNoReset},
    {"iw_ncurve", &O::iw_ncurve, 0, kNoReset},
    {"iw_ccurve", &O::iw_ccurve, 0, kNoReset},
    {"iw_npt", &O::iw_npt, 0, kNoReset},
    {"iw_cpt", &O::iw_cpt, 0, kNoReset},
};

char* newText(const char* text) {
    // One more than the length, for the terminating zero. No test deletes the copy itself: it is
    // handed to ir_start_section_str and goes away through a reset or free_ir_start_section_str.
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

TEST(IgesOptions, InitialValues) {
    for (const IntMember& m : kIntMembers) EXPECT_EQ(*m.member, m.initial) << m.name;
    EXPECT_EQ(O::iw_tol_in_mm, 0.001);
    EXPECT_EQ(O::ir_read_UnboundPlnBnd, 0.0);
    EXPECT_EQ(O::ir_user_scale, 1.0);
    EXPECT_STREQ(O::get_iw_processor(), "");
    EXPECT_STREQ(O::get_ir_processor(), "");
    // The temporary path is a null pointer while unset, unlike the processor names, which are
    // empty strings.
    EXPECT_EQ(O::get_iw_temp_path(), nullptr);
    EXPECT_EQ(O::ir_start_section_str, nullptr);
}

TEST(IgesOptions, ResetSetsOnlyTheMembersWithAResetValue) {
    // No row has 77 as its reset value, so a member still holding it was not touched.
    for (const IntMember& m : kIntMembers) *m.member = 77;
    O::ir_user_scale = 3.0;
    O::ir_start_section_str = newText("start text");

    O::reset_all_options();

    for (const IntMember& m : kIntMembers) {
        EXPECT_EQ(*m.member, m.reset == kNoReset ? 77 : m.reset) << m.name;
    }
    // The reset leaves the user's scale as it was but drops the start section text.
    EXPECT_EQ(O::ir_user_scale, 3.0);
    EXPECT_EQ(O::ir_start_section_str, nullptr);
}

// Accessors whose names differ from their member's.
TEST(IgesOptions, AccessorsWithOwnNames) {
    O::set_ir_Trimcrv_preference(4);
    EXPECT_EQ(O::ir_TrimCrv_Pref, 4);
    EXPECT_EQ(O::get_ir_Trimcrv_preference(), 4);
    O::set_iw_write_global_section(1);
    EXPECT_EQ(O::iw_write_GlobalSection, 1);
    EXPECT_EQ(O::get_iw_write_global_section(), 1);

    // These members are written directly and read through the getters. The counters get different
    // numbers, so a getter that returns its neighbour's value fails.
    O::ir_heal = 0;
    O::n_entities_processed = 11;
    O::n_root_entities_hidden = 12;
    O::n_root_entities_nongeom = 13;
    O::ir_unsupported_entcount = 14;
    O::ir_no_lines = 15;
    O::ir_no_lines_scanned = 16;
    EXPECT_EQ(O::get_ir_heal_option(), 0);
    EXPECT_EQ(O::get_n_entities_processed(), 11);
    EXPECT_EQ(O::get_n_entities_hidden(), 12);
    EXPECT_EQ(O::get_n_entities_nongeom(), 13);
    EXPECT_EQ(O::get_n_entities_unsupported(), 14);
    EXPECT_EQ(O::get_n_lines_file(), 15);
    EXPECT_EQ(O::get_n_lines_scanned(), 16);

    O::set_ir_user_scale(2.5);
    EXPECT_EQ(O::get_ir_user_scale(), 2.5);
    O::set_iw_tol_in_mm(0.01);
    EXPECT_EQ(O::get_iw_tol_in_mm(), 0.01);
}

TEST(IgesOptions, ProcessorNamesKeep31Characters) {
    const std::string forty(40, 'p');
    O::set_iw_processor(forty.c_str());
    O::set_ir_processor(forty.c_str());
    EXPECT_EQ(std::string(O::get_iw_processor()), forty.substr(0, 31));
    EXPECT_EQ(std::string(O::get_ir_processor()), forty.substr(0, 31));

    // The shorter name must fully replace the 31 characters stored before, with nothing left
    // behind it.
    O::set_iw_processor("GENERIC");
    EXPECT_STREQ(O::get_iw_processor(), "GENERIC");
    // Null clears the name to an empty string, so the getter still returns a usable pointer.
    O::set_iw_processor(nullptr);
    EXPECT_STREQ(O::get_iw_processor(), "");
}

TEST(IgesOptions, TempPath) {
    O::set_iw_temp_path("/tmp/a");
    EXPECT_STREQ(O::get_iw_temp_path(), "/tmp/a");
    O::set_iw_temp_path("/var/tmp/b");
    EXPECT_STREQ(O::get_iw_temp_path(), "/var/tmp/b");
    // An empty path counts as no path: the getter gives null, just as after setting null.
    O::set_iw_temp_path("");
    EXPECT_EQ(O::get_iw_temp_path(), nullptr);
    O::set_iw_temp_path("/tmp/c");
    O::set_iw_temp_path(nullptr);
    EXPECT_EQ(O::get_iw_temp_path(), nullptr);
}

// ---- Units ----

struct WriteUnitCase {
    const char* text;
    int flag;
    double mm;
};

TEST(IgesUnits, WriteUnitNameToFlagToMillimetres) {
    // Letter case is ignored, but the text must otherwise match exactly: " MM" with a blank,
    // "FEET" and "METER" all give flag 0, whose factor is 1. The lookup for flag 3 further down
    // accepts those long names.
    const WriteUnitCase cases[] = {
        {"mm", 2, 1.0},          {"Mm", 2, 1.0},           {"MM", 2, 1.0},
        {"Inch", 1, 25.4},       {"in", 1, 25.4},          {"FT", 4, 304.79999999999995},
        {"FEET", 0, 1.0},        {"mi", 5, 1609343.9999999998}, {"M", 6, 1000.0},
        {"km", 7, 1e6},          {"MIL", 8, 0.0254},       {"um", 9, 0.001},
        {"CM", 10, 10.0},        {"uin", 11, 2.54e-5},     {"UNSPECIFIED", 0, 1.0},
        {"METER", 0, 1.0},       {" MM", 0, 1.0},          {"yard", 0, 1.0},
        {"", 0, 1.0},            {nullptr, 0, 1.0},
    };
    for (const WriteUnitCase& c : cases) {
        const char* label = c.text ? c.text : "(null)";
        // 99 is no known flag, so the expected 0 for an unknown or null text proves that the
        // setter wrote it and did not just leave the old value.
        O::iw_write_unit = 99;
        O::set_iw_write_unit_str(c.text);
        EXPECT_EQ(O::get_iw_write_unit(), c.flag) << label;
        EXPECT_EQ(get_ScaleFactor_From_IGESUnit(O::get_iw_write_unit()), c.mm) << label;
    }
}

TEST(IgesUnits, FlagToMillimetres) {
    // Indexed by flag. Flag 3 takes its factor from a unit name, and without one it gives 1.
    const double expected[] = {1.0,    25.4,  1.0,   1.0,  304.79999999999995, 1609343.9999999998,
                               1000.0, 1e6,   0.0254, 0.001, 10.0,              2.54e-5};
    for (int flag = 0; flag <= 11; ++flag) {
        EXPECT_EQ(get_ScaleFactor_From_IGESUnit(flag), expected[flag]) << flag;
    }
    // The factor is the product 5280 * (12 * 25.4) as computed in double, one rounding step away
    // from 1609344, so exact comparisons must use the constant.
    EXPECT_NE(get_ScaleFactor_From_IGESUnit(5), 1609344.0);
    EXPECT_EQ(FEET_to_MM, 12 * 25.4);
    EXPECT_EQ(MILE_to_MM, 5280 * FEET_to_MM);
}

TEST(IgesUnits, KnownFlagsDoNotAssert) {
    Gk_ErrMgr::clearAsserts();
    for (int flag = 0; flag <= 11; ++flag) get_ScaleFactor_From_IGESUnit(flag);
    // A unit name that is not known is no error for flag 3: it gives the factor 1 without an
    // assertion.
    get_ScaleFactor_From_IGESUnit(3, "yard");
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
}

TEST(IgesUnits, UnknownFlagAssertsAndGivesOne) {
    Gk_ErrMgr::clearAsserts();
    EXPECT_EQ(get_ScaleFactor_From_IGESUnit(12), 1.0);
    // A valid name does not rescue an unknown flag; the name counts only for flag 3.
    EXPECT_EQ(get_ScaleFactor_From_IGESUnit(-1, "IN"), 1.0);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 2);
    // Searched for and not compared, because the recorded name may carry a folder in front.
    const std::string file = Gk_ErrMgr::lastAssert().file;
    EXPECT_NE(file.find("iges_options.cpp"), std::string::npos) << file;
    EXPECT_GT(Gk_ErrMgr::lastAssert().line, 0);
}

// The assertion polls the abort check first, so a requested abort passes.
TEST(IgesUnits, UnknownFlagPassesARequestedAbort) {
    Gk_ErrMgr::clearAsserts();
    Gk_ErrMgr::requestAbort();
    EXPECT_THROW(get_ScaleFactor_From_IGESUnit(42), KIVOAbortException);
    // The request stays set until it is cleared and would make later polls throw as well.
    Gk_ErrMgr::clearAbort();
    // The exception leaves before the assertion is recorded, so the count is still 0.
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
}

struct NamedUnitCase {
    const char* name;
    double mm;
};

// Flag 3 takes the factor from the unit name of the Global section.
TEST(IgesUnits, FlagThreeUsesTheUnitName) {
    // This lookup ignores case and surrounding blanks, so "  IN  " gives 25.4. Unknown, empty and
    // null names fall back to 1, the same as millimetres.
    const NamedUnitCase cases[] = {
        {"IN", 25.4},     {"inch", 25.4},   {"FT", FEET_to_MM}, {"FEET", FEET_to_MM},
        {"MI", MILE_to_MM}, {"M", 1000.0},  {"meter", 1000.0},  {"KM", 1e6},
        {"MIL", 0.0254},  {"UM", 0.001},    {"CM", 10.0},       {"UIN", 2.54e-5},
        {"MM", 1.0},      {"  IN  ", 25.4}, {"FURLONG", 1.0},   {"UNSPECIFIED", 1.0},
        {"", 1.0},        {nullptr, 1.0},
    };
    for (const NamedUnitCase& c : cases) {
        EXPECT_EQ(get_ScaleFactor_From_IGESUnit(3, c.name), c.mm) << (c.name ? c.name : "(null)");
    }
    // Other flags keep their own factor whatever the name says.
    EXPECT_EQ(get_ScaleFactor_From_IGESUnit(1, "MM"), 25.4);
    EXPECT_EQ(get_ScaleFactor_From_IGESUnit(2, "IN"), 1.0);
}

TEST(IgesUnits, FlagToWriteUnitName) {
    // Indexed by flag. Flag 3 has no fixed name and gives null, as do the flags just outside the
    // range, 12 and -1, so callers must be ready for a null name.
    const char* const expected[] = {"Unspecified", "INCH", "MM", nullptr, "FT", "MI",
                                    "M",           "KM",   "MIL", "UM",   "CM", "UIN"};
    for (int flag = 0; flag <= 11; ++flag) {
        O::set_iw_write_unit(flag);
        const char* name = O::get_iw_write_unitName();
        if (expected[flag] == nullptr) {
            EXPECT_EQ(name, nullptr) << flag;
        } else {
            EXPECT_STREQ(name, expected[flag]) << flag;
        }
    }
    O::set_iw_write_unit(12);
    EXPECT_EQ(O::get_iw_write_unitName(), nullptr);
    O::set_iw_write_unit(-1);
    EXPECT_EQ(O::get_iw_write_unitName(), nullptr);
}

TEST(IgesUnits, UnitTextToIgesName) {
    // Long forms are not all treated alike: "FEET" becomes "FT" and "Meter" becomes "M", but
    // "inch" stays "INCH" and is not shortened to "IN". Text that is not recognised gives
    // "Unspecified", never null.
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"IN", "IN"},     {"inch", "INCH"}, {"mm", "MM"},    {"FT", "FT"},   {"FEET", "FT"},
        {"feet", "FT"},   {"MI", "MI"},     {"M", "M"},      {"Meter", "M"}, {"KM", "KM"},
        {"mil", "MIL"},   {"UM", "UM"},     {"cm", "CM"},    {"UIN", "UIN"},
        {"UNSPECIFIED", "Unspecified"},     {"yard", "Unspecified"},         {"", "Unspecified"},
        {nullptr, "Unspecified"},
    };
    for (const auto& c : cases) EXPECT_STREQ(getIgesUnitId(c.text), c.name) << (c.text ? c.text : "(null)");
}

// ---- Option file ----

struct FileFixture {
    // Must stay declared before path, whose initialiser calls it; members are built in the order
    // of their declaration.
    vandu_test::TempDir dir;
    std::string path = dir.file("iges_opt.opt");

    // A failed ASSERT returns only from this helper, so the calling test goes on.
    void write(const std::string& text) { ASSERT_TRUE(vandu_test::writeFile(path, text)); }
    void load() {
        FILE* f = std::fopen(path.c_str(), "r");
        ASSERT_NE(f, nullptr);
        O::read_default_from_file(f);
        std::fclose(f);
    }
    // Returns the writer's result, so the open is checked with EXPECT: ASSERT needs a function
    // that returns void.
    int save() {
        FILE* f = std::fopen(path.c_str(), "w");
        EXPECT_NE(f, nullptr);
        const int result = O::write_default_to_file(f);
        std::fclose(f);
        return result;
    }
};

// The 20 options loaded back, in the order of the file's lines 2 to 21.
int* const kLoaded[] = {
    &O::iw_EndLineChar_Len, &O::iw_TrimCrv_Pref,   &O::iw_TrimSurf_as_NURBs, &O::iw_wire_as_copious,
    &O::iw_write_for_AutoCAD, &O::iw_write_for_ZEVU, &O::iw_write_for_Plintar, &O::iw_write_MSBOs,
    &O::ir_copious_to_many, &O::ir_copious_to_str,  &O::ir_read_FreeCrv,      &O::ir_read_FreePoint,
    &O::ir_read_FreeSurf,   &O::ir_read_HiddenEnt,  &O::ir_read_MSBO,         &O::ir_read_GroupEnt,
    &O::ir_read_TrimSurf,   &O::ir_scale_to_mm,     &O::ir_TrimCrv_Pref,      &O::ir_mask_inclusive,
};

TEST(IgesOptionFile, WritesTwentyTwoLinesInOrder) {
    FileFixture f;
    EXPECT_EQ(f.save(), 0);
    // The first line has no blank between key and value. The loader takes what follows the first
    // blank, so this line fills no option and the second line supplies the first loaded one.
    EXPECT_EQ(vandu_test::readFile(f.path),
              "iw_write_unit0\n"
              "iw_EndLineChar_Len 2\n"
              "iw_TrimCrv_Pref 6\n"
              "iw_TrimSurf_as_NURBs 0\n"
              "iw_wire_as_copious 0\n"
              "iw_write_for_AutoCAD 0\n"
              "iw_write_for_ZEVU 0\n"
              "iw_write_for_Plintar 0\n"
              "iw_write_MSBOs 1\n"
              "ir_copious_to_many 0\n"
              "ir_copious_to_str 0\n"
              "ir_read_FreeCrv 1\n"
              "ir_read_FreePoint 0\n"
              "ir_read_FreeSurf 1\n"
              "ir_read_HiddenEnt 1\n"
              "ir_read_MSBO 1\n"
              "ir_read_GroupEnt 1\n"
              "ir_read_TrimSurf 1\n"
              "ir_scale_to_mm 0\n"
              "ir_TrimCrv_Pref 0\n"
              "ir_mask_inclusive 0\n"
              "iw_write_FreePoint 0\n");
}

TEST(IgesOptionFile, DefaultsRoundTripUnchanged) {
    FileFixture f;
    f.save();
    f.load();
    // ir_scale_to_mm comes back as 0, which shows that loading does not run a reset on the way.
    for (const IntMember& m : kIntMembers) EXPECT_EQ(*m.member, m.initial) << m.name;
}

TEST(IgesOptionFile, TwentyValuesComeBackButNotWriteUnitAndFreePoint) {
    FileFixture f;
    // Values from 100 to 119, all different, so two options swapped between saving and loading are
    // noticed.
    for (int i = 0; i < 20; ++i) *kLoaded[i] = 100 + i;
    O::iw_write_unit = 4;
    O::iw_write_FreePoint = 1;
    f.save();

    // Overwrites the saved values, so those found after the load can only come from the file.
    for (int* member : kLoaded) *member = -7;
    // Unlike the 4 and 1 just saved, so the checks at the end show that loading left both members
    // alone.
    O::iw_write_unit = 6;
    O::iw_write_FreePoint = 5;
    f.load();

    for (int i = 0; i < 20; ++i) EXPECT_EQ(*kLoaded[i], 100 + i) << i;
    EXPECT_EQ(O::iw_write_unit, 6);
    EXPECT_EQ(O::iw_write_FreePoint, 5);
}

TEST(IgesOptionFile, OneLineSetsOnlyTheFirstOption) {
    FileFixture f;
    for (int* member : kLoaded) *member = 9;
    f.write("iw_EndLineChar_Len 3\n");
    f.load();
    EXPECT_EQ(O::iw_EndLineChar_Len, 3);
    for (int i = 1; i < 20; ++i) EXPECT_EQ(*kLoaded[i], 9) << i;
}

// Keys are not looked at; values are what follows the first blank, with blanks
// left out, read like atoi but never overflowing.
TEST(IgesOptionFile, ValueParsing) {
    FileFixture f;
    for (int* member : kLoaded) *member = 9;
    f.write("no_blank_line\n"
            "anything 4\n"
            "x  1 2\n"
            "y -5\n"
            "z 99999999999999999999\n"
            "w -99999999999999999999\n"
            "crlf 6\r\n"
            "trailing 7abc\n"
            "empty \n"
            "tab \t8\n"
            "last 10");
    f.load();
    // The line without a blank uses up no position, so the 4 lands in the first option. "1 2"
    // joins to 12, numbers too large stop at the int limits, a value with no digits is 0, and the
    // last line counts even without a line end.
    const int expected[] = {4, 12, -5, INT_MAX, INT_MIN, 6, 7, 0, 8, 10};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(*kLoaded[i], expected[i]) << i;
    for (int i = 10; i < 20; ++i) EXPECT_EQ(*kLoaded[i], 9) << i;
}

TEST(IgesOptionFile, ValuesAfterTheTwentiethAreIgnored) {
    FileFixture f;
    std::string text;
    // 25 values for 20 options: those from 20 to 24 must go nowhere, not even into the two options
    // that are written but not loaded.
    for (int i = 0; i < 25; ++i) text += "k " + std::to_string(i) + "\n";
    f.write(text);
    O::iw_write_FreePoint = 3;
    O::iw_write_unit = 1;
    f.load();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(*kLoaded[i], i) << i;
    EXPECT_EQ(O::iw_write_FreePoint, 3);
    EXPECT_EQ(O::iw_write_unit, 1);
}

TEST(IgesOptionFile, ReadRewindsTheStream) {
    FileFixture f;
    f.write("a 5\n");
    FILE* file = std::fopen(f.path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    // Two reads take the key and the blank. Without a rewind only "5" would be left, a line with
    // no blank, and the option would not be set.
    std::fgetc(file);
    std::fgetc(file);
    O::read_default_from_file(file);
    std::fclose(file);
    EXPECT_EQ(O::iw_EndLineChar_Len, 5);
}

TEST(IgesOptionFile, NullStreams) {
    O::iw_EndLineChar_Len = 4;
    O::read_default_from_file(nullptr);
    EXPECT_EQ(O::iw_EndLineChar_Len, 4);
    FILE* none = nullptr;
    // Having no stream is not treated as a failure: the result is 0, the same as after a
    // successful save.
    EXPECT_EQ(O::write_default_to_file(none), 0);
}

TEST(IgesOptionFile, FailedWriteIsReported) {
    FileFixture f;
    // The file has to exist, since opening for reading does not create it.
    f.write("");
    FILE* readOnly = std::fopen(f.path.c_str(), "r");
    ASSERT_NE(readOnly, nullptr);
    // Writing to a stream opened for reading fails, and the failure must reach the caller as EOF.
    EXPECT_EQ(O::write_default_to_file(readOnly), EOF);
    std::fclose(readOnly);
}

// initialize_all_options reads "iges_opt.opt" from the current folder.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& path) {
        // With a null buffer getcwd allocates the result itself, so it is released with free and
        // not delete. If it fails, "." stands in for the path.
        char* old = getcwd(nullptr, 0);
        m_old = old ? old : ".";
        std::free(old);
        EXPECT_EQ(chdir(path.c_str()), 0);
    }
    // The working folder belongs to the whole process, so it is put back even when a test ends
    // early.
    ~CurrentFolder() { EXPECT_EQ(chdir(m_old.c_str()), 0); }

private:
    std::string m_old;
};

TEST(IgesOptionFile, InitializeWithoutFileResets) {
    vandu_test::TempDir dir;
    // Declared after dir, so it is destroyed first and the process has left the folder before dir
    // goes away.
    CurrentFolder here(dir.path());
    // Both are set to the opposite of their reset values, so finding 1 afterwards proves the reset
    // ran.
    O::ir_scale_to_mm = 0;
    O::ir_read_Subfig = 0;
    O::initialize_all_options();
    EXPECT_EQ(O::ir_scale_to_mm, 1);
    EXPECT_EQ(O::ir_read_Subfig, 1);
}

TEST(IgesOptionFile, InitializeLoadsTheFileAndKeepsTheRest) {
    vandu_test::TempDir dir;
    ASSERT_TRUE(vandu_test::writeFile(dir.file("iges_opt.opt"), "iw_EndLineChar_Len 1\n"));
    CurrentFolder here(dir.path());
    O::ir_read_Subfig = 0;
    O::ir_start_section_str = newText("kept");
    O::initialize_all_options();
    EXPECT_EQ(O::iw_EndLineChar_Len, 1);
    // A reset would have made this 1 and ir_read_Subfig 1 as well. When the file is found, only
    // the options it names by position change; the others keep what they had.
    EXPECT_EQ(O::ir_scale_to_mm, 0);
    EXPECT_EQ(O::ir_read_Subfig, 0);
    EXPECT_STREQ(O::ir_start_section_str, "kept");
    // No reset ran to drop the text, so the test releases it here.
    O::free_ir_start_section_str();
}

}  // namespace
