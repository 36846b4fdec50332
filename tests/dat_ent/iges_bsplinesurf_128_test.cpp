// The rational B-spline surface 128: sizes bounded by the record, the second
// reading with line ends as delimiters, the net in stored and file order,
// the range put in order, clamped and widened, repaired weights, apply,
// copies and the writer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "support/entity_records.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_bsplinesurf_128.h"

using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// The comma is added once the text holds something, so the first value must not be empty: an empty
// string followed by "5" would give "5" with no comma.
std::string join(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& v : values) text += (text.empty() ? "" : ",") + v;
    return text;
}

// Six decimals are written and the trailing zeros cut back to the period: 0.5 gives "0.5", 1 gives
// "1." and 0 gives "0.". The period has to stay, because the tests compare whole records with the
// writer's output. Digits past the sixth decimal are lost.
std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    return s;
}

// The parameters of a 128 record, file order throughout.
struct Net {
    // The defaults describe a net of K1 + 1 = 2 by K2 + 1 = 3 points, hence 6 weights, with K + M
    // + 2 knots each way, 4 in u and 5 in v. Nothing adjusts the vectors when a count or degree is
    // changed, which is how the tests compose records whose sizes disagree with their data.
    int k1 = 1, k2 = 2, m1 = 1, m2 = 1;
    // Counted from zero: props[2] is PROP3, where 0 means rational, and props[3] is PROP4,
    // periodic in u.
    int props[5] = {0, 0, 0, 0, 0};
    std::vector<double> knotsU{0, 0, 1, 1};
    std::vector<double> knotsV{0, 0, 0.5, 1, 1};
    std::vector<double> weights{1, 2, 3, 4, 5, 6};
    double range[4] = {0, 1, 0, 1};  // U(0), U(1), V(0), V(1)
    std::string extra;

    // Point k of the file: (k mod nU, k / nU, k).
    std::string text() const {
        std::vector<std::string> p{std::to_string(k1), std::to_string(k2), std::to_string(m1), std::to_string(m2)};
        for (int v : props) p.push_back(std::to_string(v));
        for (double v : knotsU) p.push_back(num(v));
        for (double v : knotsV) p.push_back(num(v));
        for (double v : weights) p.push_back(num(v));
        // Keeps the divisor below at 1 or more when a test sets k1 to -1.
        const int nU = k1 >= 0 ? k1 + 1 : 1;
        // One point goes out per weight, so removing a weight removes its point too. Point 5 of
        // the default net is (1, 2, 5) and has weight 6.
        for (size_t k = 0; k < weights.size(); ++k)
            for (double v : {double(k % nU), double(k / nU), double(k)}) p.push_back(num(v));
        for (double v : range) p.push_back(num(v));
        std::string t = join(p);
        return extra.empty() ? t : t + "," + extra;
    }
};


struct Read {
    explicit Read(const Net& net) {
        IgesComposer c;
        c.add(128, net.text());
        file.reset(new ComposedFile(c));
        surface = iges_bsplinesurf_128Handle(new iges_bsplinesurf_128(1, file->scan));
    }
    // Declared before the surface, so it is destroyed after it, and the scan stays available for
    // reading the flag.
    std::unique_ptr<ComposedFile> file;
    iges_bsplinesurf_128Handle surface;
};

