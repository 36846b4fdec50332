// The writer's state that the options set: the header of the file to be
// written, the caller's Start text, the write tolerance and processor name
// the Global section takes from the options, and the date option. It is the
// engine's, since the option accessors and the write option scope set and
// keep it; the writer of the data layer reads it.
#pragma once

#include "vandu/iges_file_info.h"

// The header of the file to be written. The header definitions fill it; the
// Global writer reads it and stores back the defaults, the file name, the
// native system id and the unit it used.
extern IGES_FILE_INFO FileHeadW;
// Whether FileHeadW is the header of a file read whose entities are written
// as read: the Global writer then takes the unit, resolution, scale, maximum
// coordinate and sending system from it rather than from the write options,
// so the coordinates written mean what they meant in that file.
void iw_set_header_of_file(bool on);
bool iw_header_of_file();

// The caller's Start text (owned, new[]), or null for the default text.
extern char* iw_start_section_str;
// Replaces the Start text with a copy of `text` (null: none).
void iw_set_start_section_str(const char* text);

// The write tolerance in millimetres: the framework option registered under
// KIVOOptionName::Vandu_WriteTolInMm, or iges_options::iw_tol_in_mm while no
// such option exists (the procedural road, without an engine start).
double iw_write_tolerance_mm();
// The write processor name: iges_options::iw_processor when not empty, else
// the text of the option KIVOOptionName::Vandu_WriteProcessor; never null.
const char* iw_write_processor_name();

// The date option: 0 and 2 "%Y%m%d.%H%M%S" (two-digit year for ZEVU-IS),
// 1 always the two-digit year; other values as 0.
int iw_get_date_option();
void iw_set_date_option(int option);

// The longest end of line a scanner finds again: n - 1 CRs and a LF for
// n up to it; 0 and below write CR LF.
constexpr int kMaxEndLineCharLen = 4;
