// The annotation records a host receives: defaults, wide text, deep copies
// without transform and colour records, identity comparison, assignment.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "vandu/iges_annotation_records.h"

namespace {

// Checks by assertion how the IGES annotation records behave when built by default or from values,
// copied, assigned and compared. The helpers supply sample records: a common part, heap-built
// leaders and notes to hand to dimensions, and notes with a chosen number of texts. The tests
// climb from the common part through colour, transform, leader, witness line and text records to
// the dimensions that own such parts. Wide text is compared by content, with null turned into a
// visible marker, while comparing raw pointers shows whether a copy has its own storage. Each test
// builds its own records, so their order does not matter.
std::wstring text(const wchar_t* w) { return w ? std::wstring(w) : std::wstring(L"<null>"); }

// The arguments run type, form, directory entry, level, blank, subordinate and use status, label,
// colour, line font, line weight. Two calls with the same label give records that differ only in
// where the label is stored.
KIVOIGES_EntInfo base(const char* label) { return KIVOIGES_EntInfo(212, 1, 7, 3, 1, 0, 1, label, 4, 2, 5); }

// The head value goes into both arrow head coordinates, so a test can tell two leaders apart by
// reading one of them back. The tests hand the result to a dimension and do not delete it
// themselves.
KIVOIGES_LeaderEnt* leader(double head) {
    // One tail point, x 1 and y 2, which makes the array size 2 for one segment. The array ends
    // with this call, so the record must copy it.
    const double coords[] = {1.0, 2.0};
    return new KIVOIGES_LeaderEnt(214, 1, 9, 0, 0, 1, 1, nullptr, 0, 1, 1, 1, 2.0, 1.0, 0.5, head, head, 2, coords);
}

KIVOIGES_GeneralNoteEnt* note(const char* what) {
    // The leading 0 is the character count, which the record replaces with the length of its text:
    // "12.5" gives 4.
    KIVOIGES_GeneralText strings[] = {KIVOIGES_GeneralText(0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, what)};
    return new KIVOIGES_GeneralNoteEnt(212, 0, 11, 0, 0, 1, 1, nullptr, 0, 1, 1, 1, 1, strings);
}

TEST(AnnotationRecords, BaseDefaultsAndValues) {
    KIVOIGES_EntInfo none;
    EXPECT_EQ(none.getEntityId(), 0);
    EXPECT_EQ(none.getFormId(), 0);
    EXPECT_EQ(none.getDirectoryEntry(), 0);
    EXPECT_EQ(none.getLevel(), 0);
    EXPECT_EQ(none.getBlankStatus(), 0);
    EXPECT_EQ(none.getSubordEntStatus(), 0);
    EXPECT_EQ(none.getEntityUseFlag(), 0);
    EXPECT_EQ(none.getEntityLabel(), nullptr);
    EXPECT_EQ(none.getColorNumber(), 0);
    EXPECT_EQ(none.getLineFont(), 0);
    EXPECT_EQ(none.getLineWeight(), 0);
    // The transform and colour records are not constructor arguments. They start null and are set
    // through these public pointers.
    EXPECT_EQ(none.transformEnt, nullptr);
    EXPECT_EQ(none.colorInfo, nullptr);

    KIVOIGES_EntInfo r = base("NOTE1");
    EXPECT_EQ(r.getEntityId(), 212);
    EXPECT_EQ(r.getFormId(), 1);
    EXPECT_EQ(r.getDirectoryEntry(), 7);
    EXPECT_EQ(r.getLevel(), 3);
    EXPECT_EQ(r.getBlankStatus(), 1);
    EXPECT_EQ(r.getSubordEntStatus(), 0);
    EXPECT_EQ(r.getEntityUseFlag(), 1);
    EXPECT_EQ(text(r.getEntityLabel()), L"NOTE1");
    EXPECT_EQ(r.getColorNumber(), 4);
    EXPECT_EQ(r.getLineFont(), 2);
    EXPECT_EQ(r.getLineWeight(), 5);
}

TEST(AnnotationRecords, LabelsConvertedAndCopied) {
    struct Case {
        const char* label;
        const wchar_t* expected;  // null: no label
    };
    // Null and empty labels both end as a null pointer, so a reader has one test for "no label".
    // Text records treat the empty string differently.
    const Case cases[] = {{nullptr, nullptr}, {"", nullptr}, {"A", L"A"}, {"LABEL 12", L"LABEL 12"}};
    for (const Case& c : cases) {
        KIVOIGES_EntInfo r = base(c.label);
        KIVOIGES_EntInfo copy(r);
        if (!c.expected) {
            EXPECT_EQ(r.getEntityLabel(), nullptr);
            EXPECT_EQ(copy.getEntityLabel(), nullptr);
            continue;
        }
        ASSERT_NE(r.getEntityLabel(), nullptr);
        EXPECT_EQ(text(r.getEntityLabel()), c.expected);
        // The array must end right after the text: for "LABEL 12" the element at index 8 is the
        // terminating zero.
        EXPECT_EQ(r.getEntityLabel()[std::wcslen(c.expected)], 0);
        EXPECT_EQ(text(copy.getEntityLabel()), c.expected);
        // Equal text at a different address: the copy has its own array and does not depend on the
        // life of the first record.
        EXPECT_NE(copy.getEntityLabel(), r.getEntityLabel());
    }
}

TEST(AnnotationRecords, CopiesCarryNoTransformAndNoColourAndAssignmentKeepsTheTargets) {
    KIVOIGES_EntInfo source = base("S");
    // Both pointers are filled so that the null results below come from the copying and not from
    // an empty source.
    source.transformEnt = new KIVOIGES_TransformEnt();
    const double rgb[] = {10.0, 20.0, 30.0};
    source.colorInfo = new KIVOIGES_ColorInfo(rgb, "RED");
    // The copy constructor takes neither the pointers nor clones of them. Code that needs colour
    // or transform on a copy has to attach them again.
    KIVOIGES_EntInfo copy(source);
    EXPECT_EQ(copy.transformEnt, nullptr);
    EXPECT_EQ(copy.colorInfo, nullptr);

    KIVOIGES_EntInfo target(214, 0, 1, 0, 0, 0, 0, "T", 0, 0, 0);
    // The address is kept so that the check after the assignment can tell the target's own
    // transform from the source's or a clone.
    KIVOIGES_TransformEnt* ownTransform = new KIVOIGES_TransformEnt();
    target.transformEnt = ownTransform;
    // Assignment replaces the numbers and the label, here 214 by 212 and "T" by "S", but leaves
    // the transform and colour pointers of the target as they were.
    target = source;
    EXPECT_EQ(target.transformEnt, ownTransform);
    EXPECT_EQ(target.colorInfo, nullptr);
    EXPECT_EQ(target.getEntityId(), 212);
    EXPECT_EQ(text(target.getEntityLabel()), L"S");
    EXPECT_NE(target.getEntityLabel(), source.getEntityLabel());
}

TEST(AnnotationRecords, EqualityIsByNumbersAndLabelIdentity) {
    // The same numbers and the same label text, but each record converts the label into an array
    // of its own.
    KIVOIGES_EntInfo a = base("X"), b = base("X");
    EXPECT_FALSE(a == b);  // two label arrays
    EXPECT_TRUE(a == a);
    // With no labels both pointers are null, so only the numbers are left to decide.
    KIVOIGES_EntInfo c = base(nullptr), d = base(nullptr);
    EXPECT_TRUE(c == d);
    // The same as base(nullptr) but for the line weight, 6 instead of 5; one differing number is
    // enough for inequality.
    KIVOIGES_EntInfo e(212, 1, 7, 3, 1, 0, 1, nullptr, 4, 2, 6);
    EXPECT_FALSE(c == e);
    // An assignment between two that compare equal changes nothing.
    c.transformEnt = new KIVOIGES_TransformEnt();
    d = c;
    EXPECT_EQ(d.transformEnt, nullptr);
}

TEST(AnnotationRecords, ColourRecord) {
    KIVOIGES_ColorInfo none;
    // A default colour holds -1 in all three components, so it cannot be mistaken for black, which
    // would be three zeros.
    for (double v : none.colorComponents) EXPECT_EQ(v, -1.0);
    EXPECT_EQ(none.colorName, nullptr);
    const double rgb[] = {10.0, 20.0, 30.0};
    KIVOIGES_ColorInfo named(rgb, "Gelb");
    EXPECT_EQ(named.colorComponents[0], 10.0);
    EXPECT_EQ(named.colorComponents[1], 20.0);
    EXPECT_EQ(named.colorComponents[2], 30.0);
    EXPECT_EQ(text(named.colorName), L"Gelb");
    KIVOIGES_ColorInfo copy(named);
    EXPECT_EQ(text(copy.colorName), L"Gelb");
    EXPECT_NE(copy.colorName, named.colorName);
    // An empty name becomes null, as with labels, and leaving out the name argument gives the same
    // result.
    EXPECT_EQ(KIVOIGES_ColorInfo(rgb, "").colorName, nullptr);
    EXPECT_EQ(KIVOIGES_ColorInfo(rgb).colorName, nullptr);
}

TEST(AnnotationRecords, TransformRecord) {
    // The default matrix is not the identity: all elements are zero except the last one, (3, 3),
    // which is 1.
    KIVOIGES_TransformEnt none;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(none.getElement(r, c), r == 3 && c == 3 ? 1.0 : 0.0) << r << c;
    EXPECT_EQ(none.transformForm, -1);

    // Each cell gets its own value, 10 * row + column + 1, so a swapped row or column shows up:
    // (1, 2) holds 13 and (2, 1) holds 22.
    double rows[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) rows[r][c] = 10.0 * r + c + 1.0;
    KIVOIGES_TransformEnt t(rows);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t.getElement(r, c), rows[r][c]);
    // The fourth input row, 31 to 34, is not taken over. The constructor keeps the first three
    // rows and sets the last to 0, 0, 0, 1.
    EXPECT_EQ(t.getElement(3, 0), 0.0);
    EXPECT_EQ(t.getElement(3, 1), 0.0);
    EXPECT_EQ(t.getElement(3, 2), 0.0);
    EXPECT_EQ(t.getElement(3, 3), 1.0);
    EXPECT_EQ(t.transformForm, -1);
    // Unlike the constructor, setElement does reach the last row. The 5 stored here is what the
    // copy and the assignment below must not carry over.
    t.setElement(3, 0, 5.0);
    EXPECT_EQ(t.getElement(3, 0), 5.0);

