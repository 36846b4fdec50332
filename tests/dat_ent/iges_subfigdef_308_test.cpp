// The subfigure definition 308: names that hold delimiters, the member
// filters, definitions reached again through their instances, the colour
// handed down, writing and reading back, transforms.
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
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_read_guard.h"

using vandu_test::ComposedEntity;
using vandu_test::deNumbers;
using vandu_test::composedEntity;
using vandu_test::hollerith;
using vandu_test::IgesComposer;
using vandu_test::pointerList;

namespace {

using File = vandu_test::ComposedFile;

const char kUnitLine[] = "0.,0.,0.,1.,0.,0.";

// Builds the record in its fixed order: depth, name as a Hollerith string, member count, member
// pointers. The name "AB" with members 1 and 3 gives "0,2HAB,2,1,3".
std::string definitionParams(const std::string& name, const std::vector<int>& members, int depth = 0) {
    return std::to_string(depth) + "," + hollerith(name) + "," + pointerList(members);
}

// A delimiter at the very end of the text is not counted, so "AB," gives 0 while ",A,B" gives 2. A
// null text counts as one without delimiters.
TEST(SubfigureDefinition308, DelimitersInTheNameText) {
    EXPECT_EQ(GetNumRecordDelimitorinString("AB,C", ','), 1);
    EXPECT_EQ(GetNumRecordDelimitorinString("AB,", ','), 0);
    EXPECT_EQ(GetNumRecordDelimitorinString(",A,B", ','), 2);
    EXPECT_EQ(GetNumRecordDelimitorinString("ABC", ','), 0);
    EXPECT_EQ(GetNumRecordDelimitorinString(nullptr, ','), 0);
}

// The member count stands right behind the name, so a name that is measured wrongly spoils N and
// the members as well. That is why each case checks all the fields and not just the name.
TEST(SubfigureDefinition308, TheCountFollowsTheWholeName) {
    std::string longName(300, 'N');
    // One comma falls inside the part of the name that is kept and one in the part that is cut
    // off. The reader has to step over both to find the count, although the stored name shows only
    // the first.
    longName[20] = ',';
    longName[280] = ',';  // beyond the 255 characters a name keeps
    struct Case {
        std::string name;
        std::string want;
    };
    const Case cases[] = {
        {"AB,CDE", "AB,CDE"},
        {"A,B,C", "A,B,C"},
        {"AB,", "AB,"},  // a last delimiter does not take the count's place
        {"AB,,", "AB,,"},
        {",AB", ",AB"},
        {"ABC", "ABC"},
        {"", ""},
        {"AB;C", "AB;C"},
        {longName, longName.substr(0, 255)},
    };
    for (const Case& k : cases) {
        IgesComposer c;
        const int a = c.add(110, kUnitLine);
        const int b = c.add(110, "0.,0.,0.,0.,1.,0.");
        // Depth 1 and two members differ from the empty definition's zeros, so a field that was
        // never filled shows up.
        const int de = c.add(308, definitionParams(k.name, {a, b}, 1));
        File f(c);
        iges_subfigdef_308 def(de, f.scan);
        EXPECT_TRUE(def.checkValidity()) << k.name;
        EXPECT_EQ(def.depth, 1) << k.name;
        EXPECT_EQ(def.name.str(), k.want) << k.name;
        EXPECT_EQ(def.N, 2) << k.name;
        EXPECT_EQ(deNumbers(def.members), (std::vector<int>{a, b})) << k.name;
    }
}

// Each case puts one member beside a plain line, the anchor, and states which of the two survives.
// The anchor shows that dropping a member does not cost the definition its other members.
TEST(SubfigureDefinition308, MemberFilters) {
    struct Case {
        const char* what;
        // Adds the member under test; `self` is the definition's own DE.
        std::function<int(IgesComposer&, int self)> member;
        int readWires;
        int readDimension;
        bool memberKept;
        bool anchorKept;
    };
    // The returned function outlives the arguments of this call, so it captures type, params and
    // status by value.
    auto add = [](int type, const std::string& params, const std::string& status = "00000000") {
        return [=](IgesComposer& c, int) { return c.addEntity(composedEntity(type, params, status)); };
    };
    // Adds two entities, a line and its definition, ahead of the instance that will point to them.
    // This makes the definition under test land on a later DE than in the other cases.
    auto otherDefinition = [](IgesComposer& c) {
        const int l = c.add(110, "9.,0.,0.,9.,1.,0.");
        return c.add(308, definitionParams("OTHER", {l}));
    };
    // The degenerate line is 0.0005 long along each axis, about 0.00087 in all, which is below the
    // tolerance of 0.001 set before the read. The even pointer 2 names the second directory line
    // of the anchor, not an entry.
    const Case cases[] = {
        {"line", add(110, "0.,0.,0.,0.,2.,0."), 1, 0, true, true},
        {"physically dependent line", add(110, "0.,0.,0.,0.,2.,0.", "00010000"), 1, 0, true, true},
        {"degenerate line", add(110, "0.,0.,0.,0.0005,0.0005,0.0005"), 1, 0, false, true},
        {"annotation, annotation not read", add(110, "0.,0.,0.,0.,2.,0.", "00000100"), 1, 0, false, true},
        {"annotation read", add(110, "0.,0.,0.,0.,2.,0.", "00000100"), 1, 1, true, true},
        {"wires not read", add(110, "0.,0.,0.,0.,2.,0."), 0, 0, false, false},
        {"instance of itself", [](IgesComposer& c, int self) { return c.add(408, std::to_string(self) + ",1.,2.,3.,1."); },
         1, 0, false, true},
        {"instance of another definition",
         [=](IgesComposer& c, int) { return c.add(408, std::to_string(otherDefinition(c)) + ",1.,2.,3.,1."); }, 1, 0,
         true, true},
        {"itself", [](IgesComposer&, int self) { return self; }, 1, 0, false, true},
        {"group", [](IgesComposer& c, int) { return c.add(402, pointerList({1}), 7, "00020000"); }, 1, 0, true, true},
        {"even pointer", [](IgesComposer&, int) { return 2; }, 1, 0, false, true},
        {"pointer without an entry", [](IgesComposer&, int) { return 9999; }, 1, 0, false, true},
    };
    for (const Case& k : cases) {
        IgesComposer c;
        const int anchor = c.add(110, kUnitLine);
        // The definition comes last; its DE is known from the entities before it.
        const int self = [&] {
            IgesComposer p = c;
            k.member(p, 0);
            return p.add(308, "0");
        }();
        const int member = k.member(c, self);
        const int de = c.add(308, definitionParams("DEF", {anchor, member}));
        // A member built with a wrong self would point elsewhere and the self-reference cases
        // would test nothing, so the trial number is checked first.
        ASSERT_EQ(de, self) << k.what;
        File f(c);
        // The options and the tolerance are static and keep their values from one case to the
        // next. They have to be set for each case before the definition is constructed, since the
        // constructor does the filtering.
        iges_options::ir_read_Wires = k.readWires;
        iges_options::ir_read_Dimension = k.readDimension;
        IGES_Def::geomtolerance = 0.001;
        iges_subfigdef_308 def(de, f.scan);
        std::vector<int> want;
        if (k.anchorKept) want.push_back(anchor);
        if (k.memberKept) want.push_back(member);
        EXPECT_EQ(deNumbers(def.members), want) << k.what;
        EXPECT_EQ(def.N, static_cast<int>(want.size())) << k.what;
        // With wires switched off the anchor goes too, and a definition left without members is
        // invalid.
        EXPECT_EQ(def.checkValidity(), !want.empty()) << k.what;
        // The members that stay are marked as listed.
        for (const iges_entityHandle& m : def.members) EXPECT_TRUE(m->isInList()) << k.what;
    }
}

// The point is the only member, so leaving out free points empties the definition and makes it
// invalid.
TEST(SubfigureDefinition308, PointsOnlyWhenFreePointsAreRead) {
    for (int readPoints : {0, 1}) {
        IgesComposer c;
        const int point = c.add(116, "1.,2.,3.,0");
        const int de = c.add(308, definitionParams("POINTS", {point}));
        File f(c);
        iges_options::ir_read_FreePoint = readPoints;
        iges_subfigdef_308 def(de, f.scan);
        EXPECT_EQ(def.checkValidity(), readPoints == 1);
        EXPECT_EQ(deNumbers(def.members), readPoints == 1 ? std::vector<int>{point} : std::vector<int>{});
    }
}

TEST(SubfigureDefinition308, SectionMembersBecomeTheirLines) {
    for (int readDimension : {0, 1}) {
        IgesComposer c;
        const int anchor = c.add(110, kUnitLine);
        // The data are pairs at a common z of 2.5: (0,0), (1,0), (0,1), (1,1). Taken two by two
        // they give two lines, the second ending at (1,1,2.5).
        const int section = c.add(106, "1,4,2.5,0.,0.,1.,0.,0.,1.,1.,1.", 31);
        const int centre = c.add(106, "1,2,0.,0.,0.,0.,4.", 20);
        const int witness = c.add(106, "1,3,0.,0.,0.,0.,5.,1.,5.", 40);
        const int annotated = c.add(106, "1,2,0.,0.,0.,3.,3.", 33, "00000100");
        const int de = c.add(308, definitionParams("SECTIONS", {anchor, section, centre, witness, annotated}));
        File f(c);
        iges_options::ir_read_Dimension = readDimension;
        iges_subfigdef_308 def(de, f.scan);
        ASSERT_TRUE(def.checkValidity());
        // The section gives its two lines in its place; centre lines stay
        // copious data; witness lines are degenerate curves and go;
        // annotation only when it is read.
        std::vector<int> want = {anchor, section, section, centre};
        // The annotated section has one pair of points and so adds one line, which makes five
        // members instead of four.
        if (readDimension == 1) want.push_back(annotated);
        ASSERT_EQ(deNumbers(def.members), want) << readDimension;
        EXPECT_EQ(def.N, static_cast<int>(want.size()));
        // Both lines carry the section's DE number, which is why it stands twice in the wanted
        // list. Unlike members read directly, they are not marked as listed.
        for (int i : {1, 2}) {
            iges_line_110Handle line = kivoHandleCast<iges_line_110>(def.members[i]);
            ASSERT_TRUE(line) << i;
            EXPECT_DOUBLE_EQ(line->getStartPoint().z(), 2.5);
            EXPECT_FALSE(line->isInList());
        }
        EXPECT_EQ(kivoHandleCast<iges_line_110>(def.members[2])->getEndPoint(), iges_genpoint3(1, 1, 2.5));
        EXPECT_FALSE(get_new_iges_entity(section, f.scan)->isInList());  // the copious entity is not kept
        EXPECT_EQ(def.members[3]->entity_id(), 106);
        EXPECT_TRUE(def.members[3]->isInList());
        if (readDimension == 1) {
            // A member that reports 110 under the DE of a 106 entry shows that the annotated
            // section was turned into a line as well.
            EXPECT_EQ(def.members[4]->entity_id(), 110);
        }
        EXPECT_FALSE(get_new_iges_entity(witness, f.scan)->isInList());
    }
}

TEST(SubfigureDefinition308, ADefinitionPlacedInsideItselfThroughAnotherOneIsCut) {
    // D1 lists an instance of D2, and D2 an instance of D1 beside a line: the
    // instance that closes the circle is dropped, everything else stays.
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    // The records point forward to entities that do not exist yet, so the DE numbers are fixed
    // beforehand. The asserts below confirm that each add call lands on its number.
    const int d1 = 3, b = 5, d2 = 7, back = 9, root = 11;
    ASSERT_EQ(c.add(308, definitionParams("D1", {b})), d1);
    ASSERT_EQ(c.add(408, std::to_string(d2) + ",0.,0.,0.,1."), b);
    ASSERT_EQ(c.add(308, definitionParams("D2", {line, back})), d2);
    ASSERT_EQ(c.add(408, std::to_string(d1) + ",5.,0.,0.,1."), back);
    ASSERT_EQ(c.add(408, std::to_string(d1) + ",0.,0.,0.,1."), root);
    File f(c);
    // The read goes from the root instance to D1, its instance b, then D2 and its instance back.
    // That one asks for D1 while D1 is still being read, so D2 keeps only the line.
    iges_subfiginst_408 instance(root, f.scan);
    ASSERT_TRUE(instance.checkValidity());
    ASSERT_TRUE(instance.definition);
    EXPECT_EQ(instance.definition->DE_line(), d1);
    ASSERT_EQ(deNumbers(instance.definition->members), std::vector<int>{b});
    iges_subfiginst_408Handle inner = kivoHandleCast<iges_subfiginst_408>(instance.definition->members[0]);
    ASSERT_TRUE(inner && inner->checkValidity());
    ASSERT_TRUE(inner->definition);
    EXPECT_EQ(deNumbers(inner->definition->members), std::vector<int>{line});
    // The definitions are cached whole: instances read later share them.
    EXPECT_EQ(get_new_iges_subfigdef_308(d1, f.scan).get(), instance.definition.get());
    // Being cut short inside the circle does not spoil D2: it still has its line and stays valid
    // when asked for on its own.
    EXPECT_TRUE(get_new_iges_subfigdef_308(d2, f.scan)->checkValidity());
    // The nesting count must return to zero after a cut read; a leftover level would shorten the
    // depth left for later reads.
    EXPECT_EQ(iges_read_guard::depth(), 0);
}

TEST(SubfigureDefinition308, RunawayNestingEnds) {
    // Each definition places the next one, far deeper than any read goes.
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    const int levels = 400;
    int first = 0;
    for (int i = 0; i < levels; ++i) {
        // The line takes DE 1, and each level takes two entities, a definition and an instance.
        // Level 0 has its definition at 3 and its instance at 5, and level 1 starts at 7.
        const int def = 3 + 4 * i, next = def + 4;
        const int instance = def + 2;
        // Each level also lists the line, so a definition whose nested instance is refused still
        // has a member. The last level has nothing further to place.
        const std::vector<int> members = i + 1 < levels ? std::vector<int>{line, instance} : std::vector<int>{line};
        ASSERT_EQ(c.add(308, definitionParams("L" + std::to_string(i), members)), def);
        if (i + 1 < levels) {
            ASSERT_EQ(c.add(408, std::to_string(next) + ",0.,0.,0.,1."), instance);
        }
        if (i == 0) first = def;
    }
    File f(c);
    iges_subfigdef_308Handle top = get_new_iges_subfigdef_308(first, f.scan);
    // The limit stops the descent somewhere below, but the top definition remains usable.
    ASSERT_TRUE(top && top->checkValidity());
    EXPECT_EQ(iges_read_guard::depth(), 0);
}

// A definition's colour fills in only for members that have none. Colour 3 is green and 5 is
// yellow in the standard's numbering.
TEST(SubfigureDefinition308, TheColourIsHandedDown) {
    IgesComposer c;
    ComposedEntity plain = composedEntity(110, kUnitLine);
    const int uncoloured = c.addEntity(plain);
    plain.params = "0.,0.,0.,0.,1.,0.";
    plain.color = 5;
    const int yellow = c.addEntity(plain);
    ComposedEntity byNumber = composedEntity(308, definitionParams("GREEN", {uncoloured, yellow}));
    byNumber.color = 3;
    const int green = c.addEntity(byNumber);
    File f(c);
    iges_subfigdef_308 def(green, f.scan);
    ASSERT_TRUE(def.checkValidity());
    EXPECT_EQ(def.members[0]->color(), iges_entity_attribs::IGES_GREEN);
    EXPECT_EQ(def.members[1]->color(), iges_entity_attribs::IGES_YELLOW);

    // A colour definition goes to the members without any colour.
    IgesComposer d;
    const int u = d.addEntity(composedEntity(110, kUnitLine));
    ComposedEntity own = composedEntity(110, "0.,0.,0.,0.,1.,0.");
    own.color = 5;
    const int y = d.addEntity(own);
    const int colour = d.add(314, "10.,20.,30.");
    ComposedEntity byEntity = composedEntity(308, definitionParams("RGB", {u, y}));
    // A negative colour number is a pointer to a colour definition entity, here the 314 added
    // above.
    byEntity.color = -colour;
    const int de = d.addEntity(byEntity);
    File g(d);
    iges_subfigdef_308 rgbDef(de, g.scan);
    ASSERT_TRUE(rgbDef.checkValidity());
    ASSERT_TRUE(rgbDef.get_colorEnt());
    EXPECT_EQ(rgbDef.members[0]->color(), iges_entity_attribs::IGES_RGB_COLOR);
    // The uncoloured member shares the definition's colour entity itself; it does not get one of
    // its own.
    EXPECT_EQ(rgbDef.members[0]->get_colorEnt(), rgbDef.get_colorEnt());
    EXPECT_EQ(rgbDef.members[1]->color(), iges_entity_attribs::IGES_YELLOW);
    // The yellow member keeps its number and takes no colour entity, so the two kinds of colour
    // are never mixed on it.
    EXPECT_FALSE(rgbDef.members[1]->get_colorEnt());
}

TEST(SubfigureDefinition308, CountsTheRecordDoesNotHoldAndBrokenRecords) {
    IgesComposer c;
    const int a = c.add(110, kUnitLine);
    // The count claims the largest int, but the record holds one pointer. The reader stops at the
    // end of the record and takes that one member.
    const int huge = c.add(308, "0," + hollerith("X") + ",2147483647," + std::to_string(a));
    // A negative count yields no members even though a usable pointer follows it, and so the
    // definition is invalid.
    const int none = c.add(308, "0," + hollerith("X") + ",-5," + std::to_string(a));
    // The record ends with the name, whose own comma must not be mistaken for the start of a
    // count.
    const int nameOnly = c.add(308, "0," + hollerith("X,"));
    ComposedEntity broken = composedEntity(308, "");
    // A raw record spells out its type number itself, and this one has no closing semicolon.
    broken.rawRecord = true;
    broken.params = "308,0,1HX,1,1";
    const int bad = c.addEntity(broken);
    File f(c);
    iges_subfigdef_308 many(huge, f.scan);
    EXPECT_TRUE(many.checkValidity());
    EXPECT_EQ(deNumbers(many.members), std::vector<int>{a});
    EXPECT_FALSE(iges_subfigdef_308(none, f.scan).checkValidity());
    EXPECT_FALSE(iges_subfigdef_308(nameOnly, f.scan).checkValidity());
    EXPECT_FALSE(iges_subfigdef_308(bad, f.scan).checkValidity());
    EXPECT_FALSE(iges_subfigdef_308(a, f.scan).checkValidity());  // not a 308 entry
}

// A nonzero return asks the running read to stop.
int interruptNow() { return 1; }

TEST(SubfigureDefinition308, AnInterruptedReadTakesNoMember) {
    IgesComposer c;
    const int a = c.add(110, kUnitLine);
    const int de = c.add(308, definitionParams("X", {a}));
    File f(c);
    // The callback is global, so it is installed just for this one read and removed before the
    // checks; left in place it would interrupt the reads of later tests.
    iges_set_callback_function(interruptNow);
    iges_subfigdef_308 def(de, f.scan);
    iges_set_callback_function(nullptr);
    EXPECT_FALSE(def.checkValidity());
    EXPECT_EQ(def.members.Count(), 0);
    // The line must not be flagged as read, otherwise a later read would take it for done although
    // no object was made.
    EXPECT_FALSE(is_already_read(f.scan, a));
}

TEST(SubfigureDefinition308, MadeEmptyAndFromAGroup) {
    iges_subfigdef_308 empty;
    EXPECT_EQ(empty.name.str(), "DEFAULT");
    EXPECT_EQ(empty.depth, 0);
    EXPECT_EQ(empty.N, 0);
    EXPECT_FALSE(empty.checkValidity());
    empty.setName("PART7");
    EXPECT_EQ(empty.name.str(), "PART7");

    iges_associate_402Handle group(new iges_associate_402());
    iges_line_110Handle a(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    iges_line_110Handle b(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(0, 1, 0), nullptr));
    group->members.Add(a);
    group->members.Add(b);
    // N is kept beside the list, so code that fills members by hand has to set it as well.
    group->N = 2;
    iges_subfigdef_308 def(group);
    EXPECT_TRUE(def.checkValidity());
    // A definition made from a group gets this fixed name.
    EXPECT_EQ(def.name.str(), "AssociativeInstance");
    ASSERT_EQ(def.N, 2);
    // The definition takes over the group's member objects themselves, not copies, and marks them
    // as listed.
    EXPECT_EQ(def.members[0].get(), a.get());
    EXPECT_EQ(def.members[1].get(), b.get());
    EXPECT_TRUE(a->isInList() && b->isInList());
    EXPECT_FALSE(def.get_xform());
    // A null group is accepted and gives an invalid definition.
    EXPECT_FALSE(iges_subfigdef_308(iges_associate_402Handle()).checkValidity());
}

// Makes a writable definition by hand. A new one is invalid and would be refused by the writer, so
// validity is set once the members and N are in place. The name stays DEFAULT unless the caller
// changes it.
iges_subfigdef_308Handle defaultDefinition(const iges_line_110Handle& a, const iges_line_110Handle& b) {
    iges_subfigdef_308Handle def(new iges_subfigdef_308());
    def->depth = 1;
    def->members.Add(a);
    def->members.Add(b);
    def->N = 2;
    def->set_iges_status(0);
    def->setValidity(true);
    return def;
}

TEST(SubfigureDefinition308, WritesItsMembersDependentAndThenItsRecord) {
    // The line counters are shared by all writes, so they are reset to make the DE numbers below
    // start at 1. The write buffer has to exist before the first write and is freed after the
    // last.
    iges_LineCount::reset();
    igw_create_write_buffer();
    vandu_test::MemoryFile out, pd;
    // Five entities before it: the members become D11 and D13.
    for (int i = 0; i < 5; ++i) {
        iges_line_110 filler(iges_genpoint3(0, 0, i), iges_genpoint3(1, 0, i), nullptr);
        ASSERT_EQ(filler.write_to_iges_file(out.get(), pd.get()), 1);
    }
    iges_line_110Handle a(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    iges_line_110Handle b(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(0, 1, 0), nullptr));
    a->set_iges_status(0);
    iges_subfigdef_308Handle def = defaultDefinition(a, b);
    ASSERT_EQ(def->write_to_iges_file(out.get(), pd.get()), 1);
    // The second call reports success but adds nothing, as the count of 16 lines below confirms.
    EXPECT_EQ(def->write_to_iges_file(out.get(), pd.get()), 1);  // once per file
    igw_free_write_buffer();
    EXPECT_EQ(vandu_test::pdRecord(pd.lines(), def->get_PD_pointer(), def->get_PD_line_count()),
              "308,1,7HDEFAULT,2,11,13;");
    const std::vector<std::string> lines = out.lines();
    // Five fillers, two members and the definition are eight entities at two directory lines each.
    ASSERT_EQ(lines.size(), 16u);
    // Index 10 is line D11, the first member. Columns 65 to 72 hold the status number, whose
    // second pair 01 marks physical dependence.
    EXPECT_EQ(lines[10].substr(64, 8), "00010001");  // the members are dependent now
    EXPECT_EQ(lines[12].substr(64, 8), "00010001");
    // The definition comes after its members, at D15, because its record needs their DE numbers.
    EXPECT_EQ(lines[14].substr(0, 8), "     308");

    iges_subfigdef_308 empty;
    vandu_test::MemoryFile d2, p2;
    igw_create_write_buffer();
    // An empty definition is refused with 0 and leaves no directory line behind.
    EXPECT_EQ(empty.write_to_iges_file(d2.get(), p2.get()), 0);
    igw_free_write_buffer();
    EXPECT_TRUE(d2.contents().empty());
}

TEST(SubfigureDefinition308, WrittenAndReadBackWithItsInstance) {
    iges_line_110Handle a(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 2, 3), nullptr));
    iges_line_110Handle b(new iges_line_110(iges_genpoint3(4, 5, 6), iges_genpoint3(7, 8, 9), nullptr));
    iges_subfigdef_308Handle def = defaultDefinition(a, b);
    // The comma in the name has to survive both the writer's Hollerith count and the reader's
    // search for the member count.
    def->setName("AB,CDE");
    def->depth = 2;
    iges_subfiginst_408Handle instance(new iges_subfiginst_408(def, 1.5, -2.0, 3.25, 2.0));
    instance->set_iges_status(0);

    // Only the instance is handed over; the definition and its two lines are written because the
    // instance refers to them.
    vandu_test::ScannedFile f(vandu_test::writtenFile({instance}));
    ASSERT_EQ(f.check(), 1);
    // Writing has given the instance its DE number, which is where the scanned file holds it.
    iges_subfiginst_408 back(instance->DE_line(), *f);
    ASSERT_TRUE(back.checkValidity());
    EXPECT_DOUBLE_EQ(back.X, 1.5);
    EXPECT_DOUBLE_EQ(back.Y, -2.0);
    EXPECT_DOUBLE_EQ(back.Z, 3.25);
    EXPECT_DOUBLE_EQ(back.S, 2.0);
    ASSERT_TRUE(back.definition);
    EXPECT_EQ(back.definition->name.str(), "AB,CDE");
    EXPECT_EQ(back.definition->depth, 2);
    ASSERT_EQ(back.definition->N, 2);
    for (int i = 0; i < 2; ++i) {
        iges_curveHandle curve = kivoHandleCast<iges_curve>(back.definition->members[i]);
        iges_curveHandle original = kivoHandleCast<iges_curve>(def->members[i]);
        ASSERT_TRUE(curve);
        EXPECT_EQ(curve->getStartPoint(), original->getStartPoint());
        EXPECT_EQ(curve->getEndPoint(), original->getEndPoint());
        // The dependence set by the writer comes back from the file.
        EXPECT_TRUE(curve->physically_dependent());
    }
}

