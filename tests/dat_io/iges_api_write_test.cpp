// The procedural writes and what they take from the caller: the header
// definitions, the Start text and the write options; a file written through
// the interface scans back through it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "support/mesg_recorder.h"
#include "support/test_env.h"
#include "support/written_file.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_color_314.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_write.h"

using vandu_test::messageCount;
using vandu_test::messageTexts;

namespace {

// The complete text of message 876 for two roots, compared character for character, including the
// line breaks and the double space before "Entities".
const char kWritten2[] = "\nTotal No. of Root  Entities   Written: 2\n";

// Tests for a file by opening it for reading, a mode that does not create it, so the check cannot
// make itself true.
bool exists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Two lines sharing a colour, one moved by a transform.
KIVODynamicArray<iges_entityHandle> twoLines() {
    double orange[3] = {100, 50, 0};
    iges_color_314Handle colour(new iges_color_314(orange));
    // A 3 by 4 matrix: the left three columns are the identity and the last column is the shift
    // (10, -2.5, 0.125).
    const double shift[3][4] = {{1, 0, 0, 10}, {0, 1, 0, -2.5}, {0, 0, 1, 0.125}};
    iges_line_110Handle moved(
        new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0.5, 0), new iges_xform_124(shift)));
    iges_line_110Handle plain(new iges_line_110(iges_genpoint3(-1, -2, -3), iges_genpoint3(4, 5, 6), nullptr));
    // Both lines get status 0 and the same colour object. The scan test relies on this: it expects
    // two independent entities and a single 314.
    for (const iges_line_110Handle& l : {moved, plain}) {
        l->set_iges_status(0);
        l->setColorEnt(colour);
    }
    return {moved, plain};
}

// ---- Header definitions ----

TEST(ApiHeader, DefinitionsFillTheHeaderToWrite) {
    EXPECT_EQ(api_iges_define_header("Ada", "Works", "Sender 1", "Receiver 2"), 1);
    EXPECT_STREQ(FileHeadW.author, "Ada");
    EXPECT_STREQ(FileHeadW.organisation, "Works");
    EXPECT_STREQ(FileHeadW.sending_product_id, "Sender 1");
    EXPECT_STREQ(FileHeadW.receiving_product_id, "Receiver 2");

    struct Case {
        int (*define)(const char*);
        const char* field;
    };
    // The field pointers address the character arrays inside the global FileHeadW, so they are
    // taken once and still show what each later define call writes.
    const Case singles[] = {{api_iges_define_author, FileHeadW.author},
                            {api_iges_define_orgn, FileHeadW.organisation},
                            {api_iges_define_sentsysid, FileHeadW.sending_product_id},
                            {api_iges_define_recvsysid, FileHeadW.receiving_product_id}};
    for (const Case& c : singles) {
        EXPECT_EQ(c.define("one"), 1);
        EXPECT_STREQ(c.field, "one");
        EXPECT_EQ(c.define(nullptr), 1);  // a null text leaves the field
        EXPECT_STREQ(c.field, "one");
    }

    // The null organisation keeps "one" from the loop above while the texts around it change, so a
    // null is skipped field by field and does not cancel the call. The two numbers are optional;
    // the first call of this test leaves them out.
    EXPECT_EQ(api_iges_define_header("A", nullptr, "S", "R", 15, 0.5), 1);
    EXPECT_STREQ(FileHeadW.author, "A");
    EXPECT_STREQ(FileHeadW.organisation, "one");
    EXPECT_EQ(FileHeadW.line_weight_gradations, 15);
    EXPECT_EQ(FileHeadW.max_line_width, 0.5);

    // The getter returns the addresses of the fields in FileHeadW, not copies. EXPECT_EQ on char
    // pointers compares addresses, and the caller must not free them.
    char* author = nullptr;
    char* organisation = nullptr;
    char* sender = nullptr;
    char* receiver = nullptr;
    EXPECT_EQ(api_iges_get_header_new(author, organisation, sender, receiver), 1);
    EXPECT_EQ(author, FileHeadW.author);
    EXPECT_EQ(organisation, FileHeadW.organisation);
    EXPECT_EQ(sender, FileHeadW.sending_product_id);
    EXPECT_EQ(receiver, FileHeadW.receiving_product_id);
}

