// The box `info` reports is the box of the geometry as the file places it:
// every point of every face's trimmed region, whatever side of a closed
// surface its loops leave it on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
