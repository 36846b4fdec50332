#include "vandu/iges_host_hooks.h"

void (*KIVOIGESFuncCallBacks::unitCallBack)(double) = nullptr;
void (*KIVOIGESFuncCallBacks::igesLeaderCallBack)(KIVOIGES_LeaderEnt*) = nullptr;
void (*KIVOIGESFuncCallBacks::igesGeneralNoteEnt)(KIVOIGES_GeneralNoteEnt*) = nullptr;
void (*KIVOIGESFuncCallBacks::igesAngularDimensionEnt)(KIVOIGES_AngularDimensionEnt*) = nullptr;
void (*KIVOIGESFuncCallBacks::igesCurveDimensionEnt)(KIVOIGES_CurveDimensionEnt*) = nullptr;
void (*KIVOIGESFuncCallBacks::igesDiameterDimensionEnt)(KIVOIGES_DiameterDimensionEnt*) = nullptr;
void (*KIVOIGESFuncCallBacks::igesLinearDimensionEnt)(KIVOIGES_LinearDimensionEnt*) = nullptr;
void (*KIVOIGESFuncCallBacks::igesOrdinateDimensionEnt)(KIVOIGES_OrdinateDimensionEnt*) = nullptr;
void (*KIVOIGESFuncCallBacks::igesPointDimensionEnt)(KIVOIGES_PointDimensionEnt*) = nullptr;
void (*KIVOIGESFuncCallBacks::igesRadiusDimensionEnt)(KIVOIGES_RadiusDimensionEnt*) = nullptr;

void KIVOIGESFuncCallBacks::reset() {
    unitCallBack = nullptr;
    igesLeaderCallBack = nullptr;
    igesGeneralNoteEnt = nullptr;
    igesAngularDimensionEnt = nullptr;
    igesCurveDimensionEnt = nullptr;
    igesDiameterDimensionEnt = nullptr;
    igesLinearDimensionEnt = nullptr;
    igesOrdinateDimensionEnt = nullptr;
    igesPointDimensionEnt = nullptr;
    igesRadiusDimensionEnt = nullptr;
}
