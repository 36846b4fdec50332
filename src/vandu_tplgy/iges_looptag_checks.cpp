// The checks and correctors of a trim loop's curve lists: closure in model
// space and on the surface, containment in the surface's range, curves on a
// spline surface, the reordering of either list into one chain, and the
// choice of the curves the loop trusts.
#include <cmath>
#include <memory>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_domain.h"
#include "kivo/base/gk_span.h"
#include "vandu_dat_ent/iges_boundary_141.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_bsplinesurf_128.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_dat_ent/iges_offsetsurf_140.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"

namespace {

// A model curve whose start lies farther than this (file units) from a
// spline surface does not lie on it.
constexpr double kOffSurface = 161.0;
// The joins of a 2D list closer than this share of the surface's extent are
// not measured.
constexpr double kJoinShare = 0.000001;
// The surface range is widened by this before the curve ends are tested.
constexpr double kRangeWidening = 0.001;
constexpr double kClosureFactor = 5.0;
constexpr double kTwoChainFactor = 10.0;
constexpr double kSequencer2dTolerance = 0.00001;
constexpr double kTwoChainGap2d = 0.0001;
// Offset surfaces carry kind code 8.
constexpr int kOffsetKind = 8;
// An offset chain of 140s deeper than this is not followed.
constexpr int kMaxOffsetDepth = 64;

// The sequence correctors' tolerance: the data layer's, at least 0.0001.
double sequenceTolerance() { return IGES_Def::tolerance > 0.0001 ? IGES_Def::tolerance : 0.0001; }

KIVOPoint3D startOf(const IGES_CurveTag& c) { return c.eval(c.getDomain().low(), nullptr); }
KIVOPoint3D endOf(const IGES_CurveTag& c) { return c.eval(c.getDomain().high(), nullptr); }

// The distance between a curve's two ends in its own space (model or
// parameter), or -1 when an end cannot be evaluated.
double chordOf(const KIVOSequenceBaseCurve& c) {
    const Gk_Domain d = c.getDomain();
    const std::unique_ptr<KIVOPoint> a(c.evaluate(d.low())), b(c.evaluate(d.high()));
    if (!a || !b) return -1.0;
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) sum += (a->coord(i) - b->coord(i)) * (a->coord(i) - b->coord(i));
    return std::sqrt(sum);
}

// The first chain of `sequencer` closed while curves were left in chains of
// their own, which the loop would lose. A chain closes across a join as wide
// as the chaining tolerance `tolerance`, so it may close before curves that
// bridge that join (a side shorter than the tolerance, a notch narrower than
// it). Chained below half that join and half the shortest chord (chords and
// joins above `noChord`), those curves may come into one closed chain with
// the others: that is the loop, put in `out` with its closing gap in `gap`.
// False otherwise, every curve as `sequencer` left it.
bool chainedWhole(const IGES_LoopTag::CurveList& curves, KIVOCurveSequencer& sequencer, double tolerance,
                  double noChord, IGES_LoopTag::CurveList& out, double& gap) {
    if (sequencer.numChains() < 2) return false;
    double tight = sequencer.chain(0)->getLinklength(0);
    tight = tight > noChord ? 0.5 * tight : tolerance;
    for (const KIVOSequenceBaseCurveHandle& h : curves) {
        const double chord = h ? chordOf(*h) : -1.0;
        if (chord > noChord) tight = std::fmin(tight, 0.5 * chord);
    }
    if (!(tight > 0.0 && tight < tolerance)) return false;
    KIVOCurveSequencer retry(curves, tight);
    if (retry.order() == 1 && retry.chain(0)->closed()) {
        gap = retry.gap();
        out = retry.getFlatSeq(0, 1);
        return true;
    }
    retry.resetCrvDir();
    return false;
}

// The span of a parameter curve's two ends.
Gk_Span endSpan(const IGES_PCurveTag& c) {
    const KIVOPoint2D a = c.eval(c.getDomain().low(), nullptr);
    const KIVOPoint2D b = c.eval(c.getDomain().high(), nullptr);
    return Gk_Span(Gk_Domain(std::fmin(a.x(), b.x()), std::fmax(a.x(), b.x()), Gk_Def::FuzzKnot),
                   Gk_Domain(std::fmin(a.y(), b.y()), std::fmax(a.y(), b.y()), Gk_Def::FuzzKnot));
}

}  // namespace

