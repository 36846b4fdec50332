/*
 * Checks the static message table of pelvar_MesgMgr: looking up, formatting and delivering
 * messages, and exchanging the texts with a message file. Table, callback and last message belong
 * to the process and not to an object, and the first installation is final. Tests that expect an
 * empty table or a callback of their own therefore need a process in which nothing was installed
 * before. Deliveries are collected in g_delivered, and the answer of the callback comes back
 * through PrintMesg, which shows the path a report took.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_env.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

std::vector<pelvarMesg> g_delivered;

// The answer 7 marks this callback: otherCallback answers 9, a null callback gives 1 and a report
// before installation gives 0.
int recordingCallback(const pelvarMesg& m) {
    g_delivered.push_back(m);
    return 7;
}

int otherCallback(const pelvarMesg&) { return 9; }

// Reaches the overload that takes a started argument list. va_start and va_end have to stay in
// this function, around the call that consumes the list.
int forwardArgs(int id, ...) {
    va_list args;
    va_start(args, id);
    int result = pelvar_MesgMgr::PrintMesg(args, id);
    va_end(args);
    return result;
}

// Each test sees only the messages delivered while it runs.
class PelvarMesg : public ::testing::Test {
protected:
    void SetUp() override { g_delivered.clear(); }
};

struct Lookup {
    int id;
    int type;
    const char* text;
};

TEST_F(PelvarMesg, LookupTable) {
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    const Lookup cases[] = {
        {800, -1, "Pelvar failed to initiate properly"},
        {821, 0, "Unknown Section Identifier %c found on line %d."},
        {823, 0, "Failed to determine End of Line Characeter Length."},
        {851, 1, "Message file failed to open: %s"},  // the first of the two 851 entries
        {854, 2, "Total No. of Unsupported entities: %d"},
        {873, 2, "\nTotal No. of Root Entities Read  : %d"},
        {934, 2, "Line Count For Terminate Section : 1"},
    };
    for (const Lookup& c : cases) {
        // A lookup returns the stored text with its conversions unfilled, and for known
        // identifiers it delivers nothing, as the check after the loop confirms.
        pelvarMesg m = pelvar_MesgMgr::GetMesg(c.id);
        EXPECT_EQ(m.m_Id, c.id);
        EXPECT_EQ(m.m_Type, c.type) << c.id;
        EXPECT_EQ(m.m_Layer, 1);
        EXPECT_STREQ(m.m_MesgString.c_str(), c.text);
    }
    EXPECT_TRUE(g_delivered.empty());
}

TEST_F(PelvarMesg, NotFoundReportsWarning852) {
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    pelvarMesg m = pelvar_MesgMgr::GetMesg(999);
    EXPECT_EQ(m.m_Type, 1);
    EXPECT_EQ(m.m_Id, 852);
    EXPECT_STREQ(m.m_MesgString.c_str(), "Message not found, id: 999");
    // The lookup itself delivers the warning, even though nobody asked for a report.
    ASSERT_EQ(g_delivered.size(), 1u);
    EXPECT_STREQ(g_delivered[0].m_MesgString.c_str(), "Message not found, id: 999");

    g_delivered.clear();
    EXPECT_EQ(pelvar_MesgMgr::PrintMesg(999), 7);
    // The lookup inside PrintMesg delivers the warning first, then PrintMesg delivers the message
    // it got back, which is the same warning.
    ASSERT_EQ(g_delivered.size(), 2u);
    EXPECT_STREQ(g_delivered[1].m_MesgString.c_str(), "Message not found, id: 999");
    EXPECT_EQ(pelvar_MesgMgr::GetLastMesgId(), 852);
}

// Requires that InitDatMesg has not run in this process. The answer 0 then means that no report
// took place.
TEST_F(PelvarMesg, SilentBeforeInstallation) {
    EXPECT_EQ(pelvar_MesgMgr::PrintMesg(801), 0);
    EXPECT_EQ(pelvar_MesgMgr::GetLastMesgId(), 0);
    pelvarMesg m = pelvar_MesgMgr::GetMesg(801);
    EXPECT_EQ(m.m_Type, 2);
    EXPECT_EQ(m.m_Id, 0);
    EXPECT_STREQ(m.m_MesgString.c_str(), "Uninitialized message");
}

TEST_F(PelvarMesg, FirstInstallationWins) {
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    pelvar_MesgMgr::InitDatMesg(otherCallback);
    // An answer of 9 would mean that the second installation had replaced the callback.
    EXPECT_EQ(pelvar_MesgMgr::PrintMesg(801), 7);
    EXPECT_EQ(g_delivered.size(), 1u);
}

TEST_F(PelvarMesg, NullCallbackStillUpdatesLastMessage) {
    // The null callback counts as the first installation, so this test too needs a process without
    // an earlier one.
    pelvar_MesgMgr::InitDatMesg(nullptr);
    // With the table installed but no callback the answer is 1, and the message is still recorded
    // as the last one.
    EXPECT_EQ(pelvar_MesgMgr::PrintMesg(801), 1);
    EXPECT_EQ(pelvar_MesgMgr::GetLastMesgId(), 801);
    EXPECT_EQ(pelvar_MesgMgr::GetLastMesg().m_Type, -1);
}

TEST_F(PelvarMesg, FormatsArguments) {
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    pelvar_MesgMgr::PrintMesg(873, 5);
    pelvar_MesgMgr::PrintMesg(821, 'X', 12);
    // The value does not fit into 32 bits, so the text must be formatted with %ld and a 64-bit
    // long; %d would lose the upper part.
    pelvar_MesgMgr::PrintMesg(826, 123456789012L);
    pelvar_MesgMgr::PrintMesg(895, "left");
    ASSERT_EQ(g_delivered.size(), 4u);
    const std::string first = g_delivered[0].m_MesgString.c_str();
    // front() and back() are undefined on an empty string, so the test stops here if the text is
    // missing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), '\n');
    EXPECT_EQ(first.back(), '5');
    EXPECT_STREQ(g_delivered[1].m_MesgString.c_str(), "Unknown Section Identifier X found on line 12.");
    EXPECT_STREQ(g_delivered[2].m_MesgString.c_str(), "File reading failed at 123456789012 bytes.");
    // The argument stands left-aligned in a field of 80 columns: 4 letters and 76 blanks.
    EXPECT_EQ(std::string(g_delivered[3].m_MesgString.c_str()), "left" + std::string(76, ' '));
    EXPECT_EQ(g_delivered[3].m_Layer, 1);
}

TEST_F(PelvarMesg, ArgumentListAlreadyStarted) {
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    EXPECT_EQ(forwardArgs(831, 110, 17), 7);
    ASSERT_EQ(g_delivered.size(), 1u);
    EXPECT_STREQ(g_delivered[0].m_MesgString.c_str(), "Entity #110 (DE: 17) is not a Curve. Ignored.");
}

TEST_F(PelvarMesg, OverlongTextIsCut) {
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    const std::string longName(5000, 'a');
    pelvar_MesgMgr::PrintMesg(820, longName.c_str());
    ASSERT_EQ(g_delivered.size(), 1u);
    // The 5000 letters go far beyond the limit; the text is cut at exactly MaxTextLength and is
    // still delivered.
    EXPECT_EQ(g_delivered[0].m_MesgString.length(), pelvar_MesgMgr::MaxTextLength);
}

TEST_F(PelvarMesg, DestroyingAManagerKeepsTheTable) {
    {
        // Both objects end with the inner block. Table and callback have to outlive them, because
        // the static calls below still use both.
        pelvar_MesgMgr first(recordingCallback);
        pelvar_MesgMgr second(recordingCallback);
    }
    EXPECT_EQ(pelvar_MesgMgr::GetMesg(801).m_Id, 801);
    pelvar_MesgMgr::PrintMesg(801);
    ASSERT_EQ(g_delivered.size(), 1u);
    EXPECT_STREQ(g_delivered[0].m_MesgString.c_str(), "Binary IGES File, could not be handled.");
}

TEST_F(PelvarMesg, MessageFileRoundTrip) {
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    vandu_test::TempDir dir;
    const std::string path = dir.file("pelvar.msg");
    ASSERT_EQ(pelvar_MesgMgr::WriteDatMesgToFile(path.c_str()), 0);
    const std::string written = vandu_test::readFile(path);
    // The first line is "//", 78 dashes and the line feed, together 81 characters. The leading
    // slashes make it a comment when the file is read back.
    EXPECT_EQ(written.substr(0, 81), "//" + std::string(78, '-') + "\n");
    EXPECT_NE(written.find("//\t-1: Fatal Error Message\n"), std::string::npos);
    EXPECT_NE(written.find("          801               -1         Binary IGES File, could not be handled.\n"),
              std::string::npos);

    // Drops everything delivered so far, so that the search at the end sees only what reading the
    // file reports.
    g_delivered.clear();
    ASSERT_EQ(pelvar_MesgMgr::ReadDatMesgFromFile(path.c_str()), 0);
    // Every text stays: the second 851 line would give the first entry a text
    // without its %s, and the first physical lines of texts that start with a
    // line feed are empty; neither takes the built-in text's arguments.
    EXPECT_STREQ(pelvar_MesgMgr::GetMesg(851).m_MesgString.c_str(), "Message file failed to open: %s");
    EXPECT_STREQ(pelvar_MesgMgr::GetMesg(873).m_MesgString.c_str(), "\nTotal No. of Root Entities Read  : %d");
    EXPECT_STREQ(pelvar_MesgMgr::GetMesg(930).m_MesgString.c_str(), "Line Count For Start     Section : %d");
    // A text without conversions that starts with a line feed takes the empty
    // first line.
    EXPECT_STREQ(pelvar_MesgMgr::GetMesg(921).m_MesgString.c_str(), "");
    // Continuation lines read as identifier 0 and are reported as unknown.
    bool sawZero = false;
    for (const pelvarMesg& m : g_delivered)
        if (m.m_Id == 852 && std::string(m.m_MesgString.c_str()) == "Message not found, id: 0") sawZero = true;
    EXPECT_TRUE(sawZero);
}

struct FileLine {
    const char* line;
    int id;
    const char* expectText;
};

TEST_F(PelvarMesg, MessageFileLines) {
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    // The cases work on one static table that is not reset between them, so the commented-out 801
    // line has to come before the one that replaces the text. Leading digits are enough for an
    // identifier ("801a" reads as 801), and a tab ends the text. A new text is taken only if its
    // conversions match the built-in ones: 831 takes two integers, so "%s at %d" is refused, while
    // the empty text for 857 fits because the built-in text has none.
    const FileLine cases[] = {
        {"//801 -1 commented out\n", 801, "Binary IGES File, could not be handled."},
        {"801a 1 Binary files are refused  \n", 801, "Binary files are refused  "},
        {"820 0 Bad file %s here\tignored\n", 820, "Bad file %s here"},
        // Wrong conversions: the built-in text stays.
        {"831 0 Curve %s at %d\n", 831, "Entity #%d (DE: %d) is not a Curve. Ignored."},
        {"832 0 Entity %d %d %d\n", 832, "Entity #%d (DE: %d) is not supported. Ignored."},
        {"829 0 Delimiter %n missing\n", 829, "No Parameter Delimitor found at PD Section Line: %d"},
        {"826 0 Failed at %d bytes\n", 826, "File reading failed at %ld bytes."},
        {"857 1\n", 857, ""},  // two fields give an empty text
    };
    vandu_test::TempDir dir;
    for (const FileLine& c : cases) {
        const std::string path = dir.file("one.msg");
        ASSERT_TRUE(vandu_test::writeFile(path, c.line));
        ASSERT_EQ(pelvar_MesgMgr::ReadDatMesgFromFile(path.c_str()), 0);
        pelvarMesg m = pelvar_MesgMgr::GetMesg(c.id);
        EXPECT_STREQ(m.m_MesgString.c_str(), c.expectText) << c.line;
        EXPECT_EQ(m.m_Id, c.id);
    }
    // The line "801a 1 ..." gave type 1, but only the text is taken over; the type stays -1.
    EXPECT_EQ(pelvar_MesgMgr::GetMesg(801).m_Type, -1);
}

TEST_F(PelvarMesg, UnknownIdentifierInFileIsReported) {
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    vandu_test::TempDir dir;
    ASSERT_TRUE(vandu_test::writeFile(dir.file("m.msg"), "1234 1 no such message\n"));
    // An unknown identifier does not make reading fail: the line is reported and the result is
    // still 0.
    ASSERT_EQ(pelvar_MesgMgr::ReadDatMesgFromFile(dir.file("m.msg").c_str()), 0);
    ASSERT_EQ(g_delivered.size(), 1u);
    EXPECT_STREQ(g_delivered[0].m_MesgString.c_str(), "Message not found, id: 1234");
}

TEST_F(PelvarMesg, UnopenableFilesReport850) {
    const std::string missing = "/nonexistent-dir/x/pelvar.msg";
    // Before installation the report is silent and the last identifier stays 0.
    EXPECT_EQ(pelvar_MesgMgr::WriteDatMesgToFile(missing.c_str()), 0);
    pelvar_MesgMgr::InitDatMesg(recordingCallback);
    // The result is the identifier of the failure message, so a caller can tell a failure from 0.
    EXPECT_EQ(pelvar_MesgMgr::WriteDatMesgToFile(missing.c_str()), 850);
    EXPECT_EQ(pelvar_MesgMgr::ReadDatMesgFromFile(missing.c_str()), 850);
    // Two deliveries for three failed calls, since the first call ran before a callback was
    // installed.
    ASSERT_EQ(g_delivered.size(), 2u);
    EXPECT_EQ(std::string(g_delivered[0].m_MesgString.c_str()), "Log file failed to open: " + missing);
}

TEST_F(PelvarMesg, ConversionComparison) {
    struct Case { const char* a; const char* b; bool same; };
    // Two texts match if they take the same arguments in the same order. %i equals %d, and a width
    // or a literal %% changes nothing. %ld takes a different integer type, %*d takes one more int
    // for the width, and a lone % at the end is refused.
    const Case cases[] = {
        {"%d and %s", "%i then %s", true},
        {"%d", "%5d%%", true},
        {"%ld", "%d", false},
        {"%s", "%d", false},
        {"%d", "%*d", false},
        {"%d", "%d %", false},
        {"no args", "", true},
    };
    for (const Case& c : cases) EXPECT_EQ(pelvar_same_conversions(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST_F(PelvarMesg, EqualityComparesIdentifierOnly) {
    // a and b share 850 but differ in type, text and layer; a and c differ in nothing but the
    // identifier.
    pelvarMesg a(1, 850, "one", 1), b(2, 850, "two", 2), c(1, 851, "one", 1);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != c);
    EXPECT_TRUE(a == 850);
    EXPECT_TRUE(a != 851);
}

}  // namespace
