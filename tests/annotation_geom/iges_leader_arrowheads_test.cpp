// The leader frame and the arrowheads of every form, on the worked values:
// direction, base and side points by orientation, the curves of each form in
// order and direction, shared corners, zero and negative sizes, and no curve
// with a coordinate that is not finite.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "vandu_annotation_geom/iges_leader_arrowheads.h"
#include "vandu_annotation_geom/iges_leader_frame.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_line_110.h"

using namespace iges_annotation_geom;

namespace {

const double kTol = 1e-12;

// One curve as numbers: a line (x0, y0, x1, y1), an arc (cx, cy, sx, sy, ex,
// ey); every z or ZT is checked against `zt`.
struct Stroke {
    char kind;
    std::vector<double> values;
};

std::vector<Stroke> strokes(const curve_list& list, double zt) {
    std::vector<Stroke> out;
    for (const iges_entityHandle& e : list) {
        if (auto* line = dynamic_cast<iges_line_110*>(e.get())) {
            const iges_genpoint3 a = line->getStartPoint(), b = line->getEndPoint();
            EXPECT_EQ(a.z(), zt);
            EXPECT_EQ(b.z(), zt);
            EXPECT_FALSE(line->get_xform().IsValid());
            out.push_back({'L', {a.x(), a.y(), b.x(), b.y()}});
        } else if (auto* arc = dynamic_cast<iges_arc_100*>(e.get())) {
            EXPECT_EQ(arc->zt(), zt);
            EXPECT_FALSE(arc->get_xform().IsValid());
            out.push_back({'A',
                           {arc->centre().x(), arc->centre().y(), arc->start().x(), arc->start().y(), arc->end().x(),
                            arc->end().y()}});
        } else {
            out.push_back({'?', {}});
        }
    }
    return out;
}

void expectStrokes(const curve_list& list, double zt, const std::vector<Stroke>& want, const std::string& what) {
    const std::vector<Stroke> got = strokes(list, zt);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << what << ", curve " << i;
        ASSERT_EQ(got[i].values.size(), want[i].values.size()) << what << ", curve " << i;
        for (size_t k = 0; k < got[i].values.size(); ++k)
            EXPECT_NEAR(got[i].values[k], want[i].values[k], kTol) << what << ", curve " << i << ", value " << k;
    }
}

void expectPoint(const KIVOPoint2D& p, double x, double y, const std::string& what) {
    EXPECT_NEAR(p.x(), x, kTol) << what;
    EXPECT_NEAR(p.y(), y, kTol) << what;
}

iges_line_110* lineAt(const curve_list& list, int i) { return dynamic_cast<iges_line_110*>(list[i].get()); }

// H (1, 2), AH 2, AW 1: the six directions of the worked table.
struct Direction {
    KIVOPoint2D t1;
    leader_frame::orientation kind;
    KIVOPoint2D u, b, w1, w2, centre;
};

const std::vector<Direction>& directions() {
    static const std::vector<Direction> all = {
        {{4, 6}, leader_frame::general, {0.6, 0.8}, {2.2, 3.6}, {2.6, 3.3}, {1.8, 3.9}, {0.4, 1.2}},
        {{-2, -2}, leader_frame::general, {-0.6, -0.8}, {-0.2, 0.4}, {0.2, 0.1}, {-0.6, 0.7}, {1.6, 2.8}},
        {{1, 6}, leader_frame::vertical, {0, 1}, {1, 4}, {1.5, 4}, {0.5, 4}, {1, 1}},
        {{1, -6}, leader_frame::vertical, {0, -1}, {1, 0}, {1.5, 0}, {0.5, 0}, {1, 3}},
        {{5, 2}, leader_frame::horizontal, {1, 0}, {3, 2}, {3, 2.5}, {3, 1.5}, {0, 2}},
        {{-5, 2}, leader_frame::horizontal, {-1, 0}, {-1, 2}, {-1, 2.5}, {-1, 1.5}, {2, 2}},
    };
    return all;
}

