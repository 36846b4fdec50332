// The convert command on assemblies: parts placed by instances written as
// assembly entities, their leaf placements read back, and the report's
// count of them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/convert_run.h"
#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/json_reader.h"
#include "support/test_env.h"

using vandu_test::Census;
using vandu_test::convertAndReadBack;
using vandu_test::convertJson;
using vandu_test::count;
using vandu_test::expectClean;
using vandu_test::infoJson;
using vandu_test::JsonRun;
using vandu_test::JsonValue;
using vandu_test::kindCount;
using vandu_test::kSolids;
using vandu_test::ReadBack;
using vandu_test::scanCensus;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// The transform of each leaf (a placement with a definition), accumulated
// from the root: point -> R p + T with R's columns the first nine values.
using Transform = std::array<double, 12>;

Transform compose(const Transform& outer, const Transform& inner) {
    Transform t{};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) t[3 * c + r] += outer[3 * k + r] * inner[3 * c + k];
    for (int r = 0; r < 3; ++r) {
        t[9 + r] = outer[9 + r];
        for (int k = 0; k < 3; ++k) t[9 + r] += outer[3 * k + r] * inner[9 + k];
    }
    return t;
}

void collectLeaves(const JsonValue& nodes, const Transform& above, std::vector<Transform>& leaves) {
    for (const JsonValue& node : nodes.items) {
        Transform own{};
        const JsonValue* values = node.find("transform");
        if (!values || values->items.size() != 12) continue;
        for (size_t i = 0; i < 12; ++i) own[i] = values->items[i].number;
        const Transform placed = compose(above, own);
        const JsonValue* definition = node.find("definition");
        if (definition && definition->kind == JsonValue::Number) leaves.push_back(placed);
        if (const JsonValue* children = node.find("children")) collectLeaves(*children, placed, leaves);
    }
}

