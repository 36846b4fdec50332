// The host's hooks: a unit hook told the length of a file's unit, and one
// hook per annotation record kind. The host sets them directly; the library
// only reads them (anew for every entity, so a hook set or cleared during a
// read takes effect from the next entity) and never sets them itself.
//
// An annotation hook receives the address of a record that lives only for
// the call: a hook that wants to keep anything copies it (the records' copy
// constructors make deep copies). A null hook switches its kind off: no
// entity of that kind is read for it.
#pragma once

class KIVOIGES_LeaderEnt;
class KIVOIGES_GeneralNoteEnt;
class KIVOIGES_AngularDimensionEnt;
class KIVOIGES_CurveDimensionEnt;
class KIVOIGES_DiameterDimensionEnt;
class KIVOIGES_LinearDimensionEnt;
class KIVOIGES_OrdinateDimensionEnt;
class KIVOIGES_PointDimensionEnt;
class KIVOIGES_RadiusDimensionEnt;

class KIVOIGESFuncCallBacks {
public:
    // The length of the file's unit in metres.
    static void (*unitCallBack)(double metresPerUnit);

    static void (*igesLeaderCallBack)(KIVOIGES_LeaderEnt* record);                    // 214
    static void (*igesGeneralNoteEnt)(KIVOIGES_GeneralNoteEnt* record);               // 212
    static void (*igesAngularDimensionEnt)(KIVOIGES_AngularDimensionEnt* record);     // 202
    static void (*igesCurveDimensionEnt)(KIVOIGES_CurveDimensionEnt* record);         // 204
    static void (*igesDiameterDimensionEnt)(KIVOIGES_DiameterDimensionEnt* record);   // 206
    static void (*igesLinearDimensionEnt)(KIVOIGES_LinearDimensionEnt* record);       // 216
    static void (*igesOrdinateDimensionEnt)(KIVOIGES_OrdinateDimensionEnt* record);   // 218
    static void (*igesPointDimensionEnt)(KIVOIGES_PointDimensionEnt* record);         // 220
    static void (*igesRadiusDimensionEnt)(KIVOIGES_RadiusDimensionEnt* record);       // 222

    // Every hook null: the state the library is loaded in. Starting or
    // stopping the engine leaves the hooks as they are.
    static void reset();
};