    t.transformForm = 1;
    // Copying takes the form number and the first three rows, while the last row starts again at
    // 0, 0, 0, 1, so the 5 is gone.
    KIVOIGES_TransformEnt copy(t);
    EXPECT_EQ(copy.transformForm, 1);
    EXPECT_EQ(copy.getElement(3, 0), 0.0);
    EXPECT_EQ(copy.getElement(2, 3), rows[2][3]);

    KIVOIGES_TransformEnt target;
    // The target's form differs from both the default -1 and the source's 1, so the check below
    // shows which value survives.
    target.transformForm = 0;
    // Assignment differs from copying here: the matrix rows come over, but the form number of the
    // target stays 0.
    target = t;
    EXPECT_EQ(target.transformForm, 0);
    EXPECT_EQ(target.getElement(1, 2), rows[1][2]);
    EXPECT_EQ(target.getElement(3, 0), 0.0);
}

TEST(AnnotationRecords, LeaderRecord) {
    KIVOIGES_LeaderEnt none;
    EXPECT_EQ(none.getNumSeg(), -1);
    EXPECT_EQ(none.getArraySize(), -1);
    EXPECT_EQ(none.getTailCoordinatePairList(), nullptr);
    EXPECT_EQ(none.getArrowHeight(), -1.0);
    EXPECT_EQ(none.getArrowWidth(), -1.0);
    EXPECT_EQ(none.getZdepth(), -1.0);
    EXPECT_EQ(none.getArrowHdXcoord(), -1.0);
    EXPECT_EQ(none.getArrowHdYcoord(), -1.0);
    // Copying a record without a list must cope with the size -1: the copy keeps -1 and a null
    // pointer.
    KIVOIGES_LeaderEnt noneCopy(none);
    EXPECT_EQ(noneCopy.getNumSeg(), -1);
    EXPECT_EQ(noneCopy.getArraySize(), -1);
    EXPECT_EQ(noneCopy.getTailCoordinatePairList(), nullptr);

    double coords[] = {1, 2, 3, 4, 5, 6};
    // Three segments with one x, y pair each make the array size 6. The 7 and 8 before it are the
    // arrow head.
    KIVOIGES_LeaderEnt l(214, 1, 3, 0, 0, 1, 1, "L", 0, 1, 1, 3, 2.0, 1.0, 0.5, 7.0, 8.0, 6, coords);
    // Changing the caller's array after construction shows that the record holds its own copy,
    // since element 0 still reads 1.
    coords[0] = 99.0;
    ASSERT_NE(l.getTailCoordinatePairList(), nullptr);
    EXPECT_EQ(l.getTailCoordinatePairList()[0], 1.0);
    EXPECT_EQ(l.getTailCoordinatePairList()[5], 6.0);
    EXPECT_EQ(l.getNumSeg(), 3);
    EXPECT_EQ(l.getArrowHdXcoord(), 7.0);
    EXPECT_EQ(l.getArrowHdYcoord(), 8.0);

    KIVOIGES_LeaderEnt copy(l);
    EXPECT_NE(copy.getTailCoordinatePairList(), l.getTailCoordinatePairList());
    EXPECT_EQ(copy.getTailCoordinatePairList()[4], 5.0);
    // A copy is never equal to a leader that has a list, because the two lists are separate
    // arrays. Equal contents do not count.
    EXPECT_FALSE(copy == l);
    EXPECT_TRUE(l == l);

    KIVOIGES_LeaderEnt target;
    // The target goes from no list to six numbers and then back to none, so both directions of
    // replacing the list are covered.
    target = l;
    EXPECT_EQ(target.getArraySize(), 6);
    EXPECT_EQ(target.getTailCoordinatePairList()[1], 2.0);
    // Assigning an empty record must clear the old list as well as the size; otherwise the pointer
    // and the size would disagree.
    target = none;
    EXPECT_EQ(target.getTailCoordinatePairList(), nullptr);
    EXPECT_EQ(target.getArraySize(), -1);
}

