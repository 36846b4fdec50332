/*
 * Composes the composite before two of the lines it names, which works because each entity takes
 * two DE numbers, so 7 and 9 are known ahead.
 */
#include "support/curves_file.h"

namespace vandu_test {

IgesComposer curvesFile() {
    IgesComposer c;
    c.setGlobalParam(21, hollerith("Ada"));
    c.add(110, "0.,0.,0.,1.,0.,0.");
    c.add(110, "0.,0.,0.,0.,1.,0.", 0, "01000000");
    c.add(102, pointerList({7, 9}));
    c.add(110, "1.,0.,0.,1.,1.,0.", 0, "00010000");
    c.add(110, "1.,1.,0.,0.,1.,0.", 0, "00010000");
    return c;
}

}  // namespace vandu_test
