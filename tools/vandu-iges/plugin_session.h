// What the commands that run the translator as a plug-in share: their
// command line, the start of the plug-in (the library this program is
// linked to) with the host hooks and the interrupt callback, and the stop.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "kivo/host/kivo_host_driver.h"
#include "kivo/host/kivo_progress_display.h"
#include "kivo/host/kivo_user_options.h"

namespace vandu_cli {

struct HostArguments {
    std::vector<std::string> files;
    KIVOUserOptions options;
    bool annotations = false, json = false, progress = false, quiet = false, help = false, verbose = false;
};

// What a command that runs the plug-in takes on its command line.
struct CommandShape {
    const char* name;
    size_t files;           // operands ("-" counts as one)
    const char* filesText;  // said when their number is wrong: "one file"
    bool takesAnnotations;
    void (*help)(FILE* out);
};

// Reads the arguments after the command: -o NAME=VALUE (repeatable),
// --json, --progress, --quiet, --verbose, --help, and --annotations where
// the command takes it; the rest are files ("-" standard input or output),
// and so is every argument after "--". -1 when the command goes on; 0 when the
// help was asked (and printed); 2 for a usage error, said on standard error.
int takeHostArguments(int argc, char** argv, const CommandShape& shape, HostArguments& arguments);

// The exit code of a run the interrupt ended: 128 and the signal's number
// (130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP), 130 when no signal came.
int interruptedExit();

// The progress display's mode the arguments ask for.
KIVOProgressDisplay::Mode progressMode(const HostArguments& arguments);

// Whether the input opens for reading as a file; else says why on standard
// error and in `why` ("cannot open FILE: No such file or directory",
// "FILE: a folder, not a file").
bool inputReadable(const std::string& path, std::string& why);

// The JSON object of a command that ended before it read anything.
void printFailureJson(FILE* out, const char* command, const std::string& file, int exit, const std::string& why);

// The input of a command that runs the plug-in, which reads a file by its
// path: FILE itself, or for "-" a copy of standard input in the temporary
// folder (TMPDIR, else /tmp), removed with this object.
class HostInput {
public:
    HostInput() = default;
    ~HostInput();
    HostInput(const HostInput&) = delete;
    HostInput& operator=(const HostInput&) = delete;

    // Takes the operand: 0 when the input can be read; else the exit code
    // after saying why on standard error (3; that of an interrupt when one
    // came while standard input was copied).
    int open(const std::string& operand);
    // The path the plug-in reads.
    const std::string& path() const { return m_path; }
    // Why open failed, as said.
    const std::string& why() const { return m_why; }
    // Removes the copy of standard input, if one was made.
    void removeCopy();

private:
    std::string m_path;
    std::string m_why;
    bool m_copied = false;
};

// Whether a command frees what the plug-in read before it ends. A
// command-line run leaves that to the process's exit, which takes all of
// its memory back at once; a sanitizer build frees everything, so that the
// leak check still sees what the translator does not free.
bool freesBeforeExit();

// Ends the process with `code` and without the teardown of what was read:
// every output stream flushed, the copy of standard input removed.
[[noreturn]] void exitWithoutTeardown(int code, HostInput& input);

// What the hooks reported during the read; each hook keeps what it needs
// at once (a record lives only for the call).
struct HookRecords {
    std::vector<double> metres;
    std::vector<int> units;
    std::map<int, long> annotations;  // entity type -> records
};
const HookRecords& hookRecords();
// Why the data layer refused the file read last ("Binary IGES File, could
// not be handled."), its messages one after the other; "" when it said none.
std::string scannerReasons();

// Starts `driver` on the library this program is linked to, then sets the
// unit hooks (and with `annotations` the annotation hooks) and the data
// layer's interrupt callback. 0 when started, 4 when the plug-in cannot be
// loaded, 2 when the hooks are not reachable and `annotations` needs them
// (said why on standard error; the driver is stopped then). `hooks` says
// whether the hooks were set.
int startPlugin(KIVOHostDriver& driver, bool annotations, bool& hooks);
// Resets the translator's hooks once the reader was post-processed.
void resetHooks(bool hooks);
// Clears every hook and the interrupt callback (their code is this
// program's, the plug-in's calls must stop first) and stops the driver.
void stopPlugin(KIVOHostDriver& driver);

}  // namespace vandu_cli
