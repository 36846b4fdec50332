// The test of a coedge's parameter curve against an edge: whether the two
// describe the same stretch of the face's boundary, and in which direction.
#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_span.h"
#include "kivo/base/kivo_box.h"
#include "kivo/kernel/kivo_curve_derivs.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

constexpr double kRangeWidening = 0.001;
constexpr double kBoxWidening = 0.1;

// The file's rectangle of the surface carried into the kernel's parameters
// by the surface map, widened; per kernel direction whether the surface is
// bounded there (an unbounded direction is no range to test against).
struct KernelRange {
    Gk_Span span;
    bool bounded[2] = {true, true};

    explicit KernelRange(const IGES_SurfaceTag& tag) {
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        tag.igesEntity->getBounds(&u0, &u1, &v0, &v1);
        const Gk_BiLinMap map = tag.getParamMap();
        span = Gk_Span(Gk_Domain(u0, u1, Gk_Def::FuzzKnot), Gk_Domain(v0, v1, Gk_Def::FuzzKnot));
        span.apply(map);
        span.uDomain().expand(kRangeWidening);
        span.vDomain().expand(kRangeWidening);
        for (int k = 0; k < 2; ++k) bounded[k] = !isUnboundedDirection(tag.igesEntity, map.component(k).input());
    }
    // The span of the two points lies inside.
    bool holds(const KIVOPoint2D& a, const KIVOPoint2D& b) const {
        for (int k = 0; k < 2; ++k) {
            if (!bounded[k]) continue;
            const Gk_Domain d(std::fmin(a[k], b[k]), std::fmax(a[k], b[k]), Gk_Def::FuzzKnot);
            if (!span.domain(k).isContained(d)) return false;
        }
        return true;
    }
};

bool near(const KIVOPoint3D& a, const KIVOPoint3D& b, double t) { return a.IsWithinTolerance(b, t); }

}  // namespace

bool IGES_CoedgeTag::correctCoedgeEdgeSense(IGES_EdgeTagHandle edge, bool& drop3d, bool& flip) const {
    drop3d = false;
    const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(m_pcurve);
    if (!pcurve) return false;
    const IGES_FaceTagHandle face = getFace();
    const IGES_SurfaceTagHandle surface = face ? face->getSurface() : IGES_SurfaceTagHandle();
    if (!surface || !surface->igesEntity) return false;
    const double t = IGES_Def::tolerance;
    const Gk_Domain d = pcurve->getDomain();
    const double m = (d.low() + d.high()) * 0.5;
    const KIVOPoint2D A = pcurve->eval(d.low(), nullptr), B = pcurve->eval(d.high(), nullptr);
    const KIVOPoint2D M = pcurve->eval(m, nullptr), N = pcurve->eval(m + t, nullptr);
    const KernelRange range(*surface);
    if (!range.holds(A, B) || !range.holds(M, N)) return false;
    const KIVOPoint3D PA = surface->eval(A, nullptr), PB = surface->eval(B, nullptr);
    const KIVOPoint3D PM = surface->eval(M, nullptr), PN = surface->eval(N, nullptr);

    if (!edge) edge = m_edge;
    const IGES_CurveTag* curve = edge ? IGES_CurveTag::getTagPointer(edge->getCurve()) : nullptr;
    if (!curve) return false;
    const IGES_VertexTagHandle start = edge->getStartVertex(), end = edge->getEndVertex();
    if (!start || !end) return false;
    const KIVOPoint3D SV = start->getPoint(), EV = end->getPoint();
    const Gk_Domain ed = edge->getDomain();

    if (near(PB, PA, t) && near(PM, PA, t) && near(PN, PA, t)) {
        // The parameter curve collapses to one point: it fits only an edge
        // that collapses too.
        drop3d = true;
        const KIVOPoint3D middle = curve->eval((ed.low() + ed.high()) * 0.5, nullptr);
        return near(SV, middle, t) && near(SV, EV, t);
    }
    KIVOBox3D box;
    curve->GetBoundingBox(ed, box);
    box.expand(kBoxWidening * box.diagonal());
    if (!box.isContained(PM)) return false;
    KIVOCurveDerivatives3D derivs(2);
    const KIVOPoint3D Q = curve->eval(curve->invert(PM, nullptr), &derivs);
    if (!near(PM, Q, IGES_Def::surftolerance)) return false;
    const bool runsWith = (PN - PM).dot(derivs.derivative(1)) > -Gk_Def::FuzzPos;
    if (near(PA, PB, t) && near(SV, EV, t)) {
        flip = runsWith != m_sense;
        return true;
    }
    if (near(PA, SV, t) && near(PB, EV, t)) {
        flip = !m_sense;
        return true;
    }
    if (near(PA, EV, t) && near(PB, SV, t)) {
        flip = m_sense;
        return true;
    }
    return false;
}
