// The composite chain of the loop sequence repair: joining units, the
// neighbour search, and the repair of a closed chain (merges, backwards
// units, the ring, the lone coedge on a closed curve).
#include <gtest/gtest.h>

#include "repair_support.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using namespace repair_test;

// Looks the coedges up by their layout names and keeps the given order. The qualified call below
// reaches the helper that takes handles.
IGES_RepairCoalescedUnitHandle unitOf(const TagTree& tree, const std::vector<std::string>& coedges) {
    std::vector<IGES_CoedgeTagHandle> cs;
    for (const std::string& name : coedges) cs.push_back(tree.coedge(name));
    return repair_test::unitOf(cs);
}

// atHead picks the end of the chain to join; backwards is 0 for a unit walked as it stands and 1
// for one walked from its end to its start.
CoalesceCouple couple(const IGES_RepairCoalescedUnitHandle& unit, bool atHead, int backwards = 0) {
    return CoalesceCouple{refOf(unit, backwards), atHead};
}

// A line a -> b (the chain) and lines about it, each the only entry of its
// own face's loop, named by its points.
TagTreeLayout lines(const std::vector<std::pair<std::string, std::vector<double>>>& points,
                  const std::vector<std::pair<std::string, std::string>>& edges) {
    // The points "a" and "b" give the edge "ab", the coedge "ab" and the face "fab". Lines that
    // name the same point share its vertex tag although they lie in different loops, and this
    // sharing is what the searches below look for.
    TagTreeLayout layout;
    for (const auto& p : points) layout.point(p.first, p.second[0], p.second[1], p.second[2]);
    for (const auto& e : edges) {
        const std::string name = e.first + e.second;
        layout.line(name, e.first, e.second);
        layout.face("f" + name, {{E::fwd(name, name)}});
    }
    return layout;
}

// ---- Joining and the shared vertex ----

TEST(RepairComposite, ComposeAtTheHeadOfAOneUnitChain) {
    TagTree tree(lines({{"a", {0, 0, 0}}, {"b", {1, 0, 0}}, {"c", {2, 0, 0}}}, {{"a", "b"}, {"c", "a"}}));
    const IGES_RepairCoalescedUnitHandle u1 = unitOf(tree, {"ab"}), u = unitOf(tree, {"ca"});
    IGES_RepairCompositeCoalescedUnit chain(u1);
    chain.compose(couple(u, true));
    // A chain of one unit has two junctions, and joining another adds one. The chain now runs c,
    // a, b: the outer junctions have an empty side, and the one at a names the units on both
    // sides.
    ASSERT_EQ(chain.junctions.Count(), 3);
    EXPECT_FALSE(chain.junctions[0]->previousRef);
    EXPECT_EQ(chain.junctions[0]->nextRef->unit, u);
    EXPECT_EQ(chain.junctions[1]->previousRef->unit, u);
    EXPECT_EQ(chain.junctions[1]->nextRef->unit, u1);
    EXPECT_EQ(chain.junctions[2]->previousRef->unit, u1);
    EXPECT_FALSE(chain.junctions[2]->nextRef);
    EXPECT_EQ(chain.headVertex(), tree.vertex("c"));
    EXPECT_EQ(chain.tailVertex(), tree.vertex("b"));
}

TEST(RepairComposite, ComposeOnAClosedChainAssertsAndJoinsAllTheSame) {
    TagTree tree(lines({{"a", {0, 0, 0}}, {"b", {1, 0, 0}}, {"c", {2, 0, 0}}}, {{"a", "b"}, {"b", "c"}}));
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"ab"}));
    chain.close();
    // The assert record is static and outlives a test, so it is cleared before the call to count
    // from zero, and again at the end to leave nothing for later tests.
    Gk_ErrMgr::clearAsserts();
    chain.compose(couple(unitOf(tree, {"bc"}), false));
    ASSERT_EQ(Gk_ErrMgr::assertCount(), 1);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "vandu_tplgy.m/src/iges_repairce");
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 583);
    // The assert is recorded and not raised, so the join still goes through.
    EXPECT_EQ(chain.junctions.Count(), 3);
    Gk_ErrMgr::clearAsserts();
}

