/*
 * Writes lines, and the colours and matrices they refer to, into in-memory files and compares the
 * fixed-column text with the expected records. The fixture keeps one stream for Directory Entry
 * lines and one for Parameter Data, and restarts the writer's shared line counters and write
 * buffer through startFile. That restart has to come before a file is begun, because entry numbers
 * and the written state of an entity both follow from it. The tests cover column positions,
 * status, colour and label rules, numbering, sharing of linked entities, and the cases in which
 * nothing may be written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_file.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"

namespace {

using vandu_test::MemoryFile;

// The end point varies with x so that several lines in one test have different Parameter Data. The
// y of 0.5 keeps the two ends apart even for x = 0, since a line with equal ends is invalid.
iges_line_110Handle makeLine(double x = 1.0) {
    return iges_line_110Handle(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(x, 0.5, 0), nullptr));
}

// The counters and the write buffer are global to the writer, while de and pd belong to the test.
// Restarting the writer does not empty these two streams, so after several restarts the newest
// entry is found at their end.
class DirectoryEntryWriting : public ::testing::Test {
protected:
    void SetUp() override { startFile(); }
    // Releases the global buffer so that the next test does not start with this one's.
    void TearDown() override { igw_free_write_buffer(); }
    // A new file: counters zeroed, a new write buffer.
    void startFile() {
        // Runs before any buffer was created as well, on the first call from SetUp, so the free
        // must accept that there is none.
        igw_free_write_buffer();
        // With the counters back at zero the next entity written becomes DE 1.
        iges_LineCount::reset();
        igw_create_write_buffer();
    }
    // The two DE lines of the entity written last.
    std::vector<std::string> lastEntry() const {
        std::vector<std::string> lines = de.lines();
        // With less than one full entry the result is empty, which callers catch by asserting a
        // size of 2 before they index it.
        if (lines.size() < 2) return {};
        return {lines[lines.size() - 2], lines[lines.size() - 1]};
    }
    MemoryFile de, pd;
};

TEST_F(DirectoryEntryWriting, FieldsStandInTheirColumns) {
    iges_line_110Handle line = makeLine();
    line->set_level(7);
    line->set_line_font(2);
    line->set_line_weight(3);
    line->set_form(1);
    line->set_label("ABC");
    line->set_color(iges_entity_attribs::IGES_GREEN);
    ASSERT_EQ(line->write_to_iges_file(de.get(), pd.get()), 1);
    std::vector<std::string> d = lastEntry();
    ASSERT_EQ(d.size(), 2u);
    // A line is 80 columns, ten fields of eight. The status 00010001 fills columns 65 to 72 and
    // touches the section letter D, whose sequence number ends the line.
    EXPECT_EQ(d[0], "     110       1       0       2       7       0       0       000010001D      1");
    EXPECT_EQ(d[1], "     110       3       3       1       1       0       0     ABC       0D      2");
    EXPECT_EQ(line->DE_line(), 1);
    // The 23 characters of data are padded with 41 blanks to column 64. Then come the DE number
    // the record belongs to, the letter P and the line's own sequence number.
    EXPECT_EQ(pd.lines()[0], std::string("110,0.,0.,0.,1.,0.5,0.;").append(41, ' ') + "       1P      1");
}

TEST_F(DirectoryEntryWriting, StatusNumberColourAndLabelRules) {
    // The first half of a row holds what is set on the line, the second half the text expected in
    // the columns. A nonzero colorPtr asks for a second write with a real colour definition.
    struct Case {
        const char* what;
        bool zevu;
        int blank, subordinate, use;
        int color, colorPtr;
        const char* label;
        int font, level;
        const char* status;  // columns 65-72
        const char* colorField;  // columns 17-24 of the second line
        const char* labelField;
        const char* fontField;
        const char* levelField;
    };
    // The status joins four two-digit numbers: blank, subordinate, use and a closing pair that is
    // 01, or 00 with zevu set. Blank 1, subordinate 2, use 3 gives 01 02 00 01: the blank and
    // subordinate values pass through, but the use becomes 00. Uses 2 and 5 survive on a dependent
    // entity (00010201, 00010501), while an independent one with use 5 gets 00.
    const Case cases[] = {
        {"in memory", false, 0, 1, 0, 0, 0, "", 1, 0, "00010001", "       0", "        ", "       1", "       0"},
        {"independent", false, 0, 0, 0, 1, 0, "A", 1, 0, "00000001", "       1", "       A", "       1", "       0"},
        {"parametric", false, 0, 1, 5, 0, 0, "", 1, 0, "00010501", "       0", "        ", "       1", "       0"},
        {"definition", false, 0, 1, 2, 0, 0, "", 1, 0, "00010201", "       0", "        ", "       1", "       0"},
        // Logical dependence (02, 03) is written as read, not as 01: a group
        // or subfigure that lists the entity keeps it on copy, while an 01
        // member that something else also points to would be that entity's.
        {"logical, other use", false, 1, 2, 3, 0, 0, "", 1, 0, "01020001", "       0", "        ", "       1", "       0"},
        {"logical and physical, definition", false, 0, 3, 2, 0, 0, "", 1, 0, "00030201", "       0", "        ", "       1", "       0"},
        {"independent parametric", false, 0, 0, 5, 0, 0, "", 1, 0, "00000001", "       0", "        ", "       1", "       0"},
        {"blanked independent", false, 1, 0, 0, 0, 0, "", 1, 0, "01000001", "       0", "        ", "       1", "       0"},
        {"colour definition", false, 0, 0, 0, 9, -7, "", 1, 0, "00000001", "      -7", "        ", "       1", "       0"},
        {"negative font and level", false, 0, 0, 0, 0, 0, "", -3, -5, "00000001", "       0", "        ", "       0", "      -5"},
        {"long label", false, 0, 0, 0, 0, 0, "ABCDEFGHIJ", 1, 0, "00000001", "       0", "ABCDEFGH", "       1", "       0"},
        {"blanks kept", false, 0, 0, 0, 0, 0, " AB ", 1, 0, "00000001", "       0", "     AB ", "       1", "       0"},
        {"zevu independent", true, 0, 0, 0, 0, 0, "", 1, 0, "00000000", "       0", "        ", "       0", "       0"},
        {"zevu blanked dependent", true, 1, 1, 0, 0, 0, "", 1, 0, "01010000", "       0", "        ", "       0", "       0"},
        {"zevu negative fields", true, 0, 0, 0, 9, -7, "", -3, -5, "00000000", "       0", "        ", "       0", "       0"},
    };
    for (const Case& c : cases) {
        // Each case begins at DE 1, which the colour rows rely on for their pointer of -7.
        startFile();
        iges_options::iw_write_for_ZEVU = c.zevu ? 1 : 0;
        iges_line_110Handle line = makeLine();
        line->set_blank_status(c.blank);
        line->set_iges_status(c.subordinate);
        line->set_entity_use(c.use);
        line->set_color(static_cast<iges_entity_attribs::IGES_COLOR>(c.color));
        line->set_label(c.label);
        line->set_line_font(c.font);
        line->set_level(c.level);
        // Writes the Directory Entry alone, without Parameter Data or linked entities. Rows with a
        // colour pointer append a later entry, and that is the one lastEntry then returns.
        ASSERT_EQ(line->write_DE_section(de.get(), 110), 1) << c.what;
        if (c.colorPtr != 0) {
            // The pointer is set by the link writer; write again with it.
            startFile();
            iges_line_110Handle other = makeLine();
            other->set_blank_status(c.blank);
            other->set_iges_status(c.subordinate);
            other->set_line_font(c.font);
            other->set_level(c.level);
            double red[3] = {100, 0, 0};
            // A colour entity is ignored while the zevu option is on, so the option is switched
            // off for this one call and restored before writing.
            iges_options::iw_write_for_ZEVU = 0;
            other->setColorEnt(iges_color_314Handle(new iges_color_314(red)));
            iges_options::iw_write_for_ZEVU = c.zevu ? 1 : 0;
            // Three entries before the line, so its colour definition is DE 7.
            for (int i = 0; i < 3; ++i) makeLine(2.0 + i)->write_to_iges_file(de.get(), pd.get());
            ASSERT_EQ(other->write_to_iges_file(de.get(), pd.get()), 1) << c.what;
            // The three lines take DE 1, 3 and 5, the colour takes 7, and the line stores it
            // negated as -7. With zevu set the entity still holds -7 although its column shows 0.
            EXPECT_EQ(other->get_colorEntityPtr(), c.colorPtr) << c.what;
        }
        std::vector<std::string> d = lastEntry();
        ASSERT_EQ(d.size(), 2u);
        ASSERT_EQ(d[0].size(), 80u) << c.what;
        ASSERT_EQ(d[1].size(), 80u) << c.what;
        EXPECT_EQ(d[0].substr(64, 8), c.status) << c.what;
        EXPECT_EQ(d[1].substr(16, 8), c.colorField) << c.what;
        EXPECT_EQ(d[1].substr(56, 8), c.labelField) << c.what;
        // A negative font is written as 0, whereas a negative level such as -5 is kept unless zevu
        // is set.
        EXPECT_EQ(d[0].substr(24, 8), c.fontField) << c.what;
        EXPECT_EQ(d[0].substr(32, 8), c.levelField) << c.what;
        // Columns 41 to 56 of the second line hold two zeros normally and are blank with zevu set.
        EXPECT_EQ(d[1].substr(40, 16), c.zevu ? std::string(16, ' ') : "       0       0") << c.what;
    }
}

TEST_F(DirectoryEntryWriting, EntriesAreNumberedInWriteOrder) {
    iges_line_110Handle a = makeLine(1.0), b = makeLine(2.0);
    ASSERT_EQ(a->write_to_iges_file(de.get(), pd.get()), 1);
    ASSERT_EQ(b->write_to_iges_file(de.get(), pd.get()), 1);
    EXPECT_EQ(a->DE_line(), 1);
    EXPECT_EQ(b->DE_line(), 3);
    std::vector<std::string> d = de.lines();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].substr(72), "D      1");
    EXPECT_EQ(d[3].substr(72), "D      4");
    // Counts entries and not lines: two entries stand for the four lines checked above.
    EXPECT_EQ(iges_LineCount::DELineCount, 2);
    // The second record's PD lines point back to DE 3.
    EXPECT_EQ(pd.lines()[1].substr(64), "       3P      2");
    // Written once per file.
    EXPECT_EQ(a->write_to_iges_file(de.get(), pd.get()), 1);
    // The repeated call reports success but appends nothing, so a caller may write a shared entity
    // more than once without checking first.
    EXPECT_EQ(de.lines().size(), 4u);
}

// Whether an entity counts as written depends on the current file. Restarting the counters is
// enough to make isWritten false without touching the entity itself.
TEST_F(DirectoryEntryWriting, ANewFileWritesEveryEntityAgain) {
    iges_line_110Handle a = makeLine(1.0), b = makeLine(2.0);
    ASSERT_EQ(a->write_to_iges_file(de.get(), pd.get()), 1);
    ASSERT_EQ(b->write_to_iges_file(de.get(), pd.get()), 1);
    EXPECT_TRUE(b->isWritten());
    startFile();
    EXPECT_FALSE(a->isWritten());
    // New streams are used because de still holds the four lines of the first file.
    MemoryFile de2, pd2;
    ASSERT_EQ(b->write_to_iges_file(de2.get(), pd2.get()), 1);
    EXPECT_EQ(b->DE_line(), 1);  // numbered for the new file
    EXPECT_EQ(de2.lines().size(), 2u);
    EXPECT_EQ(pd2.lines().size(), 1u);
}

// The two lines share both handles, yet the links behave differently: the colour is written once
// and pointed to by both, while the matrix is written again for the second line.
TEST_F(DirectoryEntryWriting, SharedColourOnceAndTransformOncePerReference) {
    double olive[3] = {50, 50, 0};
    iges_color_314Handle colour(new iges_color_314(olive));
    const double shift[3][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124Handle move(new iges_xform_124(shift));
    iges_line_110Handle a = makeLine(1.0), b = makeLine(2.0);
    a->setColorEnt(colour);
    b->setColorEnt(colour);
    a->setTransform(move);
    b->setTransform(move);
    ASSERT_EQ(a->write_to_iges_file(de.get(), pd.get()), 1);
    ASSERT_EQ(b->write_to_iges_file(de.get(), pd.get()), 1);
    // 124 (1), 314 (3), line (5), 124 (7), line (9).
    std::vector<std::string> d = de.lines();
    // Five entries of two lines. DE n stands at d[n - 1], so the first line entity, DE 5, is d[4]
    // and d[5].
    ASSERT_EQ(d.size(), 10u);
    EXPECT_EQ(d[0].substr(0, 8), "     124");
    EXPECT_EQ(d[2].substr(0, 8), "     314");
    EXPECT_EQ(d[6].substr(0, 8), "     124");
    EXPECT_EQ(a->get_xformPtr(), 1);
    EXPECT_EQ(b->get_xformPtr(), 7);
    EXPECT_EQ(d[4].substr(48, 8), "       1");
    EXPECT_EQ(d[8].substr(48, 8), "       7");
    // A colour definition is referred to by its negated DE number, so -3 names the entry at DE 3.
    // A plain positive number would be a standard colour.
    EXPECT_EQ(d[5].substr(16, 8), "      -3");
    EXPECT_EQ(d[9].substr(16, 8), "      -3");
    // The name was not given but follows from the components 50, 50, 0. The prefix 5H states the
    // length of the string.
    EXPECT_EQ(pd.lines()[1].substr(0, 25), "314,50.,50.,0.,5HOlive;  ");
}

TEST_F(DirectoryEntryWriting, IdentityTransformLeavesPointerZero) {
    const double unit[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_line_110Handle a = makeLine();
    a->setTransform(iges_xform_124Handle(new iges_xform_124(unit)));
    ASSERT_EQ(a->write_to_iges_file(de.get(), pd.get()), 1);
    // Two lines mean that the line itself was written and no matrix entry before it.
    ASSERT_EQ(de.lines().size(), 2u);
    EXPECT_EQ(de.lines()[0].substr(48, 8), "       0");
}

// Two separate reasons for a return of 0: a default-made line that is not valid, and a valid line
// with no write buffer. In both cases the streams must stay empty, without a half-written entry.
TEST_F(DirectoryEntryWriting, InvalidOrNoBufferWritesNothing) {
    iges_line_110 invalid;
    EXPECT_EQ(invalid.write_to_iges_file(de.get(), pd.get()), 0);
    igw_free_write_buffer();
    EXPECT_EQ(makeLine()->write_to_iges_file(de.get(), pd.get()), 0);
    EXPECT_EQ(de.contents(), "");
    EXPECT_EQ(pd.contents(), "");
}

}  // namespace
