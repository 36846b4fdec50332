#include "vandu_dat_io/iges_readmain.h"

#include <string>

#include "kivo/base/gk_errmgr.h"
#include "vandu_annotation/iges_annotation_dispatch.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_masks.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_system.h"
#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_readmain_entities.h"
#include "vandu_dat_io/iges_references.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_entity_util.h"

namespace {

int recordCount(iges_scan& scan) { return scan.entity_table_size(); }

int recordType(iges_scan& scan, int index) { return get_entity_id(2 * index + 1, scan); }

// Whether a constructor has read the entity of the record already.
bool isRead(iges_scan& scan, int index) {
    const iges_ent_record* record = scan.entity_record(2 * index + 1);
    return record && record->read != 0;
}

bool isValid(const iges_entityHandle& entity) { return entity && entity->checkValidity(); }

bool on(int option) { return option != 0; }

// A blanked entity that a pass built and found usable is counted, whether or
// not it becomes a root.
void countHidden(const iges_entityHandle& entity) {
    if (entity->hidden() != 0) ++iges_options::n_root_entities_hidden;
}

}  // namespace

int isCentreLineOrSection(short const& form) { return isCentreLineOrSectionCopious(form) ? 1 : 0; }

int is_masked(iges_scan& scan, int index) {
    if (const iges_read_masks* masks = scan.read_masks()) return masks->masked(index) ? 1 : 0;
    return iges_is_masked(iges_mask_lookup(), recordType(scan, index), 2 * index + 1) ? 1 : 0;
}

int check_hidden_and_non_geometric_ent(iges_entity* entity) {
    if (!entity) return 0;
    if (entity->physically_dependent() || entity->logic_and_phy_dependent()) {
        // A dependent entity is never independent, so it cannot carry the
        // root flag; one that does is reported and let through.
        if (entity->isa_root()) {
            Gk_ErrMgr::checkAbort();
            // The entity's number goes with the record, so a host can say which.
            const std::string de = "DE " + std::to_string(entity->DE_line());
            Gk_ErrMgr::doAssert("iges_readmain", 365, de.c_str());
        }
        return 1;
    }
    if (entity->hidden() != 0 && !on(iges_options::ir_read_HiddenEnt)) return 0;
    if (entity->logically_dependent() && !on(iges_options::ir_read_GroupEnt)) return 0;
    return 1;
}

