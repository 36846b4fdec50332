/*
 * Checks how polling the toolkit for an interrupt combines the installed callback, a flag that
 * stays set, and the nesting of iges_interrupt_scope. Two callbacks answer the poll: one is fixed
 * at 1, the other counts its calls and returns a value the test chooses, so a test can raise the
 * interrupt and then withdraw it. Callback and flag live in the toolkit, not in the fixture, which
 * resets only the counter and the answer.
 */
#include <gtest/gtest.h>

#include "vandu/iges_interrupt.h"
#include "vandu_dat_io/iges_interrupt.h"

namespace {

int g_calls = 0;
int g_answer = 0;

int countingCallback() {
    ++g_calls;
    return g_answer;
}

int yes() { return 1; }

// Each test counts the callback's calls from zero.
class IgesInterrupt : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls = 0;
        g_answer = 0;
    }
};

TEST_F(IgesInterrupt, NoCallbackNeverInterrupts) {
    EXPECT_EQ(iges_get_callback_function(), nullptr);
    EXPECT_EQ(has_iges_toolkit_interrupted(), 0);
}

TEST_F(IgesInterrupt, CallbackAnsweringOneInterrupts) {
    iges_set_callback_function(yes);
    EXPECT_EQ(iges_get_callback_function(), &yes);
    EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
}

TEST_F(IgesInterrupt, EveryPollAsksTheCallback) {
    iges_set_callback_function(countingCallback);
    g_answer = 0;
    EXPECT_EQ(has_iges_toolkit_interrupted(), 0);
    EXPECT_EQ(has_iges_toolkit_interrupted(), 0);
    EXPECT_EQ(g_calls, 2);
    // A nonzero answer is reported as 1, not passed through: 5 comes back as 1.
    g_answer = 5;
    EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
    EXPECT_EQ(g_calls, 3);
}

// Within one translation the flag stays, whatever the callback answers later.
TEST_F(IgesInterrupt, FlagStaysUntilCleared) {
    iges_set_callback_function(countingCallback);
    g_answer = 1;
    EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
    g_answer = 0;
    EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
    // Removing the callback takes away the source of new interrupts, not the flag already raised.
    iges_set_callback_function(nullptr);
    EXPECT_EQ(iges_get_callback_function(), nullptr);
    EXPECT_EQ(has_iges_toolkit_interrupted(), 1);

    iges_clear_interrupt();
    EXPECT_EQ(has_iges_toolkit_interrupted(), 0);
}

TEST_F(IgesInterrupt, ClearedFlagIsSetAgainByTheCallback) {
    iges_set_callback_function(yes);
    EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
    // Clearing drops the flag but keeps the callback, so the next poll asks yes again.
    iges_clear_interrupt();
    EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
}

// A new top-level call starts without the interrupt of an earlier one; a call
// nested in it (an external reference's read) keeps the outer interrupt.
TEST_F(IgesInterrupt, OnlyTheOutermostScopeClears) {
    iges_set_callback_function(countingCallback);
    g_answer = 1;
    EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
    g_answer = 0;
    {
        iges_interrupt_scope outer;
        EXPECT_EQ(iges_interrupt_scope::depth(), 1);
        EXPECT_EQ(has_iges_toolkit_interrupted(), 0);
        g_answer = 1;
        EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
        g_answer = 0;
        {
            iges_interrupt_scope nested;
            EXPECT_EQ(iges_interrupt_scope::depth(), 2);
            EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
        }
        EXPECT_EQ(has_iges_toolkit_interrupted(), 1);
    }
    EXPECT_EQ(iges_interrupt_scope::depth(), 0);
    // With the depth back at 0, this scope is outermost again and clears the flag raised inside
    // outer.
    iges_interrupt_scope next;
    EXPECT_EQ(has_iges_toolkit_interrupted(), 0);
}

}  // namespace
