// The external reference 416: the referenced file's roots read by name
// beside the current file, references to the file itself, cycles of files and
// chains too deep cut, the outer read's state kept, and the writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dat_ent/externalref_files.h"
#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/test_env.h"
#include "support/written_file.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_externalref_416.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_system.h"

using vandu_test::hollerith;
using vandu_test::IgesComposer;
using vandu_test::kExternalRefLine;
using vandu_test::linesFile;
using vandu_test::referringFile;
using vandu_test::TempDir;

namespace {

// A file opened and scanned with its path given to the scanner, as a read
// by path leaves it.
struct OpenFile {
    // Expects check_and_scan_file to return 1 and drops the summary and root count. An EXPECT is
    // used because a fatal gtest assertion returns from its function, which a constructor does not
    // allow.
    explicit OpenFile(const std::string& path) : file(std::fopen(path.c_str(), "rb")), scan(new iges_scan(file)) {
        iges_scan_infoHandle summary;
        int roots = 0;
        IGES_FILE_INFO info{};
        EXPECT_EQ(scan->check_and_scan_file(summary, roots, &info), 1);
        // A reference looks at this path when it is built, not during the scan, so a test can
        // still put another name here before calling reference().
        scan->set_filename(path.c_str());
    }
    // The scan was built on the FILE, so its handle is let go before the FILE is closed. The tests
    // declare the handles they take from the scan after the OpenFile, so those are gone by then.
    ~OpenFile() {
        scan = iges_scanHandle();
        if (file) std::fclose(file);
    }
    // Builds the entity whose directory entry starts at line DE, or hands out the one already
    // built. The handle is null when the factory refuses the entry or it is of another type.
    iges_externalref_416Handle reference(int DE) {
        return kivoHandleCast<iges_externalref_416>(get_new_iges_entity(DE, *scan));
    }
    // Declared before scan because members are initialized in declaration order and the scan's
    // initializer uses file.
    FILE* file;
    iges_scanHandle scan;
};

// A null text gives false, and so does a text shorter than head, since compare() clamps the length
// and then finds the two unequal.
bool startsWith(const char* text, const std::string& head) {
    return text && std::string(text).compare(0, head.size(), head) == 0;
}

bool sinkHas(const std::string& piece) {
    for (const std::string& line : IGES_System::Instance.getSink().lines())
        if (line.find(piece) != std::string::npos) return true;
    return false;
}

TEST(ExternalReference416, SelfReferenceTest) {
    struct Case {
        const char* name;
        const char* current;
        bool self;
    };
    const Case cases[] = {
        {"asm.igs", "/data/asm.igs", true},
        {"/data/asm.igs", "/data/asm.igs", true},
        {"asm.igs", "C:\\data\\asm.igs", true},
        {"asm.igs", "asm.igs", true},
        {"part.igs", "/data/asm.igs", false},
        {"other/asm.igs", "/data/asm.igs", false},  // the name's own folder is not looked at
        {"asm.igs", "asmx.igs", false},
        {nullptr, "/data/asm.igs", true},
        {"asm.igs", nullptr, true},
    };
    // The null names are replaced in the message because streaming a null char pointer is
    // undefined.
    for (const Case& c : cases)
        EXPECT_EQ(isSelfReferenced(c.name, c.current), c.self) << (c.name ? c.name : "null") << " in "
                                                               << (c.current ? c.current : "null");
}

TEST(ExternalReference416, ReadsTheRootsOfTheFileByItsName) {
    TempDir dir;
    ASSERT_TRUE(vandu_test::writeFile(dir.file("b.igs"), linesFile(3)));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile({dir.file("b.igs")})));
    OpenFile a(dir.file("a.igs"));
    iges_externalref_416Handle ref = a.reference(1);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->checkValidity());
    EXPECT_EQ(std::string(ref->name.c_str()), dir.file("b.igs"));
    ASSERT_EQ(ref->entities.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ref->entities[i]);
        EXPECT_EQ(ref->entities[i]->entity_id(), 110);
        // A directory entry takes two lines, so the three lines of b.igs stand at 1, 3 and 5,
        // numbered in their own file and not in a.igs.
        EXPECT_EQ(ref->entities[i]->DE_line(), 2 * i + 1);  // the reader's root order
    }
    EXPECT_FALSE(ref->get_xform());
    EXPECT_FALSE(ref->get_colorEnt());
    // The record is marked as read once the reference has been built.
    EXPECT_EQ(a.scan->entity_record(1)->read, 1);
    // Handed out again as the same object: the file is read once per read.
    EXPECT_EQ(a.reference(1).get(), ref.get());
}

