// Files as the framework hands them to documents: a path (kept whole, of
// any length) or an open FILE.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "kivo/base/gk_string.h"

class KIVOFilePath {
public:
    KIVOFilePath() = default;
    // From UTF-8 text or wide text; null gives an empty path.
    KIVOFilePath(const char* utf8) : m_path(utf8) {}
    KIVOFilePath(const wchar_t* wide) : m_path(wide) {}
    KIVOFilePath(const KIVOString& path) : m_path(path) {}

    // A path is valid when it is not empty.
    bool IsValid() const noexcept { return !m_path.isEmpty(); }
    const KIVOString& GetPath() const noexcept { return m_path; }
    const wchar_t* GetWideText() const noexcept { return m_path.wc_str(); }
    std::string GetUtf8Text() const { return m_path.toUtf8(); }
    int Length() const noexcept { return m_path.length(); }

private:
    KIVOString m_path;
};

class KIVOFileHandle {
public:
    KIVOFileHandle() = default;
    KIVOFileHandle(const KIVOFilePath& path) : m_path(path) {}
    KIVOFileHandle(const char* utf8) : m_path(utf8) {}
    KIVOFileHandle(const wchar_t* wide) : m_path(wide) {}
    // An open file. With `ownsFile` the file is closed when the last copy
    // of the handle goes; otherwise it stays the caller's.
    KIVOFileHandle(FILE* file, bool ownsFile = false);

    // The path; empty (not valid) for a FILE handle.
    const KIVOFilePath& GetFilePath() const noexcept { return m_path; }
    // The open file; null for a path handle.
    FILE* GetFilePtr() const noexcept { return m_file.get(); }

private:
    KIVOFilePath m_path;
    std::shared_ptr<FILE> m_file;
};
