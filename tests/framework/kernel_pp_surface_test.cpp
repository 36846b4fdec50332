/*
 * Checks that a grid of power-basis patches handed to GLIB_PP_Surf is converted by GetGkBsSurf
 * into one B-spline net with the same points. PatchData holds a patch's coefficients, zeroPatch
 * and fill supply them, joinInU makes two patches continuous, and makeSurface passes them on.
 * expectNetMatchesPatches then compares the net with the patches' own Eval over a grid.
 * Coefficients have to be final before makeSurface is called, since the patches are created there.
 * Rational patches, intervals without length and inputs that yield an empty net have tests of
 * their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "kernel_test_util.h"
#include "kivo/base/gk_def.h"
#include "kivo/kernel/glib_pp.h"

using namespace kernel_test;

namespace {

// One patch's data in the store layout: the value of sᵃ·tᵇ at b·(dS + 1) + a.
struct PatchData {
    // s and t are local parameters that run from 0 to 1 over [u0, u1] and [v0, v1]. The
    // coefficient arrays hold (dS + 1)·(dT + 1) entries, and with weights x, y and z are stored
    // already multiplied by w.
    int dS, dT;
    double u0, u1, v0, v1;
    std::vector<double> x, y, z, w;  // w empty: polynomial

    double& at(std::vector<double>& c, int a, int b) { return c[static_cast<size_t>(b * (dS + 1) + a)]; }
    // The caller receives a new patch and has to pass it to an owner, either a surface or a
    // unique_ptr.
    GLIB_PP_Patch* make() const {
        return new GLIB_PP_Patch(dS, dT, u0, u1, v0, v1, false, x.data(), y.data(), z.data(),
                                 w.empty() ? nullptr : w.data());
    }
};

// The degrees must not be negative here, because they size the arrays; a test that needs an
// invalid degree changes it afterwards.
PatchData zeroPatch(int dS, int dT, double u0, double u1, double v0, double v1) {
    size_t n = static_cast<size_t>((dS + 1) * (dT + 1));
    return PatchData{dS, dT, u0, u1, v0, v1, std::vector<double>(n), std::vector<double>(n), std::vector<double>(n), {}};
}

// M × N patches, k = i·N + j, handed over as the library hands them.
std::unique_ptr<GLIB_PP_Surf> makeSurface(int M, int N, const std::vector<PatchData>& data) {
    // data needs M·N entries with v running fastest: for a 2 × 1 surface, entry 0 is patch (0, 0)
    // and entry 1 is patch (1, 0).
    std::vector<GLIB_PP_Patch*> patches;
    for (const PatchData& p : data) patches.push_back(p.make());
    return std::make_unique<GLIB_PP_Surf>(M, N, patches.data());
}

// The net equals the patch that holds (u, v) on an n × n grid of its span.
void expectNetMatchesPatches(const KIVOBSplineNetDef3D& net, const GLIB_PP_Surf& surf, int n = 10) {
    Gk_Span span = net.span();
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            double u = span.uDomain().low() + span.uDomain().length() * a / (n - 1);
            double v = span.vDomain().low() + span.vDomain().length() * b / (n - 1);
            const GLIB_PP_Patch* holder = nullptr;
            // Both loops stop at the first patch found, so a point on a shared boundary is judged
            // by the patch with the lower index. That is harmless only if the patches agree there,
            // which is why the tests join them first.
            for (int i = 0; i < surf.numU() && !holder; ++i)
                for (int j = 0; j < surf.numV() && !holder; ++j) {
                    const GLIB_PP_Patch* p = surf.patch(i, j);
                    // The ranges are compared without a tolerance; a net whose span reached beyond
                    // the patches would leave holder null and fail below.
                    if (u >= p->u0() && u <= p->u1() && v >= p->v0() && v <= p->v1()) holder = p;
                }
            ASSERT_NE(holder, nullptr);
            KIVOPoint3D want = holder->Eval(u, v);
            ASSERT_LE((net.eval(u, v) - want).Length(), 1e-12 * sizeOf(want)) << u << ", " << v;
        }
}

// Patch 1 starts (s = 0) where patch 0 ends (s = 1), row by row in t.
void joinInU(PatchData& p0, PatchData& p1) {
    std::vector<double>* c0[3] = {&p0.x, &p0.y, &p0.z};
    std::vector<double>* c1[3] = {&p1.x, &p1.y, &p1.z};
    for (int c = 0; c < 3; ++c)
        for (int b = 0; b <= p1.dT; ++b) {
            double end = 0.0;
            // At s = 1 the coefficient of tᵇ is the sum over a of row b. A row that p0 lacks
            // counts as zero: with dT 1 beside dT 2, row 2 of p1 starts at 0.
            for (int a = 0; a <= p0.dS; ++a) end += b <= p0.dT ? p0.at(*c0[c], a, b) : 0.0;
            p1.at(*c1[c], 0, b) = end;
        }
}

// The values are reproducible and stay within ±1, and different seeds give unrelated patches. It
// overwrites the whole arrays, so it has to come before joinInU.
void fill(PatchData& p, double seed) {
    for (size_t k = 0; k < p.x.size(); ++k) {
        p.x[k] = std::sin(seed + 1.3 * k);
        p.y[k] = std::cos(seed + 0.7 * k);
        p.z[k] = std::sin(seed * 2 + 0.4 * k);
    }
}

// Two patches side by side in u, C0 across their common boundary; the net
// takes the largest degrees.
TEST(PPSurface, PatchPairsEqualTheirPolynomials) {
    struct Case {
        int dS0, dT0, dS1, dT1;
        double u0, u1, u2, v0, v1;
    };
    const Case cases[] = {
        {3, 3, 3, 3, 0.0, 1.5, 4.0, -1.0, 2.0},  // bicubic, the 114 case
        {1, 1, 3, 2, 0.0, 1.0, 3.0, 0.0, 1.0},   // a bilinear patch padded
    };
    for (const Case& c : cases) {
        PatchData p0 = zeroPatch(c.dS0, c.dT0, c.u0, c.u1, c.v0, c.v1), p1 = zeroPatch(c.dS1, c.dT1, c.u1, c.u2, c.v0, c.v1);
        fill(p0, 0.3 + c.dS0);
        fill(p1, 1.7 + c.dT1);
        joinInU(p0, p1);
        auto surf = makeSurface(2, 1, {p0, p1});
        KIVOBSplineNetDef3D net = surf->GetGkBsSurf(Gk_Def::FuzzKnot, true);
        ASSERT_FALSE(net.isEmpty());
        const int dS = std::max(c.dS0, c.dS1), dT = std::max(c.dT0, c.dT1);
        EXPECT_EQ(net.uDegree(), dS);
        EXPECT_EQ(net.vDegree(), dT);
        // Two patches share one column of control points: for degree 3 that makes 2 × 3 + 1 = 7 in
        // u. In v there is a single patch, hence dT + 1.
        EXPECT_EQ(net.uSize(), 2 * dS + 1);
        EXPECT_EQ(net.vSize(), dT + 1);
        EXPECT_EQ(net.uKnots().multiplicity(1), dS);
        EXPECT_TRUE(net.span().uDomain().isSame(Gk_Domain(c.u0, c.u2, Gk_Def::FuzzKnot), 0.0));
        EXPECT_TRUE(net.span().vDomain().isSame(Gk_Domain(c.v0, c.v1, Gk_Def::FuzzKnot), 0.0));
        EXPECT_FALSE(net.isRational());
        expectNetMatchesPatches(net, *surf);
    }
}

TEST(PPSurface, PatchesReadTheStoreLayout) {
    // Only the coefficient of s·t² (at 2·2 + 1) is set: x = s·t².
    PatchData p = zeroPatch(1, 2, 0.0, 1.0, 0.0, 1.0);
    p.at(p.x, 1, 2) = 1.0;
    p.at(p.y, 0, 0) = 5.0;
    ASSERT_EQ(&p.at(p.x, 1, 2), &p.x[5]);
    std::unique_ptr<GLIB_PP_Patch> patch(p.make());
    EXPECT_EQ(patch->Eval(0.5, 0.5), KIVOPoint3D(0.125, 5, 0));
    auto surf = makeSurface(1, 1, {p});
    KIVOBSplineNetDef3D net = surf->GetGkBsSurf(Gk_Def::FuzzKnot, true);
    ASSERT_FALSE(net.isEmpty());
    EXPECT_EQ(net.uDegree(), 1);
    EXPECT_EQ(net.vDegree(), 2);
    expectNetMatchesPatches(net, *surf);
}

// Two quarters of the unit cylinder, x = (1 − s²)/w, y = 2s/w, z = t, w = 1
// + s², the second turned by 90°: it starts with weight 1 where the first
// ends with 2.
TEST(PPSurface, RationalPatchesStayOnTheCylinder) {
    PatchData q0 = zeroPatch(2, 1, 0.0, 1.0, 0.0, 2.0), q1 = zeroPatch(2, 1, 1.0, 2.0, 0.0, 2.0);
    // zeroPatch leaves w empty, which means polynomial, so the weights need their size before at()
    // may index them.
    for (PatchData* q : {&q0, &q1}) q->w.assign(q->x.size(), 0.0);
    q0.at(q0.x, 0, 0) = 1;
    q0.at(q0.x, 2, 0) = -1;
    q0.at(q0.y, 1, 0) = 2;
    // A turn by 90° maps (x, y) to (−y, x), so the weighted x becomes −2s and the weighted y
    // becomes 1 − s².
    q1.at(q1.x, 1, 0) = -2;
    q1.at(q1.y, 0, 0) = 1;
    q1.at(q1.y, 2, 0) = -1;
    for (PatchData* q : {&q0, &q1}) {
        q->at(q->w, 0, 0) = 1;
        q->at(q->w, 2, 0) = 1;
        q->at(q->z, 0, 1) = 1;  // z·w = t + s²·t
        q->at(q->z, 2, 1) = 1;
    }
    auto surf = makeSurface(2, 1, {q0, q1});
    KIVOBSplineNetDef3D net = surf->GetGkBsSurf(Gk_Def::FuzzKnot, true);
    ASSERT_FALSE(net.isEmpty());
    EXPECT_TRUE(net.isRational());
    for (int a = 0; a <= 20; ++a)
        for (int b = 0; b <= 4; ++b) {
            KIVOPoint3D p = net.eval(a / 10.0, b / 2.0);
            EXPECT_NEAR(std::hypot(p.x(), p.y()), 1.0, 1e-14);
            EXPECT_NEAR(p.z(), b / 4.0, 1e-14);  // t = v / 2
        }
    expectNetMatchesPatches(net, *surf);
}

TEST(PPSurface, IntervalsWithoutLengthAreDroppedWithTheirPatches) {
    PatchData p0 = zeroPatch(2, 2, 0.0, 1.0, 0.0, 1.0), p1 = zeroPatch(2, 2, 1.0, 1.0, 0.0, 1.0),
              p2 = zeroPatch(2, 2, 1.0, 2.0, 0.0, 1.0);
    // The middle patch covers u from 1 to 1. Its unrelated coefficients would show up in the net
    // if it were used, while its neighbours are joined directly to each other.
    fill(p0, 0.1);
    fill(p1, 5.0);
    fill(p2, 0.6);
    joinInU(p0, p2);
    auto surf = makeSurface(3, 1, {p0, p1, p2});
    KIVOBSplineNetDef3D net = surf->GetGkBsSurf(Gk_Def::FuzzKnot, true);
    ASSERT_FALSE(net.isEmpty());
    EXPECT_EQ(net.uSize(), 5);
    EXPECT_TRUE(net.span().uDomain().isSame(Gk_Domain(0.0, 2.0, Gk_Def::FuzzKnot), 0.0));
    auto kept = makeSurface(2, 1, {p0, p2});
    expectNetMatchesPatches(net, *kept);
}

TEST(PPSurface, MissingOrInvalidPatchesGiveAnEmptyNet) {
    EXPECT_TRUE(GLIB_PP_Surf(0, 3, nullptr).GetGkBsSurf(Gk_Def::FuzzKnot, true).isEmpty());
    // A surface fails as a whole: one null or invalid patch empties the net, whereas a curve
    // merely drops an invalid arc.
    GLIB_PP_Patch* holes[] = {zeroPatch(1, 1, 0, 1, 0, 1).make(), nullptr};
    EXPECT_TRUE(GLIB_PP_Surf(1, 2, holes).GetGkBsSurf(Gk_Def::FuzzKnot, true).isEmpty());
    PatchData bad = zeroPatch(1, 1, 0, 1, 0, 1);
    // Set after zeroPatch, so the arrays keep their four entries and only the degree is wrong.
    bad.dS = -1;
    EXPECT_TRUE(makeSurface(1, 1, {bad})->GetGkBsSurf(Gk_Def::FuzzKnot, true).isEmpty());
    // The only v interval runs from 2 to 2; once it is dropped nothing is left to convert.
    PatchData flat = zeroPatch(1, 1, 0, 1, 2, 2);
    EXPECT_TRUE(makeSurface(1, 1, {flat})->GetGkBsSurf(Gk_Def::FuzzKnot, true).isEmpty());
    PatchData nan = zeroPatch(1, 1, 0, 1, 0, 1);
    // Entry 3 of a bilinear patch is the coefficient of s·t (1·2 + 1).
    nan.x[3] = std::nan("");
    EXPECT_TRUE(makeSurface(1, 1, {nan})->GetGkBsSurf(Gk_Def::FuzzKnot, true).isEmpty());
}

}  // namespace
