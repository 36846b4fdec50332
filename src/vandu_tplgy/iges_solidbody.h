// The solid body: one lump per manifold solid (186), each building the whole
// tag tree of its shells. The body answers its faces by walking the tree,
// transforms it and unhooks it before it is released (the tags hold one
// another in both directions). The checks, the repair and the body tag that
// holds a solid body come with the body classes.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_refcount.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_tplgy/iges_solid_handles.h"

class Iges_SolidBody : public KIVOReferenceCount {
public:
    // The entity must be a 186; its lump is built at once (an exception of
    // the build passes on).
    explicit Iges_SolidBody(const iges_entityHandle& solid);
    ~Iges_SolidBody() override;

    int getNumberOfLumps() const { return m_lumps.Count(); }
    // Lump i for i in 0 .. count - 1; empty outside.
    IGES_LumpTagHandle getLumpAt(int i) const;
    // Every face of every shell of every lump, lump by lump and shell by
    // shell, each once.
    KIVODynamicArray<IGES_FaceTagHandle> getFaces() const;
    // Each lump moves its faces, edges and vertices once.
    void apply(const KIVOMorph3D& morph);
    // Each lump unhooked in order.
    void unHook();

private:
    KIVODynamicArray<IGES_LumpTagHandle> m_lumps;
    KIVODynamicArray<iges_entityHandle> m_entities;
};

KIVO_DECLARE_HANDLE(Iges_SolidBody);
