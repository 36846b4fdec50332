/*
 * Supplies the steps concrete surfaces share: closing a read, scaling their own transform in a
 * move, and writing a whole record. A write runs from write_record through write_required to
 * written_DE, which writes a member and returns its new number. A 0 from it ends the holder's
 * write.
 */
#include "vandu_dat_ent/iges_surface.h"

#include "vandu_dat_io/iges_miscwrite.h"

iges_surface::~iges_surface() = default;

void iges_surface::accept(iges_scan& scan) {
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

void iges_surface::scale_own_translation(const iges_xform_124& xform) {
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(xform.getScale());
}

void iges_surface::noteFrameTurn(const iges_xform_124& xform) {
    // A second mirror cancels the first: false becomes true, then false again.
    if (xform.reversesOrientation()) m_frameTurned = !m_frameTurned;
}

int iges_surface::written_DE(iges_base_entity* member, FILE* de, FILE* pd) {
    return (member && member->write_to_iges_file(de, pd) == 1) ? member->DE_line() : 0;
}

bool iges_surface::write_required(std::initializer_list<iges_base_entity*> members, int* des, FILE* de, FILE* pd) {
    // All members are tested before the first is written, so a null second member does not leave
    // the first in the file without its holder.
    for (iges_base_entity* member : members)
        if (!writable(member)) return false;
    int n = 0;
    for (iges_base_entity* member : members) {
        des[n] = written_DE(member, de, pd);
        if (des[n++] == 0) return false;
    }
    return true;
}

int iges_surface::write_record(FILE* de, FILE* pd, int type, std::initializer_list<iges_base_entity*> before,
                               std::initializer_list<double> reals, std::initializer_list<iges_base_entity*> after) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    int first[4] = {0, 0, 0, 0}, last[4] = {0, 0, 0, 0};
    // Both number arrays hold four entries and write_required does no bounds check of its own, so
    // longer lists must be turned away here.
    if (before.size() > 4 || after.size() > 4) return 0;
    if (!write_required(before, first, de, pd) || !write_required(after, last, de, pd)) return 0;
    write_links(de, pd);
    char* cursor = nullptr;
    if (!begin_record(cursor, type)) return 0;
    for (size_t i = 0; i < before.size(); ++i) KIVDynamicSprintf(cursor, ",%d", first[i]);
    for (double value : reals) write_float_obj_new(cursor, value);
    for (size_t i = 0; i < after.size(); ++i) KIVDynamicSprintf(cursor, ",%d", last[i]);
    return end_record(cursor, de, pd, type);
}
