// The loop sequence repair of one loop: seeding, the chain from the largest
// open unit, the write-back, and the loops it refuses, left as they were.
#include <gtest/gtest.h>

#include <vector>

#include "repair_support.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_repair_sequence.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using namespace repair_test;

// The square a b c d (side 10), points near its corners and far away.
TagTreeLayout square(const std::vector<TagTreeLayout::Loop>& loops) {
    TagTreeLayout layout;
    layout.point("a", 0, 0, 0).point("b", 10, 0, 0).point("c", 10, 10, 0).point("d", 0, 10, 0);
    layout.point("a2", 0.5, 0, 0).point("c2", 10, 10.2, 0).point("x", 20, 0, 0).point("y", 30, 0, 0);
    layout.line("ab", "a", "b").line("bc", "b", "c").line("cd", "c", "d").line("da", "d", "a");
    layout.line("c2d", "c2", "d").line("da2", "d", "a2").line("ca", "c", "a").point("q", 40, 0, 0);
    layout.line("xy", "x", "y").circle("round", "q", "q", 45, 0);
    layout.face("sq", loops);
    return layout;
}

std::vector<IGES_CoedgeTagHandle> listOf(const IGES_LoopTagHandle& loop) {
    std::vector<IGES_CoedgeTagHandle> out;
    for (const IGES_CoedgeTagHandle& c : loop->getCoedges()) out.push_back(c);
    return out;
}

// What a failed repair must not change.
struct Snapshot {
    explicit Snapshot(const IGES_LoopTagHandle& loop) : loop(loop), list(listOf(loop)) {
        for (const IGES_CoedgeTagHandle& c : list) {
            next.push_back(c->getNext());
            forward.push_back(c->isForward());
            IGES_EdgeTagHandle e = c->getEdge();
            starts.push_back(e ? e->getStartVertex() : IGES_VertexTagHandle());
            ends.push_back(e ? e->getEndVertex() : IGES_VertexTagHandle());
            points.push_back(starts.back() ? starts.back()->getPoint() : KIVOPoint3D());
            counts.push_back(starts.back() ? starts.back()->getNumberOfEdges() : 0);
        }
    }
    void expectUnchanged() const {
        EXPECT_EQ(listOf(loop), list);
        for (size_t i = 0; i < list.size(); ++i) {
            const IGES_CoedgeTagHandle& c = list[i];
            EXPECT_EQ(c->getNext(), next[i]) << i;
            EXPECT_EQ(c->isForward(), forward[i]) << i;
            IGES_EdgeTagHandle e = c->getEdge();
            if (!e) continue;
            EXPECT_EQ(e->getStartVertex(), starts[i]) << i;
            EXPECT_EQ(e->getEndVertex(), ends[i]) << i;
            EXPECT_EQ(starts[i]->getPoint(), points[i]) << i;
            EXPECT_EQ(starts[i]->getNumberOfEdges(), counts[i]) << i;
        }
    }
    IGES_LoopTagHandle loop;
    std::vector<IGES_CoedgeTagHandle> list, next;
    std::vector<bool> forward;
    std::vector<IGES_VertexTagHandle> starts, ends;
    std::vector<KIVOPoint3D> points;
    std::vector<int> counts;
};

// Each coedge ends at the vertex tag where the next in the list starts.
void expectInSequence(const IGES_LoopTagHandle& loop) {
    const std::vector<IGES_CoedgeTagHandle> list = listOf(loop);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->endVertex(), list[(i + 1) % list.size()]->startVertex()) << i;
    EXPECT_TRUE(vandu_test::ringFollowsList(loop));
}

TEST(RepairSequence, AnInvalidLoopIsNeverSeeded) {
    TagTreeLayout layout = square({{E::fwd("ab"), E::fwd("cd"), E::fwd("bc")}});
    layout.face("hollow", {{}});
    TagTree tree(layout);
    // The 508 without entries gives an invalid loop; it is handed coedges
    // out of sequence through the setter.
    const IGES_LoopTagHandle loop =
        IGES_LoopTag::make(get_new_iges_entity(tree.loopDE("hollow"), tree.file().scan), IGES_FaceTagHandle(), true);
    ASSERT_FALSE(loop->isValidLoop());
    loop->setCoedgeVector(tree.loop("sq")->getCoedges());
    IGES_RepairCoedgeSequence sequence(loop);
    EXPECT_EQ(sequence.openUnits.Count(), 0);
    const Snapshot before(loop);
    EXPECT_TRUE(sequence.repair());
    before.expectUnchanged();
}

