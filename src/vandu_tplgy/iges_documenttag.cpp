#include "vandu_tplgy/iges_documenttag.h"

#include "kivo/base/kivo_array.h"

IGES_DocumentTag::AssemblyMap& IGES_DocumentTag::assemMap = *new IGES_DocumentTag::AssemblyMap(17, 0.75);
IGES_DocumentTag::AssemblyMap& IGES_DocumentTag::aMap = *new IGES_DocumentTag::AssemblyMap(17, 0.75);
IGES_DocumentTag::PartDefinitionMap& IGES_DocumentTag::instMap = *new IGES_DocumentTag::PartDefinitionMap(17, 0.75);
KIVOHashList<iges_subfiginst_408Handle>& IGES_DocumentTag::filedInstances =
    *new KIVOHashList<iges_subfiginst_408Handle>(17, 0.75);

void IGES_DocumentTag::cleanAssemblyMaps() {
    // The nodes are taken out first: releasing one may let go of others.
    KIVODynamicArray<IGES_AssemblyTagHandle> nodes(assemMap.Count());
    for (const auto& entry : assemMap) nodes.Add(entry.value);
    for (const IGES_AssemblyTagHandle& node : nodes)
        if (node) node->release();
    emptyAssemblyMaps();
}
