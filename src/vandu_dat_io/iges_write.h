// The file writer: one complete IGES file from a list of root entities.
//
// Start and Global lines go straight to the output; every root then writes
// itself (the entities it refers to first), its Directory Entry lines to the
// output and its Parameter Data lines to a temporary file; the Terminate line
// closes the temporary file, which is then appended to the output and
// removed. So the file reads S, G, D, P, T.
#pragma once

#include <cstdio>
#include <ctime>

#include "kivo/base/kivo_array.h"
#include "vandu/iges_file_info.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_engine/iges_write_state.h"

// Paths of the temporary Parameter Data file of the file being written and
// of the temporary data file of getTempFile (owned, new[]; null when none).
extern char* fname_temp_par;
extern char* fname_temp_dat;

// Writes the file. `written` receives the number of roots written. 1 when the
// file was finished with at least one Directory Entry; 0 when nothing could
// be written: an empty list (message 803), no temporary file (825), no
// Directory Entry at all (877 and 827; the output file is removed), or an
// output error. The output stream belongs to the caller and stays open.
// The abort exception passes through; the temporary file is removed then too.
// `removeUnfinished` false keeps the file at `path` whatever happens: the
// path then only names the file in the Global section.
int iges_write_main(FILE* output, const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written,
                    bool removeUnfinished = true);

// The same for the entity dump: without a Start text of the caller's, the
// Start text of the file read last (iges_options::ir_start_section_str) is
// written; the default text only when there is neither. `removeUnfinished`
// as for iges_write_main.
int iges_dump_main(FILE* output, const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written,
                   bool removeUnfinished = true);

// The Start lines of `text` (72 columns each). -1 for a null text, else 0.
int iw_write_start_section_new(const char* text, FILE* output);
// The Global section from FileHeadW, the write options and the clock.
int iw_write_glob_section_new(FILE* output, const char* path);
// The curve tolerance a reader takes from the Global section written last
// (its sending system, unit and resolution): a free curve under it reads
// back as degenerate.
extern double iw_written_curve_tolerance;
// Appends the Terminate line to the temporary file, copies that file to the
// end of the output, closes and removes it. When no Directory Entry was
// written, message 827, the output file is removed and the answer is 0; else 1.
int iw_terminate_new(const char* path, FILE* output, FILE* tempPD);

// Whether the writer writes this list entry: the structure and solid roots
// (143, 144, 186, 402, 408, 412, 414) always, any other entity when it is a root.
bool isRoot(const iges_entityHandle& entity);

// A new, empty, uniquely named file in the temporary folder (the write
// option's folder, else TMPDIR, else /tmp); its path (delete[]), or null.
char* get_fname();
// A temporary data file for an entity writer, opened "wb+"; its path is kept
// in fname_temp_dat. Null with message 825 when it cannot be made.
FILE* getTempFile();
// Closes and removes the temporary data file.
void closeTempFile(FILE* file);

// ---- The dates of the Global section (the date option: iges_write_state.h) ----
// Fixes the local time the dates are taken from (null: the real clock again).
void iw_set_clock(const std::tm* fixed);
// The date text for the current clock and options (at most 15 characters).
void iw_date_text(char* text, size_t room);
