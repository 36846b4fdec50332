// Trimmed faces whose boundaries lie in parameter space alone (a 142 without
// model-space curve, or one whose model-space pointer names no curve), read
// and converted through the host as a framework host does: each face comes
// whole, its edges by their vertices on the surface, and is written with its
// loops whichever trim curves the writer prefers.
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
// model-space curve between eight vertices at the corners on the surface.
void expectWholeFace(const KIVOBRepCensus& census, const PCurveOnlyFace& face) {
    EXPECT_EQ(census.trimFaces, 1);
    EXPECT_EQ(census.trimLoops, 2);
    EXPECT_EQ(census.coedges, 8);
    EXPECT_EQ(census.edges, 8);
    EXPECT_EQ(census.vertices, 8);
    EXPECT_LT(boxGap(census.box, face.corners()), 1e-9);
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

TEST(PCurveBoundary, FacesAreWrittenWithTheirLoopsWhateverTheTrimCurvePreference) {
    vandu_test::PluginHost host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    for (int writePreference : {-1, 1, 2, 4}) {
        SCOPED_TRACE("write preference " + std::to_string(writePreference));
        PCurveOnlyFace face;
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
    }
}

}  // namespace
