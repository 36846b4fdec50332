/*
 * Holds a stdio stream that the destructor and an explicit close release through one path, and
 * reports unusable files as message 820.
 */
#include "vandu_dat_io/iges_api_file.h"

#include "vandu_dat_io/pelvar_mesg.h"

iges_api_file::iges_api_file(const char* path, const char* mode)
    : m_file(path ? std::fopen(path, mode) : nullptr) {}

iges_api_file::~iges_api_file() { close(); }

bool iges_api_file::close() {
    if (!m_file) return true;
    bool closed = std::fclose(m_file) == 0;
    // Cleared even when fclose fails, as the stream is gone either way; the destructor's later
    // close then finds null and does nothing.
    m_file = nullptr;
    return closed;
}

void iges_api_report_unnamed_file() { pelvar_MesgMgr::PrintMesg(820, "\"Name not known\""); }

void iges_api_report_invalid_file(const char* path) {
    if (path)
        pelvar_MesgMgr::PrintMesg(820, path);
    else
        iges_api_report_unnamed_file();
}
