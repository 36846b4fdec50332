// The base of every IGES entity object: the fields of its Directory Entry,
// the flags the reader and the writer keep per entity, the Directory Entry
// reader (from the scanned file) and writer (to the file being written).
//
// Constructor protocol of every entity class (DE, scan): read the Directory
// Entry; open the Parameter Data (invalid when it cannot be opened); read the
// parameters; take the transform and colour links (iges_entity); mark the
// entry read in the scan's per-entity table; set valid.
//
// Write protocol of every write_to_iges_file(de, pd): invalid -> 0; already
// written into this file -> 1; write the entities referred to first; build
// the Parameter Data record in the write buffer; cut it into PD lines; write
// the two Directory Entry lines; 1.
#pragma once

#include <cstdio>

#include "kivo/base/kivo_refcount.h"
#include "vandu_dat_io/iges_entity_attribs.h"

class iges_scan;

KIVO_DECLARE_HANDLE(iges_ent_info);
KIVO_DECLARE_HANDLE(iges_base_entity);

// The counted root of the entity tree.
class iges_ent_info : public KIVOReferenceCount {
public:
    ~iges_ent_info() override;
};

class iges_base_entity : public iges_ent_info {
public:
    // Room of the in-memory label; the Directory Entry field holds 8.
    static constexpr int LabelRoom = 16;
    static constexpr int LabelFieldWidth = 8;

    // An entity made in memory: physically dependent, line font and weight
    // 1, a root, not valid.
    iges_base_entity();
    // Reads the Directory Entry `DE` of the scanned file. A DE number that
    // does not name an entry of the Directory section (0 or below, even, or
    // past the section) gives the defaults and nothing is read or counted.
    iges_base_entity(int DE, iges_scan& scan);
    iges_base_entity(const iges_base_entity&) = delete;
    iges_base_entity& operator=(const iges_base_entity&) = delete;
    ~iges_base_entity() override;

    virtual int entity_id() const = 0;
    // Entities are read by their constructors; every class answers 1.
    virtual int read_from_iges_file(FILE* file) = 0;
    // Writes the entity into the file being written (write protocol).
    virtual int write_to_iges_file(FILE* de, FILE* pd) = 0;
    virtual int convert() = 0;

    // ---- Directory Entry fields ----
    int DE_line() const { return m_DE; }
    void set_DE(int de) { m_DE = de; }
    int form() const { return m_form; }
    void set_form(short form) { m_form = form; }
    // Stores its argument as the form number (there is no type field).
    void set_id(int id) { m_form = static_cast<short>(id); }
    int level() const { return m_level; }
    void set_level(int level) { m_level = level; }
    iges_entity_attribs::IGES_COLOR color() const { return m_color; }
    void set_color(iges_entity_attribs::IGES_COLOR color) { m_color = color; }
    int line_font() const { return m_lineFont; }
    void set_line_font(int font) { m_lineFont = font; }
    int line_weight() const { return m_lineWeight; }
    void set_line_weight(int weight) { m_lineWeight = weight; }
    int hidden() const { return m_blank; }
    void set_blank_status(int blank) { m_blank = static_cast<short>(blank); }
    void set_iges_status(int subordinate) { m_subordinate = static_cast<short>(subordinate); }
    int iges_status() const { return m_subordinate; }
    bool independent() const { return m_subordinate == 0; }
    bool physically_dependent() const { return m_subordinate == 1; }
    bool logically_dependent() const { return m_subordinate == 2; }
    bool logic_and_phy_dependent() const { return m_subordinate == 3; }
    int entity_use() const { return m_use; }
    // For entities made in memory (2 definition, 5 parametric ...).
    void set_entity_use(int use) { m_use = static_cast<short>(use); }
    const char* name() const { return m_label; }
    // Copies at most LabelRoom - 1 characters; null empties the label.
    void set_label(const char* label);
    int isa_root() const { return m_root; }
    void set_root(int root) { m_root = static_cast<signed char>(root); }
    void set_status(short status) { m_convStatus = static_cast<signed char>(status); }
    bool conv_ok() const { return m_convStatus == 1; }
    bool conv_partial() const { return m_convStatus == 2; }
    bool conv_failed() const { return m_convStatus == 3; }
    int get_PD_pointer() const { return m_pdPointer; }
    int get_PD_line_count() const { return m_pdLineCount; }
    int get_xformPtr() const { return m_xformPtr; }
    int get_colorEntityPtr() const { return m_colorPtr; }

    // ---- Flags ----
    bool checkValidity() const { return m_valid; }
    void setValidity(bool valid) { m_valid = valid; }
    bool isInList() const { return m_inList; }
    void setInlist(bool inList) { m_inList = inList; }
    bool isAttribSet() const { return m_attribSet; }
    void setAttribflag(bool set) { m_attribSet = set; }
    // Whether the Directory Entry was written into the file being written.
    // A new file write starts with every entity unwritten.
    bool isWritten() const;
    // Whether the geometry arrays were given up once the bodies read from
    // them were built (release_geometry of the curve and surface types):
    // such an entity can no longer be written.
    bool data_released() const { return m_dataReleased; }

    iges_ent_infoHandle getIGESInfo() { return iges_ent_infoHandle(this); }

    // Writes the two Directory Entry lines with `type` as the entity type;
    // the entity's DE number becomes that of its first line in the new file.
    int write_DE_section(FILE* de, int type);

protected:
    // Whether the constructor found the entry `DE` in the Directory section.
    bool DE_read() const { return m_DERead; }
    // The entity type the Directory Entry names (0 when none was read).
    int DE_type() const { return m_DEType; }
    // Marks the entry read in the scan's per-entity table.
    void mark_read(iges_scan& scan) const;

    // Write protocol steps 3 and 4: starts the record with the type number;
    // false (and nothing written) when no file is being written.
    static bool begin_record(char*& cursor, int type);
    // Closes the record with ";", cuts it into PD lines and writes the
    // Directory Entry with `type`. Answers 1.
    int end_record(char*& cursor, FILE* de, FILE* pd, int type);
    // The same for a whole record text (";" included) held in the stream
    // `text` (igw_par_format).
    int end_record_from_stream(FILE* text, FILE* de, FILE* pd, int type);

    // Every Directory Entry field and flag of `other` (the written state
    // included), for the copies that keep their source's entry.
    void copy_entry_from(const iges_base_entity& other);

    void mark_data_released() { m_dataReleased = true; }
    void set_xformPtr(int pointer) { m_xformPtr = pointer; }
    void set_colorEntityPtr(int pointer) { m_colorPtr = pointer; }

private:
    void read_DE(int DE, iges_scan& scan);
    // The status number of field 9 as written.
    int status_number(int type) const;

    // Widest first and the flags in bits: a read holds an object of every
    // entity at once, and a solid's curves are most of them (88 bytes here).
    int m_DE;
    int m_level;
    iges_entity_attribs::IGES_COLOR m_color;
    int m_lineFont;
    int m_lineWeight;
    int m_pdPointer;
    int m_pdLineCount;
    int m_xformPtr;
    int m_colorPtr;
    // The write (igw_write_generation) in which the entity was written; 0 for never.
    unsigned m_writtenIn;
    int m_DEType;
    short m_form;
    // The status digits: two columns each.
    short m_blank;
    short m_subordinate;
    short m_use;
    // 0 or 1, and the conversion status 0 to 3.
    signed char m_root;
    signed char m_convStatus;
    char m_label[LabelRoom];
    bool m_valid : 1;
    bool m_inList : 1;
    bool m_attribSet : 1;
    bool m_DERead : 1;
    bool m_dataReleased : 1;
};
