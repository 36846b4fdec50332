// The bytes of a whole file, read-only, mapped into memory or read once.
//
// The scanner serves every line, Directory Entry and Parameter Data record
// from here: the file is never read twice and never positioned.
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

private:
    iges_file_image() = default;
    static iges_file_imageHandle fromDescriptor(int fd);

    const char* m_data = nullptr;
    int64_t m_size = 0;
    bool m_mapped = false;
};
