#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "tplgy_support.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

using tplgy_test::File;
using tplgy_test::Tree;
using vandu_test::IgesComposer;

const char* const kSameSense = "Warning: Coedge and its partner have the same sense, EdgeList index 3....";

// Three lines of a triangle, its vertex list, two edge lists over them (the
// second names a vertex past its list, and one entry has no vertex list).
struct Solid {
    Solid() {
        const int a = c.add(110, "0.,0.,0.,1.,0.,0.");
        const int b = c.add(110, "1.,0.,0.,0.,1.,0.");
        const int d = c.add(110, "0.,1.,0.,0.,0.,0.");
        points = c.add(502, "3,0.,0.,0.,1.,0.,0.,0.,1.,0.", 1);
        const std::string p = std::to_string(points);
        auto edge = [&](int curve, const std::string& from, const std::string& to) {
            return "," + std::to_string(curve) + "," + from + "," + to;
        };
        list = c.add(504, "3" + edge(a, p + ",1", p + ",2") + edge(b, p + ",2", p + ",3") + edge(d, p + ",3", p + ",1"), 1);
        twin = c.add(504, "3" + edge(a, p + ",1", p + ",2") + edge(b, p + ",2", p + ",9") + edge(d, "0,0", p + ",1"), 1);
    }
    IgesComposer c;
    int points, list, twin;
};

struct Built {
    explicit Built(Solid& s) : f(s.c), list(f.edges(s.list)), twin(f.edges(s.twin)) {}
    // The coedge of one loop entry, kept for the guard.
    IGES_CoedgeTagHandle coedge(const iges_edgelist_504Handle& l, int index, int orientation,
                                const IGES_CoedgeTagHandle& previous = IGES_CoedgeTagHandle()) {
        return t.keep(IGES_CoedgeTag::make(iges_curveHandle(), IGES_LoopTagHandle(), l, index, orientation, previous));
    }
    File f;
    Tree t;
    iges_edgelist_504Handle list, twin;
};

KIVOStreamFormatter& sink() { return IGES_System::Instance.getSink(); }

TEST(SolidCoedge, TwoEntriesOfOneEdgeShareItWithOppositeSenses) {
    Solid s;
    Built b(s);
    ASSERT_TRUE(b.list);
    const long lines = sink().lineCount();
    IGES_CoedgeTagHandle first = b.coedge(b.list, 3, 1);
    IGES_CoedgeTagHandle second = b.coedge(b.list, 3, 0);
    ASSERT_TRUE(first->getEdge());
    EXPECT_EQ(first->getEdge(), second->getEdge());
    EXPECT_TRUE(first->isForward());
    EXPECT_FALSE(second->isForward());
    EXPECT_EQ(first->getPartner(), second);
    EXPECT_EQ(second->getPartner(), first);
    EXPECT_EQ(first->getEdge()->getCoedge(), first);
    EXPECT_TRUE(first->isCoedgeValid() && second->isCoedgeValid());
    EXPECT_FALSE(first->getPCurve());
    EXPECT_EQ(sink().lineCount(), lines);
    // The edge runs from point 3 to point 1 of the list.
    EXPECT_EQ(first->getEdge()->getStartVertex()->getPoint(), KIVOPoint3D(0, 1, 0));
    EXPECT_EQ(first->getEdge()->getEndVertex()->getPoint(), KIVOPoint3D(0, 0, 0));
}

TEST(SolidCoedge, SameSenseAsThePartnerIsReported) {
    Solid s;
    Built b(s);
    const long lines = sink().lineCount();
    IGES_CoedgeTagHandle first = b.coedge(b.list, 3, 1);
    EXPECT_EQ(sink().lineCount(), lines);  // a first coedge has no partner
    EXPECT_FALSE(first->getPartner());
    IGES_CoedgeTagHandle second = b.coedge(b.list, 3, 7);
    EXPECT_EQ(sink().lineCount(), lines + 1);
    EXPECT_EQ(sink().lastLine(), kSameSense);
    EXPECT_TRUE(second->isForward());  // both keep their senses
    EXPECT_TRUE(first->isForward());
}

TEST(SolidCoedge, EdgesAreSharedPerListAndPerShell) {
    Solid s;
    Built b(s);
    IGES_CoedgeTagHandle inList = b.coedge(b.list, 1, 1);
    IGES_CoedgeTagHandle inTwin = b.coedge(b.twin, 1, 0);
    EXPECT_NE(inList->getEdge(), inTwin->getEdge());
    // The two edges meet at the vertex list's point objects.
    EXPECT_EQ(inList->getEdge()->getStartVertex(), inTwin->getEdge()->getStartVertex());
    // A shell starts with empty lookups.
    IGES_ShellTag::emptyLookups();
    IGES_CoedgeTagHandle nextShell = b.coedge(b.list, 1, 0);
    EXPECT_NE(nextShell->getEdge(), inList->getEdge());
    EXPECT_FALSE(nextShell->getPartner());
}

