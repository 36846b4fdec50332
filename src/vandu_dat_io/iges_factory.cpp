#include "vandu_dat_io/iges_factory.h"

#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_offsetcrv_130.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_geom/iges_geomutil.h"

namespace {

// The entity classes by type. `privateMembers` is passed to the composite.
// Null for a type without a class here.
iges_entityHandle construct(int type, int DE, iges_scan& scan, bool privateMembers) {
    switch (type) {
    case 102:
        return iges_entityHandle(new iges_compcur_102(DE, scan, privateMembers));
    case 110:
        return iges_entityHandle(new iges_line_110(DE, scan));
    case 130:
        return iges_entityHandle(new iges_offsetcrv_130(DE, scan));
    default:
        return iges_entityHandle();
    }
}

bool hasClass(int type) {
    switch (type) {
    case 102:
    case 110:
    case 130:
        return true;
    default:
        return false;
    }
}

// Builds the entity at `DE` with the read guard open on it. `refused` is set
// when the entry is being read already (its references lead back to it) or
// the nesting is too deep: nothing is built then, and the cache slot belongs
// to the read in progress. An entity found to lie on a cycle is invalid.
iges_entityHandle build(int type, int DE, iges_scan& scan, bool privateMembers, bool& refused) {
    iges_read_guard::scope guard(&scan, DE);
    refused = !guard.entered();
    if (refused) return iges_entityHandle();
    iges_entityHandle entity = construct(type, DE, scan, privateMembers);
    if (entity && guard.in_cycle()) entity->setValidity(false);
    return entity;
}

// The curve in the cache slot of `DE`, when the slot holds one. `found` tells
// whether the slot holds anything at all; an entity of another kind gives a
// null curve.
iges_curveHandle cachedCurve(iges_scan& scan, int DE, bool& found) {
    iges_entityHandle cached = is_already_read(scan, DE);
    found = cached.IsValid();
    return kivoHandleCast<iges_curve>(cached);
}

// An invalid curve stays in the cache, so it is built, and reports, once.
void keepInvalid(iges_scan& scan, int DE, const iges_entityHandle& entity) {
    if (!is_already_read(scan, DE)) store_in_cache(scan, DE, entity);
}

iges_curveHandle curve(int DE, iges_scan& scan, bool stored, bool privateMembers) {
    const int type = get_entity_id(DE, scan);
    if (!IGES_GeomUtil::isACurve(type)) return iges_curveHandle();
    bool found = false;
    iges_curveHandle cached = cachedCurve(scan, DE, found);
    if (found) {
        if (!cached || !cached->checkValidity()) return iges_curveHandle();
        if (stored) return cached;
    }
    bool refused = false;
    iges_entityHandle entity = build(type, DE, scan, privateMembers, refused);
    if (refused || !entity) return iges_curveHandle();
    if (!entity->checkValidity()) {
        keepInvalid(scan, DE, entity);
        return iges_curveHandle();
    }
    iges_curveHandle built = kivoHandleCast<iges_curve>(entity);
    if (stored && built) store_in_cache(scan, DE, entity);
    return built;
}

}  // namespace

iges_entityHandle get_new_iges_entity(int DE, iges_scan& scan) {
    const int type = get_entity_id(DE, scan);
    iges_entityHandle cached = is_already_read(scan, DE);
    if (cached) return cached;
    if (type == 124) return iges_entityHandle();
    if (!hasClass(type)) {
        pelvar_MesgMgr::PrintMesg(832, type, DE);
        return iges_entityHandle();
    }
    bool refused = false;
    iges_entityHandle entity = build(type, DE, scan, false, refused);
    if (refused) return iges_entityHandle();
    store_in_cache(scan, DE, entity);
    return entity;
}

iges_curveHandle get_new_iges_curve(int DE, iges_scan& scan) { return curve(DE, scan, true, false); }

iges_curveHandle get_private_iges_curve(int DE, iges_scan& scan, bool privateMembers) {
    return curve(DE, scan, false, privateMembers);
}
