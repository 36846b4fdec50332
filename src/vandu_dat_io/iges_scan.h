// The scanner: one IGES file being read. It checks the file (form, end-of-line
// length, section line counts, delimiters), reads the Global section into the
// header record, walks the Directory Entry section once into the per-type and
// per-entity tables, and serves the lines of every section.
//
// The whole file is held in memory once (mapped or read); every line and
// Directory Entry is served from there by 64-bit offset, so the caller's open
// file is never positioned.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kivo/base/kivo_refcount.h"
#include "vandu/iges_file_info.h"
#include "vandu_dat_io/iges_file_image.h"
#include "vandu_dat_io/iges_scan_info.h"

// One record of the per-entity table, by entity index (DE number - 1) / 2.
struct iges_ent_record {
    int type;
    int read;  // set to 1 by the entity's constructor once it has read the entity
};

// The counters of one entity type.
struct iges_type_counts {
    int count;
    int hidden;
    int root;
    int masked;
};

class iges_entity_cache;
class iges_pd_claims;
class iges_read_masks;
class iges_reference_table;

KIVO_DECLARE_HANDLE(iges_scan);

class iges_scan : public KIVOReferenceCount {
public:
    enum Section { StartSection = 0, GlobalSection = 1, DirectorySection = 2, ParameterSection = 3 };
    // Slots of the per-type table: type 0 in slot 0, types 100 to 598 in
    // slots 1 to 499. Other type numbers are counted beside the table.
    static constexpr int TypeSlots = 500;

    iges_scan();
    explicit iges_scan(FILE* file);
    ~iges_scan() override;
    // Copies the file, the end-of-line length, the delimiters, the line and
    // entity counts and the per-type counts; the path and the per-entity table
    // of the target stay as they were.
    iges_scan& operator=(const iges_scan& other);
    iges_scan(const iges_scan&) = delete;

    // The file to read. The stream is not owned; it is read from its first
    // byte whatever its position.
    void set_filename(FILE* file);
    // The path of the file; read from the path itself when no stream is given.
    void set_filename(const char* path);
    const char* get_filename() const { return m_path.empty() ? nullptr : m_path.c_str(); }
    // Forgets the stream, which its owner is about to close. The bytes already
    // taken from it (the whole file, from the file check on) stay readable.
    void release_file() noexcept;

    // ---- File check ----
    // 1 checked, 0 failed or interrupted, 6 binary file, 7 compressed file. On
    // 1 the end-of-line length, the section counts and the entity count are set.
    int file_check();
    // Reads on a stream (a pipe, a device) of which only the first bytes were
    // taken, once the end-of-line length fits them; false, with a line on the
    // engine's sink, when a record runs far past its line or the read fails.
    bool read_rest_of_stream();
    // 1 when an end-of-line length from 4 down to 0 fits, else 0 (message 823).
    int determine_eol_char_length();
    // The end-of-line length from 4 down to 0 at which columns 73 of lines 2
    // to 6 of `bytes` hold section letters, or -1 when none fits. It needs
    // the first kLineEndTestBytes bytes of a file: a shorter `length` fits
    // only where the lines it holds do.
    static constexpr int64_t kLineEndTestBytes = int64_t(80 + 4) * 5 + 73;
    static int line_end_length_of(const char* bytes, int64_t length);
    // Section counts from the Terminate line (or a recount when there is
    // none); 0 when a wrong section letter stops the walk of S and G.
    int get_num_lines_from_terminate_section();
    // Counts every section from the file; 0 when stopped by a wrong letter,
    // the end of the file or the interrupt.
    int scan_sections();
    // The parameter and record delimiters from Global parameters 1 and 2, and
    // the Start text into iges_options::ir_start_section_str. 1 when both
    // delimiters were found.
    int set_delimitors();
    // Columns 1-72 of every line of `section` into `text`, which must have
    // room for 72 characters a line plus one; error 824 and an empty text
    // when lines first to first + count - 1 are not in the section. Answers 0.
    int ir_get_lines(int section, int first, int count, char* text);
    // Columns 1-72 of every line of `section`, joined (the bytes the file holds).
    std::string section_text(int section) const;

    // ---- Global section ----
    // 1 when the Global section was read into `info` (defaults and warnings
    // for missing values); 0 when no delimiters are found or on interrupt, and
    // then `info` is left as it was.
    int read_header(IGES_FILE_INFO& info);
    // Global parameter n (3 or more) of the joined Global `text` as a new
    // text (delete[] it), leading blanks dropped; null when it is empty or
    // cannot be found. The last parameter (ended by the record delimiter) is
    // never found.
    char* ir_get_GLOB_parameter(int n, char* text);
    // Start of the parameter after the one at `p`, or null.
    char* next_glob_arg(char* p);
    // Start of parameter 3 of the joined Global text.
    char* ignoreDelimitors(char* text);

