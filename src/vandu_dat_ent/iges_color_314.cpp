/*
 * Builds a colour definition from an RGB triple or a file entry, finds one by DE pointer and
 * writes one out. The reading constructor leaves the object invalid at the first step that fails,
 * and both get_iges_color and the writer go by that validity. The name has a flag of its own, so a
 * missing name stays distinct from an empty one.
 */
#include "vandu_dat_ent/iges_color_314.h"

#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_scan.h"

namespace {

// The name written for a definition that has none.
const char kUnknownName[] = "Unknown";

}  // namespace

iges_color_314::iges_color_314() : m_rgb{0.0, 0.0, 0.0}, m_hasName(false) {}

iges_color_314::iges_color_314(const double* rgb) : m_rgb{rgb[0], rgb[1], rgb[2]}, m_hasName(false) {
    set_name(getColorNameFromRGB(rgb));
    setValidity(true);
}

iges_color_314::iges_color_314(int DE, iges_scan& scan)
    : iges_base_entity(DE, scan), m_rgb{0.0, 0.0, 0.0}, m_hasName(false) {
    if (!DE_read() || DE_type() != 314 || get_PD_line_count() <= 0) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    for (int i = 0; i < 3; ++i) m_rgb[i] = parameters.get_double(i + 1);
    char* name = parameters.get_hollerinth_string(4);
    // set_name copies the text into m_name, so the buffer can be released right after; a null name
    // simply clears the flag.
    set_name(name);
    delete[] name;
    mark_read(scan);
    setValidity(true);
}

iges_color_314::~iges_color_314() = default;

iges_color_314Handle get_iges_color(int DE, iges_scan& scan) {
    // Only a colour definition's entry is read (and marked read): a wrong
    // pointer must not take another entity out of the roots.
    if (DE == 0 || get_entity_id(DE, scan) != 314) return iges_color_314Handle();
    iges_color_314Handle colour(new iges_color_314(DE, scan));
    return colour->checkValidity() ? colour : iges_color_314Handle();
}

void iges_color_314::set_name(const char* name) {
    m_hasName = name != nullptr;
    m_name = name ? name : "";
}

double iges_color_314::get_color_component(int i) const { return (i >= 0 && i <= 2) ? m_rgb[i] : -1.0; }

int iges_color_314::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    // A colour can have several referrers; once its record is out, later calls report success
    // without writing a second one.
    if (isWritten()) return 1;
    char* cursor = nullptr;
    if (!begin_record(cursor, 314)) return 0;
    for (double c : m_rgb) write_float_obj_new(cursor, c);
    // The substitute goes into the record only: m_hasName stays false, so get_color_name still
    // returns null after writing.
    const std::string& name = m_hasName ? m_name : std::string(kUnknownName);
    KIVDynamicSprintf(cursor, ",*%dH%s", static_cast<int>(name.size()), name.c_str());
    return end_record(cursor, de, pd, 314);
}
