// The trim loops: the loops of boundaries given as curves (a 141 of a
// bounded surface, a 142 of a trimmed surface, the bounding curve of a
// plane), whose coedges are made from the curves themselves.
#include <cmath>
#include <vector>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/gk_func.h"
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_hash.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_boundary_141.h"
#include "vandu_dat_ent/iges_compcur_102.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_looptag.h"

namespace {

constexpr const char* kSource = "vandu_tplgy.m/src/iges_looptag";
constexpr int kInvalidCoedgeLine = 612;
constexpr int kNoCoedgeLine = 640;
// A single model curve whose ends lie farther apart than this does not close.
constexpr double kSingleCurveGap = 1.0;
// The sending system whose loops are never screened.
constexpr int kUnscreenedSender = 6;

// Depth first, a composite on the current path left out.
void flatten(const iges_curveHandle& curve, KIVOHashList<const iges_curve*>& path,
             KIVODynamicArray<iges_curveHandle>& out) {
    if (!curve || !curve->checkValidity()) return;
    const auto composite = kivoHandleCast<iges_compcur_102>(curve);
    if (!composite) {
        out.Add(curve);
        return;
    }
    if (!path.Add(composite.get())) return;
    for (int i = 0; i < composite->getNumCurves(); ++i) flatten(composite->getCurve(i), path, out);
    path.Remove(composite.get());
}

bool ignoreInvalidFaces() {
    bool on = false;
    if (IGES_OptionDoc::IgnoreInvalidfaces) IGES_OptionDoc::IgnoreInvalidfaces->GetValue(on);
    return on;
}

// The chord of a curve tag over its domain; a full circle counts with its
// circumference, since its chord is nothing.
double chordOf(const IGES_CurveTag& c) {
    const Gk_Domain d = c.getDomain();
    double length = c.length(d);
    if (length <= Gk_Def::FuzzReal && c.igesTypeId() == 2 &&
        Gk_Func::equal(d.length(), 2.0 * Gk_Def::KIVOPI, Gk_Def::FuzzReal)) {
        if (const auto arc = kivoHandleCast<iges_arc_100>(c.igesCurve)) {
            const double r = std::hypot(arc->start().x() - arc->centre().x(), arc->start().y() - arc->centre().y());
            length = 2.0 * Gk_Def::KIVOPI * r;
        }
    }
    return length;
}

// The two ends of a curve of a trim loop in model space.
struct CurveEnds {
    KIVOPoint3D start, end;
};

bool near(const KIVOPoint3D& a, const KIVOPoint3D& b, double tolerance) { return (a - b).Length() <= tolerance; }

// The ends meet either way round.
bool meetEitherWay(const CurveEnds& a, const CurveEnds& b, double tolerance) {
    return (near(a.start, b.start, tolerance) && near(a.end, b.end, tolerance)) ||
           (near(a.start, b.end, tolerance) && near(a.end, b.start, tolerance));
}

// The ends meet the other way round.
bool meetAgainst(const CurveEnds& a, const CurveEnds& b, double tolerance) {
    return near(a.start, b.end, tolerance) && near(a.end, b.start, tolerance);
}

// Model curves whose ends the first parameter curve's ends may meet, each
// tried as the start of a reversed pairing; more would be a degenerate loop
// whose pairing is left as it stands.
constexpr int kReversedStartsTried = 4;

}  // namespace

KIVODynamicArray<iges_curveHandle> ig_extract_curves(const iges_curveHandle& curve) {
    KIVODynamicArray<iges_curveHandle> out;
    if (!curve || curve->entity_id() == 0) return out;
    if (curve->entity_id() == 106) {
        if (iges_curveHandle spline = IGES_GeomUtil::make_bscurve_from_copious(curve.get())) out.Add(spline);
        return out;
    }
    KIVOHashList<const iges_curve*> path;
    flatten(curve, path, out);
    return out;
}

void IGES_LoopTag::setBddCoedgeTagVector() {
    const auto boundary = kivoHandleCast<iges_boundary_141>(m_entity);
    KIVODynamicArray<iges_curveHandle> model, params;
    KIVODynamicArray<int> senses;
    if (boundary) {
        for (const iges_141_dataHandle& record : boundary->records) {
            if (!record) continue;
            const KIVODynamicArray<iges_curveHandle> pieces = ig_extract_curves(record->model_curve);
            for (const iges_curveHandle& piece : pieces) {
                model.Add(piece);
                senses.Add(record->sense != 2 ? 1 : 0);
            }
            if (boundary->TYPE != 1) continue;
            for (const iges_curveHandle& pcurve : record->pcurves)
                for (const iges_curveHandle& piece : ig_extract_curves(pcurve)) params.Add(piece);
        }
    }
    makeTrimLoop(model, params, senses);
}

