/*
 * Turns single entities into what the root list takes: arrays into instances, groups into a placed
 * instance, section copious data into lines. Handles go straight into the caller's list, while the
 * count is raised separately. The two need not agree, since an array reports what it declares.
 */
#include "vandu_dat_io/iges_readmain_entities.h"

#include <climits>

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_entity_util.h"

// For 12 positions and LC 3, SF 1 gives 9 and SF 0 gives 3.
long long ir_declared_instances(long long positions, int LC, int SF) {
    long long declared = 0;
    if (LC == 0)
        declared = positions;
    else if (SF == 1)
        declared = positions - LC;
    else if (SF == 0)
        declared = LC;
    // A list longer than the array, such as LC 15 for 12 positions with SF 1, gives -3 and ends as
    // 0.
    return declared > 0 ? declared : 0;
}

long long ir_expand_array(const iges_entityHandle& array, KIVODynamicArray<iges_entityHandle>& roots) {
    const auto* instances = dynamic_cast<const iges_subfig_array*>(array.get());
    if (!instances) return 0;
    instances->getInstances(roots);
    return ir_declared_instances(instances->positions(), instances->LC, instances->SF);
}

iges_entityHandle ir_instance_of_group(const iges_entityHandle& group) {
    iges_associate_402Handle associativity = kivoHandleCast<iges_associate_402>(group);
    // Anything but an associativity gives a null handle, which callers must test for.
    if (!associativity) return iges_entityHandle();
    iges_entityHandle instance(new iges_subfiginst_408(associativity));
    IGES_EntityUtil::transferEntityInfo(group, instance);
    return instance;
}

iges_entityHandle ir_get_free_surface(int DE, iges_scan& scan) { return iges_entityHandle(get_new_iges_surface(DE, scan).get()); }

void ir_raise_count(int& count, long long by) {
    if (by <= 0) return;
    // The sum is made in 64 bits, so it cannot wrap before it is capped.
    const long long raised = static_cast<long long>(count) + by;
    count = raised > INT_MAX ? INT_MAX : static_cast<int>(raised);
}

void ir_take_root(const iges_entityHandle& entity, bool convert, int& count,
                  KIVODynamicArray<iges_entityHandle>& roots) {
    // The entity must not be null, as it is used without a test.
    if (convert) entity->convert();
    roots.Add(entity);
    entity->setInlist(true);
    ir_raise_count(count, 1);
    KIVOCallbackShared::IsAborted();
}

void ir_take_section_lines(const iges_curveHandle& copious, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    if (iges_options::ir_read_Dimension != 1) return;
    KIVODynamicArray<iges_entityHandle> lines = IGES_EntityUtil::make_lines_from_section_witness_copious(copious);
    for (int i = 0; i < lines.Count(); ++i) roots.Add(lines[i]);
    copious->setInlist(true);
    ir_raise_count(count, lines.Count());
    KIVOCallbackShared::IsAborted();
}
