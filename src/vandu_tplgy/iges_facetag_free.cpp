// The faces without trimming curves of their own: the natural boundary of a
// surface's parameter rectangle, and the loop of a plane 108.
//
// The file's rectangle and the kernel's need not agree side by side: a
// cylinder's or a cone's map crosses the two parameters. Each side of the
// file's rectangle is therefore carried into the kernel's parameters, and
// both its pole test and its boundary curve come from the kernel side it
// lands on.
#include <cmath>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/gk_func.h"
#include "kivo/kernel/gk_bounded.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_ent/iges_plane_108.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"

namespace {

constexpr const char* kSource = "vandu_tplgy.m/src/iges_facetag";
constexpr int kBoundaryMismatchLine = 542;

// One side of the file's rectangle that no pole collapses: its corners in
// the file's parameters, the kernel side it runs along (0 to 3 in the order
// of Gk_IsoParametricRect), that side's place among the kernel's kept arcs,
// and whether it runs against the kernel side.
struct Side {
    KIVOPoint2D from, to;
    int arc = 0;
    bool reversed = false;
};

struct Sides {
    std::vector<Side> kept;
    Gk_Span kernelSpan;
};

// Kernel side j: its corners, its fixed coordinate and that coordinate's
// value.
struct KernelSide {
    KIVOPoint2D from, to;
    int fixed = 0;
    double value = 0.0;
};

KernelSide kernelSide(const Gk_Span& span, int j) {
    const double us = span.uDomain().start(), ue = span.uDomain().end();
    const double vs = span.vDomain().start(), ve = span.vDomain().end();
    const KIVOPoint2D k[4] = {KIVOPoint2D(us, vs), KIVOPoint2D(ue, vs), KIVOPoint2D(ue, ve), KIVOPoint2D(us, ve)};
    const double values[4] = {vs, ue, ve, us};
    return KernelSide{k[j], k[(j + 1) % 4], j % 2 == 0 ? 1 : 0, values[j]};
}

// A pole on the side, directly or one period away.
bool collapses(const IGES_SurfaceTag& tag, const KIVODynamicArray<Gk_Pole>& poles, const KernelSide& side) {
    const Gk_Domain range = side.fixed == 0 ? tag.uPrincipalRange() : tag.vPrincipalRange();
    for (const Gk_Pole& pole : poles) {
        if (pole.d != side.fixed) continue;
        const double p = pole.p[side.fixed];
        if (Gk_Func::equal(p, side.value, Gk_Def::FuzzReal) ||
            Gk_Func::equal(range.principalParam(p), range.principalParam(side.value), Gk_Def::FuzzReal))
            return true;
    }
    return false;
}

double distance(const KIVOPoint2D& a, const KIVOPoint2D& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

Sides naturalSides(const IGES_SurfaceTag* tag, const iges_surface& surface) {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    surface.getBounds(&u0, &u1, &v0, &v1);
    const KIVOPoint2D corner[4] = {KIVOPoint2D(u0, v0), KIVOPoint2D(u1, v0), KIVOPoint2D(u1, v1), KIVOPoint2D(u0, v1)};
    const Gk_BiLinMap map = tag ? tag->getParamMap() : Gk_BiLinMap();
    Sides out;
    out.kernelSpan = Gk_Span(Gk_Domain(u0, u1, Gk_Def::FuzzKnot), Gk_Domain(v0, v1, Gk_Def::FuzzKnot));
    out.kernelSpan.apply(map);
    const KIVODynamicArray<Gk_Pole> poles = tag ? tag->getPoles() : KIVODynamicArray<Gk_Pole>();
    KernelSide kernel[4];
    bool kept[4];
    int arcOf[4];
    for (int j = 0, arcs = 0; j < 4; ++j) {
        kernel[j] = kernelSide(out.kernelSpan, j);
        kept[j] = !tag || !collapses(*tag, poles, kernel[j]);
        arcOf[j] = kept[j] ? arcs++ : -1;
    }
    for (int k = 0; k < 4; ++k) {
        const KIVOPoint2D a = map.apply(corner[k]), b = map.apply(corner[(k + 1) % 4]);
        // The kernel side whose ends the side's image meets best.
        int best = 0;
        bool reversed = false;
        double bestDistance = Gk_Def::Infinity;
        for (int j = 0; j < 4; ++j) {
            const double along = distance(kernel[j].from, a) + distance(kernel[j].to, b);
            const double against = distance(kernel[j].from, b) + distance(kernel[j].to, a);
            if (along < bestDistance) bestDistance = along, best = j, reversed = false;
            if (against < bestDistance) bestDistance = against, best = j, reversed = true;
        }
        if (kept[best]) out.kept.push_back(Side{corner[k], corner[(k + 1) % 4], arcOf[best], reversed});
    }
    return out;
}

}  // namespace

IGES_FaceTag::IGES_FaceTag(const IGES_SurfaceTagHandle& surface, const iges_entityHandle& entity)
    : m_entity(entity), m_surface(surface), m_sense(true), m_valid(true) {}

IGES_FaceTagHandle IGES_FaceTag::make(const IGES_SurfaceTagHandle& surface, const iges_entityHandle& entity) {
    IGES_FaceTagHandle face(new IGES_FaceTag(surface, entity));
    try {
        face->setFreeSurfTagVector(iges_surfaceHandle());
        face->setEdgeTagVactor();
        if (IGES_Def::sending_system_id == 3 && surface && surface->igesTypeId() == 7) face->m_sense = false;
        face->finishBuild();
    } catch (...) {
        face->withdraw();
        throw;
    }
    return face;
}

KIVODynamicArray<iges_curveHandle> IGES_FaceTag::get2DCurvesForFreeSurf(iges_surfaceHandle surface) const {
    KIVODynamicArray<iges_curveHandle> lines(4);
    if (!surface) return lines;
    for (const Side& side : naturalSides(m_surface.get(), *surface).kept)
        lines.Add(iges_curveHandle(new iges_line_110(iges_genpoint3(side.from.x(), side.from.y(), 0.0),
                                                     iges_genpoint3(side.to.x(), side.to.y(), 0.0), nullptr)));
    return lines;
}

KIVODynamicArray<KIVOSequenceBaseCurveHandle> IGES_FaceTag::get3DCurvesForFreeSurf(iges_surfaceHandle surface) const {
    KIVODynamicArray<KIVOSequenceBaseCurveHandle> curves(10);
    if (!surface || !m_surface || !m_surface->gkSurface) return curves;
    const Sides sides = naturalSides(m_surface.get(), *surface);
    const Gk_BoundedSurface3Handle bounded(new Gk_BoundedSurface3(m_surface->gkSurface, sides.kernelSpan));
    const KIVODynamicArray<Gk_Arc3> arcs = Gk_IsoParametricRect(bounded).getBoundary();
    for (const Side& side : sides.kept) {
        if (side.arc >= arcs.Count()) continue;
        IGES_CurveTag* tag = new IGES_CurveTag(arcs[side.arc].getCurve(), arcs[side.arc].domain());
        const KIVOSequenceBaseCurveHandle held(tag);
        if (side.reversed) tag->reverse();
        curves.Add(held);
    }
    return curves;
}

void IGES_FaceTag::setFreeSurfTagVector(iges_surfaceHandle surface) {
    if (!surface) surface = kivoHandleCast<iges_surface>(m_entity);
    if (!surface || !surface->checkValidity()) {
        m_valid = false;
        return;
    }
    const KIVODynamicArray<KIVOSequenceBaseCurveHandle> curves = get3DCurvesForFreeSurf(surface);
    const KIVODynamicArray<iges_curveHandle> lines = get2DCurvesForFreeSurf(surface);
    Gk_ErrMgr::checkAbort();
    if (curves.IsEmpty() || curves.Count() != lines.Count()) Gk_ErrMgr::doAssert(kSource, kBoundaryMismatchLine);
    const IGES_LoopTagHandle loop(new IGES_LoopTag(IGES_FaceTagHandle(this)));
    KIVODynamicArray<IGES_CoedgeTagHandle> coedges(lines.Count());
    try {
        for (int i = 0; i < lines.Count(); ++i) {
            const KIVOSequenceBaseCurveHandle curve = i < curves.Count() ? curves[i] : KIVOSequenceBaseCurveHandle();
            const IGES_CoedgeTagHandle previous = coedges.IsEmpty() ? IGES_CoedgeTagHandle() : coedges[coedges.Count() - 1];
            coedges.Add(IGES_CoedgeTag::make(curve, lines[i], loop, previous, true, false));
        }
        // The ring closes over every coedge; one coedge is its own neighbour.
        if (!coedges.IsEmpty()) coedges[0]->setPrev(coedges[coedges.Count() - 1]);
    } catch (...) {
        loop->setCoedgeVector(coedges);
        loop->withdraw();
        throw;
    }
    loop->setCoedgeVector(coedges);
    loop->setTrimCrvPref(Gk_Region::ParameterSpace);
    m_loops.Add(loop);
}

void IGES_FaceTag::setFreePlaneSurf() {
    const auto plane = kivoHandleCast<iges_plane_108>(m_entity);
    if (!plane) {
        m_valid = false;
        return;
    }
    if (!plane->boundingCurve) {
        double bound = 0.0;
        IGES_OptionDoc::getIGESPlaneBound(bound);
        if (bound <= 0.0)
            m_valid = false;
        else
            setFreeSurfTagVector(iges_surfaceHandle());
        return;
    }
    iges_curveHandle curve = plane->boundingCurve;
    if (curve->entity_id() == 106) curve = IGES_GeomUtil::make_composite_lines_from_copious(curve);
    // Copious data that gives no line leaves the plane without a boundary.
    if (!curve) {
        m_valid = false;
        return;
    }
    const IGES_LoopTagHandle loop = IGES_LoopTag::make(iges_entityHandle(curve), IGES_FaceTagHandle(this), true);
    m_loops.Add(loop);
    if (!loop->isValidLoop()) m_valid = false;
}