void IGES_LoopTag::setTrimCoedgeTagVector() {
    const auto curve = kivoHandleCast<iges_crvparsurf_142>(m_entity);
    makeTrimLoop(curve ? ig_extract_curves(curve->C) : KIVODynamicArray<iges_curveHandle>(),
                 curve ? ig_extract_curves(curve->B) : KIVODynamicArray<iges_curveHandle>(), KIVODynamicArray<int>());
}

void IGES_LoopTag::setCompCurCoedgeTagvector() {
    makeTrimLoop(ig_extract_curves(kivoHandleCast<iges_curve>(m_entity)), KIVODynamicArray<iges_curveHandle>(),
                 KIVODynamicArray<int>());
}

void IGES_LoopTag::setSingleClosedCurveTagVector() { setCompCurCoedgeTagvector(); }

bool IGES_LoopTag::passesScreen(const CurveList& curves3d, bool closed3d, bool closed2d, double gap3d) {
    if (!closed3d && !closed2d && gap3d >= kSingleCurveGap) return false;
    if (!closed2d && curves3d.Count() > 1) {
        for (const KIVOSequenceBaseCurveHandle& h : curves3d) {
            const IGES_CurveTag* c = IGES_CurveTag::getTagPointer(h);
            if (!c) continue;
            const double chord = chordOf(*c);
            if (chord != 0.0 && gap3d / chord >= 1.0) return false;
        }
    }
    if (!are3dCurvesLyingOnSurface(curves3d)) {
        KIVOWarningEvent::Fire("Face with loop curves not lying on the surface. Deleted.");
        return false;
    }
    return true;
}

void IGES_LoopTag::makeTrimCoedges(const CurveList& curves3d, const CurveList& curves2d) {
    const IGES_LoopTagHandle self(this);
    const int n = std::max(curves3d.Count(), curves2d.Count());
    for (int i = 0; i < n; ++i) {
        const KIVOSequenceBaseCurveHandle c3 = i < curves3d.Count() ? curves3d[i] : KIVOSequenceBaseCurveHandle();
        const KIVOSequenceBaseCurveHandle c2 = i < curves2d.Count() ? curves2d[i] : KIVOSequenceBaseCurveHandle();
        if (!c3 && !c2) continue;
        const IGES_CoedgeTagHandle previous = m_coedges.IsEmpty() ? IGES_CoedgeTagHandle() : m_coedges[m_coedges.Count() - 1];
        const IGES_CoedgeTagHandle coedge = IGES_CoedgeTag::make(c3, c2, self, previous, true, false);
        // In the array before the poll, so that an abort withdraws it too.
        if (coedge->isCoedgeValid()) m_coedges.Add(coedge);
        Gk_ErrMgr::checkAbort();
        if (!coedge->isCoedgeValid()) Gk_ErrMgr::doAssert(kSource, kInvalidCoedgeLine);
    }
    // The ring closes over every coedge made; one coedge is its own
    // neighbour.
    if (!m_coedges.IsEmpty()) m_coedges[0]->setPrev(m_coedges[m_coedges.Count() - 1]);
}

