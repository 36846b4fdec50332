#include "vandu_tplgy/iges_lumptag.h"

#include <utility>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_hash.h"
#include "vandu_dat_ent/iges_face_510.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_engine/vandu_exception.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_looptag.h"

namespace {

// A face of a solid moved by a mirror holds the mirror image of the face the
// file describes, with the file's sense and loops: each loop now runs the
// other way about the face, and a surface that moves point by point has
// turned its normal inward as well (one on a right-handed frame has not).
// Turning the loops round, and the sense for the first kind, gives the face
// the file means, its normal outward.
void turnMirrored(const IGES_FaceTagHandle& face) {
    for (const IGES_LoopTagHandle& loop : face->getLoops())
        if (loop) loop->reverse();
    const iges_face_510* entity = dynamic_cast<const iges_face_510*>(face->getIGESEntity().get());
    const bool framed = entity && entity->surface && entity->surface->keepsFrameHandedness();
    if (!framed) face->setSense(!face->isForward());
}

}  // namespace

IGES_LumpTag::IGES_LumpTag() {}

IGES_LumpTag::IGES_LumpTag(iges_msbo_186Handle solid) : m_solid(std::move(solid)) {}

// The shells go, then the solid.
IGES_LumpTag::~IGES_LumpTag() = default;

IGES_LumpTagHandle IGES_LumpTag::make(const iges_msbo_186Handle& solid) {
    IGES_LumpTagHandle lump(new IGES_LumpTag(solid));
    try {
        lump->setShellTagVector();
    } catch (...) {
        lump->unHook();
        IGES_ShellTag::emptyLookups();
        throw;
    }
    return lump;
}

void IGES_LumpTag::setShellTagVector() {
    if (!m_solid) return;
    const IGES_LumpTagHandle self(this);
    // The outer shell has no guard of its own.
    m_shells.Add(IGES_ShellTag::make(m_solid->shell, self));
    for (const iges_186_voidHandle& v : m_solid->voids) {
        if (!v) continue;
        try {
            m_shells.Add(IGES_ShellTag::make(v->shell, self));
        } catch (const KIVOAbortException&) {
            throw KIVOAbortException();
        } catch (const vandu_Exception&) {
            // The void is left out.
        }
    }
    if (!m_solid->mirrored) return;
    for (const IGES_ShellTagHandle& shell : m_shells)
        for (const IGES_FaceTagHandle& face : shell->getFaces()) turnMirrored(face);
}

IGES_ShellTagHandle IGES_LumpTag::getShellAt(int i) const {
    if (i < 0 || i >= m_shells.Count()) return IGES_ShellTagHandle();
    return m_shells[i];
}

void IGES_LumpTag::unHook() {
    for (const IGES_ShellTagHandle& shell : m_shells) shell->unHook();
}

void IGES_LumpTag::apply(const KIVOMorph3D& morph) {
    // Vertices are gathered from every shell first, by identity, and moved
    // once each at the end: a vertex ends several edges. A pole (a loop's
    // vertex entry) names a vertex that no edge may end at: it is gathered
    // from its coedge.
    KIVOHashList<IGES_VertexTagHandle> vertices;
    for (const IGES_ShellTagHandle& shell : m_shells) {
        for (const IGES_FaceTagHandle& face : shell->getFaces()) {
            face->apply(morph);
            for (const IGES_LoopTagHandle& loop : face->getLoops()) {
                if (!loop) continue;
                for (const IGES_CoedgeTagHandle& coedge : loop->getCoedges())
                    if (coedge && coedge->isPole()) vertices.Add(coedge->startVertex());
            }
        }
        for (const IGES_EdgeTagHandle& edge : shell->getEdges()) {
            edge->apply(morph);
            if (const IGES_VertexTagHandle start = edge->getStartVertex()) vertices.Add(start);
            if (const IGES_VertexTagHandle end = edge->getEndVertex()) vertices.Add(end);
        }
    }
    for (const IGES_VertexTagHandle& vertex : vertices) vertex->apply(morph);
    if (IGES_Def::current_status != 1 || !m_solid) return;
    for (const iges_genpoint3Handle& point : m_solid->unique_vertices)
        if (point) point->apply(*IGES_GeomUtil::getIGES_GK_Transform(morph));
}