    // ---- Directory Entry scan (iges_scan_dir.cpp) ----
    // Interrupt poll, file check, Global section into `info` (a temporary
    // record when null), the read-entities events around the Directory Entry
    // scan. 1 when a non-empty summary was built; else the failing step's
    // result (0, 6 or 7), or 0.
    int check_and_scan_file(iges_scan_infoHandle& summary, int& roots, IGES_FILE_INFO* info);
    // One line on the engine's sink for each Global parameter that is a
    // Hollerith string whose count does not fit it (read up to the next
    // delimiter instead); check_and_scan_file reports them once a file.
    void reportMiscountedStrings();
    // Walks the Directory Entry section; the summary (null on failure or when
    // the file has no entity). Adds the independent entities to `roots`.
    iges_scan_infoHandle scan_file(int& roots);
    // For a file that ends before its Terminate line: a line on the engine's
    // sink that says so, and one for the entities whose records the end cut
    // off (report_unread_entities).
    void report_cut_records();
    // "N of M entities could not be read, `why` (the first at DE d)" on the
    // engine's sink.
    void report_unread_entities(int count, int first, const char* why) const;
    // The last line of a file whose recount met its end before a Terminate
    // line; 0 when it did not.
    int64_t ended_at_line() const { return m_endedAtLine; }
    // Clears the per-type counts and makes the per-entity table.
    void init_iges_ent_count();
    void increment_id_count(int type);
    void add_ent_trait(int type, bool hidden, bool root, int masked);
    // The per-entity record {type, 0} of the entity whose first DE line is
    // DE line `line` + 1 (0-based `line`, even).
    void fillIgesEntList(int type, int line);
    // Status field (columns 65-72): blanked when it begins "01"; independent
    // when characters 3-4 are "00".
    static bool ishidden(const char* status);
    static bool isRoot(const char* status);
    // DE number 2 * index + 1 in the masked DE list, or `type` in the masked
    // type list.
    bool ismasked(int type, int index) const;
    // The summary list from the per-type counts, in ascending type order.
    iges_scan_infoHandle make_scan_list() const;

    // ---- Accessors ----
    int eol_char_len() const { return m_eol; }
    int file_line_count() const { return m_totalLines; }
    // 0 Start, 1 Global, 2 Directory Entry, 3 Parameter Data; 0 for others.
    int section_line_count(int section) const { return (section >= 0 && section < 4) ? m_sectionLines[section] : 0; }
    int get_no_of_entities() const { return m_entityCount; }
    FILE* iges_file_ptr() const { return m_file; }
    char param_delimitor() const { return m_paramDelimiter; }
    char record_delimitor() const { return m_recordDelimiter; }
    // The file set, an end-of-line length found, delimiters that are not
    // blanks, and entities and lines in every section.
    bool isValid() const;

    // The counters of `type` (zeros for a type not met).
    iges_type_counts type_counts(int type) const;

    // Per-entity table: the record of the entity at `DE` (odd or even), null
    // beyond the table. Contiguous, one record per DE pair.
    iges_ent_record* entity_record(int DE);
    int entity_table_size() const { return static_cast<int>(m_entities.size()); }
    // Frees the per-entity table (after the last pass of a read).
    void free_entity_table();

    // ---- The entity cache (iges_entity_cache.h) ----
    // A new cache with every slot empty, one slot per Directory Entry (the
    // root reader makes it at the start of a read; the factory makes it on
    // first use when nobody did).
    iges_entity_cache& create_entity_cache();
    // The cache, made when there is none yet.
    iges_entity_cache& make_entity_cache();
    // The cache, null when there is none.
    iges_entity_cache* entity_cache() { return m_cache.get(); }
    // Releases the cache and every entity only it holds.
    void free_entity_cache();
    // The roots of the read: each entity built with no other open (the
    // factory's outermost build) starts a new one, and what it reads is
    // stored for it.
    void begin_root() { ++m_rootOrdinal; }
    int root_ordinal() const { return m_rootOrdinal; }
    // Whether an entity of one root was handed out for another (or outside
    // any); see is_already_read.
    void note_roots_share_entities() { m_rootsShareEntities = true; }
    bool roots_share_entities() const { return m_rootsShareEntities; }

    // ---- The masks of the read in progress (iges_masks.h) ----
    // Decides the masks of every record now, from the lists as they are.
    void create_read_masks();
    // The masks of the read in progress, null when none were decided.
    const iges_read_masks* read_masks() const { return m_readMasks.get(); }
    void free_read_masks();

