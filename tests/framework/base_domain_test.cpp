/*
 * Pins down the arithmetic of one-dimensional parameter domains and of spans, which pair a u
 * domain with a v domain. A domain keeps its direction, so start may exceed end, while low and
 * high are sorted; most operations are therefore tried on downward domains too. Emptiness is an
 * end condition and not a matter of the bounds, a distinction that containment, comparison and
 * span growth all rely on. Tables of rows cover the cases where the tolerance or the roles of
 * receiver and argument decide the answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_span.h"

namespace {

const double kTol = Gk_Def::FuzzKnot;

TEST(Domain, StoresStartAndEndAsGiven) {
    Gk_Domain d(1.0, 0.0, kTol);
    EXPECT_EQ(d.start(), 1.0);
    EXPECT_EQ(d.end(), 0.0);
    EXPECT_EQ(d.low(), 0.0);
    EXPECT_EQ(d.high(), 1.0);
    EXPECT_EQ(d.length(), 1.0);
    EXPECT_EQ(d.endCondn(), Gk_Domain::Bounded);
    EXPECT_TRUE(d.isFinite());
}

TEST(Domain, EndConditions) {
    EXPECT_TRUE(Gk_Domain().isEmpty());
    EXPECT_TRUE(Gk_Domain(Gk_Domain::Empty, 2.0, 5.0, kTol).isEmpty());
    // With four arguments the first is the end condition, and 0 there means empty. The
    // three-argument Gk_Domain(0, 0, kTol) used further down is a bounded point instead.
    EXPECT_TRUE(Gk_Domain(0, 0.0, 0.0, kTol).isEmpty());
    Gk_Domain periodic(Gk_Domain::Periodic, 0.0, 2 * Gk_Def::KIVOPI, kTol);
    EXPECT_TRUE(periodic.isPeriodic());
    EXPECT_TRUE(periodic.isFinite());
    // An unbounded domain ignores the bounds it is given and reports infinity at both ends.
    Gk_Domain unbounded(Gk_Domain::Unbounded, 0.0, 1.0, kTol);
    EXPECT_EQ(unbounded.low(), -Gk_Def::Infinity);
    EXPECT_EQ(unbounded.high(), Gk_Def::Infinity);
    EXPECT_FALSE(unbounded.isFinite());
    EXPECT_FALSE(Gk_Domain().isFinite());
    // Bounded is not enough to be finite: an infinite or NaN end also rules it out.
    EXPECT_FALSE(Gk_Domain(0.0, Gk_Def::Infinity, kTol).isFinite());
    EXPECT_FALSE(Gk_Domain(0.0, NAN, kTol).isFinite());
}

// X.isContained(Y) means Y ⊆ X, within X's tolerance.
TEST(Domain, ContainmentOfDomains) {
    // Large enough to step clearly inside and outside of. Several arguments below have tolerance
    // 0, which shows that the receiver's tolerance alone decides: with 0.001 the domain [0, 1]
    // accepts [-0.0005, 1.0005] but refuses a low end of -0.002.
    const double t = 1e-3;
    struct Row { Gk_Domain x, y; bool contained; };
    const Row rows[] = {
        {Gk_Domain(0, 10, t), Gk_Domain(2, 5, t), true},
        {Gk_Domain(2, 5, t), Gk_Domain(0, 10, t), false},          // the other direction
        {Gk_Domain(0, 1, t), Gk_Domain(-0.5 * t, 1 + 0.5 * t, 0), true},  // within the tolerance
        {Gk_Domain(0, 1, t), Gk_Domain(-2 * t, 1, 0), false},     // beyond it at the low end
        {Gk_Domain(0, 1, t), Gk_Domain(0, 1 + 2 * t, 0), false},  // and at the high end
        {Gk_Domain(1, 0, t), Gk_Domain(0.2, 0.8, t), true},       // a downward receiver
        {Gk_Domain(0, 1, t), Gk_Domain(0.8, 0.2, t), true},       // a downward argument
        {Gk_Domain(0, 1, t), Gk_Domain(), true},                  // an empty argument
        {Gk_Domain(), Gk_Domain(0, 1, t), false},                 // an empty receiver
        {Gk_Domain(), Gk_Domain(), false},
        {Gk_Domain(Gk_Domain::Unbounded, 0, 0, t), Gk_Domain(-1e50, 1e50, t), true},
        // The pcurve tag: the held domain D asked with [lo, hi].
        {Gk_Domain(0, 2, kTol), Gk_Domain(0.5, 1.5, kTol), true},
        // The restriction: the held curve's domain asked with d beyond it.
        {Gk_Domain(0, 1, kTol), Gk_Domain(0.5, 1.5, kTol), false},
        // The B-spline reader: the file's range E covers the knot domain K.
        {Gk_Domain(-0.1, 1.1, kTol), Gk_Domain(0, 1, kTol), true},
    };
    int i = 0;
    for (const Row& r : rows) EXPECT_EQ(r.x.isContained(r.y), r.contained) << "row " << i++;
}

TEST(Domain, ContainmentOfParameters) {
    const double t = 1e-3;
    Gk_Domain d(0, 1, t);
    struct Row { double u; bool in; };
    // Both ends belong to the domain, and so does a margin of one tolerance beyond them. NaN
    // belongs to no domain.
    const Row rows[] = {{0.5, true}, {0, true}, {1, true}, {-0.5 * t, true}, {1 + 0.5 * t, true},
                        {-2 * t, false}, {1 + 2 * t, false}, {NAN, false}};
    for (const Row& r : rows) {
        EXPECT_EQ(d.isContained(r.u), r.in) << r.u;
        // For a single parameter the two queries must agree.
        EXPECT_EQ(d.isInside(r.u), r.in) << r.u;
    }
    EXPECT_FALSE(Gk_Domain().isContained(0.0));
    // The spun-surface check: a finite domain asked whether it contains t.
    EXPECT_TRUE(Gk_Domain(2, 5, kTol).isContained(3.0));
    EXPECT_TRUE(Gk_Domain(Gk_Domain::Unbounded, 0, 0, kTol).isContained(1e80));
}

TEST(Domain, BoundaryTests) {
    // A downward domain: low is the end value 1 and high is the start value 3, so isLow and isHigh
    // follow the sorted bounds and not the direction.
    Gk_Domain d(3, 1, 1e-3);
    EXPECT_TRUE(d.isLow(1.0005));
    EXPECT_TRUE(d.isHigh(2.9995));
    EXPECT_FALSE(d.isLow(3.0));
    EXPECT_TRUE(d.isBoundary(3.0));
    EXPECT_FALSE(d.isBoundary(2.0));
}

TEST(Domain, IsSame) {
    Gk_Domain d(0, 1, 1e-3);
    // A negative tolerance selects the domain's own, here 0.001. The start is off by 0.0005 and
    // passes; 0.002 on the next line does not.
    EXPECT_TRUE(d.isSame(Gk_Domain(0.0005, 0.9995, 0), -1));  // own tolerance
    EXPECT_FALSE(d.isSame(Gk_Domain(0.002, 1, 0), -1));
    EXPECT_TRUE(d.isSame(Gk_Domain(0.002, 1, 0), 0.01));
    // Zero is taken literally and demands equal bounds, so even 0.0005 is too far.
    EXPECT_FALSE(d.isSame(Gk_Domain(0.0005, 1, 0), 0.0));
    // Two empty domains are the same whatever bounds they carry, but an empty one never equals a
    // point, as the next line shows.
    EXPECT_TRUE(Gk_Domain().isSame(Gk_Domain(Gk_Domain::Empty, 4, 5, kTol)));
    EXPECT_FALSE(Gk_Domain().isSame(Gk_Domain(0, 0, kTol)));
}

TEST(Domain, PrincipalParam) {
    const double L = 2 * Gk_Def::KIVOPI;
    Gk_Domain d(Gk_Domain::Periodic, 0, L, kTol);
    EXPECT_EQ(d.principalParam(1.0), 1.0);              // inside
    EXPECT_EQ(d.principalParam(L), L);                  // exact end: not wrapped
    EXPECT_EQ(d.principalParam(0.0), 0.0);
    EXPECT_NEAR(d.principalParam(1.0 + 2 * L), 1.0, 1e-12);  // v + 2L
    EXPECT_NEAR(d.principalParam(1.0 - L), 1.0, 1e-12);
    // Wrapping does not depend on the end condition.
    Gk_Domain plain(2, 5, kTol);
    // The length is 3, so 9.5 comes back by two periods to 3.5.
    EXPECT_NEAR(plain.principalParam(3.5 + 6), 3.5, 1e-12);
    EXPECT_EQ(plain.principalParam(5.0), 5.0);
    // Degenerate, empty and unbounded domains leave u alone.
    EXPECT_EQ(Gk_Domain(1, 1, kTol).principalParam(7.0), 7.0);
    EXPECT_EQ(Gk_Domain().principalParam(7.0), 7.0);
    EXPECT_EQ(Gk_Domain(Gk_Domain::Unbounded, 0, 0, kTol).principalParam(7.0), 7.0);
    // The result lands in [low, high).
    for (double u : {-100.0, -6.3, 6.3, 13.0, 1e6}) {
        // One step is not always enough: -6.3 needs two periods to reach about 6.266, and -100
        // needs sixteen to reach about 0.53.
        double r = d.principalParam(u);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, L);
    }
}

TEST(Domain, ExpandIsAbsolute) {
    Gk_Domain d(0, 1, kTol);
    // The amount is added at each end as it stands, not scaled by the length.
    d.expand(0.001);
    EXPECT_DOUBLE_EQ(d.low(), -0.001);
    EXPECT_DOUBLE_EQ(d.high(), 1.001);
    Gk_Domain down(1, 0, kTol);
    down.expand(0.5);
    // Expansion moves the ends apart whatever the direction: the start goes up because it is the
    // high end here.
    EXPECT_DOUBLE_EQ(down.start(), 1.5);
    EXPECT_DOUBLE_EQ(down.end(), -0.5);
    Gk_Domain shrink(0, 4, kTol);
    shrink.expand(-1);
    EXPECT_DOUBLE_EQ(shrink.low(), 1);
    EXPECT_DOUBLE_EQ(shrink.high(), 3);
    // Shrinking [1, 3] by 5 at each end would make the ends cross, so both stop at 2.
    shrink.expand(-5);  // at most to the midpoint
    EXPECT_DOUBLE_EQ(shrink.low(), 2);
    EXPECT_DOUBLE_EQ(shrink.high(), 2);
    Gk_Domain half(2, 6, kTol);
    // Half of the length 4 goes on each end, which turns [2, 6] into [0, 8].
    half.expand(half.length() / 2);
    EXPECT_DOUBLE_EQ(half.low(), 0);
    EXPECT_DOUBLE_EQ(half.high(), 8);
}

TEST(Domain, MapTo) {
    // Start maps to start and end to end, so the directions count: going from 1 to 0 while the
    // target goes from 2 to 6 gives scale -4 and offset 6.
    Gk_LinMap m = Gk_Domain(1, 0, kTol).mapTo(Gk_Domain(2, 6, kTol));
    EXPECT_DOUBLE_EQ(m(1.0), 2.0);
    EXPECT_DOUBLE_EQ(m(0.0), 6.0);
    // A source of zero length has no slope to divide out; the map becomes the constant 2, the
    // start of the target.
    Gk_LinMap z = Gk_Domain(3, 3, kTol).mapTo(Gk_Domain(2, 6, kTol));
    EXPECT_EQ(z.scale(), 0.0);
    EXPECT_EQ(z.offset(), 2.0);
}

TEST(Domain, ApplyAndUnaryMinus) {
    Gk_Domain d(1, 4, kTol);
    // A negative scale also swaps the ends, so the domain keeps its direction: 4 becomes the new
    // start -4 and 1 becomes the new end -1.
    d.apply(Gk_LinMap(-1, 0));
    EXPECT_EQ(d.start(), -4);
    EXPECT_EQ(d.end(), -1);
    Gk_Domain e(1, 4, kTol);
    e.apply(Gk_LinMap(2, 3));
    EXPECT_EQ(e.start(), 5);
    EXPECT_EQ(e.end(), 11);
    Gk_Domain down(1, 0, kTol);
    // The swap keeps a downward domain downward: the old end 0 becomes the start and the old start
    // 1 becomes the end -1. Unary minus must match applying the map with scale -1.
    Gk_Domain neg = -down;
    EXPECT_EQ(neg.start(), -0.0);
    EXPECT_EQ(neg.end(), -1.0);
    Gk_Domain viaApply = down;
    viaApply.apply(Gk_LinMap(-1, 0));
    EXPECT_EQ(viaApply, neg);
}

TEST(Domain, EmptyIsNotAPoint) {
    Gk_Domain point(0, 0, kTol);
    // Same bounds as the point above; only the end condition differs.
    Gk_Domain empty(Gk_Domain::Empty, 0, 0, kTol);
    EXPECT_FALSE(point.isEmpty());
    EXPECT_TRUE(point.isContained(0.0));
    EXPECT_FALSE(empty.isContained(0.0));
    EXPECT_TRUE(point.isContained(empty));
    EXPECT_FALSE(empty.isContained(point));
}

// The stored bounds are deliberately 0, so a span that wrongly counted them would show a 0 in the
// results below.
Gk_Span emptySpan() {
    return Gk_Span(Gk_Domain(Gk_Domain::Empty, 0, 0, kTol), Gk_Domain(Gk_Domain::Empty, 0, 0, kTol));
}

TEST(Span, ExtendingAnEmptySpanTakesTheArgument) {
    Gk_Span s = emptySpan();
    s.extend(Gk_Span(Gk_Domain(2, 5, kTol), Gk_Domain(1, 3, kTol)));
    EXPECT_EQ(s.uDomain().low(), 2);
    EXPECT_EQ(s.uDomain().high(), 5);
    EXPECT_EQ(s.vDomain().low(), 1);
    EXPECT_EQ(s.vDomain().high(), 3);
    EXPECT_FALSE(s.uDomain().isEmpty());
    // Each domain grows to cover both: u goes from [2, 5] and [0, 3] to [0, 5], and v from [1, 3]
    // and [2, 7] to [1, 7].
    s.extend(Gk_Span(Gk_Domain(0, 3, kTol), Gk_Domain(2, 7, kTol)));
    EXPECT_EQ(s.uDomain().low(), 0);
    EXPECT_EQ(s.uDomain().high(), 5);
    EXPECT_EQ(s.vDomain().high(), 7);
    // An empty argument changes nothing.
    Gk_Span before = s;
    s.extend(emptySpan());
    EXPECT_EQ(s, before);
    // A default span is two empty domains.
    EXPECT_TRUE(Gk_Span().uDomain().isEmpty());
    EXPECT_TRUE(Gk_Span().vDomain().isEmpty());
}

TEST(Span, ExtendingByPointsStartsAtTheFirstPoint) {
    Gk_Span s = emptySpan();
    s.extend(KIVOPoint2D(3, 4));
    // The first point replaces the empty bounds, leaving u as [3, 3] and not [0, 3].
    EXPECT_EQ(s.uDomain().low(), 3);
    EXPECT_EQ(s.uDomain().high(), 3);
    EXPECT_FALSE(s.uDomain().isEmpty());
    s.extend(KIVOPoint2D(1, 6));
    EXPECT_EQ(s.uDomain().low(), 1);
    EXPECT_EQ(s.uDomain().high(), 3);
    EXPECT_EQ(s.vDomain().low(), 4);
    EXPECT_EQ(s.vDomain().high(), 6);
    // A bounded [0, 0] is a point and counts.
    Gk_Span z(Gk_Domain(0, 0, kTol), Gk_Domain(0, 0, kTol));
    // The same zeros as in the empty span, but bounded, so the 0 stays and u becomes [0, 2].
    z.extend(KIVOPoint2D(2, 2));
    EXPECT_EQ(z.uDomain().low(), 0);
    EXPECT_EQ(z.uDomain().high(), 2);
}

TEST(Span, CrossedMapSwapsTheDomains) {
    Gk_Span s(Gk_Domain(0, 1, kTol), Gk_Domain(2, 5, kTol));
    Gk_BiLinMap crossed(Gk_LinMapExt(Gk_LinMap(-1, 0), false), Gk_LinMapExt(Gk_LinMap(2, 1), true));
    // The new u is -v, which takes [2, 5] to [-5, -2], and the new v is 2u + 1, which takes [0, 1]
    // to [1, 3].
    s.apply(crossed);
    EXPECT_EQ(s.uDomain().low(), -5);
    EXPECT_EQ(s.uDomain().high(), -2);
    EXPECT_LE(s.uDomain().start(), s.uDomain().end());
    EXPECT_EQ(s.vDomain().low(), 1);
    EXPECT_EQ(s.vDomain().high(), 3);
    // The inverse brings it back.
    s.apply(crossed.inverse());
    EXPECT_NEAR(s.uDomain().low(), 0, 1e-15);
    EXPECT_NEAR(s.uDomain().high(), 1, 1e-15);
    EXPECT_NEAR(s.vDomain().low(), 2, 1e-15);
    EXPECT_NEAR(s.vDomain().high(), 5, 1e-15);
}

TEST(Span, IsInsideAndIsDegenerate) {
    Gk_Span big(Gk_Domain(0, 1, kTol), Gk_Domain(0, 1, kTol));
    // The accessor gives access to the span's own domain, so this changes big itself.
    big.uDomain().expand(0.001);
    big.vDomain().expand(0.001);
    Gk_Span loop(Gk_Domain(0.0005, 1.0005, kTol), Gk_Domain(0, 1, kTol));
    // The receiver is the outer span here: big, widened to [-0.001, 1.001], holds loop, and the
    // reverse is false.
    EXPECT_TRUE(big.isInside(loop));
    EXPECT_FALSE(loop.isInside(big));
    struct Row { Gk_Span s; bool degenerate; };
    // One bad direction is enough: a span is degenerate when either domain is empty or shorter
    // than the fuzz value.
    const Row rows[] = {
        {Gk_Span(Gk_Domain(0, 1, kTol), Gk_Domain(0, 1, kTol)), false},
        {Gk_Span(Gk_Domain(0, 1, kTol), Gk_Domain(1, 1 + 0.5 * Gk_Def::FuzzReal, kTol)), true},
        {Gk_Span(Gk_Domain(), Gk_Domain(0, 1, kTol)), true},
        {Gk_Span(), true},
    };
    for (const Row& r : rows) EXPECT_EQ(r.s.isDegenerate(), r.degenerate);
}

}  // namespace
