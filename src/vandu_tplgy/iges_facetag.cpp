/*
 * Builds a face from its IGES entity and answers for its loops, edges and geometry. InitTrimFace
 * leads the build: it makes the surface tag, then the loops by entity type, collects the edges
 * from the loops' coedges and ends with the adjustment of the parameter curves. The order matters,
 * as the edges are reached only through the coedges, and the last step may unhook coedges, after
 * which the edges are collected again. A missing surface or a refused boundary clears m_valid, and
 * the steps after the loops are then left out.
 */
#include "vandu_tplgy/iges_facetag.h"

#include <optional>
#include <utility>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_hash.h"
#include "vandu_dat_ent/iges_bddsurf_143.h"
#include "vandu_dat_ent/iges_boundary_141.h"
#include "vandu_dat_ent/iges_crvparsurf_142.h"
#include "vandu_dat_ent/iges_loop_508.h"
#include "vandu_dat_ent/iges_face_510.h"
#include "vandu_dat_ent/iges_trimsurf_144.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/vandu_exception.h"
#include "vandu_geom/iges_basesurface.h"
#include "vandu_geom/iges_curvetag.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_tplgy/iges_coedgetag.h"

#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_vertextag.h"

IGES_FaceTag::IGES_FaceTag() {}

IGES_FaceTag::IGES_FaceTag(const iges_entityHandle& entity, bool sense)
    : m_entity(entity), m_sense(sense), m_valid(true) {}

// The members go in reverse order: surface, edges, loops, entity.
IGES_FaceTag::~IGES_FaceTag() = default;

KIVRResult IGES_FaceTag::GetBoundingBox(KIVOBox3D& box) const { return box.Verify(); }

iges_ent_infoHandle IGES_FaceTag::getIGESInfo() const {
    return m_entity ? m_entity->getIGESInfo() : iges_ent_infoHandle();
}

IGES_LoopTagHandle IGES_FaceTag::getLoopAt(int i) const {
    if (i < 0 || i >= m_loops.Count()) return IGES_LoopTagHandle();
    return m_loops[i];
}

IGES_EdgeTagHandle IGES_FaceTag::getEdgeAt(int i) const {
    if (i < 0 || i >= m_edges.Count()) return IGES_EdgeTagHandle();
    return m_edges[i];
}

namespace {

// A PREF field as a region's preference, given the field's values for
// parameter space and for model space (a 142 and a 141 number them the other
// way round); none for the others.
Gk_Region::preferedCurve preferenceOf(int pref, int parameterSpace, int modelSpace) {
    if (pref == parameterSpace) return Gk_Region::ParameterSpace;
    if (pref == modelSpace) return Gk_Region::ModelSpace;
    return Gk_Region::NoPreference;
}

// The preference the file stated for a boundary it gave both curves: the
// PREF of a 142 with its parameter-space and its model-space curve, or of a
// 141 whose every record has both; none for any other loop.
Gk_Region::preferedCurve statedPreference(IGES_LoopTag& loop) {
    const iges_entityHandle entity = loop.getEnt();
    if (const auto curve = kivoHandleCast<iges_crvparsurf_142>(entity))
        return curve->B && curve->C ? preferenceOf(curve->PREF, int(CrvOnSurfPref::ParameterSpace),
                                                   int(CrvOnSurfPref::ModelSpace))
                                    : Gk_Region::NoPreference;
    const auto boundary = kivoHandleCast<iges_boundary_141>(entity);
    if (!boundary || boundary->records.IsEmpty()) return Gk_Region::NoPreference;
    for (const iges_141_dataHandle& record : boundary->records)
        if (!record || !record->model_curve || record->pcurves.IsEmpty()) return Gk_Region::NoPreference;
    return preferenceOf(boundary->PREF, int(BoundaryPref::ParameterSpace), int(BoundaryPref::ModelSpace));
}

}  // namespace

