// The main function of every test binary: GoogleTest's, with a listener that
// puts the process-wide state back after each test, so that a binary run as
// one process (whole, filtered or shuffled) gives every test the state it
// would have in a process of its own.
//
// With VANDU_TEST_STATE_REPORT set, the listener also prints, for each
// test, the pieces of state it left changed (before putting them back).
#include <cstdlib>
#include <iostream>
#include <memory>

#include <gtest/gtest.h>

#include "support/process_state.h"

namespace {

class StateRestorer : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        m_state = std::make_unique<vandu_test::ProcessState>();
        m_report = std::getenv("VANDU_TEST_STATE_REPORT") != nullptr;
    }

    // Runs after the test's fixture is gone, so what the fixture put back
    // counts as put back.
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (!m_state) return;
        if (m_report) {
            for (const std::string& name : m_state->changed())
                std::cerr << "[ state    ] " << test.test_suite_name() << "." << test.name() << " left " << name
                          << " changed\n";
        }
        m_state->restore();
    }

    void OnTestProgramEnd(const ::testing::UnitTest&) override { m_state.reset(); }

private:
    std::unique_ptr<vandu_test::ProcessState> m_state;
    bool m_report = false;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateRestorer);
    return RUN_ALL_TESTS();
}
