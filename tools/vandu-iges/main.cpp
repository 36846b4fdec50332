// vandu-iges: command-line host of the IGES translator.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "convert_command.h"
#include "dump_command.h"
#include "info_command.h"
#include "number_text.h"
#include "output_path.h"
#include "safe_text.h"
#include "kivo/base/kivo_error.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_events.h"
#include "vandu/iges_api.h"
#include "vandu/iges_file_info.h"
#include "vandu/vandu_version.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_readmain.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_engine/iges_system.h"

namespace {

// The file name a copy to standard output gives in its Global section, as a
// conversion to standard output does.
const char kStandardOutputName[] = "NoName";

// The stream is a parameter because the same text answers --help on standard output and a wrong
// command line on standard error.
void printUsage(FILE* out) {
    std::fprintf(out,
                 "Usage: vandu-iges COMMAND [ARGUMENTS]\n"
                 "\n"
                 "Commands:\n"
                 "  scan FILE    check and scan an IGES file: print its File Scan Summary\n"
                 "               and the counts of the scan; exit 1 when it does not scan,\n"
                 "               3 when FILE cannot be opened or is a folder\n"
                 "  read [OPTIONS] FILE\n"
                 "               read the root entities of an IGES file: print the root\n"
                 "               count, the roots by entity type, the hidden and\n"
                 "               unsupported counts and the header record; exit 1 when\n"
                 "               the file cannot be read\n"
                 "  copy [OPTIONS] IN OUT\n"
                 "               read the root entities of IN and write them to the new\n"
                 "               IGES file OUT (\"-\": standard output, the report then on\n"
                 "               standard error); exit 1 when nothing could be written,\n"
                 "               2 when OUT is IN\n"
                 "  dump FILE [DE]\n"
                 "               cut the root of DE number DE (without DE: every root)\n"
                 "               out of FILE into a new IGES file beside it, FILE less\n"
                 "               its .igs or .iges suffix plus _DE<n>.igs; exit 1 when no\n"
                 "               file was written\n"
                 "  info FILE [-o NAME=VALUE]... [--annotations] [--json] [--progress|--quiet]\n"
                 "               read FILE through the translator's plug-in entry points, as a\n"
                 "               host does, and print what it gives (vandu-iges info --help)\n"
                 "  convert IN OUT [-o NAME=VALUE]... [--json] [--progress|--quiet]\n"
                 "               read IN through the plug-in and write its bodies and\n"
                 "               assemblies to the IGES file OUT through the plug-in's\n"
                 "               writer, as a host converts (vandu-iges convert --help)\n"
                 "  --help       show this text\n"
                 "  --version    show the version of the translator\n"
                 "\n"
                 "An input FILE or IN \"-\" is standard input; \"--\" ends the options. A file\n"
                 "written by path (copy, dump, convert) is made beside OUT and takes its name\n"
                 "only when whole; a link is written through; a target that may not be\n"
                 "written is refused. SIGINT, SIGTERM and SIGHUP stop a command, removing\n"
                 "what it was writing: exit 130, 143, 129.\n"
                 "\n"
                 "Options of read and copy (each sets the read option of that name):\n"
                 "  --ir_read_Subfig=N --ir_read_GroupEnt=N --ir_treat_GroupEntAsSubfig=N\n"
                 "  --ir_read_TrimSurf=N --ir_read_MSBO=N --ir_read_FreeSurf=N\n"
                 "  --ir_read_FreeCrv=N --ir_read_Wires=N --ir_read_FreePoint=N\n"
                 "  --ir_read_HiddenEnt=N --ir_read_Dimension=N --ir_copious_to_many=N\n"
                 "  --ir_copious_to_str=N --ir_mask_inclusive=N   integer values\n"
                 "  --ir_processor=TEXT                           the read processor name\n"
                 "  --mask_id_arr=T1,T2,...   the masked entity types\n"
                 "  --mask_DE_arr=D1,D2,...   the masked Directory Entry numbers\n"
                 "  (masked entities are skipped; with --ir_mask_inclusive=1 only they are read)\n");
}

// The numbered messages reported while the command runs.
std::vector<pelvarMesg>& reported() {
    // One list shared by the whole process, made on first use. It grows with each message until
    // someone clears it, so a command with two phases, such as copy, has to empty it between them
    // or the second phase would report the first one's messages again.
    static std::vector<pelvarMesg> messages;
    return messages;
}

// The handler given to InitDatMesg. It stores a copy and prints nothing, so that a command can
// decide after the work whether a message is shown as an error or as a warning.
int keepMessage(const pelvarMesg& m) {
    reported().push_back(m);
    return 1;
}

std::string formatted(int id, const char* argument) {
    char text[4096];
    // The message text is itself the format string, so `id` must name a message whose only
    // conversion is a single %s. Text beyond 4095 characters is cut off by snprintf.
    std::snprintf(text, sizeof text, pelvar_MesgMgr::GetMesg(id).m_MesgString.c_str(), argument);
    return text;
}

// Prints the reason a file was refused: the errors the scanner reported,
// the lines it wrote to the engine's sink, and the general message when
// nothing more precise was said.
// Prints the errors reported and the sink's lines; whether there were any.
bool printErrors() {
    bool said = false;
    for (const pelvarMesg& m : reported()) {
        // Lower type values are graver: what lies above Error, such as a warning, is passed over
        // here. The sink's lines carry no type and are all printed.
        if (m.m_Type > pelvarMesg::Error) continue;
        std::fprintf(stderr, "vandu-iges: %s\n", vandu_cli::terminalSafe(m.m_MesgString.c_str()).c_str());
        said = true;
    }
    for (const std::string& line : IGES_System::Instance.getSink().lines()) {
        std::fprintf(stderr, "vandu-iges: %s\n", vandu_cli::terminalSafe(line).c_str());
        said = true;
    }
    return said;
}

void printRefusal(const char* path) {
    // The general message 820 is a fallback. It is printed only when printErrors found nothing, so
    // a precise reason is not followed by a vague one.
    if (!printErrors()) std::fprintf(stderr, "vandu-iges: %s\n", vandu_cli::terminalSafe(formatted(820, path)).c_str());
}

void printWarnings() {
    // Takes the Warning type alone, unlike printReadWarnings, which also lets graver messages
    // through. It is used after a scan that succeeded.
    for (const pelvarMesg& m : reported())
        if (m.m_Type == pelvarMesg::Warning)
            std::fprintf(stderr, "vandu-iges: warning: %s\n", vandu_cli::terminalSafe(m.m_MesgString.c_str()).c_str());
    for (const std::string& line : IGES_System::Instance.getSink().lines())
        std::fprintf(stderr, "vandu-iges: warning: %s\n", vandu_cli::terminalSafe(line).c_str());
}

// The input FILE opened for reading, standard input for "-"; null with errno
// when it cannot be opened.
FILE* openInput(const char* path) { return std::strcmp(path, "-") == 0 ? stdin : std::fopen(path, "rb"); }

void closeInput(FILE* file) {
    // Standard input was not opened by openInput, so it is not closed here either.
    if (file != stdin) std::fclose(file);
}

int scanCommand(const char* path) {
    pelvar_MesgMgr::InitDatMesg(keepMessage);
    FILE* file = openInput(path);
    if (!file) {
        // errno is saved at once, because the formatting and printing that follow may change it
        // before strerror is reached.
        const int error = errno;
        std::fprintf(stderr, "vandu-iges: %s\n", vandu_cli::terminalSafe(formatted(820, path)).c_str());
        std::fprintf(stderr, "vandu-iges: %s: %s\n", vandu_cli::terminalSafe(path).c_str(), std::strerror(error));
        return 3;
    }
    // What the system knows of a file the scanner cannot read: the
    // scanner's own text says only that it found no line length.
    struct stat info {};
    // Asked while the file is still open, since the descriptor is gone after closeInput. On some
    // systems fopen succeeds on a folder, so this is where one is recognised.
    const bool folder = fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode);
    // A pipe can also report a size of 0, so only a regular file counts as empty. If fstat fails,
    // the zeroed `info` matches neither test and no extra reason is printed.
    const bool empty = !folder && info.st_size == 0 && S_ISREG(info.st_mode);
    KIVOEventBus* bus = KIVOEventBus::GetEventBus();
    // Events left on the bus from earlier would otherwise be found by the search for the
    // end-of-read event after the scan.
    bus->ClearEvents();

