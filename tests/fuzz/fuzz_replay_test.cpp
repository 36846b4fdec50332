// Every input that ever made a fuzz target fail, replayed through the very
// steps of every target (scan and header; read, write and scan again; a
// document's load and the walk of its bodies and assemblies; a conversion
// through the host's road) under the sanitizers of the test build; and the
// resets around each input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_document_walk.h"
#include "fuzz_inputs.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_options.h"
#include "kivo/host/kivo_conversion.h"
#include "support/host_run.h"
#include "support/iges_composer.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu/iges_interrupt.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

namespace fs = std::filesystem;

std::string inputFolder() { return vandu_test::fixtureDir() + "/fuzz"; }

std::vector<std::string> inputs() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(inputFolder(), ec))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, EveryTargetTakesTheInput) {
    const std::string bytes = vandu_test::readFile(inputFolder() + "/" + GetParam());
    ASSERT_FALSE(bytes.empty()) << GetParam();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    vandu_fuzz::scanInput(data, bytes.size());
    vandu_fuzz::readInput(data, bytes.size());
    vandu_fuzz::loadInput(data, bytes.size());
    vandu_fuzz::convertFuzzInput(data, bytes.size());
    EXPECT_EQ(iges_read_guard::depth(), 0);
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) { return vandu_test::testNameOf(info.param); }

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzReplay, ::testing::ValuesIn(inputs()), testName);

int stopAlways() { return 1; }

// Whatever an earlier input or caller left (an interrupt callback that stops
// everything, a mask of the type read, a sink line, counters) is put back
// before the input is read, and nothing of the input is left after it.
TEST(FuzzInputs, AnInputNeitherSeesNorLeavesProcessState) {
    const std::string bytes = vandu_test::readFile(vandu_test::corpusDir() + "/files/aocx__box.igs");
    ASSERT_FALSE(bytes.empty());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const int clean = vandu_fuzz::readInput(data, bytes.size());
    ASSERT_GT(clean, 0);

    iges_set_callback_function(stopAlways);
    int masked[] = {128};
    api_iges_mask_entities(1, masked);
    IGES_System::Instance.getSink() << "left over" << KIVOStreamFormatter::endl;
    iges_options::ir_total_entcount = 99;
    EXPECT_EQ(vandu_fuzz::readInput(data, bytes.size()), clean);
    EXPECT_EQ(vandu_fuzz::scanInput(data, bytes.size()), 1);

    EXPECT_EQ(iges_get_callback_function(), nullptr);
    int n = -1;
    int* values = nullptr;
    api_iges_get_mask_entities(n, values);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(IGES_System::Instance.getSink().lines().empty());
    EXPECT_TRUE(KIVOEventBus::GetEventBus()->EventsOfKind("EndReadEntitiesTaskEvent").empty());
    EXPECT_EQ(iges_options::ir_total_entcount, 0);
    EXPECT_EQ(iges_options::n_entities_processed, 0);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
    EXPECT_EQ(iges_read_guard::depth(), 0);
}

// The load's seeds give what the walk is for: a solid, the faces of bounded
// surfaces, an assembly of subfigure instances; and the load leaves nothing
// behind (the assembly maps emptied, the read guard closed), so a second load
// gives the same.
class FuzzLoadSeed : public ::testing::TestWithParam<const char*> {};

