// Tables that pair integer codes with option value names: the IGES units by
// their Global-section unit flag, and the two values of an on/off option.
// Exported for callers of the library; nothing in it reads them.
#pragma once

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_array.h"

// One table entry.
class Iges_Couple {
public:
    Iges_Couple() = default;
    Iges_Couple(int code, Gk_String name) : code(code), name(name) {}

    // Against an entry named "NoVal" the codes are compared, otherwise the
    // names: only the right-hand entry decides which.
    bool operator==(const Iges_Couple& other) const;
    bool operator!=(const Iges_Couple& other) const { return !(*this == other); }

    int code = 0;
    Gk_String name;
};

class IGES_MapUtil {
public:
    IGES_MapUtil() = delete;

    static KIVODynamicArray<Iges_Couple> Ig_Unit_Map;
    static KIVODynamicArray<Iges_Couple> ON_OFF_Map;

    // Fills both tables afresh: the eleven units, then "#f" and "#t".
    static void init_filter_maps();
};
