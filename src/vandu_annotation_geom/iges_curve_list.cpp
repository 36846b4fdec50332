#include "vandu_annotation_geom/iges_curve_list.h"

#include "vandu_geom/iges_geomutil.h"

namespace iges_annotation_geom {

void append_drawn_curve(curve_list& list, const iges_entityHandle& source, const iges_entityHandle& curve) {
    IGES_GeomUtil::transferEntityInfo(source, curve);
    list.Add(curve);
}

}  // namespace iges_annotation_geom
