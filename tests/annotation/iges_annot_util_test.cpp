// The record builders on entities read from composed files: the entity
// information with its colour and transform records, leaders, witness lines,
// notes, the seven dimensions with their sub-records and curve texts, and the
// two forms of every builder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annotation/record_text.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "vandu_annotation/iges_annot_util.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_factory.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::composedEntity;
using vandu_test::hollerith;
using vandu_test::IgesComposer;

namespace {

// One segment, arrow height 2 and width 1, depth 0.5, the head at (1, 2) and a single tail point
// (5, 6). The expected texts below show them as n=1 ah=2 aw=1 zt=0.5 head=1,2 [5,6].
const char kLeader[] = "1,2.,1.,0.5,1.,2.,5.,6.";
// One text string; its Hollerith form 1HN is one character long and reads as N.
const char kNote[] = "1,1,1.,1.,1,0.,0.,0,0,0.,0.,0.,1HN";
// From (0, 0, 0) to (1, 1, 0). The curve text tests expect these characters back as spelled, so
// writing 0.0 for 0. would break them.
const char kLine[] = "0.,0.,0.,1.,1.,0.";
// Long enough for two Parameter Data lines.
const char kArc[] =
    "0.000000000000,0.000000000000,0.000000000000,10.00000000000,0.000000000000,0.000000000000,10.00000000000";

// Pointers and numbers joined by commas.
std::string params(const std::vector<std::string>& values) {
    // The comma goes in front of a value once s holds text, so {"1", "0"} gives 1,0 with none at
    // the end. An empty first value would lose its comma, so a null pointer is passed as "0".
    std::string s;
    for (const std::string& v : values) s += (s.empty() ? "" : ",") + v;
    return s;
}
std::string n(int v) { return std::to_string(v); }

// A file with the entities the dimensions point to: two colour definitions
// (one without a name), a mirroring matrix, a note, two leaders of their own
// colours, a line, a witness line of three points and an arc over two lines.
struct AnnotationFile {
    IgesComposer c;
    // Directory entry numbers as the composer returns them. They serve as pointers in the
    // parameters of entities added later and as the de= values of the expected texts.
    int rose = 0, unnamed = 0, xform = 0, note = 0, leader = 0, leader2 = 0, line = 0, witness = 0, arc = 0;

