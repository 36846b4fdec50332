// The counted handles of the tags of the tree below a shell: faces, loops,
// coedges, edges and vertices.
//
// A handle's inline members need its tag complete by the end of every file
// that declares the handle, and these five tags hold one another's handles
// in both directions. So the five are declared here together, and whoever
// includes one of their headers gets all five classes.
#pragma once

#include "kivo/base/kivo_refcount.h"

KIVO_DECLARE_HANDLE(IGES_FaceTag);
KIVO_DECLARE_HANDLE(IGES_LoopTag);
KIVO_DECLARE_HANDLE(IGES_CoedgeTag);
KIVO_DECLARE_HANDLE(IGES_EdgeTag);
KIVO_DECLARE_HANDLE(IGES_VertexTag);

#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_vertextag.h"
