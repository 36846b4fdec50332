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
#include "vandu_tplgy/iges_coedgefit.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

constexpr double kRangeWidening = 0.001;
constexpr double kBoxWidening = 0.1;
// The share of its face's size within which a curve counts as collapsed.
constexpr double kCollapseShare = 0.001;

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
        // A direction in which the file's rectangle has no width (a range
        // written out of order and clamped to one knot) bounds nothing
        // either: against it every parameter curve would fail.
        const double width[2] = {std::fabs(u1 - u0), std::fabs(v1 - v0)};
        for (int k = 0; k < 2; ++k) {
            const int input = map.component(k).input();
            bounded[k] = !isUnboundedDirection(tag.igesEntity, input) && width[input] > Gk_Def::FuzzKnot;
        }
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

// Points within the model tolerance meet, but a curve counts as collapsed
// to one point only within a thousandth of its face's size as well: on a face
// smaller than the model tolerance every boundary curve would otherwise be
// taken for a point. The smaller of the two is answered, so one test within
// it holds for both; a face of no size keeps the model tolerance.
double collapseTolerance(const IGES_FaceTagHandle& face) {
    const double t = IGES_Def::tolerance;
    const double size = face ? face->boundarySize() : 0.0;
    return size > 0.0 ? std::fmin(t, kCollapseShare * size) : t;
}

IGES_FaceTagHandle faceOf(const IGES_EdgeTagHandle& edge) {
    const IGES_CoedgeTagHandle coedge = edge->getCoedge();
    return coedge ? coedge->getFace() : IGES_FaceTagHandle();
}

}  // namespace

IGES_PCurveFit pcurveFitOf(const IGES_CoedgeTag& coedge) {
    IGES_PCurveFit fit;
    const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(coedge.getPCurve());
    if (!pcurve) return fit;
    const IGES_FaceTagHandle face = coedge.getFace();
    const IGES_SurfaceTagHandle surface = face ? face->getSurface() : IGES_SurfaceTagHandle();
    if (!surface || !surface->igesEntity) return fit;
    const double t = IGES_Def::tolerance;
    const Gk_Domain d = pcurve->getDomain();
    const double m = (d.low() + d.high()) * 0.5;
    const KIVOPoint2D A = pcurve->eval(d.low(), nullptr), B = pcurve->eval(d.high(), nullptr);
    const KIVOPoint2D M = pcurve->eval(m, nullptr), N = pcurve->eval(m + t, nullptr);
    const KernelRange range(*surface);
    if (!range.holds(A, B) || !range.holds(M, N)) return fit;
    fit.usable = true;
    fit.start = surface->eval(A, nullptr);
    fit.end = surface->eval(B, nullptr);
    fit.middle = surface->eval(M, nullptr);
    fit.next = surface->eval(N, nullptr);
    const double c = collapseTolerance(face);
    fit.collapsed = near(fit.end, fit.start, c) && near(fit.middle, fit.start, c) && near(fit.next, fit.start, c);
    return fit;
}

IGES_EdgeFit edgeFitOf(const IGES_EdgeTagHandle& edge, IGES_EdgeFitHalves halves) {
    IGES_EdgeFit fit;
    fit.curve = edge ? IGES_CurveTag::getTagPointer(edge->getCurve()) : nullptr;
    if (!fit.curve) return fit;
    const IGES_VertexTagHandle start = edge->getStartVertex(), end = edge->getEndVertex();
    if (!start || !end) return fit;
    fit.usable = true;
    fit.startPoint = start->getPoint();
    fit.endPoint = end->getPoint();
    const Gk_Domain ed = edge->getDomain();
    fit.middle = (ed.low() + ed.high()) * 0.5;
    if (halves != IGES_EdgeFitHalves::BoxOnly) {
        const KIVOPoint3D middle = fit.curve->eval(fit.middle, nullptr);
        const double c = collapseTolerance(faceOf(edge));
        fit.collapses = near(fit.startPoint, middle, c) && near(fit.startPoint, fit.endPoint, c);
    }
    if (halves != IGES_EdgeFitHalves::CollapseOnly) {
        fit.curve->GetBoundingBox(ed, fit.box);
        fit.box.expand(kBoxWidening * fit.box.diagonal());
    }
    return fit;
}

bool IGES_CoedgeTag::correctCoedgeEdgeSense(IGES_EdgeTagHandle edge, bool& drop3d, bool& flip) const {
    drop3d = false;
    const IGES_PCurveFit p = pcurveFitOf(*this);
    if (!p.usable) return false;
    // A collapsed curve is tested only against the edge's collapse, any
    // other only against its box: the edge's other half is not worked out.
    const IGES_EdgeFit e = edgeFitOf(edge ? edge : m_edge,
                                     p.collapsed ? IGES_EdgeFitHalves::CollapseOnly : IGES_EdgeFitHalves::BoxOnly);
    if (!e.usable) return false;
    if (p.collapsed) {
        // The parameter curve collapses to one point: it fits only an edge
        // that collapses too.
        drop3d = true;
        return e.collapses;
    }
    if (!e.box.isContained(p.middle)) return false;
    // The foot of the parameter curve's middle on the edge: Newton from the
    // edge's own middle finds it on every edge the parameter curve runs
    // along; the search over the whole curve only when that foot is off.
    KIVOCurveDerivatives3D derivs(2);
    KIVOPoint3D Q = e.curve->eval(e.curve->invertNewton(p.middle, nullptr, e.middle), &derivs);
    if (!near(p.middle, Q, IGES_Def::surftolerance)) {
        Q = e.curve->eval(e.curve->invert(p.middle, nullptr), &derivs);
        if (!near(p.middle, Q, IGES_Def::surftolerance)) return false;
    }
    const bool runsWith = (p.next - p.middle).dot(derivs.derivative(1)) > -Gk_Def::FuzzPos;
    const double t = IGES_Def::tolerance;
    const KIVOPoint3D &SV = e.startPoint, &EV = e.endPoint;
    if (near(p.start, p.end, t) && near(SV, EV, t)) {
        flip = runsWith != m_sense;
        return true;
    }
    if (near(p.start, SV, t) && near(p.end, EV, t)) {
        flip = !m_sense;
        return true;
    }
    if (near(p.start, EV, t) && near(p.end, SV, t)) {
        flip = m_sense;
        return true;
    }
    return false;
}
