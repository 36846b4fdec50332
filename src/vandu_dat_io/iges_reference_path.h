// The file an external reference names, found and opened as a reader of
// outside files must: nothing the name leads to is opened before it is known
// to be a regular file in the right place.
//
// A relative name is taken in the folder of the file that names it, never in
// the process's current folder; an absolute name stands as it is. Unless any
// path is allowed, the name must lead inside that folder or below it: the
// test is made on the name's text first (so a name that leaves the folder is
// refused in the same words whether or not it exists), then on the path the
// system resolves it to (so a link inside the folder that leads out is
// refused too). A device, FIFO, socket or folder is refused from its status,
// unopened. The file is then opened without blocking and without following a
// link, and checked to be the very file that was looked at.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

class iges_reference_path {
public:
    // Looks for `name` as named by the file at `namedIn` (the path its read
    // was given; its folder is where a relative name is taken). With
    // `anyPath` the folder does not bound where the name may lead.
    iges_reference_path(const std::string& name, const std::string& namedIn, bool anyPath);
    ~iges_reference_path();
    iges_reference_path(const iges_reference_path&) = delete;
    iges_reference_path& operator=(const iges_reference_path&) = delete;

    // Why the file is not to be read, as the end of a sentence ("it is a
    // FIFO, not a regular file"); empty when it was found.
    const std::string& refusal() const { return m_refusal; }
    // The resolved path of the file found (no link, no `.` or `..` in it).
    const std::string& resolved() const { return m_resolved; }

    // Opens the file found for reading; false, with the refusal set, when it
    // cannot be opened or is no longer the file that was looked at. The
    // stream stays this object's.
    bool open();
    FILE* file() const { return m_file; }
    // The size of the file opened, in bytes.
    long long size() const { return m_size; }

private:
    void refuse(std::string why) { m_refusal = std::move(why); }

    std::string m_refusal;
    std::string m_resolved;
    unsigned long long m_device = 0, m_inode = 0;
    FILE* m_file = nullptr;
    long long m_size = 0;
};

// The folder of the file at `path`: the text before its last slash (`/` for
// a file at the root), `.` for a name without one.
std::string iges_folder_of(const std::string& path);
