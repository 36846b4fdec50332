#include "vandu_dat_ent/iges_plane_108.h"

#include <cmath>

#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_options.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

// Points closer than this to the plane lie on it.
const double kOnPlaneDistance = 0.01;

}  // namespace

iges_plane_108::iges_plane_108(int DE, iges_scan& scan) : iges_surface(DE, scan) { read(DE, scan, false); }

iges_plane_108::iges_plane_108(int DE, iges_scan& scan, bool) : iges_surface(DE, scan) {
    read(DE, scan, true);
    if (checkValidity()) set_status(1);
}

iges_plane_108::~iges_plane_108() = default;

void iges_plane_108::read(int DE, iges_scan& scan, bool trimmed) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    A = parameters.get_double(1);
    B = parameters.get_double(2);
    C = parameters.get_double(3);
    D = parameters.get_double(4);
    const int curvePtr = parameters.get_int(5);
    const bool bounded = !trimmed && curvePtr != 0 && form() != 0;
    if (!trimmed && !bounded) {
        bound = iges_options::get_ir_read_UnboundPlnBnd();
        if (!physically_dependent() && !(bound > 0.0)) {
            pelvar_MesgMgr::PrintMesg(834, DE);
            return;
        }
    }
    symbolPoint = iges_genpoint3(parameters.get_double(6), parameters.get_double(7), parameters.get_double(8));
    symbolSize = parameters.get_double(9);
    // The links first: a plane with a transform moves its curve into model
    // space, and then reads it for itself alone.
    if (!take_links(scan)) return;
    if (bounded) {
        iges_xform_124Handle own = get_xform();
        if (own) {
            boundingCurve = get_private_iges_curve(curvePtr, scan, true);
            if (boundingCurve) boundingCurve->apply(*own);
        } else {
            boundingCurve = get_new_iges_curve(curvePtr, scan);
        }
    }
    mark_read(scan);
    setValidity(true);
}

void iges_plane_108::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    if (!pass.enter(this)) return;
    take_transform(xform);
    const double s = xform.getScale();
    if (s != 1.0) {
        A /= s;
        B /= s;
        C /= s;
    }
    pass.move(boundingCurve.get());
}

iges_entityHandle iges_plane_108::copy() {
    iges_plane_108Handle copied(new iges_plane_108());
    copied->copy_entity_from(*this);
    copied->A = A;
    copied->B = B;
    copied->C = C;
    copied->D = D;
    copied->boundingCurve = boundingCurve;
    copied->symbolPoint = symbolPoint;
    copied->symbolSize = symbolSize;
    copied->bound = bound;
    return iges_entityHandle(copied.get());
}

void iges_plane_108::getBounds(double* u0, double* u1, double* v0, double* v1) const {
    *u0 = 0.0;
    *u1 = bound;
    *v0 = 0.0;
    *v1 = bound;
}

bool iges_plane_108::isPointOnPlane(const iges_genpoint3& p) const {
    const double length = std::sqrt(A * A + B * B + C * C);
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    const double residual = A * p.x() + B * p.y() + C * p.z() - D;
    return std::fabs(residual) / length < kOnPlaneDistance;
}

int iges_plane_108::write_to_iges_file(FILE* de, FILE* pd) {
    if (!checkValidity()) return 0;
    if (isWritten()) return 1;
    if (!igesWriteBuffer) return 0;
    const int curveDE = written_DE(boundingCurve.get(), de, pd);
    write_links(de, pd);
    char* cursor = nullptr;
    if (!begin_record(cursor, 108)) return 0;
    write_float_obj_new(cursor, A);
    write_float_obj_new(cursor, B);
    write_float_obj_new(cursor, C);
    write_float_obj_new(cursor, D);
    KIVDynamicSprintf(cursor, ",%d", curveDE);
    symbolPoint.write_to_iges_file(cursor);
    write_float_obj_new(cursor, symbolSize);
    return end_record(cursor, de, pd, 108);
}