TEST(RepairComposite, TheSharedVertexIsTheHeadWhenBothEndsAreShared) {
    TagTree tree(lines({{"a", {0, 0, 0}}, {"b", {1, 0, 0}}, {"p", {5, 0, 0}}, {"q", {6, 0, 0}}},
                       {{"a", "b"}, {"b", "a"}, {"p", "q"}}));
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"ab"}));
    // b -> a has both vertices in common with the chain; the answer is a, the chain's head, and
    // not b.
    EXPECT_EQ(chain.findSharedVertex(unitOf(tree, {"ba"})), tree.vertex("a"));
    EXPECT_FALSE(chain.findSharedVertex(unitOf(tree, {"pq"})));
}

// ---- The neighbour search ----

TEST(RepairNeighbours, AClosedChainOrNoUnitsLeftGiveNothing) {
    TagTree tree(lines({{"a", {0, 0, 0}}, {"b", {1, 0, 0}}, {"c", {2, 0, 0}}}, {{"a", "b"}, {"b", "c"}}));
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"ab"}));
    KIVODynamicArray<IGES_RepairCoalescedUnitHandle> none;
    EXPECT_EQ(chain.findNeighbours(none).Count(), 0);
    chain.close();
    KIVODynamicArray<IGES_RepairCoalescedUnitHandle> one;
    one.Add(unitOf(tree, {"bc"}));
    // The unit b -> c shares the tail b, so what keeps it out is the closed chain and not a lack
    // of neighbours.
    EXPECT_EQ(chain.findNeighbours(one).Count(), 0);
}

TEST(RepairNeighbours, SharedEndsJoinWithTheDirectionThatMeetsTheChain) {
    TagTree tree(lines({{"a", {0, 0, 0}}, {"b", {1, 0, 0}}, {"c", {2, 2, 0}}},
                       {{"a", "b"}, {"b", "a"}, {"a", "c"}, {"c", "b"}}));
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"ab"}));
    // A unit joined at the head must end there, and one joined at the tail must begin there. So a
    // -> c is walked from c to a, and c -> b from b to c, both backwards. b -> a would fit either
    // end unturned, and the head wins.
    struct Case {
        const char* unit;
        bool atHead;
        int backwards;
    };
    // b -> a: from the tail to the head, joined at the head unturned; a -> c
    // shares the head with its start, c -> b the tail with its end.
    for (const Case& k : {Case{"ba", true, 0}, Case{"ac", true, 1}, Case{"cb", false, 1}}) {
        KIVODynamicArray<IGES_RepairCoalescedUnitHandle> remaining;
        remaining.Add(unitOf(tree, {k.unit}));
        const KIVODynamicArray<CoalesceCouple> found = chain.findNeighbours(remaining);
        ASSERT_EQ(found.Count(), 1) << k.unit;
        EXPECT_EQ(found[0].unitRef->unit, remaining[0]) << k.unit;
        EXPECT_EQ(found[0].atHead, k.atHead) << k.unit;
        EXPECT_EQ(found[0].unitRef->backwards, k.backwards) << k.unit;
    }
}

