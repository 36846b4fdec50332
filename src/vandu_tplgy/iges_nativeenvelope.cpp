#include "vandu_tplgy/iges_nativeenvelope.h"

#include "kivo/base/kivo_box.h"
#include "kivo/kernel/kivo_curve.h"
#include "vandu_dat_ent/iges_offsetsurf_140.h"
#include "vandu_geom/iges_pcurvetag.h"
#include "vandu_geom/iges_surfacetag.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_looptag.h"
#include "vandu_tplgy/iges_vertextag.h"

namespace {

KIVOPoint3D pointOf(const IGES_VertexTagHandle& vertex) { return vertex ? vertex->getPoint() : KIVOPoint3D(); }

// The edge's curve seen from the coedge: under t -> -t when the coedge runs
// against its edge, where its domain is the edge's negated.
KIVOCurve3DHandle coedgeCurve(const IGES_CoedgeTag& coedge) {
    const IGES_EdgeTagHandle edge = coedge.getEdge();
    KIVOCurve3DHandle curve = edge ? edge->wrappedCurve() : KIVOCurve3DHandle();
    if (curve && !coedge.isForward())
        curve = KIVOCurve3DHandle(new KIVOCurve3D(KIVOBaseCurve3DHandle(curve.get()), Gk_LinMap(-1.0, 0.0)));
    return curve;
}

// The surface tag's kinds without extent along their generators: the
// cylinder and the cone, and an offset surface over one (which keeps its
// base's parameters and span).
bool unboundedAlongU(const IGES_SurfaceTagHandle& surface) {
    if (!surface) return false;
    if (surface->kind == 2 || surface->kind == 3) return true;
    if (surface->kind != 8) return false;
    iges_surfaceHandle entity = surface->igesEntity;
    // Offsets of offsets, a few deep: the read cut any cycle.
    for (int depth = 0; depth < 8 && entity; ++depth) {
        const int type = entity->entity_id();
        if (type == 192 || type == 194) return true;
        const iges_offsetsurf_140* offset = dynamic_cast<const iges_offsetsurf_140*>(entity.get());
        if (!offset) return false;
        entity = offset->baseSurface;
    }
    return false;
}

}  // namespace

IGES_NativeContour::~IGES_NativeContour() = default;

IGES_NativeRegion::IGES_NativeRegion(const IGES_FaceTagHandle& face) : m_face(face) {
    const Gk_Domain none(Gk_Domain::Empty, 0.0, 0.0, Gk_Def::FuzzKnot);
    m_span = m_face ? m_face->getSpan() : Gk_Span(none, none);
    if (!m_face) return;
    KIVOBox2D loopBox;
    const KIVODynamicArray<IGES_LoopTagHandle> loops = m_face->getLoops();
    m_loops.Reserve(loops.Count());
    for (const IGES_LoopTagHandle& loop : loops) {
        KIVODynamicArray<Gk_JordonHandle> jordons;
        if (loop) {
            const KIVODynamicArray<IGES_CoedgeTagHandle> coedges = loop->getCoedges();
            jordons.Reserve(coedges.Count());
            for (const IGES_CoedgeTagHandle& coedge : coedges) {
                if (!coedge) continue;
                const Gk_Domain domain = coedge->getDomain();
                const KIVOCurve3DHandle curve = coedgeCurve(*coedge);
                const KIVOCurve2DHandle pcurve = coedge->wrappedPCurve();
                if (const IGES_PCurveTag* tag = IGES_PCurveTag::getTagPointer(coedge->getPCurve())) {
                    KIVOBox2D box;
                    if (KIVRResult::IsSuccess(tag->GetBoundingBox(domain, box))) loopBox.ExtendTo(box);
                }
                const KIVOPoint3D start = pointOf(coedge->startVertex());
                const KIVOPoint3D end = pointOf(coedge->endVertex());
                // Every coedge would wrap the same surface tag with the same
                // sense: the face's surface is wrapped once.
                if (!m_surface) m_surface = m_face->wrappedSurface();
                jordons.Add(Gk_JordonHandle(new Gk_Jordon(curve, domain, start, end, m_surface, pcurve, coedge.get())));
            }
        }
        m_loops.Add(jordons);
        m_outer.Add(loop && loop->isOuterLoop() ? 1 : 0);
    }
    // The nominal axial range of a cylinder or cone is one unit from its
    // base, which need not reach the face: a surface written over it would
    // leave the loops beyond its end. The loops' own range is the face's.
    if (unboundedAlongU(m_face->getSurface()) && !loopBox.isEmpty() &&
        loopBox.high()[0] - loopBox.low()[0] > Gk_Def::FuzzReal)
        m_span.setUDomain(Gk_Domain(loopBox.low()[0], loopBox.high()[0], Gk_Def::FuzzKnot));
}

IGES_NativeRegion::~IGES_NativeRegion() = default;

KIVODynamicArray<Gk_ContourHandle> IGES_NativeRegion::getContourList() const {
    KIVODynamicArray<Gk_ContourHandle> contours;
    contours.Reserve(m_loops.Count());
    for (int i = 0; i < m_loops.Count(); ++i)
        contours.Add(Gk_ContourHandle(new IGES_NativeContour(m_outer[i] ? 1 : 0, m_loops[i])));
    return contours;
}


IGES_NativeEnvelope::~IGES_NativeEnvelope() = default;

KIVODynamicArray<Gk_RegionHandle> IGES_NativeEnvelope::getRegionList() const {
    KIVODynamicArray<Gk_RegionHandle> regions;
    if (!m_body) return regions;
    const KIVODynamicArray<IGES_FaceTagHandle> faces = m_body->getFaces();
    regions.Reserve(faces.Count());
    for (const IGES_FaceTagHandle& face : faces) regions.Add(Gk_RegionHandle(new IGES_NativeRegion(face)));
    return regions;
}

Gk_EnvelopeHandle IGES_BodyTag::getEnvelope() const {
    return Gk_EnvelopeHandle(new IGES_NativeEnvelope(IGES_BodyTagHandle(const_cast<IGES_BodyTag*>(this))));
}
