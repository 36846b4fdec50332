/*
 * Reads, moves, copies and writes a single point, which becomes valid when made in memory or once
 * a read has got through both its parameters and its links.
 */
#include "vandu_dat_ent/iges_point_116.h"

#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

iges_point_116::iges_point_116(const iges_genpoint3& point, const iges_xform_124Handle& xform) : m_point(point) {
    setTransform(xform);
    setValidity(true);
}

iges_point_116::iges_point_116(int DE, iges_scan& scan) : iges_entity(DE, scan) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    m_point.set_geometry(parameters.get_double(1), parameters.get_double(2), parameters.get_double(3));
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_point_116::~iges_point_116() = default;

// The own transform is not composed with xform: at scale 2 an own translation of (1, 0, 3) becomes
// (2, 0, 6).
void iges_point_116::apply(const iges_xform_124& xform) {
    m_point.apply(xform);
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(xform.getScale());
}

iges_entityHandle iges_point_116::copy() {
    iges_point_116Handle twin(new iges_point_116());
    twin->copy_entity_from(*this);
    twin->m_point = m_point;
    return twin;
}

int iges_point_116::write_to_iges_file(FILE* de, FILE* pd) {
    char* cursor = nullptr;
    // 0 or more is the final answer and ends the call; a negative result means the record is open
    // at cursor.
    if (const int done = begin_entity_record(cursor, de, pd, 116); done >= 0) return done;
    m_point.write_to_iges_file(cursor);
    return end_record(cursor, de, pd, 116);
}
