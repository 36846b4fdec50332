// Coalesced units cut from work lists, and the junctions between units:
// their tolerance regions and the merge of their vertices.
#include <gtest/gtest.h>

#include "repair_support.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using namespace repair_test;

// The square a b c d and two points apart: e f.
TagTreeLayout square(const std::vector<TagTreeLayout::Entry>& loop) {
    TagTreeLayout layout;
    layout.point("a", 0, 0, 0).point("b", 1, 0, 0).point("c", 1, 1, 0).point("d", 0, 1, 0);
    layout.point("e", 3, 0, 0).point("f", 4, 0, 0);
    layout.line("ab", "a", "b").line("bc", "b", "c").line("cd", "c", "d").line("da", "d", "a").line("ef", "e", "f");
    layout.face("sq", {loop});
    return layout;
}

// The units the loop's list cuts into, in order.
std::vector<IGES_RepairCoalescedUnitHandle> cut(const IGES_LoopTagHandle& loop) {
    const KIVODynamicArray<IGES_CoedgeTagHandle> work = loop->getCoedges();
    std::vector<IGES_RepairCoalescedUnitHandle> units;
    // seed takes next by reference and moves it past the coedges it took, which is what ends this
    // loop. The next unit starts exactly where the last one broke off, so no coedge is skipped or
    // used twice.
    int next = 0;
    while (next < work.Count()) {
        units.emplace_back(new IGES_RepairCoalescedUnit);
        // EXPECT rather than ASSERT, because the fatal gtest macros return without a value and
        // cannot stand in a function that returns one.
        EXPECT_TRUE(units.back()->seed(work, next));
    }
    return units;
}

TEST(RepairUnits, ALoopThatMeetsEndToStartAndClosesIsOneClosedUnit) {
    TagTree tree(square({E::fwd("ab"), E::fwd("bc"), E::fwd("cd"), E::fwd("da")}));
    // da ends at a, where ab starts, so the run comes back to its own start and the whole list is
    // used up by one seed call.
    const auto units = cut(tree.loop("sq"));
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]->coedges.Count(), 4);
    EXPECT_TRUE(units[0]->closes());
    EXPECT_EQ(units[0]->startVertex, tree.vertex("a"));
}

TEST(RepairUnits, ARunThatDoesNotComeBackIsOneOpenUnit) {
    TagTree tree(square({E::fwd("ab"), E::fwd("bc"), E::fwd("cd")}));
    const auto units = cut(tree.loop("sq"));
    ASSERT_EQ(units.size(), 1u);
    // Without da the run stops at d while it started at a. Being one unit is therefore not the
    // same as being closed.
    EXPECT_FALSE(units[0]->closes());
    EXPECT_EQ(units[0]->startVertex, tree.vertex("a"));
    EXPECT_EQ(units[0]->endVertex, tree.vertex("d"));
}

TEST(RepairUnits, CoedgesListedOutOfTheirMeetingOrderGiveOneUnitEach) {
    TagTree tree(square({E::fwd("ab", "c0"), E::fwd("cd", "c2"), E::fwd("bc", "c1")}));
    // ab ends at b but cd starts at c, and cd ends at d but bc starts at b, so both neighbouring
    // pairs break. bc does end where cd starts, yet only the order of the list counts here, so the
    // two are not joined.
    const auto units = cut(tree.loop("sq"));
    ASSERT_EQ(units.size(), 3u);
    const char* names[] = {"c0", "c2", "c1"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(units[i]->coedges.Count(), 1);
        EXPECT_EQ(units[i]->coedges[0], tree.coedge(names[i]));
        EXPECT_FALSE(units[i]->closes());
    }
}

TEST(RepairUnits, OneBreakGivesTwoUnitsInListOrder) {
    // d -> a starts where bc does not end; ab starts where da ends.
    TagTree once(square({E::fwd("ab", "c0"), E::fwd("bc", "c1"), E::fwd("da", "c2"), E::fwd("ab", "c3")}));
    // c1 ends at c and c2 starts at d, which is the single break. The edge ab is used by two
    // coedges, c0 and c3, so the checks below compare coedges and not edges.
    const auto units = cut(once.loop("sq"));
    ASSERT_EQ(units.size(), 2u);
    ASSERT_EQ(units[0]->coedges.Count(), 2);
    ASSERT_EQ(units[1]->coedges.Count(), 2);
    EXPECT_EQ(units[0]->coedges[0], once.coedge("c0"));
    EXPECT_EQ(units[0]->coedges[1], once.coedge("c1"));
    EXPECT_EQ(units[1]->coedges[0], once.coedge("c2"));
    EXPECT_EQ(units[1]->coedges[1], once.coedge("c3"));
}

// ---- Junctions ----

