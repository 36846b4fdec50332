/*
 * Writes entities into memory and takes the lines apart again into parameters. The write buffer
 * and line counters lie outside RecordWriter, which resets them when made and frees the buffer
 * when it goes, so two writers must not be alive at once.
 */
#include "support/entity_records.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_scan.h"
#include "support/sink_lines.h"

namespace vandu_test {

int readFlag(iges_scan& scan, int DE) {
    iges_ent_record* record = scan.entity_record(DE);
    return record ? record->read : -1;
}

RecordWriter::RecordWriter() {
    // A buffer left by an earlier write is dropped first, so the new one starts empty and
    // numbering starts afresh.
    igw_free_write_buffer();
    iges_LineCount::reset();
    igw_create_write_buffer();
}

RecordWriter::~RecordWriter() { igw_free_write_buffer(); }

int RecordWriter::write(iges_base_entity& entity) { return entity.write_to_iges_file(de.get(), pd.get()); }

std::string RecordWriter::record(int DE) const {
    std::string text;
    for (const std::string& line : pd.lines()) {
        if (line.size() < 73 || std::atoi(line.substr(65, 7).c_str()) != DE) continue;
        std::string data = line.substr(0, 64);
        // On a blank line the search gives npos, and npos + 1 is 0, so the whole text is erased.
        data.erase(data.find_last_not_of(' ') + 1);
        text += data;
    }
    return text;
}

std::vector<std::string> RecordWriter::parameters(int DE) const { return splitRecord(record(DE)); }

// "110,0.,1.;" gives "110", "0." and "1.". Text without a closing delimiter is dropped, and
// delimiters inside string parameters split too, so strings must hold neither character.
std::vector<std::string> splitRecord(const std::string& record) {
    std::vector<std::string> out;
    std::string current;
    for (char c : record) {
        if (c == ',' || c == ';') {
            out.push_back(current);
            current.clear();
            if (c == ';') break;
        } else {
            current += c;
        }
    }
    return out;
}

void expectReleasedWriteFails(iges_base_entity& entity, int type) {
    const std::string line = "Entity " + std::to_string(type) +
                             " cannot be written: its geometry was released once the bodies read from it were "
                             "built. DE: 1";
    // The sink may already hold this line from an earlier write, so the check is for one more, not
    // for exactly one.
    const int before = sinkLinesEqualTo(line);
    RecordWriter w;
    EXPECT_EQ(w.write(entity), 0);
    EXPECT_TRUE(igw_write_failed());
    EXPECT_EQ(sinkLinesEqualTo(line), before + 1);
}

}  // namespace vandu_test
