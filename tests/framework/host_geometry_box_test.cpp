// The box of B-rep geometry a host reports: curves sampled and refined at
// their extremes, faces over the region of their parameter curves only.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel_test_util.h"
#include "kivo/host/kivo_geometry_box.h"
#include "kivo/kernel/gk_surface_defs.h"

using kernel_test::fullKnots;
using kernel_test::poles3;

namespace {

KIVOCurve3DHandle mapped(KIVOBaseCurve3D* base) {
    return KIVOCurve3DHandle(new KIVOCurve3D(KIVOBaseCurve3DHandle(base), Gk_LinMap()));
}

// The box of `n` evenly spaced points of `f` over [a, b]: the truth to
// within the sampling, from below.
template <class F>
KIVOBox3D denseBox(F f, double a, double b, int n) {
    KIVOBox3D box;
    for (int i = 0; i < n; ++i) box.ExtendTo(f(a + (b - a) * i / (n - 1)));
    return box;
}

void expectSameBox(const KIVOBox3D& got, const KIVOBox3D& truth, double tol) {
    ASSERT_FALSE(got.isEmpty());
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(got.low().coord(k), truth.low().coord(k), tol) << "low " << k;
        EXPECT_NEAR(got.high().coord(k), truth.high().coord(k), tol) << "high " << k;
    }
}

TEST(GeometryBox, CurvesAreBoxedAtTheirExtremesNotAtTheirEnds) {
    const struct {
        const char* name;
        KIVOCurve3DHandle curve;
        Gk_Domain domain;
        bool bulges;  // past the box of its ends
    } cases[] = {
        // A cubic that bulges past both its ends in x and z.
        {"B-spline", mapped(new KIVOBSCurve3D(KIVOBSCurveDef3D(KIVOBSplineDef3D(
                         fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}),
                         poles3({{0, 0, 0}, {4, 1, 3}, {-3, 2, 3}, {1, 3, 0}}), false)))),
         Gk_Domain(0.0, 1.0), true},
        // Part of the cubic only.
        {"B-spline piece", mapped(new KIVOBSCurve3D(KIVOBSCurveDef3D(KIVOBSplineDef3D(
                               fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}),
                               poles3({{0, 0, 0}, {4, 1, 3}, {-3, 2, 3}, {1, 3, 0}}), false)))),
         Gk_Domain(0.1, 0.45), false},
        // A tilted ellipse over most of a turn.
        {"arc", mapped(new KIVOEllipse3D(KIVOPoint3D(1, 2, 3), KIVOPoint3D(2, 0, 1), KIVOPoint3D(0, 1, 0.5))),
         Gk_Domain(0.3, 5.5), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KIVOBox3D box;
        KIVOGeometryBox geometry(box);
        geometry.addCurve(c.curve, c.domain);
        const KIVOCurve3DHandle curve = c.curve;
        expectSameBox(box, denseBox([&](double t) { return curve->eval(t, nullptr); }, c.domain.low(), c.domain.high(), 200001),
                      1e-9);
        // Ends alone would give a smaller box.
        KIVOBox3D ends(curve->eval(c.domain.low(), nullptr), curve->eval(c.domain.high(), nullptr));
        if (c.bulges) {
            EXPECT_GT(box.diagonal(), ends.diagonal() + 0.1);
        }
    }
}

