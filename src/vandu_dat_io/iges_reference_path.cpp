#include "vandu_dat_io/iges_reference_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char kOutside[] =
    "it lies outside the folder of the file that names it (the read option ExternalReferencesAnyPath allows any "
    "path)";

// The path the system resolves `path` to; empty when it cannot (errno set).
std::string resolvedPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// The absolute `path` with its `.` and `..` components and repeated slashes
// worked out on the text alone (a `..` at the root stays there).
std::string lexicallyNormal(const std::string& path) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(at, end - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string normal;
    for (const std::string& part : parts) normal += "/" + part;
    return normal.empty() ? "/" : normal;
}

// True when the absolute, normal `path` is `folder` or lies below it.
bool isInside(const std::string& path, const std::string& folder) {
    if (folder == "/") return true;
    return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

// The deepest folder above `path` that resolves; empty when none does.
std::string deepestResolvedAbove(std::string path) {
    for (;;) {
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos || slash == 0) return "/";
        path.erase(slash);
        const std::string resolved = resolvedPath(path);
        if (!resolved.empty()) return resolved;
    }
}

std::string cannotOpen(int error) { return std::string("it cannot be opened (") + std::strerror(error) + ")"; }

// The end of the refusal of a file of `mode` that is not regular.
std::string notRegular(mode_t mode) {
    const char* kind = S_ISDIR(mode)                     ? "a folder"
                       : S_ISFIFO(mode)                  ? "a FIFO"
                       : S_ISSOCK(mode)                  ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                         : nullptr;
    return kind ? std::string("it is ") + kind + ", not a regular file" : "it is not a regular file";
}

}  // namespace

std::string iges_folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

iges_reference_path::iges_reference_path(const std::string& name, const std::string& namedIn, bool anyPath) {
    const std::string folder = resolvedPath(iges_folder_of(namedIn));
    if (folder.empty()) {
        refuse("the folder of the file that names it cannot be found");
        return;
    }
    const std::string candidate = !name.empty() && name[0] == '/' ? name : folder + "/" + name;
    if (!anyPath && !isInside(lexicallyNormal(candidate), folder)) {
        refuse(kOutside);
        return;
    }
    m_resolved = resolvedPath(candidate);
    if (m_resolved.empty()) {
        const int error = errno;
        // A link inside the folder may lead out: what the name passes
        // through is held to the folder as well, so a name that leaves it
        // reads the same whether or not its end exists.
        if (!anyPath && !isInside(deepestResolvedAbove(candidate), folder))
            refuse(kOutside);
        else
            refuse(cannotOpen(error));
        return;
    }
    if (!anyPath && !isInside(m_resolved, folder)) {
        refuse(kOutside);
        return;
    }
    struct stat status {};
    if (::stat(m_resolved.c_str(), &status) != 0) {
        refuse(cannotOpen(errno));
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        refuse(notRegular(status.st_mode));
        return;
    }
    m_device = status.st_dev;
    m_inode = status.st_ino;
}

iges_reference_path::~iges_reference_path() {
    if (m_file) std::fclose(m_file);
}

bool iges_reference_path::open() {
    if (!m_refusal.empty()) return false;
    if (m_file) return true;
    // Without blocking, so that a FIFO put in the file's place since cannot
    // hold the read up; without following a link, since the resolved path
    // holds none.
    const int fd = ::open(m_resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refuse(cannotOpen(errno));
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_dev != m_device ||
        status.st_ino != m_inode) {
        ::close(fd);
        refuse("it changed while it was being opened");
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 || !(m_file = ::fdopen(fd, "rb"))) {
        const int error = errno;
        ::close(fd);
        refuse(cannotOpen(error));
        return false;
    }
    m_size = static_cast<long long>(status.st_size);
    return true;
}
