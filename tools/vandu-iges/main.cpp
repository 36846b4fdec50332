// vandu-iges: command-line host of the IGES translator.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kivo/base/kivo_events.h"
#include "vandu/iges_file_info.h"
#include "vandu/vandu_version.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_representation/iges_system.h"

namespace {

void printUsage(FILE* out) {
    std::fprintf(out,
                 "Usage: vandu-iges COMMAND [ARGUMENTS]\n"
                 "\n"
                 "Commands:\n"
                 "  scan FILE    check and scan an IGES file: print its File Scan Summary\n"
                 "               and the counts of the scan; exit 1 when it does not scan\n"
                 "  --help       show this text\n"
                 "  --version    show the version of the translator\n");
}

// The numbered messages reported while the command runs.
std::vector<pelvarMesg>& reported() {
    static std::vector<pelvarMesg> messages;
    return messages;
}

int keepMessage(const pelvarMesg& m) {
    reported().push_back(m);
    return 1;
}

std::string formatted(int id, const char* argument) {
    char text[4096];
    std::snprintf(text, sizeof text, pelvar_MesgMgr::GetMesg(id).m_MesgString.c_str(), argument);
    return text;
}

// Prints the reason a file was refused: the errors the scanner reported,
// the lines it wrote to the engine's sink, and the general message when
// nothing more precise was said.
void printRefusal(const char* path) {
    bool said = false;
    for (const pelvarMesg& m : reported()) {
        if (m.m_Type > pelvarMesg::Error) continue;
        std::fprintf(stderr, "vandu-iges: %s\n", m.m_MesgString.c_str());
        said = true;
    }
    for (const std::string& line : IGES_System::Instance.getSink().lines()) {
        std::fprintf(stderr, "vandu-iges: %s\n", line.c_str());
        said = true;
    }
    if (!said) std::fprintf(stderr, "vandu-iges: %s\n", formatted(820, path).c_str());
}

void printWarnings() {
    for (const pelvarMesg& m : reported())
        if (m.m_Type == pelvarMesg::Warning) std::fprintf(stderr, "vandu-iges: warning: %s\n", m.m_MesgString.c_str());
}

int scanCommand(const char* path) {
    pelvar_MesgMgr::InitDatMesg(keepMessage);
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "vandu-iges: %s\n", formatted(820, path).c_str());
        return 1;
    }
    KIVOEventBus* bus = KIVOEventBus::GetEventBus();
    bus->ClearEvents();

    iges_scanHandle scan(new iges_scan(file));
    iges_scan_infoHandle summary;
    int roots = 0;
    IGES_FILE_INFO header{};
    int result = scan->check_and_scan_file(summary, roots, &header);
    std::fclose(file);
    if (result != 1) {
        printRefusal(path);
        return 1;
    }

    // The summary exactly as the end-of-read event carried it.
    std::vector<KIVOEventRecord> ends = bus->EventsOfKind("EndReadEntitiesTaskEvent");
    if (!ends.empty()) std::fputs(ends.back().description.c_str(), stdout);

    std::printf("\nFile                 : %s\n", path);
    std::printf("End of line          : %d byte(s)\n", scan->eol_char_len());
    std::printf("Delimiters           : %c %c\n", scan->param_delimitor(), scan->record_delimitor());
    std::printf("Lines                : S %d  G %d  D %d  P %d  T 1  (total %d)\n",
                scan->section_line_count(iges_scan::StartSection), scan->section_line_count(iges_scan::GlobalSection),
                scan->section_line_count(iges_scan::DirectorySection),
                scan->section_line_count(iges_scan::ParameterSection), scan->file_line_count());
    std::printf("Entities             : %d\n", scan->get_no_of_entities());
    std::printf("Independent entities : %d\n", roots);
    int types = 0;
    for (iges_scan_infoHandle e = summary; e; e = e->next_info()) ++types;
    std::printf("Entity types         : %d\n", types);
    std::printf("IGES version flag    : %d\n", header.version_flag);
    std::printf("Unit                 : %d (%s)\n", header.unit_flag, header.unit_name);
    std::printf("Native system        : %s\n", header.native_system_id);
    printWarnings();
    free_scan_list(summary);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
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
        if (argc != 3) {
            std::fprintf(stderr, "vandu-iges: scan takes one file\n");
            printUsage(stderr);
            return 2;
        }
        return scanCommand(argv[2]);
    }
    std::fprintf(stderr, "vandu-iges: unknown command '%s'\n", command.c_str());
    printUsage(stderr);
    return 2;
}
