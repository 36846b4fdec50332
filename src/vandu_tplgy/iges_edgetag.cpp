#include "vandu_tplgy/iges_edgetag.h"

#include "vandu_geom/iges_curvetag.h"
#include "vandu_tplgy/iges_coedgetag.h"
#include "vandu_tplgy/iges_vertextag.h"

IGES_EdgeTag::IGES_EdgeTag() = default;

// The members go in reverse order: curve, end vertex, start vertex, coedge.
IGES_EdgeTag::~IGES_EdgeTag() = default;

iges_entityHandle IGES_EdgeTag::getIGESEntity() const {
    const IGES_CurveTag* tag = IGES_CurveTag::getTagPointer(m_curve);
    return tag ? tag->getIGESEntity() : iges_entityHandle();
}

KIVRResult IGES_EdgeTag::GetBoundingBox(KIVOBox3D& box) const { return box.Verify(); }