    // ---- What the entries point to (iges_references.h) ----
    // The table of the file, made on the first call of a read.
    const iges_reference_table& references();
    void free_references();

    // Whether the file became shorter while it was read (what was asked past
    // its new end read as zeros): the first time, a line on the engine's sink
    // that names the file. A read that finds it so must fail.
    bool cut_while_read();

    // ---- Which entry owns each Parameter Data line (iges_pd_claims.h) ----
    // The table of the file, made on the first call (and then the entries
    // that point past the Parameter Data section are reported, unless the
    // file is cut, which the scan reported already).
    iges_pd_claims& pd_claims();

    // ---- The file image ----
    // Length of one line: 80 columns and the end of line.
    int64_t line_length() const { return 80 + (m_eol > 0 ? m_eol : 0); }
    // Byte offset of line `line` (1-based) of `section`.
    int64_t line_offset(int section, int64_t line) const;
    // The bytes at `offset`, `available` of them in the file (at most `length`).
    const char* bytes_at(int64_t offset, int64_t length, int64_t& available);
    // Bytes in the file (0 when it cannot be read).
    int64_t file_size();
    // The byte at `offset`, -1 outside the file.
    int byte_at(int64_t offset);

private:
    void load_image();
    iges_type_counts& counts_for(int type);
    // next_glob_arg, telling whether the parameter at `p` was a Hollerith
    // string whose count did not fit it, read up to the next delimiter.
    char* nextGlobalArgument(char* p, bool& recovered);
    // Section letter order test of the walks: error 821 for a letter that is
    // neither the current nor the next section's; moves `position` on.
    void order_test(int letter, int64_t line_number, int& position) const;
    // Lines of the four sections and the Terminate line, summed in 64 bits
    // (the counts may come from the file) and kept within int.
    int total_of_sections() const;

    FILE* m_file;
    std::string m_path;
    iges_file_imageHandle m_image;
    bool m_imageLoaded;
    int m_eol;
    char m_paramDelimiter;
    char m_recordDelimiter;
    int m_totalLines;
    int m_sectionLines[4];
    int m_entityCount;
    int64_t m_endedAtLine = 0;
    bool m_cutReported = false;
    std::array<iges_type_counts, TypeSlots> m_typeTable;
    // Types the table has no slot for (negative, 1 to 99, above 598), each
    // under its own number; at most one entry per entity of the file.
    std::map<int, iges_type_counts> m_otherTypes;
    std::vector<iges_ent_record> m_entities;
    std::unique_ptr<iges_entity_cache> m_cache;
    int m_rootOrdinal = 0;
    bool m_rootsShareEntities = false;
    std::unique_ptr<iges_read_masks> m_readMasks;
    std::unique_ptr<iges_reference_table> m_references;
    std::unique_ptr<iges_pd_claims> m_claims;
};

// The type recorded for the entity at `DE`; 0 when DE < 1, beyond the DE
// lines, or beyond the per-entity table.
int get_entity_id(int DE, iges_scan& scan);

// Field n (1 to 20) of a Directory Entry pair held in `lines` (the two lines
// with their line ends) into `field` (9 bytes at least): 8 characters, 7 for
// the sequence numbers 10 and 20. Nothing for n outside 1 to 20.
void get_DE_parameter(int n, const char* lines, char* field, iges_scan& scan);
// The same field as an integer, read in place (up to a NUL in the field);
// 0 for n outside 1 to 20 or a blank field.
int get_DE_number(int n, const char* lines, iges_scan& scan);
// Field n of the Directory Entry at `DE` read afresh from the file, as an
// integer (0 for a DE outside the section or a blank field).
int get_DE_field(int DE, int n, iges_scan& scan);

// The DE number of the subfigure definition named by the singular subfigure
// instance (408) at `DE`; 0 for any other entity or when it cannot be read.
int get_subfigDefId_for_SubfigInstId(int DE, iges_scan& scan);

// Copious data forms of centre lines and sections (20, 21, 31 to 38) and of
// witness lines (40).
bool isCentreLineOrSectionCopious(const short& form);
bool isWitnessLineCopious(const short& form);

// Removes the Hollerith prefix (count and H) of `text` in place; null stays null.
char* hollerinth_to_normal(char* text);

// Sets IGES_Def::sending_system_id, sending_system_version and
// receiving_sysytem_id from a header record; a null record changes nothing.
void iges_read_set_sending_processor(const IGES_FILE_INFO* info);
// The sending system id a reader takes from a Global section's native
// system id and preprocessor version (0 for none it knows); the release
// number of the one system that states it goes to `version` when given.
int iges_sending_system_of(const char* native, const char* preprocessor, double* version);

// Prints the read options through the message table (message 893).
void print_options();