    iges_scanHandle scan(new iges_scan(file));
    iges_scan_infoHandle summary;
    int roots = 0;
    IGES_FILE_INFO header{};
    int result = scan->check_and_scan_file(summary, roots, &header);
    // Closed before the result is looked at, so that both outcomes share it. The queries on `scan`
    // further down come after this point and must not need the file.
    closeInput(file);
    if (result != 1) {
        printRefusal(path);
        if (folder || empty)
            std::fprintf(stderr, "vandu-iges: %s: %s\n", vandu_cli::terminalSafe(path).c_str(),
                         folder ? "a folder, not a file" : "empty file");
        // A folder is an input that cannot be read, exit 3 as for a failed open; a file that was
        // opened but does not scan, an empty one included, is exit 1.
        return folder ? 3 : 1;
    }

    // The summary exactly as the end-of-read event carried it.
    std::vector<KIVOEventRecord> ends = bus->EventsOfKind("EndReadEntitiesTaskEvent");
    // If there are several such events the last one is printed, and if there is none the summary
    // is left out without an error.
    if (!ends.empty()) std::fputs(vandu_cli::terminalSafe(ends.back().description, "\n").c_str(), stdout);

    std::printf("\nFile                 : %s\n", path);
    std::printf("End of line          : %d byte(s)\n", scan->eol_char_len());
    std::printf("Delimiters           : %c %c\n", scan->param_delimitor(), scan->record_delimitor());
    // The 1 of the T section is fixed text; the other figures come from the scan.
    std::printf("Lines                : S %d  G %d  D %d  P %d  T 1  (total %d)\n",
                scan->section_line_count(iges_scan::StartSection), scan->section_line_count(iges_scan::GlobalSection),
                scan->section_line_count(iges_scan::DirectorySection),
                scan->section_line_count(iges_scan::ParameterSection), scan->file_line_count());
    std::printf("Entities             : %d\n", scan->get_no_of_entities());
    std::printf("Independent entities : %d\n", roots);
    int types = 0;
    // Walks the linked list with a handle of its own, so that `summary` still points at the head
    // when the list is freed below.
    for (iges_scan_infoHandle e = summary; e; e = e->next_info()) ++types;
    std::printf("Entity types         : %d\n", types);
    std::printf("IGES version flag    : %d\n", header.version_flag);
    std::printf("Unit                 : %d (%s)\n", header.unit_flag, vandu_cli::terminalSafe(header.unit_name).c_str());
    std::printf("Native system        : %s\n", vandu_cli::terminalSafe(header.native_system_id).c_str());
    printWarnings();
    // Comes after the last use of the list.
    free_scan_list(summary);
    return 0;
}

