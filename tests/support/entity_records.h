// Reading entities from composed files and writing entities into records,
// for the tests of the entity classes.
#pragma once

#include <string>
#include <vector>

#include "support/iges_composer.h"
#include "support/memory_file.h"
#include "support/scanned_file.h"
#include "vandu_dat_ent/iges_base_entity.h"

namespace vandu_test {

// The read flag of the entity's record in the scan's per-entity table; -1
// for a DE that names no entry.
int readFlag(iges_scan& scan, int DE);

// One entity of `type` with the parameter text `params`, composed alone into
// a file (as DE 1) and read by its class T.
template <class T>
struct SingleEntity {
    SingleEntity(int type, const std::string& params) : file(compose(type, params)), entity(new T(1, file.scan)) {}
    static IgesComposer compose(int type, const std::string& params) {
        IgesComposer c;
        c.add(type, params);
        return c;
    }
    ComposedFile file;
    KIVOHandle<T> entity;
};

// Entities written as into a new file (counters zeroed, a write buffer),
// their Directory Entry and Parameter Data lines kept in memory.
class RecordWriter {
public:
    RecordWriter();
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // write_to_iges_file of the entity.
    int write(iges_base_entity& entity);
    // The Parameter Data record written for the entity whose first DE line
    // is `DE` in the new file: the data columns of its lines joined.
    std::string record(int DE) const;
    // The parameters of that record (index 0 the type), as written.
    std::vector<std::string> parameters(int DE) const;

    MemoryFile de, pd;
};

// A record's parameters: the texts between its delimiters `,` and `;`.
std::vector<std::string> splitRecord(const std::string& record);

// Writes `entity` (of `type`, first DE line 1), whose geometry was
// released: the write answers 0, is marked failed, and the engine's sink says
// so once more than before.
void expectReleasedWriteFails(iges_base_entity& entity, int type);

}  // namespace vandu_test
