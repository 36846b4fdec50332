// Files of the procedural interface: opened by path, closed on every way out.
#pragma once

#include <cstdio>

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_entity.h"

// A file the interface opened itself. The destructor closes it, so a failed
// step, an early return or an exception never leaves it open.
class iges_api_file {
public:
    // Opens `path` (null: nothing is opened) with the stdio `mode`.
    iges_api_file(const char* path, const char* mode);
    ~iges_api_file();
    iges_api_file(const iges_api_file&) = delete;
    iges_api_file& operator=(const iges_api_file&) = delete;

    FILE* get() const { return m_file; }
    explicit operator bool() const { return m_file != nullptr; }
    // Closes the file now; answers false when the close failed (data lost).
    bool close();

private:
    FILE* m_file;
};

// Message 820 for a file that has no name to show: a null file or path.
void iges_api_report_unnamed_file();
// Message 820 with the path (the unnamed text for a null one).
void iges_api_report_invalid_file(const char* path);

// Writes `roots` to the file at `path` through the output file
// (iges_output_file.h), as iges_write_main does or, with `dump`, as
// iges_dump_main does: the write options before, messages 876 and 899
// after. 0, and the reason as an error report (KIVOError) besides message
// 820 for an output that cannot be opened, when nothing was written.
int iges_api_write_by_path(const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written,
                           bool dump);