// ---- read and copy ----

// The read options a command line may set, by the name of the member.
const std::map<std::string, int*>& readFlags() {
    // The values are addresses of the static option members, so a parsed number goes straight into
    // the setting the reader uses. The keys are written without the leading dashes, as applyOption
    // looks them up. A new integer option needs an entry here and a line in printUsage.
    static const std::map<std::string, int*> flags = {
        {"ir_read_Subfig", &iges_options::ir_read_Subfig},
        {"ir_read_GroupEnt", &iges_options::ir_read_GroupEnt},
        {"ir_treat_GroupEntAsSubfig", &iges_options::ir_treat_GroupEntAsSubfig},
        {"ir_read_TrimSurf", &iges_options::ir_read_TrimSurf},
        {"ir_read_MSBO", &iges_options::ir_read_MSBO},
        {"ir_read_FreeSurf", &iges_options::ir_read_FreeSurf},
        {"ir_read_FreeCrv", &iges_options::ir_read_FreeCrv},
        {"ir_read_Wires", &iges_options::ir_read_Wires},
        {"ir_read_FreePoint", &iges_options::ir_read_FreePoint},
        {"ir_read_HiddenEnt", &iges_options::ir_read_HiddenEnt},
        {"ir_read_Dimension", &iges_options::ir_read_Dimension},
        {"ir_copious_to_many", &iges_options::ir_copious_to_many},
        {"ir_copious_to_str", &iges_options::ir_copious_to_str},
        {"ir_mask_inclusive", &iges_options::ir_mask_inclusive},
    };
    return flags;
}

