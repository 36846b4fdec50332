#include "plugin_session.h"

#include <dlfcn.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "json_writer.h"
#include "user_options.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/document/kivo_architecture.h"
#include "vandu/iges_entry_points.h"
#include "vandu/iges_host_hooks.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace vandu_cli {

int takeHostArguments(int argc, char** argv, const CommandShape& shape, HostArguments& a) {
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded) {
            a.files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-o") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vandu-iges: error: -o needs NAME=VALUE\n");
                return 2;
            }
            if (!addUserOption(argv[++i], a.options)) return 2;
        } else if (arg == "--annotations" && shape.takesAnnotations) {
            a.annotations = true;
        } else if (arg == "--json") {
            a.json = true;
        } else if (arg == "--progress") {
            a.progress = true;
        } else if (arg == "--quiet") {
            a.quiet = true;
        } else if (arg == "--verbose") {
            a.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "vandu-iges: error: unknown option '%s'\n", arg.c_str());
            return 2;
        } else {
            a.files.push_back(arg);
        }
    }
    if (a.help) {
        shape.help(stdout);
        return 0;
    }
    if (a.files.size() != shape.files) {
        std::fprintf(stderr, "vandu-iges: error: %s takes %s\n", shape.name, shape.filesText);
        shape.help(stderr);
        return 2;
    }
    if (!checkExclusions(a.options)) return 2;
    if (a.progress && a.quiet) {
        std::fprintf(stderr, "vandu-iges: error: --progress and --quiet exclude each other\n");
        return 2;
    }
    return -1;
}

int interruptedExit() {
    const int signal = KIVOHostDriver::interruptSignal();
    return 128 + (signal != 0 ? signal : SIGINT);
}

KIVOProgressDisplay::Mode progressMode(const HostArguments& a) {
    return a.progress ? KIVOProgressDisplay::Forced : a.quiet ? KIVOProgressDisplay::Quiet : KIVOProgressDisplay::Auto;
}

bool inputReadable(const std::string& path, std::string& why) {
    struct stat info {};
    // A folder opens like a file, and no reader can take it.
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        why = path + ": a folder, not a file";
    } else if (FILE* input = std::fopen(path.c_str(), "rb")) {
        std::fclose(input);
        return true;
    } else {
        why = "cannot open " + path + ": " + std::strerror(errno);
    }
    std::fprintf(stderr, "vandu-iges: error: %s\n", why.c_str());
    return false;
}

HostInput::~HostInput() { removeCopy(); }

void HostInput::removeCopy() {
    if (m_copied) std::remove(m_path.c_str());
    m_copied = false;
}

bool freesBeforeExit() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

void exitWithoutTeardown(int code, HostInput& input) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    input.removeCopy();
    std::_Exit(code);
}

int HostInput::open(const std::string& operand) {
    if (operand != "-") {
        m_path = operand;
        return inputReadable(operand, m_why) ? 0 : 3;
    }
    // An interrupt while standard input is copied ends the command as one
    // during the read does, the copy removed.
    KIVOHostDriver::installInterruptHandler();
    const char* folder = std::getenv("TMPDIR");
    std::string name = folder && *folder ? folder : "/tmp";
    if (name.back() != '/') name += '/';
    name += "vandu-iges-stdin-XXXXXX";
    const int fd = mkstemp(&name[0]);
    const std::string copyTo = "copy standard input to " + name;
    auto failed = [this, fd](const std::string& what) {
        m_why = "cannot " + what + ": " + std::strerror(errno);
        std::fprintf(stderr, "vandu-iges: error: %s\n", m_why.c_str());
        if (fd >= 0) close(fd);
        return 3;
    };
    if (fd < 0) return failed(copyTo);
    m_path = name;
    m_copied = true;
    // The copy is decided as the scanner decides a stream: on the first
    // bytes, whose line ends must fit before anything more is taken (what
    // does not fit is left for the read to refuse, with its own message),
    // and then record by record, so an endless input without line ends
    // never fills the temporary folder.
    std::vector<char> block(1 << 16);
    // Reads up to `n` bytes into `at`: the count (0 at the end), or -1 on a
    // failure or an interrupt, with `outcome` set to the exit code.
    int outcome = 0;
    auto take = [&](char* at, size_t n) -> ssize_t {
        for (;;) {
            const ssize_t got = read(STDIN_FILENO, at, n);
            if (Gk_ErrMgr::isAbortRequested()) {
                close(fd);
                outcome = interruptedExit();
                return -1;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) outcome = failed("read standard input");
            return got;
        }
    };
    size_t probed = 0;
    while (probed < static_cast<size_t>(iges_scan::kLineEndTestBytes)) {
        const ssize_t got = take(block.data() + probed, iges_scan::kLineEndTestBytes - probed);
        if (got < 0) return outcome;
        if (got == 0) break;
        probed += static_cast<size_t>(got);
    }
    const int eol = iges_scan::line_end_length_of(block.data(), static_cast<int64_t>(probed));
    const bool whole = probed < static_cast<size_t>(iges_scan::kLineEndTestBytes) || eol < 0;
    // A record whose line end does not come within four lines of bytes.
    const size_t longest = eol > 0 ? 4 * static_cast<size_t>(80 + eol) : 0;
    size_t sinceLineEnd = 0;
    long line = 1;
    auto put = [&](const char* bytes, size_t n) {
        for (size_t at = 0; at < n;) {
            const ssize_t done = write(fd, bytes + at, n - at);
            if (done < 0 && errno == EINTR) continue;
            if (done < 0) return false;
            at += static_cast<size_t>(done);
        }
        return true;
    };
    auto recordsFit = [&](const char* bytes, size_t n) {
        if (longest == 0) return true;
        for (size_t i = 0; i < n; ++i) {
            if (bytes[i] == '\n' || bytes[i] == '\r') {
                if (bytes[i] == '\n') ++line;
                sinceLineEnd = 0;
            } else if (++sinceLineEnd > longest) {
                return false;
            }
        }
        return true;
    };
    auto tooLong = [&]() {
        m_why = "standard input: Line " + std::to_string(line) +
                " runs past its 80 columns without a line end: the file is not read";
        std::fprintf(stderr, "vandu-iges: error: %s\n", m_why.c_str());
        close(fd);
        return 1;
    };
    if (!recordsFit(block.data(), probed)) return tooLong();
    if (!put(block.data(), probed)) return failed(copyTo);
    while (!whole) {
        const ssize_t got = take(block.data(), block.size());
        if (got < 0) return outcome;
        if (got == 0) break;
        if (!recordsFit(block.data(), static_cast<size_t>(got))) return tooLong();
        if (!put(block.data(), static_cast<size_t>(got))) return failed(copyTo);
    }
    if (close(fd) != 0) return failed(copyTo);
    return 0;
}

