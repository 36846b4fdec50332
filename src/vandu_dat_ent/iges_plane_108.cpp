#include "vandu_dat_ent/iges_plane_108.h"

#include <cmath>

#include "kivo/base/kivo_affine.h"
#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_parbuf.h"
#include "vandu_dat_io/pelvar_mesg.h"

namespace {

// Points closer than this to the plane lie on it.
const double kOnPlaneDistance = 0.01;

// The plane's record in model space: the equation n . x = D of the
// definition space carried through x' = s R x + t becomes
// (R^-T n) . x' = s D + (R^-T n) . t, and the symbol point moves with it.
// False when R has no inverse.
struct PlaneRecord {
    double a, b, c, d;
    iges_genpoint3 symbol;
};

bool toModelSpace(const iges_xform_124& xform, PlaneRecord& r) {
    KIVOAffine3D rotation;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) rotation.SetElement(i, j, xform.getElement(i, j));
    if (!rotation.isInvertible()) return false;
    const KIVOPoint3D n = rotation.inverse().transpose().Transform(KIVOPoint3D(r.a, r.b, r.c));
    r.d = xform.getScale() * r.d + n.x() * xform.getElement(0, 3) + n.y() * xform.getElement(1, 3) +
          n.z() * xform.getElement(2, 3);
    r.a = n.x();
    r.b = n.y();
    r.c = n.z();
    r.symbol.apply(xform);
    return true;
}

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
    // The bounding curve is held in model space, while a reader carries the
    // curve of a plane with a transform through that transform. Such a
    // plane is written in model space without its transform, so the file
    // says what the plane and its curve are; when the transform cannot be
    // carried into the equation the curve is left out.
    PlaneRecord record{A, B, C, D, symbolPoint};
    const iges_xform_124Handle own = get_xform();
    const bool curveInModelSpace = boundingCurve && own;
    const bool carried = curveInModelSpace && toModelSpace(*own, record);
    const int curveDE = (curveInModelSpace && !carried) ? 0 : written_DE(boundingCurve.get(), de, pd);
    if (carried && curveDE != 0) {
        setTransform(iges_xform_124Handle());
        write_links(de, pd);
        setTransform(own);
    } else {
        record = PlaneRecord{A, B, C, D, symbolPoint};
        write_links(de, pd);
    }
    char* cursor = nullptr;
    if (!begin_record(cursor, 108)) return 0;
    write_float_obj_new(cursor, record.a);
    write_float_obj_new(cursor, record.b);
    write_float_obj_new(cursor, record.c);
    write_float_obj_new(cursor, record.d);
    KIVDynamicSprintf(cursor, ",%d", curveDE);
    record.symbol.write_to_iges_file(cursor);
    write_float_obj_new(cursor, symbolSize);
    return end_record(cursor, de, pd, 108);
}
