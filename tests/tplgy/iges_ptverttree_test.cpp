/*
 * Exercises a red-black tree of point and vertex pairs through insertion, lookup, stepping,
 * erasure and copying. xsInOrder reads the content through iterators, while expectRedBlack and the
 * recursive blackHeight go down to the nodes and check links, colours and counts. The node of
 * end() is a header whose parent, left and right lead to the root, the smallest and the largest
 * node. Missing children are the static sentinel _Nil, which live trees share and count in
 * _Nilrefs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "vandu_tplgy/iges_ptverttree.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using Tree = KIVOIgesPtVertTree;
using Node = Tree::Node;

// The vertex handle is left default-constructed, as the tests tell entries apart by x.
PointPair pair(double x, double y = 0.0, double z = 0.0) { return PointPair{iges_genpoint3(x, y, z), IGES_VertexTagHandle()}; }

std::vector<double> xsInOrder(const Tree& tree) {
    std::vector<double> xs;
    for (Tree::iterator it = tree.begin(); it != tree.end(); ++it) xs.push_back(it->point.x());
    return xs;
}

// Checks the red-black properties below `node` and answers its black height.
int blackHeight(const Node* node, const Node* parent, int& count) {
    // The sentinel counts as one black level, so a black leaf answers 2 and a red leaf 1. It has
    // to be caught before the parent check, since one sentinel hangs below many nodes.
    if (node == Tree::_Nil) return 1;
    ++count;
    EXPECT_EQ(node->parent, parent);
    if (node->color == Tree::Red) {
        // A missing child needs no test of its own here: it is the sentinel, whose colour is
        // black.
        EXPECT_EQ(node->left->color, Tree::Black);
        EXPECT_EQ(node->right->color, Tree::Black);
    }
    const int left = blackHeight(node->left, node, count);
    const int right = blackHeight(node->right, node, count);
    EXPECT_EQ(left, right);
    return left + (node->color == Tree::Black ? 1 : 0);
}

void expectRedBlack(const Tree& tree) {
    Node* header = tree.end().node();
    // Header and root are each other's parent, so links alone don't tell them apart; the root is
    // black and the header red.
    EXPECT_EQ(header->color, Tree::Red);
    Node* root = header->parent;
    int count = 0;
    if (root != Tree::_Nil) {
        EXPECT_EQ(root->color, Tree::Black);
        blackHeight(root, header, count);
        EXPECT_EQ(header->left, Tree::minNode(root));
        EXPECT_EQ(header->right, Tree::maxNode(root));
    } else {
        EXPECT_EQ(header->left, header);
        EXPECT_EQ(header->right, header);
    }
    EXPECT_EQ(count, tree.size());
    // In order, no point is less than the one before it.
    int walked = 0;
    const iges_genpoint3* before = nullptr;
    for (Tree::iterator it = tree.begin(); it != tree.end(); ++it, ++walked) {
        if (before) {
            // Tests for "not less" and not for "greater", because a tree with multiple keys may
            // hold equivalent neighbours.
            EXPECT_FALSE(it->point < *before);
        }
        before = &it->point;
    }
    EXPECT_EQ(walked, tree.size());
}

TEST(PtVertTree, EmptyTree) {
    Tree tree;
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(tree.begin(), tree.end());
    EXPECT_EQ(tree.find(iges_genpoint3(0, 0, 0)), tree.end());
    EXPECT_EQ(tree._Lbound(iges_genpoint3(0, 0, 0)), tree.end().node());
    expectRedBlack(tree);
}

TEST(PtVertTree, InsertFindAndBounds) {
    Tree tree;
    for (double x : {3.0, 1.0, 2.0}) EXPECT_TRUE(tree.insert(pair(x)).second);
    EXPECT_EQ(xsInOrder(tree), (std::vector<double>{1.0, 2.0, 3.0}));
    // Within 1e-6 is the same point; exactly 1e-6 apart is not.
    Tree::iterator found = tree.find(iges_genpoint3(2.0 + 5e-7, 0, 0));
    ASSERT_NE(found, tree.end());
    EXPECT_EQ(found->point.x(), 2.0);
    EXPECT_EQ(tree.find(iges_genpoint3(2.5, 0, 0)), tree.end());
    // The bounds answer nodes, not iterators: the lower bound of 1.5 is the first point not less
    // than it, 2.0, and the upper bound of 2.0 steps past the equal point to 3.0.
    EXPECT_EQ(tree._Lbound(iges_genpoint3(1.5, 0, 0))->value.point.x(), 2.0);
    EXPECT_EQ(tree._Ubound(iges_genpoint3(2.0, 0, 0))->value.point.x(), 3.0);
    EXPECT_EQ(tree._Ubound(iges_genpoint3(3.0, 0, 0)), tree.end().node());
    // Without the multiple-keys flag an equivalent point is refused.
    std::pair<Tree::iterator, bool> again = tree.insert(pair(1.0 + 5e-7));
    EXPECT_FALSE(again.second);
    // A refused insert hands back the entry already held, with its x still 1.0 and not 1.0000005.
    EXPECT_EQ(again.first->point.x(), 1.0);
    EXPECT_EQ(tree.size(), 3);
    Tree multi(true);
    EXPECT_TRUE(multi.insert(pair(1.0)).second);
    EXPECT_TRUE(multi.insert(pair(1.0 + 5e-7)).second);
    EXPECT_EQ(multi.size(), 2);
    // Equivalent points go after those held already.
    EXPECT_EQ(xsInOrder(multi), (std::vector<double>{1.0, 1.0 + 5e-7}));
}

TEST(PtVertTree, DecrementFromTheEndGivesTheLargest) {
    Tree tree;
    for (double x : {5.0, 9.0, 1.0, 7.0}) tree.insert(pair(x));
    Tree::iterator it = tree.end();
    --it;
    EXPECT_EQ(it->point.x(), 9.0);
    --it;
    EXPECT_EQ(it->point.x(), 7.0);
    ++it;
    ++it;
    EXPECT_EQ(it, tree.end());
    Tree one;
    one.insert(pair(4.0));
    Tree::iterator only = one.end();
    only._Dec();
    EXPECT_EQ(only->point.x(), 4.0);
    only._Inc();
    EXPECT_EQ(only, one.end());
}

TEST(PtVertTree, ErasingTheWholeRangeResetsTheHeader) {
    Tree tree;
    for (int i = 0; i < 50; ++i) tree.insert(pair(i));
    EXPECT_EQ(tree.erase(tree.begin(), tree.end()), tree.end());
    EXPECT_TRUE(tree.empty());
    Node* header = tree.end().node();
    // Once empty, the root link goes to the sentinel but left and right go back to the header
    // itself.
    EXPECT_EQ(header->parent, Tree::_Nil);
    EXPECT_EQ(header->left, header);
    EXPECT_EQ(header->right, header);
    tree.insert(pair(2.0));
    EXPECT_EQ(xsInOrder(tree), (std::vector<double>{2.0}));
    // A part of the range goes node by node and answers its end.
    for (int i = 3; i < 10; ++i) tree.insert(pair(i));
    Tree::iterator from = tree.find(iges_genpoint3(4, 0, 0));
    Tree::iterator to = tree.find(iges_genpoint3(7, 0, 0));
    // Of 2 to 9 this removes 4, 5 and 6. The end of the range is not erased, so the iterator taken
    // before stays usable.
    EXPECT_EQ(tree.erase(from, to), to);
    EXPECT_EQ(xsInOrder(tree), (std::vector<double>{2, 3, 7, 8, 9}));
    tree.Clear();
    EXPECT_TRUE(tree.empty());
    expectRedBlack(tree);
}

TEST(PtVertTree, EraseAnswersTheNextNode) {
    Tree tree;
    for (int i = 0; i < 8; ++i) tree.insert(pair(i));
    Tree::iterator next = tree.erase(tree.find(iges_genpoint3(3, 0, 0)));
    EXPECT_EQ(next->point.x(), 4.0);
    EXPECT_EQ(tree.erase(tree.find(iges_genpoint3(7, 0, 0))), tree.end());
    EXPECT_EQ(xsInOrder(tree), (std::vector<double>{0, 1, 2, 4, 5, 6}));
    expectRedBlack(tree);
}

TEST(PtVertTree, AssignmentCopies) {
    Tree tree(true);
    // 7 and 20 share no factor, so this gives each of 0 to 19 once, in mixed order: 0, 7, 14, 1, 8
    // and so on.
    for (int i = 0; i < 20; ++i) tree.insert(pair((i * 7) % 20));
    Tree copy;
    // The target starts with an entry and a flag of its own, both of which the assignment has to
    // replace.
    copy.insert(pair(100.0));
    copy = tree;
    EXPECT_TRUE(copy.multipleKeys());
    EXPECT_EQ(xsInOrder(copy), xsInOrder(tree));
    expectRedBlack(copy);
    // The same shape and colours, in nodes of its own.
    for (Tree::iterator a = tree.begin(), b = copy.begin(); a != tree.end(); ++a, ++b) {
        EXPECT_NE(a.node(), b.node());
        EXPECT_EQ(a.node()->color, b.node()->color);
    }
    Tree& same = copy;
    // Self-assignment: clearing the target before reading the source would lose all twenty
    // entries.
    copy = same;
    EXPECT_EQ(copy.size(), 20);
    tree.Clear();
    EXPECT_EQ(copy.size(), 20);
    Tree constructed(copy);
    EXPECT_EQ(xsInOrder(constructed), xsInOrder(copy));
}

// Counted from the trees alive before: the shell's vertex lookup keeps one
// for the rest of the process once a shell was built, so the sentinel is
// freed only when no such tree was made before.
TEST(PtVertTree, TreesShareOneSentinelThatTheLastFrees) {
    Node* const before = Tree::_Nil;
    const int refs = Tree::_Nilrefs;
    // The sentinel exists exactly while the count is above zero.
    ASSERT_EQ(before == nullptr, refs == 0);
    {
        Tree a;
        Node* nil = Tree::_Nil;
        ASSERT_NE(nil, nullptr);
        if (before) {
            EXPECT_EQ(nil, before);
        }
        EXPECT_EQ(nil->color, Tree::Black);
        EXPECT_EQ(Tree::_Nilrefs, refs + 1);
        {
            Tree b;
            b.insert(pair(1.0));
            EXPECT_EQ(Tree::_Nil, nil);
            EXPECT_EQ(Tree::_Nilrefs, refs + 2);
            EXPECT_EQ(b.begin().node()->left, nil);
        }
        EXPECT_EQ(Tree::_Nilrefs, refs + 1);
        EXPECT_EQ(Tree::_Nil, nil);
    }
    EXPECT_EQ(Tree::_Nilrefs, refs);
    EXPECT_EQ(Tree::_Nil, before);
}

TEST(PtVertTree, RandomWorkKeepsTheRedBlackProperties) {
    std::mt19937 random(31);
    std::uniform_int_distribution<int> coordinate(0, 300);
    Tree tree(true);
    std::vector<double> reference;  // the x values held, sorted
    for (int step = 0; step < 6000; ++step) {
        // Grid values lie 1e-3 apart, far beyond the 1e-6 tolerance, and the same integer gives
        // the same double. So the exact search in the vector and the tolerant one in the tree must
        // agree.
        const double x = coordinate(random) * 1e-3;
        if (!reference.empty() && random() % 5 < 2) {
            Tree::iterator at = tree.find(iges_genpoint3(x, 0, 0));
            auto held = std::find(reference.begin(), reference.end(), x);
            ASSERT_EQ(at == tree.end(), held == reference.end());
            if (held != reference.end()) {
                // With duplicates it doesn't matter which one goes, as their x values are
                // identical.
                tree.erase(at);
                reference.erase(held);
            }
        } else {
            tree.insert(pair(x));
            reference.insert(std::upper_bound(reference.begin(), reference.end(), x), x);
        }
        ASSERT_EQ(tree.size(), static_cast<int>(reference.size()));
        if (step % 200 == 0) {
            expectRedBlack(tree);
            ASSERT_EQ(xsInOrder(tree), reference);
        }
    }
    expectRedBlack(tree);
    while (!tree.empty()) tree.erase(tree.begin());
    // Taking the smallest node each time has to leave the header as in a new tree.
    expectRedBlack(tree);
}

}  // namespace
