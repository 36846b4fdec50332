// Roots written as a whole IGES file by the translator's file writer, for
// tests that read what was written back.
#pragma once

#include <string>
#include <vector>

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_entity.h"

namespace vandu_test {

// The bytes of the file iges_write_main writes for `roots` (empty when the
// write fails); `written` is the writer's count of entries written.
std::string writtenFile(const KIVODynamicArray<iges_entityHandle>& roots, int* written = nullptr);

// Fixes the writer's clock at 1 January 2024, 12:00:00 local time.
void fixWriteClock();

// The Global section the writer writes now for a file at `path`: columns
// 1-72 of its lines, joined, with the blanks at the end of each line dropped
// (so a text that ends in a blank loses it).
std::string globalSectionJoined(const char* path = "/tmp/out/part.igs");

// The forms of the Directory Entries of one entity type in the bytes of a
// file, in the order of the file.
std::vector<int> formsOf(const std::string& bytes, int type);

}  // namespace vandu_test
