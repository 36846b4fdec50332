// Parametric spline surfaces 114 as kernel nets; the IGES-term evaluations
// of a surface tag and of a B-spline curve entity.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "curvetag_support.h"
#include "kivo/kernel/glib_pp.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_geom/iges_surfacetag.h"

using namespace curvetag_test;
using vandu_test::ComposedEntity;
using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

// A polynomial of degree `order` - 1 in u and in v per coordinate,
// c[coord][l][k] the factor of u^l v^k.
struct Poly {
    // Zero to begin with, so powers at or above the order stay zero; at() and shifted() stop at
    // the order anyway.
    double c[3][4][4] = {};
    int order = 4;
    KIVOPoint3D at(double u, double v) const {
        double r[3] = {0, 0, 0};
        for (int q = 0; q < 3; ++q)
            for (int l = 0; l < order; ++l)
                for (int k = 0; k < order; ++k) r[q] += c[q][l][k] * std::pow(u, l) * std::pow(v, k);
        return KIVOPoint3D(r[0], r[1], r[2]);
    }
    // The factor of x^a y^b of the polynomial about (u0, v0): x = u - u0.
    double shifted(int q, int a, int b, double u0, double v0) const {
        // Good for 0 <= k <= n <= 3, which the loops below keep by starting at a and b. Past the
        // two ends, n = 3 gives 3 and n = 2 gives 2.
        auto binom = [](int n, int k) { return k == 0 || k == n ? 1.0 : n == 3 ? 3.0 : 2.0; };
        double s = 0.0;
        // Writes u^l as (x + u0)^l and gathers what falls on x^a: binom(l, a) * u0^(l - a), and
        // likewise for v. With u0 = 1, the term u^2 gives 1, 2 and 1 to x^0, x^1 and x^2. At u0 =
        // 0 just l = a remains, since std::pow(0, 0) is 1.
        for (int l = a; l < order; ++l)
            for (int k = b; k < order; ++k)
                s += c[q][l][k] * binom(l, a) * std::pow(u0, l - a) * binom(k, b) * std::pow(v0, k - b);
        return s;
    }
};

Poly poly(int order) {
    Poly p;
    p.order = order;
    for (int q = 0; q < 3; ++q)
        for (int l = 0; l < order; ++l)
            for (int k = 0; k < order; ++k) p.c[q][l][k] = std::sin(1.0 + q + 2.0 * l + 3.7 * k) / (1 + l + k);
    return p;
}

// A 114 of the polynomial over the break points; spline type 1, 2 or 3 by
// the polynomial's order.
std::string params114(const Poly& p, const std::vector<double>& tu, const std::vector<double>& tv) {
    const int M = static_cast<int>(tu.size()) - 1, N = static_cast<int>(tv.size()) - 1;
    std::string s = std::to_string(p.order == 2 ? 1 : p.order == 3 ? 2 : 3) + ",1," + std::to_string(M) + "," +
                    std::to_string(N);
    for (double x : tu) s += "," + real(x);
    for (double x : tv) s += "," + real(x);
    for (int i = 0; i < M; ++i)
        for (int j = 0; j <= N; ++j)
            for (int q = 0; q < 3; ++q)
                for (int k = 0; k < 4; ++k)
                    for (int l = 0; l < 4; ++l)
                        s += "," + real(j < N && l < p.order && k < p.order ? p.shifted(q, l, k, tu[i], tv[j]) : 0.0);
    return s;
}

TEST(ParSplineSurface, PatchesEvaluateLikeTheirPolynomials) {
    // The v patches are 1 and 2 wide, so a patch wrongly stretched to unit width would show. All
    // patches carry the same polynomial, which makes p.at() the reference over the whole surface.
    const std::vector<double> tu = {0, 1, 2}, tv = {0, 1, 3};
    for (int order : {4, 3, 2}) {
        SCOPED_TRACE(order);
        const Poly p = poly(order);
        IgesComposer c;
        const int de = c.add(114, params114(p, tu, tv));
        ComposedFile f(c);
        const iges_surfaceHandle surface = get_new_iges_surface(de, f.scan);
        ASSERT_TRUE(surface);
        // The conversion hands back a raw pointer, which the test takes over and deletes.
        const std::unique_ptr<GLIB_PP_Surf> pp(getGLIBSurfFromIGESSurf(surface));
        ASSERT_TRUE(pp);
        EXPECT_EQ(pp->numU(), 2);
        EXPECT_EQ(pp->numV(), 2);
        IGES_SurfaceTag t(surface, false);
        ASSERT_TRUE(t.gkSurface);
        EXPECT_EQ(t.kind, 10);
        EXPECT_EQ(t.getSpan().uDomain(), Gk_Domain(0.0, 2.0, Gk_Def::FuzzKnot));
        // The span follows the break values, not the number of patches: two patches in v, yet the
        // domain ends at 3.
        EXPECT_EQ(t.getSpan().vDomain(), Gk_Domain(0.0, 3.0, Gk_Def::FuzzKnot));
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j) {
                // The 11 by 11 grid takes in the outer edges, and i = 5 lies on the inner break u
                // = 1.
                const double u = 2.0 * i / 10.0, v = 3.0 * j / 10.0;
                EXPECT_LT(distance(t.eval(KIVOPoint2D(u, v), nullptr), p.at(u, v)), 1e-9) << u << " " << v;
            }
    }
}

