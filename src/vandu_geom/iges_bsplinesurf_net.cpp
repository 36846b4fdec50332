#include "vandu_geom/iges_bsplinesurf_net.h"

#include <algorithm>
#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"
#include "vandu_dat_io/iges_def.h"

std::vector<char> refineKnotList(double* knots, int& knotCount, int degree, int elements) {
    std::vector<char> drop(static_cast<size_t>(std::max(elements, 0)), 0);
    if (knotCount < 2 || elements < 1) return drop;
    const int p = degree;
    auto together = [knots](int a, int b) { return std::fabs(knots[a] - knots[b]) < Gk_Def::FuzzKnot; };
    // The run that holds the upper end of the knot domain (knot n - p - 1),
    // in the list as given: the elements past that end never reach the
    // curve, so the surplus knots of this run take them, the last first,
    // whatever the run's length.
    int endFirst = -1, endLast = -1;
    const int domainEnd = knotCount - p - 1;
    if (domainEnd >= 0 && domainEnd < knotCount) {
        endFirst = endLast = domainEnd;
        while (endFirst > 0 && together(endFirst - 1, endFirst)) --endFirst;
        while (endLast + 1 < knotCount && together(endLast, endLast + 1)) ++endLast;
    }
    // Removals elsewhere come at non-decreasing places of the shrinking
    // lists, so the knots close up as they are read and the elements
    // afterwards by their marks.
    int dropped = 0;
    int front = 0;            // drops that lie below every element still kept but the last
    int last = elements - 1;  // the last element still kept
    int count = knotCount;    // the count the list would have now
    int kept = 1;
    int run = 1;
    for (int next = 1; next < knotCount; ++next) {
        const int i = kept - 1;
        if (!(std::fabs(knots[i] - knots[next]) < Gk_Def::FuzzKnot)) {
            knots[kept++] = knots[next];
            run = 1;
            continue;
        }
        ++run;
        const bool surplus = run > p + 1 || (run == p + 1 && i >= p && i != count - 2);
        const int left = elements - dropped;
        if (surplus && left > 1) {
            // At the start and in the interior a knot takes the element of
            // index i - p (at the start the first ones, which the curve never
            // reaches; in the interior one of the two that meet at a break
            // of full multiplicity).
            const int q = std::max(i - p, 0);
            if ((next >= endFirst && next <= endLast) || q >= left - 1) {
                // The last element still kept (malformed lists can point past it).
                drop[static_cast<size_t>(last)] = 1;
                do --last;
                while (last >= 0 && drop[static_cast<size_t>(last)]);
            } else {
                drop[static_cast<size_t>(q + front)] = 1;
                ++front;
            }
            ++dropped;
            --count;
            --run;
            continue;
        }
        knots[kept++] = knots[next];
    }
    knotCount = kept;
    return drop;
}

NetKnotDrops refineNetKnots(double* uKnots, int& uKnotCount, double* vKnots, int& vKnotCount, int& nU, int& nV,
                            int degU, int degV) {
    NetKnotDrops drops;
    if (nU < 1 || nV < 1) return drops;
    drops.rows = refineKnotList(uKnots, uKnotCount, degU, nU);
    drops.columns = refineKnotList(vKnots, vKnotCount, degV, nV);
    nU = static_cast<int>(std::count(drops.rows.begin(), drops.rows.end(), 0));
    nV = static_cast<int>(std::count(drops.columns.begin(), drops.columns.end(), 0));
    return drops;
}

template <class E>
bool insertFullFormKnot(KIVOPolygon<E>& elements, Gk_Partition& part, int b, int target, bool rangeTest) {
    if (elements.isEmpty() || b < 0 || b >= part.numBreaks()) return false;
    if (rangeTest && (part.begin() < 0 || part.end() < 0 || Gk_Func::notInRange(part.begin(), b, part.end())))
        return false;
    if (part.multiplicity(b) >= target) return false;
    const int p = part.degree();
    if (p < 1) return false;
    // Work on copies: a pass that cannot be made leaves everything as it was.
    KIVOPolygon<E> work = elements;
    Gk_Partition knots = part;
    int k = knots.lastKnot(b);
    const int m = knots.multiplicity(b);
    if (b == knots.begin() && m > 1 && k > p) k = p;
    if (b == knots.end() && m > 1) k = std::min(k, knots.n_knots() - p - 2);
    const double u = knots.value(b);
    std::vector<E> q(static_cast<size_t>(p));
    while (knots.multiplicity(b) < target) {
        if (k - p < 0 || k + p >= knots.n_knots()) return false;
        for (int j = 0; j < p; ++j) {
            const double lo = knots.knot(k + j - p + 1), hi = knots.knot(k + j + 1);
            if (!(hi != lo)) return false;
            const double alpha = (hi - u) / (hi - lo);
            const int first = k - p + j, second = first + 1;
            // A term of factor exactly 0 is left out, not read (at the
            // domain's end the last one reaches past the elements).
            E element = work[0] * 0.0;
            if (alpha != 0.0) {
                if (first >= work.size()) return false;
                element += work[first] * alpha;
            }
            if (1.0 - alpha != 0.0) {
                if (second >= work.size()) return false;
                element += work[second] * (1.0 - alpha);
            }
            q[static_cast<size_t>(j)] = element;
        }
        work.insert(k - p + 1, q[0]);
        for (int j = 1; j < p; ++j) work.replace(k - p + 1 + j, q[static_cast<size_t>(j)]);
        knots.setMultiplicity(b, knots.multiplicity(b) + 1);
        ++k;
    }
    elements = work;
    part = knots;
    return true;
}

