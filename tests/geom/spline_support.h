// Splines for the spline tests: built from plain lists, compared by their
// knots and points, evaluated by a reference de Boor of our own.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kivo/kernel/kivo_bspline.h"

namespace spline_test {

struct P4 {
    double x, y, z, w = 1.0;
};

// A spline from its full IGES knot list (N + p + 1 knots) and its points.
inline KIVOBSpline3D spline(int p, const std::vector<double>& fullKnots, const std::vector<P4>& points,
                            bool periodic = false) {
    KIVOPolygonWeight3D poly;
    for (const P4& q : points) poly.append(KIVOWeightPoint3D(KIVOPoint3D(q.x, q.y, q.z), q.w, true));
    return KIVOBSpline3D(Gk_Partition(p, fullKnots.data(), static_cast<int>(fullKnots.size()), false), poly,
                         periodic);
}

// The kernel's knot list, one entry per knot.
inline std::vector<double> knotsOf(const KIVOBSplineDef3D& s) {
    const KIVODynamicArray<double> k = s.knots().knotList(false);
    return std::vector<double>(k.Data(), k.Data() + k.Count());
}

inline void expectPoints(const KIVOBSplineDef3D& s, const std::vector<KIVOPoint3D>& want, double tol = 1e-12) {
    ASSERT_EQ(s.size(), static_cast<int>(want.size()));
    for (int i = 0; i < s.size(); ++i)
        EXPECT_LT((s.controlPoint(i).GetCoords() - want[static_cast<size_t>(i)]).Length(), tol) << "point " << i;
}

// Two splines agree at n + 1 parameters over [lo, hi].
inline void expectSameCurve(const KIVOBSpline3D& a, const KIVOBSpline3D& b, double lo, double hi, int n = 50,
                            double tol = 1e-10) {
    for (int i = 0; i <= n; ++i) {
        const double t = lo + (hi - lo) * i / n;
        EXPECT_LT((a.eval(t) - b.eval(t)).Length(), tol) << "t = " << t;
    }
}

// A polynomial B-spline over a full knot list evaluated by Cox-de Boor,
// with the left limit at the top of the domain: the reference that does not
// depend on the kernel.
inline KIVOPoint3D deBoor(int p, const std::vector<double>& t, const std::vector<KIVOPoint3D>& P, double u) {
    const int n = static_cast<int>(P.size());
    int k = p;
    for (int i = p; i < n; ++i)
        if (t[static_cast<size_t>(i)] <= u && u < t[static_cast<size_t>(i + 1)]) k = i;
    if (u >= t[static_cast<size_t>(n)])
        for (int i = n - 1; i >= p; --i)
            if (t[static_cast<size_t>(i)] < t[static_cast<size_t>(i + 1)]) {
                k = i;
                break;
            }
    std::vector<KIVOPoint3D> d(static_cast<size_t>(p + 1));
    for (int j = 0; j <= p; ++j) d[static_cast<size_t>(j)] = P[static_cast<size_t>(j + k - p)];
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
            const double lo = t[static_cast<size_t>(j + k - p)], hi = t[static_cast<size_t>(j + 1 + k - r)];
            const double a = hi > lo ? (u - lo) / (hi - lo) : 0.0;
            d[static_cast<size_t>(j)] = d[static_cast<size_t>(j - 1)] * (1.0 - a) + d[static_cast<size_t>(j)] * a;
        }
    return d[static_cast<size_t>(p)];
}

}  // namespace spline_test
