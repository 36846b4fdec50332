/*
 * Turns the face entries of a shell entity into face tags and answers queries on the faces kept.
 * Control runs from make through setFaceTagVector into each face's InitTrimFace. The two static
 * lookups are state common to all shells, so one build must finish before another starts. After a
 * successful build they stay filled until something empties them.
 */
#include "vandu_tplgy/iges_shelltag.h"

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_hash.h"
#include "vandu_engine/vandu_exception.h"

namespace {
constexpr int kInitialItems = 10;
}

IGES_ShellTag::IGES_ShellTag() {}

IGES_ShellTag::IGES_ShellTag(const iges_shell_514Handle& shell, const IGES_LumpTagHandle& lump)
    : m_shell(shell), m_lump(lump) {}

IGES_ShellTag::~IGES_ShellTag() {
    try {
        // This clears entries made for other items too, so no shell may be destroyed while another
        // item's faces are being built.
        emptyLookups();
    } catch (...) {
        // The members go all the same.
    }
}

IGES_ShellTagHandle IGES_ShellTag::make(const iges_shell_514Handle& shell, const IGES_LumpTagHandle& lump) {
    IGES_ShellTagHandle tag(new IGES_ShellTag(shell, lump));
    emptyLookups();
    try {
        tag->setFaceTagVector();
    } catch (...) {
        tag->unHook();
        emptyLookups();
        throw;
    }
    return tag;
}

void IGES_ShellTag::setFaceTagVector() {
    const int m = m_shell ? m_shell->faces.Count() : 0;
    for (int j = 0; j < m; ++j) {
        const iges_514_dataHandle entry = m_shell->faces[j];
        if (!entry || !entry->face) continue;
        IGES_FaceTagHandle face(new IGES_FaceTag(iges_entityHandle(entry->face), entry->of != 0));
        try {
            face->InitTrimFace();
        } catch (const KIVOAbortException&) {
            // The face is not yet in m_faces, so the unHook that make runs on failure would not
            // reach it.
            face->unHook();
            throw KIVOAbortException();
        } catch (const vandu_Exception&) {
            face->withdraw();
            continue;
        } catch (...) {
            face->unHook();
            throw;
        }
        // Left-out entries close up: if entries 1 and 3 of five drop out, getFaceAt(2) gives the
        // face of entry 4.
        if (face->isValidFace())
            m_faces.Add(face);
        else
            face->withdraw();
    }
}

IGES_FaceTagHandle IGES_ShellTag::getFaceAt(int i) const {
    if (i < 0 || i >= m_faces.Count()) return IGES_FaceTagHandle();
    return m_faces[i];
}

KIVODynamicArray<IGES_EdgeTagHandle> IGES_ShellTag::getEdges() const {
    // A box whose 12 edges are each shared by two faces offers 24 coedges here and yields 12
    // edges.
    KIVOHashList<IGES_EdgeTagHandle> edges;
    for (const IGES_FaceTagHandle& face : m_faces)
        for (const IGES_LoopTagHandle& loop : face->loops())
            for (const IGES_CoedgeTagHandle& coedge : loop->coedges())
                if (const IGES_EdgeTagHandle edge = coedge->getEdge()) edges.Add(edge);
    KIVODynamicArray<IGES_EdgeTagHandle> out(kInitialItems);
    for (const IGES_EdgeTagHandle& edge : edges) out.Add(edge);
    return out;
}

void IGES_ShellTag::unHook() {
    // Lump and shell hold counted handles to each other, so neither is released until this link is
    // cut.
    m_lump = IGES_LumpTagHandle();
    for (const IGES_FaceTagHandle& face : m_faces) face->unHook();
}

// Function-local statics: made on first use, so no global's construction
// order matters, and destroyed with the library.
IGES_edgelist_map& IGES_ShellTag::edgeListMap() {
    static IGES_edgelist_map map;
    return map;
}

IGES_VertexRefMap& IGES_ShellTag::vertMap() {
    static IGES_VertexRefMap map;
    return map;
}

void IGES_ShellTag::emptyLookups() {
    edgeListMap().Clear();
    vertMap().clean();
}

void IGES_ShellTag::releaseLookups() {
    emptyLookups();
    edgeListMap() = IGES_edgelist_map();
    vertMap() = IGES_VertexRefMap();
}
