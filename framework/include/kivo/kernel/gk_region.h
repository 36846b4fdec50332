// The region view of a body's faces: an envelope lists regions, a region is
// a surface with its parameter span and its boundary contours, a contour
// lists the boundary curves (Jordan curves) of one loop in loop order.
// Contours, regions and envelopes are interfaces that a body's owner
// implements; the kernel supplies the Jordan curve and the shared defaults.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_span.h"
#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_point.h"
#include "kivo/base/kivo_refcount.h"
#include "kivo/base/kivo_result.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/gk_bounded.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/kivo_curve.h"

// One boundary curve of a region: the model-space curve over its domain
// (the arc part), its end points, the surface it bounds, its curve in that
// surface's parameters and an untyped pointer for the owner. Any of the
// handles may be empty.
class Gk_Jordon : public KIVOReferenceCount, public Gk_Arc3 {
public:
    Gk_Jordon(const KIVOCurve3DHandle& curve, const Gk_Domain& domain, const KIVOPoint3D& start,
              const KIVOPoint3D& end, const Gk_Surface3Handle& surface, const KIVOCurve2DHandle& pcurve, void* user)
        : Gk_Arc3(curve, domain), m_start(start), m_end(end), m_surface(surface), m_pcurve(pcurve), m_user(user) {}
    ~Gk_Jordon() override;

    const KIVOCurve2DHandle& getPCurve() const noexcept { return m_pcurve; }
    const Gk_Surface3Handle& getSurface() const noexcept { return m_surface; }
    const KIVOPoint3D& startPoint() const noexcept { return m_start; }
    const KIVOPoint3D& endPoint() const noexcept { return m_end; }
    void* userData() const noexcept { return m_user; }

private:
    KIVOPoint3D m_start, m_end;
    Gk_Surface3Handle m_surface;
    KIVOCurve2DHandle m_pcurve;
    void* m_user;
};
KIVO_DECLARE_HANDLE(Gk_Jordon);

// The boundary curves of one loop.
class Gk_Contour : public KIVOReferenceCount {
public:
    ~Gk_Contour() override;
    virtual KIVODynamicArray<Gk_JordonHandle> getJordonList() const = 0;
    virtual bool isOuter() const = 0;
    // One line: the number of boundary curves and the outer flag.
    virtual void dump(KIVOStreamFormatter& out) const;
};
KIVO_DECLARE_HANDLE(Gk_Contour);

// A face seen as a trimmed region of a surface.
class Gk_Region : public KIVOReferenceCount {
public:
    // Which boundary curves the region's consumer is to trust.
    enum preferedCurve { ParameterSpace = 0, ModelSpace = 1, NoPreference = 2 };

    ~Gk_Region() override;
    virtual KIVODynamicArray<Gk_ContourHandle> getContourList() const = 0;
    virtual Gk_Span getSpan() const = 0;
    virtual Gk_Surface3Handle getSurface() const = 0;
    // By default the same as getSurface().
    virtual Gk_Surface3Handle getSurface2() const;
    // Stored; NoPreference until set.
    virtual preferedCurve getTrimCrvPref() const;
    virtual void setTrimCrvPref(preferedCurve pref);
    // The source element the region stands for, stored; 0 until set.
    virtual unsigned long getProgenitorId() const;
    virtual void setProgenitorId(unsigned long id);
    // The B-spline net of the region's surface over the span; an empty net
    // when the region has no surface.
    virtual KIVOBSplineNetDef3D bspline(const Gk_Span& span, const Gk_ApproxInfo* approx,
                                        Gk_SurfApproxInfoHandle* info) const;

private:
    preferedCurve m_trimCrvPref = NoPreference;
    unsigned long m_progenitorId = 0;
};
KIVO_DECLARE_HANDLE(Gk_Region);

// The regions of one body.
class Gk_Envelope : public KIVOReferenceCount {
public:
    ~Gk_Envelope() override;
    virtual KIVODynamicArray<Gk_RegionHandle> getRegionList() const = 0;
    // Replaces the box by the union of the boxes of every Jordan curve's
    // model-space curve over its domain and answers 0; with no such curve
    // the box is left as it is and the answer is "not done" (0x1000001).
    virtual KIVRResult GetBoundingBox(KIVOBox3D& box) const;
};
KIVO_DECLARE_HANDLE(Gk_Envelope);
