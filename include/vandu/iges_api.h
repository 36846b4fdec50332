// The procedural interface of the data layer: plain functions that scan IGES
// files, read their headers and their root entities, write root entities to
// a file, and keep the process-wide masking lists, Start text and header of
// the file to write.
//
// Every function answers an int; unless said otherwise 1 is success and 0
// failure. The unnamed int parameters are not used. Each scan, read and write
// opens what it needs and releases it before it returns, whatever the outcome
// (an exception passes on to the caller after the file is closed). The first
// of them in a call chain clears the interrupt flag of an earlier translation;
// calls nested in it keep it.
//
// Everything here is process-wide and unguarded: one translation at a time.
#pragma once

#include <cstdio>

#include "kivo/base/kivo_array.h"
#include "vandu/iges_file_info.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_scan_info.h"

// ---- A period of use ----
// Nothing to prepare; 1.
int api_iges_initialize();
// Ends a period of use: frees both masking lists and the Start text of the
// file last read, zeroes the counters, clears the interrupt flag; 1.
int api_iges_close();
// Zeroes the counters (iw_cpt, n_entities_processed, n_root_entities_hidden,
// n_root_entities_nongeom, ir_total_entcount, ir_no_lines,
// ir_no_lines_scanned, iw_nface, iw_cface, iw_nmsbo, iw_cmsbo, iw_ncurve,
// iw_ccurve, iw_npt); 1.
int api_refresh_log_data();

// ---- Scanning ----
// File check, Global section and Directory Entry scan of the file at `path`:
// the summary list (null when the scan failed) and the number of independent
// entities. Message 820 when the file cannot be opened, 875 when it is. Sets
// the counters ir_total_entcount and ir_no_lines. The result of
// check_and_scan_file: 1, or 0, 6 (binary), 7 (compressed).
int api_iges_scan_file(const char* path, iges_scan_infoHandle& summary, int& roots);
// The same into the caller's scanner, which keeps its counts, tables and the
// bytes of the file; the file itself is closed on return. 0 for a null scanner.
int api_iges_scan_file(const char* path, iges_scanHandle scanner, int& roots);
// The same on a file the caller opened and keeps open; no message 875.
int api_iges_scan_file(FILE* file, iges_scan_infoHandle& summary, int& roots);

// ---- Header reads ----
// Check and scan of an open file with the Global section into `info` (null:
// a record of its own); the per-entity table is dropped. Message 820 for a
// null file. Sets ir_total_entcount.
int api_iges_read_header(FILE* file, IGES_FILE_INFO* info);
// The same without message 820 and without setting ir_total_entcount.
int api_iges_read_only_header(FILE* file, IGES_FILE_INFO& info);
// By path (820 when it cannot be opened, 875 when it is); when the file
// scanned, the sending system is identified from `info` as well.
int api_iges_read_header(const char* path, IGES_FILE_INFO* info);
// File check and Global section only, by path; when the header was read the
// sending system is identified from it. No message when the file cannot be
// opened. The result of the file check, else of the header reader.
int api_iges_read_only_header(const char* path, IGES_FILE_INFO& info);
int api_iges_read_only_header(const wchar_t* path, IGES_FILE_INFO& info);

// ---- Reading root entities ----
// The roots of the file at `path` (opened "rb"; message 820 when it cannot
// be, 875 when it is), appended to `roots` in the order of the reader's
// passes; `count` is the root count (an array counts the instances it
// declares, copious data turned into lines the lines). The file is checked
// and scanned (its header into `info`, or into a record of the read's own
// when null), the sending system and the tolerances are set from its header,
// the roots read, the counters ir_total_entcount and ir_no_lines set, and on
// success messages 873 (count), 910 (hidden roots of this file) and 854 (unsupported
// entities of this file) are reported. The result of the check and scan (0,
// 6 binary, 7 compressed) when it fails, else of the reader (1, or 0 when
// interrupted). The file is closed on every way out.
int api_iges_read(const char* path, int, int& count, KIVODynamicArray<iges_entityHandle>& roots);
int api_iges_read(const char* path, IGES_FILE_INFO* info, int, int& count, KIVODynamicArray<iges_entityHandle>& roots);
// The same on a file the caller opened and keeps open (820 for a null file;
// 875 only when a path is given, which then names the file read). Also sets
// ir_unit_id to the file's unit flag.
int api_iges_read(FILE* file, const char* path, IGES_FILE_INFO* info, int, int& count,
                  KIVODynamicArray<iges_entityHandle>& roots);

