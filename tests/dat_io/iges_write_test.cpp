/*
 * Checks the IGES writer from its single sections up to whole files. The Start and Global sections
 * are written to memory files and compared by column, while the Terminate section and
 * iges_write_main work on real files in temporary folders. The section functions number their
 * lines through the static counters of iges_LineCount, so a test that calls one directly resets or
 * sets them first. Options and the header record FileHeadW are shared in the same way and are set
 * just before the write they are meant for. The later tests cover partial, aborted and failed
 * writes: the result, the count, the message and what is left on disk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "support/memory_file.h"
#include "support/mesg_recorder.h"
#include "support/test_env.h"
#include "support/written_file.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_write.h"

namespace {

using vandu_test::MemoryFile;
using vandu_test::TempDir;
using vandu_test::fixWriteClock;
using vandu_test::globalSectionJoined;

// Columns 1-72 of every line, joined.
std::string dataColumns(const std::vector<std::string>& lines) {
    // Line ends and sequence fields are dropped, so a string split over lines becomes one run
    // again. Offset n of the result, from 0, lies in line n / 72 at column n % 72 + 1; the tests
    // below rely on this.
    std::string s;
    for (const std::string& l : lines) s += l.substr(0, 72);
    return s;
}

// Padding blanks stay in the result, so the place of a line break can be checked. Each line must
// end in G and its number, right-aligned in seven columns: the first has G, six blanks and 1.
std::string globalText(const char* path = "/tmp/out/part.igs") {
    MemoryFile out;
    iges_LineCount::reset();
    iw_write_glob_section_new(out.get(), path);
    std::vector<std::string> lines = out.lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 80u);
        EXPECT_EQ(lines[i].substr(72), "G" + std::string(7 - std::to_string(i + 1).size(), ' ') + std::to_string(i + 1));
    }
    return dataColumns(lines);
}

TEST(StartSection, LinesOfSeventyTwoColumns) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;  // columns 1-72 without the padding
    };
    const std::string letters100(100, 'a');
    const std::string blank73 = std::string(72, 'b') + " c" + std::string(10, 'd');
    // 100 letters without a blank are cut into 72 and 28. A blank that would open the next line is
    // dropped, as are the blanks that indent "second". The empty line in the middle of a text
    // vanishes, but a line feed at its very start gives one blank line.
    const Case cases[] = {
        {letters100, {std::string(72, 'a'), std::string(28, 'a')}},
        {blank73, {std::string(72, 'b'), "c" + std::string(10, 'd')}},
        {"first\n  second\n\nthird", {"first", "second", "third"}},
        {"\nlead", {"", "lead"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        MemoryFile out;
        iges_LineCount::reset();
        EXPECT_EQ(iw_write_start_section_new(c.text.c_str(), out.get()), 0);
        std::vector<std::string> lines = out.lines();
        ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
        for (size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].size(), 80u);
            EXPECT_EQ(lines[i].substr(0, 72), c.lines[i] + std::string(72 - c.lines[i].size(), ' '));
            EXPECT_EQ(lines[i][72], 'S');
        }
        EXPECT_EQ(iges_LineCount::StLineCount, static_cast<int>(c.lines.size()));
    }
    MemoryFile out;
    EXPECT_EQ(iw_write_start_section_new(nullptr, out.get()), -1);
    EXPECT_EQ(out.contents(), "");
}

TEST(GlobalSection, DefaultHeaderGivesTheDocumentedText) {
    fixWriteClock();
    std::string text = globalSectionJoined();
    // A string is its length, an H and its characters, so the 7 counts the blank after Mardel; a
    // processor name set in the options follows that blank.
    const std::string head = "1H,,1H;,6HNoname,8Hpart.igs,21HVandu IGES translator,7HMardel ,";
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string tail =
        "32,38, 6,308,15,6HNoname,1.000,2,2HMM,1,1.000,15H20240101.120000,1.0e-03,0.00,6HNoname,6HNoname,11,0,"
        "15H20240101.120000;";
    EXPECT_EQ(text.substr(head.size()), tail);
    EXPECT_STREQ(FileHeadW.sending_product_id, "Noname");
    EXPECT_STREQ(FileHeadW.receiving_product_id, "Noname");
    EXPECT_STREQ(FileHeadW.author, "Noname");
    EXPECT_STREQ(FileHeadW.organisation, "Noname");
    EXPECT_STREQ(FileHeadW.file_name, "part.igs");
    EXPECT_STREQ(FileHeadW.unit_name, "MM");
    EXPECT_EQ(FileHeadW.unit_flag, 2);
    EXPECT_EQ(FileHeadW.line_weight_gradations, 1);
    EXPECT_EQ(FileHeadW.max_line_width, 1.0);
}

TEST(GlobalSection, UnitsPathsAndProcessor) {
    fixWriteClock();
    struct Case {
        int unit;
        const char* want;
    };
    // Option 0 gives millimetres, flag 2. Flag 3 tells a reader to go by the unit name, which is
    // MM here.
    const Case cases[] = {{0, ",1.000,2,2HMM,"}, {1, ",1.000,1,2HIN,"}, {3, ",1.000,3,2HMM,"}, {10, ",1.000,10,2HCM,"}};
    for (const Case& c : cases) {
        iges_options::iw_write_unit = c.unit;
        EXPECT_NE(globalSectionJoined().find(c.want), std::string::npos) << c.unit;
    }
    iges_options::iw_write_unit = 1;
    // The resolution is converted to the unit of the file: 0.001 mm / 25.4 is about 3.9e-05 inch.
    EXPECT_NE(globalSectionJoined().find(",3.9e-05,0.00,"), std::string::npos);
    iges_options::iw_write_unit = 0;
    // A backslash separates folders as a slash does, leaving the eight characters of part.igs.
    EXPECT_NE(globalSectionJoined("C:\\data\\part.igs").find(",8Hpart.igs,"), std::string::npos);
    iges_options::set_iw_processor("Kernel 5");
    EXPECT_NE(globalSectionJoined().find(",15HMardel Kernel 5,"), std::string::npos);
}

TEST(GlobalSection, LongStringsSplitButNeverTheirCount) {
    fixWriteClock();
    std::memset(FileHeadW.organisation, 'O', 100);
    FileHeadW.organisation[100] = '\0';
    std::string text = globalText();
    size_t at = text.find("100H");
    ASSERT_NE(at, std::string::npos);
    // The count and its H stand on one line.
    EXPECT_LE(at % 72 + 4, 72u);
    // The string continues on the next line, filling the first to column 72.
    size_t firstO = at + 4;
    // The next multiple of 72 after the first O: with firstO at 130, for example, the line ends at
    // 144 and holds 14 letters, leaving 86 for the next one.
    size_t lineEnd = (firstO / 72 + 1) * 72;
    EXPECT_EQ(text.substr(firstO, lineEnd - firstO), std::string(lineEnd - firstO, 'O'));
    EXPECT_EQ(text.substr(lineEnd, 100 - (lineEnd - firstO)), std::string(100 - (lineEnd - firstO), 'O'));
    EXPECT_NE(globalSectionJoined().find("100H" + std::string(100, 'O') + ",11,0,"), std::string::npos);
}

TEST(GlobalSection, CountAndHMoveToTheNextLineWhenTheyDoNotFit) {
    fixWriteClock();
    // A sending id whose string ends one column before the line end leaves
    // room for one character: the next string's "6H" must not be cut.
    const std::string prefix = "1H,,1H;,";
    // The prefix has 8 characters, so fill is 59: "59H", 59 letters and a comma take 63 columns
    // and bring the line to 71. The 4 stands for two digits, the H and the comma, and so holds
    // only while fill has two digits.
    const size_t fill = 72 - prefix.size() - 1 - 4;  // "NNH" + text + "," leave 1 column
    std::string id(fill - 0, 'x');
    std::snprintf(FileHeadW.sending_product_id, sizeof FileHeadW.sending_product_id, "%s", id.c_str());
    std::string text = globalText();
    ASSERT_EQ(text.substr(0, prefix.size() + 3), prefix + std::to_string(fill) + "H");
    // "8H" needs two columns and one is left, so that column stays blank and the whole string
    // moves down.
    EXPECT_EQ(text[71], ' ');
    EXPECT_EQ(text.substr(72, 10), "8Hpart.igs");
}

TEST(GlobalSection, ZevuFlavourAndDateOptions) {
    fixWriteClock();
    iges_options::iw_write_for_ZEVU = 1;
    std::string text = globalSectionJoined();
    // The date before a comma is the first one in the section, the date before the semicolon the
    // last. Without the century the string has 13 characters instead of 15, and its count must
    // follow.
    EXPECT_NE(text.find(",13H240101.120000,"), std::string::npos);
    EXPECT_NE(text.find(",8,0,13H240101.120000;"), std::string::npos);
    iges_options::iw_write_for_ZEVU = 0;
    iw_set_date_option(1);
    EXPECT_NE(globalSectionJoined().find(",11,0,13H240101.120000;"), std::string::npos);
    iw_set_date_option(2);
    EXPECT_NE(globalSectionJoined().find(",11,0,15H20240101.120000;"), std::string::npos);
}

TEST(TerminateSection, CountsAndCopy) {
    TempDir dir;
    std::string path = dir.file("t.igs");
    FILE* out = std::fopen(path.c_str(), "wb+");
    ASSERT_NE(out, nullptr);
    std::fputs("DE\n", out);
    FILE* pd = std::tmpfile();
    std::fputs("PD\n", pd);
    iges_LineCount::StLineCount = 1;
    iges_LineCount::GlobLineCount = 4;
    // Directory entries are counted, not lines: 5 entries appear as D 10 in the last line, while
    // the other three counts are written as they stand.
    iges_LineCount::DELineCount = 5;
    iges_LineCount::ParLineCount = 7;
    iges_options::iw_EndLineChar_Len = 1;
    // The parameter data are copied behind what the output already holds, and the terminate line
    // comes last: 32 columns of counts, 40 blanks, then T and its number.
    EXPECT_EQ(iw_terminate_new(path.c_str(), out, pd), 1);
    std::fclose(out);
    EXPECT_EQ(vandu_test::readFile(path),
              "DE\nPD\nS      1G      4D     10P      7" + std::string(40, ' ') + "T      1\n");
}

// Keeps the writer's temporary files and its output in two separate folders, so that
// tempFolderEmpty() sees only what the writer itself left behind.
class FileWriting : public ::testing::Test {
protected:
    void SetUp() override {
        vandu_test::recordMessages();
        fixWriteClock();
        iges_options::set_iw_temp_path(temp.path().c_str());
        path = out.file("model.igs");
    }
    // Writes `roots` into a new file; answers the writer's result.
    int write(const KIVODynamicArray<iges_entityHandle>& roots, int& written) {
        // The stream belongs to the caller: it is closed here after the writer returns, even when
        // the writer has removed the file by its path.
        FILE* f = std::fopen(path.c_str(), "wb+");
        EXPECT_NE(f, nullptr);
        int result = iges_write_main(f, path.c_str(), roots, written);
        std::fclose(f);
        return result;
    }
    bool tempFolderEmpty() const { return std::filesystem::is_empty(temp.path()); }
    static iges_entityHandle line(double x, bool root = true) {
        iges_line_110Handle l(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(x, 0, 0), nullptr));
        l->set_root(root ? 1 : 0);
        l->set_iges_status(root ? 0 : 1);
        return l;
    }
    TempDir temp, out;
    std::string path;
};

TEST_F(FileWriting, SectionsInOrderWithTheirCounts) {
    KIVODynamicArray<iges_entityHandle> roots{line(1.0), line(2.0)};
    int written = -1;
    ASSERT_EQ(write(roots, written), 1);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(iges_options::ir_total_entcount, 2);
    std::vector<std::string> lines = vandu_test::splitLines(vandu_test::readFile(path));
    std::string letters;
    for (const std::string& l : lines) {
        ASSERT_EQ(l.size(), 80u) << l;
        if (letters.empty() || letters.back() != l[72]) letters += l[72];
    }
    EXPECT_EQ(letters, "SGDPT");
    ASSERT_FALSE(lines.empty());
    // Two entities take two directory lines each, hence D 4, and one parameter line each, hence P
    // 2.
    EXPECT_EQ(lines.back(), "S      1G      3D      4P      2" + std::string(40, ' ') + "T      1");
    // One S line and three G lines come first, so index 4 is the first directory line, which opens
    // with the entity type in eight columns.
    EXPECT_EQ(lines[1 + 3].substr(0, 8), "     110");
    EXPECT_TRUE(tempFolderEmpty());
    EXPECT_EQ(vandu_test::messageCount(877), 0);
}

TEST_F(FileWriting, EmptyListWritesNothing) {
    KIVODynamicArray<iges_entityHandle> roots;
    int written = -1;
    EXPECT_EQ(write(roots, written), 0);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(vandu_test::messageCount(803), 1);
    // The file stays, but empty. A list in which nothing can be written, as in the next test, has
    // its file removed instead.
    EXPECT_EQ(vandu_test::readFile(path), "");
    EXPECT_TRUE(tempFolderEmpty());
}

TEST_F(FileWriting, OnlyNonRootsRemovesTheFileAndAnswersZero) {
    // The empty handle is passed over without harm but still counts as received, which makes two.
    KIVODynamicArray<iges_entityHandle> roots{line(1.0, false), iges_entityHandle()};
    int written = -1;
    EXPECT_EQ(write(roots, written), 0);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(vandu_test::messageTexts(877),
              std::vector<std::string>{"Partial Conversion during IGES Write, 2 entities received, 0 entities written."});
    EXPECT_EQ(vandu_test::messageCount(827), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(tempFolderEmpty());
}

TEST_F(FileWriting, CountsOnlyWhatWasWritten) {
    // A line built without points is invalid. It is left out, and the write still answers 1
    // because the other line was written.
    iges_entityHandle invalid(new iges_line_110);
    KIVODynamicArray<iges_entityHandle> roots{invalid, line(1.0)};
    int written = -1;
    EXPECT_EQ(write(roots, written), 1);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(vandu_test::messageTexts(877),
              std::vector<std::string>{"Partial Conversion during IGES Write, 2 entities received, 1 entities written."});
}

TEST_F(FileWriting, StructureRootsAreWrittenWhateverTheirRootFlag) {
    EXPECT_FALSE(isRoot(line(1.0, false)));
    EXPECT_TRUE(isRoot(line(1.0, true)));
    EXPECT_FALSE(isRoot(iges_entityHandle()));
}

// The first write leaves its entry numbers in the objects. The second must number from the start
// again, and the fixed clock keeps the dates equal.
TEST_F(FileWriting, TheSameRootsWriteTheSameFileTwice) {
    KIVODynamicArray<iges_entityHandle> roots{line(1.0), line(2.0)};
    int written = 0;
    ASSERT_EQ(write(roots, written), 1);
    std::string first = vandu_test::readFile(path);
    ASSERT_EQ(write(roots, written), 1);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(vandu_test::readFile(path), first);
}

TEST_F(FileWriting, UnusableTemporaryFolderWritesNothing) {
    iges_options::set_iw_temp_path((temp.path() + "/missing").c_str());
    KIVODynamicArray<iges_entityHandle> roots{line(1.0)};
    int written = -1;
    EXPECT_EQ(write(roots, written), 0);
    EXPECT_EQ(vandu_test::messageCount(825), 1);
    EXPECT_EQ(vandu_test::readFile(path), "");
}

TEST_F(FileWriting, AbortPassesAndLeavesNoTemporaryFile) {
    KIVODynamicArray<iges_entityHandle> roots{line(1.0), line(2.0), line(3.0)};
    // The abort strikes with three roots in the list, so the write is cut off midway. The
    // exception skips the writer's normal end, yet the buffer and the temporary files must be
    // gone. EXPECT_THROW lets the test run on, so the stream is closed and the abort request
    // cleared even if nothing is thrown.
    Gk_ErrMgr::requestAbortAfter(2);
    int written = 0;
    FILE* f = std::fopen(path.c_str(), "wb+");
    EXPECT_THROW(iges_write_main(f, path.c_str(), roots, written), KIVOAbortException);
    std::fclose(f);
    Gk_ErrMgr::clearAbort();
    EXPECT_TRUE(tempFolderEmpty());
    EXPECT_EQ(igesWriteBuffer, nullptr);
    EXPECT_EQ(fname_temp_par, nullptr);
}

TEST_F(FileWriting, TemporaryDataFilesAreRemovedWhenClosed) {
    FILE* f = getTempFile();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(fname_temp_dat, nullptr);
    // rfind with position 0 tries the start of the string only, so this asks whether the name
    // begins with the folder.
    EXPECT_EQ(std::string(fname_temp_dat).rfind(temp.path(), 0), 0u);
    EXPECT_FALSE(tempFolderEmpty());
    closeTempFile(f);
    EXPECT_EQ(fname_temp_dat, nullptr);
    EXPECT_TRUE(tempFolderEmpty());
    // get_fname() creates the file and returns its name in an array that the caller owns: both
    // have to be released here.
    char* name = get_fname();
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(std::filesystem::exists(name));
    std::remove(name);
    delete[] name;
}

}  // namespace

namespace {

// A Directory Entry field wider than its 8 columns would be a wrong pointer:
// the write fails with message 828 and leaves no file.
TEST(WriteFailures, AFieldWiderThanItsColumnsFailsTheWrite) {
    vandu_test::recordMessages();
    TempDir dir;
    const std::string path = dir.file("wide.igs");
    iges_line_110Handle line(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    // Nine digits do not fit the eight columns; the 12345678 used further down just does.
    line->set_level(123456789);
    KIVODynamicArray<iges_entityHandle> roots{line};
    FILE* f = std::fopen(path.c_str(), "wb+");
    ASSERT_NE(f, nullptr);
    int written = -1;
    EXPECT_EQ(iges_write_main(f, path.c_str(), roots, written), 0);
    std::fclose(f);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(vandu_test::messageTexts(828),
              std::vector<std::string>{"Entity #110 (DE: 1) has a Directory Entry field wider than 8 columns, IGES File "
                                       "not written."});
    EXPECT_FALSE(std::filesystem::exists(path));

    // The next write is a new one: a fitting level writes.
    line->set_level(12345678);
    // The failed write removed the file, so it is opened anew. The failure must not stick to the
    // next write either.
    f = std::fopen(path.c_str(), "wb+");
    EXPECT_EQ(iges_write_main(f, path.c_str(), roots, written), 1);
    std::fclose(f);
    EXPECT_EQ(written, 1);
}

// Sequence numbers and DE pointers have 7 columns: a section that outgrows
// them cannot be numbered.
TEST(WriteFailures, ASectionBeyondSevenDigitsOfLinesFailsTheWrite) {
    vandu_test::recordMessages();
    igw_free_write_buffer();
    igw_create_write_buffer();
    MemoryFile pd;
    iges_LineCount::reset();
    // The first call takes the last number that fits and the second would go one beyond it.
    iges_LineCount::ParLineCount = MaxSectionLines - 1;
    igw_66_80_of_par_line(pd.get(), nullptr);
    EXPECT_FALSE(igw_write_failed());
    igw_66_80_of_par_line(pd.get(), nullptr);
    EXPECT_TRUE(igw_write_failed());
    EXPECT_EQ(vandu_test::messageTexts(833),
              std::vector<std::string>{"Section P would have more than 9999999 lines, IGES File not written."});
    // The counters are static: left near the limit, they could fail a later write that does not
    // reset them.
    igw_free_write_buffer();
    iges_LineCount::reset();
}

}  // namespace