TEST(ParSplineSurface, TheMatrixMovesTheNetAndEvalIGESAnswersInIGESTerms) {
    const Poly p = poly(4);
    // A quarter turn about z and a shift: (x, y, z) goes to (1 - y, x + 2, z + 3).
    const double rows[3][4] = {{0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}};
    IgesComposer c;
    // Added before the surface, whose entry refers to the matrix by the number returned here.
    const int matrix = c.add(124, matrixParams(rows));
    ComposedEntity e = vandu_test::composedEntity(114, params114(p, {0, 1}, {0, 1}));
    e.transform = matrix;
    const int de = c.addEntity(e);
    ComposedFile f(c);
    IGES_SurfaceTag t(get_new_iges_surface(de, f.scan), false);
    ASSERT_TRUE(t.gkSurface);
    const iges_xform_124 xform(rows);
    for (double u : {0.0, 0.3, 1.0}) {
        const iges_genpoint3Handle q = t.evalIGES(iges_genpoint2(u, 0.6));
        ASSERT_TRUE(q);
        const KIVOPoint3D want = moved(p.at(u, 0.6), xform);
        EXPECT_LT(distance(KIVOPoint3D(q->x(), q->y(), q->z()), want), 1e-9) << u;
    }
    // Another code: an empty net and the span as it was.
    EXPECT_TRUE(t.getParSplineSurface().isEmpty() == false);
    IGES_SurfaceTag none(iges_surfaceHandle(), false);
    // A copy taken before the reader runs, so a change to the tag's span would show in the
    // comparison.
    const Gk_Span before = none.getSpan();
    EXPECT_TRUE(none.getParSplineSurface().isEmpty());
    EXPECT_EQ(none.getSpan().uDomain(), before.uDomain());
    EXPECT_FALSE(none.evalIGES(iges_genpoint2(0, 0)));
}

iges_bsplinecrv_126Handle line126(double w1, int polynomial, const iges_xform_124Handle& xform) {
    // Three poles with knots 0, 0, 0, 1, 1, 1 make one quadratic piece, whose pole factors at 0.5
    // are 1/4, 1/2 and 1/4.
    const iges_point3_array points{iges_genpoint3(0, 0, 0), iges_genpoint3(1, 1, 0), iges_genpoint3(2, 0, 0)};
    KIVODynamicArray<double> knots, weights;
    for (double k : {0, 0, 0, 1, 1, 1}) knots.Add(k);
    for (double w : {1.0, w1, 1.0}) weights.Add(w);
    return iges_bsplinecrv_126Handle(
        new iges_bsplinecrv_126(3, 2, 0, 0, polynomial, 0, knots, weights, points, iges_genpoint3(0, 0, 1), xform));
}

TEST(IGESevalSplineCrv, WeightsByThePropertyAndTheMatrixFirst) {
    // At 0.5: (1, 0.5, 0) for equal weights, (1, 2/3, 0) with the middle weight 2.
    EXPECT_EQ(IGES_GeomUtil::IGESevalSplineCrv(line126(2.0, 1, iges_xform_124Handle()), 0.5), iges_genpoint3(1, 0.5, 0));
    // The flag 0 lets the weight count: y = (1/2 * 2) / (1/4 + 1/2 * 2 + 1/4) = 1 / 1.5. With flag
    // 1 the same weight is ignored and y is 1/2.
    const iges_genpoint3 r = IGES_GeomUtil::IGESevalSplineCrv(line126(2.0, 0, iges_xform_124Handle()), 0.5);
    EXPECT_NEAR(r.y(), 2.0 / 3.0, 1e-12);
    const double rows[3][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    EXPECT_EQ(IGES_GeomUtil::IGESevalSplineCrv(line126(1.0, 1, iges_xform_124Handle(new iges_xform_124(rows))), 0.5),
              iges_genpoint3(6, 0.5, 0));
    // Counts that disagree with the lists: the default point.
    const iges_point3_array points{iges_genpoint3(0, 0, 0)};
    // Three poles of degree 2 need six knots; the lists hold two knots, one weight and one point.
    const iges_bsplinecrv_126Handle bad(new iges_bsplinecrv_126(3, 2, 0, 0, 1, 0, KIVODynamicArray<double>{0, 1},
                                                                KIVODynamicArray<double>{1}, points,
                                                                iges_genpoint3(0, 0, 1), iges_xform_124Handle()));
    EXPECT_EQ(IGES_GeomUtil::IGESevalSplineCrv(bad, 0.5), iges_genpoint3(0, 0, 0));
}

}  // namespace
