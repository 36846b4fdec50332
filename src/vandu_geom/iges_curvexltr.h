// The writer of kernel 3D curves as IGES curve entities, a curve callback:
// made over the parameter domain of the piece to write, traversed by one
// kernel curve, and asked for the entity. A line becomes a line 110, a
// circle an arc 100 placed by a matrix 124, an ellipse (and a line or circle
// when curves are written as splines) and a B-spline a rational B-spline
// curve 126 in model space.
//
// The callback's parameter map takes the definition's parameter to the
// traversed curve's; `domain` is in the traversed curve's parameter.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_curve_callback.h"
#include "vandu_dat_ent/iges_curve.h"

class IGES_CurveTranslator : public KIVOCurveCallback3D {
public:
    explicit IGES_CurveTranslator(const Gk_Domain& d) : domain(d) {}
    ~IGES_CurveTranslator() override;

    // The entity written; null when nothing was.
    iges_curveHandle getCurve() const { return result; }
    // The kernel curve that reading the entity back gives; empty without one.
    KIVOBaseCurve3DHandle getData() const;
    // The callback's map composed with m, then inverted: afterwards it takes
    // the traversed curve's parameter to the definition's.
    void preProcessMap(const Gk_LinMap& m);

    // A line 110 between the points at the domain's ends; with a spline
    // option a 126 over [0, 1] (nothing over a domain of no length).
    void doCallback(const KIVOLineDef3D& def) override;
    // A circle as an arc 100 with its 124; any other ellipse, or a circle
    // with a spline option, as a 126 (a full turn from the domain's start
    // over a domain of no length).
    void doCallback(const KIVOEllipseDef3D& def) override;
    // A 126 of the whole control polygon, the parameter range the domain
    // clamped to the knot range (taken as it is for a periodic curve).
    void doCallback(const KIVOBSCurveDef3D& def) override;

    // The arc 100 of a circle over the domain, in its own plane, placed by
    // a 124 at the centre.
    iges_curveHandle iwx_circle(const KIVOEllipseDef3D& def);
    // The conic arc 104 (form 1) of an ellipse over the domain, in its own
    // plane with the major axis along x, placed by a 124.
    iges_curveHandle iwx_conic(const KIVOEllipseDef3D& def);

    iges_curveHandle result;
    Gk_Domain domain;
};

// The frame of a plane curve at `origin` with the unit x and z axes (y their
// cross product, z x x): `toLocal` into the frame, `toModel` back. Answers 1.
int iw_get_transform(KIVOPoint3D origin, KIVOPoint3D xAxis, KIVOPoint3D zAxis, KIVOMorph3D* toLocal,
                     KIVOMorph3D* toModel);
