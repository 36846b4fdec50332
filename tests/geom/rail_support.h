// Curves made in memory for the tests of swept, spun and ruled surfaces.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kivo/base/gk_domain.h"
#include "kivo/base/kivo_point.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_xform_124.h"

namespace rail_test {

inline KIVOPoint3D P(double x, double y, double z) { return KIVOPoint3D(x, y, z); }

inline KIVOPoint3D pointOf(const iges_genpoint3& p) { return KIVOPoint3D(p.x(), p.y(), p.z()); }

inline void expectNear(const KIVOPoint3D& got, const KIVOPoint3D& want, double tol, const std::string& what = "") {
    EXPECT_LE((got - want).Length(), tol) << what << ": got (" << got.x() << ", " << got.y() << ", " << got.z()
                                          << ") want (" << want.x() << ", " << want.y() << ", " << want.z() << ")";
}

inline void expectDomain(const Gk_Domain& d, double lo, double hi, const std::string& what = "") {
    EXPECT_FALSE(d.isEmpty()) << what;
    EXPECT_NEAR(d.low(), lo, 1e-12) << what;
    EXPECT_NEAR(d.high(), hi, 1e-12) << what;
}

inline iges_curveHandle line(const KIVOPoint3D& a, const KIVOPoint3D& b, iges_xform_124* xform = nullptr) {
    return iges_curveHandle(
        new iges_line_110(iges_genpoint3(a.x(), a.y(), a.z()), iges_genpoint3(b.x(), b.y(), b.z()), xform));
}

// A quarter arc of radius 1 about the origin at z = 0, from (1, 0) to (0, 1).
inline iges_curveHandle quarterArc(const iges_xform_124Handle& xform = iges_xform_124Handle()) {
    return iges_curveHandle(
        new iges_arc_100(iges_genpoint2(0.0, 0.0), iges_genpoint2(1.0, 0.0), iges_genpoint2(0.0, 1.0), 0.0, xform));
}

// A polynomial B-spline curve 126 over the given poles and knots (a
// clamped uniform vector over [0, 1] when none are given), V over [v0, v1].
inline iges_curveHandle spline(int degree, const std::vector<KIVOPoint3D>& poles, std::vector<double> knotList = {},
                               double v0 = 0.0, double v1 = 1.0) {
    const int n = static_cast<int>(poles.size());
    if (knotList.empty()) {
        const int spans = n - degree;
        for (int i = 0; i <= degree; ++i) knotList.push_back(0.0);
        for (int i = 1; i < spans; ++i) knotList.push_back(static_cast<double>(i) / spans);
        for (int i = 0; i <= degree; ++i) knotList.push_back(1.0);
    }
    KIVODynamicArray<double> knots;
    KIVODynamicArray<double> weights;
    iges_point3_array points;
    for (double k : knotList) knots.Add(k);
    for (const KIVOPoint3D& p : poles) {
        points.Add(p.x(), p.y(), p.z());
        weights.Add(1.0);
    }
    iges_bsplinecrv_126* c = new iges_bsplinecrv_126(n, degree, 0, 0, 1, 0, knots, weights, points,
                                                     iges_genpoint3(0.0, 0.0, 1.0), iges_xform_124Handle());
    c->setStartPoint(v0);
    c->setEndPoint(v1);
    return iges_curveHandle(c);
}

// A quarter turn about z, then the shift.
inline iges_xform_124Handle turnAndShift(double x, double y, double z) {
    const double rows[3][4] = {{0.0, -1.0, 0.0, x}, {1.0, 0.0, 0.0, y}, {0.0, 0.0, 1.0, z}};
    return iges_xform_124Handle(new iges_xform_124(rows));
}

// A shift without a turn.
inline iges_xform_124Handle shiftOnly(double x, double y, double z) {
    const double rows[3][4] = {{1.0, 0.0, 0.0, x}, {0.0, 1.0, 0.0, y}, {0.0, 0.0, 1.0, z}};
    return iges_xform_124Handle(new iges_xform_124(rows));
}

}  // namespace rail_test
