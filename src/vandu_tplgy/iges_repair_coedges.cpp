/*
 * Drives two repairs of a solid body: one goes face by face and loop by loop, the other shell by
 * shell. Both run inside reported(), which turns a repair error into a false answer. For the
 * orientation, a shell's faces are drained into units, and the unit with the most faces absorbs
 * its neighbours until it has no open edge. The unit list, the marks and the index share one
 * numbering, so units are marked out and not removed.
 */
#include "vandu_tplgy/iges_repair_coedges.h"

#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_order_unit.h"
#include "vandu_tplgy/iges_repair_sequence.h"
#include "vandu_tplgy/iges_solid_handles.h"
#include "vandu_tplgy/iges_solidbody.h"

namespace {

constexpr int kInitialItems = 10;

// Runs one repair step: an abort goes on as a new abort, a repair error is
// written to the sink and answers false.
template <class Step>
bool reported(Step step) {
    try {
        step();
        return true;
    } catch (const KIVOAbortException&) {
        // Leaves the caller's loop as well, so no further loop or shell is visited after an abort.
        throw KIVOAbortException();
    } catch (const Gk_Exception& e) {
        IGES_System::Instance.getSink() << "Error during coedge repair : " << e.name() << KIVOStreamFormatter::endl;
        return false;
    }
}

}  // namespace

KIVODynamicArray<KIVODynamicArray<IGES_FaceTagHandle>> IGES_RepairCoedgeOrder::getShells(Iges_SolidBody* solid) const {
    KIVODynamicArray<KIVODynamicArray<IGES_FaceTagHandle>> shells(kInitialItems);
    for (int i = 0; i < solid->getNumberOfLumps(); ++i)
        for (const IGES_ShellTagHandle& shell : solid->getLumpAt(i)->getShells()) shells.Add(shell->getFaces());
    return shells;
}

bool IGES_RepairCoedgeOrder::repair(Iges_SolidBody* solid) const {
    for (const KIVODynamicArray<IGES_FaceTagHandle>& faces : getShells(solid)) repairShell(faces);
    return true;
}

void IGES_RepairCoedgeOrder::repairShell(const KIVODynamicArray<IGES_FaceTagHandle>& faces) const {
    // Seeding: units whose faces meet nothing outside them are dropped.
    IGES_OrderFaceList left(faces);
    KIVODynamicArray<IGES_OrderCoalescedUnitHandle> units(kInitialItems);
    // Ends only if each seed call takes at least one face out of `left`.
    while (!left.IsEmpty()) {
        const IGES_OrderCoalescedUnitHandle unit(new IGES_OrderCoalescedUnit);
        unit->seed(left);
        if (unit->hasOpenEdges()) units.Add(unit);
    }

    // Merging. Units leave the list by a mark, the list keeping its order.
    IGES_OrderUnitIndex index(units);
    std::vector<bool> listed(static_cast<size_t>(units.Count()), true);
    int count = units.Count();
    auto drop = [&](const IGES_OrderCoalescedUnit* unit) {
        listed[static_cast<size_t>(index.placeOf(unit))] = false;
        --count;
    };
    // The units turned over, turned back when the shell's repair fails, so
    // the shell is left as it was read.
    std::vector<IGES_OrderCoalescedUnitHandle> turned;
    try {
        while (count > 1) {
            int bestAt = -1;
            // The strict comparison gives ties to the earliest unit: face counts 4, 7, 7 pick
            // index 1.
            for (int i = 0; i < units.Count(); ++i)
                if (listed[static_cast<size_t>(i)] &&
                    (bestAt < 0 || units[i]->getNumberOfFaces() > units[bestAt]->getNumberOfFaces()))
                    bestAt = i;
            const IGES_OrderCoalescedUnitHandle best = units[bestAt];
            bool flip = true;
            // Each pass takes in one ring of neighbours, and `flip` alternates with it: rings 1
            // and 3 are turned over, ring 2 is merged as it stands.
            while (count > 1 && best->hasOpenEdges()) {
                for (const OrderCouple& couple : best->findNeighbours(units, &index)) {
                    const IGES_OrderCoalescedUnitHandle neighbour = couple.units[1];
                    if (flip) {
                        neighbour->flipNormals();
                        // Noted once the flip has returned, so the handler does not turn back a
                        // unit whose flip threw.
                        turned.push_back(neighbour);
                    }
                    best->mergeNeighbour(couple);
                    index.moveFaces(*neighbour, *best);
                    drop(neighbour.get());
                }
                flip = !flip;
            }
            // Open edges at this point mean that no listed unit is left to meet them.
            if (best->hasOpenEdges()) Gk_ErrMgr::raise(Gk_Exception::UnknownError);
            // The finished unit goes too, so units it never reached form a group of their own: of
            // 5 units, one that absorbs 2 leaves 2 for the next round.
            drop(best.get());
        }
    } catch (...) {
        // Turning over is its own inverse.
        for (auto unit = turned.rbegin(); unit != turned.rend(); ++unit) (*unit)->flipNormals();
        throw;
    }
}

bool IGES_RepairCoedges::repairCoedgeSequence() {
    bool result = true;
    for (const IGES_FaceTagHandle& face : solid->getFaces())
        for (const IGES_LoopTagHandle& loop : face->getLoops()) {
            const bool repaired = reported([&] {
                IGES_RepairCoedgeSequence sequence(loop);
                if (!sequence.openUnits.IsEmpty()) sequence.repair();
            });
            // The repair has already run here, so an earlier false does not skip later loops.
            result = result && repaired;
        }
    return result;
}

bool IGES_RepairCoedges::repairCoedgeOrdering() {
    bool result = false;
    const bool repaired = reported([&] { result = IGES_RepairCoedgeOrder().repair(solid); });
    return repaired && result;
}
