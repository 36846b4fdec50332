// The curve reader's knot refinement: the surplus coincident knots of a 126
// leave its list with a point and weight each, as refineKnotList marks them,
// and the curve the reader builds of what stays is the file's curve over its
// domain, whatever the runs at either end of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "curvetag_support.h"
#include "kivo/base/gk_def.h"
#include "spline_support.h"
#include "vandu_geom/iges_bsplinesurf_net.h"

using namespace curvetag_test;
using namespace spline_test;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

constexpr double kFuzzKnot = Gk_Def::FuzzKnot;

// A rational B-spline over a full knot list evaluated by Cox-de Boor on
// its weighted points: the reference for the curve the reader builds.
KIVOPoint3D rationalDeBoor(int p, const std::vector<double>& knots, const std::vector<P4>& points, double u) {
    std::vector<KIVOPoint3D> weighted, weights;
    for (const P4& q : points) {
        weighted.emplace_back(q.x * q.w, q.y * q.w, q.z * q.w);
        weights.emplace_back(q.w, 0.0, 0.0);
    }
    return deBoor(p, knots, weighted, u) * (1.0 / deBoor(p, knots, weights, u).x());
}

// A 126 of degree p over a full knot list, rational (its points' weights)
// unless `polynomial`, over the knot domain; n = knots - p - 1 points.
struct Curve126 {
    int p;
    std::vector<double> knots;
    std::vector<P4> points;
    bool polynomial = false;

    double low() const { return knots[static_cast<size_t>(p)]; }
    double high() const { return knots[knots.size() - static_cast<size_t>(p) - 1]; }
    std::string params() const {
        std::vector<double> weights;
        for (const P4& q : points) weights.push_back(q.w);
        return params126(p, 0, polynomial ? 1 : 0, 0, knots, weights, points, low(), high());
    }
};

// Curves composed into one file and read by the curve reader, each by its
// Directory Entry.
struct CurveFile {
    explicit CurveFile(const std::vector<Curve126>& curves) {
        IgesComposer c;
        for (const Curve126& k : curves) entries.push_back(c.add(126, k.params()));
        file = std::make_unique<ComposedFile>(c);
    }
    KIVOSequenceBaseCurveHandle read(size_t i) { return tagOn(entries[i], file->scan); }
    std::vector<int> entries;
    std::unique_ptr<ComposedFile> file;
};

// The tag runs over the curve's domain as the file's curve does there, at
// `samples` + 1 parameters.
void expectTheFilesCurve(const KIVOSequenceBaseCurveHandle& h, const Curve126& k, int samples,
                         const std::string& what) {
    const IGES_CurveTag& t = tag(h);
    ASSERT_TRUE(t.gkCurve) << what;
    EXPECT_EQ(t.getDomain().low(), k.low()) << what;
    EXPECT_EQ(t.getDomain().high(), k.high()) << what;
    std::vector<P4> used = k.points;
    if (k.polynomial)
        for (P4& q : used) q.w = 1.0;
    for (int i = 0; i <= samples; ++i) {
        const double u = k.low() + (k.high() - k.low()) * i / samples;
        EXPECT_LT(distance(t.eval(u, nullptr), rationalDeBoor(k.p, k.knots, used, u)), 1e-9) << what << " at " << u;
    }
}

// The knots refineKnotList leaves of a list, and the indices of the points
// that stay.
struct Refined {
    std::vector<double> knots;
    std::vector<int> kept;
};

Refined refined(const Curve126& k) {
    Refined r;
    r.knots = k.knots;
    int count = static_cast<int>(r.knots.size());
    const int n = static_cast<int>(k.points.size());
    const std::vector<char> dropped = refineKnotList(r.knots.data(), count, k.p, n);
    r.knots.resize(static_cast<size_t>(count));
    for (int i = 0; i < n; ++i)
        if (!dropped[static_cast<size_t>(i)]) r.kept.push_back(i);
    return r;
}

struct RefineCase {
    const char* name;
    int p;
    std::vector<double> knots;
    int points;
    std::vector<double> wantKnots;
    std::vector<int> wantPoints;  // the original indices that stay
    bool sameShape;               // the curve over its domain keeps its shape
};

