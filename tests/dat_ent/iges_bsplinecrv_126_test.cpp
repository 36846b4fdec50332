/*
 * Exercises the rational B-spline curve, entity 126, through reading, editing, copying, releasing
 * and writing. A parameter string is composed into a one-entity file, scanned, and read by the
 * curve's constructor; the tests then ask the curve for its validity, fields and arrays. Where a
 * record may be refused, the flag kept in the scan is compared along with the curve's own answer.
 * Written records are compared as text with the string they were read from. The interrupt callback
 * and the recorded asserts are shared state, so the tests that use them set or clear them around
 * their own calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "support/entity_records.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"

using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// A line from (0, 0, 0) to (1, 2, 3): K 1, M 1, planar, polynomial.
const char kLine[] = "1,1,1,0,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,1.,2.,3.,0.,1.,0.,0.,1.";

// Fixes the entity number at 126, so a test passes only the text between "126," and the closing
// semicolon.
struct Read : vandu_test::SingleEntity<iges_bsplinecrv_126> {
    explicit Read(const std::string& params) : SingleEntity(126, params) {}
};

// For K 1 and M 1 the six leading integers are followed by 4 knots, 2 weights, 6 coordinates and 2
// range values, 14 in all. The row without V1 has 13 and is refused, while a record that ends at
// V1, with no normal, is accepted.
TEST(BSpline126, ValidityOfTheRecord) {
    struct Case {
        const char* what;
        const char* params;
        bool valid;
    };
    // The last two rows are about size arithmetic. A K of 2000000000 promises far more values than
    // the three that follow, and for the largest K and M the knot count K + M + 2 is 4294967296,
    // which wraps to 0 in 32 bits.
    const Case cases[] = {
        {"line", kLine, true},
        {"K = 0", "0,1,1,0,1,0,0.,1.,1.,0.,0.,0.,0.,1.", false},
        {"M = 0", "1,0,1,0,1,0,0.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.", false},
        {"K 1, M 3: too few points", "1,3,0,0,1,0,0.,0.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.", false},
        {"K 2, M 3: accepted with 7 knots", "2,3,0,0,1,0,0.,0.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,2.,0.,0.,0.,1.",
         true},
        {"decreasing knots", "1,1,0,0,1,0,0.,1.,0.5,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.", false},
        {"no V1", "1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.", false},
        {"degenerate two-point line", "1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,1.,2.,3.,1.,2.,3.,0.,1.", false},
        {"two distinct points", "1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,1.,2.,3.,4.,5.,6.,0.,1.", true},
        {"a letter for PROP2", "1,1,0,X,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.", false},
        {"a letter for a knot", "1,1,0,0,1,0,0.,A,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.", false},
        {"record shorter than K", "2000000000,3,0,0,1,0,0.,0.,1.", false},
        {"largest K and M", "2147483647,2147483647,0,0,1,0,0.", false},
    };
    for (const Case& k : cases) {
        Read r(k.params);
        EXPECT_EQ(r.entity->checkValidity(), k.valid) << k.what;
        // The flag has to agree with the curve, 1 for an accepted record and 0 for a refused one,
        // since other code may look at the scan without the entity.
        EXPECT_EQ(vandu_test::readFlag(r.file.scan, 1), k.valid ? 1 : 0) << k.what;
    }
}

// A short line of parameter space (use flag 5) is compared at the parameter
// tolerance, not the model one: 1e-7 in the unit square is an edge of a
// face, and dropping it loses the loop's curve.
TEST(BSpline126, AShortParameterSpaceLineIsValid) {
    const std::string shortLine = "1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,0.5,0.5,0.,0.5000001,0.5,0.,0.,1.";
    // Two identical points have length 0 and fail even with use flag 5, so the flag lowers the
    // limit and does not switch the check off.
    const std::string dot = "1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,0.5,0.5,0.,0.5,0.5,0.,0.,1.";
    struct Case {
        const std::string* params;
        const char* status;
        bool valid;
    };
    // The first two rows share one string with points 1e-7 apart, so only the use flag, digits
    // five and six of the status, decides between them.
    const Case cases[] = {
        {&shortLine, "00010500", true},
        {&shortLine, "00010000", false},
        {&dot, "00010500", false},
    };
    for (const Case& k : cases) {
        IgesComposer c;
        // Composed by hand because Read takes no status.
        c.add(126, *k.params, 0, k.status);
        ComposedFile f(c);
        iges_bsplinecrv_126 curve(1, f.scan);
        EXPECT_EQ(curve.checkValidity(), k.valid) << k.status << " " << *k.params;
    }
}

TEST(BSpline126, FieldsAsRead) {
    Read r(kLine);
    ASSERT_TRUE(r.entity->checkValidity());
    // The index is the number of control points, K + 1 = 2, not K itself. Index, degree and one
    // more give the knot count: 2 + 1 + 1 = 4.
    EXPECT_EQ(r.entity->getIndex(), 2);
    EXPECT_EQ(r.entity->getDegree(), 1);
    EXPECT_EQ(r.entity->isPlanar(), 1);
    EXPECT_EQ(r.entity->isClosed(), 0);
    EXPECT_EQ(r.entity->isRational(), 1);  // PROP3 1: polynomial
    EXPECT_EQ(r.entity->isPeriodic(), 0);
    EXPECT_EQ(r.entity->getNoKnots(), 4);
    EXPECT_EQ(r.entity->getNoCtrlPts(), 2);
    EXPECT_EQ(r.entity->getStartPoint(), iges_genpoint3(0, 0, 0));
    EXPECT_EQ(r.entity->getEndPoint(), iges_genpoint3(1, 2, 3));
    EXPECT_EQ(r.entity->getStartParam(), 0.0);
    EXPECT_EQ(r.entity->getEndParam(), 1.0);
    EXPECT_EQ(r.entity->getNormal(), iges_genpoint3(0, 0, 1));
    // Valid positions are 0 and 1. Outside them the result is empty, so a caller has to test it
    // before dereferencing.
    EXPECT_FALSE(r.entity->GetControlPointAt(-1));
    EXPECT_FALSE(r.entity->GetControlPointAt(2));
    EXPECT_EQ(*r.entity->GetControlPointAt(1), iges_genpoint3(1, 2, 3));
    // The three arrays belong to the caller and are freed with delete[] below.
    double* knots = r.entity->getKnots();
    double* weights = r.entity->getWeights();
    iges_genpoint3* points = r.entity->getCtrlPoint();
    EXPECT_EQ(knots[2], 1.0);
    EXPECT_EQ(weights[1], 1.0);
    EXPECT_EQ(points[1], iges_genpoint3(1, 2, 3));
    delete[] knots;
    delete[] weights;
    delete[] points;
}

// The normal starts as (0, 0, 1) and is replaced component by component: ",0.5" sets x alone and
// gives (0.5, 0, 1). A missing parameter keeps the default, an empty one becomes 0. PROP1 is 0 in
// these records, so a normal is kept for a curve not marked planar too.
TEST(BSpline126, NormalFromWhatTheRecordHolds) {
    struct Case {
        const char* tail;  // after V1
        iges_genpoint3 normal;
    };
    const Case cases[] = {
        {"", iges_genpoint3(0, 0, 1)},
        {",0.5", iges_genpoint3(0.5, 0, 1)},
        {",0.,1.,0.", iges_genpoint3(0, 1, 0)},
        {",,,", iges_genpoint3(0, 0, 0)},  // empty parameters read as 0
    };
    for (const Case& k : cases) {
        Read r(std::string("1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.") + k.tail);
        ASSERT_TRUE(r.entity->checkValidity()) << k.tail;
        EXPECT_EQ(r.entity->getNormal(), k.normal) << k.tail;
    }
}

TEST(BSpline126, WrittenWithKAndTheNormalOnlyWhenPlanar) {
    for (int planar : {0, 1}) {
        std::string params = kLine;
        // Position 4 of the string is the digit of PROP1, the planar flag.
        params[4] = planar ? '1' : '0';
        Read r(params);
        ASSERT_TRUE(r.entity->checkValidity());
        vandu_test::RecordWriter w;
        ASSERT_EQ(w.write(*r.entity), 1);
        // The nine characters cut for a non-planar curve are ",0.,0.,1.", the normal. The text
        // still begins with K 1, so the writer has to turn the held count of 2 back into K.
        std::string want = std::string("126,") + params.substr(0, params.size() - (planar ? 0 : 9)) + ";";
        EXPECT_EQ(w.record(r.entity->DE_line()), want) << planar;
    }
}

// The same points from the old end: knots negated in reverse order, points
// and weights reversed, the range negated.
TEST(BSpline126, ReverseRunsTheCurveFromItsEnd) {
    // The range 0.5 to 2 lies inside the knots 0 to 3 and the weights differ, so a part left
    // unreversed would show. The start and end points are the first and last control points, not
    // the curve evaluated at the range ends.
    Read r("1,1,0,0,0,0,0.,0.,3.,3.,1.,2.,0.,0.,0.,1.,0.,0.,0.5,2.");
    ASSERT_TRUE(r.entity->checkValidity());
    r.entity->reverse();
    EXPECT_EQ(r.entity->getStartParam(), -2.0);
    EXPECT_EQ(r.entity->getEndParam(), -0.5);
    EXPECT_EQ(r.entity->getStartPoint(), iges_genpoint3(1, 0, 0));
    EXPECT_EQ(r.entity->getEndPoint(), iges_genpoint3(0, 0, 0));
    const std::unique_ptr<double[]> knots(r.entity->getKnots()), weights(r.entity->getWeights());
    // 0, 0, 3, 3 read backwards and negated is -3, -3, 0, 0, which is still non-decreasing. A
    // negative zero compares equal to 0.
    EXPECT_EQ(std::vector<double>(knots.get(), knots.get() + 4), (std::vector<double>{-3, -3, 0, 0}));
    EXPECT_EQ(weights[0], 2.0);
    EXPECT_EQ(weights[1], 1.0);
    r.entity->reverse();
    EXPECT_EQ(r.entity->getStartParam(), 0.5);
    EXPECT_EQ(r.entity->getEndParam(), 2.0);
    EXPECT_EQ(r.entity->getStartPoint(), iges_genpoint3(0, 0, 0));
}

TEST(BSpline126, ApplyMovesPointsTurnsTheNormalAndScalesTheOwnTranslation) {
    // Maps (x, y, z) to (10 - y, x, z) before any scale.
    const double quarter[3][4] = {{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 0}};
    const double own[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}};
    const iges_point3_array points{iges_genpoint3(1, 0, 0), iges_genpoint3(0, 1, 0), iges_genpoint3(1, 0, 0)};
    // This constructor takes the number of points, 3, and not K; with degree 1 that calls for 3 +
    // 1 + 1 = 5 knots.
    iges_bsplinecrv_126 curve(3, 1, 1, 1, 1, 0, {0, 0, 1, 2, 2}, {1, 1, 1}, points, iges_genpoint3(1, 0, 0),
                              iges_xform_124Handle(new iges_xform_124(own)));
    iges_xform_124 t(quarter);
    t.setScale(2.0);
    curve.apply(t);
    // The scale acts before the translation is added: (1, 0, 0) turns to (0, 1, 0), doubles to (0,
    // 2, 0) and lands on (10, 2, 0).
    EXPECT_EQ(curve.getStartPoint(), iges_genpoint3(10, 2, 0));
    EXPECT_EQ(curve.getEndPoint(), iges_genpoint3(10, 2, 0));
    EXPECT_EQ(*curve.GetControlPointAt(1), iges_genpoint3(8, 0, 0));
    // The normal is turned and scaled but not translated, and it is not brought back to unit
    // length.
    EXPECT_EQ(curve.getNormal(), iges_genpoint3(0, 2, 0));
    // Of the curve's own transform only the translation follows the scale, 3 to 6; its rotation
    // part stays as it was.
    EXPECT_EQ(curve.get_xform()->getElement(2, 3), 6.0);
    EXPECT_EQ(curve.get_xform()->getElement(0, 0), 1.0);
}

TEST(BSpline126, CopiesOwnTheirPoints) {
    Read r(kLine);
    // The overload taking a double sets V0 and leaves the control points alone; the one taking a
    // point asserts instead.
    r.entity->setStartPoint(0.25);
    iges_bsplinecrv_126Handle member = kivoHandleCast<iges_bsplinecrv_126>(r.entity->make_copy());
    iges_bsplinecrv_126Handle own = kivoHandleCast<iges_bsplinecrv_126>(r.entity->copy());
    for (const iges_bsplinecrv_126Handle& c : {member, own}) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->checkValidity());
        // A copy does not inherit the directory line of its source.
        EXPECT_EQ(c->DE_line(), 0);
        EXPECT_EQ(c->getStartParam(), 0.25);
        EXPECT_EQ(c->getEndParam(), 1.0);
        EXPECT_EQ(c->getNoKnots(), 4);
        EXPECT_EQ(c->getNormal(), iges_genpoint3(0, 0, 1));
        EXPECT_EQ(c->getEndPoint(), iges_genpoint3(1, 2, 3));
    }
    // Moving, reversing or changing the source leaves the copies as they were.
    iges_xform_124 doubling;
    doubling.setScale(2.0);
    r.entity->apply(doubling);
    r.entity->SetControlPointAt(0, iges_genpoint3(5, 5, 5));
    EXPECT_EQ(*r.entity->GetControlPointAt(0), iges_genpoint3(5, 5, 5));
    r.entity->reverse();
    for (const iges_bsplinecrv_126Handle& c : {member, own}) {
        EXPECT_EQ(c->getStartPoint(), iges_genpoint3(0, 0, 0));
        EXPECT_EQ(c->getEndPoint(), iges_genpoint3(1, 2, 3));
    }
    // Doubling gives (0, 0, 0) and (2, 4, 6), the first point is then replaced by (5, 5, 5), and
    // the reversal swaps the two.
    EXPECT_EQ(r.entity->getStartPoint(), iges_genpoint3(2, 4, 6));
    EXPECT_EQ(r.entity->getEndPoint(), iges_genpoint3(5, 5, 5));
}

TEST(BSpline126, UnsupportedPointSettersAssert) {
    Gk_ErrMgr::clearAsserts();
    Read r(kLine);
    r.entity->setStartPoint(iges_genpoint3(5, 5, 5));
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "vandu_dat_ent.m/src/iges_bsplinecrv_126");
    // The two setters record different numbers, 598 and 604, which shows that the second call made
    // an assert of its own.
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 598);
    r.entity->setEndPoint(iges_genpoint3(5, 5, 5));
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 604);
    EXPECT_EQ(r.entity->getStartPoint(), iges_genpoint3(0, 0, 0));

    // With no points to answer from, the start point comes back with Unset coordinates and the
    // normal as zero.
    iges_bsplinecrv_126 empty;
    EXPECT_FALSE(empty.checkValidity());
    EXPECT_EQ(empty.getStartPoint().x(), iges_genpoint::Unset);
    EXPECT_EQ(empty.getNormal(), iges_genpoint3(0, 0, 0));
    double a = 1, b = 2;
    swap_double(&a, &b);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 1.0);
}

int interrupted() { return 1; }

TEST(BSpline126, InterruptStopsTheReading) {
    IgesComposer c;
    c.add(126, kLine);
    ComposedFile f(c);
    // Set after the file is composed and scanned and taken off right after the constructor, so
    // only the curve's own reading is interrupted.
    iges_set_callback_function(interrupted);
    iges_bsplinecrv_126 curve(1, f.scan);
    iges_set_callback_function(nullptr);
    EXPECT_FALSE(curve.checkValidity());
    EXPECT_EQ(curve.getNoCtrlPts(), 0);
    EXPECT_EQ(vandu_test::readFlag(f.scan, 1), 0);
}

// A released curve holds no knot, weight or point (every accessor answers
// empty, nothing is read past the data), keeps its count, degree and range,
// and fails a write with a line on the sink; its copies are released too.
TEST(BSpline126, AReleasedCurveHoldsNoArraysAndIsNotWritten) {
    Read r("1,1,0,0,0,0,0.,0.,3.,3.,1.,2.,0.,0.,0.,1.,0.,0.,0.5,2.");
    ASSERT_TRUE(r.entity->checkValidity());
    iges_bsplinecrv_126& curve = *r.entity;
    curve.release_geometry();
    EXPECT_TRUE(curve.data_released());
    EXPECT_EQ(curve.getNoKnots(), 0);
    EXPECT_EQ(curve.getNoWeights(), 0);
    EXPECT_EQ(curve.getNoCtrlPts(), 0);
    EXPECT_EQ(curve.getIndex(), 2);
    EXPECT_EQ(curve.getDegree(), 1);
    EXPECT_EQ(curve.getStartParam(), 0.5);
    EXPECT_EQ(curve.getEndParam(), 2.0);
    EXPECT_FALSE(curve.GetControlPointAt(0).has_value());
    EXPECT_EQ(curve.getStartPoint(), iges_genpoint3());
    std::unique_ptr<double[]> knots(curve.getKnots()), weights(curve.getWeights());
    std::unique_ptr<iges_genpoint3[]> points(curve.getCtrlPoint());
    // With no arrays left to turn, reversing still negates and swaps the range, 0.5 to 2 becoming
    // -2 to -0.5.
    curve.reverse();
    EXPECT_EQ(curve.getStartParam(), -2.0);
    EXPECT_TRUE(kivoHandleCast<iges_bsplinecrv_126>(curve.copy())->data_released());

    vandu_test::expectReleasedWriteFails(curve, 126);
}

}  // namespace
