/*
 * Tests drawn curves for infinite or NaN values and appends new curves to a list with their
 * source's attributes. The list test applies the single-curve test to each entry and stops at the
 * first failure.
 */
#include "vandu_annotation_geom/iges_curve_list.h"

#include <cmath>

#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_geom/iges_geomutil.h"

namespace iges_annotation_geom {

namespace {

bool finite(const iges_genpoint2& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }
bool finite(const iges_genpoint3& p) { return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()); }

}  // namespace

// The curve's class is found by dynamic_cast, so classes derived from these three are tested as
// well.
bool drawn_curve_is_finite(const iges_entity& curve) {
    if (auto* line = dynamic_cast<const iges_line_110*>(&curve))
        return finite(line->getStartPoint()) && finite(line->getEndPoint());
    if (auto* arc = dynamic_cast<const iges_arc_100*>(&curve))
        return finite(arc->centre()) && finite(arc->start()) && finite(arc->end()) && std::isfinite(arc->zt());
    if (auto* conic = dynamic_cast<const iges_conicarc_104*>(&curve)) {
        // The six coefficients are tested apart from the end points, since an overflow while
        // computing them can leave both ends finite.
        for (int i = 0; i < 6; ++i)
            if (!std::isfinite(conic->coefficient(i))) return false;
        return finite(conic->start()) && finite(conic->end()) && std::isfinite(conic->zt());
    }
    return true;
}

// Empty handles are passed over, and an empty list counts as finite.
bool drawn_curves_are_finite(const curve_list& list) {
    for (const iges_entityHandle& curve : list)
        if (curve && !drawn_curve_is_finite(*curve)) return false;
    return true;
}

void append_drawn_curve(curve_list& list, const iges_entityHandle& source, const iges_entityHandle& curve) {
    IGES_GeomUtil::transferEntityInfo(source, curve);
    list.Add(curve);
}

}  // namespace iges_annotation_geom