TEST(RefineKnots, SurplusKnotsGoWithTheirPoints) {
    const double h = 0.5 * kFuzzKnot;
    const std::vector<RefineCase> cases = {
        {"two Bezier pieces", 3, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, 8, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2},
         {0, 1, 2, 4, 5, 6, 7}, false},
        {"first run of p + 3", 2, {0, 0, 0, 0, 0, 1, 2, 2, 2}, 6, {0, 0, 0, 1, 2, 2, 2}, {2, 3, 4, 5}, true},
        {"last run of p + 2", 2, {0, 0, 0, 1, 2, 2, 2, 2}, 5, {0, 0, 0, 1, 2, 2, 2}, {0, 1, 2, 3}, true},
        {"last run of p + 3", 2, {0, 0, 0, 1, 2, 2, 2, 2, 2}, 6, {0, 0, 0, 1, 2, 2, 2}, {0, 1, 2, 3}, true},
        {"run of p + 1 at the domain end, knots after it", 2, {0, 0, 0, 1, 2, 2, 2, 3}, 5, {0, 0, 0, 1, 2, 2, 3},
         {0, 1, 2, 3}, true},
        {"last run of p + 2, degree 1", 1, {0, 0, 1, 2, 2, 2}, 4, {0, 0, 1, 2, 2}, {0, 1, 2}, true},
        // (The span the knots bound has no length the kernel would see.)
        {"knots half FuzzKnot apart chain", 1, {0, h, 2 * h, 1, 1}, 3, {0, h, 1, 1}, {1, 2}, false},
        {"knots FuzzKnot apart do not", 1, {0, kFuzzKnot, 2 * kFuzzKnot, 1, 1}, 3,
         {0, kFuzzKnot, 2 * kFuzzKnot, 1, 1}, {0, 1, 2}, false},
        {"clamped cubic untouched", 3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 5, {0, 0, 0, 0, 0.5, 1, 1, 1, 1},
         {0, 1, 2, 3, 4}, true},
    };
    std::vector<Curve126> curves;
    for (const RefineCase& k : cases) {
        Curve126 curve{k.p, k.knots, {}};
        for (int i = 0; i < k.points; ++i) {
            // Points of the two-Bezier case meet at 3 and 4.
            const double z = i == 4 && k.points == 8 ? 0.0 : 0.5 * i;
            curve.points.push_back({static_cast<double>(i), static_cast<double>((i * i) % 5), z, 1.0 + i});
        }
        curves.push_back(curve);
    }
    CurveFile file(curves);
    for (size_t c = 0; c < curves.size(); ++c) {
        const RefineCase& k = cases[c];
        SCOPED_TRACE(k.name);
        const Refined r = refined(curves[c]);
        EXPECT_EQ(r.knots, k.wantKnots);
        EXPECT_EQ(r.kept, k.wantPoints);
        EXPECT_EQ(r.knots.size(), r.kept.size() + static_cast<size_t>(k.p) + 1);
        if (k.sameShape) expectTheFilesCurve(file.read(c), curves[c], 50, k.name);
    }
}

