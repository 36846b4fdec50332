// The bounding box of B-rep geometry, as a host reports it: points, curves
// over their domains and faces over the regions their trimming loops bound.
//
// Curves and faces are sampled a bounded number of times each and the
// samples that reach the box's bounds are refined by a local search, so the
// cost is linear in the elements, and an element that cannot reach past the
// box as it stands (a curve inside it by its hull) costs next to nothing.
// What the box will hold in the end and is cheap to know exactly (vertex
// points, lines and arcs) can be told before the rest, so that the pruning
// does not depend on the order in which the elements come.
// A face, or an edge that has only a parameter curve, on a B-spline surface
// is sampled only for the bounds that the surface over the parameter box of
// its curves may pass by more than a billionth of the box's diagonal (the
// surface's Bézier pieces, halved where needed, tell), so faces that merely
// touch the box, as repeated ones do, cost no samples; the printed box then
// stays within that rounding of the true box.
// The box is of the geometry itself, never of a whole untrimmed surface: a
// face's interior is sampled only inside the region of its trimming loops,
// and a face whose region cannot be had reliably gives only its boundary.
#pragma once

#include <memory>
#include <vector>

#include "kivo/base/gk_domain.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_point.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/kivo_curve.h"

// One coedge of a face's trimming loops.
struct KIVOTrimCoedge {
    KIVOCurve2DHandle pcurve;  // in the surface's parameters; may be null
    Gk_Domain pcurveDomain;    // the pcurve's parameters of the coedge
    KIVOCurve3DHandle curve;   // the edge's curve; may be null
    Gk_Domain curveDomain;     // the edge's parameters on it
    KIVOPoint3D start, end;    // the edge's vertices, for an edge without a curve
    const void* edge = nullptr;  // the edge, by identity (a seam is met twice)
    bool forward = true;         // whether the coedge runs along its edge
    int loop = 0;                // which loop of the face it belongs to
};

class KIVOSurfaceBound;

class KIVOGeometryBox {
public:
    // Extends `box`, which it keeps referring to.
    explicit KIVOGeometryBox(KIVOBox3D& box);
    ~KIVOGeometryBox();
    KIVOGeometryBox(const KIVOGeometryBox&) = delete;
    KIVOGeometryBox& operator=(const KIVOGeometryBox&) = delete;

    void addPoint(const KIVOPoint3D& p) { m_box.ExtendTo(p); }
    // A point that an element still to come will add, or a line or an arc
    // it will add (false, telling nothing, for other curves): told now, it
    // prunes every curve and face added from now on as if the box held it
    // already (less a margin above the rounding of their evaluations, so
    // that what touches it is still sampled), but the box takes it only
    // when it is added.
    void foresee(const KIVOPoint3D& p);
    bool foreseeCurve(const KIVOCurve3DHandle& curve, const Gk_Domain& domain);
    // A curve over `domain` (its principal range when the domain is empty);
    // an unbounded range adds nothing.
    void addCurve(const KIVOCurve3DHandle& curve, const Gk_Domain& domain);
    // A parameter curve over `domain` on the surface: the boundary that an
    // edge without a curve of its own has.
    void addCurveOnSurface(const Gk_Surface3Handle& surface, const KIVOCurve2DHandle& pcurve, const Gk_Domain& domain);
    // The interior of a face: the surface over the region that the
    // coedges' parameter curves bound, loop by loop in the loops' order;
    // where a coedge has no parameter curve, its edge curve is taken onto
    // the surface by inversion. The region is the loops' even-odd area,
    // whatever their sense, with loops that wind round a closed surface
    // closing bands and caps; only on a surface closed every way, where a
    // loop bounds regions on both its sides, does the loops' sense choose
    // (the face on their left, seen along the face's normal, which is the
    // surface's when `sameSense`). The boundary itself is the edges'
    // business (addCurve): surfaces ruled in one direction (planes, cones
    // and cylinders, extrusions) reach their extremes there and need no
    // call.
    void addFace(const Gk_Surface3Handle& surface, const std::vector<KIVOTrimCoedge>& coedges, bool sameSense = true);

    // Whether the surface may reach past the box as it stands (with what
    // is foreseen): false for a B-spline surface inside it by its control
    // points, so its faces need not be gathered for addFace.
    bool mayReach(const Gk_Surface3Handle& surface) const;

    const KIVOBox3D& box() const noexcept { return m_box; }

private:
    // The bounds (bit b for bound b: low x, y, z, then high) past which the
    // surface over the rectangle of its parameters may reach by more than a
    // rounding of the box's size (a billionth of its diagonal); every bound
    // for surfaces of kinds this cannot tell.
    unsigned reachedOver(const Gk_Surface3Handle& surface, const KIVOBox2D& rect);

    KIVOBox3D& m_box;
    KIVOBox3D m_ahead;  // what is foreseen
    // The pieces of the last surface asked of (kept alive, so that its
    // address names it).
    Gk_Surface3Handle m_boundOf;
    std::unique_ptr<KIVOSurfaceBound> m_bound;
    bool m_bounded = false;  // whether the pieces were had
    // The whole surface's parameters, asked once a bound: the level (in the
    // bound's own sense, its value past the box) it was seen not to pass,
    // NaN before; a rectangle asked after needs nothing at that level or
    // above.
    KIVOBox2D m_whole;
    double m_held[6] = {};
    bool m_wholeAsked[6] = {};
    // The boxes of the parameter curves on that surface asked for so far,
    // by curve and domain (each curve kept alive, so that its address
    // names it).
    struct CurveRect {
        KIVOCurve2DHandle curve;
        double low, high;
        KIVOBox2D rect;
    };
    std::vector<CurveRect> m_rects;
    // The box of the parameter curve over the domain (empty when unknown),
    // from m_rects or asked and kept there.
    KIVOBox2D rectOf(const KIVOCurve2DHandle& pcurve, const Gk_Domain& domain);
};
