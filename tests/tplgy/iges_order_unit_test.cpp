// Ordered face units on builder shells: bad edges, growing a unit, its
// neighbours and turning it over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "repair_support.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_order_unit.h"

namespace {

using namespace repair_test;

IGES_OrderCoalescedUnitHandle newUnit() { return IGES_OrderCoalescedUnitHandle(new IGES_OrderCoalescedUnit); }

// The order of the names is kept, and it matters: seeding and nextFace depend on which face comes
// first.
KIVODynamicArray<IGES_FaceTagHandle> facesOf(const TagTree& tree, const std::vector<std::string>& names) {
    KIVODynamicArray<IGES_FaceTagHandle> faces;
    for (const std::string& n : names) faces.Add(tree.face(n));
    return faces;
}

// A unit seeded from the named faces alone.
IGES_OrderCoalescedUnitHandle seeded(const TagTree& tree, const std::vector<std::string>& names, bool* allBad = nullptr) {
    // A local list, because seed removes the faces it takes from the list it is given.
    KIVODynamicArray<IGES_FaceTagHandle> faces = facesOf(tree, names);
    IGES_OrderCoalescedUnitHandle unit = newUnit();
    const bool result = unit->seed(faces);
    if (allBad) *allBad = result;
    // Every named face must have joined. Where some are meant to stay behind, as with the turned
    // box, a test has to call seed itself.
    EXPECT_TRUE(faces.IsEmpty());
    return unit;
}

TEST(OrderUnit, BadEdgesByTheirForwardAndReversedCoedges) {
    struct Case {
        int forward, reversed;
        const char* outcome;  // "good", "bad" or an error name
    };
    // The difference between forward and reversed coedges decides. Up to one is good, as in 2/1.
    // Two coedges the same way are bad. With more than two coedges a difference of two or more
    // raises an error, so 3/1 fails although 2/0 is merely bad.
    const Case cases[] = {{1, 0, "good"}, {1, 1, "good"}, {2, 0, "bad"}, {2, 1, "good"},
                          {3, 0, Gk_Exception::UnsupportedOperation}, {2, 2, "good"},
                          {3, 1, Gk_Exception::UnsupportedOperation}, {4, 0, Gk_Exception::UnsupportedOperation}};
    for (const Case& k : cases) {
        // One edge used by a face per coedge.
        TagTreeLayout layout;
        layout.point("a", 0, 0, 0).point("b", 1, 0, 0).line("e", "a", "b");
        // The first faces use the edge forward and the rest reversed: for 2/1, f0 and f1 run
        // forward and f2 runs reversed.
        for (int i = 0; i < k.forward + k.reversed; ++i)
            layout.face("f" + std::to_string(i), {{i < k.forward ? E::fwd("e") : E::rev("e")}});
        TagTree tree(layout);
        const IGES_EdgeTagHandle edge = tree.edge("e");
        ASSERT_EQ(edge->getNumberOfCoedges(), k.forward + k.reversed);
        const IGES_OrderCoalescedUnitHandle unit = newUnit();
        bool bad = false;
        // The unit is empty, so the verdict comes from the edge's own coedges and not from the
        // faces of the unit. The error text stays empty when nothing is raised.
        const std::string error = raised([&] { bad = unit->hasBadOrdering(edge); });
        const std::string outcome = !error.empty() ? error : bad ? "bad" : "good";
        EXPECT_EQ(outcome, k.outcome) << k.forward << "/" << k.reversed;
        // A face using an unbalanced edge of more than two coedges cannot join.
        if (k.forward + k.reversed > 2) {
            // Compared with the same error text as above, so 2/1 and 2/2 must merge without
            // raising, while 3/0, 3/1 and 4/0 must fail in the same way as the direct question.
            EXPECT_EQ(raised([&] { unit->mergeFace(tree.face("f0")); }), error) << k.forward << "/" << k.reversed;
        }
    }
}

TEST(OrderUnit, AFaceWithoutPartnersAddsNoOpenEdgeAndTheFirstFaceLeftComesNext) {
    TagTreeLayout layout;
    layout.point("a", 0, 0, 0).point("b", 1, 0, 0).point("c", 5, 0, 0).point("d", 6, 0, 0);
    // ab and ba are two separate lines between the same points, so the loop of lone closes
    // although each of its edges has a single coedge.
    layout.line("ab", "a", "b").line("ba", "b", "a").line("cd", "c", "d");
    layout.face("lone", {{E::fwd("ab"), E::fwd("ba")}}).face("far", {{E::fwd("cd")}});
    TagTree tree(layout);
    const IGES_OrderCoalescedUnitHandle unit = newUnit();
    unit->mergeFace(tree.face("lone"));
    // An edge is open when a partner lies outside the unit; one with no partner at all is not.
    EXPECT_EQ(unit->getOpenEdges().Count(), 0);
    IGES_FaceTagHandle next;
    // With no open edge to follow, nextFace falls back on the first face of the list, even though
    // far shares nothing with lone.
    EXPECT_TRUE(unit->nextFace(next, facesOf(tree, {"far"})));
    EXPECT_EQ(next, tree.face("far"));
    // seed takes it into the same unit.
    EXPECT_EQ(seeded(tree, {"lone", "far"})->getNumberOfFaces(), 2);
}

TEST(OrderUnit, ASeamRunningOppositeLeavesNoOpenEdgeAndOneRunningTheSameWayIsAnUnknownError) {
    TagTreeLayout layout;
    layout.point("a", 0, 0, 0).point("b", 0, 0, 1).point("q", 1, 0, 0).point("r", 1, 0, 1);
    layout.line("seam", "a", "b").circle("low", "a", "a", 0.5, 0).circle("high", "b", "b", 0.5, 0);
    // The loop goes round the low circle, up the seam, back round the high circle and down the
    // seam. The two seam coedges cancel within the face, and each circle has no partner.
    layout.face("good", {{E::fwd("low"), E::fwd("seam"), E::rev("high"), E::rev("seam")}});
    TagTree tree(layout);
    const IGES_OrderCoalescedUnitHandle unit = newUnit();
    unit->mergeFace(tree.face("good"));
    EXPECT_EQ(unit->getOpenEdges().Count(), 0);

    TagTreeLayout same;
    same.point("a", 0, 0, 0).point("b", 0, 0, 1).line("seam", "a", "b");
    // Both coedges belong to one face, so turning that face over would turn both and they would
    // still run the same way.
    same.face("bad", {{E::fwd("seam"), E::fwd("seam")}});
    TagTree badTree(same);
    EXPECT_EQ(raised([&] { newUnit()->mergeFace(badTree.face("bad")); }), Gk_Exception::UnknownError);
}

TEST(OrderUnit, MergingAFaceAlreadyInTheUnitChangesNothing) {
    TagTree tree(vandu_test::boxLayout());
    const IGES_OrderCoalescedUnitHandle unit = newUnit();
    EXPECT_TRUE(unit->mergeFace(tree.face("f0")));
    const KIVODynamicArray<IGES_EdgeTagHandle> open = unit->getOpenEdges();
    // The face has four edges, each with a partner on a face that is not yet in the unit.
    EXPECT_EQ(open.Count(), 4);
    // True again for a repeated face, so the result does not tell whether the face was new; the
    // count of faces does.
    EXPECT_TRUE(unit->mergeFace(tree.face("f0")));
    EXPECT_EQ(unit->getOpenEdges(), open);
    EXPECT_EQ(unit->getNumberOfFaces(), 1);
}

TEST(OrderUnit, SeedAnswersFalseWhileAGoodOpenEdgeRemains) {
    TagTree box(vandu_test::boxLayout());
    // Starts as true so that the false expected below has to come from seed.
    bool allBad = true;
    // The faces across the bottom's edges are not in the list.
    EXPECT_EQ(seeded(box, {"f0"}, &allBad)->getOpenEdges().Count(), 4);
    EXPECT_FALSE(allBad);
    // The whole box closes: no open edge left.
    EXPECT_EQ(seeded(box, {"f0", "f1", "f2", "f3", "f4", "f5"}, &allBad)->getNumberOfFaces(), 6);
    // With no open edges left there is no good one either, so a closed unit answers true just as
    // one blocked by bad edges does.
    EXPECT_TRUE(allBad);
    // A face that disagrees with all its neighbours stays alone, every open
    // edge bad; the others grow into one unit around it.
    TagTree turned(vandu_test::boxLayout("f3"));
    // Seeded directly, because f3 is expected to stay in the list and the helper insists on an
    // empty one.
    KIVODynamicArray<IGES_FaceTagHandle> faces = facesOf(turned, {"f0", "f1", "f2", "f3", "f4", "f5"});
    const IGES_OrderCoalescedUnitHandle first = newUnit();
    EXPECT_TRUE(first->seed(faces));
    EXPECT_EQ(first->getNumberOfFaces(), 5);
    // These are the four edges of f3, seen from the five faces around it.
    EXPECT_EQ(first->getBadEdges().Count(), 4);
    // What seed cannot take stays in the list, ready to start the next unit.
    ASSERT_EQ(faces.Count(), 1);
    EXPECT_EQ(faces[0], turned.face("f3"));
    EXPECT_TRUE(seeded(turned, {"f3"}, &allBad)->getBadEdges().Count() == 4 && allBad);
}

TEST(OrderUnit, NeighboursAreOneCouplePerUnitHoldingAllTheSharedEdges) {
    TagTree tree(vandu_test::boxLayout());
    const IGES_OrderCoalescedUnitHandle whole = seeded(tree, {"f0", "f1", "f2", "f3", "f4", "f5"});
    KIVODynamicArray<IGES_OrderCoalescedUnitHandle> none;
    // The unit itself is in the list it searches and must not be reported as its own neighbour.
    none.Add(whole);
    EXPECT_EQ(whole->findNeighbours(none).Count(), 0);

    // The bottom; the front and right faces; the back, left and top.
    const IGES_OrderCoalescedUnitHandle bottom = seeded(tree, {"f0"});
    const IGES_OrderCoalescedUnitHandle frontRight = seeded(tree, {"f2", "f3"});
    const IGES_OrderCoalescedUnitHandle rest = seeded(tree, {"f4", "f5", "f1"});
    KIVODynamicArray<IGES_OrderCoalescedUnitHandle> units;
    for (const auto& u : {bottom, frontRight, rest}) units.Add(u);
    const KIVODynamicArray<OrderCouple> couples = bottom->findNeighbours(units);
    // The four open edges of the bottom lie two and two against the other units, so they are
    // gathered into two couples, not four.
    ASSERT_EQ(couples.Count(), 2);
    // The bottom's loop runs e4, e3, e2, e1: the back and left first.
    EXPECT_EQ(couples[0].units[0], bottom);
    EXPECT_EQ(couples[0].units[1], rest);
    EXPECT_EQ(couples[1].units[1], frontRight);
    // The shared edges keep the order of the bottom's loop, which is why e2 comes before e1.
    const KIVODynamicArray<IGES_EdgeTagHandle>& shared = couples[1].sharedEdges;
    ASSERT_EQ(shared.Count(), 2);
    EXPECT_EQ(shared[0], tree.edge("e2"));
    EXPECT_EQ(shared[1], tree.edge("e1"));
    // An open edge no other listed unit holds open.
    KIVODynamicArray<IGES_OrderCoalescedUnitHandle> partial;
    partial.Add(bottom);
    partial.Add(frontRight);
    // The unit across e4 and e3 is not listed, and that raises an error instead of being passed
    // over. Callers have to hand in every unit that shares an open edge.
    EXPECT_EQ(raised([&] { bottom->findNeighbours(partial); }), Gk_Exception::UnknownError);
}

TEST(OrderUnit, TurningAUnitOverSwitchesItsEdgesWithUnturnedFacesBetweenGoodAndBad) {
    TagTree turned(vandu_test::boxLayout("f3"));
    const IGES_OrderCoalescedUnitHandle alone = seeded(turned, {"f3"});
    const IGES_EdgeTagHandle e2 = turned.edge("e2");
    // Stays empty throughout; it is there to ask about edges without adding faces that could
    // affect the answer.
    const IGES_OrderCoalescedUnitHandle probe = newUnit();
    ASSERT_TRUE(probe->hasBadOrdering(e2));
    // Before this both coedges of e2 run the same way, 2/0. Turning f3 reverses one of them, which
    // leaves 1/1.
    alone->flipNormals();
    EXPECT_FALSE(probe->hasBadOrdering(e2));
    EXPECT_FALSE(turned.face("f3")->isForward());

    TagTree box(vandu_test::boxLayout());
    ASSERT_FALSE(probe->hasBadOrdering(box.edge("e2")));
    // The unit is a temporary and goes at the end of this statement, but the turn stays, since it
    // is made on the face and coedges of the tree.
    seeded(box, {"f3"})->flipNormals();
    // The opposite change: 1/1 becomes two coedges the same way, because the face across e2 was
    // not turned.
    EXPECT_TRUE(probe->hasBadOrdering(box.edge("e2")));
    // The loop runs the other way round.
    const IGES_LoopTagHandle loop = box.loop("f3");
    // Turning reverses the list of coedges, so the one that was last now comes first.
    EXPECT_EQ(loop->getCoedgeAt(0), box.coedge("f3c3"));
    // The links from coedge to coedge must be turned together with the list, or walking the ring
    // and reading the list would give different orders.
    EXPECT_TRUE(vandu_test::ringFollowsList(loop));
}

}  // namespace
