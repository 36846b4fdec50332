/*
 * Sorts IGES entity type numbers into curves and surfaces by fixed lists; a number in neither list
 * answers false throughout.
 */
#include "vandu_geom/iges_geomutil.h"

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

// Bounded (143) and trimmed (144) surfaces are left out: 128 answers true, 144 false.
bool IGES_GeomUtil::isAFreeSurface(int type) { return type != 143 && type != 144 && isASurface(type); }