bool isUnboundedDirection(const iges_surfaceHandle& surface, int direction) {
    iges_surfaceHandle s = surface;
    for (int depth = 0; s && depth < kMaxOffsetDepth; ++depth) {
        switch (s->entity_id()) {
            case 108:
            case 190:
                return true;
            case 192:
            case 194:
                return direction == 1;
            case 140: {
                const auto offset = kivoHandleCast<iges_offsetsurf_140>(s);
                s = offset ? offset->baseSurface : iges_surfaceHandle();
                continue;
            }
            default:
                return false;
        }
    }
    return false;
}

IGES_SurfaceTag* IGES_LoopTag::surfaceTag() const {
    return m_face ? m_face->getSurface().get() : nullptr;
}

iges_surfaceHandle IGES_LoopTag::surfaceEntity() const {
    const IGES_SurfaceTag* tag = surfaceTag();
    return tag ? tag->igesEntity : iges_surfaceHandle();
}

Gk_BiLinMap IGES_LoopTag::surfaceMap() const {
    const IGES_SurfaceTag* tag = surfaceTag();
    return tag ? tag->getParamMap() : Gk_BiLinMap();
}

bool IGES_LoopTag::is3dLoopClosed(CurveList curves, double tolerance, double& gap, bool& inOrder) {
    inOrder = true;
    const int n = curves.Count();
    if (n == 0) return false;
    gap = -1.0;
    for (int i = 0; i < n; ++i) {
        const IGES_CurveTag* ci = IGES_CurveTag::getTagPointer(curves[i]);
        const IGES_CurveTag* cj = IGES_CurveTag::getTagPointer(curves[(i + 1) % n]);
        if (!ci || !cj) continue;
        const KIVOPoint3D ei = endOf(*ci);
        const double dStart = (startOf(*cj) - ei).Length();
        const double dEnd = (endOf(*cj) - ei).Length();
        gap = std::fmax(gap, dStart);
        // The next curve's far end lies nearer than its start: out of order,
        // unless the two ends are as near as each other (a closed curve),
        // which leaves the finding as it was.
        if (dEnd < dStart && std::fabs(dEnd - dStart) > Gk_Def::FuzzReal &&
            (dEnd > Gk_Def::FuzzReal || dStart > Gk_Def::FuzzReal))
            inOrder = false;
    }
    if (n == 1) inOrder = true;
    return gap <= tolerance + Gk_Def::FuzzReal;
}

bool IGES_LoopTag::is2dLoopClosed(CurveList curves, double tolerance, double& gap) {
    const int n = curves.Count();
    if (n == 0) return false;
    gap = -1.0;
    const iges_surfaceHandle entity = surfaceEntity();
    const IGES_SurfaceTag* tag = surfaceTag();
    if (!entity || !tag) return false;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    entity->getBounds(&u0, &u1, &v0, &v1);
    const double du = std::fabs(u0 - u1), dv = std::fabs(v0 - v1);
    if (du <= Gk_Def::FuzzReal || dv <= Gk_Def::FuzzReal) return false;
    const double tu = du * kJoinShare, tv = dv * kJoinShare;
    const Gk_BiLinMap map = tag->getParamMap();
    for (int i = 0; i < n; ++i) {
        const IGES_PCurveTag* ci = IGES_PCurveTag::getTagPointer(curves[i]);
        const IGES_PCurveTag* cj = IGES_PCurveTag::getTagPointer(curves[(i + 1) % n]);
        if (!ci || !cj) continue;
        const KIVOPoint2D sj = cj->eval(cj->getDomain().low(), nullptr);
        const KIVOPoint2D ei = ci->eval(ci->getDomain().high(), nullptr);
        if (std::fabs(sj.x() - ei.x()) <= tu && std::fabs(sj.y() - ei.y()) <= tv) continue;
        const KIVOPoint3D a = tag->eval(map.apply(sj), nullptr);
        const KIVOPoint3D b = tag->eval(map.apply(ei), nullptr);
        gap = std::fmax(gap, (a - b).Length());
    }
    return gap <= tolerance + Gk_Def::FuzzReal;
}

