#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/entity_records.h"
#include "vandu_dat_ent/iges_conicarc_104.h"

using vandu_test::ComposedFile;
using vandu_test::IgesComposer;

namespace {

double conicAt(const iges_conicarc_104& c, double x, double y) {
    return c.coefficient(0) * x * x + c.coefficient(1) * x * y + c.coefficient(2) * y * y + c.coefficient(3) * x +
           c.coefficient(4) * y + c.coefficient(5);
}

// Whether p lies within the counter-clockwise sweep from the arc's start to
// its end about the origin (the centre of the ellipses tested here).
bool onCounterClockwiseArc(const iges_conicarc_104& c, const iges_genpoint2& p) {
    const double twoPi = 6.283185307179586;
    auto angle = [](const iges_genpoint2& q) { return std::atan2(q.y(), q.x()); };
    auto sweep = [&](double from, double to) { return std::fmod(std::fmod(to - from, twoPi) + twoPi, twoPi); };
    const double a0 = angle(c.start());
    return sweep(a0, angle(p)) < sweep(a0, angle(c.end()));
}

iges_genpoint3 placed(iges_genpoint3 p, const iges_conicarc_104& c) {
    if (c.get_xform()) p.apply(*c.get_xform());
    return p;
}

TEST(ConicArc104, ImaginaryEllipsesAreInvalid) {
    struct Case {
        const char* coefficients;  // A to F
        bool valid;
    };
    const Case cases[] = {
        {"1.,0.,1.,0.,0.,-1.", true},    // the unit circle
        {"1.,0.,1.,0.,0.,1.", false},    // no real point
        {"-1.,0.,-1.,0.,0.,1.", true},   // the unit circle, negated
        {"1.,0.,1.,0.,0.,0.", false},    // one point only
        {"-1.,0.,-1.,0.,0.,0.", true},   // accepted as it stands
        {"1.,0.,-1.,0.,0.,-1.", true},   // hyperbola
        {"1.,0.,-1.,0.,0.,5.", true},
        {"1.,2.,1.,0.,0.,3.", true},     // parabola: B^2 = 4 A C
        {"1.,2.,1.,0.,0.,-3.", true},
        {"2.,1.,2.,0.,0.,0.5", false},   // rotated ellipse, q = 3.75
        // Ellipses away from the origin: the value at the centre decides,
        // not F. 4x^2 + y^2 - 24x + 32 = 0 is centred at (3, 0).
        {"4.,0.,1.,-24.,0.,32.", true},
        {"4.,0.,1.,-24.,0.,36.", false},  // the centre alone
        {"4.,0.,1.,-24.,0.,40.", false},  // no real point
        {"1.,1.,1.,-3.,-3.,2.", true},    // rotated, centred at (1, 1)
    };
    for (const Case& k : cases) {
        IgesComposer c;
        c.add(124, "1.,0.,0.,5.,0.,1.,0.,0.,0.,0.,1.,0.");
        vandu_test::ComposedEntity e;
        e.type = 104;
        e.params = std::string(k.coefficients) + ",3.,1.,0.,0.,1.";
        e.transform = 1;
        int de = c.addEntity(e);
        ComposedFile f(c);
        iges_conicarc_104 conic(de, f.scan);
        EXPECT_EQ(conic.checkValidity(), k.valid) << k.coefficients;
        EXPECT_EQ(vandu_test::readFlag(f.scan, de), k.valid ? 1 : 0) << k.coefficients;
        EXPECT_EQ(static_cast<bool>(conic.get_xform()), k.valid) << k.coefficients;
        EXPECT_EQ(conic.getStartPoint(), iges_genpoint3(1, 0, 3)) << k.coefficients;
        EXPECT_EQ(conic.getEndPoint(), iges_genpoint3(0, 1, 3)) << k.coefficients;
    }
}

TEST(ConicArc104, ApplyKeepsThePointsOnTheScaledConic) {
    const double unitCircle[6] = {1, 0, 1, 0, 0, -1};
    iges_conicarc_104 conic(unitCircle, 0.5, iges_xform_124Handle());
    conic.setStartPoint(iges_genpoint3(1, 0, 9));
    conic.setEndPoint(iges_genpoint3(0, 1, 9));
    const double rows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 t(rows);
    t.setScale(2.0);
    conic.apply(t);
    EXPECT_EQ(conic.coefficient(0), 0.25);
    EXPECT_EQ(conic.coefficient(2), 0.25);
    EXPECT_EQ(conic.coefficient(5), -1.0);
    EXPECT_EQ(conic.getStartPoint(), iges_genpoint3(2, 0, 1));
    EXPECT_EQ(conicAt(conic, 2, 0), 0.0);

    const double shifted[6] = {1, 0, 1, -2, 4, 1};  // centre (1, -2), radius 2
    iges_conicarc_104 other(shifted, 0.0, iges_xform_124Handle());
    other.setStartPoint(iges_genpoint3(3, -2, 0));
    t.setScale(3.0);
    other.apply(t);
    EXPECT_NEAR(conicAt(other, other.start().x(), other.start().y()), 0.0, 1e-12);
    t.setScale(0.0);
    other.apply(t);  // nothing left to follow: no inf
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(std::isfinite(other.coefficient(i))) << i;
}

TEST(ConicArc104, ParametersAndSetters) {
    const double k[6] = {1, 0, 4, 0, 0, -4};
    iges_conicarc_104 conic(k, 0.0, iges_xform_124Handle());
    EXPECT_EQ(conic.start().x(), iges_genpoint::Unset);
    EXPECT_EQ(conic.getStartParam(), 0.0);
    EXPECT_EQ(conic.getEndParam(), 1.0);
    conic.setStartPoint(0.5);
    EXPECT_EQ(conic.start().x(), iges_genpoint::Unset);
    conic.setStartPoint(iges_genpoint3(2, 0, 8));
    EXPECT_EQ(conic.getStartPoint(), iges_genpoint3(2, 0, 0));
    iges_conicarc_104 none(nullptr, 1.0, iges_xform_124Handle());
    EXPECT_EQ(none.coefficient(0), 0.0);
    EXPECT_EQ(none.coefficient(6), 0.0);
}

TEST(ConicArc104, ReverseKeepsTheConicAndSwapsTheEnds) {
    const double shift[3][4] = {{0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}};
    // x^2 / 4 + y^2 = 1 from (2, 0) counter-clockwise to (0, -1), and a
    // parabola y = x^2 from (-1, 1) to (2, 4).
    const double ellipse[6] = {0.25, 0, 1, 0, 0, -1};
    const double parabola[6] = {1, 0, 0, 0, -1, 0};
    for (bool withTransform : {false, true}) {
        for (const double* k : {ellipse, parabola}) {
            iges_conicarc_104 conic(k, 1.5, iges_xform_124Handle(withTransform ? new iges_xform_124(shift) : nullptr));
            conic.setStartPoint(k == ellipse ? iges_genpoint3(2, 0, 0) : iges_genpoint3(-1, 1, 0));
            conic.setEndPoint(k == ellipse ? iges_genpoint3(0, -1, 0) : iges_genpoint3(2, 4, 0));
            iges_conicarc_104 before(conic);
            conic.reverse();
            EXPECT_EQ(placed(conic.getStartPoint(), conic), placed(before.getEndPoint(), before));
            EXPECT_EQ(placed(conic.getEndPoint(), conic), placed(before.getStartPoint(), before));
            EXPECT_NEAR(conicAt(conic, conic.start().x(), conic.start().y()), 0.0, 1e-12);
            EXPECT_NEAR(conicAt(conic, conic.end().x(), conic.end().y()), 0.0, 1e-12);
            // Every point of the old conic is on the new one: the old frame's
            // (x, y) is (y, x) in the turned one.
            for (double x : {-1.5, 0.3, 1.9}) {
                const double y = k == ellipse ? std::sqrt(1 - x * x / 4) : x * x;
                EXPECT_NEAR(conicAt(conic, y, x), 0.0, 1e-12) << x;
            }
            // An ellipse arc runs counter-clockwise: the old arc holds (-2, 0)
            // and not (sqrt 2, -sqrt 2 / 2); so must the new one, seen in its
            // turned frame.
            if (k == ellipse) {
                EXPECT_TRUE(onCounterClockwiseArc(conic, iges_genpoint2(0, -2)));
                EXPECT_FALSE(onCounterClockwiseArc(conic, iges_genpoint2(-std::sqrt(0.5), std::sqrt(2.0))));
                EXPECT_TRUE(onCounterClockwiseArc(before, iges_genpoint2(-2, 0)));
                EXPECT_FALSE(onCounterClockwiseArc(before, iges_genpoint2(std::sqrt(2.0), -std::sqrt(0.5))));
            }
            EXPECT_EQ(conic.zt(), -1.5);
            conic.reverse();
            EXPECT_EQ(placed(conic.getStartPoint(), conic), placed(before.getStartPoint(), before));
            for (int i = 0; i < 6; ++i) EXPECT_EQ(conic.coefficient(i), before.coefficient(i));
        }
    }
}

TEST(ConicArc104, WrittenWithElevenReals) {
    const double k[6] = {1, 0, 1, 0, 0, -1};
    iges_conicarc_104Handle conic(new iges_conicarc_104(k, 2.5, iges_xform_124Handle()));
    conic->setStartPoint(iges_genpoint3(1, 0, 0));
    conic->setEndPoint(iges_genpoint3(0, 1, 0));
    conic->set_form(1);
    vandu_test::RecordWriter w;
    ASSERT_EQ(w.write(*conic), 1);
    EXPECT_EQ(w.record(conic->DE_line()), "104,1.,0.,1.,0.,0.,-1.,2.5,1.,0.,0.,1.;");
    iges_curveHandle copy = conic->make_copy();
    EXPECT_EQ(kivoHandleCast<iges_conicarc_104>(copy)->coefficient(5), -1.0);
    EXPECT_EQ(kivoHandleCast<iges_conicarc_104>(conic->copy())->zt(), 2.5);
}

}  // namespace