TEST(BSplineSurface128, TheNetIsHeldWithVFastestAndWrittenInFileOrder) {
    Net net;
    Read r(net);
    const iges_bsplinesurf_128& s = *r.surface;
    ASSERT_TRUE(s.checkValidity());
    EXPECT_EQ(vandu_test::readFlag(r.file->scan, 1), 1);
    EXPECT_EQ(s.nU, 2);
    EXPECT_EQ(s.nV, 3);
    EXPECT_EQ(s.M1, 1);
    EXPECT_EQ(s.M2, 1);
    EXPECT_EQ(s.knotsU.Count(), 4);
    EXPECT_EQ(s.knotsV.Count(), 5);
    // File indices 0 to 5 land at 0, 3, 1, 4, 2, 5.
    const int stored[6] = {0, 3, 1, 4, 2, 5};
    // With u running over 2 and v over 3, file index k is stored at (k % 2) * 3 + k / 2. For k = 3
    // that is 1 * 3 + 1 = 4.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(tr_index(2, 3, k), stored[k]);
        EXPECT_EQ(s.weights[stored[k]], k + 1.0);
        EXPECT_EQ(s.controlPoints[stored[k]], iges_genpoint3(k % 2, k / 2, k));
    }
    iges_genpoint3* points = s.getCtrlPoint();
    double* weights = s.getWeights();
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            // The same mapping from the other side: stored place i * 3 + j came from file index i
            // + 2 * j, and the weight is that index plus 1.
            EXPECT_EQ(points[i * 3 + j], iges_genpoint3(i, j, i + 2 * j));
            EXPECT_EQ(weights[i * 3 + j], i + 2 * j + 1.0);
        }
    delete[] points;
    delete[] weights;
    double* ku = s.getKnotsU();
    EXPECT_EQ(ku[2], 1.0);
    delete[] ku;

    vandu_test::RecordWriter writer;
    ASSERT_EQ(writer.write(*r.surface), 1);
    // The texts match only if the writer turns weights and points back from stored to file order.
    EXPECT_EQ(writer.record(r.surface->DE_line()), "128," + net.text() + ";");
}

TEST(BSplineSurface128, NumbersRunningAcrossLineEndsReadOnTheSecondAttempt) {
    Net net;
    IgesComposer c;
    c.add(128, net.text());
    std::vector<std::string> lines = c.lines();
    // Drop the delimiter at the end of the first Parameter Data line: its
    // last number then runs into the first of the next line.
    bool cut = false;
    for (std::string& line : lines) {
        // In the fixed 80-column format the section letter stands in column 73, index 72, and only
        // the first parameter line is changed.
        if (line[72] != 'P' || cut) continue;
        // Parameter data fills columns 1 to 64, so the search goes back from index 63 and does not
        // meet the directory pointer behind it. Overwriting the comma with a blank keeps the
        // columns in place.
        const size_t last = line.find_last_not_of(' ', 63);
        ASSERT_EQ(line[last], ',');
        line[last] = ' ';
        cut = true;
    }
    vandu_test::ScannedFile f(IgesComposer::join(lines));
    ASSERT_EQ(f.check(), 1);
    iges_bsplinesurf_128 s(1, *f);
    ASSERT_TRUE(s.checkValidity());
    vandu_test::RecordWriter w;
    // Writing the surface out again shows that the second reading recovered every value, not just
    // a plausible count.
    ASSERT_EQ(w.write(s), 1);
    EXPECT_EQ(w.record(s.DE_line()), "128," + net.text() + ";");
}