// ---- Writing ----
// Writes the roots to a new file at `path` after the write options; messages
// 876 with the count written and 899. The path is followed through its
// symbolic links; the file is written beside the target under a name of its
// own and renamed onto it only when finished, so a failed write leaves an
// older file whole. A target that may not be written (also one no write
// permission bit allows) or a folder that takes no new file is refused:
// message 820 and the system's reason as an error report (KIVOError), as
// for any other failure of the output. The result of iges_write_main, 0
// when the finished file could not take its name.
int api_iges_write(const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written, int);
// The same on a file the caller opened for update and keeps open (820 for a
// null file); `path` names it in the Global section and may be null. No file
// is removed: a write that fails leaves the stream and any file of that name
// to the caller.
int api_iges_write(FILE* file, const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written,
                   int);

// ---- Start text to write ----
// Sets the Start text of the files written to a copy of `text`; a null text
// sets "BELM data in IGES format". Answers 0.
int api_define_iges_start_section(const char* text);
// The Start text to write, when one is set (`text` is left alone otherwise);
// the text stays owned by the interface. Answers 0.
int api_get_iges_start_section(const char*& text);

// ---- Masking lists ----
// Replace the list of masked entity types, or of masked DE numbers, by a copy
// of the n values; n < 1 or a null array leaves no list. 1.
int api_iges_mask_entities(int n, int* types);
int api_iges_mask_entities_with_DE(int n, int* numbers);
// n = the list's size; for n >= 1 `values` receives a new array (delete[] it)
// holding a copy of the list, else it is left alone. 1.
int api_iges_get_mask_entities(int& n, int*& values);
int api_iges_get_mask_entities_with_DE(int& n, int*& values);

// ---- Header of the files written ----
// Texts are copied into the header to write (FileHeadW) by set_iw_variable;
// a null text leaves its field as it is. Each answers 1.
int api_iges_define_header(const char* author, const char* organisation, const char* sender,
                           const char* receiver);
int api_iges_define_author(const char* author);
int api_iges_define_orgn(const char* organisation);
int api_iges_define_sentsysid(const char* sender);
int api_iges_define_recvsysid(const char* receiver);
// The four texts, the number of line weight gradations and the width of the
// thickest line.
int api_iges_define_header(const char* author, const char* organisation, const char* sender,
                           const char* receiver, int gradations, double width);
// The whole record; every text of the copy ends within its field. The unit
// and resolution written still come from the write options.
int api_iges_define_header(IGES_FILE_INFO info);
// The header of a file read, for writing its entities with the coordinates
// the reader left them in (a copy or a dump of that file): as the record
// above, and the file written also takes from it the unit flag (0 included)
// and unit name, the resolution, the model scale, the maximum coordinate and
// the sending system's native id and preprocessor version. Holds until a
// header is defined again by either whole-record call. 1.
int api_iges_define_header_of_file(IGES_FILE_INFO info);
// Pointers to the author, organisation, sending and receiving product fields
// of the header to write (owned by the interface). 1.
int api_iges_get_header_new(char*& author, char*& organisation, char*& sender, char*& receiver);

// Longest text the header definitions copy; longer texts keep their first
// IgesHeaderTextLimit characters.
constexpr int IgesHeaderTextLimit = 128;
// Copies at most IgesHeaderTextLimit characters of `text` into `field` and
// terminates it (the field needs IgesHeaderTextLimit + 1 bytes); a null text
// or field changes nothing.
void set_iw_variable(const char* text, char* field);

// Prints the write options through the message table (message 893).
void print_write_options();

// ---- Entity dump ----
// Reads the file at `path` and writes the roots picked by DE number, with
// everything they refer to, to a new IGES file beside it named after the
// input and `first` (iges_dump_file_name: "bracket.igs", 23 gives
// "bracket_DE23.igs"). With `last` below `first` or 0 the first root whose DE
// number is `first` is taken, else every root whose DE number lies from
// `first` to `last`. The new file has the input's header (it becomes the
// header to write) and, unless a Start text to write is set, the input's
// Start text. 0 for a null path, `first` below 1, or a read that failed with
// an exception other than the abort and a lack of memory (which go on to the
// caller); else 1, also when nothing was picked and no file was written.
int api_iges_dump(const char* path, int first, int last);
// Writes `roots` to a new file at `path` as the dump does, after the write
// options; messages 876 with the count written and 899. The file is written
// and refused as api_iges_write writes by path. The result of
// iges_dump_main, 0 when the output was refused.
int api_iges_dump_entity(const char* path, const KIVODynamicArray<iges_entityHandle>& roots, int& written, int);
