// The Directory Entry scan: summary, traits, masks, events, progress and
// the lookups on the scanned file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_progress.h"
#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/scanned_file.h"
#include "support/test_env.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_io/iges_masks.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_statistics.h"
#include "vandu_dat_io/iges_text_numbers.h"
#include "vandu_engine/iges_progress.h"
#include "vandu_engine/iges_system.h"

using vandu_test::ComposedEntity;
using vandu_test::IgesComposer;

namespace {

// A scanner over a composed file.
struct Scanned : vandu_test::ScannedFile {
    explicit Scanned(const std::string& bytes) : ScannedFile(bytes) {}
    // Uses the composer's default line end. Tests that edit single lines or need CR LF pass
    // finished bytes to the other constructor.
    explicit Scanned(const IgesComposer& c) : ScannedFile(c.build()) {}
};

// A plain copy of one summary element. The braced lists in rows() and in the expected table fill
// it by position, so the order of the fields must match both.
struct Row {
    int type, count, hidden, roots, masked, supported;
    std::string name;
};

std::vector<Row> rows(iges_scan_infoHandle e) {
    std::vector<Row> out;
    // The handle is a copy, so walking it leaves the caller's summary at its head. An empty handle
    // gives an empty vector.
    for (; e; e = e->next_info())
        out.push_back({e->type, e->count, e->hidden, e->roots, e->masked, e->supported, e->name});
    return out;
}

// Mixed types and statuses. Status columns: blank, subordinate, use, hierarchy.
IgesComposer mixedFile() {
    // An entity takes two Directory lines, so the entries get the odd numbers 1 to 17 in the order
    // of these calls. The tests below name entries by number; insert new entities at the end or
    // adjust them.
    IgesComposer c;
    c.add(126, "1,1,1,0,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.,0.,0.,1.");  // DE 1
    c.add(110, "0.,0.,0.,1.,0.,0.", 0, "01000000");                                 // DE 3 blanked root
    c.add(0, "");                                                                     // DE 5 null entity
    c.add(110, "0.,0.,0.,0.,1.,0.", 0, "00010000");                                 // DE 7 physically dependent
    c.add(100, "0.,0.,0.,1.,0.,1.,0.", 0, "01010000");                              // DE 9 blanked dependent
    c.add(416, "1,4Hfile", 0, "00000000");                                           // DE 11 unknown type
    c.add(412, "1,2,2,1.,1.,0,0,0,0", 0, "00000000");                                // DE 13
    c.add(414, "1,2,1.,0.,0.,1.,0.,1.,0,0,0,0", 0, "00000000");                      // DE 15
    // Column 67 is the first digit of the subordinate status and column 68 the second. Here the
    // second is still 0, which lets the tests tell a check of column 68 alone from a check of
    // both.
    c.add(110, "0.,0.,0.,0.,0.,1.", 0, "00 00000");                                  // DE 17 blank column 67
    return c;
}

TEST(ScanFile, SummaryInTypeOrderWithTraits) {
    vandu_test::recordMessages();
    Scanned s(mixedFile());
    ASSERT_EQ(s.check(), 1);
    std::vector<Row> got = rows(s.summary);
    // Must stop the test on a mismatch, since the loop below uses the size of got to index the
    // seven expected rows.
    ASSERT_EQ(got.size(), 7u);
    // Nine entities give seven rows because the three lines share one. Of those, entry 3 is the
    // hidden one and also the one root: entry 7 is dependent and entry 17 has the blank column.
    const Row expected[] = {
        {0, 1, 0, 1, 0, 0, "Unknown IGES Entity"},
        {100, 1, 1, 0, 0, 1, "Circular Arc"},
        {110, 3, 1, 1, 0, 1, "Line"},
        {126, 1, 0, 1, 0, 1, "Rational B-Spline Curve"},
        {412, 1, 0, 1, 0, 1, "Rectangular Subfigure Instance"},
        {414, 1, 0, 1, 0, 1, "Rectangular Subfigure Instance"},
        {416, 1, 0, 1, 0, 0, "Unknown IGES Entity"},
    };
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(expected[i].type);
        EXPECT_EQ(got[i].type, expected[i].type);
        EXPECT_EQ(got[i].count, expected[i].count);
        EXPECT_EQ(got[i].hidden, expected[i].hidden);
        EXPECT_EQ(got[i].roots, expected[i].roots);
        EXPECT_EQ(got[i].masked, expected[i].masked);
        EXPECT_EQ(got[i].supported, expected[i].supported);
        EXPECT_EQ(got[i].name, expected[i].name);
    }
    // Column 68 is 0 for every entity but the two dependent ones; the blank in
    // column 67 counts for the caller but not for the type's roots.
    EXPECT_EQ(s.roots, 7);
    EXPECT_EQ(s.scan->get_no_of_entities(), 9);
    // 18 is two Directory lines for each of nine entities, and the last 1 is the Terminate line.
    EXPECT_EQ(s.scan->file_line_count(), s.scan->section_line_count(0) + s.scan->section_line_count(1) + 18 +
                                             s.scan->section_line_count(3) + 1);
    EXPECT_EQ(iges_options::ir_no_lines_scanned, s.scan->file_line_count());
    EXPECT_EQ(vandu_test::messageTexts(932), std::vector<std::string>{"Line Count For Directory Section : 18"});
    EXPECT_EQ(vandu_test::messageCount(893), 16);  // the read options
}

