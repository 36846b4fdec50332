/*
 * Checks maps of one variable, a * x + b, and planar maps built from two of them, where each
 * output reads either u or v. The same promises are tested at both levels: an inverse undoes its
 * map, and compose works in the order its flag selects. A map that cannot be inverted gives the
 * identity, so the caller gets no error from inverse itself. Inverses and planar results are
 * compared with a tolerance that grows with the size of the expected value.
 */
#include <gtest/gtest.h>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_linmap.h"

namespace {

const double kSamples[] = {-3.5, -1.0, 0.0, 0.25, 1.0, 7.0};

TEST(LinMap, ApplyIsScaleTimesXPlusOffset) {
    struct Row { double a, b, x, expected; };
    // The last row has scale 0: it can be applied, and gives 7 for every x, but it cannot be
    // undone.
    const Row rows[] = {{1, 0, 5, 5}, {2, 3, 1, 5}, {-1, 0, 2, -2}, {0.5, -1, 4, 1}, {0, 7, 123, 7}};
    for (const Row& r : rows) {
        Gk_LinMap m(r.a, r.b);
        EXPECT_DOUBLE_EQ(m.apply(r.x), r.expected);
        EXPECT_DOUBLE_EQ(m(r.x), r.expected);
    }
}

TEST(LinMap, InverseAfterMapIsIdentity) {
    const Gk_LinMap maps[] = {Gk_LinMap(2, 3), Gk_LinMap(-1, 0), Gk_LinMap(-0.25, 4), Gk_LinMap(1e3, -2)};
    for (const Gk_LinMap& m : maps) {
        // For (2, 3) the inverse is x / 2 - 1.5, so 1 goes to 5 and back to 1.
        Gk_LinMap inv = m.inverse();
        for (double x : kSamples) EXPECT_NEAR(inv(m(x)), x, 1e-12 * (1 + std::fabs(x)));
    }
}

TEST(LinMap, ComposeOrder) {
    // (2,3).compose((1,1), false)(x) = 2(x+1)+3: the argument applies first.
    Gk_LinMap m(2, 3);
    // At x = 1 this gives 2 * 2 + 3 = 7, while the other order below gives 5 + 1 = 6, so a
    // mixed-up flag cannot pass.
    m.compose(Gk_LinMap(1, 1), false);
    for (double x : kSamples) EXPECT_DOUBLE_EQ(m(x), 2 * (x + 1) + 3);
    // With the flag true this applies first: (2x+3)+1.
    Gk_LinMap n(2, 3);
    // compose changes the object in place and returns that same object, so calls can be chained.
    Gk_LinMap& same = n.compose(Gk_LinMap(1, 1), true);
    EXPECT_EQ(&same, &n);
    for (double x : kSamples) EXPECT_DOUBLE_EQ(n(x), (2 * x + 3) + 1);
    // An identity composed with a map gives the map.
    Gk_LinMap local;
    local.compose(Gk_LinMap(-1, 4), false);
    EXPECT_EQ(local, Gk_LinMap(-1, 4));
}

TEST(LinMap, Flags) {
    struct Row { double a, b; bool identity, reversed; };
    // The offset 1e-300 is no identity: the test is exact, without a tolerance.
    const Row rows[] = {{1, 0, true, false}, {-1, 0, false, true}, {2, 3, false, false}, {1, 1e-300, false, false}};
    for (const Row& r : rows) {
        Gk_LinMap m(r.a, r.b);
        EXPECT_EQ(m.isIdentity(), r.identity) << r.a << "," << r.b;
        EXPECT_EQ(m.isReversed(), r.reversed) << r.a << "," << r.b;
    }
    // The flags follow every change.
    Gk_LinMap m(-1, 0);
    // The scales multiply to (-1) * (-1) = 1, so one call changes both answers.
    m.compose(Gk_LinMap(-1, 0), false);
    EXPECT_TRUE(m.isIdentity());
    EXPECT_FALSE(m.isReversed());
    EXPECT_TRUE(Gk_LinMap(-2, 1).inverse().isReversed());
}

TEST(LinMap, InverseOfZeroScaleIsIdentity) {
    // The result does not undo the map: 9 goes to 5 and stays 5. Code that needs a true inverse
    // has to rule out a zero scale beforehand.
    Gk_LinMap inv = Gk_LinMap(0.0, 5.0).inverse();
    EXPECT_TRUE(inv.isIdentity());
    EXPECT_FALSE(inv.isReversed());
}

// The tolerance is scaled by b, so pass the expected point second.
void expectSamePoint(const KIVOPoint2D& a, const KIVOPoint2D& b) {
    EXPECT_NEAR(a.x(), b.x(), 1e-12 * (1 + std::fabs(b.x())));
    EXPECT_NEAR(a.y(), b.y(), 1e-12 * (1 + std::fabs(b.y())));
}

const KIVOPoint2D kPoints[] = {{0, 0}, {1, 2}, {-3, 0.5}, {10, -7}};

TEST(BiLinMap, IdentityAndCrossedApply) {
    Gk_BiLinMap id;
    EXPECT_TRUE(id.isIdentity());
    // The flag of each component says which input it reads: true for u, false for v. For the point
    // (1, 2) straight gives (3, 1) and crossed gives (5, 2).
    Gk_BiLinMap straight(Gk_LinMapExt(Gk_LinMap(2, 1), true), Gk_LinMapExt(Gk_LinMap(-1, 3), false));
    Gk_BiLinMap crossed(Gk_LinMapExt(Gk_LinMap(2, 1), false), Gk_LinMapExt(Gk_LinMap(-1, 3), true));
    EXPECT_TRUE(crossed.isCrossed());
    for (const KIVOPoint2D& p : kPoints) {
        expectSamePoint(id.apply(p), p);
        expectSamePoint(straight.apply(p), KIVOPoint2D(2 * p.x() + 1, -p.y() + 3));
        expectSamePoint(crossed.apply(p), KIVOPoint2D(2 * p.y() + 1, -p.x() + 3));
    }
}

TEST(BiLinMap, InverseAfterMapIsIdentity) {
    const Gk_BiLinMap maps[] = {
        Gk_BiLinMap(Gk_LinMapExt(Gk_LinMap(2, 1), true), Gk_LinMapExt(Gk_LinMap(-1, 3), false)),
        Gk_BiLinMap(Gk_LinMapExt(Gk_LinMap(2, 1), false), Gk_LinMapExt(Gk_LinMap(-0.5, 3), true)),
    };
    for (const Gk_BiLinMap& m : maps) {
        Gk_BiLinMap inv = m.inverse();
        for (const KIVOPoint2D& p : kPoints) expectSamePoint(inv.apply(m.apply(p)), p);
    }
    // The crossed inverse is (Ext(e1⁻¹, false), Ext(e0⁻¹, true)).
    Gk_BiLinMap inv = maps[1].inverse();
    // Here u went into the second output, so getting it back takes the inverse of the second
    // component, reading the second input. That is why the components change places as well as
    // being inverted.
    EXPECT_FALSE(inv.component(0).readsU());
    EXPECT_TRUE(inv.component(1).readsU());
    EXPECT_EQ(inv.component(0).map(), Gk_LinMap(-0.5, 3).inverse());
    // One input read twice: not invertible, the identity.
    Gk_BiLinMap twice(Gk_LinMapExt(Gk_LinMap(2, 0), true), Gk_LinMapExt(Gk_LinMap(3, 0), true));
    // Both outputs depend on u alone, so v is lost although neither scale is zero.
    EXPECT_FALSE(twice.isInvertible());
    EXPECT_TRUE(twice.inverse().isIdentity());
}

TEST(BiLinMap, ComposeAppliesArgumentFirst) {
    const Gk_BiLinMap ms[] = {
        Gk_BiLinMap(Gk_LinMapExt(Gk_LinMap(2, 1), true), Gk_LinMapExt(Gk_LinMap(-1, 3), false)),
        Gk_BiLinMap(Gk_LinMapExt(Gk_LinMap(0.5, -2), false), Gk_LinMapExt(Gk_LinMap(4, 1), true)),
    };
    for (const Gk_BiLinMap& M : ms) {
        for (const Gk_BiLinMap& L : ms) {
            // compose overwrites its object, so each order starts from a fresh copy. The loops
            // pair a straight and a crossed map in all four ways; two crossed maps together make a
            // straight one.
            Gk_BiLinMap ml = M;
            ml.compose(L, false);
            Gk_BiLinMap lm = M;
            lm.compose(L, true);
            for (const KIVOPoint2D& p : kPoints) {
                expectSamePoint(ml.apply(p), M.apply(L.apply(p)));
                expectSamePoint(lm.apply(p), L.apply(M.apply(p)));
            }
        }
    }
}

TEST(BiLinMap, IsForward) {
    Gk_BiLinMap id;
    EXPECT_TRUE(id.isForward());
    // A component given only the flag is the identity of the input it reads, here v.
    Gk_BiLinMap flipU(Gk_LinMapExt(Gk_LinMap(-1, 0), true), Gk_LinMapExt(false));
    EXPECT_FALSE(flipU.isForward());
    // A plain swap turns orientation over; a swap with one reversal keeps it.
    Gk_BiLinMap swap(Gk_LinMapExt(false), Gk_LinMapExt(true));
    EXPECT_FALSE(swap.isForward());
    // Maps (u, v) to (-v, u), a quarter turn. Its determinant is 0 * 0 - (-1) * 1 = 1, so it is
    // forward although it is crossed and one scale is negative.
    Gk_BiLinMap swapFlip(Gk_LinMapExt(Gk_LinMap(-1, 0), false), Gk_LinMapExt(true));
    EXPECT_TRUE(swapFlip.isForward());
}

}  // namespace
