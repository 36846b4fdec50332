// External references read by the command-line host: a file naming a
// device, a FIFO, a folder and files outside its folder is read at once, each
// of those refused with its line and the part beside it taken; the read
// option that allows any path reads the files outside; many references to
// two files give each file's bodies once, placed once per reference.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/test_env.h"

using vandu_test::expectClean;
using vandu_test::hollerith;
using vandu_test::IgesComposer;
using vandu_test::JsonRun;
using vandu_test::pointerList;
using vandu_test::TempDir;

namespace {

// An assembly whose only root is an instance of a definition holding one
// reference to each of `names` (DE 1, 3, 5, ...).
std::string assemblyOf(const std::vector<std::string>& names) {
    IgesComposer c;
    std::vector<int> members;
    for (const std::string& name : names) members.push_back(c.add(416, hollerith(name), 1));
    const int def = c.add(308, "0," + hollerith("ASM") + "," + pointerList(members), 0, "00000200");
    c.add(408, std::to_string(def) + ",0.,0.,0.,1.");
    return c.build();
}

std::vector<std::string> messagesOf(const JsonRun& r) {
    std::vector<std::string> texts;
    if (const vandu_test::JsonValue* messages = r.run.exited ? r.json.find("messages") : nullptr)
        for (const vandu_test::JsonValue& m : messages->items) texts.push_back(m.text);
    return texts;
}

TEST(ExternalReferenceCommand, ReferencesThatMayNotBeReadAreRefusedAndTheRestIsRead) {
    TempDir dir;
    const std::string folder = dir.file("asm"), other = dir.file("other");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((folder + "/sub").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((folder + "/pipe.igs").c_str(), 0600), 0);
    ASSERT_TRUE(vandu_test::writeFile(folder + "/cube.igs", vandu_test::closedCubeIges()));
    ASSERT_TRUE(vandu_test::writeFile(other + "/cube.igs", vandu_test::closedCubeIges()));
    const std::string outside = other + "/cube.igs";
    ASSERT_TRUE(vandu_test::writeFile(folder + "/asm.igs",
                                      assemblyOf({"/dev/zero", "pipe.igs", "sub", outside, "../other/cube.igs",
                                                  "cube.igs"})));
    const std::string notRead = " not read, ";
    const std::string leaves =
        "it lies outside the folder of the file that names it (the read option ExternalReferencesAnyPath allows "
        "any path)";
    const std::string fifo = "External Reference #3: pipe.igs" + notRead + "it is a FIFO, not a regular file";
    const std::string inFolder = "External Reference #5: sub" + notRead + "it is a folder, not a regular file";

    const JsonRun contained = vandu_test::runHostJson({"info", folder + "/asm.igs", "--json", "--quiet"});
    expectClean(contained.run, 0);
    ASSERT_TRUE(contained.parsed) << contained.parseError << "\n" << contained.run.out;
    EXPECT_EQ(messagesOf(contained),
              (std::vector<std::string>{"External Reference #1: /dev/zero" + notRead + leaves, fifo, inFolder,
                                        "External Reference #7: " + outside + notRead + leaves,
                                        "External Reference #9: ../other/cube.igs" + notRead + leaves}));
    EXPECT_EQ(contained.shape("faces"), 6);  // the cube beside

    const JsonRun anyPath = vandu_test::runHostJson(
        {"info", folder + "/asm.igs", "--json", "--quiet", "-o", "read:ExternalReferencesAnyPath=true"});
    expectClean(anyPath.run, 0);
    ASSERT_TRUE(anyPath.parsed) << anyPath.parseError << "\n" << anyPath.run.out;
    EXPECT_EQ(messagesOf(anyPath),
              (std::vector<std::string>{"External Reference #1: /dev/zero" + notRead +
                                            "it is a device, not a regular file",
                                        fifo, inFolder}));
    // The cube beside, and the one outside, named twice, read once and
    // placed twice: its faces counted once, as a part's are.
    EXPECT_EQ(anyPath.shape("faces"), 12);
    EXPECT_EQ(anyPath.shape("assembly_instances"), 3);
}

TEST(ExternalReferenceCommand, ManyReferencesToOneFileGiveItsBodiesOncePlacedForEachReference) {
    TempDir dir;
    ASSERT_TRUE(vandu_test::writeFile(dir.file("cube.igs"), vandu_test::closedCubeIges()));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("plane.igs"), vandu_test::holedPlaneIges()));
    const int references = 300;
    std::vector<std::string> names;
    for (int i = 0; i < references; ++i) {
        names.push_back("cube.igs");
        names.push_back("plane.igs");
    }
    ASSERT_TRUE(vandu_test::writeFile(dir.file("asm.igs"), assemblyOf(names)));

    const JsonRun r = vandu_test::runHostJson({"info", dir.file("asm.igs"), "--json", "--quiet"});
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    EXPECT_TRUE(messagesOf(r).empty());
    // The census counts each distinct part once, as it does for the parts
    // of a definition placed by several instances: one solid and one sheet,
    // built once, each placed for every reference.
    EXPECT_EQ(r.shape("part_definitions"), 2);
    EXPECT_EQ(r.shape("solids"), 1);
    EXPECT_EQ(r.shape("sheets"), 1);
    EXPECT_EQ(r.shape("faces"), 7);
    EXPECT_EQ(r.shape("assembly_instances"), 2 * references);
}

}  // namespace
