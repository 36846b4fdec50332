// The spreading of coincident control points.
#include <cmath>

#include "vandu_geom/iges_splineutil.h"

namespace {

// Within T of each other: every coordinate and the distance.
bool within(const KIVOPoint3D& a, const KIVOPoint3D& b, double T) {
    const KIVOPoint3D d = a - b;
    return std::fabs(d.x()) <= T && std::fabs(d.y()) <= T && std::fabs(d.z()) <= T && d.LengthSquared() <= T * T;
}

// Moves the points of the run first..last (consecutive) by m x tol along
// `towards`, m counting the places from the run's front or from its back.
void spread(KIVOPolygonWeight3D& poles, int first, int last, bool fromFront, const KIVOPoint3D& towards, double tol) {
    for (int m = 1; m <= last - first; ++m) {
        const int idx = fromFront ? first + m : last - m;
        const KIVOWeightPoint3D w = poles[idx];
        poles[idx] = KIVOWeightPoint3D(w.GetCoords() + towards * (m * tol), w.GetWeight(), true);
    }
}

}  // namespace

KIVOBSplineDef3D Gk_SplineUtil::correctCrvCoincidentVertices(const KIVOBSplineDef3D& crv, double tol) {
    KIVOPolygonWeight3D poles = crv.controlPoints();
    const int n = poles.size();
    if (n < 2) return crv.Copy();
    bool changed = false;
    int i = 0;
    while (i < n - 1) {
        const KIVOPoint3D A = poles[i].GetCoords();
        if (!within(A, poles[i + 1].GetCoords(), tol)) {
            ++i;
            continue;
        }
        // The run grows while each next point lies within tol times the
        // run's size of its first point.
        int k = i + 2;
        while (k < n && within(poles[k].GetCoords(), A, tol * (k - i))) ++k;
        if (k < n) {
            // A run before the last point spreads towards the point after it.
            spread(poles, i, k - 1, true, (poles[k].GetCoords() - A).Normalize(), tol);
            changed = true;
            i = k;
            continue;
        }
        // A run at the end grows backwards and spreads towards the point
        // before it; the last point stays.
        int j = i - 1;
        while (j >= 0 && within(poles[j].GetCoords(), A, tol * (n - 1 - j))) --j;
        if (j < 0) return crv.Copy();
        spread(poles, j + 1, n - 1, false, (poles[j].GetCoords() - A).Normalize(), tol);
        changed = true;
        break;
    }
    if (!changed) return crv.Copy();
    return KIVOBSplineDef3D(crv.knots(), poles, crv.isPeriodic());
}