    // An entity that others point to is added before them, since its number is known only then:
    // rose has to exist before leader2 takes -rose as its colour.
    AnnotationFile() {
        rose = c.add(314, "10.,20.,30.," + hollerith("ROSE"));
        // The name parameter is left out; the colour record made from this definition is expected
        // to carry the name Unknown.
        unnamed = c.add(314, "40.,50.,60.");
        // Three rows of four numbers, the fourth of each being the translation: 5, 6, 7. The -1 on
        // the third row's diagonal mirrors z and makes the determinant -1, which is what form 1
        // declares.
        xform = c.add(124, "1.,0.,0.,5.,0.,1.,0.,6.,0.,0.,-1.,7.", 1);
        // The status number is four pairs of digits: blank 00, subordinate 01, use 01, hierarchy
        // 00. Records of such entities show blank=0 sub=1 use=1.
        note = c.add(212, kNote, 0, "00010100");
        ComposedEntity l = composedEntity(214, kLeader, "00010100", 1);
        l.color = 5;
        l.label = "ARROW";
        leader = c.addEntity(l);
        ComposedEntity l2 = composedEntity(214, "2,3.,1.,0.,7.,8.,9.,9.,1.,1.", "00010100", 2);
        // A positive colour field is a colour number, a negative one the negated directory entry
        // of a colour definition. This leader therefore gets a colour record, and the first one,
        // with 5, gets none.
        l2.color = -rose;
        leader2 = c.addEntity(l2);
        line = c.add(110, kLine, 0, "00010000");
        // Coordinate pairs (1, 2), (3, 4), (5, 6) at the common depth 0.5; form 40 is what makes
        // copious data a witness line.
        witness = c.add(106, "1,3,0.5,1.,2.,3.,4.,5.,6.", 40, "00010100");
        arc = c.add(100, kArc, 0, "00010000");
    }
    // Adds an entity of `type` with the parameter text given.
    int add(int type, const std::string& text, int form = 0) { return c.add(type, text, form); }
};

// The scanned file is made from the composer at this point, so the tests add their entities first.
// The reference that scan() gives is into this object and is good only while it lives.
struct Read {
    explicit Read(const AnnotationFile& a) : file(a.c) { file.scan.create_entity_cache(); }
    iges_scan& scan() { return file.scan; }
    ComposedFile file;
};

// ---- Leaders and the entity information ----

TEST(LeaderRecord, CountsSizesAndTailPoints) {
    // numSeg is the segment count the record should answer, and coords the tail values in file
    // order, two to a point.
    struct Case {
        const char* params;
        int numSeg;
        std::vector<double> coords;
    };
    // A count of zero or less is answered unchanged and gives no tail, even when values follow the
    // head, as 1, 2 do in the row with -3. Only a count larger than the points present is
    // replaced: 3 with the single pair 5, 6 becomes 1.
    const Case cases[] = {
        {"0,2.,1.,0.5,1.,2.", 0, {}},
        {"2,2.,1.,0.5,1.,2.,1.,2.,3.,4.", 2, {1, 2, 3, 4}},
        {"-3,2.,1.,0.5,1.,2.,1.,2.", -3, {}},
        // A count past the record's points: the points there are, and a count of them.
        {"2000000000,2.,1.,0.,0.,0.,5.,6.,7.,8.", 2, {5, 6, 7, 8}},
        {"3,2.,1.,0.,0.,0.,5.,6.", 1, {5, 6}},
    };
    for (const Case& k : cases) {
        IgesComposer c;
        const int de = c.add(214, k.params, 5);
        ComposedFile f(c);
        // The builder takes a handle, made here from the new entity, and returns a bare pointer
        // that the caller has to delete, so unique_ptr takes it at once.
        std::unique_ptr<KIVOIGES_LeaderEnt> r(KIVOIGES_AnnotUtil::make_leader(new iges_leader_214(de, f.scan)));
        ASSERT_TRUE(r) << k.params;
        EXPECT_EQ(r->getEntityId(), 214);
        EXPECT_EQ(r->getFormId(), 5);
        EXPECT_EQ(r->getNumSeg(), k.numSeg) << k.params;
        ASSERT_EQ(r->getArraySize(), static_cast<int>(k.coords.size())) << k.params;
        // Without a tail the list has to be a null pointer, not an empty array. The continue also
        // passes over the arrow sizes, which are thus compared only for rows with points.
        if (k.coords.empty()) {
            EXPECT_EQ(r->getTailCoordinatePairList(), nullptr);
            continue;
        }
        EXPECT_EQ(std::vector<double>(r->getTailCoordinatePairList(), r->getTailCoordinatePairList() + k.coords.size()),
                  k.coords);
        EXPECT_EQ(r->getArrowHeight(), 2.0);
        EXPECT_EQ(r->getArrowWidth(), 1.0);
    }
}

TEST(LeaderRecord, ArrowValuesAndTheDirectoryEntry) {
    IgesComposer c;
    // The first three pairs of the status differ from one another in part and from the defaults,
    // 01, 01 and 02, so they must appear as blank=1 sub=1 use=2.
    ComposedEntity e = composedEntity(214, "1,2.,1.,0.5,3.,4.,5.,6.", "01010200", 7);
    e.level = -4;
    e.lineFont = 2;
    e.lineWeight = 6;
    e.color = 5;
    // Five characters in a directory field of eight: the record keeps the field as it stands, with
    // three blanks in front, as the expected label shows.
    e.label = "ARROW";
    const int de = c.addEntity(e);
    ComposedFile f(c);
    std::unique_ptr<KIVOIGES_LeaderEnt> r(KIVOIGES_AnnotUtil::make_leader(new iges_leader_214(de, f.scan)));
    ASSERT_TRUE(r);
    // The whole record is compared as text, so a field that changes unasked fails here too. Colour
    // 5 is a plain number and the entity names no matrix, hence rgb=- and xform=-.
    EXPECT_EQ(record_text::of(r.get()),
              "{leader type=214 form=7 de=" + n(de) +
                  " level=-4 blank=1 sub=1 use=2 label=\"   ARROW\" colour=5 font=2 weight=6 rgb=- xform=- n=1 ah=2 "
                  "aw=1 zt=0.5 head=3,4 size=2 [5,6]}");
}

TEST(EntityInformation, ColourNumbersAndColourRecords) {
    AnnotationFile a;
    struct Case {
        // The raw directory value: a colour number, or the negated entry of a colour definition.
        int colourField;
        int number;
        const char* colourRecord;  // as record_text writes it
    };
    // The rows with a pointer all answer colour number 0, so the number alone does not tell a
    // missing colour from a defined one; the colour record does. The pointer to a line ends up
    // like a field of 0: number 0 and no record.
    const Case cases[] = {
        {5, 5, "rgb=-"},
        {0, 0, "rgb=-"},
        {-a.rose, 0, "rgb=10,20,30 name=\"ROSE\""},
        {-a.unnamed, 0, "rgb=40,50,60 name=\"Unknown\""},
        {-a.line, 0, "rgb=-"},  // a pointer that names no colour definition
    };
    // The entities are composed in one pass and read in a second, since the file must be complete
    // before it is scanned. Index i joins des to cases.
    std::vector<int> des;
    for (const Case& k : cases) {
        ComposedEntity e = composedEntity(214, kLeader, "00000000", 1);
        e.color = k.colourField;
        des.push_back(a.c.addEntity(e));
    }
    Read read(a);
    for (size_t i = 0; i < des.size(); ++i) {
        std::unique_ptr<KIVOIGES_LeaderEnt> r(KIVOIGES_AnnotUtil::make_leader(new iges_leader_214(des[i], read.scan())));
        EXPECT_EQ(r->getColorNumber(), cases[i].number) << i;
        // Only the colour part of the information is looked for, so the other directory fields may
        // change without touching this test.
        EXPECT_NE(record_text::info(*r).find(cases[i].colourRecord), std::string::npos) << record_text::info(*r);
        EXPECT_EQ(r->transformEnt, nullptr);
    }
}

TEST(EntityInformation, AMatrixTravelsAsATransformRecord) {
    AnnotationFile a;
    ComposedEntity e = composedEntity(214, kLeader, "00000000", 1);
    // The matrix is named by its directory entry number, as the transform field of an entity holds
    // it.
    e.transform = a.xform;
    const int moved = a.c.addEntity(e);
    Read read(a);
    std::unique_ptr<KIVOIGES_LeaderEnt> r(KIVOIGES_AnnotUtil::make_leader(new iges_leader_214(moved, read.scan())));
    ASSERT_TRUE(r && r->transformEnt);
    EXPECT_EQ(r->transformEnt->transformForm, 1);
    // The file gives twelve numbers for the upper three rows; the record is expected to complete
    // them with 0, 0, 0, 1 to a full 4 by 4 matrix.
    const double expected[4][4] = {{1, 0, 0, 5}, {0, 1, 0, 6}, {0, 0, -1, 7}, {0, 0, 0, 1}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(r->transformEnt->getElement(row, column), expected[row][column]) << row << column;
    // The values stay those of the file.
    EXPECT_EQ(r->getArrowHdXcoord(), 1.0);
    // With the matrix applied the head (1, 2) would read (6, 8) and the tail (5, 6) would read
    // (10, 12), so these values show that applying it is left to the receiver of the record.
    EXPECT_EQ(r->getArrowHdYcoord(), 2.0);
    EXPECT_EQ(r->getTailCoordinatePairList()[0], 5.0);
    EXPECT_EQ(r->getTailCoordinatePairList()[1], 6.0);
    EXPECT_EQ(r->getEntityLabel(), nullptr);  // the label field is blank
}

TEST(EntityInformation, FillingAgainReplacesTheColourAndTransformRecords) {
    AnnotationFile a;
    ComposedEntity e = composedEntity(214, kLeader, "00000000", 1);
    e.transform = a.xform;
    e.color = -a.rose;
    const int de = a.c.addEntity(e);
    // The same leader parameters with no colour pointer and no matrix, for the third filling
    // below.
    const int plain = a.add(214, kLeader, 1);
    Read read(a);
    // This form of the builder fills a record the caller owns, so one record can be used for
    // several entities in turn.
    KIVOIGES_LeaderEnt record;
    KIVOIGES_AnnotUtil::make_leader(new iges_leader_214(de, read.scan()), record);
    const std::string once = record_text::of(&record);
    // Records already attached are released, not dropped (the sanitizer's
    // leak check sees them otherwise).
    KIVOIGES_AnnotUtil::make_leader(new iges_leader_214(de, read.scan()), record);
    // Equal text after a second filling shows that nothing piles up: the tail still has its two
    // values, not four.
    EXPECT_EQ(record_text::of(&record), once);
    ASSERT_TRUE(record.colorInfo && record.transformEnt);
    // An entity without them leaves those the record holds.
    KIVOIGES_AnnotUtil::make_leader(new iges_leader_214(plain, read.scan()), record);
    // The directory entry is already that of plain while colour and matrix are still those of the
    // entity before. Whoever reuses a record has to start from a fresh one when that matters.
    EXPECT_EQ(record.getDirectoryEntry(), plain);
    EXPECT_TRUE(record.colorInfo && record.transformEnt);
}

// ---- Witness lines ----

TEST(WitnessRecord, OnlyACopiousWitnessLineMakesOne) {
    AnnotationFile a;
    // A negative point count in a real witness line: a record is still made, with size 0 and a
    // null coordinate list.
    const int noPoints = a.add(106, "1,-2,0.25", 40);
    // Copious data too, but of form 11, which is a plain chain of planar points.
    const int planar = a.add(106, "1,2,0.,0.,0.,1.,1.", 11);
    Read read(a);
    std::unique_ptr<KIVOIGES_WitnessLineEnt> r(
        KIVOIGES_AnnotUtil::make_witness(new iges_copsdata_106_form40(a.witness, read.scan())));
    ASSERT_TRUE(r);
    // The count 3 of the file appears as size=6, since the array counts single coordinates and not
    // points.
    EXPECT_EQ(record_text::of(r.get()),
              "{witness type=106 form=40 de=" + n(a.witness) +
                  " level=0 blank=0 sub=1 use=1 label=- colour=0 font=0 weight=0 rgb=- xform=- ip=1 zt=0.5 size=6 "
                  "[1,2,3,4,5,6]}");
    std::unique_ptr<KIVOIGES_WitnessLineEnt> empty(
        KIVOIGES_AnnotUtil::make_witness(new iges_copsdata_106_form40(noPoints, read.scan())));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getArraySize(), 0);
    EXPECT_EQ(empty->getcoordList(), nullptr);
    EXPECT_EQ(KIVOIGES_AnnotUtil::make_witness(new iges_line_110(a.line, read.scan())), nullptr);
    // Type 106 alone is not enough: form 11 gives null just as the line of type 110 does. The
    // reader's own curve maker is used here, so the handle holds whatever class it picks for that
    // entry.
    EXPECT_EQ(KIVOIGES_AnnotUtil::make_witness(get_new_iges_curve(planar, read.scan())), nullptr);
    EXPECT_EQ(KIVOIGES_AnnotUtil::make_witness(iges_curveHandle()), nullptr);
}

// ---- Notes ----

TEST(NoteRecord, TextStringsAndCounts) {
    AnnotationFile a;
    // The second string declares 9 characters, but its Hollerith text A,B;C has 5, and the record
    // is expected to answer 5. The comma and the semicolon inside that text must end neither the
    // value nor the record.
    const std::string two = params({"2", "2", "3.5", "1.5", "17", "0.25", "1.5", "1", "0", "4.", "5.", "6.",
                                    hollerith("AB"), "9", "1.", "1.", "1", "0.", "0.", "0", "1", "0.", "0.", "0.",
                                    hollerith("A,B;C")});
    const int strings = a.add(212, two);
    const int none = a.add(212, "0");
    const int negative = a.add(212, "-4");
    const int huge = a.add(212, "2000000000,1,1.,1.,1,0.,0.,0,0,0.,0.,0.,1HN");
    Read read(a);
    std::unique_ptr<KIVOIGES_GeneralNoteEnt> r(
        KIVOIGES_AnnotUtil::make_notes(new_iges_generalnote_212(strings, read.scan())));
    ASSERT_TRUE(r);
    EXPECT_EQ(record_text::of(r.get()),
              "{note type=212 form=0 de=" + n(strings) +
                  " level=0 blank=0 sub=0 use=0 label=- colour=0 font=0 weight=0 rgb=- xform=- ns=2 size=2 "
                  "(2 3.5 1.5 17 0.25 1.5 1 0 4,5,6 \"AB\") (5 1 1 1 0 0 0 1 0,0,0 \"A,B;C\")}");
    // The declared number of strings comes back unchanged, -4 and 2000000000 included, unlike a
    // leader's segment count, which is cut to the points present. A loop over the strings has to
    // go by getArraySize, here 0 for the negative count and 2 for the huge one.
    struct Case {
        int de;
        int strings, size;
    };
    for (const Case& k : {Case{none, 0, 0}, Case{negative, -4, 0}, Case{huge, 2000000000, 2}}) {
        std::unique_ptr<KIVOIGES_GeneralNoteEnt> q(
            KIVOIGES_AnnotUtil::make_notes(new_iges_generalnote_212(k.de, read.scan())));
        EXPECT_EQ(q->getNumTextStrings(), k.strings) << k.de;
        EXPECT_EQ(q->getArraySize(), k.size) << k.de;
    }
}

// ---- The two forms ----

TEST(BuilderForms, AnEmptyHandleLeavesTheRecordAndAllocatesNothing) {
    AnnotationFile a;
    Read read(a);
    iges_scan& s = read.scan();
    // Compares a record after the call with a newly made one of the same type through their texts.
    // The parameters are generic, so one lambda serves the nine record types.
    const auto same = [](const auto& record, const auto& fresh) {
        EXPECT_EQ(record_text::of(&record), record_text::of(&fresh));
    };
    KIVOIGES_LeaderEnt leader;
    KIVOIGES_AnnotUtil::make_leader(iges_leader_214Handle(), leader);
    same(leader, KIVOIGES_LeaderEnt());
    KIVOIGES_GeneralNoteEnt note;
    KIVOIGES_AnnotUtil::make_notes(iges_generalnote_212Handle(), note);
    same(note, KIVOIGES_GeneralNoteEnt());
    KIVOIGES_PointDimensionEnt point;
    // The entry number 1 and the scan are real arguments, yet with an empty handle they must not
    // lead to anything being read into the record.
    KIVOIGES_AnnotUtil::make_pointdim(1, s, iges_pointdim_220Handle(), point);
    same(point, KIVOIGES_PointDimensionEnt());
    KIVOIGES_CurveDimensionEnt curve;
    KIVOIGES_AnnotUtil::make_curvedim(1, s, iges_curvedim_204Handle(), curve);
    same(curve, KIVOIGES_CurveDimensionEnt());
    KIVOIGES_OrdinateDimensionEnt ordinate;
    KIVOIGES_AnnotUtil::make_ordinatedim(iges_oordinatedim_218Handle(), ordinate);
    same(ordinate, KIVOIGES_OrdinateDimensionEnt());
    KIVOIGES_LinearDimensionEnt linear;
    KIVOIGES_AnnotUtil::make_lineardim(iges_lineardim_216Handle(), linear);
    same(linear, KIVOIGES_LinearDimensionEnt());
    KIVOIGES_RadiusDimensionEnt radius;
    KIVOIGES_AnnotUtil::make_radiusdim(iges_radiusdim_222Handle(), radius);
    same(radius, KIVOIGES_RadiusDimensionEnt());
    KIVOIGES_DiameterDimensionEnt diameter;
    KIVOIGES_AnnotUtil::make_diameterdim(iges_diameterdim_206Handle(), diameter);
    same(diameter, KIVOIGES_DiameterDimensionEnt());
    KIVOIGES_AngularDimensionEnt angular;
    KIVOIGES_AnnotUtil::make_angulardim(iges_angulardim_202Handle(), angular);
    same(angular, KIVOIGES_AngularDimensionEnt());

    // The allocating form answers null for an empty handle, so its callers have to test the result
    // before use.
    EXPECT_EQ(KIVOIGES_AnnotUtil::make_leader(iges_leader_214Handle()), nullptr);
    EXPECT_EQ(KIVOIGES_AnnotUtil::make_notes(iges_generalnote_212Handle()), nullptr);
    EXPECT_EQ(KIVOIGES_AnnotUtil::make_pointdim(1, s, iges_pointdim_220Handle()), nullptr);
    EXPECT_EQ(KIVOIGES_AnnotUtil::make_curvedim(1, s, iges_curvedim_204Handle()), nullptr);
    EXPECT_EQ(KIVOIGES_AnnotUtil::make_ordinatedim(iges_oordinatedim_218Handle()), nullptr);
    EXPECT_EQ(KIVOIGES_AnnotUtil::make_lineardim(iges_lineardim_216Handle()), nullptr);
    EXPECT_EQ(KIVOIGES_AnnotUtil::make_radiusdim(iges_radiusdim_222Handle()), nullptr);
    EXPECT_EQ(KIVOIGES_AnnotUtil::make_diameterdim(iges_diameterdim_206Handle()), nullptr);
    EXPECT_EQ(KIVOIGES_AnnotUtil::make_angulardim(iges_angulardim_202Handle()), nullptr);
}

// One dimension of each kind over the file's parts, with a colour definition
// and a matrix of its own.
struct EveryDimension : AnnotationFile {
    // The base part is constructed first, so the note, leaders and curves have their numbers by
    // the time the dimensions point to them.
    int angular = 0, curve = 0, diameter = 0, linear = 0, ordinate = 0, point = 0, radius = 0;
    EveryDimension() {
        // Order of the parameters: note, two witness slots, vertex (4.5, 5.5), radius 6.5, two
        // leader slots. The second witness slot holds a line on purpose, and must give no witness
        // record.
        angular = dimension(202, {n(note), n(witness), n(line), "4.5", "5.5", "6.5", n(leader), n(leader2)});
        // Here the two curves follow the note, the arc first and the line second, then the leaders
        // and last the witness slots, the second one again filled with a line.
        curve = dimension(204, {n(note), n(arc), n(line), n(leader), n(leader2), n(witness), n(line)});
        diameter = dimension(206, {n(note), n(leader), n(leader2), "3.", "4."});
        // The closing 0 is a null pointer: this dimension has no second witness line.
        linear = dimension(216, {n(note), n(leader), n(leader2), n(witness), "0"});
        ordinate = dimension(218, {n(note), n(witness)});
        point = dimension(220, {n(note), n(leader), n(arc)});
        // Form 1 is the one in which the fifth parameter counts as a second leader; under form 0
        // it is passed over, as LeaderSlotsNeverShift shows.
        radius = dimension(222, {n(note), n(leader), "3.", "4.", n(leader2)}, 1);
    }
    // Colour, matrix and label are set on the dimension itself, so they can be told from those of
    // its parts. Form 3 has no part in how these kinds are read; it is a value that must come back
    // in the record.
    int dimension(int type, const std::vector<std::string>& values, int form = 3) {
        ComposedEntity e = composedEntity(type, params(values), "00000000", form);
        e.color = -rose;
        e.transform = xform;
        e.label = "DIM";
        return c.addEntity(e);
    }
};

TEST(BuilderForms, FillingAndAllocatingGiveTheSameContents) {
    EveryDimension d;
    Read read(d);
    iges_scan& s = read.scan();
    // Takes over the allocated record and deletes it at the end. The filled one must hold colour
    // and matrix records first, otherwise two records lacking both would pass as equal. A failing
    // ASSERT leaves only this lambda, and the next block still runs.
    const auto check = [](const auto* allocated, const auto& filled) {
        std::unique_ptr<std::remove_pointer_t<decltype(allocated)>> owned(allocated);
        ASSERT_TRUE(owned);
        ASSERT_TRUE(filled.colorInfo && filled.transformEnt);
        EXPECT_EQ(record_text::of(owned.get()), record_text::of(&filled));
    };
    {
        // Both forms get the same handle in each block, so a difference in the texts can come only
        // from the builders and not from a second reading of the entity.
        iges_angulardim_202Handle e(new iges_angulardim_202(d.angular, s));
        KIVOIGES_AngularDimensionEnt r;
        KIVOIGES_AnnotUtil::make_angulardim(e, r);
        // The sub-records keep their own colour records through the filling.
        ASSERT_TRUE(r.getSecondLeader());
        // The second leader is coloured through -rose. Filling the dimension, which attaches a
        // colour record of its own, must not take this one away.
        EXPECT_TRUE(r.getSecondLeader()->colorInfo);
        check(KIVOIGES_AnnotUtil::make_angulardim(e), r);
    }
    {
        iges_curvedim_204Handle e(new iges_curvedim_204(d.curve, s));
        KIVOIGES_CurveDimensionEnt r;
        KIVOIGES_AnnotUtil::make_curvedim(d.curve, s, e, r);
        check(KIVOIGES_AnnotUtil::make_curvedim(-77, s, e), r);  // the first argument changes nothing
    }
    {
        iges_diameterdim_206Handle e(new iges_diameterdim_206(d.diameter, s));
        KIVOIGES_DiameterDimensionEnt r;
        KIVOIGES_AnnotUtil::make_diameterdim(e, r);
        check(KIVOIGES_AnnotUtil::make_diameterdim(e), r);
    }
    {
        iges_lineardim_216Handle e(new iges_lineardim_216(d.linear, s));
        KIVOIGES_LinearDimensionEnt r;
        KIVOIGES_AnnotUtil::make_lineardim(e, r);
        check(KIVOIGES_AnnotUtil::make_lineardim(e), r);
    }
    {
        iges_oordinatedim_218Handle e(new iges_oordinatedim_218(d.ordinate, s));
        KIVOIGES_OrdinateDimensionEnt r;
        KIVOIGES_AnnotUtil::make_ordinatedim(e, r);
        check(KIVOIGES_AnnotUtil::make_ordinatedim(e), r);
    }
    {
        iges_pointdim_220Handle e(new iges_pointdim_220(d.point, s));
        KIVOIGES_PointDimensionEnt r;
        KIVOIGES_AnnotUtil::make_pointdim(0, s, e, r);
        // As with the curve dimension, the leading number is without effect: 0 and 123456 give the
        // same record.
        check(KIVOIGES_AnnotUtil::make_pointdim(123456, s, e), r);
    }
    {
        iges_radiusdim_222Handle e(new iges_radiusdim_222(d.radius, s));
        KIVOIGES_RadiusDimensionEnt r;
        KIVOIGES_AnnotUtil::make_radiusdim(e, r);
        check(KIVOIGES_AnnotUtil::make_radiusdim(e), r);
    }
}

// ---- Dimensions ----

TEST(DimensionRecords, TypesAreFixedAndFormsAreTheEntitys) {
    EveryDimension d;
    Read read(d);
    iges_scan& s = read.scan();
    // The record is held by its base type so that one loop can read all the kinds; deleting
    // through that type relies on a virtual destructor in KIVOIGES_EntInfo.
    struct Kind {
        int de, type, form;
        std::unique_ptr<KIVOIGES_EntInfo> record;
    };
    // A plain array and not a vector: the unique_ptr member cannot be copied, and a vector would
    // copy its elements out of the initializer list. The radius dimension has form 1 where the
    // others have 3, so a form fixed by the builder would show.
    Kind kinds[] = {
        {d.angular, 202, 3, std::unique_ptr<KIVOIGES_EntInfo>(KIVOIGES_AnnotUtil::make_angulardim(new iges_angulardim_202(d.angular, s)))},
        {d.curve, 204, 3, std::unique_ptr<KIVOIGES_EntInfo>(KIVOIGES_AnnotUtil::make_curvedim(0, s, new iges_curvedim_204(d.curve, s)))},
        {d.diameter, 206, 3, std::unique_ptr<KIVOIGES_EntInfo>(KIVOIGES_AnnotUtil::make_diameterdim(new iges_diameterdim_206(d.diameter, s)))},
        {d.linear, 216, 3, std::unique_ptr<KIVOIGES_EntInfo>(KIVOIGES_AnnotUtil::make_lineardim(new iges_lineardim_216(d.linear, s)))},
        {d.ordinate, 218, 3, std::unique_ptr<KIVOIGES_EntInfo>(KIVOIGES_AnnotUtil::make_ordinatedim(new iges_oordinatedim_218(d.ordinate, s)))},
        {d.point, 220, 3, std::unique_ptr<KIVOIGES_EntInfo>(KIVOIGES_AnnotUtil::make_pointdim(0, s, new iges_pointdim_220(d.point, s)))},
        {d.radius, 222, 1, std::unique_ptr<KIVOIGES_EntInfo>(KIVOIGES_AnnotUtil::make_radiusdim(new iges_radiusdim_222(d.radius, s)))},
    };
    for (const Kind& k : kinds) {
        ASSERT_TRUE(k.record) << k.type;
        EXPECT_EQ(k.record->getEntityId(), k.type);
        EXPECT_EQ(k.record->getFormId(), k.form) << k.type;
        EXPECT_EQ(k.record->getDirectoryEntry(), k.de) << k.type;
        // The colour field is a pointer, so the number is 0 and the colour itself has to come from
        // the record checked below.
        EXPECT_EQ(k.record->getColorNumber(), 0) << k.type;
        ASSERT_TRUE(k.record->colorInfo && k.record->transformEnt) << k.type;
        // Indexes count from 0: component 1 is the 20 of 10, 20, 30, and element (2, 2) in the
        // next line is the mirroring -1.
        EXPECT_EQ(k.record->colorInfo->colorComponents[1], 20.0);
        EXPECT_EQ(k.record->transformEnt->getElement(2, 2), -1.0);
        // The label as the field holds it, right-justified.
        EXPECT_EQ(record_text::narrow(k.record->getEntityLabel()), "\"     DIM\"");
    }
}

TEST(DimensionRecords, SubRecordsCarryTheirOwnEntity) {
    EveryDimension d;
    Read read(d);
    std::unique_ptr<KIVOIGES_AngularDimensionEnt> r(
        KIVOIGES_AnnotUtil::make_angulardim(new iges_angulardim_202(d.angular, read.scan())));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->getVertexXcoord(), 4.5);
    EXPECT_EQ(r->getVertexYcoord(), 5.5);
    EXPECT_EQ(r->getRadius(), 6.5);
    const std::string first = record_text::of(r->getFirstLeader());
    // The leader shows its own status and colour 5, with neither the ROSE colour nor the matrix of
    // the dimension around it: nothing is handed down to sub-records.
    EXPECT_EQ(first, "{leader type=214 form=1 de=" + n(d.leader) +
                         " level=0 blank=0 sub=1 use=1 label=\"   ARROW\" colour=5 font=0 weight=0 rgb=- xform=- n=1 "
                         "ah=2 aw=1 zt=0.5 head=1,2 size=2 [5,6]}");
    ASSERT_TRUE(r->getSecondLeader());
    EXPECT_EQ(r->getSecondLeader()->getDirectoryEntry(), d.leader2);
    EXPECT_EQ(r->getSecondLeader()->getFormId(), 2);
    // Two segments with the tail points (9, 9) and (1, 1), hence four values.
    EXPECT_EQ(r->getSecondLeader()->getArraySize(), 4);
    ASSERT_TRUE(r->getSecondLeader()->colorInfo);
    EXPECT_EQ(r->getSecondLeader()->colorInfo->colorComponents[0], 10.0);
    EXPECT_EQ(r->getSecondLeader()->transformEnt, nullptr);
    // The same parameters hold a witness line in the first slot and a line in the second, so this
    // pair shows that each slot is judged by the entity it points to.
    ASSERT_TRUE(r->getFirstWitness());
    EXPECT_EQ(r->getFirstWitness()->getDirectoryEntry(), d.witness);
    // A line in a witness slot is no witness line.
    EXPECT_EQ(r->getSecondWitness(), nullptr);
    ASSERT_TRUE(r->getGenNote());
    EXPECT_EQ(r->getGenNote()->getDirectoryEntry(), d.note);
    EXPECT_EQ(record_text::narrow(r->getGenNote()->getText(0).getText()), "\"N\"");
}

