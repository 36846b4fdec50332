// Running the command-line host from the end-to-end tests, and the census of
// the corpus.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vandu_test {

struct HostRun {
    bool exited = false;  // ended by exit, not by a signal
    int code = -1;
    std::string out;
    std::string err;
};

// Runs vandu-iges with `args`, its output and errors captured. Sanitizer
// reports get exit codes of their own (86 address, 87 undefined behaviour),
// so they cannot pass for a refusal.
HostRun runHost(const std::vector<std::string>& args);
// Runs vandu-iges with `args` and sends it SIGINT as soon as it writes its
// first bytes on standard error (with "--progress", once the read is under
// way); `signalled` tells whether the signal went out.
HostRun runHostInterrupted(const std::vector<std::string>& args, bool& signalled);
// Whether the errors hold a sanitizer report.
bool hasSanitizerReport(const HostRun& run);

// Entity type -> number of Directory Entries.
using Census = std::map<int, int>;
// The census of the corpus's scan.jsonl by file name (files without a
// "types" object are absent).
std::map<std::string, Census> corpusCensus();
// The names of the corpus files, sorted; when the corpus has none, the one
// name kMissingCorpus, so that a suite over the files fails on it instead of
// running nothing.
std::vector<std::string> corpusFiles();
extern const char kMissingCorpus[];
// Success when the corpus folder holds files; otherwise a failure of one line
// that names the folder looked in.
::testing::AssertionResult corpusPresent();
// A test name made of the letters and digits of a file name.
std::string testNameOf(const std::string& fileName);

}  // namespace vandu_test