namespace {

// The entities a pass constructs itself (not through the factory, not
// cached) and takes as roots when valid, a root and through the filters. With
// `testInList`, an entity already in a list is passed over before counting.
void takeConstructed(const iges_entityHandle& entity, bool testInList, int& count,
                     KIVODynamicArray<iges_entityHandle>& roots) {
    if (!isValid(entity)) return;
    if (testInList && entity->isInList()) return;
    countHidden(entity);
    if (entity->isa_root() && check_hidden_and_non_geometric_ent(entity.get()))
        ir_take_root(entity, true, count, roots);
}

// Pass 1: singular instances, and the instances the arrays generate. The
// read flag is not tested: a definition reads its own instances, and an
// instance stays a root candidate all the same.
void readSubfigureInstances(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    const int records = recordCount(scan);
    for (int i = 0; i < records; ++i) {
        const int type = recordType(scan, i);
        if (type != 408 && type != 412 && type != 414) continue;
        if (is_masked(scan, i)) continue;
        const int DE = 2 * i + 1;
        if (type == 408) {
            takeConstructed(construct_iges_entity(DE, scan), false, count, roots);
            continue;
        }
        iges_entityHandle array = construct_iges_entity(DE, scan);
        if (!isValid(array)) continue;
        countHidden(array);
        ir_raise_count(count, ir_expand_array(array, roots));
        KIVOCallbackShared::IsAborted();
    }
}

// Pass 4.
void readSolids(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    const int records = recordCount(scan);
    for (int i = 0; i < records; ++i) {
        if (recordType(scan, i) != 186 || isRead(scan, i) || is_masked(scan, i)) continue;
        takeConstructed(construct_iges_entity(2 * i + 1, scan), true, count, roots);
    }
}

// A face or shell that no pass has read: a root when it is independent, and
// also when it is physically dependent while no entry of the file points to
// it (an orphan, as surface modellers write a model of loose faces). An
// orphan carries the root flag from here on, so that it is written; its
// status stays as read.
void takeFreeTopology(iges_scan& scan, int DE, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    iges_entityHandle entity = construct_iges_entity(DE, scan);
    if (!isValid(entity) || entity->isInList()) return;
    countHidden(entity);
    const bool dependent = entity->physically_dependent() || entity->logic_and_phy_dependent();
    const bool orphan = dependent && !entity->isa_root() && !scan.references().referred(DE);
    if (!entity->isa_root() && !orphan) return;
    if (!check_hidden_and_non_geometric_ent(entity.get())) return;
    if (orphan) entity->set_root(1);
    ir_take_root(entity, true, count, roots);
}

// After the solids: the shells no solid read, then the faces no shell read.
void readFreeShellsAndFaces(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    const int records = recordCount(scan);
    for (int type : {514, 510}) {
        for (int i = 0; i < records; ++i) {
            if (recordType(scan, i) != type || isRead(scan, i) || is_masked(scan, i)) continue;
            takeFreeTopology(scan, 2 * i + 1, count, roots);
        }
    }
}

// A curve on a surface that no trimmed or bounded surface read: a wire on
// its surface, read with it.
void collectFreeCurveOnSurface(iges_scan& scan, int index, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    if (is_masked(scan, index)) return;
    takeConstructed(construct_iges_entity(2 * index + 1, scan), true, count, roots);
}

bool isFreeSurfaceType(int type) {
    switch (type) {
    case 108: case 114: case 118: case 120: case 122: case 128: case 140:
    case 190: case 192: case 194: case 196: case 198:
        return true;
    default:
        return false;
    }
}

// ir_copious_to_many switched on for the walk of the free entities and given
// back its own value afterwards, whatever way the walk ends.
class CopiousToManyDuringWalk {
public:
    CopiousToManyDuringWalk() : m_saved(iges_options::ir_copious_to_many) { iges_options::ir_copious_to_many = 1; }
    ~CopiousToManyDuringWalk() { iges_options::ir_copious_to_many = m_saved; }
    CopiousToManyDuringWalk(const CopiousToManyDuringWalk&) = delete;
    CopiousToManyDuringWalk& operator=(const CopiousToManyDuringWalk&) = delete;

private:
    int m_saved;
};

// Case 1 of the free-entity walk: a curve of record `index`, not read yet.
void collectFreeCurve(iges_scan& scan, int index, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    const int DE = 2 * index + 1;
    if (is_masked(scan, index)) return;
    iges_curveHandle curve = get_new_iges_curve(DE, scan);
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    if (!curve) {
        // A root curve that is left out is said, not dropped in silence: the
        // factory keeps an invalid one in the cache for its referrers.
        const iges_curveHandle kept = kivoHandleCast<iges_curve>(is_already_read(scan, DE));
        if (kept && !kept->checkValidity() && kept->isa_root() && !kept->isParametric())
            sink << "Entity " << kept->entity_id() << " not read: its parameters make no valid curve. DE: " << DE
                 << KIVOStreamFormatter::endl;
        clear_cache_slot(scan, DE);
        return;
    }
    if (curve->isInList()) {
        clear_cache_slot(scan, DE);
        return;
    }
    countHidden(curve);
    if (!curve->isa_root() || !check_hidden_and_non_geometric_ent(curve.get()) || curve->isParametric()) {
        clear_cache_slot(scan, DE);
        return;
    }
    if (IGES_EntityUtil::isCurveDegenerate(curve, IGES_Def::curvetolerance)) {
        sink << "Entity " << curve->entity_id() << " not read: the curve is degenerate (its length is within "
             << "the curve tolerance). DE: " << DE << KIVOStreamFormatter::endl;
        clear_cache_slot(scan, DE);
        return;
    }
    if (curve->entity_id() == 106) {
        const short form = static_cast<short>(curve->form());
        if (isCentreLineOrSection(form)) {
            ir_take_section_lines(curve, count, roots);
            return;
        }
    }
    ir_take_root(curve, false, count, roots);
}

// Case 3: an annotation entity serves the host's hook of its kind and
// nothing else; the pass's handle is the last one.
void dispatchAnnotation(iges_scan& scan, int index) {
    const int DE = 2 * index + 1;
    if (is_masked(scan, index)) return;
    iges_entityHandle annotation = get_new_iges_dimension(DE, scan);
    clear_cache_slot(scan, DE);
}

}  // namespace

int read_associativity(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    if (!on(iges_options::ir_read_GroupEnt)) return 1;
    const int records = recordCount(scan);
    for (int i = 0; i < records; ++i) {
        if (recordType(scan, i) != 402 || isRead(scan, i) || is_masked(scan, i)) continue;
        iges_entityHandle group(new_iges_associate_402(2 * i + 1, scan).get());
        if (!isValid(group) || group->isInList()) continue;
        countHidden(group);
        group->convert();
        if (!on(iges_options::ir_treat_GroupEntAsSubfig)) {
            ir_take_root(group, false, count, roots);
            continue;
        }
        iges_entityHandle instance = ir_instance_of_group(group);
        if (!instance) continue;
        ir_take_root(instance, false, count, roots);
        group->setInlist(true);
    }
    return 1;
}

int read_trimmed_surfaces(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    if (!on(iges_options::ir_read_TrimSurf)) return 1;
    const int records = recordCount(scan);
    for (int type : {144, 143}) {
        for (int i = 0; i < records; ++i) {
            if (recordType(scan, i) != type || isRead(scan, i) || is_masked(scan, i)) continue;
            takeConstructed(construct_iges_entity(2 * i + 1, scan), true, count, roots);
        }
    }
    return 1;
}

