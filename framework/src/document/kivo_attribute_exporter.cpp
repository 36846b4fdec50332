#include "kivo/document/kivo_attribute_exporter.h"

KIVOAttributeExporter::~KIVOAttributeExporter() = default;

KIVRResult KIVOAttributeExporter::GetColor(void*, KIVORGBColor&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetFaceId(void*, int&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetColor(KIVOIdentifier*, KIVORGBColor&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLayer(void*, int&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLabel(void*, KIVOString&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLabel2(void*, KIVOString&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetAlias2(void*, KIVOString&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetAlias(void*, KIVOString&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::ReleaseAlias(void*) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetNativePointer(void*, void*&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetThickness(void*, double&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetPick(void*, bool&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetShow(void*, bool&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetSuppressed(void*, bool&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetId(void*, KIVOString&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetId(void*, int&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLineFont(void*, int&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLineType(void*, int&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLineStyle(void*, KIVO_Attribute_Line_Font&, KIVO_Attribute_Line_Cap&, KIVO_Attribute_Line_Cap&, KIVO_Attribute_Line_Join&, KIVO_Attribute_Line_Cap&, KIVO_Attribute_Line_Cap&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLineWeight(void*, int&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetFillPattern(void*, KIVO_Attribute_Fill_Pattern&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetPenPattern(void*, KIVO_Attribute_Pen_Pattern&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetOverlapControl(void*, KIVO_Attribute_Overlap_Control&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLayerColor(void*, KIVORGBColor&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLayerColor(int, KIVORGBColor&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLayerName(void*, KIVOString&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLayerName(int, KIVOString&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLayerState(void*, bool&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetLayerState(int, bool&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetSelectionSets(void*, KIVODynamicArray<KIVOString>&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetPlaneUnboundedness(void*, bool&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetIsMockupSolid(void*, bool&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetSurfaceUnboundedness(void*, bool&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetPSETIndentifier(void*, KIVOString&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOAttributeExporter::GetMDIIndentifier(void*, KIVOString&) { return KIVR_UNSUPPORTED; }
