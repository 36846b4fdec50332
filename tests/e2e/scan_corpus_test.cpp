// `vandu-iges scan` over every file of the corpus: no crash and no sanitizer
// report; the census of each well-formed file; the refusal of the files that
// are not IGES, with the translator's message.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/iges_composer.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;
using Census = std::map<int, int>;  // entity type -> number of Directory Entries

struct HostRun {
    bool exited = false;
    int code = -1;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the host; sanitizer reports get exit codes of their own so that they
// cannot pass for a refusal.
HostRun runHost(const std::vector<std::string>& args) {
    vandu_test::TempDir dir;
    std::string command;
    const char* asan = std::getenv("ASAN_OPTIONS");
    const char* ubsan = std::getenv("UBSAN_OPTIONS");
    command += "ASAN_OPTIONS=" + quoted(std::string(asan ? asan : "") + ":exitcode=86") + " ";
    command += "UBSAN_OPTIONS=" + quoted(std::string(ubsan ? ubsan : "") + ":exitcode=87") + " ";
    command += quoted(VANDU_TOOL_PATH);
    for (const std::string& a : args) command += " " + quoted(a);
    command += " >" + quoted(dir.file("out")) + " 2>" + quoted(dir.file("err"));
    int status = std::system(command.c_str());
    HostRun r;
    r.exited = status != -1 && WIFEXITED(status);
    r.code = r.exited ? WEXITSTATUS(status) : -1;
    r.out = vandu_test::readFile(dir.file("out"));
    r.err = vandu_test::readFile(dir.file("err"));
    return r;
}

bool hasSanitizerReport(const HostRun& r) {
    return r.err.find("Sanitizer") != std::string::npos || r.err.find("runtime error:") != std::string::npos;
}

// The rows of the File Scan Summary that the host printed.
Census summaryCounts(const std::string& out) {
    Census counts;
    std::istringstream in(out);
    std::string line;
    bool rows = false;
    while (std::getline(in, line)) {
        if (line.rfind("Entity     No.Entity Type", 0) == 0) {
            rows = true;
            continue;
        }
        if (!rows) continue;
        if (line.empty()) {
            if (!counts.empty()) break;
            continue;
        }
        if (line.size() < 40) break;
        counts[std::atoi(line.substr(0, 5).c_str())] = std::atoi(line.substr(35, 5).c_str());
    }
    return counts;
}

// The census of scan.jsonl: file name -> counts by type (files without a
// "types" object are absent).
std::map<std::string, Census> readCensus() {
    std::map<std::string, Census> census;
    std::istringstream in(vandu_test::readFile(vandu_test::corpusDir() + "/scan.jsonl"));
    std::string line;
    while (std::getline(in, line)) {
        size_t f = line.find("\"file\": \"");
        size_t t = line.find("\"types\": {");
        if (f == std::string::npos || t == std::string::npos) continue;
        f += 9;
        std::string name = line.substr(f, line.find('"', f) - f);
        Census counts;
        size_t end = line.find('}', t);
        std::string body = line.substr(t + 10, end - t - 10);
        for (size_t p = body.find('"'); p != std::string::npos; p = body.find('"', p)) {
            size_t q = body.find('"', p + 1);
            int type = std::atoi(body.substr(p + 1, q - p - 1).c_str());
            size_t colon = body.find(':', q);
            counts[type] = std::atoi(body.c_str() + colon + 1);
            p = body.find(',', colon);
            if (p == std::string::npos) break;
        }
        census[name] = counts;
    }
    return census;
}

// The census of a file whose 80-column records run together without line
// ends: columns 1-8 of the first line of every Directory Entry pair.
Census censusOfRecords(const std::string& bytes) {
    Census counts;
    int d = 0;
    for (size_t at = 0; at + 80 <= bytes.size(); at += 80)
        if (bytes[at + 72] == 'D' && d++ % 2 == 0) ++counts[std::atoi(bytes.substr(at, 8).c_str())];
    return counts;
}

// Files that are not IGES in the fixed 80-column form; none has six lines of
// records with their section letters in column 73, so no end-of-line length
// fits.
const std::set<std::string> kRefused = {
    "aocx__empty.igs",                          // seven bytes, no line end
    "ifort__circtube.iges",                     // a NURBS mesh text file
    "igesio__first_line_82_cols.iges",          // one line of 82 columns
    "igesio__first_line_without_80_cols.iges",  // a 78-column line, stops in the Global section
    "jepalza__prueba.zip",                      // a zip archive
    "vakaev__kompas_sample.igs",                // UTF-8 text: lines of more than 80 bytes
    "vakaev__truncated.igs",                    // five lines: ends after its first Directory Entry line
};
// Records of 80 columns without line ends.
const std::set<std::string> kNoLineBreaks = {"occt__Disc.igs"};

std::vector<std::string> corpusFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(vandu_test::corpusDir() + "/files", ec))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CorpusScan : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusScan, ScansOrIsRefused) {
    const std::string name = GetParam();
    const std::string path = vandu_test::corpusDir() + "/files/" + name;
    HostRun r = runHost({"scan", path});
    ASSERT_TRUE(r.exited) << "the host did not exit normally:\n" << r.err;
    EXPECT_FALSE(hasSanitizerReport(r)) << r.err;

    if (kRefused.count(name)) {
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.err.find("Failed to determine End of Line Characeter Length."), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        return;
    }
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("-------------------------------File Scan Summary--------------------------------\n", 0), 0u);
    Census got = summaryCounts(r.out);
    if (kNoLineBreaks.count(name)) {
        EXPECT_NE(r.out.find("End of line          : 0 byte(s)"), std::string::npos);
        EXPECT_EQ(got, censusOfRecords(vandu_test::readFile(path)));
        return;
    }
    static const std::map<std::string, Census> census = readCensus();
    auto expected = census.find(name);
    ASSERT_NE(expected, census.end()) << "no census for " << name;
    EXPECT_EQ(got, expected->second);
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string n;
    for (char c : info.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusScan, ::testing::ValuesIn(corpusFiles()), testName);

