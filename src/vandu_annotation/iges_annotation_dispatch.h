// The annotation dispatch: an annotation entity met on the free-entity walk
// of the root reader is read only for the host's hook of its kind, turned
// into an annotation record and handed to that hook; it never becomes a root.
#pragma once

#include "vandu_dat_ent/iges_entity.h"

class iges_scan;

// For the annotation entity at `DE` (a type IGES_GeomUtil::isADimension
// accepts): the entity the cache holds for it, unchanged and without a hook
// call; else, for the kinds with a record (202, 204, 206, 212, 214, 216, 218,
// 220, 222), when the host's hook of its kind is set: the entity read, its
// record filled and handed to the hook for the length of the call, and the
// entity (valid or not) stored in the cache and answered; null when that
// hook is not set, and nothing read. General labels, symbols and sectional
// areas (210, 228, 230) give message 832 and null; any other type, a DE
// outside the Directory Entry section and the second line of an entry, null
// without a message.
iges_entityHandle get_new_iges_dimension(int DE, iges_scan& scan);
