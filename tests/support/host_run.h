// Running the command-line host from the end-to-end tests, and the census of
// the corpus.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/json_reader.h"
#include "support/test_env.h"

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
// Runs vandu-iges as runHost does, as a user without the superuser's rights
// (the user nobody when the tests run as the superuser), for whom file
// permissions hold.
HostRun runHostUnprivileged(const std::vector<std::string>& args);
// Runs vandu-iges with `args` as runHost does, `input` written to its
// standard input through a pipe.
HostRun runHostFed(const std::vector<std::string>& args, const std::string& input);
// Runs vandu-iges with `args` as runHost does, its standard output going
// through a pipe (which cannot seek).
HostRun runHostIntoPipe(const std::vector<std::string>& args);
// Runs vandu-iges with `args` and sends it SIGINT as soon as it writes its
// first bytes on standard error (with "--progress", once the read is under
// way); `signalled` tells whether the signal went out.
HostRun runHostInterrupted(const std::vector<std::string>& args, bool& signalled);
// Runs vandu-iges with `args`, the variables `environment` ("NAME=VALUE")
// added to its environment, its output and errors captured in files, and
// sends it `signal` as soon as `ready` answers true (asked about every
// millisecond while it runs); `signalled` tells whether the signal went out.
HostRun runHostSignalledWhen(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                             int signal, const std::function<bool()>& ready, bool& signalled);
// Whether the errors hold a sanitizer report.
bool hasSanitizerReport(const HostRun& run);

// A run of the host whose standard output is one JSON object, parsed.
struct JsonRun {
    HostRun run;
    JsonValue json;
    std::string parseError;
    bool parsed = false;

    // The member of the object, or a null value.
    const JsonValue& at(const char* key) const;
    // shape_counts' field.
    double shape(const char* field) const { return at("shape_counts").numberAt(field); }
    // The field of bodies' elements.
    double element(const char* field) const;
};
JsonRun runHostJson(const std::vector<std::string>& args);

// Checks a run that must end cleanly (an exit, no sanitizer report) with `code`.
void expectClean(const HostRun& run, int code);

// The integer fields of shape_counts, in their order.
extern const char* const kShapeFields[11];

// Writes `contents` to the file `name` of `dir`; its path.
std::string writtenFile(TempDir& dir, const std::string& name, const std::string& contents);

// Entity type -> number of Directory Entries.
using Census = std::map<int, int>;
// The per-type counts of the File Scan Summary that `vandu-iges scan`
// printed (its "Count" column).
Census summaryCounts(const std::string& scanOutput);
// The census of the corpus's scan.jsonl by file name (files without a
// "types" object are absent).
std::map<std::string, Census> corpusCensus();
// The names of the corpus files, sorted; when the corpus has none, the one
// name kMissingCorpus, so that a suite over the files fails on it instead of
// running nothing.
std::vector<std::string> corpusFiles();
extern const char kMissingCorpus[];
// The corpus files that are not IGES in the fixed 80-column form (none has
// six lines of records with their section letters in column 73, so no
// end-of-line length fits): scan, info and convert refuse them.
const std::set<std::string>& corpusRefused();
// Success when the corpus folder holds files; otherwise a failure of one line
// that names the folder looked in.
::testing::AssertionResult corpusPresent();
// A test name made of the letters and digits of a file name.
std::string testNameOf(const std::string& fileName);

}  // namespace vandu_test