TEST(LeaderArrowheads, FrameWedgeTriangleAndCircleInEveryOrientation) {
    const KIVOPoint2D h(1, 2);
    for (const Direction& d : directions()) {
        const std::string what = "T1 (" + std::to_string(d.t1.x()) + ", " + std::to_string(d.t1.y()) + ")";
        leader_frame frame(h, d.t1, 2.0, 1.0);
        EXPECT_TRUE(frame.aims()) << what;
        EXPECT_EQ(frame.kind, d.kind) << what;
        expectPoint(frame.u, d.u.x(), d.u.y(), what + " u");
        expectPoint(frame.B, d.b.x(), d.b.y(), what + " B");
        expectPoint(frame.first_side(frame.B), d.w1.x(), d.w1.y(), what + " W1");
        expectPoint(frame.second_side(frame.B), d.w2.x(), d.w2.y(), what + " W2");

        const Stroke w1h{'L', {d.w1.x(), d.w1.y(), 1, 2}}, w2h{'L', {d.w2.x(), d.w2.y(), 1, 2}};
        const Stroke w1w2{'L', {d.w1.x(), d.w1.y(), d.w2.x(), d.w2.y()}};
        expectStrokes(wedge_head(frame, 0.25, false), 0.25, {w1h, w2h}, what + " form 1");
        curve_list triangle = wedge_head(frame, 0.25, true);
        expectStrokes(triangle, 0.25, {w1h, w2h, w1w2}, what + " form 2");
        // H, W1 and W2 are one point object each.
        EXPECT_EQ(lineAt(triangle, 0)->end_point(), lineAt(triangle, 1)->end_point());
        EXPECT_EQ(lineAt(triangle, 0)->start_point(), lineAt(triangle, 2)->start_point());
        EXPECT_EQ(lineAt(triangle, 1)->start_point(), lineAt(triangle, 2)->end_point());
        EXPECT_NE(lineAt(triangle, 0)->start_point(), lineAt(triangle, 1)->start_point());
        expectStrokes(circle_head(frame, 0.25), 0.25, {{'A', {d.centre.x(), d.centre.y(), 1, 2, 1, 2}}},
                      what + " form 5");
    }
    // The general leader's normal and slope.
    leader_frame general(h, KIVOPoint2D(4, 6), 2.0, 1.0);
    EXPECT_NEAR(general.m, 4.0 / 3.0, kTol);
}

TEST(LeaderArrowheads, NearlyAxisLeadersOffsetAlongOneAxisOnly) {
    // Within the real-number tolerance of vertical: B follows u exactly, the
    // side points move along x only.
    const KIVOPoint2D h(0, 0);
    leader_frame vertical(h, KIVOPoint2D(1e-11, 5), 2.0, 1.0);
    EXPECT_EQ(vertical.kind, leader_frame::vertical);
    EXPECT_EQ(vertical.B.x(), 2.0 * vertical.u.x());
    EXPECT_NE(vertical.B.x(), 0.0);
    EXPECT_EQ(vertical.first_side(vertical.B).y(), vertical.B.y());
    EXPECT_EQ(vertical.first_side(vertical.B).x(), vertical.B.x() + 0.5);
    leader_frame horizontal(h, KIVOPoint2D(-5, 1e-11), 2.0, 1.0);
    EXPECT_EQ(horizontal.kind, leader_frame::horizontal);
    EXPECT_EQ(horizontal.first_side(horizontal.B).x(), horizontal.B.x());
    EXPECT_EQ(horizontal.first_side(horizontal.B).y(), horizontal.B.y() + 0.5);
    // A general leader of small slope has its first side point below the line.
    leader_frame shallow(h, KIVOPoint2D(10, 1), 2.0, 1.0);
    EXPECT_EQ(shallow.kind, leader_frame::general);
    EXPECT_LT(shallow.first_side(shallow.B).y(), shallow.B.y());
}