// The loops must all agree: if two prefer parameter space and a third model space, the face has no
// preference. A loop that states none counts as disagreement with one that does.
Gk_Region::preferedCurve IGES_FaceTag::getTrimCrvPref() const {
    if (m_loops.IsEmpty()) return Gk_Region::NoPreference;
    const Gk_Region::preferedCurve first = statedPreference(*m_loops[0]);
    for (const IGES_LoopTagHandle& loop : m_loops)
        if (statedPreference(*loop) != first) return Gk_Region::NoPreference;
    return first;
}

double IGES_FaceTag::boundarySize() const {
    // A negative value means not computed yet. Once the size is stored, the edges are not looked
    // at again, so they should be complete before the first call.
    if (m_boundarySize >= 0.0) return m_boundarySize;
    KIVOBox3D box;
    for (const IGES_EdgeTagHandle& edge : m_edges) {
        // getCurve is empty for a curve tag without kernel curve, so such an edge adds only the
        // vertices it has.
        if (const IGES_CurveTag* curve = IGES_CurveTag::getTagPointer(edge->getCurve())) {
            KIVOBox3D piece;
            curve->GetBoundingBox(edge->getDomain(), piece);
            box.ExtendTo(piece);
            continue;
        }
        for (const IGES_VertexTagHandle& v : {edge->getStartVertex(), edge->getEndVertex()})
            if (v) box.ExtendTo(v->getPoint());
    }
    m_boundarySize = box.diagonal();
    return m_boundarySize;
}

// ---- Building ----

IGES_SurfaceTagHandle IGES_FaceTag::createSurface() {
    // Types 144, 143 and 510 refer to their surface, while a free surface is its own. A null
    // handle stands for every failure: no entity, no surface, one that is not valid, or a tag that
    // is not defined.
    if (!m_entity) return IGES_SurfaceTagHandle();
    iges_surfaceHandle surface;
    const int type = m_entity->entity_id();
    if (type == 144) {
        if (const auto trimmed = kivoHandleCast<iges_trimsurf_144>(m_entity)) surface = trimmed->surface;
    } else if (type == 143) {
        if (const auto bounded = kivoHandleCast<iges_bddsurf_143>(m_entity)) surface = bounded->surface;
    } else if (type == 510) {
        if (const auto face = kivoHandleCast<iges_face_510>(m_entity)) surface = face->surface;
    } else if (IGES_GeomUtil::isAFreeSurface(type)) {
        surface = kivoHandleCast<iges_surface>(m_entity);
    }
    if (!surface || !surface->checkValidity()) return IGES_SurfaceTagHandle();
    // Whether to simplify is decided from the entity alone, because the surface is made before
    // there are any loops to ask.
    IGES_SurfaceTagHandle tag(new IGES_SurfaceTag(surface, shouldWeSimplify()));
    return tag->isDefined() ? tag : IGES_SurfaceTagHandle();
}

void IGES_FaceTag::setIGESEnttity(iges_entityHandle entity) {
    m_entity = std::move(entity);
    // A surface already present stays, so a new entity on such a face does not change its
    // geometry.
    if (!m_surface) m_surface = createSurface();
}

void IGES_FaceTag::InitTrimFace() {
    m_surface = createSurface();
    // An empty entity gives no surface either, so this return also keeps the lines below from
    // dereferencing a null m_entity.
    if (!m_surface) {
        m_valid = false;
        return;
    }
    const int type = m_entity->entity_id();
    // Type 108 is tested ahead of the general free-surface branch, so that it reaches its own
    // builder whatever that test says of it.
    if (type == 510)
        setMSBOLoopTagVector();
    else if (type == 144)
        setTrimLoopTagVector();
    else if (type == 143)
        setBddLoopTagVector();
    else if (type == 108)
        setFreePlaneSurf();
    else if (IGES_GeomUtil::isAFreeSurface(type))
        setFreeSurfTagVector(iges_surfaceHandle());
    // An invalid face may still hold the loops built so far, but its edges are not collected and
    // its surface is not subset.
    if (!m_valid) return;
    setEdgeTagVactor();
    subsetSurface();
    // One sending system writes faces on surfaces of revolution with a sense
    // of its own: from version 2003 on a solid's face is forward, every
    // other such face reversed.
    if (IGES_Def::sending_system_id == 3 && m_surface->igesTypeId() == 7)
        m_sense = IGES_Def::sending_system_version >= 2003.0 && type == 510;
    finishBuild();
}