// b with one edge and b2 at distance d with three; x at distance 2 from b.
struct Junctions {
    static constexpr double d = 0.5;
    static TagTreeLayout layout() {
        // The edge counts decide the tests below: a, b, x, y and z have one edge each, b2 has
        // three. The circle starts and ends at q and counts there as one edge.
        TagTreeLayout s;
        s.point("a", 0, 0, 0).point("b", 1, 0, 0).point("b2", 1 + d, 0, 0);
        s.point("x", 1, 2, 0).point("y", 2, 3, 0).point("z", 2, -3, 0).point("q", 5, 0, 0);
        s.line("ab", "a", "b").line("b2x", "b2", "x").line("b2y", "b2", "y").line("b2z", "b2", "z");
        s.circle("loop", "q", "q", 6, 0);
        s.face("f", {{E::fwd("ab", "ab"), E::fwd("b2x", "b2x"), E::fwd("b2y", "b2y"), E::fwd("b2z", "b2z")},
                     {E::fwd("loop", "loop")}});
        return s;
    }
    Junctions() : tree(layout()) {}
    // Each call builds a fresh unit of a single coedge, so junctions made in one test share
    // vertices through the tree but no units.
    IGES_RepairCoalescedUnitHandle unit(const char* coedge) { return unitOf({tree.coedge(coedge)}); }
    // The junction lies between the vertex where prev is left and the one where next is entered. A
    // back flag of 1 walks that unit in reverse and so swaps which of its vertices is meant.
    IGES_RepairCoalesceJunction junction(const char* prev, int prevBack, const char* next, int nextBack) {
        return IGES_RepairCoalesceJunction(refOf(unit(prev), prevBack), refOf(unit(next), nextBack));
    }
    TagTree tree;
};

TEST(RepairJunction, TheOpenEndsOfAChainGiveTheSphereOfTwiceFuzzPosAroundTheirVertex) {
    Junctions j;
    IGES_RepairCoalescedUnitHandle ab = unitOf({j.tree.coedge("ab")});
    // A chain of one unit has two junctions, one before it at a and one after it at b. Neither has
    // a vertex on its other side, so no distance is added to the radius.
    IGES_RepairCompositeCoalescedUnit chain(ab);
    const IGES_RepairToleranceRegion first = chain.junctions[0]->getToleranceRegion();
    EXPECT_EQ(first.center(), j.tree.vertex("a")->getPoint());
    EXPECT_DOUBLE_EQ(first.radius(), 2 * kFuzz);
    const IGES_RepairToleranceRegion last = chain.junctions[1]->getToleranceRegion();
    EXPECT_EQ(last.center(), j.tree.vertex("b")->getPoint());
    EXPECT_DOUBLE_EQ(last.radius(), 2 * kFuzz);
    // A sphere throughout.
    EXPECT_DOUBLE_EQ(last.ellipsoid().secondAxis().y(), 2 * kFuzz);
    EXPECT_DOUBLE_EQ(last.ellipsoid().thirdAxis().z(), 2 * kFuzz);
}

TEST(RepairJunction, TheCentreLeansToTheVertexWithMoreEdges) {
    Junctions j;
    const double d = Junctions::d;
    ASSERT_EQ(j.tree.vertex("b")->getNumberOfEdges(), 1);
    ASSERT_EQ(j.tree.vertex("b2")->getNumberOfEdges(), 3);
    // The centre is the mean weighted by edge counts: with b at x = 1 and b2 at x = 1.5 it is (1 *
    // 1 + 3 * 1.5) / 4 = 1.375, which is 0.125 from b2. The radius has to reach the farther vertex
    // b, 0.375 away, plus the tolerance.
    const IGES_RepairToleranceRegion r = j.junction("ab", 0, "b2x", 0).getToleranceRegion();
    EXPECT_NEAR((r.center() - j.tree.vertex("b2")->getPoint()).Length(), d / 4, 1e-12);
    EXPECT_NEAR(r.radius(), 3 * d / 4 + 2 * kFuzz, 1e-12);
}

TEST(RepairJunction, EqualCountsGiveTheMidpoint) {
    Junctions j;
    // b2x walked backwards enters at x; b and x have one edge each.
    const IGES_RepairToleranceRegion r = j.junction("ab", 0, "b2x", 1).getToleranceRegion();
    const KIVOPoint3D b = j.tree.vertex("b")->getPoint(), x = j.tree.vertex("x")->getPoint();
    // b is (1, 0, 0) and x is (1, 2, 0), so the centre is (1, 1, 0) and the radius is 1 plus the
    // tolerance.
    EXPECT_NEAR((r.center() - (b + x) / 2).Length(), 0, 1e-12);
    EXPECT_NEAR(r.radius(), (b - x).Length() / 2 + 2 * kFuzz, 1e-12);
}

TEST(RepairJunction, AVertexWithoutIncidentEdgesIsMalformed) {
    Junctions j;
    // Built while b still has its edge, so the error comes from the region call, which sees the
    // count as it is then. b2 keeps its three edges: one vertex without edges is enough to fail.
    const IGES_RepairCoalesceJunction junction = j.junction("ab", 0, "b2x", 0);
    j.tree.vertex("b")->removeEdge(j.tree.edge("ab"));
    EXPECT_EQ(raised([&] { junction.getToleranceRegion(); }), Gk_Exception::MalformedData);
}

