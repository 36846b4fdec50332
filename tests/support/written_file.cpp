#include "support/written_file.h"

#include <cstdio>

#include "support/test_env.h"
#include "vandu_dat_io/iges_write.h"

namespace vandu_test {

std::string writtenFile(const KIVODynamicArray<iges_entityHandle>& roots, int* written) {
    TempDir dir;
    const std::string path = dir.file("written.igs");
    FILE* out = std::fopen(path.c_str(), "wb+");
    if (!out) return std::string();
    int count = 0;
    const int result = iges_write_main(out, path.c_str(), roots, count);
    std::fclose(out);
    if (written) *written = count;
    return result == 1 ? readFile(path) : std::string();
}

}  // namespace vandu_test
