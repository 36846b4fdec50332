// The loop sequence repair of one loop: its coedge list cut into coalesced
// units, the units that do not close joined into one composite chain from
// the largest of them, the chain closed and repaired, and the new order
// written back into the loop.
#pragma once

#include "kivo/base/kivo_array.h"
#include "vandu_tplgy/iges_repair_units.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_RepairCoedgeSequence {
public:
    // Seeds from the loop when it is valid and not degenerate.
    explicit IGES_RepairCoedgeSequence(IGES_LoopTagHandle loop);

    // Cuts the loop's coedges into units and keeps those that do not close
    // in openUnits. Always true.
    bool seed(IGES_LoopTagHandle loop);
    // Joins the open units into one closed sequence and makes it the loop's
    // list; true, nothing changed, without open units. A loop that cannot be
    // repaired raises and is left exactly as it was: "Malformed_Data" when a
    // coedge of the loop has no start or end vertex; "Unsupported_Operation"
    // when the loop holds a run that closes beside the open ones (joining
    // the open runs would drop its coedges from the loop); "Unknown_Error"
    // when no unit continues the chain; and what the chain raises.
    bool repair();

    IGES_LoopTagHandle loop;
    // The units that do not close, in the loop order of their first coedges.
    KIVODynamicArray<IGES_RepairCoalescedUnitHandle> openUnits;

private:
    // A unit that closed was dropped by seed.
    bool m_closedRun = false;
};
