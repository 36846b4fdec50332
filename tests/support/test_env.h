// Paths and temporary folders for tests.
#pragma once

#include <string>

namespace vandu_test {

// Folder of the corpus of real IGES files (with files/, scan.jsonl, ...).
std::string corpusDir();
// Folder of the literal fixtures under tests/fixtures.
std::string fixtureDir();

// A fresh temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    // path() joined with `name`.
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Whole contents of a file ("" when it cannot be read).
std::string readFile(const std::string& path);
// Writes `contents` to `path`; answers success.
bool writeFile(const std::string& path, const std::string& contents);

// Number of file descriptors the process has open, to see that code under
// test closes what it opened.
int openFileDescriptors();

}  // namespace vandu_test
