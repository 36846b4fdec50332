// The entity cache of a read: one slot per Directory Entry, holding the
// entity object already made for it, so that an entity referred to by several
// others is built once and shared. The factory fills it; the root reader
// empties the slots of entities it does not take.
#pragma once

#include <unordered_map>
#include <vector>

#include "vandu_dat_ent/iges_entity.h"

class iges_scan;

struct iges_cache_slot {
    // The DE number the stored entity carries (0 for an empty slot or a null
    // result stored).
    int DE = 0;
    // The root the entity was built for (iges_scan::root_ordinal).
    int root = 0;
    iges_entityHandle entity;
};

class iges_entity_cache {
public:
    // Slots for the DE numbers 1 to `directoryLines`.
    explicit iges_entity_cache(int directoryLines);

    // The slot of `DE` (odd or even: the entity whose first line is at or
    // just before it); null for a DE outside the Directory Entry section.
    iges_cache_slot* slot(int DE);
    int size() const { return static_cast<int>(m_slots.size()); }

private:
    int m_directoryLines;
    std::vector<iges_cache_slot> m_slots;
};

// While it lives, the entities the factory builds for `scan` are cached in a
// map of its own, and the scan's cache is neither read nor filled: what an
// entry reads under it is its own, shared within it but with no other entry.
// An entry that moves what it holds by its own matrix reads its members so,
// and the entries that hold the same entities keep them where the file put
// them. Scopes nest; each holds only the entities built under it.
class iges_private_cache_scope {
public:
    explicit iges_private_cache_scope(iges_scan& scan);
    ~iges_private_cache_scope();
    iges_private_cache_scope(const iges_private_cache_scope&) = delete;
    iges_private_cache_scope& operator=(const iges_private_cache_scope&) = delete;

    // The innermost scope open for `scan`; null when none is.
    static iges_private_cache_scope* innermost(const iges_scan& scan);
    // The slot of `DE` (the entry whose first line is at or just before it):
    // null when nothing was stored for it, made by `slot`.
    iges_cache_slot* find(int DE);
    iges_cache_slot& slot(int DE) { return m_slots[entryLine(DE)]; }

private:
    static int entryLine(int DE) { return DE - (DE + 1) % 2; }

    iges_scan& m_scan;
    iges_private_cache_scope* m_outer;
    std::unordered_map<int, iges_cache_slot> m_slots;  // by the entry's first DE line
};

// A copy of the handle in the cache slot of `DE`; null when the slot is
// empty, there is no slot for `DE`, or no cache. An entity found for another
// root than the one being built, or outside any, marks the scan's roots as
// sharing entities.
iges_entityHandle is_already_read(iges_scan& scan, int DE);

// Stores `entity` into the slot of `DE`: the slot's DE number becomes the DE
// the entity carries, 0 for a null one. Nothing for a DE without a slot.
void store_in_cache(iges_scan& scan, int DE, const iges_entityHandle& entity);

// Empties the slot of `DE` (null handle, DE number 0).
void clear_cache_slot(iges_scan& scan, int DE);