std::vector<Transform> leafPlacements(const JsonRun& r) {
    std::vector<Transform> leaves;
    const JsonValue* tree = r.at("assemblies").find("tree");
    if (tree) collectLeaves(*tree, Transform{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, leaves);
    return leaves;
}

bool samePlacements(std::vector<Transform> a, std::vector<Transform> b) {
    if (a.size() != b.size()) return false;
    for (const Transform& t : a) {
        bool found = false;
        for (size_t i = 0; i < b.size() && !found; ++i) {
            bool same = true;
            for (size_t k = 0; k < 12; ++k) same = same && std::fabs(t[k] - b[i][k]) < 1e-9;
            if (same) {
                b.erase(b.begin() + static_cast<long>(i));
                found = true;
            }
        }
        if (!found) return false;
    }
    return true;
}

// A part placed twice: the assembly entities are written and the leaf
// placements read back with the source's transforms (one more level of
// assembly above them is allowed).
void expectAssemblyRoundTrip(const std::string& contents, const std::vector<std::string>& options,
                              const char* partKind) {
    TempDir dir;
    const std::string in = writtenFile(dir, "assembly.igs", contents);
    const std::string out = dir.file("out.igs");
    const JsonRun r = convertJson(in, out, options);
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    const Census census = scanCensus(out);
    EXPECT_GE(count(census, 308), 1);
    EXPECT_GE(count(census, 408), 2);
    EXPECT_GE(count(census, 124), 1);
    const JsonRun source = infoJson(in), back = infoJson(out);
    expectClean(back.run, 0);
    const std::vector<Transform> from = leafPlacements(source), got = leafPlacements(back);
    EXPECT_EQ(from.size(), 2u) << source.run.out;
    EXPECT_TRUE(samePlacements(from, got)) << back.run.out;
    EXPECT_EQ(back.shape("part_definitions"), 1) << back.run.out;
    // The part is of the source's kind.
    const JsonValue* kinds = back.at("parts").find("kinds");
    ASSERT_TRUE(kinds) << back.run.out;
    EXPECT_EQ(kinds->numberAt(partKind), 1) << back.run.out;
}

TEST(ConvertCommand, AssemblyOfASolidPlacedTwice) {
    expectAssemblyRoundTrip(vandu_test::cubeAssemblyIges(), {kSolids}, "topology");
}

// A triangle placed at (3, 2, 0) by a 408 whose matrix turns it a quarter
// about z: the triangle turns about its own origin, which stays at the
// instance's point (the matrix does not turn the point), in the source and
// read back from the conversion.
TEST(ConvertCommand, TurnedInstanceStaysAtItsPoint) {
    vandu_test::IgesComposer c;
    const char* const corners[3] = {"0.,0.,0.", "2.,1.5,0.", "2.,0.,0."};
    std::vector<int> sides;
    for (int k = 0; k < 3; ++k)
        sides.push_back(c.add(110, std::string(corners[k]) + "," + corners[(k + 1) % 3], 0, "00010000"));
    const int part = c.add(308, "0," + vandu_test::hollerith("TRIANGLE") + "," + vandu_test::pointerList(sides), 0,
                           "00010000");
    const int turn = c.add(124, "0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.", 0, "00010000");
    vandu_test::ComposedEntity placed = vandu_test::composedEntity(408, std::to_string(part) + ",3.,2.,0.,1.");
    placed.transform = turn;
    c.addEntity(placed);
    c.add(408, std::to_string(part) + ",3.,7.,0.,1.");

    TempDir dir;
    const std::string in = writtenFile(dir, "turned.igs", c.build());
    const std::string out = dir.file("out.igs");
    const JsonRun r = convertJson(in, out);
    expectClean(r.run, 0);
    const JsonRun source = infoJson(in), back = infoJson(out);
    expectClean(source.run, 0);
    expectClean(back.run, 0);
    // Columns of the turn first, then the translation; each line of the
    // triangle is a part of its own, placed by both instances.
    std::vector<Transform> want;
    for (int line = 0; line < 3; ++line) {
        want.push_back({0, 1, 0, -1, 0, 0, 0, 0, 1, 3, 2, 0});
        want.push_back({1, 0, 0, 0, 1, 0, 0, 0, 1, 3, 7, 0});
    }
    EXPECT_TRUE(samePlacements(leafPlacements(source), want)) << source.run.out;
    EXPECT_TRUE(samePlacements(leafPlacements(back), want)) << back.run.out;
}

TEST(ConvertCommand, AssemblyOfAWirePlacedTwice) {
    expectAssemblyRoundTrip(vandu_test::assemblyIges(), {}, "wire");
}

// The conversion reads the source's assemblies through the old-style
// representation it writes from; its report counts them as info does
// through the identifier one (roots, part instances, the parts' wires).
TEST(ConvertCommand, ReportCountsTheAssembliesOfItsRoad) {
    TempDir dir;
    const struct {
        const char* what;
        std::string in;
    } files[] = {
        {"wire placed twice", writtenFile(dir, "wire.igs", vandu_test::assemblyIges())},
        {"cube placed twice", writtenFile(dir, "cube.igs", vandu_test::cubeAssemblyIges())},
        {"corpus 408", vandu_test::corpusDir() + "/files/bench__408-000.igs"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        const JsonRun source = infoJson(f.in);
        const JsonRun r = convertJson(f.in, dir.file("out.igs"));
        expectClean(r.run, 0);
        ASSERT_TRUE(r.parsed && source.parsed) << r.run.out;
        EXPECT_GE(source.shape("assembly_roots"), 1) << source.run.out;
        for (const char* field : vandu_test::kShapeFields) EXPECT_EQ(r.shape(field), source.shape(field)) << field;
        for (const char* key : {"roots", "instances", "sub_assembly_instances"})
            EXPECT_EQ(r.at("assemblies").numberAt(key), source.at("assemblies").numberAt(key)) << key;
        EXPECT_TRUE(samePlacements(leafPlacements(source), leafPlacements(r))) << r.run.out;
    }
}

// A part whose solid is one face (as some senders write a sheet) fails the
// solid check: it is read as the sheet it is, as a root solid would be, so
// the conversion with solids on writes its face, and reads back as a sheet.
TEST(ConvertCommand, AssemblyOfAOneFaceSolidIsReadAndWrittenAsASheet) {
    TempDir dir;
    const std::string in = writtenFile(dir, "assembly.igs", vandu_test::oneFaceSolidAssemblyIges());
    const JsonRun source = infoJson(in);
    expectClean(source.run, 0);
    EXPECT_EQ(kindCount(source, "parts", "topology"), 0) << source.run.out;
    EXPECT_EQ(kindCount(source, "parts", "sheet"), 1) << source.run.out;
    EXPECT_EQ(source.shape("solids"), 0);

    const ReadBack back = convertAndReadBack(in, dir.file("out.igs"), {kSolids});
    EXPECT_EQ(count(back.census, 186), 0);
    EXPECT_GE(count(back.census, 308), 1);
    EXPECT_EQ(back.info.shape("solids"), 0) << back.info.run.out;
    EXPECT_EQ(back.info.shape("faces"), 1) << back.info.run.out;
    EXPECT_EQ(kindCount(back.info, "parts", "sheet"), 1) << back.info.run.out;
}

}  // namespace
