// The Directory Entry scan: per-type counts, the per-entity table, the scan
// summary and its events; lookups on the scanned file.
#include <algorithm>
#include <cstring>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_masks.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_text_numbers.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_engine/iges_progress.h"
#include "vandu_engine/iges_system.h"
#include "vandu_dat_io/iges_task_events.h"

// The result is 1 only when a summary was built. Any result other than 1 from file_check() or
// read_header() is passed on unchanged, and 0 stands for an interrupt, a cut read or an empty
// summary. The steps depend on each other: the scan starts only after both checks have given 1.
int iges_scan::check_and_scan_file(iges_scan_infoHandle& summary, int& roots, IGES_FILE_INFO* info) {
    if (has_iges_toolkit_interrupted()) return 0;
    int result = file_check();
    if (result != 1) return result;
    IGES_FILE_INFO temporary;
    // A caller that does not want the header data may pass null; the header is then read into the
    // local object and dropped.
    result = read_header(info ? *info : temporary);
    if (result != 1) return result;
    reportMiscountedStrings();
    KIVOStartIgesReadEntitiesTaskEvt::Fire();
    summary = scan_file(roots);
    // Tested before the null check because a cut read may still have left a partial list, which
    // must not reach the caller.
    if (cut_while_read()) {
        free_scan_list(summary);
        summary = iges_scan_infoHandle();
        return 0;
    }
    if (!summary) return 0;
    print_options();
    KIVOEndIgesReadEntitiesTaskEvt::Fire(summary, 0);
    return 1;
}

// Type 0 uses slot 0 and types from 100 on use slot type - 99, so 100 goes to slot 1 and 128 to
// slot 29. Every other number, such as 5, -3 or one past the table, goes to m_otherTypes, where
// the lookup adds an entry if there is none.
iges_type_counts& iges_scan::counts_for(int type) {
    if (type == 0) return m_typeTable[0];
    if (type >= 100 && type < 99 + TypeSlots) return m_typeTable[static_cast<size_t>(type - 99)];
    return m_otherTypes[type];
}

// Uses the same slot rule as counts_for(), but a type that was not met gives four zeros and leaves
// m_otherTypes unchanged.
iges_type_counts iges_scan::type_counts(int type) const {
    if (type == 0) return m_typeTable[0];
    if (type >= 100 && type < 99 + TypeSlots) return m_typeTable[static_cast<size_t>(type - 99)];
    auto found = m_otherTypes.find(type);
    return found == m_otherTypes.end() ? iges_type_counts{0, 0, 0, 0} : found->second;
}

void iges_scan::init_iges_ent_count() {
    m_typeTable.fill(iges_type_counts{0, 0, 0, 0});
    m_otherTypes.clear();
    // One record per entity, but never more than the file has lines for: the
    // counts may come from a Terminate line that claims more.
    int64_t pairsInFile = m_image ? (m_image->size() / line_length() + 2) / 2 : 0;
    // With 82-byte lines and 8200 bytes the file has 100 lines, so at most (100 + 2) / 2 = 51
    // records are set aside, whatever the count claims. Without an image the table starts empty
    // and fillIgesEntList() grows it.
    int64_t records = std::min<int64_t>(m_entityCount > 0 ? m_entityCount : 0, pairsInFile);
    m_entities.assign(static_cast<size_t>(records), iges_ent_record{0, 0});
}

void iges_scan::increment_id_count(int type) { ++counts_for(type).count; }

// Hidden entities are counted whether or not they are roots. Masked ones of a nonzero type are
// counted only when they are roots, so masked never exceeds root there; type 0 counts each trait
// on its own.
void iges_scan::add_ent_trait(int type, bool hidden, bool root, int masked) {
    iges_type_counts& c = counts_for(type);
    if (type == 0) {
        c.hidden += hidden;
        c.root += root;
        c.masked += masked != 0;
        return;
    }
    c.hidden += hidden;
    if (root) {
        ++c.root;
        c.masked += masked != 0;
    }
}

void iges_scan::fillIgesEntList(int type, int line) {
    if (line < 0) return;
    size_t index = static_cast<size_t>(line / 2);
    if (index >= m_entities.size()) m_entities.resize(index + 1, iges_ent_record{0, 0});
    m_entities[index] = iges_ent_record{type, 0};
}

bool iges_scan::ishidden(const char* status) { return status && status[0] == '0' && status[1] == '1'; }

