// The writing side with the options as the engine registers them, over
// the host's whole conversion road (the translator run as a plug-in): a
// solid read from a file is written, by default, as faces, and reads back
// whole.
#include <gtest/gtest.h>

#include <string>

#include "kivo/host/kivo_conversion.h"
#include "kivo/host/kivo_host_driver.h"
#include "support/host_run.h"
#include "support/plugin_library.h"
#include "support/test_env.h"

namespace {

// The translator started by a host driver; stopped at the end.
struct Host {
    Host() { started = driver.start(vandu_test::pluginLibraryPath().c_str(), "KIVOIges"); }
    ~Host() {
        if (started) driver.stop();
    }
    // Reads `path` back into its B-rep census.
    KIVOBRepCensus census(const std::string& path) {
        KIVOReadRequest request;
        request.path = path;
        request.brepCensus = true;
        KIVOReadRoad road = driver.read(request);
        EXPECT_EQ(road.outcome, KIVOReadRoad::Done) << road.error;
        const KIVOBRepCensus counted = road.brepCensus;
        driver.release(road);
        return counted;
    }
    // Converts the file at `input` into `output` with the default options;
    // the conversion is left to the caller's checks.
    KIVOConversion::Outcome convert(KIVOConversion& conversion, const std::string& input, const std::string& output) {
        KIVOReadRequest from;
        from.path = input;
        KIVOWriteRequest to;
        to.path = output;
        return conversion.run(from, to);
    }
    KIVOHostDriver driver;
    bool started = false;
};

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

}  // namespace