TEST(AnnotationRecords, ArraySizesOfZeroOrLessHoldNoList) {
    const double coords[] = {1, 2};
    // Zero, the default -1 and a large negative number. If a negative size were used as an
    // unsigned count, it would ask for a huge block.
    for (int size : {0, -1, -1000000}) {
        KIVOIGES_LeaderEnt l(214, 1, 3, 0, 0, 1, 1, nullptr, 0, 1, 1, 1, 0, 0, 0, 0, 0, size, coords);
        // The size is reported as it was given, even though no list is held. Callers must check
        // the pointer, or that the size is above zero, before reading.
        EXPECT_EQ(l.getArraySize(), size);
        EXPECT_EQ(l.getTailCoordinatePairList(), nullptr);
        KIVOIGES_WitnessLineEnt w(106, 40, 3, 0, 0, 1, 1, nullptr, 0, 1, 1, 1, 0.0, size, coords);
        EXPECT_EQ(w.getArraySize(), size);
        EXPECT_EQ(w.getcoordList(), nullptr);
        const KIVOIGES_GeneralText texts[] = {KIVOIGES_GeneralText()};
        KIVOIGES_GeneralNoteEnt n(212, 0, 3, 0, 0, 1, 1, nullptr, 0, 1, 1, 1, size, texts);
        EXPECT_EQ(n.getArraySize(), size);
        // Index 0 is already out of range here, so a default text comes back, not the element that
        // was passed in.
        EXPECT_EQ(n.getText(0).getText(), nullptr);
        KIVOIGES_GeneralNoteEnt copy(n);
        EXPECT_EQ(copy.getArraySize(), size);
    }
}

