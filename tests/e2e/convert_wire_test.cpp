// The convert command on wires: an all-line wire written as copious data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/convert_run.h"
#include "support/host_fixtures.h"
#include "support/host_run.h"
#include "support/test_env.h"
#include "support/written_file.h"

using vandu_test::convertJson;
using vandu_test::expectClean;
using vandu_test::JsonRun;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// Checks the written file itself rather than reading the wire back through the info command: the
// forms found for type 106 must be exactly one entry, 12, which in IGES is the linear path of x,
// y, z triples. A second copious data entity, or another form, fails the comparison.
TEST(ConvertCommand, AllLineWireAsCopiousData) {
    TempDir dir;
    const std::string in = writtenFile(dir, "wire.igs", vandu_test::lineWireIges());
    const std::string out = dir.file("out.igs");
    const JsonRun r = convertJson(in, out, {"write:TranslateWireAsCopious=true"});
    expectClean(r.run, 0);
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out;
    EXPECT_EQ(vandu_test::formsOf(vandu_test::readFile(out), 106), std::vector<int>{12});
}

}  // namespace