// Every run length at either end of the list, with distinct knots below
// the first run and above the last one or none, and no, a simple or a
// full-multiplicity interior knot, for degrees 1 to 3: the list keeps its
// domain, and the reader builds the same rational curve over it.
TEST(RefineKnots, EndRunsOfEveryLengthKeepTheCurve) {
    std::vector<Curve126> curves;
    std::vector<std::string> names;
    for (int p = 1; p <= 3; ++p)
        for (int start = 1; start <= p + 5; ++start)
            for (int below = 0; below <= p; ++below)
                for (int end = 1; end <= p + 5; ++end)
                    for (int above = 0; above <= p; ++above)
                        for (int interior = 0; interior < 3; ++interior) {
                            std::vector<double> knots;
                            for (int i = below; i > 0; --i) knots.push_back(-i);
                            knots.insert(knots.end(), static_cast<size_t>(start), 0.0);
                            knots.push_back(1.0);
                            if (interior == 1) knots.push_back(1.5);
                            if (interior == 2) knots.insert(knots.end(), static_cast<size_t>(p), 1.5);
                            knots.push_back(2.0);
                            knots.insert(knots.end(), static_cast<size_t>(end), 3.0);
                            for (int i = 1; i <= above; ++i) knots.push_back(3.0 + i);
                            const int n = static_cast<int>(knots.size()) - p - 1;
                            if (n < p + 1) continue;
                            Curve126 curve{p, knots, {}};
                            if (!(curve.low() < curve.high())) continue;
                            for (int i = 0; i < n; ++i)
                                curve.points.push_back({static_cast<double>(i), static_cast<double>((i * i) % 7),
                                                        0.5 * ((3 * i) % 5), 1.0 + i});
                            curves.push_back(curve);
                            names.push_back("degree " + std::to_string(p) + ", " + std::to_string(below) +
                                            " below, start run " + std::to_string(start) + ", interior " +
                                            std::to_string(interior) + ", end run " + std::to_string(end) + ", " +
                                            std::to_string(above) + " above");
                        }
    ASSERT_GT(curves.size(), 1000u);
    CurveFile file(curves);
    for (size_t c = 0; c < curves.size(); ++c) {
        const Curve126& k = curves[c];
        const Refined r = refined(k);
        ASSERT_GE(r.kept.size(), 1u) << names[c];
        ASSERT_EQ(r.knots.size(), r.kept.size() + static_cast<size_t>(k.p) + 1) << names[c];
        EXPECT_EQ(r.knots[static_cast<size_t>(k.p)], k.low()) << names[c];
        EXPECT_EQ(r.knots[r.kept.size()], k.high()) << names[c];
        expectTheFilesCurve(file.read(c), k, 20, names[c]);
    }
}

// One degree-1 end run of p + 3: the curve ends on its second pole, where
// the domain ends, not on the poles past it; the two poles it keeps keep
// their weights.
TEST(RefineKnots, ALongEndRunEndsWhereTheCurveEnded) {
    const Curve126 k{1, {0, 0, 1, 1, 1, 1}, {{0, 0, 0, 1}, {10, 0, 0, 2}, {50, 50, 0, 3}, {99, 99, 99, 4}}};
    CurveFile file({k});
    const KIVOSequenceBaseCurveHandle h = file.read(0);
    ASSERT_TRUE(tag(h).gkCurve);
    const KIVOBSpline3D& s = splineOf(tag(h)).spline();
    EXPECT_EQ(knotsOf(s), std::vector<double>({0, 1}));  // the kernel's list
    ASSERT_EQ(s.size(), 2);
    EXPECT_LT(distance(s.controlPoint(1).GetCoords(), KIVOPoint3D(10, 0, 0)), 1e-12);
    EXPECT_EQ(s.controlPoint(1).GetWeight(), 2.0);
    EXPECT_LT(distance(tag(h).eval(1.0, nullptr), KIVOPoint3D(10, 0, 0)), 1e-12);
    expectTheFilesCurve(h, k, 20, "long end run");
}

// The interior run's pole goes with the Part's rule: the two Bezier pieces
// meet where they met, at the old pole 4.
TEST(RefineKnots, TwoBezierPiecesKeepTheirShape) {
    Curve126 k{3, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, {}, true};
    for (int i = 0; i < 8; ++i) k.points.push_back({i == 4 ? 3.0 : i, i * 0.5, static_cast<double>((i * i) % 3)});
    k.points[3] = {3, 2.0, 0};
    k.points[4] = k.points[3];
    CurveFile file({k});
    expectTheFilesCurve(file.read(0), k, 50, "two Bezier pieces");
}

// A hostile list of equal interior knots is thinned in one pass.
TEST(RefineKnots, LongRunsAreThinnedInOnePass) {
    const int p = 3, run = 200000;
    std::vector<double> knots = {0, 0, 0, 0};
    knots.insert(knots.end(), run, 0.5);
    knots.insert(knots.end(), {1, 1, 1, 1});
    int count = static_cast<int>(knots.size());
    const int n = count - p - 1;
    const std::vector<char> dropped = refineKnotList(knots.data(), count, p, n);
    EXPECT_EQ(count, 4 + p + 4);
    EXPECT_EQ(static_cast<int>(std::count(dropped.begin(), dropped.end(), 0)), count - p - 1);
}

}  // namespace