TEST(AnnotationRecords, WitnessLineRecord) {
    KIVOIGES_WitnessLineEnt none;
    EXPECT_EQ(none.getIntepretationFlag(), -1);
    EXPECT_EQ(none.getZdisplacement(), -1.0);
    EXPECT_EQ(none.getArraySize(), -1);
    EXPECT_EQ(none.getcoordList(), nullptr);
    double coords[] = {0, 0, 1, 1};
    KIVOIGES_WitnessLineEnt w(106, 40, 5, 0, 0, 1, 1, nullptr, 0, 1, 1, 1, 2.5, 4, coords);
    // The last coordinate is changed from 1 to 7 before the copy is made, so reading 1 proves that
    // the first record had its own array.
    coords[3] = 7.0;
    KIVOIGES_WitnessLineEnt copy(w);
    EXPECT_EQ(copy.getIntepretationFlag(), 1);
    EXPECT_EQ(copy.getZdisplacement(), 2.5);
    EXPECT_EQ(copy.getcoordList()[3], 1.0);
    EXPECT_NE(copy.getcoordList(), w.getcoordList());
}

TEST(AnnotationRecords, TextRecordCountIsTheLengthOfItsText) {
    KIVOIGES_GeneralText none;
    EXPECT_EQ(none.getNumChar(), 0);
    EXPECT_EQ(none.getFontCode(), 1);
    EXPECT_EQ(none.getText(), nullptr);

    struct Case {
        const char* text;
        int count;
        const wchar_t* expected;
    };
    // An empty text stays an empty string with count 0, and only a null argument gives null.
    // Labels and colour names turn both into null.
    const Case cases[] = {{"AB", 2, L"AB"}, {nullptr, 0, nullptr}, {"", 0, L""}};
    for (const Case& c : cases) {
        // The count passed is 5 in each case and fits none of the texts; the record reports 2, 0
        // and 0, taken from the text itself.
        KIVOIGES_GeneralText t(5, 1.5, 2.5, 3, 0.1, 0.2, 1, 0, 4.0, 5.0, 6.0, c.text);
        EXPECT_EQ(t.getNumChar(), c.count);
        if (c.expected) {
            ASSERT_NE(t.getText(), nullptr);
            EXPECT_EQ(text(t.getText()), c.expected);
        } else {
            EXPECT_EQ(t.getText(), nullptr);
        }
        EXPECT_EQ(t.getBoxWidth(), 1.5);
        EXPECT_EQ(t.getBoxHeight(), 2.5);
        EXPECT_EQ(t.getFontCode(), 3);
        EXPECT_EQ(t.getSlantAngle(), 0.1);
        EXPECT_EQ(t.getRotAngle(), 0.2);
        EXPECT_EQ(t.getMirrorFlag(), 1);
        EXPECT_EQ(t.getIntTextFlag(), 0);
        EXPECT_EQ(t.getStartX(), 4.0);
        EXPECT_EQ(t.getStartY(), 5.0);
        EXPECT_EQ(t.getZdepth(), 6.0);
    }
    KIVOIGES_GeneralText a(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, "ABC");
    KIVOIGES_GeneralText b(a);
    // The numbers and characters match, but each record owns its text array, so the two are
    // unequal.
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == a);
    EXPECT_EQ(b.getNumChar(), 3);
    KIVOIGES_GeneralText c;
    c = a;
    EXPECT_EQ(text(c.getText()), L"ABC");
    EXPECT_NE(c.getText(), a.getText());
    // Assigning a text without characters drops the old "ABC" and takes the count from 3 back to
    // 0.
    c = none;
    EXPECT_EQ(c.getText(), nullptr);
    EXPECT_EQ(c.getNumChar(), 0);
}

