// A file cut short (no Terminate section, Parameter Data that stops before
// an entry's lines) reads what is whole and says what was lost, on every
// command: the entities that could not be read, by count and first DE.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/json_reader.h"
#include "support/test_env.h"

using vandu_test::expectClean;
using vandu_test::HostRun;
using vandu_test::IgesComposer;
using vandu_test::JsonRun;
using vandu_test::JsonValue;
using vandu_test::runHost;
using vandu_test::TempDir;

namespace {

// A file of two boxes without its last Parameter Data line and its
// Terminate line: the last of its twelve surfaces is cut.
std::string cutFixture() { return vandu_test::fixtureDir() + "/truncated-last-pline-2boxes.igs"; }

const char kNoTerminate[] = "The file is cut: it ends at line 120 without a Terminate section";
const char kCutEntities[] =
    "1 of 24 entities could not be read, their records are cut off by the end of the file (the first at DE 47)";

bool holdsMessage(const JsonRun& r, const std::string& text) {
    for (const JsonValue& m : r.at("messages").items)
        if (m.text == text) return true;
    return false;
}

// The first `count` lines of `path`.
std::string firstLines(const std::string& path, int count) {
    std::istringstream in(vandu_test::readFile(path));
    std::string text, line;
    for (int i = 0; i < count && std::getline(in, line); ++i) text += line + "\n";
    return text;
}

}  // namespace

TEST(CutFile, JsonRoadsReadWhatIsWholeAndNameWhatIsLost) {
    TempDir dir;
    const std::vector<std::vector<std::string>> commands = {
        {"info", cutFixture(), "--json", "--quiet"},
        {"convert", cutFixture(), dir.file("out.igs"), "--json", "--quiet"},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args[0]);
        const JsonRun r = vandu_test::runHostJson(args);
        expectClean(r.run, 0);
        ASSERT_TRUE(r.parsed) << r.parseError;
        EXPECT_TRUE(holdsMessage(r, kNoTerminate)) << r.run.out;
        EXPECT_TRUE(holdsMessage(r, kCutEntities)) << r.run.out;
    }
    const JsonRun info = vandu_test::runHostJson(commands[0]);
    EXPECT_EQ(info.shape("sheets"), 11);
}

TEST(CutFile, TextRoadsSayTheFileIsCut) {
    for (const char* command : {"info", "read"}) {
        SCOPED_TRACE(command);
        const HostRun r = runHost({command, cutFixture()});
        expectClean(r, 0);
        const std::string said = r.out + r.err;
        EXPECT_NE(said.find(kNoTerminate), std::string::npos) << said;
        EXPECT_NE(said.find(kCutEntities), std::string::npos) << said;
    }
}

TEST(CutFile, FileCutInsideItsDirectoryEntriesIsSaidToBeCut) {
    // Start, Global and 17 Directory Entry lines: the ninth entry has one line.
    TempDir dir;
    const std::string path = vandu_test::writtenFile(dir, "cut-de.igs", firstLines(cutFixture(), 30));
    for (const char* command : {"scan", "read"}) {
        SCOPED_TRACE(command);
        const HostRun r = runHost({command, path});
        expectClean(r, 0);
        EXPECT_NE(r.err.find("The file is cut: it ends at line 30 without a Terminate section"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("9 of 9 entities could not be read, their records are cut off by the end of the file "
                             "(the first at DE 1)"),
                  std::string::npos)
            << r.err;
    }
}

TEST(CutFile, PointerPastTheParameterDataIsSaidWithTheTerminateLinePresent) {
    IgesComposer c;
    c.add(116, "1.,2.,3.,0");
    c.add(116, "4.,5.,6.,0");
    std::vector<std::string> lines = c.lines();
    // The second point's pointer (columns 9-16 of its first DE line) names
    // line 9 of a section of two.
    const size_t de3 = lines.size() - 1 - 2 - 2;
    lines[de3].replace(8, 8, "       9");
    TempDir dir;
    const std::string path = vandu_test::writtenFile(dir, "pointer.igs", IgesComposer::join(lines));
    const HostRun r = runHost({"read", path});
    expectClean(r, 0);
    EXPECT_NE(r.err.find("1 of 2 entities could not be read, their Parameter Data lies past the Parameter Data "
                         "section (the first at DE 3)"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("The file is cut"), std::string::npos) << r.err;
}
