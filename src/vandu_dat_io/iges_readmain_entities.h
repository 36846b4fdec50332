// The steps of the root reader's passes that depend on the kind of entity:
// the arrays' instances, the instance standing for a group, the free
// surfaces, the lines of section copious data, and taking a root.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_entity.h"

class iges_scan;

// Appends the singular instances a valid array (412, 414) generates to
// `roots`, and answers the number of instances the array declares (see
// ir_declared_instances), which need not be the number appended.
long long ir_expand_array(const iges_entityHandle& array, KIVODynamicArray<iges_entityHandle>& roots);
// The declared count of an array of `positions` positions: every position
// when its list is empty (LC 0), all but the LC listed ones for the list flag
// SF 1, the LC listed ones for SF 0, none for another SF. In 64 bits and
// never below 0.
long long ir_declared_instances(long long positions, int LC, int SF);

// A singular subfigure instance placing the group at the origin, with the
// group's Directory Entry attributes, for groups treated as subfigures.
iges_entityHandle ir_instance_of_group(const iges_entityHandle& group);

// The free surface at `DE`, through the factory (cached).
iges_entityHandle ir_get_free_surface(int DE, iges_scan& scan);

// A free centre-line or section copious entity: with ir_read_Dimension 1 its
// point pairs become lines, all roots (the count rises by their number, with
// the abort check after them) and the copious entity is marked as in a list;
// otherwise nothing is taken and the entity keeps its cache slot.
void ir_take_section_lines(const iges_curveHandle& copious, int& count, KIVODynamicArray<iges_entityHandle>& roots);

// Raises the root count by `by` (nothing for by <= 0), at most to INT_MAX.
void ir_raise_count(int& count, long long by);
// Takes a root: `convert` first when asked, then appended to `roots`, marked
// as in a list, counted, and the framework's abort check.
void ir_take_root(const iges_entityHandle& entity, bool convert, int& count,
                  KIVODynamicArray<iges_entityHandle>& roots);
