// The composite curve 102: members through the factory with the bad ones
// reported once, the level handed down and the transform baked in without
// moving what other referrers see, copies, and the writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/iges_composer.h"
#include "support/memory_file.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_system.h"

using vandu_test::ComposedEntity;
using vandu_test::IgesComposer;
using vandu_test::pointerList;

namespace {

using File = vandu_test::ComposedFile;

const char kUnitLine[] = "0.,0.,0.,1.,0.,0.";

std::string translation(double x, double y, double z) {
    return "1.,0.,0.," + std::to_string(x) + ",0.,1.,0.," + std::to_string(y) + ",0.,0.,1.," + std::to_string(z);
}

ComposedEntity composite(const std::string& params, int transform = 0, int level = 0) {
    ComposedEntity e;
    e.type = 102;
    e.params = params;
    e.transform = transform;
    e.level = level;
    return e;
}

iges_compcur_102Handle compositeAt(int DE, iges_scan& scan) {
    return kivoHandleCast<iges_compcur_102>(get_new_iges_curve(DE, scan));
}

// Where a member's start point lands: its own transform applied.
iges_genpoint3 placedStart(const iges_curveHandle& curve) {
    iges_genpoint3 p = curve->getStartPoint();
    if (curve->get_xform()) p.apply(*curve->get_xform());
    return p;
}

TEST(CompositeCurve102, KeepsTheGoodMembersAndReportsTheBadOnesOnce) {
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    const int second = c.add(100, "0.,0.,1.,1.,0.,1.,1.");  // from (1, 0) about (0, 1) to (1, 1)
    const int point = c.add(116, "1.,2.,3.");
    const int self = 7;
    // A line, an arc, a zero pointer, a point, a pointer to itself, a
    // negative pointer and one past the section.
    EXPECT_EQ(c.add(102, pointerList({line, 0, second, point, self, -3, 901})), self);
    File f(c);
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    sink.clearLines();
    iges_compcur_102Handle comp = compositeAt(self, f.scan);
    ASSERT_TRUE(comp);
    EXPECT_TRUE(comp->checkValidity());
    ASSERT_EQ(comp->getNumCurves(), 2);
    EXPECT_EQ(comp->getCurve(0), get_new_iges_curve(line, f.scan));
    EXPECT_EQ(comp->getCurve(1), get_new_iges_curve(second, f.scan));
    EXPECT_EQ(sink.lines(), (std::deque<std::string>{"Composite Curve #7 contained 5 invalid curve(s)."}));
    EXPECT_EQ(f.scan.entity_record(self)->read, 1);
    // Asked again: the cached object, no second report.
    EXPECT_EQ(compositeAt(self, f.scan), comp);
    EXPECT_EQ(sink.lineCount(), 1);
    EXPECT_EQ(comp->getStartPoint(), iges_genpoint3(0, 0, 0));
    EXPECT_EQ(comp->getCurve(1)->entity_id(), 100);
}

TEST(CompositeCurve102, CountsAndRecordsThatHoldFewerPointers) {
    struct Case {
        const char* params;
        int count;
        int members;
        const char* message;
    };
    const Case cases[] = {
        {"0", 0, 0, nullptr},
        {"-2", -2, 0, nullptr},
        {"", 0, 0, nullptr},
        {"3,1", 1, 1, "Composite Curve #3 contained 2 invalid curve(s)."},
        {"2000000000,1,1", 2, 2, "Composite Curve #3 contained 1999999998 invalid curve(s)."},
    };
    for (const Case& k : cases) {
        IgesComposer c;
        c.add(110, kUnitLine);
        const int de = c.add(102, k.params);
        File f(c);
        IGES_System::Instance.getSink().clearLines();
        iges_compcur_102 comp(de, f.scan);
        EXPECT_TRUE(comp.checkValidity()) << k.params;
        EXPECT_EQ(comp.getNumCurves(), k.count) << k.params;
        EXPECT_EQ(comp.getCurve(0).IsValid(), k.members > 0) << k.params;
        EXPECT_EQ(IGES_System::Instance.getSink().lineCount(), k.message ? 1 : 0) << k.params;
        if (k.message) {
            EXPECT_EQ(IGES_System::Instance.getSink().lastLine(), k.message) << k.params;
        }
        EXPECT_EQ(comp.getStartPoint().x(), k.members > 0 ? 0.0 : iges_genpoint::Unset) << k.params;
    }
}

TEST(CompositeCurve102, HandsItsLevelToMembersWithoutOne) {
    IgesComposer c;
    ComposedEntity noLevel;
    noLevel.type = 110;
    noLevel.params = kUnitLine;
    const int bare = c.addEntity(noLevel);
    ComposedEntity own = noLevel;
    own.params = "1.,0.,0.,2.,0.,0.";
    own.level = 3;
    const int levelled = c.addEntity(own);
    const int seven = c.addEntity(composite(pointerList({bare, levelled}), 0, 7));
    const int none = c.addEntity(composite(pointerList({bare, levelled})));
    File f(c);
    iges_compcur_102Handle a = compositeAt(seven, f.scan);
    iges_compcur_102Handle b = compositeAt(none, f.scan);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getCurve(0)->level(), 7);
    EXPECT_EQ(a->getCurve(1)->level(), 3);
    EXPECT_EQ(b->getCurve(0)->level(), 0);
    // The shared line stays on the level the file gives it.
    EXPECT_EQ(get_new_iges_curve(bare, f.scan)->level(), 0);
    EXPECT_EQ(b->getCurve(0), get_new_iges_curve(bare, f.scan));
    EXPECT_NE(a->getCurve(0), get_new_iges_curve(bare, f.scan));
    // The member with a level of its own is not changed, so it is shared.
    EXPECT_EQ(a->getCurve(1), get_new_iges_curve(levelled, f.scan));
}

