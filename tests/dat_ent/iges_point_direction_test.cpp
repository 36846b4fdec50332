/*
 * Checks how points and directions are read, transformed, copied and written. The two entities
 * hold three reals each but differ in their links: a point keeps its colour definition and can be
 * copied, a direction does neither. Reading tests compose a small file, build the entity from its
 * directory line and, in some cases, pass it to a writer. Link pointers are checked after that
 * write, because they then refer to the new file. A transform moves a point but only turns and
 * scales a direction.
 */
#include <gtest/gtest.h>

#include "support/entity_records.h"
#include "vandu_dat_ent/iges_direction_123.h"
#include "vandu_dat_ent/iges_point_116.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

const char kShift10[] = "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.";
// A 314 colour of 100 percent red, 0 green and 0 blue, with its name as a string preceded by its
// length, 3.
const char kRed[] = "100.,0.,0.,3HRED";

TEST(Point116, ReadWithItsLinksAndWrittenWithThreeReals) {
    IgesComposer c;
    c.add(124, kShift10);
    c.add(314, kRed);
    ComposedEntity e;
    e.type = 116;
    e.params = "1.,2.,3.,0";  // the display symbol pointer is not kept
    e.transform = 1;
    e.color = -3;
    int de = c.addEntity(e);
    ComposedFile f(c);
    iges_point_116Handle point(new iges_point_116(de, f.scan));
    ASSERT_TRUE(point->checkValidity());
    EXPECT_EQ(point->getPoint(), iges_genpoint3(1, 2, 3));
    EXPECT_TRUE(point->get_xform());
    EXPECT_TRUE(point->get_colorEnt());
    EXPECT_EQ(vandu_test::readFlag(f.scan, de), 1);

    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*point), 1);
    // The fourth parameter of the record read, the 0, is not written back.
    EXPECT_EQ(w.parameters(point->DE_line()), (std::vector<std::string>{"116", "1.", "2.", "3."}));
    EXPECT_GT(point->get_xformPtr(), 0);
    // The sign must stay negative, since a positive value would be taken as one of the standard
    // colour numbers.
    EXPECT_LT(point->get_colorEntityPtr(), 0);
}

TEST(Direction123, ReadWithoutColourAndWrittenWithoutIt) {
    IgesComposer c;
    c.add(124, kShift10);
    c.add(314, kRed);
    ComposedEntity e;
    e.type = 123;
    e.params = "0.,0.,0.";  // a zero vector is accepted
    e.transform = 1;
    e.color = -3;
    int de = c.addEntity(e);
    ComposedFile f(c);
    iges_direction_123Handle direction(new iges_direction_123(de, f.scan));
    ASSERT_TRUE(direction->checkValidity());
    EXPECT_EQ(direction->getDirection(), iges_genpoint3(0, 0, 0));
    EXPECT_TRUE(direction->get_xform());
    EXPECT_FALSE(direction->get_colorEnt());
    // A direction returns an empty handle from copy, so callers have to test the result.
    EXPECT_FALSE(direction->copy());

    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*direction), 1);
    EXPECT_EQ(w.record(direction->DE_line()), "123,0.,0.,0.;");
    // The colour definition of the file read is not written, so the entry
    // may not point to it.
    EXPECT_EQ(direction->get_colorEntityPtr(), 0);
    const std::vector<std::string> lines = w.de.lines();
    ASSERT_EQ(lines.size(), 4u);  // the 124 and the 123
    // Index 3 is the second line of the 123's entry, and columns 17 to 24 of that line hold the
    // colour.
    EXPECT_EQ(lines[3].substr(16, 8), "       0");
}

TEST(PointAndDirection, ApplyMovesThePointAndTurnsTheDirection) {
    struct Case {
        double scale;
        iges_genpoint3 point, direction;
    };
    // With scale 2 the point (0, 0, 1) becomes (10, 0, 2): the coordinates are scaled first and
    // the movement of 10 is added unscaled. The direction gives (0, 0, 2), without the movement.
    const Case cases[] = {
        {1.0, iges_genpoint3(10, 0, 1), iges_genpoint3(0, 0, 1)},
        {2.0, iges_genpoint3(10, 0, 2), iges_genpoint3(0, 0, 2)},
    };
    const double shift[3][4] = {{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    for (const Case& k : cases) {
        iges_xform_124 t(shift);
        t.setScale(k.scale);
        iges_point_116 point(iges_genpoint3(0, 0, 1), iges_xform_124Handle());
        iges_direction_123 direction(iges_genpoint3(0, 0, 1), iges_xform_124Handle());
        point.apply(t);
        direction.apply(t);
        EXPECT_EQ(point.getPoint(), k.point) << k.scale;
        EXPECT_EQ(direction.getDirection(), k.direction) << k.scale;
    }
    const double own[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}};
    // Each entity needs its own transform object, because apply changes the point's in place and a
    // shared one would show that change for the direction too.
    iges_xform_124Handle pointOwn(new iges_xform_124(own)), directionOwn(new iges_xform_124(own));
    iges_point_116 point(iges_genpoint3(0, 0, 0), pointOwn);
    iges_direction_123 direction(iges_genpoint3(1, 0, 0), directionOwn);
    iges_xform_124 t(shift);
    t.setScale(3.0);
    point.apply(t);
    direction.apply(t);
    // The y entry is checked because `t` moves only in x, so 2 x 3 = 6 comes from the scale alone.
    EXPECT_EQ(pointOwn->getElement(1, 3), 6.0);      // the own translation scaled
    EXPECT_EQ(directionOwn->getElement(1, 3), 2.0);  // the own transform unchanged
}

TEST(Point116, CopyKeepsEveryFieldAndSharesTheLinks) {
    IgesComposer c;
    c.add(124, kShift10);
    ComposedEntity e;
    e.type = 116;
    e.params = "4.,5.,6.";
    e.transform = 1;
    e.level = 3;
    e.label = "P1";
    int de = c.addEntity(e);
    ComposedFile f(c);
    iges_point_116 point(de, f.scan);
    iges_entityHandle copy = point.copy();
    iges_point_116Handle twin = kivoHandleCast<iges_point_116>(copy);
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->DE_line(), de);
    EXPECT_TRUE(twin->checkValidity());
    EXPECT_EQ(twin->level(), 3);
    EXPECT_STREQ(twin->name(), point.name());
    // The copy holds the same transform object, while its coordinates are its own, as the change
    // to the twin below shows.
    EXPECT_EQ(twin->get_xform(), point.get_xform());
    EXPECT_EQ(twin->getPoint(), iges_genpoint3(4, 5, 6));
    twin->setPoint(iges_genpoint3(0, 0, 0));
    EXPECT_EQ(point.getPoint(), iges_genpoint3(4, 5, 6));
}

TEST(PointAndDirection, UnreadableParameterDataIsInvalid) {
    IgesComposer c;
    for (int type : {116, 123}) {
        ComposedEntity e;
        e.type = type;
        // The raw text has to bring its own type number, and here it has no closing semicolon.
        e.rawRecord = true;
        e.params = std::to_string(type) + ",1.,2.,3.";
        c.addEntity(e);
    }
    ComposedFile f(c);
    EXPECT_FALSE(iges_point_116(1, f.scan).checkValidity());
    EXPECT_FALSE(iges_direction_123(3, f.scan).checkValidity());
    // The read flags stay 0, so a failed read does not mark the entity as read.
    EXPECT_EQ(vandu_test::readFlag(f.scan, 1), 0);
    EXPECT_EQ(vandu_test::readFlag(f.scan, 3), 0);
}

}  // namespace