TEST(RepairNeighbours, NearestUnsharedUnitsAndTheirTies) {
    // The chain a -> b on the x axis; p and r both at distance 1 from b, m
    // as near a as b, s and t equally near b.
    TagTree tree(lines({{"a", {0, 0, 0}},
                        {"b", {1, 0, 0}},
                        {"p", {2, 0, 0}},
                        {"p2", {3, 0, 0}},
                        {"r", {1, 1, 0}},
                        {"r2", {1, 2, 0}},
                        {"m", {0.5, 3, 0}},
                        {"m2", {0.5, 4, 0}},
                        {"s", {2, 1, 0}},
                        {"t", {2, -1, 0}}},
                       {{"a", "b"}, {"p", "p2"}, {"r", "r2"}, {"m", "m2"}, {"s", "t"}}));
    // None of the other lines has a vertex in common with the chain, so the choice falls to the
    // distances between end points.
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"ab"}));
    // Runs the search on the named units in the given order, which matters for ties, and expects a
    // single couple.
    auto only = [&](const std::vector<std::string>& names) {
        KIVODynamicArray<IGES_RepairCoalescedUnitHandle> remaining;
        for (const std::string& n : names) remaining.Add(unitOf(tree, {n}));
        const KIVODynamicArray<CoalesceCouple> found = chain.findNeighbours(remaining);
        EXPECT_EQ(found.Count(), 1);
        return found.Count() == 1 ? found[0] : CoalesceCouple();
    };
    // Equal distances: the earlier unit wins.
    CoalesceCouple c = only({"pp2", "rr2"});
    // p and r both lie at distance 1 from b. Swapping the two units in the list swaps the winner,
    // so the order of the list settles it.
    EXPECT_EQ(c.unitRef->unit->startVertex, tree.vertex("p"));
    EXPECT_FALSE(c.atHead);
    EXPECT_EQ(c.unitRef->backwards, 0);
    c = only({"rr2", "pp2"});
    EXPECT_EQ(c.unitRef->unit->startVertex, tree.vertex("r"));
    // As near the head as the tail: a tail candidate.
    c = only({"mm2"});
    // m is about 3.04, the root of 9.25, from a and from b alike; m2 is farther from both, so the
    // tie is between the chain's ends.
    EXPECT_FALSE(c.atHead);
    // Both ends equally near: met with the end vertex, so walked backwards.
    c = only({"st"});
    EXPECT_FALSE(c.atHead);
    // s and t both lie about 1.41 from b and farther from a. The end vertex t is the one that
    // meets the tail, so the unit is walked from t to s.
    EXPECT_EQ(c.unitRef->backwards, 1);
}

TEST(RepairNeighbours, TwoUnitsSharingTheHeadGiveTwoCouples) {
    TagTree tree(lines({{"a", {0, 0, 0}}, {"b", {1, 0, 0}}, {"c", {0, 1, 0}}, {"d", {0, -1, 0}}},
                       {{"a", "b"}, {"c", "a"}, {"a", "d"}}));
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"ab"}));
    KIVODynamicArray<IGES_RepairCoalescedUnitHandle> remaining;
    remaining.Add(unitOf(tree, {"ca"}));
    remaining.Add(unitOf(tree, {"ad"}));
    const KIVODynamicArray<CoalesceCouple> found = chain.findNeighbours(remaining);
    // The search does not choose between units that share the same end: it answers a couple for
    // each, in the order of the list, and leaves the choice to the caller.
    ASSERT_EQ(found.Count(), 2);
    EXPECT_TRUE(found[0].atHead);
    EXPECT_TRUE(found[1].atHead);
    EXPECT_EQ(found[0].unitRef->unit, remaining[0]);
    EXPECT_EQ(found[1].unitRef->unit, remaining[1]);
}

TEST(RepairNeighbours, BothEndsSharedAndOneUnitMoreIsUnsupported) {
    TagTree tree(lines({{"a", {0, 0, 0}}, {"b", {1, 0, 0}}, {"c", {0, 1, 0}}, {"d", {1, 1, 0}}, {"p", {9, 9, 0}},
                        {"q", {9, 8, 0}}},
                       {{"a", "b"}, {"c", "a"}, {"b", "d"}, {"p", "q"}}));
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"ab"}));
    KIVODynamicArray<IGES_RepairCoalescedUnitHandle> remaining;
    for (const char* n : {"ca", "pq", "bd"}) remaining.Add(unitOf(tree, {n}));
    // c -> a takes the head and b -> d the tail, while p -> q shares no vertex with the chain. The
    // search raises here and does not leave p -> q for a later round.
    EXPECT_EQ(raised([&] { chain.findNeighbours(remaining); }), Gk_Exception::UnsupportedOperation);
}

