// Reading lists of entities in tests.
#pragma once

#include <vector>

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_entity.h"

namespace vandu_test {

// The DE numbers of the entities in a list, in order (0 for a null entry).
inline std::vector<int> deNumbers(const KIVODynamicArray<iges_entityHandle>& list) {
    std::vector<int> des;
    for (const iges_entityHandle& e : list) des.push_back(e ? e->DE_line() : 0);
    return des;
}

// The entity types of the entities in a list, in order (0 for a null entry).
inline std::vector<int> entityTypes(const KIVODynamicArray<iges_entityHandle>& list) {
    std::vector<int> types;
    for (const iges_entityHandle& e : list) types.push_back(e ? e->entity_id() : 0);
    return types;
}

}  // namespace vandu_test
