// The scanner's file image, the file check and the section counts.
#include "vandu_dat_io/iges_scan.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_io/iges_entity_cache.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_masks.h"
#include "vandu_dat_io/iges_pd_claims.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_references.h"
#include "vandu_dat_io/iges_text_numbers.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_engine/iges_system.h"

namespace {

// The order is relied on: a letter's position here is its section number in iges_scan::Section,
// with T as 4.
const char kSectionLetters[] = "SGDPT";

// Zero has to be ruled out first, because strchr would find the string's own terminator for it.
bool isSectionLetter(int c) { return c > 0 && std::strchr(kSectionLetters, c) != nullptr; }

// Position of a letter in the section order S, G, D, P, T; -1 for others.
int orderOf(int letter) {
    const char* p = letter > 0 ? std::strchr(kSectionLetters, letter) : nullptr;
    return p ? static_cast<int>(p - kSectionLetters) : -1;
}

// The letter as message 821 shows it; the end of the file shows as a blank.
int shownLetter(int c) { return c < 0 ? ' ' : c; }

}  // namespace

iges_scan::iges_scan() : iges_scan(nullptr) {}

iges_scan::iges_scan(FILE* file)
    : m_file(file),
      m_imageLoaded(false),
      m_eol(0),
      m_paramDelimiter(','),
      m_recordDelimiter(';'),
      m_totalLines(0),
      m_sectionLines{0, 0, 0, 0},
      m_entityCount(0),
      m_typeTable{} {}

// Defined here, where the classes held by unique_ptr are complete types; the header only declares
// them.
iges_scan::~iges_scan() = default;

// Replaces any cache already there, so references to the old one end here. The slot count comes
// from the Directory line count, which the file check must have set before.
iges_entity_cache& iges_scan::create_entity_cache() {
    m_cache.reset(new iges_entity_cache(section_line_count(DirectorySection)));
    return *m_cache;
}

iges_entity_cache& iges_scan::make_entity_cache() { return m_cache ? *m_cache : create_entity_cache(); }

void iges_scan::free_entity_cache() { m_cache.reset(); }

void iges_scan::create_read_masks() { m_readMasks.reset(new iges_read_masks(*this)); }

void iges_scan::free_read_masks() { m_readMasks.reset(); }

const iges_reference_table& iges_scan::references() {
    if (!m_references) m_references.reset(new iges_reference_table(*this));
    return *m_references;
}

void iges_scan::free_references() { m_references.reset(); }

// Keeps answering true once the image is cut; only the message is limited to the first call.
bool iges_scan::cut_while_read() {
    if (!m_image || !m_image->cut()) return false;
    if (!m_cutReported) {
        m_cutReported = true;
        KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
        sink << "The file " << (m_path.empty() ? std::string("being read") : m_path)
             << " became shorter while it was read: the read failed" << sink.endl;
    }
    return true;
}

iges_pd_claims& iges_scan::pd_claims() {
    if (!m_claims) {
        m_claims.reset(new iges_pd_claims(*this));
        if (m_claims->past_section() > 0 && m_endedAtLine == 0)
            report_unread_entities(m_claims->past_section(), m_claims->first_past_section(),
                                   "their Parameter Data lies past the Parameter Data section");
    }
    return *m_claims;
}

iges_scan& iges_scan::operator=(const iges_scan& other) {
    if (this == &other) return *this;
    m_file = other.m_file;
    m_image = other.m_image;
    // The flag goes with the image, so the target does not load again what the source had already
    // loaded.
    m_imageLoaded = other.m_imageLoaded;
    m_eol = other.m_eol;
    m_paramDelimiter = other.m_paramDelimiter;
    m_recordDelimiter = other.m_recordDelimiter;
    m_totalLines = other.m_totalLines;
    for (int i = 0; i < 4; ++i) m_sectionLines[i] = other.m_sectionLines[i];
    m_entityCount = other.m_entityCount;
    m_typeTable = other.m_typeTable;
    m_otherTypes = other.m_otherTypes;
    return *this;
}

