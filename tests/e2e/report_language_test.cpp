// The report speaks the user's language: each recorded assertion comes
// with a sentence of what it means for the model and the DE it concerns;
// the internal lines (load results, unit hooks, result codes in hex) are
// shown only with --verbose; --json stays whole.
#include <gtest/gtest.h>

#include <string>

#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/json_reader.h"
#include "support/test_env.h"

using vandu_test::expectClean;
using vandu_test::HostRun;
using vandu_test::runHost;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// A corpus file whose four dependent arcs also carry the root flag.
std::string dependentRootsFile() { return vandu_test::corpusDir() + "/files/bench__lbrackt.igs"; }

TEST(ReportLanguage, AnAssertionSaysWhatItMeansAndWhichEntity) {
    const HostRun run = runHost({"info", dependentRootsFile(), "--quiet"});
    expectClean(run, 0);
    EXPECT_NE(run.out.find("assertion iges_readmain:365 DE 191 (4 times: DE 191, 215, 217, 259): a dependent entity "
                           "also carries the root flag; it is read as a model of its own as well as by what uses it\n"),
              std::string::npos)
        << run.out;
}

TEST(ReportLanguage, InternalLinesOnlyWithVerbose) {
    const std::string file = dependentRootsFile();
    const HostRun plain = runHost({"info", file, "--quiet"});
    expectClean(plain, 0);
    EXPECT_EQ(plain.out.find("load      "), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("hook"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("control panel"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("unit      INCH, 25.4 mm\n"), std::string::npos) << plain.out;

    const HostRun verbose = runHost({"info", file, "--quiet", "--verbose"});
    expectClean(verbose, 0);
    EXPECT_NE(verbose.out.find("load      doload 0x0, preprocess 0x0\n"), std::string::npos) << verbose.out;
    EXPECT_NE(verbose.out.find("unit      INCH, 25.4 mm, hook 0.0254 m, control panel 8\n"), std::string::npos)
        << verbose.out;

    // The JSON keeps every field.
    const vandu_test::JsonRun json = vandu_test::runHostJson({"info", file, "--json", "--quiet"});
    ASSERT_TRUE(json.parsed) << json.parseError;
    EXPECT_EQ(json.at("load").numberAt("doload"), 0);
    EXPECT_NEAR(json.at("unit").numberAt("hook_metres"), 0.0254, 1e-12);
    EXPECT_EQ(json.at("unit").numberAt("control_panel_unit"), 8);
}

TEST(ReportLanguage, ConversionResultsInWordsUnlessVerbose) {
    TempDir dir;
    const std::string in = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const HostRun plain = runHost({"convert", in, dir.file("a.igs"), "-o", "write:TranslateSolidBodies=true", "--quiet"});
    expectClean(plain, 0);
    EXPECT_EQ(plain.out.find("0x"), std::string::npos) << plain.out;
    for (const char* line : {"road      BRep: import ok, bodies added 1", "  body 1: topology; forms topology ok",
                             "a.igs: written\n"})
        EXPECT_NE(plain.out.find(line), std::string::npos) << line << "\n" << plain.out;
    const HostRun verbose =
        runHost({"convert", in, dir.file("b.igs"), "-o", "write:TranslateSolidBodies=true", "--quiet", "--verbose"});
    expectClean(verbose, 0);
    EXPECT_NE(verbose.out.find("road      BRep: import 0x0"), std::string::npos) << verbose.out;
    EXPECT_NE(verbose.out.find("b.igs: written (0x0)"), std::string::npos) << verbose.out;
}

}  // namespace
