#include "vandu_dat_io/iges_output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// More links than this on one path are taken as a loop, as the system does.
const int kMaxLinks = 40;

std::string said(const char* verb, const char* path, int error) {
    return std::string("cannot ") + verb + " " + path + ": " + std::strerror(error);
}

// The path a symbolic link at `link` points to, relative to the link's
// folder when it is relative; false when it cannot be read.
bool readLink(const std::string& link, std::string& to) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), &text[0], text.size());
        if (n < 0) return false;
        if (static_cast<size_t>(n) < text.size()) {
            text.resize(static_cast<size_t>(n));
            break;
        }
        text.resize(text.size() * 2);
    }
    const size_t slash = link.rfind('/');
    to = text[0] == '/' || slash == std::string::npos ? text : link.substr(0, slash + 1) + text;
    return true;
}

// The file `path` names, its symbolic links followed (it need not exist:
// a link may point to a file still to be made); false with errno set when
// the links cannot be followed.
bool followLinks(const char* path, std::string& target) {
    target = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string to;
        if (!readLink(target, to)) return false;
        target = to;
    }
    errno = ELOOP;
    return false;
}

std::string folderOf(const std::string& file) {
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

// Why the target of `path` may not be written, or "". A file no write
// permission bit allows is refused although the superuser could write it:
// its owner marked it so that it is not replaced.
std::string refusalOf(const char* path, const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return said("write", path, EISDIR);
        if (::access(target.c_str(), W_OK) != 0) return said("write", path, errno);
        if (S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0) return said("write", path, EACCES);
        return "";
    }
    if (errno != ENOENT) return said("write", path, errno);
    const std::string folder = folderOf(target);
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) return said("create", path, errno);
    if (!S_ISDIR(folderInfo.st_mode)) return said("create", path, ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return said("create", path, errno);
    return "";
}

}  // namespace

std::string iges_output_refusal(const char* path) {
    if (!path) return said("write", "(no name)", EINVAL);
    std::string target;
    if (!followLinks(path, target)) return said("follow", path, errno);
    return refusalOf(path, target);
}

iges_output_file::iges_output_file(const char* path) : m_path(path) {
    if (!path) return;
    if (!followLinks(path, m_target)) {
        m_failure = said("follow", path, errno);
        return;
    }
    m_failure = refusalOf(path, m_target);
    if (!m_failure.empty()) return;
    struct stat target {};
    const bool exists = ::stat(m_target.c_str(), &target) == 0;
    if (exists && !S_ISREG(target.st_mode)) {
        m_file = std::fopen(m_target.c_str(), "wb+");
        if (!m_file) m_failure = said("write", path, errno);
        return;
    }
    static unsigned long serial = 0;
    int error = 0;
    // The target's name and a mark, or, where the target's name leaves no
    // room for the mark, the mark alone in the target's folder.
    bool shortName = false;
    for (int attempt = 0; attempt < 100 && !m_file; ++attempt) {
        const std::string mark = ".part" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
        m_temporary = shortName ? folderOf(m_target) + "/" + mark : m_target + mark;
        const int fd = ::open(m_temporary.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd < 0) {
            error = errno;
            if (error == EEXIST) continue;
            if (error == ENAMETOOLONG && !shortName) {
                shortName = true;
                continue;
            }
            break;
        }
        if (exists) (void)::fchmod(fd, target.st_mode & 07777);
        m_file = ::fdopen(fd, "wb+");
        if (!m_file) {
            error = errno;
            ::close(fd);
            std::remove(m_temporary.c_str());
        }
    }
    if (m_file) return;
    m_temporary.clear();
    if (!exists) {
        m_failure = said("create", path, error);
        return;
    }
    // The folder takes no new name: the file is made in an unnamed
    // temporary file and copied into the target only once it is whole.
    m_file = std::tmpfile();
    m_copiedIn = m_file != nullptr;
    if (!m_file) m_failure = said("write", path, errno);
}

iges_output_file::~iges_output_file() {
    if (m_file) std::fclose(m_file);
    if (!m_kept && !m_temporary.empty()) std::remove(m_temporary.c_str());
}

bool iges_output_file::copyIn() {
    if (std::fflush(m_file) != 0 || std::fseek(m_file, 0, SEEK_SET) != 0) return false;
    FILE* target = std::fopen(m_target.c_str(), "wb");
    if (!target) return false;
    char block[1 << 16];
    bool copied = true;
    for (size_t n; copied && (n = std::fread(block, 1, sizeof block, m_file)) > 0;)
        copied = std::fwrite(block, 1, n, target) == n;
    copied = copied && !std::ferror(m_file);
    const int error = errno;
    const bool closed = std::fclose(target) == 0;
    if (copied) return closed;
    errno = error;
    return false;
}

bool iges_output_file::keep() {
    if (m_copiedIn && !copyIn()) {
        writeFailed(errno);
        std::fclose(m_file);
        m_file = nullptr;
        return false;
    }
    const bool closed = std::fclose(m_file) == 0;
    const int error = errno;
    m_file = nullptr;
    if (!closed) {
        writeFailed(error);
        return false;
    }
    if (!m_temporary.empty() && std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        writeFailed(errno);
        return false;
    }
    m_kept = true;
    return true;
}

void iges_output_file::writeFailed(int error) {
    if (m_failure.empty() && m_path) m_failure = said("write", m_path, error);
}
