// Apply passes: one transform moves every object once, however many holders
// reach it; another transform inside opens a pass of its own.
#include <gtest/gtest.h>

#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_ent/iges_xform_124.h"

namespace {

const double kShift[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};

TEST(ApplyPass, EachObjectMovesOncePerPass) {
    iges_xform_124 shift(kShift);
    iges_genpoint3 p(0, 0, 0);
    iges_point_116 entity(iges_genpoint3(0, 0, 0), iges_xform_124Handle());
    {
        iges_apply_pass outer(shift);
        EXPECT_EQ(iges_apply_pass::depth(), 1);
        outer.move(&p);
        outer.move(&entity);
        {
            iges_apply_pass joined(shift);  // the same transform: the same pass
            EXPECT_EQ(iges_apply_pass::depth(), 1);
            joined.move(&p);
            joined.move(&entity);
            EXPECT_FALSE(joined.enter(&entity));
        }
        outer.move(static_cast<iges_entity*>(nullptr));
        EXPECT_FALSE(outer.enter(nullptr));
    }
    EXPECT_EQ(iges_apply_pass::depth(), 0);
    EXPECT_EQ(p, iges_genpoint3(1, 0, 0));
    EXPECT_EQ(entity.getPoint(), iges_genpoint3(1, 0, 0));
    // A new pass moves them again.
    iges_apply_pass again(shift);
    again.move(&p);
    EXPECT_EQ(p, iges_genpoint3(2, 0, 0));
}

TEST(ApplyPass, AnotherTransformNestsAPassOfItsOwn) {
    iges_xform_124 shift(kShift);
    iges_xform_124 other(kShift);
    iges_genpoint3 p(0, 0, 0);
    iges_apply_pass outer(shift);
    outer.move(&p);
    {
        iges_apply_pass inner(other);
        EXPECT_EQ(iges_apply_pass::depth(), 2);
        inner.move(&p);
        // The outer pass still knows what it moved.
        outer.move(&p);
    }
    EXPECT_EQ(iges_apply_pass::depth(), 1);
    EXPECT_EQ(p, iges_genpoint3(2, 0, 0));
}

}  // namespace