bool IGES_LoopTag::is2dLoopCntdInSrf(CurveList curves) {
    if (curves.IsEmpty()) return false;
    const iges_surfaceHandle entity = surfaceEntity();
    const IGES_PCurveTag* first = IGES_PCurveTag::getTagPointer(curves[0]);
    if (!entity || !first) return false;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    entity->getBounds(&u0, &u1, &v0, &v1);
    Gk_Domain uRange(u0, u1, Gk_Def::FuzzKnot), vRange(v0, v1, Gk_Def::FuzzKnot);
    uRange.expand(kRangeWidening);
    vRange.expand(kRangeWidening);
    Gk_Span loop = endSpan(*first);
    for (int i = 1; i < curves.Count(); ++i)
        if (const IGES_PCurveTag* c = IGES_PCurveTag::getTagPointer(curves[i])) loop.extend(endSpan(*c));
    // Where the surface has no bound its nominal rectangle is no range the
    // curves must keep to.
    const bool uInside = isUnboundedDirection(entity, 0) || uRange.isContained(loop.uDomain());
    const bool vInside = isUnboundedDirection(entity, 1) || vRange.isContained(loop.vDomain());
    return uInside && vInside;
}

bool IGES_LoopTag::are3dCurvesLyingOnSurface(CurveList curves) {
    const iges_surfaceHandle entity = surfaceEntity();
    if (!entity || entity->entity_id() != 128) return true;
    // The face's own tag is the surface of that 128, built once per face.
    const IGES_SurfaceTag* tag = surfaceTag();
    for (const KIVOSequenceBaseCurveHandle& h : curves) {
        const IGES_CurveTag* c = IGES_CurveTag::getTagPointer(h);
        if (!c) continue;
        const KIVOPoint3D p = startOf(*c);
        const KIVOPoint3D q = tag->eval(tag->invert(p, nullptr), nullptr);
        if ((p - q).Length() > kOffSurface) return false;
    }
    return true;
}

bool IGES_LoopTag::DoThreeDCrvsLieOnSurf(const KIVODynamicArray<iges_curveHandle>& curves) {
    for (const iges_curveHandle& c : curves) {
        if (!c) return true;
        const int type = c->entity_id();
        if (type == 110) continue;
        if (type == 126) {
            const auto spline = kivoHandleCast<iges_bsplinecrv_126>(c);
            if (spline && spline->getDegree() == 1) continue;
        }
        return true;
    }
    const auto spline = kivoHandleCast<iges_bsplinesurf_128>(surfaceEntity());
    return !(spline && (spline->M1 != 1 || spline->M2 != 1));
}

KIVODynamicArray<KIVOSequenceBaseCurveHandle> IGES_LoopTag::correctThreeDCurveSequence(CurveList curves,
                                                                                     bool& closed, double& gap) {
    const double t = sequenceTolerance();
    bool inOrder = true;
    if (closed)
        closed = is3dLoopClosed(curves, t, gap, inOrder);
    else
        closed = false;
    if (!closed) closed = gap <= kClosureFactor * t;
    closed = closed && inOrder;
    if (closed) return curves;
    closed = false;
    KIVOCurveSequencer sequencer(curves, kClosureFactor * t);
    const int chains = sequencer.order();
    gap = sequencer.gap();
    if (chains <= 0) return curves;
    if (sequencer.chain(0)->closed()) {
        closed = true;
        // Curves left out of a chain that closed early (the short sides of a
        // strip narrower than the tolerance, a notch with a narrower mouth)
        // come in when the loop is chained tighter; otherwise the first
        // chain stands as it was ordered.
        CurveList whole;
        if (chainedWhole(curves, sequencer, kClosureFactor * t, Gk_Def::FuzzPos, whole, gap)) return whole;
        return sequencer.getFlatSeq(0, 1);
    }
    // One open chain: in chain order, still open. Every inner join of a
    // chain is below the chaining tolerance, so no join of it may be taken
    // for the loop's closure.
    if (chains == 1) return sequencer.getFlatSeq(0, 1);
    if (chains == 2 && sequencer.gap() <= kTwoChainFactor * kClosureFactor * t) return sequencer.getFlatSeq(0, 2);
    sequencer.resetCrvDir();
    return curves;
}

