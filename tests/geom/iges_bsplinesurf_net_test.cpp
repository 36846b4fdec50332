// B-spline nets before they become surfaces: surplus knots removed with
// their rows and columns, Boehm insertion of rows and of row points, and the
// closure and degeneracy tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kivo/base/gk_def.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_bsplinesurf_net.h"
#include "vandu_geom/iges_surfacetag.h"

namespace {

// Checks the net operations that run before a surface is built, using small nets whose results can
// be worked out by hand. Knot insertion changes a net and its partition together, so those tests
// keep a definition of the surface from before and compare it with the one after over a grid. The
// closure and degeneracy tests are tables: helpers build nets from rows of points, where the row
// index runs along u and the position in a row along v, and each case states the expected answer.
KIVOPoint3D P(double x, double y, double z) { return KIVOPoint3D(x, y, z); }

// Both nets evaluate alike on a 10 x 10 grid of the first one's domains.
void expectSameSurface(const KIVOBSplineNetDef3D& a, const KIVOBSplineNetDef3D& b, const std::string& what) {
    const Gk_Domain du = a.uDomain(), dv = a.vDomain();
    ASSERT_FALSE(du.isEmpty() || dv.isEmpty()) << what;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            // Dividing by 9 makes the ten samples include both ends of the domain, where a wrongly
            // clamped knot would show first.
            const double u = du.low() + du.length() * i / 9.0, v = dv.low() + dv.length() * j / 9.0;
            EXPECT_LE((a.eval(u, v) - b.eval(u, v)).Length(), 1e-12) << what << " at " << u << ", " << v;
        }
}

TEST(SurfaceRefineKnots, ANetWithoutRowsIsLeftAsItIs) {
    std::vector<double> u = {0, 0, 1, 1}, v = {0, 0, 0, 1, 1, 1};
    int uCount = 4, vCount = 6, nU = 0, nV = 3;
    // The counts are passed as variables that the call may lower. With no rows there is nothing to
    // pair a knot with, so even the lists and counts of the other direction must stay.
    const NetKnotDrops drops = refineNetKnots(u.data(), uCount, v.data(), vCount, nU, nV, 1, 2);
    EXPECT_TRUE(drops.rows.empty());
    EXPECT_TRUE(drops.columns.empty());
    EXPECT_EQ(uCount, 4);
    EXPECT_EQ(vCount, 6);
    EXPECT_EQ(nU, 0);
    EXPECT_EQ(nV, 3);
}

// The uniform cubic net of four rows (u knots 0 ... 7) by four points.
KIVOPolygonNetWeight3D uniformNet() {
    KIVOPolygonNetWeight3D rows;
    for (int i = 0; i < 4; ++i) {
        KIVOPolygonWeight3D row;
        // The weight grows by 0.25 with each row, from 1.0 to 1.75, so an insertion that blended
        // points but ignored weights would change the surface.
        for (int j = 0; j < 4; ++j) row.append(KIVOWeightPoint3D(P(i, j, std::cos(i + j)), 1.0 + 0.25 * i, true));
        rows.append(row);
    }
    return rows;
}

// Eight knots suit four points of degree 3, as 4 + 3 + 1 = 8. The domain runs from knot index 3 to
// index 4, so it is 3 to 4 in this list and 0 to 1 in the clamped one.
const std::vector<double> kUniform = {0, 1, 2, 3, 4, 5, 6, 7};
const std::vector<double> kClamped = {0, 0, 0, 0, 1, 1, 1, 1};

