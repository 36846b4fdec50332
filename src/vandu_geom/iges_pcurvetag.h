// The parameter-space curve tag: one IGES curve entity used as the curve of
// a coedge in its face's (u, v) parameter space, held as a kernel 2D
// B-spline curve over the domain [lo, hi] that answers as the B-spline
// under the unit parameter map (the mapped curve is made for each question
// but evaluation, which the unit map leaves to the B-spline itself:
// a solid holds a tag for every coedge, and a mapped curve held beside each
// B-spline would cost a block for every one). The curve is read through a
// curve tag on the entity (so every curve type the curve tag builds can
// serve) and its z is dropped. Every change builds a new kernel curve.
//
// Like the curve tag it is a translation-layer tag and a kernel sequence
// curve with one reference count, held through KIVOSequenceBaseCurveHandle.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_linmap.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_result.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_curve_callback.h"
#include "kivo/kernel/kivo_sequencer.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_geom/iges_entitytag.h"

class IGES_PCurveTag : public IGES_EntityTag, public KIVOSequenceBaseCurve {
public:
    // No entity, domain [0, 0], no curve.
    IGES_PCurveTag();
    // Builds the kernel curve of `curve` at once (getGkCurve).
    explicit IGES_PCurveTag(const iges_curveHandle& curve);
    ~IGES_PCurveTag() override;

    iges_curveHandle getCurve() const { return m_curve; }
    // The tag is not copied: an empty handle.
    KIVOSequenceBaseCurveHandle copy() const { return KIVOSequenceBaseCurveHandle(); }

    // ---- Sequence-curve operations ----
    // A new point at t, owned by the caller; null without a curve.
    KIVOPoint2D* evaluate(double t) const override;
    // [lo, hi] becomes [-hi, -lo] and the curve runs the other way.
    void reverse() override;
    // A new link record (counter 1, default end points).
    Link2D* initializeCurveSequencer() override;
    Gk_Domain getDomain() const override { return Gk_Domain(m_lo, m_hi, Gk_Def::FuzzKnot); }
    // The curve's box over d; without one, what the box answers of itself.
    virtual KIVRResult GetBoundingBox(const Gk_Domain& d, KIVOBox2D& box) const;

    // The kernel curve's answers; without one a default point, 0.0, the
    // range [0, 0] with end condition 0, an empty definition, false.
    KIVOPoint2D eval(double t, KIVOCurveDerivatives2D* d) const;
    double invert(const KIVOPoint2D& p, KIVOCurveDerivatives2D* d) const;
    // A 2D point's parameter; 0.0 for a point of another dimension.
    double invert(KIVOPoint& p) const;
    Gk_Domain principalRange() const;
    double length(const Gk_Domain&) const { return 0.0; }
    double period() const { return 0.0; }
    KIVOBSplineDef2D bspline(const Gk_Domain& d) const;
    bool traverse(KIVOCurveCallback2D* cb) const;
    // The curve's own dump; nothing without one.
    void dump(KIVOStreamFormatter& out) const;
    // The signed area between the curve and the u axis: the integral of
    // v du by the trapezoidal rule over eight steps of the domain.
    double getUArea() const;

    // The kernel B-spline, built once from the entity (an empty handle when
    // none can be).
    KIVOBSCurve2DHandle getGkCurve();
    // The curve over [a, b]: a bound within FuzzReal of the old one keeps
    // the old value. Nothing when neither changes or there is no curve; the
    // bounds change only together with the new curve.
    void setParams(double a, double b);
    // Every control point moved by the map; knots and domain stay. The
    // identity keeps the kernel curve itself.
    void apply(const Gk_BiLinMap& map);

    // The parameter-space tag held by `h`; null for an empty handle and for
    // a handle that holds another kind of sequence curve.
    static IGES_PCurveTag* getTagPointer(const KIVOSequenceBaseCurveHandle& h);

private:
    // The curve's B-spline over the current domain.
    KIVOBSplineDef2D current() const;
    // A new kernel B-spline over the definition.
    static KIVOBSCurve2DHandle makeCurve(KIVOBSplineDef2D def);
    // The B-spline under the unit map, as the kernel answers for a mapped
    // curve; only while the B-spline is held. Evaluation needs none: the
    // unit map passes the parameter and the derivatives through.
    KIVOCurve2D unitMapped() const { return KIVOCurve2D(KIVOBaseCurve2DHandle(m_gkCurve), Gk_LinMap(1.0, 0.0)); }

    iges_curveHandle m_curve;
    double m_lo;
    double m_hi;
    KIVOBSCurve2DHandle m_gkCurve;
};
