// What the benchmarks that run the translator as a plug-in share: a fresh
// temporary file, the process's peak resident memory and its reset, and a
// host driver started over the library this program is linked to. Header
// only.
#pragma once

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "kivo/host/kivo_host_driver.h"
#include "vandu/iges_entry_points.h"

namespace vandu_bench {

// A new empty file under TMPDIR (or /tmp) named after `stem`.
inline std::string temporaryPath(const char* stem) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0) close(fd);
    return path;
}

// Sets the process's peak resident memory back to what it holds now, so a
// later peakResidentMB is the peak of what ran since (Linux:
// /proc/self/clear_refs); false where the system cannot. The allocator
// first gives back the free memory it keeps (what an earlier read let go
// would otherwise stay resident and set the floor of the next read's peak).
inline bool resetPeakResident() {
    malloc_trim(0);
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.close();
    return static_cast<bool>(out);
}

// The peak resident memory in MB (VmHWM, which resetPeakResident sets
// back); the whole run's maximum where /proc has no such line.
inline double peakResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmHWM:") == 0) return std::atof(line.c_str() + 6) / 1024.0;  // kB
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// Starts `driver` over the translator library found by one of its entry
// points; when the library is not found or does not start, the benchmark
// is skipped with the reason and the answer is false.
inline bool startTranslator(KIVOHostDriver& driver, benchmark::State& state) {
    Dl_info self{};
    if (!dladdr(reinterpret_cast<const void*>(&KIVOIgesLoader), &self)) {
        state.SkipWithError("no library");
        return false;
    }
    if (driver.start(self.dli_fname, "KIVOIges")) return true;
    state.SkipWithError(driver.lastError().c_str());
    return false;
}

}  // namespace vandu_bench
