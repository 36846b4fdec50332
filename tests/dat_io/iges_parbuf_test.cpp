// The Parameter Data buffer: joining, splitting, typed access by index,
// Hollerith strings and the recovery from a wrong line count.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/scanned_file.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_scan.h"

using vandu_test::ComposedEntity;
using vandu_test::hollerith;
using vandu_test::IgesComposer;

namespace {

// A checked and scanned composed file, and the parameters of its entities.
struct File : vandu_test::ScannedFile {
    // `**this` first yields this object, then applies the operator `*` of the base, so `scan` is
    // bound before `check()` runs in the body. The check is an EXPECT because ASSERT macros cannot
    // be used in a constructor; after a failed check the test still goes on.
    explicit File(const std::string& bytes) : ScannedFile(bytes), scan(**this) { EXPECT_EQ(check(), 1); }
    explicit File(const IgesComposer& c) : File(c.build()) {}

    // Field 2 is the number of the entity's first Parameter Data line and field 14 its line count,
    // both as the file states them.
    int field(int DE, int n) { return deField(DE, n); }
    std::unique_ptr<iges_parbuf> parameters(int DE, int& ok, int flag = 0) {
        // Both numbers come from the directory entry, so a `lineCountOverride` set in a test
        // reaches the buffer uncorrected. The outcome comes back only through `ok`.
        return std::make_unique<iges_parbuf>(scan, field(DE, 2), field(DE, 14), DE, ok, flag);
    }