int read_free_surfaces(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    if (!on(iges_options::ir_read_FreeSurf)) return 1;
    const int records = recordCount(scan);
    for (int i = 0; i < records; ++i) {
        if (!isFreeSurfaceType(recordType(scan, i)) || isRead(scan, i) || is_masked(scan, i)) continue;
        const int DE = 2 * i + 1;
        iges_entityHandle surface = ir_get_free_surface(DE, scan);
        if (isValid(surface) && !surface->isInList()) {
            countHidden(surface);
            if (surface->isa_root() && check_hidden_and_non_geometric_ent(surface.get())) {
                ir_take_root(surface, false, count, roots);
                continue;
            }
        }
        clear_cache_slot(scan, DE);
    }
    return 1;
}

int collect_free_points(iges_scan& scan, int index, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    if (is_masked(scan, index)) return 0;
    const int DE = 2 * index + 1;
    iges_entityHandle point = construct_iges_entity(DE, scan);
    if (!isValid(point) || point->isInList()) {
        clear_cache_slot(scan, DE);
        return 0;
    }
    countHidden(point);
    if (point->isa_root() && check_hidden_and_non_geometric_ent(point.get())) {
        ir_take_root(point, false, count, roots);
        return 1;
    }
    clear_cache_slot(scan, DE);
    return 0;
}

int read_free_curves_points(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    const bool curves = on(iges_options::ir_read_FreeCrv) && on(iges_options::ir_read_Wires);
    const bool points = on(iges_options::ir_read_FreePoint);
    CopiousToManyDuringWalk copious;
    const int records = recordCount(scan);
    for (int i = 0; i < records; ++i) {
        const int type = recordType(scan, i);
        if (curves && IGES_EntityUtil::isACurve(type) && !isRead(scan, i))
            collectFreeCurve(scan, i, count, roots);
        else if (curves && type == 142 && !isRead(scan, i))
            collectFreeCurveOnSurface(scan, i, count, roots);
        else if (points && type == 116 && !isRead(scan, i))
            collect_free_points(scan, i, count, roots);
    }
    // Annotation entities come after every free curve and point: a dimension
    // read for a hook reads the curves it measures and marks them read, so
    // those that follow it in the file would be lost as roots.
    for (int i = 0; i < records; ++i)
        if (IGES_EntityUtil::isADimension(recordType(scan, i)) && !isRead(scan, i)) dispatchAnnotation(scan, i);
    return 1;
}

iges_unread_counts& iges_unread_by_options() {
    static iges_unread_counts counts;
    return counts;
}

namespace {

bool isGeometryType(int type) {
    switch (type) {
    case 116: case 142: case 143: case 144: case 186: case 308: case 402: case 408: case 412: case 414:
    case 510: case 514:
        return true;
    default:
        return IGES_EntityUtil::isACurve(type) || IGES_EntityUtil::isASurface(type) || (type >= 190 && type <= 198);
    }
}

// One walk of the Directory Entries (their status fields alone): the
// independent geometry an option keeps out of the read.
void countUnreadByOptions(iges_scan& scan) {
    const bool annotation = iges_options::ir_read_Dimension != 1;
    const bool points = !on(iges_options::ir_read_FreePoint);
    const bool hidden = !on(iges_options::ir_read_HiddenEnt);
    if (!annotation && !points && !hidden) return;
    iges_unread_counts& counts = iges_unread_by_options();
    const int records = recordCount(scan);
    for (int i = 0; i < records; ++i) {
        const int type = recordType(scan, i);
        if (!isGeometryType(type) || is_masked(scan, i)) continue;
        const int status = get_DE_field(2 * i + 1, 9, scan);
        const int blank = status / 1000000, subordinate = status / 10000 % 100, use = status / 100 % 100;
        if (subordinate != 0) continue;
        if (annotation && use == 1)
            ++counts.annotation;
        else if (points && type == 116)
            ++counts.points;
        else if (hidden && blank == 1)
            ++counts.hidden;
    }
}

}  // namespace

int iges_read_main(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots) {
    scan.create_entity_cache();
    scan.create_read_masks();
    // Which entry owns which Parameter Data lines, decided before any entity
    // reads its lines (and what points past them said once).
    scan.pd_claims();
    iges_read_guard::begin_read();
    count = 0;

    if (on(iges_options::ir_read_Subfig)) readSubfigureInstances(scan, count, roots);
    if (has_iges_toolkit_interrupted()) return 0;
    read_associativity(scan, count, roots);
    if (has_iges_toolkit_interrupted()) return 0;
    read_trimmed_surfaces(scan, count, roots);
    if (has_iges_toolkit_interrupted()) return 0;
    if (on(iges_options::ir_read_MSBO)) readSolids(scan, count, roots);
    if (has_iges_toolkit_interrupted()) return 0;
    if (on(iges_options::ir_read_TrimSurf)) readFreeShellsAndFaces(scan, count, roots);
    if (has_iges_toolkit_interrupted()) return 0;
    read_free_surfaces(scan, count, roots);
    if (has_iges_toolkit_interrupted()) return 0;
    read_free_curves_points(scan, count, roots);
    if (has_iges_toolkit_interrupted()) return 0;

    countUnreadByOptions(scan);
    scan.free_entity_table();
    scan.free_entity_cache();
    scan.free_read_masks();
    scan.free_references();
    return 1;
}
