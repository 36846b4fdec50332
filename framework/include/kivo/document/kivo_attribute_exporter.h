// The attribute exporter: how the framework asks a source document about the
// visual and identifying attributes of the elements its representations
// hand out (untyped pointers). Every question answers KIVR_UNSUPPORTED here;
// a document's own exporter answers those it knows.
#pragma once

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_result.h"

// Answers questions about one element at a time: the caller passes the element and a variable, and
// gets a result code back while the value travels through the reference. The enums and the colour
// class are the value types of those answers. The methods are virtual but not pure, so a derived
// exporter overrides just the questions it can answer and inherits the rest. The inherited code,
// 0x1000001, has the failure bit set, so KIVRResult::IsSuccess is the test to make before reading
// the value.
class KIVOIdentifier;

// Unscoped, so a value converts to int but an int needs a cast to come back. The numbers follow
// the order of the names (Solid 1 to Dotted 5); a name inserted in the middle would shift those
// after it.
enum KIVO_Attribute_Line_Font {
    KIVO_Line_Font_None = 0,
    KIVO_Line_Font_Solid,
    KIVO_Line_Font_Dashed,
    KIVO_Line_Font_Phantom,
    KIVO_Line_Font_Centerline,
    KIVO_Line_Font_Dotted
};
enum KIVO_Attribute_Line_Cap { KIVO_Line_Cap_None = 0, KIVO_Line_Cap_Butt, KIVO_Line_Cap_Round, KIVO_Line_Cap_Square };
enum KIVO_Attribute_Line_Join { KIVO_Line_Join_None = 0, KIVO_Line_Join_Miter, KIVO_Line_Join_Round, KIVO_Line_Join_Bevel };
enum KIVO_Attribute_Fill_Pattern { KIVO_Fill_Pattern_None = 0, KIVO_Fill_Pattern_Solid, KIVO_Fill_Pattern_Hatch };
enum KIVO_Attribute_Pen_Pattern { KIVO_Pen_Pattern_None = 0, KIVO_Pen_Pattern_Solid, KIVO_Pen_Pattern_Dashed };
enum KIVO_Attribute_Overlap_Control { KIVO_Overlap_None = 0, KIVO_Overlap_Over, KIVO_Overlap_Under };

// A colour: red, green, blue (0 to 1) and a fourth component, alpha.
class KIVORGBColor {
public:
    KIVORGBColor() = default;
    // Goes through Set, so even black counts as set. Alpha is 0 when left out: (1, 0, 0) stores
    // red with alpha 0.
    KIVORGBColor(float red, float green, float blue, float alpha = 0.0f) { Set(red, green, blue, alpha); }

    // Stores the components as given, without clamping, so byte channels must be scaled first: 128
    // becomes 128 / 255, about 0.502.
    void Set(float red, float green, float blue, float alpha) noexcept {
        m_red = red;
        m_green = green;
        m_blue = blue;
        m_alpha = alpha;
        // No method lowers this flag again; assigning a default-constructed colour does.
        m_set = true;
    }
    // An unset colour reads as 0, 0, 0, the same as a black that was set; only IsSet tells them
    // apart.
    void GetRGB(float& red, float& green, float& blue) const noexcept {
        red = m_red;
        green = m_green;
        blue = m_blue;
    }
    float GetAlpha() const noexcept { return m_alpha; }
    // Whether a colour was set.
    bool IsSet() const noexcept { return m_set; }

private:
    float m_red = 0.0f, m_green = 0.0f, m_blue = 0.0f, m_alpha = 0.0f;
    bool m_set = false;
};

class KIVOAttributeExporter {
public:
    virtual ~KIVOAttributeExporter();

    virtual KIVRResult GetColor(void* element, KIVORGBColor& color);
    virtual KIVRResult GetFaceId(void* element, int& id);
    // Chosen by the static type of the pointer: an identifier held as void* goes to the other
    // overload. A derived class that overrides one overload hides the others of that name unless
    // it adds a using declaration.
    virtual KIVRResult GetColor(KIVOIdentifier* element, KIVORGBColor& color);
    virtual KIVRResult GetLayer(void* element, int& layer);
    virtual KIVRResult GetLabel(void* element, KIVOString& label);
    virtual KIVRResult GetLabel2(void* element, KIVOString& label);
    virtual KIVRResult GetAlias2(void* element, KIVOString& alias);
    virtual KIVRResult GetAlias(void* element, KIVOString& alias);
    virtual KIVRResult ReleaseAlias(void* element);
    virtual KIVRResult GetNativePointer(void* element, void*& native);
    virtual KIVRResult GetThickness(void* element, double& thickness);
    virtual KIVRResult GetPick(void* element, bool& pickable);
    // Code and flag are separate answers: a failure code means unknown, not hidden.
    virtual KIVRResult GetShow(void* element, bool& shown);
    virtual KIVRResult GetSuppressed(void* element, bool& suppressed);
    virtual KIVRResult GetId(void* element, KIVOString& id);
    virtual KIVRResult GetId(void* element, int& id);
    virtual KIVRResult GetLineFont(void* element, int& font);
    virtual KIVRResult GetLineType(void* element, int& type);
    // One result code covers all six values, so a partial answer cannot be told apart.
    virtual KIVRResult GetLineStyle(void* element, KIVO_Attribute_Line_Font& font, KIVO_Attribute_Line_Cap& startCap,
                                    KIVO_Attribute_Line_Cap& endCap, KIVO_Attribute_Line_Join& join,
                                    KIVO_Attribute_Line_Cap& dashStartCap, KIVO_Attribute_Line_Cap& dashEndCap);
    virtual KIVRResult GetLineWeight(void* element, int& weight);
    virtual KIVRResult GetFillPattern(void* element, KIVO_Attribute_Fill_Pattern& pattern);
    virtual KIVRResult GetPenPattern(void* element, KIVO_Attribute_Pen_Pattern& pattern);
    virtual KIVRResult GetOverlapControl(void* element, KIVO_Attribute_Overlap_Control& control);
    // Layers, by element and by number.
    virtual KIVRResult GetLayerColor(void* element, KIVORGBColor& color);
    // A literal 0 selects this overload, as layer number 0, not the element overload with a null
    // pointer.
    virtual KIVRResult GetLayerColor(int layer, KIVORGBColor& color);
    virtual KIVRResult GetLayerName(void* element, KIVOString& name);
    virtual KIVRResult GetLayerName(int layer, KIVOString& name);
    virtual KIVRResult GetLayerState(void* element, bool& on);
    virtual KIVRResult GetLayerState(int layer, bool& on);
    // The named selection sets an element belongs to.
    virtual KIVRResult GetSelectionSets(void* element, KIVODynamicArray<KIVOString>& sets);
    virtual KIVRResult GetPlaneUnboundedness(void* element, bool& unbounded);
    virtual KIVRResult GetIsMockupSolid(void* element, bool& mockup);
    virtual KIVRResult GetSurfaceUnboundedness(void* element, bool& unbounded);
    virtual KIVRResult GetPSETIndentifier(void* element, KIVOString& id);
    virtual KIVRResult GetMDIIndentifier(void* element, KIVOString& id);
};
