#include "vandu_tplgy/iges_solidbody.h"

#include "kivo/base/kivo_hash.h"
#include "vandu_dat_ent/iges_msbo_186.h"

Iges_SolidBody::Iges_SolidBody(const iges_entityHandle& solid) {
    m_entities.Add(solid);
    m_lumps.Add(IGES_LumpTag::make(kivoHandleCast<iges_msbo_186>(solid)));
}

// The entities go, then the lumps; the tree is not unhooked here.
Iges_SolidBody::~Iges_SolidBody() {
    m_entities.Clear();
    m_lumps.Clear();
}

IGES_LumpTagHandle Iges_SolidBody::getLumpAt(int i) const {
    if (i < 0 || i >= m_lumps.Count()) return IGES_LumpTagHandle();
    return m_lumps[i];
}

KIVODynamicArray<IGES_FaceTagHandle> Iges_SolidBody::getFaces() const {
    KIVOHashList<IGES_FaceTagHandle> faces;
    for (const IGES_LumpTagHandle& lump : m_lumps)
        for (const IGES_ShellTagHandle& shell : lump->getShells())
            for (const IGES_FaceTagHandle& face : shell->getFaces()) faces.Add(face);
    KIVODynamicArray<IGES_FaceTagHandle> out(10);
    for (const IGES_FaceTagHandle& face : faces) out.Add(face);
    return out;
}

void Iges_SolidBody::apply(const KIVOMorph3D& morph) {
    for (const IGES_LumpTagHandle& lump : m_lumps) lump->apply(morph);
}

void Iges_SolidBody::unHook() {
    for (const IGES_LumpTagHandle& lump : m_lumps) lump->unHook();
}
