// The framework's file header of a document: the Global values under their
// keys, the edition text, the modification date and the comment.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kivo/base/kivo_file_header.h"
#include "vandu_engine/iges_options.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

// The braces zero the whole record first, so a field not set below reads as 0 or as empty text.
// Each text is copied into the record's own buffer, so a date passed in must fit there with its
// terminator.
IGES_FILE_INFO record(const char* date = "970215.101112") {
    IGES_FILE_INFO r{};
    r.version_flag = 11;
    r.unit_flag = 2;
    r.model_scale = 1.0;
    r.max_coordinate = 1000.0;
    r.resolution = 0.001;
    std::strcpy(r.unit_name, "MM");
    std::strcpy(r.sending_product_id, "Sender");
    std::strcpy(r.file_name, "part.igs");
    std::strcpy(r.native_system_id, "Native");
    std::strcpy(r.preprocessor_version, "Pre 2");
    std::strcpy(r.author, "");
    std::strcpy(r.organisation, "Org");
    std::strcpy(r.date, date);
    std::strcpy(r.receiving_product_id, "Receiver");
    r.line_weight_gradations = 1;
    r.max_line_width = 0.5;
    return r;
}

std::string text(const KIVOFileHeader& h, const char* key) {
    const KIVOValue* v = h.Get(key);
    KIVOString s;
    if (!v || v->GetValue(s) != 0) return "<none>";
    return s.toUtf8();
}

// The Start text the scan keeps, set for one test and freed after it.
struct StartText {
    // Any text left in the global is freed first, so a null argument means that no Start text is
    // set at all. The copy belongs to the global and is released by the destructor, even when an
    // ASSERT leaves the test early.
    explicit StartText(const char* text) {
        iges_options::free_ir_start_section_str();
        if (!text) return;
        iges_options::ir_start_section_str = new char[std::strlen(text) + 1];
        std::strcpy(iges_options::ir_start_section_str, text);
    }
    ~StartText() { iges_options::free_ir_start_section_str(); }
};

