// The counted handles of assembly nodes and instance tags. A node holds its
// placements, sub-references and instances, and each instance holds its
// definition node and its parent node, so both handles are declared here
// together (a handle's inline members need its tag complete by the end of
// every file that declares it), and whoever includes one of the two headers
// gets both classes.
#pragma once

#include "kivo/base/kivo_refcount.h"

KIVO_DECLARE_HANDLE(IGES_AssemblyTag);
KIVO_DECLARE_HANDLE(IGES_InstanceTag);

#include "vandu_tplgy/iges_assemblytag.h"
#include "vandu_tplgy/iges_instancetag.h"
