// The lump of the topology tag tree: one manifold solid (186) and its shells.
// The solid builder gives the lump its solid and shells; here is the class
// its handle holds.
#pragma once

#include "vandu_geom/iges_entitytag.h"

class IGES_LumpTag : public IGES_EntityTag {
public:
    IGES_LumpTag() = default;
    ~IGES_LumpTag() override;
};

KIVO_DECLARE_HANDLE(IGES_LumpTag);
