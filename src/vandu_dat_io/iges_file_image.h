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
//
// A mapping is guarded against the file shrinking under it (another process
// shortening it during the read): the lost part reads as zeros and `cut`
// tells, so that the reader fails with an error instead of the process
// ending on SIGBUS (iges_mapping_guard.h). When no guard is left the file is
// read into memory instead.
//
// A stream (a pipe, or a device that can be positioned) may never end, so
// it is first taken only as far as kProbeBytes: the file check decides from
// those bytes, and only a stream it accepts is read on (readRest), each
// record checked for its line end on the way. Any other kind of file (a
// folder, a socket, a terminal) gives no image.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "kivo/base/kivo_refcount.h"

KIVO_DECLARE_HANDLE(iges_file_image);

class iges_file_image : public KIVOReferenceCount {
public:
    // The file at `path`; null when it cannot be opened or read.
    static iges_file_imageHandle fromPath(const char* path);
    // An open file, from its first byte whatever its position; the file is
    // not closed and gets its position back. Null when it cannot be read.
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

    // Whether the file became shorter than it was when the image was made,
    // with bytes past its new end asked for (they read as zeros).
    bool cut() const noexcept;

    // Bytes handed out by bytesAt after which a mapping's pages are given back.
    static constexpr int64_t kResidentWindow = int64_t(16) << 20;

    // ---- A stream read in two steps ----
    // The bytes of a stream taken before the file check decides.
    static constexpr int64_t kProbeBytes = 512;
    // Whether bytes of a stream are still unread (the image is then the
    // first kProbeBytes of it, or fewer when the stream ended first).
    bool partial() const noexcept { return m_stream != nullptr; }
    // The rest of a partial stream, read on. Every record must end in
    // `lineEnd` (a byte value; -1 when the lines have no line end) within
    // `maxRecord` bytes of the previous one: the first that does not stops
    // the read, and `line` is its line number.
    enum class Rest { Read, LongRecord, ReadError };
    Rest readRest(int lineEnd, int64_t maxRecord, int64_t& line);
    // Leaves the rest of a partial stream unread: the image stays what it
    // holds, and a stream of the caller gets its position back.
    void endStream() noexcept;

private:
    iges_file_image() = default;
    static iges_file_imageHandle fromDescriptor(int fd);
    // The first kProbeBytes of a stream, which the image keeps for readRest.
    static iges_file_imageHandle probeStream(FILE* stream, bool owned, int64_t position);
    void adopt(std::vector<char>&& bytes);

    const char* m_data = nullptr;
    int64_t m_size = 0;
    bool m_mapped = false;
    int m_guardSlot = -1;
    // Read into memory, and the file ended before its size.
    bool m_cutWhileRead = false;
    // Bytes handed out since the pages were last given back.
    mutable int64_t m_served = 0;
    // The bytes held when not mapped.
    std::vector<char> m_owned;
    // A partial stream: closed by the image when owned, else put back to
    // m_position (when that is not negative) once the image is done with it.
    FILE* m_stream = nullptr;
    bool m_ownsStream = false;
    int64_t m_position = -1;
};
