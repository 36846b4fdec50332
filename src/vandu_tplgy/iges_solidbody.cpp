#include "vandu_tplgy/iges_solidbody.h"

#include <algorithm>

#include "kivo/base/gk_def.h"
#include "kivo/base/kivo_hash.h"
#include "vandu_dat_ent/iges_msbo_186.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_repair_coedges.h"

namespace {

// Each element of the array once, in order of first appearance; identity
// of the held tag decides.
template <class H>
KIVODynamicArray<H> distinct(const KIVODynamicArray<H>& items) {
    KIVOHashList<H> seen(kivoHashSlotsFor(items.Count()));
    for (const H& item : items) seen.Add(item);
    return seen.ToArray();
}
}  // namespace

Iges_SolidBody::Iges_SolidBody(const iges_entityHandle& solid) { addLump(solid); }

// The entities go, then the lumps; the tree is not unhooked here.
Iges_SolidBody::~Iges_SolidBody() {
    m_entities.Clear();
    m_lumps.Clear();
}

void Iges_SolidBody::addLump(const iges_entityHandle& solid) {
    m_entities.Add(solid);
    const IGES_LumpTagHandle lump = IGES_LumpTag::make(kivoHandleCast<iges_msbo_186>(solid));
    m_lumps.Add(lump);
    index(lump);
}

void Iges_SolidBody::index(const IGES_LumpTagHandle& lump) {
    for (const IGES_ShellTagHandle& shell : lump->getShells()) {
        for (const IGES_FaceTagHandle& face : shell->getFaces()) m_flatFaces.Add(face);
        for (const IGES_EdgeTagHandle& edge : shell->getEdges()) m_flatEdges.Add(edge);
    }
}

void Iges_SolidBody::reindex() {
    m_flatFaces.Clear();
    m_flatEdges.Clear();
    for (const IGES_LumpTagHandle& lump : m_lumps) index(lump);
}

IGES_LumpTagHandle Iges_SolidBody::getLumpAt(int i) const {
    if (i < 0 || i >= m_lumps.Count()) return IGES_LumpTagHandle();
    return m_lumps[i];
}

iges_ent_infoHandle Iges_SolidBody::getIGESInfo(int) const {
    if (m_entities.Count() == 0 || !m_entities[0]) return iges_ent_infoHandle();
    return m_entities[0]->getIGESInfo();
}

KIVODynamicArray<IGES_FaceTagHandle> Iges_SolidBody::getFaces() const { return distinct(m_flatFaces); }

IGES_FaceTagHandle Iges_SolidBody::getFaceAt(int i) const {
    if (i < 0 || i >= m_flatFaces.Count()) return IGES_FaceTagHandle();
    return m_flatFaces[i];
}

KIVODynamicArray<IGES_EdgeTagHandle> Iges_SolidBody::getEdges() const { return distinct(m_flatEdges); }

IGES_EdgeTagHandle Iges_SolidBody::getEdgeAt(int i) const {
    if (i < 0 || i >= m_flatEdges.Count()) return IGES_EdgeTagHandle();
    return m_flatEdges[i];
}

namespace {

// The Directory Entry of the face's 510; 0 before it has one.
int deOf(const IGES_FaceTagHandle& face) {
    const iges_entityHandle entity = face->getIGESEntity();
    return entity ? entity->DE_line() : 0;
}

}  // namespace

Iges_SolidBody::Fault Iges_SolidBody::firstFault() const {
    for (const IGES_FaceTagHandle& face : getFaces()) {
        for (const IGES_LoopTagHandle& loop : face->loops()) {
            if (!loop) continue;
            for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
                if (!coedge) continue;
                // A pole (a vertex entry's coedge: no edge, a vertex) has no
                // partner by nature; it only has to chain.
                const bool pole = coedge->isPole();
                const IGES_CoedgeTagHandle partner = coedge->getPartner();
                if (!pole && (!partner || partner == coedge)) return {FaultKind::Unpartnered, deOf(face)};
                if (partner && partner != coedge && partner->getPartner() != coedge)
                    return {FaultKind::SharedByMore, deOf(face)};
                if (!pole && partner->isForward() == coedge->isForward()) return {FaultKind::SameSense, deOf(face)};
                const IGES_CoedgeTagHandle prev = coedge->getPrevious();
                const IGES_CoedgeTagHandle next = coedge->getNext();
                if (!prev || !next || prev->endVertex() != coedge->startVertex() ||
                    next->startVertex() != coedge->endVertex())
                    return {FaultKind::Unchained, deOf(face)};
            }
        }
    }
    return {};
}

