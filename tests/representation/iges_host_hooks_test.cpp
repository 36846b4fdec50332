// The host hook table: empty when the library is loaded, emptied by reset.
#include <gtest/gtest.h>

#include "vandu/iges_annotation_records.h"
#include "vandu/iges_host_hooks.h"

namespace {

void unitHook(double) {}
template <class Record>
void recordHook(Record*) {}

using Hooks = KIVOIGESFuncCallBacks;

bool everyHookNull() {
    return !Hooks::unitCallBack && !Hooks::igesLeaderCallBack && !Hooks::igesGeneralNoteEnt &&
           !Hooks::igesAngularDimensionEnt && !Hooks::igesCurveDimensionEnt && !Hooks::igesDiameterDimensionEnt &&
           !Hooks::igesLinearDimensionEnt && !Hooks::igesOrdinateDimensionEnt && !Hooks::igesPointDimensionEnt &&
           !Hooks::igesRadiusDimensionEnt;
}

TEST(HostHooks, NoneIsSetWhenTheLibraryIsLoaded) { EXPECT_TRUE(everyHookNull()); }

TEST(HostHooks, ResetClearsEveryHook) {
    Hooks::unitCallBack = unitHook;
    Hooks::igesLeaderCallBack = recordHook<KIVOIGES_LeaderEnt>;
    Hooks::igesGeneralNoteEnt = recordHook<KIVOIGES_GeneralNoteEnt>;
    Hooks::igesAngularDimensionEnt = recordHook<KIVOIGES_AngularDimensionEnt>;
    Hooks::igesCurveDimensionEnt = recordHook<KIVOIGES_CurveDimensionEnt>;
    Hooks::igesDiameterDimensionEnt = recordHook<KIVOIGES_DiameterDimensionEnt>;
    Hooks::igesLinearDimensionEnt = recordHook<KIVOIGES_LinearDimensionEnt>;
    Hooks::igesOrdinateDimensionEnt = recordHook<KIVOIGES_OrdinateDimensionEnt>;
    Hooks::igesPointDimensionEnt = recordHook<KIVOIGES_PointDimensionEnt>;
    Hooks::igesRadiusDimensionEnt = recordHook<KIVOIGES_RadiusDimensionEnt>;
    EXPECT_FALSE(everyHookNull());
    Hooks::reset();
    EXPECT_TRUE(everyHookNull());
}

}  // namespace
