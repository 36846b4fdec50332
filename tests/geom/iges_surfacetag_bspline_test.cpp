// The B-spline surface reader: the surplus knots of a file and the rows and
// columns that go with them, the flags of a file against its knots and
// points, the closure message, weights, the transform and degenerate nets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_events.h"
#include "support/surface_file.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_bsplinesurf_net.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_engine/iges_system.h"

namespace {

using vandu_test::reals;
using vandu_test::SurfaceFile;

KIVOPoint3D P(double x, double y, double z) { return KIVOPoint3D(x, y, z); }

// A 128 as the file holds it.
struct Spline128 {
    // The point counts follow from knots and degrees: 7 - 2 - 1 = 4 in u and 8 - 3 - 1 = 4 in v.
    // After a change to either, fill must run again before params or asRead, which index the net
    // by these counts.
    int degU = 2, degV = 3;
    std::vector<double> u{0, 0, 0, 1, 2, 2, 2}, v{0, 0, 0, 0, 1, 1, 1, 1};
    std::vector<std::vector<KIVOPoint3D>> points;  // [u index][v index]
    std::vector<std::vector<double>> weights;
    // prop1 and prop2 are the closed flags in u and v, prop3 marks a polynomial surface, and prop4
    // and prop5 are the periodic flags.
    int prop1 = 0, prop2 = 0, prop3 = 0, prop4 = 0, prop5 = 0;
    bool narrowRange = false;

    int nU() const { return static_cast<int>(u.size()) - degU - 1; }
    int nV() const { return static_cast<int>(v.size()) - degV - 1; }
    // A wavy net of the current sizes.
    void fill() {
        points.assign(static_cast<size_t>(nU()), std::vector<KIVOPoint3D>(static_cast<size_t>(nV())));
        weights.assign(static_cast<size_t>(nU()), std::vector<double>(static_cast<size_t>(nV()), 1.0));
        for (int i = 0; i < nU(); ++i)
            for (int j = 0; j < nV(); ++j) {
                // x and y carry the row and column index, so a lost or exchanged row shows up in
                // the evaluated points. The sine keeps the net from being flat, and the weights
                // run through 1, 1.2 and 1.4 to make it rational.
                points[i][j] = P(i, j, std::sin(0.9 * i + 0.4 * j));
                weights[i][j] = 1.0 + 0.2 * ((i + j) % 3);
            }
    }
    // The domain runs from the knot at index p to the one p + 1 from the end. For the default u
    // list these are u[2] = 0 and u[4] = 2. Surplus knots still count here, as the file's list is
    // taken as it stands.
    Gk_Domain uDomain() const { return Gk_Domain(u[degU], u[u.size() - degU - 1]); }
    Gk_Domain vDomain() const { return Gk_Domain(v[degV], v[v.size() - degV - 1]); }
    std::string params() const {
        // The file holds the highest index in each direction, not the count, so 4 rows are written
        // as 3.
        std::string s = std::to_string(nU() - 1) + "," + std::to_string(nV() - 1) + "," + std::to_string(degU) + "," +
                        std::to_string(degV) + "," + std::to_string(prop1) + "," + std::to_string(prop2) + "," +
                        std::to_string(prop3) + "," + std::to_string(prop4) + "," + std::to_string(prop5);
        for (double k : u) s += "," + reals({k});
        for (double k : v) s += "," + reals({k});
        // The file runs the u index fastest.
        for (int j = 0; j < nV(); ++j)
            for (int i = 0; i < nU(); ++i) s += "," + reals({weights[i][j]});
        for (int j = 0; j < nV(); ++j)
            for (int i = 0; i < nU(); ++i) s += "," + reals({points[i][j].x(), points[i][j].y(), points[i][j].z()});
        const Gk_Domain du = uDomain(), dv = vDomain();
        // Narrows the written range by 0.25 at each end without touching the knots, so that a
        // reader taking its span from the range would be found out.
        const double shrink = narrowRange ? 0.25 : 0.0;
        s += "," + reals({du.low() + shrink, du.high() - shrink, dv.low() + shrink, dv.high() - shrink});
        return s;
    }
    // The net as the file holds it, evaluated as it is.
    KIVOPoint3D asRead(double a, double b) const {
        // Builds the reference surface straight from the raw knots, surplus ones included, and
        // never periodic. It shares no knot removal or closure handling with the reader, so an
        // error there can't hide in both.
        KIVOPolygonNetWeight3D rows;
        for (int i = 0; i < nU(); ++i) {
            KIVOPolygonWeight3D row;
            for (int j = 0; j < nV(); ++j)
                row.append(KIVOWeightPoint3D(points[i][j], prop3 ? 1.0 : weights[i][j], true));
            rows.append(row);
        }
        const KIVOBSplineNetDef3D net(Gk_Partition(degU, u.data(), static_cast<int>(u.size()), false),
                                      Gk_Partition(degV, v.data(), static_cast<int>(v.size()), false), rows, false,
                                      false);
        return net.eval(a, b);
    }
};

struct Read {
    SurfaceFile file;
    IGES_SurfaceTagHandle tag;
    int de = 0;
    size_t messages = 0;
    explicit Read(const Spline128& s, int transform = 0) {
        de = file.entity(128, s.params(), 0, transform);
        iges_surfaceHandle surface = file.read(de);
        // A fatal assertion can't be used in a constructor, since it returns a value-less return
        // from a void function; EXPECT is used instead.
        EXPECT_TRUE(surface && surface->checkValidity());
        // The sink gathers lines across tests. Counting after the read and again after the tag is
        // built leaves the messages of the tag's construction alone.
        const size_t before = IGES_System::Instance.getSink().lines().size();
        tag = new IGES_SurfaceTag(surface, false);
        messages = IGES_System::Instance.getSink().lines().size() - before;
    }
};

// The tag's span is the file's knot domain within `spanTolerance`, and its
// surface the file's.
void expectAsRead(const Spline128& s, const IGES_SurfaceTag& tag, const std::string& what,
                  double spanTolerance = 1e-12) {
    ASSERT_TRUE(tag.isDefined()) << what;
    // Kind 10 goes with a B-spline surface here; a tag that got no surface has kind 0.
    EXPECT_EQ(tag.kind, 10) << what;
    const Gk_Domain du = s.uDomain(), dv = s.vDomain();
    EXPECT_NEAR(tag.span.uDomain().low(), du.low(), spanTolerance) << what;
    EXPECT_NEAR(tag.span.uDomain().high(), du.high(), spanTolerance) << what;
    EXPECT_NEAR(tag.span.vDomain().low(), dv.low(), spanTolerance) << what;
    EXPECT_NEAR(tag.span.vDomain().high(), dv.high(), spanTolerance) << what;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            // Dividing by 9 makes the ten samples reach both ends of the domain, where a wrongly
            // dropped row would show first.
            const double a = du.low() + du.length() * i / 9.0, b = dv.low() + dv.length() * j / 9.0;
            EXPECT_LE((tag.eval(KIVOPoint2D(a, b), nullptr) - s.asRead(a, b)).Length(), 1e-9)
                << what << " at " << a << ", " << b;
        }
}

