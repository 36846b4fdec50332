// Hostile inputs: files that never end or hold no lines, which `info`
// refuses from their first bytes without reading on; thousands of entries
// pointing at one large record, which is read once, each in bounded memory;
// and a file that another process shortens while it is read, which fails
// the read with a word instead of ending the program.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/iges_composer.h"
#include "support/test_env.h"

using vandu_test::IgesComposer;
using vandu_test::TempDir;

namespace {

// A bound no refusal comes near (a sanitizer build included) and that an
// input read without end passes quickly.
constexpr long kMemoryBoundKB = 1024 * 1024;

struct WatchedRun {
    bool exited = false;
    int code = -1;
    std::string out, err;
    long peakKB = 0;         // the child's peak resident memory
    bool overBound = false;  // killed for passing kMemoryBoundKB
    size_t fed = 0;          // bytes the child took from its standard input
};

long residentKB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") return (status >> value) ? value : 0;
        status.ignore(4096, '\n');
    }
    return 0;
}

// Runs vandu-iges with `args`, standard output and errors captured, and
// kills it once its resident memory passes the bound. With `feed` > 0 its standard
// input is a pipe offering that many bytes of `fill`, and `fed` counts what
// it took before it closed the pipe or ended; `prefix` goes first. `env`
// holds NAME=VALUE entries that replace or join the environment.
WatchedRun runWatched(const std::vector<std::string>& args, size_t feed = 0, char fill = 'x',
                      const std::vector<std::string>& env = {}, const std::string& prefix = "") {
    std::vector<std::string> argv = {VANDU_TOOL_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(&a[0]);
    pointers.push_back(nullptr);
    // The environment is made before the fork: the child only calls what is
    // safe between fork and exec.
    std::vector<std::string> environment = env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& x : env) replaced |= entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        if (!replaced) environment.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    WatchedRun r;
    TempDir dir;
    const std::string outPath = dir.file("out"), errPath = dir.file("err");
    int input[2] = {-1, -1};
    if (feed > 0 && pipe(input) != 0) return r;
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        if (feed > 0) {
            dup2(input[0], STDIN_FILENO);
            close(input[0]);
            close(input[1]);
        }
        if (!freopen(outPath.c_str(), "w", stdout) || !freopen(errPath.c_str(), "w", stderr)) _exit(126);
        execve(pointers[0], pointers.data(), envp.data());
        _exit(127);
    }
    std::thread feeder;
    if (feed > 0) {
        close(input[0]);
        feeder = std::thread([&r, fd = input[1], feed, fill, &prefix] {
            // A child that stops reading closes the pipe: the write fails,
            // and the signal it raises stays blocked in this thread.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            for (size_t at = 0; at < prefix.size();) {
                ssize_t n = write(fd, prefix.data() + at, prefix.size() - at);
                if (n <= 0) break;
                at += static_cast<size_t>(n);
            }
            const std::string block(1 << 16, fill);
            while (r.fed < feed) {
                ssize_t n = write(fd, block.data(), std::min(block.size(), feed - r.fed));
                if (n <= 0) break;
                r.fed += static_cast<size_t>(n);
            }
            close(fd);
        });
    }
    int status = 0;
    struct rusage usage {};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (!r.overBound && residentKB(pid) > kMemoryBoundKB) {
            r.overBound = true;
            kill(pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (feeder.joinable()) feeder.join();
    r.exited = WIFEXITED(status);
    r.code = r.exited ? WEXITSTATUS(status) : -1;
    r.peakKB = usage.ru_maxrss;
    r.out = vandu_test::readFile(outPath);
    r.err = vandu_test::readFile(errPath);
    return r;
}

}  // namespace

TEST(HostileInput, EndlessDeviceIsRefusedInBoundedMemory) {
    const WatchedRun r = runWatched({"info", "/dev/zero", "--quiet"});
    EXPECT_FALSE(r.overBound) << "peak " << r.peakKB << " KB";
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.code, 1);
}

TEST(HostileInput, LargeFileWithoutLineEndsIsRefused) {
    TempDir dir;
    const std::string path = dir.file("no-lines.igs");
    {
        std::ofstream out(path, std::ios::binary);
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 100; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    const WatchedRun r = runWatched({"info", path, "--quiet"});
    EXPECT_FALSE(r.overBound) << "peak " << r.peakKB << " KB";
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.code, 1);
}

TEST(HostileInput, PipedInputWithoutLineEndsIsReadOnlyAsFarAsTheCheck) {
    // 100 MB offered through a pipe: the check decides from its first bytes,
    // so the program takes no more than the pipe holds before it ends.
    const size_t offered = size_t(100) << 20;
    const WatchedRun r = runWatched({"info", "/dev/stdin", "--quiet"}, offered);
    EXPECT_FALSE(r.overBound) << "peak " << r.peakKB << " KB";
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.code, 1);
    EXPECT_LT(r.fed, size_t(4) << 20);
}