void printFailureJson(FILE* out, const char* command, const std::string& file, int exit, const std::string& why) {
    JsonWriter j(out);
    j.beginObject();
    j.value("command", command);
    j.value("file", file);
    j.value("exit", exit);
    j.value("failure", why);
    j.endObject();
}

namespace {

HookRecords g_hooks;

void onUnit(double metres) { g_hooks.metres.push_back(metres); }
void onReadUnit(KIVOUnit unit) { g_hooks.units.push_back(static_cast<int>(unit)); }
template <int Type, class Record>
void onAnnotation(Record*) {
    ++g_hooks.annotations[Type];
}
int onPoll() { return Gk_ErrMgr::isAbortRequested() ? 1 : 0; }

// The data layer's reasons for refusing a file (binary, compressed, no
// line length, no entities ...), each once.
std::vector<std::string> g_reasons;

bool isRefusalReason(int id) {
    static const int ids[] = {801, 802, 820, 821, 822, 823, 826, 827};
    for (int r : ids)
        if (r == id) return true;
    return false;
}

int onMessage(const pelvarMesg& m) {
    const std::string text = m.m_MesgString.c_str();
    if (isRefusalReason(m.m_Id) && g_reasons.size() < 8 &&
        std::find(g_reasons.begin(), g_reasons.end(), text) == g_reasons.end())
        g_reasons.push_back(text);
    return 1;
}

void setHooks(bool annotations) {
    using H = KIVOIGESFuncCallBacks;
    H::unitCallBack = onUnit;
    KIVOUtlControlPanel::readUnitCallback = onReadUnit;
    if (!annotations) return;
    H::igesAngularDimensionEnt = onAnnotation<202, KIVOIGES_AngularDimensionEnt>;
    H::igesCurveDimensionEnt = onAnnotation<204, KIVOIGES_CurveDimensionEnt>;
    H::igesDiameterDimensionEnt = onAnnotation<206, KIVOIGES_DiameterDimensionEnt>;
    H::igesGeneralNoteEnt = onAnnotation<212, KIVOIGES_GeneralNoteEnt>;
    H::igesLeaderCallBack = onAnnotation<214, KIVOIGES_LeaderEnt>;
    H::igesLinearDimensionEnt = onAnnotation<216, KIVOIGES_LinearDimensionEnt>;
    H::igesOrdinateDimensionEnt = onAnnotation<218, KIVOIGES_OrdinateDimensionEnt>;
    H::igesPointDimensionEnt = onAnnotation<220, KIVOIGES_PointDimensionEnt>;
    H::igesRadiusDimensionEnt = onAnnotation<222, KIVOIGES_RadiusDimensionEnt>;
}

}  // namespace

const HookRecords& hookRecords() { return g_hooks; }

std::string scannerReasons() {
    std::string text;
    for (const std::string& r : g_reasons) text += (text.empty() ? "" : " ") + r;
    return text;
}

int startPlugin(KIVOHostDriver& driver, bool annotations, bool& hooks) {
    hooks = false;
    // The plug-in is the library this program is linked to, so the hooks
    // set here are the ones the loaded plug-in reads.
    Dl_info self{};
    if (!dladdr(reinterpret_cast<const void*>(&KIVOIgesLoader), &self) || !self.dli_fname) {
        std::fprintf(stderr, "vandu-iges: error: cannot find the translator library\n");
        return 4;
    }
    if (!driver.start(self.dli_fname, "KIVOIges")) {
        std::fprintf(stderr, "vandu-iges: error: %s\n", driver.lastError().c_str());
        return 4;
    }
    // The hooks are reached through the linked library: its code must be the
    // plug-in's. A function is asked, not a hook's own address: the program
    // holds its own copy of a library variable it names (a copy relocation),
    // which the library then uses too.
    hooks = driver.host().sameObject(reinterpret_cast<const void*>(&KIVOIGESFuncCallBacks::reset));
    if (!hooks) {
        std::fprintf(stderr, "vandu-iges: error: the plug-in is not the linked library; its hooks are not set\n");
        if (annotations) {
            driver.stop();
            return 2;
        }
    } else {
        setHooks(annotations);
        g_reasons.clear();
        pelvar_MesgMgr::InitDatMesg(onMessage);
    }
    iges_set_callback_function(onPoll);
    return 0;
}

void resetHooks(bool hooks) {
    if (hooks) KIVOIGESFuncCallBacks::reset();
}

void stopPlugin(KIVOHostDriver& driver) {
    KIVOIGESFuncCallBacks::reset();
    pelvar_MesgMgr::Uninstall();
    KIVOUtlControlPanel::readUnitCallback = nullptr;
    iges_set_callback_function(nullptr);
    driver.stop();
}

}  // namespace vandu_cli
