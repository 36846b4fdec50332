// The arrowheads of a leader 214 by their form, drawn in the leader frame at
// the leader's depth. Each answers its new curves in list order, without
// attributes: the leader utility dresses and appends them. The lines of one
// arrowhead that meet at a corner share that corner's point object. An
// arrowhead one of whose coordinates would not be finite (sizes or points
// near the limits of a double) answers no curve.
#pragma once

#include "vandu_annotation_geom/iges_curve_list.h"
#include "vandu_annotation_geom/iges_leader_frame.h"

namespace iges_annotation_geom {

// Forms 1 (wedge: W1 to H, W2 to H) and, when `closed`, 2 and 3 (triangle:
// the wedge and W1 to W2), W1 and W2 the side points of the base point.
curve_list wedge_head(const leader_frame& frame, double zt, bool closed);
// Forms 5 and 6: the full circle of diameter AH through H, beyond H from
// the tail.
curve_list circle_head(const leader_frame& frame, double zt);
// Forms 7 and 8: the rectangle AW across and AH long beyond H from the tail,
// R1 to R2, R2 to R3, R3 to R4, R4 to R1.
curve_list rectangle_head(const leader_frame& frame, double zt);
// Forms 9 and 10: the slanted line through H, AH along and AW across the
// leader, with H its midpoint.
curve_list slash_head(const leader_frame& frame, double zt);
// Form 11: the open triangle (W1 to H, W2 to H, W1 to W2), then the line
// from the base point to T1 that stands for the tail's first line.
curve_list open_triangle_head(const leader_frame& frame, double zt);
// Form 12: the circle of forms 5 and 6, then the line from its centre to H.
curve_list circle_and_centre_line_head(const leader_frame& frame, double zt);

}  // namespace iges_annotation_geom