// Builds a note with the first n words. Both arrays have five entries, so n must lie between 0 and
// 5.
KIVOIGES_GeneralNoteEnt strings(int n) {
    KIVOIGES_GeneralText texts[5];
    const char* words[] = {"ONE", "TWO", "THREE", "FOUR", "FIVE"};
    // The box width is set to the index, which gives each string a number to recognise it by:
    // "THREE" has width 2.
    for (int i = 0; i < n; ++i) texts[i] = KIVOIGES_GeneralText(0, i, 0, 1, 0, 0, 0, 0, 0, 0, 0, words[i]);
    return KIVOIGES_GeneralNoteEnt(212, 0, 1, 0, 0, 0, 0, nullptr, 0, 1, 1, n, n, texts);
}

TEST(AnnotationRecords, NoteRecord) {
    KIVOIGES_GeneralNoteEnt none;
    EXPECT_EQ(none.getNumTextStrings(), -1);
    EXPECT_EQ(none.getArraySize(), -1);
    // Asking an empty note for a string is allowed and gives a default text, font code 1 and null
    // characters.
    KIVOIGES_GeneralText first = none.getText(0);
    EXPECT_EQ(first.getFontCode(), 1);
    EXPECT_EQ(first.getText(), nullptr);

    KIVOIGES_GeneralNoteEnt three = strings(3);
    KIVOIGES_GeneralText third = three.getText(2);
    EXPECT_EQ(text(third.getText()), L"THREE");
    EXPECT_EQ(third.getBoxWidth(), 2.0);
    // Each call of getText returns a record with its own characters, so two calls for the same
    // index give different addresses.
    EXPECT_NE(third.getText(), three.getText(2).getText());
    // For three strings the valid indexes are 0 to 2; -1 and 3 lie just outside on either side,
    // the others far outside.
    for (int index : {-1, -100, 3, 50}) {
        KIVOIGES_GeneralText outside = three.getText(index);
        EXPECT_EQ(outside.getFontCode(), 1) << index;
        EXPECT_EQ(outside.getText(), nullptr) << index;
    }

    KIVOIGES_GeneralNoteEnt again = strings(3);
    EXPECT_FALSE(three == again);
    EXPECT_TRUE(three == three);
    // Self-assignment must leave the strings alone. Releasing the old ones first would destroy the
    // very data about to be copied.
    three = three;
    EXPECT_EQ(text(three.getText(0).getText()), L"ONE");
    EXPECT_EQ(three.getArraySize(), 3);
}

