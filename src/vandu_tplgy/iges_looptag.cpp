#include "vandu_tplgy/iges_looptag.h"

#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_facetag.h"

namespace {
constexpr int kInitialCoedges = 10;
}

IGES_LoopTag::IGES_LoopTag() : m_coedges(kInitialCoedges) {}

// The members go in reverse order: entity, coedges, face.
IGES_LoopTag::~IGES_LoopTag() = default;

IGES_CoedgeTagHandle IGES_LoopTag::getCoedgeAt(int i) const {
    if (i < 0 || i >= m_coedges.Count()) return IGES_CoedgeTagHandle();
    return m_coedges[i];
}

void IGES_LoopTag::setCoedgeVector(KIVODynamicArray<IGES_CoedgeTagHandle> coedges) {
    m_coedges = std::move(coedges);
}