void iges_scan::set_filename(FILE* file) {
    Gk_ErrMgr::checkAbort();
    if (!file) Gk_ErrMgr::doAssert("vandu_dat_io.m/src/iges_scan", __LINE__);
    m_file = file;
    // The old image and the claims worked out from it are dropped together. Nothing is read here;
    // the next access loads from the new stream.
    m_image = iges_file_imageHandle();
    m_imageLoaded = false;
    m_claims.reset();
}

void iges_scan::set_filename(const char* path) {
    Gk_ErrMgr::checkAbort();
    if (!path) {
        Gk_ErrMgr::doAssert("vandu_dat_io.m/src/iges_scan", __LINE__);
        return;
    }
    m_path = path;
    // A stream takes precedence over a path. While one is set, the path only names the file and
    // the image stays as it is.
    if (!m_file) {
        m_image = iges_file_imageHandle();
        m_imageLoaded = false;
        m_claims.reset();
    }
}

// The image is told to let go of the stream before the pointer is cleared. m_imageLoaded stays as
// it is, so an image already loaded goes on serving its bytes.
void iges_scan::release_file() noexcept {
    if (m_image) m_image->endStream();
    m_file = nullptr;
}

void iges_scan::load_image() {
    if (m_imageLoaded) return;
    // Set before the attempt, so a failed load is not tried again on each access; the size then
    // reads as 0 and bytes as -1 until a new file is set.
    m_imageLoaded = true;
    if (m_file)
        m_image = iges_file_image::fromFile(m_file);
    else if (!m_path.empty())
        m_image = iges_file_image::fromPath(m_path.c_str());
}

int64_t iges_scan::file_size() {
    load_image();
    return m_image ? m_image->size() : 0;
}

int iges_scan::byte_at(int64_t offset) {
    load_image();
    return m_image ? m_image->byteAt(offset) : -1;
}

const char* iges_scan::bytes_at(int64_t offset, int64_t length, int64_t& available) {
    load_image();
    available = 0;
    return m_image ? m_image->bytesAt(offset, length, available) : nullptr;
}

int64_t iges_scan::line_offset(int section, int64_t line) const {
    int64_t before = 0;
    for (int s = 0; s < section && s < 4; ++s) before += m_sectionLines[s];
    return (before + line - 1) * line_length();
}

bool iges_scan::isValid() const {
    return m_file != nullptr && m_eol != 0 && m_paramDelimiter != ' ' && m_recordDelimiter != ' ' &&
           m_entityCount != 0 && m_sectionLines[0] != 0 && m_sectionLines[1] != 0 && m_sectionLines[2] != 0 &&
           m_sectionLines[3] != 0;
}

int iges_scan::file_check() {
    load_image();
    // A stream is held by its first bytes until the check accepts it; on
    // every other way out the rest stays unread.
    struct StreamEnd {
        // Takes the image pointer once, after load_image, so m_image must not be replaced during
        // the check. The destructor runs on every return, including the successful one, by which
        // time the rest has been read.
        iges_file_image* image;
        ~StreamEnd() {
            if (image) image->endStream();
        }
    } streamEnd{m_image.get()};
    // Column 73 of the first line is byte 72. A negative value for the end of the file is kept
    // away from toupper.
    int first = byte_at(72);
    int letter = first < 0 ? first : std::toupper(first);
    if (letter == 'B') {
        pelvar_MesgMgr::PrintMesg(801);
        return 6;
    }
    if (letter == 'C') {
        pelvar_MesgMgr::PrintMesg(802);
        return 7;
    }
    if (letter != 'S') pelvar_MesgMgr::PrintMesg(856);
    // The order matters: reading the rest needs the line length, and the count starts from the
    // Terminate line at the end of the file, which a partial image does not hold yet.
    if (!determine_eol_char_length()) return 0;
    if (!read_rest_of_stream()) return 0;
    return get_num_lines_from_terminate_section();
}