TEST(DocumentHeader, TheNineteenKeysInOrder) {
    StartText start("A part from the test.");
    IGES_DocumentTag doc(true, false);
    IGES_FILE_INFO r = record();
    EXPECT_EQ(doc.UpdateFileHeaderInfo(&r), 0);
    const KIVOFileHeader& h = doc.GetFileHeader();
    // The order is part of what is checked, since keys are compared by index. The comment comes
    // sixteenth, between the model scale and the line weight, and not at the end.
    const std::vector<std::string> keys = {"Date+Time of Creation", KIVOFileHeader::MODIFICATION_DATE,
                                           KIVOFileHeader::FILE_NAME, KIVOFileHeader::AUTHOR,
                                           KIVOFileHeader::ORGANIZATION, KIVOFileHeader::SOURCE_SYSTEM,
                                           "Sending Product ID", "Receiving System ID", "Preprocessor Version",
                                           KIVOFileHeader::VERSION, KIVOFileHeader::UNITS, "Units ID",
                                           KIVOFileHeader::TOLERANCE, "Maximum Coordinate", "Model Scale",
                                           KIVOFileHeader::COMMENT, "Line Weight", "Line Width", "Document Type"};
    // This has to be an ASSERT: the loop after it indexes the expected keys by the header's own
    // count, and a larger count would read past the vector.
    ASSERT_EQ(h.Count(), 19);
    for (int i = 0; i < h.Count(); ++i) EXPECT_EQ(h.KeyAt(i).toUtf8(), keys[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(text(h, "Date+Time of Creation"), "970215.101112");
    // 970215 splits into year 97, month 02 and day 15. The two-digit year is shown as it stands,
    // without a century.
    EXPECT_EQ(text(h, KIVOFileHeader::MODIFICATION_DATE), "February 15, 97");
    EXPECT_EQ(text(h, KIVOFileHeader::AUTHOR), "");
    EXPECT_EQ(text(h, KIVOFileHeader::SOURCE_SYSTEM), "Native");
    EXPECT_EQ(text(h, "Sending Product ID"), "Sender");
    // The text follows from version flag 11 in the record.
    EXPECT_EQ(text(h, KIVOFileHeader::VERSION), "5.3");
    EXPECT_EQ(text(h, KIVOFileHeader::COMMENT), "A part from the test.");
    EXPECT_EQ(text(h, "Document Type"), "Undetermined");
    int id = 0;
    EXPECT_EQ(h.Get("Units ID")->GetValue(id), 0);
    EXPECT_EQ(id, 2);
    double tolerance = 0.0;
    EXPECT_EQ(h.Get(KIVOFileHeader::TOLERANCE)->GetValue(tolerance), 0);
    EXPECT_DOUBLE_EQ(tolerance, 0.001);

    // A second call sets the same keys to the same values.
    std::vector<KIVOValue> before;
    // The values are copied because h refers to the document's own header, which the second call
    // writes to.
    for (int i = 0; i < h.Count(); ++i) before.push_back(h.ValueAt(i));
    EXPECT_EQ(doc.UpdateFileHeaderInfo(&r), 0);
    ASSERT_EQ(h.Count(), 19);
    for (int i = 0; i < h.Count(); ++i) EXPECT_EQ(h.ValueAt(i), before[static_cast<size_t>(i)]) << i;
}

TEST(DocumentHeader, ANullRecordTouchesNothingAndNoStartTextGivesNoComment) {
    StartText none(nullptr);
    IGES_DocumentTag doc(true, false);
    EXPECT_EQ(doc.UpdateFileHeaderInfo(nullptr), 0x100000b);
    EXPECT_EQ(doc.GetFileHeader().Count(), 0);
    IGES_FILE_INFO r = record();
    doc.UpdateFileHeaderInfo(&r);
    // One fewer than the full nineteen: with no Start text the comment key is left out, not stored
    // empty.
    EXPECT_EQ(doc.GetFileHeader().Count(), 18);
    EXPECT_FALSE(doc.GetFileHeader().Has(KIVOFileHeader::COMMENT));
}

TEST(DocumentHeader, TheEditionOfEachVersionFlag) {
    const char* texts[] = {"1.0", "ANSI Y14.26M - 1981", "2.0", "3.0", "ASME/ANSI Y14.26M - 1987",
                           "4.0", "ASME Y14.26M - 1989", "5.0", "5.1", "5.2"};
    // Flags start at 1 and the array at 0, so flag 3 is compared with texts[2], which is "2.0".
    for (int flag = 1; flag <= 10; ++flag) EXPECT_STREQ(IGES_DocumentTag::getIgesVersionForValue(flag), texts[flag - 1]);
    // Flag 11 and values outside the range, zero and negative ones included, share the answer
    // "5.3"; none gives a null or an empty text.
    for (int flag : {11, 0, -3, 99}) EXPECT_STREQ(IGES_DocumentTag::getIgesVersionForValue(flag), "5.3") << flag;
}

TEST(DocumentHeader, TheModificationDateOfBothDateFormsAndOfOtherTexts) {
    struct Case {
        const char* date;
        const char* shown;
    };
    // Six leading digits are read as a two-digit year, month and day, eight as a four-digit year,
    // month and day, with or without a time after the point. Text that fits neither form is shown
    // unchanged.
    const Case cases[] = {
        {"970215.101112", "February 15, 97"},
        {"20240101.120000", "January 01, 2024"},
        {"20241231", "December 31, 2024"},
        {"971315.101112", "971315.101112"},  // no month 13
        {"2024-01-01", "2024-01-01"},
        {"1.5", "1.5"},
        {"", ""},
    };
    for (const Case& k : cases) {
        // A new document for each case, so that a date left from the case before cannot pass for
        // this one.
        IGES_DocumentTag doc(true, false);
        IGES_FILE_INFO r = record(k.date);
        doc.UpdateFileHeaderInfo(&r);
        EXPECT_EQ(text(doc.GetFileHeader(), KIVOFileHeader::MODIFICATION_DATE), k.shown) << k.date;
        // The creation key keeps the raw text in every case, even where the modification date is
        // reworded.
        EXPECT_EQ(text(doc.GetFileHeader(), "Date+Time of Creation"), k.date);
    }
}

}  // namespace
