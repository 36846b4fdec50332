// The data layer's options, texts and counters, and the conversions between
// IGES unit flags, unit names and millimetres.
//
// Everything is process-wide and unguarded: one translation at a time. The
// option facade of the framework binding copies the host's options in before a
// translation and reads the counters afterwards; the readers and writers of the
// file layer and of the entity model read the members directly.
#pragma once

#include <cstdio>

// Millimetres per unit. FEET and MILE are computed in double arithmetic, so
// they are 304.79999999999995 and 1609343.9999999998, not the exact values.
constexpr double INCH_to_MM = 25.4;
constexpr double METER_to_MM = 1000.0;
constexpr double CM_to_MM = 10.0;
constexpr double MICRON_to_MM = 0.001;
constexpr double KM_to_MM = 1e6;
constexpr double FEET_to_MM = 12 * INCH_to_MM;
constexpr double MILE_to_MM = 5280 * FEET_to_MM;
constexpr double MILS_to_MM = 0.0254;
constexpr double MICROINCH_to_MM = 2.54e-5;

// An int member with a getter `get_<member>` and a setter `set_<member>`.
#define IGES_INT_OPTION(member)                    \
    static int member;                             \
    static int get_##member() { return member; }   \
    static void set_##member(int value) { member = value; }

// A double member with its getter and setter.
#define IGES_DOUBLE_OPTION(member)                    \
    static double member;                             \
    static double get_##member() { return member; }   \
    static void set_##member(double value) { member = value; }

// Static members only; there are no instances.
class iges_options {
public:
    iges_options() = delete;

    // Room of the processor names; at most ProcessorLength - 1 characters kept.
    static constexpr int ProcessorLength = 32;

    // The write trim-curve preference of a start, registered as the option's
    // default and held by iw_TrimCrv_Pref: each boundary read with both
    // curves is written with both and the preference its file stated, the
    // others as under preference 0 (both curves where there are both, no
    // preference stated).
    static constexpr int WriteTrimCurveAsRead = 6;

    // ---- Write options ----
    // IGES unit flag of files written (0 is written as 2, millimetres).
    IGES_INT_OPTION(iw_write_unit)
    IGES_INT_OPTION(iw_EndLineChar_Len)
    IGES_INT_OPTION(iw_TrimCrv_Pref)
    IGES_INT_OPTION(iw_TrimSurf_as_NURBs)
    IGES_INT_OPTION(iw_wire_as_copious)
    IGES_INT_OPTION(iw_write_for_AutoCAD)
    IGES_INT_OPTION(iw_write_for_ZEVU)
    IGES_INT_OPTION(iw_write_for_Plintar)
    IGES_INT_OPTION(iw_write_MSBOs)
    IGES_INT_OPTION(iw_write_FreePoint)
    IGES_INT_OPTION(iw_Surf_as_NURBs)
    IGES_INT_OPTION(iw_Curve_as_NURBs)
    IGES_INT_OPTION(iw_Solid_as_Solid)
    IGES_INT_OPTION(iw_Solid_as_Faces)
    IGES_INT_OPTION(iw_Solid_as_Wires)
    IGES_INT_OPTION(iw_Sheet_as_144)
    IGES_INT_OPTION(iw_Sheet_as_143)
    IGES_INT_OPTION(iw_MSBO_param)
    IGES_INT_OPTION(iw_attrib_transfer)
    IGES_DOUBLE_OPTION(iw_tol_in_mm)

    static int iw_write_GlobalSection;
    static int get_iw_write_global_section() { return iw_write_GlobalSection; }
    static void set_iw_write_global_section(int value) { iw_write_GlobalSection = value; }

    static char iw_processor[ProcessorLength];
    static const char* get_iw_processor() { return iw_processor; }
    // Keeps at most 31 characters; a null text empties the name.
    static void set_iw_processor(const char* name);

    // Folder for temporary files: owned (new[]), null when none.
    static char* temp_path_name;
    // The folder, or null when none is set.
    static const char* get_iw_temp_path();
    // Frees the old text; a null or empty argument leaves none, any other is copied.
    static void set_iw_temp_path(const char* path);

    // Sets iw_write_unit from a unit name (upper-cased, compared whole):
    // "UNSPECIFIED" 0, "IN" and "INCH" 1, "MM" 2, "FT" 4, "MI" 5, "M" 6, "KM" 7,
    // "MIL" 8, "UM" 9, "CM" 10, "UIN" 11; any other text, null or empty gives 0.
    static void set_iw_write_unit_str(const char* name);
    // Name of iw_write_unit ("Unspecified", "INCH", "MM", "FT", ...); null for
    // flag 3 and unknown flags, which callers treat as no name.
    static const char* get_iw_write_unitName();

