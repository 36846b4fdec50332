// `vandu-iges scan` over every file of the corpus: no crash and no sanitizer
// report; the census of each well-formed file; the refusal of the files that
// are not IGES, with the translator's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/test_env.h"

namespace {

using vandu_test::Census;
using vandu_test::corpusFiles;
using vandu_test::hasSanitizerReport;
using vandu_test::HostRun;
using vandu_test::runHost;
using vandu_test::summaryCounts;

// The census of a file whose 80-column records run together without line
// ends: columns 1-8 of the first line of every Directory Entry pair.
Census censusOfRecords(const std::string& bytes) {
    Census counts;
    int d = 0;
    // Index 72 is column 73, the section letter. `d` advances just on D records, because `&&`
    // stops before `d++` on the others, so an even value means the first line of a pair. Four D
    // records with types 110, 110, 126, 126 in columns 1-8 count one 110 and one 126. `atoi` skips
    // the leading blanks of the field, and a tail shorter than 80 bytes is left out.
    for (size_t at = 0; at + 80 <= bytes.size(); at += 80)
        if (bytes[at + 72] == 'D' && d++ % 2 == 0) ++counts[std::atoi(bytes.substr(at, 8).c_str())];
    return counts;
}

const std::set<std::string>& kRefused = vandu_test::corpusRefused();
// Records of 80 columns without line ends.
const std::set<std::string> kNoLineBreaks = {"occt__Disc.igs"};

class CorpusScan : public ::testing::TestWithParam<std::string> {};

// A file takes one of three ways after the common checks: refused, counted from its own bytes, or
// compared with the stored census. The sanitizer check stands before the split, so it covers
// refused files too.
TEST_P(CorpusScan, ScansOrIsRefused) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    const std::string name = GetParam();
    const std::string path = vandu_test::corpusDir() + "/files/" + name;
    HostRun r = runHost({"scan", path});
    // Stop here when the host did not exit normally, since the exit code and the output compared
    // below would then mean nothing.
    ASSERT_TRUE(r.exited) << "the host did not exit normally:\n" << r.err;
    EXPECT_FALSE(hasSanitizerReport(r)) << r.err;

    if (kRefused.count(name)) {
        EXPECT_EQ(r.code, 1) << r.out;
        // The text is matched letter for letter with what the host prints, spelling included, so
        // both must change together.
        EXPECT_NE(r.err.find("Failed to determine End of Line Characeter Length."), std::string::npos) << r.err;
        // A refusal leaves standard output empty: not even the summary's heading may come before
        // the error.
        EXPECT_EQ(r.out, "");
        return;
    }
    ASSERT_EQ(r.code, 0) << r.err;
    // `rfind` with position 0 tries the start of the text alone, so the result is 0 when the
    // heading comes first and `npos` otherwise.
    EXPECT_EQ(r.out.rfind("-------------------------------File Scan Summary--------------------------------\n", 0), 0u);
    Census got = summaryCounts(r.out);
    // The expected counts of such a file come from its records, so it needs no entry in the stored
    // census.
    if (kNoLineBreaks.count(name)) {
        EXPECT_NE(r.out.find("End of line          : 0 byte(s)"), std::string::npos);
        EXPECT_EQ(got, censusOfRecords(vandu_test::readFile(path)));
        return;
    }
    // Static, so the census is loaded once for the process although this body runs for each file.
    // Looking the name up with `find` makes a missing entry a failure of its own, not a comparison
    // with an empty census.
    static const std::map<std::string, Census> census = vandu_test::corpusCensus();
    auto expected = census.find(name);
    ASSERT_NE(expected, census.end()) << "no census for " << name;
    EXPECT_EQ(got, expected->second);
}

// Test names may hold letters, digits and underscores and must differ from one another, so a name
// such as `occt__Disc.igs` cannot serve as it is.
std::string testName(const ::testing::TestParamInfo<std::string>& info) { return vandu_test::testNameOf(info.param); }

INSTANTIATE_TEST_SUITE_P(Files, CorpusScan, ::testing::ValuesIn(corpusFiles()), testName);

// The parameterized suite runs just the files it is given, so a shrunken corpus would pass there.
// The fixed count catches that, and must be changed when a file is added or removed.
TEST(ScanCommand, CorpusIsThere) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    EXPECT_EQ(corpusFiles().size(), 100u);
    std::map<std::string, Census> census = vandu_test::corpusCensus();
    EXPECT_EQ(census.at("aocx__box.igs"), (Census{{128, 6}, {314, 6}, {406, 6}}));
}

// The census adds up to the total in the summary: seven types with one entry each and four of type
// 110 make 11.
TEST(ScanCommand, SampleOfTheRepository) {
    HostRun r = runHost({"scan", std::string(VANDU_SAMPLE_DIR) + "/plate.igs"});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(summaryCounts(r.out),
              (Census{{100, 1}, {102, 1}, {110, 4}, {116, 1}, {124, 1}, {126, 1}, {212, 1}, {314, 1}}));
    EXPECT_NE(r.out.find("Entities             : 11\n"), std::string::npos);
    EXPECT_NE(r.out.find("Independent entities : 7\n"), std::string::npos);
}

TEST(ScanCommand, RefusalsCarryTheTranslatorsMessage) {
    vandu_test::TempDir dir;
    vandu_test::IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    std::vector<std::string> lines = c.lines();
    // The letter in column 73 of the first line tells a binary file. The rest stays as composed,
    // so this one byte causes the refusal.
    lines[0][72] = 'B';
    ASSERT_TRUE(vandu_test::writeFile(dir.file("binary.igs"), vandu_test::IgesComposer::join(lines)));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("empty.igs"), vandu_test::IgesComposer().build()));

    struct Case {
        std::string path;
        std::string message;
        int code;
    };
    const Case cases[] = {
        {dir.file("binary.igs"), "Binary IGES File, could not be handled.", 1},
        // No Directory Entry section: the Terminate line comes out of order.
        {dir.file("empty.igs"), "Unknown Section Identifier T found on line 6.", 1},
        {dir.file("missing.igs"), "Not a valid IGES file: " + dir.file("missing.igs"), 3},
    };
    // The message is searched between its prefix and the line end, so it must be the whole rest of
    // a line, while other lines may stand around it. Code 1 goes with the two files that exist and
    // are refused, code 3 with the one that was not written.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        HostRun r = runHost({"scan", k.path});
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, k.code);
        EXPECT_NE(r.err.find("vandu-iges: " + k.message + "\n"), std::string::npos) << r.err;
    }
}

// Code 2 stands for a command line that is refused for its form: no operand, one too many, or an
// unknown command. Asked for help, the host answers on standard output with code 0.
TEST(ScanCommand, UsageErrors) {
    EXPECT_EQ(runHost({"scan"}).code, 2);
    EXPECT_EQ(runHost({"scan", "a", "b"}).code, 2);
    EXPECT_EQ(runHost({"frobnicate"}).code, 2);
    HostRun help = runHost({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("scan FILE"), std::string::npos);
}

}  // namespace
