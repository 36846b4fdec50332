// Faces read with parameter-space trimming curves, converted through the
// host as a framework host does: under the default options the written
// boundaries carry the parameter-space curves beside the model-space ones,
// and each explicit write trim-curve preference keeps its meaning. The
// faces are a trimmed surface whose 142 gives both curves and the face of a
// shell whose 508 entries give each edge its parameter curve, both on a
// B-spline patch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/host/kivo_conversion.h"
#include "support/iges_composer.h"
#include "support/plugin_host.h"
#include "support/surface_file.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"

namespace {

using vandu_test::reals;

std::string de(int n) { return std::to_string(n); }

// The bilinear patch (10u, 10v, 0) over the unit square.
int patch(vandu_test::IgesComposer& c) {
    return c.add(128,
                 "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,"
                 "0.,0.,0.,10.,0.,0.,0.,10.,0.,10.,10.,0.,0.,1.,0.,1.",
                 0, "00010000");
}

// The square [0.2, 0.8]² of the patch, corner by corner.
const double kU[] = {0.2, 0.8, 0.8, 0.2}, kV[] = {0.2, 0.2, 0.8, 0.8};

// A 144 whose outer boundary, a 142 of PREF `pref`, gives the square both
// as four lines in parameter space and as four lines in model space; the
// parameter-space square is `grow` wider on every side than the model one.
std::string trimmedFace(int pref = 1, double grow = 0.0) {
    vandu_test::IgesComposer c;
    const int base = patch(c);
    std::vector<int> uv, xyz;
    const auto out = [grow](double t) { return t < 0.5 ? t - grow : t + grow; };
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        uv.push_back(
            c.add(110, reals({out(kU[i]), out(kV[i]), 0, out(kU[j]), out(kV[j]), 0}), 0, "00010500"));
        xyz.push_back(c.add(110, reals({10 * kU[i], 10 * kV[i], 0, 10 * kU[j], 10 * kV[j], 0}), 0, "00010000"));
    }
    const int B = c.add(102, vandu_test::pointerList(uv), 0, "00010500");
    const int C = c.add(102, vandu_test::pointerList(xyz), 0, "00010000");
    const int outer =
        c.add(142, "1," + de(base) + "," + de(B) + "," + de(C) + "," + de(pref), 0, "00010000");
    c.add(144, de(base) + ",1,0," + de(outer));
    return c.build();
}

// A root shell 514 of one face 510 on the square: four edges 504 on the
// model-space lines, the second listed from its end to its start, and a 508
// whose entries give each edge its line in parameter space, running the way
// the edge runs (the second against the loop, its orientation 0).
std::string shellFace() {
    vandu_test::IgesComposer c;
    const int base = patch(c);
    std::string points = "4";
    for (int i = 0; i < 4; ++i) points += "," + reals({10 * kU[i], 10 * kV[i], 0.0});
    const int verts = c.add(502, points, 1);
    std::string edges = "4", loop = "4";
    for (int i = 0; i < 4; ++i) {
        // Edge i runs from corner `from` to corner `to`.
        const int from = i == 1 ? 2 : i, to = i == 1 ? 1 : (i + 1) % 4;
        const int xyz = c.add(110, reals({10 * kU[from], 10 * kV[from], 0, 10 * kU[to], 10 * kV[to], 0}));
        const int uv = c.add(110, reals({kU[from], kV[from], 0, kU[to], kV[to], 0}), 0, "00010500");
        edges += "," + de(xyz) + "," + de(verts) + "," + de(from + 1) + "," + de(verts) + "," + de(to + 1);
        loop += ",0,%," + de(i + 1) + "," + (i == 1 ? "0" : "1") + ",1,0," + de(uv);
    }
    const int edgeList = c.add(504, edges, 1);
    for (size_t at = loop.find('%'); at != std::string::npos; at = loop.find('%')) loop.replace(at, 1, de(edgeList));
    const int face = c.add(510, de(base) + ",1,1," + de(c.add(508, loop, 1)), 1);
    c.add(514, "1," + de(face) + ",1", 2);
    return c.build();
}