TEST(ExternalReference416, ARelativeNameIsTakenBesideTheCurrentFile) {
    vandu_test::recordMessages();
    TempDir dir;
    ASSERT_TRUE(vandu_test::writeFile(dir.file("b.igs"), linesFile(2)));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile({"b.igs"})));
    OpenFile a(dir.file("a.igs"));
    iges_externalref_416Handle ref = a.reference(1);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->checkValidity());
    EXPECT_EQ(std::string(ref->name.c_str()), "b.igs");
    EXPECT_EQ(ref->entities.Count(), 2);
    // Looked for beside the current file only, not in the working folder
    // first.
    EXPECT_EQ(vandu_test::messageCount(820), 0);
    // The one reading is b.igs. OpenFile scans a.igs directly, which records no message 875,
    // whereas api_iges_read records one for the outer file too.
    EXPECT_EQ(vandu_test::messageCount(875), 1);
}

// A current name without a folder is a file of the working folder: the name
// is looked for there, so not found beside the real file.
TEST(ExternalReference416, ACurrentNameWithoutAFolderIsInTheWorkingFolder) {
    TempDir dir;
    ASSERT_TRUE(vandu_test::writeFile(dir.file("b.igs"), linesFile(2)));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile({"b.igs"})));
    OpenFile a(dir.file("a.igs"));
    // Replaces the full path the constructor gave, so the folder of a.igs is no longer known. The
    // test relies on the working folder holding no b.igs.
    a.scan->set_filename("a.igs");
    iges_externalref_416Handle ref = a.reference(1);
    ASSERT_TRUE(ref);
    // A file that is not found still leaves an entity, which is invalid and has no members but
    // keeps the name as written.
    EXPECT_FALSE(ref->checkValidity());
    EXPECT_EQ(std::string(ref->name.c_str()), "b.igs");
    EXPECT_EQ(ref->entities.Count(), 0);
}

// Both spellings, the bare name and the full path, are caught by comparing names. The entity is
// still made and its record marked as read, but its name stays empty, unlike that of a file that
// was not found.
TEST(ExternalReference416, AReferenceToItselfIsRefused) {
    vandu_test::recordMessages();
    TempDir dir;
    for (const std::string& name : {std::string("a.igs"), dir.file("a.igs")}) {
        ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile({name})));
        // Messages are cleared on each pass so that the count at the end covers one spelling.
        vandu_test::clearMessages();
        OpenFile a(dir.file("a.igs"));
        iges_externalref_416Handle ref = a.reference(1);
        ASSERT_TRUE(ref);
        EXPECT_FALSE(ref->checkValidity());
        EXPECT_TRUE(ref->name.isEmpty());
        EXPECT_EQ(ref->entities.Count(), 0);
        EXPECT_EQ(a.scan->entity_record(1)->read, 1);
        EXPECT_EQ(vandu_test::messageCount(875), 0);  // nothing read
    }
}

// The text "./a.igs" equals neither the current path nor its last component, so the comparison of
// names lets it through. It is the check for files in progress that stops it, and that one leaves
// a line on the sink.
TEST(ExternalReference416, TheFileItselfNamedAnotherWayIsCut) {
    vandu_test::recordMessages();
    TempDir dir;
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile({"./a.igs"})));
    OpenFile a(dir.file("a.igs"));
    iges_externalref_416Handle ref = a.reference(1);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->checkValidity());
    EXPECT_EQ(ref->entities.Count(), 0);
    EXPECT_TRUE(sinkHas("being read already"));
    EXPECT_EQ(vandu_test::messageCount(875), 0);  // not read again
}

TEST(ExternalReference416, UnreadableParametersAndOtherForms) {
    TempDir dir;
    IgesComposer c;
    // "0H" is a Hollerith string of length zero. The last argument of add() is the form, and add()
    // returns the directory line that the lookups below use.
    const int empty = c.add(416, "0H", 1);
    const int notAString = c.add(416, "12", 1);
    const int wrongForm = c.add(416, hollerith("b.igs"), 0);
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), c.build()));
    OpenFile a(dir.file("a.igs"));
    // Form 0 gives no entity at all, here through the general factory and at the end of the test
    // through the 416's own function. A bad parameter in form 1 gives an invalid entity instead.
    EXPECT_FALSE(get_new_iges_entity(wrongForm, *a.scan));
    iges_externalref_416Handle none = a.reference(empty);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->checkValidity());
    EXPECT_EQ(none->entities.Count(), 0);
    // A parameter that is no string is looked for as the file "Unknown".
    iges_externalref_416Handle unknown = a.reference(notAString);
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->checkValidity());
    EXPECT_EQ(std::string(unknown->name.c_str()), "Unknown");
    EXPECT_FALSE(new_iges_externalref_416(wrongForm, *a.scan));
}