TEST(RepairSequence, ALoopInSequenceGivesNoOpenUnits) {
    TagTree tree(square({{E::fwd("bc"), E::fwd("cd"), E::fwd("da"), E::fwd("ab")}}));
    IGES_RepairCoedgeSequence sequence(tree.loop("sq"));
    EXPECT_EQ(sequence.openUnits.Count(), 0);
}

TEST(RepairSequence, OneOpenRunIsClosedOntoItself) {
    // a -> b -> c -> d -> a2, with a2 half a unit from a.
    TagTree tree(square({{E::fwd("ab", "c0"), E::fwd("bc", "c1"), E::fwd("cd", "c2"), E::fwd("da2", "c3")}}));
    const IGES_LoopTagHandle loop = tree.loop("sq");
    IGES_RepairCoedgeSequence sequence(loop);
    ASSERT_EQ(sequence.openUnits.Count(), 1);
    EXPECT_TRUE(sequence.repair());
    EXPECT_EQ(sequence.openUnits.Count(), 0);
    const std::vector<IGES_CoedgeTagHandle> list = listOf(loop);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], tree.coedge("c0"));
    expectInSequence(loop);
    // a (one edge) and a2 (one edge) met half way.
    EXPECT_NEAR((tree.coedge("c0")->startVertex()->getPoint() - KIVOPoint3D(0.25, 0, 0)).Length(), 0, 1e-12);
}

TEST(RepairSequence, OutOfOrderCoedgesComeBackInTheirMeetingOrder) {
    // The triangle a -> b -> c -> a listed c0, c2, c1.
    TagTree tree(square({{E::fwd("ab", "c0"), E::fwd("ca", "c2"), E::fwd("bc", "c1")}}));
    const IGES_LoopTagHandle loop = tree.loop("sq");
    IGES_RepairCoedgeSequence sequence(loop);
    ASSERT_EQ(sequence.openUnits.Count(), 3);
    EXPECT_TRUE(sequence.repair());
    const std::vector<IGES_CoedgeTagHandle> list = listOf(loop);
    ASSERT_EQ(list.size(), 3u);
    // c0 seeds; c2 ends at its head and joins before it, c1 at its tail.
    EXPECT_EQ(list[0], tree.coedge("c2"));
    EXPECT_EQ(list[1], tree.coedge("c0"));
    EXPECT_EQ(list[2], tree.coedge("c1"));
    EXPECT_EQ(tree.coedge("c2")->getNext(), tree.coedge("c0"));
    EXPECT_EQ(tree.coedge("c0")->getNext(), tree.coedge("c1"));
    EXPECT_EQ(tree.coedge("c1")->getNext(), tree.coedge("c2"));
    expectInSequence(loop);
}

TEST(RepairSequence, OfTwoUnitsOfEqualSizeTheFirstSeedsAndKeepsItsSenses) {
    // a -> b -> c and a2 -> d -> c2: whichever unit seeds keeps its senses,
    // the other is walked backwards and turned.
    const TagTreeLayout::Loop units = {E::fwd("ab", "c0"), E::fwd("bc", "c1"), E::rev("da2", "c2"), E::rev("c2d", "c3")};
    for (const bool swapped : {false, true}) {
        TagTreeLayout::Loop listed = units;
        if (swapped) listed = {units[2], units[3], units[0], units[1]};
        TagTree tree(square({listed}));
        const IGES_LoopTagHandle loop = tree.loop("sq");
        IGES_RepairCoedgeSequence sequence(loop);
        ASSERT_EQ(sequence.openUnits.Count(), 2);
        EXPECT_TRUE(sequence.repair());
        expectInSequence(loop);
        EXPECT_EQ(tree.coedge("c0")->isForward(), !swapped);
        EXPECT_EQ(tree.coedge("c1")->isForward(), !swapped);
        EXPECT_EQ(tree.coedge("c2")->isForward(), !swapped);
        EXPECT_EQ(tree.coedge("c3")->isForward(), !swapped);
    }
}

TEST(RepairSequence, NoNeighbourWhileUnitsRemainIsAnUnknownErrorAndTheListStays) {
    TagTree tree(square({{E::fwd("ab"), E::fwd("cd"), E::fwd("bc")}, {E::fwd("round", "round")}}));
    const IGES_LoopTagHandle loop = tree.loop("sq");
    IGES_RepairCoedgeSequence sequence(loop);
    // A unit that closes answers the neighbour search with an error of its
    // own, as an empty answer would be one.
    IGES_RepairCoalescedUnitHandle closed = unitOf({tree.coedge("round")});
    ASSERT_TRUE(closed->closes());
    sequence.openUnits.Add(closed);
    const Snapshot before(loop);
    EXPECT_EQ(raised([&] { sequence.repair(); }), Gk_Exception::UnknownError);
    before.expectUnchanged();
}

