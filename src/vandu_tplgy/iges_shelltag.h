// The shell of the topology tag tree and the two process-wide lookups
// through which the faces of one shell, sheet face or wire share their edge
// and vertex tags. Edges and vertices are shared within the one item being
// built and never across items: every builder empties both lookups before
// it starts.
#pragma once

#include "vandu_geom/iges_entitytag.h"
#include "vandu_tplgy/iges_edgelistmap.h"
#include "vandu_tplgy/iges_vertexrefmap.h"

// The shell's faces and its builder come with the solid builder; here are
// the class its handle holds and the lookups.
class IGES_ShellTag : public IGES_EntityTag {
public:
    IGES_ShellTag() = default;
    ~IGES_ShellTag() override;

    // The edge tag made for each edge of an edge list. Made on first use and
    // destroyed when the library is unloaded.
    static IGES_edgelist_map& edgeListMap();
    // The vertex tags of the item being built, by coordinates and by point
    // object. Made on first use and destroyed when the library is unloaded.
    static IGES_VertexRefMap& vertMap();
    // Empties both lookups: the edge-list map back to its 17 free slots, the
    // vertex map cleaned. The tags they alone held are released.
    static void emptyLookups();
    // Empties both lookups and releases their storage (at unload).
    static void releaseLookups();
};

KIVO_DECLARE_HANDLE(IGES_ShellTag);
