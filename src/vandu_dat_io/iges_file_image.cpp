#include "vandu_dat_io/iges_file_image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

// Reads what a stream holds, from its current position to its end.
bool readAll(FILE* file, std::vector<char>& bytes) {
    char buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    return !std::ferror(file);
}

}  // namespace

iges_file_imageHandle iges_file_image::fromBytes(const char* bytes, int64_t length) {
    iges_file_imageHandle image(new iges_file_image);
    if (length > 0 && bytes) {
        char* copy = new char[static_cast<size_t>(length)];
        std::memcpy(copy, bytes, static_cast<size_t>(length));
        image->m_data = copy;
        image->m_size = length;
    }
    return image;
}

iges_file_imageHandle iges_file_image::fromDescriptor(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return iges_file_imageHandle();
    iges_file_imageHandle image(new iges_file_image);
    if (st.st_size == 0) return image;
    void* mapped = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) return iges_file_imageHandle();
    // The scanner walks forward through the records.
    madvise(mapped, static_cast<size_t>(st.st_size), MADV_SEQUENTIAL);
    image->m_data = static_cast<const char*>(mapped);
    image->m_size = static_cast<int64_t>(st.st_size);
    image->m_mapped = true;
    return image;
}

iges_file_imageHandle iges_file_image::fromPath(const char* path) {
    if (!path) return iges_file_imageHandle();
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return iges_file_imageHandle();
    iges_file_imageHandle image = fromDescriptor(fd);
    if (!image) {
        // Not a regular file (a pipe, a device): read it through a stream.
        FILE* file = fdopen(fd, "rb");
        if (!file) {
            close(fd);
            return image;
        }
        std::vector<char> bytes;
        if (readAll(file, bytes)) image = fromBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
        std::fclose(file);
        return image;
    }
    close(fd);  // the mapping stays valid without the descriptor
    return image;
}

iges_file_imageHandle iges_file_image::fromFile(FILE* file) {
    if (!file) return iges_file_imageHandle();
    // Bytes the caller wrote through the stream must reach the file first.
    std::fflush(file);
    iges_file_imageHandle image = fromDescriptor(fileno(file));
    if (image) return image;
    // A stream that cannot be mapped: read it from its start when it can be
    // positioned, and put the position back afterwards.
    off_t position = ftello(file);
    bool seekable = position >= 0 && fseeko(file, 0, SEEK_SET) == 0;
    std::vector<char> bytes;
    bool ok = readAll(file, bytes);
    if (seekable) {
        std::clearerr(file);
        fseeko(file, position, SEEK_SET);
    }
    if (!ok) return iges_file_imageHandle();
    return fromBytes(bytes.data(), static_cast<int64_t>(bytes.size()));
}

iges_file_image::~iges_file_image() {
    if (m_mapped)
        munmap(const_cast<char*>(m_data), static_cast<size_t>(m_size));
    else
        delete[] m_data;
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
