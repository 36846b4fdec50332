#include "dump_command.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "output_path.h"
#include "kivo/base/kivo_error.h"
#include "vandu/iges_api.h"
#include "vandu/iges_file_info.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

// Errors of the data layer (an input or output that cannot be opened) go to
// the standard error; the rest of what it reports is left out.
int printErrors(const pelvarMesg& m) {
    if (m.m_Type <= pelvarMesg::Error) std::fprintf(stderr, "vandu-iges: %s\n", m.m_MesgString.c_str());
    return 1;
}

bool parseDE(const char* text, int& DE) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno || end == text || *end || value < 1 || value > 99999999) return false;
    DE = static_cast<int>(value);
    return true;
}

bool endsWithIgesSuffix(const std::string& name, size_t dot) {
    std::string suffix = name.substr(dot);
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix == ".igs" || suffix == ".iges";
}

// The dump file of the root `DE` of `path`: beside the input, named as it
// is less its ".igs" or ".iges" suffix (in whatever case the name has it;
// any other name is kept whole), then "_DE<n>.igs".
std::string dumpFileName(const std::string& path, int DE) {
    std::string base = path;
    const size_t slash = base.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = base.rfind('.');
    // A name that is the suffix alone (".igs") has nothing to keep.
    if (dot != std::string::npos && dot > name && endsWithIgesSuffix(base, dot)) base.resize(dot);
    return base + "_DE" + std::to_string(DE) + ".igs";
}

// Writes the root `root` (DE number `DE`) of `path` to its dump file, which
// takes its name only when whole; 0 when written, else the exit code after
// saying why.
int dumpRoot(const char* path, const iges_entityHandle& root, int DE) {
    const std::string output = dumpFileName(path, DE);
    if (int refused = vandu_cli::checkOutput(path, output)) return refused;
    root->set_root(1);
    root->set_iges_status(0);
    KIVODynamicArray<iges_entityHandle> one;
    one.Add(root);
    const long errorsBefore = KIVOError::LineCount();
    int written = 0;
    if (api_iges_dump_entity(output.c_str(), one, written, 1) == 1 && written > 0) {
        std::printf("DE %d -> %s\n", DE, output.c_str());
        return 0;
    }
    std::fprintf(stderr, "vandu-iges: DE %d could not be written to %s\n", DE, output.c_str());
    vandu_cli::printErrorReportsSince(errorsBefore);
    return 1;
}

// The roots of `path` each into a file of its own (`only` 0), or the one
// root of DE number `only`. The file is read once; each root is written as
// the dump writes it. An output of that name is replaced only by a whole
// file.
int dumpRoots(const char* path, int only) {
    if (only > 0)
        if (int refused = vandu_cli::checkOutput(path, dumpFileName(path, only))) return refused;
    IGES_FILE_INFO header{};
    if (api_iges_read_header(path, &header) != 1) {
        std::fprintf(stderr, "vandu-iges: %s cannot be read\n", path);
        return 1;
    }
    KIVODynamicArray<iges_entityHandle> roots;
    int count = 0;
    if (api_iges_read(path, 1, count, roots) != 1) {
        std::fprintf(stderr, "vandu-iges: the root entities of %s cannot be read\n", path);
        return 1;
    }
    api_iges_define_header_of_file(header);
    // The DE numbers of the input, taken before a write renumbers anything.
    std::vector<int> numbers;
    for (const iges_entityHandle& root : roots) numbers.push_back(root ? root->DE_line() : 0);
    int files = 0;
    int failed = 0;
    for (int i = 0; i < roots.Count(); ++i) {
        const int DE = numbers[static_cast<size_t>(i)];
        // Instances made by arrays have no DE number and no dump name.
        if (!roots[i] || DE < 1 || (only > 0 && DE != only)) continue;
        const int result = dumpRoot(path, roots[i], DE);
        if (result == 0) ++files;
        if (result == 2) return 2;
        if (result != 0) ++failed;
        if (only > 0) return result;
    }
    if (only > 0) {
        std::fprintf(stderr, "vandu-iges: no root entity with DE %d in %s\n", only, path);
        return 1;
    }
    std::printf("Files written        : %d\n", files);
    if (files == 0 && failed == 0) std::fprintf(stderr, "vandu-iges: %s has no root entity to dump\n", path);
    return files > 0 ? 0 : 1;
}

}  // namespace

int dumpCommand(int argc, char** argv) {
    // "--" before the operands ends the options (the dump takes none).
    std::vector<const char*> operands;
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        if (!optionsEnded && std::strcmp(argv[i], "--") == 0)
            optionsEnded = true;
        else
            operands.push_back(argv[i]);
    }
    if (operands.size() != 1 && operands.size() != 2) {
        std::fprintf(stderr, "vandu-iges: dump takes FILE and an optional DE number\n");
        return 2;
    }
    pelvar_MesgMgr::InitDatMesg(printErrors);
    int DE = 0;
    if (operands.size() == 2 && !parseDE(operands[1], DE)) {
        std::fprintf(stderr, "vandu-iges: not a DE number: %s\n", operands[1]);
        return 2;
    }
    return dumpRoots(operands[0], DE);
}