TEST(AnnotationRecords, AssigningTwoStringsToFiveLeavesTwo) {
    KIVOIGES_GeneralNoteEnt five = strings(5);
    KIVOIGES_GeneralNoteEnt two = strings(2);
    five = two;  // the sanitizer checks that the other three are released
    EXPECT_EQ(five.getArraySize(), 2);
    EXPECT_EQ(five.getNumTextStrings(), 2);
    EXPECT_EQ(text(five.getText(1).getText()), L"TWO");
    // Index 2 held "THREE" before the assignment and is now past the end, so it gives a default
    // text.
    EXPECT_EQ(five.getText(2).getText(), nullptr);
    KIVOIGES_GeneralNoteEnt copy(five);
    EXPECT_EQ(text(copy.getText(0).getText()), L"ONE");
}

TEST(AnnotationRecords, DimensionDefaults) {
    KIVOIGES_AngularDimensionEnt angular;
    // The defaults differ by field: the vertex starts at 0, 0, while the radius here and the arc
    // centres below start at -1.
    EXPECT_EQ(angular.getVertexXcoord(), 0.0);
    EXPECT_EQ(angular.getVertexYcoord(), 0.0);
    EXPECT_EQ(angular.getRadius(), -1.0);
    EXPECT_EQ(angular.getGenNote(), nullptr);
    EXPECT_EQ(angular.getFirstWitness(), nullptr);
    EXPECT_EQ(angular.getSecondWitness(), nullptr);
    EXPECT_EQ(angular.getFirstLeader(), nullptr);
    EXPECT_EQ(angular.getSecondLeader(), nullptr);
    KIVOIGES_DiameterDimensionEnt diameter;
    KIVOIGES_RadiusDimensionEnt radius;
    EXPECT_EQ(diameter.getArcCenterX(), -1.0);
    EXPECT_EQ(diameter.getArcCenterY(), -1.0);
    EXPECT_EQ(radius.getArcCenterX(), -1.0);
    EXPECT_EQ(radius.getArcCenterY(), -1.0);
    EXPECT_EQ(diameter.getGenNote(), nullptr);
    EXPECT_EQ(radius.getSecondLeader(), nullptr);
    KIVOIGES_CurveDimensionEnt curve;
    EXPECT_EQ(curve.getFirstCurve(), nullptr);
    EXPECT_EQ(curve.getSecondCurve(), nullptr);
    EXPECT_EQ(curve.getGenNote(), nullptr);
    EXPECT_EQ(curve.getFirstLeader(), nullptr);
    EXPECT_EQ(curve.getSecondWitness(), nullptr);
    KIVOIGES_LinearDimensionEnt linear;
    EXPECT_EQ(linear.getGenNote(), nullptr);
    EXPECT_EQ(linear.getFirstLeader(), nullptr);
    EXPECT_EQ(linear.getSecondWitness(), nullptr);
    // An ordinate dimension has one leader and one witness line, not a first and a second of each.
    KIVOIGES_OrdinateDimensionEnt ordinate;
    EXPECT_EQ(ordinate.getLeader(), nullptr);
    EXPECT_EQ(ordinate.getWitness(), nullptr);
    KIVOIGES_PointDimensionEnt point;
    EXPECT_EQ(point.getLeader(), nullptr);
    EXPECT_EQ(point.getCurve(), nullptr);
}

