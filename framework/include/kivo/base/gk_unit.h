// Length units: a name and the length of one unit in millimetres. The
// predefined units carry the IGES names, so a unit read back, printed or
// matched against a write-unit table keeps its meaning. KIVOUnit numbers
// the units the way hosts exchange them.
#pragma once

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_result.h"

enum KIVOUnit {
    KIVOUnit_Unknown = 0,
    KIVOUnit_Micrometer = 3,
    KIVOUnit_Millimeter = 4,
    KIVOUnit_Centimeter = 5,
    KIVOUnit_Meter = 7,
    KIVOUnit_Inch = 8,
    KIVOUnit_Foot = 9,
    KIVOUnit_Mile = 10,
    KIVOUnit_Kilometer = 11,
    KIVOUnit_Mil = 12,
    KIVOUnit_Microinch = 13
};

class Gk_Unit {
public:
    // No name, one millimetre.
    Gk_Unit() = default;
    // Keeps the name and the scale exactly as given.
    Gk_Unit(const Gk_String& name, double mmPerUnit) : m_name(name), m_scale(mmPerUnit) {}

    const Gk_String& name() const noexcept { return m_name; }
    double scale() const noexcept { return m_scale; }
    void setName(const Gk_String& name) { m_name = name; }
    void setScale(double mmPerUnit) noexcept { m_scale = mmPerUnit; }

    // The factor that turns lengths in this unit into lengths in `other`:
    // scale / other.scale (25.4 from inches to millimetres).
    double mapTo(const Gk_Unit& other) const noexcept { return m_scale / other.m_scale; }

    static const Gk_Unit micr;
    static const Gk_Unit mm;
    static const Gk_Unit cm;
    static const Gk_Unit meter;
    static const Gk_Unit inch;
    static const Gk_Unit foot;
    static const Gk_Unit mile;
    static const Gk_Unit km;
    static const Gk_Unit mils;
    static const Gk_Unit uinch;

private:
    Gk_String m_name;
    double m_scale = 1.0;
};

// The unit whose length in metres agrees with `metres` within a relative
// 1e-9; KIVOUnit_Unknown when none does.
KIVOUnit GetKIVOUnit(double metres);
// The length of one `unit` in metres: 0, or KIVR_UNSUPPORTED (argument
// untouched) for a number that names no unit.
KIVRResult GetUnitScaleFactor(KIVOUnit unit, double& metres);
