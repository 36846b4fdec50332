// The annotation entities but the note: the leader 214, the dimensions, the
// general label 210, the general symbol 228 and the sectional area 230 read
// from composed files; counts and pointers the record cannot back, the
// sharing of curves and not of leaders, transforms, the root flag, and the
// leader reached through the factory by a definition or a group.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/entity_records.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "support/sink_lines.h"
#include "vandu_dat_ent/iges_annotation_ent.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::hollerith;
using vandu_test::IgesComposer;
using vandu_test::pointerList;

namespace {

const char kLine[] = "0.,0.,0.,1.,0.,0.";
// One segment: count 1, arrow height 2, width 1, depth 0.5, head at (1, 2), then the single tail
// point (5, 6). Tests below check these numbers, so a change here has to be carried into them.
const char kLeader[] = "1,2.,1.,0.5,1.,2.,5.,6.";
const char kNote[] = "1,1,1.,1.,1,0.,0.,0,0,0.,0.,0.,1HN";

// Both coordinates must be Unset. The accessors answer such a point for an index outside the list,
// so a caller has to test for it before using the coordinates.
bool isUnset(const iges_genpoint2& p) { return p.x() == iges_genpoint::Unset && p.y() == iges_genpoint::Unset; }

// A record without its record delimiter: its Parameter Data cannot be read.
int addUnreadable(IgesComposer& c, int type, const std::string& params, int form = 0) {
    ComposedEntity e;
    e.type = type;
    e.form = form;
    // With rawRecord set, the text goes in as given. That is why the entity type, which opens a
    // parameter record, is put in front by hand below and why no delimiter closes it.
    e.rawRecord = true;
    e.params = std::to_string(type) + "," + params;
    return c.addEntity(e);
}

// ---- Leader ----

TEST(Leader214, ReadsItsPointsAndNothingPastThem) {
    IgesComposer c;
    // The count, five header values (height, width, depth, head x and y), then an x,y pair per
    // point. Three points take the six values 10 to 15, so point 2 is (14, 15).
    const int de = c.add(214, "3,2.,1.,0.5,1.,2.,10.,11.,12.,13.,14.,15.", 1);
    ComposedFile f(c);
    iges_leader_214 leader(de, f.scan);
    ASSERT_TRUE(leader.checkValidity());
    EXPECT_EQ(leader.segmentCount, 3);
    EXPECT_EQ(leader.getArrowHeight(), 2.0);
    EXPECT_EQ(leader.getArrowWidth(), 1.0);
    EXPECT_EQ(leader.getZDepth(), 0.5);
    EXPECT_EQ(leader.getArrowHead().x(), 1.0);
    EXPECT_EQ(leader.getArrowHead().y(), 2.0);
    ASSERT_EQ(leader.tailPoints.Count(), 3);
    EXPECT_EQ(leader.getTailCoord(2).x(), 14.0);
    EXPECT_EQ(leader.getTailCoord(2).y(), 15.0);
    EXPECT_EQ(leader[0].x(), 10.0);
    // Index 3 is the first one past the three points. It and the negative indexes answer an unset
    // point, through getTailCoord and operator[] alike.
    EXPECT_TRUE(isUnset(leader.getTailCoord(3)));
    EXPECT_TRUE(isUnset(leader.getTailCoord(-1)));
    EXPECT_TRUE(isUnset(leader[-7]));
    // A successful read marks the directory entry as read; the mark stays 0 when the record cannot
    // be read.
    EXPECT_EQ(vandu_test::readFlag(f.scan, de), 1);
}

// Each record is a header of six values followed by whatever pairs there are. With "2" declared
// and 5,6,7 following, only (5, 6) is complete, so one point is kept and segmentCount drops from 2
// to 1.
TEST(Leader214, CountsTheRecordDoesNotHold) {
    // A count past the points the record holds reads the points there are,
    // lowers the count to them and says so once; a point whose y is missing
    // is not there. A count of 0 or less reads nothing and says nothing.
    struct Case {
        const char* params;
        int points;
        int count;
        // True where the reader must report that it lowered the count.
        bool said;
    };
    const Case cases[] = {
        {"2,2.,1.,0.,0.,0.,5.,6.", 1, 1, true},
        {"2,2.,1.,0.,0.,0.,5.,6.,7.", 1, 1, true},
        {"2,2.,1.,0.,0.,0.,5.,6.,7.,8.", 2, 2, false},
        {"2000000000,2.,1.,0.,0.,0.,5.,6.,7.,8.", 2, 2, true},
        {"3,2.,1.,0.,0.,0.", 0, 0, true},
        {"0,2.,1.,0.,0.,0.,5.,6.", 0, 0, false},
        {"-1,2.,1.,0.,0.,0.,5.,6.", 0, -1, false},
        {"-2000000000,2.,1.,0.,0.,0.", 0, -2000000000, false},
    };
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    for (const Case& k : cases) {
        IgesComposer c;
        const int de = c.add(214, k.params, 1);
        ComposedFile f(c);
        // The sink is one object shared by the whole process. Clearing it after the file is
        // composed and scanned leaves only what the leader's constructor says.
        sink.clearLines();
        iges_leader_214 leader(de, f.scan);
        EXPECT_TRUE(leader.checkValidity()) << k.params;
        ASSERT_EQ(leader.tailPoints.Count(), k.points) << k.params;
        EXPECT_EQ(leader.segmentCount, k.count) << k.params;
        for (int i = 0; i < k.points; ++i) {
            // The pairs run 5,6 then 7,8, so point i is (5 + 2i, 6 + 2i).
            EXPECT_EQ(leader.getTailCoord(i).x(), 5.0 + 2 * i) << k.params;
            EXPECT_EQ(leader.getTailCoord(i).y(), 6.0 + 2 * i) << k.params;
        }
        EXPECT_TRUE(isUnset(leader.getTailCoord(k.points))) << k.params;
        if (k.said) {
            ASSERT_EQ(sink.lines().size(), 1u) << k.params;
            // The declared count is quoted from the record itself: the text before the first
            // comma, for example "2000000000".
            EXPECT_EQ(sink.lines()[0], "Leader #214 (DE: " + std::to_string(de) + ") declares " +
                                           std::string(k.params, std::string(k.params).find(',')) +
                                           " tail points, its record holds " + std::to_string(k.points) + ": " +
                                           std::to_string(k.points) + " read.");
        } else {
            EXPECT_TRUE(sink.lines().empty()) << k.params;
        }
    }
    // Leaves no lines behind for the next test that looks at the shared sink.
    sink.clearLines();
}

TEST(Leader214, AnIndependentLeaderIsARootADependentOneIsNot) {
    struct Case {
        const char* status;
        int root;
    };
    // The third and fourth status digits are the subordinate switch: 00 is independent, 01
    // physically dependent. The fifth and sixth, 01 for annotation, vary as well, to show that
    // they do not change the answer.
    const Case cases[] = {{"00000100", 1}, {"00000000", 1}, {"00010100", 0}, {"00010000", 0}};
    for (const Case& k : cases) {
        IgesComposer c;
        const int de = c.add(214, kLeader, 1, k.status);
        ComposedFile f(c);
        iges_options::ir_read_Dimension = 0;
        iges_leader_214 leader(de, f.scan);
        EXPECT_EQ(leader.isa_root(), k.root) << k.status;
    }
}

// The form selects the arrowhead style only; the parameter layout is the same, so forms 1 and 12
// must give equal fields from one record.
TEST(Leader214, FormsReadTheSame) {
    IgesComposer c;
    const int one = c.add(214, kLeader, 1);
    const int twelve = c.add(214, kLeader, 12);
    ComposedFile f(c);
    iges_leader_214 a(one, f.scan), b(twelve, f.scan);
    EXPECT_EQ(a.form(), 1);
    EXPECT_EQ(b.form(), 12);
    EXPECT_EQ(a.segmentCount, b.segmentCount);
    EXPECT_EQ(a.arrowHeight, b.arrowHeight);
    EXPECT_EQ(a.getTailCoord(0).x(), b.getTailCoord(0).x());
    EXPECT_EQ(a.getTailCoord(0).y(), b.getTailCoord(0).y());
}

// The constructor has to leave every field at a defined zero or empty value, since a caller can
// still look at an entity whose checkValidity() is false.
TEST(Leader214, UnreadableParameterDataLeavesAnInvalidEmptyLeader) {
    IgesComposer c;
    const int de = addUnreadable(c, 214, kLeader, 1);
    ComposedFile f(c);
    iges_leader_214 leader(de, f.scan);
    EXPECT_FALSE(leader.checkValidity());
    EXPECT_EQ(leader.segmentCount, 0);
    EXPECT_EQ(leader.arrowHeight, 0.0);
    EXPECT_EQ(leader.arrowWidth, 0.0);
    EXPECT_EQ(leader.zDepth, 0.0);
    EXPECT_EQ(leader.tailPoints.Count(), 0);
    EXPECT_EQ(vandu_test::readFlag(f.scan, de), 0);
}

TEST(Leader214, OnlyA214EntryMakesALeader) {
    IgesComposer c;
    const int line = c.add(110, kLine);
    const int de = c.add(214, kLeader, 1);
    ComposedFile f(c);
    EXPECT_TRUE(new_iges_leader_214(de, f.scan));
    // In turn: an entry of another type, the second line of the leader's own two-line entry, null,
    // a negated pointer, and two pointers beyond the directory. 2000000001 is odd, as entry
    // numbers are, so it cannot be turned down for being even.
    for (int pointer : {line, de + 1, 0, -de, 999, 2000000001})
        EXPECT_FALSE(new_iges_leader_214(pointer, f.scan)) << pointer;
    // The constructor cannot answer null as new_iges_leader_214 does, so a wrong entry shows only
    // in checkValidity().
    iges_leader_214 wrong(line, f.scan);
    EXPECT_FALSE(wrong.checkValidity());
}

TEST(Leader214, ApplyCopiesOrComposesAndLeavesThePoints) {
    IgesComposer c;
    // Rows of the identity rotation, each followed by its translation: t = (1, 2, 3).
    const int xform = c.add(124, "1.,0.,0.,1.,0.,1.,0.,2.,0.,0.,1.,3.");
    const int plain = c.add(214, kLeader, 1);
    ComposedEntity moved = vandu_test::composedEntity(214, kLeader, "00000000", 1);
    moved.transform = xform;
    const int own = c.addEntity(moved);
    ComposedFile f(c);
    // A quarter turn about z, taking (x, y) to (-y, x), then a shift of 10 along x.
    const double rows[3][4] = {{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 x(rows);
    x.setScale(2.0);

    iges_leader_214 a(plain, f.scan);
    // Without a transform of its own the leader takes over a copy of x, scale included.
    ASSERT_FALSE(a.get_xform());
    a.apply(x);
    ASSERT_TRUE(a.get_xform());
    x.set(rows);  // a later change of x does not reach the leader
    EXPECT_EQ(a.get_xform()->getElement(0, 3), 10.0);
    EXPECT_EQ(a.get_xform()->getElement(0, 1), -1.0);
    EXPECT_EQ(a.get_xform()->getScale(), 2.0);

    iges_leader_214 b(own, f.scan);
    ASSERT_TRUE(b.get_xform());
    // x still has scale 2 here, as set() replaced the rows alone. The own translation (1, 2, 3) is
    // scaled to (2, 4, 6), turned to (-4, 2, 6) and shifted to (6, 2, 6).
    b.apply(x);
    // x after the own matrix: R = Rx Rown, t = Rx (sx town) + tx.
    EXPECT_EQ(b.get_xform()->getElement(0, 3), -2.0 * 2.0 + 10.0);
    EXPECT_EQ(b.get_xform()->getElement(1, 3), 1.0 * 2.0);
    EXPECT_EQ(b.get_xform()->getScale(), 2.0);
    // apply() changes the held transform and not the points, which stay in file coordinates. A
    // user of the points must apply get_xform() to them, and code that moved them in apply() too
    // would transform them twice.
    for (iges_leader_214* l : {&a, &b}) {
        EXPECT_EQ(l->getTailCoord(0).x(), 5.0);
        EXPECT_EQ(l->getArrowHead().x(), 1.0);
    }
}

TEST(Leader214, DefinitionsAndGroupsGetTheirLeaderThroughTheFactory) {
    IgesComposer c;
    const int leader = c.add(214, kLeader, 1, "00010000");
    const int line = c.add(110, kLine, 0, "00010000");
    const int def = c.add(308, "0," + hollerith("DEF") + "," + pointerList({leader, line}));
    ComposedFile f(c);
    // The cache has to exist before the definition is read, as the test then looks its members up
    // with is_already_read.
    f.scan.create_entity_cache();
    iges_subfigdef_308 definition(def, f.scan);
    ASSERT_EQ(definition.members.Count(), 2);
    EXPECT_EQ(definition.members[0]->entity_id(), 214);
    // A leader made through the factory is entered in the cache, so the member and the cached
    // object are one. A leader read by a dimension is not entered there.
    EXPECT_EQ(definition.members[0], is_already_read(f.scan, leader));

    IgesComposer g;
    // Subordinate switch 02, logically dependent, as suits a member of a group; the definition
    // above holds its members with 01, physically dependent.
    const int grouped = g.add(214, kLeader, 1, "00020000");
    const int group = g.add(402, pointerList({grouped}), 7);
    ComposedFile h(g);
    h.scan.create_entity_cache();
    iges_associate_402 associativity(group, h.scan);
    ASSERT_EQ(associativity.members.Count(), 1);
    EXPECT_EQ(associativity.members[0]->entity_id(), 214);
    EXPECT_EQ(associativity.members[0], is_already_read(h.scan, grouped));
}

// ---- Dimensions ----

struct DimensionFile {
    // The targets that the annotation tests point at. The constructor adds them first, so their
    // entry numbers are known when a test composes its own records into c; ComposedFile must be
    // built only after the last of these.
    IgesComposer c;
    int note = 0, leader = 0, leader2 = 0, line = 0, witness = 0, point = 0;
    DimensionFile() {
        note = c.add(212, kNote, 0, "00010100");
        leader = c.add(214, kLeader, 1, "00010100");
        // Its numbers differ from those of kLeader, as does its form, but the tests tell the two
        // leaders apart by their entry numbers.
        leader2 = c.add(214, "1,3.,1.,0.,7.,8.,9.,9.", 2, "00010100");
        line = c.add(110, kLine, 0, "00010000");
        witness = c.add(106, "1,2,0.,0.,0.,1.,1.", 40, "00010100");
        point = c.add(116, "1.,2.,3.", 0, "00010000");
    }
    // std::to_string writes a double with six decimals, so pointers and counts go out as reals: 5
    // becomes "5.000000". The reader must take such a value as an integer, and 2000000001 is still
    // exact in a double.
    std::string p(std::vector<double> values) const {
        std::string s;
        for (double v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
        return s;
    }
};

TEST(Dimensions, EachKindReadsItsLayout) {
    DimensionFile d;
    // Note, two witness lines, vertex x and y, radius, two leaders. The witness fields take unlike
    // entities, a 106 and a 110, so exchanged fields would show.
    const int angular = d.c.add(202, d.p({1.0 * d.note, 1.0 * d.witness, 1.0 * d.line, 4.5, 5.5, 6.5,
                                          1.0 * d.leader, 1.0 * d.leader2}));
    // Note, two curves, two leaders, two witness lines. The curves are line then witness and the
    // witness lines are witness then line, so a read shifted by a pair or reversed within one
    // fails.
    const int curve = d.c.add(204, d.p({1.0 * d.note, 1.0 * d.line, 1.0 * d.witness, 1.0 * d.leader,
                                        1.0 * d.leader2, 1.0 * d.witness, 1.0 * d.line}));
    const int linear = d.c.add(216, d.p({1.0 * d.note, 1.0 * d.leader, 1.0 * d.leader2, 1.0 * d.witness, 1.0 * d.line}));
    const int point = d.c.add(220, d.p({1.0 * d.note, 1.0 * d.leader, 1.0 * d.line}));
    ComposedFile f(d.c);
    f.scan.create_entity_cache();

    iges_angulardim_202 a(angular, f.scan);
    ASSERT_TRUE(a.checkValidity());
    ASSERT_TRUE(a.genNote);
    EXPECT_EQ(a.genNote->getTextString(0).getText(), std::string("N"));
    EXPECT_EQ(a.firstWitness->DE_line(), d.witness);
    EXPECT_EQ(a.secondWitness->DE_line(), d.line);
    EXPECT_EQ(a.vertexX, 4.5);
    EXPECT_EQ(a.vertexY, 5.5);
    EXPECT_EQ(a.radius, 6.5);
    EXPECT_EQ(a.firstLeader->DE_line(), d.leader);
    EXPECT_EQ(a.secondLeader->DE_line(), d.leader2);

    iges_curvedim_204 cd(curve, f.scan);
    EXPECT_EQ(cd.firstCurve->DE_line(), d.line);
    EXPECT_EQ(cd.secondCurve->DE_line(), d.witness);
    EXPECT_EQ(cd.firstLeader->DE_line(), d.leader);
    EXPECT_EQ(cd.secondLeader->DE_line(), d.leader2);
    EXPECT_EQ(cd.firstWitness->DE_line(), d.witness);
    EXPECT_EQ(cd.secondWitness->DE_line(), d.line);

    iges_lineardim_216 l(linear, f.scan);
    EXPECT_TRUE(l.genNote);
    EXPECT_EQ(l.firstLeader->DE_line(), d.leader);
    EXPECT_EQ(l.secondLeader->DE_line(), d.leader2);
    EXPECT_EQ(l.firstWitness->DE_line(), d.witness);
    EXPECT_EQ(l.secondWitness->DE_line(), d.line);

    iges_pointdim_220 pd(point, f.scan);
    EXPECT_EQ(pd.leader->DE_line(), d.leader);
    EXPECT_EQ(pd.geometry->DE_line(), d.line);
    // Reading a dimension also reads what it points at, so the marks of the note, leaders and
    // curves are set along with its own.
    for (int de : {angular, curve, linear, point, d.note, d.leader, d.leader2, d.witness, d.line})
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), 1) << de;
}

TEST(Dimensions, DiameterWithOneLeaderAndTheRadiusSecondLeaderByForm) {
    DimensionFile d;
    const int diameter = d.c.add(206, d.p({1.0 * d.note, 1.0 * d.leader, 0.0, 3.0, 4.0}));
    // Form 1 may leave out the second leader; the missing fifth parameter reads as null and the
    // entity is still built.
    const int radius1Short = d.c.add(222, d.p({1.0 * d.note, 1.0 * d.leader, 3.0, 4.0}), 1);
    const int radius0 = d.c.add(222, d.p({1.0 * d.note, 1.0 * d.leader, 3.0, 4.0, 1.0 * d.leader2}), 0);
    const int radius1 = d.c.add(222, d.p({1.0 * d.note, 1.0 * d.leader, 3.0, 4.0, 1.0 * d.leader2}), 1);
    ComposedFile f(d.c);
    iges_diameterdim_206 dd(diameter, f.scan);
    EXPECT_TRUE(dd.firstLeader);
    EXPECT_FALSE(dd.secondLeader);
    EXPECT_EQ(dd.arcCenterX, 3.0);
    EXPECT_EQ(dd.arcCenterY, 4.0);
    iges_radiusdim_222 r1s(radius1Short, f.scan), r0(radius0, f.scan), r1(radius1, f.scan);
    EXPECT_TRUE(r1s.firstLeader);
    EXPECT_FALSE(r1s.secondLeader);
    // r0 and r1 have the same five parameters. Form 0 has no second leader, so the fifth value is
    // ignored there and followed only in form 1.
    EXPECT_FALSE(r0.secondLeader);
    ASSERT_TRUE(r1.secondLeader);
    EXPECT_EQ(r1.secondLeader->DE_line(), d.leader2);
    EXPECT_EQ(r1.arcCenterX, 3.0);
    EXPECT_EQ(r1.arcCenterY, 4.0);
}

TEST(Dimensions, TheOrdinateTakesALeaderOrACurve) {
    DimensionFile d;
    const int arc = d.c.add(106, "1,2,0.,0.,0.,1.,1.", 40);
    struct Case {
        int target;
        int type;  // of what is held, 0 for nothing
    };
    // A leader or a curve is held. A point, a note and a null pointer leave the field null, and
    // the dimension stays valid in each case.
    const Case cases[] = {{d.leader, 214}, {arc, 106}, {d.line, 110}, {d.point, 0}, {d.note, 0}, {0, 0}};
    std::vector<int> des;
    for (const Case& k : cases) des.push_back(d.c.add(218, std::to_string(d.note) + "," + std::to_string(k.target), 1));
    ComposedFile f(d.c);
    f.scan.create_entity_cache();
    for (size_t i = 0; i < des.size(); ++i) {
        iges_oordinatedim_218 o(des[i], f.scan);
        EXPECT_TRUE(o.checkValidity());
        if (cases[i].type == 0) {
            EXPECT_FALSE(o.leaderOrWitness) << cases[i].target;
            continue;
        }
        ASSERT_TRUE(o.leaderOrWitness) << cases[i].target;
        EXPECT_EQ(o.leaderOrWitness->entity_id(), cases[i].type);
        // A leader is its own; a curve is the cached one.
        EXPECT_EQ(o.leaderOrWitness == is_already_read(f.scan, cases[i].target), cases[i].type != 214);
    }
}

TEST(Dimensions, APointDimensionOnAPointHasNoGeometryAndIsValid) {
    DimensionFile d;
    const int de = d.c.add(220, std::to_string(d.note) + "," + std::to_string(d.leader) + "," + std::to_string(d.point));
    ComposedFile f(d.c);
    // A 116 is not a curve, so geometry stays null while the leader beside it is still read.
    iges_pointdim_220 p(de, f.scan);
    EXPECT_TRUE(p.checkValidity());
    EXPECT_FALSE(p.geometry);
    EXPECT_TRUE(p.leader);
}

TEST(Dimensions, LeadersAreTheirOwnWitnessLinesShared) {
    DimensionFile d;
    const std::string params = d.p({1.0 * d.note, 1.0 * d.leader, 0.0, 1.0 * d.witness, 0.0});
    const int a = d.c.add(216, params);
    const int b = d.c.add(216, params);
    ComposedFile f(d.c);
    f.scan.create_entity_cache();
    iges_lineardim_216 first(a, f.scan), second(b, f.scan);
    ASSERT_TRUE(first.firstLeader && second.firstLeader);
    // Each dimension builds its own note and leader, so a change to one cannot reach the other.
    // The witness line comes from the cache and is one object for both.
    EXPECT_NE(first.firstLeader, second.firstLeader);
    EXPECT_NE(first.genNote, second.genNote);
    ASSERT_TRUE(first.firstWitness);
    EXPECT_EQ(first.firstWitness, second.firstWitness);
    // The field has a narrower handle type than the cache, so it is wrapped as an entity handle
    // before the two are compared.
    EXPECT_EQ(iges_entityHandle(first.firstWitness.get()), is_already_read(f.scan, d.witness));
    EXPECT_FALSE(is_already_read(f.scan, d.leader));
}

TEST(Dimensions, PointersThatNameNoNoteOrLeaderLeaveTheFieldNull) {
    DimensionFile d;
    // Existing entries in the wrong places: a leader as note, a note as leader and as witness
    // line, a line as second leader. The target's type is checked, not just its presence.
    const int leaderAsNote = d.c.add(216, d.p({1.0 * d.leader, 1.0 * d.note, 1.0 * d.line, 1.0 * d.note, 0.0}));
    // Numbers that are no entry at all: past the end, negated, or even, which is the second line
    // of an entry.
    const int outside = d.c.add(216, d.p({999.0, -1.0 * d.leader, 2.0, 2000000001.0, -7.0}));
    ComposedFile f(d.c);
    iges_lineardim_216 swapped(leaderAsNote, f.scan), wild(outside, f.scan);
    for (iges_lineardim_216* l : {&swapped, &wild}) {
        EXPECT_TRUE(l->checkValidity());
        EXPECT_FALSE(l->genNote);
        EXPECT_FALSE(l->firstLeader);
        EXPECT_FALSE(l->firstWitness);
        EXPECT_FALSE(l->secondWitness);
    }
    EXPECT_TRUE(swapped.secondLeader == iges_entityHandle());
}

TEST(Dimensions, CoordinatesKeepTheFileValuesAndApplyComposes) {
    DimensionFile d;
    const int xform = d.c.add(124, "2.,0.,0.,1.,0.,2.,0.,0.,0.,0.,2.,0.");
    ComposedEntity e = vandu_test::composedEntity(206, d.p({0.0, 0.0, 0.0, 3.0, 4.0}));
    e.transform = xform;
    const int moved = d.c.addEntity(e);
    const int plain = d.c.add(202, d.p({0.0, 0.0, 0.0, 1.0, 2.0, 3.0, 0.0, 0.0}));
    ComposedFile f(d.c);
    iges_diameterdim_206 dd(moved, f.scan);
    ASSERT_TRUE(dd.get_xform());
    // The own matrix would take (3, 4) to (2*3 + 1, 2*4) = (7, 8). The fields keep 3 and 4, and
    // the matrix is only held.
    EXPECT_EQ(dd.arcCenterX, 3.0);
    EXPECT_EQ(dd.arcCenterY, 4.0);

    iges_angulardim_202 a(plain, f.scan);
    const double xr[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    const double yr[3][4] = {{0, -1, 0, 0}, {1, 0, 0, 5}, {0, 0, 1, 0}};
    iges_xform_124 x(xr), y(yr);
    x.setScale(3.0);
    y.setScale(2.0);
    a.apply(x);
    // Were x shared, the second apply would compose yr with yr, and element (0, 1) would be 0
    // instead of -1.
    x.set(yr);  // the entity holds its own copy
    a.apply(y);
    const iges_xform_124Handle t = a.get_xform();
    ASSERT_TRUE(t);
    // y after x: R = Ry Rx, t = Ry (sy tx) + ty, scale sx sy.
    EXPECT_EQ(t->getElement(0, 1), -1.0);
    // The x translation (1, 0, 0) is scaled by 2 to (2, 0, 0), turned to (0, 2, 0) and shifted by
    // 5 to (0, 7, 0). The scales multiply: 3 * 2 = 6.
    EXPECT_EQ(t->getElement(1, 0), 1.0);
    EXPECT_EQ(t->getElement(0, 3), 0.0);
    EXPECT_EQ(t->getElement(1, 3), 2.0 + 5.0);
    EXPECT_EQ(t->getScale(), 6.0);
    EXPECT_EQ(a.vertexX, 1.0);
    EXPECT_EQ(a.radius, 3.0);
}

TEST(Dimensions, UnreadableRecordsLeaveInvalidEntitiesWithNullHandles) {
    DimensionFile d;
    const std::string params = std::to_string(d.note) + "," + std::to_string(d.leader) + ",0,3.,4.";
    const int diameter = addUnreadable(d.c, 206, params);
    const int radius = addUnreadable(d.c, 222, params, 1);
    const int linear = addUnreadable(d.c, 216, params);
    ComposedFile f(d.c);
    iges_diameterdim_206 dd(diameter, f.scan);
    iges_radiusdim_222 r(radius, f.scan);
    iges_lineardim_216 l(linear, f.scan);
    EXPECT_FALSE(dd.checkValidity());
    EXPECT_FALSE(dd.genNote);
    EXPECT_FALSE(dd.firstLeader);
    EXPECT_EQ(dd.arcCenterX, 0.0);
    EXPECT_FALSE(r.checkValidity());
    EXPECT_FALSE(r.firstLeader);
    EXPECT_FALSE(l.checkValidity());
    // The note and leader stay unmarked too: with no parameters to read, their pointers are never
    // followed.
    for (int de : {diameter, radius, linear, d.note, d.leader}) EXPECT_EQ(vandu_test::readFlag(f.scan, de), 0) << de;
}

TEST(Dimensions, AValidDimensionIsARootEvenWhenDependent) {
    DimensionFile d;
    std::vector<int> des;
    // The record holds a null note and nothing more, and the status says dependent. Both are
    // accepted: the entity is valid and a root, where a dependent leader is not.
    for (int type : {202, 204, 206, 216, 218, 220, 222}) des.push_back(d.c.add(type, "0", 0, "00010100"));
    ComposedFile f(d.c);
    // Each kind is a class of its own, so the type number picks the constructor; the entity lives
    // just long enough to be asked.
    auto rootOf = [&](int type, int de) -> int {
        switch (type) {
        case 202: return iges_angulardim_202(de, f.scan).isa_root();
        case 204: return iges_curvedim_204(de, f.scan).isa_root();
        case 206: return iges_diameterdim_206(de, f.scan).isa_root();
        case 216: return iges_lineardim_216(de, f.scan).isa_root();
        case 218: return iges_oordinatedim_218(de, f.scan).isa_root();
        case 220: return iges_pointdim_220(de, f.scan).isa_root();
        default: return iges_radiusdim_222(de, f.scan).isa_root();
        }
    };
    const int types[] = {202, 204, 206, 216, 218, 220, 222};
    for (size_t i = 0; i < des.size(); ++i) EXPECT_EQ(rootOf(types[i], des[i]), 1) << types[i];
}

// ---- Label, symbol, sectional area ----

TEST(GeneralLabel210, LeadersByPositionWithNullEntries) {
    DimensionFile d;
    // The null pointer in the middle keeps its place, so leader2 stays at index 2 and the list is
    // as long as the count.
    const int de = d.c.add(210, d.p({1.0 * d.note, 3.0, 1.0 * d.leader, 0.0, 1.0 * d.leader2}));
    ComposedFile f(d.c);
    iges_generallabel_210 label(de, f.scan);
    ASSERT_TRUE(label.checkValidity());
    EXPECT_EQ(label.leaderCount, 3);
    ASSERT_EQ(label.leaders.Count(), 3);
    EXPECT_EQ(label.getLeader(0)->DE_line(), d.leader);
    EXPECT_FALSE(label.getLeader(1));
    EXPECT_EQ(label.getLeader(2)->DE_line(), d.leader2);
    EXPECT_FALSE(label.getLeader(3));
    EXPECT_FALSE(label.getLeader(-1));
    // The range runs past both ends of the three entries, so operator[] is held to the same bounds
    // check as getLeader.
    for (int i = -2; i < 5; ++i) EXPECT_EQ(label[i], label.getLeader(i)) << i;
    EXPECT_EQ(label.isa_root(), 1);
}

TEST(GeneralLabel210, CountsTheRecordDoesNotHold) {
    struct Case {
        std::string nl;
        int entries;
        bool said;
    };
    // The record has one pointer after the count. Counts of 4 and 2000000000 are lowered to 1 with
    // a message; 1 fits, and 0 and -3 are kept as they are without one.
    const Case cases[] = {{"2000000000", 1, true}, {"4", 1, true}, {"1", 1, false}, {"-3", 0, false}, {"0", 0, false}};
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    for (const Case& k : cases) {
        DimensionFile d;
        const int de = d.c.add(210, std::to_string(d.note) + "," + k.nl + "," + std::to_string(d.leader));
        ComposedFile f(d.c);
        sink.clearLines();
        iges_generallabel_210 label(de, f.scan);
        EXPECT_EQ(label.leaderCount, k.said ? k.entries : std::stoi(k.nl)) << k.nl;
        ASSERT_EQ(label.leaders.Count(), k.entries) << k.nl;
        if (k.entries > 0) {
            EXPECT_TRUE(label.getLeader(0));
        }
        EXPECT_FALSE(label.getLeader(1));
        // The helper counts equal lines, so a repeated message fails as well as a missing one.
        EXPECT_EQ(vandu_test::sinkLinesEqualTo("General Label #210 (DE: " + std::to_string(de) + ") declares " + k.nl +
                                               " leaders, its record holds 1: 1 read."),
                  k.said ? 1 : 0)
            << k.nl;
    }
    sink.clearLines();
}

TEST(GeneralLabel210, TwoLabelsOnOneLeaderHoldTwoLeaders) {
    DimensionFile d;
    const std::string params = d.p({1.0 * d.note, 1.0, 1.0 * d.leader});
    const int a = d.c.add(210, params), b = d.c.add(210, params);
    ComposedFile f(d.c);
    iges_generallabel_210 first(a, f.scan), second(b, f.scan);
    EXPECT_NE(first.getLeader(0), second.getLeader(0));
}

TEST(GeneralSymbol228, GeometryEntriesAndLeaders) {
    DimensionFile d;
    // Note, geometry count n, n pointers, leader count, leaders. The leader count is parameter 3 +
    // n, here the sixth, so it can be found only from the declared n.
    const int de = d.c.add(228, d.p({1.0 * d.note, 3.0, 1.0 * d.line, 1.0 * d.note, 0.0, 2.0, 1.0 * d.leader,
                                      1.0 * d.leader2}));
    const int noGeometry = d.c.add(228, d.p({0.0, 0.0, 1.0, 1.0 * d.leader}));
    const int other = d.c.add(228, d.p({0.0, 1.0, 1.0 * d.line, 0.0}));
    ComposedFile f(d.c);
    f.scan.create_entity_cache();
    iges_generalsymbol_228 symbol(de, f.scan);
    ASSERT_TRUE(symbol.checkValidity());
    EXPECT_EQ(symbol.geometryCount, 3);
    // Three entries are declared and geometryCount stays 3, but the list holds two. A loop over
    // the geometry should run to geometries.Count() and expect null entries, as at index 1.
    ASSERT_EQ(symbol.geometries.Count(), 2);
    EXPECT_EQ(symbol.getGeometry(0)->DE_line(), d.line);
    EXPECT_FALSE(symbol.getGeometry(1));
    EXPECT_FALSE(symbol.getGeometry(2));
    EXPECT_FALSE(symbol.getGeometry(-1));
    EXPECT_EQ(symbol.leaderCount, 2);
    EXPECT_EQ(symbol.getLeader(1)->DE_line(), d.leader2);
    EXPECT_TRUE(symbol.genNote);

    iges_generalsymbol_228 bare(noGeometry, f.scan);
    EXPECT_EQ(bare.geometryCount, 0);
    EXPECT_EQ(bare.leaderCount, 1);
    EXPECT_EQ(bare.getLeader(0)->DE_line(), d.leader);
    EXPECT_FALSE(bare.genNote);

    iges_generalsymbol_228 second(other, f.scan);
    EXPECT_EQ(second.getGeometry(0), symbol.getGeometry(0));  // one line object
}

TEST(GeneralSymbol228, CountsTheRecordDoesNotHold) {
    DimensionFile d;
    const int huge = d.c.add(228, d.p({0.0, 2000000000.0, 1.0 * d.line}));
    const int negative = d.c.add(228, d.p({0.0, -4.0, -9.0, 1.0 * d.leader}));
    const int leaders = d.c.add(228, d.p({0.0, 1.0, 1.0 * d.line, 2000000000.0, 1.0 * d.leader}));
    ComposedFile f(d.c);
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    sink.clearLines();
    // The declarators are built from left to right, which fixes the order of the two messages
    // checked below. The negative counts of b add none.
    iges_generalsymbol_228 a(huge, f.scan), b(negative, f.scan), c(leaders, f.scan);
    EXPECT_TRUE(a.checkValidity());
    EXPECT_EQ(a.geometryCount, 1);
    ASSERT_EQ(a.geometries.Count(), 1);
    EXPECT_EQ(a.getGeometry(0)->DE_line(), d.line);
    EXPECT_EQ(a.leaderCount, 0);  // NL past the record
    EXPECT_EQ(a.leaders.Count(), 0);
    EXPECT_EQ(b.geometries.Count(), 0);
    EXPECT_EQ(b.leaderCount, -9);  // NL from parameter 3, the count of geometry being negative
    EXPECT_EQ(b.leaders.Count(), 0);
    EXPECT_EQ(c.geometryCount, 1);
    EXPECT_EQ(c.leaderCount, 1);
    ASSERT_EQ(c.leaders.Count(), 1);
    EXPECT_EQ(c.getLeader(0)->DE_line(), d.leader);
    ASSERT_EQ(sink.lines().size(), 2u);
    EXPECT_EQ(sink.lines()[0], "General Symbol #228 (DE: " + std::to_string(huge) +
                                   ") declares 2000000000 geometry entities, its record holds 1: 1 read.");
    EXPECT_EQ(sink.lines()[1], "General Symbol #228 (DE: " + std::to_string(leaders) +
                                   ") declares 2000000000 leaders, its record holds 1: 1 read.");
    sink.clearLines();
}

TEST(SectionArea230, ExteriorIslandsAndCounts) {
    DimensionFile d;
    // Exterior curve, pattern code, the three pass point coordinates, line distance, line angle,
    // island count, islands. The null exterior is allowed, and the second island is a point, not a
    // curve.
    const int zeroExterior = d.c.add(230, d.p({0.0, 7.0, 1.0, 2.0, 3.0, 0.5, 0.75, 2.0, 1.0 * d.line, 1.0 * d.point}));
    // The island count is 0, so the pointer after it must be left unread.
    const int none = d.c.add(230, d.p({1.0 * d.line, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0 * d.line}));
    const int huge = d.c.add(230, d.p({1.0 * d.line, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 2000000000.0, 1.0 * d.line}));
    ComposedFile f(d.c);
    iges_sectionarea_230 a(zeroExterior, f.scan);
    ASSERT_TRUE(a.checkValidity());
    EXPECT_FALSE(a.exteriorCurve);
    EXPECT_EQ(a.patternCode, 7);
    EXPECT_EQ(a.passPointX, 1.0);
    EXPECT_EQ(a.passPointY, 2.0);
    EXPECT_EQ(a.passPointZ, 3.0);
    EXPECT_EQ(a.lineDistance, 0.5);
    EXPECT_EQ(a.lineAngle, 0.75);
    EXPECT_EQ(a.islandCount, 2);
    ASSERT_EQ(a.islands.Count(), 2);
    EXPECT_EQ(a.getIsland(0)->DE_line(), d.line);
    // Index 1 is within the list but null, because its target is no curve; index 2 is outside it.
    // A caller sees null for both.
    EXPECT_FALSE(a.getIsland(1));
    EXPECT_FALSE(a.getIsland(2));
    iges_sectionarea_230 b(none, f.scan);
    EXPECT_TRUE(b.exteriorCurve);
    EXPECT_EQ(b.islands.Count(), 0);
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    sink.clearLines();
    iges_sectionarea_230 c(huge, f.scan);
    EXPECT_EQ(c.islandCount, 1);
    ASSERT_EQ(c.islands.Count(), 1);
    EXPECT_EQ(c.getIsland(0)->DE_line(), d.line);
    ASSERT_EQ(sink.lines().size(), 1u);
    EXPECT_EQ(sink.lines()[0], "Sectional Area #230 (DE: " + std::to_string(huge) +
                                   ") declares 2000000000 islands, its record holds 1: 1 read.");
    sink.clearLines();
}

// The counts in these records are 1, yet nothing of an unreadable record is taken: counts are 0,
// and the accessors answer null instead of reaching into an empty list.
TEST(AnnotationLists, UnreadableRecordsAnswerNullEverywhere) {
    IgesComposer c;
    const int label = addUnreadable(c, 210, "0,1,3");
    const int symbol = addUnreadable(c, 228, "0,1,3,1,3");
    const int area = addUnreadable(c, 230, "3,1,0.,0.,0.,1.,0.,1,3");
    c.add(214, kLeader, 1);
    ComposedFile f(c);
    iges_generallabel_210 l(label, f.scan);
    iges_generalsymbol_228 s(symbol, f.scan);
    iges_sectionarea_230 a(area, f.scan);
    EXPECT_FALSE(l.checkValidity());
    EXPECT_FALSE(s.checkValidity());
    EXPECT_FALSE(a.checkValidity());
    EXPECT_FALSE(l.getLeader(0));
    EXPECT_FALSE(s.getGeometry(0));
    EXPECT_FALSE(s.getLeader(0));
    EXPECT_FALSE(a.getIsland(0));
    EXPECT_FALSE(a.exteriorCurve);
    EXPECT_EQ(l.leaderCount, 0);
    EXPECT_EQ(s.geometryCount, 0);
    EXPECT_EQ(a.islandCount, 0);
    for (int de : {label, symbol, area}) EXPECT_EQ(vandu_test::readFlag(f.scan, de), 0);
}

}  // namespace
