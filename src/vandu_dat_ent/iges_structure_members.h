// What the structure entities (subfigure definitions, associativities and
// subfigure instances) share when they read the entities they refer to.
#pragma once

#include <optional>

#include "vandu_dat_ent/iges_entity.h"
#include "vandu_dat_io/iges_read_guard.h"

class iges_parbuf;
class iges_scan;

namespace iges_structure {

// The number of parameters from index `first` on that the record holds, at
// most `declared`: a count from the file never reaches past the record.
int pointers_present(const iges_parbuf& parameters, int first, int declared);

// Keeps the entity at `DE` open in the read guard while it reads what it
// refers to, so that whatever leads back to it finds it open and passes it
// over. The factory opens the entities it builds itself; an entity made
// directly (a root instance) opens its own here.
class reading_scope {
public:
    reading_scope(int DE, iges_scan& scan);
    // False only when the nesting is too deep to read on.
    bool entered() const { return !m_scope || m_scope->entered(); }

private:
    std::optional<iges_read_guard::scope> m_scope;
};

// Whether the entity at `DE` is being read right now (it refers back to
// itself through what it is reading): reading it again would never end.
bool is_being_read(int DE, iges_scan& scan);

// The geometry filters of a member: curves (and curves on surfaces) only
// when wires are read and only when not degenerate within the geometric
// tolerance, points only when free points are read. `readWires` and
// `readPoints` are the read options taken once per entity.
bool passes_geometry_filters(const iges_entityHandle& member, int readWires, int readPoints);

}  // namespace iges_structure
