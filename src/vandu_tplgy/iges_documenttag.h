// The IGES document. For now it holds the three process-wide assembly maps
// that tie assembly tags to the entities they were made from, and the
// operation that empties them; the document object itself joins it here.
//
// - assemMap: each subfigure definition (308) read to its definition node,
//   one node per definition however many instances use it;
// - aMap: the definition of each root subfigure instance to the top
//   assembly that collects the root instances (every value is that one
//   node);
// - instMap: each body placed by an assembly being written to the part
//   definition written for it.
//
// Keys are compared by the identity of the object their handle holds: two
// definitions with equal contents are different keys. The maps iterate in
// insertion order. They live from library load to unload, shared by every
// document of the process (one translation runs at a time), and hold
// counted references, so what they name stays alive until they are emptied.
#pragma once

#include "kivo/base/kivo_hash.h"
#include "vandu_dat_ent/iges_subfigdef_308.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"

class IGES_DocumentTag {
public:
    using AssemblyMap = KIVOHashMap<iges_subfigdef_308Handle, IGES_AssemblyTagHandle>;
    using PartDefinitionMap = KIVOHashMap<IGES_BodyTagHandle, iges_subfigdef_308Handle>;

    // Made at library load and never destroyed: a map destroyed at exit
    // would free the trees it still holds after the shell lookups that
    // their bodies empty are gone.
    static AssemblyMap& assemMap;
    static AssemblyMap& aMap;
    static PartDefinitionMap& instMap;

    // Releases every definition node of assemMap (a node that a document
    // still lists included), so that the cycles of their trees break, then
    // empties assemMap, aMap and instMap (17 empty slots each).
    static void cleanAssemblyMaps();
};
