// The test composer itself: the layout of the records it writes, checked
// column by column, independently of the scanner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/iges_composer.h"

using vandu_test::ComposedEntity;
using vandu_test::IgesComposer;

namespace {

// Cuts out columns first to last, counted from 1 and both included, as record layouts are
// described: columns 9 to 16 become substr(8, 8).
std::string columns(const std::string& line, int first, int last) {
    return line.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

TEST(IgesComposer, RecordsAreEightyColumnsInSectionOrder) {
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,1.,0.");
    c.add(126, std::string(200, '1') + ",2");  // one long number: cut over lines
    std::vector<std::string> lines = c.lines();
    // Collects the section letter of each record, column 73 or index 72, so that the order of the
    // sections can be checked on one string.
    std::string letters;
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), 80u);
        letters += line[72];
    }
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(letters.front(), 'S');
    EXPECT_EQ(letters.back(), 'T');
    // Where S stops, G must begin; the next checks ask the same for G to D and D to P. The last P
    // must be the second to last letter, which leaves room for exactly one T.
    EXPECT_EQ(letters.find_first_not_of('S'), letters.find('G'));
    EXPECT_EQ(letters.find_last_of('G') + 1, letters.find('D'));
    EXPECT_EQ(letters.find_last_of('D') + 1, letters.find('P'));
    EXPECT_EQ(letters.find_last_of('P') + 2, letters.size());

    size_t d = letters.find('D');
    size_t p = letters.find('P');
    // The records from the first P to the end, less the terminate record. The first entity takes
    // one of them, so the second must declare pLines - 1.
    int pLines = static_cast<int>(letters.size() - 1 - p);
    EXPECT_EQ(columns(lines[d], 1, 8), "     110");
    EXPECT_EQ(columns(lines[d], 9, 16), "       1");            // PD pointer
    EXPECT_EQ(columns(lines[d], 65, 72), "00000000");          // status
    EXPECT_EQ(columns(lines[d], 74, 80), "      1");
    EXPECT_EQ(columns(lines[d + 1], 25, 32), "       1");        // PD line count
    EXPECT_EQ(columns(lines[d + 2], 9, 16), "       2");        // second entity's PD pointer
    // Seven blanks and the number fill the eight columns as long as the count has one digit.
    EXPECT_EQ(columns(lines[d + 3], 25, 32), std::to_string(pLines - 1).insert(0, 7, ' '));
    EXPECT_EQ(columns(lines[p], 1, 18), "110,0.,0.,0.,1.,1.");
    EXPECT_EQ(columns(lines[p], 65, 72), "       1");          // blank, DE pointer
    // Each entity takes two directory records, so the second entity starts at DE 3.
    EXPECT_EQ(columns(lines[p + 1], 66, 72), "      3");
    auto padded = [](size_t n) { return std::string(7 - std::to_string(n).size(), ' ') + std::to_string(n); };
    size_t g = static_cast<size_t>(std::count(letters.begin(), letters.end(), 'G'));
    ASSERT_FALSE(lines.empty());
    // Four fields of eight columns, each a letter and a count of seven columns. Two entities give
    // the D count of 4.
    EXPECT_EQ(columns(lines.back(), 1, 32), "S      1G" + padded(g) + "D      4P" + padded(static_cast<size_t>(pLines)));
}

TEST(IgesComposer, HollerithStringsAreKeptWholeWhereTheyFit) {
    IgesComposer c;
    ComposedEntity note;
    note.type = 212;
    // The string holds a comma and a semicolon, the delimiters of the parameter data. Its count of
    // 7 covers them, and a cut must not fall inside it.
    note.params = "1,12,1.,1.,0,0.,0.,0,0,0.,0.,0.," + vandu_test::hollerith("A,B;C D");
    c.addEntity(note);
    std::vector<std::string> lines = c.lines();
    // Joins the data columns 1 to 64 of the P records. A string split with padding between its
    // parts would not be found in the result.
    std::string data;
    for (const std::string& line : lines)
        if (line[72] == 'P') data += line.substr(0, 64);
    EXPECT_NE(data.find("7HA,B;C D;"), std::string::npos);
}

TEST(IgesComposer, RawRecordsAndOverrides) {
    // 3 characters and 69 blanks fill the 72 data columns; the letter stands in column 73 and the
    // number is set right in the last seven.
    EXPECT_EQ(IgesComposer::record("abc", 'G', 12), "abc" + std::string(69, ' ') + "G     12");
    EXPECT_EQ(IgesComposer::join({"a", "b"}, "\r\n", false), "a\r\nb");
    IgesComposer c;
    ComposedEntity e;
    e.type = 110;
    e.params = "0.,0.,0.,1.,1.,0.";
    // A false count: the parameters fit on one line, but the directory entry must say 7 as told.
    e.lineCountOverride = 7;
    c.addEntity(e);
    c.setTerminateCounts(9, 8, 7, 6);
    std::vector<std::string> lines = c.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), IgesComposer::terminateRecord(9, 8, 7, 6));
    // Looks at the first D record alone. The line count stands in the second record of the pair,
    // hence i + 1.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i][72] == 'D') {
            EXPECT_EQ(columns(lines[i + 1], 25, 32), "       7");
            break;
        }
}

}  // namespace
