// Files of the procedural interface: opened by path, closed on every way out.
#pragma once

#include <cstdio>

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