// A comma-separated list of integers (at least one).
bool parseList(const std::string& text, std::vector<int>& values) {
    // For "110,126" the first turn finds the comma at 3, parses "110" and moves `at` to 4; the
    // second finds no comma, parses the rest, "126", and returns true. A piece that parseInt
    // refuses ends the whole list with false, and `values` then holds just the numbers before it.
    values.clear();
    size_t at = 0;
    while (true) {
        size_t comma = text.find(',', at);
        int v = 0;
        if (!vandu_cli::parseInt(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at), v)) return false;
        values.push_back(v);
        if (comma == std::string::npos) return true;
        at = comma + 1;
    }
}

// Applies one "--name=value" option; prints why and answers false when it
// is not one.
bool applyOption(const std::string& option) {
    // The caller must have checked that the text starts with "--" and is longer than that. In
    // "--ir_read_MSBO=1" the equals sign is at 14, so the name is the 12 characters from position
    // 2, and the value is what follows the first equals sign, further ones included.
    const size_t equals = option.find('=');
    const std::string name = option.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (equals == std::string::npos) {
        std::fprintf(stderr, "vandu-iges: option %s needs a value (--%s=VALUE)\n", option.c_str(), name.c_str());
        return false;
    }
    const std::string value = option.substr(equals + 1);
    auto flag = readFlags().find(name);
    if (flag != readFlags().end()) {
        // parseInt is given the option member itself as its target, so success needs no further
        // step.
        if (vandu_cli::parseInt(value, *flag->second)) return true;
        std::fprintf(stderr, "vandu-iges: option --%s takes an integer, not '%s'\n", name.c_str(), value.c_str());
        return false;
    }
    if (name == "ir_processor") {
        iges_options::set_ir_processor(value.c_str());
        return true;
    }
    if (name == "mask_id_arr" || name == "mask_DE_arr") {
        std::vector<int> values;
        if (!parseList(value, values)) {
            std::fprintf(stderr, "vandu-iges: option --%s takes integers separated by commas, not '%s'\n",
                         name.c_str(), value.c_str());
            return false;
        }
        // parseList has succeeded by now, so the array passed on has at least one element.
        if (name == "mask_id_arr")
            api_iges_mask_entities(static_cast<int>(values.size()), values.data());
        else
            api_iges_mask_entities_with_DE(static_cast<int>(values.size()), values.data());
        return true;
    }
    std::fprintf(stderr, "vandu-iges: unknown option --%s\n", name.c_str());
    return false;
}