TEST(CompositeCurve102, BakesItsTransformAndClearsIt) {
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    const int matrix = c.add(124, translation(10, 0, 0));
    const int de = c.addEntity(composite(pointerList({line}), matrix));
    File f(c);
    iges_compcur_102Handle comp = compositeAt(de, f.scan);
    ASSERT_TRUE(comp);
    EXPECT_FALSE(comp->get_xform());
    ASSERT_TRUE(comp->getCurve(0)->get_xform());
    EXPECT_EQ(placedStart(comp->getCurve(0)), iges_genpoint3(10, 0, 0));

    iges_LineCount::reset();
    igw_create_write_buffer();
    vandu_test::MemoryFile out, pd;
    ASSERT_EQ(comp->write_to_iges_file(out.get(), pd.get()), 1);
    igw_free_write_buffer();
    // The composite's own entry (the last) has no transform pointer.
    const std::vector<std::string> lines = out.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 8), "     102");
    EXPECT_EQ(lines[lines.size() - 2].substr(48, 8), "       0");
}

TEST(CompositeCurve102, AMemberOfTwoCompositesIsPlacedByEachWhereTheFilePutsIt) {
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    const int t1 = c.add(124, translation(10, 0, 0));
    const int t2 = c.add(124, translation(0, 20, 0));
    const int inner = c.add(102, pointerList({line}));
    const int first = c.addEntity(composite(pointerList({line}), t1));
    const int second = c.addEntity(composite(pointerList({line}), t2));
    const int nested = c.addEntity(composite(pointerList({inner}), t1));
    const int plain = c.add(102, pointerList({line}));
    File f(c);
    iges_compcur_102Handle a = compositeAt(first, f.scan);
    iges_compcur_102Handle b = compositeAt(second, f.scan);
    iges_compcur_102Handle n = compositeAt(nested, f.scan);
    iges_compcur_102Handle p = compositeAt(plain, f.scan);
    ASSERT_TRUE(a && b && n && p);
    EXPECT_EQ(placedStart(a->getCurve(0)), iges_genpoint3(10, 0, 0));
    EXPECT_EQ(placedStart(b->getCurve(0)), iges_genpoint3(0, 20, 0));
    iges_compcur_102Handle nestedInner = kivoHandleCast<iges_compcur_102>(n->getCurve(0));
    ASSERT_TRUE(nestedInner);
    EXPECT_EQ(placedStart(nestedInner->getCurve(0)), iges_genpoint3(10, 0, 0));
    // The line itself, and the composite without a transform, are untouched.
    iges_curveHandle shared = get_new_iges_curve(line, f.scan);
    EXPECT_FALSE(shared->get_xform());
    EXPECT_EQ(p->getCurve(0), shared);
    iges_compcur_102Handle sharedInner = compositeAt(inner, f.scan);
    EXPECT_NE(sharedInner, nestedInner);
    EXPECT_EQ(sharedInner->getCurve(0), shared);
    EXPECT_EQ(placedStart(shared), iges_genpoint3(0, 0, 0));
}

