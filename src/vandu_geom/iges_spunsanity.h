// The axis check of a kernel surface of revolution: where its profile meets
// the axis, and the pieces of the profile's domain between the meetings. A
// curve callback: the profile's base curve traverses it once, then the
// caller reads `firstSpan`, `secondSpan` and `closedCrossing`.
//
// Lines, ellipses and non-rational B-splines are checked; other profiles
// reach the inherited default callback. Every span found is in the
// parameters of the surface (of the traversed profile), whichever way the
// profile runs against its definition.
#pragma once

#include "kivo/base/gk_span.h"
#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_point.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/kivo_curve.h"
#include "kivo/kernel/kivo_curve_callback.h"

class Gk_SpunSurface3Sanity : public KIVOCurveCallback3D {
public:
    // `point` marks the wanted piece: the profile point on its circle of
    // revolution is kept. `span` is the span of the surface's tag, the
    // answer when the profile does not meet the axis.
    Gk_SpunSurface3Sanity(const Gk_SpunSurface3Handle& surface, const KIVOPoint3D& point, const Gk_Span& span);
    ~Gk_SpunSurface3Sanity() override;

    // The piece on the marked point's side of the crossing.
    void doCallback(const KIVOLineDef3D& def) override;
    // The piece that holds the marked point, and the rest after it.
    void doCallback(const KIVOEllipseDef3D& def) override;
    // The first two pieces cut at the crossings of the control polygon.
    void doCallback(const KIVOBSCurveDef3D& def) override;

    // Where a line in the ellipse's plane crosses the ellipse; false, the
    // points unchanged, when it misses or only touches it.
    bool intersectLineEllipse(const KIVOEllipse3D& ellipse, const KIVOLineDef3D& line, KIVOPoint3D& p1,
                              KIVOPoint3D& p2) const;

    Gk_SpunSurface3Handle surface;
    KIVOPoint3D profilePoint;
    Gk_Span firstSpan;
    Gk_Span secondSpan;
    KIVODynamicArray<Gk_Span> spans;
    bool closedCrossing;

private:
    // The traversal's map inverted in place; the profile domain and axis.
    void begin(Gk_Domain& profileDomain, KIVOLineDef3D& axis);
    // A piece of the profile's domain with firstSpan's v domain, in the
    // surface's parameters (negated back when the map reverses).
    Gk_Span pieceSpan(Gk_Domain piece, bool reversed) const;
};
