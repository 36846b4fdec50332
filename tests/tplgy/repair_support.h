// What the coedge repair tests share: units seeded from given coedges,
// references, and the check that a kernel error of one name is raised.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "support/tag_tree_builder.h"
#include "vandu_tplgy/iges_repair_composite.h"
#include "vandu_tplgy/iges_repair_units.h"

namespace repair_test {

using vandu_test::TagTree;
using vandu_test::TagTreeLayout;
using E = TagTreeLayout;

constexpr double kFuzz = Gk_Def::FuzzPos;

// A unit seeded from the coedges; each must start where the one before it
// ends.
inline IGES_RepairCoalescedUnitHandle unitOf(const std::vector<IGES_CoedgeTagHandle>& coedges) {
    KIVODynamicArray<IGES_CoedgeTagHandle> work;
    for (const IGES_CoedgeTagHandle& c : coedges) work.Add(c);
    IGES_RepairCoalescedUnitHandle unit(new IGES_RepairCoalescedUnit);
    int next = 0;
    unit->seed(work, next);
    EXPECT_EQ(next, work.Count());
    return unit;
}

inline IGES_RepairCoalescedUnitRefHandle refOf(const IGES_RepairCoalescedUnitHandle& unit, int backwards = 0) {
    return IGES_RepairCoalescedUnitRefHandle(new IGES_RepairCoalescedUnitRef(unit, backwards));
}

// The name of the kernel error `step` raises; empty when it raises none.
template <class Step>
std::string raised(Step step) {
    try {
        step();
    } catch (const Gk_Exception& e) {
        return e.name();
    }
    return "";
}

}  // namespace repair_test
