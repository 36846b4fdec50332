// Coedge repair of one solid body, in two passes: the loop sequence repair
// of every loop, then the face orientation repair of every shell. The two
// driver operations are the only places of the repair that catch: a repair
// error becomes one line "Error during coedge repair : <name>" on the
// engine's sink and the answer false; an abort becomes a new abort; every
// other exception passes.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class Iges_SolidBody;

// The face orientation repair: each shell cut into ordered face units, the
// largest kept and the others taken in ring by ring, every other ring turned
// over. A shell whose repair fails is turned back to what it was before the
// error passes on; shells repaired before it stay repaired.
class IGES_RepairCoedgeOrder {
public:
    // Each shell's face list, lump by lump and shell by shell.
    KIVODynamicArray<KIVODynamicArray<IGES_FaceTagHandle>> getShells(Iges_SolidBody* solid) const;
    // True whenever it returns; raises the repair errors.
    bool repair(Iges_SolidBody* solid) const;

private:
    void repairShell(const KIVODynamicArray<IGES_FaceTagHandle>& faces) const;
};

class IGES_RepairCoedges {
public:
    explicit IGES_RepairCoedges(Iges_SolidBody* solid) : solid(solid) {}

    // The sequence repair of every valid loop with coedges of every face;
    // a failing loop is reported and the next one visited. True when no
    // loop failed.
    bool repairCoedgeSequence();
    // The orientation repair of every shell; false after a repair error.
    bool repairCoedgeOrdering();

    Iges_SolidBody* solid;
};
