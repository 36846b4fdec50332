// The attributes of the elements the export representations hand out
// (iges_export_element.h): colour, level, label, line font and weight,
// visibility, the "DE:n" identifier, and whether a surface is unbounded.
// Every answer comes from the IGES entity behind the element's tag, through
// the data layer's attribute record.
//
// Each own question answers 0 once it stored an answer, else 0x1000002
// (nothing to give), the output untouched: a null element, or a tag without
// an IGES entity (assembly and instance tags among them), gives nothing.
#pragma once

#include "kivo/document/kivo_attribute_exporter.h"

class KIVOIgesAttributeExporter : public KIVOAttributeExporter {
public:
    KIVOIgesAttributeExporter() = default;
    ~KIVOIgesAttributeExporter() override;

    // The entity's colour; a face without one takes its surface's. Nothing
    // when neither has a colour.
    KIVRResult GetColor(void* element, KIVORGBColor& color) override;
    using KIVOAttributeExporter::GetColor;
    KIVRResult GetLayer(void* element, int& layer) override;
    // Nothing for an empty label.
    KIVRResult GetLabel(void* element, KIVOString& label) override;
    // The line weight number.
    KIVRResult GetThickness(void* element, double& thickness) override;
    // Never answers.
    KIVRResult GetPick(void* element, bool& pickable) override;
    // True unless the entity is blanked.
    KIVRResult GetShow(void* element, bool& shown) override;
    // "DE:n"; nothing for a DE number below 1.
    KIVRResult GetId(void* element, KIVOString& id) override;
    using KIVOAttributeExporter::GetId;
    KIVRResult GetLineFont(void* element, int& font) override;
    // These four never answer.
    KIVRResult GetLineStyle(void* element, KIVO_Attribute_Line_Font& font, KIVO_Attribute_Line_Cap& startCap,
                            KIVO_Attribute_Line_Cap& endCap, KIVO_Attribute_Line_Join& join,
                            KIVO_Attribute_Line_Cap& dashStartCap, KIVO_Attribute_Line_Cap& dashEndCap) override;
    KIVRResult GetLineWeight(void* element, int& weight) override;
    KIVRResult GetFillPattern(void* element, KIVO_Attribute_Fill_Pattern& pattern) override;
    KIVRResult GetPenPattern(void* element, KIVO_Attribute_Pen_Pattern& pattern) override;
    KIVRResult GetOverlapControl(void* element, KIVO_Attribute_Overlap_Control& control) override;
    // False first; true with 0 only when the entity is a B-spline surface
    // 128 (a trimmed surface 144 is bounded). Otherwise 0x1000002.
    KIVRResult GetSurfaceUnboundedness(void* element, bool& unbounded) override;
};