TEST(ExternalReference416, ACycleOfFilesIsCut) {
    vandu_test::recordMessages();
    TempDir dir;
    // Neither file names itself, so the cycle shows up only on the second level, when b.igs leads
    // back to a file whose read has not ended.
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile({"b.igs"}, "Alpha")));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("b.igs"), referringFile({"./a.igs"}, "Beta")));
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    ASSERT_EQ(api_iges_read(dir.file("a.igs").c_str(), 1, count, roots), 1);
    ASSERT_EQ(count, 1);
    // a's instance -> a's definition: its line and b's root instance, whose
    // definition holds b's line only: the reference back to a was cut.
    ASSERT_EQ(roots.Count(), 1);
    auto instance = kivoHandleCast<iges_subfiginst_408>(roots[0]);
    ASSERT_TRUE(instance);
    ASSERT_TRUE(instance->definition);
    const auto& members = instance->definition->members;
    // The roots taken through a reference come before the definition's own line, so members[0] is
    // b's instance and members[1] is a's line.
    ASSERT_EQ(members.Count(), 2);
    auto inner = kivoHandleCast<iges_subfiginst_408>(members[0]);
    ASSERT_TRUE(inner);
    ASSERT_TRUE(inner->definition);
    ASSERT_EQ(inner->definition->members.Count(), 1);
    EXPECT_EQ(inner->definition->members[0]->entity_id(), 110);
    EXPECT_TRUE(sinkHas("being read already"));
    // a was read once, b once.
    EXPECT_EQ(vandu_test::messageCount(875), 2);
}

TEST(ExternalReference416, AChainTooDeepIsCut) {
    vandu_test::recordMessages();
    TempDir dir;
    // Three files more than the limit, so the chain is cut by the limit and not by its end. With a
    // limit of N, f0 to f(N-1) are read and the reference to fN is refused; the last file names
    // one that was not written, but the read does not get that far.
    const int files = iges_externalref_416::MaxFileNesting + 3;
    for (int i = 0; i < files; ++i)
        ASSERT_TRUE(vandu_test::writeFile(dir.file("f" + std::to_string(i) + ".igs"),
                                          referringFile({"f" + std::to_string(i + 1) + ".igs"})));
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    ASSERT_EQ(api_iges_read(dir.file("f0.igs").c_str(), 1, count, roots), 1);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(sinkHas("references nest too deep"));
    // f0 and the files nested in it, never more.
    int read = 0;
    for (const std::string& text : vandu_test::messageTexts(875))
        if (text.find(".igs") != std::string::npos) ++read;
    // The outer file counts towards the limit, so f0 is one of the MaxFileNesting files.
    EXPECT_EQ(read, iges_externalref_416::MaxFileNesting);
    // Each level holds the next one down to the last file read.
    ASSERT_EQ(roots.Count(), 1);
    iges_entityHandle level = roots[0];
    int depth = 0;
    while (auto instance = kivoHandleCast<iges_subfiginst_408>(level)) {
        ++depth;
        ASSERT_TRUE(instance->definition);
        // Two members mean a nested root followed by the file's own line. The last file read has
        // its reference cut and holds one member, which gives a null handle and ends the loop.
        level = instance->definition->members.Count() == 2 ? instance->definition->members[0] : iges_entityHandle();
    }
    EXPECT_EQ(depth, iges_externalref_416::MaxFileNesting);
}

// The nested file has its own start text and is in inches, so a read that did not put the shared
// static values back would show here.
TEST(ExternalReference416, TheOuterReadKeepsItsState) {
    TempDir dir;
    IgesComposer b;
    b.setStart("Beta start");
    b.setGlobalParam(14, "1");  // inches
    b.setGlobalParam(15, hollerith("IN"));
    b.add(110, kExternalRefLine);
    ASSERT_TRUE(vandu_test::writeFile(dir.file("b.igs"), b.build()));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile({"b.igs"}, "Alpha start")));
    OpenFile a(dir.file("a.igs"));
    ASSERT_TRUE(startsWith(iges_options::ir_start_section_str, "Alpha start"));
    // Set by hand after a.igs was scanned, so that the scan cannot overwrite them and the nested
    // read is all that happens before they are compared.
    IGES_Def::tolerance = 0.5;
    IGES_Def::geomtolerance = 0.25;
    IGES_Def::sending_system_id = 7;
    iges_options::ir_unit_id = 2;
    iges_options::ir_copious_to_many = 1;  // as during the free-curve pass
    iges_options::ir_total_entcount = 4;

    iges_externalref_416Handle ref = a.reference(1);
    ASSERT_TRUE(ref);
    // Shows that b.igs really was read; otherwise the unchanged values below would prove nothing.
    ASSERT_TRUE(ref->checkValidity());
    EXPECT_TRUE(startsWith(iges_options::ir_start_section_str, "Alpha start"));
    EXPECT_EQ(IGES_Def::tolerance, 0.5);
    EXPECT_EQ(IGES_Def::geomtolerance, 0.25);
    EXPECT_EQ(IGES_Def::sending_system_id, 7);
    EXPECT_EQ(iges_options::ir_unit_id, 2);
    EXPECT_EQ(iges_options::ir_copious_to_many, 1);
    EXPECT_EQ(iges_options::ir_total_entcount, 4);
}

