/*
 * Hands tests the library path held in VANDU_LIBRARY_PATH.
 */
#include "support/plugin_library.h"

namespace vandu_test {

std::string pluginLibraryPath() { return VANDU_LIBRARY_PATH; }

}  // namespace vandu_test
