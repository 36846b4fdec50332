// Entities that several entries of a file list or hold, and matrices that
// place them, read by `vandu-iges info` and written by `vandu-iges convert`:
// a member two groups list is read once, an entity two entries moved by
// their own matrices hold is moved for each alone, and a matrix that places
// nothing is refused and said, the geometry read without it; the copy
// written reads back as the source did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_run.h"
#include "support/test_env.h"

using vandu_test::JsonRun;
using vandu_test::JsonValue;

namespace {

std::string fixture(const std::string& name) { return vandu_test::fixtureDir() + "/groups/" + name; }

struct Shapes {
    int solids, sheets, wires, faces, edges;
};

void expectShapes(const JsonRun& r, const Shapes& want) {
    EXPECT_EQ(r.shape("solids"), want.solids);
    EXPECT_EQ(r.shape("sheets"), want.sheets);
    EXPECT_EQ(r.shape("wires"), want.wires);
    EXPECT_EQ(r.shape("faces"), want.faces);
    EXPECT_EQ(r.shape("edges"), want.edges);
}

std::vector<double> bodiesBox(const JsonRun& r) {
    std::vector<double> box;
    if (const JsonValue* b = r.at("bodies").find("bbox"))
        for (const JsonValue& v : b->items) box.push_back(v.number);
    return box;
}

bool saysLine(const JsonRun& r, const std::string& text) {
    for (const JsonValue& m : r.at("messages").items)
        if (m.text == text) return true;
    return false;
}

// Each file read, then converted (solids as solids) and the copy read: the
// same solids, faces and wires both times (a sheet's faces may come back as
// sheets of their own), and the copy's box the source's.
struct Case {
    const char* file;
    Shapes shapes;
    const char* message;     // a line the read must say; null none
    std::vector<double> box;  // the bodies' box the read must give; empty: any
};

class SharedMembers : public ::testing::TestWithParam<Case> {};

TEST_P(SharedMembers, ReadOnceAndWrittenAsRead) {
    const Case& k = GetParam();
    const JsonRun source = vandu_test::runHostJson({"info", fixture(k.file), "--json"});
    vandu_test::expectClean(source.run, 0);
    ASSERT_TRUE(source.parsed) << source.parseError << "\n" << source.run.out;
    expectShapes(source, k.shapes);
    if (!k.box.empty()) {
        const std::vector<double> box = bodiesBox(source);
        ASSERT_EQ(box.size(), k.box.size());
        for (size_t i = 0; i < box.size(); ++i) EXPECT_NEAR(box[i], k.box[i], 1e-6) << i;
    }
    if (k.message) {
        EXPECT_TRUE(saysLine(source, k.message)) << source.run.out;
    }

    vandu_test::TempDir dir;
    const std::string copy = dir.file("copy.igs");
    const vandu_test::HostRun written =
        vandu_test::runHost({"convert", fixture(k.file), copy, "-o", "write:TranslateSolidBodies=true", "--quiet"});
    vandu_test::expectClean(written, 0);
    const JsonRun back = vandu_test::runHostJson({"info", copy, "--json"});
    vandu_test::expectClean(back.run, 0);
    ASSERT_TRUE(back.parsed) << back.parseError << "\n" << back.run.out;
    EXPECT_EQ(back.shape("solids"), k.shapes.solids);
    EXPECT_EQ(back.shape("faces"), k.shapes.faces);
    EXPECT_EQ(back.shape("wires"), k.shapes.wires);
    const std::vector<double> a = bodiesBox(source), b = bodiesBox(back);
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(a[i], b[i], 1e-6) << i;
}

const Case kCases[] = {
    // A physically dependent line that two groups list: the first group's.
    {"group-member-in-two-groups-line.igs", {0, 0, 1, 0, 1}, nullptr, {}},
    // Group A lists lines 1 and 2, group B line 1: both lines are A's.
    {"group-member-in-two-groups-partial.igs", {0, 0, 2, 0, 2}, nullptr, {}},
    // A dependent solid in two groups: read once, as a solid.
    {"group-member-in-two-groups-cube.igs", {1, 0, 0, 6, 12}, nullptr, {}},
    // An open shell in two groups: its five faces as a sheet, and the face
    // its broken solid does not read as one of its own.
    {"open-shell-in-two-groups-cube.igs", {0, 2, 0, 6, 16}, nullptr, {}},
    // The group's matrix is twelve zeros: refused, the arcs read where the
    // file puts them.
    {"zero-matrix-group-arcs.igs",
     {0, 0, 3, 0, 3},
     "Transformation Matrix #124 (DE: 13) refused, its rotation part is singular: what refers to it is read "
     "without it",
     {}},
    // One plane under two faces moved by their own matrices, +20 and +40 in
    // x: each face on its own copy, as when each has a plane of its own.
    {"shared-surface-two-own-transforms.igs", {0, 2, 0, 2, 8}, nullptr, {20, 0, 0, 41, 1, 0}},
    {"shared-surface-two-own-transforms-control.igs", {0, 2, 0, 2, 8}, nullptr, {20, 0, 0, 41, 1, 0}},
    // Two cubes over one set of edge curves, the first moved +20 in x by
    // its own matrix: the second stays where the file puts it.
    {"shared-edges-first-solid-moved-cube.igs", {2, 0, 0, 12, 24}, nullptr, {-5, 0, -5, 25, 10, 5}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, SharedMembers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
