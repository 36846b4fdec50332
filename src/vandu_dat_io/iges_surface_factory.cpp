// The surface rows of the entity factory (iges_factory.h).
#include "vandu_dat_ent/iges_analyticsurf_190_198.h"
#include "vandu_dat_ent/iges_bsplinesurf_128.h"
#include "vandu_dat_ent/iges_offsetsurf_140.h"
#include "vandu_dat_ent/iges_parsplsurf_114.h"
#include "vandu_dat_ent/iges_plane_108.h"
#include "vandu_dat_ent/iges_revsurf_120.h"
#include "vandu_dat_ent/iges_ruledsurf_118.h"
#include "vandu_dat_ent/iges_tabcyl_122.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/pelvar_mesg.h"

// Must name the same types as the switch in construct_iges_surface: a type missing here is refused
// by get_new_iges_surface, and one missing there yields an empty handle.
bool is_iges_surface_type(int type) {
    switch (type) {
    case 108:
    case 114:
    case 118:
    case 120:
    case 122:
    case 128:
    case 140:
    case 190:
    case 192:
    case 194:
    case 196:
    case 198:
        return true;
    default:
        return false;
    }
}

// Wraps each new object in a handle at once, so the caller holds no raw pointer to free. It asks
// neither the cache nor the read guard, so two calls for one DE build two objects.
iges_surfaceHandle construct_iges_surface(int type, int DE, iges_scan& scan) {
    switch (type) {
    case 108:
        return iges_surfaceHandle(new iges_plane_108(DE, scan));
    case 114:
        return iges_surfaceHandle(new iges_parsplsurf_114(DE, scan));
    case 118:
        return iges_surfaceHandle(new iges_ruledsurf_118(DE, scan));
    case 120:
        return iges_surfaceHandle(new iges_revsurf_120(DE, scan));
    case 122:
        return iges_surfaceHandle(new iges_tabcyl_122(DE, scan));
    case 128:
        return iges_surfaceHandle(new iges_bsplinesurf_128(DE, scan));
    case 140:
        return iges_surfaceHandle(new iges_offsetsurf_140(DE, scan));
    case 190:
        return iges_surfaceHandle(new iges_planesurf_190(DE, scan));
    case 192:
        return iges_surfaceHandle(new iges_cylsurf_192(DE, scan));
    case 194:
        return iges_surfaceHandle(new iges_conesurf_194(DE, scan));
    case 196:
        return iges_surfaceHandle(new iges_sphsurf_196(DE, scan));
    case 198:
        return iges_surfaceHandle(new iges_torsurf_198(DE, scan));
    default:
        return iges_surfaceHandle();
    }
}

iges_surfaceHandle get_new_iges_surface(int DE, iges_scan& scan) {
    // Callers pass 0 for a missing surface and rely on getting none.
    if (DE < 1) return iges_surfaceHandle();
    const int type = factory_entry_type(DE, scan);
    // Tested before the entity is requested: a DE of type 126, say, prints the message and gives
    // an empty handle.
    if (!is_iges_surface_type(type)) {
        pelvar_MesgMgr::PrintMesg(830, type, DE);
        return iges_surfaceHandle();
    }
    return kivoHandleCast<iges_surface>(get_new_iges_entity(DE, scan));
}

// Builds a plane for whatever nonzero type the entry has, so the caller must know that DE is one.
iges_surfaceHandle get_new_iges_plane_for_trimSrf(int DE, iges_scan& scan) {
    if (factory_entry_type(DE, scan) == 0) return iges_surfaceHandle();
    if (iges_entityHandle cached = is_already_read(scan, DE)) return kivoHandleCast<iges_surface>(cached);
    iges_read_guard::scope guard(&scan, DE);
    if (!guard.entered()) return iges_surfaceHandle();
    iges_surfaceHandle plane(new iges_plane_108(DE, scan, true));
    // Asked after the constructor, which runs under the guard, since a cycle can show only while
    // the plane is being read. The plane is then marked invalid but still cached, so a later
    // request gets this same object.
    if (guard.in_cycle()) plane->setValidity(false);
    store_in_cache(scan, DE, iges_entityHandle(plane.get()));
    return plane;
}