    // Hides the base's member of the same name, which has to be dereferenced first; this one is
    // the scan object itself.
    iges_scan& scan;
};

TEST(ParBuf, ParametersByIndex) {
    IgesComposer c;
    // Parameter 11 is empty, 12 has blanks on both sides, and 9 and 14 spell the exponent with `D`
    // and `d`. The entity type is index 0 and is not counted, so the count of 16 is also the last
    // valid index.
    int de = c.add(126, "3,1,0,1,0,1,-7,0.,1.5D-3,2.E1,,  .5 ,+4,1.5d-3,.,-0.25");
    File f(c);
    int ok = -1;
    auto p = f.parameters(de, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(p->GetParameterCount(), 16);
    ASSERT_FALSE(p->text().empty());
    // The record delimiter is stored as a parameter delimiter, so the last parameter ends like the
    // ones before it.
    EXPECT_EQ(p->text().back(), ',');
    EXPECT_EQ(p->get_int(0), 126);
    EXPECT_EQ(p->get_int(1), 3);
    EXPECT_EQ(p->get_int(7), -7);
    EXPECT_DOUBLE_EQ(p->get_double(9), 0.0015);
    EXPECT_DOUBLE_EQ(p->get_double(10), 20.0);
    EXPECT_DOUBLE_EQ(p->get_double(12), 0.5);
    EXPECT_EQ(p->get_int(13), 4);
    EXPECT_DOUBLE_EQ(p->get_double(14), 0.0015);
    EXPECT_DOUBLE_EQ(p->get_double(16), -0.25);

    double d = -1.0;
    // The same call exists with a reference and with a pointer for the result; a null pointer
    // makes it return false instead of being written through.
    ASSERT_TRUE(p->get_double(9, d));
    EXPECT_DOUBLE_EQ(d, 0.0015);
    double* none = nullptr;
    EXPECT_FALSE(p->get_double(9, none));
    double e = -1.0;
    ASSERT_TRUE(p->get_double(9, &e));
    EXPECT_DOUBLE_EQ(e, 0.0015);
    int i = -1;
    ASSERT_TRUE(p->get_int(7, &i));
    EXPECT_EQ(i, -7);
}

TEST(ParBuf, EmptyParametersAreDefaults) {
    IgesComposer c;
    // Parameter 2 is empty, 3 holds only blanks, 4 is a point without digits and 5 starts with a
    // letter.
    int de = c.add(110, "1.,,  ,.,x1");
    File f(c);
    int ok = 0;
    auto p = f.parameters(de, ok);
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(p->GetParameterCount(), 5);
    for (int k : {2, 3}) {
        SCOPED_TRACE(k);
        int i = -1;
        // Success with the value 0 is what sets an empty parameter apart from unreadable text, for
        // which the same form returns false. The start value -1 shows that the 0 was really
        // written.
        EXPECT_TRUE(p->get_int(k, &i));
        EXPECT_EQ(i, 0);
        double d = -1.0;
        EXPECT_TRUE(p->get_double(k, &d));
        EXPECT_EQ(d, 0.0);
        EXPECT_EQ(p->get_int(k), 0);
        EXPECT_EQ(p->get_double(k), 0.0);
    }
    double lone = -1.0;
    EXPECT_TRUE(p->get_double(4, &lone));  // a lone point
    EXPECT_EQ(lone, 0.0);
    double ref = -1.0;
    EXPECT_FALSE(p->get_double(2, ref));  // empty fails for this form
    int i = -1;
    EXPECT_FALSE(p->get_int(5, &i));  // no number at the start
    double d = -1.0;
    EXPECT_FALSE(p->get_double(5, &d));
}

TEST(ParBuf, IndexOutOfRange) {
    IgesComposer c;
    int de = c.add(116, "1.,2.,3.,0");
    File f(c);
    int ok = 0;
    auto p = f.parameters(de, ok);
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(p->GetParameterCount(), 4);
    // Valid indexes are 0 to 4 here, so 5 is the first one past the end. The forms that return the
    // value give 0, which cannot be told from a real 0; only the forms returning bool report the
    // failure.
    for (int k : {-1, 5, 1000}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(p->get_int(k), 0);
        EXPECT_EQ(p->get_double(k), 0.0);
        int i = 9;
        EXPECT_FALSE(p->get_int(k, &i));
        double d = 9.0;
        EXPECT_FALSE(p->get_double(k, &d));
        EXPECT_FALSE(p->get_double(k, d));
        // The caller owns the returned array and frees it with `delete[]`, for the fallback text
        // "Unknown" as well as for a real string.
        std::unique_ptr<char[]> h(p->get_hollerinth_string(k));
        EXPECT_STREQ(h.get(), "Unknown");
    }
    EXPECT_DOUBLE_EQ(p->get_double(3), 3.0);
}

TEST(ParBuf, HollerithStringsWithDelimitersInside) {
    IgesComposer c;
    // A general note: the text holds both delimiters.
    int de = c.add(212, "1,9,1.,1.,0,0.,0.,0,0,0.,0.,0.," + hollerith("A,B;C D") + ",7");
    File f(c);
    int ok = 0;
    auto p = f.parameters(de, ok);
    ASSERT_EQ(ok, 1);
    // The `;` inside the string does not end the record; the `,` inside it
    // counts as a delimiter, so the parameter after the string is 15, not 14.
    EXPECT_EQ(p->GetParameterCount(), 15);
    std::unique_ptr<char[]> text(p->get_hollerinth_string(13));
    EXPECT_STREQ(text.get(), "A,B;C D");
    EXPECT_EQ(p->get_int(15), 7);
    // Parameter 1 is the plain number 1, without a count and an `H`, so there is no string to
    // return.
    std::unique_ptr<char[]> notString(p->get_hollerinth_string(1));
    EXPECT_STREQ(notString.get(), "Unknown");
}

TEST(ParBuf, HollerithStringsLongerThanTheResultAreCut) {
    IgesComposer c;
    std::string text(300, 'x');
    // The `y` is the last character that survives the cut: 255 characters are kept, at positions 0
    // to 254. A cut one character earlier would lose it.
    text[254] = 'y';
    int de = c.add(406, "1," + hollerith(text));
    File f(c);
    int ok = 0;
    auto p = f.parameters(de, ok);
    ASSERT_EQ(ok, 1);
    std::unique_ptr<char[]> got(p->get_hollerinth_string(2));
    EXPECT_EQ(std::string(got.get()), text.substr(0, 255));
    // Numbers are read through 256 bytes: a longer parameter is no number.
    EXPECT_EQ(p->get_double(2), 0.0);
}

TEST(ParBuf, TextEndsAtTheRecordDelimiter) {
    IgesComposer c;
    ComposedEntity e;
    e.type = 116;
    e.rawRecord = true;
    // A raw record supplies its own type number and record delimiter. The comma and the second
    // semicolon after the first one must add neither text nor parameters.
    e.params = "116,1.,2.,3.;comment, after the record 99;";
    int de = c.addEntity(e);
    File f(c);
    int ok = 0;
    auto p = f.parameters(de, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(p->text(), "116,1.,2.,3.,");
    EXPECT_EQ(p->GetParameterCount(), 3);
}

TEST(ParBuf, LineCountTooSmallIsRecounted) {
    vandu_test::recordMessages();
    IgesComposer c;
    ComposedEntity e;
    e.type = 126;
    // 6 parameters here and 29 in the rest make 35. With the type number the record takes over 100
    // characters, so it needs a second line of 64 data columns, and the first line alone holds no
    // record delimiter.
    e.params = "3,1,0,1,0,1," + std::string("0.,0.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,2.,1.,0.,3.,0.,0.,0.,1.,") +
               "0.,0.,1.";
    e.lineCountOverride = 1;
    int de = c.addEntity(e);
    // The line of this entity follows directly and names another directory entry, so the recount
    // has to stop before it.
    c.add(110, "0.,0.,0.,1.,0.,0.");
    File f(c);
    ASSERT_GE(f.field(de, 14), 1);
    int ok = 0;
    auto p = f.parameters(de, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(p->GetParameterCount(), 35);
    EXPECT_DOUBLE_EQ(p->get_double(35), 1.0);
    EXPECT_EQ(vandu_test::messageTexts(829),
              std::vector<std::string>{"No Parameter Delimitor found at PD Section Line: " + std::to_string(f.field(de, 2))});
}

TEST(ParBuf, LineCountTooSmallForTheLastEntityIsRecounted) {
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    ComposedEntity e;
    e.type = 106;
    e.form = 1;
    // 3 parameters and the numbers 1 to 22 give 25, on two lines. No other entity follows, so the
    // recount ends with the section and not at a foreign line; reading 22 as the last parameter
    // shows that the second line was taken in.
    e.params = "1,20," + std::string("0.,") + "1.,2.,3.,4.,5.,6.,7.,8.,9.,10.,11.,12.,13.,14.,15.,16.,17.,18.,19.,20.,21.,22.";
    e.lineCountOverride = 1;
    int de = c.addEntity(e);
    File f(c);
    int ok = 0;
    auto p = f.parameters(de, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_DOUBLE_EQ(p->get_double(p->GetParameterCount()), 22.0);
}

TEST(ParBuf, RecountMatchesTheWholeDirectoryEntryNumber) {
    // Nine lines; the entity at DE 7 spans two PD lines and the line after
    // them carries 17, which holds "7P" too.
    IgesComposer c;
    for (int k = 0; k < 3; ++k) c.add(110, "0.,0.,0.,1.,0.,0.");
    int de7 = c.add(126, "3,1,0,1,0,1,0.,0.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,2.,1.,0.,3.,0.,0.,0.,1.,0.,0.,1.");
    for (int k = 0; k < 5; ++k) c.add(110, "0.,0.,0.,1.,0.,0.");
    std::vector<std::string> lines = c.lines();
    size_t afterDE7 = 0;
    // Columns 66 to 72 hold the number of the owning directory entry and column 73 the section
    // letter. Later matches overwrite earlier ones, so the result is the index just after the last
    // line of DE 7.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i][72] == 'P' && lines[i].compare(65, 7, "      7") == 0) afterDE7 = i + 1;
    ASSERT_GT(afterDE7, 0u);
    // The replacement has the same width of 7, which keeps the section letter in column 73.
    lines[afterDE7].replace(65, 7, "     17");
    File f(IgesComposer::join(lines));
    // The four calls cover a count of 1 raised to 2, a single line followed by one of another
    // entry, a first line that does not name the entry (0), and a start outside the section, where
    // the given count comes back unchanged.
    EXPECT_EQ(iges_parbuf::getCorrectLineCount(f.scan, f.field(de7, 2), 1, de7), 2);
    EXPECT_EQ(iges_parbuf::getCorrectLineCount(f.scan, f.field(de7, 2) + 2, 1, 17), 1);
    EXPECT_EQ(iges_parbuf::getCorrectLineCount(f.scan, f.field(de7, 2), 1, 9), 0);
    EXPECT_EQ(iges_parbuf::getCorrectLineCount(f.scan, 999, 4, 9), 4);  // line beyond the section
}

TEST(ParBuf, PointerZeroFails) {
    vandu_test::recordMessages();
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    File f(c);
    int ok = -1;
    // The failed buffer can still be asked: it holds no parameters, and even index 0, otherwise
    // the entity type, reads as 0.
    iges_parbuf p(f.scan, 0, 0, 3, ok, 0);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(vandu_test::messageCount(829), 1);
    EXPECT_EQ(p.get_int(0), 0);
    EXPECT_EQ(p.GetParameterCount(), 0);
}

TEST(ParBuf, LineCountTooLargeIsRecountedToo) {
    IgesComposer c;
    int first = c.add(110, "0.,0.,0.,1.,0.,0.");
    int second = c.add(116, "4.,5.,6.,0");
    File f(c);
    int ok = -1;
    iges_parbuf past(f.scan, f.field(first, 2), 50, first, ok, 0);
    EXPECT_EQ(ok, 1);
    EXPECT_DOUBLE_EQ(past.get_double(4), 1.0);
    // This count still fits a 32-bit int, but multiplied by the 64 data columns of a line it would
    // not, so no int size may be formed from it before it is corrected.
    iges_parbuf huge(f.scan, f.field(second, 2), 2000000000, second, ok, 0);
    EXPECT_EQ(ok, 1);
    EXPECT_DOUBLE_EQ(huge.get_double(2), 5.0);
    // A pointer to the lines of another entity cannot be mended.
    iges_parbuf other(f.scan, f.field(first, 2), 3, second, ok, 0);
    EXPECT_EQ(ok, 0);
}

TEST(ParBuf, FlagOnePutsACommaAfterLinesWithoutDelimiter) {
    IgesComposer c;
    ComposedEntity e;
    e.type = 128;
    // A number of 70 digits is cut over two lines: the first ends without a
    // delimiter.
    e.rawRecord = true;
    // The first line takes "128," and 60 of the digits, the second the other 10. Flag 0 joins them
    // into one number, giving 2 parameters; flag 1 separates them, giving 3.
    e.params = "128," + std::string(70, '1') + ",3;";
    int de = c.addEntity(e);
    File f(c);
    int ok = 0;
    auto joined = f.parameters(de, ok, 0);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(joined->GetParameterCount(), 2);
    auto separated = f.parameters(de, ok, 1);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(separated->text(), "128," + std::string(60, '1') + "," + std::string(10, '1') + ",3,");
    EXPECT_EQ(separated->GetParameterCount(), 3);
}

TEST(ParBuf, RecountedLinesAreJoinedWithTheCallersFlag) {
    IgesComposer c;
    ComposedEntity e;
    e.type = 128;
    e.rawRecord = true;
    e.params = "128," + std::string(70, '1') + ",3;";
    // The count of 1 forces the lines to be joined a second time after the recount. If that pass
    // fell back to flag 0, the digits would form one number and the count would be 2 instead of 3.
    e.lineCountOverride = 1;
    int de = c.addEntity(e);
    File f(c);
    int ok = 0;
    auto p = f.parameters(de, ok, 1);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(p->GetParameterCount(), 3);
}

TEST(ParBuf, ShiftedLinesAreReadFromTheirLetter) {
    // One Parameter Data line lost a character: the lines after it begin one
    // byte early. The buffer finds their section letter again.
    IgesComposer c;
    int first = c.add(110, "0.,0.,0.,1.,0.,0.");
    int second = c.add(116, "4.,5.,6.,0");
    std::vector<std::string> lines = c.lines();
    // Position 40 lies in the blank padding after the short record of DE 1, so no parameter
    // changes; only what follows moves, with the section letter going from column 73 to 72.
    for (std::string& l : lines)
        if (l[72] == 'P' && l.compare(65, 7, "      1") == 0) l.erase(40, 1);
    File f(IgesComposer::join(lines));
    int ok = 0;
    auto p = f.parameters(second, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_DOUBLE_EQ(p->get_double(2), 5.0);
    (void)first;
}

TEST(ParBuf, SequentialReading) {
    IgesComposer c;
    int de = c.add(110, "1.,2.,3.,4.,5.,6.");
    File f(c);
    int ok = 0;
    auto p = f.parameters(de, ok);
    ASSERT_EQ(ok, 1);
    char text[16];
    // Each successful read moves on by one parameter, starting at the type number. After "110" and
    // 1.0 the position is 2; two steps forward give 4, reading it leads to 5, and three steps back
    // give 2.
    ASSERT_TRUE(p->get_string(text, sizeof text));
    EXPECT_STREQ(text, "110");
    EXPECT_EQ(p->get_double(), 1.0);
    EXPECT_TRUE(p->step_forward(2));
    EXPECT_EQ(p->get_int(), 4);
    EXPECT_TRUE(p->step_backward(3));
    EXPECT_EQ(p->get_int(), 2);
    EXPECT_FALSE(p->step_backward(10));
    EXPECT_FALSE(p->step_forward(10));
    EXPECT_TRUE(p->set_to(6));
    double d = 0.0;
    EXPECT_TRUE(p->get_double(d));
    EXPECT_EQ(d, 6.0);
    EXPECT_FALSE(p->get_string(text, sizeof text));  // past the last parameter
    EXPECT_FALSE(p->set_to(7));
    // Returns to the type number, so that its three characters and the terminating zero can be
    // tried against sizes 3 and 4.
    p->init();
    EXPECT_FALSE(p->get_string(text, 3));  // "110" needs 4 bytes
    EXPECT_TRUE(p->get_string(text, 4));
    EXPECT_FALSE(p->get_string(text, 0));
}

TEST(ParBuf, OtherDelimitersOfTheFile) {
    std::vector<std::string> params = vandu_test::defaultGlobalParams();
    // The first two global parameters declare the parameter and the record delimiter, each as a
    // Hollerith string of one character. The text given to `add` must use the same parameter
    // delimiter.
    params[0] = "1H/";
    params[1] = "1H#";
    IgesComposer c;
    c.setGlobalParams(params);
    int de = c.add(110, "1./2./3./4./5./6.");
    File f(c);
    int ok = 0;
    auto p = f.parameters(de, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(p->GetParameterCount(), 6);
    ASSERT_FALSE(p->text().empty());
    EXPECT_EQ(p->text().back(), '/');
    EXPECT_EQ(p->get_double(6), 6.0);
}

// A blank or a digit as parameter delimiter: the look for a string's count,
// which passes blanks and digits, must not pass the delimiter of an empty
// parameter with them.
TEST(ParBuf, BlankOrDigitDelimitersAroundAnEmptyParameter) {
    for (const char pd : {' ', '7'}) {
        SCOPED_TRACE(std::string("delimiter '") + pd + "'");
        std::vector<std::string> params = vandu_test::defaultGlobalParams();
        params[0] = std::string("1H") + pd;
        params[1] = "1H#";
        IgesComposer c;
        c.setGlobalParams(params);
        const std::string d(1, pd);
        // The leading delimiter directly follows the one after the type number, which leaves
        // parameter 1 empty. The values 2 to 6 contain no 7, so the digit delimiter cannot be
        // confused with data.
        int de = c.add(110, d + "2." + d + "3." + d + "4." + d + "5." + d + "6.");
        File f(c);
        int ok = 0;
        auto p = f.parameters(de, ok);
        ASSERT_EQ(ok, 1);
        EXPECT_EQ(p->GetParameterCount(), 6);
        double value = -1.0;
        EXPECT_TRUE(p->get_double(1, &value));
        EXPECT_EQ(value, 0.0);
        EXPECT_EQ(p->get_double(2), 2.0);
        EXPECT_EQ(p->get_double(6), 6.0);
    }
}

}  // namespace

namespace {

// A subfigure definition (DE 3) of one line (DE 1) whose 70-character name is
// cut after column 64 with blanks in columns 63 and 64.
std::string definitionWithBlanksAtTheLineEnd(std::string& name) {
    // "308,0,70H" fills 9 columns and the 53 letters run to column 62, so the two blanks close the
    // line and the 15 `t` start the next one. `name` is set for the caller to compare with.
    name = std::string(53, 'n') + "  " + std::string(15, 't');
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
    c.add(308, "0," + hollerith(name) + ",1," + std::to_string(line));
    return c.build();
}

TEST(ParBuf, AStringAcrossALineEndKeepsTheBlanksBeforeIt) {
    std::string name;
    const std::string bytes = definitionWithBlanksAtTheLineEnd(name);
    // The cut the fixture is about: data up to column 64, blanks in 63-64.
    const size_t firstPD = bytes.find("308,0,70H");
    ASSERT_NE(firstPD, std::string::npos);
    // These are columns 61 to 65: two letters, the two blanks of the name, and column 65, which
    // lies outside the data.
    EXPECT_EQ(bytes.substr(firstPD + 60, 5), "nn   ");
    File f(bytes);
    int ok = 0;
    auto p = f.parameters(3, ok);
    ASSERT_EQ(ok, 1);
    std::unique_ptr<char[]> text(p->get_hollerinth_string(2));
    EXPECT_EQ(std::string(text.get()), name);
    // If the two blanks were dropped, the count of 70 would swallow the ",1" after the name, and
    // the parameters behind it would no longer be found at 3 and 4.
    EXPECT_EQ(p->get_int(3), 1);
    EXPECT_EQ(p->get_int(4), 1);
    EXPECT_EQ(p->GetParameterCount(), 4);
}

TEST(ParBuf, AStringAcrossLinesWithFlagOneGetsNoComma) {
    std::string name;
    File f(definitionWithBlanksAtTheLineEnd(name));
    int ok = 0;
    // Flag 1 otherwise adds a comma to a line that ends without a delimiter. Here it would become
    // character 56 of the name and push the last `t` out of the counted 70.
    auto p = f.parameters(3, ok, 1);
    ASSERT_EQ(ok, 1);
    std::unique_ptr<char[]> text(p->get_hollerinth_string(2));
    EXPECT_EQ(std::string(text.get()), name);
}

}  // namespace
