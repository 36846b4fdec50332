// The counted handles of lump and shell tags. A lump holds its shells and
// each shell a handle back to its lump, so both handles are declared here
// together (a handle's inline members need its tag complete by the end of
// every file that declares it), and whoever includes one of the two headers
// gets both classes.
#pragma once

#include "kivo/base/kivo_refcount.h"

KIVO_DECLARE_HANDLE(IGES_LumpTag);
KIVO_DECLARE_HANDLE(IGES_ShellTag);

#include "vandu_tplgy/iges_lumptag.h"
#include "vandu_tplgy/iges_shelltag.h"
