#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "kivo/base/gk_def.h"
#include "kivo/kernel/kivo_curve.h"

namespace {

struct ConicCase {
    const char* name;
    KIVOPoint3D P0, T0, P2, T2, Pm;
    // Zero on the conic.
    std::function<double(const KIVOPoint3D&)> implicit;
};

// The conic builder's contract: from P0 to P2, tangent there to the given
// lines (whatever the sign of the direction), through Pm, and on the conic.
void expectConic(const ConicCase& c) {
    SCOPED_TRACE(c.name);
    KIVOBSCurve3DHandle curve = Bola_2_Spline(c.P0, c.T0, c.P2, c.T2, c.Pm);
    ASSERT_TRUE(curve.IsValid());
    ASSERT_TRUE(curve->isDefined());
    EXPECT_TRUE(curve->principalRange().isSame(Gk_Domain(0.0, 1.0, Gk_Def::FuzzKnot), 0.0));
    KIVOCurveDerivatives3D d0(1), d1(1);
    EXPECT_LE((curve->eval(0.0, &d0) - c.P0).Length(), 1e-14);
    EXPECT_LE((curve->eval(1.0, &d1) - c.P2).Length(), 1e-14);
    EXPECT_LE(d0.derivative(1).Normalize().cross(c.T0.Normalize()).Length(), 1e-12);
    EXPECT_LE(d1.derivative(1).Normalize().cross(c.T2.Normalize()).Length(), 1e-12);
    KIVOPoint3D foot = curve->eval(curve->invert(c.Pm, nullptr), nullptr);
    EXPECT_LE((foot - c.Pm).Length(), 1e-9);
    for (int i = 0; i <= 50; ++i) EXPECT_NEAR(c.implicit(curve->eval(i / 50.0, nullptr)), 0.0, 1e-12) << i;
}

TEST(Conic, ParabolaHyperbolaAndEllipseArcs) {
    // An ellipse with semi-axes 3 and 1 in a tilted plane, from angle 0.2 to
    // 1.9 through 1.0; the end tangent is given against the curve's run.
    const KIVOPoint3D Cn(1, 2, 3), M = KIVOPoint3D(1, 1, 1).Normalize() * 3.0,
                      m = KIVOPoint3D(1, -1, 0).Normalize();
    auto E = [&](double a) { return Cn + M * std::cos(a) + m * std::sin(a); };
    auto dE = [&](double a) { return M * -std::sin(a) + m * std::cos(a); };
    const ConicCase cases[] = {
        {"parabola y = x²", {-1, 1, 0}, {1, -2, 0}, {1, 1, 0}, {1, 2, 0}, {0, 0, 0},
         [](const KIVOPoint3D& p) { return p.y() - p.x() * p.x(); }},
        {"hyperbola x·y = 1", {0.5, 2, 4}, {1, -4, 0}, {2, 0.5, 4}, {-4, 1, 0}, {1, 1, 4},
         [](const KIVOPoint3D& p) { return p.x() * p.y() - 1.0; }},
        {"tilted ellipse", E(0.2), dE(0.2), E(1.9), dE(1.9) * -1.0, E(1.0),
         [&](const KIVOPoint3D& p) {
             KIVOPoint3D q = p - Cn;
             double x = q.dot(M) / 9.0, y = q.dot(m);
             return x * x + y * y - 1.0;
         }},
    };
    for (const ConicCase& c : cases) expectConic(c);
}

}  // namespace
