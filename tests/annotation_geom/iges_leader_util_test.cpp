// The leader utility: the tail lines, the arrowhead dispatch by form, the
// attributes of the leader on every curve, form 11's replacement of the
// first tail line, and leaders that cannot aim an arrowhead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "annotation_geom/annotation_params.h"
#include "annotation_geom/drawn_curves.h"
#include "kivo/base/gk_def.h"
#include "support/iges_composer.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_annotation_geom/iges_leader_util.h"
#include "vandu_dat_io/iges_scan.h"

using namespace drawn_curves;
using vandu_test::ComposedEntity;
using vandu_test::composedEntity;
using vandu_test::IgesComposer;

namespace {

using File = vandu_test::ComposedFile;

const auto leaderParams = annotation_params::leader;


// The curves of the leader at `de` as the utility draws them.
KIVODynamicArray<iges_entityHandle> drawn(File& f, int de) {
    // Drawing is a separate step: spliteLeaderIntoCurves puts the curves into the utility, and
    // getCurves then hands them over. The list is returned by value and outlives the utility.
    IGES_LeaderUtil util(iges_leader_214Handle(new iges_leader_214(de, f.scan)));
    util.spliteLeaderIntoCurves();
    return util.getCurves();
}

// The single z goes into both ends, giving x, y, z of the start and then of the end, the order in
// which the drawn values are compared.
std::vector<double> line(double x0, double y0, double x1, double y1, double z) { return {x0, y0, z, x1, y1, z}; }

void expectValues(const Values& got, const Values& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    // The size checks come before the indexing so that no element past the end is read. A failed
    // ASSERT leaves this helper only; the calling test goes on.
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), want[i].size()) << what << ", curve " << i;
        for (size_t k = 0; k < got[i].size(); ++k)
            EXPECT_NEAR(got[i][k], want[i][k], 1e-12) << what << ", curve " << i << ", value " << k;
    }
}

TEST(LeaderUtil, TailLinesLeaveOutShortSegments) {
    IgesComposer c;
    // The arguments are arrowhead height 2, width 1, depth 0.5, head point (0, 0) and then the
    // tail points as x, y pairs. The segment from (5, 0) to (5, 0) has no length and is left out,
    // while the one after it still starts at (5, 0).
    const int repeated = c.add(214, leaderParams(2, 1, 0.5, 0, 0, {5, 0, 5, 0, 9, 0}), 0);
    // Each segment is 0.4 of the tolerance long, and none is drawn. Length is measured between
    // neighbouring points, not from the last point drawn: measured from the head, the third point
    // would lie at 1.2 tolerances and give a line.
    const double step = Gk_Def::FuzzPos * 0.4;
    const int creeping = c.add(214, leaderParams(2, 1, 0.5, 0, 0, {step, 0, 2 * step, 0, 3 * step, 0, 4 * step, 0}), 0);
    // A segment of exactly the tolerance is drawn; only shorter ones are left out.
    const int exact = c.add(214, leaderParams(2, 1, 0.5, 0, 0, {Gk_Def::FuzzPos, 0}), 0);
    // N far past the points the record holds: the tail ends at its last
    // point, with no segment back to the origin.
    const int promising = c.add(214, "2000000000,2.,1.,0.5,0.,0.,3.,4.,6.,8.", 0);
    File f(c);
    expectValues(values(drawn(f, promising)), {line(0, 0, 3, 4, 0.5), line(3, 4, 6, 8, 0.5)}, "count past the record");
    expectValues(values(drawn(f, repeated)), {line(0, 0, 5, 0, 0.5), line(5, 0, 9, 0, 0.5)}, "repeated point");
    EXPECT_EQ(drawn(f, creeping).Count(), 0);
    // The braces matter: with round brackets this line would declare a function instead of a
    // utility holding a null leader.
    IGES_LeaderUtil nothing{iges_leader_214Handle()};
    nothing.spliteLeaderIntoCurves();
    // Called directly as well, because form 11 takes away a tail line and here there is no tail to
    // take it from.
    nothing.createHeadForm11();
    EXPECT_EQ(nothing.getCurves().Count(), 0);
    EXPECT_EQ(drawn(f, exact).Count(), 1);
}