int alwaysInterrupt() { return 1; }

// The interrupt is raised before the reference is built. The nested read must give up, leaving the
// reference invalid, and must not clear the interrupt, which the outer translation still has to
// see.
TEST(ExternalReference416, AnInterruptStopsTheNestedReadAndStays) {
    TempDir dir;
    ASSERT_TRUE(vandu_test::writeFile(dir.file("b.igs"), linesFile(2)));
    ASSERT_TRUE(vandu_test::writeFile(dir.file("a.igs"), referringFile({"b.igs"})));
    OpenFile a(dir.file("a.igs"));
    iges_interrupt_scope outer;  // the outer translation in progress
    iges_set_callback_function(alwaysInterrupt);
    // This call asks the callback and the answer is remembered: it is still 1 at the end of the
    // test, although the callback has been removed by then.
    ASSERT_EQ(has_iges_toolkit_interrupted(), 1);
    iges_set_callback_function(nullptr);
    iges_externalref_416Handle ref = a.reference(1);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->checkValidity());
    EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
    // The interrupt outlives the callback, so it is cleared here rather than left set for what
    // runs next.
    iges_clear_interrupt();
}

TEST(ExternalReference416, WritesTheNameAsOneHollerithString) {
    iges_externalref_416Handle ref(new iges_externalref_416("b.igs"));
    KIVODynamicArray<iges_entityHandle> roots;
    roots.Add(ref);
    const std::string bytes = vandu_test::writtenFile(roots);
    ASSERT_FALSE(bytes.empty());
    // The 5 before the H is the length of "b.igs", and the semicolon ends the record.
    EXPECT_NE(bytes.find("416,5Hb.igs;"), std::string::npos);
    iges_externalref_416Handle invalid(new iges_externalref_416(""));
    EXPECT_FALSE(invalid->checkValidity());
    // An invalid reference is refused by the writer with 0. The two stdout arguments just fill the
    // places of the output files.
    EXPECT_EQ(invalid->write_to_iges_file(stdout, stdout), 0);
}

TEST(ExternalReference416, LongNamesAndNamesWithDelimitersReadBack) {
    // The first name has 154 characters and cannot fit on one 80-column line, so the string must
    // continue over lines. The second has the comma and semicolon that normally end a parameter or
    // record, so it must be read by its count. The third, of 138 characters, combines both.
    const std::string names[] = {
        std::string(150, 'n') + ".igs",
        "parts/a,b;c.igs",
        std::string(60, 'x') + ",;,;" + std::string(70, 'y') + ".igs",
    };
    for (const std::string& name : names) {
        iges_externalref_416Handle ref(new iges_externalref_416(name.c_str()));
        KIVODynamicArray<iges_entityHandle> roots;
        roots.Add(ref);
        const std::string bytes = vandu_test::writtenFile(roots);
        ASSERT_FALSE(bytes.empty()) << name;
        TempDir dir;
        ASSERT_TRUE(vandu_test::writeFile(dir.file("w.igs"), bytes));
        OpenFile w(dir.file("w.igs"));
        // Every line keeps its 80 columns.
        size_t at = 0, lines = 0;
        // at is the start of the next line. Each line must end in a newline, the last included,
        // and a carriage return before it is not counted in the 80 columns.
        while (at < bytes.size()) {
            size_t end = bytes.find('\n', at);
            ASSERT_NE(end, std::string::npos);
            std::string line = bytes.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            EXPECT_EQ(line.size(), 80u) << name;
            at = end + 1;
            ++lines;
        }
        // Keeps the width check from passing on a file with hardly any lines.
        EXPECT_GT(lines, 4u);
        // After the write, the entity's DE_line() gives its place in the written file, which is
        // where the scan of that file finds it again.
        iges_externalref_416Handle back = w.reference(ref->DE_line());
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(std::string(back->name.c_str()), name);  // not found, but read whole
    }
}

}  // namespace
