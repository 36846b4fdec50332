/*
 * Keeps one record of the files read through references and the bytes they took, shared by nested
 * reads. The outermost scope sets the bound and empties the record; inner scopes only move a depth
 * counter. Lookups and byte counts rely on a scope being open.
 */
#include "vandu_dat_io/iges_reference_readings.h"

#include <algorithm>
#include <limits>
#include <map>

#include "vandu_engine/iges_options.h"

namespace {

struct Record {
    int scopes = 0;
    long long bound = 0;
    long long taken = 0;
    std::map<std::string, iges_reference_readings::reading> files;
};

Record& record() {
    static Record r;
    return r;
}

// The bound of a read whose outermost file holds `fileBytes`.
long long boundFor(long long fileBytes) {
    constexpr long long most = std::numeric_limits<long long>::max();
    const long long megabytes = std::max(0, iges_options::ir_extref_megabytes);
    const long long absolute = megabytes * 1024 * 1024;
    // Dividing first avoids overflow: a size whose 16-fold would pass the largest value gets that
    // value instead.
    const long long scaled = fileBytes > most / iges_reference_readings::BoundPerFileByte
                                 ? most
                                 : std::max(0LL, fileBytes) * iges_reference_readings::BoundPerFileByte;
    // With 1 megabyte allowed, a 100,000-byte file gets 1,600,000 bytes, more than the absolute
    // 1,048,576.
    return std::max(absolute, scaled);
}

}  // namespace

iges_reference_readings::read_scope::read_scope(long long fileBytes) {
    Record& r = record();
    if (r.scopes++ > 0) return;
    r.bound = boundFor(fileBytes);
    r.taken = 0;
    r.files.clear();
}

iges_reference_readings::read_scope::~read_scope() {
    Record& r = record();
    if (--r.scopes > 0) return;
    r.files.clear();
    r.taken = 0;
}

const iges_reference_readings::reading* iges_reference_readings::find(const std::string& resolved) {
    const auto& files = record().files;
    const auto at = files.find(resolved);
    // The pointer survives later additions, since map nodes do not move, but not the end of the
    // outermost scope.
    return at == files.end() ? nullptr : &at->second;
}

void iges_reference_readings::add(const std::string& resolved, const reading& read) {
    record().files[resolved] = read;
}

bool iges_reference_readings::take(long long bytes) {
    Record& r = record();
    // Comparing with the remainder keeps the sum from overflowing.
    if (bytes < 0 || bytes > r.bound - r.taken) return false;
    r.taken += bytes;
    return true;
}

long long iges_reference_readings::bound() { return record().bound; }
