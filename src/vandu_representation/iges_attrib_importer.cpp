#include "vandu_representation/iges_attrib_importer.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_engine/iges_options.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_facetag.h"

KIVOHashMap<const char*, iges_color_314Handle> KIVOIgesAttribImporter::IGES_colorMap(17, 0.75);

namespace {

using Colour = iges_entity_attribs::IGES_COLOR;

bool answered(KIVRResult result) { return int(result) == KIVR_SUCCESS; }

// The definition of a colour given in percent: a new one for a colour
// without a name, the shared one of a named colour (made on first need).
// It is attached to the entity; null, and nothing made, when writing for
// ZEVU-IS, whose files carry no colour definitions.
iges_color_314Handle giveColorDefinition(iges_entity& entity, const double percent[3]) {
    if (iges_options::get_iw_write_for_ZEVU() == 1) return iges_color_314Handle();
    const char* name = getColorNameFromRGB(percent);
    iges_color_314Handle definition;
    if (std::strcmp(name, "MixedColor") == 0) {
        definition = iges_color_314Handle(new iges_color_314(percent));
    } else if (!KIVOIgesAttribImporter::IGES_colorMap.Find(name, definition)) {
        definition = iges_color_314Handle(new iges_color_314(percent));
        KIVOIgesAttribImporter::IGES_colorMap.Add(name, definition);
    }
    entity.setColorEnt(definition);
    return definition;
}

// The record's colour as a definition on the entity; the record's colour
// number becomes 0 when no definition could be attached, so no entity is
// left with colour 9 and nothing to point to.
iges_color_314Handle recordColorDefinition(iges_entity& entity, iges_entity_attribs& record) {
    double percent[3] = {0.0, 0.0, 0.0};
    record.getColorAsRGB(percent[0], percent[1], percent[2]);
    for (double& p : percent) p *= 100.0;
    iges_color_314Handle definition = giveColorDefinition(entity, percent);
    if (!definition) record.setColor(iges_entity_attribs::IGES_NO_COLOR);
    return definition;
}

// Curves and sheets take a level from a second pass; faces and solids keep
// theirs.
bool takesLevelOnSecondPass(int type) {
    switch (type) {
        case 100: case 102: case 104: case 106: case 110:
        case 112: case 126: case 130: case 143: case 144:
            return true;
        default:
            return false;
    }
}

// The first 8 characters of a label, one byte each (the reading side makes
// one character of each byte); characters beyond one byte become '?'.
std::string labelText(const KIVOString& label) {
    std::string text;
    for (int i = 0; i < label.length() && i < iges_entity_attribs::MaxLabelLength; ++i) {
        const wchar_t c = label.charAt(i);
        text += (c >= 0 && c <= 0xFF) ? static_cast<char>(c) : '?';
    }
    return text;
}

// A thickness as a line weight number, cut toward zero; false for a value
// that is no number.
bool lineWeightOf(double thickness, int& weight) {
    if (std::isnan(thickness)) return false;
    if (thickness >= double(INT_MAX)) weight = INT_MAX;
    else if (thickness <= double(INT_MIN)) weight = INT_MIN;
    else weight = static_cast<int>(thickness);
    return true;
}

// The definition on every other entity that took the record: the other
// entities of a body, the surface of a face. Each entity given colour 9
// through the record points to the definition.
void attachToHolders(IGES_EntityTag& tag, const iges_color_314Handle& definition) {
    auto attach = [&](const iges_entityHandle& entity) {
        if (entity && entity->color() == iges_entity_attribs::IGES_RGB_COLOR && !entity->get_colorEnt())
            entity->setColorEnt(definition);
    };
    if (tag.getType() == 0) {
        if (auto* body = dynamic_cast<IGES_BodyTag*>(&tag)) {
            const KIVODynamicArray<iges_entityHandle> entities = body->getEnt();
            for (int i = 0; i < entities.Count(); ++i) attach(entities[i]);
        }
    }
    if (tag.getType() == 1) {
        if (auto* face = dynamic_cast<IGES_FaceTag*>(&tag)) {
            const IGES_SurfaceTagHandle surface = face->getSurface();
            if (surface) attach(surface->getIGESEntity());
        }
    }
}

// A face tag of a bounded or trimmed surface or of a 510 passes the record
// on to its surface tag, so the surface entity carries the same attributes.
void storeOnSurface(IGES_EntityTag& tag, int type, iges_entity_attribs& record) {
    if (type != 143 && type != 144 && type != 510) return;
    if (tag.getType() != 1) return;
    auto* face = dynamic_cast<IGES_FaceTag*>(&tag);
    if (!face) return;
    const IGES_SurfaceTagHandle surface = face->getSurface();
    if (surface) surface->setAttribs(record);
}

// The entities a pass over the tag reaches: every entity of a body tag,
// the one entity of any other tag.
KIVODynamicArray<iges_entityHandle> passEntities(IGES_EntityTag& tag) {
    if (tag.getType() == 0)
        if (auto* body = dynamic_cast<IGES_BodyTag*>(&tag)) return body->getEnt();
    KIVODynamicArray<iges_entityHandle> one;
    if (const iges_entityHandle entity = tag.getIGESEntity()) one.Add(entity);
    return one;
}

// The record's colour definition, made for the first entity that needs it
// and shared by the others of one transfer.
class SharedColour {
public:
    explicit SharedColour(iges_entity_attribs& record) : m_record(record) {}
    void give(iges_entity& entity) {
        if (m_definition)
            entity.setColorEnt(m_definition);
        else if (m_record.getColor() == iges_entity_attribs::IGES_RGB_COLOR)
            m_definition = recordColorDefinition(entity, m_record);
    }

private:
    iges_entity_attribs& m_record;
    iges_color_314Handle m_definition;
};

// The second pass over an entity whose attributes are set: a colour only
// for an entity without one, a level only for curves and sheets.
void secondPass(iges_entity& entity, iges_entity_attribs& record, bool levelRead, SharedColour& colour) {
    iges_entity_attribs present;
    entity.getAttrib(present);
    if (present.getColor() == iges_entity_attribs::IGES_NO_COLOR) {
        colour.give(entity);
        entity.set_color(record.getColor());
    }
    if (levelRead && takesLevelOnSecondPass(entity.entity_id())) entity.set_level(record.getLevel());
}

// The entity behind the tag; null for a null tag.
iges_entityHandle entityOf(IGES_EntityTag* tag) { return tag ? tag->getIGESEntity() : iges_entityHandle(); }

// One change to the tag's entity; false, nothing done, without one.
template <class Change>
bool changeEntity(IGES_EntityTag* tag, Change change) {
    const iges_entityHandle entity = entityOf(tag);
    if (!entity) return false;
    change(*entity);
    return true;
}

}  // namespace