// The surplus knots of either list go with their rows (u) or columns (v),
// as refineNetKnots marks them, and the reader builds the file's surface of
// what stays, where the rows that go are ones the surface never reaches.
TEST(SurfaceRefineKnots, TableInUAndInV) {
    // Nine knots at degree 3 give the five elements expected of the direction that is not under
    // test.
    const std::vector<double> plain = {0, 0, 0, 0, 1, 2, 2, 2, 2};
    // Neighbours in the chain are half a tolerance apart and coincide, though its ends, 4h apart,
    // are two tolerances from each other.
    const double h = 0.5 * Gk_Def::FuzzKnot;
    struct Case {
        const char* what;
        std::vector<double> knots;
        int degree;
        std::vector<double> after;
        std::vector<int> keptRows;  // the rows (u indices) left, in order
        bool sameSurface;
    };
    // A run may hold p + 1 knots where it touches the first or last knot of the list, and p
    // elsewhere. Each knot beyond that goes with one row. Five zeros at degree 3 are one too many:
    // 10 knots and 6 rows become 9 and 5, and row 0 goes.
    const Case cases[] = {
        {"no coincidences", {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, 3, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, {0, 1, 2, 3, 4, 5}, true},
        {"five equal start knots", {0, 0, 0, 0, 0, 1, 2, 2, 2, 2}, 3, {0, 0, 0, 0, 1, 2, 2, 2, 2}, {1, 2, 3, 4, 5}, true},
        // The two rows at a break of full multiplicity are expected to coincide;
        // these do not, so the surface changes.
        {"interior run of 3, degree 2", {0, 0, 0, 1, 1, 1, 2, 2, 2}, 2, {0, 0, 0, 1, 1, 2, 2, 2}, {0, 1, 3, 4, 5}, false},
        {"end run of p + 1 at the last knot", {0, 0, 0, 1, 2, 2, 2}, 2, {0, 0, 0, 1, 2, 2, 2}, {0, 1, 2, 3}, true},
        {"run of p + 1 from knot 1", {-1, 0, 0, 0, 1, 2, 3, 3, 3}, 2, {-1, 0, 0, 1, 2, 3, 3, 3}, {1, 2, 3, 4, 5}, true},
        {"chain of half tolerances", {0, h, 2 * h, 3 * h, 4 * h, 1, 2, 2, 2, 2}, 3, {0, h, 2 * h, 3 * h, 1, 2, 2, 2, 2},
         {1, 2, 3, 4, 5}, true},
        {"tolerance apart is distinct", {0, 0, 0, Gk_Def::FuzzKnot, 1, 2, 2, 2}, 2, {0, 0, 0, Gk_Def::FuzzKnot, 1, 2, 2, 2},
         {0, 1, 2, 3, 4}, true},
        // An end run of more than p + 1 knots loses the rows after the
        // domain's end, not the ones the surface ends on.
        {"long end run", {0, 0, 0, 1, 2, 2, 2, 2, 2}, 2, {0, 0, 0, 1, 2, 2, 2}, {0, 1, 2, 3}, true},
        {"end run of p + 1 holding the domain end, knots after it", {0, 0, 0, 1, 2, 2, 2, 3}, 2, {0, 0, 0, 1, 2, 2, 3},
         {0, 1, 2, 3}, true},
        {"end run of p + 3, degree 1", {0, 0, 1, 1, 1, 1}, 1, {0, 0, 1, 1}, {0, 1}, true},
        {"end run of p + 4, degree 2", {0, 0, 0, 1, 2, 2, 2, 2, 2, 2}, 2, {0, 0, 0, 1, 2, 2, 2}, {0, 1, 2, 3}, true},
    };
    for (const Case& c : cases) {
        for (int dir = 0; dir < 2; ++dir) {
            const std::string what = std::string(c.what) + (dir == 0 ? " (u)" : " (v)");
            Spline128 s;
            s.u = dir == 0 ? c.knots : plain;
            s.v = dir == 0 ? plain : c.knots;
            s.degU = dir == 0 ? c.degree : 3;
            s.degV = dir == 0 ? 3 : c.degree;
            s.fill();
            // refineNetKnots works in place on the lists and counts, so it gets copies. The file
            // written further down needs the raw lists, surplus knots included.
            std::vector<double> u = s.u, v = s.v;
            int uCount = static_cast<int>(u.size()), vCount = static_cast<int>(v.size()), nU = s.nU(), nV = s.nV();
            const NetKnotDrops drops = refineNetKnots(u.data(), uCount, v.data(), vCount, nU, nV, s.degU, s.degV);
            // The call lowers the count but can't shrink the vector, so the tail is cut off before
            // the lists are compared.
            u.resize(static_cast<size_t>(uCount));
            v.resize(static_cast<size_t>(vCount));
            EXPECT_EQ(dir == 0 ? u : v, c.after) << what;
            EXPECT_EQ(dir == 0 ? v : u, plain) << what;
            const int kept = static_cast<int>(c.keptRows.size());
            EXPECT_EQ(dir == 0 ? nU : nV, kept) << what;
            EXPECT_EQ(dir == 0 ? nV : nU, 5) << what;
            const std::vector<char>& lines = dir == 0 ? drops.rows : drops.columns;
            const std::vector<char>& others = dir == 0 ? drops.columns : drops.rows;
            // The marks are indexed by the rows of the file, before any removal, and a nonzero
            // mark means the row goes.
            std::vector<int> keptLines;
            for (size_t k = 0; k < lines.size(); ++k)
                if (!lines[k]) keptLines.push_back(static_cast<int>(k));
            EXPECT_EQ(keptLines, c.keptRows) << what;
            EXPECT_EQ(std::count(others.begin(), others.end(), 0), 5) << what;
            if (!c.sameSurface) continue;
            // The chain's knots are one break to the reader, at its first
            // knot: its span starts up to 3h below the file's knot domain.
            const Read r(s);
            // The shift of 3h is 1.5 FuzzKnot, which an allowance of 2 covers.
            expectAsRead(s, *r.tag, what, 2 * Gk_Def::FuzzKnot);
        }
    }
}

// The rows of the flags table, set up in u or in v.
struct FlagCase {
    const char* what;
    std::vector<double> knots;  // for degree 2 in the direction
    bool endsCoincide;          // the last element repeats the first
    int wrapped;                // the last `wrapped` elements repeat the first ones
    int flag;
    bool message;
};

TEST(BSplineSurfaceReader, FlagsOfTheFileAgainstItsKnotsAndPoints) {
    // Both settings are global; they are set here so that the outcome doesn't hang on the tests
    // run before.
    IGES_Def::current_status = 0;
    IGES_Def::geomtolerance = 0.001;
    // Only a flag of 0 on ends that coincide is reported. In the periodic layout, eight knots at
    // degree 2 give five elements, of which 3 and 4 repeat 0 and 1.
    const FlagCase cases[] = {
        {"clamped, flag 0, ends apart", {0, 0, 0, 1, 2, 2, 2}, false, 0, 0, false},
        {"clamped, flag 0, ends coincide", {0, 0, 0, 1, 2, 2, 2}, true, 0, 0, true},
        {"clamped, flag 1, ends coincide", {0, 0, 0, 1, 2, 2, 2}, true, 0, 1, false},
        {"unclamped, flag 0", {0, 1, 2, 3, 4, 5, 6}, false, 0, 0, false},
        {"unclamped periodic layout, flag 1", {0, 1, 2, 3, 4, 5, 6, 7}, false, 2, 1, false},
    };
    for (const FlagCase& c : cases) {
        for (int dir = 0; dir < 2; ++dir) {
            const std::string what = std::string(c.what) + (dir == 0 ? " (u)" : " (v)");
            Spline128 s;
            s.degU = 2;
            s.degV = 2;
            // The other direction stays clamped with its ends apart and flag 0, the silent
            // combination, so any message comes from the direction under test.
            s.u = {0, 0, 0, 0.5, 1, 1, 1};
            s.v = {0, 0, 0, 0.5, 1, 1, 1};
            (dir == 0 ? s.u : s.v) = c.knots;
            s.fill();
            const int n = dir == 0 ? s.nU() : s.nV();
            // Index k runs along the direction under test. The return type is spelled out because
            // a lambda would otherwise return a copy, and the assignments below would not reach
            // the net.
            auto at = [&](int k, int other) -> KIVOPoint3D& { return dir == 0 ? s.points[k][other] : s.points[other][k]; };
            auto wAt = [&](int k, int other) -> double& { return dir == 0 ? s.weights[k][other] : s.weights[other][k]; };
            const int others = dir == 0 ? s.nV() : s.nU();
            for (int o = 0; o < others; ++o) {
                if (c.endsCoincide) {
                    // Point and weight are repeated together, as a rational surface closes only if
                    // both agree.
                    at(n - 1, o) = at(0, o);
                    wAt(n - 1, o) = wAt(0, o);
                }
                for (int k = 0; k < c.wrapped; ++k) {
                    at(n - c.wrapped + k, o) = at(k, o);
                    wAt(n - c.wrapped + k, o) = wAt(k, o);
                }
            }
            (dir == 0 ? s.prop1 : s.prop2) = c.flag;
            Read r(s);
            expectAsRead(s, *r.tag, what);
            EXPECT_EQ(r.messages, c.message ? 1u : 0u) << what;
            if (c.message) {
                EXPECT_EQ(IGES_System::Instance.getSink().lines().back(),
                          "Incorrect closed flag for bspline in input file. DE: " + std::to_string(r.de))
                    << what;
            }
            const KIVOBSplineNetDef3D& net = dynamic_cast<const Gk_BSSurface3*>(r.tag->gkSurface.get())->definition().net();
            // This holds for flag 0 as well as flag 1: while reading, coinciding ends make the net
            // periodic even against the flag.
            if (c.endsCoincide && dir == 0) {
                EXPECT_TRUE(net.isUPeriodic()) << what;
            }
        }
    }
}

TEST(BSplineSurfaceReader, WhileWritingTheFlagsDecideAndNothingIsPrinted) {
    Spline128 s;
    s.fill();
    // Four rows, so row 3 is the last: the surface closes in u while its closed flag stays 0.
    for (int j = 0; j < s.nV(); ++j) s.points[3][j] = s.points[0][j], s.weights[3][j] = s.weights[0][j];
    IGES_Def::current_status = 1;
    Read r(s);
    // Reset before the first check, because a failing ASSERT leaves the test and would carry the
    // writing state into later ones.
    IGES_Def::current_status = 0;
    EXPECT_EQ(r.messages, 0u);
    ASSERT_TRUE(r.tag->isDefined());
    const KIVOBSplineNetDef3D& net = dynamic_cast<const Gk_BSSurface3*>(r.tag->gkSurface.get())->definition().net();
    // The same conflict of flag and points gives a periodic net while reading; here the flag of 0
    // wins.
    EXPECT_FALSE(net.isUPeriodic());
}

TEST(BSplineSurfaceReader, WeightsRangeAndPeriodicFlags) {
    IGES_Def::current_status = 0;
    {
        Spline128 s;
        s.fill();
        s.prop3 = 1;  // polynomial: the weights of the file are not read
        Read r(s);
        expectAsRead(s, *r.tag, "polynomial");
    }
    {
        Spline128 s;
        s.fill();
        s.weights[1][2] = 0.0;  // read as 1
        Read r(s);
        // The expectation needs its own copy, since asRead would evaluate the weight of 0 as it
        // stands.
        Spline128 want = s;
        want.weights[1][2] = 1.0;
        expectAsRead(want, *r.tag, "weight 0");
    }
    {
        Spline128 s;
        s.fill();
        // The range written is [0.25, 1.75] by [0.25, 0.75], yet the span must stay [0, 2] by [0,
        // 1]. The periodic flags must not alter this clamped net either.
        s.narrowRange = true;
        s.prop4 = 1;
        s.prop5 = 1;
        Read r(s);
        expectAsRead(s, *r.tag, "narrow range and periodic flags");
    }
}

TEST(BSplineSurfaceReader, TransformMovesThePolesNotTheSpan) {
    Spline128 s;
    s.fill();
    SurfaceFile f;
    // A quarter turn about z with the shift in the last column: (x, y, z) goes to (-y + 5, x + 6,
    // z + 7), which is what the loop below expects.
    const double rows[3][4] = {{0, -1, 0, 5}, {1, 0, 0, 6}, {0, 0, 1, 7}};
    const int t = f.transform(rows);
    const int de = f.entity(128, s.params(), 0, t);
    IGES_SurfaceTag tag(f.read(de), false);
    ASSERT_TRUE(tag.isDefined());
    // Parameters are not lengths, so moving the poles must leave the span at the knots' ends.
    EXPECT_NEAR(tag.span.uDomain().high(), 2.0, 1e-15);
    EXPECT_NEAR(tag.span.vDomain().high(), 1.0, 1e-15);
    for (double a : {0.0, 0.7, 2.0})
        for (double b : {0.0, 0.3, 1.0}) {
            const KIVOPoint3D q = s.asRead(a, b);
            EXPECT_LE((tag.eval(KIVOPoint2D(a, b), nullptr) - P(-q.y() + 5, q.x() + 6, q.z() + 7)).Length(), 1e-12);
        }
}

TEST(BSplineSurfaceReader, DegenerateNetGivesNoSurfaceAndOneWarning) {
    // Degree 1 in v, every row collapsed to a point.
    Spline128 s;
    s.degV = 1;
    s.v = {0, 0, 1, 1};
    s.fill();
    // With two columns at degree 1, equal points in a row give every line along v zero length, and
    // the surface shrinks to a curve.
    for (int i = 0; i < s.nU(); ++i) s.points[i][1] = s.points[i][0];
    // The event bus is shared, so warnings left by earlier tests would spoil the count of one.
    KIVOEventBus::GetEventBus()->ClearEvents();
    Read r(s);
    EXPECT_FALSE(r.tag->isDefined());
    EXPECT_EQ(r.tag->kind, 0);
    const std::vector<KIVOEventRecord> records = KIVOEventBus::GetEventBus()->EventsOfKind("WarningEvent");
    const int warnings = static_cast<int>(records.size());
    const std::string text = records.empty() ? std::string() : records.back().description;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(text, "Ignoring degenerate surface data (DE " + std::to_string(r.de) + ")");
}

TEST(BSplineSurfaceReader, KnotsOfOneRunGiveNoSurface) {
    const double h = 0.3 * Gk_Def::FuzzKnot;
    Spline128 s;
    // Each knot is 0.3 of the tolerance from the next, so all seven join into one run, although
    // the ends are 1.8 tolerances apart. With no second distinct knot there is no domain to build
    // a surface on.
    s.u = {0, h, 2 * h, 3 * h, 4 * h, 5 * h, 6 * h};
    s.fill();
    Read r(s);
    EXPECT_FALSE(r.tag->isDefined());
}

}  // namespace