TEST(CompositeCurve102, APrivateReadMovesNothingOthersHold) {
    IgesComposer c;
    const int line = c.add(110, "1.,0.,0.,2.,0.,0.");
    const int inner = c.add(102, pointerList({line}));
    const int outer = c.add(102, pointerList({inner}));
    File f(c);
    iges_curveHandle shared = get_new_iges_curve(line, f.scan);
    iges_compcur_102Handle own = kivoHandleCast<iges_compcur_102>(get_private_iges_curve(outer, f.scan, true));
    ASSERT_TRUE(own);
    iges_xform_124 doubling;
    doubling.setScale(2.0);
    own->apply(doubling);
    iges_compcur_102Handle ownInner = kivoHandleCast<iges_compcur_102>(own->getCurve(0));
    ASSERT_TRUE(ownInner);
    EXPECT_EQ(ownInner->getCurve(0)->getStartPoint(), iges_genpoint3(2, 0, 0));
    EXPECT_EQ(shared->getStartPoint(), iges_genpoint3(1, 0, 0));
    EXPECT_EQ(shared->getEndPoint(), iges_genpoint3(2, 0, 0));
    EXPECT_FALSE(shared->get_xform());
}

TEST(CompositeCurve102, WritesItsMembersFirst) {
    IgesComposer c;
    const int a = c.add(110, kUnitLine);
    const int b = c.add(110, "1.,0.,0.,1.,1.,0.");
    const int de = c.add(102, pointerList({a, b}));
    File f(c);
    iges_compcur_102Handle comp = compositeAt(de, f.scan);
    ASSERT_TRUE(comp);
    iges_LineCount::reset();
    igw_create_write_buffer();
    vandu_test::MemoryFile out, pd;
    ASSERT_EQ(comp->write_to_iges_file(out.get(), pd.get()), 1);
    EXPECT_EQ(comp->write_to_iges_file(out.get(), pd.get()), 1);  // once per file
    igw_free_write_buffer();
    const std::vector<std::string> lines = out.lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].substr(0, 8), "     110");
    EXPECT_EQ(lines[2].substr(0, 8), "     110");
    EXPECT_EQ(lines[4].substr(0, 8), "     102");
    const std::vector<std::string> records = pd.lines();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().substr(0, 8), "102,2,1,");
    EXPECT_EQ(records.back().substr(8, 2), "3;");
    EXPECT_EQ(comp->DE_line(), 5);
}

TEST(CompositeCurve102, AnInvalidCompositeIsNotWritten) {
    iges_compcur_102 empty;
    EXPECT_FALSE(empty.checkValidity());
    iges_LineCount::reset();
    igw_create_write_buffer();
    vandu_test::MemoryFile out, pd;
    EXPECT_EQ(empty.write_to_iges_file(out.get(), pd.get()), 0);
    igw_free_write_buffer();
    EXPECT_TRUE(out.contents().empty());
}

TEST(CompositeCurve102, BuiltCopiedAndReduced) {
    iges_compcur_102Handle comp(new iges_compcur_102());
    comp->addCurve(iges_curveHandle());
    EXPECT_FALSE(comp->checkValidity());
    EXPECT_FALSE(comp->isParametric());
    iges_line_110Handle first(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
    iges_line_110Handle second(new iges_line_110(iges_genpoint3(1, 0, 0), iges_genpoint3(1, 1, 0), nullptr));
    comp->addCurve(first);
    comp->addCurve(second);
    EXPECT_TRUE(comp->checkValidity());
    EXPECT_EQ(comp->getNumCurves(), 2);
    EXPECT_EQ(comp->getStartParam(), 0.0);
    EXPECT_EQ(comp->getEndParam(), 1.0);
    comp->reverse();
    EXPECT_EQ(comp->getCurve(0), iges_curveHandle(first.get()));
    EXPECT_EQ(comp->getStartPoint(), iges_genpoint3(0, 0, 0));

    iges_compcur_102Handle deep(new iges_compcur_102(*comp));
    ASSERT_EQ(deep->getNumCurves(), 2);
    EXPECT_NE(deep->getCurve(0), comp->getCurve(0));
    EXPECT_EQ(deep->getCurve(1)->getEndPoint(), iges_genpoint3(1, 1, 0));
    iges_compcur_102Handle made = kivoHandleCast<iges_compcur_102>(comp->make_copy());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->checkValidity());
    EXPECT_EQ(made->getNumCurves(), 2);
    EXPECT_NE(made->getCurve(1), comp->getCurve(1));
    EXPECT_TRUE(kivoHandleCast<iges_compcur_102>(comp->copy()));

    comp->removeCurve(5);
    comp->removeCurve(-1);
    EXPECT_EQ(comp->getNumCurves(), 2);
    comp->removeCurve(0);
    EXPECT_EQ(comp->getNumCurves(), 1);
    EXPECT_EQ(comp->getCurve(0), iges_curveHandle(second.get()));
    EXPECT_FALSE(comp->getCurve(1));
}

}  // namespace
