// The attributes of a source element (colour, level, label, line weight,
// line font, visibility), asked of the source's attribute exporter and
// stored on the IGES entity behind a tag that a body creator made for that
// element. Statics only.
//
// Colours that are not one of the eight IGES standard colours need a colour
// definition 314. Definitions of a named colour (the names of
// getColorNameFromRGB) are shared through the process-wide IGES_colorMap,
// so every entity of one named colour points to one 314; "MixedColor" is
// never shared. The map is kept while the library is loaded: a file write
// starts with every entity unwritten, so a definition shared with an
// earlier file is written again into the next one.
//
// Every operation answers false, and changes nothing, for a null tag and for
// a tag without an IGES entity (an edge tag without a curve).
#pragma once

#include "kivo/base/kivo_hash.h"
#include "kivo/document/kivo_attribute_exporter.h"
#include "vandu_dat_ent/iges_color_314.h"
#include "vandu_geom/iges_entitytag.h"

class KIVOIgesAttribImporter {
public:
    KIVOIgesAttribImporter() = delete;

    // The source's attributes onto the tag's entity (every entity of a body
    // tag). A first pass stores them all; a second pass (the entity's
    // attributes set already, as when the body follows its faces or points)
    // only gives a colour to an entity without one and a level to curves and
    // sheets. Each entity of a body takes the pass its own attributes call
    // for. With `layerFlag` the level is not asked here (transferLayer
    // brings it). False when the tag, the source or the exporter is null.
    static bool transferAttributes(IGES_EntityTag* tag, void* source, KIVOAttributeExporter* exporter, bool layerFlag);
    // The source's level onto the entity, when the exporter gives one; true
    // also when it gives none. False when any argument is null.
    static bool transferLayer(IGES_EntityTag* tag, void* source, KIVOAttributeExporter* exporter);

    // Single attributes, offered to the host. The level goes to every
    // entity of a body tag, the others to the tag's entity.
    static bool setLayer(IGES_EntityTag* tag, const int& level);
    // False, nothing set, for a null or empty text.
    static bool setLabel(IGES_EntityTag* tag, const char* label);
    static bool setThickness(IGES_EntityTag* tag, const int& weight);
    // Blank status 0 when shown, else 1.
    static bool setShow(IGES_EntityTag* tag, bool show);
    // A colour definition for the colour (components 0 to 1, multiplied by
    // 100 in single precision), shared by name as above.
    static bool setColor(IGES_EntityTag* tag, const KIVORGBColor& color);

    // Colour name -> its one definition. 17 slots, load factor 0.75.
    static KIVOHashMap<const char*, iges_color_314Handle> IGES_colorMap;
};
