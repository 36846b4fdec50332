#include "vandu_dat_io/iges_readmain_entities.h"

#include "vandu_dat_ent/iges_point_116.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

iges_entityHandle construct(int type, int DE, iges_scan& scan) {
    switch (type) {
    case 116:
        return iges_entityHandle(new iges_point_116(DE, scan));
    default:
        pelvar_MesgMgr::PrintMesg(832, type, DE);
        return iges_entityHandle();
    }
}

}  // namespace

iges_entityHandle ir_construct_root_entity(int type, int DE, iges_scan& scan) {
    // Under the read guard as the factory builds, so that references leading
    // back to the root are cut at the root itself.
    iges_read_guard::scope guard(&scan, DE);
    if (!guard.entered()) return iges_entityHandle();
    iges_entityHandle entity = construct(type, DE, scan);
    if (entity && guard.in_cycle()) entity->setValidity(false);
    return entity;
}

long long ir_declared_instances(long long positions, int LC, int SF) {
    long long declared = 0;
    if (LC == 0)
        declared = positions;
    else if (SF == 1)
        declared = positions - LC;
    else if (SF == 0)
        declared = LC;
    return declared > 0 ? declared : 0;
}

long long ir_expand_array(const iges_entityHandle& array, KIVODynamicArray<iges_entityHandle>& roots) {
    // No array class is built yet, so ir_construct_root_entity never gives one.
    (void)array;
    (void)roots;
    return 0;
}

iges_entityHandle ir_construct_group(int DE, iges_scan& scan) {
    (void)scan;
    pelvar_MesgMgr::PrintMesg(832, 402, DE);
    return iges_entityHandle();
}

iges_entityHandle ir_instance_of_group(const iges_entityHandle& group) {
    (void)group;
    return iges_entityHandle();
}

iges_entityHandle ir_get_free_surface(int DE, iges_scan& scan) { return get_new_iges_entity(DE, scan); }

void ir_take_section_lines(const iges_curveHandle& copious, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    (void)copious;
    (void)count;
    (void)roots;
}
