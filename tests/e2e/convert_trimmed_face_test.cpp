// The convert command with the default options: each face written as a
// trimmed surface 144 of its own, its boundary and colour, and what it
// reads back as.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/convert_run.h"
#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/json_reader.h"
#include "support/test_env.h"

using vandu_test::Census;
using vandu_test::convertJson;
using vandu_test::count;
using vandu_test::expectBox;
using vandu_test::expectClean;
using vandu_test::infoJson;
using vandu_test::JsonRun;
using vandu_test::JsonValue;
using vandu_test::kSolids;
using vandu_test::recordsOf;
using vandu_test::scanCensus;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// Default options: a solid is written as trimmed faces, each a root of its
// own, so it reads back as one sheet per face.
TEST(ConvertCommand, UnitCubeAsTrimmedFaces) {
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const std::string out = dir.file("out.igs");
    const JsonRun r = convertJson(in, out);
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    const Census census = scanCensus(out);
    EXPECT_EQ(count(census, 144), 6);
    EXPECT_EQ(count(census, 186), 0);
    const JsonRun back = infoJson(out);
    expectClean(back.run, 0);
    EXPECT_EQ(back.shape("sheets"), 6) << back.run.out;
    EXPECT_EQ(back.element("trim_faces"), 6) << back.run.out;
    expectBox(back, {0, 0, 0, 1, 1, 1});
    // Each face is bounded by its loop (N1 1).
    for (const std::vector<std::string>& face : recordsOf(out, 144)) {
        ASSERT_GE(face.size(), 5u);
        EXPECT_EQ(face[2], "1");
    }
}

// A face that covers its closed surface whole has the seam for its loop, run
// down and up again: as a boundary of model-space curves that encloses
// nothing, and another reader gets a face without area from it. Its trimmed
// surface is bounded by the surface's domain instead (N1 0, no outer
// boundary), and it reads back as the one face.
TEST(ConvertCommand, WholeSphereAsTrimmedFaceBoundedByItsDomain) {
    TempDir dir;
    const std::string in = writtenFile(dir, "ball.igs", vandu_test::wholeSphereSolidIges());
    const JsonRun source = infoJson(in);
    expectClean(source.run, 0);
    ASSERT_TRUE(source.parsed) << source.parseError << "\n" << source.run.out;
    ASSERT_EQ(source.shape("solids"), 1) << source.run.out;
    ASSERT_EQ(source.element("faces"), 1) << source.run.out;

    const std::string out = dir.file("out.igs");
    expectClean(convertJson(in, out).run, 0);
    const std::vector<std::vector<std::string>> faces = recordsOf(out, 144);
    ASSERT_EQ(faces.size(), 1u);
    ASSERT_EQ(faces[0].size(), 5u);
    EXPECT_EQ(faces[0][2], "0");  // N1: the boundary of the surface's domain
    EXPECT_EQ(faces[0][3], "0");  // N2: no holes
    EXPECT_EQ(faces[0][4], "0");  // no outer boundary entity
    EXPECT_EQ(count(scanCensus(out), 142), 0);

    const JsonRun back = infoJson(out);
    expectClean(back.run, 0);
    EXPECT_EQ(back.shape("sheets"), 1) << back.run.out;
    EXPECT_EQ(back.element("trim_faces"), 1) << back.run.out;

    // As a solid the loop is written as it is.
    const std::string solid = dir.file("solid.igs");
    expectClean(convertJson(in, solid, {kSolids}).run, 0);
    EXPECT_EQ(count(scanCensus(solid), 186), 1);
    const JsonRun ball = infoJson(solid);
    expectClean(ball.run, 0);
    EXPECT_EQ(ball.shape("solids"), 1) << ball.run.out;
    EXPECT_EQ(ball.element("coedges"), 2) << ball.run.out;
}

TEST(ConvertCommand, PlanarFaceWithAHoleAndItsColour) {
    TempDir dir;
    const std::string in = writtenFile(dir, "holed.igs", vandu_test::holedPlaneIges());
    for (bool attributes : {true, false}) {
        SCOPED_TRACE(attributes ? "TranslateAttributes=true" : "without attributes");
        const std::string out = dir.file(attributes ? "coloured.igs" : "plain.igs");
        const JsonRun r = convertJson(in, out, attributes ? std::vector<std::string>{"TranslateAttributes=true"}
                                                          : std::vector<std::string>{});
        ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
            expectClean(r.run, 0);
        const JsonRun back = infoJson(out);
        expectClean(back.run, 0);
        EXPECT_EQ(back.shape("sheets"), 1) << back.run.out;
        EXPECT_EQ(back.element("trim_loops"), 2) << back.run.out;
        EXPECT_EQ(back.element("outer_loops"), 1) << back.run.out;
        const JsonValue* colours = back.at("bodies").find("attributes")->find("colours");
        ASSERT_TRUE(colours);
        bool orange = false;
        for (const JsonValue& c : colours->items) {
            const JsonValue* rgb = c.find("rgb");
            orange = orange || (rgb && rgb->items.size() == 3 && rgb->items[0].number == 1 &&
                                std::fabs(rgb->items[1].number - 0.5) < 1e-6 && rgb->items[2].number == 0);
        }
        EXPECT_EQ(orange, attributes) << back.run.out;
        expectBox(back, {0, 0, 0, 10, 10, 0});
    }
}

}  // namespace
