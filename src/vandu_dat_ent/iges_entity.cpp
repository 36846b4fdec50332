/*
 * Reads, holds and writes the two objects an entity's Directory Entry can point to, its transform
 * and its colour definition, and exchanges display attributes with the host's attribute record. On
 * reading, take_links turns the stored pointers into objects. On writing, begin_entity_record
 * makes the checks, puts the linked objects into the file and then begins the entity's own record.
 * Derived classes fill in their own data around these steps.
 */
#include "vandu_dat_ent/iges_entity.h"

#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_read_guard.h"

iges_entity::iges_entity(int DE, iges_scan& scan) : iges_base_entity(DE, scan) {}

iges_entity::~iges_entity() = default;

bool iges_entity::take_transform_link(iges_scan& scan) {
    // A null transform alone does not tell a missing link from a refused one, so the guard's count
    // of refusals is compared before and after the read.
    const long refusedBefore = iges_read_guard::refused();
    m_xform = get_xformPtr() != 0 ? get_iges_transform(get_xformPtr(), scan) : iges_xform_124Handle();
    if (iges_read_guard::refused() != refusedBefore) {
        // The transform chain leads back into itself: no place is right.
        m_xform = iges_xform_124Handle();
        return false;
    }
    return true;
}

bool iges_entity::take_links(iges_scan& scan) {
    if (!take_transform_link(scan)) return false;
    // The colour field holds the negated DE number of the definition: a field of -45 reads the
    // entry at 45. write_links negates it again.
    m_colorEnt = get_colorEntityPtr() != 0 ? get_iges_color(-get_colorEntityPtr(), scan) : iges_color_314Handle();
    return true;
}

void iges_entity::take_transform(const iges_xform_124& xform) {
    if (m_xform) {
        m_xform->apply(xform, false);
        return;
    }
    m_xform = new iges_xform_124(xform);
    m_xform->setScale(1.0);
}

void iges_entity::apply() {}

void iges_entity::apply(const iges_xform_124&) {}

iges_entityHandle iges_entity::copy() { return iges_entityHandle(); }

void iges_entity::setColorEnt(const iges_color_314Handle& color) {
    if (iges_options::iw_write_for_ZEVU) return;
    m_colorEnt = color;
    set_color(iges_entity_attribs::IGES_RGB_COLOR);
}

void iges_entity::getAttrib(iges_entity_attribs& attribs) const {
    attribs.setDE(DE_line());
    attribs.setColor(color());
    // Components are percentages, so 50 becomes 0.5. The triple is set after the plain colour
    // number.
    if (m_colorEnt)
        attribs.setColorAsRGB(m_colorEnt->get_color_component(0) / 100.0, m_colorEnt->get_color_component(1) / 100.0,
                              m_colorEnt->get_color_component(2) / 100.0);
    attribs.setLabel(name());
    attribs.setLevel(level());
    attribs.setLineFont(line_font());
    attribs.setLineWeight(line_weight());
    attribs.setVisible(hidden() == 0);
}

// The linked transform and colour definition stay as they are, and the DE number in `attribs` is
// not taken.
void iges_entity::setAttrib(const iges_entity_attribs& attribs) {
    set_color(attribs.getColor());
    set_label(attribs.getLabel());
    set_level(attribs.getLevel());
    set_line_font(attribs.getLineFont());
    set_line_weight(attribs.getLineWeight());
    set_blank_status(attribs.getVisible() ? 0 : 1);
    setAttribflag(true);
}

void iges_entity::copy_entity_from(const iges_entity& other) {
    copy_entry_from(other);
    m_xform = other.m_xform;
    m_colorEnt = other.m_colorEnt;
}

void iges_entity::write_transform_link(FILE* de, FILE* pd) {
    // An identity matrix is not written, and then the pointer is 0.
    int xformPtr = 0;
    // The pointer is taken after the write and only on a result of 1; any other result leaves 0,
    // which means no transform.
    if (m_xform && m_xform->write_to_iges_file(de, pd) == 1) xformPtr = m_xform->DE_line();
    set_xformPtr(xformPtr);
}

void iges_entity::write_links(FILE* de, FILE* pd) {
    write_transform_link(de, pd);
    int colorPtr = 0;
    if (m_colorEnt && m_colorEnt->write_to_iges_file(de, pd) == 1) colorPtr = -m_colorEnt->DE_line();
    set_colorEntityPtr(colorPtr);
}

int iges_entity::begin_entity_record(char*& cursor, FILE* de, FILE* pd, int type) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    if (data_released()) {
        igw_fail_released(type, DE_line());
        return 0;
    }
    // The links go out before this record begins, because its Directory Entry must carry their DE
    // numbers.
    write_links(de, pd);
    return begin_record(cursor, type) ? -1 : 0;
}
