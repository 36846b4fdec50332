/*
 * Reads, moves, copies and writes a surface that holds no geometry but a direction, a signed
 * distance and a shared base surface. The bounds come from the base, and a move has to reach the
 * base and these values together, once per apply.
 */
#include "vandu_dat_ent/iges_offsetsurf_140.h"

#include "vandu_dat_io/iges_factory.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_dat_io/iges_parbuf.h"

iges_offsetsurf_140::iges_offsetsurf_140(int DE, iges_scan& scan) : iges_surface(DE, scan) {
    if (!DE_read()) return;
    int ok = 0;
    iges_parbuf parameters(scan, get_PD_pointer(), get_PD_line_count(), DE, ok, 0);
    if (!ok) return;
    offsetIndicator = iges_genpoint3(parameters.get_double(1), parameters.get_double(2), parameters.get_double(3));
    distance = parameters.get_double(4);
    baseSurface = get_new_iges_surface(parameters.get_int(5), scan);
    // Everything about an offset surface is its base's.
    if (!baseSurface || !baseSurface->checkValidity()) return;
    accept(scan);
}

iges_offsetsurf_140::~iges_offsetsurf_140() = default;

void iges_offsetsurf_140::apply(const iges_xform_124& xform) {
    iges_apply_pass pass(xform);
    // A surface already entered in this pass is left alone; a second visit would scale the
    // distance twice.
    if (!pass.enter(this)) return;
    // The indicator is a direction: rotated only.
    iges_xform_124 rotation(xform);
    rotation.scaleTrans(0.0);
    rotation.setScale(1.0);
    offsetIndicator.apply(rotation);
    pass.move(baseSurface.get());
    scale_own_translation(xform);
    const double s = xform.getScale();
    // With a scale of 2, a distance of 3 becomes 6; if the transform also mirrors and the base
    // does not keep its frame's handedness, it ends as -6.
    if (s != 1.0) distance *= s;
    // A base that moves point by point turns its normal against its mirror
    // image, so the offset keeps its side only with the distance turned.
    if (xform.reversesOrientation() && baseSurface && !baseSurface->keepsFrameHandedness()) distance = -distance;
}

iges_entityHandle iges_offsetsurf_140::copy() {
    iges_offsetsurf_140Handle copied(new iges_offsetsurf_140());
    copied->copy_entity_from(*this);
    copied->offsetIndicator = offsetIndicator;
    copied->distance = distance;
    // Copy and source point to the same base object, so a move of the base through one shows in
    // the other.
    copied->baseSurface = baseSurface;
    return iges_entityHandle(copied.get());
}

void iges_offsetsurf_140::getBounds(double* u0, double* u1, double* v0, double* v1) const {
    if (baseSurface) {
        baseSurface->getBounds(u0, u1, v0, v1);
        return;
    }
    *u0 = *u1 = *v0 = *v1 = 0.0;
}

int iges_offsetsurf_140::write_to_iges_file(FILE* de, FILE* pd) {
    return write_record(de, pd, 140, {}, {offsetIndicator.x(), offsetIndicator.y(), offsetIndicator.z(), distance},
                        {baseSurface.get()});
}
