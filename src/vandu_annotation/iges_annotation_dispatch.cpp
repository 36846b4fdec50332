#include "vandu_annotation/iges_annotation_dispatch.h"

#include "vandu/iges_host_hooks.h"
#include "vandu_annotation/iges_annot_util.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_geom/iges_geomutil.h"

namespace {

// One kind: when the host's hook is set, the entity read from `DE`, its
// record filled by `build` in storage of the dispatch's own and handed to
// the hook, then destroyed. Nothing is read when the hook is null. The
// entity's validity is not consulted: what it holds reaches the hook.
template <class Entity, class Record, class Build>
iges_entityHandle dispatch(void (*hook)(Record*), int DE, iges_scan& scan, Build build) {
    if (!hook) return iges_entityHandle();
    KIVOHandle<Entity> entity(new Entity(DE, scan));
    {
        Record record;
        build(entity, record);
        hook(&record);
    }
    return iges_entityHandle(entity.get());
}

// The kinds with a record, each with its hook, read anew for every entity so
// that a hook set or cleared during a read counts from the next entity.
iges_entityHandle readForHook(int type, int DE, iges_scan& scan) {
    using Hooks = KIVOIGESFuncCallBacks;
    using Util = KIVOIGES_AnnotUtil;
    switch (type) {
    case 202:
        return dispatch<iges_angulardim_202>(Hooks::igesAngularDimensionEnt, DE, scan,
                                             [](iges_angulardim_202* e, KIVOIGES_AngularDimensionEnt& r) {
                                                 Util::make_angulardim(e, r);
                                             });
    case 204:
        return dispatch<iges_curvedim_204>(Hooks::igesCurveDimensionEnt, DE, scan,
                                           [DE, &scan](iges_curvedim_204* e, KIVOIGES_CurveDimensionEnt& r) {
                                               Util::make_curvedim(DE, scan, e, r);
                                           });
    case 206:
        return dispatch<iges_diameterdim_206>(Hooks::igesDiameterDimensionEnt, DE, scan,
                                              [](iges_diameterdim_206* e, KIVOIGES_DiameterDimensionEnt& r) {
                                                  Util::make_diameterdim(e, r);
                                              });
    case 212:
        return dispatch<iges_generalnote_212>(Hooks::igesGeneralNoteEnt, DE, scan,
                                              [](iges_generalnote_212* e, KIVOIGES_GeneralNoteEnt& r) {
                                                  Util::make_notes(e, r);
                                              });
    case 214:
        return dispatch<iges_leader_214>(Hooks::igesLeaderCallBack, DE, scan,
                                         [](iges_leader_214* e, KIVOIGES_LeaderEnt& r) { Util::make_leader(e, r); });
    case 216:
        return dispatch<iges_lineardim_216>(Hooks::igesLinearDimensionEnt, DE, scan,
                                            [](iges_lineardim_216* e, KIVOIGES_LinearDimensionEnt& r) {
                                                Util::make_lineardim(e, r);
                                            });
    case 218:
        return dispatch<iges_oordinatedim_218>(Hooks::igesOrdinateDimensionEnt, DE, scan,
                                               [](iges_oordinatedim_218* e, KIVOIGES_OrdinateDimensionEnt& r) {
                                                   Util::make_ordinatedim(e, r);
                                               });
    case 220:
        return dispatch<iges_pointdim_220>(Hooks::igesPointDimensionEnt, DE, scan,
                                           [DE, &scan](iges_pointdim_220* e, KIVOIGES_PointDimensionEnt& r) {
                                               Util::make_pointdim(DE, scan, e, r);
                                           });
    case 222:
        return dispatch<iges_radiusdim_222>(Hooks::igesRadiusDimensionEnt, DE, scan,
                                            [](iges_radiusdim_222* e, KIVOIGES_RadiusDimensionEnt& r) {
                                                Util::make_radiusdim(e, r);
                                            });
    default:
        // General labels, symbols and sectional areas have no record.
        pelvar_MesgMgr::PrintMesg(832, type, DE);
        return iges_entityHandle();
    }
}

}  // namespace

iges_entityHandle get_new_iges_dimension(int DE, iges_scan& scan) {
    // The second line of an entry names no entity: its cache slot is that of
    // the entry, which nothing read from it may take.
    const int type = factory_entry_type(DE, scan);
    if (!IGES_GeomUtil::isADimension(type)) return iges_entityHandle();
    if (iges_entityHandle cached = is_already_read(scan, DE)) return cached;
    iges_entityHandle entity = readForHook(type, DE, scan);
    // Valid or not, the entity built is the one this Directory Entry gives.
    if (entity) store_in_cache(scan, DE, entity);
    return entity;
}
