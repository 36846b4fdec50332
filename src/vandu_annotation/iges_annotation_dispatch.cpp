#include "vandu_annotation/iges_annotation_dispatch.h"

#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_geom/iges_geomutil.h"

namespace {

// The kinds that become annotation records for a hook of their own.
bool hasRecordKind(int type) {
    switch (type) {
    case 202: case 204: case 206: case 212: case 214: case 216: case 218: case 220: case 222:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool IGES_GeomUtil::isADimension(int type) {
    switch (type) {
    case 202: case 204: case 206: case 210: case 212: case 214: case 216: case 218: case 220: case 222:
    case 228: case 230:
        return true;
    default:
        return false;
    }
}

iges_entityHandle get_new_iges_dimension(int DE, iges_scan& scan) {
    const int type = get_entity_id(DE, scan);
    if (!IGES_GeomUtil::isADimension(type)) return iges_entityHandle();
    if (iges_entityHandle cached = is_already_read(scan, DE)) return cached;
    if (!hasRecordKind(type)) {
        pelvar_MesgMgr::PrintMesg(832, type, DE);
        return iges_entityHandle();
    }
    // A kind is read only for the host's hook of that kind. The hook table,
    // the annotation entities and the builders of their records are not in
    // the library yet, so no hook can be set: nothing is read or cached.
    return iges_entityHandle();
}
