// B-spline control nets: tensor evaluation, iso-curves, knot operations per
// direction, the periodic form per direction, poles and malformed data.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel_test_util.h"
#include "kivo/kernel/kivo_bspline_net.h"

using namespace kernel_test;

namespace {

// A rational net of degrees (3, 2) over u ∈ [0, 1] (one interior knot) and
// v ∈ [0, 2], with a bumpy shape and varying weights.
KIVOBSplineNetDef3D rationalNet() {
    // There are five rows along u with four poles each along v, which fits 5 + 3 + 1 = 9 full u
    // knots and 4 + 2 + 1 = 7 full v knots. Differing sizes and degrees let a mix-up of the two
    // directions show.
    const int nu = 5, nv = 4;
    KIVOPolygonNetWeight3D net;
    for (int i = 0; i < nu; ++i) {
        KIVOPolygonWeight3D row;
        for (int j = 0; j < nv; ++j) {
            KIVOPoint3D p(i, j + 0.3 * i, std::sin(i + 2.0 * j));
            // The weights cycle through 1, 1.25 and 1.5. Pole (1, 1) gets 1 because 3 % 3 is 0,
            // and pole (1, 2) gets 1.5 because 5 % 3 is 2.
            row.append(KIVOWeightPoint3D(p, 1.0 + 0.25 * ((i + 2 * j) % 3), true));
        }
        net.append(row);
    }
    return KIVOBSplineNetDef3D(fullKnots(3, {0, 0, 0, 0, 0.4, 1, 1, 1, 1}), fullKnots(2, {0, 0, 0, 1.2, 2, 2, 2}), net,
                               false, false, KIVOBSplineNetDef3D::Detect, KIVOBSplineNetDef3D::Detect, false);
}

// The homogeneous value of one row's curve at v: Σ N_j(v)·(w·P, w)_j,
// evaluated with polynomial curves of the homogeneous coordinates.
KIVOWeightPoint3D rowValue(const Gk_Partition& vKnots, const KIVOPolygonWeight3D& row, double v) {
    // Numerator and denominator are evaluated as two separate curves whose own weights are all 1.
    // Where two poles of weights 1 and 1.5 each have a basis value of 0.5, the second curve gives
    // 1.25.
    KIVOPolygonWeight3D coords, weights;
    for (const KIVOWeightPoint3D& w : row) {
        coords.append(KIVOWeightPoint3D(w.GetHomogeneous(), 1.0, true));
        weights.append(KIVOWeightPoint3D(KIVOPoint3D(w.GetWeight(), 0, 0), 1.0, true));
    }
    KIVOPoint3D c = KIVOBSpline3D(vKnots, coords, false).eval(v);
    double wt = KIVOBSpline3D(vKnots, weights, false).eval(v).x();
    // The last argument says that c is already multiplied by its weight; with true it would be
    // multiplied a second time.
    return KIVOWeightPoint3D(c, wt, false);
}

// Plain loop over an n × n grid of the net's span.
template <class F>
void forGrid(const Gk_Span& s, int n, F f) {
    // Both ends of each domain are part of the grid, so n must be at least 2; n = 1 would divide
    // by zero. With n = 9 over [0, 2] the step is 0.25.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            f(s.uDomain().low() + s.uDomain().length() * i / (n - 1), s.vDomain().low() + s.vDomain().length() * j / (n - 1));
}

}  // namespace

TEST(Net, TensorEvaluationEqualsTheBlendOfRowCurves) {
    KIVOBSplineNetDef3D net = rationalNet();
    ASSERT_TRUE(net.isConsistentNet());
    forGrid(net.span(), 9, [&](double u, double v) {
        // Each row's curve at v, blended along u by an ordinary curve.
        KIVOPolygonWeight3D column;
        for (const KIVOPolygonWeight3D& row : net.controlNet()) column.append(rowValue(net.vKnots(), row, v));
        // The column keeps the row weights, so the division by the weight takes place once, in
        // this curve. Projecting each row value to a plain point first would give a wrong blend
        // along u.
        KIVOPoint3D expected = KIVOBSpline3D(net.uKnots(), column, false).eval(u);
        ASSERT_LE((net.eval(u, v) - expected).Length(), 1e-12 * sizeOf(expected)) << u << " " << v;
    });
}