TEST(RepairNeighbours, AClosedUnitAnywhereIsAnUnknownError) {
    TagTreeLayout layout = lines({{"a", {0, 0, 0}}, {"b", {1, 0, 0}}, {"c", {0, 1, 0}}}, {{"a", "b"}, {"c", "a"}});
    layout.point("q", 5, 0, 0).circle("round", "q", "q", 6, 0).face("disc", {{E::fwd("round", "round")}});
    TagTree tree(layout);
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"ab"}));
    KIVODynamicArray<IGES_RepairCoalescedUnitHandle> remaining;
    remaining.Add(unitOf(tree, {"ca"}));
    remaining.Add(unitOf(tree, {"round"}));
    // The circle starts and ends at q, which makes its unit closed. It lies apart from the chain,
    // and c -> a alone would be a valid neighbour, yet its mere presence in the list makes the
    // search fail.
    ASSERT_TRUE(remaining[1]->closes());
    EXPECT_EQ(raised([&] { chain.findNeighbours(remaining); }), Gk_Exception::UnknownError);
}

// ---- Repair of a closed chain ----

TEST(RepairComposite, AnOpenChainIsUnsupportedAndNothingChanges) {
    TagTree tree(lines({{"a", {0, 0, 0}}, {"b", {1, 0, 0}}}, {{"a", "b"}}));
    IGES_CoedgeTagHandle c = tree.coedge("ab");
    // The links are emptied first, so that a link found after the failed repair could only have
    // come from the repair.
    c->setNext(IGES_CoedgeTagHandle());
    c->setPrev(IGES_CoedgeTagHandle());
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"ab"}));
    EXPECT_EQ(raised([&] { chain.repair(); }), Gk_Exception::UnsupportedOperation);
    EXPECT_FALSE(c->getNext());
    EXPECT_TRUE(c->isForward());
    EXPECT_EQ(tree.edge("ab")->getEndVertex(), tree.vertex("b"));
}

TEST(RepairComposite, ALoneCoedgeOnALineIsMalformed) {
    // The ends are a mere 1.5e-6 apart, but closeness does not help a lone coedge on a line: it is
    // refused and its two vertices stay separate.
    TagTree tree(lines({{"a", {0, 0, 0}}, {"b", {1.5e-6, 0, 0}}}, {{"a", "b"}}));
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"ab"}));
    chain.close();
    EXPECT_EQ(raised([&] { chain.repair(); }), Gk_Exception::MalformedData);
    EXPECT_NE(tree.edge("ab")->getStartVertex(), tree.edge("ab")->getEndVertex());
}

// A full circle about the origin from q = (1, 0, 0), its end vertex q2 at
// `gap` along x, as the only coedge of its loop; `partner` adds the face
// "other" whose loop holds the circle reversed, alone or with two lines.
struct LoneCircle {
    // InThree puts the reversed coedge in a loop of three, Alone makes it the single entry of its
    // loop. The repair takes a different way for each.
    enum Partner { None, InThree, Alone };
    static TagTreeLayout layout(double gap, Partner partner) {
        TagTreeLayout s;
        s.point("q", 1, 0, 0).point("q2", 1 + gap, 0, 0).point("u", 5, 5, 0).point("w", 6, 5, 0);
        s.circle("round", "q", "q2", 0, 0).line("uw", "u", "w").line("wu", "w", "u");
        s.face("disc", {{E::fwd("round", "c")}});
        if (partner == InThree) s.face("other", {{E::rev("round", "p"), E::fwd("uw"), E::fwd("wu")}});
        if (partner == Alone) s.face("other", {{E::rev("round", "p")}});
        return s;
    }
    LoneCircle(double gap, Partner partner) : tree(layout(gap, partner)), chain(unitOf(tree, {"c"})) {
        c = tree.coedge("c");
        // Emptied links let the tests tell a coedge that the repair linked to itself from one that
        // it left unlinked.
        c->setNext(IGES_CoedgeTagHandle());
        c->setPrev(IGES_CoedgeTagHandle());
        // Needed before any repair, which raises UnsupportedOperation on an open chain.
        chain.close();
    }
    // Has to stay declared before the chain: members are built in the order of declaration, and
    // the chain's unit is looked up in this tree.
    TagTree tree;
    IGES_RepairCompositeCoalescedUnit chain;
    IGES_CoedgeTagHandle c;
};