void IGES_FaceTag::finishBuild() {
    // The map goes over the parameter curves first, so that the fitting, the correction and the
    // reparametrization below all work on mapped curves. A second call of finishBuild would apply
    // it again.
    if (m_surface) apply(m_surface->getParamMap());
    m_kernelPCurves = true;
    const int type = m_entity ? m_entity->entity_id() : 0;
    if (type == 510) fitSolidPCurves();
    // Stays true unless the option is read and says otherwise.
    bool correction = true;
    IGES_OptionDoc::getLoopCorrection(correction);
    // Only bounded and trimmed surfaces are corrected here; the faces of a solid had their
    // parameter curves fitted above. When the step is left out, the edges collected earlier stand.
    if (correction && IGES_Def::current_status != 1 && (type == 143 || type == 144)) {
        for (const IGES_LoopTagHandle& loop : m_loops) loop->correctCoedgeEdgeMatch();
        // The correction unhooks coedges and removes curves: the edges are
        // those the coedges keep.
        m_edges.Clear();
        setEdgeTagVactor();
    }
    reparamPCurves();
}

void IGES_FaceTag::fitSolidPCurves() {
    for (const IGES_LoopTagHandle& loop : m_loops)
        for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
            if (!coedge->getPCurve()) continue;
            bool drop3d = false, flip = false;
            // A parameter curve that cannot be made to fit is dropped, and the coedge goes on with
            // its edge alone; one that only runs the wrong way is reversed in place. The answer in
            // `drop3d` is not acted on, so the edge keeps its curve.
            if (!coedge->correctCoedgeEdgeSense(IGES_EdgeTagHandle(), drop3d, flip))
                coedge->setPCurve(KIVOSequenceBaseCurveHandle());
            else if (flip)
                coedge->getPCurve()->reverse();
        }
}

// Runs a loop builder so that a failure costs only the loops not yet made: if the second of three
// throws a vandu_Exception, the first stays and the third is not tried. m_valid is not touched
// here. An abort goes on to the caller, as does any exception of another kind.
template <class Build>
void IGES_FaceTag::guardedLoops(Build build) {
    try {
        build();
    } catch (const KIVOAbortException&) {
        throw KIVOAbortException();
    } catch (const vandu_Exception&) {
        // The loops built so far stay; the others get none.
    }
}

void IGES_FaceTag::setMSBOLoopTagVector() {
    const iges_face_510Handle face = kivoHandleCast<iges_face_510>(m_entity);
    const int n = face ? face->loops.Count() : 0;
    // A 510 must bring loops of its own; types 143 and 144 fall back on the builder for free
    // surfaces instead.
    if (n == 0) {
        m_valid = false;
        return;
    }
    // The loops are given a handle on this face, so the caller must already hold the face by one:
    // if `self` were the only handle, its release would delete the face.
    const IGES_FaceTagHandle self(this);
    guardedLoops([&] {
        // Only the first loop can be the outer one, and only when the face says so with a flag of
        // 1; with any other flag no loop is marked as outer.
        for (int i = 0; i < n; ++i)
            m_loops.Add(IGES_LoopTag::make(iges_entityHandle(face->loops[i]), self, i == 0 && face->outer_flag == 1));
    });
}

