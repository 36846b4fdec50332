// What the B-spline surface reader does to a control net before it becomes
// a kernel surface: the surplus coincident knots removed with their rows or
// columns, knots raised by Boehm insertion (the elements a row of a net or
// a point of a row), and the closure and degeneracy tests of a net.
//
// Knots here are the full IGES lists: N + p + 1 knots for N elements of
// degree p, the domain from knot p to knot n - p - 1.
#pragma once

#include <vector>

#include "kivo/kernel/gk_partition.h"
#include "kivo/kernel/kivo_bspline_net.h"
#include "kivo/kernel/kivo_polygon.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_geom/iges_splineutil.h"

// Removes the surplus knots of one list in place (the later knots of a run:
// a run keeps at most p + 1 knots when it starts at the first knot or
// reaches the last one, p elsewhere) and answers, for each of the
// `elements` control elements, whether it goes with a removed knot. A knot
// goes with the element of index (its index - p - 1), except in the run that
// holds the upper end of the knot domain, where each goes with the last
// element still kept: the elements past the domain's end, which the curve
// or surface never reaches, however long the run. At least one element is
// kept.
std::vector<char> refineKnotList(double* knots, int& knotCount, int degree, int elements);

// The rows (u) and columns (v) of a net that go with removed knots.
struct NetKnotDrops {
    std::vector<char> rows;
    std::vector<char> columns;
};

// The refinement of both knot lists of a net of nU rows and nV columns (u
// first), in place; the counts drop, and the rows and columns that go are
// answered. Nothing is refined for a net without rows or columns.
NetKnotDrops refineNetKnots(double* uKnots, int& uKnotCount, double* vKnots, int& vKnotCount, int& nU, int& nV,
                            int degU, int degV);

// Raises break `b` of the full-form partition `part` (degree p) to
// multiplicity `target` by Boehm insertion on `elements`, one element and
// one knot per pass; the break's multiplicity grows in the partition. False,
// nothing changed, for a break outside the partition's domain breaks (when
// `rangeTest`), for one already at the target, and where the insertion
// would read outside the elements.
template <class E>
bool insertFullFormKnot(KIVOPolygon<E>& elements, Gk_Partition& part, int b, int target, bool rangeTest);

// Closure of a net from its points (the smaller of the read's geometric
// tolerance and FuzzPos): a direction closes when every row (column) has
// coinciding ends, or, for a degree q above 1, its wrapped layout (points
// 0 and n - q, and q - 1 and n - 1, coincide). Two rows (two points a row)
// never close; nor does a direction with fewer elements than its degree.
void findBSurfPeriodicity(const Gk_Partition& uPartition, const Gk_Partition& vPartition,
                          const KIVOPolynetWeightPoint3D& net, bool& closedU, bool& closedV);

// A net without area: every u polyline collapsed (u periodic or of degree
// 1), every row collapsed (v periodic or of degree 1), or the 2 x 2
// bilinear net of right angles and edges of no length. A net without rows
// or points, or with rows of unequal length, is degenerate too.
bool isBSurfDegenerate(const KIVOBSplineNetDef3D& net);

// A B-spline net that can be cut down in v while it keeps its whole u
// direction.
class IGES_BSplineNet : public KIVOBSplineNetPoint3D {
public:
    using KIVOBSplineNetPoint3D::KIVOBSplineNetPoint3D;

    // A new net, this one unchanged: every row, as a curve along v over the
    // v knots with the v periodic flag, restricted to `vDomain` by the
    // curve restriction; the u knots, u periodic flag and rows kept, the v
    // knots those of the last row, never periodic in v. A net without rows
    // gives one without rows and an empty v partition of the v degree.
    KIVOBSplineNetPoint3D vSubset(const Gk_Domain& vDomain) const;
};