TEST(RepairSequence, ALoopWithAClosedRunBesideOpenRunsIsUnsupportedAndKeepsItsList) {
    // The closed square a b c d a, then x -> y alone: joining the open run
    // would drop the square's coedges from the loop.
    TagTree tree(square({{E::fwd("ab"), E::fwd("bc"), E::fwd("cd"), E::fwd("da"), E::fwd("xy")}}));
    const IGES_LoopTagHandle loop = tree.loop("sq");
    IGES_RepairCoedgeSequence sequence(loop);
    ASSERT_EQ(sequence.openUnits.Count(), 1);
    const Snapshot before(loop);
    EXPECT_EQ(raised([&] { sequence.repair(); }), Gk_Exception::UnsupportedOperation);
    before.expectUnchanged();
    EXPECT_EQ(loop->getNumberOfCoedges(), 5);
}

TEST(RepairSequence, ACoedgeWithoutVerticesIsMalformedAndNothingChanges) {
    TagTree tree(square({{E::fwd("ab"), E::fwd("cd")}}));
    const IGES_LoopTagHandle loop = tree.loop("sq");
    KIVODynamicArray<IGES_CoedgeTagHandle> list = loop->getCoedges();
    const IGES_CoedgeTagHandle bare(new IGES_CoedgeTag);
    list.InsertAt(1, bare);
    loop->setCoedgeVector(list);
    IGES_RepairCoedgeSequence sequence(loop);
    ASSERT_GT(sequence.openUnits.Count(), 0);
    const Snapshot before(loop);
    EXPECT_EQ(raised([&] { sequence.repair(); }), Gk_Exception::MalformedData);
    before.expectUnchanged();
}

TEST(RepairSequence, AMergeThatWouldFailLeavesTheLoopExactlyAsItWas) {
    // Two runs a -> b -> c and c2 -> d -> a2: the junction (a2, a) merges
    // first, then (c, c2), where c2 is to be absorbed and lists an edge
    // that does not end at it.
    TagTree tree(square({{E::fwd("ab"), E::fwd("bc"), E::fwd("c2d"), E::fwd("da2")}}));
    const IGES_LoopTagHandle loop = tree.loop("sq");
    tree.vertex("c")->setEdge(tree.edge("ab"));
    tree.vertex("c2")->setEdge(tree.edge("bc"));
    IGES_RepairCoedgeSequence sequence(loop);
    ASSERT_EQ(sequence.openUnits.Count(), 2);
    const Snapshot before(loop);
    const KIVOPoint3D a2 = tree.vertex("a2")->getPoint();
    EXPECT_EQ(raised([&] { sequence.repair(); }), Gk_Exception::UnknownError);
    before.expectUnchanged();
    EXPECT_EQ(tree.vertex("a2")->getPoint(), a2);
    EXPECT_EQ(tree.edge("da2")->getEndVertex(), tree.vertex("a2"));
    EXPECT_EQ(tree.vertex("a")->getNumberOfEdges(), 1);
}

TEST(RepairSequence, RepairedLoopsWalkBackToEveryCoedgeInAsManyStepsAsTheyAreLong) {
    const std::vector<TagTreeLayout::Loop> cases = {
        {E::fwd("ab"), E::fwd("c2d"), E::fwd("bc"), E::fwd("da2")},
        {E::fwd("da2"), E::fwd("ab"), E::fwd("bc"), E::fwd("c2d")},
        {E::fwd("bc"), E::fwd("ab"), E::fwd("ca")},
    };
    for (const TagTreeLayout::Loop& loop : cases) {
        TagTree tree(square({loop}));
        IGES_RepairCoedgeSequence sequence(tree.loop("sq"));
        EXPECT_TRUE(sequence.repair());
        const std::vector<IGES_CoedgeTagHandle> list = listOf(tree.loop("sq"));
        ASSERT_EQ(list.size(), loop.size());
        for (const IGES_CoedgeTagHandle& start : list) {
            IGES_CoedgeTagHandle at = start;
            for (size_t k = 0; k < list.size(); ++k) at = at->getNext();
            EXPECT_EQ(at, start);
        }
        expectInSequence(tree.loop("sq"));
    }
}

}  // namespace
