/*
 * Passes display attributes between a tag and its IGES entity; both directions get the entity from
 * the virtual getIGESEntity, so a derived tag supplies it by overriding that.
 */
#include "vandu_geom/iges_entitytag.h"

#include "vandu_dat_io/iges_entity_attribs.h"

IGES_EntityTag::~IGES_EntityTag() = default;

void IGES_EntityTag::setAttribs(iges_entity_attribs& attribs) {
    const iges_entityHandle entity = getIGESEntity();
    if (entity) entity->setAttrib(attribs);
}

iges_entityHandle IGES_EntityTag::getIGESEntity() const { return iges_entityHandle(); }

int IGES_EntityTag::getAttribs(iges_entity_attribs& attribs) const {
    const iges_entityHandle entity = getIGESEntity();
    if (!entity) return 0;
    entity->getAttrib(attribs);
    return 1;
}