TEST(ScanFile, StartAndEndEventsAroundTheScan) {
    KIVOEventBus* bus = KIVOEventBus::GetEventBus();
    // The bus is shared by the whole process, so events left by earlier tests would spoil the
    // exact count of two below.
    bus->ClearEvents();
    Scanned s(mixedFile());
    ASSERT_EQ(s.check(), 1);
    ASSERT_EQ(bus->Events().size(), 2u);
    EXPECT_EQ(bus->Events()[0].kind, "StartReadEntitiesTaskEvent");
    EXPECT_EQ(bus->Events()[0].className, "KIVOStartIgesReadEntitiesTaskEvt");
    EXPECT_EQ(bus->Events()[1].kind, "EndReadEntitiesTaskEvent");
    EXPECT_EQ(bus->Events()[1].className, "KIVOEndIgesReadEntitiesTaskEvt");
    // A result of 0 from rfind with start position 0 means that the text begins with this heading.
    EXPECT_EQ(bus->Events()[1].description.rfind("-------------------------------File Scan Summary", 0), 0u);
    EXPECT_NE(bus->Events()[1].description.find("416  Unknown IGES Entity"), std::string::npos);
}

TEST(ScanFile, OneProgressTickPerTenEntries) {
    Gk_ObsWraper phase = Gk_ObservableDoc::addObservable("/Vandu/ReadPhase", 3);
    // The counter is static and carries over between scans. Without this reset the multiples of
    // ten would fall on other entries.
    IGES_FileProgressUpdate::readCount = 0;
    IgesComposer c;
    for (int i = 0; i < 25; ++i) c.add(116, std::to_string(i) + ".,0.,0.,0");
    Scanned s(c);
    ASSERT_EQ(s.check(), 1);
    EXPECT_EQ(IGES_FileProgressUpdate::readCount, 25);
    // 25 entries reach 0, 10 and 20; the remaining five do not complete another ten, so no further
    // value is posted.
    EXPECT_EQ(phase.observable()->valuesOf(Gk_ProgressStep::Done), (std::vector<long>{0, 10, 20}));
}

