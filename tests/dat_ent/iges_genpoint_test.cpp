/*
 * Checks how 2D and 3D points compare, convert and move under a transform. Equality and ordering
 * share a tolerance, and which tolerance applies depends on the type through which a point is
 * seen: the concrete classes accept larger differences than the base class. The transform tests
 * use small whole numbers, so the results can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_ent/iges_xform_124.h"

namespace {

TEST(PointValues, ThreeDimensionalPointsCompareWithinOneMillionth) {
    struct Case { double dx; bool equal; };
    const Case cases[] = {{5e-7, true}, {-5e-7, true}, {2e-6, false}, {-2e-6, false}};
    for (const Case& c : cases) {
        iges_genpoint3 a(1.0, 2.0, 3.0), b(1.0 + c.dx, 2.0, 3.0);
        EXPECT_EQ(a == b, c.equal) << c.dx;
        // Points within the tolerance are ordered neither way, so < and == never both hold: 5e-7
        // counts as equal, 2e-6 as less.
        EXPECT_EQ(a < b, !c.equal && c.dx > 0) << c.dx;
        EXPECT_EQ(b < a, !c.equal && c.dx < 0) << c.dx;
    }
    // Later coordinates decide when the earlier ones are equal.
    EXPECT_TRUE(iges_genpoint3(1, 2, 3) < iges_genpoint3(1 + 1e-7, 2, 4));
    // The y values differ by only 1e-7 and count as equal, so z decides, and 4 is not less than 3.
    EXPECT_FALSE(iges_genpoint3(1, 2, 4) < iges_genpoint3(1, 2 + 1e-7, 3));
}

TEST(PointValues, BaseComparisonUsesTheTighterTolerance) {
    iges_genpoint2 a(1.0, 2.0), b(1.0 + 5e-7, 2.0);
    const iges_genpoint& ba = a;
    const iges_genpoint& bb = b;
    // A gap of 5e-7 is too large for the base comparison, though the same two objects are equal as
    // 2D points.
    EXPECT_FALSE(ba == bb);
    EXPECT_TRUE(ba < bb);
    EXPECT_TRUE(a == b);  // the 2D class compares within 1e-6
    EXPECT_FALSE(a < b);
    iges_genpoint2 near(1.0 + 1e-11, 2.0 - 1e-11);
    EXPECT_TRUE(ba == static_cast<const iges_genpoint&>(near));
}

TEST(PointValues, NotANumberIsNeverEqual) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    iges_genpoint2 a(nan, 0.0), b(nan, 0.0);
    EXPECT_FALSE(static_cast<const iges_genpoint&>(a) == static_cast<const iges_genpoint&>(b));
    EXPECT_FALSE(iges_genpoint3(nan, 0, 0) == iges_genpoint3(nan, 0, 0));
}

TEST(PointValues, DefaultsAndConversions) {
    iges_genpoint3 unset;
    EXPECT_EQ(unset.x(), -11111.0);
    EXPECT_EQ(unset.y(), -11111.0);
    EXPECT_EQ(unset.z(), -11111.0);
    iges_genpoint3 from2(iges_genpoint2Handle(new iges_genpoint2(2.0, 3.0)));
    EXPECT_EQ(from2.x(), 2.0);
    EXPECT_EQ(from2.y(), 3.0);
    EXPECT_EQ(from2.z(), 0.0);
    iges_genpoint3 from3(iges_genpoint3Handle(new iges_genpoint3(4.0, 5.0, 6.0)));
    EXPECT_EQ(from3.z(), 6.0);
    // A null handle leaves the coordinates at the unset value.
    iges_genpoint3 fromNull((iges_genpoint3Handle()));
    EXPECT_EQ(fromNull.x(), -11111.0);
    EXPECT_EQ((iges_genpoint3(1, 2, 3) + iges_genpoint3(1, 1, 1)).z(), 4.0);
    EXPECT_EQ((iges_genpoint2(1, 2) - iges_genpoint2(1, 1)).y(), 1.0);
    EXPECT_DOUBLE_EQ(iges_genpoint3(2, 3, 6).length(), 7.0);
}

TEST(PointValues, ApplyScalesTheRotationPartOnly) {
    const double rows[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 t(rows);
    t.setScale(2.0);
    iges_genpoint3 p(1, 0, 0);
    p.apply(t);
    // 2 * 1 + 1 = 3; scaling the translation as well would give 4.
    EXPECT_EQ(p.x(), 3.0);
    EXPECT_EQ(p.y(), 0.0);
    EXPECT_EQ(p.z(), 0.0);

    // Quarter turn about z, translated by (10, 20, 30): the 2D point ignores z.
    const double turn[3][4] = {{0, -1, 0, 10}, {1, 0, 0, 20}, {0, 0, 1, 30}};
    iges_xform_124 q(turn);
    iges_genpoint2 p2(1, 2);
    p2.apply(q);
    // x = -2 + 10 = 8 and y = 1 + 20 = 21.
    EXPECT_EQ(p2.x(), 8.0);
    EXPECT_EQ(p2.y(), 21.0);
    iges_genpoint3 p3(1, 2, 3);
    p3.apply(q);
    EXPECT_EQ(p3.x(), 8.0);
    EXPECT_EQ(p3.y(), 21.0);
    EXPECT_EQ(p3.z(), 33.0);
}

}  // namespace