TEST(SubfigureDefinition308, TransformsAndUnits) {
    iges_line_110Handle a(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    iges_line_110Handle b(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(0, 1, 0), nullptr));
    iges_subfigdef_308Handle def = defaultDefinition(a, b);
    // The inner definition shares both lines with the outer one, so the lines can be reached
    // directly and through the instance. They still have to be scaled once per call.
    iges_subfigdef_308Handle inner = defaultDefinition(a, b);
    iges_subfiginst_408Handle placed(new iges_subfiginst_408(inner, 1.0, 2.0, 3.0, 1.0));
    def->members.Add(placed);
    def->N = 3;
    const double shift[3][4] = {{1, 0, 0, 4}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    def->setTransform(iges_xform_124Handle(new iges_xform_124(shift)));

    iges_xform_124 doubling;
    doubling.setScale(2.0);
    def->applyUnit(doubling);
    // The end goes from 1 to 2; scaling it through the inner definition as well would give 4.
    EXPECT_EQ(a->getEndPoint(), iges_genpoint3(2, 0, 0));
    EXPECT_DOUBLE_EQ(placed->X, 2.0);
    EXPECT_FALSE(placed->get_xform());  // an instance scales its placement only
    // A unit change leaves the definition's own shift at 4, whereas apply with the same scale
    // takes it to 8 further down.
    EXPECT_DOUBLE_EQ(def->get_xform()->getElement(0, 3), 4.0);

    def->apply(doubling);
    EXPECT_EQ(a->getEndPoint(), iges_genpoint3(4, 0, 0));
    ASSERT_TRUE(placed->get_xform());
    EXPECT_DOUBLE_EQ(placed->X, 4.0);
    EXPECT_DOUBLE_EQ(def->get_xform()->getElement(0, 3), 8.0);

    // Without an argument, apply hands the definition's own transform down to the members and then
    // drops it, so the shift of 8 is now found on the line and would not be counted twice.
    def->apply();
    EXPECT_FALSE(def->get_xform());
    ASSERT_TRUE(b->get_xform());
    EXPECT_DOUBLE_EQ(b->get_xform()->getElement(0, 3), 8.0);
}

}  // namespace
