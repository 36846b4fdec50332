/*
 * Free helpers for the code that turns kernel surfaces into IGES entities and reads them back.
 * They keep no state between calls, and the one thing of a writer they change is its sense flag,
 * in applySenseRule. offsetSurface takes its indicator from middleNormal and refuses numbers that
 * are not finite before it makes an entity.
 */
#include "vandu_geom/iges_surfacewrite.h"

#include <cmath>

#include "kivo/kernel/gk_flat.h"
#include "vandu_dat_ent/iges_offsetsurf_140.h"
#include "vandu_geom/iges_surfacetag.h"

namespace iges_surface_write {

void applySenseRule(Gk_SurfaceCallback3& writer, bool sense) {
    // Toggles instead of setting, so it must run once per traversal: with a reversed map and
    // `sense` true, a second call would undo the first.
    if (writer.parameterMap().isForward() != sense) writer.senseFlag() = !writer.senseFlag();
}

Gk_BaseSurface3Handle readBack(const iges_surfaceHandle& written) {
    if (!written) return Gk_BaseSurface3Handle();
    const IGES_SurfaceTag tag(written, false);
    return tag.gkSurface;
}

bool allFinite(std::initializer_list<KIVOPoint3D> points) {
    for (const KIVOPoint3D& p : points)
        if (!p.isFinite()) return false;
    return true;
}

int boxCorners(const KIVOBox3D& box, KIVOPoint3D (&corners)[8]) {
    if (box.isEmpty()) return 0;
    const KIVOPoint3D& lo = box.low();
    const KIVOPoint3D& hi = box.high();
    // Bits 0, 1 and 2 of i choose the high x, y and z: i = 5 gives high x, low y, high z.
    for (int i = 0; i < 8; ++i)
        corners[i] = KIVOPoint3D((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
    return 8;
}

KIVOPoint3D middleNormal(const Gk_BaseSurface3& surface) {
    Gk_Flat3 frame(2);
    surface.eval(KIVOPoint2D(surface.uPrincipalRange().mid(), surface.vPrincipalRange().mid()), &frame);
    return frame.normal();
}

iges_surfaceHandle offsetSurface(const Gk_BaseSurface3& base, const iges_surfaceHandle& baseEntity,
                                 double distance) {
    if (!baseEntity) return iges_surfaceHandle();
    const KIVOPoint3D indicator = middleNormal(base);
    if (!indicator.isFinite() || !std::isfinite(distance)) return iges_surfaceHandle();
    iges_offsetsurf_140Handle offset(new iges_offsetsurf_140());
    offset->offsetIndicator = iges_genpoint3(indicator.x(), indicator.y(), indicator.z());
    offset->distance = distance;
    offset->baseSurface = baseEntity;
    offset->setValidity(true);
    return iges_surfaceHandle(offset.get());
}

}  // namespace iges_surface_write
