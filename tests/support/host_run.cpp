/*
 * Runs the command-line tool as a child process and hands back its exit code, output and errors as
 * a HostRun. Runs that go to their end are built as one shell command line, while runs that get a
 * signal are forked and executed directly, because kill needs the host's own process id. In both,
 * captured text goes through files of a TempDir that must stay in scope until they are read. The
 * remaining functions turn printed tables, JSON and the corpus listing into values that tests can
 * compare.
 */
#include "support/host_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "support/test_env.h"

namespace vandu_test {

namespace {

// The shell has no escape inside single quotes, so each quote in the text closes the string, adds
// an escaped quote and opens it again: it's becomes 'it'\''s'. An empty text gives '', which still
// counts as an argument.
std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the shell command `prefix` (empty, or a command whose output is
// piped into the host's standard input) and the host with `args`; with
// `outputPiped` the host's standard output goes through a pipe (to `cat`),
// its exit code taken from the host itself.
HostRun runHostAfter(const std::string& prefix, const std::vector<std::string>& args, bool outputPiped = false) {
    TempDir dir;
    std::string host;
    const char* asan = std::getenv("ASAN_OPTIONS");
    const char* ubsan = std::getenv("UBSAN_OPTIONS");
    // The exit code is appended after the inherited options because the sanitizers let a later
    // setting override an earlier one. An unset variable gives just ":exitcode=86".
    host += "ASAN_OPTIONS=" + quoted(std::string(asan ? asan : "") + ":exitcode=86") + " ";
    host += "UBSAN_OPTIONS=" + quoted(std::string(ubsan ? ubsan : "") + ":exitcode=87") + " ";
    host += quoted(VANDU_TOOL_PATH);
    for (const std::string& a : args) host += " " + quoted(a);
    host += " 2>" + quoted(dir.file("err"));
    // A pipeline reports the status of its last command, here cat, so the brace group saves the
    // host's own code to a file first. A prefix for this form must be empty or end in a pipe,
    // since a brace group cannot be the argument of a command.
    const std::string command =
        outputPiped ? prefix + "{ " + host + "; echo $? >" + quoted(dir.file("code")) + "; } | cat >" +
                          quoted(dir.file("out"))
                    : prefix + host + " >" + quoted(dir.file("out"));
    int status = std::system(command.c_str());
    HostRun r;
    r.exited = status != -1 && WIFEXITED(status);
    r.code = r.exited ? WEXITSTATUS(status) : -1;
    if (outputPiped) {
        const std::string code = readFile(dir.file("code"));
        // A host ended by a signal gives the shell's 128 plus the signal.
        r.code = code.empty() ? -1 : std::atoi(code.c_str());
        // A host killed by SIGSEGV (11) shows as 139 and counts as not exited, while 86 and 87
        // remain ordinary exit codes.
        r.exited = r.exited && !code.empty() && r.code < 128;
    }
    r.out = readFile(dir.file("out"));
    r.err = readFile(dir.file("err"));
    return r;
}

}  // namespace

HostRun runHost(const std::vector<std::string>& args) { return runHostAfter("", args); }

// The superuser passes file permission checks, so the host is started under another user id. The
// prefix ends in env because the sanitizer assignments that follow it are then arguments of
// setpriv, not shell assignments, and env is what applies them.
HostRun runHostUnprivileged(const std::vector<std::string>& args) {
    if (::geteuid() != 0) return runHost(args);
    return runHostAfter("setpriv --reuid=65534 --regid=65534 --clear-groups env ", args);
}

// Passing the input through a file and cat keeps it out of the command line, with its quoting and
// length limit. The host is last in the pipeline, so the status is its own. If the input cannot be
// written, the result is a default HostRun: not exited, code -1.
HostRun runHostFed(const std::vector<std::string>& args, const std::string& input) {
    TempDir dir;
    const std::string fed = dir.file("in");
    if (!writeFile(fed, input)) return HostRun();
    return runHostAfter("cat " + quoted(fed) + " | ", args);
}

HostRun runHostIntoPipe(const std::vector<std::string>& args) { return runHostAfter("", args, true); }

namespace {

// The command line and environment of a forked run of the host, made before
// the fork so that the child only calls what is safe between fork and exec:
// the environment as runHost gives it, with `extra` ("NAME=VALUE") in place
// of the variables of those names.
struct ChildCommand {
    std::vector<std::string> argv, env;
    // These point into the strings of argv and env, so those must not change after construction,
    // and a copied ChildCommand would still point into its source.
    std::vector<char*> argvPointers, envPointers;

