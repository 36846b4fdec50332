// The tag-tree builder of the repair tests: a described box builds the tag
// tree of the composed cube, and names find their tags.
#include <gtest/gtest.h>

#include "support/tag_tree_builder.h"
#include "tplgy_support.h"
#include "vandu_tplgy/iges_solid_handles.h"

namespace {

using vandu_test::TagTree;
using vandu_test::TagTreeLayout;

// A fatal check on the body, shell or loop ends the test before the null or short value is used.
// One inside expectClosed ends only that helper, so the face loop below still runs after it.
TEST(TagTreeBuilder, ADescribedBoxGivesTheCountsAndPartnerRingsOfTheCube) {
    TagTree tree(vandu_test::boxLayout());
    ASSERT_EQ(tree.body().getNumberOfLumps(), 1);
    const IGES_ShellTagHandle shell = tree.shell();
    ASSERT_TRUE(shell);
    ASSERT_EQ(shell->getNumberOfFaces(), 6);
    tplgy_test::expectClosed(shell);
    for (int f = 0; f < 6; ++f) {
        const std::string name = "f" + std::to_string(f);
        const IGES_LoopTagHandle loop = tree.loop(name);
        ASSERT_TRUE(loop);
        ASSERT_EQ(loop->getNumberOfCoedges(), 4);
        EXPECT_TRUE(vandu_test::ringFollowsList(loop));
        for (int k = 0; k < 4; ++k) {
            // Coedge names are the face name plus a position, so "f2c3" is the fourth coedge of
            // the third face. The comparison below ties that name to the place in the loop's list.
            const IGES_CoedgeTagHandle c = tree.coedge(name + "c" + std::to_string(k));
            EXPECT_EQ(c, loop->getCoedgeAt(k));
            // The next coedge comes from the ring, not from the list, so at k = 3 this also checks
            // that the last coedge runs back to the start of the first.
            EXPECT_EQ(c->endVertex(), c->getNext()->startVertex());
        }
    }
    // Names: p1 to p2 is edge e1.
    EXPECT_EQ(tree.edge("e1")->getStartVertex(), tree.vertex("p1"));
    EXPECT_EQ(tree.edge("e1")->getEndVertex(), tree.vertex("p2"));
    // A name the layout never gave must answer an empty handle.
    EXPECT_FALSE(tree.vertex("nowhere"));
}

TEST(TagTreeBuilder, PointsAtOnePositionGiveDistinctVertexTagsAndCirclesAreClosed) {
    TagTreeLayout layout;
    // Points a and b have the same coordinates on purpose: a builder that merged points by
    // position would give one tag for both names, and the EXPECT_NE below would fail.
    layout.point("a", 1, 0, 0).point("b", 1, 0, 0).point("c", 2, 0, 0);
    layout.circle("round", "a", "b", 0, 0).line("ac", "a", "c");
    layout.face("disc", {{TagTreeLayout::fwd("round", "c0")}}).face("stub", {{TagTreeLayout::rev("ac", "c1")}}, false);
    TagTree tree(layout);
    ASSERT_TRUE(tree.vertex("a"));
    ASSERT_TRUE(tree.vertex("b"));
    EXPECT_NE(tree.vertex("a"), tree.vertex("b"));
    EXPECT_TRUE(tree.edge("round")->getCurve());
    EXPECT_EQ(tree.coedge("c0")->startVertex(), tree.vertex("a"));
    EXPECT_EQ(tree.coedge("c0")->endVertex(), tree.vertex("b"));
    // A reversed entry runs from the edge's end.
    EXPECT_EQ(tree.coedge("c1")->startVertex(), tree.vertex("c"));
    EXPECT_FALSE(tree.face("stub")->isForward());
    EXPECT_TRUE(tree.face("disc")->isForward());
}

}  // namespace