// Ring A (forward), B (reversed): the third goes after B. A and B both
// reversed: it goes after A.
TEST(SolidCoedge, WhereAThirdCoedgeJoinsTheRing) {
    struct Case { int a, b; const char* order; };
    for (const Case& k : {Case{1, 0, "ABN"}, Case{0, 0, "ANB"}, Case{1, 1, "ABN"}, Case{0, 1, "ABN"}}) {
        Solid s;
        Built b(s);
        IGES_CoedgeTagHandle a = b.coedge(b.list, 2, k.a);
        IGES_CoedgeTagHandle bb = b.coedge(b.list, 2, k.b);
        IGES_CoedgeTagHandle n = b.coedge(b.list, 2, 1);
        std::string order;
        for (const IGES_CoedgeTagHandle& c : a->getEdge()->getCoedges()) order += c == a ? 'A' : c == bb ? 'B' : 'N';
        EXPECT_EQ(order, k.order) << k.a << k.b;
        EXPECT_EQ(a->getEdge()->getNumberOfCoedges(), 3);
    }
}

TEST(SolidCoedge, EntriesOutsideTheListGiveNoEdge) {
    Solid s;
    Built b(s);
    Gk_ErrMgr::clearAsserts();
    for (int index : {0, 4, -1}) {
        IGES_CoedgeTagHandle c = b.coedge(b.list, index, 0);
        EXPECT_FALSE(c->getEdge()) << index;
        EXPECT_TRUE(c->isForward()) << index;
        EXPECT_TRUE(c->isCoedgeValid());
        EXPECT_FALSE(IGES_ShellTag::edgeListMap().find(b.list, index));
    }
    EXPECT_EQ(IGES_ShellTag::edgeListMap().Count(), 0);
    EXPECT_FALSE(b.coedge(iges_edgelist_504Handle(), 1, 1)->getEdge());
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
}

// A vertex index past its list, or no vertex list: that end by coordinates
// at the curve's end, without an assertion and without a point at the origin.
TEST(SolidCoedge, MissingVertexPointsTakeTheCurveEnds) {
    Solid s;
    Built b(s);
    Gk_ErrMgr::clearAsserts();
    IGES_CoedgeTagHandle past = b.coedge(b.twin, 2, 1);
    ASSERT_TRUE(past->getEdge());
    EXPECT_EQ(past->getEdge()->getEndVertex()->getPoint(), KIVOPoint3D(0, 1, 0));
    IGES_CoedgeTagHandle noList = b.coedge(b.twin, 3, 1);
    EXPECT_EQ(noList->getEdge()->getStartVertex()->getPoint(), KIVOPoint3D(0, 1, 0));
    // Both are the same vertex by coordinates, not the list's point object.
    EXPECT_EQ(noList->getEdge()->getStartVertex(), past->getEdge()->getEndVertex());
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
    EXPECT_FALSE(IGES_ShellTag::vertMap().find(iges_genpoint3(0, 0, 5)));
}

TEST(SolidCoedge, AParameterCurveOnlyWhenOneIsGiven) {
    Solid s;
    Built b(s);
    EXPECT_FALSE(b.coedge(b.list, 1, 1)->getPCurve());
    const iges_curveHandle uv = b.f.curve(1);  // a line read as a curve in the parameter plane
    IGES_CoedgeTagHandle c =
        b.t.keep(IGES_CoedgeTag::make(uv, IGES_LoopTagHandle(), b.list, 1, 0, IGES_CoedgeTagHandle()));
    ASSERT_TRUE(c->getPCurve());
    EXPECT_EQ(c->getIGESEntity(), iges_entityHandle(uv.get()));
    EXPECT_FALSE(c->isForward());
}

TEST(SolidCoedge, LinksAfterThePreviousCoedge) {
    Solid s;
    Built b(s);
    IGES_CoedgeTagHandle one = b.coedge(b.list, 1, 1);
    IGES_CoedgeTagHandle two = b.coedge(b.list, 2, 1, one);
    EXPECT_EQ(two->getPrevious(), one);
    EXPECT_EQ(one->getNext(), two);
    EXPECT_FALSE(two->getNext());
    EXPECT_EQ(one->getEdge()->getEndVertex(), two->getEdge()->getStartVertex());
}

// The place a coedge joins is kept by the edge; it must be where the walk
// of the ring would put it, also after senses change between joins.
TEST(SolidCoedge, JoinsWhereTheWalkOfTheRingPuts) {
    std::mt19937 random(508);
    for (int round = 0; round < 40; ++round) {
        Solid s;
        Built b(s);
        std::vector<IGES_CoedgeTagHandle> expected;  // the ring by the walk
        for (int n = 0; n < 12; ++n) {
            const int orientation = static_cast<int>(random() % 2);
            // The walk: after the first member that is reversed with a
            // reversed partner other than the first; else after the last.
            size_t at = expected.empty() ? 0 : expected.size() - 1;
            for (size_t i = 0; i + 1 < expected.size(); ++i)
                if (!expected[i]->isForward() && !expected[i + 1]->isForward()) {
                    at = i;
                    break;
                }
            IGES_CoedgeTagHandle c = b.coedge(b.list, 1, orientation);
            expected.insert(expected.empty() ? expected.end() : expected.begin() + static_cast<long>(at) + 1, c);
            if (random() % 5 == 0) {
                IGES_CoedgeTagHandle flipped = expected[random() % expected.size()];
                flipped->setSense(!flipped->isForward());
            }
            ASSERT_EQ(expected[0]->getEdge()->getCoedges().Count(), static_cast<int>(expected.size()));
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(expected[0]->getEdge()->getCoedgeAt(static_cast<int>(i)), expected[i]) << round << " " << n;
        }
    }
}

}  // namespace
