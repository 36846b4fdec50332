// Counting what the engine's message sink has written, for tests that check
// a warning is given exactly once (or not at all).
#pragma once

#include <string>

#include "vandu_engine/iges_system.h"

namespace vandu_test {

// Lines of the sink that are exactly `text`.
inline int sinkLinesEqualTo(const std::string& text) {
    int n = 0;
    for (const std::string& line : IGES_System::Instance.getSink().lines()) n += line == text;
    return n;
}

// Lines of the sink that hold `text` anywhere.
inline int sinkLinesContaining(const std::string& text) {
    int n = 0;
    for (const std::string& line : IGES_System::Instance.getSink().lines()) n += line.find(text) != std::string::npos;
    return n;
}

}  // namespace vandu_test
