/*
 * Reads a surface with its boundary curves, moves them together and writes them back as one
 * record. The surface must be read first because each boundary is constructed with its handle.
 * Moving goes through one apply pass over the surface, the outer boundary and the inner ones.
 * Writing puts the members into the file before the record that points to them, since their new
 * numbers are known only then.
 */
#include "vandu_dat_ent/iges_trimsurf_144.h"

#include <algorithm>

#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_brep_members.h"
#include "vandu_dat_ent/iges_structure_members.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_engine/iges_system.h"

iges_trimsurf_144::iges_trimsurf_144() : N1(1), N2(0) {}

iges_trimsurf_144::iges_trimsurf_144(int DE, iges_scan& scan)
    : iges_entity(DE, scan), N1(0), N2(0) {
    if (has_iges_toolkit_interrupted() || !DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    const int pts = parameters.get_int(1);
    // A directory entry takes two lines and is named by the first, so its number is odd: 5 goes
    // on, while 0, -3 and 6 end the read.
    if (pts <= 0 || pts % 2 == 0) return;
    surface = get_entity_id(pts, scan) == 108 ? get_new_iges_plane_for_trimSrf(pts, scan)
                                              : get_new_iges_surface(pts, scan);
    if (!surface || !surface->checkValidity()) return;
    surface->set_iges_status(1);
    N1 = parameters.get_int(2);
    N2 = parameters.get_int(3);
    const int pto = parameters.get_int(4);
    if (names_entity_of_type(pto, 142, scan)) outer = new iges_crvparsurf_142(pto, scan, surface);
    if (N2 > 0) {
        // The count in the file is limited to the pointers the record holds: with N2 1000 and
        // three pointers, only parameters 5, 6 and 7 are read.
        const int n = iges_structure::pointers_present(parameters, 5, N2);
        for (int i = 1; i <= n; ++i) {
            const int pti = parameters.get_int(4 + i);
            if (!names_entity_of_type(pti, 142, scan)) continue;
            iges_crvparsurf_142Handle inner(new iges_crvparsurf_142(pti, scan, surface));
            if (inner->checkValidity()) inners.Add(inner);
        }
        // N2 follows the boundaries kept, so three pointers with one invalid boundary give 2. An
        // N2 of 0 or below stays as read.
        N2 = inners.Count();
        // With two or more inner boundaries and no outer one, none is promoted, as nothing here
        // tells which encloses the others.
        if (!outer && N2 == 1) {
            outer = inners[0];
            inners.Clear();
            N2 = 0;
        }
    }
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_trimsurf_144::~iges_trimsurf_144() = default;

void iges_trimsurf_144::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    // The boundaries were given this same surface, so moves go through the pass, which keeps a
    // shared object from moving twice.
    pass.move(surface.get());
    pass.move(outer.get());
    for (const iges_crvparsurf_142Handle& inner : inners) pass.move(inner.get());
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(xform.getScale());
}

void iges_trimsurf_144::apply() { bake_own_transform(*this); }

iges_entityHandle iges_trimsurf_144::copy() {
    iges_trimsurf_144Handle twin(new iges_trimsurf_144());
    twin->copy_entity_from(*this);
    twin->surface = surface;
    twin->N1 = N1;
    twin->N2 = N2;
    twin->outer = outer;
    for (const iges_crvparsurf_142Handle& inner : inners) twin->inners.Add(inner);
    return twin;
}

// The outer boundary goes out when it can; without it the record says the
// face is bounded by the surface's domain (N1 0, PTO 0), which is true when
// no outer boundary was given or when N1 said so. A face whose outer
// boundary was given but cannot be written is not that: it is left out, and
// said so, rather than written as a record no reader can interpret or as a
// face larger than it was.
int iges_trimsurf_144::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity() || !surface) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    const bool outerWritable = outer && outer->checkValidity();
    // Tested before the links and the surface are written, so a boundary already known to be
    // invalid leaves nothing of this face in the file.
    if (outer && !outerWritable && N1 != 0) return refuseWithoutOuter();
    write_links(de, pd);
    if (surface->write_to_iges_file(de, pd) != 1) return 0;
    const bool outerWritten = outerWritable && outer->write_to_iges_file(de, pd) == 1;
    // A valid outer boundary can still fail while writing, which shows only after the attempt;
    // with N1 0 the record goes on without it.
    if (outer && !outerWritten && N1 != 0) return refuseWithoutOuter();
    // The numbers are gathered before the record begins because their count stands ahead of them:
    // if one of four inner boundaries fails, the record says 3 and lists three.
    KIVODynamicArray<int> written(inners.Count());
    for (const iges_crvparsurf_142Handle& inner : inners)
        if (inner && inner->write_to_iges_file(de, pd) == 1) written.Add(inner->DE_line());
    char* cursor = nullptr;
    if (!begin_record(cursor, 144)) return 0;
    // With no outer boundary, a surface written at 7 and two inner ones, this gives 7,0,2,0 and
    // the loop adds the two numbers.
    KIVDynamicSprintf(cursor, ",%d,%d,%d,%d", surface->DE_line(), outerWritten ? N1 : 0, written.Count(),
                      outerWritten ? in_file_DE(outer.get()) : 0);
    for (int innerDE : written) KIVDynamicSprintf(cursor, ",%d", innerDE);
    return end_record(cursor, de, pd, 144);
}

int iges_trimsurf_144::refuseWithoutOuter() const {
    IGES_System::Instance.getSink() << "Trimmed Surface #144 (DE: " << DE_line()
                                    << ") has an outer boundary that cannot be written: not written."
                                    << KIVOStreamFormatter::endl;
    return 0;
}