TEST(ScanFile, MaskedByTypeAndByDirectoryEntry) {
    int types[] = {110};
    int des[] = {7};
    // The masks are global pointers with separate sizes, set before the scan because it counts
    // masked entities. They point at arrays local to this test, so they must be cleared before it
    // returns.
    mask_id_arr = types;
    mask_id_arr_size = 1;
    mask_DE_arr = des;
    mask_DE_arr_size = 1;
    Scanned s(mixedFile());
    ASSERT_EQ(s.check(), 1);
    // Lines: DE 3 (root), 7 (dependent, also listed by DE), 17 (blank in
    // column 67, not a root of the table): only masked roots count.
    EXPECT_EQ(s.scan->type_counts(110).masked, 1);
    // The second argument is the entity's index from 0, so entry 7 is (7 - 1) / 2 = 3. Either a
    // listed type or a listed entry is enough: index 0 is masked as type 110 but not as type 126.
    EXPECT_TRUE(s.scan->ismasked(110, 0));
    EXPECT_TRUE(s.scan->ismasked(126, 3));  // DE 7
    EXPECT_FALSE(s.scan->ismasked(126, 0));
    mask_id_arr = nullptr;
    mask_id_arr_size = 0;
    mask_DE_arr = nullptr;
    mask_DE_arr_size = 0;
}

TEST(ScanFile, MaskedNullEntitiesCountWhateverTheirStatus) {
    int types[] = {0};
    mask_id_arr = types;
    mask_id_arr_size = 1;
    IgesComposer c;
    // The first null entity is dependent and the second is a blanked root. Both count as masked,
    // unlike the lines of the previous test, where a dependent entity was left out; hidden and
    // root still follow the status.
    c.add(0, "", 0, "00010000");
    c.add(0, "", 0, "01000000");
    Scanned s(c);
    ASSERT_EQ(s.check(), 1);
    iges_type_counts null = s.scan->type_counts(0);
    EXPECT_EQ(null.count, 2);
    EXPECT_EQ(null.masked, 2);
    EXPECT_EQ(null.hidden, 1);
    EXPECT_EQ(null.root, 1);
    mask_id_arr = nullptr;
    mask_id_arr_size = 0;
}

TEST(ScanFile, TypesOutsideTheTableAreCountedUnderTheirOwnNumber) {
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    // These types take entries 3 to 13, between two lines at 1 and 15. A walk that lost its step
    // on an odd type would miss the second line. The last value has eight digits and fills the
    // type field completely.
    for (int type : {-3, 5, 99, 599, 5000, 99999999}) c.add(type, "1.");
    c.add(110, "0.,0.,0.,1.,0.,0.");
    Scanned s(c);
    ASSERT_EQ(s.check(), 1);
    std::vector<Row> got = rows(s.summary);
    std::vector<int> order;
    for (const Row& r : got) order.push_back(r.type);
    // The summary is sorted by number, negative first, whatever the order in the file.
    EXPECT_EQ(order, (std::vector<int>{-3, 5, 99, 110, 599, 5000, 99999999}));
    for (const Row& r : got) {
        if (r.type == 110) continue;
        EXPECT_EQ(r.count, 1) << r.type;
        EXPECT_EQ(r.supported, 0) << r.type;
        EXPECT_EQ(r.name, "Unknown IGES Entity");
    }
    // The recounts for -3, 5 and 99 left the walk on the next pair: the last
    // line is counted and every record of the table is filled.
    EXPECT_EQ(s.scan->type_counts(110).count, 2);
    EXPECT_EQ(get_entity_id(15, *s.scan), 110);
    EXPECT_EQ(get_entity_id(3, *s.scan), -3);
    // The unlisted types must not be gathered under the null entity's 0.
    EXPECT_EQ(s.scan->type_counts(0).count, 0);
}

