// The general note 212 and its text strings: the layout of the strings,
// counts the record does not hold, Hollerith texts of any length and with
// delimiters, the default string, copies, the root flag, bad entries.
#include <gtest/gtest.h>

#include <string>

#include "support/entity_records.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_generalnote_212.h"
#include "vandu_engine/iges_options.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::hollerith;
using vandu_test::IgesComposer;

namespace {

// The eleven parameters of one string after NC, then its text.
std::string stringParams(int nc, double width, int font, double x, const std::string& text) {
    // The fixed values are box height 2.5, slant 0.1, rotation 0.2, mirror flag 1, rotate flag 0,
    // and 4 and 5 for y and z of the start point. nc is written as given and need not match the
    // text, which lets a test state a wrong count.
    return std::to_string(nc) + "," + std::to_string(width) + ",2.5," + std::to_string(font) + ",0.1,0.2,1,0," +
           std::to_string(x) + ",4.,5.," + hollerith(text);
}

// The default string has a null text, not an empty one, so callers must test getText before using
// it. Its font code is 1 and its start point is unset, which tells it from a string read past the
// end of a record, where these are 0.
void expectDefaultString(const iges_generaltext& t) {
    EXPECT_EQ(t.getNumChars(), 0);
    EXPECT_EQ(t.getFontCode(), 1);
    EXPECT_EQ(t.getText(), nullptr);
    EXPECT_EQ(t.getBoxWidth(), 0.0);
    EXPECT_EQ(t.getStartPoint().x(), iges_genpoint::Unset);
    EXPECT_EQ(t.getStartPoint().z(), iges_genpoint::Unset);
}

TEST(GeneralNote212, TwoStringsTheSecondFromParameters14To25) {
    IgesComposer c;
    // Parameter 1 is the number of strings and each string takes twelve, so the first fills 2 to
    // 13 and the second 14 to 25. The two differ in width, font, x and text, so a wrong offset
    // would show.
    const int de = c.add(212, "2," + stringParams(5, 1.5, 1, 3.0, "FIRST") + "," + stringParams(6, 7.5, 17, 9.0, "SECOND"));
    ComposedFile f(c);
    iges_generalnote_212 note(de, f.scan);
    ASSERT_TRUE(note.checkValidity());
    EXPECT_EQ(note.stringCount, 2);
    ASSERT_EQ(note.textStrings.Count(), 2);
    const iges_generaltext second = note.getTextString(1);
    EXPECT_STREQ(second.getText(), "SECOND");
    EXPECT_EQ(second.getNumChars(), 6);
    EXPECT_EQ(second.getBoxWidth(), 7.5);
    EXPECT_EQ(second.getBoxHeight(), 2.5);
    EXPECT_EQ(second.getFontCode(), 17);
    EXPECT_EQ(second.getSlantAngle(), 0.1);
    EXPECT_EQ(second.getRotationAngle(), 0.2);
    EXPECT_EQ(second.getMirrorFlag(), 1);
    EXPECT_EQ(second.getRotateFlag(), 0);
    EXPECT_EQ(second.getStartPoint().x(), 9.0);
    EXPECT_EQ(second.getStartPoint().y(), 4.0);
    EXPECT_EQ(second.getStartPoint().z(), 5.0);
    // The index operator counts from 0, just as getTextString does.
    EXPECT_STREQ(note[0].getText(), "FIRST");
    EXPECT_EQ(vandu_test::readFlag(f.scan, de), 1);
}

TEST(GeneralNote212, TheCharacterCountIsTheLengthOfTheText) {
    IgesComposer c;
    // The record claims 10 characters, but the text is 3HABC; the length of the text wins over the
    // claim.
    const int de = c.add(212, "1," + stringParams(10, 1.0, 1, 0.0, "ABC"));
    ComposedFile f(c);
    iges_generalnote_212 note(de, f.scan);
    EXPECT_EQ(note.getTextString(0).getNumChars(), 3);
    EXPECT_STREQ(note.getTextString(0).getText(), "ABC");
}

TEST(GeneralNote212, StringsBeyondTheRecordReadAsZerosAndUnknown) {
    IgesComposer c;
    // Two strings end at parameter 25, so the third would begin at 26, where the record holds
    // nothing. It still counts as a string: its numbers read as 0 and its missing text becomes the
    // seven characters of "Unknown".
    const int de = c.add(212, "3," + stringParams(1, 1.0, 2, 1.0, "A") + "," + stringParams(1, 1.0, 2, 1.0, "B"));
    ComposedFile f(c);
    iges_generalnote_212 note(de, f.scan);
    ASSERT_EQ(note.textStrings.Count(), 3);
    const iges_generaltext third = note.getTextString(2);
    EXPECT_EQ(third.getBoxWidth(), 0.0);
    EXPECT_EQ(third.getBoxHeight(), 0.0);
    EXPECT_EQ(third.getFontCode(), 0);
    EXPECT_EQ(third.getMirrorFlag(), 0);
    EXPECT_EQ(third.getStartPoint().x(), 0.0);
    EXPECT_EQ(third.getStartPoint().y(), 0.0);
    EXPECT_EQ(third.getStartPoint().z(), 0.0);
    EXPECT_STREQ(third.getText(), "Unknown");
    EXPECT_EQ(third.getNumChars(), 7);
}

TEST(GeneralNote212, CountsFromTheFileAreBoundedByTheRecord) {
    // A huge count reads no more strings than the record could begin; a
    // negative one reads none.
    struct Case {
        const char* ns;
        int held;
    };
    // One string and the count make 13 parameters. A second string could begin right after them,
    // so a count of 2000000000 is cut to 2.
    const Case cases[] = {{"2000000000", 2}, {"-5", 0}, {"0", 0}};
    for (const Case& k : cases) {
        IgesComposer c;
        const int de = c.add(212, std::string(k.ns) + "," + stringParams(1, 1.0, 2, 1.0, "A"));
        ComposedFile f(c);
        iges_generalnote_212 note(de, f.scan);
        EXPECT_TRUE(note.checkValidity()) << k.ns;
        // stringCount keeps the number from the file, even a negative one, while textStrings holds
        // what was really read. Loops over the strings must therefore go by textStrings.Count().
        EXPECT_EQ(note.stringCount, std::atoi(k.ns)) << k.ns;
        EXPECT_EQ(note.textStrings.Count(), k.held) << k.ns;
        expectDefaultString(note.getTextString(k.held));
    }
}

TEST(GeneralNote212, OutsideTheStringsTheDefaultString) {
    IgesComposer c;
    const int none = c.add(212, "0");
    const int one = c.add(212, "1," + stringParams(1, 1.0, 2, 1.0, "A"));
    ComposedFile f(c);
    iges_generalnote_212 empty(none, f.scan);
    expectDefaultString(empty.getTextString(0));
    iges_generalnote_212 note(one, f.scan);
    // An index that is negative, equal to the count or far beyond it gives the default string, not
    // an error or a neighbouring string.
    for (int index : {-1, -1000, 1, 7}) expectDefaultString(note.getTextString(index));
}

TEST(GeneralNote212, ATextOfAnyLengthIsReadWhole) {
    std::string text;
    // 600 characters cannot fit on one line of the file, so the text has to be joined across many
    // parameter lines. The repeating alphabet would reveal a piece lost or swapped at a line
    // break.
    for (int i = 0; i < 600; ++i) text += static_cast<char>('A' + i % 26);
    IgesComposer c;
    const int de = c.add(212, "2," + stringParams(600, 1.0, 1, 0.0, text) + "," + stringParams(1, 2.0, 1, 0.0, "Z"));
    ComposedFile f(c);
    iges_generalnote_212 note(de, f.scan);
    EXPECT_EQ(note.getTextString(0).getNumChars(), 600);
    EXPECT_EQ(std::string(note.getTextString(0).getText()), text);
    // The short second string proves that reading resumes at the right place after the long text.
    EXPECT_STREQ(note.getTextString(1).getText(), "Z");
}

TEST(GeneralNote212, DelimitersInsideATextDoNotShiftTheNextString) {
    IgesComposer c;
    const int de =
        c.add(212, "2," + stringParams(5, 1.0, 1, 0.0, "A,B;C") + "," + stringParams(2, 8.0, 3, 6.0, "OK"));
    ComposedFile f(c);
    iges_generalnote_212 note(de, f.scan);
    // The text is stored as 5HA,B;C, and the 5 says how many characters belong to it, so the comma
    // and semicolon are not taken as delimiters. Splitting at that comma would push each value of
    // the second string one place along.
    EXPECT_STREQ(note.getTextString(0).getText(), "A,B;C");
    const iges_generaltext second = note.getTextString(1);
    EXPECT_STREQ(second.getText(), "OK");
    EXPECT_EQ(second.getBoxWidth(), 8.0);
    EXPECT_EQ(second.getFontCode(), 3);
    EXPECT_EQ(second.getStartPoint().x(), 6.0);
}

TEST(GeneralNote212, ATextThatIsNoHollerithStringIsUnknown) {
    IgesComposer c;
    // The three texts are ABC, which has no character count and H before it, an empty parameter,
    // and 200HSHORT, which claims 200 characters where only five follow.
    const int de = c.add(212, "3,1,1.,1.,1,0.,0.,0,0,0.,0.,0.,ABC,1,1.,1.,1,0.,0.,0,0,0.,0.,0.,,"
                              "1,1.,1.,1,0.,0.,0,0,0.,0.,0.,200HSHORT");
    ComposedFile f(c);
    iges_generalnote_212 note(de, f.scan);
    EXPECT_STREQ(note.getTextString(0).getText(), "Unknown");
    EXPECT_STREQ(note.getTextString(1).getText(), "Unknown");
    // A count past the record takes what the record holds.
    EXPECT_STREQ(note.getTextString(2).getText(), "SHORT");
}

TEST(GeneralNote212, TextStringsCopiedCompareUnequal) {
    iges_generaltext a(1.0, 2.0, 1, 0.0, 0.0, 0, 0, iges_genpoint3(1, 2, 3), "TEXT");
    EXPECT_EQ(a.getNumChars(), 4);
    iges_generaltext b(a), c(a);
    // Two copies with the same values are unequal, while an object equals itself, so == cannot be
    // used to search for a string by its content.
    EXPECT_FALSE(b == c);
    EXPECT_TRUE(b == b);
    // Here the pointers are compared, not the characters: the copy must own its own text buffer,
    // or changing or destroying one object would affect the other.
    EXPECT_NE(b.getText(), a.getText());
    EXPECT_STREQ(b.getText(), "TEXT");
    iges_generaltext d;
    d = a;
    EXPECT_STREQ(d.getText(), "TEXT");
    EXPECT_EQ(d.getStartPoint().z(), 3.0);
    d = iges_generaltext();
    EXPECT_EQ(d.getText(), nullptr);
    // Self-assignment must not lose the values. By now d is a default string, so font code 1 is
    // what has to survive.
    d = d;
    EXPECT_EQ(d.getFontCode(), 1);
}

TEST(GeneralNote212, AnIndependentNoteIsARootWhateverItsUse) {
    struct Case {
        const char* status;
        int root;
    };
    // The status number is four fields of two digits. Only the second field, the subordinate
    // switch, decides here: 00 makes the note a root and 01 does not, while the third field, the
    // use, may be 00 or 01.
    const Case cases[] = {{"00000100", 1}, {"00000000", 1}, {"00010100", 0}};
    for (const Case& k : cases) {
        IgesComposer c;
        const int de = c.add(212, "0", 0, k.status);
        ComposedFile f(c);
        iges_options::ir_read_Dimension = 0;
        iges_generalnote_212 note(de, f.scan);
        EXPECT_TRUE(note.checkValidity()) << k.status;
        EXPECT_EQ(note.isa_root(), k.root) << k.status;
    }
}

TEST(GeneralNote212, UnreadableParameterDataGivesANoteWithoutStrings) {
    IgesComposer c;
    ComposedEntity e;
    e.type = 212;
    e.rawRecord = true;
    // The string in this record is complete, but without the closing delimiter none of it is used.
    // The note still counts as valid, so validity does not promise any strings.
    e.params = "212,1,1,1.,1.,1,0.,0.,0,0,0.,0.,0.,1HA";  // no record delimiter
    const int de = c.addEntity(e);
    ComposedFile f(c);
    iges_generalnote_212 note(de, f.scan);
    EXPECT_TRUE(note.checkValidity());
    EXPECT_EQ(note.stringCount, 0);
    EXPECT_EQ(note.textStrings.Count(), 0);
}

TEST(GeneralNote212, OnlyA212EntryMakesANote) {
    IgesComposer c;
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.");
    const int de = c.add(212, "0");
    ComposedFile f(c);
    EXPECT_TRUE(new_iges_generalnote_212(de, f.scan));
    // These are an entry of another type, the second line of the note's own two-line entry, zero,
    // a negated pointer and a number past the end of the file.
    for (int pointer : {line, de + 1, 0, -de, 999})
        EXPECT_FALSE(new_iges_generalnote_212(pointer, f.scan)) << pointer;
    // Calling the constructor directly skips the refusal of new_iges_generalnote_212, so the
    // object exists and only checkValidity tells that it is unusable.
    iges_generalnote_212 wrong(line, f.scan);
    EXPECT_FALSE(wrong.checkValidity());
    EXPECT_EQ(vandu_test::readFlag(f.scan, line), 0);
}

TEST(GeneralNote212, ApplyComposesTheTransformAndLeavesTheValues) {
    IgesComposer c;
    const int de = c.add(212, "1," + stringParams(1, 1.0, 2, 3.0, "A"));
    ComposedFile f(c);
    iges_generalnote_212 note(de, f.scan);
    const double rows[3][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 x(rows);
    note.apply(x);
    ASSERT_TRUE(note.get_xform());
    EXPECT_EQ(note.get_xform()->getElement(0, 3), 5.0);
    // The shift is kept in the note's transform and not added to the start point. Code that needs
    // the placed position must combine them itself: 3 + 5 = 8.
    EXPECT_EQ(note.getTextString(0).getStartPoint().x(), 3.0);
    EXPECT_EQ(note.write_to_iges_file(nullptr, nullptr), 1);
}

}  // namespace
