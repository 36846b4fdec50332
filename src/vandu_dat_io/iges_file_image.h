// The bytes of a whole file, read-only, mapped into memory or read once.
//
// The scanner serves every line, Directory Entry and Parameter Data record
// from here: the file is never read twice and never positioned.
//
// A mapped file's pages count in the process's resident memory once touched,
// and a read touches all of them. So after every kResidentWindow bytes handed
// out the mapping gives its pages back (they stay in the system's file cache
// and come back on the next access, unchanged): the image then holds at most
// about that much of the file at a time, not the whole file beside what was
// read from it.
#pragma once

#include <cstdint>
#include <cstdio>

#include "kivo/base/kivo_refcount.h"

KIVO_DECLARE_HANDLE(iges_file_image);

class iges_file_image : public KIVOReferenceCount {
public:
    // The file at `path`; null when it cannot be opened or read.
    static iges_file_imageHandle fromPath(const char* path);
    // An open file, from its first byte whatever its position; the file is
    // not closed and keeps its position. Null when it cannot be read.
    static iges_file_imageHandle fromFile(FILE* file);
    // A copy of `length` bytes (for tests and generated data).
    static iges_file_imageHandle fromBytes(const char* bytes, int64_t length);

    ~iges_file_image() override;
    iges_file_image(const iges_file_image&) = delete;
    iges_file_image& operator=(const iges_file_image&) = delete;

    const char* data() const noexcept { return m_data; }
    int64_t size() const noexcept { return m_size; }

    // The byte at `offset`, or -1 outside the file.
    int byteAt(int64_t offset) const noexcept {
        return (offset >= 0 && offset < m_size) ? static_cast<unsigned char>(m_data[offset]) : -1;
    }
    // Start of the `length` bytes at `offset` clipped to the file: `available`
    // is how many of them the file holds (0 outside it).
    const char* bytesAt(int64_t offset, int64_t length, int64_t& available) const noexcept;

    // Bytes handed out by bytesAt after which a mapping's pages are given back.
    static constexpr int64_t kResidentWindow = int64_t(16) << 20;

private:
    iges_file_image() = default;
    static iges_file_imageHandle fromDescriptor(int fd);

    const char* m_data = nullptr;
    int64_t m_size = 0;
    bool m_mapped = false;
    // Bytes handed out since the pages were last given back.
    mutable int64_t m_served = 0;
};
