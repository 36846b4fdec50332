// The files read through external references during one read of a file,
// however deep the references nest: each file, by its resolved path, is read
// once, and every other reference to it is handed the same root entities (as
// the entity cache hands out one entity to all that refer to it). The bytes
// the references take are bounded for the read as a whole, every level
// counted and each reference counting its file's size whether it read the
// file or shares its reading (the roots it hands out are listed and placed
// once per reference, though built into bodies once): by the larger of the
// absolute bound of the read
// options (ir_extref_megabytes) and BoundPerFileByte times the size of the
// file the read began with.
//
// The record lives from the start of the outermost read to its end; reads
// nested in it share it. What it holds is released when the outermost read
// ends, so nothing of one read is left to the next.
#pragma once

#include <string>

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_entity.h"

class iges_reference_readings {
public:
    iges_reference_readings() = delete;

    // Bytes read through references allowed per byte of the outermost file.
    static constexpr long long BoundPerFileByte = 16;

    // Opened by every read of a file; the outermost one starts the record
    // (with the size of its file, 0 when unknown) and ends it.
    class read_scope {
    public:
        explicit read_scope(long long fileBytes);
        ~read_scope();
        read_scope(const read_scope&) = delete;
        read_scope& operator=(const read_scope&) = delete;
    };

    // What one reading of a file gave: its roots and the root count the
    // reader answered; the size of the file.
    struct reading {
        KIVODynamicArray<iges_entityHandle> roots;
        int count = 0;
        long long bytes = 0;
    };

    // The reading of the file at `resolved` in this read; null when it was
    // not read yet.
    static const reading* find(const std::string& resolved);
    // Records the reading of the file at `resolved`.
    static void add(const std::string& resolved, const reading& read);
    // Counts `bytes` as taken by a reference; false, counting nothing, when
    // that would pass the bound.
    static bool take(long long bytes);
    // The bound of this read, in bytes.
    static long long bound();
};