TEST(RepairJunction, MergeKeepsTheFirstVertexOnEqualCounts) {
    Junctions j;
    IGES_VertexTagHandle b = j.tree.vertex("b"), x = j.tree.vertex("x");
    // A centre far from both vertices shows that the survivor takes its point from the region
    // passed in and not from a mean worked out during the merge.
    const IGES_RepairToleranceRegion region(KIVOPoint3D(7, 7, 7), 1);
    IGES_RepairCompositeCoalescedUnit(unitOf({j.tree.coedge("ab")})).mergeVertex(b, x, region);
    EXPECT_EQ(b, j.tree.vertex("b"));
    EXPECT_EQ(x, j.tree.vertex("x"));
    EXPECT_EQ(b->getPoint(), KIVOPoint3D(7, 7, 7));
    // b2x ended at x, the absorbed vertex, so its end is moved to b. The edge also leaves the list
    // of x and joins that of b, giving 0 and 1 + 1 = 2.
    EXPECT_EQ(j.tree.edge("b2x")->getEndVertex(), b);
    EXPECT_EQ(x->getNumberOfEdges(), 0);
    EXPECT_EQ(b->getNumberOfEdges(), 2);
}

TEST(RepairJunction, MergeKeepsTheVertexWithMoreEdgesAndHandsTheHandlesBackExchanged) {
    Junctions j;
    // These are local handles that mergeVertex may exchange, so that the first one names the
    // survivor afterwards. The tree's own lookup by name still gives the original vertices, which
    // makes the exchange visible.
    IGES_VertexTagHandle b = j.tree.vertex("b"), b2 = j.tree.vertex("b2");
    // Taken before the merge, because the survivor is itself moved: from x = 1.5 to the weighted
    // centre at 1.375.
    const KIVOPoint3D b2Point = b2->getPoint();
    const IGES_RepairToleranceRegion region = j.junction("ab", 0, "b2x", 0).getToleranceRegion();
    IGES_RepairCompositeCoalescedUnit(unitOf({j.tree.coedge("ab")})).mergeVertex(b, b2, region);
    EXPECT_EQ(b, j.tree.vertex("b2"));
    EXPECT_EQ(b2, j.tree.vertex("b"));
    EXPECT_EQ(b->getPoint(), region.center());
    EXPECT_NE(b->getPoint(), b2Point);
    // ab ends at the survivor now and still starts at a.
    EXPECT_EQ(j.tree.edge("ab")->getEndVertex(), b);
    EXPECT_EQ(j.tree.edge("ab")->getStartVertex(), j.tree.vertex("a"));
    EXPECT_EQ(b2->getNumberOfEdges(), 0);
    const KIVODynamicArray<IGES_EdgeTagHandle> edges = b->getIncidentEdges();
    ASSERT_EQ(edges.Count(), 4);
    // Membership is checked by search, so the order in which the survivor lists its old and new
    // edges is left open.
    for (const char* name : {"ab", "b2x", "b2y", "b2z"}) EXPECT_GE(edges.Find(j.tree.edge(name)), 0) << name;
}

TEST(RepairJunction, AClosedEdgeMovesBothItsEndsToTheSurvivor) {
    Junctions j;
    // q has one edge against three at b2, so q is absorbed although it is passed first.
    IGES_VertexTagHandle q = j.tree.vertex("q"), b2 = j.tree.vertex("b2");
    const IGES_EdgeTagHandle circle = j.tree.edge("loop");
    ASSERT_EQ(circle->getStartVertex(), q);
    ASSERT_EQ(circle->getEndVertex(), q);
    IGES_RepairCompositeCoalescedUnit(unitOf({j.tree.coedge("ab")}))
        .mergeVertex(q, b2, IGES_RepairToleranceRegion(b2->getPoint(), 1));
    EXPECT_EQ(q, j.tree.vertex("b2"));
    EXPECT_EQ(circle->getStartVertex(), q);
    // Both ends were q, so replacing only the first match would leave the circle ending at a
    // vertex with no edges. It is still added once: 3 + 1 = 4.
    EXPECT_EQ(circle->getEndVertex(), q);
    EXPECT_EQ(b2->getNumberOfEdges(), 0);
    EXPECT_EQ(q->getNumberOfEdges(), 4);
}

TEST(RepairJunction, AnEdgeOfTheAbsorbedVertexThatDoesNotEndThereIsAnUnknownError) {
    Junctions j;
    IGES_VertexTagHandle b = j.tree.vertex("b"), x = j.tree.vertex("x");
    // b2y runs from b2 to y and b2z from b2 to z, so neither touches the vertex it is set on. Both
    // vertices are prepared this way, so the merge meets a foreign edge whichever of them it
    // absorbs.
    x->setEdge(j.tree.edge("b2y"));
    b->setEdge(j.tree.edge("b2z"));
    EXPECT_EQ(raised([&] {
                  IGES_RepairCompositeCoalescedUnit(unitOf({j.tree.coedge("ab")}))
                      .mergeVertex(b, x, IGES_RepairToleranceRegion(KIVOPoint3D(), 1));
              }),
              Gk_Exception::UnknownError);
}

}  // namespace
