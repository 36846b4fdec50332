#include "kivo/base/gk_errmgr.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// The abort request may come from a host thread other than the one that
// converts, so the flags are atomic; the record is guarded by a mutex.
std::atomic<bool> g_abortRequested{false};
std::atomic<int> g_abortCountdown{0};  // > 0: polls left before the abort is requested
std::atomic<long> g_checkAbortCount{0};
std::atomic<long> g_isAbortedCount{0};
std::atomic<KIVOCallbackShared::AbortCallback> g_abortCallback{nullptr};

struct AssertLog {
    std::mutex mutex;
    long count = 0;
    Gk_AssertRecord last;
    std::vector<Gk_AssertRecord> kept;
};

AssertLog& assertLog() {
    static AssertLog log;
    return log;
}

// One abort poll: counts down a pending request, then asks the flag and the
// host's callback.
bool pollAbort() {
    int left = g_abortCountdown.load();
    while (left > 0 && !g_abortCountdown.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 1) g_abortRequested = true;
    if (g_abortRequested) return true;
    KIVOCallbackShared::AbortCallback callback = g_abortCallback.load();
    return callback && callback() != 0;
}

}  // namespace

Gk_Exception::Gk_Exception(const char* name) noexcept {
    if (!name) name = UnknownError;
    std::strncpy(m_name, name, sizeof m_name - 1);
    m_name[sizeof m_name - 1] = '\0';
}

bool Gk_Exception::is(const char* name) const noexcept {
    return name && std::strcmp(m_name, name) == 0;
}

void Gk_ErrMgr::checkAbort() {
    ++g_checkAbortCount;
    if (pollAbort()) throw KIVOAbortException();
}

void Gk_ErrMgr::doAssert(const char* file, int line) { doAssert(file, line, nullptr); }

void Gk_ErrMgr::doAssert(const char* file, int line, const char* text) {
    Gk_AssertRecord record;
    record.file = file ? file : "";
    record.line = line;
    record.text = text ? text : "";
    AssertLog& log = assertLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    ++log.count;
    if (log.kept.size() < static_cast<size_t>(kMaxKeptAsserts)) log.kept.push_back(record);
    log.last = std::move(record);
}

void Gk_ErrMgr::raise(const Gk_Exception& error) { throw error; }

void Gk_ErrMgr::raise(const char* name) { throw Gk_Exception(name); }

void Gk_ErrMgr::requestAbort() noexcept {
    g_abortCountdown = 0;
    g_abortRequested = true;
}

void Gk_ErrMgr::requestAbortAfter(int polls) noexcept {
    if (polls <= 1) polls = 1;
    g_abortRequested = false;
    g_abortCountdown = polls;
}

void Gk_ErrMgr::clearAbort() noexcept {
    g_abortCountdown = 0;
    g_abortRequested = false;
}

bool Gk_ErrMgr::isAbortRequested() noexcept { return g_abortRequested; }

long Gk_ErrMgr::checkAbortCount() noexcept { return g_checkAbortCount; }

void Gk_ErrMgr::resetCheckAbortCount() noexcept { g_checkAbortCount = 0; }

long Gk_ErrMgr::assertCount() {
    AssertLog& log = assertLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    return log.count;
}

Gk_AssertRecord Gk_ErrMgr::lastAssert() {
    AssertLog& log = assertLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    return log.last;
}

std::vector<Gk_AssertRecord> Gk_ErrMgr::asserts() {
    AssertLog& log = assertLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    return log.kept;
}

void Gk_ErrMgr::clearAsserts() {
    AssertLog& log = assertLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.count = 0;
    log.last = Gk_AssertRecord();
    log.kept.clear();
}

void KIVOCallbackShared::SetAbortCallback(AbortCallback callback) noexcept { g_abortCallback = callback; }

KIVOCallbackShared::AbortCallback KIVOCallbackShared::GetAbortCallback() noexcept { return g_abortCallback; }

bool KIVOCallbackShared::IsAborted() {
    ++g_isAbortedCount;
    if (pollAbort()) throw KIVOAbortException();
    return false;
}

long KIVOCallbackShared::PollCount() noexcept { return g_isAbortedCount; }

void KIVOCallbackShared::ResetPollCount() noexcept { g_isAbortedCount = 0; }
