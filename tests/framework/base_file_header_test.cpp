/*
 * Checks a key-to-value store that remembers the order of its keys, the date text helpers, and a
 * copyable file handle that carries either a path or an open FILE. Values and texts come back
 * through output arguments with a result code beside them, so the tests look at both. The handle
 * tests turn on ownership: copies share one FILE, and the flag given at construction decides
 * whether the last copy closes it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kivo/base/kivo_file.h"
#include "kivo/base/kivo_file_header.h"

namespace {

std::string textOf(const KIVOValue* value) {
    KIVOString text;
    if (!value || value->GetValue(text) != KIVR_SUCCESS) return "<none>";
    return text.toUtf8();
}

TEST(FileHeader, KeyConstantsHaveTheirTexts) {
    EXPECT_STREQ(KIVOFileHeader::MODIFICATION_DATE, "Modification Date");
    EXPECT_STREQ(KIVOFileHeader::FILE_NAME, "File Name");
    EXPECT_STREQ(KIVOFileHeader::AUTHOR, "Author");
    EXPECT_STREQ(KIVOFileHeader::ORGANIZATION, "Organization");
    EXPECT_STREQ(KIVOFileHeader::SOURCE_SYSTEM, "Source System");
    EXPECT_STREQ(KIVOFileHeader::VERSION, "Version");
    EXPECT_STREQ(KIVOFileHeader::UNITS, "Units");
    EXPECT_STREQ(KIVOFileHeader::TOLERANCE, "Tolerance");
    EXPECT_STREQ(KIVOFileHeader::COMMENT, "Comment");
}

TEST(FileHeader, KeysReadBackInTheOrderFirstSet) {
    KIVOFileHeader header;
    header.Set("Date+Time of Creation", KIVOValue("970215.101500"));
    // An empty text still counts as set and takes the second place, which the later value
    // inherits.
    header.Set(KIVOFileHeader::AUTHOR, KIVOValue(""));
    header.Set(KIVOFileHeader::UNITS, "IN");
    header.Set("Units ID", KIVOValue(1));
    header.Set(KIVOFileHeader::TOLERANCE, KIVOValue(0.001));
    header.Set("Document Type", KIVOString("Undetermined"));
    // Setting a key again keeps its place.
    header.Set(KIVOFileHeader::AUTHOR, KIVOValue("J. Smith"));

    // Seven Set calls leave six entries, since Author was set twice.
    ASSERT_EQ(header.Count(), 6);
    const char* keys[] = {"Date+Time of Creation", "Author", "Units", "Units ID", "Tolerance", "Document Type"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(header.KeyAt(i).toUtf8(), keys[i]);
    EXPECT_EQ(textOf(header.Get(KIVOFileHeader::AUTHOR)), "J. Smith");
    EXPECT_EQ(textOf(header.Get("Document Type")), "Undetermined");
    int units = 0;
    // Get returns null for an absent key, so this direct use relies on "Units ID" having been set
    // above.
    EXPECT_EQ(header.Get("Units ID")->GetValue(units), KIVR_SUCCESS);
    EXPECT_EQ(units, 1);
    double tolerance = 0.0;
    // Positions start at 0, so 4 is the fifth key first set, Tolerance.
    EXPECT_EQ(header.ValueAt(4).GetValue(tolerance), KIVR_SUCCESS);
    EXPECT_EQ(tolerance, 0.001);
    EXPECT_EQ(header.Get(KIVOFileHeader::COMMENT), nullptr);
    EXPECT_FALSE(header.Has(KIVOFileHeader::COMMENT));
}

TEST(FileHeader, MonthNamesAndTheDateText) {
    KIVOString name("kept?");
    EXPECT_EQ(KIVODate::GetMonthStr(1, name), KIVR_SUCCESS);
    EXPECT_EQ(name.toUtf8(), "January");
    EXPECT_EQ(KIVODate::GetMonthStr(12, name), KIVR_SUCCESS);
    EXPECT_EQ(name.toUtf8(), "December");
    for (int month : {0, 13, -1, 2026}) {
        // Refilled before each call, so that a failing call which left the output alone would be
        // noticed.
        name = KIVOString("stale");
        EXPECT_EQ(KIVODate::GetMonthStr(month, name), KIVR_FAILURE);
        EXPECT_TRUE(name.isEmpty());
    }

    KIVOString date;
    // The parts are texts and are joined as given: the year "97" is not widened to four digits.
    EXPECT_EQ(KIVODate::FormatDate("February", "15", "97", date), KIVR_SUCCESS);
    EXPECT_EQ(date.toUtf8(), "February 15, 97");
}

TEST(FileHandle, PathsAreKeptWhole) {
    // 5 characters of "/tmp/" and 4995 of filler make 5000, to reveal any shortening in the narrow
    // or the wide form.
    std::string longPath = "/tmp/" + std::string(4995, 'p');
    ASSERT_EQ(longPath.size(), 5000u);
    KIVOFileHandle handle(longPath.c_str());
    ASSERT_TRUE(handle.GetFilePath().IsValid());
    EXPECT_EQ(handle.GetFilePath().Length(), 5000);
    EXPECT_EQ(handle.GetFilePath().GetUtf8Text(), longPath);
    EXPECT_EQ(std::wstring(handle.GetFilePath().GetWideText()).size(), 5000u);
    // A handle made from a path opens nothing.
    EXPECT_EQ(handle.GetFilePtr(), nullptr);

    KIVOFileHandle wide(L"/tmp/f\u00e9.igs");
    EXPECT_EQ(wide.GetFilePath().GetUtf8Text(), "/tmp/f\xc3\xa9.igs");
    EXPECT_FALSE(KIVOFileHandle().GetFilePath().IsValid());
    // The cast picks the narrow-text constructor; a bare nullptr would fit the wide-text and FILE
    // ones equally well.
    EXPECT_FALSE(KIVOFileHandle(static_cast<const char*>(nullptr)).GetFilePath().IsValid());
}

TEST(FileHandle, FileHandleClosesOnlyWhatItOwns) {
    FILE* kept = std::tmpfile();
    ASSERT_NE(kept, nullptr);
    {
        // Without the ownership flag, neither this handle nor its copy may close the file when the
        // block ends.
        KIVOFileHandle handle(kept);
        KIVOFileHandle copy = handle;
        EXPECT_EQ(copy.GetFilePtr(), kept);
        EXPECT_FALSE(copy.GetFilePath().IsValid());
    }
    // Still open: the caller's file.
    EXPECT_EQ(std::fputs("x", kept), 1);
    std::fclose(kept);

    // An owned file is closed when the last copy goes (ASan would report a
    // leak of the FILE otherwise).
    KIVOFileHandle owner(std::tmpfile(), true);
    ASSERT_NE(owner.GetFilePtr(), nullptr);
    KIVOFileHandle second = owner;
    // Drops one of the two shares. The file must stay open for second, which closes it at the end
    // of the test, so an fclose here would close it twice.
    owner = KIVOFileHandle();
    EXPECT_EQ(std::fputs("y", second.GetFilePtr()), 1);
}

}  // namespace
