/*
 * Reads, moves, copies and writes a curve on a surface as a record of links to one surface and up
 * to two curves. Reading resolves the links through the entity factory, and the entity counts as
 * valid when at least one of the curves does. Writing sends the linked entities out first, because
 * the record quotes their Directory Entry numbers. Copies share the linked objects.
 */
#include "vandu_dat_ent/iges_crvparsurf_142.h"

#include <new>

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_apply_pass.h"
#include "vandu_dat_ent/iges_brep_members.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

iges_crvparsurf_142::iges_crvparsurf_142() : CRTN(1), PREF(0) {}

iges_crvparsurf_142::iges_crvparsurf_142(int DE, iges_scan& scan, const iges_surfaceHandle& given)
    : iges_entity(DE, scan), CRTN(0), PREF(0) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok || parameters.get_int(0) != 142) return;
    CRTN = parameters.get_int(1);
    // A surface handed in wins, and parameter 2 is then not looked up at all.
    surface = given ? given : get_new_iges_surface(parameters.get_int(2), scan);
    const int bptr = parameters.get_int(3);
    if (bptr != 0) B = get_new_iges_curve(bptr, scan);
    const int cptr = parameters.get_int(4);
    if (cptr != 0) {
        // A model curve that cannot be read leaves the entity to its B; an
        // abort or an allocation failure ends the read.
        try {
            C = get_new_iges_curve(cptr, scan);
        } catch (const KIVOAbortException&) {
            throw;
        } catch (const KIVOAllocException&) {
            throw;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            C = iges_curveHandle();
        }
    }
    PREF = parameters.get_int(5);
    if (!take_links(scan)) return;
    // Marked read before the curves are judged, so a record with neither curve valid still counts
    // as read; failed links return earlier and leave it unmarked.
    mark_read(scan);
    setValidity((B && B->checkValidity()) || (C && C->checkValidity()));
}

iges_crvparsurf_142::~iges_crvparsurf_142() = default;

// Answers 0 only for a C that is a composite of one or two members, all of type 110: two lines
// give 0, while three lines, or a line with another kind of curve, give 1. Writing does not ask
// this; it goes by checkValidity.
int iges_crvparsurf_142::isValid() const {
    if (!C || C->entity_id() != 102) return 1;
    const iges_compcur_102* composite = dynamic_cast<const iges_compcur_102*>(C.get());
    if (!composite) return 1;
    const int n = composite->getNumCurves();
    if (n != 1 && n != 2) return 1;
    for (int i = 0; i < n; ++i) {
        iges_curveHandle member = composite->getCurve(i);
        if (!member || member->entity_id() != 110) return 1;
    }
    return 0;
}

void iges_crvparsurf_142::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    pass.move(C.get());
    if (iges_xform_124Handle own = get_xform()) own->scaleTrans(xform.getScale());
}

void iges_crvparsurf_142::apply() { bake_own_transform(*this); }

iges_entityHandle iges_crvparsurf_142::copy() {
    iges_crvparsurf_142Handle twin(new iges_crvparsurf_142());
    twin->copy_entity_from(*this);
    twin->CRTN = CRTN;
    // The handles are shared, so moving the copy moves the same C object the original holds.
    twin->surface = surface;
    twin->B = B;
    twin->C = C;
    twin->PREF = PREF;
    return twin;
}

int iges_crvparsurf_142::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    write_links(de, pd);
    // A curve on a surface read on its own writes its surface; under a
    // trimmed or bounded surface the holder has written it already.
    if (surface) surface->write_to_iges_file(de, pd);
    if (B) B->write_to_iges_file(de, pd);
    if (C) C->write_to_iges_file(de, pd);
    char* cursor = nullptr;
    if (!begin_record(cursor, 142)) return 0;
    KIVDynamicSprintf(cursor, ",%d,%d,%d,%d,%d", CRTN, in_file_DE(surface.get()), in_file_DE(B.get()),
                      in_file_DE(C.get()), PREF);
    return end_record(cursor, de, pd, 142);
}