TEST(SurfaceAddKnot, ClampsUniformKnotsAndKeepsTheSurface) {
    KIVOPolygonNetWeight3D net = uniformNet();
    Gk_Partition u(3, kUniform.data(), 8, false);
    const Gk_Partition v(3, kClamped.data(), 8, false);
    // Built before the insertions, since addKnot changes both net and u in place.
    const KIVOBSplineNetDef3D before(u, v, net, false, false);
    // Raises knot 3 from one occurrence to three, which adds two rows and takes the net from 4 to
    // 6.
    EXPECT_TRUE(IGES_SurfaceTag::addKnot(net, u, u.breakIndex(3), 3));
    // Index 6 counts in the list as it stands after the first call, 0 1 2 3 3 3 4 5 6 7, so it
    // names the knot 4. Swapping the two calls would need other indices.
    EXPECT_TRUE(IGES_SurfaceTag::addKnot(net, u, u.breakIndex(6), 3));
    EXPECT_EQ(net.size(), 8);
    const KIVODynamicArray<double> knots = u.knotList(true);
    EXPECT_EQ(std::vector<double>(knots.begin(), knots.end()),
              (std::vector<double>{0, 1, 2, 3, 3, 3, 4, 4, 4, 5, 6, 7}));
    expectSameSurface(before, KIVOBSplineNetDef3D(u, v, net, false, false), "clamped in u");

    // At the target: false, nothing changed.
    const KIVOPolygonNetWeight3D held = net;
    const Gk_Partition heldU = u;
    // Knot 3 already occurs three times, so no insertion is due and the call reports false.
    EXPECT_FALSE(IGES_SurfaceTag::addKnot(net, u, u.breakIndex(3), 3));
    EXPECT_EQ(net, held);
    EXPECT_EQ(u, heldU);
    // A break number outside the partition.
    EXPECT_FALSE(IGES_SurfaceTag::addKnot(net, u, -1, 3));
    EXPECT_FALSE(IGES_SurfaceTag::ClampV(net, u, -1, 3));
    EXPECT_FALSE(IGES_SurfaceTag::addKnot(net, u, 99, 3));
    EXPECT_EQ(net, held);
}

TEST(SurfaceAddKnot, ClampVGivesEveryRowTheSameNewPoints) {
    KIVOPolygonNetWeight3D net;
    const KIVOPolygonNetWeight3D uni = uniformNet();
    // Transposed: four rows of four points along v, v knots 0 ... 7.
    for (int j = 0; j < 4; ++j) {
        KIVOPolygonWeight3D row;
        // Swapping the indices puts the uniform direction along each row, and with it the varying
        // weights.
        for (int i = 0; i < 4; ++i) row.append(uni[i][j]);
        net.append(row);
    }
    const Gk_Partition u(3, kClamped.data(), 8, false);
    Gk_Partition v(3, kUniform.data(), 8, false);
    const KIVOBSplineNetDef3D before(u, v, net, false, false);
    // Here the rows grow and their number stays: each goes from 4 points to 6, then to 8 with the
    // next call. Rows of unequal length would no longer form a net.
    EXPECT_TRUE(IGES_SurfaceTag::ClampV(net, v, v.breakIndex(3), 3));
    EXPECT_TRUE(IGES_SurfaceTag::ClampV(net, v, v.breakIndex(6), 3));
    for (int i = 0; i < net.size(); ++i) EXPECT_EQ(net[i].size(), 8) << i;
    const KIVODynamicArray<double> knots = v.knotList(true);
    EXPECT_EQ(std::vector<double>(knots.begin(), knots.end()),
              (std::vector<double>{0, 1, 2, 3, 3, 3, 4, 4, 4, 5, 6, 7}));
    expectSameSurface(before, KIVOBSplineNetDef3D(u, v, net, false, false), "clamped in v");
}

// ---- Closure and degeneracy

KIVOPolynetWeightPoint3D netOf(const std::vector<std::vector<KIVOPoint3D>>& rows) {
    KIVOPolynetWeightPoint3D net;
    for (const auto& r : rows) {
        KIVOPolygonWeight3D row;
        for (const KIVOPoint3D& p : r) row.append(KIVOWeightPoint3D(p, 1.0, true));
        net.append(row);
    }
    return net;
}

