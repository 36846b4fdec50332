#include "vandu_tplgy/iges_shelltag.h"

IGES_ShellTag::~IGES_ShellTag() = default;

// Function-local statics: made on first use, so no global's construction
// order matters, and destroyed with the library.
IGES_edgelist_map& IGES_ShellTag::edgeListMap() {
    static IGES_edgelist_map map;
    return map;
}

IGES_VertexRefMap& IGES_ShellTag::vertMap() {
    static IGES_VertexRefMap map;
    return map;
}

void IGES_ShellTag::emptyLookups() {
    edgeListMap().Clear();
    vertMap().clean();
}

void IGES_ShellTag::releaseLookups() {
    emptyLookups();
    edgeListMap() = IGES_edgelist_map();
    vertMap() = IGES_VertexRefMap();
}
