// The dump command of the host: one file per root beside a copy of the input,
// each of which reads back; one root by its DE number; wrong command lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/test_env.h"

using vandu_test::HostRun;
using vandu_test::IgesComposer;
using vandu_test::pointerList;
using vandu_test::runHost;
using vandu_test::TempDir;

namespace {

// An entity takes two Directory Entry lines, so the four added here get DE 1, 3, 5 and 7. The
// third line's status "00010000" marks it as physically dependent and the composite curve at DE 7
// points to it, which leaves 1, 3 and 7 as the roots.
std::string model() {
    IgesComposer c;
    c.setStart("Dumped model");
    c.add(110, "0.,0.,0.,1.,0.,0.");
    c.add(110, "0.,1.,0.,1.,1.,0.");
    const int member = c.add(110, "0.,2.,0.,1.,2.,0.", 0, "00010000");
    c.add(102, pointerList({member}));
    return c.build();
}

TEST(DumpCommand, EveryRootIntoAFileOfItsOwn) {
    TempDir dir;
    const std::string input = dir.file("model.igs");
    ASSERT_TRUE(vandu_test::writeFile(input, model()));
    const HostRun run = runHost({"dump", input});
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_FALSE(vandu_test::hasSanitizerReport(run)) << run.err;
    EXPECT_EQ(run.code, 0) << run.err;
    // Output names are built from the input's name and the root's DE number, in the input's
    // folder: model.igs gives model_DE7.igs for the composite curve.
    for (int DE : {1, 3, 7}) {
        const std::string output = dir.file("model_DE" + std::to_string(DE) + ".igs");
        EXPECT_NE(run.out.find("DE " + std::to_string(DE) + " -> " + output), std::string::npos) << run.out;
        // A position of 0 means the file opens with the source's Start text, so that section is
        // carried into the dumped file.
        EXPECT_EQ(vandu_test::readFile(output).find("Dumped model"), 0u) << output;
        const HostRun back = runHost({"read", output});
        EXPECT_EQ(back.code, 0) << back.err;
        EXPECT_NE(back.out.find("Root count           : 1"), std::string::npos) << back.out;
    }
    // An empty string stands for "no such file" here and in the next test.
    EXPECT_EQ(vandu_test::readFile(dir.file("model_DE5.igs")), "");  // the member is no root
    EXPECT_NE(run.out.find("Files written        : 3"), std::string::npos) << run.out;
}

TEST(DumpCommand, OneRootByItsNumber) {
    TempDir dir;
    const std::string input = dir.file("model.igs");
    ASSERT_TRUE(vandu_test::writeFile(input, model()));
    const HostRun run = runHost({"dump", input, "3"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(vandu_test::readFile(dir.file("model_DE3.igs")), "");
    EXPECT_EQ(vandu_test::readFile(dir.file("model_DE1.igs")), "");

    // DE 5 exists in the file but belongs to the composite curve, so it is refused with 1, the
    // code for a failed run, and not with 2, the code for a wrong command line.
    const HostRun none = runHost({"dump", input, "5"});
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("no root entity with DE 5"), std::string::npos) << none.err;
}

TEST(DumpCommand, WrongCommandLinesAndFiles) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // model.igs is never written to this folder. The cases that name it still expect 2 and not the
    // 1 of a missing file, so the arguments have to be judged before the file is opened.
    const Case cases[] = {
        {{"dump"}, 2},
        {{"dump", dir.file("model.igs"), "0"}, 2},
        {{"dump", dir.file("model.igs"), "x1"}, 2},
        {{"dump", dir.file("model.igs"), "1", "2"}, 2},
        {{"dump", dir.file("missing.igs")}, 1},
        {{"dump", dir.file("missing.igs"), "1"}, 1},
    };
    for (const Case& c : cases) {
        const HostRun run = runHost(c.args);
        ASSERT_TRUE(run.exited);
        EXPECT_FALSE(vandu_test::hasSanitizerReport(run)) << run.err;
        EXPECT_EQ(run.code, c.code) << run.err;
    }
}

TEST(DumpCommand, ACorpusFileDumpsAndReadsBack) {
    ASSERT_TRUE(vandu_test::corpusPresent());
    TempDir dir;
    const std::string input = dir.file("curves.igs");
    // Dump writes beside its input, so the corpus file is copied first to keep the outputs out of
    // the corpus folder.
    ASSERT_TRUE(vandu_test::writeFile(input, vandu_test::readFile(vandu_test::corpusDir() + "/files/igesio__sample_curves.igs")));
    const HostRun run = runHost({"dump", input});
    ASSERT_TRUE(run.exited);
    EXPECT_FALSE(vandu_test::hasSanitizerReport(run)) << run.err;
    ASSERT_EQ(run.code, 0) << run.err;
    size_t at = 0;
    int files = 0;
    while ((at = run.out.find(" -> ", at)) != std::string::npos) {
        const size_t end = run.out.find('\n', at);
        // The arrow with its spaces is four characters long. In "DE 1 -> /t/a.igs" it starts at 4
        // and the line ends at 16, so eight characters from 8 on are the path.
        const std::string output = run.out.substr(at + 4, end - at - 4);
        const HostRun back = runHost({"read", output});
        EXPECT_EQ(back.code, 0) << output << back.err;
        at = end;
        ++files;
    }
    // Without this, a run that listed no files would skip the loop and pass.
    EXPECT_GT(files, 0);
}

}  // namespace