bool iges_scan::read_rest_of_stream() {
    if (!m_image || !m_image->partial()) return true;
    // The line end is the last byte of the first line; a record runs far
    // past its 80 columns when no line end comes within four lines. Bytes
    // that only happen to show section letters at the columns of a longer
    // line end (a stream of one letter) show no line end.
    int lineEnd = -1;
    // With a length of 0 there is no end byte to test and lineEnd stays -1. With a length of 2,
    // the byte tested is 81, the second one after the 80 columns.
    if (m_eol > 0) {
        lineEnd = byte_at(80 + m_eol - 1);
        if (lineEnd != '\n' && lineEnd != '\r') {
            pelvar_MesgMgr::PrintMesg(823);
            m_eol = -1;
            return false;
        }
    }
    int64_t line = 0;
    iges_file_image::Rest rest = m_image->readRest(lineEnd, 4 * line_length(), line);
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    if (rest == iges_file_image::Rest::LongRecord) {
        sink << "Line " << static_cast<long>(line) << " runs past its 80 columns without a line end: the file is not read"
             << sink.endl;
        return false;
    }
    if (rest == iges_file_image::Rest::ReadError) {
        sink << "The file could not be read to its end" << sink.endl;
        return false;
    }
    return true;
}

int iges_scan::line_end_length_of(const char* bytes, int64_t length) {
    for (int eol = 4; eol >= 0; --eol) {
        bool fits = true;
        for (int k = 1; k <= 5 && fits; ++k) {
            const int64_t at = int64_t(80 + eol) * k + 72;
            fits = at < length && isSectionLetter(static_cast<unsigned char>(bytes[at]));
        }
        if (fits) return eol;
    }
    return -1;
}

int iges_scan::determine_eol_char_length() {
    if (has_iges_toolkit_interrupted()) return 0;
    int64_t available = 0;
    const char* bytes = bytes_at(0, kLineEndTestBytes, available);
    const int eol = bytes ? line_end_length_of(bytes, available) : -1;
    if (eol >= 0) {
        m_eol = eol;
        iges_options::ir_eol_char_length = eol;
        pelvar_MesgMgr::PrintMesg(871, eol);
        return 1;
    }
    pelvar_MesgMgr::PrintMesg(823);
    // The value -1 marks the length as not found; line_length then counts it as 0.
    m_eol = -1;
    return 0;
}

// The position only moves one section forward and never back. From G (1), a D (2) moves it on,
// while a P (3) is reported and leaves it at 1, so further P lines are reported too.
void iges_scan::order_test(int letter, int64_t line_number, int& position) const {
    int order = orderOf(letter);
    if (order == position) return;
    if (order >= 0 && order == position + 1) {
        position = order;
        return;
    }
    // A byte that is no section letter at all is reported by the walk itself.
    if (order >= 0) pelvar_MesgMgr::PrintMesg(821, shownLetter(letter), static_cast<int>(line_number));
}