// Senders differ on the loops of a face the shell reverses: some write them
// about the face's outward normal, as the tree holds them, others about the
// surface's normal, so that every edge between a reversed and a kept face
// has two coedges of one sense. For the second kind the loops of the
// reversed faces are turned round; they stay turned only when that makes the
// whole solid pass.
bool Iges_SolidBody::passesEitherWay() {
    if (firstFault().kind == FaultKind::None) return true;
    KIVODynamicArray<IGES_LoopTagHandle> turned;
    for (const IGES_FaceTagHandle& face : getFaces()) {
        if (face->isForward()) continue;
        for (const IGES_LoopTagHandle& loop : face->getLoops()) {
            if (!loop) continue;
            loop->reverse();
            turned.Add(loop);
        }
    }
    if (turned.IsEmpty()) return false;
    if (firstFault().kind == FaultKind::None) return true;
    for (const IGES_LoopTagHandle& loop : turned) loop->reverse();
    return false;
}

void Iges_SolidBody::checkTopology() {
    m_topolBad = false;
    m_fault = firstFault();
    if (m_fault.kind == FaultKind::None) return;
    if (passesEitherWay()) {
        m_fault = Fault();
        return;
    }
    // Senders differ too on an edge whose listed vertices lie at its curve's
    // ends the other way round: most run the loops' flags along the listed
    // vertices, some along the curve. For the second kind such edges take
    // their vertices in the curve's order, which stays only when the solid
    // then passes. The fault kept is that of the tree as the file gives it.
    const double tolerance = std::max(IGES_Def::tolerance, Gk_Def::FuzzPos);
    KIVODynamicArray<IGES_EdgeTagHandle> against;
    for (const IGES_EdgeTagHandle& edge : getEdges())
        if (edge && edge->verticesAgainstCurve(tolerance)) against.Add(edge);
    if (!against.IsEmpty()) {
        auto swapVertices = [&against] {
            for (const IGES_EdgeTagHandle& edge : against) {
                const IGES_VertexTagHandle start = edge->getStartVertex();
                edge->setStartVertex(edge->getEndVertex());
                edge->setEndVertex(start);
            }
        };
        swapVertices();
        if (passesEitherWay()) {
            m_fault = Fault();
            return;
        }
        swapVertices();
    }
    m_topolBad = true;
}

const char* Iges_SolidBody::topolFaultText() const {
    switch (m_fault.kind) {
        case FaultKind::Unpartnered:
            return "an edge has one coedge only";
        case FaultKind::SharedByMore:
            return "an edge is shared by more than two coedges";
        case FaultKind::SameSense:
            return "the two coedges of an edge run the same way";
        case FaultKind::Unchained:
            return "the coedges of a loop do not join end to start";
        case FaultKind::None:
            break;
    }
    return "";
}

// The repair changes senses, links, loop orders and vertices, never which
// faces and edges the shells hold, so the flat arrays stay as they are.
bool Iges_SolidBody::refineTopology() {
    IGES_RepairCoedges repair(this);
    if (!repair.repairCoedgeSequence()) return false;
    return repair.repairCoedgeOrdering();
}

void Iges_SolidBody::apply(const KIVOMorph3D& morph) {
    for (const IGES_LumpTagHandle& lump : m_lumps) lump->apply(morph);
}

void Iges_SolidBody::unHook() {
    for (const IGES_LumpTagHandle& lump : m_lumps) lump->unHook();
}
