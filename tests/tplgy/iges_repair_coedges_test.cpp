// The face orientation repair on builder solids, and the coedge repair of
// a whole solid through refineTopology: the sequence pass, the ordering
// pass, the sink lines and the answers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "repair_support.h"
#include "support/host_run.h"
#include "support/test_env.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_order_unit.h"
#include "vandu_tplgy/iges_repair_coedges.h"
#include "vandu_tplgy/iges_solid_handles.h"

namespace {

using namespace repair_test;

KIVOStreamFormatter& sink() { return IGES_System::Instance.getSink(); }

// The senses of the faces and the coedge lists with their senses, to see
// what a repair changed.
struct State {
    explicit State(const TagTree& tree) {
        for (const IGES_FaceTagHandle& face : tree.body().getFaces()) {
            forward.push_back(face->isForward());
            std::vector<IGES_CoedgeTagHandle> list;
            std::vector<bool> senses;
            for (const IGES_LoopTagHandle& loop : face->getLoops())
                for (const IGES_CoedgeTagHandle& c : loop->getCoedges()) {
                    list.push_back(c);
                    senses.push_back(c->isForward());
                }
            coedges.push_back(list);
            coedgeSenses.push_back(senses);
        }
    }
    bool operator==(const State& o) const {
        return forward == o.forward && coedges == o.coedges && coedgeSenses == o.coedgeSenses;
    }
    std::vector<bool> forward;
    std::vector<std::vector<IGES_CoedgeTagHandle>> coedges;
    std::vector<std::vector<bool>> coedgeSenses;
};

// Every edge of the shell of two coedges runs opposite in its faces.
void expectAgreeing(const TagTree& tree) {
    for (const IGES_EdgeTagHandle& e : tree.shell()->getEdges()) {
        const KIVODynamicArray<IGES_CoedgeTagHandle> ring = e->getCoedges();
        if (ring.Count() == 2) {
            EXPECT_NE(ring[0]->isForward(), ring[1]->isForward());
        }
    }
}

bool ordering(const TagTree& tree) { return IGES_RepairCoedges(&tree.body()).repairCoedgeOrdering(); }

// A strip of n unit squares along x: points q0 .. qn below, r0 .. rn above;
// face Fi (1-based) bounded by b<i>, v<i>, t<i>, v<i-1>, listed the other
// way round when i is in `reversed`.
TagTreeLayout strip(int n, const std::set<int>& reversed) {
    TagTreeLayout layout;
    auto q = [](int i) { return "q" + std::to_string(i); };
    auto r = [](int i) { return "r" + std::to_string(i); };
    for (int i = 0; i <= n; ++i) layout.point(q(i), i, 0, 0).point(r(i), i, 1, 0);
    for (int i = 0; i <= n; ++i) layout.line("v" + std::to_string(i), q(i), r(i));
    for (int i = 1; i <= n; ++i) {
        const std::string k = std::to_string(i);
        layout.line("b" + k, q(i - 1), q(i)).line("t" + k, r(i - 1), r(i));
        TagTreeLayout::Loop loop = {E::fwd("b" + k), E::fwd("v" + k), E::rev("t" + k), E::rev("v" + std::to_string(i - 1))};
        if (reversed.count(i)) {
            loop = {loop[3], loop[2], loop[1], loop[0]};
            for (TagTreeLayout::Entry& entry : loop) entry.forward = !entry.forward;
        }
        layout.face("F" + k, {loop});
    }
    return layout;
}

// ---- Face orientation repair ----

TEST(RepairOrder, AClosedBoxWhoseFacesAgreeIsUnchangedEvenWhenTheyAllPointInward) {
    for (const bool inward : {false, true}) {
        TagTreeLayout layout = vandu_test::boxLayout();
        if (inward)
            for (TagTreeLayout::Face& f : layout.faces) {
                TagTreeLayout::Loop& loop = f.loops[0];
                loop = {loop[3], loop[2], loop[1], loop[0]};
                for (TagTreeLayout::Entry& entry : loop) entry.forward = !entry.forward;
            }
        TagTree tree(layout);
        const State before(tree);
        EXPECT_TRUE(ordering(tree)) << inward;
        EXPECT_TRUE(State(tree) == before) << inward;
    }
}

TEST(RepairOrder, AFaceListedTheOtherWayRoundIsTurnedOver) {
    TagTree tree(vandu_test::boxLayout("f3"));
    const IGES_LoopTagHandle loop = tree.loop("f3");
    const IGES_CoedgeTagHandle first = loop->getCoedgeAt(0), last = loop->getCoedgeAt(3);
    const long lines = sink().lineCount();
    EXPECT_TRUE(ordering(tree));
    EXPECT_EQ(sink().lineCount(), lines);
    EXPECT_FALSE(tree.face("f3")->isForward());
    for (const char* f : {"f0", "f1", "f2", "f4", "f5"}) EXPECT_TRUE(tree.face(f)->isForward()) << f;
    EXPECT_EQ(loop->getCoedgeAt(0), last);
    EXPECT_EQ(loop->getCoedgeAt(3), first);
    expectAgreeing(tree);
}

TEST(RepairOrder, OfTwoUnitsOfEqualSizeTheOneWithTheEarlierFaceKeepsItsOrientation) {
    // Bottom, front and right listed the other way round: two units of three
    // faces; the bottom comes first in the shell.
    TagTreeLayout layout = vandu_test::boxLayout();
    for (const int f : {0, 2, 3}) {
        TagTreeLayout::Loop& loop = layout.faces[static_cast<size_t>(f)].loops[0];
        loop = {loop[3], loop[2], loop[1], loop[0]};
        for (TagTreeLayout::Entry& entry : loop) entry.forward = !entry.forward;
    }
    TagTree tree(layout);
    EXPECT_TRUE(ordering(tree));
    for (const char* f : {"f0", "f2", "f3"}) EXPECT_TRUE(tree.face(f)->isForward()) << f;
    for (const char* f : {"f1", "f4", "f5"}) EXPECT_FALSE(tree.face(f)->isForward()) << f;
    expectAgreeing(tree);
}

TEST(RepairOrder, UnitsInARowTurnByRings) {
    struct Case {
        std::set<int> reversed;
        std::vector<bool> forwardAfter;
    };
    // A = F1, B = F2 F3 (the largest), C = F4: A and C both turn in the
    // first ring. A = F1 F2 (the largest), B = F3, C = F4: B turns in the
    // first ring, C is taken in unturned in the second.
    const Case cases[] = {{{2, 3}, {false, true, true, false}}, {{3}, {true, true, false, true}}};
    for (const Case& k : cases) {
        TagTree tree(strip(4, k.reversed));
        EXPECT_TRUE(ordering(tree));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(tree.face("F" + std::to_string(i + 1))->isForward(), k.forwardAfter[static_cast<size_t>(i)]) << i;
        expectAgreeing(tree);
    }
}

TEST(RepairOrder, ACylinderWhoseSideDisagreesWithBothCapsTurnsTheSide) {
    TagTreeLayout layout;
    layout.point("b", 1, 0, 0).point("t", 1, 0, 1);
    layout.circle("B", "b", "b", 0, 0).circle("T", "t", "t", 0, 0).line("S", "b", "t");
    layout.face("top", {{E::rev("T")}});
    layout.face("side", {{E::fwd("B"), E::fwd("S"), E::rev("T"), E::rev("S")}});
    layout.face("bottom", {{E::fwd("B")}});
    TagTree tree(layout);
    EXPECT_TRUE(ordering(tree));
    EXPECT_TRUE(tree.face("top")->isForward());
    EXPECT_FALSE(tree.face("side")->isForward());
    EXPECT_TRUE(tree.face("bottom")->isForward());
    expectAgreeing(tree);
}

TEST(RepairOrder, AShellOfOneUnitWithOpenEdgesIsLeftAsItIs) {
    TagTree tree(strip(1, {}));
    // The bottom edge's other coedge belongs to no face of the shell.
    const IGES_CoedgeTagHandle c = tree.loop("F1")->getCoedgeAt(0);
    const IGES_CoedgeTagHandle outside(new IGES_CoedgeTag);
    outside->setEdge(c->getEdge());
    outside->setSense(false);
    c->setPartner(outside);
    outside->setPartner(c);
    const State before(tree);
    EXPECT_TRUE(ordering(tree));
    EXPECT_TRUE(State(tree) == before);
    outside->unHook();
}

TEST(RepairOrder, AnEdgeOfThreeForwardCoedgesIsReportedAsUnsupported) {
    TagTreeLayout layout = strip(2, {2});
    layout.face("G", {{E::fwd("v1")}});
    TagTree tree(layout);
    const long lines = sink().lineCount();
    EXPECT_FALSE(ordering(tree));
    ASSERT_EQ(sink().lineCount(), lines + 1);
    EXPECT_EQ(sink().lastLine(), "Error during coedge repair : Unsupported_Operation");
}

TEST(RepairOrder, OneEdgeWhoseCoedgesRunTheSameWayFailsAndEveryFaceKeepsItsOrientation) {
    TagTree tree(vandu_test::boxLayout());
    // e1 runs against the bottom's loop; its coedge there is made forward.
    const IGES_CoedgeTagHandle c = tree.coedge("f0c3");
    ASSERT_EQ(c->getEdge(), tree.edge("e1"));
    c->setSense(true);
    const State before(tree);
    const long lines = sink().lineCount();
    EXPECT_FALSE(ordering(tree));
    ASSERT_EQ(sink().lineCount(), lines + 1);
    EXPECT_EQ(sink().lastLine(), "Error during coedge repair : Unknown_Error");
    // The front was turned over before the error, and back after it.
    EXPECT_TRUE(State(tree) == before);
    EXPECT_TRUE(vandu_test::ringFollowsList(tree.loop("f2")));
}

TEST(RepairOrder, ThreeUnitsMeetingPairwiseAcrossBadEdgesFail) {
    // Three faces around an apex o, each pair sharing one edge whose two
    // coedges both run forward.
    TagTreeLayout layout;
    layout.point("o", 0, 0, 1).point("x", 1, 0, 0).point("y", 0, 1, 0).point("z", -1, -1, 0);
    layout.line("ox", "o", "x").line("oy", "o", "y").line("oz", "o", "z");
    layout.face("F1", {{E::fwd("ox"), E::fwd("oy")}});
    layout.face("F2", {{E::fwd("oy"), E::fwd("oz")}});
    layout.face("F3", {{E::fwd("oz"), E::fwd("ox")}});
    TagTree tree(layout);
    const State before(tree);
    EXPECT_FALSE(ordering(tree));
    EXPECT_EQ(sink().lastLine(), "Error during coedge repair : Unknown_Error");
    EXPECT_TRUE(State(tree) == before);
}

TEST(RepairOrder, ShellsAreTheLumpsShellsFaceLists) {
    TagTree tree(vandu_test::boxLayout());
    const auto shells = IGES_RepairCoedgeOrder().getShells(&tree.body());
    ASSERT_EQ(shells.Count(), 1);
    EXPECT_EQ(shells[0], tree.shell()->getFaces());
}

// ---- refineTopology ----

TEST(RefineTopology, ASolidWithoutFacesAnswersTrue) {
    TagTree tree{TagTreeLayout()};
    ASSERT_EQ(tree.body().getFaces().Count(), 0);
    EXPECT_TRUE(tree.body().refineTopology());
}

TEST(RefineTopology, ALoopInSequenceStaysWhicheverCoedgeItStartsWith) {
    TagTreeLayout layout = vandu_test::boxLayout();
    TagTreeLayout::Loop& loop = layout.faces[0].loops[0];
    loop = {loop[2], loop[3], loop[0], loop[1]};
    TagTree tree(layout);
    const State before(tree);
    const long lines = sink().lineCount();
    EXPECT_TRUE(tree.body().refineTopology());
    EXPECT_TRUE(State(tree) == before);
    EXPECT_EQ(sink().lineCount(), lines);
}

TEST(RefineTopology, ALoopInSequenceThatDoesNotCloseIsRepairedAsOneOpenUnit) {
    // p9 lies where p1 is and e4 ends there, so the bottom's loop runs from
    // p9 round to p1 and does not close.
    TagTreeLayout layout = vandu_test::boxLayout();
    layout.point("p9", 0, 0, 0);
    layout.edges[3].to = "p9";
    TagTree tree(layout);
    const IGES_LoopTagHandle bottom = tree.loop("f0");
    const KIVODynamicArray<IGES_CoedgeTagHandle> list = bottom->getCoedges();
    ASSERT_NE(tree.vertex("p9"), tree.vertex("p1"));
    EXPECT_TRUE(tree.body().refineTopology());
    EXPECT_EQ(bottom->getCoedges(), list);
    EXPECT_EQ(tree.edge("e4")->getEndVertex(), tree.vertex("p1"));
    for (const IGES_FaceTagHandle& face : tree.body().getFaces())
        for (const IGES_LoopTagHandle& loop : face->getLoops()) {
            const KIVODynamicArray<IGES_CoedgeTagHandle> cs = loop->getCoedges();
            for (int i = 0; i < cs.Count(); ++i) EXPECT_EQ(cs[i]->endVertex(), cs[(i + 1) % cs.Count()]->startVertex());
            EXPECT_TRUE(vandu_test::ringFollowsList(loop));
        }
}

TEST(RefineTopology, ALoopListedOutOfSequenceComesBackInSequenceAndTheOthersStay) {
    struct Case {
        TagTreeLayout layout;
        std::vector<int> listed, repaired;
    };
    // The tetrahedron's face c0, c2, c1 comes back c2, c0, c1; the box's
    // c0, c1, c3, c2 comes back c3, c0, c1, c2. (A square listed c0, c2, c1,
    // c3 is refused: the first pass finds both chain ends shared and c2 left.)
    const Case cases[] = {{vandu_test::tetraLayout(), {0, 2, 1}, {2, 0, 1}},
                          {vandu_test::boxLayout(), {0, 1, 3, 2}, {3, 0, 1, 2}}};
    for (const Case& k : cases) {
        TagTreeLayout layout = k.layout;
        TagTreeLayout::Loop& loop = layout.faces[1].loops[0];
        TagTreeLayout::Loop listed;
        for (const int i : k.listed) listed.push_back(loop[static_cast<size_t>(i)]);
        loop = listed;
        TagTree tree(layout);
        const State before(tree);
        EXPECT_TRUE(tree.body().refineTopology());
        const KIVODynamicArray<IGES_CoedgeTagHandle> cs = tree.loop("f1")->getCoedges();
        ASSERT_EQ(cs.Count(), static_cast<int>(k.repaired.size()));
        for (size_t i = 0; i < k.repaired.size(); ++i)
            EXPECT_EQ(cs[static_cast<int>(i)], tree.coedge("f1c" + std::to_string(k.repaired[i]))) << i;
        for (int i = 0; i < cs.Count(); ++i) EXPECT_EQ(cs[i]->endVertex(), cs[(i + 1) % cs.Count()]->startVertex());
        EXPECT_TRUE(vandu_test::ringFollowsList(tree.loop("f1")));
        const State after(tree);
        for (size_t f = 0; f < before.coedges.size(); ++f)
            if (f != 1) {
                EXPECT_EQ(after.coedges[f], before.coedges[f]) << f;
            }
        EXPECT_EQ(after.forward, before.forward);
    }
}

TEST(RefineTopology, AFailingLoopIsReportedTheOthersRepairedAndTheOrderingPassNotRun) {
    // The bottom holds its closed square and one more entry (a closed run
    // beside an open one); the top is listed c0, c1, c3, c2; the right face
    // is listed the other way round.
    TagTreeLayout layout = vandu_test::boxLayout("f3");
    layout.faces[0].loops[0].push_back(E::fwd("e5"));
    TagTreeLayout::Loop& top = layout.faces[1].loops[0];
    top = {top[0], top[1], top[3], top[2]};
    TagTree tree(layout);
    const long lines = sink().lineCount();
    EXPECT_FALSE(tree.body().refineTopology());
    ASSERT_EQ(sink().lineCount(), lines + 1);
    EXPECT_EQ(sink().lastLine(), "Error during coedge repair : Unsupported_Operation");
    EXPECT_EQ(tree.loop("f0")->getNumberOfCoedges(), 5);
    EXPECT_EQ(tree.loop("f1")->getCoedgeAt(0), tree.coedge("f1c3"));
    EXPECT_TRUE(tree.face("f3")->isForward());
}

TEST(RefineTopology, ABoxWithOneFaceListedTheOtherWayRoundIsRepairedByBothPasses) {
    TagTree tree(vandu_test::boxLayout("f3"));
    EXPECT_TRUE(tree.body().refineTopology());
    EXPECT_FALSE(tree.face("f3")->isForward());
    expectAgreeing(tree);
}

}  // namespace

