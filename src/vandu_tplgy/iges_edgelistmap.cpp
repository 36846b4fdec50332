/*
 * Hashes edge-list keys and turns the map's pointer answer into a handle, null when nothing is
 * entered.
 */
#include "vandu_tplgy/iges_edgelistmap.h"

#include "vandu_tplgy/iges_edgetag.h"

int kivoHashValue(const IGES_edgelist_key& key) noexcept {
    // Equal keys hold the same list object, so its address can stand for it.
    const uint32_t list = static_cast<uint32_t>(kivoHashAddress(key.list.get()));
    return kivoHashMix(list + 0x9E3779B9u * static_cast<uint32_t>(key.index));
}

IGES_edgelist_map::IGES_edgelist_map() : KIVOHashMap(17, 0.75) {}

IGES_EdgeTagHandle IGES_edgelist_map::find(const iges_edgelist_504Handle& list, int index) const {
    const IGES_EdgeTagHandle* held = Get(IGES_edgelist_key(list, index));
    return held ? *held : IGES_EdgeTagHandle();
}
