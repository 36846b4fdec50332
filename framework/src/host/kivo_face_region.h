// The region of a face in its surface's parameters, as the geometry box
// samples it: the area its trimming loops bound, given as closed polylines.
//
// On a plane of parameters the loops' even-odd area is the region whatever
// their order and sense. A surface closed in a direction (periodic) allows
// more: a loop may wind round it (a circle bounding a band or a cap: its
// polyline ends one period from where it starts), and on a surface closed
// every way (a sphere, a torus) a loop bounds two regions, one on either
// side. Loops that wind are closed along a side of the parameters (a pole
// where there is one) and the outline is wrapped into one period, so that
// bands and caps are had by even-odd too; where both sides are regions, the
// one on the left of the loops (seen along the face's normal) is taken, as
// the loops of a face run, when the loops agree on it.
#pragma once

#include <array>
#include <vector>

#include "kivo/base/gk_domain.h"
#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_point.h"

// What of a surface's parameters the region needs.
struct KIVOFaceParameters {
    Gk_Domain u, v;  // principal ranges
    // Whether a side collapses to a point (a pole): low u, high u, low v,
    // high v.
    bool pole[4] = {false, false, false, false};
    double uPeriod() const { return u.isPeriodic() ? u.length() : 0.0; }
    double vPeriod() const { return v.isPeriodic() ? v.length() : 0.0; }
};

class KIVOFaceRegion {
public:
    // The region of the loops, each the chained outline of one loop in the
    // loop's order; `sameSense` whether the face's normal is the surface's.
    // False when the loops give no region: loops that wind round both
    // directions.
    bool build(const std::vector<std::vector<KIVOPoint2D>>& loops, const KIVOFaceParameters& surface, bool sameSense);

    bool empty() const { return m_segments.empty() || m_box.isEmpty(); }

    // The region is scanned along lines of one parameter (`along`) at
    // values of the other (`row`): u along rows of constant v, unless loops
    // wind round u, which are then scanned along v. The box and crossings
    // are in these (along, row) coordinates; uv() gives the parameters.
    const KIVOBox2D& box() const { return m_box; }
    KIVOPoint2D uv(double along, double row) const { return m_swapped ? KIVOPoint2D(row, along) : KIVOPoint2D(along, row); }
    // Where the line at `row` enters and leaves the region, sorted; empty
    // when the outline is not closed there.
    void crossings(double row, std::vector<double>& along) const;

    // Whether contains(uv) is false for want of any crossing before it or
    // after it: uv off the region's box across the rows, or along them by
    // more than the rounding of a crossing.
    bool beside(const KIVOPoint2D& uv) const;
    bool contains(const KIVOPoint2D& uv) const;

private:
    using Segment = std::array<KIVOPoint2D, 2>;

    KIVOPoint2D frame(const KIVOPoint2D& uv) const { return m_swapped ? KIVOPoint2D(uv.y(), uv.x()) : uv; }
    // A point's row moved by whole periods into the wrapped window.
    KIVOPoint2D wrapped(const KIVOPoint2D& p) const;
    void addSegment(const KIVOPoint2D& a, const KIVOPoint2D& b);
    // Every segment cut at the window's rows and moved into it.
    void wrapRows();
    // Inside the loops' even-odd area, telling nothing where the line is
    // not closed: 1 inside, 0 outside, -1 unknown.
    int evenOdd(const KIVOPoint2D& p) const;
    template <class Take>
    void forCrossings(double row, Take take) const;

    std::vector<Segment> m_segments;  // in (along, row)
    KIVOBox2D m_box;                  // of the region, in (along, row)
    bool m_swapped = false;           // along v
    double m_rowStart = 0.0, m_rowPeriod = 0.0;  // the wrapped window, when the period is set
    bool m_complement = false;                   // the region is the window less the even-odd area
    double m_alongLow = 0.0, m_alongHigh = 0.0;  // the window along the rows, for the complement
};
