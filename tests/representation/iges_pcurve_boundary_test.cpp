// Trimmed faces whose boundaries lie in parameter space alone (a 142 without
// model-space curve, or one whose model-space pointer names no curve), read
// and converted through the host as a framework host does: each face comes
// whole, its edges by their vertices on the surface, and is written with its
// loops, inside the written surface, whichever trim curves the writer prefers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kivo/host/kivo_conversion.h"
#include "support/iges_composer.h"
#include "support/plugin_host.h"
#include "support/surface_file.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_bddsurf_143.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"
#include "vandu_tplgy/iges_looptag.h"

namespace {

using vandu_test::reals;

std::string de(int n) { return std::to_string(n); }

// Reads `path` into its census, the read trim-curve preference set unless
// it is -1.
KIVOBRepCensus censusOf(vandu_test::PluginHost& host, const std::string& path, int readPreference) {
    KIVOUserOptions options;
    if (readPreference >= 0) options.add(KIVOUserOptions::Read, "TrimCurveReadPreference", KIVOValue(readPreference));
    return host.census(path, options);
}

// How the 142s of the file name their model-space curve.
enum class ModelPointer { Zero, ToAPoint };

// The surface under the face: the bilinear patch (10u, 10v, 0) over the unit
// square, or the cylinder 192 of radius 2 about +z, angle u and height v.
enum class Surface { Patch, Cylinder };

// A 144 whose outer boundary is the rectangle [u0, u1] x [v0, v1] and whose
// hole is the middle half of it run the other way, each a 142 whose BPTR is a
// composite of four lines in parameter space and whose CPTR gives no curve.
struct PCurveOnlyFace {
    Surface surface = Surface::Patch;
    ModelPointer model = ModelPointer::Zero;
    int pref = 1;

    double u0() const { return surface == Surface::Patch ? 0.0 : 0.5; }
    double u1() const { return surface == Surface::Patch ? 1.0 : 2.0; }
    double v0() const { return surface == Surface::Patch ? 0.0 : 1.0; }
    double v1() const { return surface == Surface::Patch ? 1.0 : 3.0; }
    KIVOPoint3D at(double u, double v) const {
        if (surface == Surface::Patch) return KIVOPoint3D(10.0 * u, 10.0 * v, 0.0);
        return KIVOPoint3D(2.0 * std::cos(u), 2.0 * std::sin(u), v);
    }
    // The box of the eight corners.
    KIVOBox3D corners() const {
        KIVOBox3D box(at(u0(), v0()), at(u0(), v0()));
        const double du = 0.25 * (u1() - u0()), dv = 0.25 * (v1() - v0());
        for (double u : {u0(), u0() + du, u1() - du, u1()})
            for (double v : {v0(), v0() + dv, v1() - dv, v1()})
                if ((u == u0() || u == u1()) == (v == v0() || v == v1())) box.ExtendTo(at(u, v));
        return box;
    }

    // The box of the face's geometry: its corners and, on the cylinder,
    // the top of the arcs of its outer boundary at the angle pi/2.
    KIVOBox3D box() const {
        KIVOBox3D b = corners();
        const double top = 0.5 * std::acos(-1.0);
        if (surface == Surface::Cylinder && u0() < top && top < u1())
            for (double v : {v0(), v1()}) b.ExtendTo(at(top, v));
        return b;
    }

