// The info command of the host: a file read through the translator's plug-in
// entry points, as a framework host reads it, and what it prints: the shape
// counts, the census, the unit, the options, the exit codes; every corpus
// file read without a fault and its JSON output well formed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/json_reader.h"
#include "support/test_env.h"

using vandu_test::expectClean;
using vandu_test::HostRun;
using vandu_test::IgesComposer;
using vandu_test::JsonRun;
using vandu_test::JsonValue;
using vandu_test::kShapeFields;
using vandu_test::runHost;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

JsonRun infoJson(const std::string& path, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"info", path, "--json", "--quiet"};
    args.insert(args.end(), extra.begin(), extra.end());
    return vandu_test::runHostJson(args);
}

TEST(InfoCommand, UnitCubeSolid) {
    TempDir dir;
    const JsonRun r = infoJson(writtenFile(dir, "cube.igs", vandu_test::closedCubeIges()));
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    const std::vector<std::pair<const char*, double>> shapes = {
        {"solids", 1}, {"sheets", 0}, {"wires", 0}, {"points", 0}, {"shells", 1}, {"faces", 6}, {"edges", 12},
        {"vertices", 8}, {"assembly_roots", 0}, {"assembly_instances", 0}, {"part_definitions", 0}};
    for (const auto& s : shapes) EXPECT_EQ(r.shape(s.first), s.second) << s.first;
    const std::vector<std::pair<const char*, double>> elements = {
        {"lumps", 1}, {"shells", 1}, {"faces", 6}, {"loops", 6}, {"coedges", 24}, {"unpartnered_coedges", 0},
        {"edges", 12}, {"vertices", 8}};
    for (const auto& e : elements) EXPECT_EQ(r.element(e.first), e.second) << e.first;
    const JsonValue& bodies = r.at("bodies");
    EXPECT_EQ(bodies.find("kinds")->numberAt("topology"), 1);
    EXPECT_EQ(bodies.find("surfaces")->numberAt("plane"), 6);
    EXPECT_EQ(bodies.find("curves")->numberAt("line"), 12);
    const JsonValue* box = bodies.find("bbox");
    ASSERT_TRUE(box && box->items.size() == 6) << r.run.out;
    const double expected[6] = {0, 0, 0, 1, 1, 1};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(box->items[static_cast<size_t>(i)].number, expected[i], 1e-9) << i;
    // The keys in the published order.
    const std::vector<std::string> keys = {"command", "file", "exit", "shape_counts", "load", "header", "unit",
                                           "bodies", "parts", "assemblies", "annotations", "events", "messages",
                                           "errors", "assertions", "repeated", "left_out"};
    std::vector<std::string> got;
    for (const auto& m : r.json.members) got.push_back(m.first);
    EXPECT_EQ(got, keys);
}

