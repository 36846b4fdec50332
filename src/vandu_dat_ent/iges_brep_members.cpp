/*
 * Checks a Directory Entry number before it is followed, picks the number a member may be written
 * under, and folds an entity's own transform into its data.
 */
#include "vandu_dat_ent/iges_brep_members.h"

#include "vandu_dat_io/iges_scan.h"

bool names_entity_of_type(int DE, int type, iges_scan& scan) {
    // Directory Entries begin on odd lines.
    return DE >= 1 && (DE % 2) == 1 && get_entity_id(DE, scan) == type;
}

int in_file_DE(const iges_base_entity* member) {
    return (member && member->checkValidity() && member->isWritten()) ? member->DE_line() : 0;
}

void bake_own_transform(iges_entity& entity) {
    iges_xform_124Handle own = entity.get_xform();  // held while it is applied
    if (!own) return;
    entity.apply(*own);
    // Dropped once applied, so a second call finds none and moves nothing twice.
    entity.setTransform(iges_xform_124Handle());
}
