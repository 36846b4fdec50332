// --progress shows each phase in words with done of total and a share: on a
// stream that is not a terminal as plain lines, none repeated, and no
// carriage return to rewrite them.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/test_env.h"

using vandu_test::expectClean;
using vandu_test::HostRun;
using vandu_test::runHost;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// "[STAGE: ]NAME: DONE of TOTAL (SHARE%)", taken apart; false for any
// other line.
struct Share {
    std::string name;
    long done = 0, total = 0, percent = 0;
};
bool shareOf(const std::string& line, Share& s) {
    const size_t of = line.rfind(" of ");
    const size_t colon = line.rfind(": ", of);
    const size_t open = line.rfind(" (");
    if (of == std::string::npos || colon == std::string::npos || open == std::string::npos || open < of) return false;
    const size_t nameStart = line.rfind(": ", colon == 0 ? 0 : colon - 1);
    s.name = line.substr(nameStart == std::string::npos ? 0 : nameStart + 2,
                         colon - (nameStart == std::string::npos ? 0 : nameStart + 2));
    char tail[8] = {};
    return std::sscanf(line.c_str() + colon + 2, "%ld of %ld (%ld%7s", &s.done, &s.total, &s.percent, tail) == 4 &&
           std::string(tail) == "%)" && s.total > 0;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ProgressLine, PhasesInWordsWithTotalsAndShares) {
    TempDir dir;
    const std::string in = writtenFile(dir, "curves.igs", vandu_test::manyCurvesIges(40));
    const HostRun run = runHost({"convert", in, dir.file("out.igs"), "--json", "--progress"});
    expectClean(run, 0);
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
    const std::vector<std::string> lines = linesOf(run.err);
    bool entries = false, written = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            EXPECT_NE(lines[i], lines[i - 1]) << run.err;
        }
        Share s;
        if (!shareOf(lines[i], s)) continue;
        EXPECT_LE(s.done, s.total) << lines[i];
        EXPECT_EQ(s.percent, s.done * 100 / s.total) << lines[i];
        // The Directory Entries of the 40 curves, and the 40 roots written.
        if (s.name == "reading the entries") entries = s.total == 40;
        if (s.name == "writing the roots") written = s.total == 40;
    }
    EXPECT_TRUE(entries) << run.err;
    EXPECT_TRUE(written) << run.err;
    // No phase under its internal name.
    EXPECT_EQ(run.err.find("Ph "), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("ReadPhase"), std::string::npos) << run.err;
}

}  // namespace
