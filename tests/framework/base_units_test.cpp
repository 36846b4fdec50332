/*
 * Checks the predefined length units against one table holding a name, a size in millimetres, a
 * unit number and a size in metres per row. The table is walked from number to metres and from
 * metres back to number, so a new unit needs one consistent row here. Separate cases cover numbers
 * that stand for no unit and units built by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kivo/base/gk_unit.h"

namespace {

struct UnitRow {
    const Gk_Unit* unit;
    const char* name;
    double mmPerUnit;
    KIVOUnit number;
    double metres;
};

const UnitRow kRows[] = {
    {&Gk_Unit::micr, "UM", 0.001, KIVOUnit_Micrometer, 1e-6},
    {&Gk_Unit::mm, "MM", 1.0, KIVOUnit_Millimeter, 1e-3},
    {&Gk_Unit::cm, "CM", 10.0, KIVOUnit_Centimeter, 1e-2},
    {&Gk_Unit::meter, "M", 1000.0, KIVOUnit_Meter, 1.0},
    {&Gk_Unit::inch, "IN", 25.4, KIVOUnit_Inch, 0.0254},
    {&Gk_Unit::foot, "FT", 304.8, KIVOUnit_Foot, 0.3048},
    {&Gk_Unit::mile, "MI", 1609344.0, KIVOUnit_Mile, 1609.344},
    {&Gk_Unit::km, "KM", 1e6, KIVOUnit_Kilometer, 1000.0},
    {&Gk_Unit::mils, "MIL", 0.0254, KIVOUnit_Mil, 2.54e-5},
    {&Gk_Unit::uinch, "UIN", 2.54e-5, KIVOUnit_Microinch, 2.54e-8},
};

TEST(Units, PredefinedUnitsRowByRow) {
    for (const UnitRow& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.unit->name().c_str(), row.name);
        EXPECT_DOUBLE_EQ(row.unit->scale(), row.mmPerUnit);
        EXPECT_EQ(GetKIVOUnit(row.metres), row.number);
        // The negative start value would show if the call reported success without writing its
        // output.
        double metres = -1.0;
        ASSERT_EQ(GetUnitScaleFactor(row.number, metres), KIVR_SUCCESS);
        EXPECT_DOUBLE_EQ(metres, row.metres);
        // The millimetres of the unit and its metres agree.
        EXPECT_NEAR(row.unit->scale() * 0.001, metres, 1e-12 * metres);
    }
}

TEST(Units, UnitNumberFromMetresIsRelativeToTheUnit) {
    for (const UnitRow& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GetKIVOUnit(row.metres * (1.0 + 1e-10)), row.number);
        EXPECT_EQ(GetKIVOUnit(row.metres * (1.0 - 1e-10)), row.number);
        // The tolerance scales with the unit: 1e-8 of an inch is 2.54e-10 m, 1e-8 of a mile about
        // 1.6e-5 m, and both must be refused, which one absolute tolerance could not do.
        EXPECT_EQ(GetKIVOUnit(row.metres * (1.0 + 1e-8)), KIVOUnit_Unknown);
    }
    EXPECT_EQ(GetKIVOUnit(0.0), KIVOUnit_Unknown);
    EXPECT_EQ(GetKIVOUnit(0.002), KIVOUnit_Unknown);
    EXPECT_EQ(GetKIVOUnit(-0.0254), KIVOUnit_Unknown);
}

TEST(Units, ScaleFactorOfAnUnknownNumberFails) {
    for (int number : {0, 1, 2, 6, 14, -3}) {
        double metres = 7.0;
        EXPECT_EQ(GetUnitScaleFactor(static_cast<KIVOUnit>(number), metres), KIVR_UNSUPPORTED);
        // A refused number leaves the caller's variable as it was.
        EXPECT_EQ(metres, 7.0);
    }
}

TEST(Units, ConstructionKeepsWhatIsGivenAndMapToDivides) {
    Gk_Unit none;
    EXPECT_STREQ(none.name().c_str(), "");
    EXPECT_EQ(none.scale(), 1.0);
    Gk_Unit odd("inch", 2.0);
    EXPECT_STREQ(odd.name().c_str(), "inch");
    EXPECT_EQ(odd.scale(), 2.0);

    EXPECT_DOUBLE_EQ(Gk_Unit::inch.mapTo(Gk_Unit::mm), 25.4);
    EXPECT_DOUBLE_EQ(Gk_Unit::mm.mapTo(Gk_Unit::inch), 1.0 / 25.4);
    // The scale of this unit is divided by that of the argument: 304.8 / 25.4 = 12.
    EXPECT_DOUBLE_EQ(Gk_Unit::foot.mapTo(Gk_Unit::inch), 12.0);
    EXPECT_EQ(Gk_Unit("mm", 1.0).mapTo(Gk_Unit::mm), 1.0);
}

}  // namespace
