// Option values, options, option sets and the process-wide option tree.
//
// Options in the tree are named by paths ("/Vandu/Write/Splines"); a name is
// normalised to one leading '/', single separators and no trailing '/', so
// "Vandu//Write/Splines/" names the same option. An option set
// (KIVOOptions), as a representation hands its user options over, is a flat
// list of names taken as they are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_result.h"

// One value: empty, bool, int, double or text.
class KIVOValue {
public:
    enum Type { Empty, Bool, Int, Double, Text };

    KIVOValue() = default;
    KIVOValue(bool value) : m_type(Bool), m_int(value ? 1 : 0) {}
    KIVOValue(int value) : m_type(Int), m_int(value) {}
    KIVOValue(double value) : m_type(Double), m_double(value) {}
    KIVOValue(const char* text) : m_type(Text), m_text(text ? text : "") {}
    KIVOValue(const KIVOString& text) : m_type(Text), m_text(text) {}

    Type GetType() const noexcept { return m_type; }
    bool IsEmpty() const noexcept { return m_type == Empty; }

    // Each answers 0 when the value can be taken in the type asked, and
    // KIVR_FAILURE (leaving the argument alone) when it cannot: a bool or an
    // int serves as bool and int alike, an int also as double; text only as text.
    KIVRResult GetValue(bool& value) const;
    KIVRResult GetValue(int& value) const;
    KIVRResult GetValue(double& value) const;
    KIVRResult GetValue(KIVOString& value) const;

    bool operator==(const KIVOValue& other) const;
    bool operator!=(const KIVOValue& other) const { return !(*this == other); }

private:
    Type m_type = Empty;
    int m_int = 0;
    double m_double = 0.0;
    KIVOString m_text;
};

// A named value.
class KIVOOption {
public:
    KIVOOption(const char* name, const KIVOValue& value) : m_name(name ? name : ""), m_value(value) {}
    virtual ~KIVOOption();

    const char* GetName() const noexcept { return m_name.c_str(); }

    KIVRResult GetValue(bool& value) const { return m_value.GetValue(value); }
    KIVRResult GetValue(int& value) const { return m_value.GetValue(value); }
    KIVRResult GetValue(double& value) const { return m_value.GetValue(value); }
    KIVRResult GetValue(KIVOString& value) const { return m_value.GetValue(value); }
    // The value itself, whatever its type; always 0.
    KIVRResult GetValue(KIVOValue& value) const {
        value = m_value;
        return KIVR_SUCCESS;
    }

    // Replaces the value (its type too); always 0.
    KIVRResult SetValue(const KIVOValue& value);
    KIVRResult SetValue(bool value) { return SetValue(KIVOValue(value)); }
    KIVRResult SetValue(int value) { return SetValue(KIVOValue(value)); }
    KIVRResult SetValue(double value) { return SetValue(KIVOValue(value)); }
    KIVRResult SetValue(const char* text) { return SetValue(KIVOValue(text)); }
    KIVRResult SetValue(const KIVOString& text) { return SetValue(KIVOValue(text)); }

    const KIVOValue& Value() const noexcept { return m_value; }

protected:
    virtual void valueChanged() {}

private:
    std::string m_name;
    KIVOValue m_value;
};

// A set of options, in the order they were added; names are unique.
class KIVOOptions {
public:
    KIVOOptions() = default;
    KIVOOptions(const KIVOOptions& other);
    KIVOOptions& operator=(const KIVOOptions& other);
    KIVOOptions(KIVOOptions&&) noexcept = default;
    KIVOOptions& operator=(KIVOOptions&&) noexcept = default;

    // Adds the option, or gives an option of that name the new value;
    // answers the option (owned by the set). Null for a null name.
    KIVOOption* AddOption(const char* name, const KIVOValue& value);
    KIVOOption* AddOption(const char* name, bool value) { return AddOption(name, KIVOValue(value)); }
    KIVOOption* AddOption(const char* name, int value) { return AddOption(name, KIVOValue(value)); }
    KIVOOption* AddOption(const char* name, double value) { return AddOption(name, KIVOValue(value)); }
    KIVOOption* AddOption(const char* name, const char* text) { return AddOption(name, KIVOValue(text)); }

