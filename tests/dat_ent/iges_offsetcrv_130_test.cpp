// The offset curve 130: its parameters as read, the base curve's ends, apply,
// copies, a reverse that other holders of the base do not see, the writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/iges_composer.h"
#include "support/memory_file.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_offsetcrv_130.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_scan.h"

using vandu_test::ComposedEntity;
using vandu_test::IgesComposer;
using vandu_test::pointerList;

namespace {

using File = vandu_test::ComposedFile;

// Runs from (0, 0, 0) to (1, 0, 0). The ends differ, so the start point alone shows whether a base
// has been reversed.
const char kUnitLine[] = "0.,0.,0.,1.,0.,0.";

TEST(OffsetCurve130, ParametersAsRead) {
    IgesComposer c;
    // An entity takes two DE lines, so the first one added is DE 1, the second 3 and the third 5.
    // The parameter texts rely on this: the leading 1 of each 130 names the line.
    const int line = c.add(110, kUnitLine);
    const int de = c.add(130, "1,1,0,2,3,2.5,0.5,3.5,0.75,0.,0.,1.,0.2,0.8");
    const int shortRecord = c.add(130, "1,2,1,0,0,1.,2.,3.,4.");
    File f(c);
    iges_offsetcrv_130 offset(de, f.scan);
    ASSERT_TRUE(offset.checkValidity());
    // Equal handles mean one object: the offset holds the very curve the factory returns for that
    // DE.
    EXPECT_EQ(offset.getBaseCurve(), get_new_iges_curve(line, f.scan));
    EXPECT_FALSE(offset.getFunctionCurve());
    EXPECT_EQ(offset.getFlag(), 1);
    EXPECT_EQ(offset.getNDim(), 2);
    EXPECT_EQ(offset.getPType(), 3);
    EXPECT_DOUBLE_EQ(offset.getD1(), 2.5);
    EXPECT_DOUBLE_EQ(offset.getTD1(), 0.5);
    EXPECT_DOUBLE_EQ(offset.getD2(), 3.5);
    EXPECT_DOUBLE_EQ(offset.getTD2(), 0.75);
    EXPECT_EQ(offset.getNormal(), iges_genpoint3(0, 0, 1));
    EXPECT_DOUBLE_EQ(offset.getTT1(), 0.2);
    EXPECT_DOUBLE_EQ(offset.getTT2(), 0.8);
    EXPECT_EQ(f.scan.entity_record(de)->read, 1);
    // The ends are the base curve's, not TT1 and TT2.
    EXPECT_EQ(offset.getStartParam(), 0.0);
    EXPECT_EQ(offset.getEndParam(), 1.0);
    EXPECT_EQ(offset.getEndPoint(), iges_genpoint3(1, 0, 0));

    iges_offsetcrv_130 stopped(shortRecord, f.scan);
    EXPECT_TRUE(stopped.checkValidity());
    EXPECT_EQ(stopped.getFunctionCurve(), get_new_iges_curve(line, f.scan));
    // The record stops after TD2. The fields it lacks read as 0 and do not make the entity
    // invalid.
    EXPECT_EQ(stopped.getNormal(), iges_genpoint3(0, 0, 0));
    EXPECT_EQ(stopped.getTT1(), 0.0);
    EXPECT_EQ(stopped.getTT2(), 0.0);
}

TEST(OffsetCurve130, ABaseThatIsNoCurveIsNull) {
    IgesComposer c;
    c.add(116, "1.,2.,3.");
    // DE 1 is a point here. The offset still counts as valid, so validity alone does not tell a
    // caller that there is a base to use.
    const int de = c.add(130, "1,1,0,0,0,1.");
    File f(c);
    iges_offsetcrv_130 offset(de, f.scan);
    EXPECT_TRUE(offset.checkValidity());
    EXPECT_FALSE(offset.getBaseCurve());
    // With no base there is no point to give, and the result must not pass for a real one at the
    // origin.
    EXPECT_FALSE(offset.getStartPoint() == iges_genpoint3(0, 0, 0));
    EXPECT_EQ(offset.getStartParam(), 0.0);
    offset.reverse();  // nothing to turn
}

TEST(OffsetCurve130, ApplyScalesTheDistancesNotTheBase) {
    IgesComposer c;
    c.add(110, kUnitLine);
    const int de = c.add(130, "1,2,0,0,0,2.5,0.,1.5,1.,0.,0.,1.,0.,1.");
    File f(c);
    iges_offsetcrv_130 offset(de, f.scan);
    iges_xform_124 doubling;
    doubling.setScale(2.0);
    // The factor 2 goes into both distances, 2.5 to 5 and 1.5 to 3. The transform that the offset
    // keeps has scale 1, so the factor is not counted twice.
    offset.apply(doubling);
    EXPECT_DOUBLE_EQ(offset.getD1(), 5.0);
    EXPECT_DOUBLE_EQ(offset.getD2(), 3.0);
    ASSERT_TRUE(offset.get_xform());
    EXPECT_EQ(offset.get_xform()->getScale(), 1.0);
    EXPECT_FALSE(offset.getBaseCurve()->get_xform());
    offset.apply(doubling);  // composed into the own transform
    EXPECT_DOUBLE_EQ(offset.getD1(), 10.0);
    EXPECT_EQ(offset.get_xform()->getScale(), 1.0);
}

TEST(OffsetCurve130, CopiesHaveTheirOwnCurves) {
    IgesComposer c;
    const int line = c.add(110, kUnitLine);
    const int de = c.add(130, "1,1,0,0,0,2.5");
    File f(c);
    iges_offsetcrv_130Handle offset = kivoHandleCast<iges_offsetcrv_130>(get_new_iges_curve(de, f.scan));
    ASSERT_TRUE(offset);
    iges_offsetcrv_130Handle copied = kivoHandleCast<iges_offsetcrv_130>(offset->make_copy());
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->checkValidity());
    // DE 0 because the copy stands for no record of the file. Its base is a new object too, with
    // the same ends as the cached line.
    EXPECT_EQ(copied->DE_line(), 0);
    EXPECT_NE(copied->getBaseCurve(), get_new_iges_curve(line, f.scan));
    EXPECT_EQ(copied->getBaseCurve()->getEndPoint(), iges_genpoint3(1, 0, 0));
    EXPECT_FALSE(copied->getFunctionCurve());
    EXPECT_DOUBLE_EQ(copied->getD1(), 2.5);
    EXPECT_TRUE(kivoHandleCast<iges_offsetcrv_130>(offset->copy()));
}

