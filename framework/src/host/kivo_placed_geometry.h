// Curves and surfaces seen through a motion: what the geometry box samples
// to box a part as an assembly places it. The part's own geometry is never
// moved (it is shared by every placement, and a translator's geometry may
// not move at all); these evaluate it and move the points.
#pragma once

#include "kivo/base/kivo_morph.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/kivo_curve.h"

// The curve moved by the motion; a null curve stays null.
KIVOCurve3DHandle kivoPlacedCurve(const KIVOCurve3DHandle& curve, const KIVOMorph3D& placement);
// The surface moved by the motion, with the same parameters; a null
// surface stays null.
Gk_Surface3Handle kivoPlacedSurface(const Gk_Surface3Handle& surface, const KIVOMorph3D& placement);
