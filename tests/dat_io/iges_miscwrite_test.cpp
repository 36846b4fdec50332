/*
 * Checks how parameter records are built in the growing global buffer igesWriteBuffer, split into
 * tokens, and cut into 80-column lines with 64 columns of data. Text enters through a cursor that
 * igw_start_record sets and each append moves; the line cutter then reads the finished record and
 * numbers its lines from the static counters in iges_LineCount. Buffer, counters and end-of-line
 * option are shared by the whole process, so tests set the ones they depend on before writing. A
 * second cutter that reads from a stream is held to the same output as the one that reads from
 * memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "support/memory_file.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"

namespace {

using vandu_test::MemoryFile;

// Returns a copy of the record, but the text also stays in igesWriteBuffer, where the token tests
// walk it afterwards. Pieces go through "%s", so a percent sign in one is not taken as a format.
std::string recordOf(const std::vector<std::string>& pieces) {
    igw_create_write_buffer();
    char* cursor = nullptr;
    EXPECT_TRUE(igw_start_record(cursor));
    for (const std::string& p : pieces) KIVDynamicSprintf(cursor, "%s", p.c_str());
    return igesWriteBuffer;
}

// Starts a fresh record for the one number, so the result is just its delimiter and digits.
std::string realText(double v) {
    igw_create_write_buffer();
    char* cursor = nullptr;
    igw_start_record(cursor);
    write_float_obj_new(cursor, v);
    return igesWriteBuffer;
}

TEST(ParameterWriting, RealsFollowTheWorkedValues) {
    struct Case { double value; const char* text; };
    // Reals get 14 decimals, then lose trailing zeros but keep the point: 1/3 gives fourteen
    // threes and 100 gives "100.". Values within 1e-24 of zero become plain zero first, so 1e-30
    // and -0.0 have no sign, while -1e-15 is only rounded to zero and keeps its minus.
    const Case cases[] = {
        {1.0, ",1."},
        {0.5, ",0.5"},
        {-2.25e-7, ",-0.000000225"},
        {0.0, ",0."},
        {-0.0, ",0."},
        {1e-30, ",0."},
        {100.0, ",100."},
        {1.0 / 3.0, ",0.33333333333333"},
        {1e-15, ",0."},
        {-1e-15, ",-0."},
        {1e20, ",100000000000000000000."},
    };
    for (const Case& c : cases) EXPECT_EQ(realText(c.value), c.text) << c.value;
}

TEST(ParameterWriting, HugeRealsUseExponentFormWithinOneLine) {
    const double values[] = {1e63, -1e63, 1e111, 1.5e200, -std::numeric_limits<double>::max()};
    for (double v : values) {
        std::string t = realText(v);
        EXPECT_LT(t.size(), 65u) << t;  // the token with its delimiter fits 64 columns
        EXPECT_NE(t.find('E'), std::string::npos) << t;
        // The + 1 skips the comma. Fifteen significant digits round the largest double up to
        // 1.79769313486232E+308, which strtod reads as infinity; the comparison still holds,
        // because it allows 4 units in the last place and infinity is the very next one.
        EXPECT_DOUBLE_EQ(std::strtod(t.c_str() + 1, nullptr), v) << t;
    }
    EXPECT_EQ(realText(1e63), ",1.E+63");
    // The largest fixed-form reals still fit.
    std::string fixed = realText(1e61);
    EXPECT_EQ(fixed.find('E'), std::string::npos);
    EXPECT_LE(fixed.size(), 64u);
}

// The text printf's "%.14f" gives, trailing zeros cut; "%.14E" with the
// mantissa's trailing zeros cut where the fixed text would not fit a line.
std::string printfRealText(double v) {
    // Must come before formatting: it also turns -0.0 into 0.0, which printf would otherwise print
    // with a minus sign.
    if (v >= -1e-24 && v <= 1e-24) v = 0.0;
    char text[128];
    if (std::fabs(v) < 1e62) {
        int n = std::snprintf(text, sizeof text, "%.14f", v);
        while (n > 0 && text[n - 1] == '0') text[--n] = '\0';
        // The delimiter is not counted in n. 1e61 has 62 digits and a point, 63 characters, and
        // stays fixed; -1e61 has 64 with its sign and falls through to the exponent form.
        if (n < 64) return std::string(",") + text;
    }
    std::snprintf(text, sizeof text, "%.14E", v);
    std::string s = text;
    size_t e = s.find('E');
    // Only the part before the E is trimmed, or zeros of the exponent would go too:
    // 1.00000000000000E+63 becomes 1.E+63.
    std::string mantissa = s.substr(0, e);
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    return "," + mantissa + s.substr(e);
}

TEST(ParameterWriting, RealDigitsAreThoseOfPrintf) {
    // Exact ties at the last digit (dyadic values with 15 decimals), values
    // next to powers of ten, the edges of the fixed form, and a seeded sweep
    // of bit patterns and of ordinary magnitudes.
    std::vector<double> values = {1.0 / 32768, 3.0 / 32768, -5.0 / 32768, 0.000030517578125, 0.5e-14,
                                  1.5e-14, 2.5e-14, 9.999999999999995, 0.999999999999995, 1e61, 9.99e61,
                                  1e62, 1e-24, 1.0000000001e-24, 123456789.123456789, 1e22, 1e23};
    // Odd multiples of powers of two cover the exact ties: at k = -15, 1/32768 is
    // 0.000030517578125, whose 15th decimal is a 5 with nothing after it, so the result depends on
    // how halves are rounded.
    for (int k = -50; k < 50; ++k)
        for (int odd = 1; odd < 64; odd += 2) values.push_back(std::ldexp(static_cast<double>(odd), k));
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    unsigned long long state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps modulo 2^64 by definition; the generator relies on it.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        double bits;
        std::memcpy(&bits, &state, sizeof bits);
        // Infinities and NaNs are left out because the writer replaces them with zero, where
        // printf would print a word.
        if (std::isfinite(bits)) values.push_back(bits);
        // The shift leaves at most 44 bits, so the signed value is not negative. The remainder
        // divided by 2^20 lies between 0 and about 1907.3, which gives numbers from -1000 to about
        // 907.
        values.push_back(static_cast<double>(static_cast<long long>(state >> 20) % 2000000000) / 1048576.0 - 1000.0);
    }
    for (double v : values) {
        // Hexfloat prints the failing value exactly, where a decimal print could hide its last
        // bits.
        EXPECT_EQ(realText(v), printfRealText(v)) << std::hexfloat << v;
        EXPECT_EQ(realText(-v), printfRealText(-v)) << std::hexfloat << -v;
    }
}

TEST(ParameterWriting, AppendedTextGrowsTheRecord) {
    igw_create_write_buffer();
    char* cursor = nullptr;
    igw_start_record(cursor);
    // Three times the present capacity, so doubling the buffer once would not be enough for this
    // piece.
    const std::string big(static_cast<size_t>(3 * max_buffer_size), 'q');
    EXPECT_EQ(igw_append_text(cursor, ",1", 2), 2);
    EXPECT_EQ(igw_append_text(cursor, big.c_str(), static_cast<int>(big.size())), static_cast<int>(big.size()));
    EXPECT_EQ(std::string(igesWriteBuffer), ",1" + big);
    // Growing may move the storage, so the cursor has to be set again from the new start; an old
    // one would point into released memory.
    EXPECT_EQ(cursor, igesWriteBuffer + current_buffer_size);
    KIVDynamicSprintf(cursor, ",%d", 7);
    EXPECT_EQ(std::string(igesWriteBuffer), ",1" + big + ",7");
    char* none = nullptr;
    EXPECT_EQ(igw_append_text(none, "x", 1), -1);
}

TEST(ParameterWriting, NonFiniteRealsNeverReachTheFile) {
    EXPECT_EQ(realText(std::nan("")), ",0.");
    EXPECT_EQ(realText(std::numeric_limits<double>::infinity()), ",0.");
    // The two values together record two assertions. The count is not cleared here, so it must be
    // zero when the test starts.
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 2);
}

TEST(ParameterWriting, StreamVariantWritesTheSameText) {
    MemoryFile f;
    write_float_obj(f.get(), 0.5);
    write_float_obj(f.get(), -1e-15);
    EXPECT_EQ(f.contents(), ",0.5,-0.");
}

TEST(ParameterWriting, EndOfLineBytes) {
    struct Case { int option; const char* bytes; };
    // Past the longest end of line a scanner finds (4), as from an options
    // file, CR LF too: never millions of bytes a line.
    const Case cases[] = {{0, "\r\n"},      {1, "\n"},    {2, "\r\n"},       {3, "\r\r\n"},
                          {4, "\r\r\r\n"}, {-4, "\r\n"}, {5, "\r\n"}, {2000000000, "\r\n"}};
    // The option is static and outlives the test, so its value is kept and put back at the end.
    const int before = iges_options::get_iw_EndLineChar_Len();
    // From 1 to 4 the option is the length in bytes: all carriage returns but for the final line
    // feed, so 3 gives CR CR LF. Values outside that range, 0 and -4 among them, give CR LF.
    for (const Case& c : cases) {
        iges_options::set_iw_EndLineChar_Len(c.option);
        MemoryFile f;
        write_end_of_line_character(f.get());
        EXPECT_EQ(f.contents(), c.bytes) << c.option;
    }
    iges_options::set_iw_EndLineChar_Len(before);
}

TEST(ParameterWriting, TokensOrdinaryAndHollerith) {
    std::string text = recordOf({"308,0,*4HPART,,*0H;"});
    char* cursor = igesWriteBuffer;
    char token[129];
    int length = 0, holl = 0;
    std::vector<std::pair<std::string, int>> got;
    while (iw_get_entry_new(cursor, token, &length, &holl) == 0) {
        // The reported length includes the delimiter that ends the token.
        EXPECT_EQ(static_cast<int>(std::string(token).size()), length);
        got.emplace_back(token, holl);
    }
    // The star only marks a counted string and is dropped. Tokens carry their delimiter, so an
    // empty field is a lone comma; the empty string 0H is the exception, and its semicolon follows
    // as a separate token.
    const std::vector<std::pair<std::string, int>> want = {
        {"308,", 0}, {"0,", 0}, {"4HPART,", 1}, {",", 0}, {"0H", 1}, {";", 0}};
    EXPECT_EQ(got, want);
    char* none = nullptr;
    EXPECT_EQ(iw_get_entry_new(none, token, &length, &holl), -1);
}

TEST(ParameterWriting, HollerithCountPastTheTextIsBounded) {
    std::string text = recordOf({"212,*99HAB;"});
    char* cursor = igesWriteBuffer;
    char token[129];
    int length = 0, holl = 0;
    ASSERT_EQ(iw_get_entry_new(cursor, token, &length, &holl), 0);
    ASSERT_EQ(iw_get_entry_new(cursor, token, &length, &holl), 0);
    // The count asks for 99 characters but 3 are left, so the token ends with the record and takes
    // the semicolon along. The next call then finds nothing and returns -1.
    EXPECT_STREQ(token, "99HAB;");
    EXPECT_EQ(iw_get_entry_new(cursor, token, &length, &holl), -1);
}

TEST(ParameterWriting, OneLineRecordAndFirstPointers) {
    iges_LineCount::reset();
    iges_options::set_iw_EndLineChar_Len(1);
    MemoryFile pd;
    int ptr = 0, count = 0;
    ASSERT_EQ(igw_par_format_new(recordOf({"110,0.,0.,0.,1.,0.5,0.;"}).c_str(), pd.get(), &ptr, &count), 0);
    EXPECT_EQ(ptr, 1);
    EXPECT_EQ(count, 1);
    auto lines = pd.lines();
    ASSERT_EQ(lines.size(), 1u);
    // The 23 data characters are padded with 41 blanks to column 64; then come 8 columns of back
    // pointer, the letter P and 7 columns of sequence number, 80 in all.
    EXPECT_EQ(lines[0], "110,0.,0.,0.,1.,0.5,0.;" + std::string(41, ' ') + "       1P      1");
    EXPECT_EQ(lines[0].size(), 80u);
}

TEST(ParameterWriting, LineCuttingCases) {
    iges_options::set_iw_EndLineChar_Len(1);
    // A record that fills column 64 exactly: 60 characters of tokens and "123;".
    std::string exact = std::string(59, '9') + "," + "123;";
    ASSERT_EQ(exact.size(), 64u);
    // A token that does not fit moves whole to the next line.
    std::string moves = std::string(59, '9') + "," + "12345;";
    struct Case {
        std::string text;
        std::vector<std::string> data;  // columns 1 to 64 of each line
    };
    // In the second case 60 columns are taken and the next token needs 6, which would end at
    // column 66. The first line is therefore padded with 4 blanks and the second with 58.
    const std::vector<Case> cases = {
        {exact, {exact}},
        {moves, {std::string(59, '9') + "," + std::string(4, ' '), "12345;" + std::string(58, ' ')}},
    };
    for (const Case& c : cases) {
        iges_LineCount::reset();
        MemoryFile pd;
        int ptr = 0, count = 0;
        igw_par_format_new(recordOf({c.text}).c_str(), pd.get(), &ptr, &count);
        auto lines = pd.lines();
        ASSERT_EQ(lines.size(), c.data.size()) << c.text;
        EXPECT_EQ(count, static_cast<int>(c.data.size()));
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].substr(0, 64), c.data[i]);
            EXPECT_EQ(lines[i].size(), 80u);
        }
    }
}

TEST(ParameterWriting, LongHollerithSplitsAcrossLines) {
    iges_options::set_iw_EndLineChar_Len(1);
    iges_LineCount::reset();
    iges_LineCount::DELineCount = 3;  // back pointer 7
    // 29 columns of ordinary tokens, then a 105-character Hollerith token at column 30.
    std::string head = std::string(28, '1') + ",";
    std::string name(100, 'N');
    MemoryFile pd;
    int ptr = 0, count = 0;
    // A marked string is not moved whole like an ordinary token but starts in the columns left: 64
    // - 29 = 35, then 64, then the remaining 6 of its 105 characters.
    igw_par_format_new(recordOf({head, "*100H" + name + ";"}).c_str(), pd.get(), &ptr, &count);
    auto lines = pd.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 64), head + "100H" + std::string(31, 'N'));  // 35 characters of the string
    EXPECT_EQ(lines[1].substr(0, 64), std::string(64, 'N'));
    EXPECT_EQ(lines[2].substr(0, 64), std::string(5, 'N') + ";" + std::string(58, ' '));  // the last 6
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i].substr(64), "       7P" + std::string(6, ' ') + std::to_string(i + 1));
    EXPECT_EQ(count, 3);
    // The counter stays at the last line written, so the next record would go on at 4.
    EXPECT_EQ(iges_LineCount::ParLineCount, 3);
}

TEST(ParameterWriting, StringsOfAnyLengthAreSplitSafely) {
    iges_options::set_iw_EndLineChar_Len(1);
    iges_LineCount::reset();
    std::string name(5000, 'x');
    std::string rec = recordOf({"212,*5000H" + name + ";"});
    MemoryFile pd;
    int ptr = 0, count = 0;
    igw_par_format_new(rec.c_str(), pd.get(), &ptr, &count);
    // Joining the data columns of all lines must give back the record without its marker, followed
    // by nothing but padding.
    std::string data;
    for (const std::string& l : pd.lines()) {
        ASSERT_EQ(l.size(), 80u);
        data += l.substr(0, 64);
    }
    const std::string want = "212,5000H" + name + ";";
    EXPECT_TRUE(data.compare(0, want.size(), want) == 0);
    EXPECT_EQ(data.find_first_not_of(' ', want.size()), std::string::npos);
}

TEST(ParameterWriting, BufferGrowsAndKeepsItsText) {
    igw_create_write_buffer();
    char* cursor = nullptr;
    igw_start_record(cursor);
    const int start = max_buffer_size;
    // Leaves the text at start - 4 characters, so this piece alone does not make the buffer grow.
    std::string filler(static_cast<size_t>(start - 1 - 3), 'a');
    KIVDynamicSprintf(cursor, "%s", filler.c_str());
    EXPECT_EQ(max_buffer_size, start);
    // Brings the size to exactly capacity - 1: the capacity doubles.
    EXPECT_EQ(KIVDynamicSprintf(cursor, "%s", "bcd"), 3);
    EXPECT_EQ(max_buffer_size, 2 * start);
    EXPECT_EQ(std::string(igesWriteBuffer), filler + "bcd");
    EXPECT_EQ(cursor, igesWriteBuffer + current_buffer_size);
    // A piece far longer than the scratch size of one piece.
    std::string big(10000, 'z');
    EXPECT_EQ(KIVDynamicSprintf(cursor, "%s", big.c_str()), 10000);
    EXPECT_TRUE(std::string(igesWriteBuffer) == filler + "bcd" + big);
    // The next record starts empty, with the capacity kept.
    const int grown = max_buffer_size;
    // Starting a record resets the text and the cursor, not the storage.
    igw_start_record(cursor);
    KIVDynamicSprintf(cursor, "%d;", 110);
    EXPECT_STREQ(igesWriteBuffer, "110;");
    EXPECT_EQ(max_buffer_size, grown);
}

TEST(ParameterWriting, NothingIsWrittenWithoutABuffer) {
    igw_free_write_buffer();
    char* cursor = nullptr;
    EXPECT_FALSE(igw_start_record(cursor));
    EXPECT_EQ(KIVDynamicSprintf(cursor, "%d", 1), -1);
    // With a buffer present again, the -1 below can only come from the null format.
    igw_create_write_buffer();
    igw_start_record(cursor);
    EXPECT_EQ(KIVDynamicSprintf(cursor, nullptr), -1);
}

TEST(ParameterWriting, FileVariantCutsTheSameWay) {
    iges_options::set_iw_EndLineChar_Len(1);
    const std::string text = std::string(28, '1') + ",100H" + std::string(100, 'N') + ";";
    iges_LineCount::reset();
    MemoryFile fromBuffer;
    int p1 = 0, c1 = 0;
    igw_par_format_new(text.c_str(), fromBuffer.get(), &p1, &c1);
    // The second pass needs the same starting counters, or its sequence numbers would differ.
    iges_LineCount::reset();
    MemoryFile source, fromFile;
    std::fputs(text.c_str(), source.get());
    // The stream variant ends the record at the line end, so this text must not show up in the
    // output.
    std::fputs("\nignored", source.get());
    int p2 = 0, c2 = 0;
    igw_par_format(source.get(), fromFile.get(), &p2, &c2);
    EXPECT_EQ(fromBuffer.contents(), fromFile.contents());
    EXPECT_EQ(p1, p2);
    EXPECT_EQ(c1, c2);
}

TEST(ParameterWriting, FileVariantTakesMarkedStringsByTheirCount) {
    iges_options::set_iw_EndLineChar_Len(1);
    // Delimiters and a line end inside the string, which is longer than a line.
    const std::string name = std::string(70, 'a') + ",b;c\nd" + std::string(20, 'e');
    const std::string marked = "416,*" + std::to_string(name.size()) + "H" + name + ";";
    iges_LineCount::reset();
    MemoryFile fromBuffer;
    int p1 = 0, c1 = 0;
    igw_par_format_new(marked.c_str(), fromBuffer.get(), &p1, &c1);
    iges_LineCount::reset();
    MemoryFile source, fromFile;
    std::fputs(marked.c_str(), source.get());
    std::fputs("\n", source.get());
    int p2 = 0, c2 = 0;
    igw_par_format(source.get(), fromFile.get(), &p2, &c2);
    EXPECT_EQ(fromBuffer.contents(), fromFile.contents());
    EXPECT_EQ(c1, c2);
    // The data is 4 + 3 + 96 + 1 = 104 characters, which fills one line of 64 and part of a
    // second.
    EXPECT_EQ(c2, 2);
    // The marker never reaches the file; the string is split at column 64.
    const std::string written = fromFile.contents();
    EXPECT_EQ(written.find('*'), std::string::npos);
    EXPECT_EQ(written.substr(0, 64), "416," + std::to_string(name.size()) + "H" + name.substr(0, 57));
}

TEST(ParameterWriting, SectionLineEnds) {
    iges_options::set_iw_EndLineChar_Len(2);
    iges_LineCount::reset();
    MemoryFile f;
    incr_sectn_cnt(f.get(), 0);
    incr_sectn_cnt(f.get(), 1);
    incr_sectn_cnt(f.get(), 1);
    // The second argument picks the section, 0 for S and 1 for G. Each has its own counter, so the
    // first G line starts again at 1.
    EXPECT_EQ(f.contents(), "S      1\r\nG      1\r\nG      2\r\n");
    EXPECT_EQ(iges_LineCount::StLineCount, 1);
    EXPECT_EQ(iges_LineCount::GlobLineCount, 2);
}

}  // namespace
