// The kernel surface over a surface tag: what the framework receives as the
// surface of an IGES face. Every query goes to the tag, which answers from
// its kernel surface; the adapter holds no geometry of its own.
#pragma once

#include "kivo/kernel/gk_surface.h"
#include "vandu_geom/iges_surfacetag.h"

KIVO_DECLARE_HANDLE(IGES_BaseSurface);

class IGES_BaseSurface : public Gk_BaseSurface3 {
public:
    explicit IGES_BaseSurface(const IGES_SurfaceTagHandle& tag) : surfaceTag(tag) {}
    ~IGES_BaseSurface() override;

    // Without a tag (as a copy has none) each query answers what a tag
    // without a kernel surface answers.
    bool isAnalytic() const override;
    KIVOPoint3D eval(const KIVOPoint2D& uv, Gk_Flat3* flat) const override;
    KIVOPoint2D invert(const KIVOPoint3D& p, Gk_Flat3* flat) const override;
    Gk_Domain uPrincipalRange() const override;
    Gk_Domain vPrincipalRange() const override;
    // The geometry moves only through the tag.
    void apply(const KIVOMorph3D&) override {}
    bool traverse(Gk_SurfaceCallback3* cb) const override;
    KIVOSnapper3D* getSnapper() const override;
    KIVODynamicArray<Gk_Pole> getPoles() const override;
    // The tag's answer (its box's Verify()). Named apart from the kernel's
    // GetBoundingBox, which stays the base's for every caller of the kernel
    // interface.
    KIVRResult tagBoundingBox(Gk_Span span, KIVOBox3D& box) const;

    // A new adapter over the tag's copy, which is empty.
    IGES_BaseSurface* copy() const;
    // The tag's B-spline form; the kernel's conversions (bspline) stay the
    // base's.
    KIVOBSplineNetDef3D tagBspline(Gk_Span span, const Gk_ApproxInfo* approx, Gk_SurfApproxInfoHandle* info) const;
    KIVOBSplineNetDef3D tagBspline(Gk_Span span) const;

    const IGES_SurfaceTagHandle surfaceTag;

private:
    // The answers of a tag without a surface, for an adapter without a tag.
    static const IGES_SurfaceTag& emptyTag();
    const IGES_SurfaceTag& tag() const { return surfaceTag ? *surfaceTag : emptyTag(); }
};
