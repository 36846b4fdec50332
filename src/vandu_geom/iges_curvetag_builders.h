// What the curve tag's builders of lines and arcs share.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/kernel/kivo_curve_defs.h"

namespace iges_curvetag_builders {

// A line of no length stays usable: the direction becomes a unit step along
// +X, reported with `DE`, the number of the line that has no length.
void keepDegenerateLine(KIVOPoint3D& direction, int DE);

// The interval of an arc from `start` to `end` on the ellipse: both ends
// inverted; an end at or below the start goes round once more, and ends
// that meet make a full turn.
Gk_Domain arcDomain(const KIVOEllipseDef3D& def, const KIVOPoint3D& start, const KIVOPoint3D& end);

}  // namespace iges_curvetag_builders
