/*
 * Moves the fields of a Directory Entry between an IGES file and memory. Reading happens in the
 * constructor that takes an entry number: read_DE fills the fields, and mark_read later records
 * the entry in the scan's table. Writing runs begin_record, then the parameters appended at the
 * cursor, then end_record, which cuts the text into lines and passes on to write_DE_section. Entry
 * numbers come from the shared counter iges_LineCount::DELineCount. Writing replaces m_DE with the
 * number in the new file, so an entity must be written before another can point to it.
 */
#include "vandu_dat_ent/iges_base_entity.h"

#include <cstring>
#include <vector>

#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_text_numbers.h"

namespace {


// Writes v right-justified in `width` columns, filled with `fill` ("%8d",
// "%08d"); a value that does not fit takes the columns it needs.
char* putField(char* at, int v, int width, char fill) {
    // The digits come out lowest first and are copied back in reverse; an int has at most ten, so
    // 16 places hold them.
    char digits[16];
    int n = 0;
    // Negating in unsigned arithmetic keeps the most negative int defined, where -v would
    // overflow.
    unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    const int length = n + (v < 0 ? 1 : 0);
    // A zero fill goes after the sign, a blank fill before it: -42 in 8 columns gives -0000042, or
    // five blanks and then -42.
    if (fill == '0' && v < 0) *at++ = '-';
    for (int i = length; i < width; ++i) *at++ = fill;
    if (fill != '0' && v < 0) *at++ = '-';
    while (n > 0) *at++ = digits[--n];
    return at;
}

}  // namespace

iges_ent_info::~iges_ent_info() = default;

// These values also stand when an entry number is turned down. An m_writtenIn of 0 matches no
// write, and m_DERead false keeps mark_read from touching the scan's table.
iges_base_entity::iges_base_entity()
    : m_DE(0),
      m_level(0),
      m_color(iges_entity_attribs::IGES_NO_COLOR),
      m_lineFont(1),
      m_lineWeight(1),
      m_pdPointer(0),
      m_pdLineCount(0),
      m_xformPtr(0),
      m_colorPtr(0),
      m_writtenIn(0),
      m_DEType(0),
      m_form(0),
      m_blank(0),
      m_subordinate(1),
      m_use(0),
      m_root(1),
      m_convStatus(0),
      m_label{},
      m_valid(false),
      m_inList(false),
      m_attribSet(false),
      m_DERead(false),
      m_dataReleased(false) {}

iges_base_entity::iges_base_entity(int DE, iges_scan& scan) : iges_base_entity() { read_DE(DE, scan); }

iges_base_entity::~iges_base_entity() = default;

