// The box `info` reports is the box of the geometry as the file places it:
// every point of every face's trimmed region, whatever side of a closed
// surface its loops leave it on, and the parts of an assembly where the
// assembly places them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/json_reader.h"
#include "support/test_env.h"

using vandu_test::ComposedEntity;
using vandu_test::composedEntity;
using vandu_test::expectClean;
using vandu_test::IgesComposer;
using vandu_test::JsonRun;
using vandu_test::JsonValue;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

JsonRun infoJson(const std::string& path) { return vandu_test::runHostJson({"info", path, "--json", "--quiet"}); }

void expectBox(const JsonRun& r, const char* census, const double (&expected)[6], double tolerance) {
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    const JsonValue* box = r.at(census).find("bbox");
    ASSERT_TRUE(box && box->items.size() == 6) << r.run.out;
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(box->items[i].number, expected[i], tolerance) << i << "\n" << r.run.out;
}

// A sphere of radius 20 written as two trimmed surfaces (144) on surfaces
// of revolution (120: a half circle from pole to pole turned a whole turn
// about z), each bounded only by a great circle in model space (142
// without a parameter curve), the second face's circle run the other way.
// The great circle is a meridian (in y = 0: it runs through both poles) or
// the equator (it winds once round the axis). Each face is written only
// where `faces` asks for it (1 the first, 2 the second, 3 both).
std::string hemispheresIges(bool meridian, int faces) {
    IgesComposer c;
    const std::string sub = "00010000";
    // The half circle's plane to y = 0, through +x.
    const int turn = c.add(124, "-1.,0.,0.,0.,0.,0.,1.,0.,0.,1.,0.,0.", 0, sub);
    ComposedEntity halfCircle = composedEntity(100, "0.,0.,0.,0.,20.,0.,-20.", sub);
    halfCircle.transform = turn;
    const int generatrix = c.addEntity(halfCircle);
    const int axis = c.add(110, "0.,0.,-20.,0.,0.,20.", 0, sub);
    // The circle's plane to y = 0 (the meridian) or kept (the equator), and
    // the same turned half a turn about x, which runs it the other way.
    const char* planes[2] = {meridian ? "1.,0.,0.,0.,0.,0.,-1.,0.,0.,1.,0.,0." : "1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.",
                             meridian ? "1.,0.,0.,0.,0.,0.,1.,0.,0.,-1.,0.,0." : "1.,0.,0.,0.,0.,-1.,0.,0.,0.,0.,-1.,0."};
    for (int k = 0; k < 2; ++k) {
        const int plane = c.add(124, planes[k], 0, sub);
        ComposedEntity circle = composedEntity(100, "0.,0.,0.,20.,0.,20.,0.", sub);
        circle.transform = plane;
        const int boundary = c.addEntity(circle);
        const int surface = c.add(120, std::to_string(axis) + "," + std::to_string(generatrix) + ",0.,6.283185307179586",
                                  0, sub);
        const int curve = c.add(142, "0," + std::to_string(surface) + ",0," + std::to_string(boundary) + ",2", 0, sub);
        if (faces & (1 << k)) c.add(144, std::to_string(surface) + ",1,0," + std::to_string(curve));
    }
    return c.build();
}

// Each face lies on the left of its circle seen from outside the sphere:
// the first meridian face at y <= 0, the second at y >= 0; the first
// equator face at z >= 0, the second at z <= 0.
TEST(InfoGeometryBox, HemispheresOfASurfaceOfRevolutionBoundedByAGreatCircle) {
    const struct {
        const char* name;
        bool meridian;
        int faces;
        double box[6];
    } cases[] = {
        {"meridian, first face", true, 1, {-20, -20, -20, 20, 0, 20}},
        {"meridian, second face", true, 2, {-20, 0, -20, 20, 20, 20}},
        {"meridian, both faces", true, 3, {-20, -20, -20, 20, 20, 20}},
        {"equator, first face", false, 1, {-20, -20, 0, 20, 20, 20}},
        {"equator, second face", false, 2, {-20, -20, -20, 20, 20, 0}},
        {"equator, both faces", false, 3, {-20, -20, -20, 20, 20, 20}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TempDir dir;
        const JsonRun r = infoJson(writtenFile(dir, "sphere.igs", hemispheresIges(k.meridian, k.faces)));
        expectClean(r.run, 0);
        // Within the file's resolution (1e-4) of the true box.
        expectBox(r, "bodies", k.box, 1e-4);
    }
}

// Five surfaces closed round their axis (the first and last B-spline
// surfaces of revolution, their seam where the circles bounding them start
// and run opposite ways round): the box is the vase's, 28.9898 across in x
// and y, as a fine triangulation of the faces gives it.
TEST(InfoGeometryBox, CorpusVaseOfClosedSurfaces) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    const JsonRun r = infoJson(vandu_test::corpusDir() + "/files/ifort__hollowvase.igs");
    expectClean(r.run, 0);
    const double expected[6] = {-28.989795, -28.989795, -50, 28.989795, 28.989795, 50};
    expectBox(r, "bodies", expected, 1e-5);
}