TEST(RepairComposite, ALoneCoedgeOnAClosedCurveWithItsEndsApartGetsOneNewVertex) {
    LoneCircle t(3 * kFuzz, LoneCircle::None);
    const IGES_VertexTagHandle q = t.tree.vertex("q"), q2 = t.tree.vertex("q2");
    const IGES_EdgeTagHandle edge = t.tree.edge("round");
    const KIVODynamicArray<IGES_CoedgeTagHandle> out = t.chain.repair();
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out[0], t.c);
    const IGES_VertexTagHandle v = edge->getStartVertex();
    EXPECT_EQ(edge->getEndVertex(), v);
    EXPECT_NE(v, q);
    EXPECT_NE(v, q2);
    // The new vertex lies at (1, 0, 0), where the circle starts, and not halfway between the old
    // ends, which would be 1.5 kFuzz further along x.
    EXPECT_NEAR((v->getPoint() - KIVOPoint3D(1, 0, 0)).Length(), 0, 1e-12);
    EXPECT_EQ(v->getNumberOfEdges(), 1);
    // Both old vertices must let go of the edge, or they would still list an edge that no longer
    // ends at them.
    EXPECT_EQ(q->getIncidentEdges().Find(edge), -1);
    EXPECT_EQ(q2->getIncidentEdges().Find(edge), -1);
    // This way leaves the coedge unlinked, unlike the merge in the next test, which links it to
    // itself.
    EXPECT_FALSE(t.c->getNext());
    EXPECT_FALSE(t.c->getPrevious());
    EXPECT_TRUE(t.c->isForward());
}

TEST(RepairComposite, ALoneCoedgeWithItsEndsCloseIsMergedAndLinkedToItself) {
    LoneCircle t(1.5 * kFuzz, LoneCircle::None);
    const KIVODynamicArray<IGES_CoedgeTagHandle> out = t.chain.repair();
    ASSERT_EQ(out.Count(), 1);
    const IGES_EdgeTagHandle edge = t.tree.edge("round");
    EXPECT_EQ(edge->getStartVertex(), edge->getEndVertex());
    // The junction's previous vertex, the coedge's end, survives.
    EXPECT_EQ(edge->getStartVertex(), t.tree.vertex("q2"));
    // The surviving vertex moves to the middle: the ends lie at 1 and 1 + 1.5 kFuzz, which gives 1
    // + 0.75 kFuzz.
    EXPECT_NEAR((t.tree.vertex("q2")->getPoint() - KIVOPoint3D(1 + 0.75 * kFuzz, 0, 0)).Length(), 0, 1e-12);
    EXPECT_EQ(t.c->getNext(), t.c);
    EXPECT_EQ(t.c->getPrevious(), t.c);
}

TEST(RepairComposite, ALoneCoedgeWhosePartnerSharesALoopIsMerged) {
    // The gap is the 3 kFuzz that brought a new vertex when there was no partner. Here the
    // partner's loop holds two lines besides, and the ends are merged instead, with q2 surviving.
    LoneCircle t(3 * kFuzz, LoneCircle::InThree);
    ASSERT_EQ(t.c->getPartner(), t.tree.coedge("p"));
    t.chain.repair();
    const IGES_EdgeTagHandle edge = t.tree.edge("round");
    EXPECT_EQ(edge->getStartVertex(), edge->getEndVertex());
    EXPECT_EQ(edge->getStartVertex(), t.tree.vertex("q2"));
    EXPECT_EQ(t.c->getNext(), t.c);
}

