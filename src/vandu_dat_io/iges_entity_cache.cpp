#include "vandu_dat_io/iges_entity_cache.h"

#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_scan.h"

iges_entity_cache::iges_entity_cache(int directoryLines)
    : m_directoryLines(directoryLines > 0 ? directoryLines : 0),
      m_slots(static_cast<size_t>((m_directoryLines + 1) / 2)) {}

iges_cache_slot* iges_entity_cache::slot(int DE) {
    if (DE < 1 || DE > m_directoryLines) return nullptr;
    const size_t index = static_cast<size_t>((DE - 1) / 2);
    return index < m_slots.size() ? &m_slots[index] : nullptr;
}

iges_entityHandle is_already_read(iges_scan& scan, int DE) {
    iges_entity_cache* cache = scan.entity_cache();
    iges_cache_slot* slot = cache ? cache->slot(DE) : nullptr;
    if (!slot) return iges_entityHandle();
    // An invalid entity stays cached only so that it is built and reported
    // once; no caller takes it, so finding it again shares nothing (a
    // degenerate parameter curve that the free-curve pass meets).
    if (slot->entity && slot->entity->checkValidity() &&
        (iges_read_guard::depth() == 0 || slot->root != scan.root_ordinal()))
        scan.note_roots_share_entities();
    return slot->entity;
}

void store_in_cache(iges_scan& scan, int DE, const iges_entityHandle& entity) {
    iges_cache_slot* slot = scan.make_entity_cache().slot(DE);
    if (!slot) return;
    slot->entity = entity;
    slot->DE = entity ? entity->DE_line() : 0;
    slot->root = scan.root_ordinal();
}

void clear_cache_slot(iges_scan& scan, int DE) {
    iges_entity_cache* cache = scan.entity_cache();
    iges_cache_slot* slot = cache ? cache->slot(DE) : nullptr;
    if (!slot) return;
    *slot = iges_cache_slot();
}
