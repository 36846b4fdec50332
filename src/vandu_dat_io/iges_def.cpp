/*
 * Holds the process-wide translation settings and derives the tolerances of a read from a table in
 * millimetres, one row per group of sending systems. The sending system and the stated resolution
 * must be set before set_tolerances_for_read, which uses both.
 */
#include "vandu_dat_io/iges_def.h"

#include "vandu_engine/iges_options.h"

double IGES_Def::sending_system_version = 0.0;
int IGES_Def::current_status = 2;
int IGES_Def::receiving_sysytem_id = 0;
int IGES_Def::sending_system_id = 0;
int IGES_Def::unit_id = 2;
double IGES_Def::surftolerance = 0.1;
double IGES_Def::geomtolerance = 0.001;
double IGES_Def::tolerance = 0.01;
double IGES_Def::stated_resolution = 0.0;
double IGES_Def::curvetolerance = 0.001;

IGES_Tolerances IGES_Def::tolerances_for_sending_system(int sending_system) {
    switch (sending_system) {
    case 1: return {0.1, 0.001, 0.1};
    case 3:
    case 4:
    case 7:
    case 10: return {0.001, 1e-5, 0.01};
    case 5:
    case 6:
    case 8: return {0.001, 1e-6, 0.01};
    default: return {0.01, 0.001, 0.1};  // 0, 2, 9 and any other id
    }
}

void IGES_Def::set_tolerances_for_read(int unit_flag, const char* unit_name) {
    const IGES_Tolerances mm = tolerances_for_sending_system(sending_system_id);
    const double mmPerUnit = get_ScaleFactor_From_IGESUnit(unit_flag, unit_name);
    // Millimetres become file units here: with 25.4 mm per unit, 0.01 mm turns into about 0.00039.
    tolerance = mm.tolerance / mmPerUnit;
    geomtolerance = mm.geomtolerance / mmPerUnit;
    surftolerance = mm.surftolerance / mmPerUnit;
    curvetolerance = finer_resolution(geomtolerance, stated_resolution);
}

double IGES_Def::finer_resolution(double geometric, double resolution) {
    // Zero or less means no resolution is given. For a geometric tolerance of 0.001, a resolution
    // of 0.0001 wins and one of 0.01 does not.
    return resolution > 0.0 && resolution < geometric ? resolution : geometric;
}

double IGES_Def::curve_tolerance_of(int sending_system, int unit_flag, const char* unit_name, double resolution) {
    // Same calculation as for a read, but it leaves the globals untouched.
    const double geometric =
        tolerances_for_sending_system(sending_system).geomtolerance / get_ScaleFactor_From_IGESUnit(unit_flag, unit_name);
    return finer_resolution(geometric, resolution);
}
