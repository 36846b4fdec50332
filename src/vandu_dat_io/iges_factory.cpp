#include "vandu_dat_io/iges_factory.h"

#include <optional>

#include "vandu_dat_ent/iges_annotation_ent.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_bddsurf_143.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_dat_ent/iges_direction_123.h"
#include "vandu_dat_ent/iges_externalref_416.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_loop_508.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_ent/iges_offsetcrv_130.h"
#include "vandu_dat_ent/iges_parsplcrv_112.h"
#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_dat_io/iges_entity_util.h"

int factory_entry_type(int DE, iges_scan& scan) { return DE % 2 == 1 ? get_entity_id(DE, scan) : 0; }

namespace {

// The entity classes by type. `privateMembers` is passed to the composite.
// Null for a type without a class here.
iges_entityHandle construct(int type, int DE, iges_scan& scan, bool privateMembers) {
    if (is_iges_surface_type(type)) return iges_entityHandle(construct_iges_surface(type, DE, scan).get());
    switch (type) {
    case 100:
        return iges_entityHandle(new iges_arc_100(DE, scan));
    case 102:
        return iges_entityHandle(new iges_compcur_102(DE, scan, privateMembers));
    case 104:
        return iges_entityHandle(new iges_conicarc_104(DE, scan));
    case 106:
        return iges_entityHandle(new_iges_copsdata_106(DE, scan).get());
    case 110:
        return iges_entityHandle(new iges_line_110(DE, scan));
    case 112:
        return iges_entityHandle(new iges_parsplcrv_112(DE, scan));
    case 116:
        return iges_entityHandle(new iges_point_116(DE, scan));
    case 123:
        return iges_entityHandle(new iges_direction_123(DE, scan));
    case 126:
        return iges_entityHandle(new iges_bsplinecrv_126(DE, scan));
    case 130:
        return iges_entityHandle(new iges_offsetcrv_130(DE, scan));
    // Of the annotation entities only the leader, as the member of a
    // subfigure definition or an associativity; the others are read by the
    // annotation dispatch.
    case 214:
        return iges_entityHandle(new iges_leader_214(DE, scan));
    case 308:
        return iges_entityHandle(new iges_subfigdef_308(DE, scan));
    // Built here whatever its form, as a member of a definition.
    case 402:
        return iges_entityHandle(new iges_associate_402(DE, scan));
    case 408:
        return iges_entityHandle(new iges_subfiginst_408(DE, scan));
    case 412:
        return iges_entityHandle(new iges_rectangular_subfiginst_412(DE, scan));
    case 414:
        return iges_entityHandle(new iges_circular_subfiginst_414(DE, scan));
    case 416:
        return new_iges_externalref_416(DE, scan);
    case 502:
        return iges_entityHandle(new iges_vertlist_502(DE, scan));
    case 504:
        return iges_entityHandle(new iges_edgelist_504(DE, scan));
    case 508:
        return iges_entityHandle(new iges_loop_508(DE, scan));
    case 510:
        return iges_entityHandle(new iges_face_510(DE, scan));
    case 514:
        return iges_entityHandle(new iges_shell_514(DE, scan));
    case 186:
        return iges_entityHandle(new iges_msbo_186(DE, scan));
    case 141:
        return iges_entityHandle(new iges_boundary_141(DE, scan));
    case 142:
        return iges_entityHandle(new iges_crvparsurf_142(DE, scan, iges_surfaceHandle()));
    case 143:
        return iges_entityHandle(new iges_bddsurf_143(DE, scan));
    case 144:
        return iges_entityHandle(new iges_trimsurf_144(DE, scan));
    default:
        return iges_entityHandle();
    }
}

// The types built here.
bool hasClass(int type) {
    if (is_iges_surface_type(type)) return true;
    switch (type) {
    case 100:
    case 102:
    case 104:
    case 106:
    case 110:
    case 112:
    case 116:
    case 123:
    case 126:
    case 130:
    case 214:
    case 308:
    case 402:
    case 408:
    case 412:
    case 414:
    case 416:
    case 502:
    case 504:
    case 508:
    case 510:
    case 514:
    case 186:
    case 141:
    case 142:
    case 143:
    case 144:
        return true;
    default:
        return false;
    }
}

// Copious data of the point-list forms as the curve factory hands it out
// when the options ask for many curves: a composite of lines or of degree 1
// splines (null when no segment is long enough). Other entities as they are.
iges_curveHandle curveAsOptionsWant(const iges_curveHandle& curve) {
    if (!curve || curve->entity_id() != 106 || !iges_options::ir_copious_to_many) return curve;
    const short form = static_cast<short>(curve->form());
    if (isCentreLineOrSectionCopious(form) || isWitnessLineCopious(form)) return curve;
    return iges_options::ir_copious_to_str ? IGES_EntityUtil::make_composite_lines_from_copious(curve)
                                           : IGES_EntityUtil::make_composite_splines_from_copious(curve);
}

// Builds the entity at `DE` with the read guard open on it. `refused` is set
// when the entry is being read already (its references lead back to it) or
// the nesting is too deep: nothing is built then, and the cache slot belongs
// to the read in progress. An entity found to lie on a cycle is invalid.
// A solid, trimmed or bounded surface with a matrix of its own moves what it
// holds by it before a body is built of it: it reads its members apart, so
// that another entry that holds them too finds them where the file put them.
bool movesWhatItHolds(int type, int DE, iges_scan& scan) {
    return (type == 186 || type == 144 || type == 143) && get_DE_field(DE, 7, scan) != 0;
}

iges_entityHandle build(int type, int DE, iges_scan& scan, bool privateMembers, bool& refused) {
    if (iges_read_guard::depth() == 0) scan.begin_root();
    iges_read_guard::scope guard(&scan, DE);
    refused = !guard.entered();
    if (refused) return iges_entityHandle();
    std::optional<iges_private_cache_scope> apart;
    if (movesWhatItHolds(type, DE, scan)) apart.emplace(scan);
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
    const int type = factory_entry_type(DE, scan);
    if (!IGES_EntityUtil::isACurve(type)) return iges_curveHandle();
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
    iges_curveHandle built = curveAsOptionsWant(kivoHandleCast<iges_curve>(entity));
    if (stored) store_in_cache(scan, DE, iges_entityHandle(built.get()));
    return built;
}

}  // namespace