TEST(RepairComposite, ALoneCoedgeWhosePartnerIsAloneInItsLoopGetsTheNewVertexToo) {
    LoneCircle t(3 * kFuzz, LoneCircle::Alone);
    const IGES_CoedgeTagHandle p = t.tree.coedge("p");
    ASSERT_EQ(t.c->getPartner(), p);
    t.chain.repair();
    const IGES_VertexTagHandle v = t.c->startVertex();
    EXPECT_NE(v, t.tree.vertex("q"));
    EXPECT_NE(v, t.tree.vertex("q2"));
    EXPECT_EQ(t.c->endVertex(), v);
    // The partner runs along the same edge, so replacing the edge's vertices moves both ends of
    // both coedges to the new vertex.
    EXPECT_EQ(p->startVertex(), v);
    EXPECT_EQ(p->endVertex(), v);
}

TEST(RepairComposite, ALoneCoedgeWithoutCurveIsMalformed) {
    LoneCircle t(3 * kFuzz, LoneCircle::None);
    // The curve is taken away after the chain was built and closed, so the failure comes from the
    // repair itself. The vertices are read beforehand to show that the edge is left alone.
    t.tree.edge("round")->setCurve(KIVOSequenceBaseCurveHandle());
    ASSERT_FALSE(t.tree.edge("round")->getCurve());
    const IGES_EdgeTagHandle edge = t.tree.edge("round");
    const IGES_VertexTagHandle start = edge->getStartVertex(), end = edge->getEndVertex();
    EXPECT_EQ(raised([&] { t.chain.repair(); }), Gk_Exception::MalformedData);
    EXPECT_EQ(edge->getStartVertex(), start);
    EXPECT_EQ(edge->getEndVertex(), end);
}

TEST(RepairComposite, RegionsThatComeWithinFuzzPosAreUnsupportedBeforeAnyMerge) {
    // Two units a -> b and c -> d closed into a ring: the junctions (d, a)
    // and (b, c) have regions of radii 0.4 and 0.6 whose centres lie 1.0
    // apart.
    const double F = kFuzz;
    // Each radius is half the distance between the two vertices plus 2 F, which the 4 F taken off
    // here makes up for: (0.8 - 4 F) / 2 + 2 F = 0.4 and (1.2 - 4 F) / 2 + 2 F = 0.6. Both centres
    // have x = 0.4 - 2 F, so they lie 1.0 apart in y and the regions just touch.
    TagTree tree(lines({{"a", {0, 0, 0}}, {"d", {0.8 - 4 * F, 0, 0}}, {"b", {-0.2, 1, 0}}, {"c", {1.0 - 4 * F, 1, 0}}},
                       {{"a", "b"}, {"c", "d"}}));
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"ab"}));
    // Joined at the tail, the chain reads a, b, c, d; closing it then pairs d with a.
    chain.compose(couple(unitOf(tree, {"cd"}), false));
    chain.close();
    ASSERT_GE(chain.junctions.Count(), 2);
    const IGES_RepairToleranceRegion r0 = chain.junctions[0]->getToleranceRegion();
    const IGES_RepairToleranceRegion r1 = chain.junctions[1]->getToleranceRegion();
    ASSERT_NEAR(r0.radius(), 0.4, 1e-12);
    ASSERT_NEAR(r1.radius(), 0.6, 1e-12);
    ASSERT_NEAR((r0.center() - r1.center()).Length(), 1.0, 1e-12);
    // Copied before the repair, as a merge would move the vertex's own point.
    const KIVOPoint3D a = tree.vertex("a")->getPoint();
    EXPECT_EQ(raised([&] { chain.repair(); }), Gk_Exception::UnsupportedOperation);
    EXPECT_EQ(tree.vertex("a")->getPoint(), a);
    EXPECT_EQ(tree.edge("cd")->getEndVertex(), tree.vertex("d"));
    // Had d been merged with a, the survivor would carry two edges and the other none.
    EXPECT_EQ(tree.vertex("d")->getNumberOfEdges(), 1);
}

