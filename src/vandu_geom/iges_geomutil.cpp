#include "vandu_geom/iges_geomutil.h"

#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"

KIVOAffine3D IGES_GeomUtil::getCorrectAffine(const KIVOAffine3D& a, short& form) {
    (void)form;
    const double det = a.Determinant();
    if (Gk_Func::equal(det, 1.0, Gk_Def::FuzzReal)) return a;

    const KIVOPoint3D c0 = a.GetColumn(0).Normalize();
    KIVOPoint3D c1 = a.GetColumn(1).Normalize();
    KIVOPoint3D c2;
    if (Gk_Func::equal(std::fabs(det), 1.0, Gk_Def::FuzzReal)) {
        // A reflection keeps its handedness; only the lengths are repaired.
        c2 = a.GetColumn(2).Normalize();
    } else {
        c2 = c0.cross(c1);
        if (!Gk_Func::equal(c0.dot(c1), 0.0, Gk_Def::FuzzReal)) c1 = c2.cross(c0);
    }
    return KIVOAffine3D::fromColumns(c0, c1, c2);
}

bool IGES_GeomUtil::isASurface(int type) {
    switch (type) {
    case 108: case 114: case 118: case 120: case 122: case 128: case 140: case 143: case 144:
        return true;
    default:
        return false;
    }
}

bool IGES_GeomUtil::isACurve(int type) {
    switch (type) {
    case 100: case 102: case 104: case 106: case 110: case 112: case 126: case 130:
        return true;
    default:
        return false;
    }
}

bool IGES_GeomUtil::isAFreeSurface(int type) { return type != 143 && type != 144 && isASurface(type); }