TEST(ScanFile, RecountOfWrongCountsEndsTheWalkWithinTheFile) {
    // The Terminate line claims a fourth entity (and one Parameter line, so
    // that the counts fit the file): its first "DE line" is the first
    // Parameter Data line, whose type field reads 7, so the sections are
    // counted again and the walk stops at the real end of the section.
    IgesComposer c;
    ComposedEntity first;
    first.type = 116;
    // The record is written as given, so its line starts with 7 and not with the entity's own 116.
    // That 7 is what the walk takes for a type.
    first.rawRecord = true;
    first.params = "7,1.,2.,3.;";
    c.addEntity(first);
    c.add(110, "0.,0.,0.,1.,0.,0.");
    c.add(110, "0.,0.,0.,2.,0.,0.");
    std::vector<std::string> lines = c.lines();
    int g = 0;
    for (const std::string& l : lines) g += l[72] == 'G';
    // The file really has 6 Directory and 3 Parameter lines. The claimed 8 and 1 also add up to 9,
    // so the sum does not betray them and the error shows up only during the walk.
    lines.back() = IgesComposer::terminateRecord(1, g, 8, 1);
    Scanned s(IgesComposer::join(lines));
    ASSERT_EQ(s.check(), 1);
    EXPECT_EQ(s.scan->section_line_count(iges_scan::DirectorySection), 6);
    EXPECT_EQ(s.scan->get_no_of_entities(), 3);
    // The table has room for the three real entities, not for the four first claimed.
    EXPECT_EQ(s.scan->entity_table_size(), 3);
    EXPECT_EQ(s.scan->type_counts(110).count, 2);
    EXPECT_EQ(s.scan->type_counts(7).count, 1);  // the pair read before the counts were mended
}

TEST(ScanFile, TypeFieldThatIsNoNumberFailsTheScan) {
    KIVOEventBus::GetEventBus()->ClearEvents();
    IgesComposer c;
    c.add(110, "0.,0.,0.,1.,0.,0.");
    c.add(110, "0.,0.,0.,1.,0.,0.");
    std::vector<std::string> lines = c.lines();
    // Finds the first line of entry 3 by its section letter and sequence number, then overwrites
    // columns 1 to 8, the type field. A type of 0 is a valid null entity, whereas letters end the
    // scan.
    for (std::string& l : lines)
        if (l[72] == 'D' && l.compare(73, 7, "      3") == 0) l.replace(0, 8, "    ABC ");
    Scanned s(IgesComposer::join(lines));
    EXPECT_EQ(s.check(), 0);
    EXPECT_FALSE(s.summary);
    EXPECT_EQ(IGES_System::Instance.getSink().lastLine(), "Error in IGES file");
    EXPECT_EQ(KIVOEventBus::GetEventBus()->CountOfKind("StartReadEntitiesTaskEvent"), 1);
    // A failed scan sends its start event without an end event, so a listener cannot count on the
    // two coming in pairs.
    EXPECT_EQ(KIVOEventBus::GetEventBus()->CountOfKind("EndReadEntitiesTaskEvent"), 0);
}

TEST(ScanFile, FileWithoutEntitiesGivesNoSummary) {
    KIVOEventBus::GetEventBus()->ClearEvents();
    vandu_test::recordMessages();
    Scanned s(IgesComposer().build());
    EXPECT_EQ(s.check(), 0);
    // The result 0 comes with an empty handle, so callers have to test one of them before they
    // walk the list.
    EXPECT_FALSE(s.summary);
    EXPECT_EQ(KIVOEventBus::GetEventBus()->CountOfKind("EndReadEntitiesTaskEvent"), 0);
    EXPECT_EQ(vandu_test::messageCount(893), 0);  // no read options printed
}

// A non-zero return asks the scan to stop.
int interruptNow() { return 1; }

TEST(ScanFile, InterruptStopsTheCheckAtOnce) {
    KIVOEventBus::GetEventBus()->ClearEvents();
    vandu_test::recordMessages();
    iges_set_callback_function(interruptNow);
    Scanned s(mixedFile());
    EXPECT_EQ(s.check(), 0);
    // An ordinary check reports at least the line-end length, so an empty record shows that the
    // interrupt was honoured before the file was examined.
    EXPECT_TRUE(vandu_test::recordedMessages().empty());
    EXPECT_EQ(KIVOEventBus::GetEventBus()->SentCount(), 0);
    // The callback is global; left in place, it would stop the scans of later tests.
    iges_set_callback_function(nullptr);
}

TEST(ScanFile, AbortArrivesAsTheFrameworksException) {
    Scanned s(mixedFile());
    Gk_ErrMgr::requestAbort();
    EXPECT_THROW(s.check(), KIVOAbortException);
    // The request stays set until it is cleared. The check that follows uses the same scanner and
    // succeeds, so an abort leaves it fit for another run.
    Gk_ErrMgr::clearAbort();
    EXPECT_EQ(s.check(), 1);
}