TEST(Net, DerivativesEqualCentralDifferences) {
    KIVOBSplineNetDef3D net = rationalNet();
    // The central difference errs by about h² = 1e-10, and rounding adds about 1e-16 / 1e-5 =
    // 1e-11, both far below the bound of 1e-6.
    const double h = 1e-5;
    // The samples stay 0.1 inside the net, because a step past its edge would be clamped and spoil
    // the difference. They also miss the inner knots: u takes 0.1, 0.3, 0.5, 0.7, 0.9 and v takes
    // 0.1, 0.55, 1, 1.45, 1.9. Across v = 1.2 the second v derivative of a quadratic may jump, so
    // a difference there would mix two values.
    forGrid(Gk_Span(Gk_Domain(0.1, 0.9), Gk_Domain(0.1, 1.9)), 5, [&](double u, double v) {
        Gk_Flat3 f(2);
        net.eval(u, v, &f);
        ASSERT_TRUE(f.hasValue());
        Gk_Flat3 fu0(1), fu1(1), fv0(1), fv1(1);
        // The four neighbour evaluations serve twice: their points give the first derivatives, and
        // the first derivatives they leave in fu0, fu1, fv0 and fv1 are differenced below for the
        // second ones.
        KIVOPoint3D su = (net.eval(u + h, v, &fu1) - net.eval(u - h, v, &fu0)) / (2 * h);
        KIVOPoint3D sv = (net.eval(u, v + h, &fv1) - net.eval(u, v - h, &fv0)) / (2 * h);
        KIVOPoint3D suu = (fu1.du() - fu0.du()) / (2 * h), svv = (fv1.dv() - fv0.dv()) / (2 * h);
        KIVOPoint3D suv = (fv1.du() - fv0.du()) / (2 * h);
        EXPECT_LE((f.du() - su).Length(), 1e-6 * sizeOf(f.du()));
        EXPECT_LE((f.dv() - sv).Length(), 1e-6 * sizeOf(f.dv()));
        EXPECT_LE((f.duu() - suu).Length(), 1e-6 * sizeOf(f.duu()));
        EXPECT_LE((f.dvv() - svv).Length(), 1e-6 * sizeOf(f.dvv()));
        EXPECT_LE((f.duv() - suv).Length(), 1e-6 * sizeOf(f.duv()));
    });
}

// A point asked alone is the point of an evaluation with derivatives, bit
// for bit: a box or a search may ask either way and must meet the same
// point.
TEST(Net, ThePointAloneIsThePointWithDerivatives) {
    KIVOBSplineNetDef3D net = rationalNet();
    // The grid reaches beyond the net by 0.5 in u and by 1 in v, so clamped parameters are
    // compared too.
    forGrid(Gk_Span(Gk_Domain(-0.5, 1.5), Gk_Domain(-1.0, 3.0)), 23, [&](double u, double v) {
        for (int order = 0; order <= 2; ++order) {
            Gk_Flat3 f(order);
            const KIVOPoint3D withDerivatives = net.eval(u, v, &f);
            const KIVOPoint3D alone = net.eval(u, v, nullptr);
            ASSERT_EQ(alone.x(), withDerivatives.x()) << u << " " << v << " order " << order;
            ASSERT_EQ(alone.y(), withDerivatives.y()) << u << " " << v << " order " << order;
            ASSERT_EQ(alone.z(), withDerivatives.z()) << u << " " << v << " order " << order;
        }
    });
}