    // The option of that name, or null.
    KIVOOption* GetOption(const char* name) const;
    int Count() const noexcept { return static_cast<int>(m_options.size()); }
    KIVOOption* GetOptionAt(int i) const {
        return i >= 0 && i < Count() ? m_options[static_cast<size_t>(i)].get() : nullptr;
    }
    void Clear() noexcept { m_options.clear(); }

private:
    std::vector<std::unique_ptr<KIVOOption>> m_options;
};

// An option of the option tree: a value with the default it was registered
// with and a description.
class Gk_Option : public KIVOOption {
public:
    Gk_Option(const char* name, const KIVOValue& defaultValue, const char* description = nullptr);

    // The option of the tree named so; with `create`, a missing one is made
    // (with an empty value). Null when missing (or the name is null or empty).
    static Gk_Option* fetch(const char* name, bool create = false);

    // The text value as UTF-8; "" when the value is not text. Valid until
    // the value changes.
    const char* string() const noexcept { return m_text.c_str(); }
    const KIVOValue& GetDefault() const noexcept { return m_default; }
    const char* GetDescription() const noexcept { return m_description.c_str(); }
    void ResetToDefault() { SetValue(m_default); }

private:
    friend class Gk_OptionDoc;
    void valueChanged() override;

    KIVOValue m_default;
    std::string m_description;
    std::string m_text;
};

// The process-wide option tree.
class Gk_OptionDoc {
public:
    // Registers an option with its default and answers it. An option that
    // exists already is kept (so handles to it stay good) and gets the new
    // default as its value. Null for a null or empty name.
    static Gk_Option* addOption(const char* name, bool defaultValue, const char* description = nullptr);
    static Gk_Option* addOption(const char* name, int defaultValue, const char* description = nullptr);
    static Gk_Option* addOption(const char* name, double defaultValue, const char* description = nullptr);
    static Gk_Option* addOption(const char* name, const char* defaultValue, const char* description = nullptr);

    // The option named so, or null; never creates one.
    static Gk_Option* fetchOption(const char* name);
    // Copies of the options at `path` and below it, in name order.
    static KIVOOptions fetchOptions(const char* path);

    static int optionCount();
    // Removes every option from the tree (for tests). The objects stay
    // alive, so pointers taken before stay valid; registering a name again
    // puts its old object back with the new default.
    static void clear();

    // The normalised form of an option name ("" for null).
    static std::string normalise(const char* name);

private:
    friend class Gk_Option;
    static Gk_Option* registerOption(const char* name, const KIVOValue& defaultValue, const char* description);
};

