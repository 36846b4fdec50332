// The root entity reader: walks the Directory Entries of a scanned file in a
// fixed order of passes and appends the entities that are translated on their
// own (the roots) to the caller's list.
//
// Passes, each gated by its read option:
//   1. subfigure instances 408, and the instances that the arrays 412 and 414
//      generate (ir_read_Subfig);
//   2. associativities 402 (ir_read_GroupEnt);
//   3. trimmed surfaces 144, then bounded surfaces 143 (ir_read_TrimSurf);
//   4. manifold solids 186 (ir_read_MSBO);
//   5. free surfaces (ir_read_FreeSurf);
//   6. in one walk in Directory Entry order: free curves (ir_read_FreeCrv and
//      ir_read_Wires), free points (ir_read_FreePoint) and annotation
//      entities, which go to the host's hooks and never become roots.
// Everything a root refers to is read by the root's constructor and marked as
// read, so no later pass offers it again.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_entity.h"

class iges_scan;

// Reads the roots of a scanned file. `count` is set to 0 and raised by 1 per
// root taken; copious data turned into lines raises it by the number of lines,
// an array by the number of instances it declares. The entity cache is made
// at the start; after the last pass the per-entity table and the cache are
// released. 1 when every pass ran, 0 when the read was interrupted (tested
// between passes; the table and the cache are then left in place).
int iges_read_main(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots);

// The passes of iges_read_main; each answers 1.
int read_associativity(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots);
int read_trimmed_surfaces(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots);
int read_free_surfaces(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots);
// Curves and points in one walk, then annotation entities in a second one
// (after the curves a dimension measures have been offered as roots).
// ir_copious_to_many is on during the walks, so that copious data arrives as composite curves, and has the value
// the user gave it again afterwards (also when the walk ends in an exception).
int read_free_curves_points(iges_scan& scan, int& count, KIVODynamicArray<iges_entityHandle>& roots);

// 1 when the point 116 of record `index` became a root, else 0.
int collect_free_points(iges_scan& scan, int index, int& count, KIVODynamicArray<iges_entityHandle>& roots);

// 1 when record `index` (DE 2 * index + 1) is excluded by the masking lists:
// with ir_mask_inclusive off, an entity in either list; with it on, an entity
// missing from a list in use. During a read the answer is O(1) whatever the
// sizes of the lists (they are taken when the read starts).
int is_masked(iges_scan& scan, int index);

// 1 when the entity passes the hidden and group filters: a physically
// dependent entity always does; otherwise a blanked one only when hidden
// entities are read and a logically dependent one only when groups are read.
// 0 for null.
int check_hidden_and_non_geometric_ent(iges_entity* entity);

// Independent geometry the reads since the last reset left unread because of
// a read option, so that a host can say which option would read it: entities
// of annotation use while ir_read_Dimension is off, free points while
// ir_read_FreePoint is off, blanked entities while ir_read_HiddenEnt is off
// (each entry counted once, in that order). Counted from the Directory
// Entries of every file read; a top-level read starts from zero.
struct iges_unread_counts {
    int annotation = 0;
    int points = 0;
    int hidden = 0;
};
iges_unread_counts& iges_unread_by_options();

// 1 for the copious data forms of centre lines and sections (20, 21, 31-38).
int isCentreLineOrSection(short const& form);