TEST(Net, IsoCurvesEqualTheNet) {
    KIVOBSplineNetDef3D net = rationalNet();
    for (int k = 0; k < 20; ++k) {
        double u = k / 19.0, v = 2.0 * k / 19.0;
        // isoU holds u fixed and leaves a curve in v, which is why it carries the v knots; isoV is
        // the reverse. Both k and m reach the ends of the net.
        KIVOBSpline3D iu(net.isoU(u)), iv(net.isoV(v));
        ASSERT_FALSE(iu.isEmpty());
        ASSERT_FALSE(iv.isEmpty());
        EXPECT_EQ(iu.knots(), net.vKnots());
        EXPECT_EQ(iv.knots(), net.uKnots());
        for (int m = 0; m < 20; ++m) {
            double s = m / 19.0;
            KIVOPoint3D a = net.eval(u, 2.0 * s), b = net.eval(s, v);
            EXPECT_LE((iu.eval(2.0 * s) - a).Length(), 1e-12 * sizeOf(a));
            EXPECT_LE((iv.eval(s) - b).Length(), 1e-12 * sizeOf(b));
        }
    }
}

TEST(Net, KnotInsertionAndRefinementKeepTheSurface) {
    const KIVOBSplineNetDef3D net = rationalNet();
    const Gk_Domain du = net.uDomain(), dv = net.vDomain();

    KIVOBSplineNetDef3D a = net;
    // Each inserted knot adds one pole line in its own direction: three rows here and two columns
    // below. Multiplicity 3 is the full degree in u, and 2 is the full degree in v.
    ASSERT_TRUE(a.insertKnot(0.7, 3));
    ASSERT_TRUE(a.insertVKnot(0.5, 2));
    EXPECT_EQ(a.uSize(), net.uSize() + 3);
    EXPECT_EQ(a.vSize(), net.vSize() + 2);
    EXPECT_TRUE(a.isConsistentNet());
    expectSameSurface(a, net, du, dv, 10, 1e-12);

    KIVOBSplineNetDef3D b = net;
    // The argument is the wanted knot vector, not a list of knots to add. In v, 1.2 is present
    // once and asked for twice, and the result is multiplicity 2, not 3.
    b.refineKnotVector(fullKnots(3, {0, 0, 0, 0, 0.25, 0.4, 0.4, 0.8, 1, 1, 1, 1}));
    b.refineVKnotVector(fullKnots(2, {0, 0, 0, 0.3, 1.2, 1.2, 1.7, 2, 2, 2}));
    EXPECT_EQ(b.uKnots().numBreaks(), 5);
    EXPECT_EQ(b.vKnots().numBreaks(), 5);
    EXPECT_EQ(b.vKnots().multiplicity(b.vKnots().bsearch(1.2)), 2);
    expectSameSurface(b, net, du, dv, 10, 1e-12);

    // Outside the domain or at an end at full multiplicity: nothing.
    KIVOBSplineNetDef3D c = net;
    EXPECT_FALSE(c.insertVKnot(3.0, 1));
    EXPECT_FALSE(c.insertVKnot(0.0, 1));
    // A refused insertion must leave the net as it was, not only return false.
    EXPECT_EQ(c.controlNet(), net.controlNet());
}

TEST(Net, ReversalTranspositionAndSpan) {
    const KIVOBSplineNetDef3D net = rationalNet();
    Gk_Span s = net.span();
    EXPECT_TRUE(s.uDomain().isSame(Gk_Domain(0.0, 1.0)));
    EXPECT_TRUE(s.vDomain().isSame(Gk_Domain(0.0, 2.0)));
    EXPECT_TRUE(s.uDomain().isBounded());

    // Reversal replaces u by −u, so [0, 1] becomes [−1, 0] and is not shifted back. The point
    // formerly at u is therefore found at −u, as the grid check below uses.
    KIVOBSplineNetDef3D ru = net;
    ru.reverseU();
    EXPECT_TRUE(ru.uDomain().isSame(Gk_Domain(-1.0, 0.0)));
    KIVOBSplineNetDef3D rv = net;
    rv.reverseV();
    EXPECT_TRUE(rv.vDomain().isSame(Gk_Domain(-2.0, 0.0)));
    KIVOBSplineNetDef3D t = net.transposed();
    EXPECT_EQ(t.uDegree(), 2);
    EXPECT_EQ(t.vDegree(), 3);
    forGrid(s, 7, [&](double u, double v) {
        KIVOPoint3D p = net.eval(u, v);
        EXPECT_LE((ru.eval(-u, v) - p).Length(), 1e-12 * sizeOf(p));
        EXPECT_LE((rv.eval(u, -v) - p).Length(), 1e-12 * sizeOf(p));
        EXPECT_LE((t.eval(v, u) - p).Length(), 1e-12 * sizeOf(p));
    });
    // Twice gives the original back.
    ru.reverseU();
    EXPECT_EQ(ru.uKnots(), net.uKnots());
    EXPECT_EQ(ru.controlNet(), net.controlNet());
}

