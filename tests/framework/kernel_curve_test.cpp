/*
 * Checks lines, ellipses, B-spline curves and the mapped curves that wrap them, against
 * closed-form values and against each other. The tests share two helpers: a clamped cubic, built
 * anew on each call, and a callback that counts what a traversal hands it. A mapped curve stores a
 * base handle and a linear map, so its tests compare the wrapper at g(s) with the base at s. A
 * curve class defined here, without a callback of its own, exercises the defaults of the base
 * class. The last tests cover conic construction from tangents, one reference count shared by two
 * bases, and 2D traversal and dumping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel_test_util.h"
#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_curve_callback.h"
#include "kivo/kernel/kivo_sequencer.h"

using namespace kernel_test;

namespace {

const double kPi = Gk_Def::KIVOPI;

// Counts the callbacks it receives and keeps the last definition.
class Recorder : public KIVOCurveCallback3D {
public:
    void doCallback(const KIVOLineDef3D&) override { ++lines; }
    void doCallback(const KIVOEllipseDef3D&) override { ++ellipses; }
    // The definition is copied out because the tests read it after the traversal has returned.
    void doCallback(const KIVOBSCurveDef3D& d) override {
        ++splines;
        last = d.getData();
    }
    // Summing the three kinds lets a test demand exactly one callback, so a second one of another
    // kind would show up too.
    int calls() const { return lines + ellipses + splines; }
    int lines = 0, ellipses = 0, splines = 0;
    KIVOBSplineDef3D last;
};

// A cubic on [0, 1] with one span: eight knots less degree 3 less 1 leaves the four poles. Each
// call builds a separate object, so moving one result does not disturb the expected values taken
// from another.
KIVOBSCurve3DHandle bezier() {
    return KIVOBSCurve3DHandle(new KIVOBSCurve3D(KIVOBSCurveDef3D(KIVOBSplineDef3D(
        fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}), poles3({{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}}), false))));
}

TEST(Line, EvalInvertAndConversion) {
    // The direction has length 2 and is not normalised, so one parameter unit covers two units of
    // length: t = 1.5 gives x = 1 + 1.5 · 2 = 4.
    KIVOLine3D line(KIVOPoint3D(1, 2, 3), KIVOPoint3D(2, 0, 0));
    EXPECT_EQ(line.eval(1.5, nullptr), KIVOPoint3D(4, 2, 3));
    KIVOCurveDerivatives3D d(2);
    line.eval(0.0, &d);
    EXPECT_EQ(d.derivative(1), KIVOPoint3D(2, 0, 0));
    EXPECT_EQ(d.derivative(2), KIVOPoint3D());
    struct Row { KIVOPoint3D p; double t; };
    const Row rows[] = {{{1, 2, 3}, 0}, {{5, 2, 3}, 2}, {{3, 7, -1}, 1}, {{-3, 0, 0}, -2}};
    // The parameter is the projection divided by the squared length of the direction. For (3, 7,
    // -1) the offset from the root is (2, 5, -4), its dot product with (2, 0, 0) is 4, and 4 / 4 =
    // 1; the parts across the line drop out.
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(line.invert(r.p, nullptr), r.t);
    EXPECT_TRUE(line.principalRange().isUnbounded());
    // The conversion keeps the line's own parameter: the knots span [2, 5], and the two poles are
    // the line's points at those ends.
    KIVOBSplineDef3D def = line.bspline(Gk_Domain(2, 5, Gk_Def::FuzzKnot), 0.0, nullptr);
    ASSERT_EQ(def.size(), 2);
    EXPECT_EQ(def.degree(), 1);
    EXPECT_EQ(def.domain().low(), 2);
    EXPECT_EQ(def.domain().high(), 5);
    EXPECT_EQ(def.controlPoint(0).GetCoords(), line.eval(2, nullptr));
    EXPECT_EQ(def.controlPoint(1).GetCoords(), line.eval(5, nullptr));
    double err = 7;
    // An empty domain asks for the whole curve. A line is unbounded, so the conversion settles on
    // [0, 1]. Starting err at 7 proves that the call writes it.
    KIVOBSplineDef3D whole = line.bspline(Gk_Domain(Gk_Domain::Empty, 0, 0, 0), 0.0, &err);
    EXPECT_EQ(err, 0.0);
    EXPECT_EQ(whole.domain().low(), 0);
    EXPECT_EQ(whole.domain().high(), 1);
    KIVOBox3D box;
    EXPECT_EQ(line.GetBoundingBox(Gk_Domain(-1, 1, Gk_Def::FuzzKnot), box), 0);
    EXPECT_EQ(box.low(), KIVOPoint3D(-1, 2, 3));
    EXPECT_EQ(box.high(), KIVOPoint3D(3, 2, 3));
    // Three parameter units at speed 2 make a length of 6.
    EXPECT_DOUBLE_EQ(line.length(Gk_Domain(0, 3, Gk_Def::FuzzKnot)), 6.0);
    // A zero direction: the root everywhere, invert 0.
    KIVOLine3D point(KIVOPoint3D(1, 1, 1), KIVOPoint3D());
    // The squared length of the direction is zero here, so the usual projection would divide zero
    // by zero; the expected answer is a plain 0.
    EXPECT_EQ(point.invert(KIVOPoint3D(5, 5, 5), nullptr), 0.0);
    EXPECT_EQ(point.eval(3, nullptr), KIVOPoint3D(1, 1, 1));
}

TEST(Line, IntersectPlanarLines) {
    KIVOLineDef3D a(KIVOPoint3D(0, 0, 0), KIVOPoint3D(1, 0, 0));
    KIVOLineDef3D b(KIVOPoint3D(2, -1, 0), KIVOPoint3D(0, 1, 0));
    // The first argument is the normal of the common plane, here (1, 0, 0) × (0, 1, 0) = (0, 0,
    // 1). Line b reaches y = 0 at parameter 1, which is the point (2, 0, 0).
    KIVOPoint3D x = KIVOLineDef3D::intersectPlanarLines(a.direction().cross(b.direction()), a, b);
    EXPECT_LE((x - KIVOPoint3D(2, 0, 0)).Length(), 1e-15);
    KIVOLineDef3D c(KIVOPoint3D(0, 5, 0), KIVOPoint3D(3, 0, 0));
    // For parallel lines the cross product is the zero vector and there is no single meeting
    // point; the result is then the root of the second line, (0, 5, 0).
    EXPECT_EQ(KIVOLineDef3D::intersectPlanarLines(a.direction().cross(c.direction()), a, c), c.rootPoint());
}

TEST(Ellipse, EvalAndInvert) {
    KIVOEllipse3D circle(KIVOPoint3D(1, 1, 0), KIVOPoint3D(2, 0, 0), KIVOPoint3D(0, 2, 0));
    KIVOEllipse3D ellipse(KIVOPoint3D(0, 0, 1), KIVOPoint3D(3, 0, 0), KIVOPoint3D(0, 1, 1));
    EXPECT_LE((circle.eval(kPi / 2, nullptr) - KIVOPoint3D(1, 3, 0)).Length(), 1e-15);
    for (const KIVOEllipse3D* e : {&circle, &ellipse}) {
        for (int i = 0; i < 50; ++i) {
            // The offset of 0.25 keeps the samples off the axis ends and off the seam at 0, where
            // an angle just below 2π and one just above 0 are the same place.
            double t = 2 * kPi * (i + 0.25) / 50;
            double back = e->invert(e->eval(t, nullptr), nullptr);
            EXPECT_NEAR(back, t, 1e-9);
            EXPECT_GE(back, 0.0);
            EXPECT_LT(back, 2 * kPi);
        }
    }
    // Off the curve the foot is the nearest point.
    EXPECT_NEAR(circle.invert(KIVOPoint3D(1, 11, 4), nullptr), kPi / 2, 1e-12);
    // This point lies in the ellipse's plane but off the curve. The foot is checked by brute
    // force: none of 400 evenly spaced points may be nearer than it, up to rounding.
    double t = ellipse.invert(KIVOPoint3D(5, 0.2, 1.2), nullptr);
    for (int i = 0; i < 400; ++i) {
        double s = 2 * kPi * i / 400;
        EXPECT_LE((ellipse.eval(t, nullptr) - KIVOPoint3D(5, 0.2, 1.2)).Length(),
                  (ellipse.eval(s, nullptr) - KIVOPoint3D(5, 0.2, 1.2)).Length() + 1e-12);
    }
    // The quarter arc's ends: 0 and π/2.
    KIVOEllipse3D unit(KIVOPoint3D(), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 1, 0));
    EXPECT_EQ(unit.invert(KIVOPoint3D(1, 0, 0), nullptr), 0.0);
    EXPECT_NEAR(unit.invert(KIVOPoint3D(0, 1, 0), nullptr), kPi / 2, 1e-15);
    // The angle here is about -1e-17, and adding 2π to it in double precision rounds to 2π itself,
    // outside the half-open range [0, 2π). The result has to come back as 0 instead.
    EXPECT_NEAR(unit.invert(KIVOPoint3D(1, -1e-17, 0), nullptr), 0.0, 1e-15);  // not 2π
    Gk_Domain r = unit.principalRange();
    EXPECT_TRUE(r.isPeriodic());
    EXPECT_EQ(r.low(), 0.0);
    EXPECT_DOUBLE_EQ(r.high(), 2 * kPi);
}

TEST(Ellipse, ZeroAxesGiveTheCentre) {
    KIVOEllipse3D e(KIVOPoint3D(1, 2, 3), KIVOPoint3D(), KIVOPoint3D());
    EXPECT_EQ(e.eval(1.0, nullptr), KIVOPoint3D(1, 2, 3));
    // With both axes zero each parameter gives the centre, so there is no angle to find and 0
    // stands for all of them. The ratio of the radii would likewise be 0 / 0 and is expected as 0.
    EXPECT_EQ(e.invert(KIVOPoint3D(4, 4, 4), nullptr), 0.0);
    EXPECT_EQ(e.definition().normal(), KIVOPoint3D());
    EXPECT_EQ(e.definition().radiusRatio(), 0.0);
    KIVOBSplineDef3D def = e.bspline(Gk_Domain(), 0.0, nullptr);
    for (int i = 0; i < def.size(); ++i) EXPECT_TRUE(def.controlPoint(i).isFinite());
}

TEST(Ellipse, ConversionsAreExactRationalQuadratics) {
    const KIVOPoint3D c(1, -1, 2), M(3, 0, 0), m(0, 2, 0);
    KIVOEllipse3D e(c, M, m);
    const Gk_Domain domains[] = {Gk_Domain(0, kPi / 2, Gk_Def::FuzzKnot), Gk_Domain(1, 4, Gk_Def::FuzzKnot),
                                 Gk_Domain(0, 2 * kPi, Gk_Def::FuzzKnot)};
    // The domains are a quarter turn, an arc whose ends are not on the axes, and the full turn,
    // where start and end points coincide.
    for (const Gk_Domain& d : domains) {
        KIVOBSpline3D s(e.bspline(d, 0.0, nullptr));
        ASSERT_FALSE(s.isEmpty());
        EXPECT_EQ(s.degree(), 2);
        EXPECT_EQ(s.domain().low(), d.low());
        EXPECT_EQ(s.domain().high(), d.high());
        // Counts the spans between distinct knots; four are enough for a full turn, one for each
        // quarter.
        EXPECT_LE(s.knots().numBreaks() - 1, 4);
        EXPECT_LE((s.eval(d.low()) - e.eval(d.low(), nullptr)).Length(), 1e-14);
        EXPECT_LE((s.eval(d.high()) - e.eval(d.high(), nullptr)).Length(), 1e-14);
        for (int i = 0; i < 50; ++i) {
            KIVOPoint3D p = s.eval(d.low() + d.length() * i / 49) - c;
            // Sampling between the knots shows that the conversion is exact: a polynomial
            // approximation would leave the implicit equation x²/9 + y²/4 = 1 by more than
            // rounding.
            EXPECT_NEAR(p.x() * p.x() / 9 + p.y() * p.y() / 4, 1.0, 1e-12);
            EXPECT_NEAR(p.z(), 0.0, 1e-12);
        }
        // Cutting the result again to d changes nothing.
        EXPECT_EQ(KIVOBSpline3D(s.restricted(d)).knots(), s.knots());
    }
    // An empty domain stands for the full turn: four spans, hence five breaks.
    EXPECT_EQ(KIVOBSpline3D(e.bspline(Gk_Domain(), 0.0, nullptr)).knots().numBreaks(), 5);
}

TEST(Ellipse, ExactArcBoxes) {
    KIVOEllipse3D e(KIVOPoint3D(), KIVOPoint3D(2, 0, 0), KIVOPoint3D(0, 1, 1));
    KIVOBox3D box;
    // On this quarter the point is (2 cos t, sin t, sin t), so the extremes lie at the arc's ends.
    // The full turn below also needs the interior extremes, such as x = -2 at π.
    EXPECT_EQ(e.GetBoundingBox(Gk_Domain(0, kPi / 2, Gk_Def::FuzzKnot), box), 0);
    EXPECT_LE((box.low() - KIVOPoint3D(0, 0, 0)).Length(), 1e-15);
    EXPECT_LE((box.high() - KIVOPoint3D(2, 1, 1)).Length(), 1e-15);
    e.GetBoundingBox(Gk_Domain(), box);
    EXPECT_LE((box.low() - KIVOPoint3D(-2, -1, -1)).Length(), 1e-15);
    EXPECT_LE((box.high() - KIVOPoint3D(2, 1, 1)).Length(), 1e-15);
    // An arc over a turn's end: [3π/2, 5π/2] reaches x = 2 at 2π.
    e.GetBoundingBox(Gk_Domain(1.5 * kPi, 2.5 * kPi, Gk_Def::FuzzKnot), box);
    EXPECT_NEAR(box.high().x(), 2.0, 1e-15);
    EXPECT_NEAR(box.low().x(), 0.0, 1e-15);
    EXPECT_NEAR(box.low().y(), -1.0, 1e-15);
    KIVOEllipse3D circle(KIVOPoint3D(), KIVOPoint3D(2, 0, 0), KIVOPoint3D(0, 2, 0));
    // Half a circle of radius 2 has the length π · 2.
    EXPECT_NEAR(circle.length(Gk_Domain(0, kPi, Gk_Def::FuzzKnot)), 2 * kPi, 1e-12);
}

TEST(BSCurve, ConversionIsTheRestriction) {
    KIVOBSCurve3DHandle b = bezier();
    EXPECT_TRUE(b->isDefined());
    KIVOBSpline3D mid(b->bspline(Gk_Domain(0.25, 0.75, Gk_Def::FuzzKnot), 0.0, nullptr));
    // Cutting a single cubic span leaves a single span, so the piece again has four poles, though
    // different ones.
    EXPECT_EQ(mid.size(), 4);
    EXPECT_EQ(mid.domain().low(), 0.25);
    EXPECT_EQ(mid.domain().high(), 0.75);
    expectSameCurve(mid, *b, mid.domain());
    KIVOBSplineDef3D whole = b->bspline(Gk_Domain(), 0.0, nullptr);
    EXPECT_EQ(whole.controlPoints(), b->spline().controlPoints());
    KIVOBox3D box;
    EXPECT_EQ(b->GetBoundingBox(Gk_Domain(), box), 0);
    // The box is that of the poles, not the tightest one: y along the curve is 6t(1 - t), which
    // peaks at 1.5, while the poles reach 2.
    EXPECT_EQ(box.high(), KIVOPoint3D(4, 2, 1));
    // Arc length of a straight cubic.
    KIVOBSCurve3D straight(KIVOBSCurveDef3D(KIVOBSplineDef3D(fullKnots(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}),
                                                             poles3({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}), false)));
    // The poles advance along x without turning back, so the length is the distance 0 to 4 even
    // though the speed varies with the parameter.
    EXPECT_NEAR(straight.length(Gk_Domain()), 4.0, 1e-12);
}

TEST(BSCurve, UndefinedCurvesAnswerDefaults) {
    // Doubly malformed: four knots cannot carry two cubic poles, and one coordinate is NaN.
    KIVOBSplineDef3D bad(fullKnots(3, {0, 0, 1, 1}), poles3({{NAN, 0, 0}, {1, 1, 1}}), false);
    // The braces matter: with parentheses this line would declare a function named c.
    KIVOBSCurve3D c{KIVOBSCurveDef3D(bad)};
    EXPECT_FALSE(c.isDefined());
    EXPECT_EQ(c.eval(0.5, nullptr), KIVOPoint3D());
    EXPECT_EQ(c.invert(KIVOPoint3D(1, 2, 3), nullptr), 0.0);
    EXPECT_TRUE(c.principalRange().isEmpty());
    EXPECT_TRUE(c.bspline(Gk_Domain(0, 1, Gk_Def::FuzzKnot), 0.0, nullptr).isEmpty());
    Recorder r;
    EXPECT_FALSE(c.traverse(&r));
    EXPECT_EQ(r.calls(), 0);
    KIVOBox3D box;
    EXPECT_EQ(c.GetBoundingBox(Gk_Domain(), box), KIVR_UNSUPPORTED);
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(c.length(Gk_Domain()), 0.0);
    // The wrapper has a base here, but the base is undefined, and that must carry through to the
    // wrapper.
    KIVOCurve3D wrapped(KIVOBaseCurve3DHandle(new KIVOBSCurve3D(KIVOBSCurveDef3D(bad))), Gk_LinMap());
    EXPECT_FALSE(wrapped.isDefined());
    EXPECT_EQ(wrapped.eval(0.5, nullptr), KIVOPoint3D());
}

TEST(MappedCurve, EvaluatesTheBaseThroughTheInverseMap) {
    KIVOBSCurve3DHandle b = bezier();
    const Gk_LinMap maps[] = {Gk_LinMap(), Gk_LinMap(-1, 0), Gk_LinMap(2, 3)};
    for (const Gk_LinMap& g : maps) {
        KIVOCurve3D c(b, g);
        Gk_Domain range = c.principalRange();
        Gk_Domain expected = b->principalRange();
        expected.apply(g);
        EXPECT_TRUE(range.isSame(expected, 1e-15));
        for (int i = 0; i < 20; ++i) {
            // s is the base's parameter and t = g(s) the mapped curve's. With scale 2 and offset
            // 3, s = 0.5 gives t = 4, and the range [0, 1] becomes [3, 5].
            double s = i / 19.0, t = g(s);
            KIVOCurveDerivatives3D dc(2), db(2);
            EXPECT_LE((c.eval(t, &dc) - b->eval(s, &db)).Length(), 1e-14);
            // The chain rule through s = (t - offset) / scale brings in one factor 1 / scale per
            // order, so a scale of 2 halves the first derivative and quarters the second. A scale
            // of -1 flips only the first.
            EXPECT_LE((dc.derivative(1) - db.derivative(1) / g.scale()).Length(), 1e-12);
            EXPECT_LE((dc.derivative(2) - db.derivative(2) / (g.scale() * g.scale())).Length(), 1e-12);
        }
        // Inversion answers in the mapped parameter: with scale 2 and offset 3 the base's 0.3
        // comes back as 3.6.
        EXPECT_NEAR(c.invert(b->eval(0.3, nullptr), nullptr), g(0.3), 1e-9);
        // The conversion runs in the curve's own parameter.
        KIVOBSpline3D conv(c.bspline(Gk_Domain(), 0.0, nullptr));
        expectSameCurve(conv, c, range);
    }
}

TEST(MappedCurve, NegateTwiceGivesTheCurveBack) {
    KIVOCurve3D c(bezier(), Gk_LinMap(2, 3));
    c.negate();
    // Negation flips the sign of both scale and offset, so the point that was at t is now at -t:
    // (-4 + 3) / -2 = 0.5 is the same base parameter as (4 - 3) / 2.
    EXPECT_EQ(c.getMap(), Gk_LinMap(-2, -3));
    EXPECT_EQ(c.eval(-4, nullptr), KIVOCurve3D(bezier(), Gk_LinMap(2, 3)).eval(4, nullptr));
    c.negate();
    EXPECT_EQ(c.getMap(), Gk_LinMap(2, 3));
    // The evaluation follows each turn, through the inverse map as it is now.
    EXPECT_EQ(c.eval(4, nullptr), KIVOCurve3D(bezier(), Gk_LinMap(2, 3)).eval(4, nullptr));
    // Makes sure that the two parameters give different points; otherwise the comparisons above
    // would hold even if negation did nothing.
    EXPECT_NE(c.eval(4, nullptr), c.eval(-4, nullptr));
}

TEST(MappedCurve, NestedTraversalComposesTheMaps) {
    KIVOCurve3DHandle inner(new KIVOCurve3D(bezier(), Gk_LinMap(2, 3)));
    KIVOCurve3D outer(inner, Gk_LinMap(-1, 0));
    Recorder r;
    EXPECT_TRUE(outer.traverse(&r));
    // Two levels of wrapping still end in one callback, for the innermost curve.
    EXPECT_EQ(r.calls(), 1);
    EXPECT_EQ(r.splines, 1);
    // m1 ∘ m2: the outer map after the inner one.
    Gk_LinMap expected(-1, 0);
    // The order shows in the offset: -(2s + 3) = -2s - 3, whereas the maps the other way round
    // would give 2(-s) + 3 = -2s + 3.
    expected.compose(Gk_LinMap(2, 3), false);
    EXPECT_EQ(r.map(), expected);
    // The poles arrive as the base stores them; the map travels beside them in the callback and is
    // not applied to them.
    EXPECT_EQ(r.last.controlPoints(), bezier()->spline().controlPoints());
}

TEST(MappedCurve, OneCallbackOfTheRightKind) {
    // The codes are 1 for a line, 2 for an ellipse and 3 for a spline; 0 means that no callback
    // has come yet.
    struct Case { KIVOBaseCurve3DHandle base; int type; };
    const Case cases[] = {
        {KIVOBaseCurve3DHandle(new KIVOLine3D(KIVOPoint3D(), KIVOPoint3D(1, 0, 0))), 1},
        {KIVOBaseCurve3DHandle(new KIVOEllipse3D(KIVOPoint3D(), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 1, 0))), 2},
        {KIVOBaseCurve3DHandle(bezier().get()), 3},
    };
    for (const Case& c : cases) {
        KIVOCurveTypeCallback3D typed;
        EXPECT_EQ(typed.getType(), 0);
        KIVOCurve3D curve(c.base, Gk_LinMap());
        EXPECT_TRUE(curve.traverse(&typed));
        EXPECT_EQ(typed.getType(), c.type);
        Recorder r;
        curve.traverse(&r);
        EXPECT_EQ(r.calls(), 1);
        EXPECT_TRUE(r.map().isIdentity());
    }
}

// A base curve of its own kind: a helix piece with a B-spline form but no
// callback of its own.
class Helix : public KIVOBaseCurve3D {
public:
    // Derivatives are written only up to the order asked for, and d may be null. The speed is
    // constant, √(sin² + cos² + 0.01) = √1.01, which gives the expected length over [0, 1].
    KIVOPoint3D eval(double t, KIVOCurveDerivatives3D* d) const override {
        KIVOPoint3D p(std::cos(t), std::sin(t), 0.1 * t);
        if (d) {
            d->set(0, p);
            if (d->order() >= 1) d->set(1, KIVOPoint3D(-std::sin(t), std::cos(t), 0.1));
            if (d->order() >= 2) d->set(2, KIVOPoint3D(-std::cos(t), -std::sin(t), 0));
        }
        return p;
    }
    Gk_Domain principalRange() const override { return Gk_Domain(0, 1, Gk_Def::FuzzKnot); }
    void apply(const KIVOMorph3D&) override {}
    // Its chord polygon over d, sampled finely enough for the test.
    KIVOBSplineDef3D bspline(const Gk_Domain& d, double, double*) const override {
        std::vector<double> knots;
        KIVOPolygonWeight3D poly;
        for (int i = 0; i <= 64; ++i) {
            double t = d.low() + d.length() * i / 64;
            knots.push_back(t);
            // The first and last knots are doubled to clamp the degree 1 spline: 65 poles need 65
            // + 1 + 1 = 67 knots.
            if (i == 0 || i == 64) knots.push_back(t);
            poly.append(KIVOWeightPoint3D(eval(t, nullptr), 1.0, true));
        }
        return KIVOBSplineDef3D(Gk_Partition(1, knots.data(), static_cast<int>(knots.size()), false, Gk_Def::FuzzKnot), poly, false);
    }
};

TEST(Callback, DefaultCallbackConvertsOtherCurves) {
    Helix h;
    Recorder r;
    // The helix has no callback kind, so the default traversal converts it through its own
    // bspline() and reports a spline.
    EXPECT_TRUE(h.traverse(&r));
    ASSERT_EQ(r.splines, 1);
    KIVOBSpline3D s(r.last);
    // The samples fall exactly on the polygon's vertices, where it meets the helix. Between them
    // the chords are off by about (1/64)² / 8 ≈ 3e-5, far above this tolerance.
    for (int i = 0; i <= 64; ++i) EXPECT_LE((s.eval(i / 64.0) - h.eval(i / 64.0, nullptr)).Length(), 1e-14);
    KIVOCurveTypeCallback3D typed;
    h.traverse(&typed);
    EXPECT_EQ(typed.getType(), 3);
    // The base defaults: inversion, snapping, length and box by sampling.
    EXPECT_NEAR(h.invert(h.eval(0.6, nullptr), nullptr), 0.6, 1e-9);
    double t = 0;
    // An offset of 1e-4 is still within snapping distance, while the far point in the next check
    // is not.
    EXPECT_TRUE(h.snapToPoint(h.eval(0.4, nullptr) + KIVOPoint3D(0, 0, 1e-4), t));
    EXPECT_FALSE(h.snapToPoint(KIVOPoint3D(5, 5, 5), t));
    EXPECT_NEAR(h.length(Gk_Domain()), std::sqrt(1.01), 1e-12);
    KIVOBox3D box;
    EXPECT_EQ(h.GetBoundingBox(Gk_Domain(), box), 0);
    EXPECT_FALSE(box.isEmpty());
    // The default clone() gives an invalid handle, which is what makes a mapped curve move such a
    // base in place.
    EXPECT_FALSE(h.clone().IsValid());
    // The snapper belongs to the caller, so it is deleted here.
    delete h.getSnapper();
}

TEST(MappedCurve, ApplyMovesAClonedBase) {
    KIVOBSCurve3DHandle shared = bezier();
    KIVOCurve3D c(shared, Gk_LinMap());
    KIVOMorph3D move(KIVOPoint3D(10, 0, 0));
    c.apply(move);
    EXPECT_EQ(shared->eval(0.0, nullptr), KIVOPoint3D(0, 0, 0));  // the shared base did not move
    EXPECT_EQ(c.eval(0.0, nullptr), KIVOPoint3D(10, 0, 0));
    // Applying the move swapped the wrapper's handle to the clone, so the base it holds is no
    // longer the shared object.
    EXPECT_NE(c.getBase().get(), static_cast<KIVOBaseCurve3D*>(shared.get()));
    // A base that cannot clone itself moves in place.
    class Fixed : public Helix {
    public:
        void apply(const KIVOMorph3D&) override { ++moved; }
        int moved = 0;
    };
    // The raw pointer is kept only to read the counter; the handle inside d owns the object, so f
    // must not be used after d is gone.
    Fixed* f = new Fixed;
    // Braces again, since with parentheses this would parse as a function declaration.
    KIVOCurve3D d{KIVOBaseCurve3DHandle(f), Gk_LinMap()};
    d.apply(move);
    EXPECT_EQ(f->moved, 1);
    // Clones of lines and ellipses are independent.
    KIVOLine3D line(KIVOPoint3D(), KIVOPoint3D(1, 0, 0));
    KIVOBaseCurve3DHandle copy = line.clone();
    copy->apply(move);
    EXPECT_EQ(line.eval(0, nullptr), KIVOPoint3D());
    EXPECT_EQ(copy->eval(0, nullptr), KIVOPoint3D(10, 0, 0));
    // The clone keeps its concrete type behind the base handle, so the cast back to a line
    // succeeds.
    EXPECT_NE(kivoHandleCast<KIVOLine3D>(KIVOHandle<KIVOBaseCurve3D>(copy)).get(), nullptr);
}

TEST(MappedCurve, WithoutABase) {
    KIVOCurve3D c{KIVOBaseCurve3DHandle(), Gk_LinMap()};
    EXPECT_FALSE(c.isDefined());
    EXPECT_EQ(c.eval(1, nullptr), KIVOPoint3D());
    EXPECT_EQ(c.invert(KIVOPoint3D(1, 1, 1), nullptr), 0.0);
    EXPECT_TRUE(c.principalRange().isEmpty());
    Recorder r;
    EXPECT_FALSE(c.traverse(&r));
    KIVOBox3D box;
    EXPECT_EQ(c.GetBoundingBox(Gk_Domain(), box), KIVR_UNSUPPORTED);
    double err = 0;
    EXPECT_TRUE(c.bspline(Gk_Domain(), 0.0, &err).isEmpty());
    // An error of -1 marks a failed conversion, which 0, the value for an exact one, could not.
    EXPECT_EQ(err, -1.0);
}

TEST(Curves, TwoDimensionalKinds) {
    KIVOLine2D line(KIVOPoint2D(1, 1), KIVOPoint2D(1, 2));
    EXPECT_EQ(line.eval(2, nullptr), KIVOPoint2D(3, 5));
    EXPECT_DOUBLE_EQ(line.invert(KIVOPoint2D(3, 5), nullptr), 2.0);
    KIVOEllipse2D e(KIVOPoint2D(), KIVOPoint2D(2, 0), KIVOPoint2D(0, 1));
    EXPECT_NEAR(e.invert(e.eval(2.5, nullptr), nullptr), 2.5, 1e-9);
    KIVOBSpline2D arc(e.bspline(Gk_Domain(0, 3, Gk_Def::FuzzKnot), 0.0, nullptr));
    for (int i = 0; i < 50; ++i) {
        KIVOPoint2D p = arc.eval(3.0 * i / 49);
        EXPECT_NEAR(p.x() * p.x() / 4 + p.y() * p.y(), 1.0, 1e-12);
    }
    KIVOBaseCurve2DHandle bs(new KIVOBSCurve2D(KIVOBSCurveDef2D(arc)));
    KIVOCurve2D mapped(bs, Gk_LinMap(-1, 0));
    // Under the map (-1, 0) the parameter -1 reads the base at 1, so the arc's domain [0, 3]
    // appears as [-3, 0] in the box query below.
    EXPECT_LE((mapped.eval(-1.0, nullptr) - arc.eval(1.0)).Length(), 1e-15);
    EXPECT_NEAR(mapped.invert(arc.eval(1.0), nullptr), -1.0, 1e-9);
    KIVOBox2D box;
    EXPECT_EQ(mapped.GetBoundingBox(Gk_Domain(-3, 0, Gk_Def::FuzzKnot), box), 0);
    EXPECT_FALSE(box.isEmpty());
    KIVOMorph2D shift(KIVOPoint2D(1, 0));
    mapped.apply(shift);
    // The move changes the points by (1, 0) and leaves the parameters alone.
    EXPECT_LE((mapped.eval(-1.0, nullptr) - arc.eval(1.0) - KIVOPoint2D(1, 0)).Length(), 1e-12);
}

TEST(Bola, ParabolaThroughThreePoints) {
    KIVOBSCurve3DHandle c = Bola_2_Spline(KIVOPoint3D(-1, 1, 0), KIVOPoint3D(1, -2, 0), KIVOPoint3D(1, 1, 0),
                                          KIVOPoint3D(1, 2, 0), KIVOPoint3D(0, 0, 0));
    ASSERT_TRUE(c.IsValid());
    const KIVOBSplineDef3D& s = c->spline();
    EXPECT_EQ(s.degree(), 2);
    // Weight 1 on the middle pole makes the conic a parabola. The pole is where the tangents meet:
    // (-1, 1) + (1, -2) and (1, 1) - (1, 2) are both (0, -1).
    EXPECT_NEAR(s.controlPoint(1).GetWeight(), 1.0, 1e-15);
    EXPECT_LE((s.controlPoint(1).GetCoords() - KIVOPoint3D(0, -1, 0)).Length(), 1e-15);
    for (int i = 0; i < 50; ++i) {
        KIVOPoint3D p = c->eval(i / 49.0, nullptr);
        EXPECT_NEAR(p.y(), p.x() * p.x(), 1e-14);
    }
}

TEST(Bola, MalformedInputThrows) {
    const KIVOPoint3D P0(-1, 1, 0), P2(1, 1, 0);
    auto malformed = [](const KIVOPoint3D& a, const KIVOPoint3D& ta, const KIVOPoint3D& b, const KIVOPoint3D& tb,
                        const KIVOPoint3D& m) {
        // Only the malformed data kind counts as a pass: a normal return gives false, and an
        // exception of another class leaves the lambda and fails the test.
        try {
            Bola_2_Spline(a, ta, b, tb, m);
        } catch (const Gk_Exception& e) {
            return e.is(Gk_Exception::MalformedData);
        }
        return false;
    };
    EXPECT_TRUE(malformed(P0, {1, 0, 0}, P2, {1, 0, 0}, {0, 0.5, 0}));       // parallel tangents
    EXPECT_TRUE(malformed(P0, {1, -2, 0}, P2, {1, 2, 0}, {0, 0, 1}));        // off the plane
    // The tangents meet at (0, -1), so the triangle ends there, and a point at y = -2 lies beyond
    // its tip.
    EXPECT_TRUE(malformed(P0, {1, -2, 0}, P2, {1, 2, 0}, {0, -2, 0}));       // outside the triangle
    EXPECT_TRUE(malformed(P0, {1, -2, 0}, P0, {1, 2, 0}, {0, 0, 0}));        // coinciding points
}

// The shape of a translator tag: counted through a virtual base both as a
// tag and as a sequence curve.
struct TagShape : virtual KIVOReferenceCount {
    // The counter is borrowed and is written by the destructor, so it has to outlive the object.
    explicit TagShape(int* deaths) : m_deaths(deaths) {}
    ~TagShape() override { ++*m_deaths; }
    int* m_deaths;
};
KIVO_DECLARE_HANDLE(TagShape);

// Both bases must reach the reference count virtually; otherwise the object would hold two counts,
// and either kind of handle could delete it while the other was still in use.
struct SequenceTag : TagShape, KIVOSequenceBaseCurve {
    explicit SequenceTag(int* deaths) : TagShape(deaths) {}
    KIVOPoint* evaluate(double t) const override { return new KIVOPoint3D(t, 0, 0); }
    void reverse() override {}
    Link* initializeCurveSequencer() override { return new Link3D; }
    Gk_Domain getDomain() const override { return Gk_Domain(0, 1, Gk_Def::FuzzKnot); }
};

TEST(SequenceCurve, OneCountSharedByBothBases) {
    int deaths = 0;
    SequenceTag* tag = new SequenceTag(&deaths);
    // A new object starts at zero and is unowned until the first handle takes it.
    EXPECT_EQ(tag->GetReferenceCount(), 0);
    {
        KIVOSequenceBaseCurveHandle seq(tag);
        {
            TagShapeHandle other(tag);
            // Two handles of different types add up to 2 only if they work on the same count;
            // separate counts would each stand at 1.
            EXPECT_EQ(tag->GetReferenceCount(), 2);
        }
        EXPECT_EQ(deaths, 0);
        // evaluate() and initializeCurveSequencer() return new objects that the caller owns, hence
        // the unique pointers.
        std::unique_ptr<KIVOPoint> p(seq->evaluate(0.5));
        EXPECT_EQ(p->coord(0), 0.5);
        std::unique_ptr<Link> link(seq->initializeCurveSequencer());
        EXPECT_EQ(link->counter(), 1);
    }
    // Exactly one destruction, when the last handle goes, whichever base it points to.
    EXPECT_EQ(deaths, 1);
}

}  // namespace

namespace {

// Ellipses are not overridden here, since the only curve traversed with it is a line.
class Recorder2D : public KIVOCurveCallback2D {
public:
    void doCallback(const KIVOBSCurveDef2D&) override { ++splines; }
    void doCallback(const KIVOLineDef2D&) override { ++lines; }
    int splines = 0, lines = 0;
};

TEST(Curves, TwoDimensionalTraversalAndDump) {
    KIVOBaseCurve2DHandle line(new KIVOLine2D(KIVOPoint2D(), KIVOPoint2D(1, 1)));
    KIVOCurve2D c(line, Gk_LinMap(-1, 0));
    Recorder2D r;
    EXPECT_TRUE(c.traverse(&r));
    EXPECT_EQ(r.lines, 1);
    // The callback receives the line itself, and the reversal shows only in the map that comes
    // with it.
    EXPECT_TRUE(r.map().isReversed());
    KIVOStreamFormatter out;
    c.dump(out);
    // A mapped curve writes its own line first and then lets its base write one, so the order of
    // the two is fixed.
    ASSERT_EQ(out.lines().size(), 2u);
    // rfind with position 0 can match only at the start, so a result of 0 means that the line
    // begins with the class name.
    EXPECT_EQ(out.lines()[0].rfind("KIVOCurve2D", 0), 0u);
    EXPECT_EQ(out.lines()[1].rfind("KIVOLine2D", 0), 0u);
    KIVOStreamFormatter one;
    KIVOEllipse3D(KIVOPoint3D(), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 1, 0)).dump(one);
    ASSERT_EQ(one.lines().size(), 1u);
    EXPECT_EQ(one.lines()[0].rfind("KIVOEllipse3D", 0), 0u);
}

}  // namespace
