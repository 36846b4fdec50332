/*
 * Reads, transforms and writes a single vector with an optional transform of its own, which is
 * linked on reading and written ahead of the vector's record.
 */
#include "vandu_dat_ent/iges_direction_123.h"

#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

iges_direction_123::iges_direction_123(const iges_genpoint3& direction, const iges_xform_124Handle& xform)
    : m_direction(direction) {
    setTransform(xform);
    setValidity(true);
}

iges_direction_123::iges_direction_123(int DE, iges_scan& scan) : iges_entity(DE, scan) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    m_direction.set_geometry(parameters.get_double(1), parameters.get_double(2), parameters.get_double(3));
    if (!take_transform_link(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_direction_123::~iges_direction_123() = default;

void iges_direction_123::apply(const iges_xform_124& xform) {
    // Works on a copy, so the caller's transform keeps its translation. With scale 2 and
    // translation (5, 0, 0), the vector (0, 0, 1) becomes (0, 0, 2), not (5, 0, 2).
    iges_xform_124 turn(xform);
    turn.scaleTrans(0.0);
    m_direction.apply(turn);
}

int iges_direction_123::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    write_transform_link(de, pd);
    // Clears the link in the entity itself, so it stays cleared after writing.
    set_colorEntityPtr(0);
    char* cursor = nullptr;
    if (!begin_record(cursor, 123)) return 0;
    m_direction.write_to_iges_file(cursor);
    return end_record(cursor, de, pd, 123);
}
