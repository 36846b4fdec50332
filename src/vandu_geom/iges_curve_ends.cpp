// The end points of an IGES curve, read through a curve tag so that the
// curve's own transform is in them.
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"

namespace {

iges_genpoint3 pointAtEnd(const iges_curveHandle& curve, bool high) {
    const IGES_CurveTag tag(curve, false, false);
    const Gk_Domain d = tag.getDomain();
    const KIVOPoint3D p = tag.gkCurve ? tag.eval(high ? d.high() : d.low(), nullptr) : KIVOPoint3D();
    return iges_genpoint3(p.x(), p.y(), p.z());
}

}  // namespace

iges_genpoint3 IGES_GeomUtil::findStartVertex(const iges_curveHandle& curve) { return pointAtEnd(curve, false); }

iges_genpoint3 IGES_GeomUtil::findEndVertex(const iges_curveHandle& curve) { return pointAtEnd(curve, true); }