TEST(ScanCommand, CorpusIsThere) {
    EXPECT_EQ(corpusFiles().size(), 100u);
    std::map<std::string, Census> census = readCensus();
    EXPECT_EQ(census.at("aocx__box.igs"), (Census{{128, 6}, {314, 6}, {406, 6}}));
}

TEST(ScanCommand, SampleOfTheRepository) {
    HostRun r = runHost({"scan", std::string(VANDU_SAMPLE_DIR) + "/plate.igs"});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(summaryCounts(r.out),
              (Census{{100, 1}, {102, 1}, {110, 4}, {116, 1}, {124, 1}, {126, 1}, {212, 1}, {314, 1}}));
    EXPECT_NE(r.out.find("Entities             : 11\n"), std::string::npos);
    EXPECT_NE(r.out.find("Independent entities : 7\n"), std::string::npos);
}

TEST(ScanCommand, RefusalsCarryTheTranslatorsMessage) {
    vandu_test::TempDir dir;
    vandu_test::IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    std::vector<std::string> lines = c.lines();
    lines[0][72] = 'B';
    ASSERT_TRUE(vandu_test::writeFile(dir.file("binary.igs"), vandu_test::IgesComposer::join(lines)));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("empty.igs"), vandu_test::IgesComposer().build()));

    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {dir.file("binary.igs"), "Binary IGES File, could not be handled."},
        // No Directory Entry section: the Terminate line comes out of order.
        {dir.file("empty.igs"), "Unknown Section Identifier T found on line 6."},
        {dir.file("missing.igs"), "Not a valid IGES file: " + dir.file("missing.igs")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        HostRun r = runHost({"scan", k.path});
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("vandu-iges: " + k.message + "\n"), std::string::npos) << r.err;
    }
}

TEST(ScanCommand, UsageErrors) {
    EXPECT_EQ(runHost({"scan"}).code, 2);
    EXPECT_EQ(runHost({"scan", "a", "b"}).code, 2);
    EXPECT_EQ(runHost({"frobnicate"}).code, 2);
    HostRun help = runHost({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("scan FILE"), std::string::npos);
}

}  // namespace
