// Entities standing for others: the attributes carried over, and curve copies.
#include <gtest/gtest.h>

#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_conversions.h"
#include "vandu_geom/iges_geomutil.h"

namespace {

// Builds a new line from (0,0,0) to (1,0,0) on each call, without a transform, so changes made in
// one test do not reach another.
iges_line_110Handle unitLine() {
    return iges_line_110Handle(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr));
}

TEST(TransferEntityInfo, CarriesTheDirectoryEntryAttributes) {
    iges_line_110Handle from = unitLine();
    // Most attributes get values that differ from those of a new entity, so one that is not
    // carried over shows up. Status 2 is the one that makes the target logically dependent.
    from->set_iges_status(2);
    from->set_DE(41);
    from->set_form(1);
    from->set_level(7);
    from->set_line_font(3);
    from->set_line_weight(5);
    from->set_blank_status(1);
    from->set_entity_use(4);
    from->set_label("EDGE");
    from->set_root(0);
    from->set_color(iges_entity_attribs::IGES_GREEN);
    iges_xform_124Handle xform(new iges_xform_124());
    from->setTransform(xform);
    // The target is of another type than the source, so its form must remain its own: the 1 set on
    // the line must not arrive.
    iges_compcur_102Handle to(new iges_compcur_102());
    IGES_GeomUtil::transferEntityInfo(from, to);
    EXPECT_TRUE(to->logically_dependent());
    EXPECT_EQ(to->DE_line(), 41);
    EXPECT_EQ(to->form(), 0);  // not carried
    EXPECT_EQ(to->level(), 7);
    EXPECT_EQ(to->line_font(), 3);
    EXPECT_EQ(to->line_weight(), 5);
    EXPECT_EQ(to->hidden(), 1);
    EXPECT_EQ(to->entity_use(), 4);
    EXPECT_TRUE(to->checkValidity());
    EXPECT_STREQ(to->name(), "EDGE");
    EXPECT_EQ(to->isa_root(), 0);
    EXPECT_EQ(to->color(), iges_entity_attribs::IGES_GREEN);
    EXPECT_EQ(to->get_xform(), xform);  // the same matrix object
    EXPECT_FALSE(to->get_colorEnt());

    iges_color_314Handle colour(new iges_color_314());
    // A second transfer onto the same target. A colour entity takes precedence over the colour
    // number: the target changes from green to IGES_RGB_COLOR, and the validity false is carried
    // as well.
    from->setColorEnt(colour);
    from->setValidity(false);
    IGES_GeomUtil::transferEntityInfo(from, to);
    EXPECT_EQ(to->get_colorEnt(), colour);
    EXPECT_EQ(to->color(), iges_entity_attribs::IGES_RGB_COLOR);
    EXPECT_FALSE(to->checkValidity());
}

TEST(TransferEntityInfo, NothingWithoutBothEntities) {
    iges_line_110Handle from = unitLine();
    from->set_level(7);
    // A null target must simply be ignored. The call below has a null source, after which the
    // target still has level 0 and is valid.
    IGES_GeomUtil::transferEntityInfo(from, iges_entityHandle());
    iges_line_110Handle to = unitLine();
    IGES_GeomUtil::transferEntityInfo(iges_entityHandle(), to);
    EXPECT_EQ(to->level(), 0);
    EXPECT_TRUE(to->checkValidity());
}

TEST(CopyCurve, DistinctObjectsWithEqualData) {
    EXPECT_FALSE(copy_curve(iges_curveHandle()));
    iges_line_110Handle line = unitLine();
    line->set_DE(5);
    iges_curveHandle lineCopy = copy_curve(line);
    ASSERT_TRUE(lineCopy);
    // The raw pointer is wrapped in a curve handle so that both sides have the same type; the
    // comparison is of objects, not of geometry.
    EXPECT_NE(lineCopy, iges_curveHandle(line.get()));
    EXPECT_EQ(lineCopy->entity_id(), 110);
    EXPECT_EQ(lineCopy->getEndPoint(), iges_genpoint3(1, 0, 0));
    // The copy does not take the source's DE number 5: it has no directory entry of its own yet.
    EXPECT_EQ(lineCopy->DE_line(), 0);

    iges_compcur_102Handle comp(new iges_compcur_102());
    comp->addCurve(line);
    iges_compcur_102Handle compCopy = kivoHandleCast<iges_compcur_102>(copy_curve(comp));
    ASSERT_TRUE(compCopy);
    EXPECT_NE(compCopy, comp);
    ASSERT_EQ(compCopy->getNumCurves(), 1);
    // The copy goes down to the members: the composite holds a new line, so changing the copy's
    // line leaves the original alone.
    EXPECT_NE(compCopy->getCurve(0), iges_curveHandle(line.get()));
    EXPECT_EQ(compCopy->getEndPoint(), iges_genpoint3(1, 0, 0));
}

}  // namespace
