// A readable table of a lump's tag tree, so a test compares whole trees in
// one string: shells, faces with sense, loops, coedges with sense and
// partner, edges with their vertices, and vertices with their position and
// incident edge count. Tags are named by first appearance (F1, L1, C1, E1,
// V1), so equal names mean the same tag object.
#pragma once

#include <string>

#include "vandu_tplgy/iges_solid_handles.h"

namespace vandu_test {

std::string dumpTagTree(const IGES_LumpTagHandle& lump);

}  // namespace vandu_test
