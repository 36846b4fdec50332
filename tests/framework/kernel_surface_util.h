// Shared checks of the surface tests: derivatives against differences,
// inversion round trips and true projections, and motions.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "kernel_test_util.h"
#include "kivo/kernel/gk_surface.h"

namespace kernel_test {

constexpr double kPi = Gk_Def::KIVOPI;

// A rotation about a tilted axis, a translation and a scale of 1.5; with
// `mirror` the x axis is turned over first.
inline KIVOMorph3D testMotion(bool mirror) {
    const double c = std::cos(0.7), s = std::sin(0.7);
    KIVOAffine3D rot(KIVOPoint3D(c, -s, 0), KIVOPoint3D(s * 0.6, c * 0.6, -0.8), KIVOPoint3D(s * 0.8, c * 0.8, 0.6));
    KIVOAffine3D flip(KIVOPoint3D(mirror ? -1 : 1, 0, 0), KIVOPoint3D(0, 1, 0), KIVOPoint3D(0, 0, 1));
    return KIVOMorph3D(rot.multiply(flip), KIVOPoint3D(1, -2, 0.5), 1.5);
}

// Parameter k of n spread over the rectangle without repeating a row or a
// column (a low-discrepancy walk), kept off the sides by `margin`.
inline KIVOPoint2D spreadParameter(const Gk_Domain& du, const Gk_Domain& dv, int k, int n, double margin = 0.05) {
    // Offsets of 0.3 and the golden ratio keep clear of the middle and of
    // evenly placed knots.
    double a = (k + 0.3) / n, b = std::fmod((k + 0.3) * 0.6180339887498949, 1.0);
    return KIVOPoint2D(du.low() + du.length() * (margin + (1 - 2 * margin) * a),
                       dv.low() + dv.length() * (margin + (1 - 2 * margin) * b));
}

// The difference of two parameters, modulo the period when periodic.
inline double parameterGap(const Gk_Domain& range, double a, double b) {
    double d = std::fabs(a - b);
    if (range.isPeriodic() && range.length() > 0) {
        d = std::fmod(d, range.length());
        d = std::min(d, range.length() - d);
    }
    return d;
}

// First and second derivatives equal central differences (relative tol).
inline void expectDerivativesMatch(const Gk_BaseSurface3& s, const Gk_Domain& du, const Gk_Domain& dv, int n = 5,
                                   double tol = 1e-6) {
    const double h = 1e-5;
    for (int k = 0; k < n * n; ++k) {
        KIVOPoint2D p = spreadParameter(du, dv, k, n * n, 0.1);
        Gk_Flat3 f(2), fu0(1), fu1(1), fv0(1), fv1(1);
        s.eval(p, &f);
        KIVOPoint3D u0 = s.eval(KIVOPoint2D(p.x() - h, p.y()), &fu0), u1 = s.eval(KIVOPoint2D(p.x() + h, p.y()), &fu1);
        KIVOPoint3D v0 = s.eval(KIVOPoint2D(p.x(), p.y() - h), &fv0), v1 = s.eval(KIVOPoint2D(p.x(), p.y() + h), &fv1);
        const double scale = std::max({1.0, f.du().Length(), f.dv().Length(), f.duu().Length(), f.dvv().Length()});
        EXPECT_LE((f.du() - (u1 - u0) / (2 * h)).Length(), tol * scale) << p.x() << " " << p.y();
        EXPECT_LE((f.dv() - (v1 - v0) / (2 * h)).Length(), tol * scale) << p.x() << " " << p.y();
        EXPECT_LE((f.duu() - (fu1.du() - fu0.du()) / (2 * h)).Length(), tol * scale) << p.x() << " " << p.y();
        EXPECT_LE((f.duv() - (fv1.du() - fv0.du()) / (2 * h)).Length(), tol * scale) << p.x() << " " << p.y();
        EXPECT_LE((f.dvv() - (fv1.dv() - fv0.dv()) / (2 * h)).Length(), tol * scale) << p.x() << " " << p.y();
    }
}

// invert(eval(u, v)) gives (u, v) back, modulo periods, at n parameters
// away from the sides; the frame at the foot is filled.
inline void expectInversionRoundTrip(const Gk_BaseSurface3& s, const Gk_Domain& du, const Gk_Domain& dv, int n = 50,
                                     double tol = 1e-9) {
    const Gk_Domain ur = s.uPrincipalRange(), vr = s.vPrincipalRange();
    for (int k = 0; k < n; ++k) {
        KIVOPoint2D p = spreadParameter(du, dv, k, n);
        Gk_Flat3 f(1);
        KIVOPoint2D q = s.invert(s.eval(p, nullptr), &f);
        EXPECT_LE(parameterGap(ur, p.x(), q.x()), tol * std::max(1.0, std::fabs(p.x()))) << p.x() << " " << p.y();
        EXPECT_LE(parameterGap(vr, p.y(), q.y()), tol * std::max(1.0, std::fabs(p.y()))) << p.x() << " " << p.y();
        EXPECT_TRUE(f.hasValue());
    }
}

// For points off the surface the foot is no farther than the best of a
// 200 × 200 sample grid over the rectangle (plus 1e-9), and the residual is
// orthogonal to the tangent plane.
inline void expectTrueProjection(const Gk_BaseSurface3& s, const Gk_Domain& du, const Gk_Domain& dv,
                                 const KIVOPoint3D* points, int count) {
    constexpr int kGrid = 200;
    for (int k = 0; k < count; ++k) {
        const KIVOPoint3D& p = points[k];
        Gk_Flat3 f(1);
        KIVOPoint2D q = s.invert(p, &f);
        KIVOPoint3D r = f.location() - p;
        double best = INFINITY;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                KIVOPoint2D g(du.low() + du.length() * i / (kGrid - 1), dv.low() + dv.length() * j / (kGrid - 1));
                best = std::min(best, (s.eval(g, nullptr) - p).Length());
            }
        EXPECT_LE(r.Length(), best + 1e-9) << "point " << k << " at " << q.x() << " " << q.y();
        EXPECT_LE(std::fabs(r.dot(f.du())), 1e-9 * std::max(1.0, r.Length() * f.du().Length())) << "point " << k;
        EXPECT_LE(std::fabs(r.dot(f.dv())), 1e-9 * std::max(1.0, r.Length() * f.dv().Length())) << "point " << k;
    }
}

// A moved clone evaluates to the moved points of the surface: m(S(u, v)) =
// S′(f(u), v), with f the identity or u ↦ −u.
inline void expectMotionKeepsParameters(const Gk_BaseSurface3& s, const KIVOMorph3D& m, const Gk_Domain& du,
                                        const Gk_Domain& dv, bool uReversed = false, double tol = 1e-12) {
    Gk_BaseSurface3Handle moved = s.clone();
    ASSERT_TRUE(moved.IsValid());
    moved->apply(m);
    for (int k = 0; k < 49; ++k) {
        KIVOPoint2D p = spreadParameter(du, dv, k, 49, 0.0);
        KIVOPoint3D expected = m.Transform(s.eval(p, nullptr), false);
        KIVOPoint3D got = moved->eval(KIVOPoint2D(uReversed ? -p.x() : p.x(), p.y()), nullptr);
        EXPECT_LE((got - expected).Length(), tol * sizeOf(expected)) << p.x() << " " << p.y();
    }
}

}  // namespace kernel_test
