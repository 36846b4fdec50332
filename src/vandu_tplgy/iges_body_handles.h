// The counted handles of the body tag and its sheet kind. A sheet takes the
// faces of another body's solid, and the body tag holds its sheet, so both
// handles are declared here together (a handle's inline members need its
// class complete by the end of every file that declares it), and whoever
// includes one of the two headers gets both classes.
#pragma once

#include "kivo/base/kivo_refcount.h"

KIVO_DECLARE_HANDLE(IGES_BodyTag);
KIVO_DECLARE_HANDLE(Iges_SheetBody);

#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_sheetbody.h"