// A part of three lines, (0,0) (1,0) (1,1) (0,1), placed moved by (10, 0, 0)
// and turned a quarter about z: the parts' box is of the two placements,
// the part's own box is listed with its definition and says so.
TEST(InfoGeometryBox, TheBoxOfAnAssemblyIsOfItsPartsAsPlaced) {
    TempDir dir;
    const JsonRun r = infoJson(writtenFile(dir, "assembly.igs", vandu_test::assemblyIges()));
    expectClean(r.run, 0);
    const double placed[6] = {-1, 0, 0, 11, 1, 0};
    expectBox(r, "parts", placed, 1e-12);
    const JsonValue* of = r.at("parts").find("bbox_of");
    ASSERT_TRUE(of) << r.run.out;
    EXPECT_EQ(of->text,
              "geometry of the parts as the assembly places them: vertices, edge curves, faces over their trimmed "
              "regions");
    const JsonValue* definitions = r.at("assemblies").find("definitions");
    ASSERT_TRUE(definitions && definitions->items.size() == 1) << r.run.out;
    const JsonValue* own = definitions->items[0].find("bbox");
    ASSERT_TRUE(own && own->items.size() == 6) << r.run.out;
    const double ownBox[6] = {0, 0, 0, 1, 1, 0};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(own->items[i].number, ownBox[i], 1e-12) << i;
    const JsonValue* ownOf = definitions->items[0].find("bbox_of");
    ASSERT_TRUE(ownOf) << r.run.out;
    EXPECT_EQ(ownOf->text, "geometry of the part in its own coordinates");
}

// Three levels of subfigures, each placing the one below 25 times along x
// (by 1, 25 and 625 times k), over a part of one unit line: 15 625 distinct
// placements, more than the census lists, so the parts' box is composed
// from the definitions' boxes, and says so; here it is still the model's.
TEST(InfoGeometryBox, AnAssemblyOfTooManyDistinctPlacementsIsBoxedByItsDefinitions) {
    IgesComposer c;
    int definition = c.add(308, "0," + vandu_test::hollerith("PART") + "," +
                                    vandu_test::pointerList({c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000")}),
                           0, "00000200");
    for (int level = 0, step = 1; level < 3; ++level, step *= 25) {
        std::vector<int> members;
        for (int k = 0; k < 25; ++k)
            members.push_back(
                c.add(408, std::to_string(definition) + "," + std::to_string(k * step) + ".,0.,0.,1.", 0, "00010000"));
        definition = c.add(308, "0," + vandu_test::hollerith("L" + std::to_string(level)) + "," +
                                    vandu_test::pointerList(members),
                           0, "00000200");
    }
    c.add(408, std::to_string(definition) + ",0.,0.,0.,1.");
    TempDir dir;
    const JsonRun r = infoJson(writtenFile(dir, "placed.igs", c.build()));
    expectClean(r.run, 0);
    EXPECT_EQ(r.shape("assembly_instances"), 15625) << r.run.out;
    const double model[6] = {0, 0, 0, 15625, 0, 0};
    expectBox(r, "parts", model, 1e-9);
    const JsonValue* of = r.at("parts").find("bbox_of");
    ASSERT_TRUE(of) << r.run.out;
    EXPECT_EQ(of->text,
              "geometry of the parts as the assembly places them, each definition boxed by its components' boxes "
              "moved corner by corner (more distinct placements than are listed): vertices, edge curves, faces over "
              "their trimmed regions");
}

// Corpus assemblies of 408 instances (nested, scaled, turned off the axes)
// beside root bodies: the box of the bodies and the placed parts is the
// model's, as the other reader of the project's measuring aids boxes it (in
// the files' units).
TEST(InfoGeometryBox, CorpusAssembliesAreBoxedAsPlaced) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    const struct {
        const char* file;
        double box[6];
    } cases[] = {
        {"bench__408-000.igs", {1.37, 1.5, 0, 1.63, 2.06, 0}},
        {"bench__nentity.igs", {1, 0.01, -1, 21, 16, 3}},
        {"oce__test2.igs", {-12.1405829, -9.4030555, -4.5, 11.0194173, 9.4429423, 4.5}},
        {"fa93__dam_part.iges", {-717.364865, -527.86849, 0, 658.480938, 1072.14112, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.file);
        const JsonRun r = infoJson(vandu_test::corpusDir() + "/files/" + k.file);
        expectClean(r.run, 0);
        ASSERT_TRUE(r.parsed) << r.parseError;
        double model[6] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (const char* census : {"bodies", "parts"}) {
            const JsonValue* box = r.at(census).find("bbox");
            if (!box || box->items.size() != 6) continue;
            for (size_t i = 0; i < 3; ++i) {
                model[i] = std::min(model[i], box->items[i].number);
                model[i + 3] = std::max(model[i + 3], box->items[i + 3].number);
            }
        }
        const double diagonal =
            std::sqrt(std::pow(k.box[3] - k.box[0], 2) + std::pow(k.box[4] - k.box[1], 2) + std::pow(k.box[5] - k.box[2], 2));
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(model[i], k.box[i], 1e-6 * diagonal) << i << "\n" << r.run.out;
    }
}

}  // namespace
