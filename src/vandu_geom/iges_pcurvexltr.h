// The writer of kernel 2D curves in a face's parameter space as planar IGES
// B-spline curves 126 in the parameter space of the surface written for it:
// a 2D curve callback that maps every control point by a bilinear map and
// takes the parameter range from its domain. Lines and ellipses go out as
// the same 126: their exact B-spline (degree 1, or rational quadratic arcs)
// over the domain, so a boundary in parameter space loses no piece.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_linmap.h"
#include "kivo/kernel/kivo_curve_callback.h"
#include "vandu_dat_ent/iges_curve.h"

class IGES_PCurveTranslator : public KIVOCurveCallback2D {
public:
    IGES_PCurveTranslator(const Gk_Domain& d, const Gk_BiLinMap& m) : domain(d), biMap(m) {}
    ~IGES_PCurveTranslator() override;

    // The parameter curve written over `d` through the map `m`; empty when
    // nothing is written.
    static iges_curveHandle translate(const KIVOCurve2D& pcurve, const Gk_Domain& d, const Gk_BiLinMap& m);

    // The last entity written; empty when none was.
    iges_curveHandle getPCurve() const { return result; }
    // Composes the callback's map with m (not inverted).
    void preProcessMap(const Gk_LinMap& m);

    // A line over a domain that is not finite or has no length bounds no
    // piece: nothing is written. An ellipse is written at most once round:
    // over a domain of no length or longer than a turn, one turn from the
    // domain's start; without a finite domain, its definition's whole turn.
    void doCallback(const KIVOLineDef2D& def) override;
    void doCallback(const KIVOEllipseDef2D& def) override;
    void doCallback(const KIVOBSCurveDef2D& def) override;

    iges_curveHandle result;
    Gk_Domain domain;
    Gk_BiLinMap biMap;

private:
    // The B-spline of a line or ellipse over d, given in the traversed
    // curve's parameter, written as the 126 over d.
    void writeOver(const KIVOBaseCurve2D& curve, const Gk_Domain& d);
};
