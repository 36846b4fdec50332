/*
 * Reads, moves, copies and writes a surface held as a shared directrix and an end point of its
 * own. Reading and writing use the same parameter order, the curve at 1 and the point at 2 to 4,
 * and the base class closes both.
 */
#include "vandu_dat_ent/iges_tabcyl_122.h"

#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

const int kComposite = 102;

}  // namespace

iges_tabcyl_122::iges_tabcyl_122(int DE, iges_scan& scan) : iges_surface(DE, scan) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    directrix = get_new_iges_curve(parameters.get_int(1), scan);
    if (!directrix || !directrix->checkValidity()) return;
    // Returning before accept leaves the surface invalid and its record unmarked, although the
    // directrix is already set.
    if (directrix->entity_id() == kComposite && !isa_root()) {
        pelvar_MesgMgr::PrintMesg(838, 122);
        return;
    }
    terminatePoint = iges_genpoint3(parameters.get_double(2), parameters.get_double(3), parameters.get_double(4));
    accept(scan);
}

iges_tabcyl_122::iges_tabcyl_122(const iges_curveHandle& curve, const iges_genpoint3& point,
                                 const iges_xform_124Handle& xform)
    : directrix(curve), terminatePoint(point) {
    setTransform(xform);
    setValidity(directrix.IsValid());
}

iges_tabcyl_122::~iges_tabcyl_122() = default;

void iges_tabcyl_122::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    // A surface reached through two holders is turned back the second time; otherwise a shift of 5
    // would move the terminate point by 10.
    if (!pass.enter(this)) return;
    terminatePoint.apply(xform);
    pass.move(directrix.get());
    scale_own_translation(xform);
}

iges_entityHandle iges_tabcyl_122::copy() {
    iges_tabcyl_122Handle copied(new iges_tabcyl_122());
    copied->copy_entity_from(*this);
    // Only the handle is copied, so a later apply to the copy also moves the curve the original
    // holds.
    copied->directrix = directrix;
    copied->terminatePoint = terminatePoint;
    return iges_entityHandle(copied.get());
}

void iges_tabcyl_122::getBounds(double* u0, double* u1, double* v0, double* v1) const {
    *u0 = 0.0;
    *u1 = 1.0;
    *v0 = 0.0;
    *v1 = 1.0;
}

int iges_tabcyl_122::write_to_iges_file(FILE* de, FILE* pd) {
    return write_record(de, pd, 122, {directrix.get()}, {terminatePoint.x(), terminatePoint.y(), terminatePoint.z()}, {});
}