void iges_base_entity::read_DE(int DE, iges_scan& scan) {
    // Only the first line of an entry pair inside the section names an entity.
    const int lines = scan.section_line_count(iges_scan::DirectorySection);
    // With 10 lines in the section the accepted numbers are 1, 3, 5, 7 and 9; 10 is the second
    // line of the last pair.
    if (DE < 1 || DE % 2 == 0 || DE >= lines) return;

    // The two lines, from the file image: columns 1-80 of the second line end
    // the pair (the fields read end in column 72).
    const int64_t lineLength = scan.line_length();
    // At a line length of 81, 161 bytes are asked for and 153 are enough, so a file that ends
    // right after column 72 of the second line still gives its last entry.
    const int64_t wanted = lineLength + 80;
    int64_t available = 0;
    const char* bytes = scan.bytes_at(scan.line_offset(iges_scan::DirectorySection, DE), wanted, available);
    if (!bytes || available < lineLength + 72) return;
    // The pair on the stack for the usual line ends.
    char onStack[256];
    std::vector<char> onHeap;
    char* pair = onStack;
    // The extra byte is for the terminator; the heap is needed from a line length of 176 on.
    if (static_cast<size_t>(wanted) + 1 > sizeof onStack) {
        onHeap.resize(static_cast<size_t>(wanted) + 1);
        pair = onHeap.data();
    }
    // Columns the file does not supply stay blank, so they read as empty fields and not as
    // leftover stack bytes.
    std::memset(pair, ' ', static_cast<size_t>(wanted));
    std::memcpy(pair, bytes, static_cast<size_t>(available));
    pair[static_cast<size_t>(wanted)] = '\0';

    char field[16];
    auto number = [&](int n) { return get_DE_number(n, pair, scan); };
    m_DEType = number(1);
    m_lineFont = number(4);
    m_level = number(5);
    m_lineWeight = number(12);
    const int colour = number(13);
    // A negative colour field points to a colour definition. The sign is kept in m_colorPtr, and
    // write_DE_section puts that value back in the same field. Numbers above 8 count as no colour.
    if (colour < 0) {
        m_color = iges_entity_attribs::IGES_RGB_COLOR;
        m_colorPtr = colour;
    } else {
        m_color = colour <= 8 ? static_cast<iges_entity_attribs::IGES_COLOR>(colour) : iges_entity_attribs::IGES_NO_COLOR;
        m_colorPtr = 0;
    }
    m_form = static_cast<short>(number(15));

    get_DE_parameter(18, pair, field, scan);
    set_label(std::strcmp(field, "        ") == 0 ? "" : field);

    get_DE_parameter(9, pair, field, scan);
    m_convStatus = 0;
    // The status field holds two digits for each part: 01020500 gives blank 1, subordinate 2 and
    // use 5. The last pair is not kept.
    m_blank = static_cast<short>(iges_atoi(field, field + 2));
    m_subordinate = static_cast<short>(iges_atoi(field + 2, field + 4));
    m_use = static_cast<short>(iges_atoi(field + 4, field + 6));

    m_pdPointer = number(2);
    m_pdLineCount = number(14);
    m_xformPtr = number(7);

    m_DE = DE;
    // A dependent entity is not a root, nor is one with use 1 unless ir_read_Dimension is 1.
    m_root = (m_subordinate == 0 && (m_use != 1 || iges_options::ir_read_Dimension == 1)) ? 1 : 0;
    m_DERead = true;
    ++iges_options::n_entities_processed;
}

// Looks the record up by m_DE, so it has to run while that is still the number in the scanned
// file, before any write replaces it.
void iges_base_entity::mark_read(iges_scan& scan) const {
    if (!m_DERead) return;
    if (iges_ent_record* record = scan.entity_record(m_DE)) record->read = 1;
}

// As m_DE and m_writtenIn come along, a copy of an entity already written in the current write
// counts as written too and answers with the same entry number.
void iges_base_entity::copy_entry_from(const iges_base_entity& other) {
    m_DE = other.m_DE;
    m_form = other.m_form;
    m_level = other.m_level;
    m_blank = other.m_blank;
    m_subordinate = other.m_subordinate;
    m_use = other.m_use;
    std::memcpy(m_label, other.m_label, sizeof m_label);
    m_color = other.m_color;
    m_lineFont = other.m_lineFont;
    m_lineWeight = other.m_lineWeight;
    m_root = other.m_root;
    m_convStatus = other.m_convStatus;
    m_pdPointer = other.m_pdPointer;
    m_pdLineCount = other.m_pdLineCount;
    m_xformPtr = other.m_xformPtr;
    m_colorPtr = other.m_colorPtr;
    m_writtenIn = other.m_writtenIn;
    m_valid = other.m_valid;
    m_inList = other.m_inList;
    m_attribSet = other.m_attribSet;
    m_DERead = other.m_DERead;
    m_DEType = other.m_DEType;
}

// Clearing the whole array first keeps the last byte zero, since strncpy adds no terminator to a
// text that fills its limit.
void iges_base_entity::set_label(const char* label) {
    std::memset(m_label, 0, sizeof m_label);
    if (label) std::strncpy(m_label, label, LabelRoom - 1);
}

// Comparing generations makes the flag lapse by itself when a new write begins; no pass over the
// entities has to reset it.
bool iges_base_entity::isWritten() const {
    return m_writtenIn != 0 && m_writtenIn == igw_write_generation();
}

// Builds the eight digits as one number. Hidden, subordinate 2 and use 5 give 1000000 + 20000 +
// 501 = 1020501, which the zero fill turns into 01020501. The sum is odd up to the last step, so
// the ZEVU option makes its final digit 0.
int iges_base_entity::status_number(int type) const {
    const bool zevu = iges_options::iw_write_for_ZEVU != 0;
    if (zevu && type == 124) return 0;
    int status = 1;
    if (m_subordinate != 0) {
        // Logical dependence (2, or 3 with physical) is written as it is: a
        // group reads back only members that are not physically dependent.
        const int subordinate = (m_subordinate >= 1 && m_subordinate <= 3) ? m_subordinate : 1;
        status = subordinate * 10000 + (m_use == 5 ? 501 : m_use == 2 ? 201 : 1);
    }
    if (m_blank == 1) status += 1000000;
    if (zevu && (status % 2) != 0) status -= 1;
    return status;
}

