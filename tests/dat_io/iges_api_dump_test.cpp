// The entity dump: the names of the dump files, the roots picked by one DE
// number or a range, what the new file keeps of the input, and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/iges_composer.h"
#include "support/mesg_recorder.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_dump.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_write.h"

using vandu_test::hollerith;
using vandu_test::IgesComposer;
using vandu_test::pointerList;
using vandu_test::TempDir;

namespace {

bool exists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Three free lines (DE 1, 3, 5) and a composite (DE 9) of a fourth line
// (DE 7), which is no root.
std::string modelFile() {
    // The composer numbers entities 1, 3, 5 and so on in the order they are added, so the tests'
    // DE numbers depend on this order.
    IgesComposer c;
    c.setStart("Model of three lines and a composite");
    c.add(110, "0.,0.,0.,1.,0.,0.");
    c.add(110, "0.,1.,0.,1.,1.,0.");
    c.add(110, "0.,2.,0.,1.,2.,0.");
    // The status marks this line as physically dependent, which keeps it out of the roots; it
    // reaches a dump only inside its composite.
    const int member = c.add(110, "0.,3.,0.,1.,3.,0.", 0, "00010000");
    c.add(102, pointerList({member}));
    return c.build();
}

std::vector<int> rootDEs(const std::string& path) {
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    std::vector<int> des;
    // A failed read gives an empty list, which the caller's comparison with the expected roots
    // turns into a failure.
    if (api_iges_read(path.c_str(), 1, count, roots) != 1) return des;
    for (const iges_entityHandle& r : roots)
        if (r) des.push_back(r->DE_line());
    return des;
}

// The last four characters go whatever they are, provided the name is longer than four, and `_DE`,
// the number and `.igs` are added. So `model.iges` loses `iges` and keeps its dot. A null name
// counts as an empty one.
TEST(EntityDump, FileNames) {
    struct Case {
        std::string input;
        int DE;
        std::string output;
    };
    const std::string longBase(300, 'p');
    const Case cases[] = {
        {"C:\\parts\\bracket.igs", 23, "C:\\parts\\bracket_DE23.igs"},
        {"model.iges", 5, "model._DE5.igs"},
        {"/data/a.igs", 1, "/data/a_DE1.igs"},
        {"a.igs", 7, "a_DE7.igs"},
        {".igs", 3, ".igs_DE3.igs"},  // four characters or fewer: all kept
        {"ab", 3, "ab_DE3.igs"},
        {"", 3, "_DE3.igs"},
        {longBase + ".igs", 123456789, longBase + "_DE123456789.igs"},
    };
    for (const Case& c : cases) EXPECT_EQ(iges_dump_file_name(c.input.c_str(), c.DE), c.output) << c.input;
    EXPECT_EQ(iges_dump_file_name(nullptr, 1), "_DE1.igs");
}

TEST(EntityDump, RefusedArguments) {
    EXPECT_EQ(api_iges_dump(nullptr, 1, 0), 0);
    TempDir dir;
    ASSERT_TRUE(vandu_test::writeFile(dir.file("m.igs"), modelFile()));
    // The first DE must be at least 1, even when the last one is a good number; the 0 returned
    // stands for refused arguments.
    EXPECT_EQ(api_iges_dump(dir.file("m.igs").c_str(), 0, 5), 0);
    EXPECT_EQ(api_iges_dump(dir.file("m.igs").c_str(), -3, 0), 0);
    EXPECT_FALSE(exists(dir.file("m_DE0.igs")));
}

TEST(EntityDump, OneFilePerRootThatReadsBack) {
    TempDir dir;
    const std::string input = dir.file("model.igs");
    ASSERT_TRUE(vandu_test::writeFile(input, modelFile()));
    const std::vector<int> roots = rootDEs(input);
    // Seven is missing because it belongs to the composite at 9. This is an ASSERT since the loop
    // below runs over these numbers.
    ASSERT_EQ(roots, (std::vector<int>{1, 3, 5, 9}));
    for (int DE : roots) {
        ASSERT_EQ(api_iges_dump(input.c_str(), DE, 0), 1);
        const std::string output = dir.file("model_DE" + std::to_string(DE) + ".igs");
        ASSERT_TRUE(exists(output)) << output;
        KIVODynamicArray<iges_entityHandle> back;
        int count = 0;
        ASSERT_EQ(api_iges_read(output.c_str(), 1, count, back), 1) << output;
        ASSERT_EQ(count, 1);
        ASSERT_EQ(back.Count(), 1);
        EXPECT_EQ(back[0]->entity_id(), DE == 9 ? 102 : 110);
        // The input's Start text and header go with it.
        EXPECT_EQ(std::string(iges_options::ir_start_section_str).find("Model of three lines and a composite"), 0u);
    }
}

TEST(EntityDump, SingleAndRangeSelections) {
    TempDir dir;
    const std::string input = dir.file("model.igs");
    ASSERT_TRUE(vandu_test::writeFile(input, modelFile()));
    struct Case {
        int first, last;
        std::vector<int> types;  // of the roots in the dump file, in order
    };
    // A last DE that is not above the first means a single root. From 3 to 6 picks 3 and 5, and
    // from 1 to 99 picks the four roots, without the member line at 7 as a root of its own.
    const Case cases[] = {
        {3, 0, {110}},
        {3, 1, {110}},  // last below first: single
        {3, 3, {110}},
        {1, 99, {110, 110, 110, 102}},
        {3, 6, {110, 110}},
    };
    for (const Case& c : cases) {
        const std::string output = dir.file("model_DE" + std::to_string(c.first) + ".igs");
        // Four of the cases write to the same name, as only the first DE goes into it. A file left
        // by the case before could otherwise pass for this one's.
        std::remove(output.c_str());
        ASSERT_EQ(api_iges_dump(input.c_str(), c.first, c.last), 1);
        KIVODynamicArray<iges_entityHandle> back;
        int count = 0;
        ASSERT_EQ(api_iges_read(output.c_str(), 1, count, back), 1) << c.first << "-" << c.last;
        std::vector<int> types;
        for (const iges_entityHandle& r : back) types.push_back(r->entity_id());
        EXPECT_EQ(types, c.types) << c.first << "-" << c.last;
    }
}

// A result of 1 does not mean that a file was made: a DE that is no root, a range with no roots
// and an input that is missing all return 1 and leave no file.
TEST(EntityDump, NothingPickedWritesNothing) {
    TempDir dir;
    const std::string input = dir.file("model.igs");
    ASSERT_TRUE(vandu_test::writeFile(input, modelFile()));
    EXPECT_EQ(api_iges_dump(input.c_str(), 7, 0), 1);  // the composite's member
    EXPECT_FALSE(exists(dir.file("model_DE7.igs")));
    EXPECT_EQ(api_iges_dump(input.c_str(), 11, 20), 1);
    EXPECT_FALSE(exists(dir.file("model_DE11.igs")));
    EXPECT_EQ(api_iges_dump(dir.file("missing.igs").c_str(), 1, 0), 1);
    EXPECT_FALSE(exists(dir.file("missing_DE1.igs")));
}

TEST(EntityDump, AnOutputThatCannotBeMadeIsReported) {
    vandu_test::recordMessages();
    TempDir dir;
    // 255 characters are the most a file name may have; the dump name is longer.
    const std::string input = dir.file(std::string(251, 'm') + ".igs");
    ASSERT_TRUE(vandu_test::writeFile(input, modelFile()));
    // Messages from making the input are dropped, so that the one counted below comes from the
    // dump.
    vandu_test::clearMessages();
    // The return value is 1 here too, so the message is what tells the caller of the failure.
    EXPECT_EQ(api_iges_dump(input.c_str(), 1, 0), 1);
    const std::vector<std::string> refused = vandu_test::messageTexts(820);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("_DE1.igs"), std::string::npos);
    KIVODynamicArray<iges_entityHandle> none;
    // Starts at a value other than 0 to show that the call sets the count itself, even when it
    // fails.
    int written = 5;
    EXPECT_EQ(api_iges_dump_entity(dir.file("no/such/folder.igs").c_str(), none, written, 1), 0);
    EXPECT_EQ(written, 0);
}