// Splits the arguments after the command into options (applied) and
// operands, every argument after "--" an operand; 2 for a usage error,
// else 0.
int takeArguments(int argc, char** argv, const char* command, size_t operands, std::vector<std::string>& files) {
    // Starts at 2, past the program and command names. Options take effect as they are met, before
    // the operands are counted, and they change process-wide settings, so this has to run before
    // the file is read. A lone "-" and words with a single dash fall through to the operands,
    // which is how "-" reaches openInput.
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--" && !optionsEnded) {
            optionsEnded = true;
        } else if (!optionsEnded && a.rfind("--", 0) == 0 && a.size() > 2) {
            // applyOption has already said why, so the usage text is not added here.
            if (!applyOption(a)) return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != operands) {
        std::fprintf(stderr, "vandu-iges: %s takes %s\n", command, operands == 1 ? "one file" : "two files");
        printUsage(stderr);
        return 2;
    }
    return 0;
}

// The roots of one file, read through the procedural interface.
struct ReadResult {
    // 1 means the read succeeded; the 0 set here stands for no result yet.
    int status = 0;
    // The count the read call reports. It is kept apart from the length of `roots`, and printRoots
    // shows both.
    int count = 0;
    IGES_FILE_INFO header{};
    KIVODynamicArray<iges_entityHandle> roots;
};

// Opens and reads `path` ("-": standard input); prints why to stderr and
// answers false when the file cannot be opened or read.
bool readFile(const char* path, ReadResult& r) {
    FILE* file = openInput(path);
    if (!file) {
        std::fprintf(stderr, "vandu-iges: cannot open %s: %s\n", path, std::strerror(errno));
        return false;
    }
    // `path` goes along with the open stream, which carries no name of its own. On failure
    // printRefusal works from the kept messages, so the caller must have installed keepMessage
    // before calling readFile.
    r.status = api_iges_read(file, path, &r.header, 0, r.count, r.roots);
    closeInput(file);
    if (r.status != 1) {
        printRefusal(path);
        return false;
    }
    return true;
}

// Every message of the read that is worth the user's eye, and the lines the
// entities wrote to the engine's sink.
void printReadWarnings() {
    // Includes errors as well as warnings: the read as a whole succeeded, so whatever was reported
    // on the way is shown as a warning.
    for (const pelvarMesg& m : reported())
        if (m.m_Type <= pelvarMesg::Warning)
            std::fprintf(stderr, "vandu-iges: warning: %s\n", vandu_cli::terminalSafe(m.m_MesgString.c_str()).c_str());
    for (const std::string& line : IGES_System::Instance.getSink().lines())
        std::fprintf(stderr, "vandu-iges: warning: %s\n", vandu_cli::terminalSafe(line).c_str());
}

void printRoots(FILE* out, const ReadResult& r) {
    // The map sorts the table by type number. Empty handles in the list are skipped, so the
    // figures by type can add up to less than the length of the list printed above them.
    std::map<int, int> byType;
    for (int i = 0; i < r.roots.Count(); ++i)
        if (r.roots[i]) ++byType[r.roots[i]->entity_id()];
    std::fprintf(out, "Root count           : %d\n", r.count);
    std::fprintf(out, "Roots in the list    : %d\n", r.roots.Count());
    std::fprintf(out, "Roots by type:\n");
    for (const auto& t : byType)
        std::fprintf(out, "  %5d  %-30s %7d\n", t.first, iges_entity_type_name(t.first), t.second);
    std::fprintf(out, "Hidden entities read : %d\n", iges_options::get_n_entities_hidden());
    std::fprintf(out, "Unsupported entities : %d\n", iges_options::get_n_entities_unsupported());
    // What the read options kept out, and the option that reads it: a file
    // whose geometry is all marked as annotation otherwise reads nothing
    // without a word.
    const iges_unread_counts& unread = iges_unread_by_options();
    if (unread.annotation > 0)
        std::fprintf(out, "Left unread          : %d of annotation use (--ir_read_Dimension=1 reads them)\n", unread.annotation);
    if (unread.points > 0)
        std::fprintf(out, "Left unread          : %d free points (--ir_read_FreePoint=1 reads them)\n", unread.points);
    if (unread.hidden > 0)
        std::fprintf(out, "Left unread          : %d hidden (--ir_read_HiddenEnt=1 reads them)\n", unread.hidden);
}

