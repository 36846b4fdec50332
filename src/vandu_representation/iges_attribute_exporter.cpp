/*
 * Turns an opaque element pointer into its IGES tag, copies the tag's attributes into a local
 * record and converts the wanted field to the caller's type. Questions that need one plain field
 * share a template helper, while colour, label and identifier add tests of their own because a
 * record can exist without holding a usable value. The unboundedness question skips the record and
 * looks at the entity's type number. The remaining questions refuse whatever the element is. The
 * class keeps no state between calls, so the questions can come in any order.
 */
#include "vandu_representation/iges_attribute_exporter.h"

#include <cstdio>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_representation/iges_export_element.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

namespace {

constexpr int NothingToGive = KIVR_FAILURE;

// The attribute record of the element's entity; false without one.
bool recordOf(void* element, iges_entity_attribs& record) {
    // A null tag ends the test here, so callers may use the tag without another null check once
    // this has answered true.
    const IGES_EntityTag* tag = igesElementTag(element);
    return tag && tag->getAttribs(record) != 0;
}

// A face without a colour of its own takes its surface's: the surface's
// colour definition when the surface has one, else its colour number.
void takeSurfaceColor(const IGES_FaceTag& face, iges_entity_attribs& record) {
    const IGES_SurfaceTagHandle surface = face.getSurface();
    iges_entity_attribs surfaceRecord;
    // Returning early leaves the record as the face gave it, and GetColor's test on the components
    // then decides the answer.
    if (!surface || !surface->getAttribs(surfaceRecord)) return;
    const iges_entity_attribs::IGES_COLOR code = surfaceRecord.getColor();
    if (code == iges_entity_attribs::IGES_RGB_COLOR) {
        const iges_entityHandle entity = surface->getIGESEntity();
        const iges_color_314Handle definition = entity ? entity->get_colorEnt() : iges_color_314Handle();
        // Definitions hold percentages and the record takes fractions, so a component of 65
        // becomes 0.65. Without a definition the record stays unchanged, since the colour number
        // alone names no colour.
        if (definition)
            record.setColorAsRGB(definition->get_color_component(0) / 100.0,
                                 definition->get_color_component(1) / 100.0,
                                 definition->get_color_component(2) / 100.0);
    } else if (code >= iges_entity_attribs::IGES_BLACK && code <= iges_entity_attribs::IGES_WHITE) {
        record.setColor(code);
    }
}

// Stores one field of the element's record into `out`.
template <class T, class Field>
KIVRResult answer(void* element, T& out, Field field) {
    iges_entity_attribs record;
    if (!recordOf(element, record)) return NothingToGive;
    // The output is written only past the record test, so a caller's preset value survives a
    // refusal.
    out = field(record);
    return KIVR_SUCCESS;
}

}  // namespace

KIVOIgesAttributeExporter::~KIVOIgesAttributeExporter() = default;

KIVRResult KIVOIgesAttributeExporter::GetColor(void* element, KIVORGBColor& color) {
    iges_entity_attribs record;
    if (!recordOf(element, record)) return NothingToGive;
    const IGES_EntityTag* tag = igesElementTag(element);
    // The cast to a face tag is unchecked and relies on type 1 meaning a face. A colour number on
    // the face itself wins, because the surface is asked only when the face has none.
    if (record.getColor() == iges_entity_attribs::IGES_NO_COLOR && tag->getType() == 1)
        takeSurfaceColor(*static_cast<const IGES_FaceTag*>(tag), record);
    double red = 0.0, green = 0.0, blue = 0.0;
    record.getColorAsRGB(red, green, blue);
    const double none = -1.0;
    // All three components must be -1 within the tolerance to count as no colour; one alone does
    // not.
    if (Gk_Func::equal(red, none, Gk_Def::FuzzReal) && Gk_Func::equal(green, none, Gk_Def::FuzzReal) &&
        Gk_Func::equal(blue, none, Gk_Def::FuzzReal))
        return NothingToGive;
    color.Set(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue), 0.0f);
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAttributeExporter::GetLayer(void* element, int& layer) {
    return answer(element, layer, [](const iges_entity_attribs& r) { return r.getLevel(); });
}

KIVRResult KIVOIgesAttributeExporter::GetLabel(void* element, KIVOString& label) {
    iges_entity_attribs record;
    // The order matters: the label is read only once the record has been filled.
    if (!recordOf(element, record) || record.getLabel()[0] == '\0') return NothingToGive;
    label = KIVOString(record.getLabel());
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAttributeExporter::GetThickness(void* element, double& thickness) {
    // The same integer that GetLineWeight gives, widened: weight 3 is answered as 3.0, and
    // KIVOIgesAttribImporter cuts it back to 3.
    return answer(element, thickness, [](const iges_entity_attribs& r) { return double(r.getLineWeight()); });
}

KIVRResult KIVOIgesAttributeExporter::GetPick(void*, bool&) { return NothingToGive; }

KIVRResult KIVOIgesAttributeExporter::GetShow(void* element, bool& shown) {
    return answer(element, shown, [](const iges_entity_attribs& r) { return r.getVisible(); });
}

KIVRResult KIVOIgesAttributeExporter::GetId(void* element, KIVOString& id) {
    iges_entity_attribs record;
    if (!recordOf(element, record) || record.getDEPtr() < 1) return NothingToGive;
    // Room to spare: "DE:", ten digits for the largest 32-bit number and the terminator take 14
    // bytes. Entry 17 gives "DE:17".
    char text[32];
    std::snprintf(text, sizeof text, "DE:%d", record.getDEPtr());
    id = KIVOString(text);
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAttributeExporter::GetLineFont(void* element, int& font) {
    return answer(element, font, [](const iges_entity_attribs& r) { return r.getLineFont(); });
}

// The parameters are unnamed because none is read or written; the caller's values stay as they
// were.
KIVRResult KIVOIgesAttributeExporter::GetLineStyle(void*, KIVO_Attribute_Line_Font&, KIVO_Attribute_Line_Cap&,
                                                   KIVO_Attribute_Line_Cap&, KIVO_Attribute_Line_Join&,
                                                   KIVO_Attribute_Line_Cap&, KIVO_Attribute_Line_Cap&) {
    return NothingToGive;
}

KIVRResult KIVOIgesAttributeExporter::GetLineWeight(void* element, int& weight) {
    return answer(element, weight, [](const iges_entity_attribs& r) { return r.getLineWeight(); });
}

KIVRResult KIVOIgesAttributeExporter::GetFillPattern(void*, KIVO_Attribute_Fill_Pattern&) { return NothingToGive; }

KIVRResult KIVOIgesAttributeExporter::GetPenPattern(void*, KIVO_Attribute_Pen_Pattern&) { return NothingToGive; }

KIVRResult KIVOIgesAttributeExporter::GetOverlapControl(void*, KIVO_Attribute_Overlap_Control&) {
    return NothingToGive;
}

KIVRResult KIVOIgesAttributeExporter::GetSurfaceUnboundedness(void* element, bool& unbounded) {
    // Set before any test, so unlike the other questions this one overwrites the caller's value
    // even when it refuses.
    unbounded = false;
    const IGES_EntityTag* tag = igesElementTag(element);
    const iges_entityHandle entity = tag ? tag->getIGESEntity() : iges_entityHandle();
    // A null element, a tag without an entity and any other entity type all end here; a face tag
    // is judged by its own entity, not by the surface beneath it.
    if (!entity || entity->entity_id() != 128) return NothingToGive;
    unbounded = true;
    return KIVR_SUCCESS;
}
