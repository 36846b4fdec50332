/*
 * Checks the tolerances that IGES_Def keeps as static state, first their initial values and then
 * what set_tolerances_for_read makes of them. That call receives the unit as arguments but takes
 * the sending system from sending_system_id, so a test assigns the id before calling. The results
 * are left in tolerance, geomtolerance and surftolerance, converted from millimetres to the unit
 * of the file. Because the state outlives a test, the check of the initial values comes first.
 */
#include <gtest/gtest.h>

#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_options.h"

namespace {

TEST(IgesDef, InitialValues) {
    EXPECT_EQ(IGES_Def::sending_system_version, 0.0);
    EXPECT_EQ(IGES_Def::current_status, 2);
    EXPECT_EQ(IGES_Def::receiving_sysytem_id, 0);
    EXPECT_EQ(IGES_Def::sending_system_id, 0);
    EXPECT_EQ(IGES_Def::unit_id, 2);
    EXPECT_EQ(IGES_Def::surftolerance, 0.1);
    EXPECT_EQ(IGES_Def::geomtolerance, 0.001);
    EXPECT_EQ(IGES_Def::tolerance, 0.01);
}

struct ToleranceRow {
    int sendingSystem;
    double tolerance, geomtolerance, surftolerance;  // millimetres
};

// Ids 25 and -1 stand for values outside the run 0 to 11 and are expected to get the same
// tolerances as id 0.
const ToleranceRow kRows[] = {
    {0, 0.01, 0.001, 0.1},   {1, 0.1, 0.001, 0.1},    {2, 0.01, 0.001, 0.1},
    {3, 0.001, 1e-5, 0.01},  {4, 0.001, 1e-5, 0.01},  {5, 0.001, 1e-6, 0.01},
    {6, 0.001, 1e-6, 0.01},  {7, 0.001, 1e-5, 0.01},  {8, 0.001, 1e-6, 0.01},
    {9, 0.01, 0.001, 0.1},   {10, 0.001, 1e-5, 0.01}, {11, 0.01, 0.001, 0.1},
    {25, 0.01, 0.001, 0.1},  {-1, 0.01, 0.001, 0.1},
};

// Millimetres are divided by 25.4: for id 0 the tolerance 0.01 becomes about 0.000394 inches.
TEST(IgesDef, ToleranceRowsForAFileInInches) {
    for (const ToleranceRow& row : kRows) {
        IGES_Def::sending_system_id = row.sendingSystem;
        IGES_Def::set_tolerances_for_read(1, "IN");
        EXPECT_DOUBLE_EQ(IGES_Def::tolerance, row.tolerance / 25.4) << row.sendingSystem;
        EXPECT_DOUBLE_EQ(IGES_Def::geomtolerance, row.geomtolerance / 25.4) << row.sendingSystem;
        EXPECT_DOUBLE_EQ(IGES_Def::surftolerance, row.surftolerance / 25.4) << row.sendingSystem;
    }
}

// No conversion applies here, so the values are compared exactly and not within rounding.
TEST(IgesDef, ToleranceRowsForAFileInMillimetres) {
    for (const ToleranceRow& row : kRows) {
        IGES_Def::sending_system_id = row.sendingSystem;
        IGES_Def::set_tolerances_for_read(2, "MM");
        EXPECT_EQ(IGES_Def::tolerance, row.tolerance) << row.sendingSystem;
        EXPECT_EQ(IGES_Def::geomtolerance, row.geomtolerance) << row.sendingSystem;
        EXPECT_EQ(IGES_Def::surftolerance, row.surftolerance) << row.sendingSystem;
    }
}

// A file whose unit flag is 3 is in the unit its Global section names.
TEST(IgesDef, NamedUnitConvertsByItsName) {
    // Id 3 has the row 0.001, 1e-5, 0.01, so in metres the tolerance becomes 1e-6.
    IGES_Def::sending_system_id = 3;
    IGES_Def::set_tolerances_for_read(3, "M");
    EXPECT_DOUBLE_EQ(IGES_Def::tolerance, 0.001 / 1000.0);
    EXPECT_DOUBLE_EQ(IGES_Def::geomtolerance, 1e-5 / 1000.0);
    EXPECT_DOUBLE_EQ(IGES_Def::surftolerance, 0.01 / 1000.0);

    // An unknown unit name leaves the millimetre values unconverted; it must not keep the metre
    // values of the call before.
    IGES_Def::set_tolerances_for_read(3, "PARSEC");
    EXPECT_EQ(IGES_Def::tolerance, 0.001);
    EXPECT_EQ(IGES_Def::geomtolerance, 1e-5);
    EXPECT_EQ(IGES_Def::surftolerance, 0.01);
}

// The exact comparison demands division by this very constant in double; a factor rounded to float
// would generally miss it.
TEST(IgesDef, FeetUseTheDoubleFootFactor) {
    IGES_Def::sending_system_id = 1;
    IGES_Def::set_tolerances_for_read(4, "FT");
    EXPECT_EQ(IGES_Def::tolerance, 0.1 / FEET_to_MM);
}

}  // namespace
