// The convert command over the corpus: every file converted without a
// fault and read back to what it held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/convert_run.h"
#include "support/host_run.h"
#include "support/test_env.h"

using vandu_test::boxOf;
using vandu_test::convertJson;
using vandu_test::exists;
using vandu_test::expectClean;
using vandu_test::HostRun;
using vandu_test::infoJson;
using vandu_test::JsonRun;
using vandu_test::kSolids;
using vandu_test::runHost;
using vandu_test::TempDir;

namespace {

const char* const kCompared[] = {"solids", "sheets", "wires",    "points",
                                 "shells", "faces",  "edges",    "vertices",
                                 "assembly_instances"};

// Files whose read-back differs from the source, each with its reason.
const std::map<std::string, std::string>& kDiffering() {
    static const std::map<std::string, std::string> files = {
        // Each 144 written is a root of its own: a sheet of several faces
        // comes back as one sheet per face, its shared edges and vertices
        // once per face.
        {"tigl__D150WithGuides_fuselage.igs", "a sheet of 238 faces comes back as 238 sheets"},
        {"tigl__D150WithGuides_wing.igs", "a sheet of 8 faces comes back as 8 sheets"},
        // Loop edges the reader made without a model-space curve are written
        // in parameter space, every face and edge kept; the target holds
        // fewer vertices than the source. The source splits a corner at such
        // an edge: its ends, evaluated on the surface, lie off the
        // neighbours' by more than the 1e-6 of the vertex lookup (and less
        // than the file's resolution); the loop's parameter-space curves meet
        // at one vertex.
        {"occt__bearing.iges", "all 213 faces are written; vertices 931 -> 925 in the target (gaps under 5e-6 mm)"},
        {"occt__CTS17806-38038.igs",
         "an edge without a curve: vertices 6 -> 5 in the target, the box follows the edge built from its "
         "parameter curve (within 0.003 mm)"},
        {"occt__hammer.iges", "18 edges without a curve: vertices 218 -> 210 in the target (gaps under 4e-5 mm)"},
        {"pyocc__example_45_faces.iges",
         "4 edges without a curve: vertices 193 -> 192 in the target (a gap of 1.2e-5 mm)"},
        // The written spherical faces carry no parameter curves and 29 of
        // their edges come back without a curve: their region on the sphere
        // is had from what the edges give, and the box falls short.
        {"swconv__sphere_standard_internal_cuts2.IGS",
         "edges without a curve and faces without parameter curves in the target: the box of the ball is "
         "[-49, -50, -49] - [50, 50, 49] against +-50"},
        // Curve ends the source shares come back as vertices of their own.
        {"bench__surf114.igs", "loop vertices shared by curve ends come back one per end (14 -> 16)"},
        {"bench__nentity.igs", "two boundary arcs come back as B-splines, one loop vertex twice"},
        {"ifr__tubes_splined.iges", "wires of curves that do not meet are written as separate curves, each a wire"},
        // The solid writer keeps only solids whose every edge has a partner.
        {"occt__bug33327.igs", "its 10 part solids are open shells of one face: written as faces"},
    };
    return files;
}

std::vector<double> millimetres(const JsonRun& r, std::vector<double> values) {
    const double scale = r.at("unit").numberAt("mm_per_unit", 1.0);
    for (double& v : values) v *= scale;
    return values;
}

class CorpusConvert : public ::testing::TestWithParam<std::string> {};

// Every corpus file converts without a crash, a hang or a sanitizer report;
// what info reads with exit 0 converts with exit 0 (5 when nothing was
// added), and OUT scans and reads back to the source's shape counts and box.
TEST_P(CorpusConvert, RoundTrip) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    const std::string name = GetParam();
    const std::string in = vandu_test::corpusDir() + "/files/" + name;
    TempDir dir;
    const std::string out = dir.file("out.igs");
    const std::vector<std::string> options = {kSolids, "TranslateFreePoints=true"};
    const JsonRun r = convertJson(in, out, options);
    ASSERT_TRUE(r.run.exited) << r.run.err;
    EXPECT_FALSE(vandu_test::hasSanitizerReport(r.run)) << r.run.err;
    ASSERT_TRUE(r.parsed) << r.parseError;
    if (vandu_test::corpusRefused().count(name)) {
        EXPECT_EQ(r.run.code, 1) << r.run.err;
        EXPECT_FALSE(exists(out));
        return;
    }
    const JsonRun source = infoJson(in, {"TranslateFreePoints=true"});
    if (source.run.code != 0 || kDiffering().count(name)) {
        EXPECT_TRUE(r.run.code == 0 || r.run.code == 1 || r.run.code == 5) << r.run.code << "\n" << r.run.err;
        if (r.run.code != 0) {
            EXPECT_FALSE(exists(out));
        } else {
            EXPECT_EQ(runHost({"scan", out}).code, 0);
        }
        return;
    }
    EXPECT_TRUE(r.run.code == 0 || r.run.code == 5) << r.run.code << "\n" << r.run.err;
    if (r.run.code == 5) {
        EXPECT_FALSE(exists(out));
        return;
    }
    const HostRun scan = runHost({"scan", out});
    EXPECT_EQ(scan.code, 0) << scan.err;
    const JsonRun back = infoJson(out, {"TranslateFreePoints=true"});
    expectClean(back.run, 0);
    for (const char* field : kCompared) EXPECT_EQ(back.shape(field), source.shape(field)) << field;
    // The boxes in millimetres: the writer writes in its own unit.
    const std::vector<double> from = millimetres(source, boxOf(source)), got = millimetres(back, boxOf(back));
    ASSERT_EQ(from.size(), got.size());
    double size = 0;
    for (size_t i = 0; i < 3 && from.size() == 6; ++i) size = std::max(size, std::fabs(from[i + 3] - from[i]));
    for (size_t i = 0; i < from.size(); ++i) EXPECT_NEAR(got[i], from[i], 1e-6 * std::max(size, 1.0)) << i;

    // With the default options each solid comes back as sheets, and the
    // faces still agree.
    if (source.shape("solids") > 0) {
        const std::string sheets = dir.file("sheets.igs");
        const JsonRun asFaces = convertJson(in, sheets, {"TranslateFreePoints=true"});
        expectClean(asFaces.run, 0);
        const JsonRun read = infoJson(sheets, {"TranslateFreePoints=true"});
        expectClean(read.run, 0);
        EXPECT_EQ(read.shape("faces"), source.shape("faces"));
        EXPECT_EQ(read.shape("solids"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusConvert, ::testing::ValuesIn(vandu_test::corpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return vandu_test::testNameOf(info.param);
                         });

}  // namespace
