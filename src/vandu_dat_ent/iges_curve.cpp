/*
 * Shared helpers for curves: one flips a planar curve's frame, the other moves a point list
 * without moving an object twice.
 */
#include "vandu_dat_ent/iges_curve.h"

#include <unordered_set>

iges_curve::~iges_curve() = default;

void iges_curve::turn_frame() {
    if (iges_xform_124Handle own = get_xform()) {
        own->reverse();
        return;
    }
    // Maps (3, 1, 2) to (1, 3, -2); the determinant is +1, so handedness is kept.
    static const double kTurn[3][4] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}};
    setTransform(iges_xform_124Handle(new iges_xform_124(kTurn)));
}

void iges_curve::apply_to_points(const KIVODynamicArray<iges_genpoint3Handle>& points, const iges_xform_124& xform) {
    std::unordered_set<const iges_genpoint3*> moved;
    moved.reserve(static_cast<size_t>(points.Count()));
    for (const iges_genpoint3Handle& p : points)
        if (p && moved.insert(p.get()).second) p->apply(xform);
}