TEST(InfoCommand, TextFormShapesLine) {
    TempDir dir;
    const HostRun run = runHost({"info", writtenFile(dir, "cube.igs", vandu_test::closedCubeIges()), "--quiet"});
    expectClean(run, 0);
    EXPECT_NE(run.out.find("shapes: solids 1, sheets 0, wires 0, points 0, shells 1, faces 6, edges 12, vertices 8, "
                           "assembly roots 0, instances 0, part definitions 0\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("bodies    1: topology 1, sheet 0, wire 0, vertex 0"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

// The shell lists five of the six faces: no solid, a sheet of the five
// trimmed faces open along the four edges of the missing one; the face no
// shell lists is not lost, it is a sheet of its own.
TEST(InfoCommand, CubeWithoutAFaceIsASheet) {
    TempDir dir;
    const JsonRun r = infoJson(writtenFile(dir, "open.igs", vandu_test::closedCubeIges(0)));
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError;
    EXPECT_EQ(r.shape("solids"), 0) << r.run.out;
    EXPECT_EQ(r.shape("shells"), 0) << r.run.out;
    EXPECT_EQ(r.shape("sheets"), 2) << r.run.out;
    EXPECT_EQ(r.element("trim_faces"), 6) << r.run.out;
    EXPECT_EQ(r.shape("faces"), 6) << r.run.out;
    EXPECT_EQ(r.element("unpartnered_coedges"), 8) << r.run.out;
}

TEST(InfoCommand, WireBodies) {
    TempDir dir;
    const JsonRun r = infoJson(writtenFile(dir, "wires.igs", vandu_test::wiresIges()));
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError;
    EXPECT_EQ(r.shape("wires"), 2) << r.run.out;
    EXPECT_EQ(r.element("wire_edges"), 4) << r.run.out;
    const JsonValue* curves = r.at("bodies").find("curves");
    ASSERT_TRUE(curves);
    EXPECT_EQ(curves->numberAt("line"), 3) << r.run.out;
    EXPECT_EQ(curves->numberAt("ellipse"), 1) << r.run.out;
}

TEST(InfoCommand, FreePointsOnlyWhenAsked) {
    TempDir dir;
    const std::string path = writtenFile(dir, "points.igs", vandu_test::freePointsIges());
    const JsonRun none = infoJson(path);
    expectClean(none.run, 5);
    ASSERT_TRUE(none.parsed) << none.parseError;
    EXPECT_EQ(none.shape("points"), 0);

    const JsonRun both = infoJson(path, {"-o", "TranslateFreePoints=true"});
    expectClean(both.run, 0);
    ASSERT_TRUE(both.parsed) << both.parseError;
    EXPECT_EQ(both.shape("points"), 2) << both.run.out;
    EXPECT_EQ(both.element("free_vertices"), 2) << both.run.out;
    const JsonValue* box = both.at("bodies").find("bbox");
    ASSERT_TRUE(box && box->items.size() == 6) << both.run.out;
    EXPECT_EQ(box->items[0].number, 1);   // the first point
    EXPECT_EQ(box->items[3].number, 10);  // the second, moved by its 124
}

TEST(InfoCommand, CubeInInches) {
    TempDir dir;
    const JsonRun r = infoJson(writtenFile(dir, "inch.igs", vandu_test::inchCubeIges()));
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError;
    const JsonValue& unit = r.at("unit");
    ASSERT_TRUE(unit.find("name")) << r.run.out;
    EXPECT_EQ(unit.find("name")->text, "IN") << r.run.out;
    EXPECT_DOUBLE_EQ(unit.numberAt("mm_per_unit"), 25.4);
    EXPECT_DOUBLE_EQ(unit.numberAt("hook_metres"), 0.0254);
    EXPECT_EQ(unit.numberAt("control_panel_unit"), 8);
}

struct ExitRow {
    std::vector<std::string> args;
    int code;
};

void expectExits(const std::vector<ExitRow>& rows) {
    for (const ExitRow& row : rows) {
        const HostRun run = runHost(row.args);
        std::string line;
        for (const std::string& a : row.args) line += a + " ";
        SCOPED_TRACE(line);
        expectClean(run, row.code);
        EXPECT_FALSE(run.code != 0 && run.err.find("vandu-iges: ") == std::string::npos) << run.err;
    }
}

// Command lines refused before anything is read, and an input that is not there.
TEST(InfoCommand, UsageAndMissingInput) {
    TempDir dir;
    const std::string cube = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    expectExits({
        {{"info", dir.file("missing.igs")}, 3},
        {{"info", cube, "-o", "NoSuchOption=1"}, 2},
        {{"info", cube, "-o", "TranslateFreePoints=perhaps"}, 2},
        {{"info", cube, "-o", "IGES.Flavor=1.5"}, 2},
        {{"info", cube, "-o", "read:TranslateAttributes=true"}, 2},  // a write option only
        {{"info", cube, "-o"}, 2},
        {{"info", cube, "--frobnicate"}, 2},
        {{"info"}, 2},
        {{"info", cube, "--progress", "--quiet"}, 2},
    });
}

// Exit codes of reads: nothing to translate, not IGES, options that reach the read.
TEST(InfoCommand, ExitCodesOfReads) {
    TempDir dir;
    const std::string cube = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    expectExits({
        {{"info", writtenFile(dir, "transform.igs", vandu_test::onlyTransformIges())}, 5},
        {{"info", writtenFile(dir, "junk.igs", "this is no IGES file\n")}, 1},
        {{"info", cube, "-o", "write:TranslateSolidBodies=yes", "-o", "MaskEntitiesByID=F 3 5 7"}, 0},
        // Only the types of an inclusive mask are read: none of the cube's.
        {{"info", cube, "-o", "MaskEntitiesByID=T 3 5 7"}, 5},
    });
}

TEST(InfoCommand, HelpStatesTheSurprisingDefaults) {
    const HostRun run = runHost({"info", "--help"});
    expectClean(run, 0);
    for (const char* text : {"write:TranslateSolidBodies=true", "TranslateAttributes=true", "TranslateFreePoints=true",
                             "--annotations", "--json", "--progress", "--quiet"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    const HostRun top = runHost({"--help"});
    EXPECT_NE(top.out.find("info FILE"), std::string::npos) << top.out;
}

TEST(InfoCommand, JsonIsAloneOnStandardOutput) {
    TempDir dir;
    const JsonRun r = infoJson(writtenFile(dir, "junk.igs", "this is no IGES file\n"));
    expectClean(r.run, 1);
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    EXPECT_EQ(r.at("exit").number, 1);
    EXPECT_NE(r.run.err.find("vandu-iges: error: "), std::string::npos) << r.run.err;
    EXPECT_NE(r.run.err.find("not an IGES file this reader accepts"), std::string::npos) << r.run.err;
}

// `levels` levels of subfigures, each placing the one below `uses` times,
// over a part of one line: uses^levels placements in a small file.
std::string nestedSubfiguresIges(int levels, int uses) {
    IgesComposer c;
    int definition = c.add(308, "0," + vandu_test::hollerith("PART") + "," +
                                    vandu_test::pointerList({c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000")}),
                           0, "00000200");
    for (int level = 0; level < levels; ++level) {
        std::vector<int> members;
        for (int k = 0; k < uses; ++k)
            members.push_back(c.add(408, std::to_string(definition) + "," + std::to_string(k) + ".,0.,0.,1.", 0,
                                    "00010000"));
        definition = c.add(308, "0," + vandu_test::hollerith("L" + std::to_string(level)) + "," +
                                    vandu_test::pointerList(members),
                           0, "00000200");
    }
    c.add(408, std::to_string(definition) + ",0.,0.,0.,1.");
    return c.build();
}

// Ten million placements from seven levels of ten: counted whole over the
// shared tree, the listing cut and said to be, in the text and the JSON.
TEST(InfoCommand, ADeepSharedAssemblyIsCountedWholeAndItsListingCut) {
    TempDir dir;
    const std::string file = writtenFile(dir, "nested.igs", nestedSubfiguresIges(7, 10));
    const JsonRun r = infoJson(file);
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError;
    EXPECT_EQ(r.shape("assembly_roots"), 1);
    EXPECT_EQ(r.shape("assembly_instances"), 10000000);
    EXPECT_EQ(r.shape("part_definitions"), 1);
    const JsonValue& a = r.at("assemblies");
    EXPECT_EQ(static_cast<long>(a.numberAt("instances")), 10000000L);
    // The root instance of the top placement's node, the placement, then
    // 10 + 100 + ... + 10^6 placements of the levels.
    EXPECT_EQ(static_cast<long>(a.numberAt("sub_assembly_instances")), 1111112L);
    const JsonValue* truncated = a.find("tree_truncated");
    ASSERT_TRUE(truncated);
    EXPECT_TRUE(truncated->boolean);
    const JsonValue* capped = a.find("counts_capped");
    ASSERT_TRUE(capped);
    EXPECT_FALSE(capped->boolean);
    const HostRun text = runHost({"info", file, "--quiet"});
    expectClean(text, 0);
    EXPECT_NE(text.out.find("part instances 10000000, sub-assemblies 1111112"), std::string::npos);
    EXPECT_NE(text.out.find("(tree cut after its first 10000 instances)"), std::string::npos);
}

TEST(InfoCommand, ForcedProgressGoesToStandardError) {
    TempDir dir;
    const HostRun run = runHost({"info", writtenFile(dir, "cube.igs", vandu_test::closedCubeIges()), "--json", "--progress"});
    expectClean(run, 0);
    JsonValue json;
    std::string error;
    EXPECT_TRUE(vandu_test::parseJson(run.out, json, error)) << error;
    EXPECT_NE(run.err.find(" of "), std::string::npos) << run.err;
}

// SIGINT while the file is read ends the read: exit 130, the report on
// standard output with the reason, no crash.
TEST(InfoCommand, InterruptDuringTheReadExits130) {
    TempDir dir;
    const std::string path = writtenFile(dir, "curves.igs", vandu_test::manyCurvesIges(4000));
    bool signalled = false;
    const HostRun run = vandu_test::runHostInterrupted({"info", path, "--json", "--progress"}, signalled);
    ASSERT_TRUE(signalled) << run.err;
    ASSERT_TRUE(run.exited) << "ended by a signal\n" << run.err;
    EXPECT_FALSE(vandu_test::hasSanitizerReport(run)) << run.err;
    EXPECT_EQ(run.code, 130) << run.err;
    EXPECT_NE(run.err.find("vandu-iges: error: " + path + ": "), std::string::npos) << run.err;
    JsonValue json;
    std::string error;
    ASSERT_TRUE(vandu_test::parseJson(run.out, json, error)) << error << "\n" << run.out;
    EXPECT_EQ(json.numberAt("exit"), 130);
    const JsonValue* failure = json.find("failure");
    ASSERT_TRUE(failure) << run.out;
    EXPECT_EQ(failure->text, "interrupted");
}

// A square plane trimmed by its outline and a round hole, coloured by a 314.
TEST(InfoCommand, PlanarTrimmedSurfaceWithAHole) {
    TempDir dir;
    const JsonRun r = infoJson(writtenFile(dir, "holed.igs", vandu_test::holedPlaneIges()));
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError;
    EXPECT_EQ(r.shape("sheets"), 1) << r.run.out;
    EXPECT_EQ(r.element("trim_loops"), 2) << r.run.out;
    EXPECT_EQ(r.element("outer_loops"), 1) << r.run.out;
    // The one colour, which the body and its face both carry.
    const JsonValue* colours = r.at("bodies").find("attributes")->find("colours");
    ASSERT_TRUE(colours && colours->items.size() == 1) << r.run.out;
    const JsonValue* rgb = colours->items[0].find("rgb");
    ASSERT_TRUE(rgb && rgb->items.size() == 3);
    const bool orange = rgb->items[0].number == 1 && rgb->items[1].number == 0.5 && rgb->items[2].number == 0;
    EXPECT_TRUE(orange) << r.run.out;
}

// A part of three lines placed twice, the second instance turned a quarter
// about z by its 124.
TEST(InfoCommand, AssemblyOfOnePartPlacedTwice) {
    TempDir dir;
    const JsonRun r = infoJson(writtenFile(dir, "assembly.igs", vandu_test::assemblyIges()));
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError;
    const JsonValue* preferred = r.at("load").find("preferred");
    ASSERT_TRUE(preferred);
    bool assembly = false;
    for (const JsonValue& t : preferred->items) assembly = assembly || t.text == "Assembly";
    EXPECT_TRUE(assembly) << r.run.out;
    EXPECT_EQ(r.shape("part_definitions"), 1) << r.run.out;
    EXPECT_EQ(r.shape("assembly_instances"), 2) << r.run.out;
    // Both placements in the tree: the images of the axes, then the
    // translation.
    EXPECT_NE(r.run.out.find("\"transform\":[1,0,0,0,1,0,0,0,1,10,0,0]"), std::string::npos) << r.run.out;
    EXPECT_NE(r.run.out.find("\"transform\":[0,1,0,-1,0,0,0,0,1,0,0,0]"), std::string::npos) << r.run.out;
}

// A note, a leader and a linear dimension over a note and a leader of its
// own: the hooks are set only with --annotations, and each record is
// counted under its entity type.
TEST(InfoCommand, AnnotationRecordsOnlyWithTheFlag) {
    TempDir dir;
    IgesComposer c;
    const char note[] = "1,1,1.,1.,1,0.,0.,0,0,0.,0.,0.,1HN";
    const char leader[] = "1,2.,1.,0.5,1.,2.,5.,6.";
    c.add(212, note);
    c.add(214, leader, 1);
    const int dimNote = c.add(212, note, 0, "00010100");
    const int dimLeader = c.add(214, leader, 1, "00010100");
    c.add(216, std::to_string(dimNote) + "," + std::to_string(dimLeader) + ",0,0,0");
    const std::string path = writtenFile(dir, "notes.igs", c.build());

    const JsonRun with = infoJson(path, {"--annotations"});
    ASSERT_TRUE(with.run.exited) << with.run.err;
    EXPECT_FALSE(vandu_test::hasSanitizerReport(with.run)) << with.run.err;
    ASSERT_TRUE(with.parsed) << with.parseError;
    const JsonValue& records = with.at("annotations");
    EXPECT_GE(records.numberAt("212", 0), 1) << with.run.out;
    EXPECT_GE(records.numberAt("214", 0), 1) << with.run.out;
    EXPECT_EQ(records.numberAt("216", 0), 1) << with.run.out;

    const JsonRun without = infoJson(path);
    ASSERT_TRUE(without.parsed) << without.parseError;
    EXPECT_TRUE(without.at("annotations").members.empty()) << without.run.out;
}

// A trimmed face (144) bounded by the domain of a quadratic dome: the patch
// over 10 by 10 whose boundary lies in z = 0 and whose middle control point
// is at z = 4, so the surface rises to z = 1 in the middle of the face.
std::string domeIges() {
    IgesComposer c;
    std::string net;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            net += std::to_string(5 * i) + ".," + std::to_string(5 * j) + ".," + (i == 1 && j == 1 ? "4." : "0.") + ",";
    const int dome = c.add(128, "2,2,2,2,0,0,1,0,0,0.,0.,0.,1.,1.,1.,0.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,1.,1.,1.,1.," +
                                    net + "0.,1.,0.,1.",
                           0, "00010000");
    c.add(144, std::to_string(dome) + ",0,0,0");
    return c.build();
}

// The box is of the geometry: a ball whose only vertices are its poles and
// whose one edge is a half meridian (its face has no parameter curves: the
// region is had from the edge on the sphere, seam and all), and a dome
// whose corners lie in a plane.
TEST(InfoCommand, TheBoxIsTheBoxOfTheGeometry) {
    const struct {
        const char* name;
        std::string iges;
        double box[6];
    } cases[] = {
        {"ball", vandu_test::wholeSphereSolidIges(), {-20, -20, -20, 20, 20, 20}},
        {"ball with its poles as loop vertices", vandu_test::wholeSphereSolidIges(2), {-20, -20, -20, 20, 20, 20}},
        {"dome", domeIges(), {0, 0, 0, 10, 10, 1}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TempDir dir;
        const JsonRun r = infoJson(writtenFile(dir, "shape.igs", k.iges));
        expectClean(r.run, 0);
        ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
        const JsonValue* box = r.at("bodies").find("bbox");
        ASSERT_TRUE(box && box->items.size() == 6) << r.run.out;
        // Within the files' resolution (1e-4).
        for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(box->items[i].number, k.box[i], 1e-4) << i << "\n" << r.run.out;
        const JsonValue* of = r.at("bodies").find("bbox_of");
        ASSERT_TRUE(of) << r.run.out;
        EXPECT_EQ(of->text, "geometry: vertices, edge curves, faces over their trimmed regions");
    }
}

TEST(InfoCommand, CorpusCubeOfTenMillimetres) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    const JsonRun r = infoJson(vandu_test::corpusDir() + "/files/oij__Cube_10x10.igs");
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError;
    const std::vector<std::pair<const char*, double>> shapes = {
        {"solids", 1}, {"shells", 1}, {"faces", 6}, {"edges", 12}, {"vertices", 8}};
    for (const auto& s : shapes) EXPECT_EQ(r.shape(s.first), s.second) << s.first;
    const JsonValue* box = r.at("bodies").find("bbox");
    ASSERT_TRUE(box && box->items.size() == 6) << r.run.out;
    const double expected[6] = {-5, 0, -5, 5, 10, 5};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(box->items[static_cast<size_t>(i)].number, expected[i], 1e-9) << i;
}

// A Global section whose file name is counted 38 characters for its 32: the
// name is read up to its delimiter, the unit and the rest after it are
// read, and the one message says so.
TEST(InfoCommand, CorpusGlobalSectionWithAMiscountedString) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    const JsonRun r = infoJson(vandu_test::corpusDir() + "/files/pyocc__testfile.igs");
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    const JsonValue& header = r.at("header");
    ASSERT_TRUE(header.find("File Name") && header.find("Units") && header.find("Source System")) << r.run.out;
    EXPECT_EQ(header.find("File Name")->text, "C:\\Users\\PP\\Desktop\\testfile.igs");
    EXPECT_EQ(header.find("Source System")->text, "Rhinoceros ( Jul 27 2022 )");
    EXPECT_EQ(header.find("Units")->text, "MM");
    EXPECT_EQ(r.at("unit").find("mm_per_unit")->number, 1.0);
    std::vector<std::string> global;
    for (const JsonValue& m : r.at("messages").items)
        if (m.text.find("Global parameter") != std::string::npos) global.push_back(m.text);
    EXPECT_EQ(global, std::vector<std::string>{"Global parameter 4: Hollerith count 38 does not fit its string; read "
                                               "as the 32 characters up to the next delimiter"});
}

const std::set<std::string>& kRefused = vandu_test::corpusRefused();

class CorpusInfo : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusInfo, ReadsOrIsRefused) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    const std::string name = GetParam();
    const JsonRun r = infoJson(vandu_test::corpusDir() + "/files/" + name);
    ASSERT_TRUE(r.run.exited) << r.run.err;
    EXPECT_FALSE(vandu_test::hasSanitizerReport(r.run)) << r.run.err;
    if (kRefused.count(name))
        EXPECT_EQ(r.run.code, 1) << r.run.err;
    else
        EXPECT_TRUE(r.run.code == 0 || r.run.code == 5) << r.run.code << "\n" << r.run.err;
    ASSERT_TRUE(r.parsed) << r.parseError;
    const JsonValue& shapes = r.at("shape_counts");
    for (const char* field : kShapeFields) {
        const JsonValue* v = shapes.find(field);
        ASSERT_TRUE(v && v->kind == JsonValue::Number && v->integer && v->number >= 0) << field;
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusInfo, ::testing::ValuesIn(vandu_test::corpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return vandu_test::testNameOf(info.param);
                         });

}  // namespace
