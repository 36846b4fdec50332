#include "vandu_geom/iges_geomutil.h"

// Copious data are not turned into B-spline curves yet: no curve, so a tag
// on copious data holds no kernel curve.
iges_curveHandle IGES_GeomUtil::make_bscurve_from_copious(iges_curve* copious) {
    (void)copious;
    return iges_curveHandle();
}
