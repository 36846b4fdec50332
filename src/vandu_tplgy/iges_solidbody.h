// The solid kind of a body: one lump per manifold solid (186), each building
// the whole tag tree of its shells. The body keeps the faces and edges of its
// shells in two flat arrays, made when a lump is built and extended by each
// further lump, so the framework's walk by index answers in constant time.
// It judges once whether its first solid is a closed manifold, transforms
// the tree and unhooks it before it is released (the tags hold one another
// in both directions).
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_refcount.h"
#include "vandu_dat_ent/iges_base_entity.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_tplgy/iges_solid_handles.h"

class Iges_SolidBody : public KIVOReferenceCount {
public:
    // The entity must be a 186; its lump is built at once (an exception of
    // the build passes on).
    explicit Iges_SolidBody(const iges_entityHandle& solid);
    ~Iges_SolidBody() override;

    // One more 186: the entity is kept, then its lump is built and its faces
    // and edges join the flat arrays. No topology check.
    void addLump(const iges_entityHandle& solid);

    // Whether every edge of the solid has two coedges of opposite sense that
    // name each other, and every loop chains end to start through shared
    // vertex tags; sets the flag when not. When that fails and turning the
    // loops of the faces of reversed sense round makes it pass (a sender
    // that writes loops about the surface's normal), they stay turned. When
    // it still fails, the edges whose vertices lie at their curve's ends the
    // other way round (within the read tolerance) take them in the curve's
    // order, and keep them so when the solid then passes either way.
    // Linear in the coedges.
    void checkTopology();
    bool isTopolBad() const { return m_topolBad; }
    // Why the check failed, as the first failing test of the file's own
    // loops words it ("" when it passed), and the Directory Entry of the
    // face where it failed (0 when none).
    const char* topolFaultText() const;
    int topolFaultFace() const { return m_fault.face; }
    // Coedge repair, for the host to call on a built solid (nothing in the
    // library does): the loop sequence repair, then, only when no loop
    // failed, the face orientation repair. False when either failed.
    bool refineTopology();

    int getNumberOfLumps() const { return m_lumps.Count(); }
    // Lump i for i in 0 .. count - 1; empty outside.
    IGES_LumpTagHandle getLumpAt(int i) const;
    int getNumEnt() const { return m_entities.Count(); }
    KIVODynamicArray<iges_entityHandle> getEntities() const { return m_entities; }
    // The record of the first solid, whatever the index.
    iges_ent_infoHandle getIGESInfo(int i) const;

    // Every face of every shell of every lump, lump by lump and shell by
    // shell, each once.
    KIVODynamicArray<IGES_FaceTagHandle> getFaces() const;
    // The shells' face count, and face i in the same walk, repeats kept;
    // empty outside 0 .. count - 1.
    int getNumberOfFaces() const { return m_flatFaces.Count(); }
    IGES_FaceTagHandle getFaceAt(int i) const;
    // The shells' edges in the same walk, each once.
    KIVODynamicArray<IGES_EdgeTagHandle> getEdges() const;
    // The sum of the shells' edge counts, and edge i of the walk, repeats
    // kept; empty outside 0 .. count - 1.
    int getNumberOfEdges() const { return m_flatEdges.Count(); }
    IGES_EdgeTagHandle getEdgeAt(int i) const;

    // Each lump moves its faces, edges and vertices once.
    void apply(const KIVOMorph3D& morph);
    // Each lump unhooked in order.
    void unHook();

    // Makes the flat arrays again from the lumps: for work that changes the
    // faces or edges of the shells (the coedge repair).
    void reindex();

private:
    void index(const IGES_LumpTagHandle& lump);
    enum class FaultKind { None, Unpartnered, SharedByMore, SameSense, Unchained };
    struct Fault {
        FaultKind kind = FaultKind::None;
        int face = 0;
    };
    // The first coedge, face by face, that fails the partner, sense or
    // chaining test.
    Fault firstFault() const;
    // Whether the solid passes with its loops as they are, or with the loops
    // of its reversed faces turned round (then kept so).
    bool passesEitherWay();

    KIVODynamicArray<IGES_LumpTagHandle> m_lumps;
    KIVODynamicArray<iges_entityHandle> m_entities;
    bool m_topolBad = false;
    Fault m_fault;
    // Faces and edges of the shells in walk order, repeats kept.
    KIVODynamicArray<IGES_FaceTagHandle> m_flatFaces;
    KIVODynamicArray<IGES_EdgeTagHandle> m_flatEdges;
};

KIVO_DECLARE_HANDLE(Iges_SolidBody);
