/*
 * Cuts a loop's coedge list into runs and strings the open ones into one ring that replaces the
 * list. The constructor does the cutting, and repair() works from what it left: the open units and
 * the note that a closed run was met. The open units are used up as the chain grows, so a repair()
 * after a successful one returns at once.
 */
#include "vandu_tplgy/iges_repair_sequence.h"

#include <utility>

#include "kivo/base/gk_errmgr.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_repair_composite.h"

namespace {
constexpr int kInitialItems = 10;
}

IGES_RepairCoedgeSequence::IGES_RepairCoedgeSequence(IGES_LoopTagHandle loop)
    : loop(std::move(loop)), openUnits(kInitialItems) {
    if (this->loop && this->loop->isValidLoop() && !this->loop->isDegenerate()) seed(this->loop);
}

bool IGES_RepairCoedgeSequence::seed(IGES_LoopTagHandle from) {
    const KIVODynamicArray<IGES_CoedgeTagHandle> work = from->getCoedges();
    // A position in the work list in place of removing its front each time.
    int next = 0;
    // A fresh unit accepts the first coedge it is offered, so `next` advances on every turn.
    while (next < work.Count()) {
        const IGES_RepairCoalescedUnitHandle unit(new IGES_RepairCoalescedUnit);
        unit->seed(work, next);
        if (unit->closes())
            m_closedRun = true;
        else
            openUnits.Add(unit);
    }
    return true;
}

bool IGES_RepairCoedgeSequence::repair() {
    if (openUnits.IsEmpty()) return true;
    // Edgeless coedges have empty vertex handles, which compare equal: units
    // would chain through them and regions read positions of nothing.
    for (const IGES_CoedgeTagHandle& c : loop->getCoedges())
        if (!c->startVertex() || !c->endVertex()) Gk_ErrMgr::raise(Gk_Exception::MalformedData);
    if (m_closedRun) Gk_ErrMgr::raise(Gk_Exception::UnsupportedOperation);

    int seedIndex = 0;
    for (int i = 1; i < openUnits.Count(); ++i)
        if (openUnits[i]->coedges.Count() > openUnits[seedIndex]->coedges.Count()) seedIndex = i;
    IGES_RepairCompositeCoalescedUnit chain(openUnits[seedIndex]);
    openUnits.RemoveAt(seedIndex);
    while (!openUnits.IsEmpty()) {
        const KIVODynamicArray<CoalesceCouple> couples = chain.findNeighbours(openUnits);
        if (couples.IsEmpty()) Gk_ErrMgr::raise(Gk_Exception::UnknownError);
        // The couples hold their own handles, so taking units out of openUnits does not disturb
        // this walk.
        for (const CoalesceCouple& couple : couples) {
            chain.compose(couple);
            openUnits.Remove(couple.unitRef->unit);
        }
    }
    chain.close();
    const KIVODynamicArray<IGES_CoedgeTagHandle> ring = chain.repair();
    if (ring.IsEmpty()) Gk_ErrMgr::raise(Gk_Exception::UnknownError);
    // The list is replaced last, after every step that can raise on a bad chain.
    loop->setCoedgeVector(ring);
    return true;
}
