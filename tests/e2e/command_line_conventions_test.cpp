// The conventions of the command line: "-" as the input reads standard
// input (here a pipe) for scan, read, info and convert; "--" ends the
// options, so what follows is an operand even when it looks like one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/test_env.h"

using vandu_test::expectClean;
using vandu_test::HostRun;
using vandu_test::runHost;
using vandu_test::runHostFed;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// What each command prints of the wires file (a 102 and a circle: two roots,
// two wire bodies), read from standard input.
struct Case {
    std::vector<std::string> args;
    std::string said;
};

TEST(CommandLineConventions, MinusReadsStandardInput) {
    TempDir dir, temporaries;
    const std::string wires = vandu_test::wiresIges();
    const std::string out = dir.file("out.igs");
    const Case cases[] = {
        {{"scan", "-"}, "Independent entities : 2"},
        {{"read", "-"}, "Root count           : 2"},
        {{"info", "-"}, "wire 2"},
        {{"info", "-", "--json"}, "\"wires\":2"},
        {{"convert", "-", out}, "save      " + out + ": written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const HostRun run = runHostFed(c.args, wires);
        expectClean(run, 0);
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
    }
    const HostRun back = runHost({"info", out, "--json"});
    expectClean(back, 0);
    EXPECT_NE(back.out.find("\"wires\":2"), std::string::npos) << back.out;

    // Standard input to standard output: the file alone on standard output.
    const HostRun through = runHostFed({"convert", "-", "-"}, wires);
    expectClean(through, 0);
    ASSERT_GT(through.out.size(), 80u);
    EXPECT_NE(through.out.find("T      1", through.out.size() - 11), std::string::npos) << through.out;
    const HostRun reread = runHostFed({"info", "-"}, through.out);
    expectClean(reread, 0);
    EXPECT_NE(reread.out.find("wire 2"), std::string::npos) << reread.out;
}

TEST(CommandLineConventions, DoubleMinusEndsTheOptions) {
    TempDir dir;
    const std::string in = writtenFile(dir, "wires.igs", vandu_test::wiresIges());
    const std::string out = dir.file("out.igs");
    const Case cases[] = {
        {{"scan", "--", in}, "Independent entities : 2"},
        {{"read", "--", in}, "Root count           : 2"},
        {{"copy", "--ir_read_FreeCrv=1", "--", in, out}, "Roots written        : 2"},
        {{"info", "--json", "--", in}, "\"wires\":2"},
        {{"convert", "--", in, out}, ": written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const HostRun run = runHost(c.args);
        expectClean(run, 0);
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
    }
    const HostRun dump = runHost({"dump", "--", in});
    expectClean(dump, 0);
    EXPECT_NE(dump.out.find("Files written        : 2"), std::string::npos) << dump.out;

    // After "--" an option's name is a file's.
    const HostRun named = runHost({"info", "--", "--json"});
    expectClean(named, 3);
    EXPECT_NE(named.err.find("cannot open --json"), std::string::npos) << named.err;
    const HostRun read = runHost({"read", "--", "--ir_read_Subfig=1"});
    expectClean(read, 1);
    EXPECT_NE(read.err.find("cannot open --ir_read_Subfig=1"), std::string::npos) << read.err;
}

}  // namespace
