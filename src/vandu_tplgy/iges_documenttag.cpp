#include "vandu_tplgy/iges_documenttag.h"

#include <utility>

#include "kivo/base/kivo_array.h"

IGES_DocumentTag::AssemblyMap& IGES_DocumentTag::assemMap = *new IGES_DocumentTag::AssemblyMap(17, 0.75);
IGES_DocumentTag::AssemblyMap& IGES_DocumentTag::aMap = *new IGES_DocumentTag::AssemblyMap(17, 0.75);
IGES_DocumentTag::PartDefinitionMap& IGES_DocumentTag::instMap = *new IGES_DocumentTag::PartDefinitionMap(17, 0.75);
KIVOHashList<iges_subfiginst_408Handle>& IGES_DocumentTag::filedInstances =
    *new KIVOHashList<iges_subfiginst_408Handle>(17, 0.75);
IGES_DocumentTag* IGES_DocumentTag::mapsUser = nullptr;

void IGES_DocumentTag::cleanAssemblyMaps() {
    // The nodes are taken out first: releasing one may let go of others.
    KIVODynamicArray<IGES_AssemblyTagHandle> nodes(assemMap.Count());
    for (const auto& entry : assemMap) nodes.Add(entry.value);
    for (const IGES_AssemblyTagHandle& node : nodes)
        if (node) node->release();
    emptyAssemblyMaps();
}

void IGES_DocumentTag::swapAssemblyMaps(AssemblyMapSet& set) noexcept {
    std::swap(assemMap, set.assem);
    std::swap(aMap, set.a);
    std::swap(instMap, set.inst);
    std::swap(filedInstances, set.filed);
}

// A document's kept set is empty while it uses the maps, so each trade
// moves one document's entries and an empty set.
void IGES_DocumentTag::useAssemblyMaps() {
    if (mapsUser == this) return;
    if (mapsUser) {
        if (!mapsUser->keptMaps) mapsUser->keptMaps.reset(new AssemblyMapSet);
        swapAssemblyMaps(*mapsUser->keptMaps);
    } else if (keptMaps) {
        // Entries no document made give way to this one's own.
        emptyAssemblyMaps();
    }
    if (keptMaps) swapAssemblyMaps(*keptMaps);
    mapsUser = this;
}

void IGES_DocumentTag::dropAssemblyMaps() noexcept {
    if (mapsUser == this || !mapsUser) {
        emptyAssemblyMaps();
        mapsUser = nullptr;
    }
    keptMaps.reset();
}