TEST(ScanFile, BinaryAndCompressedResultsAreReturned) {
    std::vector<std::string> lines = mixedFile().lines();
    lines[0][72] = 'B';
    Scanned binary(IgesComposer::join(lines));
    EXPECT_EQ(binary.check(), 6);
    lines[0][72] = 'C';
    Scanned compressed(IgesComposer::join(lines));
    EXPECT_EQ(compressed.check(), 7);
}

TEST(ScanLookups, EntityTypeByDirectoryEntry) {
    Scanned s(mixedFile());
    ASSERT_EQ(s.check(), 1);
    EXPECT_EQ(get_entity_id(1, *s.scan), 126);
    EXPECT_EQ(get_entity_id(2, *s.scan), 126);  // an even number: the entity just before
    EXPECT_EQ(get_entity_id(3, *s.scan), 110);
    EXPECT_EQ(get_entity_id(18, *s.scan), 110);
    // The entries end at 18. Numbers past the end, zero and negative ones give 0, which is also
    // the type of a null entity such as entry 5, so 0 alone does not prove that an entry is
    // absent.
    EXPECT_EQ(get_entity_id(19, *s.scan), 0);
    EXPECT_EQ(get_entity_id(0, *s.scan), 0);
    EXPECT_EQ(get_entity_id(-5, *s.scan), 0);
    ASSERT_NE(s.scan->entity_record(3), nullptr);
    EXPECT_EQ(s.scan->entity_record(3)->read, 0);
    // Entries 3 and 4 are the two lines of one entity and share a record, so a flag set through
    // one number is seen through the other.
    s.scan->entity_record(3)->read = 1;
    EXPECT_EQ(s.scan->entity_record(4)->read, 1);
    s.scan->free_entity_table();
    EXPECT_EQ(get_entity_id(3, *s.scan), 0);
}

// A file of one curve with a level, colour, form, label and subscript,
// its lines ended by CR LF.
IgesComposer oneLabelledCurve() {
    IgesComposer c;
    ComposedEntity e;
    e.type = 126;
    e.params = "1,1,1,0,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.,0.,0.,1.";
    // Level, colour, form and subscript are given so that the field tests have something to find;
    // the negative colour also tests the sign.
    e.level = 17;
    e.color = -3;
    e.form = 2;
    e.label = "CURVE";
    e.subscript = 4;
    c.addEntity(e);
    return c;
}

// The first Directory Entry pair of a scanned file with CR LF ends, as the
// file holds it (what there is of it).
std::string firstEntryPair(const Scanned& s) {
    int64_t available = 0;
    // bytes_at reports in available how many of the 164 bytes it can give, which is two lines of
    // 80 columns with CR LF. The string takes a copy of that many, and a null result becomes an
    // empty string.
    const char* bytes = s.scan->bytes_at(s.scan->line_offset(iges_scan::DirectorySection, 1), 2 * 82, available);
    return bytes ? std::string(bytes, static_cast<size_t>(available)) : std::string();
}

TEST(ScanLookups, DirectoryEntryFields) {
    Scanned s(oneLabelledCurve().build("\r\n"));
    ASSERT_EQ(s.check(), 1);
    const std::string pair = firstEntryPair(s);
    ASSERT_EQ(pair.size(), 164u);
    const char* lines = pair.data();
    struct Case {
        int n;
        const char* field;
    };
    // Ten fields stand on each line, eight columns wide. Fields 10 and 20 have seven because
    // column 73 holds the section letter. Field 11 starts the second line at offset 82, so field
    // 13 begins at 82 + 16 = 98. Blanks in front are kept in the text.
    const Case cases[] = {{1, "     126"}, {5, "      17"}, {9, "00000000"}, {10, "      1"}, {11, "     126"},
                          {13, "      -3"}, {14, "       2"}, {15, "       2"}, {18, "   CURVE"}, {19, "       4"},
                          {20, "      2"}};
    for (const Case& k : cases) {
        // Eight columns and the closing NUL.
        char field[9];
        get_DE_parameter(k.n, lines, field, *s.scan);
        EXPECT_STREQ(field, k.field) << k.n;
    }
}

