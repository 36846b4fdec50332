// Preloaded into the command-line host by the end-to-end tests: right after
// the program maps the file named by VANDU_TEST_CUT_AFTER_MAP for the n-th
// time (VANDU_TEST_CUT_AT_MAP, 1 when not set) it cuts that file to a third
// of what was mapped, as another process shortening it during the read
// would. The mapping itself is the system call's, so nothing is looked up
// while the program maps.
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" void* mmap(void* address, size_t length, int protection, int flags, int fd, off_t offset) {
    void* result = reinterpret_cast<void*>(syscall(SYS_mmap, address, length, protection, flags, fd, offset));
    static int maps = 0;
    const char* target = std::getenv("VANDU_TEST_CUT_AFTER_MAP");
    const char* at = std::getenv("VANDU_TEST_CUT_AT_MAP");
    if (!target || fd < 0 || result == MAP_FAILED) return result;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return result;
    path[n] = '\0';
    if (std::strcmp(path, target) == 0 && ++maps == (at ? std::atoi(at) : 1))
        truncate(target, static_cast<off_t>(length / 3));
    return result;
}
