// A long message list is never cut without a word: a message said for many
// entities is shown once with its count and its first DE numbers, in the
// text report and in JSON, so the lines a user must see stay in view; what
// the list could not keep is counted by kind.
#include <gtest/gtest.h>

#include <string>

#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/json_reader.h"
#include "support/test_env.h"

using vandu_test::HostRun;
using vandu_test::IgesComposer;
using vandu_test::JsonValue;
using vandu_test::TempDir;
using vandu_test::writtenFile;

namespace {

// More B-spline curves whose closed flag is wrong than the message log
// keeps (10 000), each said with its DE, then a message of its own kind: a
// composite curve of a line and a line of no length.
std::string manyMessagesFile(TempDir& dir, int curves) {
    IgesComposer c;
    // A straight B-spline of degree 1 from the origin to (1, 0, 0), flagged closed.
    for (int i = 0; i < curves; ++i) c.add(126, "1,1,0,1,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.,0.,0.,1.");
    const int line = c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
    const int point = c.add(110, "1.,0.,0.,1.,0.,0.", 0, "00010000");
    c.add(102, vandu_test::pointerList({line, point}));
    return writtenFile(dir, "many.igs", c.build());
}

constexpr int kLines = 10050;

TEST(MessageGroups, ARepeatedMessageIsCountedAndShownOnce) {
    TempDir dir;
    const std::string path = manyMessagesFile(dir, kLines);
    const vandu_test::JsonRun r = vandu_test::runHostJson({"info", path, "--json", "--quiet"});
    ASSERT_TRUE(r.parsed) << r.parseError << "\n" << r.run.out.substr(0, 2000);
    const JsonValue& messages = r.at("messages");
    ASSERT_EQ(messages.items.size(), 2u) << r.run.out.substr(0, 2000);
    const std::string both = messages.items[0].text + "\n" + messages.items[1].text;
    EXPECT_NE((both + "\n").find("Incorrect closed flag for bspline in input file. DE: 1\n"), std::string::npos) << both;
    // The line said once beside ten thousand others is not crowded out.
    EXPECT_NE(both.find("Composite Curve #"), std::string::npos) << both;
    const JsonValue& repeated = r.at("repeated");
    ASSERT_EQ(repeated.items.size(), 1u) << r.run.out.substr(0, 2000);
    const JsonValue& group = repeated.items[0];
    EXPECT_EQ(group.find("kind")->text, "message");
    EXPECT_EQ(group.numberAt("count"), kLines);
    const JsonValue* des = group.find("first_des");
    ASSERT_TRUE(des && des->items.size() == 5) << r.run.out.substr(0, 2000);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(des->items[i].number, 2 * i + 1);
    EXPECT_EQ(r.at("left_out").numberAt("message"), 0);

    const HostRun text = vandu_test::runHost({"info", path, "--quiet"});
    EXPECT_NE(text.out.find("message   Incorrect closed flag for bspline in input file. DE: 1 (10050 times: DE 1, 3, 5, 7, 9, ...)\n"),
              std::string::npos)
        << text.out.substr(0, 3000);
    EXPECT_NE(text.out.find("message   Composite Curve #"), std::string::npos);
}

}  // namespace

namespace {

// A message that names the entity and a part of it ("DE: 17 27") is grouped
// by the entity's number; an entity said twice counts once among the first
// numbers.
TEST(MessageGroups, AMessageNamingAPartTooIsGroupedByItsEntity) {
    const HostRun run = vandu_test::runHost(
        {"info", vandu_test::corpusDir() + "/files/occt__bug23171_tube_surf.igs", "--quiet"});
    vandu_test::expectClean(run, 0);
    EXPECT_NE(run.out.find("message   Bad Coedge/Edge match. DE: 17 27 (4 times: DE 17, 21, 49, 53)\n"),
              std::string::npos)
        << run.out;
    const HostRun vase =
        vandu_test::runHost({"info", vandu_test::corpusDir() + "/files/ifort__hollowvase.igs", "--quiet"});
    vandu_test::expectClean(vase, 0);
    EXPECT_NE(vase.out.find("message   Incorrect closed flag for bspline in input file. DE: 5 (8 times: DE 5, 9, 23, "
                            "31)\n"),
              std::string::npos)
        << vase.out;
}

}  // namespace
