// The associativity 402: the member filters of its group forms, counts the
// record does not hold, the reader's guard against groups reached again,
// writing and reading back, transforms and copies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/entity_list.h"
#include "support/iges_composer.h"
#include "support/memory_file.h"
#include "support/scanned_file.h"
#include "support/written_file.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"

using vandu_test::ComposedEntity;
using vandu_test::deNumbers;
using vandu_test::composedEntity;
using vandu_test::hollerith;
using vandu_test::IgesComposer;
using vandu_test::pointerList;

namespace {

using File = vandu_test::ComposedFile;

// Start (0, 0, 0) and end (1, 0, 0), a line long enough to pass the degenerate length check.
const char kUnitLine[] = "0.,0.,0.,1.,0.,0.";

TEST(Associativity402, MemberFiltersOfTheGroupForms) {
    // Each case adds one member beside an independent line (the anchor) and
    // says whether the member is kept. With wires not read the anchor, a
    // curve too, goes, and a group of nothing else is not valid.
    struct Case {
        const char* what;
        // Adds whatever entities the case needs and returns the number the group is to list, which
        // may name no entry at all.
        std::function<int(IgesComposer&)> member;
        int readWires;
        int readDimension;
        // Expected result for the member and for the anchor apart, since a setting such as wires
        // not read can remove both.
        bool memberKept;
        bool anchorKept;
    };
    // Captures by value, because the function returned is called long after the arguments given
    // here are gone. The status is four pairs of digits: the second pair is the dependency (01
    // physical, 02 logical, 03 both) and the third the use, where 01 is annotation.
    auto add = [](int type, const std::string& params, const std::string& status = "00000000") {
        return [=](IgesComposer& c) { return c.addEntity(composedEntity(type, params, status)); };
    };
    // The degenerate line runs 0.0005 along each axis, about 0.00087 in length, which is below the
    // tolerance of 0.001 set in the loop. An entry takes two directory lines and is named by the
    // first, so numbers are odd and 2 is merely the anchor's second line.
    const Case cases[] = {
        {"independent line", add(110, "0.,0.,0.,0.,2.,0."), 1, 0, true, true},
        {"logically dependent line", add(110, "0.,0.,0.,0.,2.,0.", "00020000"), 1, 0, true, true},
        // A physically dependent member is the group's unless another entry
        // holds it (a composite its segment, a solid its shell).
        {"physically dependent line", add(110, "0.,0.,0.,0.,2.,0.", "00010000"), 1, 0, true, true},
        {"both dependencies", add(110, "0.,0.,0.,0.,2.,0.", "00030000"), 1, 0, true, true},
        {"physically dependent line of a composite",
         [](IgesComposer& c) {
             int l = c.add(110, "0.,0.,0.,0.,2.,0.", 0, "00010000");
             c.add(102, pointerList({l}));
             // Returns the segment and not the composite: the group lists a line that already
             // belongs to another curve.
             return l;
         },
         1, 0, false, true},
        // Another group's list is no hold: the line is this group's too.
        {"physically dependent line another group lists",
         [](IgesComposer& c) {
             int l = c.add(110, "0.,0.,0.,0.,2.,0.", 0, "00010000");
             c.add(402, pointerList({l}), 1);
             return l;
         },
         1, 0, true, true},
        {"annotation, annotation not read", add(110, "0.,0.,0.,0.,2.,0.", "00000100"), 1, 0, false, true},
        {"annotation read", add(110, "0.,0.,0.,0.,2.,0.", "00000100"), 1, 1, true, true},
        {"line, wires not read", add(110, "0.,0.,0.,0.,2.,0."), 0, 0, false, false},
        {"composite, wires not read",
         [](IgesComposer& c) {
             int l = c.add(110, "5.,0.,0.,6.,0.,0.", 0, "00010000");
             return c.add(102, pointerList({l}));
         },
         0, 0, false, false},
        {"composite", [](IgesComposer& c) {
             int l = c.add(110, "5.,0.,0.,6.,0.,0.", 0, "00010000");
             return c.add(102, pointerList({l}));
         },
         1, 0, true, true},
        {"degenerate line", add(110, "0.,0.,0.,0.0005,0.0005,0.0005"), 1, 0, false, true},
        {"nested group", [](IgesComposer& c) { return c.add(402, pointerList({1}), 7); }, 1, 0, false, true},
        {"even pointer", [](IgesComposer&) { return 2; }, 1, 0, false, true},
        {"pointer without an entry", [](IgesComposer&) { return 999; }, 1, 0, false, true},
        {"pointer 0", [](IgesComposer&) { return 0; }, 1, 0, false, true},
        {"negative pointer", [](IgesComposer&) { return -1; }, 1, 0, false, true},
        {"type without a class", add(314, "100.,0.,0."), 1, 0, false, true},
    };
    // All four group forms must filter alike, and each pair of form and case gets a fresh file so
    // that no member is marked as read or listed beforehand.
    for (int form : {1, 7, 14, 15}) {
        for (const Case& k : cases) {
            IgesComposer c;
            // Added first and so entry 1, the number the nested group case writes into its own
            // list.
            const int anchor = c.add(110, kUnitLine);
            const int member = k.member(c);
            const int de = c.add(402, pointerList({anchor, member}), form);
            File f(c);
            // These settings belong to no object, and the constructor below does the reading, so
            // they must be in place before it runs.
            iges_options::ir_read_Wires = k.readWires;
            iges_options::ir_read_Dimension = k.readDimension;
            IGES_Def::geomtolerance = 0.001;
            iges_associate_402 group(de, f.scan);
            // Kept members are expected in the order of the record, the anchor before the member.
            std::vector<int> want;
            if (k.anchorKept) want.push_back(anchor);
            if (k.memberKept) want.push_back(member);
            EXPECT_EQ(deNumbers(group.members), want) << k.what << ", form " << form;
            // N follows the members kept and not the count in the record: with the degenerate line
            // dropped, a record that says 2 gives N = 1.
            EXPECT_EQ(group.N, static_cast<int>(want.size())) << k.what;
            EXPECT_EQ(group.checkValidity(), !want.empty()) << k.what;
            EXPECT_EQ(group.form(), form) << k.what;
            for (const iges_entityHandle& m : group.members) EXPECT_TRUE(m->isInList()) << k.what;
            // The read flag goes with validity, so a group that lost every member is not marked as
            // read.
            EXPECT_EQ(f.readFlag(de), want.empty() ? 0 : 1) << k.what;
        }
    }
}

// The nested group is dropped in both runs, and the point inside it does not come in through it;
// the free point setting decides about the point listed directly.
TEST(Associativity402, PointsOnlyWhenFreePointsAreReadAndCopiousDataAsItIs) {
    for (int readPoints : {0, 1}) {
        IgesComposer c;
        const int point = c.add(116, "1.,2.,3.,0");
        const int nested = c.add(402, pointerList({point}), 7, "00020000");
        // Flag 1 means pairs with a common z: four points, z 0, then (0, 0), (1, 0), (0, 1) and
        // (1, 1).
        const int section = c.add(106, "1,4,0.,0.,0.,1.,0.,0.,1.,1.,1.", 31);
        const int de = c.add(402, pointerList({nested, point, section}), 1);
        File f(c);
        iges_options::ir_read_FreePoint = readPoints;
        iges_associate_402 group(de, f.scan);
        std::vector<int> want = {section};
        // The point stands before the section in the record, so it goes in front.
        if (readPoints == 1) want.insert(want.begin(), point);
        EXPECT_EQ(deNumbers(group.members), want) << readPoints;
        // The section is last whether one or two members were kept, so the index is taken from the
        // count.
        EXPECT_EQ(group.members[group.members.Count() - 1]->entity_id(), 106);  // not turned into lines
    }
    // A group of nothing but another group and a point not read is not valid.
    IgesComposer c;
    const int point = c.add(116, "1.,2.,3.,0");
    const int nested = c.add(402, pointerList({point}), 7, "00020000");
    const int de = c.add(402, pointerList({nested, point}), 1);
    File f(c);
    iges_options::ir_read_FreePoint = 0;
    EXPECT_FALSE(iges_associate_402(de, f.scan).checkValidity());
}

TEST(Associativity402, ARootGroupPassesOverMembersAnotherListTook) {
    IgesComposer c;
    const int taken = c.add(110, kUnitLine);
    const int other = c.add(110, "0.,0.,0.,0.,3.,0.");
    const int definition = c.add(308, "0," + hollerith("PART") + "," + pointerList({taken}));
    // With the default status the group is independent and counts as a root; the one below,
    // logically dependent, does not.
    const int root = c.add(402, pointerList({taken, other}), 7);
    const int dependent = c.add(402, pointerList({taken, other}), 7, "00020000");
    File f(c);
    // The definition must be read before the groups: reading it puts the first line in a list,
    // which is what the root group then looks at. The handle keeps the definition alive during the
    // checks.
    iges_entityHandle def = get_new_iges_entity(definition, f.scan);
    ASSERT_TRUE(def && def->checkValidity());
    iges_associate_402 rootGroup(root, f.scan);
    ASSERT_EQ(rootGroup.isa_root(), 1);
    EXPECT_EQ(deNumbers(rootGroup.members), std::vector<int>{other});
    iges_associate_402 nonRoot(dependent, f.scan);
    ASSERT_EQ(nonRoot.isa_root(), 0);
    // By now the definition holds the first line and the root group the second, and a group that
    // is not a root still takes both.
    EXPECT_EQ(deNumbers(nonRoot.members), (std::vector<int>{taken, other}));
}

TEST(Associativity402, CountsTheRecordDoesNotHold) {
    struct Case {
        const char* count;
        bool valid;
    };
    // The record holds one pointer whatever the count says. A larger count is cut to 1, even the
    // greatest int, while zero and negative counts, down to the smallest int, give an invalid
    // group with N = 0.
    const Case cases[] = {{"2147483647", true}, {"2", true}, {"0", false}, {"-1", false}, {"-2147483648", false}};
    for (const Case& k : cases) {
        IgesComposer c;
        const int a = c.add(110, kUnitLine);
        // Put together by hand, because pointerList would write the count that matches the
        // pointers.
        const int de = c.add(402, std::string(k.count) + "," + std::to_string(a), 1);
        File f(c);
        iges_associate_402 group(de, f.scan);
        EXPECT_EQ(group.checkValidity(), k.valid) << k.count;
        EXPECT_EQ(group.N, k.valid ? 1 : 0) << k.count;
        EXPECT_EQ(group.members.Count(), k.valid ? 1 : 0) << k.count;
    }
}

// A non-zero answer asks the reader to stop.
int interruptNow() { return 1; }

TEST(Associativity402, AnInterruptedReadTakesNoMember) {
    IgesComposer c;
    const int a = c.add(110, kUnitLine);
    const int de = c.add(402, pointerList({a}), 14);
    File f(c);
    // Set once the file is ready and removed right after the read, before the checks, since it is
    // not tied to this test and would stop later reads as well.
    iges_set_callback_function(interruptNow);
    iges_associate_402 group(de, f.scan);
    iges_set_callback_function(nullptr);
    EXPECT_FALSE(group.checkValidity());
    // The count was taken from the record before the stop, so N and the number of members differ
    // here; code that walks the members of an invalid group must not rely on N.
    EXPECT_EQ(group.N, 1);  // as read
    EXPECT_EQ(group.members.Count(), 0);
    EXPECT_FALSE(is_already_read(f.scan, a));
}

TEST(Associativity402, OtherFormsOtherTypesAndBrokenRecordsAreNotGroups) {
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    ComposedEntity broken = composedEntity(402, "");
    // The text is used as it stands, so it carries the type number itself and gets no closing
    // delimiter.
    broken.rawRecord = true;
    broken.params = "402,1,1";  // no record delimiter
    const int bad = c.addEntity(broken);
    // An associativity of another form lays its parameters out otherwise.
    const int views = c.add(402, pointerList({line}), 5);
    // A definition with one usable member and one associativity of form 5, to show that the second
    // is dropped without making the definition invalid.
    const int definition = c.add(308, "0," + hollerith("VIEWS") + "," + pointerList({line, views}));
    File f(c);
    iges_associate_402 notAGroup(views, f.scan);
    EXPECT_FALSE(notAGroup.checkValidity());
    EXPECT_EQ(notAGroup.members.Count(), 0);
    // This check has to come before the definition is read, because reading that does read the
    // line.
    EXPECT_FALSE(is_already_read(f.scan, line));  // nothing was read for it
    iges_subfigdef_308Handle def = get_new_iges_subfigdef_308(definition, f.scan);
    ASSERT_TRUE(def && def->checkValidity());
    EXPECT_EQ(deNumbers(def->members), std::vector<int>{line});
    // A number that names another type, a record that cannot be read and a number that names
    // nothing each give an invalid group and no crash.
    EXPECT_FALSE(iges_associate_402(line, f.scan).checkValidity());
    EXPECT_FALSE(iges_associate_402(bad, f.scan).checkValidity());
    EXPECT_FALSE(iges_associate_402(0, f.scan).checkValidity());
}

TEST(Associativity402, AGroupReachedAgainThroughADefinitionIsPassedOver) {
    // The group lists a definition that lists the group: reading either ends,
    // and the member that closes the circle is dropped.
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    // The definition must name the group before the group exists, so its number is worked out: two
    // directory lines per entry give 1 for the line, 3 for the definition and 5 for the group. The
    // assertion below fails if that order changes.
    const int group = 5;
    const int definition = c.add(308, "0," + hollerith("LOOP") + "," + pointerList({line, group}));
    ASSERT_EQ(c.add(402, pointerList({definition}), 1), group);
    File f(c);
    iges_associate_402 g(group, f.scan);
    ASSERT_TRUE(g.checkValidity());
    ASSERT_EQ(g.members.Count(), 1);
    iges_subfigdef_308Handle def = kivoHandleCast<iges_subfigdef_308>(g.members[0]);
    ASSERT_TRUE(def);
    EXPECT_TRUE(def->checkValidity());
    // The definition listed two members; the group was already being read when the definition
    // reached it, so the line alone is left.
    ASSERT_EQ(def->members.Count(), 1);
    EXPECT_EQ(def->members[0]->DE_line(), line);
}

// Writes one entity into two memory files while it is constructed. The line counts restart and the
// write buffer exists just for that call, so the contents and the result can be looked at
// afterwards.
struct WrittenGroup {
    vandu_test::MemoryFile de, pd;
    int result = 0;
    explicit WrittenGroup(iges_entity& e) {
        iges_LineCount::reset();
        igw_create_write_buffer();
        result = e.write_to_iges_file(de.get(), pd.get());
        igw_free_write_buffer();
    }
};

TEST(Associativity402, WritesItsMembersFirstAndThenItsRecord) {
    IgesComposer c;
    const int colour = c.add(314, "100.,0.,0.");
    const int shift = c.add(124, "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.");
    ComposedEntity a = composedEntity(110, kUnitLine);
    // A negative colour number is a pointer to a colour entry and not a colour index, which brings
    // the 314 into the output.
    a.color = -colour;
    a.transform = shift;
    const int first = c.addEntity(a);
    ComposedEntity b = composedEntity(110, "0.,0.,0.,0.,1.,0.");
    b.transform = shift;
    const int second = c.addEntity(b);
    const int de = c.add(402, pointerList({first, second}), 14);
    File f(c);
    iges_associate_402 group(de, f.scan);
    ASSERT_TRUE(group.checkValidity());

    // Done step by step here because two writes must happen under one buffer, which the helper
    // above would free after the first.
    iges_LineCount::reset();
    igw_create_write_buffer();
    vandu_test::MemoryFile out, pd;
    ASSERT_EQ(group.write_to_iges_file(out.get(), pd.get()), 1);
    EXPECT_EQ(group.write_to_iges_file(out.get(), pd.get()), 1);  // once per file
    igw_free_write_buffer();
    // 314 (D1), 124 (D3), the first line (D5), a new 124 (D7), the second (D9).
    EXPECT_EQ(vandu_test::pdRecord(pd.lines(), group.get_PD_pointer(), group.get_PD_line_count()), "402,2,5,9;");
    const std::vector<std::string> lines = out.lines();
    // Six entries of two lines each: colour, transform, line, transform, line and group. The
    // second write of the group has added nothing.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[10].substr(0, 8), "     402");
    // The form number sits in the fifth field of the second directory line, and fields are eight
    // characters wide, hence offset 32.
    EXPECT_EQ(lines[11].substr(32, 8), "      14");
    // The entry number is the first of the group's two lines, index 10 counted from 0.
    EXPECT_EQ(group.DE_line(), 11);

    // A group that was neither read nor filled is refused, and nothing reaches the directory file.
    iges_associate_402 empty;
    WrittenGroup nothing(empty);
    EXPECT_EQ(nothing.result, 0);
    EXPECT_TRUE(nothing.de.contents().empty());
    // This group is valid, but the buffer was freed above, so the write is refused for that reason
    // alone.
    iges_associate_402 unbuffered(de, f.scan);
    vandu_test::MemoryFile d2, p2;
    EXPECT_EQ(unbuffered.write_to_iges_file(d2.get(), p2.get()), 0);  // no file is being written
}

TEST(Associativity402, WrittenAndReadBackToTheSameMembers) {
    iges_line_110Handle a(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 2, 3), nullptr));
    iges_line_110Handle b(new iges_line_110(iges_genpoint3(4, 5, 6), iges_genpoint3(7, 8, 9), nullptr));
    iges_associate_402Handle group(new iges_associate_402());
    for (const iges_line_110Handle& l : {a, b}) {
        l->set_iges_status(0);
        group->members.Add(l);
    }
    // The count is a field apart from the list, so it is set by hand to match the two members
    // added.
    group->N = 2;
    group->set_form(15);
    group->set_iges_status(0);
    group->setValidity(true);

    vandu_test::ScannedFile f(vandu_test::writtenFile({group}));
    ASSERT_EQ(f.check(), 1);
    // The entry number is given by the writing, so the file must be made before the group is asked
    // for it.
    iges_associate_402 back(group->DE_line(), *f);
    ASSERT_TRUE(back.checkValidity());
    EXPECT_EQ(back.form(), 15);
    ASSERT_EQ(back.N, 2);
    for (int i = 0; i < 2; ++i) {
        iges_curveHandle curve = kivoHandleCast<iges_curve>(back.members[i]);
        ASSERT_TRUE(curve);
        iges_curveHandle original = kivoHandleCast<iges_curve>(group->members[i]);
        // The originals took their numbers when they were written, so equal numbers show that the
        // same entries came back in the same order.
        EXPECT_EQ(curve->DE_line(), original->DE_line());
        EXPECT_EQ(curve->getStartPoint(), original->getStartPoint());
        EXPECT_EQ(curve->getEndPoint(), original->getEndPoint());
    }
}

