#include "kivo/base/gk_unit.h"

#include <cmath>

const Gk_Unit Gk_Unit::micr("UM", 0.001);
const Gk_Unit Gk_Unit::mm("MM", 1.0);
const Gk_Unit Gk_Unit::cm("CM", 10.0);
const Gk_Unit Gk_Unit::meter("M", 1000.0);
const Gk_Unit Gk_Unit::inch("IN", 25.4);
const Gk_Unit Gk_Unit::foot("FT", 304.8);
const Gk_Unit Gk_Unit::mile("MI", 1609344.0);
const Gk_Unit Gk_Unit::km("KM", 1e6);
const Gk_Unit Gk_Unit::mils("MIL", 0.0254);
const Gk_Unit Gk_Unit::uinch("UIN", 2.54e-5);

namespace {

struct UnitRow {
    KIVOUnit unit;
    double metres;
};

// Plain constants, so the table is usable before any dynamic initialiser ran.
constexpr UnitRow kUnits[] = {
    {KIVOUnit_Micrometer, 1e-6}, {KIVOUnit_Millimeter, 1e-3}, {KIVOUnit_Centimeter, 1e-2},
    {KIVOUnit_Meter, 1.0},       {KIVOUnit_Inch, 0.0254},     {KIVOUnit_Foot, 0.3048},
    {KIVOUnit_Mile, 1609.344},   {KIVOUnit_Kilometer, 1000.0}, {KIVOUnit_Mil, 2.54e-5},
    {KIVOUnit_Microinch, 2.54e-8},
};

}  // namespace

KIVOUnit GetKIVOUnit(double metres) {
    for (const UnitRow& row : kUnits)
        if (std::fabs(metres - row.metres) <= 1e-9 * row.metres) return row.unit;
    return KIVOUnit_Unknown;
}

KIVRResult GetUnitScaleFactor(KIVOUnit unit, double& metres) {
    for (const UnitRow& row : kUnits)
        if (row.unit == unit) {
            metres = row.metres;
            return KIVR_SUCCESS;
        }
    return KIVR_UNSUPPORTED;
}
