// The curve operations on control nets (rows in place of points) and the
// v restriction of a net.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "vandu_geom/iges_bsplinesurf_net.h"
#include "vandu_geom/iges_splineutil.h"

namespace {

KIVOWeightPoint3D W(double x, double y, double z, double w = 1.0) { return KIVOWeightPoint3D(KIVOPoint3D(x, y, z), w, true); }

// A polygon curve of `rows`, each of `length` points, from the IGES knot
// list (the kernel's list with one more knot at each end).
KIVOBSplinePolygon3D polygonCurve(int p, const std::vector<double>& igesKnots, int rows, int length, bool periodic) {
    // The knot list has to hold rows + p + 1 values: 6 rows of degree 3 need 10, 5 rows of degree
    // 2 need 8.
    KIVOPolygonNetWeight3D net;
    for (int i = 0; i < rows; ++i) {
        KIVOPolygonWeight3D row;
        // The weights alternate between 1.0 and 1.1 along a row and from row to row, so every
        // column with more than one row is truly rational. An operation that blended the points
        // but left out the weights would show up in the comparisons.
        for (int j = 0; j < length; ++j) row.append(W(i, j, std::sin(i + 0.5 * j), 1.0 + 0.1 * ((i + j) % 2)));
        net.append(row);
    }
    return KIVOBSplinePolygon3D(Gk_Partition(p, igesKnots.data(), static_cast<int>(igesKnots.size()), true), net,
                                periodic);
}

// Column j of a polygon curve as a curve.
KIVOBSpline3D column(const KIVOBSplineDefPolygon3D& c, int j) {
    // Taking point j of each row, with the same knots and the same periodic flag, gives a plain
    // curve that must agree with the polygon curve in that position. The tests use it as their
    // reference.
    KIVOPolygonWeight3D poles;
    for (int i = 0; i < c.size(); ++i) poles.append(c.controlPoints()[i][j]);
    return KIVOBSpline3D(c.knots(), poles, c.isPeriodic());
}

// Compares by position and not by control points, since a cut has other knots and other control
// points than its source. The domain d must lie within both curves, because a cut agrees with its
// source only over its own range. A failed ASSERT leaves just this helper, and the calling test
// goes on.
void expectSameColumns(const KIVOBSplineDefPolygon3D& a, const KIVOBSplineDefPolygon3D& b, const Gk_Domain& d,
                       const std::string& what) {
    // This has to come first, as the next check reads row 0 of both nets.
    ASSERT_FALSE(a.isEmpty() || b.isEmpty()) << what;
    ASSERT_EQ(a.controlPoints()[0].size(), b.controlPoints()[0].size()) << what;
    for (int j = 0; j < a.controlPoints()[0].size(); ++j) {
        const KIVOBSpline3D ca = column(a, j), cb = column(b, j);
        for (int k = 0; k <= 20; ++k) {
            const double t = d.low() + d.length() * k / 20.0;
            EXPECT_LE((ca.eval(t) - cb.eval(t)).Length(), 1e-12) << what << " column " << j << " at " << t;
        }
    }
}

TEST(NetUtilities, RowsOfOnePointAreTheCurve) {
    // A clamped cubic over 0 to 3 with inner knots at 1 and 2.
    const std::vector<double> knots = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
    const KIVOBSplinePolygon3D net = polygonCurve(3, knots, 6, 1, false);
    const KIVOBSpline3D curve = column(net, 0);
    // Neither end falls on a knot, so both ends need new knots, and the inner knots 1 and 2 must
    // survive in the result.
    const Gk_Domain d(0.5, 2.25);
    const KIVOBSplinePolygon3D cutNet = IGES_BSplSplitUtilPolygonWeight3D(net).subset(d);
    const KIVOBSpline3D cutCurve = IGES_BSplSplitUtilWeightPoint3D(curve).subset(d);
    ASSERT_EQ(cutNet.size(), cutCurve.size());
    EXPECT_EQ(cutNet.knots(), cutCurve.knots());
    // Compared without a tolerance: the row version and the point version must do the same
    // arithmetic in the same order. Reordering a blend in one of them alone can break this in the
    // last digit.
    for (int i = 0; i < cutNet.size(); ++i) EXPECT_EQ(cutNet.controlPoints()[i][0], cutCurve.controlPoints()[i]) << i;

    IGES_BSplinePolygon3D insertedNet(net);
    IGES_BSpline3D insertedCurve(curve);
    // The return values are held only against each other, so this line fixes no particular result,
    // just that rows and points answer alike.
    EXPECT_EQ(insertedNet.insertKnot(1.5, 2), insertedCurve.insertKnot(1.5, 2));
    ASSERT_EQ(insertedNet.size(), insertedCurve.size());
    for (int i = 0; i < insertedNet.size(); ++i)
        EXPECT_EQ(insertedNet.controlPoints()[i][0], insertedCurve.controlPoints()[i]) << i;

    KIVOBSplinePolygon3D lo, hi;
    KIVOBSpline3D clo, chi;
    // 1.25 lies inside the span from 1 to 2, so the split has to create its own end knots on both
    // sides.
    EXPECT_TRUE(IGES_BSplSplitUtilPolygonWeight3D(net).split(1.25, lo, hi));
    EXPECT_TRUE(IGES_BSplSplitUtilWeightPoint3D(curve).split(1.25, clo, chi));
    EXPECT_EQ(lo.size(), clo.size());
    EXPECT_EQ(hi.size(), chi.size());
    EXPECT_EQ(hi.knots(), chi.knots());
}

TEST(NetUtilities, TwoDegreeOneRowsCutToTheMiddle) {
    KIVOPolygonNetWeight3D rows;
    KIVOPolygonWeight3D r0, r1;
    // The two columns carry different weights on purpose: column 0 has 1.0 throughout, column 1
    // goes from 2.0 to 0.5.
    r0.append(W(0, 0, 0, 1.0));
    r0.append(W(0, 1, 0, 2.0));
    r1.append(W(4, 0, 0, 1.0));
    r1.append(W(4, 1, 8, 0.5));
    rows.append(r0);
    rows.append(r1);
    // The kernel's knots 0, 1.
    const double knots[] = {0, 0, 1, 1};
    const KIVOBSplinePolygon3D net(Gk_Partition(1, knots, 4, true), rows, false);
    const KIVOBSplinePolygon3D cut = IGES_BSplSplitUtilPolygonWeight3D(net).subset(Gk_Domain(0.25, 0.75));
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(cut.knots().n_knots(), 2);
    EXPECT_DOUBLE_EQ(cut.knots().knot(0), 0.25);
    EXPECT_DOUBLE_EQ(cut.knots().knot(1), 0.75);
    for (int j = 0; j < 2; ++j) {
        // With degree 1 the new end rows are straight blends at 0.25 and 0.75, made in weighted
        // form. For column 1 the weights become 2.0 * 0.75 + 0.5 * 0.25 = 1.625 and 2.0 * 0.25 +
        // 0.5 * 0.75 = 0.875. Position and weight are checked apart, since a wrong weight can
        // leave the position of an end point right.
        const KIVOWeightPoint3D want0 = r0[j] * 0.75 + r1[j] * 0.25, want1 = r0[j] * 0.25 + r1[j] * 0.75;
        EXPECT_LE((cut.controlPoints()[0][j].GetCoords() - want0.GetCoords()).Length(), 1e-12) << j;
        EXPECT_NEAR(cut.controlPoints()[0][j].GetWeight(), want0.GetWeight(), 1e-12) << j;
        EXPECT_LE((cut.controlPoints()[1][j].GetCoords() - want1.GetCoords()).Length(), 1e-12) << j;
        EXPECT_NEAR(cut.controlPoints()[1][j].GetWeight(), want1.GetWeight(), 1e-12) << j;
    }
}

TEST(NetUtilities, UniformCubicCutToOneSpan) {
    // The kernel's knots 1 ... 6.
    const KIVOBSplinePolygon3D net = polygonCurve(3, {0, 1, 2, 3, 4, 5, 6, 7}, 4, 3, false);
    const KIVOBSplinePolygon3D cut = IGES_BSplSplitUtilPolygonWeight3D(net).subset(Gk_Domain(3, 4));
    // The range 3 to 4 is already the whole domain of this net, but its ends are not clamped. The
    // cut therefore still has work to do: it raises both end knots to multiplicity 3, which needs
    // 4 + 3 - 1 = 6 kernel knots for the four rows.
    ASSERT_EQ(cut.size(), 4);
    const KIVODynamicArray<double> k = cut.knots().knotList(false);
    EXPECT_EQ(std::vector<double>(k.begin(), k.end()), (std::vector<double>{3, 3, 3, 4, 4, 4}));
    // Each column is the Bézier form of the column curve over [3, 4].
    expectSameColumns(net, cut, Gk_Domain(3, 4), "one span");
    // Cutting works along the curve, so the number of points in a row must stay what it was.
    for (int i = 0; i < cut.size(); ++i) EXPECT_EQ(cut.controlPoints()[i].size(), 3) << i;
}

// A periodic degree-1 polygon of four rows whose last repeats the first.
KIVOBSplinePolygon3D periodicNet() {
    // The rows trace the triangle (0,0), (2,0), (0,2) and back to (0,0), each with two points at z
    // = 0 and z = 1. With the knots below, row i is reached at parameter i, and the domain runs
    // from 0 to 3.
    KIVOPolygonNetWeight3D rows;
    const double xs[] = {0, 2, 0, 0}, ys[] = {0, 0, 2, 0};
    for (int i = 0; i < 4; ++i) {
        KIVOPolygonWeight3D row;
        for (int j = 0; j < 2; ++j) row.append(W(xs[i], ys[i], j));
        rows.append(row);
    }
    const double knots[] = {-1, 0, 1, 2, 3, 4};
    return KIVOBSplinePolygon3D(Gk_Partition(1, knots, 6, true), rows, true);
}

TEST(NetUtilities, PeriodicPolygonCurves) {
    const KIVOBSplinePolygon3D net = periodicNet();
    ASSERT_TRUE(net.isPeriodic());
    const Gk_Domain own = net.knots().domain();
    const KIVOBSplinePolygon3D whole = IGES_BSplSplitUtilPolygonWeight3D(net).subset(own);
    EXPECT_FALSE(whole.isPeriodic());
    ASSERT_GE(whole.size(), 2);
    // The opened curve starts and ends at the same place, and its first and last rows must be
    // equal to the last bit.
    EXPECT_EQ(whole.controlPoints()[0], whole.controlPoints()[whole.size() - 1]);
    for (int i = 0; i < whole.size(); ++i) EXPECT_EQ(whole.controlPoints()[i].size(), 2) << i;
    expectSameColumns(net, whole, own, "own domain");

    // From inside the period: the curve opened at the start runs round.
    const Gk_Domain inside(1.5, 2.75);
    // The range starts halfway along the second side at (1,1), turns the corner (0,2) at parameter
    // 2 and stops three quarters down the third side at (0,0.5). The corner makes sure that an
    // inner knot is kept.
    const KIVOBSplinePolygon3D part = IGES_BSplSplitUtilPolygonWeight3D(net).subset(inside);
    EXPECT_FALSE(part.isPeriodic());
    for (int i = 0; i < part.size(); ++i) EXPECT_EQ(part.controlPoints()[i].size(), 2) << i;
    expectSameColumns(net, part, inside, "from inside");
}

TEST(NetUtilities, ClampedNetToItsOwnDomainIsUnchanged) {
    const KIVOBSplinePolygon3D net = polygonCurve(2, {0, 0, 0, 1, 2, 3, 3, 3}, 5, 4, false);
    const KIVOBSplinePolygon3D same = IGES_BSplSplitUtilPolygonWeight3D(net).subset(net.knots().domain());
    // Both ends already have full multiplicity, so there is nothing to insert and exact equality
    // can be asked for. Compare the uniform cubic above, where the same kind of request changes
    // the control points.
    EXPECT_EQ(same.knots(), net.knots());
    EXPECT_EQ(same.controlPoints(), net.controlPoints());
}

TEST(NetUtilities, AssertionsCarryTheNetLines) {
    const KIVOBSplinePolygon3D net = polygonCurve(2, {0, 0, 0, 1, 2, 3, 3, 3}, 5, 2, false);
    const IGES_BSplSplitUtilPolygonWeight3D util(net);
    // Cleared after the net and the utility are built, so that the counts below belong to subset
    // alone.
    Gk_ErrMgr::clearAsserts();
    Gk_ErrMgr::resetCheckAbortCount();
    const KIVOBSplinePolygon3D beyond = util.subset(Gk_Domain(1.0, 5.0));
    // One call past the end at 3 runs the abort check twice but records a single assertion.
    EXPECT_EQ(Gk_ErrMgr::checkAbortCount(), 2);
    ASSERT_EQ(Gk_ErrMgr::assertCount(), 1);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "PrivateInterfaces/iges_splineutil");
    // The recorded file and line are compared as literal values. A range beyond the end reports
    // 800 and an infinite one 799, so the two cases can be told apart.
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 800);
    // A range that is too long is still answered, cut back to the end of the net. An infinite one
    // gives an empty curve instead.
    EXPECT_NEAR(beyond.knots().domain().high(), 3.0, 1e-12);
    EXPECT_TRUE(util.subset(Gk_Domain(0.0, std::numeric_limits<double>::infinity())).isEmpty());
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 799);
    // A polygon curve that is not periodic cannot be opened.
    IGES_BSplinePolygon3D open(net);
    EXPECT_TRUE(open.splitOpen(1.0).isEmpty());
}

