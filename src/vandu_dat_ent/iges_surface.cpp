#include "vandu_dat_ent/iges_surface.h"

iges_surface::~iges_surface() = default;

void iges_surface::accept(iges_scan& scan) {
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

void iges_surface::scale_own_translation(const iges_xform_124& xform) {
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(xform.getScale());
}

int iges_surface::written_DE(iges_base_entity* member, FILE* de, FILE* pd) {
    return (member && member->write_to_iges_file(de, pd) == 1) ? member->DE_line() : 0;
}

bool iges_surface::write_required(std::initializer_list<iges_base_entity*> members, int* des, FILE* de, FILE* pd) {
    for (iges_base_entity* member : members)
        if (!writable(member)) return false;
    int n = 0;
    for (iges_base_entity* member : members) {
        des[n] = written_DE(member, de, pd);
        if (des[n++] == 0) return false;
    }
    return true;
}
