// The host hook table: empty when the library is loaded, emptied by reset.
#include <gtest/gtest.h>

#include "annotation/annotation_hooks.h"
#include "vandu/iges_host_hooks.h"

namespace {

// Checks that the table's static hook pointers are null at load, and that reset nulls them again
// after a unit hook and the annotation hooks have been given functions that do nothing.
void unitHook(double) {}
template <class Record>
struct Ignore {
    static void take(Record*) {}
};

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
    setEveryAnnotationHook<Ignore>();
    // Shows only that at least one hook was set, since everyHookNull turns false on the first
    // pointer that is not null.
    EXPECT_FALSE(everyHookNull());
    Hooks::reset();
    EXPECT_TRUE(everyHookNull());
}

}  // namespace