template bool insertFullFormKnot<KIVOPolygonWeight3D>(KIVOPolygonNetWeight3D&, Gk_Partition&, int, int, bool);
template bool insertFullFormKnot<KIVOWeightPoint3D>(KIVOPolygonWeight3D&, Gk_Partition&, int, int, bool);

void findBSurfPeriodicity(const Gk_Partition& uPartition, const Gk_Partition& vPartition,
                          const KIVOPolynetWeightPoint3D& net, bool& closedU, bool& closedV) {
    closedU = true;
    closedV = true;
    const double tol = std::min(IGES_Def::geomtolerance, Gk_Def::FuzzPos);
    const int nR = net.size();
    const int nC = nR > 0 ? net[0].size() : 0;
    // Entry (i, j), when the net has it.
    const auto at = [&](int i, int j) -> const KIVOWeightPoint3D* {
        if (i < 0 || i >= nR || j < 0 || j >= net[i].size()) return nullptr;
        return &net[i][j];
    };
    const auto same = [&](int i0, int j0, int i1, int j1) {
        const KIVOWeightPoint3D* a = at(i0, j0);
        const KIVOWeightPoint3D* b = at(i1, j1);
        return a && b && a->IsWithinTolerance(*b, tol);
    };
    // The ends of a line of n elements coincide, or (degree d above 1, no
    // fewer elements than d) its wrapped layout does.
    const auto closes = [&](int n, int d, auto&& sameAt) {
        if (n < d) return false;
        return sameAt(0, n - 1) || (d > 1 && sameAt(0, n - d) && sameAt(d - 1, n - 1));
    };

    const int q = vPartition.degree();
    if (nC <= 2) closedV = false;
    for (int i = 0; closedV && i < nR; ++i)
        closedV = closes(nC, q, [&](int a, int b) { return same(i, a, i, b); });

    const int p = uPartition.degree();
    if (nR <= 2) closedU = false;
    for (int j = 0; closedU && j < nC; ++j)
        closedU = closes(nR, p, [&](int a, int b) { return same(a, j, b, j); });
}

bool isBSurfDegenerate(const KIVOBSplineNetDef3D& net) {
    const KIVOPolygonNetWeight3D& poles = net.controlNet();
    const int nU = net.uSize();
    const int nV = net.vSize();
    if (nU < 1 || nV < 1) return true;
    for (int i = 0; i < nU; ++i)
        if (poles[i].size() != nV) return true;

    if (net.isUPeriodic() || net.uDegree() == 1) {
        bool all = true;
        for (int j = 0; all && j < nV; ++j) {
            KIVOPolygonWeight3D column;
            column.reserve(nU);
            for (int i = 0; i < nU; ++i) column.append(poles[i][j]);
            all = Gk_PolygonUtil::isCollapsed(column, Gk_Def::FuzzPos);
        }
        if (all) return true;
    }
    if (net.isVPeriodic() || net.vDegree() == 1) {
        bool all = true;
        for (int i = 0; all && i < nU; ++i) all = Gk_PolygonUtil::isCollapsed(poles[i], Gk_Def::FuzzPos);
        if (all) return true;
    }
    if (net.uDegree() == 1 && nU == 2 && nV == 2) {
        const KIVOPoint3D p00 = poles[0][0].GetCoords(), p10 = poles[1][0].GetCoords();
        const KIVOPoint3D p11 = poles[1][1].GetCoords(), p01 = poles[0][1].GetCoords();
        return (p10 - p00).dot(p11 - p10) == 0.0 && (p01 - p11).dot(p00 - p01) == 0.0 &&
               (p10 - p00).Length() * (p11 - p10).Length() <= Gk_Def::FuzzReal &&
               (p01 - p11).Length() * (p00 - p01).Length() <= Gk_Def::FuzzReal;
    }
    return false;
}

KIVOBSplineNetPoint3D IGES_BSplineNet::vSubset(const Gk_Domain& vDomain) const {
    KIVOPolygonNetWeight3D rows;
    rows.reserve(uSize());
    Gk_Partition vPart(vDegree(), Gk_Def::FuzzKnot);
    for (int i = 0; i < uSize(); ++i) {
        const IGES_BSplSplitUtilWeightPoint3D util(KIVOBSpline3D(vKnots(), controlNet()[i], isVPeriodic()));
        const KIVOBSpline3D row = util.subset(vDomain);
        rows.append(row.controlPoints());
        vPart = row.knots();
    }
    return KIVOBSplineNetPoint3D(KIVOBSplineDefPolygon3D(uKnots(), rows, isUPeriodic()), false, vPart);
}
