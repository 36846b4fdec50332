// The Parameter Data of one entity: its lines joined into one text, ended
// by the parameter delimiter in place of the record delimiter, and read by
// 1-based parameter index (parameter 0 is the entity type) as integers,
// reals or Hollerith strings.
//
// The text is split once at construction; every parameter is then reached
// in O(1). The buffer keeps a reference to the caller's scanner (which must
// outlive it) and reads the lines from the scanner's file image.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class iges_scan;

class iges_parbuf {
public:
    // Reads `line_count` Parameter Data lines from line `pd_pointer` for the
    // entity at `DE`. `ok` becomes 1 when the record delimiter was found (if
    // need be after recounting the entity's lines, message 829), else 0, and
    // then nothing may be read. `flag` 1 puts a `,` after every line whose
    // data does not end in a delimiter.
    // With `report` false message 829 is left out: for a second look at
    // records that their own readers report.
    iges_parbuf(iges_scan& scan, int pd_pointer, int line_count, int DE, int& ok, int flag, bool report = true);
    ~iges_parbuf();
    iges_parbuf(const iges_parbuf&) = delete;
    iges_parbuf& operator=(const iges_parbuf&) = delete;

    // The index of the last parameter: the parameter delimiters before the
    // record delimiter (those inside Hollerith strings included).
    int GetParameterCount() const { return m_count; }

    // ---- Sequential reading from the cursor ----
    // Cursor to parameter 0.
    void init();
    // Copies the parameter at the cursor into `out` (letters as `e`, so that
    // Fortran exponents read as exponents) and moves to the next one. False
    // beyond the last parameter, when `max` <= 0 or when the parameter does
    // not fit in `max` - 1 characters.
    bool get_string(char* out, int max);
    // The parameter at the cursor read as atoi / atof would (0 on failure).
    int get_int();
    double get_double();
    // The parameter at the cursor as a real; false when it holds no number.
    bool get_double(double& value);
    // Cursor to parameter i; false when i exceeds the parameter count.
    bool set_to(int i);
    // Cursor n parameters on or back; false when that leaves 0 to count.
    bool step_forward(int n);
    bool step_backward(int n);

    // ---- Reading by index ----
    // 0 when i is outside 0 to count or the parameter holds no integer.
    int get_int(int i);
    // An empty (or blank) parameter gives 0 and true; false when the text
    // does not begin with a number.
    bool get_int(int i, int* value);
    // 0 when i is outside 0 to count or the parameter holds no real.
    double get_double(int i);
    // False for an empty parameter too.
    bool get_double(int i, double& value);
    // An empty (or blank) parameter and a lone `.` give 0 and true.
    bool get_double(int i, double* value);
    // A new 256-byte text (delete[] it): the characters of Hollerith
    // parameter i after its count and `H`, as many as the count says and at
    // most 255; "Unknown" when i is out of range or the parameter is not a
    // Hollerith string. The cursor stays at parameter i.
    char* get_hollerinth_string(int i);
    // The whole of Hollerith parameter i, however long: the characters after
    // its count and `H` (blanks before the count passed over, as the split
    // passes them), as many as the count says, delimiters included, and never
    // past the record. False, and `out` empty, when i is out of range or the
    // parameter is not a Hollerith string.
    bool get_hollerith_text(int i, std::string& out) const;
    // The index of the parameter that follows the Hollerith string beginning
    // at parameter i, past every delimiter the string holds; i + 1 when
    // parameter i holds no string.
    int parameter_after_string(int i) const;

    // ---- The text ----
    // The raw text of parameter i (without its delimiter), null when i is out
    // of range.
    const char* parameter_text(int i, size_t& length) const {
        length = 0;
        if (i < 0 || i > m_count || m_starts.size() < static_cast<size_t>(m_count) + 2) return nullptr;
        const size_t from = m_starts[static_cast<size_t>(i)];
        length = m_starts[static_cast<size_t>(i) + 1] - 1 - from;
        return m_text.data() + from;
    }
    // The joined text, ending in the parameter delimiter.
    const std::string& text() const { return m_text; }

    // The joined data of `line_count` lines from `pd_pointer` (empty when they
    // run past the Parameter Data section).
    static void ir_get_par_lines(int pd_pointer, int line_count, std::string& text, iges_scan& scan, int flag);
    // Parameter Data line `line` up to and with its section letter; false
    // when the line is not in the section or holds no `P`.
    static bool ir_get_par_line_upto_DE(int line, std::string& text, iges_scan& scan);
    // The number of consecutive lines from `pd_pointer` whose DE pointer
    // field (the 7 columns before the section letter) is `DE`; 0 when the
    // first one is not the entity's; `line_count` when the first line cannot
    // be read.
    static int getCorrectLineCount(iges_scan& scan, int pd_pointer, int line_count, int DE);

private:
    // Finds the record delimiter and the start of every parameter; true when
    // the record delimiter was found.
    bool split();
    // Copies parameter i with every letter as `e`; false when it does not fit
    // in `size` - 1 characters.
    bool copy_number(int i, char* out, size_t size) const;
    // The text of parameter i as the numeric getters read it: in place when
    // it holds no letter but `e` or `E`, else a copy in `room` with every
    // letter as `e`. False beyond the parameters or when it does not fit in
    // the room the getters read through.
    bool number_text(int i, char* room, const char*& begin, const char*& end) const;
    // The raw text of parameter i for the numeric getters: false beyond the
    // parameters or when it does not fit in the room they read through.
    bool raw_number_text(int i, const char*& begin, const char*& end) const {
        size_t length = 0;
        const char* text = parameter_text(i, length);
        if (!text || length >= kNumberRoom) return false;
        begin = text;
        end = text + length;
        return true;
    }

    // Room of the texts the numeric getters read through.
    static constexpr size_t kNumberRoom = 256;

    iges_scan& m_scan;
    std::string m_text;
    // m_starts[k] is where parameter k begins; m_starts[count + 1] is the end
    // of the text, so parameter k ends one before m_starts[k + 1].
    std::vector<size_t> m_starts;
    int m_index;
    int m_count;
};