TEST(Net, EvaluationOutsideTheDomainClamps) {
    KIVOBSplineNetDef3D net = rationalNet();
    EXPECT_EQ(net.eval(-1.0, 0.5), net.eval(0.0, 0.5));
    EXPECT_EQ(net.eval(0.5, 7.0), net.eval(0.5, 2.0));
    // NaN compares false with both ends, so a clamp has to treat it deliberately; here it lands on
    // the low end.
    EXPECT_EQ(net.eval(NAN, 0.5), net.eval(0.0, 0.5));
}

TEST(Net, RestrictionToASpanKeepsTheSurface) {
    const KIVOBSplineNetDef3D net = rationalNet();
    // Both cuts keep an inner knot, 0.4 in u and 1.2 in v, so the result still has more than one
    // span in each direction.
    KIVOBSplineNetDef3D r = net.restricted(Gk_Span(Gk_Domain(0.2, 0.7), Gk_Domain(0.5, 1.5)));
    ASSERT_TRUE(r.isConsistentNet());
    EXPECT_TRUE(r.uDomain().isSame(Gk_Domain(0.2, 0.7)));
    EXPECT_TRUE(r.vDomain().isSame(Gk_Domain(0.5, 1.5)));
    EXPECT_TRUE(r.isClampedEnds());
    expectSameSurface(r, net, r.uDomain(), r.vDomain(), 10, 1e-12);
    // Empty domains mean whole directions; the own span gives the net back.
    KIVOBSplineNetDef3D whole = net.restricted(Gk_Span());
    EXPECT_EQ(whole.uKnots(), net.uKnots());
    EXPECT_EQ(whole.vKnots(), net.vKnots());
    EXPECT_EQ(whole.controlNet(), net.controlNet());
}

TEST(Net, PolygonCurveRestrictionToABezierSpan) {
    // A uniform cubic with four rows on kernel knots 1…6 cut to [3, 4]:
    // each column becomes the Bézier form of its own column curve.
    KIVOPolygonNetWeight3D rows;
    // Each row has three poles and acts as one control point of a curve in u, so every operation
    // has to treat all three columns alike.
    for (int i = 0; i < 4; ++i)
        rows.append(poles3({{double(i), 0, i * i * 0.5}, {double(i), 1, 1.0 - i}, {double(i), 2, 0.25 * i}}));
    // Full form 0…7 is the kernel list 1…6 with its ends.
    Gk_Partition full = fullKnots(3, {0, 1, 2, 3, 4, 5, 6, 7});
    KIVOBSplinePolygon3D poly(full, rows, false);
    ASSERT_FALSE(poly.isEmpty());
    KIVOBSplinePolygon3D cut(poly.restricted(Gk_Domain(3.0, 4.0)));
    // A single cubic span needs four rows, and each of its two breaks holds 3 knots in kernel
    // form.
    ASSERT_EQ(cut.rows().size(), 4);
    EXPECT_EQ(cut.knots().numBreaks(), 2);
    EXPECT_EQ(cut.knots().multiplicity(0), 3);
    EXPECT_EQ(cut.knots().multiplicity(1), 3);
    for (int j = 0; j < 3; ++j) {
        KIVOPolygonWeight3D column;
        // Poles are gathered across the rows with j fixed, which turns column j into an ordinary
        // curve that can serve as reference.
        for (int i = 0; i < 4; ++i) column.append(rows[i][j]);
        KIVOBSpline3D c(full, column, false);
        KIVOPolygonWeight3D bez;
        for (int i = 0; i < 4; ++i) bez.append(cut.rows()[i][j]);
        KIVOBSpline3D b(cut.knots(), bez, false);
        expectSameCurve(b, c, Gk_Domain(3.0, 4.0));
        // A Bézier curve starts and ends on its first and last pole, so these two must be the
        // column curve's points at 3 and 4.
        EXPECT_LE((bez[0].GetCoords() - c.eval(3.0)).Length(), 1e-14);
        EXPECT_LE((bez[3].GetCoords() - c.eval(4.0)).Length(), 1e-14);
    }
}

