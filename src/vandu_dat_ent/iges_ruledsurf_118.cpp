/*
 * Reads, moves, copies and writes a surface ruled between two rails, each a curve or a point.
 * Reading fetches both rails before it judges them, and validity comes only through the closing
 * accept step. The rails are shared handles: a copy holds the same objects, and apply moves the
 * rails themselves. Writing needs both rails in the file first, because the record refers to them
 * by number.
 */
#include "vandu_dat_ent/iges_ruledsurf_118.h"

#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

const int kPoint = 116;
const int kComposite = 102;

// A rail is a valid curve or point; anything else rules no surface.
bool usableRail(const iges_entityHandle& rail) {
    if (!rail || !rail->checkValidity()) return false;
    // The cast yields a valid handle only for curves, so other entity kinds are turned away here,
    // whatever their own validity.
    return rail->entity_id() == kPoint || kivoHandleCast<iges_curve>(rail).IsValid();
}

}  // namespace

iges_ruledsurf_118::iges_ruledsurf_118(int DE, iges_scan& scan) : iges_surface(DE, scan) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    firstRail = get_new_iges_entity(parameters.get_int(1), scan);
    secondRail = get_new_iges_entity(parameters.get_int(2), scan);
    if (!usableRail(firstRail) || !usableRail(secondRail)) return;
    // A composite rail is accepted only when isa_root() holds; otherwise message 838 is printed
    // and the surface stays invalid.
    if ((firstRail->entity_id() == kComposite || secondRail->entity_id() == kComposite) && !isa_root()) {
        pelvar_MesgMgr::PrintMesg(838, 118);
        return;
    }
    // Two points span at most a line, so one rail at least has to be a curve.
    if (firstRail->entity_id() == kPoint && secondRail->entity_id() == kPoint) return;
    directionFlag = parameters.get_int(3);
    developableFlag = parameters.get_int(4);
    accept(scan);
}

iges_ruledsurf_118::iges_ruledsurf_118(const iges_entityHandle& rail1, const iges_entityHandle& rail2, int dirflg,
                                       int devflg, const iges_xform_124Handle& xform)
    : firstRail(rail1), secondRail(rail2), directionFlag(dirflg), developableFlag(devflg) {
    setTransform(xform);
    // Asks only that both rails are there; the type checks of the reading constructor are not
    // repeated.
    setValidity(firstRail && secondRail);
}

iges_ruledsurf_118::~iges_ruledsurf_118() = default;

void iges_ruledsurf_118::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    pass.move(firstRail.get());
    pass.move(secondRail.get());
    // The shape is carried by the rails, so the own transform only has its translation scaled.
    scale_own_translation(xform);
}

iges_entityHandle iges_ruledsurf_118::copy() {
    iges_ruledsurf_118Handle copied(new iges_ruledsurf_118());
    copied->copy_entity_from(*this);
    copied->firstRail = firstRail;
    copied->secondRail = secondRail;
    copied->directionFlag = directionFlag;
    copied->developableFlag = developableFlag;
    return iges_entityHandle(copied.get());
}

void iges_ruledsurf_118::getBounds(double* u0, double* u1, double* v0, double* v1) const {
    *u0 = 0.0;
    *u1 = 1.0;
    *v0 = 0.0;
    *v1 = 1.0;
}

int iges_ruledsurf_118::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    int rails[2];
    // The buffer is tested first, so without one no rail is written. On success rails[] holds the
    // numbers that the record prints as its first two parameters.
    if (!igesWriteBuffer || !write_required({firstRail.get(), secondRail.get()}, rails, de, pd)) return 0;
    write_links(de, pd);
    char* cursor = nullptr;
    if (!begin_record(cursor, 118)) return 0;
    KIVDynamicSprintf(cursor, ",%d,%d,%d,%d", rails[0], rails[1], directionFlag, developableFlag);
    return end_record(cursor, de, pd, 118);
}
