// The reader of rational B-spline surfaces 128: the entity's knots, weights
// and points as a kernel net, surplus knots removed, open unclamped ends
// clamped, the closure judged from the net while a file is read, unclamped
// directions cut to their knot domains, the entity's transform applied.
#include <utility>
#include <vector>

#include "kivo/base/gk_def.h"
#include "vandu_dat_ent/iges_bsplinesurf_128.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_bsplinesurf_net.h"
#include "vandu_geom/iges_converted_geometry.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_engine/iges_system.h"

namespace {

// The break holding knot p and the one holding knot n - p - 1 each have
// multiplicity p or more (p, not p + 1, is enough).
bool isClamped(const Gk_Partition& part) {
    const int p = part.degree();
    const int n = part.n_knots();
    return part.multiplicity(part.breakIndex(p)) >= p && part.multiplicity(part.breakIndex(n - p - 1)) >= p;
}

// The kernel form of a full-form partition.
Gk_Partition kernelPartition(const Gk_Partition& full) {
    const KIVODynamicArray<double> knots = full.knotList(false);
    return Gk_Partition(full.degree(), knots.Data(), knots.Count(), true, Gk_Def::FuzzKnot);
}

// A net's rows (u) cut to d by the net restriction, the v data kept.
KIVOBSplineNetDef3D uSubset(const KIVOBSplineNetDef3D& net, const Gk_Domain& d) {
    const IGES_BSplSplitUtilPolygonWeight3D util{KIVOBSplinePolygon3D(net)};
    return KIVOBSplineNetPoint3D(util.subset(d), net.isVPeriodic(), net.vKnots());
}

}  // namespace

KIVOBSplineNetDef3D IGES_SurfaceTag::getSplineSurface() {
    const iges_bsplinesurf_128* surface = dynamic_cast<const iges_bsplinesurf_128*>(igesEntity.get());
    if (igesTypeId() != 12 || !surface) return KIVOBSplineNetDef3D();
    int nU = surface->nU, nV = surface->nV, degU = surface->M1, degV = surface->M2;
    int uCount = surface->knotsU.Count(), vCount = surface->knotsV.Count();
    // Counts that disagree with the knot lists leave nothing to build on.
    const auto consistent = [&] {
        return degU >= 1 && degV >= 1 && nU >= 1 && nV >= 1 && uCount == nU + degU + 1 && vCount == nV + degV + 1 &&
               surface->weights.Count() >= nU * nV && surface->controlPoints.Count() >= nU * nV;
    };
    if (!consistent()) return KIVOBSplineNetDef3D();
    std::vector<double> uKnots(surface->knotsU.begin(), surface->knotsU.end());
    std::vector<double> vKnots(surface->knotsV.begin(), surface->knotsV.end());
    // The net is read from the entity's points and weights, without the rows
    // and columns of removed knots: they are not copied to be compacted.
    const int rows = nU, columns = nV;
    const NetKnotDrops drops = refineNetKnots(uKnots.data(), uCount, vKnots.data(), vCount, nU, nV, degU, degV);
    // A knot list that is one run of coincident knots leaves no surface.
    if (!consistent()) return KIVOBSplineNetDef3D();

    KIVOPolygonNetWeight3D net;
    net.reserve(nU);
    for (int i = 0; i < rows; ++i) {
        if (drops.rows[static_cast<size_t>(i)]) continue;
        KIVOPolygonWeight3D row;
        row.reserve(nV);
        for (int j = 0; j < columns; ++j) {
            if (drops.columns[static_cast<size_t>(j)]) continue;
            const int k = i * columns + j;
            const iges_genpoint3 p = surface->controlPoints[k];
            const double w = surface->PROP3 != 0 ? 1.0 : surface->weights[k];
            row.append(KIVOWeightPoint3D(KIVOPoint3D(p.x(), p.y(), p.z()), w, true));
        }
        net.append(std::move(row));
    }
    Gk_Partition uPart(degU, uKnots.data(), uCount, false, Gk_Def::FuzzKnot);
    Gk_Partition vPart(degV, vKnots.data(), vCount, false, Gk_Def::FuzzKnot);
    const bool clampedU = isClamped(uPart);
    const bool clampedV = isClamped(vPart);
    if (!clampedU && surface->PROP1 == 0) {
        addKnot(net, uPart, uPart.breakIndex(degU), degU);
        addKnot(net, uPart, uPart.breakIndex(uPart.n_knots() - degU - 1), degU);
    }
    if (!clampedV && surface->PROP2 == 0) {
        ClampV(net, vPart, vPart.breakIndex(degV), degV);
        ClampV(net, vPart, vPart.breakIndex(vPart.n_knots() - degV - 1), degV);
    }
    uPart = kernelPartition(uPart);
    vPart = kernelPartition(vPart);

    bool closedU = true, closedV = true;
    if (IGES_Def::current_status == 0) {
        findBSurfPeriodicity(uPart, vPart, net, closedU, closedV);
        if (closedU != (surface->PROP1 == 1) || closedV != (surface->PROP2 == 1)) {
            IGES_System::Instance.getSink() << "Incorrect closed flag for bspline in input file. DE: "
                                            << surface->DE_line() << KIVOStreamFormatter::endl;
        }
    } else {
        closedU = surface->PROP1 != 0;
        closedV = surface->PROP2 != 0;
    }
    KIVOBSplineNetDef3D def = KIVOBSplineNetPoint3D(uPart, vPart, net, closedU, closedV, KIVOBSplineNetDef3D::Detect,
                                                    KIVOBSplineNetDef3D::Detect);
    // Directions whose knots were not clamped are cut to their knot
    // domains (a periodic layout is opened first); the result is open there.
    if (!clampedU && !def.isEmpty()) def = uSubset(def, uPart.domain());
    if (!clampedV && !def.isEmpty()) def = IGES_BSplineNet(def).vSubset(vPart.domain());

    span.extend(def.span());
    KIVOMorph3D m;
    if (entityMorph(m)) def.Transform(m, false);
    if (!def.isEmpty()) IGES_ConvertedGeometry::note(iges_entityHandle(igesEntity.get()));
    return def;
}