int iges_base_entity::write_DE_section(FILE* de, int type) {
    const bool zevu = iges_options::iw_write_for_ZEVU != 0;
    const int n = iges_LineCount::DELineCount;
    const int first = 2 * n + 1;

    int font = m_lineFont < 0 ? 0 : m_lineFont;
    if (zevu) font = 0;
    int level = (zevu && m_level < 0) ? 0 : m_level;
    int colorField = m_color == iges_entity_attribs::IGES_RGB_COLOR ? m_colorPtr : static_cast<int>(m_color);
    if (zevu && colorField < 0) colorField = 0;

    // Each line is formatted into one buffer and written at once: this runs
    // for every entity of a file.
    // A value wider than its columns would run into the next field (a wrong
    // pointer): the file cannot be right and its write fails.
    const int line1[] = {type, m_pdPointer, 0, font, level, 0, m_xformPtr, 0};
    const int line2[] = {type, m_lineWeight, colorField, m_pdLineCount, static_cast<int>(m_form)};
    for (int v : line1)
        if (!igw_fits_DE_field(v)) igw_fail_field(type, first);
    for (int v : line2)
        if (!igw_fits_DE_field(v)) igw_fail_field(type, first);
    if (first + 1 > MaxSectionLines) igw_fail_section('D');
    // All checks come before the first fwrite, so a return here leaves the directory stream, the
    // counter and m_DE as they were.
    if (igw_write_failed()) return 0;

    char line[96];
    char* p = line;
    // Eight fields, the status, the section letter and a 7-column sequence number make 80 columns,
    // which the checks above keep within the 96-byte buffer.
    for (int v : line1) p = putField(p, v, 8, ' ');
    p = putField(p, status_number(type), 8, '0');
    *p++ = 'D';
    p = putField(p, first, 7, ' ');
    std::fwrite(line, 1, static_cast<size_t>(p - line), de);
    write_end_of_line_character(de);

    p = line;
    for (int v : line2) p = putField(p, v, 8, ' ');
    if (zevu) {
        std::memset(p, ' ', 16);
        p += 16;
    } else {
        p = putField(p, 0, 8, ' ');
        p = putField(p, 0, 8, ' ');
    }
    // The label is set to the right of its field, so ABC follows five blanks. One longer than 8
    // characters is cut to its first 8.
    const size_t labelLength = strnlen(m_label, LabelFieldWidth);
    std::memset(p, ' ', LabelFieldWidth - labelLength);
    std::memcpy(p + (LabelFieldWidth - labelLength), m_label, labelLength);
    p += LabelFieldWidth;
    p = putField(p, 0, 8, ' ');
    *p++ = 'D';
    p = putField(p, first + 1, 7, ' ');
    std::fwrite(line, 1, static_cast<size_t>(p - line), de);
    write_end_of_line_character(de);

    // From here on DE_line gives the new number, which later records use to refer to this entity.
    m_DE = first;
    ++iges_LineCount::DELineCount;
    m_writtenIn = igw_write_generation();
    ++iges_options::n_entities_processed;
    return 1;
}

bool iges_base_entity::begin_record(char*& cursor, int type) {
    if (!igw_start_record(cursor)) return false;
    KIVDynamicSprintf(cursor, "%d", type);
    return true;
}

// The cut has to come first: it sets m_pdPointer and m_pdLineCount, which the Directory Entry then
// carries. The result is that of write_DE_section, 0 once the write has failed.
int iges_base_entity::end_record(char*& cursor, FILE* de, FILE* pd, int type) {
    KIVDynamicSprintf(cursor, ";");
    igw_par_format_new(igesWriteBuffer, pd, &m_pdPointer, &m_pdLineCount);
    return write_DE_section(de, type);
}

int iges_base_entity::end_record_from_stream(FILE* text, FILE* de, FILE* pd, int type) {
    igw_par_format(text, pd, &m_pdPointer, &m_pdLineCount);
    return write_DE_section(de, type);
}