KIVODynamicArray<KIVOSequenceBaseCurveHandle> IGES_LoopTag::correctTwoDCurveSequence(CurveList curves,
                                                                                   bool& closed) {
    const double t = sequenceTolerance();
    double gap = 1000.0;
    closed = is2dLoopClosed(curves, t, gap) || gap <= kClosureFactor * t;
    if (closed) return curves;
    KIVOCurveSequencer sequencer(curves, kSequencer2dTolerance);
    const int chains = sequencer.order();
    if (chains <= 0) return curves;
    const crvChainHandle first = sequencer.chain(0);
    if (first->closed()) {
        closed = true;
        // As in model space: the curves bridging a join narrower than the
        // tolerance (a short piece of a side, a notch, where the surface's
        // parameters span much model space) are not left out.
        CurveList whole;
        double gap2d = 0.0;
        if (chainedWhole(curves, sequencer, kSequencer2dTolerance, Gk_Def::FuzzKnot, whole, gap2d)) return whole;
        return sequencer.getFlatSeq(0, 1);
    }
    // Ends apart in parameters may still meet on the surface (a seam).
    if (const IGES_SurfaceTag* tag = surfaceTag()) {
        const Gk_BiLinMap map = tag->getParamMap();
        const KIVOPoint3D a = tag->eval(map.apply(first->startPt()), nullptr);
        const KIVOPoint3D b = tag->eval(map.apply(first->endPt()), nullptr);
        if ((a - b).Length() <= kClosureFactor * t) {
            closed = true;
            return sequencer.getFlatSeq(0, 1);
        }
    }
    if (chains == 1) return sequencer.getFlatSeq(0, 1);
    if (chains == 2 && sequencer.gap() <= kTwoChainGap2d) return sequencer.getFlatSeq(0, 2);
    sequencer.resetCrvDir();
    return curves;
}

void IGES_LoopTag::findTrCrvPreference(bool closed2d, bool closed3d) {
    if (!m_coedges.IsEmpty()) {
        const IGES_CoedgeTagHandle& first = m_coedges[0];
        const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(first->getPCurve());
        const bool has2d = pcurve && pcurve->getCurve();
        const bool has3d = first->getEdge() && first->getEdge()->getCurve();
        if (has2d && !has3d) {
            m_trimCrvPref = Gk_Region::ParameterSpace;
            return;
        }
        if (has3d && !has2d) {
            m_trimCrvPref = Gk_Region::ModelSpace;
            return;
        }
    }
    if (!m_entity) {
        m_trimCrvPref = Gk_Region::NoPreference;
        return;
    }
    IGES_OptionDoc::eReadTrimCurvePref read = IGES_OptionDoc::ReadTrimCurveAsFile;
    IGES_OptionDoc::getTrimCurvesPrefRead(read);
    Gk_Region::preferedCurve p = Gk_Region::ParameterSpace;
    if (read == IGES_OptionDoc::ReadTrimCurveParameterSpace) {
        p = Gk_Region::ParameterSpace;
    } else if (read == IGES_OptionDoc::ReadTrimCurveModelSpace) {
        bool check = false;
        IGES_OptionDoc::getOptCheckReadTrmCrvData(check);
        p = (!closed3d && check && closed2d) ? Gk_Region::ParameterSpace : Gk_Region::ModelSpace;
    } else {
        const int type = m_entity->entity_id();
        if (type == 142) {
            const auto curve = kivoHandleCast<iges_crvparsurf_142>(m_entity);
            p = curve && static_cast<CrvOnSurfPref>(curve->PREF) == CrvOnSurfPref::ModelSpace ? Gk_Region::ModelSpace
                                                                                            : Gk_Region::ParameterSpace;
        } else if (type == 141) {
            const auto boundary = kivoHandleCast<iges_boundary_141>(m_entity);
            p = boundary && static_cast<BoundaryPref>(boundary->PREF) == BoundaryPref::ParameterSpace
                    ? Gk_Region::ParameterSpace
                    : Gk_Region::ModelSpace;
        }
        if (read == IGES_OptionDoc::ReadTrimCurveAsFile) {
            if (IGES_Def::sending_system_id == 1 || p == Gk_Region::ModelSpace)
                p = closed3d ? Gk_Region::ModelSpace : Gk_Region::ParameterSpace;
            else
                p = closed2d ? Gk_Region::ParameterSpace : closed3d ? Gk_Region::ModelSpace : Gk_Region::ParameterSpace;
        }
    }
    m_trimCrvPref = p;
    const IGES_SurfaceTag* tag = surfaceTag();
    if (p == Gk_Region::ParameterSpace && read != IGES_OptionDoc::ReadTrimCurveParameterSpace && closed3d && tag &&
        tag->kind == kOffsetKind)
        m_trimCrvPref = Gk_Region::ModelSpace;
}

void IGES_LoopTag::correctLoop(double tolerance) {
    if (m_coedges.Count() != 1) return;
    const IGES_EdgeTagHandle edge = m_coedges[0]->getEdge();
    IGES_CurveTag* curve = edge ? IGES_CurveTag::getTagPointer(edge->getCurve()) : nullptr;
    if (!curve) return;
    double gap = -1.0;
    curve->ensureClosed(tolerance, gap);
}
