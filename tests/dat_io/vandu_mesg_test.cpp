/*
 * Checks vandu_Mesg_Mngr, where each object has its own table, callback and last message, so the
 * tests build a fresh manager and do not depend on each other. Construction already reports
 * message 690, which is why tests that count deliveries clear g_delivered right after it. Messages
 * from the table have layer 2, while an identifier that is missing ends in a fixed uninitialized
 * message with identifier 0 and layer 1. The later tests write the table to a message file and
 * read texts back, where a text is replaced only under certain conditions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_env.h"
#include "vandu_engine/vandu_mesg.h"

namespace {

std::vector<pelvarMesg> g_delivered;

// The answer 4 differs from the 1 that a manager without a callback gives, so a PrintMesg result
// of 4 proves that this function was reached.
int recordingCallback(const pelvarMesg& m) {
    g_delivered.push_back(m);
    return 4;
}

// id has to remain the last named parameter and must not become a reference, because va_start
// takes it as its anchor. The manager may be a reference, since it comes earlier.
int forwardArgs(vandu_Mesg_Mngr& manager, int id, ...) {
    va_list args;
    va_start(args, id);
    int result = manager.PrintMesg(args, id);
    va_end(args);
    return result;
}

// Layer 1 matters here: entries found in the manager's table carry layer 2, so the two cannot be
// confused.
void expectUninitialized(const pelvarMesg& m) {
    EXPECT_EQ(m.m_Type, 2);
    EXPECT_EQ(m.m_Id, 0);
    EXPECT_EQ(m.m_Layer, 1);
    EXPECT_STREQ(m.m_MesgString.c_str(), "Uninitialized message");
}

// Each test sees only the messages delivered while it runs.
class VanduMesg : public ::testing::Test {
protected:
    void SetUp() override { g_delivered.clear(); }
};

TEST_F(VanduMesg, ConstructionReports690) {
    vandu_Mesg_Mngr manager(recordingCallback);
    ASSERT_EQ(g_delivered.size(), 1u);
    EXPECT_EQ(g_delivered[0].m_Id, 690);
    EXPECT_EQ(g_delivered[0].m_Type, 2);
    EXPECT_EQ(g_delivered[0].m_Layer, 2);
    EXPECT_STREQ(g_delivered[0].m_MesgString.c_str(), "Log file is written by vandu Library.");
    // The report made during construction also counts as the last message, so a new manager starts
    // with 690 and not with 0.
    EXPECT_EQ(manager.GetLastMesgId(), 690);
}

struct Entry {
    int id;
    int type;
    const char* text;
};

TEST_F(VanduMesg, LookupTable) {
    vandu_Mesg_Mngr manager(recordingCallback);
    g_delivered.clear();
    const Entry cases[] = {
        {-1, -1, "User called abort in IGES. Exiting..."},
        {630, 0, "User called abort in vandu. Exiting..."},
        {624, 0, "Edge (ID: %d) has no 3D curve"},
        {632, 0, "Enitity is not supported as a root. %s(%d, %d), ID = %d"},
        {661, 1, "Degenerate Edge is removed from the loop. Face Id = %d"},
        {660, 1, "Enitity is not supported for conversion. %s(%d, %d), ID = %d"},
        {654, 1, "3D curve created for Edge (ID: %d)"},
        {690, 2, "Log file is written by vandu Library."},
    };
    for (const Entry& c : cases) {
        pelvarMesg m = manager.GetMesg(c.id);
        EXPECT_EQ(m.m_Id, c.id);
        EXPECT_EQ(m.m_Type, c.type) << c.id;
        EXPECT_EQ(m.m_Layer, 2);
        EXPECT_STREQ(m.m_MesgString.c_str(), c.text);
    }
    EXPECT_TRUE(g_delivered.empty());
    // Lookups leave the last message alone; only the report from construction has set it.
    EXPECT_EQ(manager.GetLastMesgId(), 690);
}

TEST_F(VanduMesg, ReportsFormattedWithLayer2) {
    vandu_Mesg_Mngr manager(recordingCallback);
    g_delivered.clear();
    EXPECT_EQ(manager.PrintMesg(624, 7), 4);
    EXPECT_EQ(manager.PrintMesg(632, "iges_arc_100", 100, 0, 17), 4);
    // Goes through the overload for a started argument list, which must format like the direct
    // calls above.
    EXPECT_EQ(forwardArgs(manager, 661, 42), 4);
    ASSERT_EQ(g_delivered.size(), 3u);
    EXPECT_EQ(g_delivered[0].m_Type, 0);
    EXPECT_EQ(g_delivered[0].m_Layer, 2);
    EXPECT_STREQ(g_delivered[0].m_MesgString.c_str(), "Edge (ID: 7) has no 3D curve");
    EXPECT_STREQ(g_delivered[1].m_MesgString.c_str(), "Enitity is not supported as a root. iges_arc_100(100, 0), ID = 17");
    EXPECT_STREQ(g_delivered[2].m_MesgString.c_str(), "Degenerate Edge is removed from the loop. Face Id = 42");
    // The last message belongs to the most recent of the three reports, with the type of its own
    // table entry: 1 for 661, where the other two have 0.
    pelvarMesg last = manager.GetLastMesg();
    EXPECT_EQ(last.m_Id, 661);
    EXPECT_EQ(last.m_Type, 1);
    EXPECT_EQ(last.m_Layer, 2);
    // The table keeps its format.
    EXPECT_STREQ(manager.GetMesg(624).m_MesgString.c_str(), "Edge (ID: %d) has no 3D curve");
}

TEST_F(VanduMesg, MissingIdentifiersEndInUninitialized) {
    vandu_Mesg_Mngr manager(recordingCallback);
    g_delivered.clear();
    // The pelvar table holds a warning 852 that names the missing identifier. This table has no
    // 852, so the number 999 appears nowhere in the result.
    expectUninitialized(manager.GetMesg(999));
    ASSERT_EQ(g_delivered.size(), 1u);
    expectUninitialized(g_delivered[0]);

    // 852 itself is looked up without a report.
    g_delivered.clear();
    expectUninitialized(manager.GetMesg(852));
    EXPECT_TRUE(g_delivered.empty());

    // A report of a missing identifier delivers twice and leaves identifier 0.
    g_delivered.clear();
    // 851 is missing from this table, so the path given as argument is not used: the uninitialized
    // text has no conversion to take it.
    manager.PrintMesg(851, "/some/path");
    ASSERT_EQ(g_delivered.size(), 2u);
    expectUninitialized(g_delivered[0]);
    expectUninitialized(g_delivered[1]);
    EXPECT_EQ(manager.GetLastMesgId(), 0);
}

TEST_F(VanduMesg, NullCallback) {
    vandu_Mesg_Mngr manager(nullptr);
    // Without a callback the report from construction is still recorded, although nobody received
    // it.
    EXPECT_EQ(manager.GetLastMesgId(), 690);
    EXPECT_EQ(manager.PrintMesg(654, 3), 1);
    EXPECT_EQ(manager.GetLastMesgId(), 654);
    EXPECT_STREQ(manager.GetLastMesg().m_MesgString.c_str(), "3D curve created for Edge (ID: 3)");
    // This overload takes a finished message and records it as it is: identifier 12 is not looked
    // up, and layer 5 is not changed to 2.
    EXPECT_EQ(manager.PrintMesg(pelvarMesg(1, 12, "host text", 5)), 1);
    pelvarMesg last = manager.GetLastMesg();
    EXPECT_EQ(last.m_Id, 12);
    EXPECT_EQ(last.m_Layer, 5);
    EXPECT_STREQ(last.m_MesgString.c_str(), "host text");
}

TEST_F(VanduMesg, ManagersAreIndependent) {
    vandu_Mesg_Mngr first(recordingCallback);
    vandu_Mesg_Mngr second(nullptr);
    first.PrintMesg(624, 1);
    EXPECT_EQ(first.GetLastMesgId(), 624);
    // The report on the first manager must not reach the second, which still holds 690 from its
    // own construction.
    EXPECT_EQ(second.GetLastMesgId(), 690);
}

TEST_F(VanduMesg, WithoutArgumentsKeepsPlaceholders) {
    vandu_Mesg_Mngr manager(recordingCallback);
    g_delivered.clear();
    // The text is passed on unformatted. Formatting it would make %d read an argument that nobody
    // supplied.
    manager.PrintMesgWithoutArgs(624);
    manager.PrintMesgWithoutArgs(-1);
    ASSERT_EQ(g_delivered.size(), 2u);
    EXPECT_STREQ(g_delivered[0].m_MesgString.c_str(), "Edge (ID: %d) has no 3D curve");
    EXPECT_STREQ(g_delivered[1].m_MesgString.c_str(), "User called abort in IGES. Exiting...");
    EXPECT_EQ(g_delivered[1].m_Type, -1);
}

TEST_F(VanduMesg, OverlongTextIsCut) {
    vandu_Mesg_Mngr manager(recordingCallback);
    g_delivered.clear();
    const std::string longName(5000, 'e');
    // The string alone exceeds the limit, so the remaining arguments no longer appear in the text;
    // the cut is made at exactly MaxTextLength.
    manager.PrintMesg(660, longName.c_str(), 126, 0, 3);
    ASSERT_EQ(g_delivered.size(), 1u);
    EXPECT_EQ(g_delivered[0].m_MesgString.length(), pelvar_mesg_table::MaxTextLength);
}

TEST_F(VanduMesg, MessageFileIsAppended) {
    vandu_Mesg_Mngr manager(recordingCallback);
    vandu_test::TempDir dir;
    const std::string path = dir.file("vandu.msg");
    // This line is 8 characters long with its line feed, which is the 8 used in the substr calls
    // below.
    ASSERT_TRUE(vandu_test::writeFile(path, "// kept\n"));
    ASSERT_EQ(manager.WriteVanduMesgToFile(path.c_str()), 0);
    const std::string once = vandu_test::readFile(path);
    const std::string rule = "//" + std::string(78, '-') + "\n";
    EXPECT_EQ(once.substr(0, 8 + rule.size()), "// kept\n" + rule);
    // The title stands between two rules, and all three lines start with "//", so they are passed
    // over as comments when the file is read.
    EXPECT_NE(once.find(rule + "//vandu Message file is written by vandu Library\n" + rule), std::string::npos);
    EXPECT_NE(once.find("           -1               -1         User called abort in IGES. Exiting...\n"),
              std::string::npos);
    EXPECT_NE(once.find("          624                0         Edge (ID: %d) has no 3D curve\n"), std::string::npos);

    ASSERT_EQ(manager.WriteVanduMesgToFile(path.c_str()), 0);
    const std::string twice = vandu_test::readFile(path);
    // The second call adds the whole block again, title included, behind the first. Cutting the 8
    // kept characters from the first result gives exactly that block.
    EXPECT_EQ(twice, once + once.substr(8));
}

TEST_F(VanduMesg, UnopenableMessageFilesFail) {
    vandu_Mesg_Mngr manager(recordingCallback);
    g_delivered.clear();
    const std::string missing = "/nonexistent-dir/x/vandu.msg";
    EXPECT_EQ(manager.WriteVanduMesgToFile(missing.c_str()), vandu_Mesg_Mngr::FileFailure);
    // Success is 0, so the failure value has to differ from it for callers to see a failure.
    EXPECT_NE(vandu_Mesg_Mngr::FileFailure, 0);
    // 851 is not in this table: the report ends in "Uninitialized message".
    ASSERT_EQ(g_delivered.size(), 2u);
    expectUninitialized(g_delivered[1]);
    EXPECT_EQ(manager.ReadVanduMesgFromFile(missing.c_str()), vandu_Mesg_Mngr::FileFailure);
    // The failed read adds two deliveries to the two of the failed write, in the same way.
    EXPECT_EQ(g_delivered.size(), 4u);
}

// A null expectText marks a line that is only read, with no entry to compare afterwards.
struct FileLine {
    const char* line;
    int id;
    const char* expectText;
};

TEST_F(VanduMesg, MessageFileLines) {
    vandu_Mesg_Mngr manager(recordingCallback);
    vandu_test::TempDir dir;
    // All cases change the same manager, so the new text of 624 is still there for the report
    // after the loop. "654x" reads as 654, the carriage return at the end of its line is dropped,
    // and %i is accepted in place of %d. The text offered for 632 has three conversions where the
    // built-in one has four, so it is refused.
    const FileLine cases[] = {
        {"//624 0 commented out\n", 624, "Edge (ID: %d) has no 3D curve"},
        {"624 0 Edge %d lacks its curve  \n", 624, "Edge %d lacks its curve  "},
        {"-1 -1 aborted\n", 0, nullptr},  // no leading digits: identifier 0, unknown
        {"654x 1 Curve made for edge %i\r\n", 654, "Curve made for edge %i"},
        // Wrong conversions: the built-in text stays.
        {"661 1 Face %s\n", 661, "Degenerate Edge is removed from the loop. Face Id = %d"},
        {"632 0 Root %s(%d), ID = %d\n", 632, "Enitity is not supported as a root. %s(%d, %d), ID = %d"},
        {"690 2\n", 690, ""},  // two fields give an empty text
        {"630\n", 630, "User called abort in vandu. Exiting..."},  // one field: passed over
    };
    for (const FileLine& c : cases) {
        const std::string path = dir.file("one.msg");
        ASSERT_TRUE(vandu_test::writeFile(path, c.line));
        ASSERT_EQ(manager.ReadVanduMesgFromFile(path.c_str()), 0);
        // The line with -1 only has to be read without a failure; its identifier 0 has no entry to
        // look up.
        if (!c.expectText) continue;
        pelvarMesg m = manager.GetMesg(c.id);
        EXPECT_STREQ(m.m_MesgString.c_str(), c.expectText) << c.line;
    }
    EXPECT_EQ(manager.GetMesg(624).m_Type, 0);
    EXPECT_EQ(manager.GetMesg(654).m_Type, 1);
    g_delivered.clear();
    manager.PrintMesg(624, 9);
    // back() needs a list that is not empty.
    ASSERT_FALSE(g_delivered.empty());
    // The replaced text is used for formatting from now on, with the two blanks at its end kept.
    EXPECT_STREQ(g_delivered.back().m_MesgString.c_str(), "Edge 9 lacks its curve  ");
}

TEST_F(VanduMesg, MessageFileFieldsAndUnknownLines) {
    vandu_Mesg_Mngr manager(recordingCallback);
    vandu_test::TempDir dir;
    const std::string path = dir.file("fields.msg");
    // Only the first 31 characters of the first field count: 31 zeros hide the
    // 624 behind them. An unknown identifier is reported once per line.
    const std::string text = std::string(31, '0') + "624 0 hidden %d\n" + "777 1 unknown\n" + "778 1 unknown\n";
    ASSERT_TRUE(vandu_test::writeFile(path, text));
    g_delivered.clear();
    const int before = vandu_test::openFileDescriptors();
    ASSERT_EQ(manager.ReadVanduMesgFromFile(path.c_str()), 0);
    EXPECT_EQ(vandu_test::openFileDescriptors(), before);  // the file is closed again
    EXPECT_STREQ(manager.GetMesg(624).m_MesgString.c_str(), "Edge (ID: %d) has no 3D curve");
    // Reading only looks an identifier up, so each of the three lines delivers once, whereas a
    // report through PrintMesg would deliver twice.
    ASSERT_EQ(g_delivered.size(), 3u);  // identifier 0, 777 and 778
    for (const pelvarMesg& m : g_delivered) expectUninitialized(m);
}

TEST_F(VanduMesg, ReadingBackAWrittenFile) {
    vandu_Mesg_Mngr manager(recordingCallback);
    vandu_test::TempDir dir;
    const std::string path = dir.file("round.msg");
    ASSERT_EQ(manager.WriteVanduMesgToFile(path.c_str()), 0);
    // Drops the report from construction, so that the count below covers the reading alone.
    g_delivered.clear();
    ASSERT_EQ(manager.ReadVanduMesgFromFile(path.c_str()), 0);
    // The line of -1 has no leading digits: it reads as identifier 0, which
    // is reported, and the entry keeps its text.
    ASSERT_EQ(g_delivered.size(), 1u);
    expectUninitialized(g_delivered[0]);
    EXPECT_STREQ(manager.GetMesg(-1).m_MesgString.c_str(), "User called abort in IGES. Exiting...");
    // A text with four conversions comes back unchanged from the file, because it matches the
    // entry it was written from.
    EXPECT_STREQ(manager.GetMesg(632).m_MesgString.c_str(),
                 "Enitity is not supported as a root. %s(%d, %d), ID = %d");
}

}  // namespace