TEST(GeometryBox, WhatIsForeseenPrunesButIsAddedOnlyByItsElement) {
    // The cubic of the first test: its control points span [-3, 4] x [0, 3] x [0, 3].
    const KIVOCurve3DHandle curve = mapped(new KIVOBSCurve3D(KIVOBSCurveDef3D(
        KIVOBSplineDef3D(fullKnots(3, {0, 0, 0, 0, 1, 1, 1, 1}),
                         poles3({{0, 0, 0}, {4, 1, 3}, {-3, 2, 3}, {1, 3, 0}}), false))));
    const KIVOBox3D truth =
        denseBox([&](double t) { return curve->eval(t, nullptr); }, 0.0, 1.0, 200001);
    const struct {
        const char* name;
        KIVOPoint3D low, high;  // foreseen
        bool sampled;
    } cases[] = {
        {"the hull inside", {-4, -1, -1}, {5, 4, 4}, false},
        // Evaluations may stray past the control points by their rounding.
        {"the hull touching", {-3, 0, 0}, {4, 3, 3}, true},
        {"the hull reaching past", {-1, -1, -1}, {1, 1, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KIVOBox3D box;
        KIVOGeometryBox geometry(box);
        geometry.foresee(c.low);
        geometry.foresee(c.high);
        EXPECT_TRUE(box.isEmpty());
        geometry.addCurve(curve, Gk_Domain(0.0, 1.0));
        EXPECT_EQ(box.isEmpty(), !c.sampled);
        // Once the points are added too, the box is of them and the curve.
        geometry.addPoint(c.low);
        geometry.addPoint(c.high);
        KIVOBox3D whole = truth;
        whole.ExtendTo(c.low);
        whole.ExtendTo(c.high);
        expectSameBox(box, whole, 1e-9);
    }
    // Lines and arcs are foreseen exactly; other curves are not.
    KIVOBox3D box;
    KIVOGeometryBox geometry(box);
    EXPECT_FALSE(geometry.foreseeCurve(curve, Gk_Domain(0.0, 1.0)));
    EXPECT_TRUE(geometry.foreseeCurve(mapped(new KIVOLine3D(KIVOPoint3D(-5, -5, -5), KIVOPoint3D(10, 10, 10))),
                                      Gk_Domain(0.0, 1.0)));
    geometry.addCurve(curve, Gk_Domain(0.0, 1.0));
    EXPECT_TRUE(box.isEmpty());
}

// The edges of a parameter rectangle on a sphere of radius 3: parameter
// lines (u, v) from corner to corner, with their edge curves when `curves`.
std::vector<KIVOTrimCoedge> rectangle(const Gk_BaseSurface3& s, double u0, double u1, double v0, double v1,
                                      bool curves, const KIVOPoint2D& offset = KIVOPoint2D()) {
    const KIVOPoint2D corners[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    std::vector<KIVOTrimCoedge> coedges;
    for (int i = 0; i < 4; ++i) {
        const KIVOPoint2D a = corners[i], b = corners[(i + 1) % 4];
        KIVOTrimCoedge c;
        c.pcurve = KIVOCurve2DHandle(new KIVOCurve2D(
            KIVOBaseCurve2DHandle(new KIVOLine2D(a + offset, b - a)), Gk_LinMap()));
        c.pcurveDomain = Gk_Domain(0.0, 1.0);
        if (curves) {
            // The edge as the straight chord between the corners' points:
            // only its ends are checked against the parameter curve.
            KIVOPoint3D p = s.eval(a, nullptr), q = s.eval(b, nullptr);
            c.curve = mapped(new KIVOLine3D(p, q - p));
            c.curveDomain = Gk_Domain(0.0, 1.0);
        }
        coedges.push_back(c);
    }
    return coedges;
}

TEST(GeometryBox, AFaceIsBoxedOverItsRegionOnly) {
    const Gk_Surface3Handle sphere(new Gk_Surface3(
        Gk_BaseSurface3Handle(new Gk_Ellipsoid3(Gk_Ellipsoid3Def({0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 3}))),
        Gk_BiLinMap(), true));
    // A patch that holds the sphere's extremes in x and y inside it.
    const double u0 = -0.5, u1 = 2.0, v0 = -0.3, v1 = 1.2;
    auto at = [&](double u, double v) { return sphere->eval(KIVOPoint2D(u, v), nullptr); };
    // The truth: a fine grid over the rectangle; its boundary, as the edges
    // would give it.
    KIVOBox3D truth, boundary;
    for (int i = 0; i <= 600; ++i) {
        const double f = i / 600.0;
        for (int j = 0; j <= 600; ++j) truth.ExtendTo(at(u0 + (u1 - u0) * f, v0 + (v1 - v0) * j / 600.0));
        for (const KIVOPoint3D& p : {at(u0 + (u1 - u0) * f, v0), at(u0 + (u1 - u0) * f, v1), at(u0, v0 + (v1 - v0) * f),
                                     at(u1, v0 + (v1 - v0) * f)})
            boundary.ExtendTo(p);
    }
    ASSERT_LT(boundary.high().x(), truth.high().x() - 0.1);
    ASSERT_LT(boundary.high().y(), truth.high().y() - 0.1);

    for (bool curves : {false, true}) {
        SCOPED_TRACE(curves ? "with edge curves" : "parameter curves only");
        KIVOBox3D box = boundary;
        KIVOGeometryBox geometry(box);
        geometry.addFace(sphere, rectangle(*sphere, u0, u1, v0, v1, curves));
        expectSameBox(box, truth, 1e-6);
    }

    // A band round the sphere bounded by two circles alone, no seam edge:
    // the parameter lines run the whole turn and their ends meet nothing.
    {
        SCOPED_TRACE("band without a seam");
        const double turn = 2.0 * std::acos(-1.0);
        std::vector<KIVOTrimCoedge> band;
        for (double v : {-0.3, 0.5}) {
            KIVOTrimCoedge c;
            c.pcurve = KIVOCurve2DHandle(
                new KIVOCurve2D(KIVOBaseCurve2DHandle(new KIVOLine2D(KIVOPoint2D(0.0, v), KIVOPoint2D(turn, 0.0))),
                                Gk_LinMap()));
            c.pcurveDomain = Gk_Domain(0.0, 1.0);
            c.loop = v < 0.0 ? 0 : 1;
            band.push_back(c);
        }
        KIVOBox3D box;
        KIVOGeometryBox geometry(box);
        geometry.addFace(sphere, band);
        ASSERT_FALSE(box.isEmpty());
        // The equator lies inside the band: the box reaches the radius.
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(box.low().coord(k), -3.0, 1e-6) << k;
            EXPECT_NEAR(box.high().coord(k), 3.0, 1e-6) << k;
        }
        EXPECT_LT(box.high().z(), 3.0 * std::sin(0.5) + 1e-6);
    }

    // Parameter curves that miss their edges' ends by far say nothing
    // reliable of the region: the face adds nothing.
    KIVOBox3D box;
    KIVOGeometryBox geometry(box);
    std::vector<KIVOTrimCoedge> wrong = rectangle(*sphere, u0, u1, v0, v1, true);
    const std::vector<KIVOTrimCoedge> moved = rectangle(*sphere, u0, u1, v0, v1, false, KIVOPoint2D(3.0, 0.0));
    for (size_t i = 0; i < wrong.size(); ++i) wrong[i].pcurve = moved[i].pcurve;
    geometry.addFace(sphere, wrong);
    EXPECT_TRUE(box.isEmpty());
}

// A B-spline surface that counts its evaluations.
class CountedSurface : public Gk_BSSurface3 {
public:
    using Gk_BSSurface3::Gk_BSSurface3;
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const override {
        ++evaluations;
        return Gk_BSSurface3::eval(uv, flat);
    }
    mutable long evaluations = 0;
};

// A face whose surface cannot pass the box over its region (by more than
// a billionth of the box) is neither sampled nor refined, nor are its edges
// without curves; one that can is sampled to its true box. The surface: a
// rational bicubic patch of two pieces each way, seen through a crossed and
// scaled parameter map; the face: the whole patch, bounded by four
// parameter lines.
TEST(GeometryBox, WhatCannotPassTheBoxIsNotSampled) {
    KIVOPolygonNetWeight3D points;
    for (int i = 0; i < 5; ++i) {
        KIVOPolygonWeight3D row;
        for (int j = 0; j < 5; ++j)
            row.append(KIVOWeightPoint3D(KIVOPoint3D(i, j, 0.6 * std::sin(1.3 * i + 0.7 * j)), 1.0 + 0.2 * ((i * j) % 3),
                                         true));
        points.append(row);
    }
    const KIVOBSplineNetDef3D net(fullKnots(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}), fullKnots(3, {0, 0, 0, 0, 1, 2, 2, 2, 2}),
                                  points, false, false);
    CountedSurface* counted = new CountedSurface(net);
    const Gk_Surface3Handle surface(new Gk_Surface3(
        Gk_BaseSurface3Handle(counted),
        Gk_BiLinMap(Gk_LinMapExt(Gk_LinMap(2.0, 1.0), false), Gk_LinMapExt(Gk_LinMap(-0.5, 3.0), true)), true));
    const Gk_Domain ur = surface->uPrincipalRange(), vr = surface->vPrincipalRange();
    KIVOBox3D truth;
    for (int i = 0; i <= 400; ++i)
        for (int j = 0; j <= 400; ++j)
            truth.ExtendTo(surface->eval(KIVOPoint2D(ur.low() + ur.length() * i / 400, vr.low() + vr.length() * j / 400),
                                         nullptr));
    const std::vector<KIVOTrimCoedge> coedges =
        rectangle(*surface, ur.low(), ur.high(), vr.low(), vr.high(), false);

    // The box holds the surface already, by a little: nothing to sample.
    KIVOBox3D holding = truth;
    holding.expand(1e-6);
    {
        KIVOBox3D box = holding;
        KIVOGeometryBox geometry(box);
        counted->evaluations = 0;
        for (const KIVOTrimCoedge& c : coedges) geometry.addCurveOnSurface(surface, c.pcurve, c.pcurveDomain);
        geometry.addFace(surface, coedges);
        EXPECT_LE(counted->evaluations, 10);
        expectSameBox(box, holding, 0.0);
    }
    // From an empty box: the edges and the face sampled, the box the truth.
    {
        KIVOBox3D box;
        KIVOGeometryBox geometry(box);
        counted->evaluations = 0;
        for (const KIVOTrimCoedge& c : coedges) geometry.addCurveOnSurface(surface, c.pcurve, c.pcurveDomain);
        geometry.addFace(surface, coedges);
        EXPECT_GT(counted->evaluations, 100);
        expectSameBox(box, truth, 1e-6);
    }
}

}  // namespace