iges_entityHandle get_new_iges_entity(int DE, iges_scan& scan) {
    const int type = factory_entry_type(DE, scan);
    iges_entityHandle cached = type != 0 ? is_already_read(scan, DE) : iges_entityHandle();
    if (cached) return cached;
    if (type == 124) return iges_entityHandle();
    if (!hasClass(type)) {
        pelvar_MesgMgr::PrintMesg(832, type, DE);
        return iges_entityHandle();
    }
    bool refused = false;
    iges_entityHandle entity = build(type, DE, scan, false, refused);
    if (refused) return iges_entityHandle();
    if (type == 106) {
        // Copious data of the point-list forms always stands here as a
        // composite of lines, whatever the options.
        iges_curveHandle lines =
            IGES_EntityUtil::make_composite_lines_from_copious(kivoHandleCast<iges_curve>(entity));
        if (lines) entity = iges_entityHandle(lines.get());
    }
    store_in_cache(scan, DE, entity);
    return entity;
}

iges_entityHandle construct_iges_entity(int DE, iges_scan& scan) {
    const int type = get_entity_id(DE, scan);
    if (!hasClass(type)) {
        pelvar_MesgMgr::PrintMesg(832, type, DE);
        return iges_entityHandle();
    }
    bool refused = false;
    return build(type, DE, scan, false, refused);
}

iges_associate_402Handle new_iges_associate_402(int DE, iges_scan& scan) {
    const int form = get_DE_field(DE, 15, scan);
    if (form != 1 && form != 7 && form != 14 && form != 15) {
        pelvar_MesgMgr::PrintMesg(837, DE, form);
        return iges_associate_402Handle();
    }
    bool refused = false;
    return kivoHandleCast<iges_associate_402>(build(402, DE, scan, false, refused));
}

iges_entityHandle new_iges_externalref_416(int DE, iges_scan& scan) {
    if (get_DE_field(DE, 15, scan) != 1) return iges_entityHandle();
    return iges_entityHandle(new iges_externalref_416(DE, scan));
}

iges_curveHandle new_iges_copsdata_106(int DE, iges_scan& scan) {
    const int form = get_DE_field(DE, 15, scan);
    switch (form) {
    case 2:
    case 12:
        return iges_curveHandle(new iges_copsdata_106_form12(DE, scan));
    case 1:
    case 11:
    case 63:
        return iges_curveHandle(new iges_copsdata_106_form11_63(DE, scan));
    case 13:
        return iges_curveHandle(new iges_copsdata_106_form3_13(DE, scan));
    case 20:
    case 21:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
        return iges_curveHandle(new iges_copsdata_106_form20_38(DE, scan));
    case 40:
        return iges_curveHandle(new iges_copsdata_106_form40(DE, scan));
    default:
        pelvar_MesgMgr::PrintMesg(836, DE, form);
        return iges_curveHandle();
    }
}

iges_curveHandle get_new_iges_curve(int DE, iges_scan& scan) { return curve(DE, scan, true, false); }

iges_curveHandle get_private_iges_curve(int DE, iges_scan& scan, bool privateMembers) {
    return curve(DE, scan, false, privateMembers);
}

iges_subfigdef_308Handle get_new_iges_subfigdef_308(int DE, iges_scan& scan) {
    if (iges_entityHandle cached = is_already_read(scan, DE)) return kivoHandleCast<iges_subfigdef_308>(cached);
    // Built from any other entry, a definition would take that entry's cache
    // slot from the entity that belongs there.
    if (get_entity_id(DE, scan) != 308) return iges_subfigdef_308Handle();
    bool refused = false;
    iges_entityHandle entity = build(308, DE, scan, false, refused);
    if (refused) return iges_subfigdef_308Handle();
    store_in_cache(scan, DE, entity);
    return kivoHandleCast<iges_subfigdef_308>(entity);
}
