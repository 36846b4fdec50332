/*
 * Answers kernel surface queries from the held tag, or from one shared tag without a surface when
 * the handle is empty. tag() makes that choice on each call, so the forwarding methods need no
 * null test of their own.
 */
#include "vandu_geom/iges_basesurface.h"

IGES_BaseSurface::~IGES_BaseSurface() = default;

const IGES_SurfaceTag& IGES_BaseSurface::emptyTag() {
    // Never changed, and never handed to a handle, so its count stays 0.
    static const IGES_SurfaceTag empty;
    return empty;
}

bool IGES_BaseSurface::isAnalytic() const { return tag().isAnalytic(); }

KIVOPoint3D IGES_BaseSurface::eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const { return tag().eval(uv, flat); }

KIVOPoint2D IGES_BaseSurface::invert(const KIVOPoint3D& p, Gk_Flat3* flat) const { return tag().invert(p, flat); }

Gk_Domain IGES_BaseSurface::uPrincipalRange() const { return tag().uPrincipalRange(); }

Gk_Domain IGES_BaseSurface::vPrincipalRange() const { return tag().vPrincipalRange(); }

bool IGES_BaseSurface::traverse(Gk_SurfaceCallback3* cb) const {
    // Tests the handle itself instead of using tag(): a missing tag and a tag without a kernel
    // surface both answer false, and `cb` is not used.
    if (!surfaceTag || !surfaceTag->gkSurface) return false;
    surfaceTag->traverse(cb);
    // True means that there was a surface to traverse; whatever the tag's traverse did is not
    // reflected.
    return true;
}

KIVOSnapper3D* IGES_BaseSurface::getSnapper() const { return new KIVOSnapper3D(); }

KIVODynamicArray<Gk_Pole> IGES_BaseSurface::getPoles() const { return tag().getPoles(); }

KIVRResult IGES_BaseSurface::tagBoundingBox(Gk_Span span, KIVOBox3D& box) const {
    return tag().GetBoundingBox(span, box);
}

IGES_BaseSurface* IGES_BaseSurface::copy() const { return new IGES_BaseSurface(tag().copy()); }

KIVOBSplineNetDef3D IGES_BaseSurface::tagBspline(Gk_Span span, const Gk_ApproxInfo* approx,
                                                 Gk_SurfApproxInfoHandle* info) const {
    return tag().bspline(span, approx, info);
}

KIVOBSplineNetDef3D IGES_BaseSurface::tagBspline(Gk_Span span) const { return tag().bspline(span, nullptr, nullptr); }