void IGES_FaceTag::setTrimLoopTagVector() {
    const iges_trimsurf_144Handle trimmed = kivoHandleCast<iges_trimsurf_144>(m_entity);
    if (!trimmed) {
        m_valid = false;
        return;
    }
    const IGES_FaceTagHandle self(this);
    const bool hasOuter = trimmed->outer && trimmed->outer->checkValidity();
    bool allValid = true;
    guardedLoops([&] {
        // Without a usable outer boundary the loops of the bare surface take its place, and the
        // inner ones are added to them.
        if (hasOuter) {
            m_loops.Add(IGES_LoopTag::make(iges_entityHandle(trimmed->outer.get()), self, true));
            allValid = m_loops[m_loops.Count() - 1]->isValidLoop();
        } else {
            setFreeSurfTagVector(trimmed->surface);
        }
        for (const iges_crvparsurf_142Handle& inner : trimmed->inners) {
            // A boundary that is not there gives no loop and does not count.
            if (!inner || !inner->checkValidity()) continue;
            m_loops.Add(IGES_LoopTag::make(iges_entityHandle(inner.get()), self, false));
            if (!m_loops[m_loops.Count() - 1]->isValidLoop()) allValid = false;
        }
    });
    // Invalid loops count only beside a given outer boundary: a valid outer with one invalid inner
    // makes the face invalid, while the same inner without an outer leaves m_valid as it was.
    if (hasOuter && !allValid) m_valid = false;
}

void IGES_FaceTag::setBddLoopTagVector() {
    const iges_bddsurf_143Handle bounded = kivoHandleCast<iges_bddsurf_143>(m_entity);
    if (!bounded) {
        m_valid = false;
        return;
    }
    const IGES_FaceTagHandle self(this);
    guardedLoops([&] {
        for (const iges_boundary_141Handle& boundary : bounded->boundaries) {
            if (!boundary || boundary->records.IsEmpty()) continue;
            m_loops.Add(IGES_LoopTag::make(iges_entityHandle(boundary.get()), self, false));
        }
        // Reached when every boundary is null or has no records. It stands inside the guard, so a
        // boundary that throws ends the build without this fallback.
        if (m_loops.IsEmpty()) setFreeSurfTagVector(bounded->surface);
    });
}

// Simplification is allowed only when no boundary brings parameter curves, since those are stated
// in the parameters of the surface as the file gives it. A free surface has no such curves, and
// for the other types a single boundary that has them is enough to forbid it.
bool IGES_FaceTag::shouldWeSimplify() const {
    if (!m_entity) return false;
    const int type = m_entity->entity_id();
    if (IGES_GeomUtil::isAFreeSurface(type)) return true;
    if (type == 144) {
        const iges_trimsurf_144Handle trimmed = kivoHandleCast<iges_trimsurf_144>(m_entity);
        if (!trimmed) return false;
        // A boundary that is null, not valid or without its parameter-space curve does not stand
        // in the way, so a 144 without any boundary may be simplified.
        auto givesCurve = [](const iges_crvparsurf_142Handle& b) { return b && b->checkValidity() && b->B; };
        if (givesCurve(trimmed->outer)) return false;
        for (const iges_crvparsurf_142Handle& inner : trimmed->inners)
            if (givesCurve(inner)) return false;
        return true;
    }
    if (type == 143) {
        const iges_bddsurf_143Handle bounded = kivoHandleCast<iges_bddsurf_143>(m_entity);
        if (!bounded) return false;
        for (const iges_boundary_141Handle& boundary : bounded->boundaries)
            if (boundary && boundary->TYPE == 1) return false;
        return true;
    }
    if (type == 510) {
        const iges_face_510Handle face = kivoHandleCast<iges_face_510>(m_entity);
        if (!face) return false;
        for (const iges_loop_508Handle& loop : face->loops)
            if (loop && loop->first_entry_curve_count() != 0) return false;
        return true;
    }
    return false;
}