// Names of the options, observables and user options the framework knows.
struct KIVOOptionName {
    // The IGES component's options and observables.
    static constexpr const char* Vandu_AutoCADFlavor = "/Vandu/AutoCADFlavor";
    static constexpr const char* Vandu_PlintarFlavor = "/Vandu/PlintarFlavor";
    static constexpr const char* Vandu_ZEVUFlavor = "/Vandu/ZEVUFlavor";
    static constexpr const char* Vandu_Read_OverrideFaceColorWithBodyColor = "/Vandu/Read/OverrideFaceColorWithBodyColor";
    static constexpr const char* Vandu_WritePhase = "/Vandu/WritePhase";
    static constexpr const char* Vandu_ReadPhase = "/Vandu/ReadPhase";
    static constexpr const char* Vandu_Import = "/Vandu/Import";
    static constexpr const char* Vandu_Import_Surface = "/Vandu/Import/Surface";
    static constexpr const char* Vandu_Import_Curve = "/Vandu/Import/Curve";
    static constexpr const char* Vandu_Import_PCurve = "/Vandu/Import/PCurve";
    static constexpr const char* Vandu_Import_Trim_Attribs = "/Vandu/Import/Trim/Attribs";
    static constexpr const char* Vandu_WritePhase_SetNewUnit = "/Vandu/WritePhase/SetNewUnit";
    static constexpr const char* Vandu_Import_Mode_Solid_Trim_true_Stitch = "/Vandu/Import/Mode/Solid/Trim.true/Stitch";
    static constexpr const char* Vandu_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch =
        "/Vandu/Import/Mode/Solid/Tplgy.false/Trim.true/Stitch";
    static constexpr const char* Vandu_Import_Mode_Assem = "/Vandu/Import/Mode/Assem";
    static constexpr const char* Vandu_Import_Mode_Assem_true_Free = "/Vandu/Import/Mode/Assem.true/Free";
    static constexpr const char* Vandu_Import_Mode_Assem_true_Flatten = "/Vandu/Import/Mode/Assem.true/Flatten";
    static constexpr const char* Vandu_Import_Preprocess_Split = "/Vandu/Import/Preprocess/Split";
    static constexpr const char* Vandu_Write_Curves_Splines = "/Vandu/Write/Curves/Splines";
    static constexpr const char* Vandu_Write_Curves_SplineBody = "/Vandu/Write/Curves/SplineBody";
    static constexpr const char* Vandu_CloseParametricLoop = "/Vandu/CloseParametricLoop";
    static constexpr const char* Vandu_IgnoreInvalidfaces = "/Vandu/IgnoreInvalidfaces";
    static constexpr const char* Vandu_WriteProcessor = "/Vandu/WriteProcessor";
    static constexpr const char* Vandu_ReadProcessor = "/Vandu/ReadProcessor";
    static constexpr const char* Vandu_LoopCorrection = "/Vandu/LoopCorrection";
    static constexpr const char* Vandu_WriteTolInMm = "/Vandu/WriteTolInMm";
    static constexpr const char* Vandu_DefaultWriteScaleFactor = "/Vandu/DefaultWriteScaleFactor";
    static constexpr const char* Vandu_TransferLayer = "/Vandu/TransferLayer";
    static constexpr const char* Vandu_FixCurveDegeneracy = "/Vandu/FixCurveDegeneracy";
    static constexpr const char* Vandu_WriteTrimCurvePreference = "/Vandu/WriteTrimCurvePreference";
    static constexpr const char* Vandu_WriteTrimCurvePreference_XBelm = "/Vandu/WriteTrimCurvePreference/XBelm";
    static constexpr const char* Vandu_WriteTrim2DCurvePreference = "/Vandu/WriteTrim2DCurvePreference";
    // The engine's progress phases.
    static constexpr const char* Vandu_ReadPh = "/Vandu/ReadPh";
    static constexpr const char* Vandu_FacesTranslationPh = "/Vandu/FacesTranslationPh";
    static constexpr const char* Vandu_EdgesTranslationPh = "/Vandu/EdgesTranslationPh";
    static constexpr const char* Vandu_VerticesTranslationPh = "/Vandu/VerticesTranslationPh";
    static constexpr const char* Vandu_FaceEdgeVerticesTranslationPh = "/Vandu/FaceEdgeVerticesTranslationPh";
    static constexpr const char* Vandu_EdgeVerticesTranslationPh = "/Vandu/EdgeVerticesTranslationPh";
    static constexpr const char* Vandu_WritePh = "/Vandu/WritePh";
    // User options and options for the other side of a translation.
    static constexpr const char* TranslateFreePoints = "TranslateFreePoints";
    static constexpr const char* TranslateAttributes = "TranslateAttributes";
    static constexpr const char* TranslateLayersAndFilters = "TranslateLayersAndFilters";
    static constexpr const char* ConvertToSpline_true_SplineAsRational = "ConvertToSpline.true/SplineAsRational";
    static constexpr const char* PreprocessBodyPreProcess_Vandu = "PreprocessBodyPreProcess/Vandu";
    static constexpr const char* HealBodyPostProcess_Vandu = "HealBodyPostProcess/Vandu";
    static constexpr const char* NewPCurveFit = "NewPCurveFit";
    static constexpr const char* RepairTrim = "RepairTrim";
    static constexpr const char* CreateIntCurve = "CreateIntCurve";
    static constexpr const char* Import_Repair = "Import/Repair";
    static constexpr const char* FixCntrlPtCoincidence = "FixCntrlPtCoincidence";
    static constexpr const char* ChangeVertexGeom = "ChangeVertexGeom";
    static constexpr const char* FixCtrlPtCoinOfPCurve = "FixCtrlPtCoinOfPCurve";
    static constexpr const char* UseNewApi = "UseNewApi";
};
