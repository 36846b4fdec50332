// Shared checks of the kernel tests: two curves agree at n parameters, two
// surfaces on an n × n grid.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kivo/base/gk_domain.h"
#include "kivo/kernel/kivo_bspline.h"

namespace kernel_test {

inline double sizeOf(const KIVOPoint3D& p) { return std::max({1.0, std::fabs(p.x()), std::fabs(p.y()), std::fabs(p.z())}); }
inline double sizeOf(const KIVOPoint2D& p) { return std::max({1.0, std::fabs(p.x()), std::fabs(p.y())}); }

// a(t) and b(t) agree to a relative tol at n parameters spread over d
// (the ends included).
template <class A, class B>
void expectSameCurve(const A& a, const B& b, const Gk_Domain& d, int n = 50, double tol = 1e-12) {
    for (int i = 0; i < n; ++i) {
        double t = d.low() + (d.high() - d.low()) * i / (n - 1);
        auto pa = a.eval(t, nullptr);
        auto pb = b.eval(t, nullptr);
        ASSERT_LE((pa - pb).Length(), tol * sizeOf(pb)) << "at t = " << t;
    }
}

// a(f(t)) = b(t): a reparametrised copy of b.
template <class A, class B>
void expectMappedCurve(const A& a, const B& b, const Gk_LinMap& f, const Gk_Domain& d, int n = 50, double tol = 1e-12) {
    for (int i = 0; i < n; ++i) {
        double t = d.low() + (d.high() - d.low()) * i / (n - 1);
        auto pa = a.eval(f(t), nullptr);
        auto pb = b.eval(t, nullptr);
        ASSERT_LE((pa - pb).Length(), tol * sizeOf(pb)) << "at t = " << t;
    }
}

// The point of a net (eval(u, v, flat)) or of a surface (eval(uv, flat)).
template <class S>
auto surfacePoint(const S& s, double u, double v) -> decltype(s.eval(u, v, nullptr)) {
    return s.eval(u, v, nullptr);
}
template <class S>
auto surfacePoint(const S& s, double u, double v) -> decltype(s.eval(KIVOPoint2D(u, v), nullptr)) {
    return s.eval(KIVOPoint2D(u, v), nullptr);
}

// a(u, v) and b(u, v) agree to a relative tol on an n × n grid over the
// rectangle (the sides included).
template <class A, class B>
void expectSameSurface(const A& a, const B& b, const Gk_Domain& du, const Gk_Domain& dv, int n = 10,
                       double tol = 1e-12) {
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double u = du.low() + (du.high() - du.low()) * i / (n - 1);
            double v = dv.low() + (dv.high() - dv.low()) * j / (n - 1);
            KIVOPoint3D pa = surfacePoint(a, u, v), pb = surfacePoint(b, u, v);
            ASSERT_LE((pa - pb).Length(), tol * sizeOf(pb)) << "at (" << u << ", " << v << ")";
        }
}

inline Gk_Partition fullKnots(int p, std::initializer_list<double> knots) {
    std::vector<double> k(knots);
    return Gk_Partition(p, k.data(), static_cast<int>(k.size()), false, Gk_Def::FuzzKnot);
}

inline KIVOPolygonWeight3D poles3(std::initializer_list<KIVOPoint3D> points, std::initializer_list<double> weights = {}) {
    KIVOPolygonWeight3D poly;
    auto w = weights.begin();
    for (const KIVOPoint3D& p : points) {
        double wt = w != weights.end() ? *w++ : 1.0;
        poly.append(KIVOWeightPoint3D(p, wt, true));
    }
    return poly;
}

}  // namespace kernel_test