// Collects each edge once, in the order the coedges reach it. A face with four coedges, two of
// them on the same seam edge, gets three edges.
void IGES_FaceTag::setEdgeTagVactor() {
    // A face has a few edges as a rule: the ones collected so far are looked
    // through; only a face of many coedges keeps a hash of them.
    constexpr int kSearchedCoedges = 32;
    int coedgeCount = 0;
    for (const IGES_LoopTagHandle& loop : m_loops) coedgeCount += loop->coedges().Count();
    // Only edges added by this call are compared. Edges from an earlier call would be entered a
    // second time, which is why finishBuild clears the array before it collects again.
    const int first = m_edges.Count();
    m_edges.Reserve(first + coedgeCount);
    std::optional<KIVOHashList<IGES_EdgeTagHandle>> seen;
    // With 32 coedges the array is searched, with 33 the hash is used. Both compare the edge
    // handles, so the result is the same.
    if (coedgeCount > kSearchedCoedges) seen.emplace(2 * coedgeCount);
    auto isNew = [&](const IGES_EdgeTagHandle& edge) {
        if (seen) return seen->Add(edge);
        for (int i = first; i < m_edges.Count(); ++i)
            if (m_edges[i] == edge) return false;
        return true;
    };
    for (const IGES_LoopTagHandle& loop : m_loops)
        for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
            const IGES_EdgeTagHandle edge = coedge->getEdge();
            // A pole has no edge to collect; any other coedge should have one.
            if (!edge && coedge->isPole()) continue;
            // Reported and passed over; the other edges are still collected.
            if (!edge) {
                Gk_ErrMgr::checkAbort();
                Gk_ErrMgr::doAssert("vandu_tplgy.m/src/iges_facetag", 265);
                continue;
            }
            // In the searched case this entry is also the record of what has been seen, so it must
            // follow at once on a positive answer.
            if (isNew(edge)) m_edges.Add(edge);
        }
}

// Being noexcept, it can run while another exception is on its way; one thrown out of a loop's
// withdraw would end the program.
void IGES_FaceTag::withdraw() noexcept {
    for (const IGES_LoopTagHandle& loop : m_loops) loop->withdraw();
}

// ---- Geometry ----

void IGES_FaceTag::apply(const Gk_BiLinMap& map) {
    // Changes the curves in parameter space only; the surface and the edges stay as they are.
    for (const IGES_LoopTagHandle& loop : m_loops)
        for (const IGES_CoedgeTagHandle& coedge : loop->coedges())
            if (IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(coedge->getPCurve())) pcurve->apply(map);
}

void IGES_FaceTag::apply(const KIVOMorph3D& morph) {
    // Only the surface moves. Edges and vertices can belong to neighbouring faces as well and have
    // to be moved separately, once each.
    if (m_surface) m_surface->apply(morph);
}

void IGES_FaceTag::reparamPCurves() {
    for (const IGES_LoopTagHandle& loop : m_loops) loop->reparamPCurves();
}

Gk_Surface3Handle IGES_FaceTag::wrappedSurface() const {
    // Each call makes new wrappers over the same surface tag, so a later morph of the face shows
    // through those handed out earlier. The face's sense, by contrast, is passed as it is at the
    // time of the call.
    const Gk_BaseSurface3Handle base(new IGES_BaseSurface(m_surface));
    return Gk_Surface3Handle(new Gk_Surface3(base, Gk_LinMapExt(true), Gk_LinMapExt(false), m_sense));
}

Gk_Span IGES_FaceTag::getSpan() const {
    if (m_surface) return m_surface->getSpan();
    const Gk_Domain none(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot);
    return Gk_Span(none, none);
}

void IGES_FaceTag::unHook() {
    try {
        for (const IGES_LoopTagHandle& loop : m_loops) loop->unHook();
    } catch (const KIVOAbortException&) {
        // Caught ahead of the catch-all below, which would otherwise swallow the abort and let the
        // caller carry on; the same holds for a failed allocation.
        throw KIVOAbortException();
    } catch (const KIVOAllocException&) {
        throw KIVOAllocException();
    } catch (...) {
        // The remaining loops stay hooked.
    }
}
