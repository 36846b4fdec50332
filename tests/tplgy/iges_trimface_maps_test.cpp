// Trimmed faces on surfaces whose file parameters are not the kernel's: a
// cylinder, a cone and a tabulated cylinder. Their parameter curves are in
// the file's parametrisation; built with the loop correction on, every
// coedge agrees with its edge and none goes to the matcher.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tplgy/trim_support.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"

namespace {

using trim_test::de;
using trim_test::dist;
using trim_test::Scene;
using vandu_test::reals;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;

struct P3 {
    double x, y, z;
};

// A B-spline 126 of degree 1 through the points, over [0, 1].
std::string polyline(const std::vector<P3>& points) {
    const int n = static_cast<int>(points.size());
    std::string s = std::to_string(n - 1) + ",1,0,0,1,0,0.,0.";
    for (int i = 1; i < n - 1; ++i) s += "," + reals({static_cast<double>(i) / (n - 1)});
    s += ",1.,1.";
    for (int i = 0; i < n; ++i) s += ",1.";
    for (const P3& p : points) s += "," + reals({p.x, p.y, p.z});
    return s + ",0.,1.,0.,0.,0.";
}

// The exact arc of radius r about the z axis in the plane z, from angle a
// to angle b (either way round, less than a half turn), as a rational
// quadratic 126 over [0, 1].
std::string arc(double r, double z, double a, double b) {
    const double h = (b - a) / 2.0, m = (a + b) / 2.0, w = std::cos(h);
    const double mr = r / w;
    std::string s = "2,2,1,0,0,0,0.,0.,0.,1.,1.,1.," + reals({1.0, w, 1.0});
    s += "," + reals({r * std::cos(a), r * std::sin(a), z, mr * std::cos(m), mr * std::sin(m), z, r * std::cos(b),
                      r * std::sin(b), z});
    return s + ",0.,1.,0.,0.,1.";
}

// The circle of radius 0.3 about (π, 0.5) in the file's (u, v), from its
// point of angle 0, at n + 1 points.
std::vector<std::pair<double, double>> uvCircle(int n) {
    std::vector<std::pair<double, double>> uv;
    for (int i = 0; i <= n; ++i) {
        const double t = kTwoPi * i / n;
        uv.push_back({kPi + 0.3 * std::cos(t), 0.5 + 0.3 * std::sin(t)});
    }
    return uv;
}

int matcherLines() {
    int n = 0;
    for (const std::string& line : IGES_System::Instance.getSink().lines())
        if (line.rfind("New Coedge/Edge match done. DE:", 0) == 0 || line.rfind("Bad Coedge/Edge match. DE:", 0) == 0)
            ++n;
    return n;
}

// Each coedge's parameter curve, taken onto the kernel surface, lies on its
// edge's curve within `tol` at nine points.
void expectPCurvesOnEdges(const IGES_FaceTagHandle& face, double tol) {
    const IGES_SurfaceTagHandle surface = face->getSurface();
    int coedges = 0;
    for (const IGES_LoopTagHandle& loop : face->getLoops())
        for (const IGES_CoedgeTagHandle& c : loop->getCoedges()) {
            ++coedges;
            const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(c->getPCurve());
            ASSERT_TRUE(pcurve);
            ASSERT_TRUE(c->getEdge());
            const IGES_CurveTag* curve = IGES_CurveTag::getTagPointer(c->getEdge()->getCurve());
            ASSERT_TRUE(curve);
            const Gk_Domain d = pcurve->getDomain();
            for (int i = 0; i <= 8; ++i) {
                const KIVOPoint3D p = surface->eval(pcurve->eval(d.low() + d.length() * i / 8.0, nullptr), nullptr);
                EXPECT_LT(dist(curve->eval(curve->invert(p, nullptr), nullptr), p), tol) << "coedge " << coedges;
            }
        }
    EXPECT_GT(coedges, 0);
}

// The 144 of one outer boundary: the parameter circle as an arc 100 in
// (u, v), the model curve a fine polyline through its surface points.
struct CircleOn {
    CircleOn(const std::function<int(Scene&)>& surfaceOf, const std::function<P3(double, double)>& point) {
        surface = surfaceOf(s);
        std::vector<P3> model;
        for (const auto& uv : uvCircle(720)) model.push_back(point(uv.first, uv.second));
        const int b = s.c.add(100, reals({0.0, kPi, 0.5, kPi + 0.3, 0.5, kPi + 0.3, 0.5}));
        const int c = s.c.add(126, polyline(model));
        const int boundary = s.c.add(142, "1," + de(surface) + "," + de(b) + "," + de(c) + ",1");
        face = s.c.add(144, de(surface) + ",1,0," + de(boundary));
        s.read();
    }
    Scene s;
    int surface = 0, face = 0;
};

void tolerances() {
    IGES_Def::tolerance = 0.001;
    IGES_Def::surftolerance = 0.01;
}

// A 144 on a cylinder 192 and on a cone 194 (parametrised, form 1) with a circle in the file's
// parameters inside the nominal rectangle (v between 0 and 1): the crossed
// maps carry it onto the kernel surface, and the range test of the loop
// correction sees it inside.
TEST(TrimmedFaceOnMappedSurface, ParameterCirclesOnACylinderAndACone) {
    tolerances();
    IGES_OptionDoc::initialize();
    const double theta = 30.0 * kPi / 180.0;
    const struct {
        const char* name;
        std::function<int(Scene&)> surface;
        std::function<P3(double, double)> point;
    } cases[] = {
        {"cylinder 192",
         [](Scene& s) {
             return s.c.add(192, de(s.c.add(116, "0.,0.,0.")) + "," + de(s.c.add(123, "0.,0.,1.")) + ",2.," +
                                     de(s.c.add(123, "1.,0.,0.")), 1);
         },
         [](double u, double v) { return P3{2.0 * std::cos(u), 2.0 * std::sin(u), v}; }},
        {"cone 194",
         [](Scene& s) {
             return s.c.add(194, de(s.c.add(116, "0.,0.,0.")) + "," + de(s.c.add(123, "0.,0.,1.")) + ",2.,30.," +
                                     de(s.c.add(123, "1.,0.,0.")), 1);
         },
         [theta](double u, double v) {
             const double r = 2.0 + v * std::tan(theta);
             return P3{r * std::cos(u), r * std::sin(u), v};
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        CircleOn f(k.surface, k.point);
        IGES_System::Instance.getSink().clearLines();
        trim_test::BuiltFace b(f.s.entity(f.face));
        ASSERT_TRUE(b.face->isValidFace());
        ASSERT_EQ(b.face->getNumberOfLoops(), 1);
        EXPECT_EQ(b.face->getLoopAt(0)->getNumberOfCoedges(), 1);
        EXPECT_EQ(matcherLines(), 0);
        expectPCurvesOnEdges(b.face, IGES_Def::tolerance);
    }
}

// A 144 on a tabulated cylinder 122 over a quarter circle (its file
// parameters [0, 1]² map onto the arc's angle and the generatrix length):
// a rectangle in the file's parameters whose model curves agree sends no
// coedge to the matcher and writes no line.
TEST(TrimmedFaceOnMappedSurface, ARectangleOnATabulatedCylinder) {
    tolerances();
    IGES_OptionDoc::initialize();
    Scene s;
    // The directrix: the arc of radius 1 in z = 0 from angle 0 to π/2; the
    // generatrix 2 along z.
    const int directrix = s.c.add(100, "0.,0.,0.,1.,0.,0.,1.");
    const int tab = s.c.add(122, de(directrix) + ",1.,0.,2.");
    const double a = 0.2 * kPi / 2.0, b = 0.8 * kPi / 2.0;
    const int model = s.composite({s.c.add(126, arc(1.0, 0.4, a, b)),
                                   s.line3(std::cos(b), std::sin(b), 0.4, std::cos(b), std::sin(b), 1.6),
                                   s.c.add(126, arc(1.0, 1.6, b, a)),
                                   s.line3(std::cos(a), std::sin(a), 1.6, std::cos(a), std::sin(a), 0.4)});
    const int uv = s.composite({s.line(0.2, 0.2, 0.8, 0.2), s.line(0.8, 0.2, 0.8, 0.8), s.line(0.8, 0.8, 0.2, 0.8),
                                s.line(0.2, 0.8, 0.2, 0.2)});
    const int boundary = s.c.add(142, "1," + de(tab) + "," + de(uv) + "," + de(model) + ",1");
    const int face = s.c.add(144, de(tab) + ",1,0," + de(boundary));
    s.read();
    IGES_System::Instance.getSink().clearLines();
    trim_test::BuiltFace f(s.entity(face));
    ASSERT_TRUE(f.face->isValidFace());
    ASSERT_EQ(f.face->getSurface()->kind, 9);
    ASSERT_EQ(f.face->getNumberOfLoops(), 1);
    EXPECT_EQ(f.face->getLoopAt(0)->getNumberOfCoedges(), 4);
    EXPECT_EQ(matcherLines(), 0);
    expectPCurvesOnEdges(f.face, 1e-9);
}

}  // namespace