// ---- v restriction

IGES_BSplineNet netOf(const KIVOBSplinePolygon3D& vCurve, int rows) {
    // Rows along v: row i is the v curve's control points with i added to z.
    KIVOPolygonNetWeight3D net;
    // Only point 0 of each row of vCurve is read, so the curve passed in should have rows of one
    // point. All the new rows share the same weights, which makes the surface at (u, v) the v
    // curve raised by u in z.
    for (int i = 0; i < rows; ++i) {
        KIVOPolygonWeight3D row;
        for (int j = 0; j < vCurve.size(); ++j) {
            const KIVOWeightPoint3D& q = vCurve.controlPoints()[j][0];
            const KIVOPoint3D c = q.GetCoords();
            row.append(KIVOWeightPoint3D(KIVOPoint3D(c.x(), c.y(), c.z() + i), q.GetWeight(), true));
        }
        net.append(row);
    }
    // Clamped degree 1 knots that put row i at u = i: two rows give 0, 0, 1, 1 and three rows give
    // 0, 0, 1, 2, 2.
    std::vector<double> u = {0};
    for (int i = 0; i < rows; ++i) u.push_back(i);
    u.push_back(rows - 1);
    return IGES_BSplineNet(Gk_Partition(1, u.data(), static_cast<int>(u.size()), false), vCurve.knots(), net, false,
                           vCurve.isPeriodic(),
                           KIVOBSplineNetDef3D::Detect, KIVOBSplineNetDef3D::Detect);
}

