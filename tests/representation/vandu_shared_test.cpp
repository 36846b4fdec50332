/*
 * Checks the static abort hook and message manager that IGES work polls through IsAborted. A
 * callback answering 0 lets the work go on; an answer of 1 sends a message and throws. SetUp
 * clears only the test's own globals, so the check of the initial values needs to run before a
 * callback has been set in the process.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vandu_engine/vandu_exception.h"
#include "vandu_engine/vandu_mesg.h"
#include "vandu_engine/iges_system.h"
#include "vandu_engine/vandu_shared.h"

namespace {

int g_abortCalls = 0;
int answerAbort() {
    ++g_abortCalls;
    return 1;
}
int answerGoOn() {
    ++g_abortCalls;
    return 0;
}

std::vector<pelvarMesg> g_delivered;
int recordingCallback(const pelvarMesg& m) {
    g_delivered.push_back(m);
    return 0;
}

// Each test counts the callback's calls and the messages delivered from zero.
class VanduShared : public ::testing::Test {
protected:
    void SetUp() override {
        g_abortCalls = 0;
        g_delivered.clear();
    }
};

TEST_F(VanduShared, NothingSetAtLoad) {
    EXPECT_EQ(vandu_Shared::m_pMesgMngr, nullptr);
    EXPECT_EQ(vandu_Shared::m_AbortCallback, nullptr);
    EXPECT_EQ(vandu_Shared::m_ProgressStatus, 3);
    EXPECT_FALSE(vandu_Shared::IsAborted());
}

TEST_F(VanduShared, CallbackThatGoesOn) {
    vandu_Shared::m_AbortCallback = answerGoOn;
    EXPECT_FALSE(vandu_Shared::IsAborted());
    EXPECT_FALSE(vandu_Shared::IsAborted());
    // The callback is asked anew on every poll; its answer is not remembered.
    EXPECT_EQ(g_abortCalls, 2);
}

TEST_F(VanduShared, AbortThrowsTheAbortMessage) {
    vandu_Mesg_Mngr manager(recordingCallback);
    vandu_Shared::m_pMesgMngr = &manager;
    vandu_Shared::m_AbortCallback = answerAbort;
    // Drops whatever arrived during setup, so the size check below counts the abort message alone.
    g_delivered.clear();
    bool thrown = false;
    try {
        vandu_Shared::IsAborted();
    } catch (const vandu_Exception& e) {
        thrown = true;
        EXPECT_EQ(e.GetExcepId(), -1);
        EXPECT_STREQ(e.what(), "User called abort in IGES. Exiting...");
    }
    // Needed because the checks inside the handler are skipped when nothing is thrown.
    EXPECT_TRUE(thrown);
    EXPECT_EQ(g_abortCalls, 1);
    ASSERT_EQ(g_delivered.size(), 1u);
    EXPECT_EQ(g_delivered[0].m_Type, -1);
    EXPECT_EQ(g_delivered[0].m_Layer, 2);
    EXPECT_EQ(IGES_System::Instance.getSink().lastLine(), "User called abort in IGES. Exiting...");
    EXPECT_EQ(manager.GetLastMesgId(), -1);
    // The manager is a local, so the static pointer must be cleared before it goes.
    vandu_Shared::m_pMesgMngr = nullptr;
}

TEST_F(VanduShared, AbortWithoutManagerStillThrows) {
    vandu_Shared::m_AbortCallback = answerAbort;
    EXPECT_THROW(vandu_Shared::IsAborted(), vandu_Exception);
    EXPECT_EQ(IGES_System::Instance.getSink().lastLine(), "Default Message");
}

}  // namespace