// What the written file's trimmed surfaces give: per 142 boundary whether
// it has a parameter-space and a model-space curve, and its PREF.
struct Boundary {
    bool param, model;
    int pref;
};

std::vector<Boundary> boundariesOf(const std::string& path) {
    std::vector<Boundary> out;
    int count = 0;
    KIVODynamicArray<iges_entityHandle> roots;
    EXPECT_EQ(api_iges_read(path.c_str(), 0, count, roots), 1);
    for (const iges_entityHandle& root : roots) {
        const auto face = kivoHandleCast<iges_trimsurf_144>(root);
        if (!face) continue;
        KIVODynamicArray<iges_crvparsurf_142Handle> boundaries = face->inners;
        if (face->outer) boundaries.Add(face->outer);
        for (const iges_crvparsurf_142Handle& b : boundaries)
            if (b) out.push_back({bool(b->B), bool(b->C), b->PREF});
    }
    return out;
}

// Converts `bytes` through the host, with the write trim-curve preference
// when `preference` is not -1, and checks the one boundary written: its
// parameter-space curve when `param`, its model-space curve, its PREF; read
// back, the face is the model-space square whole.
void checkConversion(vandu_test::PluginHost& host, const std::string& bytes, int preference, bool param, int pref) {
    vandu_test::TempDir dir;
    KIVOReadRequest from;
    from.path = dir.file("in.igs");
    ASSERT_TRUE(vandu_test::writeFile(from.path, bytes));
    if (preference >= 0) from.options.add(KIVOUserOptions::Write, "TrimCurveWritePreference", KIVOValue(preference));
    KIVOWriteRequest to;
    to.path = dir.file("out.igs");
    KIVOConversion conversion(host.driver);
    ASSERT_EQ(conversion.run(from, to), KIVOConversion::Done) << conversion.writeRoad().error;
    const std::vector<Boundary> written = boundariesOf(to.path);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].param, param);
    EXPECT_TRUE(written[0].model);
    EXPECT_EQ(written[0].pref, pref);
    const KIVOBRepCensus back = host.census(to.path);
    EXPECT_EQ(back.trimFaces, 1);
    EXPECT_EQ(back.coedges, 4);
    EXPECT_EQ(back.edges, 4);
    EXPECT_NEAR(back.box.low().x(), 2.0, 1e-9);
    EXPECT_NEAR(back.box.high().y(), 8.0, 1e-9);
}

TEST(DefaultTrimCurves, FacesReadWithParameterCurvesAreWrittenWithThem) {
    const struct {
        const char* name;
        int preference;  // -1: no write option
        bool param;
        int pref;       // of the trimmed face's 142 (PREF 1)
        int shellPref;  // of the shell face's (no PREF of its own)
    } cases[] = {{"no write option", -1, true, 1, 0},
                 {"no preference", 0, true, 0, 0},
                 {"model space only", 3, false, 2, 2},
                 {"model space preferred", 2, true, 2, 2},
                 {"parameter space", 1, true, 1, 1},
                 {"both alike", 5, true, 3, 3}};
    vandu_test::PluginHost host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    for (const bool shell : {false, true})
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(shell ? "shell face, " : "trimmed face, ") + k.name);
            checkConversion(host, shell ? shellFace() : trimmedFace(), k.preference, k.param,
                            shell ? k.shellPref : k.pref);
        }
}

// Without a write option a 142 read with both curves is written with both
// and the preference its file stated, so that a receiver trusts the curve
// the source trusted where the two disagree a little: here the parameter
// curve bounds a square 0.005 wider on each side than the model curve's
// (within what the reader takes as matching). A stated "both alike" (3) is
// not one of the region's preferences and goes out as none.
TEST(DefaultTrimCurves, TheFilesPreferenceIsWrittenWithBothCurves) {
    const struct {
        int read, written;
    } cases[] = {{2, 2}, {1, 1}, {0, 0}, {3, 0}};
    vandu_test::PluginHost host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    for (const auto& k : cases) {
        SCOPED_TRACE("PREF " + de(k.read));
        checkConversion(host, trimmedFace(k.read, 0.0005), -1, true, k.written);
    }
}

}  // namespace
