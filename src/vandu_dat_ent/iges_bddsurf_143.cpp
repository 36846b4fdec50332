/*
 * Reads, moves, copies and writes a surface together with the boundaries that limit it. The
 * constructor takes the surface through the factory but builds each boundary itself, keeping the
 * valid ones. Moving and writing both start with the surface, because a boundary only refers to
 * its surface and neither moves nor writes it.
 */
#include "vandu_dat_ent/iges_bddsurf_143.h"

#include <algorithm>

#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_brep_members.h"
#include "vandu_dat_ent/iges_structure_members.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

iges_bddsurf_143::iges_bddsurf_143() : TYPE(0), N(0) {}

iges_bddsurf_143::iges_bddsurf_143(int DE, iges_scan& scan)
    : iges_entity(DE, scan), TYPE(0), N(0) {
    // Each early return leaves the object invalid, and write_to_iges_file then answers 0 for it.
    if (has_iges_toolkit_interrupted() || !DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    TYPE = parameters.get_int(1);
    surface = get_new_iges_surface(parameters.get_int(2), scan);
    N = parameters.get_int(3);
    if (N > 0) {
        const int n = iges_structure::pointers_present(parameters, 4, N);
        for (int i = 1; i <= n; ++i) {
            const int bdpt = parameters.get_int(3 + i);
            // The type is checked before the object is built, so a pointer to some other entity is
            // never read as a boundary.
            if (!names_entity_of_type(bdpt, 141, scan)) continue;
            iges_boundary_141Handle boundary(new iges_boundary_141(bdpt, scan));
            if (boundary->checkValidity()) boundaries.Add(boundary);
        }
        // With three pointers at parameters 4 to 6 and one boundary invalid, N goes from 3 to 2.
        N = boundaries.Count();
    }
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_bddsurf_143::~iges_bddsurf_143() = default;

void iges_bddsurf_143::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    // The one place the surface is moved; iges_boundary_141::apply moves model curves only.
    pass.move(surface.get());
    for (const iges_boundary_141Handle& boundary : boundaries) pass.move(boundary.get());
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(xform.getScale());
}

void iges_bddsurf_143::apply() { bake_own_transform(*this); }

// The handles are shared, so moving the twin moves the geometry of the original as well.
iges_entityHandle iges_bddsurf_143::copy() {
    iges_bddsurf_143Handle twin(new iges_bddsurf_143());
    twin->copy_entity_from(*this);
    twin->TYPE = TYPE;
    twin->surface = surface;
    twin->N = N;
    for (const iges_boundary_141Handle& boundary : boundaries) twin->boundaries.Add(boundary);
    return twin;
}

int iges_bddsurf_143::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    write_links(de, pd);
    // Has to precede the boundaries: each writes the surface's entry number into its own record
    // and would otherwise point to 0.
    if (surface) surface->write_to_iges_file(de, pd);
    KIVODynamicArray<int> written(boundaries.Count());
    // The members finish their records before begin_record, since all records are built in the
    // same write buffer. Only entry numbers of successful writes are listed, so the count agrees
    // with the list even when it is below N.
    for (const iges_boundary_141Handle& boundary : boundaries)
        if (boundary && boundary->write_to_iges_file(de, pd) == 1) written.Add(boundary->DE_line());
    char* cursor = nullptr;
    if (!begin_record(cursor, 143)) return 0;
    KIVDynamicSprintf(cursor, ",%d,%d,%d", TYPE, in_file_DE(surface.get()), written.Count());
    for (int boundaryDE : written) KIVDynamicSprintf(cursor, ",%d", boundaryDE);
    return end_record(cursor, de, pd, 143);
}
