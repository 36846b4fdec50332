// The Global section: delimiters, parameters, the header record, the
// sending and receiving systems.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/test_env.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_engine/iges_system.h"

using vandu_test::hollerith;
using vandu_test::IgesComposer;

namespace {

// What one read leaves behind, copied out so that checks can run after the scanner and the
// temporary file are gone. The result starts at -1, which is neither of the values 0 and 1 the
// tests expect.
struct Header {
    int result = -1;
    IGES_FILE_INFO info;
    char pd = 0;
    char rd = 0;
    std::deque<std::string> reports;  // the sink's lines on miscounted strings
};

// Checks the composed file and reads its Global section.
Header readHeader(const IgesComposer& composer) {
    // The directory must outlive the scanner, which reads the file by its path. It is declared
    // first and therefore destroyed last.
    vandu_test::TempDir dir;
    std::string path = dir.file("global.igs");
    EXPECT_TRUE(vandu_test::writeFile(path, composer.build()));
    Header h;
    // Every byte is preset to a pattern, so a field that read_header does not write stays
    // recognisable. An int left alone reads 0x5a5a5a5a.
    std::memset(&h.info, 0x5a, sizeof h.info);
    iges_scan scan;
    scan.set_filename(path.c_str());
    // The file check runs before the header is read, and its failure is recorded without stopping
    // the helper.
    EXPECT_EQ(scan.file_check(), 1);
    h.result = scan.read_header(h.info);
    // The delimiters are fetched after read_header, since it is the Global section that sets them.
    h.pd = scan.param_delimitor();
    h.rd = scan.record_delimitor();
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    // The sink is shared by the whole process. Clearing it first leaves just the lines of
    // reportMiscountedStrings, which are copied before the sink is cleared again for the next
    // reader.
    sink.clearLines();
    scan.reportMiscountedStrings();
    h.reports = sink.lines();
    sink.clearLines();
    return h;
}

// A single line entity gives the file some content after the Global section, so the tests can vary
// that section alone.
IgesComposer withEntity() {
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,1.,0.");
    return c;
}

// The list is indexed from 0 and IGES numbers its parameters from 1, so parameter n is found at
// index n - 1.
IgesComposer withGlobal(const std::vector<std::string>& params) {
    IgesComposer c = withEntity();
    c.setGlobalParams(params);
    return c;
}

TEST(ReadHeader, DefaultGlobalSectionFillsTheRecord) {
    vandu_test::recordMessages();
    Header h = readHeader(withEntity());
    ASSERT_EQ(h.result, 1);
    EXPECT_EQ(h.info.version_flag, 11);
    EXPECT_EQ(h.info.unit_flag, 2);
    EXPECT_EQ(h.info.model_scale, 1.0);
    // The resolution passes through a float before it is stored as a double. 0.0001 has no exact
    // binary form, so a comparison with the plain double would fail.
    EXPECT_EQ(h.info.resolution, static_cast<double>(0.0001f));
    EXPECT_EQ(h.info.max_coordinate, 1000.0);
    EXPECT_STREQ(h.info.unit_name, "MM");
    EXPECT_STREQ(h.info.sending_product_id, "VANDU TEST");
    EXPECT_STREQ(h.info.file_name, "composed.igs");
    EXPECT_STREQ(h.info.native_system_id, "Composer native");
    EXPECT_STREQ(h.info.preprocessor_version, "Composer 1.0");
    EXPECT_STREQ(h.info.receiving_product_id, "VANDU TEST");
    EXPECT_STREQ(h.info.date, "20240101.120000");
    EXPECT_STREQ(h.info.author, "Author");
    EXPECT_STREQ(h.info.organisation, "Organisation");
    EXPECT_EQ(h.info.line_weight_gradations, 1);
    EXPECT_EQ(h.info.max_line_width, 1.0);
    // These messages report numbers that had to be assumed. None may appear here, as the default
    // section supplies all of them.
    for (int id : {857, 858, 859, 860}) EXPECT_EQ(vandu_test::messageCount(id), 0) << id;
    EXPECT_TRUE(h.reports.empty());
}

struct DelimiterCase {
    const char* name;
    std::string p1, p2;
    char pd, rd;
};

TEST(ReadHeader, DelimitersFromTheFirstTwoParameters) {
    // A Hollerith character sets a delimiter, and an empty parameter keeps the usual comma or
    // semicolon. The two are decided separately, so mixed rows are covered too.
    const DelimiterCase cases[] = {
        {"Hollerith comma and semicolon", "1H,", "1H;", ',', ';'},
        {"two empty parameters", "", "", ',', ';'},
        {"comma and Hollerith semicolon", "", "1H;", ',', ';'},
        {"Hollerith comma and empty", "1H,", "", ',', ';'},
        {"slash and hash", "1H/", "1H#", '/', '#'},
        // The empty parameter 2 after a Hollerith slash ends at the slash.
        {"Hollerith slash and empty", "1H/", "", '/', ';'},
    };
    for (const DelimiterCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> params = vandu_test::defaultGlobalParams();
        params[0] = c.p1;
        params[1] = c.p2;
        IgesComposer composer = withEntity();
        composer.setGlobalParams(params);
        Header h = readHeader(composer);
        ASSERT_EQ(h.result, 1);
        EXPECT_EQ(h.pd, c.pd);
        EXPECT_EQ(h.rd, c.rd);
        // Parameters 3, 22 and 23 lie near the start and the end of the section. They come out
        // right only if the walk in between split the text at the delimiters just found.
        EXPECT_STREQ(h.info.sending_product_id, "VANDU TEST");
        EXPECT_STREQ(h.info.organisation, "Organisation");
        EXPECT_EQ(h.info.version_flag, 11);
    }
}

TEST(ReadHeader, LaterParametersNeverSetTheDelimiters) {
    // Parameter 2 is neither empty nor a Hollerith character: no record
    // delimiter, however many commas and `1H` pairs follow.
    IgesComposer c = withEntity();
    // Parameter 1 gives the comma and parameter 2 is the text X. The two later 1H; entries look
    // like a delimiter definition but stand in the wrong place.
    c.setGlobalText("1H,,X,1H;,1H;,5HNAMES;");
    Header h = readHeader(c);
    // Without a record delimiter the read fails as a whole, and the check below shows that the
    // version field was not touched.
    EXPECT_EQ(h.result, 0);
    EXPECT_EQ(h.info.version_flag, 0x5a5a5a5a);  // left as it was
}

TEST(ReadHeader, SectionEndingAfterParameter23LacksTheVersion) {
    vandu_test::recordMessages();
    std::vector<std::string> params = vandu_test::defaultGlobalParams();
    // The version flag is now the last parameter and is closed by the record delimiter. A
    // parameter closed that way is not read, so the flag counts as missing and 10 is assumed.
    params.resize(23);
    Header h = readHeader(withGlobal(params));
    ASSERT_EQ(h.result, 1);
    EXPECT_EQ(h.info.version_flag, 10);
    EXPECT_EQ(vandu_test::messageCount(860), 1);
    EXPECT_STREQ(h.info.organisation, "Organisation");
}

TEST(ReadHeader, BlankParametersAreEmptyTextsAndMissingNumbers) {
    vandu_test::recordMessages();
    std::vector<std::string> params = vandu_test::defaultGlobalParams();
    // Three blanks are not the same as an empty parameter. Blank texts become empty strings,
    // whereas empty ones become "Unspecified" in the next test.
    for (int n : {3, 13, 19, 20, 21, 23}) params[static_cast<size_t>(n - 1)] = "   ";
    Header h = readHeader(withGlobal(params));
    ASSERT_EQ(h.result, 1);
    EXPECT_STREQ(h.info.sending_product_id, "");
    EXPECT_STREQ(h.info.author, "");
    EXPECT_EQ(h.info.model_scale, 1.0);
    EXPECT_EQ(h.info.resolution, 1e-6);
    EXPECT_EQ(h.info.max_coordinate, 1000.0);
    EXPECT_EQ(h.info.version_flag, 10);
    // The messages matter here because an assumed number can equal an ordinary one: a scale of 1.0
    // alone would not show that the fallback was used. One message is expected for each of the
    // four missing numbers.
    for (int id : {857, 858, 859, 860}) EXPECT_EQ(vandu_test::messageCount(id), 1) << id;
    EXPECT_STREQ(vandu_test::messageTexts(857)[0].c_str(), "No Model Scale given in Global Section. Assumed 1.0.");
}

TEST(ReadHeader, EmptyParametersKeepTheDefaults) {
    vandu_test::recordMessages();
    std::vector<std::string> params = vandu_test::defaultGlobalParams();
    // Parameters 4, 5, 15, 18 and 22 are texts and fall back to "Unspecified". Parameter 14, the
    // unit flag, is a number and falls back to 0.
    for (int n : {4, 5, 14, 15, 18, 22}) params[static_cast<size_t>(n - 1)] = "";
    Header h = readHeader(withGlobal(params));
    ASSERT_EQ(h.result, 1);
    EXPECT_STREQ(h.info.file_name, "Unspecified");
    EXPECT_STREQ(h.info.native_system_id, "Unspecified");
    EXPECT_STREQ(h.info.unit_name, "Unspecified");
    EXPECT_STREQ(h.info.date, "Unspecified");
    EXPECT_STREQ(h.info.organisation, "Unspecified");
    EXPECT_EQ(h.info.unit_flag, 0);
}

// The parameter number also selects the field to compare: 13 is the model scale, 19 the resolution
// and 20 the largest coordinate.
struct NumberCase {
    const char* name;
    int param;
    std::string text;
    double expected;
};

TEST(ReadHeader, RealsAndTheirPrecision) {
    // The scale and the resolution are rounded to float and the largest coordinate is not, so 0.1
    // has two expected values. 1.0D300 exceeds the float range and is held at FLT_MAX. A text that
    // is no number gives 0.0, unlike a blank parameter, which gets the assumed value.
    const NumberCase cases[] = {
        {"scale at single precision", 13, "0.1", static_cast<double>(0.1f)},
        {"resolution at single precision", 19, "0.1", static_cast<double>(0.1f)},
        {"maximum coordinate at double precision", 20, "0.1", 0.1},
        {"Fortran exponent", 19, "1.0D-3", static_cast<double>(1.0e-3f)},
        {"lower-case Fortran exponent", 20, "2.5d2", 250.0},
        {"Fortran exponent 0", 13, "1.0D0", 1.0},
        {"E exponent", 20, "1.5E+3", 1500.0},
        {"scale beyond single precision", 13, "1.0D300", static_cast<double>(FLT_MAX)},
        {"no number", 20, "abc", 0.0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> params = vandu_test::defaultGlobalParams();
        params[static_cast<size_t>(c.param - 1)] = c.text;
        Header h = readHeader(withGlobal(params));
        ASSERT_EQ(h.result, 1);
        // Numbers other than 13 and 19 select the largest coordinate, so a row for another
        // parameter needs a branch of its own here.
        double got = c.param == 13 ? h.info.model_scale : c.param == 19 ? h.info.resolution : h.info.max_coordinate;
        EXPECT_EQ(got, c.expected);
    }
}

TEST(ReadHeader, HollerithUnitNameAndPlainTexts) {
    std::vector<std::string> params = vandu_test::defaultGlobalParams();
    // Index 14 is parameter 15. The count 2 and the H are removed and the two characters after
    // them are kept; the date below does the same with 13 characters.
    params[14] = "2HMM";
    params[17] = "13H20240101.1200";
    params[20] = "plain author";  // no Hollerith prefix: kept as it is
    Header h = readHeader(withGlobal(params));
    ASSERT_EQ(h.result, 1);
    EXPECT_STREQ(h.info.unit_name, "MM");
    EXPECT_STREQ(h.info.date, "20240101.1200");
    EXPECT_STREQ(h.info.author, "plain author");
}

TEST(ReadHeader, TextsLongerThanTheirFieldAreCut) {
    std::vector<std::string> params = vandu_test::defaultGlobalParams();
    params[4] = hollerith(std::string(200, 'n'));
    params[14] = hollerith(std::string(40, 'u'));
    params[17] = hollerith("20240101.123456789");
    Header h = readHeader(withGlobal(params));
    ASSERT_EQ(h.result, 1);
    // Each text keeps its beginning: 149 of 200 characters here, 31 of 40 for the unit name and 15
    // of 18 for the date.
    EXPECT_EQ(std::string(h.info.native_system_id), std::string(149, 'n'));
    EXPECT_EQ(std::string(h.info.unit_name), std::string(31, 'u'));
    EXPECT_STREQ(h.info.date, "20240101.123456");
    // Parameter 6 follows directly on the text that was cut. Its correct value shows that the cut
    // affects what is stored and not where the next parameter starts.
    EXPECT_STREQ(h.info.preprocessor_version, "Composer 1.0");
}

TEST(ReadHeader, HollerithCountPastTheTextReadsUpToTheNextDelimiter) {
    vandu_test::recordMessages();
    IgesComposer c = withEntity();
    // The count 9999 is larger than all the text that remains, so it cannot be followed. The
    // string then ends at the next comma, after the 12 characters of PREPROCESSOR.
    c.setGlobalText("1H,,1H;,4HPROD,8HFILE.IGS,7HNATIVE ,9999HPREPROCESSOR,32;");
    Header h = readHeader(c);
    ASSERT_EQ(h.result, 1);
    // The trailing blank is one of the 7 counted characters and has to be kept.
    EXPECT_STREQ(h.info.native_system_id, "NATIVE ");
    EXPECT_STREQ(h.info.preprocessor_version, "PREPROCESSOR");
    // The last parameter, ended by the record delimiter, is never read.
    EXPECT_EQ(h.info.version_flag, 10);
    EXPECT_EQ(vandu_test::messageCount(860), 1);
    EXPECT_EQ(h.reports, (std::deque<std::string>{"Global parameter 6: Hollerith count 9999 does not fit its string; "
                                                  "read as the 12 characters up to the next delimiter"}));
}

// Columns 1-72 of one Global line: `text` padded with blanks.
std::string globalLine(const std::string& text) { return text + std::string(72 - text.size(), ' '); }

TEST(ReadHeader, AMiscountedHollerithStringLosesNothingAfterIt) {
    struct Case {
        const char* name;
        std::string global;
        const char* fileName;
        const char* message;  // the one sink line
    };
    // Counted strings that end on a delimiter are read by their count, a
    // delimiter inside them included; only the miscounted one is reported.
    const std::string rest = "26HRhinoceros ( Jul 27 2022 ),5HAB,CD,32,38,6,308,15,,1.0D0,2,2HMM,1,0.254D0,"
                             "13H231116.083049,0.001D0,39.0197D0,,,10,0,13H231116.083049;";
    // In the first row the 32 characters of the path, the comma and five padding blanks use up the
    // count of 38, so it ends on a blank and not on a delimiter. In the second row the count of 3
    // ends inside the name, before another letter. Both fall back to the text up to the next
    // comma.
    const Case cases[] = {
        {"a count running into the padding of its line",
         globalLine("1H,,1H;,,") + globalLine("38HC:\\Users\\PP\\Desktop\\testfile.igs,") + rest,
         "C:\\Users\\PP\\Desktop\\testfile.igs",
         "Global parameter 4: Hollerith count 38 does not fit its string; read as the 32 characters up to the next "
         "delimiter"},
        {"a count short of its string", "1H,,1H;,,3Htestfile.igs," + rest, "testfile.igs",
         "Global parameter 4: Hollerith count 3 does not fit its string; read as the 12 characters up to the next "
         "delimiter"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        vandu_test::recordMessages();
        IgesComposer c = withEntity();
        c.setGlobalText(k.global);
        Header h = readHeader(c);
        ASSERT_EQ(h.result, 1);
        EXPECT_STREQ(h.info.file_name, k.fileName);
        EXPECT_STREQ(h.info.native_system_id, "Rhinoceros ( Jul 27 2022 )");
        // This comma lies within the 5 counted characters, and the count ends on a delimiter, so
        // the string is not split.
        EXPECT_STREQ(h.info.preprocessor_version, "AB,CD");
        // The fields from here on come from parameters 14 to 23. Had parameter 4 swallowed its
        // comma or stopped early, they would hold the values of their neighbours.
        EXPECT_EQ(h.info.unit_flag, 2);
        EXPECT_STREQ(h.info.unit_name, "MM");
        EXPECT_EQ(h.info.resolution, static_cast<double>(0.001f));
        EXPECT_DOUBLE_EQ(h.info.max_coordinate, 39.0197);
        EXPECT_EQ(h.info.version_flag, 10);
        EXPECT_STREQ(h.info.date, "231116.083049");
        EXPECT_EQ(vandu_test::messageCount(858), 0);
        // Comparing the whole list shows that the correctly counted strings, the one with the
        // comma included, produce no report.
        EXPECT_EQ(h.reports, (std::deque<std::string>{k.message}));
    }
}

TEST(ReadHeader, ANulParameterDelimiterEndsTheParametersAtTheEndOfTheText) {
    // The end of the text must not read as that delimiter, or the walk
    // steps past it (an input found by fuzzing, replayed from
    // tests/fixtures/fuzz, shows the overrun under the sanitizer).
    vandu_test::recordMessages();
    // The explicit lengths 25 and 14 are needed because the texts contain NUL characters, which
    // would end a plain C string. The first literal is split after each \0 that a digit follows,
    // since the two would otherwise form one octal escape.
    for (const std::string& global : {std::string("1H\0\0" "1H;\0" "4HPROD\0" "7HNATIVE ;", 25),
                                      std::string("1H\0\0\0\0,4HPROD;", 14)}) {
        IgesComposer c = withEntity();
        c.setGlobalText(global);
        Header h = readHeader(c);
        ASSERT_EQ(h.result, 1);
        EXPECT_EQ(h.pd, '\0');
        // The read succeeds with NUL as the delimiter, but the parameters end at once, so the
        // native system and the version take their fallback values.
        EXPECT_STREQ(h.info.native_system_id, "Unspecified");
        EXPECT_EQ(h.info.version_flag, 10);
    }
}

TEST(GlobalParameter, FindingParametersInAJoinedText) {
    iges_scan scan;  // delimiters `,` and `;`
    // Parameter 4 is empty, 5 and 6 have leading blanks, 7 has a comma inside its count, 9 is all
    // blanks and 10 is closed by the record delimiter.
    char text[] = "1H,,1H;,4HPROD,,  3Habc,  12,5HAB,CD,0H,   ,9HLAST;";
    struct Case {
        int n;
        const char* expected;  // null: not found
    };
    // An empty parameter gives null and a blank one an empty string, as rows 4 and 9 show. Leading
    // blanks are dropped in rows 5 and 6. Parameter 10 is not returned because the record
    // delimiter closes it, and 40 lies past the end.
    const Case cases[] = {
        {3, "4HPROD"}, {4, nullptr}, {5, "3Habc"}, {6, "12"}, {7, "5HAB,CD"}, {8, "0H"}, {9, ""}, {10, nullptr},
        {2, nullptr},  {40, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        char* got = scan.ir_get_GLOB_parameter(c.n, text);
        if (c.expected)
            EXPECT_STREQ(got, c.expected);
        else
            EXPECT_EQ(got, nullptr);
        // The returned text is a new array owned by the caller. Deleting the null of a parameter
        // that was not found does nothing.
        delete[] got;
    }
    // The two delimiter definitions and the commas after them, "1H,,1H;,", take 8 characters, so
    // the rest begins at 4HPROD.
    EXPECT_EQ(std::string(scan.ignoreDelimitors(text)), std::string(text + 8));
    char defaults[] = ",,4HPROD;";
    // With both definitions left out, just the two commas are skipped. The result is compared as a
    // pointer, so it has to point into the text passed in and not into a copy.
    EXPECT_EQ(scan.ignoreDelimitors(defaults), defaults + 2);
}

TEST(GlobalParameter, HollerithPrefixIsRemovedInPlace) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A leading blank before the count is accepted, and so is an H without a count, which leaves
    // "head". Digits with no H after them, or with another letter, are no prefix and stay.
    const Case cases[] = {
        {"4HPROD", "PROD"}, {" 12Habcdefghijkl", "abcdefghijkl"}, {"0H", ""}, {"plain", "plain"},
        {"123", "123"},     {"Hhead", "head"},                      {"3Xabc", "3Xabc"},
    };
    for (const Case& c : cases) {
        // The function changes its argument, and a string literal must not be written to. Each
        // input is therefore copied into a buffer, with one more character for the terminator.
        std::vector<char> text(c.in, c.in + std::strlen(c.in) + 1);
        EXPECT_STREQ(hollerinth_to_normal(text.data()), c.out) << c.in;
    }
    EXPECT_EQ(hollerinth_to_normal(nullptr), nullptr);
}

// The record is zeroed first, so fields the test does not set have known values, and snprintf
// keeps both texts within their fields.
IGES_FILE_INFO headerWith(const char* native, const char* preprocessor) {
    IGES_FILE_INFO info{};
    std::snprintf(info.native_system_id, sizeof info.native_system_id, "%s", native);
    std::snprintf(info.preprocessor_version, sizeof info.preprocessor_version, "%s", preprocessor);
    return info;
}

TEST(SendingSystem, TableRowsInOrder) {
    struct Case {
        const char* native;
        const char* preprocessor;
        int id;
    };
    // Some rows match on the native system and others on the preprocessor, while id 5 needs a
    // match in both. With the right native text but another writer the result is 0, as it is when
    // nothing matches.
    const Case cases[] = {
        {"Quorla 19", "", 1},
        {"Pro/ENGINEER Wildfire", "", 2},
        {"Plintar 2005", "", 3},
        {"I-DEAS Master Series 6", "", 9},
        {"x", "Vossel 5", 4},
        {"x", "Mardel BELM/IGES", 6},
        {"x", "Mardel PS/IGES", 7},
        {"x", "Mardel GENERIC/IGES", 7},
        {"x", "Autodesk Inventor", 8},
        {"x", "UG/IGES 3.0", 10},
        {"BELM 10", "IGES writer 2", 5},
        {"belm", "the IGES writer", 5},
        {"BELM 10", "other writer", 0},
        {"SolidWorks 2010", "SolidWorks 2010", 0},
        // The first match wins.
        {"Quorla and Pro/ENGINEER", "", 1},
        {"I-DEAS", "UG/IGES", 9},
        {"quorla", "", 0},  // case as written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.native) + " / " + c.preprocessor);
        // The id is a static member that keeps its value between calls. Presetting -7 shows that
        // an expected 0 was really written by the call.
        IGES_Def::sending_system_id = -7;
        IGES_FILE_INFO info = headerWith(c.native, c.preprocessor);
        iges_read_set_sending_processor(&info);
        EXPECT_EQ(IGES_Def::sending_system_id, c.id);
    }
}

TEST(SendingSystem, PlintarVersion) {
    IGES_FILE_INFO info = headerWith("Plintar 2005 release", "");
    iges_read_set_sending_processor(&info);
    // The version is the number that begins at "200" in the native text, here 2005; the word after
    // it is ignored.
    EXPECT_EQ(IGES_Def::sending_system_version, 2005.0);

    // Without a "200" the version is 0.
    IGES_Def::sending_system_version = 7.0;
    info = headerWith("Plintar V5", "");
    iges_read_set_sending_processor(&info);
    EXPECT_EQ(IGES_Def::sending_system_id, 3);
    // The system is still recognised when its version is not. The 7.0 set before the call must be
    // replaced by 0, so that no version from an earlier file remains.
    EXPECT_EQ(IGES_Def::sending_system_version, 0.0);
}

TEST(SendingSystem, ReceivingSystemFromTheReadProcessor) {
    IGES_FILE_INFO info = headerWith("", "");
    IGES_Def::receiving_sysytem_id = 5;
    iges_options::set_ir_processor("");
    iges_read_set_sending_processor(&info);
    EXPECT_EQ(IGES_Def::receiving_sysytem_id, 5);
    // The word only has to occur in the processor text. If both known names occur, as in the next
    // setting, the id is 1, so GENERIC is the weaker match.
    iges_options::set_ir_processor("GENERIC flavour");
    iges_read_set_sending_processor(&info);
    EXPECT_EQ(IGES_Def::receiving_sysytem_id, 2);
    iges_options::set_ir_processor("BELM GENERIC");
    iges_read_set_sending_processor(&info);
    EXPECT_EQ(IGES_Def::receiving_sysytem_id, 1);

    IGES_Def::sending_system_id = 4;
    // A null header is accepted and leaves the sending system as it was, here the 4 set just
    // before.
    iges_read_set_sending_processor(nullptr);
    EXPECT_EQ(IGES_Def::sending_system_id, 4);
}

}  // namespace
