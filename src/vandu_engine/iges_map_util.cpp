#include "vandu_engine/iges_map_util.h"

KIVODynamicArray<Iges_Couple> IGES_MapUtil::Ig_Unit_Map(10);
KIVODynamicArray<Iges_Couple> IGES_MapUtil::ON_OFF_Map(10);

bool Iges_Couple::operator==(const Iges_Couple& other) const {
    if (other.name == "NoVal") return code == other.code;
    return name == other.name;
}

void IGES_MapUtil::init_filter_maps() {
    // Every engine start fills the tables; emptied first, they hold one set
    // of entries however many starts there were.
    Ig_Unit_Map.Clear();
    ON_OFF_Map.Clear();
    const Iges_Couple units[] = {{0, "UNSPECIFIED"}, {1, "INCH"}, {2, "MM"}, {4, "FT"},  {5, "MI"},  {6, "M"},
                                 {7, "KM"},          {8, "MIL"},  {9, "UM"}, {10, "CM"}, {11, "UIN"}};
    for (const Iges_Couple& unit : units) Ig_Unit_Map.Add(unit);
    ON_OFF_Map.Add(Iges_Couple(0, "#f"));
    ON_OFF_Map.Add(Iges_Couple(1, "#t"));
}
