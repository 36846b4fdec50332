#include "vandu_dat_io/iges_file_image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include "vandu_dat_io/iges_mapping_guard.h"

namespace {

// How a descriptor that is not a regular file may be read: as a stream, or
// not at all (a folder, a socket, a terminal or another device that cannot
// be positioned, whose reads may wait for ever).
bool isReadableStream(int fd, const struct stat& st) {
    if (S_ISFIFO(st.st_mode)) return true;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return lseek(fd, 0, SEEK_CUR) >= 0;
    return false;
}

// Appends up to `limit` bytes of the stream; how many came.
size_t readInto(FILE* stream, std::vector<char>& bytes, size_t limit) {
    const size_t before = bytes.size();
    bytes.resize(before + limit);
    const size_t n = std::fread(bytes.data() + before, 1, limit, stream);
    bytes.resize(before + n);
    return n;
}

}  // namespace

void iges_file_image::adopt(std::vector<char>&& bytes) {
    m_owned = std::move(bytes);
    m_data = m_owned.empty() ? nullptr : m_owned.data();
    m_size = static_cast<int64_t>(m_owned.size());
}

iges_file_imageHandle iges_file_image::fromBytes(const char* bytes, int64_t length) {
    iges_file_imageHandle image(new iges_file_image);
    if (length > 0 && bytes) image->adopt(std::vector<char>(bytes, bytes + length));
    return image;
}

iges_file_imageHandle iges_file_image::fromDescriptor(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return iges_file_imageHandle();
    iges_file_imageHandle image(new iges_file_image);
    if (st.st_size == 0) return image;
    const size_t size = static_cast<size_t>(st.st_size);
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) return iges_file_imageHandle();
    image->m_guardSlot = iges_mapping_guard::add(mapped, size);
    if (image->m_guardSlot < 0) {
        // Unguarded, a shrinking file would end the process: read it instead.
        munmap(mapped, size);
        std::vector<char> bytes(size);
        size_t held = 0;
        while (held < size) {
            const ssize_t n = pread(fd, bytes.data() + held, size - held, static_cast<off_t>(held));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            held += static_cast<size_t>(n);
        }
        image->m_cutWhileRead = held < size;
        bytes.resize(held);
        image->adopt(std::move(bytes));
        return image;
    }
    // The scanner walks forward through the records.
    madvise(mapped, size, MADV_SEQUENTIAL);
    image->m_data = static_cast<const char*>(mapped);
    image->m_size = static_cast<int64_t>(st.st_size);
    image->m_mapped = true;
    return image;
}

bool iges_file_image::cut() const noexcept { return m_cutWhileRead || iges_mapping_guard::cut(m_guardSlot); }

iges_file_imageHandle iges_file_image::probeStream(FILE* stream, bool owned, int64_t position) {
    iges_file_imageHandle image(new iges_file_image);
    image->m_stream = stream;
    image->m_ownsStream = owned;
    image->m_position = position;
    std::vector<char> bytes;
    const bool whole = readInto(stream, bytes, static_cast<size_t>(kProbeBytes)) < static_cast<size_t>(kProbeBytes);
    const bool failed = std::ferror(stream) != 0;
    image->adopt(std::move(bytes));
    if (whole || failed) image->endStream();
    return failed ? iges_file_imageHandle() : image;
}

iges_file_imageHandle iges_file_image::fromPath(const char* path) {
    if (!path) return iges_file_imageHandle();
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return iges_file_imageHandle();
    iges_file_imageHandle image = fromDescriptor(fd);
    if (image) {
        close(fd);  // the mapping stays valid without the descriptor
        return image;
    }
    struct stat st;
    FILE* stream = fstat(fd, &st) == 0 && isReadableStream(fd, st) ? fdopen(fd, "rb") : nullptr;
    if (!stream) {
        close(fd);
        return image;
    }
    return probeStream(stream, true, -1);
}

iges_file_imageHandle iges_file_image::fromFile(FILE* file) {
    if (!file) return iges_file_imageHandle();
    // Bytes the caller wrote through the stream must reach the file first.
    std::fflush(file);
    const int fd = fileno(file);
    iges_file_imageHandle image = fromDescriptor(fd);
    if (image) return image;
    struct stat st;
    if (fstat(fd, &st) != 0 || !isReadableStream(fd, st)) return image;
    // Read it from its start when it can be positioned; the position comes
    // back once the image is done with the stream.
    const off_t position = ftello(file);
    const bool seekable = position >= 0 && fseeko(file, 0, SEEK_SET) == 0;
    return probeStream(file, false, seekable ? static_cast<int64_t>(position) : -1);
}

iges_file_image::Rest iges_file_image::readRest(int lineEnd, int64_t maxRecord, int64_t& line) {
    line = 0;
    if (!m_stream) return Rest::Read;
    std::vector<char> bytes = std::move(m_owned);
    m_data = nullptr;
    m_size = 0;
    size_t checked = 0, recordStart = 0;
    int64_t lineEnds = 0;
    Rest result = Rest::Read;
    constexpr size_t kChunk = size_t(1) << 16;
    for (bool more = true; more;) {
        more = readInto(m_stream, bytes, kChunk) == kChunk;
        if (lineEnd < 0) continue;
        // Each record ends within maxRecord bytes of the end of the one
        // before it; the first that does not is refused where it stands.
        const char* data = bytes.data();
        while (checked < bytes.size()) {
            const void* end = std::memchr(data + checked, lineEnd, bytes.size() - checked);
            const size_t at = end ? static_cast<size_t>(static_cast<const char*>(end) - data) : bytes.size();
            if (int64_t(at - recordStart) > maxRecord) {
                result = Rest::LongRecord;
                line = lineEnds + 1;
                more = false;
                break;
            }
            checked = at;
            if (!end) break;
            ++lineEnds;
            recordStart = checked = at + 1;
        }
    }
    if (result == Rest::Read && std::ferror(m_stream)) result = Rest::ReadError;
    adopt(std::move(bytes));
    endStream();
    return result;
}

void iges_file_image::endStream() noexcept {
    if (!m_stream) return;
    if (m_ownsStream) {
        std::fclose(m_stream);
    } else if (m_position >= 0) {
        std::clearerr(m_stream);
        fseeko(m_stream, static_cast<off_t>(m_position), SEEK_SET);
    }
    m_stream = nullptr;
}

iges_file_image::~iges_file_image() {
    // A caller's stream may be closed by now: only an owned one is touched.
    if (m_stream && m_ownsStream) std::fclose(m_stream);
    if (m_mapped) {
        iges_mapping_guard::remove(m_guardSlot);
        munmap(const_cast<char*>(m_data), static_cast<size_t>(m_size));
    }
}

const char* iges_file_image::bytesAt(int64_t offset, int64_t length, int64_t& available) const noexcept {
    available = 0;
    if (offset < 0 || offset >= m_size || length <= 0) return nullptr;
    available = length < m_size - offset ? length : m_size - offset;
    m_served += available;
    if (m_mapped && m_served >= kResidentWindow) {
        // The mapping is read-only: nothing is lost, every address stays
        // valid, and a later access maps the page in again from the cache.
        madvise(const_cast<char*>(m_data), static_cast<size_t>(m_size), MADV_DONTNEED);
        m_served = 0;
    }
    return m_data + offset;
}
