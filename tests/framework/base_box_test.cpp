/*
 * Checks the 2D and 3D boxes: an empty box differs from one holding a single point, growth works
 * axis by axis, and containment asks whether the receiver encloses the argument.
 */
#include <gtest/gtest.h>

#include "kivo/base/kivo_box.h"

namespace {

TEST(Box, VerifyOfAnEmptyBoxIsNotDone) {
    KIVOBox3D box;
    EXPECT_EQ(box.Verify(), KIVR_UNSUPPORTED);
    EXPECT_TRUE(box.isEmpty());  // unchanged
    KIVOBox2D box2;
    EXPECT_EQ(box2.Verify(), 0x1000001);
    EXPECT_TRUE(box2.isEmpty());
}

TEST(Box, VerifyOfABoxHoldingAPointSucceeds) {
    KIVOBox3D box;
    box.ExtendTo(KIVOPoint3D(1, 2, 3));
    EXPECT_EQ(box.Verify(), KIVR_SUCCESS);
    EXPECT_EQ(box.low(), KIVOPoint3D(1, 2, 3));
    EXPECT_EQ(box.high(), KIVOPoint3D(1, 2, 3));
    // Equal corners make a box of zero size, which still counts as holding a point.
    KIVOBox2D box2(KIVOPoint2D(1, 1), KIVOPoint2D(1, 1));
    EXPECT_EQ(box2.Verify(), KIVR_SUCCESS);
    // Through the interface's first slot.
    const KIVOBox3D& ref = box;
    EXPECT_EQ(ref.Verify(), 0);
}

TEST(Box, ExtendExpandAndContain) {
    KIVOBox3D box;
    box.ExtendTo(KIVOPoint3D(1, 5, 0)).ExtendTo(KIVOPoint3D(-1, 2, 3));
    EXPECT_EQ(box.low(), KIVOPoint3D(-1, 2, 0));
    EXPECT_EQ(box.high(), KIVOPoint3D(1, 5, 3));
    // Corners given in the wrong order are sorted, so low is (3, 3, 3).
    KIVOBox3D other(KIVOPoint3D(4, 4, 4), KIVOPoint3D(3, 3, 3));
    EXPECT_EQ(other.low(), KIVOPoint3D(3, 3, 3));
    KIVOBox3D both = box;
    both.ExtendTo(other);
    // The maximum is taken on each axis: (1, 5, 3) and (4, 4, 4) give (4, 5, 4).
    EXPECT_EQ(both.high(), KIVOPoint3D(4, 5, 4));
    both.ExtendTo(KIVOBox3D());  // an empty box adds nothing
    EXPECT_EQ(both.high(), KIVOPoint3D(4, 5, 4));
    EXPECT_TRUE(both.isContained(box));
    EXPECT_FALSE(box.isContained(both));
    KIVOPoint3D pm(1.1, 3, 1);
    // Only x = 1.1 lies outside, just past the high x of 1.
    EXPECT_FALSE(box.isContained(KIVOBox3D(pm, pm)));
    KIVOBox3D wide = box;
    // The box measures 2 by 3 by 3, so its diagonal is about 4.69 and it grows by about 0.47,
    // enough to take in x = 1.1.
    wide.expand(0.1 * wide.diagonal());
    EXPECT_TRUE(wide.isContained(KIVOBox3D(pm, pm)));
    EXPECT_DOUBLE_EQ(KIVOBox3D(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 2, 2)).diagonal(), 3);
    EXPECT_FALSE(KIVOBox3D().isContained(KIVOPoint3D()));
    KIVOBox2D b2(KIVOPoint2D(0, 0), KIVOPoint2D(2, 1));
    EXPECT_TRUE(b2.isContained(KIVOPoint2D(1, 1)));
    EXPECT_FALSE(b2.isContained(KIVOPoint2D(3, 1)));
}

}  // namespace
