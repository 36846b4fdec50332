// How far a B-spline surface reaches over a rectangle of its parameters,
// as the geometry box asks it before it samples a face or an edge that has
// no curve of its own: the surface's Bézier pieces, cut to the rectangle,
// hold the surface within the box of their control points (their weights
// positive), and halving a piece tightens that box about the square of the
// halving. A piece that stays within a bound, or within the slack above it,
// needs no samples for that bound.
#pragma once

#include <vector>

#include "kivo/base/gk_linmap.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/kivo_bspline_net.h"

class KIVOSurfaceBound {
public:
    // The surface's pieces; false (and nothing known) for surfaces that are
    // not B-spline surfaces with clamped, non-periodic knots and positive
    // weights.
    bool load(const Gk_BaseSurface3& surface);

    // Whether the surface over `rect` (in the surface's parameters, as it
    // evaluates them) may reach above `limit` in coordinate `axis` (0 x, 1 y,
    // 2 z), or below it when `low`. True also when the halvings allowed run
    // out before the answer is sure.
    bool mayPass(const KIVOBox2D& rect, int axis, bool low, double limit) const;

private:
    struct Piece {
        double u0, u1, v0, v1;  // its parameters, the definition's
        size_t at;              // its (p+1) x (q+1) points in m_points
        double low[3], high[3];  // the box of its points
    };

    // Whether the net at level `depth` of the work room may pass the limit,
    // its halves looked at in the levels below.
    // `su`, `sv`: its sides as shares of its piece's.
    bool passes(int depth, double su, double sv, int axis, bool low, double limit, int& budget) const;
    // The pieces of a B-spline definition, moved by `place`, its parameters
    // the surface's by `map`; checked against the surface's own points.
    bool take(const KIVOBSplineNetDef3D& def, const KIVOMorph3D& place, const Gk_BiLinMap& map,
              const Gk_BaseSurface3& surface);

    std::vector<Piece> m_pieces;
    std::vector<double> m_points;        // homogeneous: x w, y w, z w, w
    mutable std::vector<double> m_work;  // a net a level, and the halves kept aside
    int m_p = 0, m_q = 0;                // degrees in u and v
    Gk_BiLinMap m_toDefinition;
};
