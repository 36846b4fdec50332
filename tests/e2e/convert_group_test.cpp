// The convert command on groups: the members of a group read as bodies or
// as the parts of an assembly, placed by their own matrices and the
// group's, and written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/brep_cube.h"
#include "support/convert_run.h"
#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/test_env.h"

using vandu_test::boxOf;
using vandu_test::convertAndReadBack;
using vandu_test::convertJson;
using vandu_test::count;
using vandu_test::expectBox;
using vandu_test::expectClean;
using vandu_test::infoJson;
using vandu_test::JsonRun;
using vandu_test::kindCount;
using vandu_test::kSolids;
using vandu_test::ReadBack;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// A group of a solid, a closed shell, an open shell and a face, as a sewing
// sender writes its parts: every member a body of its kind, the closed
// shell a solid, also as the parts of an assembly when groups are read so;
// with solids on both solids are written as solids and read back as solids.
TEST(ConvertCommand, GroupOfShellsASolidAndAFace) {
    TempDir dir;
    const std::string in = writtenFile(dir, "group.igs", vandu_test::shellGroupIges().iges);
    struct Case {
        const char* name;
        std::vector<std::string> read;
        const char* where;  // where the bodies are counted
    };
    for (const Case& k : {Case{"group", {}, "bodies"},
                          Case{"assembly", {"read:TranslateGroupAsAssemblies=true"}, "parts"}}) {
        SCOPED_TRACE(k.name);
        const JsonRun source = infoJson(in, k.read);
        expectClean(source.run, 0);
        EXPECT_EQ(source.shape("solids"), 2) << source.run.out;
        EXPECT_EQ(source.shape("sheets"), 2) << source.run.out;
        EXPECT_EQ(source.shape("faces"), 18) << source.run.out;
        EXPECT_EQ(kindCount(source, k.where, "topology"), 2);
        EXPECT_EQ(kindCount(source, k.where, "sheet"), 2);
        EXPECT_EQ(kindCount(source, k.where, "empty"), 0);

        std::vector<std::string> options = k.read;
        options.push_back(kSolids);
        const ReadBack back = convertAndReadBack(in, dir.file(std::string("out-") + k.name + ".igs"), options);
        EXPECT_EQ(count(back.census, 186), 2);
        EXPECT_EQ(back.info.shape("solids"), 2) << back.info.run.out;
        EXPECT_EQ(back.info.shape("faces"), 18) << back.info.run.out;
    }
}

// A group turned a quarter about z by its own matrix, of a unit cube solid
// moved up by 50 and a 10 x 10 trimmed plane moved along x by 100, each by a
// matrix of its own. Each member's matrix places it, then the group's turns
// it: the cube at x -1..0, y 0..1, z 50..51, the face at x -10..0, y 100..110.
// `inDefinition`: the group is the member of a part definition placed once
// at the origin.
std::string groupOfMovedMembersIges(bool inDefinition = false) {
    vandu_test::CubeFile::Options o = vandu_test::closedCubeOptions();
    o.dependentSolid = true;
    o.solidTransform = "1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,50.";
    vandu_test::CubeFile cube(o);
    vandu_test::IgesComposer& c = cube.c;
    const int plane = c.add(128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,10.,0.,0.,0.,10.,0.,"
                                 "10.,10.,0.,0.,1.,0.,1.",
                            0, "00010000");
    const int along = c.add(124, "1.,0.,0.,100.,0.,1.,0.,0.,0.,0.,1.,0.", 0, "00010000");
    vandu_test::ComposedEntity face = vandu_test::composedEntity(144, std::to_string(plane) + ",0,0,0", "00010000");
    face.transform = along;
    const int trimmed = c.addEntity(face);
    const int turn = c.add(124, "0.,-1.,0.,0.,1.,0.,0.,0.,0.,0.,1.,0.", 0, "00010000");
    vandu_test::ComposedEntity group = vandu_test::composedEntity(
        402, vandu_test::pointerList({cube.solid, trimmed}), inDefinition ? "00010000" : "00000000", 1);
    group.transform = turn;
    const int made = c.addEntity(group);
    if (inDefinition) {
        const int part =
            c.add(308, "0," + vandu_test::hollerith("PART") + "," + vandu_test::pointerList({made}), 0, "00010000");
        c.add(408, std::to_string(part) + ",0.,0.,0.,1.");
    }
    return c.build();
}

void expectNearAll(const std::vector<double>& got, const std::vector<double>& want, const std::string& out) {
    ASSERT_EQ(got.size(), want.size()) << out;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i << "\n" << out;
}

// The matrices of a group's members: as bodies, each member where its own
// matrix and then the group's put it; as the parts of an assembly, each
// part's geometry where its own matrix puts it, the group's turn in the
// placement; a conversion keeps the placed members.
TEST(ConvertCommand, GroupMembersAreMovedByTheirOwnMatricesThenTheGroups) {
    TempDir dir;
    const std::string in = writtenFile(dir, "group.igs", groupOfMovedMembersIges());
    const std::vector<double> placed = {-10, 0, 0, 0, 110, 51};
    const JsonRun bodies = infoJson(in);
    expectClean(bodies.run, 0);
    EXPECT_EQ(bodies.shape("solids"), 1) << bodies.run.out;
    EXPECT_EQ(bodies.shape("faces"), 7) << bodies.run.out;
    expectBox(bodies, placed, 1e-9);

    const JsonRun parts = infoJson(in, {"read:TranslateGroupAsAssemblies=true"});
    expectClean(parts.run, 0);
    EXPECT_EQ(kindCount(parts, "parts", "topology"), 1) << parts.run.out;
    // The parts' box is of the model as the assembly places the parts.
    expectNearAll(boxOf(parts, "parts"), placed, parts.run.out);

    // The group inside a part definition: the part holds its members as the
    // group places them.
    const std::string nested = writtenFile(dir, "nested.igs", groupOfMovedMembersIges(true));
    const JsonRun part = infoJson(nested);
    expectClean(part.run, 0);
    EXPECT_EQ(kindCount(part, "parts", "topology"), 1) << part.run.out;
    expectNearAll(boxOf(part, "parts"), placed, part.run.out);

    for (const char* solids : {"write:TranslateSolidBodies=false", kSolids}) {
        SCOPED_TRACE(solids);
        const JsonRun r = convertJson(in, dir.file("out.igs"), {solids});
        expectClean(r.run, 0);
        const JsonRun back = infoJson(dir.file("out.igs"));
        expectClean(back.run, 0);
        expectBox(back, placed, 1e-6);
    }
}

}  // namespace