    ChildCommand(const std::vector<std::string>& args, const std::vector<std::string>& extra) {
        argv = {VANDU_TOOL_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        // The comparison includes the '=', so "AB=1" replaces AB but leaves ABC alone. Each extra
        // must hold a '=': without one the compared length is npos + 1, which is 0, and every
        // inherited variable would match.
        auto replaced = [&extra](const char* entry) {
            for (const std::string& e : extra)
                if (std::strncmp(entry, e.c_str(), e.find('=') + 1) == 0) return true;
            return std::strncmp(entry, "ASAN_OPTIONS=", 13) == 0 || std::strncmp(entry, "UBSAN_OPTIONS=", 14) == 0;
        };
        for (char** e = environ; *e; ++e)
            if (!replaced(*e)) env.push_back(*e);
        const char* asan = std::getenv("ASAN_OPTIONS");
        const char* ubsan = std::getenv("UBSAN_OPTIONS");
        env.push_back("ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":exitcode=86");
        env.push_back("UBSAN_OPTIONS=" + std::string(ubsan ? ubsan : "") + ":exitcode=87");
        env.insert(env.end(), extra.begin(), extra.end());
        // The addresses are taken once both vectors are complete, since growth would move the
        // strings. execve needs each array closed by a null pointer.
        for (std::string& a : argv) argvPointers.push_back(&a[0]);
        argvPointers.push_back(nullptr);
        for (std::string& e : env) envPointers.push_back(&e[0]);
        envPointers.push_back(nullptr);
    }
};

// A signal handled in the test process can interrupt waitpid with EINTR; the wait is then repeated
// so that the child is still reaped.
int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

// Polls the child without blocking and asks `ready` only while it is seen running, so a host that
// ends first leaves `signalled` false. Once the signal is out the wait blocks without a time
// limit, so the host must react to it by ending.
HostRun runHostSignalledWhen(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                             int signal, const std::function<bool()>& ready, bool& signalled) {
    signalled = false;
    TempDir dir;
    const std::string outPath = dir.file("out");
    const std::string errPath = dir.file("err");
    ChildCommand command(args, environment);
    HostRun r;
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The child leaves by _exit so that it does not run the exit handlers or flush the buffers
        // copied from the test process. 126 means the capture files could not be opened, 127 that
        // execve failed.
        if (out < 0 || err < 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        close(out);
        close(err);
        execve(command.argvPointers[0], command.argvPointers.data(), command.envPointers.data());
        _exit(127);
    }
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid || (ended < 0 && errno != EINTR)) break;
        if (!signalled && ready()) {
            signalled = kill(pid, signal) == 0;
            status = waitFor(pid);
            break;
        }
        usleep(1000);
    }
    r.exited = WIFEXITED(status);
    r.code = r.exited ? WEXITSTATUS(status) : -1;
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    return r;
}

HostRun runHostInterrupted(const std::vector<std::string>& args, bool& signalled) {
    signalled = false;
    TempDir dir;
    const std::string outPath = dir.file("out");
    ChildCommand command(args, {});
    std::vector<char*>& pointers = command.argvPointers;
    std::vector<char*>& envp = command.envPointers;
    HostRun r;
    int errPipe[2];
    if (pipe(errPipe) != 0) return r;
    const pid_t pid = fork();
    if (pid < 0) {
        close(errPipe[0]);
        close(errPipe[1]);
        return r;
    }
    if (pid == 0) {
        // The child: standard error into the pipe, standard output to a file.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(out);
        close(errPipe[0]);
        close(errPipe[1]);
        execve(pointers[0], pointers.data(), envp.data());
        _exit(127);
    }
    // The parent must give up its copy of the write end, or read would not see the end of the data
    // after the host has gone.
    close(errPipe[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(errPipe[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        r.err.append(buffer, static_cast<size_t>(n));
        // SIGINT goes out once, but reading continues to the end: a host still writing messages
        // would otherwise block on a full pipe and the wait below would hang.
        if (!signalled) signalled = kill(pid, SIGINT) == 0;
    }
    close(errPipe[0]);
    const int status = waitFor(pid);
    r.exited = WIFEXITED(status);
    r.code = r.exited ? WEXITSTATUS(status) : -1;
    r.out = readFile(outPath);
    return r;
}

// The text is searched as well as the exit code checked, because the undefined behaviour sanitizer
// by default reports and lets the program run on to its normal code.
bool hasSanitizerReport(const HostRun& r) {
    return r.err.find("Sanitizer") != std::string::npos || r.err.find("runtime error:") != std::string::npos;
}

// Reads by fixed columns: the type from the first five, the count from columns 36 to 40. Blank
// lines between heading and first row are skipped; after a row, a blank line ends the table, as
// does any line shorter than 40. Without the heading the census is empty.
Census summaryCounts(const std::string& out) {
    Census counts;
    std::istringstream in(out);
    std::string line;
    bool rows = false;
    while (std::getline(in, line)) {
        if (line.rfind("Entity     No.Entity Type", 0) == 0) {
            rows = true;
            continue;
        }
        if (!rows) continue;
        if (line.empty()) {
            if (!counts.empty()) break;
            continue;
        }
        if (line.size() < 40) break;
        counts[std::atoi(line.substr(0, 5).c_str())] = std::atoi(line.substr(35, 5).c_str());
    }
    return counts;
}

const JsonValue& JsonRun::at(const char* key) const {
    static const JsonValue none;
    const JsonValue* v = json.find(key);
    return v ? *v : none;
}

// Gives -1 when bodies or its elements are absent, so that a missing object cannot pass for a
// count of 0.
double JsonRun::element(const char* field) const {
    const JsonValue* e = at("bodies").find("elements");
    return e ? e->numberAt(field) : -1;
}

JsonRun runHostJson(const std::vector<std::string>& args) {
    JsonRun r;
    r.run = runHost(args);
    r.parsed = parseJson(r.run.out, r.json, r.parseError);
    return r;
}

// ASSERT_TRUE returns from this function alone, so the calling test goes on after a failure here.
void expectClean(const HostRun& run, int code) {
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_FALSE(hasSanitizerReport(run)) << run.err;
    EXPECT_EQ(run.code, code) << run.err;
}

const char* const kShapeFields[11] = {"solids", "sheets", "wires",    "points",         "shells",
                                      "faces",  "edges",  "vertices", "assembly_roots", "assembly_instances",
                                      "part_definitions"};

std::string writtenFile(TempDir& dir, const std::string& name, const std::string& contents) {
    const std::string path = dir.file(name);
    EXPECT_TRUE(writeFile(path, contents));
    return path;
}

// Searches the text of each line instead of parsing it, so every object must stand on one line
// with exactly one blank after the colons of "file" and "types". The offsets 9 and 10 are the
// lengths of the two searched strings.
std::map<std::string, Census> corpusCensus() {
    std::map<std::string, Census> census;
    std::istringstream in(readFile(corpusDir() + "/scan.jsonl"));
    std::string line;
    while (std::getline(in, line)) {
        size_t f = line.find("\"file\": \"");
        size_t t = line.find("\"types\": {");
        if (f == std::string::npos || t == std::string::npos) continue;
        f += 9;
        std::string name = line.substr(f, line.find('"', f) - f);
        Census counts;
        size_t end = line.find('}', t);
        std::string body = line.substr(t + 10, end - t - 10);
        // For "110": 12, "314": 1 the first pass reads 110 between the quotes, then 12 after the
        // colon, where atoi stops at the comma. The search resumes from that comma; the last pair
        // has none and ends the loop.
        for (size_t p = body.find('"'); p != std::string::npos; p = body.find('"', p)) {
            size_t q = body.find('"', p + 1);
            int type = std::atoi(body.substr(p + 1, q - p - 1).c_str());
            size_t colon = body.find(':', q);
            counts[type] = std::atoi(body.c_str() + colon + 1);
            p = body.find(',', colon);
            if (p == std::string::npos) break;
        }
        census[name] = counts;
    }
    return census;
}

const char kMissingCorpus[] = "missing_corpus";

const std::set<std::string>& corpusRefused() {
    static const std::set<std::string> refused = {
        "aocx__empty.igs",                          // seven bytes, no line end
        "ifort__circtube.iges",                     // a NURBS mesh text file
        "igesio__first_line_82_cols.iges",          // one line of 82 columns
        "igesio__first_line_without_80_cols.iges",  // a 78-column line, stops in the Global section
        "jepalza__prueba.zip",                      // a zip archive
        "vakaev__kompas_sample.igs",                // UTF-8 text: lines of more than 80 bytes
        "vakaev__truncated.igs",                    // five lines: ends after its first Directory Entry line
    };
    return refused;
}

namespace {

// With the error_code a missing folder gives an empty list instead of an exception. The names are
// sorted because directory order is unspecified.
std::vector<std::string> filesOfCorpus() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(corpusDir() + "/files", ec))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> corpusFiles() {
    std::vector<std::string> names = filesOfCorpus();
    if (names.empty()) names.push_back(kMissingCorpus);
    return names;
}

::testing::AssertionResult corpusPresent() {
    if (!filesOfCorpus().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the corpus of IGES files is missing: no files in " << corpusDir()
                                         << "/files (VANDU_CORPUS_DIR; it ships in tests/corpus)";
}

// Test names in GoogleTest may not hold dots or dashes, and must be unique within a suite: "a.b"
// and "a-b" would both become "a_b". The cast is needed because isalnum is undefined for negative
// char values.
std::string testNameOf(const std::string& fileName) {
    std::string n;
    for (char c : fileName) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

}  // namespace vandu_test
