// The builder of rational B-spline curves 126: surplus knots thinned out,
// weights made usable, unclamped open curves clamped, the closed flag
// checked against the geometry while a file is read, and the curve cut to
// its knot domain when its knots were not clamped.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_bsplinesurf_net.h"
#include "vandu_geom/iges_converted_geometry.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_splineutil.h"
#include "vandu_engine/iges_system.h"

namespace {

// The break holding knot k has multiplicity p or more.
bool clampedAt(const Gk_Partition& part, int k, int p) {
    const int b = part.breakIndex(k);
    return b >= 0 && part.multiplicity(b) >= p;
}

// Whether the polygon closes: its ends within tol, or (degree above 1) its
// first p points wrapping onto its last p, compared at the run's ends.
bool closes(const KIVOPolygonWeight3D& poly, int p, double tol) {
    const int m = poly.size();
    if (m <= 2) return false;
    if (poly[0].IsWithinTolerance(poly[m - 1], tol)) return true;
    // The wrap pairs exist only with at least p points.
    if (p > 1 && m >= p)
        return poly[0].IsWithinTolerance(poly[m - p], tol) && poly[p - 1].IsWithinTolerance(poly[m - 1], tol);
    return false;
}

}  // namespace

bool IGES_CurveTag::addKnot(KIVOPolygonWeight3D& polygon, Gk_Partition& partition, int breakIndex, int target) {
    // The surfaces' insertion of rows, on single points, without the range
    // test of the break.
    return insertFullFormKnot(polygon, partition, breakIndex, target, false);
}

KIVOBSplineDef3D IGES_CurveTag::getBSpline() {
    if (igesTypeId() != 6) return KIVOBSplineDef3D();
    const iges_bsplinecrv_126* entity = dynamic_cast<const iges_bsplinecrv_126*>(igesCurve.get());
    if (!entity || !entity->checkValidity()) return KIVOBSplineDef3D();

    const int p = entity->getDegree();
    int n = entity->getIndex();
    // The counts must agree with the lists; a curve made in memory is not
    // checked by the reader.
    if (p < 1 || n < p + 1 || entity->getNoCtrlPts() != n || entity->getNoWeights() != n ||
        entity->getNoKnots() != n + p + 1)
        return KIVOBSplineDef3D();
    int count = n + p + 1;
    const std::unique_ptr<double[]> knots(entity->getKnots());
    const std::unique_ptr<double[]> weights(entity->getWeights());
    if (!knots || !weights) return KIVOBSplineDef3D();
    if (std::all_of(knots.get(), knots.get() + count, [&](double k) { return k == knots[0]; }))
        return KIVOBSplineDef3D();

    // The surplus knots go; the polygon is read from the entity's points
    // without those that go with them (the points are not copied to be
    // compacted).
    const std::vector<char> dropped = refineKnotList(knots.get(), count, p, n);
    Gk_Partition first(p, knots.get(), count, false, Gk_Def::FuzzKnot);

    KIVOPolygonWeight3D polygon;
    polygon.reserve(n);
    for (int i = 0; i < n; ++i) {
        if (dropped[static_cast<size_t>(i)]) continue;
        double w = entity->isRational() != 0 ? 1.0 : weights[i];
        if (!(w >= Gk_Def::FuzzReal)) w = 1.0;
        const iges_genpoint3 q = *entity->GetControlPointAt(i);
        polygon.append(KIVOWeightPoint3D(KIVOPoint3D(q.x(), q.y(), q.z()), w, true));
    }

    const bool clamped = clampedAt(first, p, p) && clampedAt(first, first.n_knots() - p - 1, p);
    if (entity->isClosed() == 0 && !clamped) {
        addKnot(polygon, first, first.breakIndex(p), p);
        addKnot(polygon, first, first.breakIndex(first.n_knots() - p - 1), p);
    }
    const KIVODynamicArray<double> list = first.knotList(false);
    const Gk_Partition final(p, list.Data(), list.Count(), true, Gk_Def::FuzzKnot);

    bool closed = entity->isClosed() != 0;
    // A curve read from the file is judged by its geometry; one made in
    // memory keeps its flags.
    if (IGES_Def::current_status == 0 && entity->DE_line() > 0) {
        const bool geometric = closes(polygon, p, std::min(IGES_Def::geomtolerance, Gk_Def::FuzzPos));
        if (geometric != (entity->isClosed() == 1))
            IGES_System::Instance.getSink() << "Incorrect closed flag for bspline in input file. DE: "
                                            << entity->DE_line() << KIVOStreamFormatter::endl;
        closed = geometric;
    }
    if (p == 2 && polygon.size() <= 3) closed = false;

    KIVOBSpline3D spline(final, polygon, closed);
    if (!clamped) {
        // Cut to the knot domain, which clamps both ends. Only the abort
        // ends the build; any other failure keeps the uncut spline.
        try {
            const IGES_BSplSplitUtilWeightPoint3D util(spline);
            const KIVOBSpline3D cut = util.subset(final.domain());
            if (!cut.isEmpty()) spline = KIVOBSpline3D(cut.knots(), cut.controlPoints(), closed);
        } catch (const KIVOAbortException&) {
            throw KIVOAbortException();
        } catch (...) {
        }
    }
    // The spline passed the definition's checks when it was made: it is
    // handed over, not copied.
    const Gk_Domain knotDomain = spline.knots().domain();
    KIVOBSplineDef3D def(std::move(spline));
    if (def.isEmpty()) return def;

    const Gk_Domain range(entity->getStartParam(), entity->getEndParam(), Gk_Def::FuzzKnot);
    domain = range.isContained(knotDomain) ? knotDomain : range;
    if (domain.high() <= domain.low() + Gk_Def::FuzzReal) domain = def.domain();

    KIVOMorph3D m;
    if (entityMorph(m)) def.Transform(m, false);
    IGES_ConvertedGeometry::note(iges_entityHandle(igesCurve.get()));
    return def;
}
