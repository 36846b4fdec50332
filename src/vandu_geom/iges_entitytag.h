// The counted base of every translation-layer tag (curves, surfaces, B-rep
// elements, bodies, assemblies, instances): a type number, the IGES entity a
// tag stands for, and the exchange of display attributes with that entity.
#pragma once

#include "kivo/base/kivo_refcount.h"
#include "vandu_dat_ent/iges_entity.h"

class iges_entity_attribs;

// The count is a virtual base: the curve tags are also kernel sequence
// curves, which count through the same virtual base, so a tag held through
// either kind of handle has one count and dies once.
class IGES_EntityTag : public virtual KIVOReferenceCount {
public:
    IGES_EntityTag() = default;
    ~IGES_EntityTag() override;

    // 0 body, 1 face, 2 edge, 4 assembly; 3 for every other tag.
    virtual int getType() const { return 3; }
    // Writes the attributes into the tag's entity; nothing without one.
    virtual void setAttribs(iges_entity_attribs& attribs);
    // The entity the tag stands for; empty here.
    virtual iges_entityHandle getIGESEntity() const;

    // Fills `attribs` from the tag's entity and answers 1; 0, the record
    // untouched, when the tag has no entity.
    int getAttribs(iges_entity_attribs& attribs) const;
};

KIVO_DECLARE_HANDLE(IGES_EntityTag);