// The texts come from the file being read, so they pass through terminalSafe before they reach the
// screen. %g keeps six significant digits: a coordinate of 12345.678 is shown as 12345.7.
void printHeader(const IGES_FILE_INFO& h) {
    std::printf("Header:\n");
    std::printf("  IGES version flag  : %d\n", h.version_flag);
    std::printf("  Unit               : %d (%s)\n", h.unit_flag, vandu_cli::terminalSafe(h.unit_name).c_str());
    std::printf("  Model scale        : %g\n", h.model_scale);
    std::printf("  Max coordinate     : %g\n", h.max_coordinate);
    std::printf("  Resolution         : %g\n", h.resolution);
    std::printf("  Sending product    : %s\n", vandu_cli::terminalSafe(h.sending_product_id).c_str());
    std::printf("  File name          : %s\n", vandu_cli::terminalSafe(h.file_name).c_str());
    std::printf("  Native system      : %s\n", vandu_cli::terminalSafe(h.native_system_id).c_str());
    std::printf("  Preprocessor       : %s\n", vandu_cli::terminalSafe(h.preprocessor_version).c_str());
    std::printf("  Author             : %s\n", vandu_cli::terminalSafe(h.author).c_str());
    std::printf("  Organisation       : %s\n", vandu_cli::terminalSafe(h.organisation).c_str());
    std::printf("  Date               : %s\n", vandu_cli::terminalSafe(h.date).c_str());
    std::printf("  Receiving product  : %s\n", vandu_cli::terminalSafe(h.receiving_product_id).c_str());
}

int readCommand(int argc, char** argv) {
    std::vector<std::string> files;
    if (int usage = takeArguments(argc, argv, "read", 1, files)) return usage;
    // The handler goes in before the read, or the messages of the read would not be kept for
    // printRefusal and printReadWarnings.
    pelvar_MesgMgr::InitDatMesg(keepMessage);
    ReadResult r;
    if (!readFile(files[0].c_str(), r)) return 1;
    std::printf("File                 : %s\n", files[0].c_str());
    printRoots(stdout, r);
    printHeader(r.header);
    printReadWarnings();
    return 0;
}

// Prints why the copy to `out` wrote nothing: the errors reported, the
// writer's reasons in the system's words, an input without roots.
void printCopyFailure(const ReadResult& r, const char* in, const char* out, long errorsBefore) {
    // The sources are asked one after another and each may print, so a user can see several
    // reasons. Only when none of them had anything to say does the general line appear.
    bool said = printErrors();
    if (vandu_cli::printErrorReportsSince(errorsBefore)) said = true;
    if (r.roots.Count() == 0) {
        std::fprintf(stderr, "vandu-iges: %s has no root entity to write\n", in);
        said = true;
    }
    if (!said) std::fprintf(stderr, "vandu-iges: could not write %s\n", out);
}

