// Shared steps of the trimming and B-rep entities (141 to 144, 186, 502 to
// 514): members named by Directory Entry numbers from the file, and the
// numbers members are written as.
#pragma once

#include <cstdio>

#include "vandu_dat_ent/iges_entity.h"

class iges_scan;

// Whether `DE` names an entry of the file whose type is `type`: pointers
// from the file are tested with it before any table or constructor sees them.
bool names_entity_of_type(int DE, int type, iges_scan& scan);

// The entity of `type` at `DE` through the entity factory, so that one
// Directory Entry gives one object per read; null when `DE` names no entry
// of that type (or the cache holds another kind for it).
template <class T>
KIVOHandle<T> shared_member(int DE, int type, iges_scan& scan);

// Applies the entity's own transform to its data and drops it; nothing
// without one.
void bake_own_transform(iges_entity& entity);

// The number a member is pointed to with once it was asked to write itself:
// its new Directory Entry number when it is in the file being written, else
// 0, so that no record points to a number of the file that was read.
int in_file_DE(const iges_base_entity* member);

#include "vandu_dat_io/iges_factory.h"

template <class T>
KIVOHandle<T> shared_member(int DE, int type, iges_scan& scan) {
    if (!names_entity_of_type(DE, type, scan)) return KIVOHandle<T>();
    return kivoHandleCast<T>(get_new_iges_entity(DE, scan));
}
