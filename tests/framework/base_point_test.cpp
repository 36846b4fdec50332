/*
 * Checks the tolerance helpers, the 2D and 3D points and the weighted points built on them. Small
 * whole numbers and binary fractions allow exact comparison in many places, and a small margin is
 * used where a root or pi brings in rounding. Bad input must come out as a defined result: a NaN
 * angle gives 0 and a point without a usable length normalises to zero. Weighted points store
 * coordinates already multiplied by the weight, and their sums and tolerance checks work on that
 * stored form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"
#include "kivo/base/kivo_point.h"
#include "kivo/base/kivo_weightpoint.h"

namespace {

TEST(Func, ComparisonsWithinTolerance) {
    // Half and twice the tolerance keep clear of the limit, where rounding in 1.0 + tol could tip
    // the result either way.
    EXPECT_TRUE(Gk_Func::equal(1.0, 1.0 + 0.5 * Gk_Def::FuzzReal, Gk_Def::FuzzReal));
    EXPECT_FALSE(Gk_Func::equal(1.0, 1.0 + 2 * Gk_Def::FuzzReal, Gk_Def::FuzzReal));
    // 0.25 is exact in binary, so the limit itself can be tested here.
    EXPECT_TRUE(Gk_Func::equal(0.0, 0.25, 0.25));  // a difference equal to tol is equal
    EXPECT_TRUE(Gk_Func::lesseq(1.0, 2.0, 0.0));
    // The left side may exceed the right by up to the tolerance; two lines below, an excess of 1
    // is too much for 0.5.
    EXPECT_TRUE(Gk_Func::lesseq(2.0, 2.0 - 0.5 * Gk_Def::FuzzReal, Gk_Def::FuzzReal));
    EXPECT_FALSE(Gk_Func::lesseq(2.0, 1.0, 0.5));
    EXPECT_TRUE(Gk_Func::lesseq(0.0, 0.0, 0.0));
    // notInRange(lo, x, hi), as callers pass it.
    EXPECT_FALSE(Gk_Func::notInRange(1, 1, 3));
    // Both ends belong to the range.
    EXPECT_FALSE(Gk_Func::notInRange(1, 3, 3));
    EXPECT_TRUE(Gk_Func::notInRange(1, 0, 3));
    EXPECT_TRUE(Gk_Func::notInRange(1, 4, 3));
    EXPECT_TRUE(Gk_Func::notInRange(0.0, 1.5, 1.0));
    // The optional last argument widens the range: 1.05 lies within 1.0 + 0.1.
    EXPECT_FALSE(Gk_Func::notInRange(0.0, 1.05, 1.0, 0.1));
    // Every ordered comparison with NaN is false, so a plain x < lo || x > hi would call it in
    // range. It must count as outside.
    EXPECT_TRUE(Gk_Func::notInRange(0.0, NAN, 1.0));
}

TEST(Func, Atan2) {
    EXPECT_DOUBLE_EQ(Gk_Func::atan2(0, 1), 0.0);
    // The arguments are y, then x, as in the standard function.
    EXPECT_NEAR(Gk_Func::atan2(1, 0), Gk_Def::KIVOPI / 2, 1e-15);
    EXPECT_NEAR(Gk_Func::atan2(0, -1), Gk_Def::KIVOPI, 1e-15);
    EXPECT_EQ(Gk_Func::atan2(0, 0), 0.0);
    // The standard function would return NaN here; this one gives 0, so callers get a usable
    // angle.
    EXPECT_EQ(Gk_Func::atan2(NAN, 1), 0.0);
}

TEST(Point, ArithmeticDotAndCross) {
    KIVOPoint3D a(1, 2, 3), b(4, 5, 6);
    EXPECT_EQ(a + b, KIVOPoint3D(5, 7, 9));
    EXPECT_EQ(b - a, KIVOPoint3D(3, 3, 3));
    EXPECT_EQ(2.0 * a, KIVOPoint3D(2, 4, 6));
    EXPECT_EQ(a * 2.0, KIVOPoint3D(2, 4, 6));
    EXPECT_EQ(b / 2.0, KIVOPoint3D(2, 2.5, 3));
    EXPECT_EQ(KIVOPoint3D::DotProduct(a, b), 32);
    EXPECT_EQ(KIVOPoint3D::VectorProduct(KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 1, 0)), KIVOPoint3D(0, 0, 1));
    // Worked out: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    EXPECT_EQ(a.cross(b), KIVOPoint3D(-3, 6, -3));
    EXPECT_DOUBLE_EQ(KIVOPoint3D(3, 4, 12).Length(), 13);
    KIVOPoint3D s = a;
    // Shift changes the point itself, unlike the operators above, which return new points.
    s.Shift(KIVOPoint3D(1, 1, 1));
    EXPECT_EQ(s, KIVOPoint3D(2, 3, 4));
    s[1] = 9;
    EXPECT_EQ(s[1], 9);
    EXPECT_EQ(KIVOPoint2D(3, 4) - KIVOPoint2D(1, 1), KIVOPoint2D(2, 3));
    EXPECT_EQ(2.0 * KIVOPoint2D(3, 4), KIVOPoint2D(6, 8));
    EXPECT_EQ(KIVOPoint2D(3, 4)[0], 3);
    EXPECT_EQ(KIVOPoint2D(3, 4)[1], 4);
}

TEST(Point, PolymorphicBase) {
    // The smart pointers delete through the base type, so KIVOPoint needs a virtual destructor.
    std::unique_ptr<KIVOPoint> p3(new KIVOPoint3D(1, 2, 2));
    std::unique_ptr<KIVOPoint> p2(new KIVOPoint2D(3, 4));
    EXPECT_EQ(p3->dim(), 3);
    EXPECT_EQ(p2->dim(), 2);
    EXPECT_EQ(p3->coord(2), 2);
    // Asking a 2D point for its third coordinate gives 0, so code working through the base can
    // read three values from either kind.
    EXPECT_EQ(p2->coord(2), 0);
    EXPECT_DOUBLE_EQ(p3->Length(), 3);
    EXPECT_DOUBLE_EQ(p2->Length(), 5);
}

TEST(Point, NormalizeNeverGivesNaN) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Row { KIVOPoint3D in, out; };
    // Zero, NaN and infinite input give the zero vector. The last two rows rule out a length taken
    // from plain squares: 1e300 squared overflows to infinity, and 1e-320 squared becomes 0, yet
    // both points have a clear direction.
    const Row rows[] = {
        {KIVOPoint3D(0, 0, 0), KIVOPoint3D(0, 0, 0)},
        {KIVOPoint3D(NAN, 1, 0), KIVOPoint3D(0, 0, 0)},
        {KIVOPoint3D(inf, 0, 0), KIVOPoint3D(0, 0, 0)},
        {KIVOPoint3D(3, 0, 4), KIVOPoint3D(0.6, 0, 0.8)},
        {KIVOPoint3D(1e300, 1e300, 0), KIVOPoint3D(std::sqrt(0.5), std::sqrt(0.5), 0)},
        {KIVOPoint3D(1e-320, 0, 0), KIVOPoint3D(1, 0, 0)},
    };
    for (const Row& r : rows) {
        KIVOPoint3D n = r.in.Normalize();
        EXPECT_NEAR(n.x(), r.out.x(), 1e-15);
        EXPECT_NEAR(n.y(), r.out.y(), 1e-15);
        EXPECT_NEAR(n.z(), r.out.z(), 1e-15);
    }
    KIVOPoint3D v(3, 0, 4);
    v.Normalize();
    EXPECT_EQ(v, KIVOPoint3D(3, 0, 4));  // a copy; the point is unchanged
    EXPECT_EQ(KIVOPoint2D(0, 0).Normalize(), KIVOPoint2D(0, 0));
    EXPECT_EQ(KIVOPoint2D(NAN, 0).Normalize(), KIVOPoint2D(0, 0));
    EXPECT_NEAR(KIVOPoint2D(0, -2).Normalize().y(), -1, 1e-15);
}

TEST(Point, IsWithinTolerance) {
    const double tol = 1e-3;
    KIVOPoint3D p(1, 2, 3);
    EXPECT_TRUE(p.IsWithinTolerance(KIVOPoint3D(1 + 0.9 * tol, 2, 3), tol));
    EXPECT_FALSE(p.IsWithinTolerance(KIVOPoint3D(1 + 1.1 * tol, 2, 3), tol));
    const KIVOPoint& base = p;
    EXPECT_TRUE(base.IsWithinTolerance(KIVOPoint3D(1, 2 + 0.9 * tol, 3), tol));
    KIVOPoint2D q(1, 2);
    // One tolerance per axis: x is off by 0.5 of an allowed 1.0 and y by 0.05 of 0.1. In the next
    // check y is off by 0.2 and fails, although x still passes.
    EXPECT_TRUE(q.IsWithinTolerance(KIVOPoint2D(1.5, 2.05), 1.0, 0.1));
    EXPECT_FALSE(q.IsWithinTolerance(KIVOPoint2D(1.5, 2.2), 1.0, 0.1));
    EXPECT_TRUE(q.IsWithinTolerance(KIVOPoint2D(1.5, 2.05), KIVOPoint2D(1.0, 0.1)));
}

TEST(WeightPoint, HomogeneousStorage) {
    KIVOWeightPoint3D d;
    EXPECT_EQ(d[0], 0);
    // The default weight is 1, not 0, so dividing by it to get the coordinates is defined.
    EXPECT_EQ(d[3], 1);
    // With true the coordinates are Cartesian and get multiplied: (1, 2, 3) at weight 2 is stored
    // as (2, 4, 6, 2). With false, as for raw below, they are taken as already multiplied.
    KIVOWeightPoint3D h(KIVOPoint3D(1, 2, 3), 2.0, true);
    EXPECT_EQ(h[0], 2);
    EXPECT_EQ(h[2], 6);
    EXPECT_EQ(h.GetWeight(), 2);
    EXPECT_EQ(h.GetCoords(), KIVOPoint3D(1, 2, 3));
    KIVOWeightPoint3D raw(KIVOPoint3D(2, 4, 6), 2.0, false);
    EXPECT_EQ(raw, h);
    // SetWeight keeps the Cartesian point.
    h.SetWeight(4.0);
    // The stored x was 2 and is scaled to 1 * 4, so that dividing by the new weight still gives 1.
    EXPECT_EQ(h[0], 4);
    EXPECT_EQ(h.GetCoords(), KIVOPoint3D(1, 2, 3));
    // Scaling and sums act on the homogeneous form.
    KIVOWeightPoint3D a(KIVOPoint3D(0, 0, 0), 1.0, true), b(KIVOPoint3D(2, 0, 0), 3.0, true);
    // The stored forms are (0, 0, 0, 1) and (6, 0, 0, 3), and half of each adds up to (3, 0, 0,
    // 2). That is x = 3 / 2 = 1.5 and not the plain middle 1, because the heavier point pulls
    // harder.
    KIVOWeightPoint3D mid = a * 0.5;
    mid += b * 0.5;
    EXPECT_EQ(mid.GetWeight(), 2);
    EXPECT_DOUBLE_EQ(mid.GetCoords().x(), 1.5);
    KIVOWeightPoint2D w2(KIVOPoint2D(1, 2), 2.0, true);
    EXPECT_EQ(w2[1], 4);
    EXPECT_EQ(w2.GetCoords(), KIVOPoint2D(1, 2));
}

TEST(WeightPoint, IsWithinToleranceComparesHomogeneousValues) {
    const double tol = 1e-3;
    KIVOWeightPoint3D p(KIVOPoint3D(1, 2, 3), 1.0, true);
    // Same place in space, but (1, 2, 3, 1) and (2, 4, 6, 2) are far apart as stored, so they do
    // not match.
    EXPECT_FALSE(p.IsWithinTolerance(KIVOWeightPoint3D(KIVOPoint3D(1, 2, 3), 2.0, true), tol));
    EXPECT_TRUE(p.IsWithinTolerance(KIVOWeightPoint3D(KIVOPoint3D(1 + 0.9 * tol, 2, 3), 1.0, true), tol));
    EXPECT_FALSE(p.IsWithinTolerance(KIVOWeightPoint3D(KIVOPoint3D(1 + 1.1 * tol, 2, 3), 1.0, true), tol));
    KIVOWeightPoint2D q(KIVOPoint2D(1, 2), 1.0, true);
    EXPECT_FALSE(q.IsWithinTolerance(KIVOWeightPoint2D(KIVOPoint2D(1, 2), 2.0, true), tol));
    EXPECT_TRUE(q.IsWithinTolerance(KIVOWeightPoint2D(KIVOPoint2D(1, 2 + 0.9 * tol), 1.0, true), tol));
    EXPECT_FALSE(q.IsWithinTolerance(KIVOWeightPoint2D(KIVOPoint2D(1, 2 + 1.1 * tol), 1.0, true), tol));
}

}  // namespace