IGES_LoopTag::CurveList IGES_LoopTag::pairWithParameterCurves(const CurveList& curves3d,
                                                              const CurveList& curves2d) const {
    const int n = curves3d.Count();
    const IGES_SurfaceTag* surface = surfaceTag();
    // Two curves pair either way whatever the direction of the chains.
    if (n < 3 || n != curves2d.Count() || !surface) return curves3d;
    std::vector<CurveEnds> model(static_cast<size_t>(n)), param(static_cast<size_t>(n));
    const Gk_BiLinMap map = surfaceMap();
    for (int i = 0; i < n; ++i) {
        const IGES_CurveTag* c3 = IGES_CurveTag::getTagPointer(curves3d[i]);
        const IGES_PCurveTag* c2 = IGES_PCurveTag::getTagPointer(curves2d[i]);
        if (!c3 || !c2) return curves3d;
        const Gk_Domain d3 = c3->getDomain(), d2 = c2->getDomain();
        model[static_cast<size_t>(i)] = {c3->eval(d3.low(), nullptr), c3->eval(d3.high(), nullptr)};
        param[static_cast<size_t>(i)] = {surface->eval(map.apply(c2->eval(d2.low(), nullptr)), nullptr),
                                         surface->eval(map.apply(c2->eval(d2.high(), nullptr)), nullptr)};
    }
    const double t = IGES_Def::tolerance;
    auto at = [&](int i) -> const CurveEnds& { return model[static_cast<size_t>(i)]; };
    bool positional = true;
    for (int i = 0; i < n && positional; ++i) positional = meetEitherWay(at(i), param[static_cast<size_t>(i)], t);
    if (positional) return curves3d;
    // The 3D chain takes its direction from its first curve as the file
    // gives it, so it may run round the loop against the parameter curves:
    // then the i-th parameter curve belongs with the model curve i places
    // back from the one that meets the first, each running against it.
    int tried = 0;
    for (int k = 0; k < n && tried < kReversedStartsTried; ++k) {
        if (!meetAgainst(at(k), param[0], t)) continue;
        ++tried;
        bool fits = true;
        for (int i = 1; i < n && fits; ++i) fits = meetAgainst(at((k - i + n) % n), param[static_cast<size_t>(i)], t);
        if (!fits) continue;
        // Reversed, the model curves run with their parameter curves and
        // still head to tail.
        CurveList paired;
        for (int i = 0; i < n; ++i) {
            const KIVOSequenceBaseCurveHandle& curve = curves3d[(k - i + n) % n];
            curve->reverse();
            paired.Add(curve);
        }
        return paired;
    }
    return curves3d;
}

void IGES_LoopTag::makeTrimLoop(KIVODynamicArray<iges_curveHandle> modelCurves,
                                KIVODynamicArray<iges_curveHandle> paramCurves, KIVODynamicArray<int> senses) {
    CurveList curves3d, curves2d;
    for (int i = 0; i < modelCurves.Count(); ++i) {
        if (!modelCurves[i]) continue;
        const bool forward = i >= senses.Count() || senses[i] == 1;
        IGES_CurveTag* tag = new IGES_CurveTag(modelCurves[i], false, false);
        const KIVOSequenceBaseCurveHandle held(tag);
        if (!tag->valid) continue;
        if (!forward) tag->reverse();
        curves3d.Add(held);
    }
    for (const iges_curveHandle& pcurve : paramCurves)
        if (pcurve) curves2d.Add(KIVOSequenceBaseCurveHandle(new IGES_PCurveTag(pcurve)));

    bool closed3d = true, closed2d = true;
    double gap3d = 1000.0;
    if (curves3d.Count() == 1) {
        IGES_CurveTag::getTagPointer(curves3d[0])->ensureClosed(Gk_Def::FuzzSnap, gap3d);
        if (gap3d > kSingleCurveGap) closed3d = false;
    } else if (curves3d.Count() > 1) {
        curves3d = correctThreeDCurveSequence(curves3d, closed3d, gap3d);
    }
    if (!is2dLoopCntdInSrf(curves2d))
        closed2d = false;
    else if (curves2d.Count() > 1)
        curves2d = correctTwoDCurveSequence(curves2d, closed2d);

    if (ignoreInvalidFaces() && IGES_Def::sending_system_id != kUnscreenedSender &&
        !passesScreen(curves3d, closed3d, closed2d, gap3d)) {
        m_valid = false;
        return;
    }
    makeTrimCoedges(pairWithParameterCurves(curves3d, curves2d), curves2d);
    findTrCrvPreference(closed2d, closed3d);

    IGES_OptionDoc::eReadTrimCurvePref read = IGES_OptionDoc::ReadTrimCurveAsFile;
    IGES_OptionDoc::getTrimCurvesPrefRead(read);
    if (m_trimCrvPref == Gk_Region::ModelSpace && read != IGES_OptionDoc::ReadTrimCurveModelSpace && closed2d &&
        !DoThreeDCrvsLieOnSurf(modelCurves))
        m_trimCrvPref = Gk_Region::ParameterSpace;

    m_ringBuilt = !m_coedges.IsEmpty();
    Gk_ErrMgr::checkAbort();
    if (!m_ringBuilt) Gk_ErrMgr::doAssert(kSource, kNoCoedgeLine);
}