TEST(HostileInput, StandardInputIsCopiedOnlyAsFarAsItsRecordsHoldLineEnds) {
    // `info -` and `convert -` copy standard input to a temporary file for
    // the plug-in: an endless input must not fill the temporary folder.
    // Without line ends, the first bytes decide; with records that stop
    // ending, the copy stops where they stop.
    TempDir dir;
    const std::string cube = vandu_test::readFile(vandu_test::corpusDir() + "/files/oij__Cube_10x10.igs");
    const std::string start = cube.substr(0, 2000);
    const size_t offered = size_t(100) << 20;
    struct Case {
        std::vector<std::string> args;
        std::string prefix;
        const char* said;
    };
    const Case cases[] = {
        {{"info", "--quiet", "-"}, "", "Failed to determine End of Line"},
        {{"convert", "--quiet", "-", dir.file("out.igs")}, "", "Failed to determine End of Line"},
        {{"info", "--quiet", "-"}, start, "runs past its 80 columns without a line end"},
        {{"convert", "--quiet", "-", dir.file("out.igs")}, start, "runs past its 80 columns without a line end"},
    };
    for (const Case& c : cases) {
        const WatchedRun r = runWatched(c.args, offered, 'x', {"TMPDIR=" + dir.path()}, c.prefix);
        EXPECT_FALSE(r.overBound) << c.args[0] << " peak " << r.peakKB << " KB";
        EXPECT_TRUE(r.exited) << c.args[0];
        EXPECT_EQ(r.code, 1) << c.args[0];
        EXPECT_LT(r.fed, size_t(4) << 20) << c.args[0];
        if (c.prefix.empty()) continue;  // the read's own refusal is the report's
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    // Nothing is left behind in the temporary folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

namespace {

// One B-spline curve of `poles` poles (degree 1, along x) and `entries`
// Directory Entries that all point at its Parameter Data.
std::string entriesOnOneRecord(int poles, int entries) {
    const int K = poles - 1;
    std::string p = std::to_string(K) + ",1,0,0,1,0,0,0";
    for (int i = 1; i < K; ++i) p += "," + std::to_string(i);
    p += "," + std::to_string(K) + "," + std::to_string(K);
    for (int i = 0; i < poles; ++i) p += ",1.";
    for (int i = 0; i < poles; ++i) p += "," + std::to_string(i) + ".,0.,0.";
    p += ",0.," + std::to_string(K) + ".,0.,0.,1.";
    IgesComposer c;
    c.add(126, p);
    std::vector<std::string> lines = c.lines();
    size_t firstD = 0;
    while (lines[firstD][72] != 'D') ++firstD;
    const std::string pair[2] = {lines[firstD], lines[firstD + 1]};
    std::vector<std::string> more;
    for (int e = 1; e < entries; ++e)
        for (int k = 0; k < 2; ++k) more.push_back(IgesComposer::record(pair[k].substr(0, 72), 'D', 2 * e + k + 1));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(firstD + 2), more.begin(), more.end());
    size_t s = 0, g = 0, pd = 0;
    for (const std::string& line : lines) {
        s += line[72] == 'S';
        g += line[72] == 'G';
        pd += line[72] == 'P';
    }
    lines.back() = IgesComposer::terminateRecord(static_cast<int>(s), static_cast<int>(g), 2 * entries,
                                                 static_cast<int>(pd));
    return IgesComposer::join(lines);
}

}  // namespace

TEST(HostileInput, ThousandsOfEntriesOnOneRecordReadItOnce) {
    TempDir dir;
    const std::string path = dir.file("one-record.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, entriesOnOneRecord(16000, 3000)));
    const WatchedRun r = runWatched({"read", path});
    EXPECT_FALSE(r.overBound) << "peak " << r.peakKB << " KB";
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0) << r.err.substr(0, 2000);
    // The first entry owns the record; each other one is refused, naming it.
    EXPECT_NE(r.out.find("Roots in the list    : 1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("Entity DE 5999 not read: its Parameter Data at line 1 belongs to the entity DE 1"),
              std::string::npos);
}

TEST(HostileInput, FileShortenedWhileReadFailsWithAMessage) {
    TempDir dir;
    const std::string written = dir.file("shortened.igs");
    ASSERT_TRUE(vandu_test::writeFile(written, entriesOnOneRecord(2000, 1)));
    char resolved[PATH_MAX];
    ASSERT_NE(realpath(written.c_str(), resolved), nullptr);
    const std::string path = resolved;
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The preloaded library comes before the sanitizer's runtime.
    const std::vector<std::string> env = {
        std::string("LD_PRELOAD=") + VANDU_CUT_AFTER_MAP_PATH, "VANDU_TEST_CUT_AFTER_MAP=" + path,
        "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":verify_asan_link_order=0"};
    // info reads the header first: the file is cut under the read of its
    // entities, its second mapping.
    const std::vector<std::pair<std::string, std::string>> runs = {{"read", "1"}, {"info", "2"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.first);
        ASSERT_TRUE(vandu_test::writeFile(path, entriesOnOneRecord(2000, 1)));
        std::vector<std::string> cutAt = env;
        cutAt.push_back("VANDU_TEST_CUT_AT_MAP=" + run.second);
        const WatchedRun r = runWatched({run.first, path}, 0, 'x', cutAt);
        ASSERT_TRUE(r.exited) << r.err;
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE((r.out + r.err).find("The file " + path + " became shorter while it was read: the read failed"),
                  std::string::npos)
            << r.out << r.err;
    }
}