TEST(Associativity402, TransformsAndCopies) {
    iges_line_110Handle a(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    iges_associate_402Handle group(new iges_associate_402());
    group->members.Add(a);
    group->N = 1;
    group->setValidity(true);
    group->set_level(7);
    const double shift[3][4] = {{1, 0, 0, 4}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    group->setTransform(iges_xform_124Handle(new iges_xform_124(shift)));

    // apply(t) moves the members and scales the group's own translation.
    iges_xform_124 doubling;
    doubling.setScale(2.0);
    group->apply(doubling);
    // The scale of 2 takes the line's end from (1, 0, 0) to (2, 0, 0), and the group's own shift
    // from 4 to 8.
    EXPECT_EQ(a->getEndPoint(), iges_genpoint3(2, 0, 0));
    ASSERT_TRUE(group->get_xform());
    EXPECT_DOUBLE_EQ(group->get_xform()->getElement(0, 3), 8.0);

    iges_entityHandle copied = group->copy();
    iges_associate_402Handle copy = kivoHandleCast<iges_associate_402>(copied);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), group.get());
    EXPECT_EQ(copy->level(), 7);
    EXPECT_TRUE(copy->checkValidity());
    EXPECT_EQ(copy->N, 1);
    // The copy shares members and transform with the group, unlike the group object itself, so
    // moving a member through one of them shows in the other.
    EXPECT_EQ(copy->members[0], group->members[0]);
    EXPECT_EQ(copy->get_xform(), group->get_xform());

    // apply() moves the own transform into the members and drops it.
    group->apply();
    EXPECT_FALSE(group->get_xform());
    ASSERT_TRUE(a->get_xform());
    // The line had no transform when it was made, so the 8 it has now is the group's shift handed
    // down.
    EXPECT_DOUBLE_EQ(a->get_xform()->getElement(0, 3), 8.0);
}

}  // namespace
