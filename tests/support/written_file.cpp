/*
 * Runs the translator's writer and hands its output back as strings, through a temporary file for
 * whole files and a memory file for the Global section. It also fixes the writer's clock and picks
 * form numbers out of written bytes.
 */
#include "support/written_file.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "support/memory_file.h"
#include "support/test_env.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_write.h"

namespace vandu_test {

std::string writtenFile(const KIVODynamicArray<iges_entityHandle>& roots, int* written) {
    TempDir dir;
    const std::string path = dir.file("written.igs");
    FILE* out = std::fopen(path.c_str(), "wb+");
    if (!out) return std::string();
    int count = 0;
    const int result = iges_write_main(out, path.c_str(), roots, count);
    // Closing flushes the stream, so it must come before readFile opens the same path.
    std::fclose(out);
    if (written) *written = count;
    return result == 1 ? readFile(path) : std::string();
}

void fixWriteClock() {
    std::tm t = {};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 1;
    t.tm_hour = 12;
    iw_set_clock(&t);
}

std::string globalSectionJoined(const char* path) {
    MemoryFile out;
    iges_LineCount::reset();
    iw_write_glob_section_new(out.get(), path);
    std::string s;
    for (const std::string& l : out.lines()) {
        std::string d = l.substr(0, 72);
        // On an all-blank line the search gives npos, and npos + 1 wraps to 0, so the whole line
        // is erased.
        d.erase(d.find_last_not_of(' ') + 1);
        s += d;
    }
    return s;
}

std::vector<int> formsOf(const std::string& bytes, int type) {
    std::vector<int> forms;
    size_t line = 0;
    bool second = false;
    int current = -1;
    for (size_t at = 0; at < bytes.size(); at = line + 1) {
        line = bytes.find('\n', at);
        if (line == std::string::npos) line = bytes.size();
        const std::string record = bytes.substr(at, line - at);
        if (record.size() < 73 || record[72] != 'D') continue;
        // Directory lines come in pairs: the first has the type in columns 1-8, the second the
        // form in columns 33-40. A blank form reads as 0.
        if (!second) current = std::atoi(record.substr(0, 8).c_str());
        else if (current == type) forms.push_back(std::atoi(record.substr(32, 8).c_str()));
        second = !second;
    }
    return forms;
}

}  // namespace vandu_test
