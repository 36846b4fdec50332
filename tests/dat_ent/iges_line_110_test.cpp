/*
 * Checks how a line divides its position between its two point objects and its transform, and what
 * its copies share. Applying a transform puts the scale into the points and the rest into the
 * line's matrix, so a true position is the point taken through get_xform. make_copy hands on the
 * same point objects, while copy and the copy constructor give the new line a transform of its
 * own.
 */
#include <gtest/gtest.h>

#include "vandu_dat_ent/iges_line_110.h"

namespace {

// These rows are the identity; the factor 2 comes from setScale in the tests.
const double kScale2[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

TEST(Line110, ApplyWithoutTransformTakesTheMatrixAndScalesThePoints) {
    iges_line_110 line(iges_genpoint3(1, 0, 0), iges_genpoint3(2, 0, 0), nullptr);
    iges_xform_124 t(kScale2);
    t.setScale(2.0);
    line.apply(t);
    EXPECT_EQ(line.getStartPoint(), iges_genpoint3(2, 0, 0));
    EXPECT_EQ(line.getEndPoint(), iges_genpoint3(4, 0, 0));
    ASSERT_TRUE(line.get_xform());
    // The points already carry the factor, 1 to 2 and 2 to 4, so the stored matrix must be back at
    // scale 1 or it would count twice.
    EXPECT_EQ(line.get_xform()->getScale(), 1.0);
    EXPECT_TRUE(line.get_xform()->isIdentity());
}

TEST(Line110, ApplyKeepsEveryPlaceOfTheOldPointsUnderBothTransforms) {
    const double own[3][4] = {{0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}};
    const double next[3][4] = {{1, 0, 0, 10}, {0, 0, -1, 0}, {0, 1, 0, 0}};
    iges_line_110 line(iges_genpoint3(1, 2, 3), iges_genpoint3(-1, 0, 4), new iges_xform_124(own));
    iges_xform_124 t(next);
    t.setScale(3.0);
    // The expected place is the old point taken through both transforms in turn: (1, 2, 3) goes to
    // (-1, 3, 6) under the line's own, then to (7, -18, 9) under the next one with scale 3.
    iges_genpoint3 want = line.getStartPoint();
    want.apply(iges_xform_124(own));
    want.apply(t);
    line.apply(t);
    iges_genpoint3 got = line.getStartPoint();
    got.apply(*line.get_xform());
    EXPECT_EQ(got, want);
}

TEST(Line110, ReverseExchangesThePointsNotTheParameters) {
    iges_line_110 line(iges_genpoint3(1, 0, 0), iges_genpoint3(2, 0, 0), nullptr);
    line.reverse();
    EXPECT_EQ(line.getStartPoint(), iges_genpoint3(2, 0, 0));
    // The parameter range stays 0 to 1; only the points at its ends change places.
    EXPECT_EQ(line.getStartParam(), 0.0);
    EXPECT_EQ(line.getEndParam(), 1.0);
    line.reverse();
    EXPECT_EQ(line.getStartPoint(), iges_genpoint3(1, 0, 0));
    EXPECT_EQ(line.getEndPoint(), iges_genpoint3(2, 0, 0));
}

TEST(Line110, MakeCopySharesPointObjectsAndCopyDoesNot) {
    iges_line_110Handle source(new iges_line_110(iges_genpoint3(1, 0, 0), iges_genpoint3(2, 0, 0), nullptr));
    iges_curveHandle shared = source->make_copy();
    iges_line_110Handle sharedLine = kivoHandleCast<iges_line_110>(shared);
    ASSERT_TRUE(sharedLine);
    EXPECT_EQ(sharedLine->start_point(), source->start_point());
    EXPECT_TRUE(sharedLine->checkValidity());

    // Setting a point gives this line a new point object, so the source keeps its start. Applying
    // a transform instead changes the point objects in place, which the source sees through the
    // end point still shared.
    sharedLine->setStartPoint(iges_genpoint3(5, 5, 5));
    EXPECT_EQ(source->getStartPoint(), iges_genpoint3(1, 0, 0));
    iges_xform_124 t(kScale2);
    t.setScale(2.0);
    sharedLine->apply(t);
    EXPECT_EQ(source->getEndPoint(), iges_genpoint3(4, 0, 0));  // the shared end point moved

    iges_entityHandle copy = source->copy();
    iges_line_110Handle copyLine = kivoHandleCast<iges_line_110>(copy);
    ASSERT_TRUE(copyLine);
    EXPECT_NE(copyLine->start_point(), source->start_point());
    EXPECT_EQ(copyLine->getStartPoint(), source->getStartPoint());
    copyLine->apply(t);
    // The deep copy was scaled as well, yet the source end point stays at 4.
    EXPECT_EQ(source->getEndPoint(), iges_genpoint3(4, 0, 0));
    EXPECT_EQ(copyLine->DE_line(), 0);
}

TEST(Line110, CopiesTakeTheirOwnTransform) {
    const double shift[3][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_line_110 line(iges_genpoint3(1, 0, 0), iges_genpoint3(2, 0, 0), new iges_xform_124(shift));
    line.set_DE(9);
    iges_line_110 copy(line);
    ASSERT_TRUE(copy.get_xform());
    EXPECT_NE(copy.get_xform(), line.get_xform());
    EXPECT_EQ(copy.get_xform()->getElement(0, 3), 5.0);
    EXPECT_EQ(copy.DE_line(), 0);
    iges_entityHandle other = line.copy();
    ASSERT_TRUE(kivoHandleCast<iges_line_110>(other)->get_xform());
    EXPECT_NE(kivoHandleCast<iges_line_110>(other)->get_xform(), line.get_xform());
}

TEST(Line110, DefaultLineHasNoPoints) {
    iges_line_110 line;
    EXPECT_FALSE(line.checkValidity());
    EXPECT_EQ(line.getStartPoint().x(), -11111.0);
    EXPECT_EQ(line.entity_id(), 110);
    EXPECT_FALSE(line.isParametric());
    EXPECT_EQ(line.read_from_iges_file(nullptr), 1);
    EXPECT_EQ(line.convert(), 1);
}

}  // namespace
