// Translation globals: the system that sent the file being read, the system
// receiving it, the translation mode and the three tolerances that reading and
// geometry translation use. Process-wide and unguarded: one translation at a
// time; the values hold from one read to the next.
#pragma once

// The tolerances that belong to a sending system, in millimetres.
struct IGES_Tolerances {
    double tolerance;
    double geomtolerance;
    double surftolerance;
};

class IGES_Def {
public:
    IGES_Def() = delete;

    // For sending system 3, the number that starts at the first "200" of the
    // native system id (2005 for a 2005 release).
    static double sending_system_version;
    // 0 while a file is read, 1 while bodies are converted for writing; set by
    // the document layer and the body importers.
    static int current_status;
    // 1 when the read processor names "BELM", 2 when it names "GENERIC".
    static int receiving_sysytem_id;
    static int sending_system_id;
    // Unit flag read by the curve translation; nothing in the library sets it.
    static int unit_id;
    // In file units after a read of an open file.
    static double surftolerance;
    static double geomtolerance;
    static double tolerance;
    // The minimum resolution the Global section of the file read states, in
    // its units; 0 when it states none.
    static double stated_resolution;
    // Under which a free curve (or a composite curve's member) is passed
    // over as degenerate: geomtolerance, or the stated resolution where that
    // is finer, since the file holds what lies above its resolution.
    static double curvetolerance;

    // The row of the tolerance table for a sending system; ids without a row of
    // their own (0, negative, above 10) get the general row.
    static IGES_Tolerances tolerances_for_sending_system(int sending_system);

    // Sets the three tolerances from the row of `sending_system_id`, converted
    // into the unit of the file read: divided by the millimetres per unit of its
    // Global section's unit flag and unit name; then the curve tolerance.
    static void set_tolerances_for_read(int unit_flag, const char* unit_name);
    // The curve tolerance a reader takes from a file of `sending_system`
    // in the unit of `unit_flag` and `unit_name` whose Global section
    // states `resolution` (0: none): what the writer measures its curves
    // against.
    static double curve_tolerance_of(int sending_system, int unit_flag, const char* unit_name, double resolution);

private:
    // `geometric`, or `resolution` where that is given and finer.
    static double finer_resolution(double geometric, double resolution);
};
