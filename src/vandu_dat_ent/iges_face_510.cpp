/*
 * Reads, moves and writes a face as one surface plus a list of loops, in which the first place is
 * reserved for the outer loop when the flag is 1. Reading drops loops that cannot be used, and
 * writing leaves out those that did not reach the file; both adjust the count and the flag to
 * match. The surface and loops must be in the file before the face record, which names them by DE
 * number.
 */
#include "vandu_dat_ent/iges_face_510.h"

#include <algorithm>
#include <unordered_set>

#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_brep_members.h"
#include "vandu_dat_ent/iges_structure_members.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

iges_face_510::iges_face_510() : n_loops(0), outer_flag(0) { set_form(1); }

iges_face_510::iges_face_510(int DE, iges_scan& scan)
    : iges_entity(DE, scan), n_loops(0), outer_flag(0) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    surface = get_new_iges_surface(parameters.get_int(1), scan);
    n_loops = parameters.get_int(2);
    outer_flag = parameters.get_int(3);
    if (n_loops > 0) {
        // The pointers start at parameter 4, after the surface, the count and the flag; the count
        // is cut to those the record holds.
        const int n = iges_structure::pointers_present(parameters, 4, n_loops);
        // A loop listed again is malformed: its first entry is kept.
        std::unordered_set<int> listed;
        for (int i = 1; i <= n; ++i) {
            const int loopDE = parameters.get_int(3 + i);
            // Pointers 11, 11, 15 give the loops 11 and 15. A repeat cannot be the first entry, so
            // skipping it leaves the outer flag alone.
            if (!listed.insert(loopDE).second) continue;
            iges_loop_508Handle loop;
            if (names_entity_of_type(loopDE, 508, scan)) loop = new iges_loop_508(loopDE, scan);
            if (loop && loop->checkValidity()) {
                loops.Add(loop);
            } else if (i == 1) {
                outer_flag = 0;  // the outer loop is gone; no inner one replaces it
            }
        }
        n_loops = loops.Count();
    }
    // Checked after the loops are read: a face without a surface still holds its loops, but
    // returns before it is made valid.
    if (!surface) return;
    if (!take_links(scan)) return;
    mark_read(scan);
    setValidity(true);
}

iges_face_510::~iges_face_510() = default;

void iges_face_510::addLoop(const iges_loop_508Handle& loop, int outer) {
    if (outer != 0) {
        outer_flag = 1;
        // Loops already held move up one place, so an earlier outer loop becomes an ordinary one
        // at index 1.
        loops.InsertAt(0, loop);
    } else {
        loops.Add(loop);
    }
    n_loops = loops.Count();
    setValidity(true);
}

void iges_face_510::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    pass.move(surface.get());
    for (const iges_loop_508Handle& loop : loops) pass.move(loop.get());
}

int iges_face_510::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity() || !surface || !surface->checkValidity()) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    write_links(de, pd);
    // The face record needs the surface's DE number, so the write stops here, before the record is
    // begun, when the surface did not go out.
    if (surface->write_to_iges_file(de, pd) != 1) return 0;
    KIVODynamicArray<int> written(loops.Count());
    for (const iges_loop_508Handle& loop : loops)
        if (loop && loop->write_to_iges_file(de, pd) == 1) written.Add(loop->DE_line());
    // An outer loop that did not go into the file leaves no outer loop.
    const int outer = (outer_flag == 1 && !loops.IsEmpty() && loops[0] && in_file_DE(loops[0].get()) != 0) ? 1 : 0;
    char* cursor = nullptr;
    if (!begin_record(cursor, 510)) return 0;
    // The count is that of the loops written: three loops of which one fails give 2 and two
    // pointers. A flag other than 1 is written as held.
    KIVDynamicSprintf(cursor, ",%d,%d,%d", surface->DE_line(), written.Count(), outer_flag == 1 ? outer : outer_flag);
    for (int loopDE : written) KIVDynamicSprintf(cursor, ",%d", loopDE);
    return end_record(cursor, de, pd, 510);
}
