/*
 * Builds dump file names: "part.igs" and 7 give "part_DE7.igs", a null input "_DE7.igs".
 */
#include "vandu_dat_io/iges_dump.h"

std::string iges_dump_file_name(const char* input, int DE) {
    std::string base = input ? input : "";
    if (base.size() > 4) base.resize(base.size() - 4);
    return base + "_DE" + std::to_string(DE) + ".igs";
}