TEST(NetVSubset, Cases) {
    const KIVOBSplinePolygon3D open = polygonCurve(2, {0, 0, 0, 1, 2, 3, 3, 3}, 5, 1, false);
    const IGES_BSplineNet net = netOf(open, 2);
    // The whole v domain: the same rows and knots.
    const KIVOBSplineNetPoint3D whole = net.vSubset(net.vDomain());
    EXPECT_EQ(whole.vKnots(), net.vKnots());
    EXPECT_EQ(whole.controlNet(), net.controlNet());
    // Cut at one end only.
    for (const Gk_Domain& d : {Gk_Domain(0.0, 1.5), Gk_Domain(1.5, 3.0)}) {
        const KIVOBSplineNetPoint3D cut = net.vSubset(d);
        // The cut concerns v alone, so the u knots and the number of rows have to be the same as
        // before.
        EXPECT_EQ(cut.uKnots(), net.uKnots());
        EXPECT_EQ(cut.uSize(), net.uSize());
        EXPECT_FALSE(cut.isUPeriodic());
        EXPECT_NEAR(cut.vDomain().low(), d.low(), 1e-12);
        EXPECT_NEAR(cut.vDomain().high(), d.high(), 1e-12);
        // Takes both border rows and a blend between them, so a row that was cut differently from
        // its neighbour is noticed.
        for (double u : {0.0, 0.4, 1.0})
            for (int k = 0; k <= 10; ++k) {
                const double v = d.low() + d.length() * k / 10.0;
                EXPECT_LE((cut.eval(u, v) - net.eval(u, v)).Length(), 1e-12);
            }
    }
    // A periodic v direction comes back open.
    const IGES_BSplineNet periodic = netOf(periodicNet(), 3);
    ASSERT_TRUE(periodic.isVPeriodic());
    // The v domain runs from 0 to 3, and this range crosses the corners at 1 and 2 without
    // touching the seam.
    const KIVOBSplineNetPoint3D opened = periodic.vSubset(Gk_Domain(0.5, 2.5));
    EXPECT_FALSE(opened.isVPeriodic());
    for (int k = 0; k <= 10; ++k) {
        const double v = 0.5 + 2.0 * k / 10.0;
        EXPECT_LE((opened.eval(0.3, v) - periodic.eval(0.3, v)).Length(), 1e-12);
    }
    // No rows: no rows and an empty partition of the v degree.
    const IGES_BSplineNet empty;
    const KIVOBSplineNetPoint3D none = empty.vSubset(Gk_Domain(0, 1));
    EXPECT_EQ(none.uSize(), 0);
    EXPECT_TRUE(none.vKnots().isEmpty());
}

}  // namespace
