// Knot-level operations on kernel B-spline curves and, with rows in place of
// points, on control nets: knot insertion and the opening of a periodic
// curve (IGES_BSpline3D, IGES_BSplinePolygon3D), splitting and restriction
// to a domain (IGES_BSplSplitUtilWeightPoint3D,
// IGES_BSplSplitUtilPolygonWeight3D) and the spreading of coincident control
// points (Gk_SplineUtil).
//
// Knots are numbered over the kernel's list (the IGES knot vector without its
// first and last knot): for N points of degree p, N + p - 1 knots, the domain
// from knot p - 1 to knot N - 1.
#pragma once

#include "kivo/base/gk_domain.h"
#include "kivo/kernel/kivo_bspline.h"

// The knot operations, once for every control element: the points of a
// curve (KIVOBSpline3D) and the rows of a net taken as a curve in u
// (KIVOBSplinePolygon3D), so the two can never drift apart.
template <class Spline>
class IGES_BSplineOf : public Spline {
public:
    explicit IGES_BSplineOf(const Spline& spline) : Spline(spline) {}

    // Makes u a knot of multiplicity r (at most p); a periodic curve takes
    // the periodic insertion. False, nothing changed, for u outside the
    // domain by more than FuzzReal, for a knot already that often there, and
    // for an insertion that cannot be made.
    bool insertKnot(double u, int r);
    // Raises break b of the domain to multiplicity r. False, nothing changed,
    // for a break outside the domain, a multiplicity already p or at least
    // r, or an insertion that cannot be made.
    bool addKnot(int b, int r);
    // The periodic curve opened at u: an open curve over [u, u + period]
    // with multiplicity p at both ends. The knot goes into this curve too.
    // Empty for a curve that is not periodic, or when the cut cannot be
    // found again (after the assertion).
    Spline splitOpen(double u);
};

class IGES_BSpline3D : public IGES_BSplineOf<KIVOBSpline3D> {
public:
    using IGES_BSplineOf::IGES_BSplineOf;
};

class IGES_BSplinePolygon3D : public IGES_BSplineOf<KIVOBSplinePolygon3D> {
public:
    using IGES_BSplineOf::IGES_BSplineOf;
};

template <class Spline, class Base>
class IGES_BSplSplitUtilOf : public Base {
public:
    explicit IGES_BSplSplitUtilOf(const Spline& spline) : Base(spline) {}

    // Cuts the held curve at u (made a knot of multiplicity p first) into the
    // part below (lo) and the part above (hi). A part of no span is not made
    // and its output keeps what it held; a u beyond the domain gives the
    // whole curve to one side (lo above, hi below). False, outputs
    // untouched, for a periodic curve.
    bool split(double u, Spline& lo, Spline& hi) const;
    // The part of the held curve over d: an end of d at the curve's own end
    // keeps its knots, the others are cut with multiplicity p; a periodic
    // curve is opened at d's low end. After the abort poll, a domain that is
    // not finite asserts and gives an empty curve; one not inside the
    // curve's domain asserts and gives the part inside it (empty when none).
    // A domain of no length gives an empty curve.
    Spline subset(const Gk_Domain& d) const;
};

class IGES_BSplSplitUtilWeightPoint3D : public IGES_BSplSplitUtilOf<KIVOBSpline3D, KIVOBSplineSplitUtilWeight3D> {
public:
    using IGES_BSplSplitUtilOf::IGES_BSplSplitUtilOf;
};

class IGES_BSplSplitUtilPolygonWeight3D
    : public IGES_BSplSplitUtilOf<KIVOBSplinePolygon3D, KIVOBSplineSplitUtilPolygonWeight3D> {
public:
    using IGES_BSplSplitUtilOf::IGES_BSplSplitUtilOf;
};

class Gk_SplineUtil {
public:
    Gk_SplineUtil() = delete;

    // The definition with every run of consecutive control points within tol
    // of each other spread apart along the polygon by multiples of tol (a run
    // in the middle towards the point after it, a run at the end towards the
    // point before it); knots, weights and periodic flag kept. The input
    // itself when no point lies outside the run.
    static KIVOBSplineDef3D correctCrvCoincidentVertices(const KIVOBSplineDef3D& crv, double tol);
};