// With height 2 and width 1 the direction from H to T1 is (3, 4) / 5 = (0.6, 0.8), so the base
// point B is (10 + 1.2, 20 + 1.6) = (11.2, 21.6). The side points lie half the width to each side
// of it, at (11.6, 21.3) and (10.8, 21.9).
TEST(LeaderUtil, TheArrowheadOfEachFormFollowsTheTail) {
    // H (10, 20), T1 (13, 24), T2 (13, 30): a general leader.
    const std::vector<double> tail = {13, 24, 13, 30};
    IgesComposer c;
    std::vector<int> des;
    // The index equals the form for 0 to 13, and the last entry, 14, holds form -1. Forms 0, 13
    // and -1 have no arrowhead and draw the tail alone.
    for (int form : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -1})
        des.push_back(c.add(214, leaderParams(2, 1, 5, 10, 20, tail), form));
    File f(c);
    // One letter for each curve, L for a line and A for an arc, starting with the two tail lines.
    // Form 2 adds three lines and gives five. Form 11 adds four but loses the first tail line, so
    // it also gives five.
    const std::vector<std::string> kindsByForm = {"LL",     "LLLL", "LLLLL", "LLLLL", "LL",
                                                  "LLA",    "LLA",  "LLLLLL", "LLLLLL", "LLL",
                                                  "LLL",    "LLLLL", "LLAL", "LL",   "LL"};
    std::vector<Values> lists;
    for (size_t i = 0; i < des.size(); ++i) {
        KIVODynamicArray<iges_entityHandle> list = drawn(f, des[i]);
        // Stops here on a wrong count, since the checks below index the saved lists by position.
        ASSERT_EQ(kinds(list), kindsByForm[i]) << "entry " << i;
        lists.push_back(values(list));
    }
    // The tail first, in order.
    const std::vector<double> headToT1 = line(10, 20, 13, 24, 5), t1ToT2 = line(13, 24, 13, 30, 5);
    for (size_t i = 0; i < des.size(); ++i) {
        // Form 11 has no line from H to T1, so its list starts with the line from T1 to T2; it is
        // compared whole further down.
        if (i == 11) continue;
        expectValues({lists[i][0], lists[i][1]}, {headToT1, t1ToT2}, "tail of entry " + std::to_string(i));
    }
    // 3, 6, 8 and 10 draw as 2, 5, 7 and 9.
    expectValues(lists[3], lists[2], "form 3");
    expectValues(lists[6], lists[5], "form 6");
    expectValues(lists[8], lists[7], "form 8");
    expectValues(lists[10], lists[9], "form 10");
    // Form 11: the tail line from H to T1 gives way to the line from B.
    expectValues(lists[11],
                 {t1ToT2, line(11.6, 21.3, 10, 20, 5), line(10.8, 21.9, 10, 20, 5), line(11.6, 21.3, 10.8, 21.9, 5),
                  line(11.2, 21.6, 13, 24, 5)},
                 "form 11");
}

TEST(LeaderUtil, EveryCallDrawsNewCurves) {
    IgesComposer c;
    const int de = c.add(214, leaderParams(2, 1, 5, 10, 20, {13, 24, 13, 30}), 11);
    File f(c);
    // One utility is used for both calls, because its list is kept between them and each call adds
    // to it.
    IGES_LeaderUtil util(iges_leader_214Handle(new iges_leader_214(de, f.scan)));
    util.spliteLeaderIntoCurves();
    // Taken by value before the second call, so it stays at five curves while the utility's own
    // list grows to ten.
    const KIVODynamicArray<iges_entityHandle> first = util.getCurves();
    util.spliteLeaderIntoCurves();
    const KIVODynamicArray<iges_entityHandle> both = util.getCurves();
    // The second call removes its own first tail line and leaves the first set whole.
    ASSERT_EQ(first.Count(), 5);
    ASSERT_EQ(both.Count(), 10);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(both[i], first[i]) << i;
    // Insertion fails on a pointer already in the set, so this shows that the second call made ten
    // separate objects out of two equal sets rather than listing the first five again.
    std::set<const void*> seen;
    for (const iges_entityHandle& e : both) EXPECT_TRUE(seen.insert(e.get()).second);
    expectValues(values(both), [&] {
        Values v = values(first);
        Values again = values(first);
        v.insert(v.end(), again.begin(), again.end());
        return v;
    }(), "two calls");
}

TEST(LeaderUtil, LeadersThatCannotAimGiveNoArrowhead) {
    IgesComposer c;
    std::vector<int> withoutTail, onTheHead, nearTheHead;
    // Three ways to have no direction: no tail points at all, T1 exactly on H, and T1 half a
    // tolerance away from H.
    for (int form = 1; form <= 12; ++form) {
        withoutTail.push_back(c.add(214, leaderParams(2, 1, 0, 3, 4, {}), form));
        onTheHead.push_back(c.add(214, leaderParams(2, 1, 0, 3, 4, {3, 4, 9, 4}), form));
        nearTheHead.push_back(c.add(214, leaderParams(2, 1, 0, 3, 4, {3 + Gk_Def::FuzzPos / 2, 4, 9, 4}), form));
    }
    File f(c);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(drawn(f, withoutTail[i]).Count(), 0) << "form " << i + 1;
        // The tail is still drawn; form 11 keeps it whole too.
        expectValues(values(drawn(f, onTheHead[i])), {line(3, 4, 9, 4, 0)}, "T1 on H, form " + std::to_string(i + 1));
        // The first segment is too short to draw, which leaves the line from T1 to T2. Form 11
        // must not take that one for the line it replaces. The kinds are compared here because the
        // line starts at 3 plus half a tolerance, not at 3.
        EXPECT_EQ(kinds(drawn(f, nearTheHead[i])), "L") << "form " << i + 1;
    }
}

