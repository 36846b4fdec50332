// The writing side with the options as the engine registers them, over
// the host's whole conversion road (the translator run as a plug-in): a
// solid read from a file is written, by default, as faces, and reads back
// whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "kivo/host/kivo_conversion.h"
#include "support/host_run.h"
#include "support/plugin_host.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_dat_io/iges_factory.h"

namespace {

// The translator started by a host driver, with a conversion of its own.
struct Host : vandu_test::PluginHost {
    // Converts the file at `input` into `output` with the default options;
    // the conversion is left to the caller's checks.
    KIVOConversion::Outcome convert(KIVOConversion& conversion, const std::string& input, const std::string& output) {
        KIVOReadRequest from;
        from.path = input;
        KIVOWriteRequest to;
        to.path = output;
        return conversion.run(from, to);
    }
};

double distance(const iges_genpoint3& a, const iges_genpoint3& b) {
    return std::sqrt((a.x() - b.x()) * (a.x() - b.x()) + (a.y() - b.y()) * (a.y() - b.y()) +
                     (a.z() - b.z()) * (a.z() - b.z()));
}

// The widest step between one member's end and the next one's start of the
// composite, the last member's end to the first one's start included; -1
// for a curve that is no composite with members.
double widestGap(const iges_curveHandle& curve) {
    const iges_compcur_102* composite = dynamic_cast<const iges_compcur_102*>(curve.get());
    if (!composite || composite->getNumCurves() == 0) return -1.0;
    const int n = composite->getNumCurves();
    double widest = 0.0;
    for (int i = 0; i < n; ++i)
        widest = std::max(widest, distance(composite->getCurve(i)->getEndPoint(),
                                           composite->getCurve((i + 1) % n)->getStartPoint()));
    return widest;
}

TEST(IgesDefaultWrite, CorpusCubeIsWrittenAsSixFaces) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    Host host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    const std::string input = vandu_test::corpusDir() + "/files/oij__Cube_10x10.igs";
    const KIVOBRepCensus read = host.census(input);
    ASSERT_EQ(read.topologyBodies, 1);
    ASSERT_EQ(read.faces, 6);

    vandu_test::TempDir dir;
    const std::string output = dir.file("cube.igs");
    KIVOConversion conversion(host.driver);
    ASSERT_EQ(host.convert(conversion, input, output), KIVOConversion::Done) << conversion.writeRoad().error;
    EXPECT_EQ(conversion.result(), 0);
    const KIVOWriteRoad& road = conversion.writeRoad();
    ASSERT_EQ(road.roads.size(), 1u);
    EXPECT_EQ(road.roads[0].importResult, 0);
    // Default: the solid is written as trimmed faces, one sheet body.
    ASSERT_EQ(road.roads[0].brepReport.bodies.size(), 1u);
    ASSERT_EQ(road.roads[0].brepReport.bodies[0].forms.size(), 1u);
    EXPECT_EQ(road.roads[0].brepReport.bodies[0].forms[0].form, KIVODefaultBRepImporter::TopologyAsTrim);
    EXPECT_EQ(road.addedBodies, 1);
    EXPECT_EQ(road.summary.nFaces, 6);

    const KIVOBRepCensus back = host.census(output);
    EXPECT_EQ(back.topologyBodies, 0);
    EXPECT_EQ(back.trimFaces, 6);
}

// Corpus faces whose boundaries the file gives in parameter space only are
// written, by default, with those boundaries and read back, each of them.
TEST(IgesDefaultWrite, CorpusFacesBoundedInParameterSpaceOnlyAreWrittenAndReadBack) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    for (const char* name : {"occt__OCC26138_Torus.igs", "occt__bad_header.igs"}) {
        // A translator started per file: the write counters of the summary
        // run from its start.
        Host host;
        ASSERT_TRUE(host.started) << host.driver.lastError();
        const std::string input = vandu_test::corpusDir() + "/files/" + name;
        const KIVOBRepCensus read = host.census(input);
        ASSERT_GT(read.trimFaces, 0) << name;

        vandu_test::TempDir dir;
        const std::string output = dir.file("out.igs");
        KIVOConversion conversion(host.driver);
        ASSERT_EQ(host.convert(conversion, input, output), KIVOConversion::Done)
            << name << ": " << conversion.writeRoad().error;
        EXPECT_EQ(conversion.result(), 0) << name;
        EXPECT_EQ(conversion.writeRoad().summary.nFaces, read.trimFaces) << name;
        EXPECT_EQ(host.census(output).trimFaces, read.trimFaces) << name;
    }
}

