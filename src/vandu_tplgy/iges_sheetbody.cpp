/*
 * Holds the faces of a sheet and, at the same index of a second array, the entity each came from;
 * every way of adding appends to both, so the two stay equally long. Edges and vertices are not
 * stored but gathered from the faces on each call. Two of the adders accept an empty face, which
 * is why the walks over the faces test each handle first.
 */
#include "vandu_tplgy/iges_sheetbody.h"

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_hash.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_edgetag.h"
#include "vandu_tplgy/iges_facetag.h"
#include "vandu_tplgy/iges_shelltag.h"
#include "vandu_tplgy/iges_vertextag.h"

Iges_SheetBody::Iges_SheetBody() {}

Iges_SheetBody::Iges_SheetBody(const iges_entityHandle& entity) : Iges_SheetBody() { addFace(entity); }

Iges_SheetBody::~Iges_SheetBody() {
    m_entities.Clear();
    m_faces.Clear();
}

void Iges_SheetBody::addFace(const iges_entityHandle& entity) {
    // Nothing one face put into the lookups is found by the next.
    IGES_ShellTag::emptyLookups();
    const IGES_FaceTagHandle face(new IGES_FaceTag(entity, true));
    try {
        face->InitTrimFace();
    } catch (...) {
        // The face is not in either array yet, so nothing later would unhook it.
        face->unHook();
        throw;
    }
    if (face->isValidFace()) {
        m_faces.Add(face);
        m_entities.Add(entity);
        return;
    }
    face->unHook();
    IGES_System::Instance.getSink() << "Entity failed to get converted. DE: " << (entity ? entity->DE_line() : 0)
                                    << KIVOStreamFormatter::endl;
}

void Iges_SheetBody::addFreeSurfaceFace(const IGES_FaceTagHandle& face, const iges_entityHandle& entity) {
    m_faces.Add(face);
    m_entities.Add(entity);
}

void Iges_SheetBody::addMSBOFace(const IGES_BodyTagHandle& body) {
    if (!body) return;
    for (const IGES_FaceTagHandle& face : body->getFaces()) {
        m_faces.Add(face);
        // An empty face still gets an empty entity, or the later entities would slip one index
        // against their faces.
        m_entities.Add(face ? face->getIGESEntity() : iges_entityHandle());
    }
}

IGES_FaceTagHandle Iges_SheetBody::getTrimFaceAt(int i) const {
    if (i < 0 || i >= m_faces.Count()) return IGES_FaceTagHandle();
    return m_faces[i];
}

iges_ent_infoHandle Iges_SheetBody::getIGESInfo(int i) const {
    // With three faces, 3 reads m_faces[2] and 0 gives an empty handle, unlike getTrimFaceAt,
    // where 0 is the first face.
    if (i < 1 || i > m_faces.Count() || !m_faces[i - 1]) return iges_ent_infoHandle();
    return m_faces[i - 1]->getIGESInfo();
}

KIVODynamicArray<IGES_EdgeTagHandle> Iges_SheetBody::getEdges() const {
    KIVOHashList<IGES_EdgeTagHandle> seen;
    for (const IGES_FaceTagHandle& face : m_faces)
        if (face)
            for (const IGES_EdgeTagHandle& edge : face->getEdges()) seen.Add(edge);
    return seen.ToArray();
}

void Iges_SheetBody::apply(KIVOMorph3D morph) {
    for (const IGES_FaceTagHandle& face : m_faces)
        if (face) face->apply(morph);
    // Edges that meet share a vertex tag, so the vertices are collected first: moved edge by edge,
    // a corner of two edges under a shift by 5 would end up 10 away.
    KIVOHashList<IGES_VertexTagHandle> vertices;
    for (const IGES_EdgeTagHandle& edge : getEdges()) {
        // An empty edge is reported, and if the assertion returns, the remaining edges are still
        // moved.
        if (!edge) {
            Gk_ErrMgr::checkAbort();
            Gk_ErrMgr::doAssert("iges_bodytag", __LINE__);
            continue;
        }
        edge->apply(morph);
        vertices.Add(edge->getStartVertex());
        vertices.Add(edge->getEndVertex());
    }
    for (const IGES_VertexTagHandle& vertex : vertices)
        if (vertex) vertex->apply(morph);
}

void Iges_SheetBody::unHook() {
    for (const IGES_FaceTagHandle& face : m_faces)
        if (face) face->unHook();
}