TEST(DimensionRecords, CurveTextsAsTheFileHoldsThem) {
    EveryDimension d;
    // Three dimensions over other geometry: a line, a null pointer, and a curve dimension in which
    // everything after the first curve is null.
    const int onLine = d.add(220, params({n(d.note), n(d.leader), n(d.line)}));
    const int noGeometry = d.add(220, params({n(d.note), n(d.leader), "0"}));
    const int oneCurve = d.add(204, params({n(d.note), n(d.line), "0", "0", "0", "0", "0"}));
    Read read(d);
    iges_scan& s = read.scan();
    const auto pointText = [&s](int de) {
        // The text is copied out by narrow before the record goes at the end of the lambda, so the
        // result does not depend on the record's life.
        std::unique_ptr<KIVOIGES_PointDimensionEnt> r(KIVOIGES_AnnotUtil::make_pointdim(de, s, new iges_pointdim_220(de, s)));
        return record_text::narrow(r->getCurve());
    };
    // The text is the curve's own parameter record, led by its type number 110 and ending in a
    // comma after the last value.
    EXPECT_EQ(pointText(onLine), "\"110,0.,0.,0.,1.,1.,0.,\"");
    // Two lines of Parameter Data joined directly.
    EXPECT_EQ(pointText(d.point), "\"100," + std::string(kArc) + ",\"");
    // The dash stands for no text: the geometry pointer of this dimension is 0.
    EXPECT_EQ(pointText(noGeometry), "-");
    std::unique_ptr<KIVOIGES_PointDimensionEnt> bare(
        KIVOIGES_AnnotUtil::make_pointdim(noGeometry, s, new iges_pointdim_220(noGeometry, s)));
    // The missing curve costs the record only its text; note and leader are still built.
    EXPECT_TRUE(bare->getGenNote() && bare->getLeader());

    std::unique_ptr<KIVOIGES_CurveDimensionEnt> both(
        KIVOIGES_AnnotUtil::make_curvedim(d.curve, s, new iges_curvedim_204(d.curve, s)));
    // The first curve is the arc, whose parameters fill two lines; a blank or break left where
    // they meet would show here.
    EXPECT_EQ(record_text::narrow(both->getFirstCurve()), "\"100," + std::string(kArc) + ",\"");
    EXPECT_EQ(record_text::narrow(both->getSecondCurve()), "\"110,0.,0.,0.,1.,1.,0.,\"");
    std::unique_ptr<KIVOIGES_CurveDimensionEnt> one(
        KIVOIGES_AnnotUtil::make_curvedim(oneCurve, s, new iges_curvedim_204(oneCurve, s)));
    EXPECT_EQ(record_text::narrow(one->getFirstCurve()), "\"110,0.,0.,0.,1.,1.,0.,\"");
    EXPECT_EQ(one->getSecondCurve(), nullptr);
    EXPECT_TRUE(one->getGenNote());
    // Five null pointers give five null sub-records, and the second curve text above is null as
    // well, while the first curve and the note stay in their places.
    EXPECT_FALSE(one->getFirstLeader() || one->getSecondLeader() || one->getFirstWitness() || one->getSecondWitness());
}