    std::string file() const {
        vandu_test::IgesComposer c;
        int base = 0;
        if (surface == Surface::Patch) {
            base = c.add(128,
                         "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,"
                         "0.,0.,0.,10.,0.,0.,0.,10.,0.,10.,10.,0.,0.,1.,0.,1.",
                         0, "00010000");
        } else {
            const int origin = c.add(116, "0.,0.,0.", 0, "00010000");
            const int axis = c.add(123, "0.,0.,1.", 0, "00010000");
            const int reference = c.add(123, "1.,0.,0.", 0, "00010000");
            base = c.add(192, de(origin) + "," + de(axis) + ",2.," + de(reference), 1, "00010000");
        }
        const double du = 0.25 * (u1() - u0()), dv = 0.25 * (v1() - v0());
        const int outer = boundary(c, base, {{u0(), v0()}, {u1(), v0()}, {u1(), v1()}, {u0(), v1()}});
        const double a0 = u0() + du, a1 = u1() - du, b0 = v0() + dv, b1 = v1() - dv;
        const int inner = boundary(c, base, {{a0, b0}, {a0, b1}, {a1, b1}, {a1, b0}});
        c.add(144, de(base) + ",1,1," + de(outer) + "," + de(inner));
        return c.build();
    }

private:
    int boundary(vandu_test::IgesComposer& c, int base, const std::vector<std::vector<double>>& corners) const {
        std::vector<int> lines;
        for (size_t i = 0; i < corners.size(); ++i) {
            const std::vector<double>& a = corners[i];
            const std::vector<double>& b = corners[(i + 1) % corners.size()];
            lines.push_back(c.add(110, reals({a[0], a[1], 0.0, b[0], b[1], 0.0}), 0, "00010500"));
        }
        const int B = c.add(102, vandu_test::pointerList(lines), 0, "00010500");
        const int C = model == ModelPointer::Zero ? 0 : c.add(116, "5.,5.,0.", 0, "00010000");
        return c.add(142, "1," + de(base) + "," + de(B) + "," + de(C) + "," + de(pref), 0, "00010000");
    }
};

double boxGap(const KIVOBox3D& a, const KIVOBox3D& b) {
    const KIVOPoint3D lo = a.low() - b.low(), hi = a.high() - b.high();
    return std::max({std::fabs(lo.x()), std::fabs(lo.y()), std::fabs(lo.z()), std::fabs(hi.x()), std::fabs(hi.y()),
                     std::fabs(hi.z())});
}

// The face as read: its two loops of four coedges, eight edges without
// model-space curve between eight vertices at the corners on the surface,
// and the box of the whole face (the edges' parameter curves on the
// surface: on the cylinder the outer arcs rise above the corners).
void expectWholeFace(const KIVOBRepCensus& census, const PCurveOnlyFace& face) {
    EXPECT_EQ(census.trimFaces, 1);
    EXPECT_EQ(census.trimLoops, 2);
    EXPECT_EQ(census.coedges, 8);
    EXPECT_EQ(census.edges, 8);
    EXPECT_EQ(census.vertices, 8);
    EXPECT_LT(boxGap(census.box, face.box()), 1e-9);
}

TEST(PCurveBoundary, FacesReadWholeWithEdgesByTheirVertices) {
    const struct {
        const char* name;
        Surface surface;
        ModelPointer model;
        int pref;
        int readPreference;  // -1: the option left alone
    } cases[] = {{"patch, no model curve", Surface::Patch, ModelPointer::Zero, 1, -1},
                 {"patch, model curve preferred but absent", Surface::Patch, ModelPointer::Zero, 2, -1},
                 {"patch, model pointer names a point", Surface::Patch, ModelPointer::ToAPoint, 1, -1},
                 {"patch, the user asks for model-space curves", Surface::Patch, ModelPointer::Zero, 3, 2},
                 {"patch, the user asks for parameter-space curves", Surface::Patch, ModelPointer::Zero, 0, 1},
                 {"cylinder, no model curve", Surface::Cylinder, ModelPointer::Zero, 1, -1},
                 {"cylinder, the user asks for model-space curves", Surface::Cylinder, ModelPointer::ToAPoint, 2, 2}};
    vandu_test::PluginHost host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        PCurveOnlyFace face;
        face.surface = k.surface;
        face.model = k.model;
        face.pref = k.pref;
        vandu_test::TempDir dir;
        const std::string input = dir.file("in.igs");
        ASSERT_TRUE(vandu_test::writeFile(input, face.file()));
        const KIVOBRepCensus read = censusOf(host, input, k.readPreference);
        expectWholeFace(read, face);
        EXPECT_EQ(read.edgeCurveKinds.count("none") ? read.edgeCurveKinds.at("none") : 0, 8);
    }
}

