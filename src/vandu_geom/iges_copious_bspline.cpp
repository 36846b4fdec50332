// Copious data of the linear-path forms as a degree 1 B-spline curve 126
// through its distinct points.
#include <cmath>

#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_copsdata_106.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_engine/iges_system.h"

namespace {

// The points of the path: the planar forms at their depth, the 3D forms as
// they are. Stops at the first point the entity does not hold.
iges_point3_array pathPoints(iges_curve* curve, bool& planar, bool& supported) {
    iges_point3_array points;
    supported = true;
    planar = false;
    switch (curve->form()) {
    case 1: case 11: case 63:
        if (auto* path = dynamic_cast<iges_copsdata_106_planar*>(curve)) {
            planar = true;
            for (int i = 0; i < path->held(); ++i) {
                const iges_genpoint2Handle p = path->getPoint(i);
                // A null point ends the path but leaves `supported` true, so the points before it
                // still make the curve; fewer than two distinct ones give a null curve without a
                // message.
                if (!p) break;
                points.Add(p->x(), p->y(), path->ZT);
            }
            return points;
        }
        // A listed form whose object fails the cast ends up reported as unsupported, like an
        // unlisted form.
        break;
    case 2: case 12: case 13:
        if (auto* path = dynamic_cast<iges_copsdata_106_form12*>(curve)) {
            for (int i = 0; i < path->N; ++i) {
                const iges_genpoint3Handle p = path->getPoint(i);
                if (!p) break;
                points.Add(*p);
            }
            return points;
        }
        break;
    default:
        break;
    }
    supported = false;
    return points;
}

double apart(const iges_genpoint3& a, const iges_genpoint3& b, bool planar) {
    const double dx = a.x() - b.x(), dy = a.y() - b.y(), dz = planar ? 0.0 : a.z() - b.z();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

iges_curveHandle IGES_GeomUtil::make_bscurve_from_copious(iges_curve* copious) {
    if (!copious) return iges_curveHandle();
    bool planar = false, supported = false;
    const iges_point3_array path = pathPoints(copious, planar, supported);
    if (!supported) {
        IGES_System::Instance.getSink() << "Unsupported Form, #106:DE " << copious->DE_line() << ", Form: "
                                        << copious->form() << KIVOStreamFormatter::endl;
        return iges_curveHandle();
    }
    // For three points such as (0,0), (5,0), (0,0) the last is dropped, which leaves one open
    // segment instead of a closed curve that retraces itself.
    int n = path.Count();
    // A path that only goes out and back is its first two points.
    if (n == 3 && apart(path[0], path[2], planar) < Gk_Def::FuzzPos) n = 2;
    iges_point3_array kept(n);
    // Each point is measured against the last one kept, not its neighbour in the path, so a run of
    // tiny steps is thinned and does not collapse to one point.
    for (int i = 0; i < n; ++i)
        if (kept.IsEmpty() || !(apart(kept[kept.Count() - 1], path[i], planar) < Gk_Def::FuzzPos)) kept.Add(path[i]);
    const int m = kept.Count();
    if (m < 2) return iges_curveHandle();

    // Degree 1 through m points takes m + 2 knots, with both end knots doubled to clamp the curve:
    // four points give 0, 0, 1, 2, 3, 3, so parameter i falls on point i whatever the spacing.
    KIVODynamicArray<double> knots(m + 2), weights(m);
    knots.Add(0.0);
    for (int i = 0; i < m; ++i) knots.Add(static_cast<double>(i));
    knots.Add(static_cast<double>(m - 1));
    for (int i = 0; i < m; ++i) weights.Add(1.0);
    // Neighbours in `kept` have already failed this same test, so a single segment is never
    // flagged closed.
    const int closed = apart(kept[0], kept[m - 1], planar) < Gk_Def::FuzzPos ? 1 : 0;
    iges_bsplinecrv_126Handle spline(new iges_bsplinecrv_126(m, 1, 0, closed, 0, closed, knots, weights, kept,
                                                             iges_genpoint3(0, 0, 0), iges_xform_124Handle()));
    spline->setStartPoint(0.0);
    spline->setEndPoint(static_cast<double>(m - 1));
    transferEntityInfo(iges_entityHandle(copious), iges_entityHandle(spline.get()));
    return iges_curveHandle(spline.get());
}
