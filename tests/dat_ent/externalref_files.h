// The files of the tests of the external reference 416: parts of free lines
// and files whose assembly refers to them.
#pragma once

#include <string>
#include <vector>

#include "support/iges_composer.h"

namespace vandu_test {

inline const char kExternalRefLine[] = "0.,0.,0.,1.,0.,0.";

// A file of `lines` free lines (each a root).
inline std::string linesFile(int lines, const std::string& start = "Lines") {
    IgesComposer c;
    c.setStart(start);
    for (int i = 0; i < lines; ++i) c.add(110, std::to_string(i) + ".,0.,0.," + std::to_string(i) + ".,1.,0.");
    return c.build();
}

// A file whose only root is an instance of a definition that lists one
// reference to each of `names`, then a line; the references are DE 1, 3, 5...
inline std::string referringFile(const std::vector<std::string>& names, const std::string& start = "Refers") {
    IgesComposer c;
    c.setStart(start);
    std::vector<int> members;
    for (const std::string& name : names) members.push_back(c.add(416, hollerith(name), 1));
    members.push_back(c.add(110, kExternalRefLine, 0, "00010000"));
    const int def = c.add(308, "0," + hollerith("REF") + "," + pointerList(members), 0, "00000200");
    c.add(408, std::to_string(def) + ",0.,0.,0.,1.");
    return c.build();
}

}  // namespace vandu_test