TEST(LeaderArrowheads, ZeroAndNegativeSizes) {
    const KIVOPoint2D h(1, 2), t1(4, 6);
    // AH = 0: B = H; the wedge's lines are AW/2 long and end at H; the
    // circle has radius 0 about H.
    leader_frame flat(h, t1, 0.0, 1.0);
    expectStrokes(wedge_head(flat, 0.0, false), 0.0, {{'L', {1.4, 1.7, 1, 2}}, {'L', {0.6, 2.3, 1, 2}}}, "AH 0");
    expectStrokes(circle_head(flat, 0.0), 0.0, {{'A', {1, 2, 1, 2, 1, 2}}}, "AH 0 circle");
    // AW = 0: W1 = W2 = B; the line B to H twice, then B to B.
    leader_frame thin(h, t1, 2.0, 0.0);
    expectStrokes(wedge_head(thin, 0.0, true), 0.0,
                  {{'L', {2.2, 3.6, 1, 2}}, {'L', {2.2, 3.6, 1, 2}}, {'L', {2.2, 3.6, 2.2, 3.6}}}, "AW 0");
    // A negative AH puts B beyond H and the circle on the tail's side; a
    // negative AW exchanges W1 and W2.
    leader_frame back(h, t1, -2.0, 1.0);
    expectPoint(back.B, -0.2, 0.4, "AH -2 B");
    expectStrokes(circle_head(back, 0.0), 0.0, {{'A', {1.6, 2.8, 1, 2, 1, 2}}}, "AH -2 circle");
    leader_frame swapped(h, t1, 2.0, -1.0);
    expectPoint(swapped.first_side(swapped.B), 1.8, 3.9, "AW -1 W1");
    expectPoint(swapped.second_side(swapped.B), 2.6, 3.3, "AW -1 W2");
    leader_frame vertical(h, KIVOPoint2D(1, 6), 2.0, -1.0);
    expectPoint(vertical.first_side(vertical.B), 0.5, 4, "AW -1 vertical W1");
}

TEST(LeaderArrowheads, FormsSevenToTwelveOnAGeneralLeader) {
    leader_frame frame(KIVOPoint2D(10, 20), KIVOPoint2D(13, 24), 2.0, 1.0);
    curve_list rectangle = rectangle_head(frame, 5.0);
    expectStrokes(rectangle, 5.0,
                  {{'L', {10.4, 19.7, 9.6, 20.3}},
                   {'L', {9.6, 20.3, 8.4, 18.7}},
                   {'L', {8.4, 18.7, 9.2, 18.1}},
                   {'L', {9.2, 18.1, 10.4, 19.7}}},
                  "form 7");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lineAt(rectangle, i)->end_point(), lineAt(rectangle, (i + 1) % 4)->start_point()) << "corner " << i;

    expectStrokes(slash_head(frame, 5.0), 5.0, {{'L', {11, 20.5, 9, 19.5}}}, "form 9");

    curve_list open = open_triangle_head(frame, 5.0);
    expectStrokes(open, 5.0,
                  {{'L', {11.6, 21.3, 10, 20}},
                   {'L', {10.8, 21.9, 10, 20}},
                   {'L', {11.6, 21.3, 10.8, 21.9}},
                   {'L', {11.2, 21.6, 13, 24}}},
                  "form 11");
    EXPECT_EQ(lineAt(open, 0)->end_point(), lineAt(open, 1)->end_point());
    EXPECT_EQ(lineAt(open, 0)->start_point(), lineAt(open, 2)->start_point());
    EXPECT_EQ(lineAt(open, 1)->start_point(), lineAt(open, 2)->end_point());

    expectStrokes(circle_and_centre_line_head(frame, 5.0), 5.0,
                  {{'A', {9.4, 19.2, 10, 20, 10, 20}}, {'L', {9.4, 19.2, 10, 20}}}, "form 12");
}