TEST(ApiHeader, LongTextsAreCutAtTheLimit) {
    // Works as a test only while IgesHeaderTextLimit is below 300.
    const std::string longText(300, 'x');
    api_iges_define_author(longText.c_str());
    EXPECT_EQ(std::string(FileHeadW.author), std::string(IgesHeaderTextLimit, 'x'));
    // One element more than the limit, for the terminating null that set_iw_variable writes after
    // a cut text.
    char field[IgesHeaderTextLimit + 1];
    set_iw_variable(longText.c_str(), field);
    EXPECT_EQ(std::strlen(field), static_cast<size_t>(IgesHeaderTextLimit));
    set_iw_variable("short", field);
    EXPECT_STREQ(field, "short");
    set_iw_variable(nullptr, field);
    EXPECT_STREQ(field, "short");
    set_iw_variable("ignored", nullptr);  // nothing to write into
}

TEST(ApiHeader, WholeRecordIsCopiedAndItsTextsEnd) {
    IGES_FILE_INFO info;
    // The fill also overwrites the numeric members, so the ones that matter are given real values
    // afterwards.
    std::memset(&info, 'z', sizeof info);  // no text ends within its field
    info.version_flag = 11;
    info.unit_flag = 1;
    info.line_weight_gradations = 4;
    info.max_line_width = 2.0;
    // strcpy adds a terminator, so this text ends early while the other text fields stay filled to
    // their last byte.
    std::strcpy(info.author, "Grace");
    EXPECT_EQ(api_iges_define_header(info), 1);
    EXPECT_EQ(FileHeadW.unit_flag, 1);
    EXPECT_EQ(FileHeadW.line_weight_gradations, 4);
    EXPECT_STREQ(FileHeadW.author, "Grace");
    // The copy must put a terminator in the last byte of each field, which gives a length of size
    // minus 1. Without it strlen would run on into the next member.
    EXPECT_EQ(std::strlen(FileHeadW.organisation), sizeof FileHeadW.organisation - 1);
    EXPECT_EQ(std::strlen(FileHeadW.unit_name), sizeof FileHeadW.unit_name - 1);
    EXPECT_EQ(std::strlen(FileHeadW.date), sizeof FileHeadW.date - 1);
}

// ---- Start text ----

TEST(ApiStartText, DefinedTextIsHandedBack) {
    const char* text = "untouched";
    // Holds only while nothing earlier in the process has defined a Start text. Note that the
    // Start text calls return 0 here, where the header calls return 1.
    EXPECT_EQ(api_get_iges_start_section(text), 0);
    EXPECT_STREQ(text, "untouched");  // none set yet

    EXPECT_EQ(api_define_iges_start_section("short"), 0);
    EXPECT_EQ(api_get_iges_start_section(text), 0);
    EXPECT_STREQ(text, "short");
    // At 500 characters this is longer than the 300 that the header fields cut, and it must come
    // back whole.
    const std::string longer(500, 's');
    api_define_iges_start_section(longer.c_str());
    api_get_iges_start_section(text);
    EXPECT_EQ(std::string(text), longer);
    // A null does not keep the previous text, as it does for the header fields; the getter then
    // returns the default text.
    api_define_iges_start_section(nullptr);
    api_get_iges_start_section(text);
    EXPECT_STREQ(text, "BELM data in IGES format");
}

// ---- Write options ----