namespace {

// Every solid of the corpus goes through the repair: whatever it answers,
// nothing breaks, and each loop's links still follow its list.
TEST(RefineTopologyCorpus, EverySolidOfTheCorpusIsRepairedOrRefused) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    int solids = 0, repaired = 0;
    for (const std::string& name : vandu_test::corpusFiles()) {
        vandu_test::ScannedFile file(vandu_test::readFile(vandu_test::corpusDir() + "/files/" + name));
        if (file.check() != 1) continue;
        iges_scan& scan = *file;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        for (int de = 1; de < deLines; de += 2) {
            if (get_entity_id(de, scan) != 186) continue;
            const iges_entityHandle solid = get_new_iges_entity(de, scan);
            if (!solid || !solid->checkValidity()) continue;
            SCOPED_TRACE(name + " DE " + std::to_string(de));
            ++solids;
            const Iges_SolidBodyHandle body(new Iges_SolidBody(solid));
            // A sphere's loop too (aocx__result_export_multi.iges DE 105:
            // pole, meridian, pole, meridian): the poles are vertex entries,
            // whose coedges stand at their vertices.
            if (body->refineTopology())
                ++repaired;
            else
                ADD_FAILURE() << "refused: " << sink().lastLine();
            for (const IGES_FaceTagHandle& face : body->getFaces())
                for (const IGES_LoopTagHandle& loop : face->getLoops()) EXPECT_TRUE(vandu_test::ringFollowsList(loop));
            body->unHook();
        }
    }
    EXPECT_EQ(solids, 18);
    EXPECT_EQ(repaired, 18);
}

}  // namespace