// The first two characters are tested for the terminator so that a shorter string is not read past
// its end. Status "00010001" is no root because its fourth character is 1. The `roots` total in
// scan_file() looks at the fourth character alone, so it can differ from the sum of the per-type
// root counts.
bool iges_scan::isRoot(const char* status) {
    return status && status[0] && status[1] && status[2] == '0' && status[3] == '0';
}

// Turns a zero-based pair index into its DE number: 0 gives 1 and 3 gives 7.
bool iges_scan::ismasked(int type, int index) const { return iges_mask_lookup().masked(type, 2 * index + 1); }

// Both lines of a pair lead to the same record: DE 5 and DE 6 both give index 2. The pointer goes
// stale when fillIgesEntList() grows the table or free_entity_table() empties it.
iges_ent_record* iges_scan::entity_record(int DE) {
    if (DE < 1) return nullptr;
    size_t index = static_cast<size_t>((DE - 1) / 2);
    return index < m_entities.size() ? &m_entities[index] : nullptr;
}

// Swapping with an empty vector gives the memory back, which clear() would not do. Afterwards
// entity_record() returns null and get_entity_id() returns 0.
void iges_scan::free_entity_table() { std::vector<iges_ent_record>().swap(m_entities); }

iges_scan_infoHandle iges_scan::make_scan_list() const {
    std::vector<std::pair<int, iges_type_counts>> present;
    for (int slot = 0; slot < TypeSlots; ++slot)
        if (m_typeTable[static_cast<size_t>(slot)].count != 0)
            present.emplace_back(slot == 0 ? 0 : slot + 99, m_typeTable[static_cast<size_t>(slot)]);
    for (const auto& other : m_otherTypes)
        if (other.second.count != 0) present.emplace_back(other.first, other.second);
    // m_otherTypes can hold numbers below 0, between 1 and 99 and above the table, so appending
    // them after the slots does not keep the ascending order.
    std::sort(present.begin(), present.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    iges_scan_infoHandle head;
    // Each new element takes the current head as its successor, so the walk runs from the highest
    // type down and the head ends as the lowest. With nothing counted the head stays null.
    for (auto it = present.rbegin(); it != present.rend(); ++it) {
        const iges_type_counts& c = it->second;
        head = iges_scan_infoHandle(new iges_scan_info(it->first, c.count, c.hidden, c.root, c.masked, head));
    }
    return head;
}

// Adds to `roots` without resetting it, so the caller sets the starting value. A null result means
// an interrupt, an unreadable type number or no entities.
iges_scan_infoHandle iges_scan::scan_file(int& roots) {
    if (has_iges_toolkit_interrupted()) return iges_scan_infoHandle();
    load_image();
    m_totalLines = 0;
    iges_options::ir_no_lines_scanned = m_sectionLines[StartSection] + m_sectionLines[GlobalSection];
    // Must follow load_image(), because the size of the record table is limited by the size of the
    // image.
    init_iges_ent_count();

    pelvar_MesgMgr::PrintMesg(929);
    pelvar_MesgMgr::PrintMesg(930, m_sectionLines[StartSection]);
    pelvar_MesgMgr::PrintMesg(931, m_sectionLines[GlobalSection]);
    pelvar_MesgMgr::PrintMesg(932, m_sectionLines[DirectorySection]);
    pelvar_MesgMgr::PrintMesg(933, m_sectionLines[ParameterSection]);
    pelvar_MesgMgr::PrintMesg(934);

    const iges_mask_lookup masks;
    IGES_FileProgressUpdate::readTotal(m_sectionLines[DirectorySection] / 2);
    // The loop bound and the line positions follow the section counts, which
    // a recount may correct on the way.
    for (int i = 0; i < m_sectionLines[DirectorySection]; i += 2) {
        KIVOCallbackShared::IsAborted();
        ++iges_options::ir_no_lines_scanned;
        int64_t available = 0;
        // `i` counts from 0 while section lines count from 1, so i + 1 is both the first line of
        // the pair and its DE number. Near the end of the file `available` may be below 80, and
        // the reads below are limited by it.
        const char* line = bytes_at(line_offset(DirectorySection, i + 1), 80, available);
        IGES_FileProgressUpdate::readUpdate();

        int type = 0;
        if (!line || !iges_read_int(line, line + std::min<int64_t>(available, 8), type)) {
            KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
            sink << "Error in IGES file" << sink.endl;
            return iges_scan_infoHandle();
        }
        // A type that no entity has: the counts must be wrong. After the
        // recount the walk goes on with the next pair.
        if ((type >= 1 && type <= 99) || type < 0) scan_sections();

        char status[9] = "        ";
        // The status field is columns 65 to 72. If only 68 bytes are there, four are copied and
        // the rest stay blank; a blank status is neither hidden nor root.
        if (available > 64) std::memcpy(status, line + 64, static_cast<size_t>(std::min<int64_t>(available - 64, 8)));
        // A type that caused a recount just above is still counted here, under its own number in
        // m_otherTypes.
        increment_id_count(type);
        bool masked = masks.masked(type, i + 1);
        add_ent_trait(type, ishidden(status), isRoot(status), masked);
        fillIgesEntList(type, i);
        // Column 68: the subordinate switch ends in 0.
        if (status[3] == '0') ++roots;
    }
    // Drops records beyond the final entity count, for example indices 3 and 4 when the count is
    // 3. The lower limit of 0 matters because a negative count would turn into a huge size_t.
    if (m_entities.size() > static_cast<size_t>(std::max(m_entityCount, 0))) m_entities.resize(static_cast<size_t>(std::max(m_entityCount, 0)));

    // Comes after the loop so that it works with the corrected section counts.
    report_cut_records();

    // The total was set to 0 at the start, so it is added up here only if nothing has filled it
    // during the walk.
    if (m_totalLines == 0) m_totalLines = total_of_sections();
    iges_options::ir_no_lines_scanned = m_totalLines;
    KIVOCallbackShared::IsAborted();
    return make_scan_list();
}

void iges_scan::report_cut_records() {
    if (m_endedAtLine == 0) return;
    const int dLines = m_sectionLines[DirectorySection];
    const int64_t pLines = m_sectionLines[ParameterSection];
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    sink << "The file is cut: it ends at line " << static_cast<long>(m_endedAtLine) << " without a Terminate section"
         << sink.endl;
    // An entry is whole when both its lines are in the file and its
    // Parameter Data lines, from its pointer on, are in the section.
    const int64_t length = line_length();
    int cut = 0, first = 0;
    for (int i = 0; i < dLines; i += 2) {
        // With 5 directory lines the last pair starts at i = 4 and has no second line, so it
        // counts as cut.
        bool whole = i + 1 < dLines;
        if (whole) {
            int64_t available = 0;
            const char* lines = bytes_at(line_offset(DirectorySection, i + 1), 2 * length, available);
            // With 82-byte lines this asks for 146 bytes, enough for the parameter line count read
            // below from bytes 106 to 113.
            whole = lines && available >= length + 64;
            if (whole) {
                const int64_t pointer = iges_atoi(lines + 8, lines + 16);
                const int64_t count = iges_atoi(lines + length + 24, lines + length + 32);
                whole = pointer <= 0 || pointer + std::max<int64_t>(count, 1) - 1 <= pLines;
            }
        }
        if (whole) continue;
        if (cut++ == 0) first = i + 1;
    }
    if (cut > 0) report_unread_entities(cut, first, "their records are cut off by the end of the file");
}

void iges_scan::report_unread_entities(int count, int first, const char* why) const {
    // Rounds up so that a half pair counts as an entry, matching the walk in report_cut_records():
    // 5 lines are 3 entries.
    const int entries = (m_sectionLines[DirectorySection] + 1) / 2;
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    sink << count << " of " << entries << (entries == 1 ? " entity" : " entities") << " could not be read, " << why
         << " (the first at DE " << first << ")" << sink.endl;
}

// A result of 0 can mean a DE out of range, a missing record or an entity whose type is 0.
int get_entity_id(int DE, iges_scan& scan) {
    if (DE < 1 || DE > scan.section_line_count(iges_scan::DirectorySection)) return 0;
    const iges_ent_record* record = scan.entity_record(DE);
    return record ? record->type : 0;
}

namespace {

// Where field n (1 to 20) of a pair starts, and its width.
size_t DE_field_start(int n, const iges_scan& scan, size_t& width) {
    const int eol = scan.eol_char_len() > 0 ? scan.eol_char_len() : 0;
    // Ten fields of 8 fill a line, so fields above 10 also skip the line end. With a two-byte line
    // end field 14 starts at 13 * 8 + 2 = 106.
    size_t start = static_cast<size_t>((n - 1) * 8 + (n > 10 ? eol : 0));
    width = 8;
    if (n == 10 || n == 20) {
        start += 1;  // after the section letter
        width = 7;
    }
    return start;
}

}  // namespace

// `field` needs room for 9 bytes, and `lines` must reach to the end of the requested field, since
// the copy is not limited by a terminator. A bad `n` or null `lines` leaves an empty string.
void get_DE_parameter(int n, const char* lines, char* field, iges_scan& scan) {
    if (!field) return;
    field[0] = '\0';
    if (!lines || n < 1 || n > 20) return;
    size_t width = 0;
    const size_t start = DE_field_start(n, scan, width);
    std::memcpy(field, lines + start, width);
    field[width] = '\0';
}

int get_DE_number(int n, const char* lines, iges_scan& scan) {
    if (!lines || n < 1 || n > 20) return 0;
    size_t width = 0;
    const char* text = lines + DE_field_start(n, scan, width);
    // Text that ends inside the field is read only up to its terminator.
    const void* nul = std::memchr(text, '\0', width);
    return iges_atoi(text, nul ? static_cast<const char*>(nul) : text + width);
}

// DE must be the odd number of the pair's first line; an even one would take the second line as
// the first.
int get_DE_field(int DE, int n, iges_scan& scan) {
    if (DE < 1 || DE > scan.section_line_count(iges_scan::DirectorySection)) return 0;
    int eol = scan.eol_char_len() > 0 ? scan.eol_char_len() : 0;
    // Filled with blanks so that fields missing at the end of a short file read as blank instead
    // of stray bytes.
    std::vector<char> lines(static_cast<size_t>(2 * eol + 160), ' ');
    int64_t available = 0;
    const char* bytes = scan.bytes_at(scan.line_offset(iges_scan::DirectorySection, DE), 2 * eol + 158, available);
    if (!bytes) return 0;
    std::memcpy(lines.data(), bytes, static_cast<size_t>(available));
    lines[static_cast<size_t>(2 * eol + 158)] = '\0';
    char field[9];
    get_DE_parameter(n, lines.data(), field, scan);
    return iges_atoi(field, field + std::strlen(field));
}

// Fields 2 and 14 give the start and the number of the entity's Parameter Data lines, and
// parameter 1 is the definition. The result is 0 for any type but 408 and when the parameters
// could not be loaded.
int get_subfigDefId_for_SubfigInstId(int DE, iges_scan& scan) {
    if (get_entity_id(DE, scan) != 408 || DE > scan.section_line_count(iges_scan::DirectorySection)) return 0;
    const int pointer = get_DE_field(DE, 2, scan);
    const int count = get_DE_field(DE, 14, scan);
    int ok = 0;
    iges_parbuf parameters(scan, pointer, count, DE, ok, 0);
    return ok ? parameters.get_int(1) : 0;
}

bool isCentreLineOrSectionCopious(const short& form) { return form == 20 || form == 21 || (form >= 31 && form <= 38); }

bool isWitnessLineCopious(const short& form) { return form == 40; }

void print_options() {
    struct Line {
        const char* format;
        int value;
    };
    // Built on each call, so it shows the options as they are now. Each format must hold exactly
    // one %d, because the loop passes one int.
    const Line lines[] = {
        {"Read Free Curves       :%d", iges_options::ir_read_FreeCrv},
        {"Read Free Surfs        :%d", iges_options::ir_read_FreeSurf},
        {"Read MSBOs             :%d", iges_options::ir_read_MSBO},
        {"Read Trim Surfs        :%d", iges_options::ir_read_TrimSurf},
        {"Read Free Points       :%d", iges_options::ir_read_FreePoint},
        {"Read Groups Ents       :%d", iges_options::ir_read_GroupEnt},
        {"Read GroupsAsSubfig     %d", iges_options::ir_treat_GroupEntAsSubfig},
        {"Read Subfigures        :%d", iges_options::ir_read_Subfig},
        {"Read Hidden Ents       :%d", iges_options::ir_read_HiddenEnt},
        {"Masking Flag           :%d", iges_options::ir_mask_inclusive},
        {"Transfer Attributes    :%d", iges_options::ir_attrib_transfer},
        {"User Trim Curve Pref   :%d", iges_options::ir_TrimCrv_Pref},
        {"Copious Data To Many   :%d", iges_options::ir_copious_to_many},
        {"Copious Data To Lines  :%d", iges_options::ir_copious_to_str},
        {"Autocad Read Flavor    :%d", iges_options::ir_read_for_AutoCAD},
    };
    pelvar_MesgMgr::PrintMesg(893, "\n----------------------------IGES READ OPTIONS-------------------------------\n");
    char text[96];
    for (const Line& l : lines) {
        std::snprintf(text, sizeof text, l.format, l.value);
        pelvar_MesgMgr::PrintMesg(893, text);
    }
}
