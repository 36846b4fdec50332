// The run says what the defaults left out, once, with the option that keeps
// it: solids written as faces, colours not written, entities no read option
// took, and points read but not written.
#include <gtest/gtest.h>

#include <string>

#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/test_env.h"

using vandu_test::expectClean;
using vandu_test::HostRun;
using vandu_test::runHost;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// Counts matches by restarting the search one character after each hit, so overlapping matches
// count too: "aa" is found twice in "aaa". A plain find would still pass if a notice were printed
// twice.
size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(DefaultNotice, SolidsWrittenAsFacesAreSaidOnceWithTheOption) {
    TempDir dir;
    const std::string cube = writtenFile(dir, "cube.igs", vandu_test::closedCubeIges());
    const HostRun run = runHost({"convert", cube, dir.file("out.igs")});
    expectClean(run, 0);
    // The whole line is spelled out, from the program's prefix to the line end, so a change in
    // wording, in the count of solids or in the suggested option brings the count below to 0.
    const std::string notice = "vandu-iges: warning: " + cube +
                               ": 1 solid written as trimmed faces, the default; -o write:TranslateSolidBodies=true "
                               "writes solids\n";
    EXPECT_EQ(occurrences(run.err, notice), 1u) << run.err;
    // Not when the user chose how solids are written, nor under --quiet.
    for (const char* option : {"write:TranslateSolidBodies=true", "write:TranslateSolidAsSheets=true",
                               "write:TranslateSolidBodies=false"}) {
        // The last option asks for the same result as the default, so this loop also shows that
        // giving the option is what silences the notice, whatever its value.
        const HostRun chosen = runHost({"convert", cube, dir.file("chosen.igs"), "-o", option});
        expectClean(chosen, 0);
        EXPECT_EQ(chosen.err.find("written as trimmed faces"), std::string::npos) << option << "\n" << chosen.err;
    }
    // Stderr must be entirely empty here, so a warning of another kind would fail this as well.
    const HostRun quiet = runHost({"convert", cube, dir.file("quiet.igs"), "--quiet"});
    EXPECT_EQ(quiet.err, "");
}

TEST(DefaultNotice, AttributesLeftOutAreSaidOnceWithTheOption) {
    TempDir dir;
    const std::string plane = writtenFile(dir, "plane.igs", vandu_test::holedPlaneIges());
    const HostRun run = runHost({"convert", plane, dir.file("out.igs")});
    expectClean(run, 0);
    // The count covers the fixed tail of the notice and the next check its opening, which leaves
    // the text between the parentheses free to vary.
    EXPECT_EQ(occurrences(run.err, "are not written, the default; -o write:TranslateAttributes=true writes them\n"), 1u)
        << run.err;
    EXPECT_NE(run.err.find(": the source's colours ("), std::string::npos) << run.err;
    const HostRun kept = runHost({"convert", plane, dir.file("kept.igs"), "-o", "write:TranslateAttributes=true"});
    expectClean(kept, 0);
    EXPECT_EQ(kept.err.find("not written"), std::string::npos) << kept.err;
}

TEST(DefaultNotice, NothingToTranslateSaysWhatWasLeftUnreadAndTheOption) {
    TempDir dir;
    const std::string points = writtenFile(dir, "points.igs", vandu_test::freePointsIges());
    // Both commands must end their warning with this same text and exit with 5, though info is
    // given no file to write.
    const std::string said = "left unread: 2 free points (-o TranslateFreePoints=true reads them)\n";
    const HostRun info = runHost({"info", points});
    expectClean(info, 5);
    EXPECT_NE(info.err.find("vandu-iges: warning: " + points + ": " + said), std::string::npos) << info.err;
    const HostRun convert = runHost({"convert", points, dir.file("out.igs")});
    expectClean(convert, 5);
    EXPECT_NE(convert.err.find("vandu-iges: warning: " + points + ": " + said), std::string::npos) << convert.err;
}

TEST(DefaultNotice, PointsReadButNotWrittenNameTheWriteOption) {
    TempDir dir;
    const std::string points = writtenFile(dir, "points.igs", vandu_test::freePointsIges());
    // The "read:" prefix sets the option for reading alone, so the points are loaded while writing
    // keeps its default and the run still ends with 5. Without a prefix, as in the second run, the
    // option reaches both sides and the conversion succeeds.
    const HostRun run = runHost({"convert", points, dir.file("out.igs"), "-o", "read:TranslateFreePoints=true"});
    expectClean(run, 5);
    EXPECT_NE(run.err.find(": 2 points were read but not written: points are written only with "
                           "-o write:TranslateFreePoints=true\n"),
              std::string::npos)
        << run.err;
    const HostRun both = runHost({"convert", points, dir.file("both.igs"), "-o", "TranslateFreePoints=true"});
    expectClean(both, 0);
    EXPECT_EQ(both.err.find("not written"), std::string::npos) << both.err;
}

}  // namespace
