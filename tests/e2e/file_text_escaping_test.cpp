// Text that comes from the file (header strings, names, messages) reaches
// the terminal with its control characters escaped, so a file can neither
// set the window title, clear the screen nor fake a line of its own; the
// JSON output escapes DEL and C1 as well as C0.
#include <gtest/gtest.h>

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

// A window title (OSC ... BEL), a clear screen (CSI 2 J), DEL, a C1 CSI
// as UTF-8 and as a lone byte.
const std::string kHostile = "A\x1b]0;owned\x07" "B\x1b[2JC\x7f" "D\xc2\x9b" "E\x9b" "F";
const std::string kEscapedText = "A\\x1b]0;owned\\x07B\\x1b[2JC\\x7fD\\x9bE\\x9bF";

std::string hostileFile(TempDir& dir) {
    IgesComposer c;
    c.setGlobalParam(4, vandu_test::hollerith(kHostile));   // file name
    c.setGlobalParam(21, vandu_test::hollerith(kHostile));  // author
    c.add(110, "0.,0.,0.,1.,0.,0.");
    return writtenFile(dir, "hostile.igs", c.build());
}

bool holdsControl(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n') || c == 0x7f || (c >= 0x80 && c < 0xa0)) return true;
    }
    return false;
}

TEST(FileTextEscaping, TextOutputsShowControlCharactersEscaped) {
    TempDir dir;
    const std::string path = hostileFile(dir);
    const std::vector<std::vector<std::string>> commands = {
        {"info", path, "--quiet"}, {"read", path}, {"convert", path, dir.file("out.igs"), "--quiet"}};
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        const HostRun run = runHost(args);
        ASSERT_TRUE(run.exited) << run.err;
        EXPECT_FALSE(holdsControl(run.out)) << run.out;
        EXPECT_FALSE(holdsControl(run.err)) << run.err;
        EXPECT_NE(run.out.find(kEscapedText), std::string::npos) << run.out;
    }
}

TEST(FileTextEscaping, JsonEscapesDelAndC1) {
    TempDir dir;
    const vandu_test::JsonRun r = vandu_test::runHostJson({"info", hostileFile(dir), "--json", "--quiet"});
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    EXPECT_FALSE(holdsControl(r.run.out)) << r.run.out;
    EXPECT_NE(r.run.out.find("\\u001b]0;owned\\u0007B\\u001b[2JC\\u007fD\\u009bE\\u009bF"), std::string::npos)
        << r.run.out;
}

}  // namespace
