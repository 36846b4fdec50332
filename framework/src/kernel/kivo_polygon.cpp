/*
 * Tells whether every point lies within a tolerance of the first one; an empty set counts as
 * collapsed, and a NaN distance does not.
 */
#include "kivo/kernel/kivo_polygon.h"

bool Gk_PolygonUtil::isCollapsed(const KIVOPolygonWeight3D& poly, double tol) {
    if (poly.isEmpty()) return true;
    KIVOPoint3D first = poly[0].GetCoords();
    for (int i = 1; i < poly.size(); ++i)
        if (!(poly[i].GetCoords().Distance(first) <= tol)) return false;
    return true;
}

bool Gk_PolygonUtil::isCollapsed(const KIVODynamicArray<KIVOPoint3D>& points, double tol) {
    for (int i = 1; i < points.Count(); ++i)
        if (!(points[i].Distance(points[0]) <= tol)) return false;
    return true;
}
