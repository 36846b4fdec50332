/*
 * Runs iges_parsplcrv_112 from parameter text to entity and back to a written record, all in
 * memory. A record gives each segment's coefficients in powers of t minus the segment's first
 * break; the entity holds them for a local parameter from 0 to 1, so the power j coefficient is
 * multiplied by the segment length to the j on reading and divided by it on writing. Most tests
 * compose the text with spline, read it through Read and compare either the held values or,
 * through RecordWriter and written, the numbers that come out. The rest cover copies, transforms,
 * bad counts, zero-length segments and an interrupted reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "support/entity_records.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_ent/iges_parsplcrv_112.h"

using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// The parameter text of a 112: type, continuity, dimension, N, the break
// points and 12 coefficients per segment (AX BX CX DX AY ... DZ).
std::string spline(int ctype, int h, int n, const std::vector<double>& breaks, const std::vector<double>& coefs) {
    // The count n is written as given and not compared with the two lists, which lets the count
    // test build a record that is one coefficient short. to_string keeps six decimals, so test
    // values need to fit in that.
    std::string text = std::to_string(ctype) + "," + std::to_string(h) + ",3," + std::to_string(n);
    for (double v : breaks) text += "," + std::to_string(v);
    for (double v : coefs) text += "," + std::to_string(v);
    return text;
}

std::vector<double> written(const vandu_test::RecordWriter& w, int DE) {
    std::vector<double> values;
    // Index 0 is the entity type 112, then come spline type, continuity, dimension and N, so the
    // breaks start at index 5 and the coefficients at 5 + N + 1.
    for (const std::string& p : w.parameters(DE)) values.push_back(std::atof(p.c_str()));
    return values;
}

struct Read : vandu_test::SingleEntity<iges_parsplcrv_112> {
    // The one entity of the file, so its record is DE 1.
    explicit Read(const std::string& params) : SingleEntity(112, params) {}
};

TEST(ParSpline112, CoefficientsAreRescaledToTheSegmentAndBackOnWriting) {
    struct Case {
        const char* what;
        int ctype, n;
        std::vector<double> breaks, coefs;
        int order;
        std::vector<double> kept;  // the local coefficients held
    };
    // Over length 2 the slope 3 becomes 6. Over length 0.5 the terms 2 and 4 become 2 x 0.5 = 1
    // and 4 x 0.25 = 1. In the cubic's second segment 1, 1, 1 become 2, 4, 8, and the y cube term
    // 2 becomes 16. Terms above the spline type's degree, such as the 9s and the 7, are dropped.
    const Case cases[] = {
        {"linear over 2", 1, 1, {0, 2}, {1, 3, 9, 9, 0, 1, 0, 0, 5, 0, 0, 0}, 2,
         {1, 6, 0, 0, 0, 2, 0, 0, 5, 0, 0, 0}},
        {"quadratic over 0.5", 2, 1, {1, 1.5}, {0, 2, 4, 7, 1, 1, 1, 1, 0, 0, 8, 0}, 3,
         {0, 1, 1, 0, 1, 0.5, 0.25, 0, 0, 0, 2, 0}},
        {"cubic, second segment of length 2", 3, 2, {0, 1, 3},
         {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 1, 1, 0, 0, 0, 2, 0, 0, 0, 0}, 4,
         {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3, 2, 4, 8, 0, 0, 0, 16, 0, 0, 0, 0}},
        {"Wilson-Fowler as cubic", 6, 1, {0, 1}, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}, 4,
         {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        Read r(spline(k.ctype, 1, k.n, k.breaks, k.coefs));
        ASSERT_TRUE(r.entity->checkValidity()) << k.what;
        EXPECT_EQ(r.entity->getNoOfSegments(), k.n);
        EXPECT_EQ(r.entity->max_order(), k.order) << k.what;
        EXPECT_EQ(r.entity->getContinuity(), 1);
        EXPECT_EQ(r.entity->getDimension(), 3);
        // Twelve slots per segment whatever the order, so the index of a coefficient does not
        // depend on the spline type.
        ASSERT_EQ(r.entity->getCoefficients().Count(), 12 * k.n);
        for (int i = 0; i < 12 * k.n; ++i) EXPECT_DOUBLE_EQ(r.entity->getCoefficients()[i], k.kept[i]) << k.what << i;

        vandu_test::RecordWriter w;
        ASSERT_EQ(w.write(*r.entity), 1) << k.what;
        std::vector<double> values = written(w, r.entity->DE_line());
        // Type 6 is held as a plain cubic and goes out as type 3; the other types keep their
        // number.
        std::vector<double> want = {112, k.ctype == 6 ? 3.0 : k.ctype, 1, 3, static_cast<double>(k.n)};
        want.insert(want.end(), k.breaks.begin(), k.breaks.end());
        // Slots beyond the segment's order are written as 0.
        for (int s = 0; s < k.n; ++s)
            for (int c = 0; c < 3; ++c)
                for (int j = 0; j < 4; ++j) want.push_back(j < k.order ? k.coefs[12 * s + 4 * c + j] : 0.0);
        EXPECT_EQ(values, want) << k.what;
    }
}

TEST(ParSpline112, ContinuityIsWrittenAsRead) {
    for (int h : {0, 1, 2}) {
        Read r(spline(3, h, 1, {0, 1}, std::vector<double>(12, 1.0)));
        vandu_test::RecordWriter w;
        ASSERT_EQ(w.write(*r.entity), 1);
        EXPECT_EQ(w.parameters(r.entity->DE_line())[2], std::to_string(h));
    }
}

TEST(ParSpline112, SegmentIndexAndLocalParameter) {
    Read r(spline(3, 1, 2, {0, 1, 2}, std::vector<double>(24, 0.0)));
    ASSERT_TRUE(r.entity->checkValidity());
    struct Case {
        double t;
        int segment;
        double local;
    };
    // An inner break belongs to the segment that starts there, the last break to the last segment.
    // A value just past the end, 2.0000005, is taken as the end, while 2.1 is outside and falls
    // back to segment 0 with local 0.
    const Case cases[] = {
        {-1.0, 0, 0.0}, {0.5, 0, 0.5}, {1.0, 1, 0.0}, {1.5, 1, 0.5}, {2.0, 1, 1.0}, {2.0000005, 1, 1.0}, {2.1, 0, 0.0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(r.entity->segment_index(k.t), k.segment) << k.t;
        // With -1 as the segment, local_param looks the segment up itself.
        EXPECT_DOUBLE_EQ(r.entity->local_param(k.t, -1), k.local) << k.t;
    }
    EXPECT_DOUBLE_EQ(r.entity->local_param(0.25, 1), -0.75);  // the segment given is not checked
    EXPECT_EQ(r.entity->local_param(0.25, 5), 0.0);           // but never read outside
    EXPECT_EQ(r.entity->getStartParam(), 0.0);
    EXPECT_EQ(r.entity->getEndParam(), 2.0);
}

TEST(ParSpline112, EndPointsAreEvaluatedFromTheSegments) {
    // x = 1 + t over [0, 1]; then x = 2 + 2 d, y = d^2 over [1, 3].
    Read r(spline(3, 1, 2, {0, 1, 3}, {1, 1, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 2, 2, 0, 0, 0, 0, 1, 0, 7, 0, 0, 0}));
    ASSERT_TRUE(r.entity->checkValidity());
    EXPECT_EQ(r.entity->getStartPoint(), iges_genpoint3(1, 0, 7));
    // The second segment has length 2, so at its end d = 2: x = 2 + 2 x 2 = 6 and y = 2 x 2 = 4.
    EXPECT_EQ(r.entity->getEndPoint(), iges_genpoint3(6, 4, 7));
    // Segment 1, coordinate x, local parameter 0.5. The held slope is 2 x 2 = 4, so x = 2 + 4 x
    // 0.5 = 4.
    EXPECT_DOUBLE_EQ(r.entity->evaluate(1, 0, 0.5), 4.0);
    EXPECT_FALSE(r.entity->isParametric());
}

TEST(ParSpline112, CopiesAreRealAndOwnTheirArrays) {
    IgesComposer c;
    c.add(124, "1.,0.,0.,5.,0.,1.,0.,0.,0.,0.,1.,0.");
    vandu_test::ComposedEntity e;
    e.type = 112;
    e.params = spline(1, 0, 1, {0, 2}, {1, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    e.transform = 1;
    e.color = 3;
    int de = c.addEntity(e);
    ComposedFile f(c);
    iges_parsplcrv_112Handle curve(new iges_parsplcrv_112(de, f.scan));
    ASSERT_TRUE(curve->checkValidity());
    iges_curveHandle made = curve->make_copy();
    iges_entityHandle copied = curve->copy();
    // Raw pointers are enough in the loop because made and copied keep both objects alive through
    // it.
    for (iges_parsplcrv_112* copy : {kivoHandleCast<iges_parsplcrv_112>(made).get(),
                                     kivoHandleCast<iges_parsplcrv_112>(copied).get()}) {
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->checkValidity());
        EXPECT_EQ(copy->DE_line(), 0);
        EXPECT_EQ(copy->getEndPoint(), curve->getEndPoint());
        EXPECT_EQ(copy->getContinuity(), curve->getContinuity());
        EXPECT_EQ(copy->getCoefficients(), curve->getCoefficients());
        // Equal contents at different addresses: a copy that shared the array would change along
        // with the original.
        EXPECT_NE(&copy->getCoefficients(), &curve->getCoefficients());
        ASSERT_TRUE(copy->get_xform());
        EXPECT_NE(copy->get_xform(), curve->get_xform());
        EXPECT_FALSE(copy->get_colorEnt());
    }
}

TEST(ParSpline112, ApplyTakesOrComposesTheTransform) {
    Read r(spline(3, 1, 1, {0, 1}, std::vector<double>(12, 1.0)));
    const double shift[3][4] = {{1, 0, 0, 2}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 t(shift);
    t.setScale(3.0);
    // Without a transform of its own the curve takes this one, scale included. The second apply
    // composes the two, so the scale becomes 3 x 3 = 9, and the coefficients stay as read.
    r.entity->apply(t);
    ASSERT_TRUE(r.entity->get_xform());
    EXPECT_EQ(r.entity->get_xform()->getScale(), 3.0);
    r.entity->apply(t);
    EXPECT_EQ(r.entity->get_xform()->getScale(), 9.0);
    EXPECT_EQ(r.entity->get_xform()->getElement(0, 3), 8.0);  // 2 x 3 + 2
    ASSERT_GE(r.entity->getCoefficients().Count(), 1);
    EXPECT_EQ(r.entity->getCoefficients()[0], 1.0);
}

TEST(ParSpline112, CountsAndEmptySplines) {
    struct Case {
        const char* what;
        std::string params;
        bool valid;
        int segments;
    };
    // After N a record needs N + 1 breaks and 12 N coefficients, 14 values for N = 1. For the
    // largest count N + 1 no longer fits in an int, so it has to be refused without that sum being
    // formed as one. No segments, with a single break, is a valid spline.
    const Case cases[] = {
        {"no segment", "3,1,3,0,5.", true, 0},
        {"negative count", "3,1,3,-1,0.,1.", false, 0},
        {"record shorter than N", "3,1,3,1000000,0.,1.,1.,2.,3.", false, 0},
        {"largest count", "3,1,3,2147483647,0.,1.", false, 0},
        {"one coefficient short", spline(3, 1, 1, {0, 1}, std::vector<double>(11, 1.0)), false, 0},
        {"exact", spline(3, 1, 1, {0, 1}, std::vector<double>(12, 1.0)), true, 1},
    };
    for (const Case& k : cases) {
        Read r(k.params);
        EXPECT_EQ(r.entity->checkValidity(), k.valid) << k.what;
        EXPECT_EQ(r.entity->getNoOfSegments(), k.segments) << k.what;
        EXPECT_EQ(vandu_test::readFlag(r.file.scan, 1), k.valid ? 1 : 0) << k.what;
    }
    Read empty("3,1,3,0,5.");
    EXPECT_TRUE(empty.entity->isParametric());
    // The single break serves as both ends of the range, but with no segment there is nothing to
    // evaluate and the start point stays unset.
    EXPECT_EQ(empty.entity->getStartParam(), 5.0);
    EXPECT_EQ(empty.entity->getEndParam(), 5.0);
    EXPECT_EQ(empty.entity->getStartPoint().x(), iges_genpoint::Unset);
    EXPECT_EQ(empty.entity->max_order(), 0);
    EXPECT_EQ(empty.entity->segment_index(5.0), 0);
    EXPECT_EQ(empty.entity->local_param(5.0, -1), 0.0);
    vandu_test::RecordWriter w;
    EXPECT_EQ(w.write(*empty.entity), 0);  // no segment gives no spline type
    EXPECT_TRUE(w.pd.lines().empty());
}

TEST(ParSpline112, ZeroLengthSegmentIsWrittenWithoutInfOrNaN) {
    // The assert count is global, so it is cleared for the check below to see only this test's
    // writes.
    Gk_ErrMgr::clearAsserts();
    // The first segment runs from 0 to 0. Reading multiplies its higher terms by 0, and dividing
    // by that length again on writing would give 0 / 0.
    Read r(spline(3, 1, 2, {0, 0, 1}, std::vector<double>(24, 2.0)));
    ASSERT_TRUE(r.entity->checkValidity());
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*r.entity), 1);
    const std::string record = w.record(r.entity->DE_line());
    EXPECT_EQ(record.find("nan"), std::string::npos);
    EXPECT_EQ(record.find("inf"), std::string::npos);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);  // no non-finite real reached the writer
    std::vector<double> values = written(w, r.entity->DE_line());
    // The type number, four header values, three breaks and 24 coefficients. The first segment
    // therefore starts at index 8 and the second at 8 + 12 = 20.
    ASSERT_EQ(values.size(), 1u + 4 + 3 + 24);
    EXPECT_EQ(values[8], 2.0);  // the constant term stays
    EXPECT_EQ(values[9], 0.0);  // the higher ones were lost on reading
    EXPECT_EQ(values[20], 2.0);  // the second segment as read
    EXPECT_EQ(values[21], 2.0);
}

// A nonzero result asks the reader to stop.
int interrupted() { return 1; }

TEST(ParSpline112, InterruptStopsTheReading) {
    IgesComposer c;
    c.add(112, spline(3, 1, 1, {0, 1}, std::vector<double>(12, 1.0)));
    ComposedFile f(c);
    // Set after the file is scanned, so it meets only the entity's own reading. It is global and
    // has to be cleared before the checks, or later reads in the same process would stop too.
    iges_set_callback_function(interrupted);
    iges_parsplcrv_112 curve(1, f.scan);
    iges_set_callback_function(nullptr);
    EXPECT_FALSE(curve.checkValidity());
    EXPECT_EQ(curve.getNoOfSegments(), 0);
    // A stopped reading leaves the record marked as not read.
    EXPECT_EQ(vandu_test::readFlag(f.scan, 1), 0);
}

}  // namespace