TEST(AnnotationRecords, LinearDimensionCopyOwnsItsPartsAndOutlivesItsSource) {
    // The source is on the heap so that it can be deleted while its copy lives on. The two leaders
    // carry head values 1 and 2, which shows if they get swapped.
    auto* source = new KIVOIGES_LinearDimensionEnt(216, 0, 1, 0, 0, 0, 1, "D", 0, 1, 1, note("12.5"), leader(1.0),
                                                   leader(2.0), nullptr, nullptr);
    KIVOIGES_LinearDimensionEnt copy(*source);
    ASSERT_NE(copy.getGenNote(), nullptr);
    ASSERT_NE(copy.getFirstLeader(), nullptr);
    ASSERT_NE(copy.getSecondLeader(), nullptr);
    // Different addresses mean that the parts were cloned. A shared part would have two owners.
    EXPECT_NE(copy.getGenNote(), source->getGenNote());
    EXPECT_NE(copy.getFirstLeader(), source->getFirstLeader());
    EXPECT_EQ(copy.getFirstLeader()->getArrowHdXcoord(), 1.0);
    EXPECT_EQ(copy.getSecondLeader()->getArrowHdXcoord(), 2.0);
    EXPECT_EQ(copy.getFirstWitness(), nullptr);
    EXPECT_EQ(copy.getSecondWitness(), nullptr);
    EXPECT_TRUE(*source == *source);
    EXPECT_FALSE(copy == *source);
    // From here on the copy must stand alone. The reads below reach down to the note's characters
    // and the leader's coordinates, so a part shared at any depth would be freed memory.
    delete source;
    EXPECT_EQ(text(copy.getGenNote()->getText(0).getText()), L"12.5");
    EXPECT_EQ(copy.getSecondLeader()->getTailCoordinatePairList()[1], 2.0);
}

TEST(AnnotationRecords, ADimensionWithATextOrPartIsUnequalToItsCopy) {
    KIVOIGES_PointDimensionEnt bare;
    // With no label, text or part, both records hold only null pointers and equal numbers, so the
    // copy equals its source.
    EXPECT_TRUE(KIVOIGES_PointDimensionEnt(bare) == bare);
    KIVOIGES_PointDimensionEnt withText(220, 0, 1, 0, 0, 0, 1, nullptr, 0, 1, 1, nullptr, nullptr, "110,0.,0.");
    EXPECT_EQ(text(withText.getCurve()), L"110,0.,0.");
    EXPECT_FALSE(KIVOIGES_PointDimensionEnt(withText) == withText);
    // The curve text follows the rule for text records and not the one for labels: an empty string
    // is kept as an array with just its terminator.
    KIVOIGES_PointDimensionEnt emptyText(220, 0, 1, 0, 0, 0, 1, nullptr, 0, 1, 1, nullptr, nullptr, "");
    ASSERT_NE(emptyText.getCurve(), nullptr);
    EXPECT_EQ(emptyText.getCurve()[0], 0);
    KIVOIGES_RadiusDimensionEnt radius(222, 1, 1, 0, 0, 0, 1, nullptr, 0, 1, 1, 3.0, 4.0, nullptr, leader(0.0),
                                       nullptr);
    EXPECT_TRUE(radius == radius);
    // One leader is enough to make the copy unequal, since the copy holds a clone at another
    // address.
    EXPECT_FALSE(KIVOIGES_RadiusDimensionEnt(radius) == radius);
}

TEST(AnnotationRecords, AssigningADimensionWithoutANoteReleasesTheTargetsNote) {
    KIVOIGES_OrdinateDimensionEnt target(218, 0, 1, 0, 0, 0, 1, nullptr, 0, 1, 1, note("A"), leader(1.0), nullptr);
    KIVOIGES_OrdinateDimensionEnt source(218, 0, 3, 0, 0, 0, 1, nullptr, 0, 1, 1, nullptr, leader(5.0), nullptr);
    // A null part in the source also counts: the target's note goes away, and its leader with head
    // 1 is replaced by a clone of the one with head 5.
    target = source;
    EXPECT_EQ(target.getGenNote(), nullptr);
    ASSERT_NE(target.getLeader(), nullptr);
    EXPECT_NE(target.getLeader(), source.getLeader());
    EXPECT_EQ(target.getLeader()->getArrowHdXcoord(), 5.0);
    EXPECT_EQ(target.getDirectoryEntry(), 3);

    KIVOIGES_CurveDimensionEnt curveTarget(204, 0, 1, 0, 0, 0, 1, nullptr, 0, 1, 1, "A", "B", note("N"), nullptr,
                                           nullptr, nullptr, nullptr);
    KIVOIGES_CurveDimensionEnt curveSource;
    // The same rule for a default source: the note "N" and the curve texts "A" and "B" are all
    // dropped.
    curveTarget = curveSource;
    EXPECT_EQ(curveTarget.getGenNote(), nullptr);
    EXPECT_EQ(curveTarget.getFirstCurve(), nullptr);
}

