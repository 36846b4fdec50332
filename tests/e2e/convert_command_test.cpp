// The convert command of the host: a file read through the translator's
// plug-in and written back through its writer, as a framework host
// converts; its report, its output (a file or standard output), its
// progress and its exit codes on refusals, usage errors and interrupts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/convert_run.h"
#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/json_reader.h"
#include "support/test_env.h"

using vandu_test::count;
using vandu_test::exists;
using vandu_test::expectClean;
using vandu_test::HostRun;
using vandu_test::infoJson;
using vandu_test::JsonRun;
using vandu_test::JsonValue;
using vandu_test::kSolids;
using vandu_test::runHost;
using vandu_test::scanCensus;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// The text report names each part of the conversion.
TEST(ConvertCommand, TextReport) {
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const std::string out = dir.file("out.igs");
    // --quiet and --verbose are accepted together: the body lines still appear on standard output,
    // while standard error must stay empty.
    const HostRun run = runHost({"convert", in, out, "-o", kSolids, "--quiet", "--verbose"});
    expectClean(run, 0);
    // Each piece is searched for on its own, so the order of the lines is not checked. For some,
    // such as "links" and "save", only the label is looked for, because what follows it varies or
    // is checked apart.
    for (const char* line : {"shapes: solids 1,", "road      BRep: import 0x0, bodies added 1", "  body 1: topology; forms topology 0x0",
                             "added     bodies 1, assemblies 0", "target    1: topology 1", "links     ",
                             "summary   assemblies 0, solids 1,", "save      "})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_NE(run.out.find(out + ": written (0x0)"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

// With "-" as OUT the two streams change roles, so run.out holds IGES data and the report has to
// be looked for in run.err.
TEST(ConvertCommand, ToStandardOutput) {
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const HostRun run = runHost({"convert", in, "-", "-o", kSolids, "--quiet"});
    expectClean(run, 0);
    // The file alone on standard output, the report on standard error.
    const std::string out = writtenFile(dir, "stdout.igs", run.out);
    // The captured output is saved to a file and scanned again; finding its one solid (186) shows
    // that it can be read as IGES.
    EXPECT_EQ(count(scanCensus(out), 186), 1);
    const JsonRun back = infoJson(out);
    expectClean(back.run, 0);
    const JsonValue* name = back.at("header").find("File Name");
    ASSERT_TRUE(name) << back.run.out;
    // There is no path to take a name from, so the header carries this fixed one.
    EXPECT_EQ(name->text, "NoName");
    EXPECT_NE(run.err.find("shapes: solids 1"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("save      -: written"), std::string::npos) << run.err;
}

// Nothing to translate, and nothing added: OUT is not made, and one that
// is there stays as it was.
TEST(ConvertCommand, NothingToWriteLeavesTheOutputAlone) {
    TempDir dir;
    const std::string in = writtenFile(dir, "transform.igs", vandu_test::onlyTransformIges());
    const std::string out = dir.file("out.igs");
    const HostRun run = runHost({"convert", in, out});
    // Exit code 5 stands for a conversion that had nothing to write, apart from 1, 2 and 3 in the
    // tests below.
    expectClean(run, 5);
    EXPECT_FALSE(exists(out));
    EXPECT_NE(run.err.find("vandu-iges: warning: "), std::string::npos) << run.err;

    // Free points are not read unless asked: nothing added, an older OUT kept.
    const std::string points = writtenFile(dir, "points.igs", vandu_test::freePointsIges());
    const std::string older = writtenFile(dir, "older.igs", "older contents\n");
    expectClean(runHost({"convert", points, older, "--quiet"}), 5);
    // Comparing the contents, not just the existence, shows that the older file was not emptied
    // before the converter knew it had nothing to add.
    EXPECT_EQ(vandu_test::readFile(older), "older contents\n");
}

TEST(ConvertCommand, SameFileIsRefused) {
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const std::string before = vandu_test::readFile(in);
    // The second spelling leads to the same file through "./", so a plain comparison of the two
    // path strings would not catch it.
    for (const std::string& out : {in, dir.file("./cube.igs")}) {
        const HostRun run = runHost({"convert", in, out, "-o", kSolids});
        expectClean(run, 2);
        EXPECT_NE(run.err.find("the same file"), std::string::npos) << run.err;
    }
    // Checked after both refusals: the input must not have been opened for writing by either.
    EXPECT_EQ(vandu_test::readFile(in), before);
}

TEST(ConvertCommand, UsageAndMissingInput) {
    TempDir dir;
    const std::string cube = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const std::string out = dir.file("out.igs");
    struct Row {
        std::vector<std::string> args;
        int code;
    };
    // A missing input is 3, and a command line that cannot be accepted is 2. The usage rows cover
    // too few and too many operands, an unknown option, a value that is not a Boolean, an option
    // refused under the read: prefix, a flag that convert does not take, and two flags that
    // exclude each other.
    const std::vector<Row> rows = {
        {{"convert", dir.file("missing.igs"), out}, 3},
        {{"convert", cube}, 2},
        {{"convert", cube, out, dir.file("third.igs")}, 2},
        {{"convert", cube, out, "-o", "NoSuchOption=1"}, 2},
        {{"convert", cube, out, "-o", "write:TranslateSolidBodies=perhaps"}, 2},
        {{"convert", cube, out, "-o", "read:TranslateAttributes=true"}, 2},
        {{"convert", cube, out, "--annotations"}, 2},
        {{"convert", cube, out, "--progress", "--quiet"}, 2},
    };
    for (const Row& row : rows) {
        std::string line;
        for (const std::string& a : row.args) line += a + " ";
        SCOPED_TRACE(line);
        const HostRun run = runHost(row.args);
        expectClean(run, row.code);
        EXPECT_NE(run.err.find("vandu-iges: "), std::string::npos) << run.err;
        // All rows share one output path, so a file made by any row would also show up in the rows
        // after it.
        EXPECT_FALSE(exists(out));
    }
    // An input that opens but is not IGES gives 1, unlike the missing one, which gives 3.
    expectClean(runHost({"convert", writtenFile(dir, "junk.igs", "this is no IGES file\n"), out, "--quiet"}), 1);
    EXPECT_FALSE(exists(out));
}

// A file that cannot be made, and a folder given as a file, are said as
// such (the system's reason for the first); the exit codes stay.
TEST(ConvertCommand, AMissingFolderOrAFolderIsSaidAsSuch) {
    TempDir dir;
    const std::string cube = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const std::string folder = dir.file("folder");
    // The rows below name this folder both as OUT and as IN, so the test stops if it cannot be
    // made.
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string missing = dir.file("missing/out.igs");
    struct Row {
        std::vector<std::string> args;
        int code;
        std::string said;
    };
    // Trouble on the output side exits with 1 and on the input side with 3; info words a folder
    // given as input just as convert does.
    const std::vector<Row> rows = {
        {{"convert", cube, missing}, 1, "cannot create " + missing + ": No such file or directory"},
        {{"convert", cube, folder}, 1, "cannot write " + folder + ": Is a directory"},
        {{"convert", folder, dir.file("out.igs")}, 3, folder + ": a folder, not a file"},
        {{"info", folder}, 3, folder + ": a folder, not a file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args[0] + " " + row.args[1]);
        const HostRun run = runHost(row.args);
        expectClean(run, row.code);
        EXPECT_NE(run.err.find(row.said), std::string::npos) << run.err;
        // The general messages must not appear, even beside the exact one.
        EXPECT_EQ(run.err.find("the save failed"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("not an IGES file"), std::string::npos) << run.err;
    }
    // The converter must not create the missing parent folder on its own.
    EXPECT_FALSE(exists(dir.file("missing")));
    EXPECT_FALSE(exists(dir.file("out.igs")));
}

TEST(ConvertCommand, HelpStatesTheSurprisingDefaults) {
    const HostRun run = runHost({"convert", "--help"});
    expectClean(run, 0);
    for (const char* text : {"write:TranslateSolidBodies=true", "TranslateAttributes=true", "TranslateFreePoints=true",
                             "--json", "--progress", "--quiet", "WriteUnit"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    const HostRun top = runHost({"--help"});
    EXPECT_NE(top.out.find("convert IN OUT"), std::string::npos) << top.out;
}

TEST(ConvertCommand, ForcedProgressGoesToStandardError) {
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const HostRun run = runHost({"convert", in, dir.file("out.igs"), "-o", kSolids, "--json", "--progress"});
    expectClean(run, 0);
    JsonValue json;
    std::string error;
    // Standard output has to parse as one JSON document, so a progress line that strayed into it
    // would fail here.
    EXPECT_TRUE(vandu_test::parseJson(run.out, json, error)) << error;
    EXPECT_NE(run.err.find(" of "), std::string::npos) << run.err;
}

// SIGINT while IN is read ends the conversion: exit 130, no OUT, the
// report on standard output, no crash.
TEST(ConvertCommand, InterruptDuringTheReadExits130WithoutOut) {
    TempDir dir;
    // The 4000 curves make the read long enough for the signal to arrive while it is still going
    // on.
    const std::string in = writtenFile(dir, "curves.igs", vandu_test::manyCurvesIges(4000));
    const std::string out = dir.file("out.igs");
    bool signalled = false;
    const HostRun run = vandu_test::runHostInterrupted({"convert", in, out, "--json", "--progress"}, signalled);
    // Without a signal sent, the exit code would say nothing about interrupts, so this is settled
    // first.
    ASSERT_TRUE(signalled) << run.err;
    // The process must catch SIGINT and exit by itself. The code 130 is 128 + 2, the number a
    // shell reports for a process killed by signal 2, but here it is a real exit code.
    ASSERT_TRUE(run.exited) << "ended by a signal\n" << run.err;
    EXPECT_FALSE(vandu_test::hasSanitizerReport(run)) << run.err;
    EXPECT_EQ(run.code, 130) << run.err;
    EXPECT_FALSE(exists(out));
    JsonValue json;
    std::string error;
    ASSERT_TRUE(vandu_test::parseJson(run.out, json, error)) << error << "\n" << run.out;
    // The report carries the same code as the process, so a reader of the JSON alone can tell that
    // the run was interrupted.
    EXPECT_EQ(json.numberAt("exit"), 130);
}

}  // namespace