void closure(const KIVOPolynetWeightPoint3D& net, int p, int q, bool& u, bool& v) {
    // The partitions carry a degree and no knots, so the answer here rests on the degrees, the
    // points and the tolerance.
    findBSurfPeriodicity(Gk_Partition(p), Gk_Partition(q), net, u, v);
}

TEST(NetClosure, Table) {
    IGES_Def::geomtolerance = 0.001;
    const double eps = 0.5 * Gk_Def::FuzzPos;
    // Rows along v of 4 points on a circle-ish polygon, 3 rows.
    auto rowAt = [](double z, bool closedV) {
        std::vector<KIVOPoint3D> r = {P(1, 0, z), P(0, 1, z), P(-1, 0, z), P(0, -1, z)};
        // The closed row ends on its first point; the open one ends about 0.22 away from it, far
        // beyond the tolerance of 0.001.
        r.push_back(closedV ? P(1, 0, z) : P(0.9, -0.2, z));
        return r;
    };
    struct Case {
        const char* what;
        KIVOPolynetWeightPoint3D net;
        int p, q;
        bool u, v;
    };
    std::vector<Case> cases = {
        {"two rows never close in u", netOf({rowAt(0, true), rowAt(0, true)}), 1, 1, false, true},
        {"rows of two points never close in v", netOf({{P(0, 0, 0), P(0, 0, 0)}, {P(1, 0, 0), P(1, 0, 0)}, {P(0, 0, 0), P(0, 0, 0)}}),
         1, 1, true, false},
        {"open both ways", netOf({rowAt(0, false), rowAt(1, false), rowAt(2, false)}), 2, 2, false, false},
        {"coinciding end rows close u", netOf({rowAt(0, false), rowAt(1, false), rowAt(0, false)}), 2, 2, true, false},
        {"closed rows close v", netOf({rowAt(0, true), rowAt(1, true), rowAt(2, true)}), 2, 2, false, true},
        {"within FuzzPos, not within a smaller tolerance", netOf({rowAt(0, false), rowAt(1, false), rowAt(eps, false)}),
         2, 2, false, false},
    };
    // A degree-3 row closed by its wrapped pairs: points 0 and n - 3, and 2
    // and n - 1, coincide, the ends do not.
    auto wrapped = [](double z) {
        // Seven points with n - 3 = 4, so points 0, 1, 2 equal points 4, 5, 6, while the ends
        // (0,0) and (2,1) differ.
        return std::vector<KIVOPoint3D>{P(0, 0, z), P(1, 0, z), P(2, 1, z), P(3, 3, z),
                                        P(0, 0, z), P(1, 0, z), P(2, 1, z)};
    };
    cases.push_back({"wrapped cubic rows close v", netOf({wrapped(0), wrapped(1), wrapped(2)}), 1, 3, false, true});
    // Fewer points than the degree: never read outside the row.
    cases.push_back({"shorter than the degree", netOf({{P(0, 0, 0), P(1, 0, 0), P(0, 0, 0)}}), 1, 5, false, false});
    for (Case& c : cases) {
        // The case that needs a tighter tolerance is picked by the word "smaller" in its name, so
        // renaming it changes the test. Its end rows lie eps apart, ten times the tolerance set
        // here.
        if (std::string(c.what).find("smaller") != std::string::npos) IGES_Def::geomtolerance = 0.1 * eps;
        // Starting from the opposite of the expected values proves that both flags are written,
        // even when the answer is false.
        bool u = !c.u, v = !c.v;
        closure(c.net, c.p, c.q, u, v);
        EXPECT_EQ(u, c.u) << c.what;
        EXPECT_EQ(v, c.v) << c.what;
        // The tolerance is global, so it goes back before the next case runs.
        IGES_Def::geomtolerance = 0.001;
    }
}