TEST(DimensionRecords, ACurveWithoutLinesOfItsOwnHasNoText) {
    EveryDimension d;
    Read read(d);
    iges_scan& s = read.scan();
    // Held in a handle because the geometry is exchanged twice below and the record built anew
    // from the same dimension each time.
    iges_pointdim_220Handle dimension(new iges_pointdim_220(d.point, s));
    // Made by the reader in place of the file's entity: no Parameter Data.
    iges_curveHandle made(new iges_line_110(iges_genpoint3Handle(new iges_genpoint3(0, 0, 0)),
                                            iges_genpoint3Handle(new iges_genpoint3(1, 0, 0)), nullptr));
    // The number is that of a line which does have text in this file. A lookup by directory entry
    // alone would answer that text, so the record must also ask whether the curve has parameter
    // lines of its own.
    made->set_DE(d.line);
    dimension->geometry = made;
    std::unique_ptr<KIVOIGES_PointDimensionEnt> r(KIVOIGES_AnnotUtil::make_pointdim(0, s, dimension));
    EXPECT_EQ(r->getCurve(), nullptr);
    // Parameter Data lines, but a DE that names no entry of this file: a
    // line read from a longer file.
    IgesComposer longer;
    // With two directory lines to an entity the 41st line stands at 81, while the sixteen entities
    // of d end at 31. The number is thus past the directory of the file whose scan is passed
    // below.
    for (int i = 0; i < 40; ++i) longer.add(110, kLine);
    const int far = longer.add(110, kLine);
    ComposedFile other(longer);
    iges_curveHandle stranger(new iges_line_110(far, other.scan));
    // Makes sure that this curve does have parameter lines; without them it would only repeat the
    // case before, and the null text would say nothing about the entry number.
    ASSERT_GT(stranger->get_PD_pointer(), 0);
    dimension->geometry = stranger;
    // The scan is that of the short file, although the curve came from the longer one.
    r.reset(KIVOIGES_AnnotUtil::make_pointdim(0, s, dimension));
    EXPECT_EQ(r->getCurve(), nullptr);
}

