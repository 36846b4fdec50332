// The entity dump: root entities of a file cut out, with everything they
// refer to, into a new IGES file beside it.
#include <string>

#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_api_file.h"
#include "vandu_dat_io/iges_dump.h"
#include "vandu_dat_io/iges_guarded.h"
#include "vandu_dat_io/iges_write.h"

namespace {

// Reads the header and the roots of the file. The abort and a lack of memory
// go on to the caller as the framework's exceptions; any other exception
// ends the dump (false).
bool readInput(const char* path, IGES_FILE_INFO& header, KIVODynamicArray<iges_entityHandle>& roots) {
    const bool read = iges_guarded([&] {
        api_iges_read_header(path, &header);
        int count = 0;
        api_iges_read(path, 1, count, roots);
    });
    if (!read) roots.Clear();
    return read;
}

}  // namespace

int api_iges_dump(const char* path, int first, int last) {
    if (!path || first < 1) return 0;
    IGES_FILE_INFO header{};
    KIVODynamicArray<iges_entityHandle> roots;
    if (!readInput(path, header, roots)) return 0;

    const bool single = last < first || last == 0;
    KIVODynamicArray<iges_entityHandle> selection;
    for (const iges_entityHandle& root : roots) {
        if (!root) continue;
        const int DE = root->DE_line();
        if (single ? DE != first : (DE < first || DE > last)) continue;
        root->set_root(1);
        root->set_iges_status(0);
        selection.Add(root);
        if (single) break;
    }
    if (!selection.IsEmpty()) {
        const std::string output = iges_dump_file_name(path, first);
        // The entities keep the coordinates of the input, so its unit.
        api_iges_define_header_of_file(header);
        int written = 0;
        api_iges_dump_entity(output.c_str(), selection, written, 1);
    }
    return 1;
}

int api_iges_dump_entity(const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written, int) {
    return iges_api_write_by_path(path, roots, written, true);
}
