/*
 * Checks Gk_Partition, which keeps a knot vector as increasing breaks with multiplicities and also
 * numbers the single knots. At a clamped end of degree p the full form holds p + 1 knots and the
 * kernel form p. Most tests start from the same clamped cubic knots and follow how construction,
 * search and edits change breaks, knot numbers and domain. The last test follows several copies
 * through edits, to show that changing one leaves the others alone.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/kernel/gk_partition.h"

namespace {

const double kKnots[] = {0, 0, 0, 0, 1, 2, 2, 2, 2};

// With full set, a kernel list gets its two dropped end knots back; a partition already in full
// form gives the same list either way.
std::vector<double> list(const Gk_Partition& p, bool full) {
    KIVODynamicArray<double> l = p.knotList(full);
    return std::vector<double>(l.begin(), l.end());
}

TEST(Partition, FullAndKernelForm) {
    Gk_Partition full(3, kKnots, 9, false, Gk_Def::FuzzKnot);
    EXPECT_FALSE(full.isKernelForm());
    EXPECT_EQ(full.n_knots(), 9);
    ASSERT_EQ(full.numBreaks(), 3);
    EXPECT_EQ(full.multiplicity(0), 4);
    EXPECT_EQ(full.multiplicity(1), 1);
    EXPECT_EQ(full.multiplicity(2), 4);
    EXPECT_EQ(full.begin(), 0);
    EXPECT_EQ(full.end(), 2);
    EXPECT_EQ(full.domain().low(), 0);
    EXPECT_EQ(full.domain().high(), 2);

    // The fourth argument drops one knot at each end: 9 knots become 7, and the end multiplicities
    // fall from 4 to 3. The domain stays [0, 2].
    Gk_Partition kernel(3, kKnots, 9, true, Gk_Def::FuzzKnot);
    EXPECT_TRUE(kernel.isKernelForm());
    EXPECT_EQ(kernel.n_knots(), 7);
    EXPECT_EQ(kernel.multiplicity(0), 3);
    EXPECT_EQ(kernel.multiplicity(2), 3);
    EXPECT_EQ(kernel.begin(), 0);
    EXPECT_EQ(kernel.end(), 2);
    EXPECT_TRUE(kernel.domain().isSame(full.domain(), 0.0));
    EXPECT_EQ(list(kernel, true), std::vector<double>(kKnots, kKnots + 9));
    EXPECT_EQ(list(kernel, false).size(), 7u);
    EXPECT_EQ(list(full, true), list(full, false));
    EXPECT_EQ(full.kernelForm(), kernel);
}

TEST(Partition, GroupingWithinTolerance) {
    const double t = Gk_Def::FuzzKnot;
    const double chain[] = {0, 0.5 * t, t, 1};  // each within tol of its predecessor
    // The third knot is a whole tolerance away from the first but only half of one from the
    // second, so comparing with the predecessor puts all three in one break.
    Gk_Partition a(1, chain, 4, false, t);
    ASSERT_EQ(a.numBreaks(), 2);
    EXPECT_EQ(a.value(0), 0.0);  // the first knot of the run
    EXPECT_EQ(a.multiplicity(0), 3);
    const double apart[] = {0, t, 1};
    Gk_Partition b(1, apart, 3, false, t);
    // A gap of exactly the tolerance does not merge; only a smaller one does.
    EXPECT_EQ(b.numBreaks(), 3);
}

TEST(Partition, SearchAndInsert) {
    Gk_Partition p(3, kKnots, 9, true, Gk_Def::FuzzKnot);
    bool found = false;
    // On a hit the result is the index of the break. On a miss it is the place where the break
    // would go, which may equal numBreaks, so found must be read before the index is used.
    EXPECT_EQ(p.bsearch(1.0, &found), 1);
    EXPECT_TRUE(found);
    EXPECT_EQ(p.bsearch(1.0 + 0.5 * Gk_Def::FuzzKnot, &found), 1);
    EXPECT_TRUE(found);
    EXPECT_EQ(p.bsearch(1.5, &found), 2);  // the number of breaks below
    EXPECT_FALSE(found);
    EXPECT_EQ(p.bsearch(-1.0, &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(p.bsearch(5.0, &found), 3);
    EXPECT_FALSE(found);
    // Inserting at an existing break adds to its multiplicity, 1 + 2 = 3, and creates no new
    // break.
    EXPECT_EQ(p.insert(1.0, 2), 1);
    EXPECT_EQ(p.multiplicity(1), 3);
    EXPECT_EQ(p.n_knots(), 9);
    EXPECT_EQ(p.insert(1.5, 1), 2);
    EXPECT_EQ(p.numBreaks(), 4);
    EXPECT_EQ(p.value(2), 1.5);
    // Unlike insert, this replaces the multiplicity: 1.5 goes from one knot to two, and the total
    // from 10 to 11.
    p.setMultiplicity(2, 2);
    EXPECT_EQ(p.n_knots(), 11);
    // Filling an empty partition.
    Gk_Partition e(2, Gk_Def::FuzzKnot);
    EXPECT_TRUE(e.isKernelForm());
    e.insert(1.0, 2);
    // Inserting out of order is allowed, as each break goes to its sorted place.
    e.insert(0.0, 2);
    EXPECT_EQ(e.value(0), 0.0);
    EXPECT_EQ(e.begin(), 0);
    EXPECT_EQ(e.end(), 1);
}

TEST(Partition, KnotIndexQueries) {
    Gk_Partition p(3, kKnots, 9, true, Gk_Def::FuzzKnot);  // 0 0 0 1 2 2 2
    int offset = -1;
    EXPECT_EQ(p.breakIndex(0, &offset), 0);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(p.breakIndex(2, &offset), 0);
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(p.breakIndex(3, &offset), 1);
    EXPECT_EQ(offset, 0);
    // Knots 4, 5 and 6 belong to break 2, so knot 5 is its second and has offset 1.
    EXPECT_EQ(p.breakIndex(5, &offset), 2);
    EXPECT_EQ(offset, 1);
    EXPECT_EQ(p.breakIndex(7), -1);
    EXPECT_EQ(p.breakIndex(-1), -1);
    // The arguments are a break and a step counted in knots from its first knot, and the result is
    // the break reached. From break 1, which is knot 3, a step of −1 reaches knot 2 in break 0 and
    // a step of 1 reaches knot 4 in break 2. Leaving the list gives −1.
    EXPECT_EQ(p.jthKnotIndexFromIthBreakPoint(1, 0), 1);
    EXPECT_EQ(p.jthKnotIndexFromIthBreakPoint(1, -1), 0);
    EXPECT_EQ(p.jthKnotIndexFromIthBreakPoint(1, 1), 2);
    EXPECT_EQ(p.jthKnotIndexFromIthBreakPoint(0, -1), -1);
    EXPECT_EQ(p.jthKnotIndexFromIthBreakPoint(2, 3), -1);
    EXPECT_EQ(p.jthKnotIndexFromIthBreakPoint(5, 0), -1);
    EXPECT_EQ(p.knot(3), 1.0);
    // An index outside the list gives 0.0, which is also a real knot here, so the value does not
    // reveal the bad index.
    EXPECT_EQ(p.knot(7), 0.0);
    EXPECT_EQ(p.knot(-1), 0.0);
}

// A break whose multiplicity is set to 0 keeps its place and value but holds
// no knot: it shares its first knot number with the next break, which holds
// the knot.
TEST(Partition, ABreakOfNoKnotsHoldsNone) {
    Gk_Partition p(3, kKnots, 9, true, Gk_Def::FuzzKnot);  // 0 0 0 1 2 2 2
    p.setMultiplicity(1, 0);
    ASSERT_EQ(p.numBreaks(), 3);
    EXPECT_EQ(p.n_knots(), 6);
    EXPECT_EQ(p.value(1), 1.0);
    EXPECT_EQ(p.multiplicity(1), 0);
    EXPECT_EQ(p.firstKnot(1), 3);
    EXPECT_EQ(p.firstKnot(2), 3);
    // Knot 3 is now the first knot of value 2, and the lookup passes over the empty break 1.
    EXPECT_EQ(p.breakIndex(3), 2);
    EXPECT_EQ(p.breakIndex(2), 0);
    EXPECT_EQ(p.knot(3), 2.0);
    p.setMultiplicity(1, 1);
    EXPECT_EQ(p.knot(3), 1.0);
    EXPECT_EQ(p.breakIndex(4), 2);
}

TEST(Partition, DecreasingKnotIsClamped) {
    const double k[] = {0, 1, 0.5, 2};
    // The third knot, 0.5, lies below its predecessor and is raised to 1, so break 1 counts two
    // knots and the breaks stay increasing.
    Gk_Partition p(1, k, 4, false, Gk_Def::FuzzKnot);
    ASSERT_EQ(p.numBreaks(), 3);
    EXPECT_EQ(p.value(1), 1.0);
    EXPECT_EQ(p.multiplicity(1), 2);
    EXPECT_EQ(p.value(2), 2.0);
}

TEST(Partition, EmptyPartition) {
    Gk_Partition p(3, Gk_Def::FuzzKnot);
    EXPECT_EQ(p.begin(), -1);
    EXPECT_EQ(p.end(), -1);
    EXPECT_TRUE(p.domain().isEmpty());
    EXPECT_EQ(p.n_knots(), 0);
    EXPECT_TRUE(p.knotList(true).IsEmpty());
    // A null list counts as empty even with a count of 5.
    Gk_Partition none(3, nullptr, 5, false, Gk_Def::FuzzKnot);
    EXPECT_EQ(none.numBreaks(), 0);
    const double one[] = {1.0};
    // Dropping an end knot on each side needs at least two knots; a single one leaves an empty
    // partition.
    Gk_Partition dropped(3, one, 1, true, Gk_Def::FuzzKnot);
    EXPECT_EQ(dropped.n_knots(), 0);
}

// Copies share one knot list; an edit of either builds its own, so the other
// keeps its knots, whichever edit it is and in either direction.
TEST(Partition, CopiesShareKnotsUntilEdited) {
    const Gk_Partition original(3, kKnots, 9, true, Gk_Def::FuzzKnot);  // 0 0 0 1 2 2 2
    const std::vector<double> knots = list(original, false);
    Gk_Partition copy(original);
    EXPECT_EQ(copy.flatKnots(), original.flatKnots());
    Gk_Partition assigned;
    assigned = copy;
    EXPECT_EQ(assigned.flatKnots(), original.flatKnots());
    EXPECT_EQ(assigned, original);

    // The two copies get different edits, one a new break and one a changed multiplicity, so a
    // list still shared would show in original or in the other copy.
    copy.insert(0.5, 1);
    assigned.setMultiplicity(1, 0);  // a break of no knots in the copy only
    EXPECT_EQ(list(original, false), knots);
    EXPECT_EQ(original.multiplicity(1), 1);
    EXPECT_EQ(copy.n_knots(), 8);
    EXPECT_EQ(assigned.multiplicity(1), 0);
    EXPECT_EQ(assigned.value(1), 1.0);

    // The edited copy shared on: the original and the first copy stay apart.
    Gk_Partition odd(assigned);
    // odd was copied from assigned before this line, so it must keep its empty break and its 6
    // knots while assigned returns to the original list.
    assigned = original;
    EXPECT_EQ(odd.multiplicity(1), 0);
    EXPECT_EQ(odd.n_knots(), 6);
    EXPECT_EQ(assigned, original);
    odd.setMultiplicity(1, 2);
    EXPECT_EQ(odd.n_knots(), 8);
    EXPECT_EQ(list(original, false), knots);

    // A moved copy hands its knots over; the rest keep theirs.
    Gk_Partition moved(std::move(copy));
    EXPECT_EQ(moved.n_knots(), 8);
    EXPECT_TRUE(copy.isEmpty());
    // A partition that was moved from is empty but can be assigned again. The next line clears
    // moved, and copy must still hold its 8 knots.
    copy = moved;
    moved = Gk_Partition();
    EXPECT_EQ(copy.n_knots(), 8);
    EXPECT_EQ(copy.value(1), 0.5);
    // Tolerance and degree belong to each copy.
    assigned.setDegree(2);
    assigned.setTolerance(0.5);
    EXPECT_EQ(original.degree(), 3);
    EXPECT_EQ(original.tolerance(), Gk_Def::FuzzKnot);
}

}  // namespace