TEST(BSplineSurface128, TheParameterCountBoundsTheSizes) {
    Net exact;
    Net extra;
    extra.extra = "0,0";  // property pointers after the range
    Net tooFew;
    // The matching point goes as well, so the record has 42 parameters where the sizes call for 9
    // + 4 + 5 + 6 + 18 + 4 = 46.
    tooFew.weights.pop_back();  // one weight short, so everything after shifts
    Net huge;
    // Each direction has 2147483647 points, and adding 1 to k1 in text() still fits an int. Four
    // values for each point of such a net come to just under 2^64, past the signed 64-bit range.
    huge.k1 = 2147483646;
    huge.k2 = 2147483646;
    Net wide;
    // 65536 by 65536 points is 2^32, which wraps to 0 in 32 bits. The u knot count, 65535 +
    // 2147483647 + 2, is past the int range as well.
    wide.k1 = 65535;
    wide.k2 = 65535;
    wide.m1 = 2147483647;
    struct Case {
        const char* name;
        Net net;
        bool valid;
    } cases[] = {
        {"exact count", exact, true},
        {"extra trailing parameters", extra, true},
        {"too few on both attempts", tooFew, false},
        {"counts whose product passes 64 bits", huge, false},
        {"a degree that passes 32 bits in the sum", wide, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Read r(k.net);
        EXPECT_EQ(r.surface->checkValidity(), k.valid);
        EXPECT_EQ(vandu_test::readFlag(r.file->scan, 1), k.valid ? 1 : 0);
    }
}

TEST(BSplineSurface128, CountsAndDegreesBelowOneAndDegenerateKnots) {
    struct Case {
        const char* name;
        int k1, k2, m1, m2;
        bool degenerateU, degenerateV;
        bool valid;
    } cases[] = {
        {"K1 -1", -1, 2, 1, 1, false, false, false},
        {"K2 -1", 1, -1, 1, 1, false, false, false},
        {"M1 0", 1, 2, 0, 1, false, false, false},
        {"M2 0", 1, 2, 1, 0, false, false, false},
        {"both knot vectors degenerate", 1, 2, 1, 1, true, true, false},
        {"only the u knots degenerate", 1, 2, 1, 1, true, false, true},
        {"only the v knots degenerate", 1, 2, 1, 1, false, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Net net;
        net.k1 = k.k1;
        net.k2 = k.k2;
        net.m1 = k.m1;
        net.m2 = k.m2;
        // A knot vector is degenerate when its knots are all equal. The surface is refused only
        // when this holds in both directions.
        if (k.degenerateU) net.knotsU.assign(net.knotsU.size(), 0.5);
        if (k.degenerateV) net.knotsV.assign(net.knotsV.size(), 0.5);
        Read r(net);
        EXPECT_EQ(r.surface->checkValidity(), k.valid);
    }
    // An empty vector does not count as degenerate, and its null pointer must not be read; a
    // single knot does count.
    EXPECT_EQ(areKnotsDegen(0, nullptr), 0);
    const double one[1] = {2.0};
    EXPECT_EQ(areKnotsDegen(1, one), 1);
}

// With knots from 0 to 1 a reversed range is swapped and a range beyond the knots is cut back to
// them. A periodic direction keeps its range as read, and a reversed one records an assert. An
// empty range keeps its start and takes the last knot as its end, so 0.5 to 0.5 becomes 0.5 to 1.
TEST(BSplineSurface128, TheRangeIsOrderedClampedAndWidened) {
    struct Case {
        const char* name;
        double range[4];
        int periodicU;
        double want[4];  // U0, U1, V0, V1 after reading
        long asserts;
    } cases[] = {
        {"reversed in u", {1, 0, 0, 1}, 0, {0, 1, 0, 1}, 0},
        {"reversed in u, periodic", {1, 0, 0, 1}, 1, {1, 0, 0, 1}, 1},
        {"beyond the knots", {-1, 2, 0.25, 3}, 0, {0, 1, 0.25, 1}, 0},
        {"beyond the knots, periodic in u", {-1, 2, 0, 1}, 1, {-1, 2, 0, 1}, 0},
        {"an empty range", {0.5, 0.5, 0, 1}, 0, {0.5, 1, 0, 1}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Cleared for each row, because the count is compared per row.
        Gk_ErrMgr::clearAsserts();
        Net net;
        for (int i = 0; i < 4; ++i) net.range[i] = k.range[i];
        net.props[3] = k.periodicU;
        Read r(net);
        ASSERT_TRUE(r.surface->checkValidity());
        double u0, u1, v0, v1;
        r.surface->getBounds(&u0, &u1, &v0, &v1);
        EXPECT_EQ(u0, k.want[0]);
        EXPECT_EQ(u1, k.want[1]);
        EXPECT_EQ(v0, k.want[2]);
        EXPECT_EQ(v1, k.want[3]);
        EXPECT_EQ(r.surface->U0, k.want[0]);
        EXPECT_EQ(r.surface->V0, k.want[2]);
        EXPECT_EQ(Gk_ErrMgr::assertCount(), k.asserts);
        if (k.asserts) {
            EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 259);
        }
    }
}

TEST(BSplineSurface128, WeightsOfZeroOrBelowAreRepaired) {
    Net net;
    net.weights = {0, -2, 1e-12, 0.5, 1, 2};
    net.props[2] = 0;  // rational: the weights are used
    Read r(net);
    ASSERT_TRUE(r.surface->checkValidity());
    const double want[6] = {1, 1, 1, 0.5, 1, 2};
    // The expected values are in file order, so they are looked up through tr_index.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r.surface->weights[tr_index(2, 3, k)], want[k]) << k;

    KIVODynamicArray<double> knotsU{0, 0, 1, 1}, knotsV{0, 0, 1, 1}, weights{0, 1, 1, -1};
    iges_point3_array points;
    for (int i = 0; i < 4; ++i) points.Add(i, 0, 0);
    // Building from values repairs weights as reading does: the 0 and the -1 at the corners both
    // become 1. The first two arguments are point counts, not K1 and K2.
    iges_bsplinesurf_128 made(2, 2, 1, 1, 0, 0, 0, 0, 0, knotsU, knotsV, weights, points, iges_xform_124Handle());
    EXPECT_TRUE(made.checkValidity());
    EXPECT_EQ(made.weights[0], 1.0);
    EXPECT_EQ(made.weights[3], 1.0);
}

TEST(BSplineSurface128, FromValuesValidOnlyWhenTheNetIsComplete) {
    KIVODynamicArray<double> knots{0, 0, 1, 1}, weights{1, 1, 1, 1};
    iges_point3_array points;
    for (int i = 0; i < 4; ++i) points.Add(i, 1, 0);
    iges_bsplinesurf_128Handle made(
        new iges_bsplinesurf_128(2, 2, 1, 1, 0, 0, 1, 0, 0, knots, knots, weights, points, iges_xform_124Handle()));
    EXPECT_TRUE(made->checkValidity());
    EXPECT_EQ(made->DE_line(), 0);
    iges_point3_array short3(points);
    // Three points for a 2 by 2 net leave it incomplete, so the surface is invalid and its write
    // returns 0.
    short3.SetCount(3);
    iges_bsplinesurf_128 missing(2, 2, 1, 1, 0, 0, 1, 0, 0, knots, knots, weights, short3, iges_xform_124Handle());
    EXPECT_FALSE(missing.checkValidity());
    vandu_test::RecordWriter w;
    EXPECT_EQ(w.write(missing), 0);
    // Fields changed after construction cannot make the writer read past
    // the arrays.
    made->nU = 5;
    // Five by two would need 10 points while the arrays hold 4.
    EXPECT_EQ(w.write(*made), 0);
}

TEST(BSplineSurface128, InterruptedReadsNothing) {
    IgesComposer c;
    c.add(128, Net{}.text());
    ComposedFile f(c);
    // Installed once the file is composed and scanned, so the surface's constructor is what meets
    // the interrupt.
    iges_set_callback_function([] { return 1; });
    iges_bsplinesurf_128 s(1, f.scan);
    EXPECT_FALSE(s.checkValidity());
    EXPECT_EQ(s.nU, 0);
    EXPECT_TRUE(s.controlPoints.IsEmpty());
    EXPECT_EQ(vandu_test::readFlag(f.scan, 1), 0);
}

TEST(BSplineSurface128, ApplyMovesEachPointOnceAndCopiesOwnTheirPoints) {
    Read r(Net{});
    iges_bsplinesurf_128& s = *r.surface;
    const double rows[3][4] = {{1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 shift(rows);
    s.apply(shift);
    EXPECT_EQ(s.controlPoints[0], iges_genpoint3(1, 0, 0));
    // Stored place 1 is file point 2, (0, 1, 2), moved by 1 in x.
    EXPECT_EQ(s.controlPoints[1], iges_genpoint3(1, 1, 2));
    EXPECT_EQ(s.controlPoints[2], iges_genpoint3(1, 2, 4));

    // Given after the shift, so its translation is still 1 when the copy is made.
    s.setTransform(iges_xform_124Handle(new iges_xform_124(rows)));
    iges_bsplinesurf_128Handle copied = kivoHandleCast<iges_bsplinesurf_128>(s.copy());
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->checkValidity());
    EXPECT_EQ(copied->DE_line(), 0);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(copied->controlPoints[k], s.controlPoints[k]) << k;
    ASSERT_TRUE(copied->get_xform());
    // The transforms have to be separate objects, or scaling the copy below would change the
    // source's transform too.
    EXPECT_NE(copied->get_xform(), s.get_xform());
    iges_xform_124 doubling;
    doubling.setScale(2.0);
    copied->apply(doubling);
    // The copy moved alone, its own transform with it.
    EXPECT_EQ(copied->controlPoints[2], iges_genpoint3(2, 4, 8));
    EXPECT_EQ(s.controlPoints[2], iges_genpoint3(1, 2, 4));
    EXPECT_EQ(copied->get_xform()->getElement(0, 3), 2.0);
    EXPECT_EQ(s.get_xform()->getElement(0, 3), 1.0);
    EXPECT_EQ(copied->knotsV[2], 0.5);

    // Within one pass each surface moves once however often it is reached,
    // the surface and its copy each once.
    {
        // The calls to apply are not handed the pass; it takes effect for as long as the object
        // lives, and the enclosing block ends it before the checks. Without it the second s.apply
        // would take (2, 4, 8) on to (4, 8, 16).
        iges_apply_pass pass(doubling);
        s.apply(doubling);
        copied->apply(doubling);
        s.apply(doubling);
    }
    EXPECT_EQ(s.controlPoints[2], iges_genpoint3(2, 4, 8));
    EXPECT_EQ(copied->controlPoints[2], iges_genpoint3(4, 8, 16));
}

TEST(BSplineSurface128, WeightsOfOneTakeNoRoomAndReadAsOne) {
    iges_weight_array w;
    w.SetCount(3);
    ASSERT_EQ(w.Count(), 3);
    // Setting a weight to 1 changes nothing that can be read back.
    w.set(1, 1.0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w[i], 1.0) << i;
    // One weight that is not 1 makes every weight held.
    w.set(1, 0.5);
    EXPECT_EQ(w[0], 1.0);
    EXPECT_EQ(w[1], 0.5);
    EXPECT_EQ(w[2], 1.0);
    // The added place reads as 1, and the weight already set to 0.5 survives the growth.
    w.SetCount(4);
    EXPECT_EQ(w[3], 1.0);
    EXPECT_EQ(w[1], 0.5);
    // Assigning a plain array replaces both count and contents; the 0.5 held before must not show
    // through.
    w = KIVODynamicArray<double>{1, 1};
    ASSERT_EQ(w.Count(), 2);
    EXPECT_EQ(w[1], 1.0);
    w = KIVODynamicArray<double>{2, 1};
    EXPECT_EQ(w[0], 2.0);
    EXPECT_EQ(w[1], 1.0);
    w.Clear();
    EXPECT_TRUE(w.IsEmpty());

    // A polynomial net read and written gives its weights back as the file has them.
    Net net;
    net.weights.assign(6, 1.0);
    Read r(net);
    ASSERT_TRUE(r.surface->checkValidity());
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r.surface->weights[k], 1.0) << k;
    vandu_test::RecordWriter writer;
    ASSERT_EQ(writer.write(*r.surface), 1);
    EXPECT_EQ(writer.record(r.surface->DE_line()), "128," + net.text() + ";");
}

// A released surface holds no knot, weight or point; its sizes, degrees,
// flags and range stay; the copies and accessors answer empty arrays, and a
// write fails with a line on the sink.
TEST(BSplineSurface128, AReleasedSurfaceHoldsNoArraysAndIsNotWritten) {
    Net net;
    Read r(net);
    ASSERT_TRUE(r.surface->checkValidity());
    iges_bsplinesurf_128& s = *r.surface;
    s.release_geometry();
    EXPECT_TRUE(s.data_released());
    EXPECT_EQ(s.knotsU.Count(), 0);
    EXPECT_EQ(s.knotsV.Count(), 0);
    EXPECT_EQ(s.weights.Count(), 0);
    EXPECT_EQ(s.controlPoints.Count(), 0);
    EXPECT_EQ(s.nU, 2);
    EXPECT_EQ(s.nV, 3);
    EXPECT_EQ(s.M1, 1);
    // Started at 0 so that the 1.0 checked below can only have come from getBounds.
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    s.getBounds(&u0, &u1, &v0, &v1);
    EXPECT_EQ(u1, 1.0);
    // The accessors pass ownership to the caller here too, and unique_ptr frees the results even
    // when they are empty or null.
    std::unique_ptr<double[]> knots(s.getKnotsU()), weights(s.getWeights());
    std::unique_ptr<iges_genpoint3[]> points(s.getCtrlPoint());
    EXPECT_TRUE(kivoHandleCast<iges_bsplinesurf_128>(s.copy())->data_released());

    vandu_test::expectReleasedWriteFails(s, 128);
}

}  // namespace
