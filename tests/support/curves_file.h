// A small file of free curves that the reader, the procedural interface and
// the command-line host are tested on.
#pragma once

#include "support/iges_composer.h"

namespace vandu_test {

// Author "Ada"; a line at DE 1, a blanked line at DE 3, and a composite at
// DE 5 of the physically dependent lines at DE 7 and 9: three roots, one
// of them hidden, five entities.
IgesComposer curvesFile();

}  // namespace vandu_test