    // ---- Read options ----
    IGES_INT_OPTION(ir_copious_to_many)
    IGES_INT_OPTION(ir_copious_to_str)
    IGES_INT_OPTION(ir_read_FreeCrv)
    IGES_INT_OPTION(ir_read_Wires)
    IGES_INT_OPTION(ir_read_FreePoint)
    IGES_INT_OPTION(ir_read_FreeSurf)
    IGES_INT_OPTION(ir_read_HiddenEnt)
    IGES_INT_OPTION(ir_read_MSBO)
    IGES_INT_OPTION(ir_read_GroupEnt)
    IGES_INT_OPTION(ir_read_TrimSurf)
    IGES_INT_OPTION(ir_scale_to_mm)
    IGES_INT_OPTION(ir_mask_inclusive)  // 0: listed entities skipped; 1: only they are read
    IGES_INT_OPTION(ir_read_Subfig)
    IGES_INT_OPTION(ir_treat_GroupEntAsSubfig)
    IGES_INT_OPTION(ir_read_Dimension)
    IGES_INT_OPTION(ir_read_FreeText)
    IGES_INT_OPTION(ir_read_for_AutoCAD)
    IGES_INT_OPTION(ir_unit_id)  // unit flag of the file read
    IGES_INT_OPTION(ir_attrib_transfer)
    // 1: an external reference may name a file anywhere; 0: only inside the
    // folder of the file that names it, or below.
    IGES_INT_OPTION(ir_extref_any_path)
    // Megabytes the files read through external references may hold in one
    // read (see iges_reference_readings).
    IGES_INT_OPTION(ir_extref_megabytes)
    IGES_DOUBLE_OPTION(ir_read_UnboundPlnBnd)
    IGES_DOUBLE_OPTION(ir_user_scale)

    static int ir_TrimCrv_Pref;
    static int get_ir_Trimcrv_preference() { return ir_TrimCrv_Pref; }
    static void set_ir_Trimcrv_preference(int value) { ir_TrimCrv_Pref = value; }

    static char ir_processor[ProcessorLength];
    static const char* get_ir_processor() { return ir_processor; }
    // Keeps at most 31 characters; a null text empties the name.
    static void set_ir_processor(const char* name);

    // Set only by the framework binding.
    static int ir_heal;
    static int get_ir_heal_option() { return ir_heal; }

    // End-of-line length found in the file read.
    static int ir_eol_char_length;
    // Start text of the file last scanned: owned (new[]), null when none.
    static char* ir_start_section_str;
    // Frees the Start text and leaves none.
    static void free_ir_start_section_str();

    // ---- Counters, written directly by their owners ----
    IGES_INT_OPTION(ir_total_entcount)  // entities scanned, or roots written
    static int n_entities_processed;
    static int n_root_entities_hidden;
    static int n_root_entities_nongeom;
    static int ir_unsupported_entcount;
    static int ir_no_lines;
    static int ir_no_lines_scanned;
    static int iw_nface, iw_cface, iw_nmsbo, iw_cmsbo, iw_ncurve, iw_ccurve, iw_npt, iw_cpt;
    // Zeroes the counters of what a write asked for and made.
    static void zero_write_counts();
    // Zeroes the counters of the last read (entities processed, hidden and
    // non-geometric roots, entities and lines scanned) and of the last write.
    static void zero_counts();
    static int get_n_entities_processed() { return n_entities_processed; }
    static int get_n_entities_hidden() { return n_root_entities_hidden; }
    static int get_n_entities_nongeom() { return n_root_entities_nongeom; }
    static int get_n_entities_unsupported() { return ir_unsupported_entcount; }
    static int get_n_lines_file() { return ir_no_lines; }
    static int get_n_lines_scanned() { return ir_no_lines_scanned; }

    // ---- Whole-store operations ----
    // Sets the options that have a reset value to it (see the .cpp) and frees
    // the Start text. Other members keep their values.
    static void reset_all_options();
    // Loads "iges_opt.opt" from the current folder when it opens, else resets.
    static void initialize_all_options();
    // Loads 20 options from an option file (null: nothing). Keys are not
    // looked at: the value of each line with a blank is what follows the first
    // blank; options without a value in the file keep theirs.
    static void read_default_from_file(FILE* file);
    // Saves 22 options, one "key value" line each. 0 for a null stream, else the
    // result of flushing it (EOF also when a write failed).
    static int write_default_to_file(FILE*& file);
};

#undef IGES_INT_OPTION
#undef IGES_DOUBLE_OPTION

// Millimetres per unit of an IGES unit flag: 0, 2 and 3 give 1.0. Any other
// flag outside 0-11 raises the framework assertion and gives 1.0.
double get_ScaleFactor_From_IGESUnit(int flag);
// The same, with the unit name of the Global section for flag 3 ("unit named
// in the file"): the factor is that of the named unit, 1.0 when the name is
// not a known unit. Other flags ignore the name.
double get_ScaleFactor_From_IGESUnit(int flag, const char* unit_name);

// The IGES unit name for a unit text (upper-cased, compared whole): "IN",
// "INCH", "MM", "FT" (also for "FEET"), "MI", "M" (also for "METER"), "KM",
// "MIL", "UM", "CM", "UIN"; "Unspecified" for anything else, null or empty.
const char* getIgesUnitId(const char* text);
