// The built translator library, as a host opens it at run time.
#pragma once

#include <string>

namespace vandu_test {

// Path of the translator's shared library in the build folder.
std::string pluginLibraryPath();

}  // namespace vandu_test
