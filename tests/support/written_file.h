// Roots written as a whole IGES file by the translator's file writer, for
// tests that read what was written back.
#pragma once

#include <string>

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_entity.h"

namespace vandu_test {

// The bytes of the file iges_write_main writes for `roots` (empty when the
// write fails); `written` is the writer's count of entries written.
std::string writtenFile(const KIVODynamicArray<iges_entityHandle>& roots, int* written = nullptr);

}  // namespace vandu_test
