// The frame every annotation-to-curve converter follows: it returns a new
// curve list by value, empty when its entity gives nothing (never missing),
// whose curves it made itself and gave the Directory Entry attributes of the
// entity they were drawn from before appending them. No converter applies a
// transform to what it makes.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_entity.h"

namespace iges_annotation_geom {

using curve_list = KIVODynamicArray<iges_entityHandle>;

// An empty list with room for the first few curves.
inline curve_list new_curve_list() { return curve_list(10); }

// Whether every coordinate, depth and coefficient of a line, circular arc
// or conic arc is finite (true for other entities: they hold none of these).
bool drawn_curve_is_finite(const iges_entity& curve);
// The same for every curve of a list.
bool drawn_curves_are_finite(const curve_list& list);

// Gives `curve` the attributes of `source` and appends it to `list`.
void append_drawn_curve(curve_list& list, const iges_entityHandle& source, const iges_entityHandle& curve);

}  // namespace iges_annotation_geom