TEST(DimensionRecords, TheOrdinateTakesALeaderOrAWitnessLine) {
    EveryDimension d;
    // The second parameter is a single pointer that may name either kind, while the record has a
    // separate place for each; at most one of them is filled.
    const int overLeader = d.add(218, params({n(d.note), n(d.leader)}));
    const int overLine = d.add(218, params({n(d.note), n(d.line)}));
    const int overNothing = d.add(218, params({n(d.note), "0"}));
    Read read(d);
    iges_scan& s = read.scan();
    // The handle is made from the new entity inside the call, and the record goes to the caller as
    // its owner.
    const auto make = [&s](int de) {
        return std::unique_ptr<KIVOIGES_OrdinateDimensionEnt>(
            KIVOIGES_AnnotUtil::make_ordinatedim(new iges_oordinatedim_218(de, s)));
    };
    auto leader = make(overLeader);
    ASSERT_TRUE(leader->getLeader());
    EXPECT_EQ(leader->getLeader()->getDirectoryEntry(), d.leader);
    EXPECT_EQ(leader->getWitness(), nullptr);
    auto witness = make(d.ordinate);
    ASSERT_TRUE(witness->getWitness());
    EXPECT_EQ(witness->getWitness()->getEntityId(), 106);
    EXPECT_EQ(witness->getWitness()->getFormId(), 40);
    EXPECT_EQ(witness->getLeader(), nullptr);
    // A line is neither a leader nor a witness line, so it ends like a null pointer: both places
    // empty and the note still there.
    for (int de : {overLine, overNothing}) {
        auto neither = make(de);
        EXPECT_FALSE(neither->getLeader() || neither->getWitness()) << de;
        EXPECT_TRUE(neither->getGenNote()) << de;
    }
}

