// The procedural scans and header reads: main paths, refused files and their
// messages, the counters, files closed on every way out, and the interrupt.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_events.h"
#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_engine/iges_options.h"

using vandu_test::IgesComposer;
using vandu_test::messageCount;
using vandu_test::messageTexts;

namespace {

// Text of message 820 when the caller passes a null path or a null stream, so there is no path to
// quote. Where a path was given, the same message ends with that path instead.
const char kUnnamed[] = "Not a valid IGES file: \"Name not known\"";

// Two lines, an arc and a blanked line; the native system names a sender.
IgesComposer threeEntityFile() {
    // Entities take Directory Entry numbers 1, 3 and 5 in the order they are added, since each
    // entry fills two lines. The arc added last is therefore number 5, which the scanner test
    // looks up. Adding or reordering entities here shifts the counts and numbers that the tests
    // below expect.
    IgesComposer c;
    c.setStart("Three entities.");
    // Global parameter 5 comes back as native_system_id and parameter 21 as author. From "Plintar
    // 2005" the reads by path derive sender 3 and version 2005.0.
    c.setGlobalParam(5, vandu_test::hollerith("Plintar 2005"));
    c.setGlobalParam(21, vandu_test::hollerith("Ada"));
    c.add(110, "0.,0.,0.,1.,0.,0.");
    // The leading 01 of the status blanks this line. It still counts as a root and within its
    // type's total, and is counted once more as hidden.
    c.add(110, "0.,0.,0.,0.,1.,0.", 0, "01000000");
    c.add(100, "0.,0.,0.,1.,0.,0.,1.");
    return c;
}

// Gives each test its own folder holding the three-entity file, with path, bytes and lines all
// describing that one file. The counters in iges_options, the sender in IGES_Def, the event bus
// and the interrupt callback are shared by the whole process and are not reset here, so a test
// that checks them must first set them itself.
class ApiScan : public ::testing::Test {
protected:
    void SetUp() override {
        vandu_test::recordMessages();
        path = dir.file("three.igs");
        bytes = threeEntityFile().build();
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // input file.
        ASSERT_TRUE(vandu_test::writeFile(path, bytes));
        lines = static_cast<int>(threeEntityFile().lines().size());
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one. The path therefore comes back even when the write failed.
    std::string write(const std::string& name, const std::string& contents) {
        std::string p = dir.file(name);
        EXPECT_TRUE(vandu_test::writeFile(p, contents));
        return p;
    }
    vandu_test::TempDir dir;
    std::string path;
    std::string bytes;
    int lines = 0;
};

// Collects the types in list order. The handle is taken by value, so walking to the end leaves the
// caller's handle on the first node; an empty handle gives an empty vector.
std::vector<int> summaryTypes(iges_scan_infoHandle e) {
    std::vector<int> types;
    for (; e; e = e->next_info()) types.push_back(e->type);
    return types;
}

TEST_F(ApiScan, ByPathGivesTheSummaryRootsAndCounters) {
    const int fds = vandu_test::openFileDescriptors();
    iges_scan_infoHandle summary(new iges_scan_info());  // a stale list is replaced
    int roots = 99;
    EXPECT_EQ(api_iges_scan_file(path.c_str(), summary, roots), 1);
    // The summary has one node per type, in ascending order and not in file order: three entities
    // give two nodes, 100 and then 110. The second node holds both lines, so its count is 2 and
    // its hidden count 1.
    EXPECT_EQ(summaryTypes(summary), (std::vector<int>{100, 110}));
    EXPECT_EQ(summary->next_info()->count, 2);
    EXPECT_EQ(summary->next_info()->hidden, 1);
    EXPECT_EQ(roots, 3);
    EXPECT_EQ(iges_options::ir_total_entcount, 3);
    EXPECT_EQ(iges_options::ir_no_lines, lines);
    EXPECT_EQ(messageTexts(875), std::vector<std::string>{"Log file generated for IGES file " + path});
    EXPECT_EQ(vandu_test::openFileDescriptors(), fds);
    free_scan_list(summary);
}

TEST_F(ApiScan, TerminateCountPastTheLargestIntIsRecounted) {
    // A corpus file whose Terminate line claims 2147483648 Parameter lines
    // (read as the largest int): the sum of the counts must not overflow; the
    // recount finds the lines the file has and says so.
    const std::string original = vandu_test::readFile(vandu_test::corpusDir() + "/files/aocx__box.igs");
    // 6966 bytes are 86 records of 80 columns plus a newline each. The size is pinned because the
    // edit below works by byte offset, and the same 86 is the line count expected after the
    // recount.
    ASSERT_EQ(original.size(), 6966u);
    std::string damaged = original;
    const size_t terminate = damaged.rfind("S0000001G0000012D0000036P0000036");
    ASSERT_NE(terminate, std::string::npos);
    // Each section count is a letter and seven digits, so the digits after P start at 3 * 8 + 1 =
    // 25. The new number, 2 to the power 31, has ten digits and also covers the three columns
    // after the field. Replacing ten characters by ten keeps every record at its length.
    damaged.replace(terminate + 25, 10, "2147483648");
    ASSERT_EQ(damaged.size(), original.size());

    struct Scanned {
        int result, roots, lines, entities;
        std::vector<int> types;
    };
    // Writes the contents, scans them and copies the results out. The counters are static and the
    // next scan overwrites them, so they must be copied before the lambda is called again; the
    // types are copied before the list is freed.
    auto scanned = [&](const std::string& name, const std::string& contents) {
        iges_scan_infoHandle summary;
        Scanned s{};
        s.result = api_iges_scan_file(write(name, contents).c_str(), summary, s.roots);
        s.lines = iges_options::ir_no_lines;
        s.entities = iges_options::ir_total_entcount;
        s.types = summaryTypes(summary);
        free_scan_list(summary);
        return s;
    };
    const Scanned sound = scanned("box.igs", original);
    // Messages are not cleared between the two scans, so this zero is what ties the single 855
    // counted further down to the damaged file.
    EXPECT_EQ(messageCount(855), 0);
    const Scanned got = scanned("damaged.igs", damaged);
    EXPECT_EQ(messageCount(855), 1);
    EXPECT_EQ(got.result, 1);
    EXPECT_EQ(got.lines, 86);
    EXPECT_EQ(got.lines, sound.lines);
    EXPECT_EQ(got.entities, sound.entities);
    EXPECT_EQ(got.roots, sound.roots);
    EXPECT_EQ(got.types, sound.types);

    // Reads the two files that the lambda left in the folder, so both scans must have run first.
    // The damaged file must give as many roots as the sound one, and the last check keeps two
    // empty results from passing as equal.
    KIVODynamicArray<iges_entityHandle> soundRoots, roots;
    int soundCount = 0, count = 0;
    ASSERT_EQ(api_iges_read(dir.file("box.igs").c_str(), 0, soundCount, soundRoots), 1);
    EXPECT_EQ(api_iges_read(dir.file("damaged.igs").c_str(), 0, count, roots), 1);
    EXPECT_EQ(count, soundCount);
    EXPECT_EQ(roots.Count(), soundRoots.Count());
    EXPECT_GT(roots.Count(), 0);
}

TEST_F(ApiScan, OpenFileIsScannedAndStaysOpen) {
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    iges_scan_infoHandle summary;
    int roots = 0;
    EXPECT_EQ(api_iges_scan_file(file, summary, roots), 1);
    EXPECT_EQ(summaryTypes(summary), (std::vector<int>{100, 110}));
    EXPECT_EQ(roots, 3);
    EXPECT_EQ(iges_options::ir_total_entcount, 3);
    // Message 875 quotes a path, and a scan of an open stream has none to quote.
    EXPECT_EQ(messageCount(875), 0);
    std::rewind(file);
    EXPECT_EQ(std::fgetc(file), bytes[0]);  // still the caller's open stream
    EXPECT_EQ(std::fclose(file), 0);
}

TEST_F(ApiScan, CallersScannerKeepsTheTablesButNotTheFile) {
    const int fds = vandu_test::openFileDescriptors();
    iges_scanHandle scan(new iges_scan());
    int roots = 0;
    EXPECT_EQ(api_iges_scan_file(path.c_str(), scan, roots), 1);
    EXPECT_EQ(roots, 3);
    EXPECT_EQ(vandu_test::openFileDescriptors(), fds);
    // The scanner lets go of the stream once the scan ends, while its tables and the bytes it took
    // can still be queried.
    EXPECT_EQ(scan->iges_file_ptr(), nullptr);
    EXPECT_EQ(scan->get_no_of_entities(), 3);
    EXPECT_EQ(scan->type_counts(110).count, 2);
    EXPECT_EQ(get_entity_id(5, *scan), 100);
    // Offset 72 is column 73 of the first record, the place of the section letter; S marks the
    // Start section.
    EXPECT_EQ(scan->byte_at(72), 'S');  // the bytes taken stay readable
    EXPECT_EQ(iges_options::ir_no_lines, lines);

    // An empty scanner handle is refused even though the file exists, and the root count is still
    // set, here from 5 to 0.
    int none = 5;
    EXPECT_EQ(api_iges_scan_file(path.c_str(), iges_scanHandle(), none), 0);
    EXPECT_EQ(none, 0);
}

// Files that cannot be opened or are not given: result 0 and message 820
// (none for the header-only reads), the caller's outputs emptied, no file
// left open.
TEST_F(ApiScan, MissingAndNullFilesAreRefusedWithTheirMessage) {
    const std::string missing = dir.file("missing.igs");
    const std::string missingText = "Not a valid IGES file: " + missing;
    IGES_FILE_INFO info{};
    iges_scan_infoHandle summary;
    int roots = 0;
    struct Case {
        const char* name;
        std::function<int()> call;
        std::string message;  // the text of 820, empty for none
    };
    // The lambdas capture by reference, so each call sees the stale summary and root count that
    // the loop puts in place just before it.
    const Case cases[] = {
        {"scan by path", [&] { return api_iges_scan_file(missing.c_str(), summary, roots); }, missingText},
        {"scan null path", [&] { return api_iges_scan_file(static_cast<const char*>(nullptr), summary, roots); },
         kUnnamed},
        {"scan null file", [&] { return api_iges_scan_file(static_cast<FILE*>(nullptr), summary, roots); }, kUnnamed},
        {"scan into scanner",
         [&] { return api_iges_scan_file(missing.c_str(), iges_scanHandle(new iges_scan()), roots); }, missingText},
        {"header by path", [&] { return api_iges_read_header(missing.c_str(), &info); }, missingText},
        {"header null path", [&] { return api_iges_read_header(static_cast<const char*>(nullptr), &info); }, kUnnamed},
        {"header null file", [&] { return api_iges_read_header(static_cast<FILE*>(nullptr), &info); }, kUnnamed},
        {"only header by path", [&] { return api_iges_read_only_header(missing.c_str(), info); }, ""},
        {"only header null path", [&] { return api_iges_read_only_header(static_cast<const char*>(nullptr), info); },
         ""},
        {"only header wide path", [&] { return api_iges_read_only_header(L"/no/such/dir/x.igs", info); }, ""},
        {"only header null wide", [&] { return api_iges_read_only_header(static_cast<const wchar_t*>(nullptr), info); },
         ""},
        {"only header null file", [&] { return api_iges_read_only_header(static_cast<FILE*>(nullptr), info); }, ""},
    };
    const int fds = vandu_test::openFileDescriptors();
    for (const Case& c : cases) {
        vandu_test::clearMessages();
        summary = iges_scan_infoHandle(new iges_scan_info());
        roots = 7;
        EXPECT_EQ(c.call(), 0) << c.name;
        std::vector<std::string> texts = messageTexts(820);
        if (c.message.empty()) {
            // For the header-only reads no message of any number may be recorded, which is
            // stricter than the absence of 820.
            EXPECT_TRUE(vandu_test::recordedMessages().empty()) << c.name;
        } else {
            EXPECT_EQ(texts, std::vector<std::string>{c.message}) << c.name;
        }
        EXPECT_EQ(messageCount(875), 0) << c.name;
        EXPECT_EQ(vandu_test::openFileDescriptors(), fds) << c.name;
    }
    // The scans leave no stale outputs.
    EXPECT_EQ(api_iges_scan_file(missing.c_str(), summary, roots), 0);
    // The last case in the table is a header read that takes neither summary nor roots. They
    // therefore entered this scan as a non-empty handle and 7, and it is this scan that emptied
    // them.
    EXPECT_FALSE(summary);
    EXPECT_EQ(roots, 0);
}

// What the check refuses comes back as its result, by every road.
TEST_F(ApiScan, RefusedFilesGiveTheCheckResult) {
    std::vector<std::string> records = threeEntityFile().lines();
    // Changes the section letter in column 73 of the first record from S to B, which the check
    // reports as a binary file with result 6 and message 801. The letter C, set next in the same
    // records, gives 7 and 802.
    records[0][72] = 'B';
    const std::string binary = write("binary.igs", IgesComposer::join(records));
    records[0][72] = 'C';
    const std::string compressed = write("compressed.igs", IgesComposer::join(records));
    // A composer with no entities added gives a file that is refused with 0, the same result as
    // for a file that cannot be opened.
    const std::string empty = write("empty.igs", IgesComposer().build());
    struct Case {
        std::string path;
        int result;
        int message;
    };
    const Case cases[] = {{binary, 6, 801}, {compressed, 7, 802}, {empty, 0, 0}};
    const int fds = vandu_test::openFileDescriptors();
    for (const Case& c : cases) {
        vandu_test::clearMessages();
        iges_scan_infoHandle summary;
        int roots = 0;
        EXPECT_EQ(api_iges_scan_file(c.path.c_str(), summary, roots), c.result) << c.path;
        EXPECT_FALSE(summary) << c.path;
        // A message number of 0 in the table means that no message is checked for that case.
        if (c.message) {
            EXPECT_EQ(messageCount(c.message), 1) << c.path;
        }
        IGES_FILE_INFO info{};
        EXPECT_EQ(api_iges_read_header(c.path.c_str(), &info), c.result) << c.path;
        // The header-only result is compared just for the binary and compressed files; nothing is
        // stated here about the one without entities.
        if (c.result != 0) {
            EXPECT_EQ(api_iges_read_only_header(c.path.c_str(), info), c.result) << c.path;
        }
        EXPECT_EQ(vandu_test::openFileDescriptors(), fds) << c.path;
    }
}

TEST_F(ApiScan, HeaderByPathReadsTheRecordAndTheSender) {
    // The sender, the entity count and the event record are cleared first, so the values found
    // afterwards can only come from this read.
    IGES_Def::sending_system_id = 0;
    iges_options::ir_total_entcount = 0;
    KIVOEventBus::GetEventBus()->ClearEvents();
    IGES_FILE_INFO info{};
    EXPECT_EQ(api_iges_read_header(path.c_str(), &info), 1);
    EXPECT_STREQ(info.native_system_id, "Plintar 2005");
    EXPECT_STREQ(info.author, "Ada");
    EXPECT_STREQ(info.unit_name, "MM");
    EXPECT_EQ(IGES_Def::sending_system_id, 3);
    EXPECT_EQ(IGES_Def::sending_system_version, 2005.0);
    EXPECT_EQ(iges_options::ir_total_entcount, 3);
    EXPECT_EQ(messageCount(875), 1);
    // The Directory Entries were scanned: both read-entities events fired.
    EXPECT_EQ(KIVOEventBus::GetEventBus()->EventsOfKind("EndReadEntitiesTaskEvent").size(), 1u);
    ASSERT_NE(iges_options::ir_start_section_str, nullptr);
    // Just the first 15 characters are compared, the length of "Three entities."; what follows
    // them in the stored section is left open.
    EXPECT_EQ(std::string(iges_options::ir_start_section_str).substr(0, 15), "Three entities.");

    // Without a record of its own the read still scans; no sender is named.
    IGES_Def::sending_system_id = 0;
    // The sender is derived from the caller's record, so with a null record the read succeeds and
    // the 0 set above remains.
    EXPECT_EQ(api_iges_read_header(path.c_str(), nullptr), 1);
    EXPECT_EQ(IGES_Def::sending_system_id, 0);
}

TEST_F(ApiScan, HeaderOfAnOpenFileNamesNoSender) {
    IGES_Def::sending_system_id = 0;
    iges_options::ir_total_entcount = 0;
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    IGES_FILE_INFO info{};
    EXPECT_EQ(api_iges_read_header(file, &info), 1);
    EXPECT_STREQ(info.author, "Ada");
    EXPECT_EQ(iges_options::ir_total_entcount, 3);
    // The record is filled and the entities are counted, yet the sender stays as set, unlike in
    // the read by path.
    EXPECT_EQ(IGES_Def::sending_system_id, 0);

    iges_options::ir_total_entcount = 0;
    IGES_FILE_INFO again{};
    // The same stream is read a second time without a rewind by the caller, so the read must find
    // the start of the file itself. The entity count stays at the 0 just set, as this read does
    // not scan the entities.
    EXPECT_EQ(api_iges_read_only_header(file, again), 1);
    EXPECT_STREQ(again.author, "Ada");
    EXPECT_EQ(iges_options::ir_total_entcount, 0);
    EXPECT_EQ(messageCount(875), 0);
    EXPECT_EQ(std::fclose(file), 0);
}

TEST_F(ApiScan, OnlyHeaderByPathSkipsTheDirectoryEntries) {
    IGES_Def::sending_system_id = 0;
    // 41 matches no count this file could give, so finding it again shows that the counter was
    // neither reset nor recounted.
    iges_options::ir_total_entcount = 41;
    KIVOEventBus::GetEventBus()->ClearEvents();
    const int fds = vandu_test::openFileDescriptors();
    IGES_FILE_INFO info{};
    EXPECT_EQ(api_iges_read_only_header(path.c_str(), info), 1);
    EXPECT_STREQ(info.native_system_id, "Plintar 2005");
    EXPECT_EQ(IGES_Def::sending_system_id, 3);
    EXPECT_EQ(iges_options::ir_total_entcount, 41);
    // The full header read sends its read-entities events; here nothing at all may reach the bus
    // after the clearing above.
    EXPECT_EQ(KIVOEventBus::GetEventBus()->SentCount(), 0);
    EXPECT_TRUE(vandu_test::recordedMessages().size() > 0);
    EXPECT_EQ(messageCount(875), 0);
    EXPECT_EQ(vandu_test::openFileDescriptors(), fds);
}

TEST_F(ApiScan, OnlyHeaderByWidePath) {
    // The literal is split because c and e are hexadecimal digits: joined up, the escape would run
    // on and swallow them.
    write("pi\xC3\xA8" "ce.igs", bytes);  // "pièce.igs" in UTF-8
    const std::string folder = dir.path();
    // Widens the folder path one char at a time, which gives the right name only while that path
    // is plain ASCII. The accented letter is therefore written separately as a wide literal.
    const std::wstring wide = std::wstring(folder.begin(), folder.end()) + L"/pi\u00E8ce.igs";
    IGES_FILE_INFO info{};
    EXPECT_EQ(api_iges_read_only_header(wide.c_str(), info), 1);
    EXPECT_STREQ(info.author, "Ada");
}

// A record the check never reached is neither changed nor taken for a header.
TEST_F(ApiScan, FailedHeaderReadLeavesRecordAndSender) {
    std::vector<std::string> records = threeEntityFile().lines();
    records[0][72] = 'B';
    const std::string binary = write("binary.igs", IgesComposer::join(records));
    IGES_FILE_INFO info{};
    // The record and the sender start with recognisable values, so a failed read that cleared the
    // one or derived a new value for the other would show.
    std::strcpy(info.native_system_id, "Quorla");
    IGES_Def::sending_system_id = 7;
    EXPECT_EQ(api_iges_read_header(binary.c_str(), &info), 6);
    EXPECT_EQ(api_iges_read_only_header(binary.c_str(), info), 6);
    EXPECT_STREQ(info.native_system_id, "Quorla");
    EXPECT_EQ(IGES_Def::sending_system_id, 7);
}

TEST_F(ApiScan, AbortPassesAndClosesTheFile) {
    const int fds = vandu_test::openFileDescriptors();
    iges_scan_infoHandle summary;
    int roots = 0;
    Gk_ErrMgr::requestAbort();
    EXPECT_THROW(api_iges_scan_file(path.c_str(), summary, roots), KIVOAbortException);
    // Into the caller's scanner: the abort comes once the scanner has the file.
    Gk_ErrMgr::clearAbort();
    // An immediate abort would end the call before the scanner held any tables. Delayed by 2, it
    // strikes after the file check, which is why three entities are already known when the
    // exception arrives.
    Gk_ErrMgr::requestAbortAfter(2);
    iges_scanHandle scan(new iges_scan());
    EXPECT_THROW(api_iges_scan_file(path.c_str(), scan, roots), KIVOAbortException);
    // The scanner outlives the exception and must not keep a pointer to a stream that has been
    // closed.
    EXPECT_EQ(scan->iges_file_ptr(), nullptr);
    EXPECT_EQ(scan->get_no_of_entities(), 3);  // the file check had run
    Gk_ErrMgr::requestAbort();
    IGES_FILE_INFO info{};
    EXPECT_THROW(api_iges_read_header(path.c_str(), &info), KIVOAbortException);
    Gk_ErrMgr::clearAbort();
    EXPECT_EQ(vandu_test::openFileDescriptors(), fds);
    // Every interrupt scope must have been left while the exceptions passed through. One still
    // open would make the next scan count as nested, and a nested scan does not start with a clear
    // flag.
    EXPECT_EQ(iges_interrupt_scope::depth(), 0);
    EXPECT_EQ(api_iges_scan_file(path.c_str(), summary, roots), 1);
}

// ---- The interrupt ----

int g_answer = 0;
// The callback reads a global, so a test can change its answer between calls without registering
// it again. Nonzero asks for an interrupt.
int answer() { return g_answer; }

TEST_F(ApiScan, InterruptFailsTheScanAndTheNextScanStartsClear) {
    iges_set_callback_function(answer);
    iges_scan_infoHandle summary;
    int roots = 0;
    g_answer = 1;
    EXPECT_EQ(api_iges_scan_file(path.c_str(), summary, roots), 0);
    EXPECT_FALSE(summary);
    IGES_FILE_INFO info{};
    EXPECT_EQ(api_iges_read_only_header(path.c_str(), info), 0);
    EXPECT_EQ(has_iges_toolkit_interrupted(), 1);

    g_answer = 0;  // the flag of the interrupted scan stays until a new one starts
    EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
    EXPECT_EQ(api_iges_scan_file(path.c_str(), summary, roots), 1);
    EXPECT_EQ(roots, 3);
    EXPECT_EQ(api_iges_read_header(path.c_str(), &info), 1);
    // The registration is global and would outlast the test, so later tests would go on asking
    // this callback.
    iges_set_callback_function(nullptr);
}

// A scan nested in a translation that was interrupted (the read of an
// external reference) keeps the interrupt and gives up too.
TEST_F(ApiScan, NestedScanKeepsTheInterrupt) {
    iges_set_callback_function(answer);
    iges_scan_infoHandle summary;
    int roots = 0;
    {
        iges_interrupt_scope outer;
        g_answer = 1;
        // Asking is what calls the callback and sets the flag; from here on the flag stands
        // whatever the callback answers.
        EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
        // With the callback answering 0 again, the nested scan can fail only because of the flag
        // set before it.
        g_answer = 0;
        EXPECT_EQ(api_iges_scan_file(path.c_str(), summary, roots), 0);
        EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
    }
    // The outer scope has ended, so this scan is the outermost again, starts with a clear flag and
    // succeeds.
    EXPECT_EQ(api_iges_scan_file(path.c_str(), summary, roots), 1);
    iges_set_callback_function(nullptr);
}

TEST_F(ApiScan, CloseClearsTheInterrupt) {
    iges_set_callback_function(answer);
    g_answer = 1;
    iges_scan_infoHandle summary;
    int roots = 0;
    EXPECT_EQ(api_iges_scan_file(path.c_str(), summary, roots), 0);
    // The callback still answers 1 and would set the flag again when asked. Removing it first
    // means the two queries below report the stored flag alone, before and after the close.
    iges_set_callback_function(nullptr);
    EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
    EXPECT_EQ(api_iges_close(), 1);
    EXPECT_EQ(has_iges_toolkit_interrupted(), 0);
    // With the flag clear, a scan inside an open translation works as well.
    iges_interrupt_scope outer;
    EXPECT_EQ(api_iges_scan_file(path.c_str(), summary, roots), 1);
}

}  // namespace
