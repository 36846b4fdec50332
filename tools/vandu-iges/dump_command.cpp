#include "dump_command.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vandu/iges_api.h"
#include "vandu/iges_file_info.h"
#include "vandu_dat_io/iges_dump.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

// Errors of the data layer (an input or output that cannot be opened) go to
// the standard error; the rest of what it reports is left out.
int printErrors(const pelvarMesg& m) {
    if (m.m_Type <= pelvarMesg::Error) std::fprintf(stderr, "vandu-iges: %s\n", m.m_MesgString.c_str());
    return 1;
}

bool exists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

bool parseDE(const char* text, int& DE) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno || end == text || *end || value < 1 || value > 99999999) return false;
    DE = static_cast<int>(value);
    return true;
}

// The one root of DE number `DE`, through the dump of the interface.
int dumpOne(const char* path, int DE) {
    const std::string output = iges_dump_file_name(path, DE);
    std::remove(output.c_str());
    if (api_iges_dump(path, DE, 0) != 1) {
        std::fprintf(stderr, "vandu-iges: %s cannot be read\n", path);
        return 1;
    }
    if (!exists(output)) {
        std::fprintf(stderr, "vandu-iges: no root entity with DE %d in %s\n", DE, path);
        return 1;
    }
    std::printf("DE %d -> %s\n", DE, output.c_str());
    return 0;
}

// Every root, each into its own file: the file is read once and each root
// written as the dump writes it.
int dumpAll(const char* path) {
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
    for (int i = 0; i < roots.Count(); ++i) {
        const iges_entityHandle& root = roots[i];
        const int DE = numbers[static_cast<size_t>(i)];
        // Instances made by arrays have no DE number and no dump name.
        if (!root || DE < 1) continue;
        root->set_root(1);
        root->set_iges_status(0);
        KIVODynamicArray<iges_entityHandle> one;
        one.Add(root);
        const std::string output = iges_dump_file_name(path, DE);
        int written = 0;
        if (api_iges_dump_entity(output.c_str(), one, written, 1) == 1 && written > 0) {
            std::printf("DE %d -> %s\n", DE, output.c_str());
            ++files;
        } else {
            std::fprintf(stderr, "vandu-iges: DE %d could not be written to %s\n", DE, output.c_str());
        }
    }
    std::printf("Files written        : %d\n", files);
    if (files == 0) std::fprintf(stderr, "vandu-iges: %s has no root entity to dump\n", path);
    return files > 0 ? 0 : 1;
}

}  // namespace

int dumpCommand(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "vandu-iges: dump takes FILE and an optional DE number\n");
        return 2;
    }
    pelvar_MesgMgr::InitDatMesg(printErrors);
    if (argc == 3) return dumpAll(argv[2]);
    int DE = 0;
    if (!parseDE(argv[3], DE)) {
        std::fprintf(stderr, "vandu-iges: not a DE number: %s\n", argv[3]);
        return 2;
    }
    return dumpOne(argv[2], DE);
}
