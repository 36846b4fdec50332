/*
 * The plain globals go through m_values, which keeps them on construction and puts them back on
 * destruction. The Start text is saved apart as a copy of its characters, because it is a heap
 * string that gets freed and a saved pointer could be left dangling.
 */
#include "vandu_dat_io/iges_read_state.h"

#include <cstring>
#include <new>

#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/iges_options.h"

// The flag tells a null Start text from an empty one, and it must be initialised before the string
// that tests it.
iges_saved_read_state::iges_saved_read_state()
    : m_hasStartText(iges_options::ir_start_section_str != nullptr),
      m_startText(m_hasStartText ? iges_options::ir_start_section_str : "") {
    m_values.keep(IGES_Def::sending_system_version);
    m_values.keep(IGES_Def::receiving_sysytem_id);
    m_values.keep(IGES_Def::sending_system_id);
    m_values.keep(IGES_Def::unit_id);
    m_values.keep(IGES_Def::surftolerance);
    m_values.keep(IGES_Def::geomtolerance);
    m_values.keep(IGES_Def::stated_resolution);
    m_values.keep(IGES_Def::curvetolerance);
    m_values.keep(IGES_Def::tolerance);
    m_values.keep(iges_options::ir_unit_id);
    m_values.keep(iges_options::ir_eol_char_length);
    m_values.keep(iges_options::ir_total_entcount);
    m_values.keep(iges_options::ir_no_lines);
    m_values.keep(iges_options::ir_no_lines_scanned);
    m_values.keep(iges_options::ir_copious_to_many);
}

iges_saved_read_state::~iges_saved_read_state() {
    m_values.putBack();
    // The nested read's text is released before the pointer is overwritten, or it would leak.
    iges_options::free_ir_start_section_str();
    if (m_hasStartText) {
        // A destructor must not throw: without memory the Start text is lost.
        char* text = new (std::nothrow) char[m_startText.size() + 1];
        // The extra byte carries the terminating null across.
        if (text) {
            std::memcpy(text, m_startText.c_str(), m_startText.size() + 1);
            iges_options::ir_start_section_str = text;
        }
    }
}
