// The writer of kernel 2D curves in a face's parameter space as planar IGES
// B-spline curves 126 in the parameter space of the surface written for it:
// a 2D curve callback that maps every control point by a bilinear map and
// takes the parameter range from its domain. Lines and ellipses are not
// written (the assertion, no entity).
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_linmap.h"
#include "kivo/kernel/kivo_curve_callback.h"
#include "vandu_dat_ent/iges_curve.h"

class IGES_PCurveTranslator : public KIVOCurveCallback2D {
public:
    IGES_PCurveTranslator(const Gk_Domain& d, const Gk_BiLinMap& m) : domain(d), biMap(m) {}
    ~IGES_PCurveTranslator() override;

    // The last entity written; empty when none was.
    iges_curveHandle getPCurve() const { return result; }
    // Composes the callback's map with m (not inverted).
    void preProcessMap(const Gk_LinMap& m);

    void doCallback(const KIVOLineDef2D& def) override;
    void doCallback(const KIVOEllipseDef2D& def) override;
    void doCallback(const KIVOBSCurveDef2D& def) override;

    iges_curveHandle result;
    Gk_Domain domain;
    Gk_BiLinMap biMap;
};
