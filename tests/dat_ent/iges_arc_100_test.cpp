/*
 * Checks circular arcs built from a parameter record, from three points or from centre, radius and
 * ZT, and then changed, written and copied. The record cases go through a composed file whose scan
 * the arc reads, while the others build the arc in memory. Angles are taken about the centre, and
 * an end angle not above the start is expected one turn higher. Where an operation changes both
 * the stored points and the transform, results are compared in the parent's coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "support/entity_records.h"
#include "vandu_dat_ent/iges_arc_100.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

const double kPi = 3.14159265358979323846;

// Where the arc is at fraction u of its angle range, in its parent's
// coordinates (its transform applied).
iges_genpoint3 placeAt(const iges_arc_100& arc, double u) {
    // Linear in the angle, so u = 0 is the start and u = 1 the end, which lets the reverse test
    // pair u with 1 - u.
    const double a = arc.getStartParam() + u * (arc.getEndParam() - arc.getStartParam());
    iges_genpoint3 p(arc.centre().x() + arc.radius() * std::cos(a), arc.centre().y() + arc.radius() * std::sin(a),
                     arc.zt());
    if (arc.get_xform()) p.apply(*arc.get_xform());
    return p;
}

// The point comes by value, so the transform moves a copy and the arc's stored point stays as it
// is.
iges_genpoint3 placed(iges_genpoint3 p, const iges_arc_100& arc) {
    if (arc.get_xform()) p.apply(*arc.get_xform());
    return p;
}

TEST(Arc100, AnglesOfTheArcAsRead) {
    struct Case {
        const char* params;  // ZT, centre, start, end
        double start, end;
    };
    // In the third row the end (1, 0) has angle 0, below the start's pi/2, so it becomes 2 pi. In
    // the fourth, relative to (1, 1), the start is (-1, 0), angle pi, and the end is (0, -1),
    // angle -pi/2 raised to 3 pi/2.
    const Case cases[] = {
        {"0.,0.,0.,1.,0.,0.,1.", 0.0, kPi / 2},
        {"0.,0.,0.,1.,0.,1.,0.", 0.0, 2 * kPi},                // start = end: a full circle
        {"0.,0.,0.,0.,1.,1.,0.", kPi / 2, 2 * kPi},            // 0 raised by 2 pi
        {"0.,1.,1.,0.,1.,1.,0.", kPi, 2 * kPi - kPi / 2},      // about (1, 1)
        {"5.,0.,0.,-1.,0.,0.,-1.", kPi, kPi + kPi / 2},
    };
    for (const Case& k : cases) {
        IgesComposer c;
        int de = c.add(100, k.params);
        ComposedFile f(c);
        iges_arc_100 arc(de, f.scan);
        ASSERT_TRUE(arc.checkValidity()) << k.params;
        EXPECT_NEAR(arc.getStartParam(), k.start, 1e-12) << k.params;
        EXPECT_NEAR(arc.getEndParam(), k.end, 1e-12) << k.params;
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), 1);
    }
}

// The start lies (3, 4) from the centre, so the radius is 5, and setting the end by angle pi must
// use it: (1 - 5, 2) = (-4, 2).
TEST(Arc100, RadiusReadIsThatOfTheStartPoint) {
    IgesComposer c;
    int de = c.add(100, "2.,1.,2.,4.,6.,1.,7.");  // centre (1, 2), start 5 away
    ComposedFile f(c);
    iges_arc_100 arc(de, f.scan);
    ASSERT_TRUE(arc.checkValidity());
    EXPECT_DOUBLE_EQ(arc.radius(), 5.0);
    arc.setEndPoint(kPi);
    EXPECT_NEAR(arc.end().x(), -4.0, 1e-12);
    EXPECT_NEAR(arc.end().y(), 2.0, 1e-12);
    // Compared exactly: the angle given is to be kept, not worked out again from the rounded
    // point.
    EXPECT_EQ(arc.getEndParam(), kPi);

    iges_arc_100 three(iges_genpoint2(0, 0), iges_genpoint2(0, 3), iges_genpoint2(3, 0), 0.0, iges_xform_124Handle());
    EXPECT_DOUBLE_EQ(three.radius(), 3.0);
    EXPECT_NEAR(three.getStartParam(), kPi / 2, 1e-12);
    EXPECT_NEAR(three.getEndParam(), 2 * kPi, 1e-12);
}

TEST(Arc100, FullCirclePlacedByParameters) {
    iges_arc_100Handle arc(new iges_arc_100(iges_genpoint2(1, 2), 3.0, 5.0, iges_xform_124Handle()));
    EXPECT_TRUE(arc->checkValidity());
    EXPECT_EQ(arc->getStartParam(), 0.0);
    EXPECT_EQ(arc->getEndParam(), 6.283185307179586);
    // This constructor leaves the start point unset, so both setters run before the points are
    // compared and the record is written.
    EXPECT_EQ(arc->start().x(), iges_genpoint::Unset);
    arc->setStartPoint(0.0);
    arc->setEndPoint(6.283185307179586);
    EXPECT_EQ(arc->getStartPoint(), iges_genpoint3(6, 2, 3));
    EXPECT_EQ(arc->getEndPoint(), iges_genpoint3(6, 2, 3));

    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*arc), 1);
    // The order is ZT, centre, start, end; neither radius nor angles are in the record, so a full
    // circle shows as two equal points.
    EXPECT_EQ(w.record(arc->DE_line()), "100,3.,1.,2.,6.,2.,6.,2.;");
}

TEST(Arc100, ApplyScalesZtPointsAndRadiusButNotAngles) {
    iges_arc_100 arc(iges_genpoint2(1, 0), iges_genpoint2(2, 0), iges_genpoint2(1, 1), 3.0, iges_xform_124Handle());
    const double a0 = arc.getStartParam(), a1 = arc.getEndParam();
    const double rows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 t(rows);
    t.setScale(2.0);
    arc.apply(t);
    EXPECT_EQ(arc.zt(), 6.0);
    EXPECT_EQ(arc.centre(), iges_genpoint2(2, 0));
    EXPECT_EQ(arc.start(), iges_genpoint2(4, 0));
    EXPECT_EQ(arc.end(), iges_genpoint2(2, 2));
    EXPECT_EQ(arc.getStartParam(), a0);
    EXPECT_EQ(arc.getEndParam(), a1);
    EXPECT_EQ(arc.radius(), 2.0);
    ASSERT_TRUE(arc.get_xform());
    // The factor 2 has gone into the arc's own data, so the transform must be left at scale 1 or
    // the scale would count twice.
    EXPECT_EQ(arc.get_xform()->getScale(), 1.0);
    arc.setStartPoint(0.0);  // the radius followed the scale
    EXPECT_EQ(arc.start(), iges_genpoint2(4, 0));
}

TEST(Arc100, ReverseKeepsThePointsAndSwapsTheEnds) {
    // A quarter turn about z followed by a move of (10, 0, 2), so a reversal that lost or
    // misordered the existing transform would show.
    const double shift[3][4] = {{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 2}};
    struct Case {
        const char* what;
        iges_genpoint2 centre, start, end;
        bool withTransform;
    };
    const Case cases[] = {
        {"quarter", iges_genpoint2(0, 0), iges_genpoint2(1, 0), iges_genpoint2(0, 1), false},
        {"three quarters, off the origin", iges_genpoint2(1, 2), iges_genpoint2(3, 2), iges_genpoint2(1, 0), false},
        {"with a transform", iges_genpoint2(1, 2), iges_genpoint2(1, 4), iges_genpoint2(3, 2), true},
        {"full circle", iges_genpoint2(-1, 0), iges_genpoint2(0, 0), iges_genpoint2(0, 0), true},
    };
    for (const Case& k : cases) {
        iges_xform_124Handle own(k.withTransform ? new iges_xform_124(shift) : nullptr);
        iges_arc_100 arc(k.centre, k.start, k.end, 1.5, own);
        // Taken before the reversal as the reference; both arcs are then compared through their
        // own transforms, as the stored coordinates alone differ.
        iges_arc_100 before(arc);
        arc.reverse();
        ASSERT_TRUE(arc.get_xform()) << k.what;
        EXPECT_EQ(placed(arc.getStartPoint(), arc), placed(before.getEndPoint(), before)) << k.what;
        EXPECT_EQ(placed(arc.getEndPoint(), arc), placed(before.getStartPoint(), before)) << k.what;
        EXPECT_NEAR(arc.getEndParam() - arc.getStartParam(), before.getEndParam() - before.getStartParam(), 1e-12)
            << k.what;
        // Inner fractions matter because equal ends and equal sweep do not fix the path between
        // them; 0.25 on the new arc must meet 0.75 on the old one.
        for (double u : {0.0, 0.25, 0.5, 0.9, 1.0})
            EXPECT_EQ(placeAt(arc, u), placeAt(before, 1.0 - u)) << k.what << " at " << u;
        arc.reverse();
        for (double u : {0.0, 0.3, 1.0}) EXPECT_EQ(placeAt(arc, u), placeAt(before, u)) << k.what << " twice";
    }
}

TEST(Arc100, ReverseWithoutTransformTurnsTheFrame) {
    iges_arc_100 arc(iges_genpoint2(0, 0), iges_genpoint2(1, 0), iges_genpoint2(0, 1), 2.0, iges_xform_124Handle());
    arc.reverse();
    ASSERT_TRUE(arc.get_xform());
    // This matrix swaps x and y and negates z, with determinant 1, so it is a rotation and not a
    // mirror. It takes the new start (1, 0, -2) to (0, 1, 2), the old end.
    const double turn[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_EQ(arc.get_xform()->getElement(i, j), turn[i][j]);
        EXPECT_EQ(arc.get_xform()->getElement(i, 3), 0.0);
    }
    // In the turned frame: ZT negated, x and y swapped, the ends exchanged.
    EXPECT_EQ(arc.zt(), -2.0);
    EXPECT_EQ(arc.start(), iges_genpoint2(1, 0));
    EXPECT_EQ(arc.end(), iges_genpoint2(0, 1));
}

TEST(Arc100, PointSettersAssertAndKeepTheAngleOfThePoint) {
    // The assert log outlives a single test, so it is emptied before the count is checked.
    Gk_ErrMgr::clearAsserts();
    iges_arc_100 arc(iges_genpoint2(0, 0), iges_genpoint2(1, 0), iges_genpoint2(0, 1), 0.0, iges_xform_124Handle());
    // The z of 7 does not reach the arc, whose ZT is still 0 at the end of the test.
    arc.setEndPoint(iges_genpoint3(-1, 0, 7));
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 1);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "vandu_dat_ent.m/src/iges_arc_100");
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 263);
    EXPECT_EQ(arc.end(), iges_genpoint2(-1, 0));
    EXPECT_NEAR(arc.getEndParam(), kPi, 1e-12);
    arc.setStartPoint(iges_genpoint3(0, -1, 0));
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 249);
    EXPECT_NEAR(arc.getStartParam(), -kPi / 2, 1e-12);
    EXPECT_NEAR(arc.getEndParam(), kPi, 1e-12);  // still above the start
    EXPECT_EQ(arc.zt(), 0.0);
}

TEST(Arc100, CopiesCarryTheDataAndTheirOwnTransform) {
    const double shift[3][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_arc_100 arc(iges_genpoint2(0, 0), iges_genpoint2(1, 0), iges_genpoint2(0, 1), 4.0,
                     iges_xform_124Handle(new iges_xform_124(shift)));
    arc.set_DE(7);
    iges_curveHandle made = arc.make_copy();
    iges_arc_100Handle copy = kivoHandleCast<iges_arc_100>(arc.copy());
    // The raw pointers stay good because made and copy hold the two objects for the whole loop.
    for (iges_arc_100* a : {kivoHandleCast<iges_arc_100>(made).get(), copy.get()}) {
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->checkValidity());
        // The source was given entry number 7; a copy starts at 0, as it has no entry of its own
        // yet.
        EXPECT_EQ(a->DE_line(), 0);
        EXPECT_EQ(a->getStartPoint(), arc.getStartPoint());
        EXPECT_EQ(a->getEndParam(), arc.getEndParam());
        EXPECT_EQ(a->radius(), arc.radius());
        ASSERT_TRUE(a->get_xform());
        // Different transform objects with equal contents, so changing one arc's placement leaves
        // the other's alone.
        EXPECT_NE(a->get_xform(), arc.get_xform());
        EXPECT_EQ(a->get_xform()->getElement(0, 3), 5.0);
    }
    EXPECT_EQ(arc.entity_id(), 100);
    EXPECT_FALSE(arc.isParametric());
}

TEST(Arc100, UnreadableParameterDataIsInvalid) {
    IgesComposer c;
    ComposedEntity e;
    e.type = 100;
    e.rawRecord = true;
    // These are the values of the first angle case, which reads well, so the missing delimiter
    // alone makes the arc invalid.
    e.params = "100,0.,0.,0.,1.,0.,0.,1.";  // no record delimiter
    int de = c.addEntity(e);
    ComposedFile f(c);
    iges_arc_100 arc(de, f.scan);
    EXPECT_FALSE(arc.checkValidity());
    EXPECT_EQ(vandu_test::readFlag(f.scan, de), 0);
}

}  // namespace
