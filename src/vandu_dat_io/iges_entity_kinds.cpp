// The classification of entity types by their numbers.
#include "vandu_dat_io/iges_entity_util.h"

// Sorts type numbers with stateless switches in which an unlisted number, 0 included, gives false.
bool IGES_EntityUtil::isASurface(int type) {
    switch (type) {
    case 108: case 114: case 118: case 120: case 122: case 128: case 140: case 143: case 144:
        return true;
    default:
        return false;
    }
}

// The factory's curve() returns a null handle for a type missing here before it looks at the
// cache, so a new curve type needs a case here as well as in construct().
bool IGES_EntityUtil::isACurve(int type) {
    switch (type) {
    case 100: case 102: case 104: case 106: case 110: case 112: case 126: case 130:
        return true;
    default:
        return false;
    }
}

// For example 128 gives true, 144 is stopped by the second test, and 110 fails in isASurface.
bool IGES_EntityUtil::isAFreeSurface(int type) { return type != 143 && type != 144 && isASurface(type); }

bool IGES_EntityUtil::isADimension(int type) {
    switch (type) {
    case 202: case 204: case 206: case 210: case 212: case 214: case 216: case 218: case 220: case 222:
    case 228: case 230:
        return true;
    default:
        return false;
    }
}
