/*
 * Checks the process-wide error state: abort requests, the assert log and the exceptions that
 * carry errors out. An abort can come from a direct request, a poll countdown or a host callback,
 * and both polling functions throw the same exception for it. Asserts only record and return,
 * whereas raise throws a named error. The state is static and the tests compare exact counts, so a
 * test needs it reset before it starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "kivo/base/gk_errmgr.h"

namespace {

TEST(ErrMgr, CheckAbortReturnsWithoutRequest) {
    EXPECT_NO_THROW(Gk_ErrMgr::checkAbort());
    EXPECT_NO_THROW(Gk_ErrMgr::checkAbort());
    EXPECT_EQ(Gk_ErrMgr::checkAbortCount(), 2);
}

TEST(ErrMgr, RequestedAbortThrowsUntilCleared) {
    Gk_ErrMgr::requestAbort();
    EXPECT_TRUE(Gk_ErrMgr::isAbortRequested());
    EXPECT_THROW(Gk_ErrMgr::checkAbort(), KIVOAbortException);
    // Throwing does not use up the request; it lasts until clearAbort.
    EXPECT_THROW(Gk_ErrMgr::checkAbort(), KIVOAbortException);  // stays requested
    EXPECT_THROW(KIVOCallbackShared::IsAborted(), KIVOAbortException);
    Gk_ErrMgr::clearAbort();
    EXPECT_NO_THROW(Gk_ErrMgr::checkAbort());
}

TEST(ErrMgr, AbortAfterCountsPollsOfBothChecks) {
    // The countdown is shared by both checks: one checkAbort and one IsAborted pass, and the third
    // poll throws. Until then no abort counts as requested.
    Gk_ErrMgr::requestAbortAfter(3);
    EXPECT_NO_THROW(Gk_ErrMgr::checkAbort());
    EXPECT_FALSE(KIVOCallbackShared::IsAborted());
    EXPECT_FALSE(Gk_ErrMgr::isAbortRequested());
    EXPECT_THROW(Gk_ErrMgr::checkAbort(), KIVOAbortException);
    EXPECT_TRUE(Gk_ErrMgr::isAbortRequested());
    // This counter covers IsAborted alone, so the two checkAbort calls do not show in it.
    EXPECT_EQ(KIVOCallbackShared::PollCount(), 1);
}

// The callback is a plain function that takes no arguments, so its answer has to come from a
// global. Nonzero asks for an abort.
int g_hostAnswer = 0;
int hostAbort() { return g_hostAnswer; }

TEST(ErrMgr, HostCallbackDrivesBothChecks) {
    EXPECT_FALSE(KIVOCallbackShared::IsAborted());  // no callback
    KIVOCallbackShared::SetAbortCallback(&hostAbort);
    EXPECT_EQ(KIVOCallbackShared::GetAbortCallback(), &hostAbort);
    EXPECT_FALSE(KIVOCallbackShared::IsAborted());
    g_hostAnswer = 1;
    EXPECT_THROW(KIVOCallbackShared::IsAborted(), KIVOAbortException);
    EXPECT_THROW(Gk_ErrMgr::checkAbort(), KIVOAbortException);
    // Three IsAborted calls so far, including the one that threw; checkAbort asks the host too but
    // is not counted here.
    EXPECT_EQ(KIVOCallbackShared::PollCount(), 3);
    // The global answer is still 1, so the callback must be removed or later polls would keep
    // aborting.
    KIVOCallbackShared::SetAbortCallback(nullptr);
    EXPECT_FALSE(KIVOCallbackShared::IsAborted());
}

TEST(ErrMgr, DoAssertRecordsAndReturns) {
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
    Gk_ErrMgr::doAssert("vandu_dat_io.m/src/iges_scan", 17);
    Gk_ErrMgr::doAssert("iges_readmain", 365);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 2);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "iges_readmain");
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, 365);
    auto all = Gk_ErrMgr::asserts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].file, "vandu_dat_io.m/src/iges_scan");
    EXPECT_EQ(all[0].line, 17);
    Gk_ErrMgr::doAssert(nullptr, 0);  // a null file is recorded as empty
    EXPECT_EQ(Gk_ErrMgr::lastAssert().file, "");
    // Clears the count together with the kept records.
    Gk_ErrMgr::clearAsserts();
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 0);
    EXPECT_TRUE(Gk_ErrMgr::asserts().empty());
}

TEST(ErrMgr, AssertListIsBoundedButCountIsNot) {
    // Five more than the list can keep. The count goes on past the limit, and lastAssert still
    // returns the newest record although the list is full.
    const int calls = Gk_ErrMgr::kMaxKeptAsserts + 5;
    for (int i = 0; i < calls; ++i) Gk_ErrMgr::doAssert("f", i);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), calls);
    EXPECT_EQ(static_cast<int>(Gk_ErrMgr::asserts().size()), Gk_ErrMgr::kMaxKeptAsserts);
    EXPECT_EQ(Gk_ErrMgr::lastAssert().line, calls - 1);
}

TEST(ErrMgr, KIVOAssertPollsAbortThenRecordsText) {
    // Holds the line number of the very next line, so nothing may be inserted between this
    // statement and the KIVOAssert call.
    const int line = __LINE__ + 1;
    KIVOAssert("GetBoundingBox not implemented");
    EXPECT_EQ(Gk_ErrMgr::checkAbortCount(), 1);
    Gk_AssertRecord last = Gk_ErrMgr::lastAssert();
    EXPECT_EQ(last.text, "GetBoundingBox not implemented");
    EXPECT_EQ(last.line, line);
    EXPECT_NE(last.file.find("base_errmgr_test.cpp"), std::string::npos);

    Gk_ErrMgr::requestAbort();
    // The abort poll comes before the recording, so the text is lost and the count stays at 1.
    EXPECT_THROW(KIVOAssert("never recorded"), KIVOAbortException);
    EXPECT_EQ(Gk_ErrMgr::assertCount(), 1);
}

TEST(ErrMgr, RaiseThrowsNamedKernelError) {
    for (const char* name : {Gk_Exception::UnknownError, Gk_Exception::MalformedData,
                             Gk_Exception::UnsupportedOperation}) {
        try {
            Gk_ErrMgr::raise(Gk_Exception(name));
            // Reached only if raise returns, which callers rely on it never doing.
            ADD_FAILURE() << "raise returned";
        } catch (const Gk_Exception& e) {
            EXPECT_STREQ(e.name(), name);
            EXPECT_STREQ(e.what(), name);
            EXPECT_TRUE(e.is(name));
        }
    }
    // Pins the exact spelling, since errors are told apart by their text.
    EXPECT_STREQ(Gk_Exception::UnknownError, "Unknown_Error");
    EXPECT_STREQ(Gk_Exception::MalformedData, "Malformed_Data");
    EXPECT_STREQ(Gk_Exception::UnsupportedOperation, "Unsupported_Operation");
    try {
        Gk_ErrMgr::raise("Malformed_Data");
    } catch (const Gk_Exception& e) {
        EXPECT_TRUE(e.is("Malformed_Data"));
        EXPECT_FALSE(e.is("Unknown_Error"));
    }
}

TEST(ErrMgr, ExceptionNamesAreSafe) {
    EXPECT_STREQ(Gk_Exception().name(), "Unknown_Error");
    EXPECT_STREQ(Gk_Exception(nullptr).name(), "Unknown_Error");
    std::string longName(200, 'x');
    Gk_Exception cut(longName.c_str());
    // Long names are cut to 63 characters, and a missing or null name falls back to the unknown
    // error.
    EXPECT_EQ(std::string(cut.name()), std::string(63, 'x'));
    Gk_Exception copy = cut;
    EXPECT_STREQ(copy.name(), cut.name());
}

TEST(ErrMgr, FrameworkExceptionsStayOutOfStdException) {
    static_assert(std::is_copy_constructible<KIVOAllocException>::value, "copyable");
    static_assert(std::is_copy_constructible<KIVOAbortException>::value, "copyable");
    // Keeps a general handler for std::exception from stopping an abort on its way out.
    static_assert(!std::is_base_of<std::exception, KIVOAbortException>::value, "abort is not swallowed");
    static_assert(!std::is_base_of<std::exception, KIVOAllocException>::value, "alloc is not swallowed");
    // Thrown anew as a new object, as handlers do.
    try {
        try {
            throw KIVOAllocException();
        } catch (const KIVOAllocException&) {
            throw KIVOAllocException();
        }
    } catch (const std::exception&) {
        // This handler is listed first, so it would catch the exception if the type ever came to
        // derive from std::exception.
        ADD_FAILURE() << "caught as std::exception";
    } catch (const KIVOAllocException& e) {
        EXPECT_NE(std::string(e.what()), "");
    }
}

}  // namespace