TEST_P(FuzzLoadSeed, TheDocumentHoldsBodiesAndLeavesNothing) {
    const std::string bytes = vandu_test::readFile(vandu_test::corpusDir() + "/files/" + GetParam());
    ASSERT_FALSE(bytes.empty()) << GetParam();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const int bodies = vandu_fuzz::loadInput(data, bytes.size());
    EXPECT_GT(bodies, 0);
    EXPECT_EQ(vandu_fuzz::loadInput(data, bytes.size()), bodies);
    EXPECT_EQ(IGES_DocumentTag::assemMap.Count(), 0);
    EXPECT_EQ(IGES_DocumentTag::aMap.Count(), 0);
    EXPECT_EQ(iges_read_guard::depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzLoadSeed,
                         ::testing::Values("oij__Cube_10x10.igs", "occt__bug24012_face.igs", "bench__f408x.igs"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return vandu_test::testNameOf(info.param);
                         });

// The load reads as on the host's road: the engine started as the plug-in's
// loader starts it, so the options are registered and the loops corrected.
TEST(FuzzLoad, StartsTheEngineAsThePlugInDoes) {
    bool corrected = true;
    IGES_OptionDoc::getLoopCorrection(corrected);
    EXPECT_FALSE(corrected);  // no option registered in a process of its own yet
    const std::string bytes = vandu_test::readFile(vandu_test::corpusDir() + "/files/oij__Cube_10x10.igs");
    EXPECT_GT(vandu_fuzz::loadInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    IGES_OptionDoc::getLoopCorrection(corrected);
    EXPECT_TRUE(corrected);
    EXPECT_NE(Gk_Option::fetch(KIVOOptionName::Vandu_LoopCorrection), nullptr);
}

// The walk reaches the elements of the bodies, those of a solid and those
// its assembly places alike.
TEST(FuzzDocumentWalk, ReachesTheElementsOfBodiesAndAssemblies) {
    for (const char* name : {"oij__Cube_10x10.igs", "bench__f408x.igs"}) {
        vandu_fuzz::resetProcessState();
        IGES_DocumentTag document(true, false);
        const std::string path = vandu_test::corpusDir() + "/files/" + name;
        ASSERT_EQ(document.DoLoad(KIVOFileHandle(path.c_str()), KIVODocument::FT_Native), KIVR_SUCCESS) << name;
        ASSERT_EQ(document.preProcess(), KIVR_SUCCESS) << name;
        EXPECT_GT(vandu_fuzz::walkDocument(document), document.GetNumberOfSolids()) << name;
    }
    EXPECT_EQ(iges_read_guard::depth(), 0);
}

// The files under a folder, its subfolders' included, by path below it.
std::vector<std::string> filesUnder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file()) names.push_back(fs::relative(e.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A solid and an assembly of the corpus go the whole conversion road to a
// save, twice alike; the file written and the writer's work files are gone
// after, so the temporary folder holds the input alone.
TEST(FuzzConvert, CorpusFilesAreSavedAndNothingIsLeft) {
    vandu_test::TempDir tmp;
    // The work folder is made under TMPDIR at the first input.
    ASSERT_EQ(setenv("TMPDIR", tmp.path().c_str(), 1), 0);
    for (const char* name : {"oij__Cube_10x10.igs", "bench__f408x.igs"}) {
        const std::string bytes = vandu_test::readFile(vandu_test::corpusDir() + "/files/" + name);
        ASSERT_FALSE(bytes.empty()) << name;
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        EXPECT_EQ(vandu_fuzz::convertInput(data, bytes.size()), KIVOConversion::Done) << name;
        EXPECT_EQ(vandu_fuzz::convertInput(data, bytes.size()), KIVOConversion::Done) << name;
        const std::vector<std::string> left = filesUnder(tmp.path());
        ASSERT_EQ(left.size(), 1u) << name << ": " << (left.empty() ? "" : left.back());
        EXPECT_EQ(fs::path(left[0]).filename(), "input.igs") << name;
    }
    EXPECT_EQ(iges_read_guard::depth(), 0);
    EXPECT_TRUE(KIVOEventBus::GetEventBus()->EventsOfKind("EndConversionTaskEvent").empty());
}

// Input that reads as nothing, or not as IGES at all, ends the reading road
// and writes nothing.
TEST(FuzzConvert, InputWithoutBodiesEndsBeforeTheWrite) {
    for (const std::string& bytes : {std::string(), std::string("not an IGES file\n")}) {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        EXPECT_EQ(vandu_fuzz::convertInput(data, bytes.size()), KIVOConversion::ReadEnded) << bytes;
    }
}

// Every option set takes a corpus solid and an assembly the whole road to a
// save, and leaves the writing flags it set as the next input expects them.
TEST(FuzzConvert, EveryOptionSetSavesTheCorpusFilesAndLeavesTheDefaults) {
    for (const char* name : {"oij__Cube_10x10.igs", "bench__f408x.igs"}) {
        const std::string bytes = vandu_test::readFile(vandu_test::corpusDir() + "/files/" + name);
        ASSERT_FALSE(bytes.empty()) << name;
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        for (int set = 0; set < vandu_fuzz::kConvertOptionSets; ++set) {
            EXPECT_EQ(vandu_fuzz::convertInput(data, bytes.size(), set), KIVOConversion::Done) << name << " " << set;
            bool attributes = true, copious = true;
            IGES_OptionDoc::getOptTransferAttribToIges(attributes);
            IGES_OptionDoc::getWriteWireAsCopious(copious);
            EXPECT_FALSE(attributes) << set;
            EXPECT_FALSE(copious) << set;
            EXPECT_EQ(iges_options::iw_Curve_as_NURBs, 0) << set;
        }
    }
    EXPECT_EQ(iges_read_guard::depth(), 0);
}

// A free point is read only when the option set asks for free points: the
// leading byte 5 chooses that set, and the rest of the input is the file;
// without such a byte the whole input is the file, with the defaults.
TEST(FuzzConvert, ALeadingByteChoosesTheOptionSet) {
    vandu_test::IgesComposer c;
    c.add(116, "1.,2.,3.");
    const std::string file = c.build();
    const auto convert = [](const std::string& bytes) {
        return vandu_fuzz::convertFuzzInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    };
    EXPECT_EQ(convert(file), KIVOConversion::ReadEnded);
    EXPECT_EQ(convert(std::string(1, '\x05') + file), KIVOConversion::Done);
    EXPECT_EQ(convert(std::string(1, '\x01') + file), KIVOConversion::ReadEnded);
    // A byte past the sets is part of the file, which then is no IGES.
    EXPECT_EQ(convert(std::string(1, static_cast<char>(vandu_fuzz::kConvertOptionSets)) + file),
              KIVOConversion::ReadEnded);
    EXPECT_EQ(convert(std::string(1, '\x05')), KIVOConversion::ReadEnded);
}

}  // namespace

namespace {

std::string marked(const std::string& bytes) {
    return std::string(1, static_cast<char>(vandu_fuzz::kReferencedFileMarker)) + bytes;
}

int convert(const std::string& bytes) {
    return vandu_fuzz::convertInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// An input behind the marker byte is the file that the file converted names
// twice: its bodies come through the references (a part converts, bytes that
// are no IGES file leave the assembly empty), and the steps of every target
// take it.
TEST(FuzzInputs, AMarkedInputIsTheFileThatTheFileReadNames) {
    const std::string part = vandu_test::readFile(vandu_test::corpusDir() + "/files/aocx__box.igs");
    ASSERT_FALSE(part.empty());
    EXPECT_EQ(convert(marked(part)), KIVOConversion::Done);
    EXPECT_EQ(convert(marked("not an IGES file")), KIVOConversion::ReadEnded);
    const std::string input = marked(part);
    const auto* data = reinterpret_cast<const uint8_t*>(input.data());
    EXPECT_EQ(vandu_fuzz::readInput(data, input.size()), 1);  // the instance of the assembly
    vandu_fuzz::loadInput(data, input.size());
    EXPECT_EQ(iges_read_guard::depth(), 0);
}

}  // namespace
