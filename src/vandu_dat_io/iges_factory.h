// The entity factory: turns the Directory Entry number of a scanned file into
// an entity object, dispatching on the type the scan recorded for it.
//
// Through the scanner's entity cache (iges_entity_cache.h) an entity already
// read is handed out again as the same object. Transforms and colour
// definitions are not obtained here: get_iges_transform and get_iges_color
// read them anew for every reference.
//
// Every build runs under the read guard on (scanner, DE): a request for an
// entry that is being read already (its references lead back to it) builds
// nothing and gives a null handle, and every entity on such a cycle is left
// invalid.
#pragma once

#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_dat_ent/iges_surface.h"

class iges_scan;

// The type of the entity whose first Directory Entry line is `DE`, as the
// factories take it: 0 beyond the section and for an even DE, the second
// line of an entry, which names no entity (its cache slot is that of the
// entry before it, so building there would put an invalid entity in that
// entry's place).
int factory_entry_type(int DE, iges_scan& scan);

// The entity at `DE`: the cached one when there is one; else built by type
// and stored, null and invalid results included. Message 832 and a null
// handle for a type without a class (a 124 gives null without a message).
iges_entityHandle get_new_iges_entity(int DE, iges_scan& scan);

// The entity at `DE` built anew by its type, under the read guard but
// neither taken from the cache nor stored there: for the root reader's passes
// that construct their entities themselves. Message 832 and a null handle for
// a type without a class; null for an entry being read already.
iges_entityHandle construct_iges_entity(int DE, iges_scan& scan);

// The associativity at `DE` for the associativity pass: only the group forms
// 1, 7, 14 and 15 are built (anew, not cached, under the read guard); any
// other form gives message 837 and a null handle.
iges_associate_402Handle new_iges_associate_402(int DE, iges_scan& scan);

// The curve at `DE`, for the eight curve types only (null, no message, for
// any other). A cached entity is handed out when it is a curve. A curve that
// is not valid gives a null handle; it is kept in the cache, so it is built
// (and reports its messages) once per read.
iges_curveHandle get_new_iges_curve(int DE, iges_scan& scan);

// The curve at `DE` read anew from the file for a referrer that will change
// it (move it, give it a level), so that nobody else sees the change. Never
// stored in the cache, except that an invalid result is kept there as
// get_new_iges_curve keeps it. With `privateMembers` a composite reads its
// own members the same way, all the way down.
iges_curveHandle get_private_iges_curve(int DE, iges_scan& scan, bool privateMembers);

// Copious data (106) by the form of its Directory Entry, read afresh from the
// file; message 836 and a null handle for a form without a class (3 among
// them). Neither cached nor converted.
iges_curveHandle new_iges_copsdata_106(int DE, iges_scan& scan);

// The external reference at `DE` for form 1 (it reads the file it names);
// null, without a message, for any other form. Not cached here.
iges_entityHandle new_iges_externalref_416(int DE, iges_scan& scan);

// The subfigure definition at `DE`, for the instances that place it: the
// cached one when the slot holds a definition; else built and stored, an
// invalid one included. Null, and the cache untouched, for an entry that is
// not a 308, a slot holding another kind, or a definition being read already.
iges_subfigdef_308Handle get_new_iges_subfigdef_308(int DE, iges_scan& scan);

// ---- Surfaces (iges_surface_factory.cpp) ----

// The surface at `DE` (108, 114, 118, 120, 122, 128, 140, 190 to 198),
// through get_new_iges_entity: the cached one, else built and stored valid
// or not; a cached entity of another kind gives null. Message 830 and a null
// handle for any other type (a DE beyond the section, or the second line of
// an entry, has type 0); a null handle without message for a DE below 1.
iges_surfaceHandle get_new_iges_surface(int DE, iges_scan& scan);

// The plane at `DE` as the base of a trimmed surface (no bounding curve,
// never refused as unbounded): the cached entity when it is a surface, else
// built and stored. Called for a pointer whose type is 108; a DE that names
// no entry gives a null handle and touches no slot.
iges_surfaceHandle get_new_iges_plane_for_trimSrf(int DE, iges_scan& scan);

// The dispatch rows of the surface types: whether `type` is one, and a new
// surface of that type read at `DE` (null for another type). No cache, no
// read guard: the factory's callers of these provide both.
bool is_iges_surface_type(int type);
iges_surfaceHandle construct_iges_surface(int type, int DE, iges_scan& scan);
