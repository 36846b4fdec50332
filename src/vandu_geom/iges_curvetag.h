// The curve tag: one IGES curve entity as a kernel 3D curve. The kernel
// curve is built once, when the tag is made, by the builder of the entity's
// type, with the entity's own transform applied; the tag keeps it with its
// parameter domain for its whole life.
//
// The tag is a translation-layer tag and a kernel sequence curve at once,
// with one reference count shared by both bases. It is held through
// KIVOSequenceBaseCurveHandle; getTagPointer turns such a handle back into
// the tag.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_result.h"
#include "kivo/base/kivo_stream.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_curve_callback.h"
#include "kivo/kernel/kivo_sequencer.h"
#include "vandu_dat_ent/iges_curve.h"
#include "vandu_geom/iges_entitytag.h"

class IGES_CurveTag : public IGES_EntityTag, public KIVOSequenceBaseCurve {
public:
    // Builds the kernel curve of `curve` at once (makeGkCurve). `spare` is
    // kept and read by nobody; `makeG1` matters only for parametric splines.
    IGES_CurveTag(const iges_curveHandle& curve, bool spare, bool makeG1);
    // A tag over a kernel curve that no entity stands behind, with the given
    // domain: kind 0, valid. The face builders make such tags.
    IGES_CurveTag(const KIVOCurve3DHandle& curve, const Gk_Domain& domain);
    ~IGES_CurveTag() override;

    // The curve entity.
    iges_entityHandle getIGESEntity() const override;

    // ---- Sequence-curve operations ----
    // A new point at t, owned by the caller; null, after the assertion, when
    // there is no kernel curve.
    KIVOPoint3D* evaluate(double t) const override;
    // Negates the kernel curve and maps the domain by t -> -t.
    void reverse() override;
    // A new link record (counter 1, default end points); the caller owns it.
    Link3D* initializeCurveSequencer() override;
    Gk_Domain getDomain() const override { return domain; }
    // The kernel curve's box over d; without one, what the box answers of
    // itself (it is left unchanged).
    virtual KIVRResult GetBoundingBox(const Gk_Domain& d, KIVOBox3D& box) const;

    // Builds the kernel curve once (the constructor calls it); later calls
    // answer the same object.
    KIVOCurve3DHandle makeGkCurve(bool makeG1);
    // 1 line, 2 circular arc, 3 elliptic conic (B^2 < 4AC), 4 other conic,
    // 5 parametric spline, 6 B-spline, 7 offset curve, 8 copious data;
    // 0 for any other type and for no entity.
    int igesTypeId() const;

    // The kernel curve's answers; the defaults without one (a default point,
    // 0.0 after the assertion, [0, 0] with end condition 0, an empty
    // definition, false).
    KIVOPoint3D eval(double t, KIVOCurveDerivatives3D* d) const;
    double invert(const KIVOPoint3D& p, KIVOCurveDerivatives3D* d) const;
    // Newton from `seed` alone (the kernel curve's invertNewton).
    double invertNewton(const KIVOPoint3D& p, KIVOCurveDerivatives3D* d, double seed) const;
    Gk_Domain principalRange() const;
    bool traverse(KIVOCurveCallback3D* cb) const;
    void dump(KIVOStreamFormatter& out) const;
    KIVOBSplineDef3D bspline(const Gk_Domain& d) const;
    // Moves the kernel curve; while IGES is written, the entity as well.
    // The domain stays.
    void apply(const KIVOMorph3D& m);
    // The chord between the curve's points at the ends of d, when the tag's
    // domain contains d and there is a kernel curve; -1.0 otherwise.
    double length(const Gk_Domain& d) const;

    // The curve tag held by `h`; null for an empty handle and for a handle
    // that holds another kind of sequence curve.
    static IGES_CurveTag* getTagPointer(const KIVOSequenceBaseCurveHandle& h);

    // ---- Builders, one per entity code. Each answers the empty definition
    // for any other code, sets `domain` to the interval of the curve it
    // answers, and applies the entity's own transform itself. ----
    KIVOLineDef3D getLine();
    KIVOEllipseDef3D getEllipse();
    // Clears `valid` (with a message) when the conic is no real ellipse.
    KIVOEllipseDef3D getConicEllipse();
    KIVOBSplineDef3D getConicGeneral();
    KIVOBSplineDef3D getParSpline(bool makeG1);
    KIVOBSplineDef3D getBSpline();
    KIVOLineDef3D getOffsetLine();
    KIVOEllipseDef3D getOffsetArc();
    KIVOBSplineDef3D getOffsetSpline();

    // Raises break `breakIndex` of a partition over the full IGES knot list
    // to multiplicity `target` by single knot insertions, a new point into
    // the polygon each time. False, nothing changed, when the break has that
    // multiplicity already, lies outside the partition, or an insertion
    // would read outside the lists or divide by zero. Uses nothing of the
    // tag.
    bool addKnot(KIVOPolygonWeight3D& polygon, Gk_Partition& partition, int breakIndex, int target);

    // ---- Closure and degeneracy of the built curve ----
    // An elliptic arc whose ends are apart gets the full turn from its low
    // end as its domain, `gap` the distance of its ends. A B-spline answers
    // false (gap -1) when its end points are apart and it is not clamped,
    // else true with their distance; one without points answers false. A
    // line or no curve: true, gap -1. `tolerance` plays no part.
    bool ensureClosed(double tolerance, double& gap);
    // A B-spline by its periodic flag; an ellipse when its domain spans a
    // full turn (within FuzzReal) or its ends meet (within FuzzPos); false
    // otherwise.
    bool isClosed() const;
    // A B-spline's runs of coincident control points spread apart by 1e-8
    // metre in the unit of the file read; the kernel curve is replaced.
    void fixCurvedegeneracy();

    iges_curveHandle igesCurve;
    KIVOCurve3DHandle gkCurve;
    Gk_Domain domain;
    bool spareFlag;
    // False when the entity's data gave no usable curve.
    bool valid;
    // 1 line, 2 ellipse, 3 B-spline; 0 while the tag holds no kernel curve.
    int curveKind;

private:
    // The entity's own transform as a motion; false without one.
    bool entityMorph(KIVOMorph3D& m) const;
    // Wraps a base curve under the identity map into gkCurve.
    void wrap(const KIVOBaseCurve3DHandle& base, int kind);
    // Wraps a B-spline definition; an empty one leaves the tag without a
    // kernel curve.
    void wrapSpline(KIVOBSplineDef3D def);
};
