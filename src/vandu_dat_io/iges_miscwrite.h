// Parameter Data writing: the process-wide record buffer, the formatting of
// reals, end-of-line bytes, the cutting of a record into numbered PD lines,
// and the line counters of the sections being written.
#pragma once

#include <cstdio>

// The record buffer. It exists only while a file is written; the capacity
// only grows, so a later file starts with the capacity an earlier one reached.
extern char* igesWriteBuffer;
extern int max_buffer_size;
extern int current_buffer_size;

// Lines written so far into each section of the file being written.
class iges_LineCount {
public:
    static int StLineCount;
    static int GlobLineCount;
    static int DELineCount;   // Directory Entries (two lines each)
    static int ParLineCount;
    static void reset() { StLineCount = GlobLineCount = DELineCount = ParLineCount = 0; }
};

// Makes the record buffer for a file write (no-op when it exists). Making it
// starts a new write: see igw_write_generation.
void igw_create_write_buffer();
// The number of the write in progress (or of the last one): it grows each
// time a write buffer is made, so an entity that keeps the number of the
// write it was written in is unwritten for every later file. 0 before the
// first write.
unsigned igw_write_generation();

// ---- Writes that cannot be right ----
// The sequence numbers and Directory Entry pointers of a section have 7
// columns, the Directory Entry fields 8.
constexpr int MaxSectionLines = 9999999;
// Whether `v` fits a Directory Entry field of 8 columns.
bool igw_fits_DE_field(int v);
// Marks the file being written as one that cannot be right: a field or a
// sequence number does not fit its columns. The first cause is reported
// (message 828 with the entity type and DE number, or 833 with the section
// letter); the writer then stops, fails and removes the unfinished file.
// A new write buffer (a new write) clears the mark.
void igw_fail_field(int type, int DE);
void igw_fail_section(char section);
bool igw_write_failed();
// An entity whose geometry was released after its read cannot be written:
// said once on the engine's sink with its type and DE number, and the write
// fails as above.
void igw_fail_released(int type, int DE);
// Frees the record buffer after a file write.
void igw_free_write_buffer();
// Starts a new record: empties the buffer and sets `cursor` to its start.
// Answers false (and leaves the cursor null) when no file is being written.
bool igw_start_record(char*& cursor);

// Appends a printf-formatted piece at `cursor`, growing the buffer as needed,
// and moves the cursor behind it. Answers the characters appended, -1 when
// the cursor, the format or the buffer is null.
int KIVDynamicSprintf(char*& cursor, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Appends the `n` characters of `text` to the record, growing the buffer as
// needed, and moves the cursor behind them. Answers `n`, -1 when the cursor,
// the text or the buffer is null.
int igw_append_text(char*& cursor, const char* text, int n);

// The PD text of a real without its delimiter: fixed notation with 14
// decimals and trailing zeros removed; exponent notation when the fixed text
// would not fit a PD line. Not-finite values are written as 0.
// `text` must hold at least 128 characters. Answers the length.
int igw_real_text(double value, char* text);
// Appends "," and the real's text to the record.
int write_float_obj_new(char*& cursor, double value);
// Writes "," and the real's text to a stream.
int write_float_obj(FILE* stream, double value);

// Writes the end-of-line bytes chosen by the write option for line ends.
int write_end_of_line_character(FILE* stream);

// Copies the next token of a record into `token` (which holds at least 129
// characters; a longer token is cut in the copy but `*length` gives its full
// length) and moves the cursor behind it. Answers 0, or -1 at the end.
int iw_get_entry_new(char*& cursor, char* token, int* length, int* hollerith);

// Cuts the record `text` into PD lines appended to `pdFile`. Sets the PD
// pointer to the record's first line and the count to the lines written.
int igw_par_format_new(const char* text, FILE* pdFile, int* pdPointer, int* pdLineCount);
// The same for a record text held in a stream (read from its start up to the
// end of the stream or the first line end outside a string). A Hollerith
// string marked with `*` is taken by its count, line ends included, and cut
// across lines like any marked string.
int igw_par_format(FILE* textFile, FILE* pdFile, int* pdPointer, int* pdLineCount);
// Ends the current PD line: back pointer, `P`, sequence number, end of line.
int igw_66_80_of_par_line(FILE* pdFile, int* pdLineCount);
// Ends a Start (section 0) or Global (other) line with its sequence field.
int incr_sectn_cnt(FILE* stream, int section);