TEST(ApiWriteOptions, SixteenLinesWithTheOptions) {
    vandu_test::recordMessages();
    // Values chosen so that they can be recognised in the printed lines checked below.
    iges_options::iw_write_unit = 1;
    iges_options::iw_tol_in_mm = 0.25;
    iges_options::iw_MSBO_param = 0;
    print_write_options();
    std::vector<std::string> texts = messageTexts(893);
    ASSERT_EQ(texts.size(), 16u);
    const std::string banner = "\n----------------------------IGES WRITE OPTIONS-------------------------------\n";
    // Just the beginning of a text is compared here; the loop at the end holds each text to 80
    // characters, padding included.
    EXPECT_EQ(texts[0].substr(0, banner.size()), banner);
    EXPECT_EQ(texts[1].substr(0, 25), "Write Unit ID           :");
    // The label with its colon takes 25 characters, so the value starts at offset 25.
    EXPECT_EQ(texts[1].substr(25, 2), "1 ");
    // The tolerance prints with seven decimals: 25 characters of label, nine for 0.2500000 and one
    // blank make the 35 compared.
    EXPECT_EQ(texts[14].substr(0, 35), "Write Tolerance(mm)     :0.2500000 ");
    EXPECT_EQ(texts[15].substr(0, 27), "Write MSBO as Param     :0 ");
    for (const std::string& t : texts) EXPECT_EQ(t.size(), 80u) << t;
}

// ---- Writing ----

class ApiWrite : public ::testing::Test {
protected:
    // Runs before each test of the fixture, after the temporary folder has been made. It sets a
    // path but creates no file, so a file found there later comes from the test or from the write.
    void SetUp() override {
        vandu_test::recordMessages();
        vandu_test::fixWriteClock();
        path = dir.file("out.igs");
    }
    vandu_test::TempDir dir;
    std::string path;
};

TEST_F(ApiWrite, ByPathScansBackWithTheHeaderAndStartText) {
    api_iges_define_header("Ada", "Works", "Sender 1", "Receiver 2");
    api_define_iges_start_section("Written by the interface.");
    KIVODynamicArray<iges_entityHandle> roots = twoLines();
    // Counted before the write; the same number afterwards shows that the write by path closed the
    // file it opened.
    const int fds = vandu_test::openFileDescriptors();
    int written = -1;
    EXPECT_EQ(api_iges_write(path.c_str(), roots, written, 0), 1);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(vandu_test::openFileDescriptors(), fds);
    // The write prints its sixteen option lines itself, without a call to print_write_options.
    EXPECT_EQ(messageCount(893), 16);
    EXPECT_EQ(messageTexts(876), std::vector<std::string>{kWritten2});
    EXPECT_EQ(messageCount(899), 1);

    iges_scan_infoHandle summary;
    int independent = 0;
    ASSERT_EQ(api_iges_scan_file(path.c_str(), summary, independent), 1);
    std::vector<std::pair<int, int>> counts;
    // Walks the summary list into pairs of type and count. The two lines share a colour, so 314
    // must appear once, and one line has a transform, so 124 appears once too. Of these four
    // entities the two lines are independent.
    for (iges_scan_infoHandle e = summary; e; e = e->next_info()) counts.push_back({e->type, e->count});
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{110, 2}, {124, 1}, {314, 1}}));
    EXPECT_EQ(independent, 2);
    free_scan_list(summary);

    IGES_FILE_INFO info{};
    ASSERT_EQ(api_iges_read_header(path.c_str(), &info), 1);
    EXPECT_STREQ(info.author, "Ada");
    EXPECT_STREQ(info.organisation, "Works");
    EXPECT_STREQ(info.sending_product_id, "Sender 1");
    EXPECT_STREQ(info.receiving_product_id, "Receiver 2");
    // The header holds the last part of the path, without the folder.
    EXPECT_STREQ(info.file_name, "out.igs");
    // Compares the first 25 characters, the length of the text defined above, so whatever follows
    // it in the section does not matter.
    EXPECT_EQ(std::string(iges_options::ir_start_section_str).substr(0, 25), "Written by the interface.");
}