TEST(EntityDump, TheCallersStartTextWins) {
    TempDir dir;
    const std::string input = dir.file("model.igs");
    ASSERT_TRUE(vandu_test::writeFile(input, modelFile()));
    // Has to come before the dump, which would otherwise take the Start text of the input, as the
    // tests above show.
    api_define_iges_start_section("Caller's own text");
    ASSERT_EQ(api_iges_dump(input.c_str(), 1, 0), 1);
    KIVODynamicArray<iges_entityHandle> back;
    int count = 0;
    ASSERT_EQ(api_iges_read(dir.file("model_DE1.igs").c_str(), 1, count, back), 1);
    EXPECT_EQ(std::string(iges_options::ir_start_section_str).find("Caller's own text"), 0u);
}

TEST(EntityDump, KeepsTheInputsStartTextOverItsReferences) {
    TempDir dir;
    IgesComposer b;
    b.setStart("Referenced file");
    b.add(110, "0.,0.,0.,1.,0.,0.");
    ASSERT_TRUE(vandu_test::writeFile(dir.file("b.igs"), b.build()));
    IgesComposer a;
    a.setStart("Assembly file");
    // Names b.igs as an external file. The definition holds this reference and the instance places
    // the definition, so reading a.igs also brings in a second file with a Start text of its own.
    const int ref = a.add(416, hollerith("b.igs"), 1);
    const int def = a.add(308, "0," + hollerith("A") + "," + pointerList({ref}), 0, "00000200");
    const int instance = a.add(408, std::to_string(def) + ",0.,0.,0.,1.");
    const std::string input = dir.file("a.igs");
    ASSERT_TRUE(vandu_test::writeFile(input, a.build()));
    // The Start text of the file read last must not replace that of the input, so the one in b.igs
    // must leave no trace at the head of the dump.
    ASSERT_EQ(api_iges_dump(input.c_str(), instance, 0), 1);
    const std::string output = dir.file("a_DE" + std::to_string(instance) + ".igs");
    const std::string bytes = vandu_test::readFile(output);
    ASSERT_FALSE(bytes.empty());
    // The Start section opens an IGES file, so its text is looked for at the very first byte of
    // the output.
    EXPECT_EQ(bytes.find("Assembly file"), 0u);
    // The referenced file's line went with the instance that holds it.
    KIVODynamicArray<iges_entityHandle> back;
    int count = 0;
    ASSERT_EQ(api_iges_read(output.c_str(), 1, count, back), 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(back[0]->entity_id(), 408);
}

}  // namespace
