#include "vandu_dat_io/iges_mapping_guard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>

namespace {

struct Slot {
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> cut{false};
};

// As many files as a read can have open inside one another, and more.
constexpr int kSlots = 64;
Slot g_slots[kSlots];
std::mutex g_mutex;  // registration only; the handler reads the atomics
int g_registered = 0;
struct sigaction g_previous;
uintptr_t g_page = 4096;

// The handler that was there before ours, for a SIGBUS that is not ours; the
// default one is put back and the signal raised again, which ends the
// process as it would have without us.
void passOn(int sig, siginfo_t* info, void* context) {
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) {
            g_previous.sa_sigaction(sig, info, context);
            return;
        }
    } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(sig);
        return;
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

void onBusError(int sig, siginfo_t* info, void* context) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
    for (Slot& s : g_slots) {
        const uintptr_t begin = s.begin.load(std::memory_order_acquire);
        const uintptr_t end = s.end.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= end) continue;
        // Zeros from the page touched to the end of the mapping (mmap is a
        // plain system call here, safe in a handler).
        const uintptr_t page = address & ~(g_page - 1);
        void* zeros = mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == MAP_FAILED) break;
        s.cut.store(true, std::memory_order_release);
        return;
    }
    passOn(sig, info, context);
}

}  // namespace

namespace iges_mapping_guard {

int add(const void* begin, size_t size) noexcept {
    if (!begin || size == 0) return -1;
    std::lock_guard<std::mutex> lock(g_mutex);
    int slot = 0;
    while (slot < kSlots && g_slots[slot].begin.load(std::memory_order_relaxed) != 0) ++slot;
    if (slot == kSlots) return -1;
    if (g_registered == 0) {
        const long page = sysconf(_SC_PAGESIZE);
        if (page > 0) g_page = static_cast<uintptr_t>(page);
        struct sigaction ours {};
        ours.sa_sigaction = onBusError;
        ours.sa_flags = SA_SIGINFO;
        sigemptyset(&ours.sa_mask);
        if (sigaction(SIGBUS, &ours, &g_previous) != 0) return -1;
    }
    ++g_registered;
    Slot& s = g_slots[slot];
    const uintptr_t from = reinterpret_cast<uintptr_t>(begin);
    // The mapping covers whole pages: its last one may be touched too.
    const uintptr_t to = (from + size + g_page - 1) & ~(g_page - 1);
    s.cut.store(false, std::memory_order_relaxed);
    s.end.store(to, std::memory_order_relaxed);
    s.begin.store(from, std::memory_order_release);
    return slot;
}

void remove(int slot) noexcept {
    if (slot < 0 || slot >= kSlots) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    Slot& s = g_slots[slot];
    if (s.begin.load(std::memory_order_relaxed) == 0) return;
    s.begin.store(0, std::memory_order_release);
    s.end.store(0, std::memory_order_release);
    if (--g_registered == 0) sigaction(SIGBUS, &g_previous, nullptr);
}

bool cut(int slot) noexcept {
    return slot >= 0 && slot < kSlots && g_slots[slot].cut.load(std::memory_order_acquire);
}

}  // namespace iges_mapping_guard