TEST_F(ApiWrite, OpenFileStaysOpenAndScans) {
    // Opened for update, since the same stream is first written and then scanned.
    FILE* file = std::fopen(path.c_str(), "wb+");
    ASSERT_NE(file, nullptr);
    int written = 0;
    EXPECT_EQ(api_iges_write(file, path.c_str(), twoLines(), written, 0), 1);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(messageTexts(876), std::vector<std::string>{kWritten2});
    iges_scan_infoHandle summary;
    int independent = 0;
    // There is no rewind between the write and this scan, so the pair has to work wherever the
    // write leaves the file position.
    EXPECT_EQ(api_iges_scan_file(file, summary, independent), 1);
    EXPECT_EQ(independent, 2);
    // A successful fclose shows that neither the write nor the scan closed the caller's file.
    EXPECT_EQ(std::fclose(file), 0);
    free_scan_list(summary);
}

TEST_F(ApiWrite, RefusedWritesLeaveNoFile) {
    const std::string unreachable = dir.file("no/such/folder/out.igs");
    KIVODynamicArray<iges_entityHandle> roots = twoLines();
    KIVODynamicArray<iges_entityHandle> none;
    // One refused call for each row. The path members are bare pointers into strings of this test
    // and its fixture, which outlive the table.
    struct Case {
        const char* name;
        const char* path;
        FILE* file;  // the open-file form when `byFile`
        bool byFile;
        const KIVODynamicArray<iges_entityHandle>* roots;
        std::string message;  // text of 820, empty for none
        int other;            // another message expected, 0 for none
    };
    // The null file row passes a good path, yet the message still says "Name not known": the name
    // given with an open file is not used there. A write without roots is refused with message 803
    // instead of 820.
    const Case cases[] = {
        {"null path", nullptr, nullptr, false, &roots, "Not a valid IGES file: \"Name not known\"", 0},
        {"unreachable path", unreachable.c_str(), nullptr, false, &roots, "Not a valid IGES file: " + unreachable, 0},
        {"null file", path.c_str(), nullptr, true, &roots, "Not a valid IGES file: \"Name not known\"", 0},
        {"no roots", path.c_str(), nullptr, false, &none, "", 803},
    };
    const int fds = vandu_test::openFileDescriptors();
    for (const Case& c : cases) {
        // The recorder would otherwise still hold the messages of the previous row, and the exact
        // comparisons below would fail.
        vandu_test::clearMessages();
        // Starts at 9 to show that a refused write sets the count to 0 and does not leave it
        // alone.
        int written = 9;
        int result = c.byFile ? api_iges_write(c.file, c.path, *c.roots, written, 0)
                              : api_iges_write(c.path, *c.roots, written, 0);
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(written, 0) << c.name;
        // An empty message skips this check; it does not assert that message 820 is absent.
        if (!c.message.empty()) {
            EXPECT_EQ(messageTexts(820), std::vector<std::string>{c.message}) << c.name;
        }
        if (c.other) {
            EXPECT_EQ(messageCount(c.other), 1) << c.name;
        }
        EXPECT_FALSE(exists(path)) << c.name;
        EXPECT_EQ(vandu_test::openFileDescriptors(), fds) << c.name;
    }
}

TEST_F(ApiWrite, AbortedWriteByPathLeavesNoFile) {
    KIVODynamicArray<iges_entityHandle> roots = twoLines();
    const int fds = vandu_test::openFileDescriptors();
    int written = 0;
    // The request is already pending when the write starts. It is process-wide state, so it has to
    // be cleared afterwards or a later test could be aborted. EXPECT_THROW carries on after a
    // failure, so the clear is reached either way.
    Gk_ErrMgr::requestAbort();
    EXPECT_THROW(api_iges_write(path.c_str(), roots, written, 0), KIVOAbortException);
    Gk_ErrMgr::clearAbort();
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(vandu_test::openFileDescriptors(), fds);
}

