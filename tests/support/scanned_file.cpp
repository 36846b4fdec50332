/*
 * Puts the bytes into a file in a temporary folder, opens it in binary mode and hands the stream
 * to a scanner. The composed variant runs the check while it is constructed, so its record lookups
 * follow a scan.
 */
#include "support/scanned_file.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <vector>

namespace vandu_test {

ScannedFile::ScannedFile(const std::string& bytes) {
    m_path = m_dir.file("scanned.igs");
    writeFile(m_path, bytes);
    m_file = std::fopen(m_path.c_str(), "rb");
    scan = iges_scanHandle(new iges_scan(m_file));
}

// The scanner goes first, since it was built on the stream closed here.
ScannedFile::~ScannedFile() {
    scan = iges_scanHandle();
    if (m_file) std::fclose(m_file);
}

int ScannedFile::check() { return scan->check_and_scan_file(summary, roots, &info); }

int ScannedFile::deField(int DE, int n) {
    int64_t length = scan->line_length();
    // Starts as blanks, so bytes the scan cannot deliver read as blank columns.
    std::vector<char> lines(static_cast<size_t>(2 * length + 2), ' ');
    int64_t available = 0;
    const char* bytes = scan->bytes_at(scan->line_offset(iges_scan::DirectorySection, DE), 2 * length, available);
    if (bytes) std::copy(bytes, bytes + available, lines.begin());
    char text[9];
    get_DE_parameter(n, lines.data(), text, *scan);
    return std::atoi(text);
}

ComposedFile::ComposedFile(const IgesComposer& composer) : ScannedFile(composer.build()), scan(**this) {
    EXPECT_EQ(check(), 1);
}

int ComposedFile::readFlag(int DE) {
    iges_ent_record* record = scan.entity_record(DE);
    return record ? record->read : -1;
}

}  // namespace vandu_test
