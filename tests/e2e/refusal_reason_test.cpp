// A refusal keeps its reason: info and convert say the scanner's reason for
// a file it cannot handle; scan says the system's reason beside its own
// text for a missing file, an empty file or a folder; a folder exits 3 as
// a missing file does; info --json gives a JSON object on every failure; a
// refused file prints no header of empty fields.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/json_reader.h"
#include "support/test_env.h"

using vandu_test::expectClean;
using vandu_test::HostRun;
using vandu_test::IgesComposer;
using vandu_test::runHost;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// A line file whose first Start record says `form` in column 73: 'B'
// binary, 'C' compressed.
std::string markedFile(TempDir& dir, const std::string& name, char form) {
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    std::vector<std::string> lines = c.lines();
    lines[0][72] = form;
    return writtenFile(dir, name, IgesComposer::join(lines));
}

TEST(RefusalReason, InfoAndConvertSayTheScannersReason) {
    TempDir dir;
    struct Row {
        std::string path;
        std::string reason;
    };
    const std::vector<Row> rows = {
        {markedFile(dir, "compressed.igs", 'C'), "Compressed ASCII IGES File, could not be handled."},
        {markedFile(dir, "binary.igs", 'B'), "Binary IGES File, could not be handled."},
        {writtenFile(dir, "empty.igs", ""), "Failed to determine End of Line Characeter Length."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const HostRun info = runHost({"info", row.path});
        expectClean(info, 1);
        EXPECT_NE(info.err.find("vandu-iges: error: " + row.path + ": not an IGES file this reader accepts: " + row.reason),
                  std::string::npos)
            << info.err;
        // No report of the header's empty fields.
        EXPECT_EQ(info.out.find("header "), std::string::npos) << info.out;
        EXPECT_EQ(info.out.find("unit "), std::string::npos) << info.out;
        const HostRun convert = runHost({"convert", row.path, dir.file("out.igs")});
        expectClean(convert, 1);
        EXPECT_NE(convert.err.find(row.reason), std::string::npos) << convert.err;
        const vandu_test::JsonRun json = vandu_test::runHostJson({"info", row.path, "--json"});
        ASSERT_TRUE(json.parsed) << json.parseError << "\n" << json.run.out;
        EXPECT_NE(json.at("failure").text.find(row.reason), std::string::npos) << json.run.out;
        EXPECT_TRUE(json.at("header").members.empty()) << json.run.out;
    }
}

TEST(RefusalReason, ScanAddsTheSystemsReason) {
    TempDir dir;
    const std::string folder = dir.file("folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    struct Row {
        std::string path;
        std::string translator;  // the translator's own text, kept
        std::string system;
        int code;
    };
    const std::vector<Row> rows = {
        {dir.file("missing.igs"), "Not a valid IGES file: " + dir.file("missing.igs"), "No such file or directory", 3},
        {writtenFile(dir, "empty.igs", ""), "Failed to determine End of Line Characeter Length.", "empty file", 1},
        {folder, "Failed to determine End of Line Characeter Length.", "a folder, not a file", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const HostRun run = runHost({"scan", row.path});
        expectClean(run, row.code);
        EXPECT_NE(run.err.find("vandu-iges: " + row.translator + "\n"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("vandu-iges: " + row.path + ": " + row.system + "\n"), std::string::npos) << run.err;
    }
    // The help says what the codes mean.
    const HostRun help = runHost({"--help"});
    EXPECT_NE(help.out.find("3 when FILE cannot be opened or is a folder"), std::string::npos) << help.out;
}

TEST(RefusalReason, AFolderExitsThreeAndJsonComesOnEveryFailure) {
    TempDir dir;
    const std::string folder = dir.file("folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    struct Row {
        std::string path;
        std::string failure;
    };
    const std::vector<Row> rows = {
        {dir.file("missing.igs"), "cannot open " + dir.file("missing.igs") + ": No such file or directory"},
        {folder, folder + ": a folder, not a file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const vandu_test::JsonRun info = vandu_test::runHostJson({"info", row.path, "--json"});
        expectClean(info.run, 3);
        ASSERT_TRUE(info.parsed) << info.parseError << "\n" << info.run.out;
        EXPECT_EQ(info.at("exit").number, 3);
        EXPECT_EQ(info.at("failure").text, row.failure);
        EXPECT_EQ(info.at("command").text, "info");
        const vandu_test::JsonRun convert =
            vandu_test::runHostJson({"convert", row.path, dir.file("out.igs"), "--json"});
        expectClean(convert.run, 3);
        ASSERT_TRUE(convert.parsed) << convert.parseError << "\n" << convert.run.out;
        EXPECT_EQ(convert.at("failure").text, row.failure);
    }
}

}  // namespace
