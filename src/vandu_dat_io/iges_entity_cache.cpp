/*
 * Finds, stores and clears the entities of a read by DE number. While a private scope is open for
 * the scan, all three work on the innermost scope's map instead of the scan's cache. Open scopes
 * form one chain through their outer pointers, shared by all scans, so they must be closed in the
 * reverse order of opening.
 */
#include "vandu_dat_io/iges_entity_cache.h"

#include "vandu_dat_io/iges_read_guard.h"
#include "vandu_dat_io/iges_scan.h"

// An odd line count is rounded up, so 7 lines give 4 slots; a negative one gives none.
iges_entity_cache::iges_entity_cache(int directoryLines)
    : m_directoryLines(directoryLines > 0 ? directoryLines : 0),
      m_slots(static_cast<size_t>((m_directoryLines + 1) / 2)) {}

iges_cache_slot* iges_entity_cache::slot(int DE) {
    if (DE < 1 || DE > m_directoryLines) return nullptr;
    // An entry takes two lines, so DE 5 and DE 6 both lead to index 2.
    const size_t index = static_cast<size_t>((DE - 1) / 2);
    return index < m_slots.size() ? &m_slots[index] : nullptr;
}

namespace {

iges_private_cache_scope*& innermostScope() {
    static iges_private_cache_scope* innermost = nullptr;
    return innermost;
}

}  // namespace

iges_private_cache_scope::iges_private_cache_scope(iges_scan& scan) : m_scan(scan), m_outer(innermostScope()) {
    innermostScope() = this;
}

iges_private_cache_scope::~iges_private_cache_scope() { innermostScope() = m_outer; }

iges_private_cache_scope* iges_private_cache_scope::innermost(const iges_scan& scan) {
    // Scopes opened for other scans may lie in between and are passed over.
    iges_private_cache_scope* scope = innermostScope();
    while (scope && &scope->m_scan != &scan) scope = scope->m_outer;
    return scope;
}

iges_cache_slot* iges_private_cache_scope::find(int DE) {
    // Looks up without inserting, unlike `slot`; DE 6 is searched as 5.
    const auto found = m_slots.find(entryLine(DE));
    return found == m_slots.end() ? nullptr : &found->second;
}

iges_entityHandle is_already_read(iges_scan& scan, int DE) {
    if (iges_private_cache_scope* own = iges_private_cache_scope::innermost(scan)) {
        // A miss here is final: the scan's cache is not asked, and a hit does not mark roots as
        // sharing.
        const iges_cache_slot* slot = own->find(DE);
        return slot ? slot->entity : iges_entityHandle();
    }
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
    // The scan's own slot is looked up even under a private scope, as the range check: a DE
    // outside the directory is not stored in the scope either.
    iges_cache_slot* slot = scan.make_entity_cache().slot(DE);
    if (!slot) return;
    if (iges_private_cache_scope* own = iges_private_cache_scope::innermost(scan)) slot = &own->slot(DE);
    slot->entity = entity;
    slot->DE = entity ? entity->DE_line() : 0;
    slot->root = scan.root_ordinal();
}

void clear_cache_slot(iges_scan& scan, int DE) {
    iges_cache_slot* slot = nullptr;
    if (iges_private_cache_scope* own = iges_private_cache_scope::innermost(scan))
        slot = own->find(DE);
    else if (iges_entity_cache* cache = scan.entity_cache())
        slot = cache->slot(DE);
    // Resets the root number too, and drops the slot's hold on the entity.
    if (slot) *slot = iges_cache_slot();
}