bool KIVOIgesAttribImporter::transferAttributes(IGES_EntityTag* tag, void* source, KIVOAttributeExporter* exporter,
                                                bool layerFlag) {
    if (!tag || !source || !exporter) return false;
    const iges_entityHandle entity = tag->getIGESEntity();
    if (!entity) return false;

    iges_entity_attribs record;
    KIVORGBColor colour;
    if (answered(exporter->GetColor(source, colour))) {
        float red = 0.0f, green = 0.0f, blue = 0.0f;
        colour.GetRGB(red, green, blue);
        record.setColorAsRGB(double(red), double(green), double(blue));
    }
    bool levelRead = false;
    if (!layerFlag) {
        int level = -1;
        if (answered(exporter->GetLayer(source, level))) {
            record.setLevel(level);
            levelRead = true;
        }
    }

    // A body tag stands for all its entities: each one whose attributes are
    // set takes the second pass. The others take the first pass below, all
    // together when none is set.
    const KIVODynamicArray<iges_entityHandle> entities = passEntities(*tag);
    KIVODynamicArray<iges_entityHandle> unset;
    SharedColour shared(record);
    for (const iges_entityHandle& e : entities) {
        if (e && e->isAttribSet())
            secondPass(*e, record, levelRead, shared);
        else if (e)
            unset.Add(e);
    }
    if (unset.Count() == 0) return true;

    KIVOString label;
    if (answered(exporter->GetLabel(source, label)) && !label.isEmpty())
        record.setLabel(labelText(label).c_str());
    double thickness = 0.0;
    int weight = 0;
    if (answered(exporter->GetThickness(source, thickness)) && lineWeightOf(thickness, weight))
        record.setLineWeight(weight);
    int font = 0;
    if (answered(exporter->GetLineFont(source, font))) record.setLineFont(font);
    bool shown = false;
    if (answered(exporter->GetShow(source, shown))) record.setVisible(shown);

    if (unset.Count() < entities.Count()) {
        // Some of a body's entities had theirs: the first pass goes to each
        // of the others alone, with the same colour definition.
        for (const iges_entityHandle& e : unset) {
            shared.give(*e);
            e->setAttrib(record);
        }
        return true;
    }
    iges_color_314Handle definition;
    if (record.getColor() == iges_entity_attribs::IGES_RGB_COLOR) definition = recordColorDefinition(*entity, record);
    tag->setAttribs(record);
    storeOnSurface(*tag, entity->entity_id(), record);
    if (definition) attachToHolders(*tag, definition);
    return true;
}

bool KIVOIgesAttribImporter::transferLayer(IGES_EntityTag* tag, void* source, KIVOAttributeExporter* exporter) {
    if (!tag || !source || !exporter || !tag->getIGESEntity()) return false;
    int level = -1;
    if (answered(exporter->GetLayer(source, level))) setLayer(tag, level);
    return true;
}

bool KIVOIgesAttribImporter::setLayer(IGES_EntityTag* tag, const int& level) {
    if (!entityOf(tag)) return false;
    // A body's level is that of every entity of it.
    for (const iges_entityHandle& e : passEntities(*tag))
        if (e) e->set_level(level);
    return true;
}

bool KIVOIgesAttribImporter::setLabel(IGES_EntityTag* tag, const char* label) {
    if (!label || !*label) return false;
    return changeEntity(tag, [&](iges_entity& e) { e.set_label(label); });
}

bool KIVOIgesAttribImporter::setThickness(IGES_EntityTag* tag, const int& weight) {
    return changeEntity(tag, [&](iges_entity& e) { e.set_line_weight(weight); });
}

bool KIVOIgesAttribImporter::setShow(IGES_EntityTag* tag, bool show) {
    return changeEntity(tag, [&](iges_entity& e) { e.set_blank_status(show ? 0 : 1); });
}

bool KIVOIgesAttribImporter::setColor(IGES_EntityTag* tag, const KIVORGBColor& color) {
    const iges_entityHandle entity = entityOf(tag);
    if (!entity) return false;
    float rgb[3] = {1.0f, 1.0f, 1.0f};
    color.GetRGB(rgb[0], rgb[1], rgb[2]);
    // A definition holds percentages from 0 to 100.
    for (float c : rgb)
        if (!(c >= 0.0f && c <= 1.0f)) return false;
    // The products in single precision, then widened: 0.65 gives exactly 65.
    double percent[3];
    for (int i = 0; i < 3; ++i) percent[i] = double(rgb[i] * 100.0f);
    giveColorDefinition(*entity, percent);
    return true;
}