// The corpus solids (written as trimmed faces) and a tube whose faces mix
// boundaries in model and in parameter space, converted with the default
// options in one session and read back: every face and loop is there again.
TEST(IgesDefaultWrite, CorpusSolidsAndMixedBoundariesKeepEveryFaceAndLoop) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    Host host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    const char* files[] = {"aocx__result_export_multi.iges",   "fa93__Spinner.igs",
                           "occt__OCC8842_cone_Ideas.igs",     "occt__OCC8842_cylinder_Ideas.igs",
                           "occt__bug22869_Spring.igs",        "occt__occ22470.igs",
                           "oij__Cube_10x10.igs",              "occt__bug22566_test_Bad.igs"};
    vandu_test::TempDir dir;
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const std::string input = vandu_test::corpusDir() + "/files/" + name;
        const KIVOBRepCensus read = host.census(input);
        ASSERT_GT(read.faces + read.trimFaces, 0);

        const std::string output = dir.file(std::string(name) + ".igs");
        KIVOConversion conversion(host.driver);
        ASSERT_EQ(host.convert(conversion, input, output), KIVOConversion::Done) << conversion.writeRoad().error;
        const KIVOBRepCensus back = host.census(output);
        EXPECT_EQ(back.faces + back.trimFaces, read.faces + read.trimFaces);
        EXPECT_EQ(back.loops, read.loops);
    }
}

// A corpus part of B-spline faces, some of whose boundary pieces the file
// gives in parameter space only: every face is written with a closed
// boundary in the space its curve on the surface names (a piece left out of
// a model-space boundary leaves a gap that a reader closes across the face).
TEST(IgesDefaultWrite, CorpusFacesWithSomePiecesInParameterSpaceOnlyKeepClosedBoundaries) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    Host host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    const std::string input = vandu_test::corpusDir() + "/files/occt__hammer.iges";
    vandu_test::TempDir dir;
    const std::string output = dir.file("hammer.igs");
    KIVOConversion conversion(host.driver);
    ASSERT_EQ(host.convert(conversion, input, output), KIVOConversion::Done) << conversion.writeRoad().error;
    EXPECT_EQ(host.census(output).trimFaces, 45);

    vandu_test::ScannedFile written(vandu_test::readFile(output));
    ASSERT_EQ(written.check(), 1);
    int boundaries = 0;
    vandu_test::forEachEntry(*written, [&](int de, int type) {
        if (type != 142) return;
        const iges_entityHandle entity = get_new_iges_entity(de, *written);
        const iges_crvparsurf_142* boundary = dynamic_cast<const iges_crvparsurf_142*>(entity.get());
        ASSERT_NE(boundary, nullptr) << de;
        ++boundaries;
        if (boundary->PREF == 1) {
            EXPECT_FALSE(boundary->C) << de;
            const double gap = widestGap(boundary->B);
            EXPECT_GE(gap, 0.0) << de;
            EXPECT_LT(gap, 1e-6) << de;
        } else {
            const double gap = widestGap(boundary->C);
            EXPECT_GE(gap, 0.0) << de;
            EXPECT_LT(gap, 1e-3) << de;
        }
    });
    EXPECT_EQ(boundaries, 48);
}

// The write summary counts what this conversion made: a second conversion
// in the same session reports its own faces, not the sum.
TEST(IgesDefaultWrite, EachConversionOfASessionSummarisesItsOwnFaces) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    Host host;
    ASSERT_TRUE(host.started) << host.driver.lastError();
    vandu_test::TempDir dir;
    const std::string cube = vandu_test::corpusDir() + "/files/oij__Cube_10x10.igs";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        KIVOConversion conversion(host.driver);
        ASSERT_EQ(host.convert(conversion, cube, dir.file("cube" + std::to_string(i) + ".igs")), KIVOConversion::Done)
            << conversion.writeRoad().error;
        EXPECT_EQ(conversion.writeRoad().summary.nFaces, 6);
    }
}

}  // namespace