TEST(LeaderArrowheads, FormsSevenAndNineOnAxisLeaders) {
    const KIVOPoint2D h(10, 20);
    expectStrokes(rectangle_head(leader_frame(h, KIVOPoint2D(10, 25), 2.0, 1.0), 0.0), 0.0,
                  {{'L', {10.5, 20, 9.5, 20}},
                   {'L', {9.5, 20, 9.5, 18}},
                   {'L', {9.5, 18, 10.5, 18}},
                   {'L', {10.5, 18, 10.5, 20}}},
                  "form 7, vertical");
    struct Case {
        KIVOPoint2D t1;
        std::vector<double> line;
    };
    const std::vector<Case> slashes = {
        {{10, 25}, {9.5, 21, 10.5, 19}},
        {{10, 15}, {10.5, 19, 9.5, 21}},
        {{15, 20}, {11, 20.5, 9, 19.5}},
        {{5, 20}, {9, 19.5, 11, 20.5}},
    };
    for (const Case& c : slashes)
        expectStrokes(slash_head(leader_frame(h, c.t1, 2.0, 1.0), 0.0), 0.0, {{'L', c.line}},
                      "form 9 toward (" + std::to_string(c.t1.x()) + ", " + std::to_string(c.t1.y()) + ")");
}

TEST(LeaderArrowheads, ZeroHeightFormsSevenElevenAndTwelve) {
    leader_frame flat(KIVOPoint2D(10, 20), KIVOPoint2D(13, 24), 0.0, 1.0);
    std::vector<Stroke> rect = strokes(rectangle_head(flat, 0.0), 0.0);
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_EQ(rect[1].values[0], rect[1].values[2]);  // R2 to R3 of length 0
    EXPECT_EQ(rect[3].values[1], rect[3].values[3]);  // R4 to R1 of length 0
    std::vector<Stroke> open = strokes(open_triangle_head(flat, 0.0), 0.0);
    ASSERT_EQ(open.size(), 4u);
    EXPECT_EQ(open[3].values, (std::vector<double>{10, 20, 13, 24}));
    expectStrokes(circle_and_centre_line_head(flat, 0.0), 0.0,
                  {{'A', {10, 20, 10, 20, 10, 20}}, {'L', {10, 20, 10, 20}}}, "form 12, AH 0");
}

TEST(LeaderArrowheads, FramesThatCannotAimAndCoordinatesPastTheLimits) {
    EXPECT_FALSE(leader_frame(KIVOPoint2D(1, 2), KIVOPoint2D(1, 2), 2.0, 1.0).aims());
    EXPECT_FALSE(leader_frame(KIVOPoint2D(1, 2), KIVOPoint2D(1 + 5e-7, 2), 2.0, 1.0).aims());
    EXPECT_TRUE(leader_frame(KIVOPoint2D(1, 2), KIVOPoint2D(1 + 2e-6, 2), 2.0, 1.0).aims());
    // The difference of the two points overflows: no direction.
    EXPECT_FALSE(leader_frame(KIVOPoint2D(-DBL_MAX, 0), KIVOPoint2D(DBL_MAX, 0), 2.0, 1.0).aims());
    // Sizes that carry a point past the largest double: such an arrowhead
    // gives no curve, and every curve given is finite.
    for (double ah : {DBL_MAX, -DBL_MAX}) {
        leader_frame huge(KIVOPoint2D(DBL_MAX, DBL_MAX), KIVOPoint2D(0, 0), ah, DBL_MAX);
        EXPECT_TRUE(huge.aims());
        for (const curve_list& list : {wedge_head(huge, 0.0, true), circle_head(huge, 0.0), rectangle_head(huge, 0.0),
                                       slash_head(huge, 0.0), open_triangle_head(huge, 0.0),
                                       circle_and_centre_line_head(huge, 0.0)})
            for (const Stroke& s : strokes(list, 0.0))
                for (double v : s.values) EXPECT_TRUE(std::isfinite(v));
    }
    leader_frame beyond(KIVOPoint2D(DBL_MAX, DBL_MAX), KIVOPoint2D(0, 0), DBL_MAX, 1.0);
    EXPECT_EQ(circle_head(beyond, 0.0).Count(), 0);  // the centre lies past the limit
    leader_frame before(KIVOPoint2D(DBL_MAX, DBL_MAX), KIVOPoint2D(0, 0), -DBL_MAX, 1.0);
    EXPECT_EQ(open_triangle_head(before, 0.0).Count(), 0);  // so does the base point
    EXPECT_EQ(wedge_head(leader_frame(KIVOPoint2D(1, 2), KIVOPoint2D(4, 6), 2.0, 1.0), NAN, true).Count(), 0);
}

}  // namespace