int copyCommand(int argc, char** argv) {
    std::vector<std::string> files;
    if (int usage = takeArguments(argc, argv, "copy", 2, files)) return usage;
    const char* in = files[0].c_str();
    const char* out = files[1].c_str();
    // OUT "-" is standard output, which then carries the file only.
    const bool toStandardOutput = files[1] == "-";
    // The report is kept off standard output when the IGES file itself goes there, since one extra
    // line would end up inside the file.
    FILE* report = toStandardOutput ? stderr : stdout;
    // An output that cannot be written is said before the read.
    if (!toStandardOutput)
        if (int refused = vandu_cli::checkOutput(files[0], files[1])) return refused;
    pelvar_MesgMgr::InitDatMesg(keepMessage);
    ReadResult r;
    if (!readFile(in, r)) return 1;
    printReadWarnings();
    // The read's messages have been shown by now. Emptying the list and the sink leaves only the
    // writer's messages for printCopyFailure.
    reported().clear();
    IGES_System::Instance.getSink().clearLines();

    // The copy carries the coordinates as read: its header says the unit
    // and precision they are in. By path, the file is written beside OUT
    // and takes its name only when whole.
    api_iges_define_header_of_file(r.header);
    // A mark in the error log, taken just before the write, so that a failure prints the lines
    // added after it and not older ones.
    const long errorsBefore = KIVOError::LineCount();
    int written = 0;
    bool copied = false;
    if (toStandardOutput) {
        copied = api_iges_write(stdout, kStandardOutputName, r.roots, written, 0) == 1;
        // Output is buffered, so a full disk or a closed pipe may show up only at this flush. It
        // is checked before `copied`, because a write that looked successful can still fail here.
        if (std::fflush(stdout) != 0) {
            std::fprintf(stderr, "vandu-iges: cannot write standard output: %s\n", std::strerror(errno));
            return 1;
        }
    } else {
        copied = api_iges_write(out, r.roots, written, 0) == 1;
    }
    // The report below is printed only after this test, so "Written" is not claimed for a failed
    // copy.
    if (!copied) {
        printCopyFailure(r, in, out, errorsBefore);
        return 1;
    }
    std::fprintf(report, "File                 : %s\n", in);
    printRoots(report, r);
    std::fprintf(report, "Written              : %s\n", out);
    std::fprintf(report, "Roots written        : %d\n", written);
    return 0;
}

// The file a command reads: its first operand (options, and the value that
// follows -o, passed over).
const char* inputOf(int argc, char** argv) {
    // For "info -o A=B part.igs" the -o and its value are skipped and "part.igs" is returned. A
    // lone "-" has length 1 and so counts as an operand, and after "--" the next word is taken
    // whatever it looks like. The result points into argv or at an empty literal, so the caller
    // frees nothing.
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") return i + 1 < argc ? argv[i + 1] : "";
        if (a == "-o") {
            ++i;
            continue;
        }
        if (a.size() > 1 && a[0] == '-') continue;
        return argv[i];
    }
    return "";
}

int runCommand(int argc, char** argv) {
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        printUsage(stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("vandu-iges %s\n", vandu_iges_version());
        return 0;
    }
    if (command == "scan") {
        // "--" before FILE ends the options (scan takes none).
        const bool optionsEnded = argc == 4 && std::strcmp(argv[2], "--") == 0;
        // Three arguments are "scan FILE" and four are accepted only as "scan -- FILE"; in both
        // forms FILE is the last one, which is why argv[argc - 1] serves for either.
        if (argc != 3 && !optionsEnded) {
            std::fprintf(stderr, "vandu-iges: scan takes one file\n");
            printUsage(stderr);
            return 2;
        }
        return scanCommand(argv[argc - 1]);
    }
    if (command == "read") return readCommand(argc, argv);
    // copy and dump write files, so they run inside runInterruptibly, which returns the exit code
    // passed on here; scan and read print only and are called directly.
    if (command == "copy") return vandu_cli::runInterruptibly([&] { return copyCommand(argc, argv); });
    if (command == "dump") return vandu_cli::runInterruptibly([&] { return dumpCommand(argc, argv); });
    if (command == "info") return infoCommand(argc, argv);
    if (command == "convert") return convertCommand(argc, argv);
    std::fprintf(stderr, "vandu-iges: unknown command '%s'\n", command.c_str());
    printUsage(stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // A read that runs out of memory fails with a word, never an abort.
    try {
        // Both handlers are empty on purpose: they fall through to the one message after the try
        // block. By then the command's local objects have been destroyed during unwinding, and
        // inputOf works from argv alone, so the message does not depend on anything the failed
        // command had built.
        return runCommand(argc, argv);
    } catch (const std::bad_alloc&) {
    } catch (const KIVOAllocException&) {
    }
    std::fprintf(stderr, "vandu-iges: out of memory reading %s\n", inputOf(argc, argv));
    return 1;
}
