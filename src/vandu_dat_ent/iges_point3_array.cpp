/*
 * Builds, moves and writes arrays of points kept as plain coordinate triples, going through
 * iges_genpoint3 only where points come in.
 */
#include "vandu_dat_ent/iges_point3_array.h"

#include "vandu_dat_io/iges_miscwrite.h"

iges_point3_array::iges_point3_array(std::initializer_list<iges_genpoint3> points)
    : m_points(static_cast<int>(points.size())) {
    // The initializer only reserves room, so these calls fill the array from index 0.
    for (const iges_genpoint3& p : points) Add(p);
}

void iges_point3_array::apply(const iges_xform_124& xform) {
    for (Xyz& p : m_points) {
        double xyz[3] = {p.x, p.y, p.z};
        apply_to_xyz(xform, xyz);
        p = Xyz{xyz[0], xyz[1], xyz[2]};
    }
}

void iges_point3_array::write_to_iges_file(int i, char*& cursor) const {
    const Xyz& p = m_points[i];
    write_float_obj_new(cursor, p.x);
    write_float_obj_new(cursor, p.y);
    write_float_obj_new(cursor, p.z);
}

