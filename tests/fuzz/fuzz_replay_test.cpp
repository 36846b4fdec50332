// Every input that ever made a fuzz target fail, replayed through the very
// steps of both targets (scan and header; read, write and scan again) under
// the sanitizers of the test build; and the resets around each input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_inputs.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_events.h"
#include "support/host_run.h"
#include "support/test_env.h"
#include "vandu/iges_api.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_io/iges_options.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_representation/iges_system.h"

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

TEST_P(FuzzReplay, BothTargetsTakeTheInput) {
    const std::string bytes = vandu_test::readFile(inputFolder() + "/" + GetParam());
    ASSERT_FALSE(bytes.empty()) << GetParam();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    vandu_fuzz::scanInput(data, bytes.size());
    vandu_fuzz::readInput(data, bytes.size());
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

}  // namespace