TEST(DimensionRecords, LeaderSlotsNeverShift) {
    EveryDimension d;
    // The same parameters as d.radius but form 0. The pointer to leader2 is in the text, and the
    // record must leave it out all the same.
    const int radius0 = d.add(222, params({n(d.note), n(d.leader), "3.", "4.", n(d.leader2)}), 0);
    // In the next two one leader of the pair is missing, first the second and then the first, to
    // show that the one present keeps its slot.
    const int diameterNoSecond = d.add(206, params({n(d.note), n(d.leader), "0", "3.", "4."}));
    const int diameterNoFirst = d.add(206, params({n(d.note), "0", n(d.leader2), "3.", "4."}));
    const int angularBare = d.add(202, params({n(d.note), "0", "0", "1.", "2.", "3.", "0", "0"}));
    // Only the second slots of the witness lines and leaders are filled here.
    const int angularSecond = d.add(202, params({n(d.note), "0", n(d.witness), "1.", "2.", "3.", "0", n(d.leader2)}));
    const int linearBare = d.add(216, params({n(d.note), "0", "0", "0", "0"}));
    Read read(d);
    iges_scan& s = read.scan();
    // Gives 0 for a null record. No directory entry has the number 0, so one comparison covers
    // both an absent record and the right one.
    const auto de = [](const KIVOIGES_EntInfo* r) { return r ? r->getDirectoryEntry() : 0; };

    std::unique_ptr<KIVOIGES_RadiusDimensionEnt> r0(KIVOIGES_AnnotUtil::make_radiusdim(new iges_radiusdim_222(radius0, s)));
    std::unique_ptr<KIVOIGES_RadiusDimensionEnt> r1(KIVOIGES_AnnotUtil::make_radiusdim(new iges_radiusdim_222(d.radius, s)));
    EXPECT_EQ(de(r0->getFirstLeader()), d.leader);
    EXPECT_EQ(de(r0->getSecondLeader()), 0);
    EXPECT_EQ(de(r1->getSecondLeader()), d.leader2);
    EXPECT_EQ(r1->getArcCenterX(), 3.0);
    EXPECT_EQ(r1->getArcCenterY(), 4.0);

    std::unique_ptr<KIVOIGES_DiameterDimensionEnt> dn(
        KIVOIGES_AnnotUtil::make_diameterdim(new iges_diameterdim_206(diameterNoSecond, s)));
    std::unique_ptr<KIVOIGES_DiameterDimensionEnt> df(
        KIVOIGES_AnnotUtil::make_diameterdim(new iges_diameterdim_206(diameterNoFirst, s)));
    EXPECT_EQ(de(dn->getFirstLeader()), d.leader);
    EXPECT_EQ(de(dn->getSecondLeader()), 0);
    // Moving the only leader to the front would put leader2 in this slot; a receiver could then no
    // longer tell which side of the dimension it belongs to.
    EXPECT_EQ(de(df->getFirstLeader()), 0);
    EXPECT_EQ(de(df->getSecondLeader()), d.leader2);

    std::unique_ptr<KIVOIGES_AngularDimensionEnt> ab(
        KIVOIGES_AnnotUtil::make_angulardim(new iges_angulardim_202(angularBare, s)));
    EXPECT_FALSE(ab->getFirstWitness() || ab->getSecondWitness() || ab->getFirstLeader() || ab->getSecondLeader());
    EXPECT_TRUE(ab->getGenNote());
    // The radius is the sixth parameter, behind two null pointers and the vertex (1, 2); reading 3
    // shows that the nulls still count as places.
    EXPECT_EQ(ab->getRadius(), 3.0);
    std::unique_ptr<KIVOIGES_AngularDimensionEnt> as(
        KIVOIGES_AnnotUtil::make_angulardim(new iges_angulardim_202(angularSecond, s)));
    // Null, present, null, present: each of the four slots is decided alone, whatever its
    // neighbour holds.
    EXPECT_EQ(de(as->getFirstWitness()), 0);
    EXPECT_EQ(de(as->getSecondWitness()), d.witness);
    EXPECT_EQ(de(as->getFirstLeader()), 0);
    EXPECT_EQ(de(as->getSecondLeader()), d.leader2);

    std::unique_ptr<KIVOIGES_LinearDimensionEnt> lb(KIVOIGES_AnnotUtil::make_lineardim(new iges_lineardim_216(linearBare, s)));
    // With four null pointers the record is made all the same, and the note is its only
    // sub-record.
    EXPECT_FALSE(lb->getFirstLeader() || lb->getSecondLeader() || lb->getFirstWitness() || lb->getSecondWitness());
    ASSERT_TRUE(lb->getGenNote());
    EXPECT_EQ(lb->getGenNote()->getDirectoryEntry(), d.note);
}