KIVOBSplineNetDef3D netDef(const KIVOPolynetWeightPoint3D& net, int p, int q, bool periodicU = false) {
    std::vector<double> u(static_cast<size_t>(net.size() + p + 1)), v(static_cast<size_t>(net[0].size() + q + 1));
    // A clamped list comes from shifting the index by the degree and limiting it: four rows of
    // degree 3 give 0 0 0 0 1 1 1 1. The periodic list keeps the plain indices, so four rows of
    // degree 2 give 0 to 6.
    for (size_t i = 0; i < u.size(); ++i) u[i] = periodicU ? static_cast<double>(i) : std::clamp<double>(double(i) - p, 0, net.size() - p);
    for (size_t j = 0; j < v.size(); ++j) v[j] = std::clamp<double>(double(j) - q, 0, net[0].size() - q);
    return KIVOBSplineNetDef3D(Gk_Partition(p, u.data(), static_cast<int>(u.size()), false),
                               Gk_Partition(q, v.data(), static_cast<int>(v.size()), false), net, periodicU, false);
}

TEST(NetDegeneracy, Table) {
    const std::vector<KIVOPoint3D> rail1 = {P(0, 0, 0), P(1, 0, 0), P(2, 1, 0), P(3, 0, 0)};
    const std::vector<KIVOPoint3D> rail2 = {P(0, 0, 1), P(1, 0, 1), P(2, 1, 1), P(3, 0, 1)};
    // Ruled nets: one row of two points per control point of the rails.
    auto ruled = [](const std::vector<KIVOPoint3D>& a, const std::vector<KIVOPoint3D>& b) {
        std::vector<std::vector<KIVOPoint3D>> rows;
        // Row i joins point i of both rails, so u runs along the rails and v from one to the
        // other.
        for (size_t i = 0; i < a.size(); ++i) rows.push_back({a[i], b[i]});
        return netOf(rows);
    };
    std::vector<KIVOPoint3D> meeting = rail2;
    // Only the first points of the rails coincide, which pinches the surface at one end and leaves
    // it with area.
    meeting[0] = rail1[0];
    const std::vector<KIVOPoint3D> row = {P(0, 0, 0), P(1, 0, 0), P(2, 1, 0), P(3, 0, 0)};
    struct Case {
        const char* what;
        KIVOBSplineNetDef3D net;
        bool degenerate;
    };
    // Two entries use four equal rows and differ in the answer: degree 2 and periodic in u is
    // degenerate, cubic and clamped is not.
    const Case cases[] = {
        {"rails pole by pole", netDef(ruled(rail1, rail1), 3, 1), true},
        {"rails meeting at one point", netDef(ruled(rail1, meeting), 3, 1), false},
        {"u-periodic net of equal rows", netDef(netOf({row, row, row, row}), 2, 3, true), true},
        {"equal rows, not periodic, cubic", netDef(netOf({row, row, row, row}), 3, 3), false},
        {"one collapsed row of a cubic net",
         netDef(netOf({{P(0, 0, 0), P(0, 0, 0), P(0, 0, 0), P(0, 0, 0)}, row, rail2, row}), 3, 3), false},
        {"2 x 2 with P10 = P11 and P01 = P00", netDef(netOf({{P(0, 0, 0), P(0, 0, 0)}, {P(1, 0, 0), P(1, 0, 0)}}), 1, 1),
         true},
        {"2 x 2 with P10 = P11 and P01 = P11", netDef(netOf({{P(0, 0, 0), P(1, 0, 0)}, {P(1, 0, 0), P(1, 0, 0)}}), 1, 1),
         true},
        {"flat unit square", netDef(netOf({{P(0, 0, 0), P(0, 1, 0)}, {P(1, 0, 0), P(1, 1, 0)}}), 1, 1), false},
        {"no net at all", KIVOBSplineNetDef3D(), true},
    };
    for (const Case& c : cases) EXPECT_EQ(isBSurfDegenerate(c.net), c.degenerate) << c.what;
}

}  // namespace