// The fields read as numbers in place, as the text of each field would
// read: a field with a NUL ends there, a blank one and a number outside 1 to
// 20 give 0.
TEST(ScanLookups, DirectoryEntryNumbers) {
    Scanned s(oneLabelledCurve().build("\r\n"));
    ASSERT_EQ(s.check(), 1);
    std::string lines = firstEntryPair(s);
    ASSERT_EQ(lines.size(), 164u);
    for (int n = 1; n <= 20; ++n) {
        char field[9];
        get_DE_parameter(n, lines.data(), field, *s.scan);
        // Both ways of reading must agree for the whole range, including fields that hold letters,
        // such as the label in field 18.
        EXPECT_EQ(get_DE_number(n, lines.data(), *s.scan), iges_atoi(field, field + std::strlen(field))) << n;
    }
    EXPECT_EQ(get_DE_number(1, lines.data(), *s.scan), 126);
    EXPECT_EQ(get_DE_number(13, lines.data(), *s.scan), -3);
    EXPECT_EQ(get_DE_number(19, lines.data(), *s.scan), 4);
    EXPECT_EQ(get_DE_number(20, lines.data(), *s.scan), 2);
    EXPECT_EQ(get_DE_number(0, lines.data(), *s.scan), 0);
    EXPECT_EQ(get_DE_number(21, lines.data(), *s.scan), 0);
    EXPECT_EQ(get_DE_number(1, nullptr, *s.scan), 0);
    // Field 5 (columns 33 to 40, "      17") cut by a NUL before its 7, and
    // made blank.
    lines[39] = '\0';
    // Field 5 lies at indices 32 to 39. With the 7 at index 39 gone, six blanks and a 1 remain.
    EXPECT_EQ(get_DE_number(5, lines.data(), *s.scan), 1);
    lines.replace(32, 8, 8, ' ');
    EXPECT_EQ(get_DE_number(5, lines.data(), *s.scan), 0);
}

TEST(ScanLookups, SubfigureDefinitionOfAnInstance) {
    IgesComposer c;
    // add returns the Directory Entry number, and later records refer to earlier ones by it. So
    // the line comes first, then the definition that contains it, then the instance whose first
    // parameter names the definition.
    int line = c.add(110, "0.,0.,0.,1.,0.,0.", 0, "00010000");
    int definition = c.add(308, "0," + vandu_test::hollerith("PART") + ",1," + std::to_string(line), 0, "00010000");
    int instance = c.add(408, std::to_string(definition) + ",1.,2.,0.,1.");
    Scanned s(c);
    ASSERT_EQ(s.check(), 1);
    EXPECT_EQ(get_subfigDefId_for_SubfigInstId(instance, *s.scan), definition);
    // An entity that is no instance and a number beyond the file both give 0, which is no valid
    // entry number.
    EXPECT_EQ(get_subfigDefId_for_SubfigInstId(definition, *s.scan), 0);
    EXPECT_EQ(get_subfigDefId_for_SubfigInstId(99, *s.scan), 0);
}

TEST(ScanLookups, CopiousDataForms) {
    for (short form = 0; form < 70; ++form) {
        // The two groups are the forms 20, 21 and 31 to 38, and the form 40. They do not overlap,
        // and the remaining forms up to 69 belong to neither.
        bool centre = form == 20 || form == 21 || (form >= 31 && form <= 38);
        EXPECT_EQ(isCentreLineOrSectionCopious(form), centre) << form;
        EXPECT_EQ(isWitnessLineCopious(form), form == 40) << form;
    }
}