int iges_scan::get_num_lines_from_terminate_section() {
    const int64_t length = line_length();
    const int64_t size = m_image ? m_image->size() : 0;

    // The Terminate line is the last full line, or the line whose column 73
    // holds the first `T` of the last line's bytes (bytes after the last line).
    int64_t terminate = -1;
    int64_t last = size - length;
    if (last >= 0) {
        if (byte_at(last + 72) == 'T') {
            terminate = last;
        } else {
            for (int p = 0; p < 80; ++p) {
                if (byte_at(last + p) != 'T') continue;
                // Places the line so that the T found falls on column 73. If 10 bytes follow the
                // Terminate line, its T shows at p = 62 and the candidate is 10 bytes before
                // `last`. Only the first T is tried.
                int64_t candidate = last - 72 + p;
                if (candidate >= 0 && byte_at(candidate + 72) == 'T') terminate = candidate;
                break;
            }
        }
    }
    if (terminate < 0) {
        // The recount's result is not looked at: a file without a Terminate line is accepted with
        // the lines counted up to where the walk stopped.
        scan_sections();
        m_entityCount = static_cast<int>((int64_t(m_sectionLines[DirectorySection]) + 1) / 2);
        return 1;
    }

    int64_t available = 0;
    const char* t = bytes_at(terminate, 80, available);
    const char* tEnd = t + available;
    // Columns are 1-based and the field is clipped to the bytes the line holds; a field wholly
    // outside reads as 0.
    auto countAt = [&](int column, int width) {
        const char* from = t + column - 1;
        const char* to = from + width < tEnd ? from + width : tEnd;
        return from < to ? iges_read_count(from, to) : 0;
    };
    int counted[2] = {0, 0};
    int terminateD = countAt(18, 7);
    int terminateP = countAt(26, 47);

    // Walk the Start and Global lines: their counts are taken from the file.
    int position = 0;
    // Stops at the first D or T line. The end of the file reads as a negative letter and so leaves
    // through the error return below.
    for (int64_t line = 1;; ++line) {
        int64_t offset = (line - 1) * length;
        int letter = byte_at(offset + 72);
        order_test(letter, line, position);
        if (letter == 'D' || letter == 'T') break;
        if (letter != 'S' && letter != 'G') {
            pelvar_MesgMgr::PrintMesg(821, shownLetter(letter), static_cast<int>(line));
            return 0;
        }
        int& counter = counted[letter == 'S' ? 0 : 1];
        ++counter;
        const char* seq = bytes_at(offset + 73, 7, available);
        int sequence = seq ? iges_read_count(seq, seq + available) : 0;
        // Compared with the count of the section the walk is in, not that of the line's own
        // letter. A mismatch is only reported; the lines actually met decide the count.
        int expected = position <= 1 ? counted[position] : 0;
        if (sequence != expected) pelvar_MesgMgr::PrintMesg(853, static_cast<int>(line));
    }
    m_sectionLines[StartSection] = counted[0];
    m_sectionLines[GlobalSection] = counted[1];
    // Counts that claim more lines than the file's bytes hold are as wrong
    // as counts of 0: the recount corrects them (message 855).
    const int64_t linesHeld = (size + length - 1) / length;
    const int64_t claimed = int64_t(counted[0]) + counted[1] + terminateD + terminateP + 1;
    if (terminateD != 0 && terminateP != 0 && claimed <= linesHeld) {
        m_sectionLines[DirectorySection] = terminateD;
        m_sectionLines[ParameterSection] = terminateP;
    } else {
        // Recounts all four sections, so the Start and Global counts set above are replaced as
        // well.
        scan_sections();
    }
    // Rounds up, so a last entry with only one of its two lines counts: 5 Directory lines give 3
    // entities. This replaces the value scan_sections set, which rounds down.
    m_entityCount = static_cast<int>((int64_t(m_sectionLines[DirectorySection]) + 1) / 2);
    return 1;
}

int iges_scan::total_of_sections() const {
    int64_t lines = 1;
    for (int count : m_sectionLines) lines += count;
    return static_cast<int>(std::min<int64_t>(lines, std::numeric_limits<int>::max()));
}

int iges_scan::scan_sections() {
    if (has_iges_toolkit_interrupted()) return 0;
    const int64_t length = line_length();
    // The counts start from zero here, so a walk that stops early leaves the lines counted so far,
    // which callers go on to use. An interrupt before this point leaves the old counts.
    for (int& c : m_sectionLines) c = 0;
    iges_options::ir_no_lines_scanned = 0;

    m_endedAtLine = 0;
    int position = 0;
    int64_t line = 1;
    int64_t terminate = -1;
    for (;; ++line) {
        KIVOCallbackShared::IsAborted();
        ++iges_options::ir_no_lines_scanned;
        int64_t offset = (line - 1) * length;
        int letter = byte_at(offset + 72);
        order_test(letter, line, position);
        if (letter == 'T') {
            terminate = offset;
            break;
        }
        int section = orderOf(letter);
        if (section < 0 || section > 3) {
            pelvar_MesgMgr::PrintMesg(821, shownLetter(letter), static_cast<int>(line));
            if (letter < 0) m_endedAtLine = line - 1;
            return 0;
        }
        ++m_sectionLines[section];
        int64_t available = 0;
        const char* seq = bytes_at(offset + 73, 7, available);
        int sequence = seq ? iges_read_count(seq, seq + available) : 0;
        int expected = position <= 3 ? m_sectionLines[position] : 0;
        if (sequence != expected) pelvar_MesgMgr::PrintMesg(853, static_cast<int>(line));
    }

    int64_t available = 0;
    const char* t = bytes_at(terminate, 80, available);
    // First columns of the four counts, each read 7 wide and skipping the section letter before
    // it. A count that differs is reported, once per section, and the walk's own count stands.
    const int columns[4] = {2, 10, 18, 26};
    for (int s = 0; s < 4; ++s) {
        int64_t from = columns[s] - 1;
        int64_t to = from + 7 < available ? from + 7 : available;
        int value = from < to ? iges_read_count(t + from, t + to) : 0;
        if (value != m_sectionLines[s]) pelvar_MesgMgr::PrintMesg(855);
    }
    m_totalLines = total_of_sections();
    KIVOCallbackShared::IsAborted();
    m_entityCount = m_sectionLines[DirectorySection] / 2;
    return 1;
}

