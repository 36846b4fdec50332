// A composed (or literal) IGES file written to a temporary folder, opened and
// handed to a scanner, for the tests of the data layer.
#pragma once

#include <cstdio>
#include <string>

#include "support/iges_composer.h"
#include "support/test_env.h"
#include "vandu_dat_io/iges_scan.h"

namespace vandu_test {

class ScannedFile {
public:
    explicit ScannedFile(const std::string& bytes);
    ~ScannedFile();
    ScannedFile(const ScannedFile&) = delete;
    ScannedFile& operator=(const ScannedFile&) = delete;

    // check_and_scan_file into summary, roots and info.
    int check();
    // Directory Entry field n (1 to 20) of the entity at DE, as an integer.
    int deField(int DE, int n);

    iges_scan& operator*() { return *scan; }
    const std::string& path() const { return m_path; }

    iges_scanHandle scan;
    iges_scan_infoHandle summary;
    int roots = 0;
    IGES_FILE_INFO info{};

private:
    TempDir m_dir;
    std::string m_path;
    FILE* m_file = nullptr;
};

// A composed file, checked and scanned (the check is expected to pass).
struct ComposedFile : ScannedFile {
    explicit ComposedFile(const IgesComposer& composer);
    // The read flag of the entity's record in the per-entity table; -1
    // without a record.
    int readFlag(int DE);
    iges_scan& scan;
};

// Calls visit(DE, type) for every Directory Entry of the scan, in file order.
template <class Visit>
void forEachEntry(iges_scan& scan, Visit&& visit) {
    const int deLines = scan.section_line_count(iges_scan::DirectorySection);
    for (int de = 1; de < deLines; de += 2) visit(de, get_entity_id(de, scan));
}

}  // namespace vandu_test