TEST(AnnotationRecords, ConstructorArgumentOrders) {
    auto* w1 = new KIVOIGES_WitnessLineEnt();
    auto* w2 = new KIVOIGES_WitnessLineEnt();
    auto* l1 = leader(1.0);
    auto* l2 = leader(2.0);
    auto* n = note("N");
    // This constructor takes the witness lines before the leaders, while the curve and linear ones
    // below take the leaders first. The pointer checks catch a mix-up. They also show that a
    // constructor keeps the very pointers it is given, whereas copying clones.
    KIVOIGES_AngularDimensionEnt angular(202, 0, 1, 0, 0, 0, 1, nullptr, 0, 1, 1, 1.0, 2.0, 3.0, n, w1, w2, l1, l2);
    EXPECT_EQ(angular.getVertexXcoord(), 1.0);
    EXPECT_EQ(angular.getVertexYcoord(), 2.0);
    EXPECT_EQ(angular.getRadius(), 3.0);
    EXPECT_EQ(angular.getGenNote(), n);
    EXPECT_EQ(angular.getFirstWitness(), w1);
    EXPECT_EQ(angular.getSecondWitness(), w2);
    EXPECT_EQ(angular.getFirstLeader(), l1);
    EXPECT_EQ(angular.getSecondLeader(), l2);

    // New parts are needed for each dimension, because the previous one already holds the earlier
    // ones and a part can have just one owner.
    w1 = new KIVOIGES_WitnessLineEnt();
    w2 = new KIVOIGES_WitnessLineEnt();
    l1 = leader(1.0);
    l2 = leader(2.0);
    KIVOIGES_CurveDimensionEnt curve(204, 0, 1, 0, 0, 0, 1, nullptr, 0, 1, 1, "C1", "C2", nullptr, l1, l2, w1, w2);
    EXPECT_EQ(text(curve.getFirstCurve()), L"C1");
    EXPECT_EQ(text(curve.getSecondCurve()), L"C2");
    EXPECT_EQ(curve.getFirstLeader(), l1);
    EXPECT_EQ(curve.getSecondLeader(), l2);
    EXPECT_EQ(curve.getFirstWitness(), w1);
    EXPECT_EQ(curve.getSecondWitness(), w2);

    w1 = new KIVOIGES_WitnessLineEnt();
    w2 = new KIVOIGES_WitnessLineEnt();
    l1 = leader(1.0);
    l2 = leader(2.0);
    KIVOIGES_LinearDimensionEnt linear(216, 0, 1, 0, 0, 0, 1, nullptr, 0, 1, 1, nullptr, l1, l2, w1, w2);
    EXPECT_EQ(linear.getFirstLeader(), l1);
    EXPECT_EQ(linear.getSecondLeader(), l2);
    EXPECT_EQ(linear.getFirstWitness(), w1);
    EXPECT_EQ(linear.getSecondWitness(), w2);

    l1 = leader(1.0);
    l2 = leader(2.0);
    // The diameter dimension takes its arc centre, the note and two leaders, but no witness lines.
    KIVOIGES_DiameterDimensionEnt diameter(206, 0, 1, 0, 0, 0, 1, nullptr, 0, 1, 1, 4.0, 5.0, nullptr, l1, l2);
    EXPECT_EQ(diameter.getArcCenterX(), 4.0);
    EXPECT_EQ(diameter.getArcCenterY(), 5.0);
    EXPECT_EQ(diameter.getFirstLeader(), l1);
    EXPECT_EQ(diameter.getSecondLeader(), l2);

    l1 = leader(1.0);
    w1 = new KIVOIGES_WitnessLineEnt();
    KIVOIGES_OrdinateDimensionEnt ordinate(218, 0, 1, 0, 0, 0, 1, nullptr, 0, 1, 1, nullptr, l1, w1);
    EXPECT_EQ(ordinate.getLeader(), l1);
    EXPECT_EQ(ordinate.getWitness(), w1);
}

}  // namespace