TEST(LeaderUtil, EveryCurveTakesTheLeadersAttributes) {
    IgesComposer c;
    const int colour = c.add(314, "10.,20.,30.");
    const int shift = c.add(124, "1.,0.,0.,10.,0.,1.,0.,0.,0.,0.,1.,0.");
    std::vector<int> des;
    // One form for each different drawing except form 2, which the plain leader below uses; 3, 6,
    // 8 and 10 draw the same curves as their neighbours.
    for (int form : {1, 5, 7, 9, 11, 12}) {
        ComposedEntity e = composedEntity(214, leaderParams(2, 1, 5, 10, 20, {13, 24, 13, 30}), "00010100", form);
        e.level = 7;
        e.lineFont = 2;
        e.lineWeight = 3;
        e.color = -colour;
        e.transform = shift;
        des.push_back(c.addEntity(e));
    }
    ComposedEntity plain = composedEntity(214, leaderParams(2, 1, 5, 10, 20, {13, 24}), "00000000", 2);
    plain.color = 4;
    const int numbered = c.addEntity(plain);
    File f(c);
    for (int de : des) {
        iges_leader_214Handle leader(new iges_leader_214(de, f.scan));
        IGES_LeaderUtil util(leader);
        util.spliteLeaderIntoCurves();
        const KIVODynamicArray<iges_entityHandle> curves = util.getCurves();
        // The tail has two lines, so more than two curves means that arrowhead curves are among
        // those checked.
        ASSERT_GT(curves.Count(), 2);
        for (const iges_entityHandle& curve : curves) {
            EXPECT_EQ(curve->DE_line(), de);
            EXPECT_EQ(curve->level(), 7);
            EXPECT_EQ(curve->line_font(), 2);
            EXPECT_EQ(curve->line_weight(), 3);
            // The curves carry the leader's own transform, and their coordinates are not moved by
            // it. The validity check that follows rules out two null handles comparing equal.
            EXPECT_EQ(curve->get_xform(), leader->get_xform());
            EXPECT_TRUE(curve->get_xform().IsValid());
            EXPECT_EQ(curve->get_colorEnt(), leader->get_colorEnt());
            EXPECT_TRUE(iges_annotation_geom::drawn_curve_is_finite(*curve));
        }
    }
    for (const iges_entityHandle& curve : drawn(f, numbered)) {
        EXPECT_EQ(curve->color(), 4);
        EXPECT_FALSE(curve->get_colorEnt().IsValid());
        // A leader without a transform leaves its curves without one, unlike a note, whose curves
        // carry a placement even when it is the identity.
        EXPECT_FALSE(curve->get_xform().IsValid());
    }
}

TEST(LeaderUtil, TheLeadersOfCorpusFilesDrawFiniteCurves) {
    for (const char* name : {"bench__cals2.igs", "bench__nentity.igs"}) {
        vandu_test::ScannedFile f(vandu_test::readFile(vandu_test::corpusDir() + "/files/" + name));
        ASSERT_EQ(f.check(), 1) << name;
        iges_scan& scan = *f;
        int leaders = 0, curves = 0;
        const int deLines = scan.section_line_count(iges_scan::DirectorySection);
        // A directory entry takes two lines, so entries start at the odd numbers 1, 3, 5 and so
        // on.
        for (int de = 1; de < deLines; de += 2) {
            if (get_entity_id(de, scan) != 214) continue;
            ++leaders;
            IGES_LeaderUtil util(iges_leader_214Handle(new iges_leader_214(de, scan)));
            util.spliteLeaderIntoCurves();
            const KIVODynamicArray<iges_entityHandle> list = util.getCurves();
            curves += list.Count();
            for (const iges_entityHandle& curve : list) EXPECT_TRUE(iges_annotation_geom::drawn_curve_is_finite(*curve)) << name << " DE " << de;
        }
        // A file with no leaders would pass the loop without checking anything, so at least one is
        // required. The next check asks for more curves than leaders in total, not for each
        // leader.
        EXPECT_GT(leaders, 0) << name;
        EXPECT_GT(curves, leaders) << name;
    }
}

}  // namespace
