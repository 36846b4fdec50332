/*
 * Checks how text becomes finished lines and where those lines go. KIVOStreamFormatter gathers
 * pieces until a line ends, keeps a limited record of the lines and passes the text to an output
 * stream if one is installed; without one, finished lines go to KIVOMessageLog. KIVOError keeps a
 * separate record of printf-style reports. The message log and the error record are static, so
 * tests that use them clear them first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "kivo/base/kivo_error.h"
#include "kivo/base/kivo_stream.h"

namespace {

TEST(Stream, LinesAreKeptWithoutOutputStream) {
    KIVOStreamFormatter sink;
    sink << "Invalid entity at DE " << 17 << sink.endl;
    sink << "second" << KIVOStreamFormatter::endl;
    ASSERT_EQ(sink.lines().size(), 2u);
    EXPECT_EQ(sink.lines()[0], "Invalid entity at DE 17");
    EXPECT_EQ(sink.lastLine(), "second");
    EXPECT_EQ(sink.lineCount(), 2);
    // Unfinished text is not a line yet. It shows only in pendingText(), and clearLines() drops it
    // too.
    sink << "pending";
    EXPECT_EQ(sink.pendingText(), "pending");
    sink.clearLines();
    EXPECT_TRUE(sink.lines().empty());
    EXPECT_EQ(sink.pendingText(), "");
    EXPECT_EQ(sink.lastLine(), "");
}

TEST(Stream, FormatsValues) {
    // Lambdas that capture nothing convert to this plain function pointer, which lets one table
    // reach a different operator<< in each row.
    struct Case { std::string expected; void (*write)(KIVOStreamFormatter&); };
    // Doubles are written with up to 15 significant digits, so 0.1 stays "0.1" and pi ends at
    // ...979. Bools print as 1 and 0, wide text comes out as UTF-8 with two bytes for each
    // accented letter, and a null char pointer writes nothing.
    const Case cases[] = {
        {"-42", [](KIVOStreamFormatter& s) { s << -42; }},
        {"4294967295", [](KIVOStreamFormatter& s) { s << 4294967295u; }},
        {"-9223372036854775808", [](KIVOStreamFormatter& s) { s << std::numeric_limits<long long>::min(); }},
        {"18446744073709551615", [](KIVOStreamFormatter& s) { s << std::numeric_limits<unsigned long>::max(); }},
        {"0.1", [](KIVOStreamFormatter& s) { s << 0.1; }},
        {"1e-10", [](KIVOStreamFormatter& s) { s << 1e-10; }},
        {"3.14159265358979", [](KIVOStreamFormatter& s) { s << 3.14159265358979323846; }},
        {"2.5", [](KIVOStreamFormatter& s) { s << 2.5f; }},
        {"1 0", [](KIVOStreamFormatter& s) { s << true << s.sep << false; }},
        {"x", [](KIVOStreamFormatter& s) { s << 'x'; }},
        {"gk", [](KIVOStreamFormatter& s) { s << Gk_String("gk"); }},
        {"std", [](KIVOStreamFormatter& s) { s << std::string("std"); }},
        {"\xc3\xa9t\xc3\xa9", [](KIVOStreamFormatter& s) { s << KIVOString(L"\u00e9t\u00e9"); }},
        {"", [](KIVOStreamFormatter& s) { s << static_cast<const char*>(nullptr); }},
        {"12 34", [](KIVOStreamFormatter& s) { s << 12 << KIVOStreamFormatter::sep << 34; }},
    };
    for (const Case& c : cases) {
        KIVOStreamFormatter sink;
        c.write(sink);
        // lastLine() sees only finished lines, so the line must be ended first.
        sink << sink.endl;
        EXPECT_EQ(sink.lastLine(), c.expected);
    }
}

TEST(Stream, WritesToInstalledStream) {
    KIVOStringOutputStream text;
    KIVOStreamFormatter sink(&text);
    EXPECT_EQ(sink.outputStream(), &text);
    sink << "a" << 1 << sink.endl << "b" << sink.endl;
    EXPECT_EQ(text.text(), "a1\nb\n");

    std::ostringstream std_out;
    KIVOStdOutputStream forward(std_out);
    // Installing returns the stream that was in use before, so a caller can put it back later.
    EXPECT_EQ(sink.installOutputStream(&forward), &text);
    sink << "c" << sink.endl;
    EXPECT_EQ(std_out.str(), "c\n");
    EXPECT_EQ(text.text(), "a1\nb\n");

    EXPECT_EQ(sink.installOutputStream(nullptr), &forward);
    sink << "d" << sink.endl;  // detached: kept, written nowhere
    EXPECT_EQ(std_out.str(), "c\n");
    EXPECT_EQ(sink.lastLine(), "d");
    // The count and the kept lines carry on across changes of stream: a1, b, c and d.
    EXPECT_EQ(sink.lineCount(), 4);
}

TEST(Stream, LineFeedsInTextSplitLines) {
    KIVOStreamFormatter sink;
    // The first line feed ends an empty line, the second ends the heading, and endl ends "tail".
    sink << "\nEntity    No.\n" << "tail" << sink.endl;
    ASSERT_EQ(sink.lines().size(), 3u);
    EXPECT_EQ(sink.lines()[0], "");
    EXPECT_EQ(sink.lines()[1], "Entity    No.");
    EXPECT_EQ(sink.lines()[2], "tail");
}

TEST(Stream, RecordIsBounded) {
    KIVOStringOutputStream text;
    KIVOStreamFormatter sink(&text);
    // Three lines over the limit push out the oldest, "0", "1" and "2", so the record starts at
    // "3", while lineCount() still counts them all.
    const long total = static_cast<long>(KIVOStreamFormatter::kMaxKeptLines) + 3;
    for (long i = 0; i < total; ++i) sink << i << sink.endl;
    EXPECT_EQ(sink.lineCount(), total);
    ASSERT_EQ(sink.lines().size(), KIVOStreamFormatter::kMaxKeptLines);
    EXPECT_EQ(sink.lines().front(), "3");
    EXPECT_EQ(sink.lastLine(), std::to_string(total - 1));

    // Three times the longest kept line: the record holds only a part of it.
    std::string huge(KIVOStreamFormatter::kMaxKeptLineLength * 3, 'z');
    sink << huge << sink.endl;
    EXPECT_EQ(sink.lastLine().size(), KIVOStreamFormatter::kMaxKeptLineLength);
    // The output stream still gets everything.
    EXPECT_NE(text.text().find(huge + "\n"), std::string::npos);
}

TEST(Stream, LinesWrittenNowhereReachTheMessageLog) {
    KIVOMessageLog::Clear();
    KIVOStreamFormatter sink;
    sink << "Entity failed to get converted as root. DE: " << 17 << sink.endl;
    sink << "two\nlines\n";
    sink << "pending";  // not finished: not in the log

    KIVOStringOutputStream out;
    KIVOStreamFormatter written(&out);
    written << "to a stream" << written.endl;

    // The first message is one line and "two\nlines\n" makes two more. The unfinished text and the
    // line sent to a stream are not counted.
    ASSERT_EQ(KIVOMessageLog::LineCount(), 3);
    EXPECT_EQ(KIVOMessageLog::Lines()[0], "Entity failed to get converted as root. DE: 17");
    EXPECT_EQ(KIVOMessageLog::Lines()[1], "two");
    EXPECT_EQ(KIVOMessageLog::LastLine(), "lines");
    EXPECT_EQ(out.text(), "to a stream\n");

    // A stream installed later keeps later lines out of the log.
    sink.installOutputStream(&out);
    // This ends the line begun with "pending". The stream in place when a line ends decides where
    // it goes, so the log stays at 3.
    sink << sink.endl;
    EXPECT_EQ(KIVOMessageLog::LineCount(), 3);
    KIVOMessageLog::Clear();
    EXPECT_EQ(KIVOMessageLog::LineCount(), 0);
    EXPECT_TRUE(KIVOMessageLog::Lines().empty());
}

TEST(Stream, MessageLogIsBounded) {
    KIVOMessageLog::Clear();
    KIVOStreamFormatter sink;
    // Five over the limit, so "0" to "4" are dropped and the log starts at "5", with LineCount()
    // still giving the full n.
    const long n = static_cast<long>(KIVOStreamFormatter::kMaxKeptLines) + 5;
    for (long i = 0; i < n; ++i) sink << i << sink.endl;
    EXPECT_EQ(KIVOMessageLog::LineCount(), n);
    EXPECT_EQ(KIVOMessageLog::Lines().size(), KIVOStreamFormatter::kMaxKeptLines);
    EXPECT_EQ(KIVOMessageLog::Lines().front(), "5");
    EXPECT_EQ(KIVOMessageLog::LastLine(), std::to_string(n - 1));
}

TEST(Stream, ErrorReportsAreRecordedLineByLine) {
    KIVOError::Clear();
    KIVOError::Printf("No Entity to Translate");
    KIVOError::Printf("%s failed: %d", "PreProcess", 7);
    // Each Printf call ends its own line, and a closing line feed does not add an empty one. This
    // call therefore gives two lines, and the three calls give four.
    KIVOError::Printf("first\nsecond\n");
    ASSERT_EQ(KIVOError::LineCount(), 4);
    EXPECT_EQ(KIVOError::Lines()[0], "No Entity to Translate");
    EXPECT_EQ(KIVOError::Lines()[1], "PreProcess failed: 7");
    EXPECT_EQ(KIVOError::Lines()[2], "first");
    EXPECT_EQ(KIVOError::LastLine(), "second");
    KIVOError::Clear();
    EXPECT_EQ(KIVOError::LineCount(), 0);
    // With nothing recorded the last line is empty text.
    EXPECT_EQ(KIVOError::LastLine(), "");
}

}  // namespace
