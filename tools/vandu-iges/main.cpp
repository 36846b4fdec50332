// vandu-iges: command-line host of the IGES translator.
#include <cstdio>
#include <cstring>
#include <string>

#include "vandu/vandu_version.h"

namespace {

void printUsage(FILE* out) {
    std::fprintf(out,
                 "Usage: vandu-iges COMMAND [ARGUMENTS]\n"
                 "\n"
                 "Commands:\n"
                 "  --help       show this text\n"
                 "  --version    show the version of the translator\n");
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
    std::fprintf(stderr, "vandu-iges: unknown command '%s'\n", command.c_str());
    printUsage(stderr);
    return 2;
}
