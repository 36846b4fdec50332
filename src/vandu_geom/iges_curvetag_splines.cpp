// The builders of parametric splines 112 and offset curves 130. Until each
// is built it answers the empty definition, and a tag on such an entity
// holds no kernel curve.
#include "vandu_geom/iges_curvetag.h"

KIVOBSplineDef3D IGES_CurveTag::getParSpline(bool makeG1) {
    (void)makeG1;
    return KIVOBSplineDef3D();
}

KIVOLineDef3D IGES_CurveTag::getOffsetLine() { return KIVOLineDef3D(); }

KIVOEllipseDef3D IGES_CurveTag::getOffsetArc() { return KIVOEllipseDef3D(); }

KIVOBSplineDef3D IGES_CurveTag::getOffsetSpline() { return KIVOBSplineDef3D(); }