TEST(DimensionRecords, AnUnreadableDimensionStillGivesItsEntityInformation) {
    EveryDimension d;
    // Filled field by field, since rawRecord has the parameter text taken as written: the leading
    // type number 216 is part of it and no delimiter is added at its end.
    ComposedEntity e;
    e.type = 216;
    e.form = 2;
    e.rawRecord = true;
    e.params = "216," + params({n(d.note), n(d.leader), "0", "0", "0"});  // no record delimiter
    e.color = 4;
    const int de = d.c.addEntity(e);
    Read read(d);
    iges_lineardim_216Handle entity(new iges_lineardim_216(de, read.scan()));
    // The case rests on an entity that failed to read. Were it valid, the checks below would no
    // longer concern an unreadable dimension, so the test stops here.
    ASSERT_FALSE(entity->checkValidity());
    std::unique_ptr<KIVOIGES_LinearDimensionEnt> r(KIVOIGES_AnnotUtil::make_lineardim(entity));
    ASSERT_TRUE(r);
    // Type, form 2 and colour 4 stand in the directory entry, which is intact, so they are
    // answered although the parameters could not be read.
    EXPECT_EQ(r->getEntityId(), 216);
    EXPECT_EQ(r->getFormId(), 2);
    EXPECT_EQ(r->getColorNumber(), 4);
    // The text does name a note and a leader, but nothing from a record that failed to read may
    // reach the sub-records.
    EXPECT_FALSE(r->getGenNote() || r->getFirstLeader());
}

}  // namespace