std::string iges_scan::section_text(int section) const {
    std::string text;
    if (section < 0 || section > 3 || !m_image) return text;
    int lines = m_sectionLines[section];
    text.reserve(static_cast<size_t>(lines) * 72);
    for (int k = 1; k <= lines; ++k) {
        int64_t available = 0;
        // Takes only the first 72 columns, leaving out the section letter and sequence number. The
        // text can be shorter than 72 a line where the file ends early. The method is const and
        // cannot load the image, so callers load it first.
        const char* bytes = m_image->bytesAt(line_offset(section, k), 72, available);
        if (!bytes) break;
        text.append(bytes, static_cast<size_t>(available));
    }
    return text;
}

int iges_scan::ir_get_lines(int section, int first, int count, char* text) {
    if (!text) return 0;
    text[0] = '\0';
    int lines = section_line_count(section);
    // Both ends of the asked range are tested against the section; the copy below is always the
    // whole section.
    if (lines < first || lines < first + count - 1) {
        pelvar_MesgMgr::PrintMesg(824, first);
        return 0;
    }
    load_image();
    std::string joined = section_text(section);
    std::memcpy(text, joined.data(), joined.size());
    text[joined.size()] = '\0';
    return 0;
}

int iges_scan::set_delimitors() {
    if (has_iges_toolkit_interrupted()) return 0;
    load_image();
    iges_options::free_ir_start_section_str();
    std::string start = section_text(StartSection);
    // Allocated with new[] and handed to iges_options, which holds it from then on; the earlier
    // text is released above, before its pointer is overwritten. This happens even when the
    // delimiters are not found afterwards.
    char* kept = new char[start.size() + 1];
    std::memcpy(kept, start.data(), start.size());
    kept[start.size()] = '\0';
    iges_options::ir_start_section_str = kept;

    // Parameter 1 is empty (the delimiter `,`) or `1H` and the delimiter;
    // parameter 2 is empty (`;`) or `1H` and the record delimiter. Nothing
    // after parameter 2 is looked at.
    std::string global = section_text(GlobalSection);
    size_t i = 0;
    const size_t n = global.size();
    auto skipBlanks = [&] {
        while (i < n && global[i] == ' ') ++i;
    };
    // The bound makes sure the character after `1H` exists before it is taken as a delimiter.
    auto hollerithOne = [&] { return i + 2 < n && global[i] == '1' && global[i + 1] == 'H'; };

    skipBlanks();
    char pd;
    if (hollerithOne()) {
        pd = global[i + 2];
        i += 3;
        skipBlanks();
        // Steps over the delimiter that ends parameter 1. For `1H,,1H;,` the first comma after H
        // is the delimiter itself, the second ends the parameter, and parameter 2 then gives `;`.
        if (i < n && global[i] == pd) ++i;
    } else if (i < n && global[i] == ',') {
        pd = ',';
        ++i;
    } else {
        return 0;
    }
    skipBlanks();
    char rd;
    if (hollerithOne())
        rd = global[i + 2];
    else if (i < n && (global[i] == pd || global[i] == ';'))
        rd = ';';
    else
        return 0;
    // Both are stored together, only once both are known, so a return of 0 leaves the earlier
    // delimiters in place.
    m_paramDelimiter = pd;
    m_recordDelimiter = rd;
    return 1;
}
