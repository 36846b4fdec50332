// The file check: form, end-of-line length, section counts, line access.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/test_env.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_scan.h"

using vandu_test::IgesComposer;

namespace {

// A small file: one Start line, the default Global section, three entities.
IgesComposer smallFile() {
    // The tests below count on these sizes: two Directory lines per entity, so 6, and one
    // Parameter line per entity, so 3. Another entity or a longer parameter list shifts the
    // numbers they expect.
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,1.,0.");
    c.add(100, "0.,0.,0.,1.,0.,1.,0.");
    c.add(116, "1.,2.,3.,0");
    return c;
}

// Writes `bytes` to a file of `dir`, opens it for reading and checks it.
struct Checked {
    // Lies outside the results the table expects (0, 1, 6 and 7), so a -1 in a failure shows that
    // no answer was stored.
    int result = -1;
    int eol = 0;
    int counts[4] = {0, 0, 0, 0};
    int entities = 0;
};

// The file is opened in binary mode so that CR LF reaches the scanner as two bytes on any
// platform. The helper owns the FILE and closes it after the last count has been read from the
// scanner.
Checked checkBytes(const std::string& bytes) {
    vandu_test::TempDir dir;
    std::string path = dir.file("check.igs");
    EXPECT_TRUE(vandu_test::writeFile(path, bytes));
    FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    iges_scan scan(f);
    Checked c;
    c.result = scan.file_check();
    c.eol = scan.eol_char_len();
    for (int s = 0; s < 4; ++s) c.counts[s] = scan.section_line_count(s);
    c.entities = scan.get_no_of_entities();
    std::fclose(f);
    return c;
}

// Index 72 is column 73, the section letter. The vector is taken by value, so the caller's lines
// stay unedited and one base file serves several cases.
std::string withLetter(std::vector<std::string> lines, size_t index, char letter) {
    lines[index][72] = letter;
    return IgesComposer::join(lines);
}

// One row of the table. A result of 1 means accepted, 0 rejected, 6 binary and 7 compressed; eol
// is -1 where no line-end length fits. A message id found in neither list is not checked.
struct CheckCase {
    const char* name;
    std::string bytes;
    int result;
    int eol;
    int counts[4];
    std::vector<int> messages;  // each reported at least once
    std::vector<int> absent;    // never reported
};

TEST(FileCheck, TableOfFiles) {
    vandu_test::recordMessages();
    const std::vector<std::string> lines = smallFile().lines();
    // The total less one Terminate, one Start, six Directory and three Parameter lines leaves the
    // Global lines. Deriving g keeps the table valid if the default Global section changes its
    // length.
    const int g = smallFile().lines().size() - 1 - 1 - 6 - 3;  // Global lines of the small file
    std::vector<std::string> badSequence = lines;
    badSequence[1].replace(73, 7, "      9");  // first Global line numbered 9
    std::vector<std::string> noStart(lines.begin() + 1, lines.end());
    std::vector<std::string> noTerminate(lines.begin(), lines.end() - 1);
    std::vector<std::string> zeroCounts = lines;
    // Counts of 0 do not describe this file, so message 855 and the recounted 6 and 3 are
    // expected.
    zeroCounts.back() = IgesComposer::terminateRecord(1, g, 0, 0);
    std::vector<std::string> wrongCounts = lines;
    // Counts of 4 and 2 are wrong but lie within the real 6 and 3, so the check takes them as they
    // stand: no message 855, and two entities instead of three.
    wrongCounts.back() = IgesComposer::terminateRecord(1, g, 4, 2);
    // A Parameter count past the largest int (read as that int), and a
    // Directory count the file has no lines for.
    std::vector<std::string> hugeCounts = lines;
    // Index 25 follows the letter P. The ten digits are 2^31, one more than a 32-bit int holds;
    // they overwrite the seven-column count and the three columns after it, so the line keeps its
    // length.
    hugeCounts.back().replace(25, 10, "2147483648");
    std::vector<std::string> pastTheEnd = lines;
    pastTheEnd.back() = IgesComposer::terminateRecord(1, g, 6000, 3);
    std::vector<std::string> lowerLater = lines;
    for (size_t i = 1; i < 6; ++i) lowerLater[i][72] = static_cast<char>(std::tolower(lowerLater[i][72]));

    const CheckCase cases[] = {
        {"line feed", IgesComposer::join(lines, "\n"), 1, 1, {1, g, 6, 3}, {871}, {821, 853, 855, 856}},
        {"carriage return and line feed", IgesComposer::join(lines, "\r\n"), 1, 2, {1, g, 6, 3}, {871}, {}},
        {"no line breaks", IgesComposer::join(lines, ""), 1, 0, {1, g, 6, 3}, {871}, {}},
        {"three-byte line end", IgesComposer::join(lines, "\r\r\n"), 1, 3, {1, g, 6, 3}, {}, {}},
        {"binary form", withLetter(lines, 0, 'B'), 6, 0, {0, 0, 0, 0}, {801}, {871}},
        {"compressed form", withLetter(lines, 0, 'C'), 7, 0, {0, 0, 0, 0}, {802}, {871}},
        {"compressed form in lower case", withLetter(lines, 0, 'c'), 7, 0, {0, 0, 0, 0}, {802}, {}},
        // Passes the form test, but the walk of the sections knows upper case only.
        {"lower-case s on line 1", withLetter(lines, 0, 's'), 0, 1, {0, 0, 0, 0}, {821}, {856}},
        {"lower-case letters on lines 2 to 6", IgesComposer::join(lowerLater), 0, -1, {0, 0, 0, 0}, {823}, {}},
        {"no Start section", IgesComposer::join(noStart), 1, 1, {0, g, 6, 3}, {856}, {}},
        {"Ctrl-Z after the Terminate line", IgesComposer::join(lines) + "\x1a", 1, 1, {1, g, 6, 3}, {}, {821}},
        {"empty line after the Terminate line", IgesComposer::join(lines) + "\n", 1, 1, {1, g, 6, 3}, {}, {821}},
        {"filler after the Terminate line", IgesComposer::join(lines) + "0000000000", 1, 1, {1, g, 6, 3}, {}, {}},
        {"no Terminate line", IgesComposer::join(noTerminate), 1, 1, {1, g, 6, 3}, {821}, {}},
        {"Terminate counts of 0", IgesComposer::join(zeroCounts), 1, 1, {1, g, 6, 3}, {855}, {}},
        {"wrong non-zero Terminate counts", IgesComposer::join(wrongCounts), 1, 1, {1, g, 4, 2}, {}, {855}},
        {"Terminate count past the largest int", IgesComposer::join(hugeCounts), 1, 1, {1, g, 6, 3}, {855}, {}},
        {"Terminate counts of more lines than the file", IgesComposer::join(pastTheEnd), 1, 1, {1, g, 6, 3}, {855},
         {}},
        {"wrong sequence number", IgesComposer::join(badSequence), 1, 1, {1, g, 6, 3}, {853}, {}},
        {"fewer than six lines", IgesComposer::join({lines[0], lines[1], lines.back()}), 0, -1, {0, 0, 0, 0}, {823},
         {}},
        {"empty file", "", 0, -1, {0, 0, 0, 0}, {856, 823}, {}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is emptied before each file, so the message counts below belong to this row
        // alone.
        vandu_test::clearMessages();
        Checked got = checkBytes(c.bytes);
        EXPECT_EQ(got.result, c.result);
        EXPECT_EQ(got.eol, c.eol);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(got.counts[s], c.counts[s]) << "section " << s;
        if (c.result == 1) {
            // An entity has two Directory lines and an odd count is rounded up: 6 lines give 3
            // entities, the claimed 4 give 2, and 5 would give 3.
            EXPECT_EQ(got.entities, (c.counts[2] + 1) / 2);
        }
        for (int id : c.messages) EXPECT_GE(vandu_test::messageCount(id), 1) << "message " << id;
        for (int id : c.absent) EXPECT_EQ(vandu_test::messageCount(id), 0) << "message " << id;
    }
}

TEST(FileCheck, EndOfLineLengthIsStoredInTheOptions) {
    vandu_test::recordMessages();
    checkBytes(smallFile().build("\r\n"));
    // The option is static, so it still holds the length after the helper's scanner is gone.
    EXPECT_EQ(iges_options::ir_eol_char_length, 2);
    EXPECT_EQ(vandu_test::messageTexts(871), std::vector<std::string>{"End of Line character 2 bytes long."});
}

TEST(FileCheck, LongestFittingLineEndIsTriedFirst) {
    // A file with one-byte line ends whose bytes at the positions of column 73
    // for four-byte line ends are section letters too is read with four.
    std::vector<std::string> lines = smallFile().lines();
    lines[1][75] = 'S';
    lines[2][78] = 'S';
    lines[4][0] = 'S';
    lines[5][3] = 'S';
    lines[6][6] = 'S';
    EXPECT_EQ(checkBytes(IgesComposer::join(lines)).eol, 4);
    // The same file without the planted letters reads as one byte, so the 4 above comes from them.
    EXPECT_EQ(checkBytes(smallFile().build()).eol, 1);
}

TEST(FileCheck, SequenceWarningNamesTheFileLine) {
    vandu_test::recordMessages();
    std::vector<std::string> lines = smallFile().lines();
    lines[1].replace(73, 7, "      5");
    checkBytes(IgesComposer::join(lines));
    EXPECT_EQ(vandu_test::messageTexts(853), std::vector<std::string>{"Incorrect Section Sequence No. at Line no. 2."});
}

TEST(FileCheck, OpenFileIsReadFromItsStartWhateverItsPosition) {
    vandu_test::TempDir dir;
    std::string path = dir.file("positioned.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, smallFile().build()));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // With 81 bytes per line, 300 is 3 * 81 + 57, in the middle of the fourth line. A check that
    // began there would find no section letters in place.
    ASSERT_EQ(std::fseek(f, 300, SEEK_SET), 0);
    iges_scan scan(f);
    EXPECT_EQ(scan.file_check(), 1);
    EXPECT_EQ(scan.section_line_count(iges_scan::DirectorySection), 6);
    EXPECT_EQ(std::ftell(f), 300);  // the caller's position is left alone
    std::fclose(f);
}

TEST(FileCheck, ScannerByPathReadsTheFileItself) {
    vandu_test::TempDir dir;
    std::string path = dir.file("bypath.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, smallFile().build()));
    iges_scan scan;
    scan.set_filename(path.c_str());
    EXPECT_STREQ(scan.get_filename(), path.c_str());
    EXPECT_EQ(scan.file_check(), 1);
    EXPECT_EQ(scan.get_no_of_entities(), 3);
}

TEST(FileCheck, RecountWithoutTerminateLineSetsEveryCount) {
    vandu_test::recordMessages();
    std::vector<std::string> lines = smallFile().lines();
    lines.pop_back();
    vandu_test::TempDir dir;
    std::string path = dir.file("not.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, IgesComposer::join(lines)));
    FILE* f = std::fopen(path.c_str(), "rb");
    iges_scan scan(f);
    EXPECT_EQ(scan.file_check(), 1);
    // The recount stops at the end of the file: the counts are what it saw.
    EXPECT_EQ(scan.section_line_count(iges_scan::ParameterSection), 3);
    // The line counter ends one above the number of lines present, because this walk runs to the
    // end of the file instead of stopping at a Terminate line.
    EXPECT_EQ(iges_options::ir_no_lines_scanned, static_cast<int>(lines.size()) + 1);
    std::fclose(f);
}

TEST(SectionLines, LinesOfASectionAreJoinedFromColumnsOneTo72) {
    vandu_test::recordMessages();
    IgesComposer c = smallFile();
    // 75 characters need two Start lines: 72 on the first, then 3 followed by 69 blanks.
    c.setStart(std::string(72, 'a') + "bbb");
    vandu_test::TempDir dir;
    std::string path = dir.file("lines.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, c.build("\r\n")));
    iges_scan scan;
    scan.set_filename(path.c_str());
    ASSERT_EQ(scan.file_check(), 1);
    ASSERT_EQ(scan.section_line_count(iges_scan::StartSection), 2);
    // Two lines of 72 columns and the closing NUL. The x filling makes a missing NUL or a short
    // copy visible.
    std::vector<char> text(2 * 72 + 1, 'x');
    EXPECT_EQ(scan.ir_get_lines(iges_scan::StartSection, 1, 2, text.data()), 0);
    EXPECT_EQ(std::string(text.data()), std::string(72, 'a') + "bbb" + std::string(69, ' '));
    // Lines are numbered from 1 within a section and offsets from 0 in the file. Two Start lines
    // and the Global lines come first, each 80 columns plus CR LF, so 82 bytes.
    EXPECT_EQ(scan.line_offset(iges_scan::DirectorySection, 1), (2 + scan.section_line_count(1)) * 82);

    // A range beyond the section: error 824 and an empty text.
    EXPECT_EQ(scan.ir_get_lines(iges_scan::StartSection, 2, 2, text.data()), 0);
    EXPECT_STREQ(text.data(), "");
    EXPECT_EQ(vandu_test::messageTexts(824), std::vector<std::string>{"Line 2 cannot be accessed."});
}

TEST(SectionLines, DelimitersAndStartTextAreKept) {
    IgesComposer c = smallFile();
    c.setStart("Hello from the start section");
    vandu_test::TempDir dir;
    std::string path = dir.file("start.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, c.build()));
    iges_scan scan;
    scan.set_filename(path.c_str());
    ASSERT_EQ(scan.file_check(), 1);
    ASSERT_EQ(scan.set_delimitors(), 1);
    ASSERT_NE(iges_options::ir_start_section_str, nullptr);
    // The text has 28 characters and is kept with its 44 blanks of padding, a full 72 columns.
    EXPECT_EQ(std::string(iges_options::ir_start_section_str), std::string("Hello from the start section") + std::string(44, ' '));
    EXPECT_EQ(scan.param_delimitor(), ',');
    EXPECT_EQ(scan.record_delimitor(), ';');
}

}  // namespace
