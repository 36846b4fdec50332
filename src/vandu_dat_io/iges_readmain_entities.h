// What the passes of the root reader construct, and the shared steps of
// taking a root. The passes decide what to read and what becomes a root;
// these functions only build entities, so an entity class joins the reader
// here, in one place.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_entity.h"

class iges_scan;

// The entities the passes construct themselves, neither through the factory
// nor into the cache: subfigure instances and arrays (408, 412, 414), trimmed
// and bounded surfaces (144, 143), manifold solids (186) and free points
// (116). A type whose class the library does not have gives a null handle and
// message 832, as the factory answers any unsupported type.
iges_entityHandle ir_construct_root_entity(int type, int DE, iges_scan& scan);

// Appends the singular instances a valid array (412, 414) generates to
// `roots`, and answers the number of instances the array declares: every
// position when its list is empty (LC 0), all but the LC listed ones for the
// list flag SF 1, the LC listed ones for SF 0, none for another SF. Taken in
// 64 bits and never below 0.
long long ir_expand_array(const iges_entityHandle& array, KIVODynamicArray<iges_entityHandle>& roots);
// The declared count of an array of `positions` positions (see above).
long long ir_declared_instances(long long positions, int LC, int SF);

// The associativity at `DE` for the associativity pass (only the group forms
// are read; others give message 837 and null).
iges_entityHandle ir_construct_group(int DE, iges_scan& scan);
// A singular subfigure instance placing the group at the origin, for groups
// treated as subfigures; null when none can be made.
iges_entityHandle ir_instance_of_group(const iges_entityHandle& group);

// The free surface at `DE`, through the factory (cached).
iges_entityHandle ir_get_free_surface(int DE, iges_scan& scan);

// A free centre-line or section copious entity: with ir_read_Dimension 1 its
// point pairs become lines, all roots (the count rises by their number) and
// the copious entity is marked as in a list; otherwise nothing is taken.
void ir_take_section_lines(const iges_curveHandle& copious, int& count, KIVODynamicArray<iges_entityHandle>& roots);

// Raises the root count by `by` (nothing for by <= 0), at most to INT_MAX.
void ir_raise_count(int& count, long long by);
// Takes a root: `convert` first when asked, then appended to `roots`, marked
// as in a list, counted, and the framework's abort check.
void ir_take_root(const iges_entityHandle& entity, bool convert, int& count,
                  KIVODynamicArray<iges_entityHandle>& roots);