TEST(Net, PolygonCurveSubsetOfThePeriodicForm) {
    // A net closed in u in the wrapped layout (quadratic, five distinct rows).
    const int p = 2, distinct = 5;
    // The modulo makes rows 5 and 6 exact copies of rows 0 and 1. Seven quadratic rows need 7 + 2
    // + 1 = 10 full knots, and on 0…9 the domain is [2, 7], five unit spans, one for each distinct
    // row.
    KIVOPolygonNetWeight3D rows;
    for (int i = 0; i < distinct + p; ++i) {
        double a = 2 * KIVOPI * (i % distinct) / distinct;
        rows.append(poles3({{std::cos(a), std::sin(a), 0}, {2 * std::cos(a), 2 * std::sin(a), 1}}));
    }
    Gk_Partition knots = fullKnots(p, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    KIVOBSplinePolygon3D periodic(knots, rows, true);
    ASSERT_TRUE(periodic.isPeriodic());
    // Its own domain: open, clamped, over one period, first row = last row.
    KIVOBSplinePolygon3D own(periodic.subset(periodic.knots().domain()));
    ASSERT_FALSE(own.isEmpty());
    // The piece covers a whole period yet is no longer periodic; its closure shows only in the
    // equal first and last rows.
    EXPECT_FALSE(own.isPeriodic());
    EXPECT_TRUE(own.isClampedEnds());
    EXPECT_EQ(own.rows()[0], own.rows()[own.rows().size() - 1]);
    for (const KIVOPolygonWeight3D& r : own.rows()) EXPECT_EQ(r.size(), 2);
    // A domain starting inside the period: opened at its start.
    Gk_Domain d = periodic.knots().domain();
    // The start lies 0.4 of the period in. On [2, 7] that is 2 + 0.4 · 5 = 4.
    Gk_Domain part(d.low() + 0.4 * d.length(), d.high());
    KIVOBSplinePolygon3D piece(periodic.subset(part));
    ASSERT_FALSE(piece.isEmpty());
    EXPECT_TRUE(piece.knots().domain().isSame(part));
    for (const KIVOPolygonWeight3D& r : piece.rows()) EXPECT_EQ(r.size(), 2);
}

TEST(Net, PeriodicFormPerDirection) {
    // Closed in u: the wrapped layout of a cubic (last three rows repeat the
    // first three), uniform knots.
    const int p = 3, distinct = 6, nv = 3;
    KIVOPolygonNetWeight3D rows;
    for (int i = 0; i < distinct + p; ++i) {
        double a = 2 * KIVOPI * (i % distinct) / distinct;
        KIVOPolygonWeight3D row;
        for (int j = 0; j < nv; ++j)
            row.append(KIVOWeightPoint3D(KIVOPoint3D((2 + j) * std::cos(a), (2 + j) * std::sin(a), j * 0.5), 1.0, true));
        rows.append(row);
    }
    std::vector<double> uk;
    // Nine rows of degree 3 need 9 + 3 + 1 = 13 full knots, 0…12. The domain is then [3, 9], a
    // period of 6.
    for (int k = 0; k < distinct + 2 * p + 1; ++k) uk.push_back(k);
    Gk_Partition u(p, uk.data(), static_cast<int>(uk.size()), false, Gk_Def::FuzzKnot);
    Gk_Partition v = fullKnots(2, {0, 0, 0, 1, 1, 1});
    // open and closed get the same data and differ only in the u flag, so open serves as reference
    // for the surface after closed has been normalised.
    KIVOBSplineNetDef3D open(u, v, rows, false, false);
    KIVOBSplineNetDef3D closed(u, v, rows, true, false);
    ASSERT_TRUE(closed.isConsistentNet());
    EXPECT_TRUE(closed.isUPeriodic());
    EXPECT_FALSE(closed.isVPeriodic());
    EXPECT_TRUE(closed.uDomain().isPeriodic());
    // Clamped over one period, no knot outside, last row = first row.
    const Gk_Partition& ck = closed.uKnots();
    EXPECT_EQ(ck.multiplicity(0), p);
    EXPECT_EQ(ck.multiplicity(ck.numBreaks() - 1), p);
    EXPECT_EQ(ck.begin(), 0);
    EXPECT_EQ(ck.end(), ck.numBreaks() - 1);
    // The wrapped rows are gone after normalisation. With clamped ends the first and last rows lie
    // on the seam itself, so closure makes them equal.
    EXPECT_EQ(closed.controlNet()[0], closed.controlNet()[closed.uSize() - 1]);
    Gk_Domain d = closed.uDomain();
    expectSameSurface(closed, open, d, closed.vDomain(), 10, 1e-12);
    // Wrapped by whole periods.
    KIVOPoint3D a = closed.eval(d.low() + 0.3, 0.4), b = closed.eval(d.low() + 0.3 + 2 * d.length(), 0.4);
    EXPECT_LE((a - b).Length(), 1e-12 * sizeOf(a));

    // The same net transposed is closed in v, with the same form there.
    KIVOBSplineNetDef3D tv(v, u, kivoTransposeNet(rows), false, true);
    // Transposing swaps the roles of the partitions, so u now belongs to the second direction and
    // the flag moves with it.
    ASSERT_TRUE(tv.isVPeriodic());
    EXPECT_EQ(tv.vKnots(), closed.uKnots());
    EXPECT_EQ(tv.controlNet(), kivoTransposeNet(closed.controlNet()));
    // Turning the flag on later normalises the same way.
    KIVOBSplineNetDef3D later(v, u, kivoTransposeNet(rows), false, false);
    // The net was built open, so setting the flag has to rebuild knots and poles. A flag that was
    // only stored would leave the wrapped layout and fail the comparisons below.
    later.setVPeriodicFlag(true);
    EXPECT_TRUE(later.isVPeriodic());
    EXPECT_EQ(later.vKnots(), tv.vKnots());
    EXPECT_EQ(later.controlNet(), tv.controlNet());
    // The inserted knot lies half a unit inside the period, and two copies stay below the cubic's
    // full multiplicity. The shape is compared with closed, which was not edited.
    EXPECT_TRUE(tv.insertPeriodicVKnots(d.low() + 0.5, 2));
    expectSameSurface(tv, closed.transposed(), tv.uDomain(), d, 10, 1e-12);
}

TEST(Net, ThePolygonConstructorMatchesTheFullOne) {
    KIVOBSplineNetDef3D net = rationalNet();
    // The polygon definition carries the u knots and the rows, so only the v knots are missing for
    // a net.
    KIVOBSplineDefPolygon3D u(net.uKnots(), net.controlNet(), false);
    KIVOBSplineNetPoint3D fromPolygon(u, false, net.vKnots());
    EXPECT_EQ(fromPolygon.uKnots(), net.uKnots());
    EXPECT_EQ(fromPolygon.vKnots(), net.vKnots());
    EXPECT_EQ(fromPolygon.controlNet(), net.controlNet());
    EXPECT_TRUE(net.isURational());
    EXPECT_TRUE(net.isVRational());
}

TEST(Net, RationalityPerDirection) {
    // Weights varying along u only.
    KIVOPolygonNetWeight3D rows;
    // Row i has weight 1 + i at both of its poles: 1, 2, 3 from row to row, but constant within a
    // row. Each row alone is therefore polynomial in v although the net as a whole is rational.
    for (int i = 0; i < 3; ++i)
        rows.append(poles3({{double(i), 0, 0}, {double(i), 1, 0}}, {1.0 + i, 1.0 + i}));
    KIVOBSplineNetDef3D net(fullKnots(2, {0, 0, 0, 1, 1, 1}), fullKnots(1, {0, 0, 1, 1}), rows, false, false);
    EXPECT_TRUE(net.isURational());
    EXPECT_FALSE(net.isVRational());
    EXPECT_FALSE(net.transposed().isURational());
    EXPECT_TRUE(net.transposed().isVRational());
}

TEST(Net, PolesOfCollapsedSides) {
    // A ruled net from a point (column 0) to a quarter arc (column 1).
    KIVOPolygonNetWeight3D rows;
    const double w = std::sqrt(0.5);
    KIVOPoint3D apex(0, 0, 3);
    KIVOPoint3D arc[3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        // With the middle weight √0.5 the quadratic through these three poles is an exact quarter
        // circle.
        double wt = i == 1 ? w : 1.0;
        KIVOPolygonWeight3D row;
        // The three poles of column 0 share a position but not a weight. A collapse therefore has
        // to be judged by the positions; homogeneous coordinates would differ.
        row.append(KIVOWeightPoint3D(apex, wt, true));
        row.append(KIVOWeightPoint3D(arc[i], wt, true));
        rows.append(row);
    }
    Gk_Partition vPart(1, Gk_Def::FuzzKnot);
    vPart.insert(0.0, 1);
    vPart.insert(1.0, 1);
    // The two pole settings belong to u and v in this order. Detect has the sides examined, so the
    // apex column is reported and the arc column is not.
    KIVOBSplineNetDef3D ruled(fullKnots(2, {0, 0, 0, 1, 1, 1}), vPart, rows, false, false,
                              KIVOBSplineNetDef3D::Detect, KIVOBSplineNetDef3D::Detect, false);
    ASSERT_TRUE(ruled.isConsistentNet());
    KIVODynamicArray<Gk_Pole> poles = ruled.getPoles();
    ASSERT_EQ(poles.Count(), 1);
    // d names the parameter that is constant on the collapsed side, 0 for u and 1 for v, and p
    // holds the side's place in the parameter plane. Here it is the side v = 0.
    EXPECT_EQ(poles[0].d, 1);
    EXPECT_EQ(poles[0].p.y(), 0.0);

    // Declared poles are reported without a test; None reports nothing.
    KIVOBSplineNetDef3D both(fullKnots(2, {0, 0, 0, 1, 1, 1}), vPart, rows, false, false, KIVOBSplineNetDef3D::None,
                             KIVOBSplineNetDef3D::Both, false);
    poles = both.getPoles();
    ASSERT_EQ(poles.Count(), 2);
    // The side v = 1 is reported although its column is the quarter arc, because Both is taken at
    // its word.
    EXPECT_EQ(poles[1].p.y(), 1.0);
    KIVOBSplineNetDef3D none(fullKnots(2, {0, 0, 0, 1, 1, 1}), vPart, rows, false, false, KIVOBSplineNetDef3D::None,
                             KIVOBSplineNetDef3D::None, false);
    EXPECT_EQ(none.getPoles().Count(), 0);

    // Transposed, the collapsed side is a row: a pole in u at the low end.
    poles = ruled.transposed().getPoles();
    ASSERT_EQ(poles.Count(), 1);
    EXPECT_EQ(poles[0].d, 0);
    EXPECT_EQ(poles[0].p.x(), 0.0);
}

TEST(Net, MalformedDataGiveAnEmptyNet) {
    KIVOBSplineNetDef3D good = rationalNet();
    KIVOPolygonNetWeight3D ragged = good.controlNet();
    // Row 2 now has five poles and the others four, so no single v size exists.
    ragged[2].append(KIVOWeightPoint3D());
    KIVOPolygonNetWeight3D nan = good.controlNet();
    nan[1][1] = KIVOWeightPoint3D(KIVOPoint3D(NAN, 0, 0), 1.0, true);
    // Each case spoils one thing and takes the rest from the good net. In the count cases the
    // knots ask for other sizes: 8 full quadratic v knots call for 8 − 2 − 1 = 5 columns where
    // there are 4, and 8 full cubic u knots call for 8 − 3 − 1 = 4 rows where there are 5.
    struct Case {
        const char* name;
        Gk_Partition u, v;
        KIVOPolygonNetWeight3D net;
    } cases[] = {
        {"ragged rows", good.uKnots(), good.vKnots(), ragged},
        {"NaN pole", good.uKnots(), good.vKnots(), nan},
        {"v count", good.uKnots(), fullKnots(2, {0, 0, 0, 1, 2, 2, 2, 3}), good.controlNet()},
        {"v degree 0", good.uKnots(), fullKnots(0, {0, 1, 2, 3}), good.controlNet()},
        {"v NaN knot", good.uKnots(), fullKnots(2, {0, 0, 0, NAN, 2, 2, 2}), good.controlNet()},
        {"v domain of no length", good.uKnots(), fullKnots(2, {0, 0, 0, 0, 0, 0, 0}), good.controlNet()},
        {"u count", fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}), good.vKnots(), good.controlNet()},
        {"no rows", good.uKnots(), good.vKnots(), KIVOPolygonNetWeight3D()},
    };
    // Closed and open in each direction: an open direction is checked
    // without the normalisation a closed one goes through.
    for (const Case& c : cases) {
        for (bool closed : {true, false}) {
            SCOPED_TRACE(closed ? "closed" : "open");
            KIVOBSplineNetDef3D net(c.u, c.v, c.net, closed, closed);
            // The constructor reports nothing; a net that cannot be used comes out empty, and the
            // queries below have to answer on it without failing.
            EXPECT_TRUE(net.isEmpty()) << c.name;
            EXPECT_FALSE(net.isConsistentNet()) << c.name;
            // The flags are false even when closed was asked for, so code that tests them will not
            // look for a period.
            EXPECT_FALSE(net.isUPeriodic()) << c.name;
            EXPECT_FALSE(net.isVPeriodic()) << c.name;
            Gk_Flat3 f(2);
            EXPECT_EQ(net.eval(0.5, 0.5, &f), KIVOPoint3D()) << c.name;
            // An empty net evaluates to the default point, which a real surface could also pass
            // through. Only hasValue tells the two apart.
            EXPECT_FALSE(f.hasValue()) << c.name;
            EXPECT_TRUE(net.span().uDomain().isEmpty()) << c.name;
            EXPECT_TRUE(net.isoU(0.5).isEmpty()) << c.name;
            EXPECT_TRUE(net.isoV(0.5).isEmpty()) << c.name;
            EXPECT_EQ(net.getPoles().Count(), 0) << c.name;
            EXPECT_FALSE(net.insertVKnot(0.5, 1)) << c.name;
            // An empty span means the whole net elsewhere, but the whole of an empty net is still
            // empty.
            EXPECT_TRUE(net.restricted(Gk_Span()).isEmpty()) << c.name;
        }
    }
    // A default-constructed net must answer like a rejected one.
    KIVOBSplineNetDef3D empty;
    EXPECT_EQ(empty.eval(0, 0), KIVOPoint3D());
    EXPECT_EQ(empty.uSize(), 0);
    EXPECT_EQ(empty.vSize(), 0);
}
