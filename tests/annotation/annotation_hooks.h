// Every annotation hook of the host set to one receiver: `Sink<Record>::take`
// for each record kind.
#pragma once

#include "vandu/iges_annotation_records.h"
#include "vandu/iges_host_hooks.h"

// Sink needs a static take for each record kind that fits the hook's signature. The hooks are
// static members, so the setting holds for the whole process: it replaces the receivers set before
// and stays until the hooks are assigned again.
template <template <class> class Sink>
void setEveryAnnotationHook() {
    using Hooks = KIVOIGESFuncCallBacks;
    Hooks::igesLeaderCallBack = Sink<KIVOIGES_LeaderEnt>::take;
    Hooks::igesGeneralNoteEnt = Sink<KIVOIGES_GeneralNoteEnt>::take;
    Hooks::igesAngularDimensionEnt = Sink<KIVOIGES_AngularDimensionEnt>::take;
    Hooks::igesCurveDimensionEnt = Sink<KIVOIGES_CurveDimensionEnt>::take;
    Hooks::igesDiameterDimensionEnt = Sink<KIVOIGES_DiameterDimensionEnt>::take;
    Hooks::igesLinearDimensionEnt = Sink<KIVOIGES_LinearDimensionEnt>::take;
    Hooks::igesOrdinateDimensionEnt = Sink<KIVOIGES_OrdinateDimensionEnt>::take;
    Hooks::igesPointDimensionEnt = Sink<KIVOIGES_PointDimensionEnt>::take;
    Hooks::igesRadiusDimensionEnt = Sink<KIVOIGES_RadiusDimensionEnt>::take;
}
