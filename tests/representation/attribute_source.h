// A source document's attribute exporter for the tests of the writing side:
// the attributes of each source element, each answered only when set.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "kivo/document/kivo_attribute_exporter.h"

namespace vandu_test {

// An empty optional means the element has no such attribute, which differs from a set zero or
// false: a layer of 0 or a show of false is still answered with success.
struct SourceAttributes {
    std::optional<KIVORGBColor> color;
    std::optional<int> layer;
    std::optional<std::string> label;
    std::optional<double> thickness;
    std::optional<int> lineFont;
    std::optional<bool> show;
};

class AttributeSource : public KIVOAttributeExporter {
public:
    // Keyed by the element's address alone, so a test must use the same pointer that the code
    // under test passes to the getters.
    std::map<const void*, SourceAttributes> elements;
    // Counts every GetLayer call, also those that find no layer.
    int layerQueries = 0;

    // Adds an entry with nothing set on first use; the reference stays valid as further elements
    // are added, since map nodes do not move.
    SourceAttributes& operator[](const void* element) { return elements[element]; }

    KIVRResult GetColor(void* element, KIVORGBColor& color) override { return answer(element, &SourceAttributes::color, color); }
    using KIVOAttributeExporter::GetColor;
    KIVRResult GetLayer(void* element, int& layer) override {
        ++layerQueries;
        return answer(element, &SourceAttributes::layer, layer);
    }
    // Read through a std::string because answer needs the output to have the field's own type; the
    // caller's label is left alone on failure.
    KIVRResult GetLabel(void* element, KIVOString& label) override {
        std::string text;
        const KIVRResult result = answer(element, &SourceAttributes::label, text);
        if (result == KIVR_SUCCESS) label = KIVOString(text);
        return result;
    }
    KIVRResult GetThickness(void* element, double& thickness) override {
        return answer(element, &SourceAttributes::thickness, thickness);
    }
    KIVRResult GetLineFont(void* element, int& font) override { return answer(element, &SourceAttributes::lineFont, font); }
    KIVRResult GetShow(void* element, bool& shown) override { return answer(element, &SourceAttributes::show, shown); }

private:
    // The member pointer picks the field, so one lookup serves all the getters. It uses find, not
    // operator[], so that a query adds no entry, and out is written only on success.
    template <class T>
    KIVRResult answer(void* element, std::optional<T> SourceAttributes::*field, T& out) const {
        const auto found = elements.find(element);
        if (found == elements.end() || !(found->second.*field)) return KIVR_UNSUPPORTED;
        out = *(found->second.*field);
        return KIVR_SUCCESS;
    }
};

}  // namespace vandu_test