TEST(RepairComposite, JunctionsOfOneVertexTagMergeNothingAndTheRingFollowsTheChain) {
    TagTree tree(lines({{"a", {0, 0, 0}}, {"b", {1, 0, 0}}, {"c", {0, 1, 0}}}, {{"a", "b"}, {"b", "c"}, {"c", "a"}}));
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"ab"}));
    // With c -> a at the head and b -> c at the tail the chain reads c, a, b, c. The answer starts
    // with the chain's first unit, "ca", and not with the one the chain was made from.
    chain.compose(couple(unitOf(tree, {"ca"}), true));
    chain.compose(couple(unitOf(tree, {"bc"}), false));
    chain.close();
    const KIVOPoint3D a = tree.vertex("a")->getPoint();
    const KIVODynamicArray<IGES_CoedgeTagHandle> out = chain.repair();
    ASSERT_EQ(out.Count(), 3);
    EXPECT_EQ(out[0], tree.coedge("ca"));
    EXPECT_EQ(out[1], tree.coedge("ab"));
    EXPECT_EQ(out[2], tree.coedge("bc"));
    for (int i = 0; i < 3; ++i) {
        // The index wraps round, so the last coedge is checked to lead back to the first.
        EXPECT_EQ(out[i]->getNext(), out[(i + 1) % 3]);
        EXPECT_EQ(out[(i + 1) % 3]->getPrevious(), out[i]);
    }
    EXPECT_EQ(tree.vertex("a")->getPoint(), a);
    // The lines meet at shared vertex tags already, so each vertex keeps its two edges and its
    // place.
    for (const char* v : {"a", "b", "c"}) EXPECT_EQ(tree.vertex(v)->getNumberOfEdges(), 2);
}

TEST(RepairComposite, ABackwardsUnitComesBackInReverseWithEverySenseToggled) {
    // a -> d, then the unit a -> b -> c -> d walked from d back to a.
    TagTreeLayout layout;
    layout.point("a", 0, 0, 0).point("b", 1, 0, 0).point("c", 1, 1, 0).point("d", 0, 1, 0);
    layout.line("ab", "a", "b").line("bc", "b", "c").line("cd", "c", "d").line("ad", "a", "d");
    layout.face("f", {{E::fwd("ab", "c1"), E::fwd("bc", "c2"), E::fwd("cd", "c3")}, {E::fwd("ad", "x")}});
    TagTree tree(layout);
    IGES_RepairCompositeCoalescedUnit chain(unitOf(tree, {"x"}));
    // The chain ends at d, and so does this unit. Joined at the tail it has to begin there, hence
    // the 1: it is walked d, c, b, a, which also brings the chain back to its head.
    chain.compose(couple(unitOf(tree, {"c1", "c2", "c3"}), false, 1));
    chain.close();
    const KIVODynamicArray<IGES_CoedgeTagHandle> out = chain.repair();
    ASSERT_EQ(out.Count(), 4);
    EXPECT_EQ(out[0], tree.coedge("x"));
    EXPECT_TRUE(out[0]->isForward());
    const char* reversed[] = {"c3", "c2", "c1"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(out[i + 1], tree.coedge(reversed[i]));
        // The coedges were built forward. Reversing their order without toggling the senses would
        // leave c3 running from c to d right after x has arrived at d.
        EXPECT_FALSE(out[i + 1]->isForward());
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i]->getNext(), out[(i + 1) % 4]);
        // startVertex and endVertex follow the sense, so this holds only if order and senses were
        // turned together.
        EXPECT_EQ(out[i]->endVertex(), out[(i + 1) % 4]->startVertex());
    }
    EXPECT_EQ(out[3]->getNext(), out[0]);
    EXPECT_EQ(out[0]->getPrevious(), out[3]);
}

}  // namespace
