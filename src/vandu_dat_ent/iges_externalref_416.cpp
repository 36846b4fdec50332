#include "vandu_dat_ent/iges_externalref_416.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "vandu/iges_api.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_read_state.h"
#include "vandu_dat_io/iges_reference_path.h"
#include "vandu_dat_io/iges_reference_readings.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_write.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_system.h"

namespace {

// Files being read inside one another through references right now.
int g_fileNesting = 0;

class NestedFile {
public:
    NestedFile() { ++g_fileNesting; }
    ~NestedFile() { --g_fileNesting; }
    NestedFile(const NestedFile&) = delete;
    NestedFile& operator=(const NestedFile&) = delete;
};

// The last backslash of a path, else its last slash; npos when neither.
size_t lastSeparator(const std::string& path) {
    size_t at = path.rfind('\\');
    return at != std::string::npos ? at : path.rfind('/');
}

// The guard key of a file: its resolved path when it exists, so that one file
// named two ways (relative and absolute, through links) is one key.
const void* fileKey(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return iges_read_guard::context_of(resolved);
    return iges_read_guard::context_of(path);
}

long long fileSize(const char* path) {
    struct stat status {};
    return ::stat(path, &status) == 0 ? static_cast<long long>(status.st_size) : 0;
}

void reportRefused(int DE, const std::string& path, const std::string& why) {
    IGES_System::Instance.getSink() << "External Reference #" << DE << ": " << path.c_str() << " not read, "
                                    << why.c_str() << KIVOStreamFormatter::endl;
}

}  // namespace

bool isSelfReferenced(const char* name, const char* currentFile) {
    if (!name || !currentFile) return true;
    if (std::strcmp(name, currentFile) == 0) return true;
    const size_t at = lastSeparator(currentFile);
    if (at == std::string::npos) return false;
    return std::strcmp(name, currentFile + at + 1) == 0;
}

iges_externalref_416::iges_externalref_416(const char* fileName) : name(fileName), entities(10) {
    set_form(1);
    setValidity(!name.isEmpty());
}

iges_externalref_416::iges_externalref_416(int DE, iges_scan& scan) : iges_entity(DE, scan), entities(10) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    char* text = parameters.get_hollerinth_string(1);
    const std::string referenced(text);
    delete[] text;
    const char* current = scan.get_filename();
    if (!current) {
        // Without a path of its own the file has no folder to look in.
        reportRefused(DE, referenced, "the file that names it was read without a path, so has no folder");
        mark_read(scan);
        return;
    }
    if (isSelfReferenced(referenced.c_str(), current)) {
        mark_read(scan);
        return;
    }
    name = Gk_String(referenced);
    if (referenced.empty()) {
        // Beside the current file that would name its folder.
        mark_read(scan);
        return;
    }

    const int count = read_referenced(referenced, current, DE);
    mark_read(scan);
    setValidity(count != 0);
}

iges_externalref_416::~iges_externalref_416() = default;

int iges_externalref_416::read_referenced(const std::string& named, const char* current, int DE) {
    iges_reference_path found(named, current, iges_options::ir_extref_any_path != 0);
    if (!found.refusal().empty()) {
        reportRefused(DE, named, found.refusal());
        return 0;
    }
    // The file being read is open in the guard while it reads its references,
    // so a chain that leads back to it is cut where it closes.
    std::optional<iges_read_guard::scope> currentOpen;
    const void* currentKey = fileKey(current);
    if (!iges_read_guard::is_open(currentKey, 0)) currentOpen.emplace(currentKey, 0);
    const void* key = iges_read_guard::context_of(found.resolved());
    if (iges_read_guard::is_open(key, 0)) {
        reportRefused(DE, named, "the file is being read already");
        return 0;
    }
    iges_reference_readings::read_scope readings(fileSize(current));
    // Each reference counts its file against the bound, read or shared: the
    // roots it hands out are listed and placed once per reference further on.
    const auto refusePastBound = [&] {
        reportRefused(DE, named,
                      "the references of this read would pass " + std::to_string(iges_reference_readings::bound()) +
                          " bytes, each counting its file (the read option ExternalReferencesMegabytes sets the "
                          "bound)");
        return 0;
    };
    if (const iges_reference_readings::reading* done = iges_reference_readings::find(found.resolved())) {
        if (!iges_reference_readings::take(done->bytes)) return refusePastBound();
        for (int i = 0; i < done->roots.Count(); ++i) entities.Add(done->roots[i]);
        return done->count;
    }
    if (g_fileNesting + 1 >= MaxFileNesting) {
        reportRefused(DE, named, "references nest too deep");
        return 0;
    }
    iges_read_guard::scope open(key, 0);
    if (!open.entered()) {
        reportRefused(DE, named, "references nest too deep");
        return 0;
    }
    if (!found.open()) {
        reportRefused(DE, named, found.refusal());
        return 0;
    }
    if (!iges_reference_readings::take(found.size())) return refusePastBound();
    NestedFile nested;
    iges_saved_read_state outerRead;
    iges_reference_readings::reading read;
    read.bytes = found.size();
    api_iges_read(found.file(), found.resolved().c_str(), nullptr, 1, read.count, read.roots);
    for (int i = 0; i < read.roots.Count(); ++i) entities.Add(read.roots[i]);
    iges_reference_readings::add(found.resolved(), read);
    return read.count;
}

int iges_externalref_416::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    FILE* text = getTempFile();
    if (!text) return -1;
    // A line end in a name would end the record early: written as a blank.
    std::string written = name.str();
    for (char& c : written)
        if (c == '\n' || c == '\r') c = ' ';
    // The `*` marks the name as one Hollerith string for the line cutter, so
    // delimiters in it stay text and a long name is split across lines.
    std::fprintf(text, "%d,*%zuH", 416, written.size());
    std::fwrite(written.data(), 1, written.size(), text);
    std::fputc(';', text);
    write_end_of_line_character(text);
    write_links(de, pd);  // no transform or colour definition: both pointers 0
    const int result = end_record_from_stream(text, de, pd, 416);
    closeTempFile(text);
    return result;
}
