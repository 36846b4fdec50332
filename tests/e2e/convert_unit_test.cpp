// The convert command's units: the writer's unit, the coordinates that
// follow it, and curves of a fine unit written with the source's
// resolution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/brep_cube.h"
#include "support/convert_run.h"
#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/json_reader.h"
#include "support/test_env.h"

using vandu_test::boxOf;
using vandu_test::convertJson;
using vandu_test::expectBox;
using vandu_test::expectClean;
using vandu_test::infoJson;
using vandu_test::JsonRun;
using vandu_test::JsonValue;
using vandu_test::kSolids;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// A cube whose Global section gives the unit flag 0 and no unit name: a
// unit of one millimetre.
std::string unnamedUnitCubeIges() {
    vandu_test::CubeFile cube(vandu_test::closedCubeOptions());
    cube.c.setGlobalParam(14, "0").setGlobalParam(15, "");
    return cube.c.build();
}

// The writer's unit is millimetres unless WriteUnit says otherwise; the
// coordinates follow it. A source of no named unit is written in
// millimetres at its own numbers, and says so.
TEST(ConvertCommand, Units) {
    TempDir dir;
    struct Row {
        std::string name, contents;
        std::vector<std::string> options;
        double factor;
        int unitFlag;
    };
    const std::vector<Row> rows = {
        {"inch.igs", vandu_test::inchCubeIges(), {kSolids}, 25.4, 2},
        {"mm.igs", vandu_test::closedCubeIges(), {kSolids, "write:WriteUnit=IN"}, 1 / 25.4, 1},
        {"unnamed.igs", unnamedUnitCubeIges(), {}, 1, 2},
        {"unnamed_solid.igs", unnamedUnitCubeIges(), {kSolids}, 1, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string in = writtenFile(dir, row.name, row.contents);
        const std::string out = dir.file("out_" + row.name);
        const JsonRun r = convertJson(in, out, row.options);
        expectClean(r.run, 0);
        const JsonRun back = infoJson(out);
        expectClean(back.run, 0);
        // The box as read back, in the file's own unit, against the source's.
        const JsonRun source = infoJson(in);
        const std::vector<double> from = boxOf(source);
        ASSERT_EQ(from.size(), 6u);
        std::vector<double> expected;
        for (double v : from) expected.push_back(v * row.factor);
        expectBox(back, expected, 1e-9);
        const JsonValue* flag = back.at("header").find("Units ID");
        ASSERT_TRUE(flag) << back.run.out;
        EXPECT_EQ(flag->text, std::to_string(row.unitFlag)) << back.run.out;
    }
}

// What a conversion writes reads back: the curves of the corpus file in
// micrometres, a few micrometres across, are written with the source's
// finer resolution and read back, in every unit of the source.
TEST(ConvertCommand, CurvesOfAFineUnitReadBack) {
    const std::string original = vandu_test::readFile(vandu_test::corpusDir() + "/files/bench__f112x.igs");
    const std::string inches = "1.,1,2HIN,4,";
    const size_t at = original.find(inches);
    ASSERT_NE(at, std::string::npos);
    for (const char* unit : {"1.,1,2HIN,4,", "1.,2,2HMM,4,", "1.,9,2HUM,4,"}) {
        SCOPED_TRACE(unit);
        TempDir dir;
        std::string contents = original;
        contents.replace(at, inches.size(), unit);
        const std::string in = writtenFile(dir, "f112x.igs", contents);
        const JsonRun source = infoJson(in);
        expectClean(source.run, 0);
        ASSERT_EQ(source.shape("wires"), 2) << source.run.out;
        const std::string out = dir.file("out.igs");
        expectClean(convertJson(in, out).run, 0);
        const JsonRun back = infoJson(out);
        expectClean(back.run, 0);
        EXPECT_EQ(back.shape("wires"), 2) << back.run.out;
        EXPECT_EQ(back.shape("edges"), source.shape("edges")) << back.run.out;
    }
}

}  // namespace