TEST(ScanSummary, PrintedThroughTheMessageTable) {
    vandu_test::recordMessages();
    iges_options::ir_unsupported_entcount = 0;
    Scanned s(mixedFile());
    ASSERT_EQ(s.check(), 1);
    // Taken after the scan, so that the difference below measures the printing alone. It grows by
    // unsupported types, not by entities.
    int before = iges_options::ir_unsupported_entcount;
    vandu_test::clearMessages();
    print_scan_info(s.summary);
    EXPECT_EQ(iges_options::ir_unsupported_entcount, before + 2);  // types 0 and 416
    std::vector<std::string> lines = vandu_test::messageTexts(895);
    // One heading and seven types.
    ASSERT_EQ(lines.size(), 8u);
    std::string row = "0    Unknown IGES Entity" + std::string(11, ' ') + "1    Not Supported    1" + std::string(9, ' ') +
                      "0" + std::string(7, ' ') + "0";
    // The row has 76 characters and is filled with blanks to 80.
    EXPECT_EQ(lines[1], row + std::string(80 - row.size(), ' '));
    EXPECT_EQ(lines[0].rfind("\nEntity No.    Entity Type        Count    Support    Roots    Hidden    Mask-Ex\n", 0),
              0u);
    EXPECT_EQ(vandu_test::messageCount(921), 1);

    vandu_test::TempDir dir;
    std::string path = dir.file("summary.txt");
    FILE* f = std::fopen(path.c_str(), "w");
    print_scan_info(s.summary, f);
    print_scan_info(iges_scan_infoHandle(), f);  // nothing for an empty list
    std::fclose(f);
    // Read after fclose, so that buffered output has reached the file. This form of the table
    // leaves out the roots, hidden and masked columns.
    std::string text = vandu_test::readFile(path);
    EXPECT_EQ(text.rfind("Entity No." + std::string(12, ' ') + "Entity Type" + std::string(20, ' ') + "Count" +
                             std::string(6, ' ') + "Support\n\n",
                         0),
              0u);
    EXPECT_NE(text.find("    110" + std::string(10, ' ') + "Line" + std::string(26, ' ') + std::string(10, ' ') + "3" +
                        std::string(6, ' ') + "    Supported\n"),
              std::string::npos);
    // No expectation follows: with a null stream the call just has to return.
    print_scan_info(s.summary, nullptr);
}

TEST(ScanSummary, DefaultElementAndLongListRelease) {
    iges_scan_info empty;
    EXPECT_EQ(empty.type, -1);
    EXPECT_EQ(empty.count, -1);
    EXPECT_STREQ(empty.name, "");
    // A long list is released element by element, without deep recursion.
    iges_scan_infoHandle head;
    // Each new element takes the old head as its successor, so the list runs from the highest type
    // down. Releasing it by nested destructors would need up to 200000 calls on the stack.
    for (int i = 0; i < 200000; ++i) head = iges_scan_infoHandle(new iges_scan_info(1000 + i, 1, 0, 0, 0, head));
    iges_scan_infoHandle second = head->next_info();
    free_scan_list(head);
    EXPECT_FALSE(head);
    // The handle to the second element was taken before the release and must keep that element
    // alive, while the caller's head is emptied.
    EXPECT_EQ(second->type, 1000 + 199998);
    second = iges_scan_infoHandle();
}

TEST(Statistics, CountersByStage) {
    // The argument is a stage: 0 before the read, 1 after it, 2 for converted entities. The test
    // expects these counters to start at zero.
    stats.incrementTrimSurfCount(1);
    stats.incrementTrimSurfCount(1);
    stats.incrementHiddenEntCount(0);
    stats.incrementHiddenEntCount(7);  // no such stage
    stats.setTotalEntCount(12);
    stats.setConvEntCount(9);
    int total, trimmed, solids, surfaces, curves, points, hidden, masked, nongeom;
    stats.getStatisticsAfterRead(total, trimmed, solids, surfaces, curves, points, hidden, masked, nongeom);
    EXPECT_EQ(trimmed, 2);
    // The 12 set above belongs to stage 0, so the total after the read is still 0.
    EXPECT_EQ(total, 0);
    stats.getStatisticsBeforeRead(total, trimmed, solids, surfaces, curves, points, hidden, masked, nongeom);
    EXPECT_EQ(total, 12);
    // The call with stage 7 was ignored, so one hidden entity remains.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(stats.getTotalEntCount(2), 9);
}

}  // namespace
