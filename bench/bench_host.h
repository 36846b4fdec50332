// What the benchmarks that run the translator as a plug-in share: a fresh
// temporary file, the process's peak resident memory, and a host driver
// started over the library this program is linked to. Header only.
#pragma once

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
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

// Only grows over the process's life.
inline double peakResidentMB() {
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