// Message 876 on a caller's file: the abort and a lack of memory reach the
// caller as the framework's exceptions, anything else the callback throws is
// dropped.
enum class Throw { Nothing, Abort, NoMemory, Other };
// Selects what the callback throws. It is a global because the callback receives just the message
// and has no parameter for test data.
Throw g_throw = Throw::Nothing;

// Lets other messages pass with 1 and throws at 876, which reports the written count. By then the
// roots are written, so the test can expect a count of 2 even when an exception comes out.
int throwingCallback(const pelvarMesg& m) {
    if (m.m_Id != 876) return 1;
    switch (g_throw) {
        case Throw::Abort: throw KIVOAbortException();
        case Throw::NoMemory: throw std::bad_alloc();
        // An int is not derived from std::exception, so a handler for that class would miss it; a
        // catch-all is needed to drop it.
        case Throw::Other: throw 42;
        case Throw::Nothing: break;
    }
    return 1;
}

// The name given with an open file only names it in the Global section: a
// write that finishes nothing removes no file of that name, in the
// caller's folder or elsewhere.
TEST_F(ApiWrite, OpenFileWriteThatWritesNothingRemovesNoFileByItsName) {
    const std::string named = dir.file("NoName");
    ASSERT_TRUE(vandu_test::writeFile(named, "the user's own file"));
    FILE* file = std::fopen(path.c_str(), "wb+");
    ASSERT_NE(file, nullptr);
    // The list is not empty, but its line has not been given status 0 as in twoLines. The write
    // finds no root and reports message 827, not the 803 of an empty list.
    KIVODynamicArray<iges_entityHandle> onlyNonRoots{iges_entityHandle(new iges_line_110)};
    int written = -1;
    EXPECT_EQ(api_iges_write(file, named.c_str(), onlyNonRoots, written, 0), 0);
    EXPECT_EQ(messageCount(827), 1);
    EXPECT_EQ(vandu_test::readFile(named), "the user's own file");
    // Writing to the stream shows that it is still open after the failed write.
    EXPECT_EQ(std::fputs("still open", file) >= 0, true);
    std::fclose(file);
    // The file the caller opened also stays, even though the write put no entity in it.
    EXPECT_TRUE(exists(path));
}

// A plain TEST without the ApiWrite fixture, whose SetUp would call recordMessages before this
// callback is installed.
TEST(ApiWriteCount, ExceptionsAtTheCountOfAnOpenFileWrite) {
    pelvar_MesgMgr::InitDatMesg(throwingCallback);  // first installation in this process
    vandu_test::TempDir dir;
    const std::string path = dir.file("out.igs");
    struct Case {
        Throw what;
        bool abort, noMemory;
    };
    // The int is dropped and the write returns 1. The abort comes out unchanged, while
    // std::bad_alloc comes out as KIVOAllocException.
    const Case cases[] = {{Throw::Other, false, false}, {Throw::Abort, true, false}, {Throw::NoMemory, false, true}};
    for (const Case& c : cases) {
        // Opening with "wb+" empties the file, so each case starts afresh at the same path.
        FILE* file = std::fopen(path.c_str(), "wb+");
        ASSERT_NE(file, nullptr);
        int written = 0;
        g_throw = c.what;
        if (c.abort) {
            EXPECT_THROW(api_iges_write(file, path.c_str(), twoLines(), written, 0), KIVOAbortException);
        } else if (c.noMemory) {
            EXPECT_THROW(api_iges_write(file, path.c_str(), twoLines(), written, 0), KIVOAllocException);
        } else {
            EXPECT_EQ(api_iges_write(file, path.c_str(), twoLines(), written, 0), 1);
        }
        // The count is set before message 876 goes out, so it holds 2 even when the call ends in
        // an exception.
        EXPECT_EQ(written, 2);
        // The stream still belongs to the caller after an exception and has to be closed here.
        std::fclose(file);
    }
    g_throw = Throw::Nothing;
}

}  // namespace
