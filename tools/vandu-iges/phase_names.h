// The translator's progress phases in the words the progress line shows.
#pragma once

#include <string>

namespace vandu_cli {

// "reading the entries" for "ReadPhase", ...; "" for a phase without words
// of its own (the display then splits its label into words).
std::string phaseName(const std::string& label);

}  // namespace vandu_cli