// The ends of every parameter-space curve of the written file's 144s lie in
// the nominal range of the surface they trim (the file's own parameters).
void expectParameterCurvesInRange(const std::string& path) {
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    ASSERT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1);
    int checked = 0;
    for (const iges_entityHandle& root : roots) {
        const auto face = kivoHandleCast<iges_trimsurf_144>(root);
        if (!face || !face->surface) continue;
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        face->surface->getBounds(&u0, &u1, &v0, &v1);
        const double tol = 1e-9;
        KIVODynamicArray<iges_crvparsurf_142Handle> boundaries = face->inners;
        if (face->outer) boundaries.Add(face->outer);
        for (const iges_crvparsurf_142Handle& boundary : boundaries) {
            if (!boundary) continue;
            for (const iges_curveHandle& piece : ig_extract_curves(boundary->B)) {
                for (const iges_genpoint3& p : {piece->getStartPoint(), piece->getEndPoint()}) {
                    EXPECT_GE(p.x(), std::fmin(u0, u1) - tol);
                    EXPECT_LE(p.x(), std::fmax(u0, u1) + tol);
                    EXPECT_GE(p.y(), std::fmin(v0, v1) - tol);
                    EXPECT_LE(p.y(), std::fmax(v0, v1) + tol);
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 16);
}

// On the cylinder the writer makes a 120 whose generatrix runs the span of
// the face along the axis. The span a 192 gives there is its nominal [0, 1],
// which the face (1 to 3 along the axis) runs past: the generatrix stopped at
// 1, the parameter curves ran off the written surface, and the face read back
// with its corners evaluated on the generatrix's end (4 vertices, box off by 2).
TEST(PCurveBoundary, FacesAreWrittenWithTheirLoopsWhateverTheTrimCurvePreference) {
    vandu_test::PluginHost host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    for (const Surface surface : {Surface::Patch, Surface::Cylinder})
    for (int writePreference : {-1, 1, 2, 4}) {
        SCOPED_TRACE(std::string(surface == Surface::Patch ? "patch" : "cylinder") + ", write preference " +
                     std::to_string(writePreference));
        PCurveOnlyFace face;
        face.surface = surface;
        vandu_test::TempDir dir;
        const std::string input = dir.file("in.igs");
        ASSERT_TRUE(vandu_test::writeFile(input, face.file()));
        KIVOReadRequest from;
        from.path = input;
        if (writePreference >= 0)
            from.options.add(KIVOUserOptions::Write, "TrimCurveWritePreference", KIVOValue(writePreference));
        KIVOWriteRequest to;
        to.path = dir.file("out.igs");
        KIVOConversion conversion(host.driver);
        ASSERT_EQ(conversion.run(from, to), KIVOConversion::Done) << conversion.writeRoad().error;
        EXPECT_EQ(conversion.result(), 0);
        expectWholeFace(host.census(to.path), face);
        expectParameterCurvesInRange(to.path);
    }
}

// A 144 on the cylinder of PCurveOnlyFace bounded by the rectangle angle 0.5
// to 2, height 1 to 3, given in model space too: arcs at both heights (the
// upper one, run backwards, a rational quadratic 126), lines between them.
std::string cylinderFaceWithModelCurves() {
    vandu_test::IgesComposer c;
    const int origin = c.add(116, "0.,0.,0.", 0, "00010000");
    const int axis = c.add(123, "0.,0.,1.", 0, "00010000");
    const int reference = c.add(123, "1.,0.,0.", 0, "00010000");
    const int base = c.add(192, de(origin) + "," + de(axis) + ",2.," + de(reference), 1, "00010000");
    const double a = 0.5, b = 2.0, h = 0.5 * (b - a), m = 0.5 * (a + b), w = std::cos(h);
    auto x = [](double t, double r = 2.0) { return r * std::cos(t); };
    auto y = [](double t, double r = 2.0) { return r * std::sin(t); };
    std::vector<int> model;
    model.push_back(c.add(100, reals({1.0, 0.0, 0.0, x(a), y(a), x(b), y(b)}), 0, "00010000"));
    model.push_back(c.add(110, reals({x(b), y(b), 1.0, x(b), y(b), 3.0}), 0, "00010000"));
    model.push_back(c.add(126, "2,2,1,0,0,0," + reals({0, 0, 0, 1, 1, 1, 1, w, 1, x(b), y(b), 3.0, x(m, 2.0 / w),
                                                      y(m, 2.0 / w), 3.0, x(a), y(a), 3.0, 0, 1, 0, 0, 1}),
                          0, "00010000"));
    model.push_back(c.add(110, reals({x(a), y(a), 3.0, x(a), y(a), 1.0}), 0, "00010000"));
    const double corners[4][2] = {{a, 1.0}, {b, 1.0}, {b, 3.0}, {a, 3.0}};
    std::vector<int> lines;
    for (int i = 0; i < 4; ++i) {
        const double* p = corners[i];
        const double* q = corners[(i + 1) % 4];
        lines.push_back(c.add(110, reals({p[0], p[1], 0.0, q[0], q[1], 0.0}), 0, "00010500"));
    }
    const int B = c.add(102, vandu_test::pointerList(lines), 0, "00010500");
    const int C = c.add(102, vandu_test::pointerList(model), 0, "00010000");
    const int outer = c.add(142, "1," + de(base) + "," + de(B) + "," + de(C) + ",3", 0, "00010000");
    c.add(144, de(base) + ",1,0," + de(outer));
    return c.build();
}

// The generatrix of the written face's 120 spans the face along the axis
// (height 1 to 3), whichever the face's entity: the span a 192 gives along
// its axis is its nominal [0, 1], and the generatrix stopped at height 1,
// the face lying off the written surface.
TEST(PCurveBoundary, ACylinderFaceIsWrittenOnARevolutionThatHoldsIt) {
    vandu_test::PluginHost host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    for (const bool bounded : {false, true}) {
        SCOPED_TRACE(bounded ? "as a bounded surface" : "as a trimmed surface");
        vandu_test::TempDir dir;
        KIVOReadRequest from;
        from.path = dir.file("in.igs");
        ASSERT_TRUE(vandu_test::writeFile(from.path, cylinderFaceWithModelCurves()));
        if (bounded) from.options.add(KIVOUserOptions::Write, "TranslateSheetsAsBoundedSurface", KIVOValue(true));
        KIVOWriteRequest to;
        to.path = dir.file("out.igs");
        KIVOConversion conversion(host.driver);
        ASSERT_EQ(conversion.run(from, to), KIVOConversion::Done) << conversion.writeRoad().error;
        const KIVOBRepCensus source = host.census(from.path), back = host.census(to.path);
        EXPECT_EQ(source.edges, 4);
        EXPECT_EQ(back.edges, 4);
        EXPECT_EQ(back.vertices, 4);
        EXPECT_LT(boxGap(back.box, source.box), 1e-6);
        int count = 0;
        KIVODynamicArray<iges_entityHandle> roots;
        ASSERT_EQ(api_iges_read(to.path.c_str(), 0, count, roots), 1);
        int faces = 0;
        for (const iges_entityHandle& root : roots) {
            iges_surfaceHandle surface;
            if (const auto trimmed = kivoHandleCast<iges_trimsurf_144>(root)) surface = trimmed->surface;
            if (const auto boundedFace = kivoHandleCast<iges_bddsurf_143>(root)) surface = boundedFace->surface;
            if (!surface) continue;
            ++faces;
            EXPECT_EQ(root->entity_id(), bounded ? 143 : 144);
            const auto revolution = kivoHandleCast<iges_revsurf_120>(surface);
            ASSERT_TRUE(revolution && revolution->generatrix);
            const double z0 = revolution->generatrix->getStartPoint().z(), z1 = revolution->generatrix->getEndPoint().z();
            EXPECT_LE(std::fmin(z0, z1), 1.0 + 1e-9);
            EXPECT_GE(std::fmax(z0, z1), 3.0 - 1e-9);
        }
        EXPECT_EQ(faces, 1);
    }
}

}  // namespace