TEST(OffsetCurve130, ReverseLeavesWhatOtherHoldersSee) {
    IgesComposer c;
    ComposedEntity base;
    base.type = 110;
    base.params = kUnitLine;
    base.level = 4;
    base.color = 2;
    const int line = c.addEntity(base);
    const int de = c.add(130, "1,1,0,0,0,2.5");
    File f(c);
    iges_offsetcrv_130Handle offset = kivoHandleCast<iges_offsetcrv_130>(get_new_iges_curve(de, f.scan));
    ASSERT_TRUE(offset);
    iges_curveHandle shared = get_new_iges_curve(line, f.scan);
    // The base has other holders, so reverse swaps in a reversed copy and leaves the line itself
    // alone.
    offset->reverse();
    EXPECT_EQ(shared->getStartPoint(), iges_genpoint3(0, 0, 0));
    EXPECT_EQ(get_new_iges_curve(line, f.scan), shared);
    EXPECT_NE(offset->getBaseCurve(), shared);
    EXPECT_EQ(offset->getStartPoint(), iges_genpoint3(1, 0, 0));
    EXPECT_EQ(offset->getBaseCurve()->level(), 4);
    // Unlike the result of make_copy, this copy of the base keeps its DE line, as well as level
    // and color.
    EXPECT_EQ(offset->getBaseCurve()->DE_line(), line);
    EXPECT_EQ(offset->getBaseCurve()->color(), iges_entity_attribs::IGES_RED);
    // Its own copy now: turned back in place.
    iges_curve* own = offset->getBaseCurve().get();
    // A raw pointer is kept in own because a handle would count as another holder and make this
    // second reverse copy again.
    offset->reverse();
    EXPECT_EQ(offset->getBaseCurve().get(), own);
    EXPECT_EQ(offset->getStartPoint(), iges_genpoint3(0, 0, 0));
}

TEST(OffsetCurve130, ReverseInPlaceWhenNobodyElseHoldsTheBase) {
    IgesComposer c;
    c.add(110, kUnitLine);
    const int de = c.add(130, "1,1,0,0,0,2.5");
    File f(c);
    iges_offsetcrv_130Handle offset = kivoHandleCast<iges_offsetcrv_130>(get_new_iges_curve(de, f.scan));
    ASSERT_TRUE(offset);
    // Drops the cache's hold on the line, which leaves the offset as its one holder, so reverse
    // may turn it in place.
    f.scan.free_entity_cache();
    iges_curve* base = offset->getBaseCurve().get();
    offset->reverse();
    EXPECT_EQ(offset->getBaseCurve().get(), base);
    EXPECT_EQ(offset->getStartPoint(), iges_genpoint3(1, 0, 0));
}

TEST(OffsetCurve130, WritesTheBaseFirst) {
    IgesComposer c;
    c.add(110, kUnitLine);
    const int de = c.add(130, "1,1,0,0,0,2.5,0.,0.,0.,0.,0.,1.,0.,1.");
    File f(c);
    iges_offsetcrv_130Handle offset = kivoHandleCast<iges_offsetcrv_130>(get_new_iges_curve(de, f.scan));
    ASSERT_TRUE(offset);
    // Restarts the DE count, so the base is written as DE 1 and the offset as DE 3, the number
    // looked for in the parameter lines below.
    iges_LineCount::reset();
    igw_create_write_buffer();
    vandu_test::MemoryFile out, pd;
    ASSERT_EQ(offset->write_to_iges_file(out.get(), pd.get()), 1);
    igw_free_write_buffer();
    const std::vector<std::string> lines = out.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 8), "     110");
    EXPECT_EQ(lines[2].substr(0, 8), "     130");
    std::string record;
    // A parameter line has data in its first 64 columns and its entity's DE number, right-aligned,
    // in the next 8. A record can run over several lines, so the pieces are joined.
    for (const std::string& l : pd.lines())
        if (l.substr(64, 8) == "       3") record += l.substr(0, 64);
    while (!record.empty() && record.back() == ' ') record.pop_back();
    EXPECT_EQ(record, "130,1,1,0,0,0,2.5,0.,0.,0.,0.,0.,1.,0.,1.;");
}

}  // namespace
