// Error handling of the base library: the exceptions that cross the
// plug-in boundary, the error manager (abort checks, assertions, raising
// kernel errors) and the host's abort callback.
//
// The abort state, the assertion record and the poll counters are
// process-wide; tests read them back and reset them.
#pragma once

#include <exception>
#include <string>
#include <vector>

// Thrown when the host asked to stop the work under way. Deliberately not a
// std::exception: handlers that catch std::exception must not swallow it.
class KIVOAbortException {
public:
    const char* what() const noexcept { return "operation aborted"; }
};

// Thrown when memory cannot be had. Like the abort, it is kept out of the
// std::exception family so only handlers that name it catch it.
class KIVOAllocException {
public:
    const char* what() const noexcept { return "allocation failed"; }
};

// A kernel error, identified by its name ("Unknown_Error", "Malformed_Data",
// "Unsupported_Operation"). The name is held inline so that copying the
// exception cannot throw.
class Gk_Exception : public std::exception {
public:
    static constexpr const char* UnknownError = "Unknown_Error";
    static constexpr const char* MalformedData = "Malformed_Data";
    static constexpr const char* UnsupportedOperation = "Unsupported_Operation";

    explicit Gk_Exception(const char* name = UnknownError) noexcept;

    const char* name() const noexcept { return m_name; }
    const char* what() const noexcept override { return m_name; }
    bool is(const char* name) const noexcept;

private:
    char m_name[64];
};

// One call of Gk_ErrMgr::doAssert, as recorded.
struct Gk_AssertRecord {
    std::string file;
    int line = 0;
    std::string text;  // empty when the caller gave none
};

class Gk_ErrMgr {
public:
    // Throws KIVOAbortException when an abort was requested, by a test
    // (requestAbort) or by the host's abort callback; returns otherwise.
    static void checkAbort();

    // A failed assertion: recorded, then work goes on.
    static void doAssert(const char* file, int line);
    static void doAssert(const char* file, int line, const char* text);

    // Throws the kernel error; never returns.
    [[noreturn]] static void raise(const Gk_Exception& error);
    [[noreturn]] static void raise(const char* name);

    // Abort requests. An abort stays requested until cleared, so every
    // later check throws too, as a host's abort answer would.
    static void requestAbort() noexcept;
    // Requests the abort at the n-th abort poll from now (checkAbort or
    // KIVOCallbackShared::IsAborted); n <= 1 means the next poll.
    static void requestAbortAfter(int polls) noexcept;
    static void clearAbort() noexcept;
    static bool isAbortRequested() noexcept;
    // Number of checkAbort calls since the last reset.
    static long checkAbortCount() noexcept;
    static void resetCheckAbortCount() noexcept;

    // Assertions recorded since the last clear. The count covers every call;
    // the list keeps the first kMaxKeptAsserts so that a long run that
    // asserts on every element cannot grow without bound.
    static constexpr int kMaxKeptAsserts = 10000;
    static long assertCount();
    static Gk_AssertRecord lastAssert();
    static std::vector<Gk_AssertRecord> asserts();
    static void clearAsserts();
};

// Failed assertion with a message, at the caller's source position. Like
// every impossible request, it polls the abort check first.
#define KIVOAssert(text)                                           \
    do {                                                           \
        Gk_ErrMgr::checkAbort();                                   \
        Gk_ErrMgr::doAssert(__FILE__, __LINE__, (text));           \
    } while (0)

// The host's abort callback, as the framework keeps it.
class KIVOCallbackShared {
public:
    // Answers nonzero when the host wants the work stopped.
    using AbortCallback = int (*)();

    static void SetAbortCallback(AbortCallback callback) noexcept;
    static AbortCallback GetAbortCallback() noexcept;

    // The framework's abort poll: throws KIVOAbortException when an abort is
    // requested (by the callback or through Gk_ErrMgr), else returns false.
    static bool IsAborted();
    static long PollCount() noexcept;
    static void ResetPollCount() noexcept;
};
