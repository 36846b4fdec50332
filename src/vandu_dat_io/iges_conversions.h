// Curve entities replaced by others that the rest of the translator handles
// more easily, and copies of curves. The conversions of copious data and
// parametric splines into composites are members of IGES_EntityUtil
// (vandu_dat_io/iges_entity_util.h); they live in iges_conversions.cpp with
// IGES_EntityUtil::transferEntityInfo.
#pragma once

#include "vandu_dat_ent/iges_curve.h"

// An independent copy of `curve` by its type (the copy constructor of its
// class); null for a null handle or a type without a copy.
iges_curveHandle copy_curve(const iges_curveHandle& curve);
