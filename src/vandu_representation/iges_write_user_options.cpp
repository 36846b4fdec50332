// The user's options of a write into IGES, and the options set on the
// source of such a write.
#include <cstring>
#include <string>

#include "kivo/base/gk_unit.h"
#include "kivo/document/kivo_converter.h"
#include "kivo/document/kivo_representation.h"
#include "vandu/iges_api.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_representation/iges_options_manager.h"
#include "vandu_representation/iges_user_option_read.h"

namespace {

using D = IGES_OptionDoc;
using iges_user_option::read;
using iges_user_option::readText;

// The write-unit texts the user may give, exactly as written.
struct UnitRow {
    const char* name;
    KIVOUnit unit;
};
const UnitRow kWriteUnits[] = {
    {"IN", KIVOUnit_Inch},       {"INCH", KIVOUnit_Inch},     {"MM", KIVOUnit_Millimeter}, {"FT", KIVOUnit_Foot},
    {"MI", KIVOUnit_Mile},       {"M", KIVOUnit_Meter},       {"KM", KIVOUnit_Kilometer},  {"MIL", KIVOUnit_Mil},
    {"UM", KIVOUnit_Micrometer}, {"CM", KIVOUnit_Centimeter}, {"UIN", KIVOUnit_Microinch},
};

// The value as a bool, or false when it cannot be taken so (or is empty).
bool boolOf(const KIVOValue& value) {
    bool on = false;
    value.GetValue(on);
    return on;
}

// Step 8: with the solid modeller's own IGES processor, the translation's
// converter is told whether analytic geometry is to become splines.
void requestSplineConversion(KIVORepresentation& rep) {
    const char* processor = D::getWriteProcessor();
    if (!processor || std::strcmp(processor, "BELM/IGES") != 0) return;
    bool request = false;
    int preference = 0;
    if (read(rep, "TrimCurveWritePreference", preference)) {
        if (Gk_Option* option = Gk_Option::fetch(KIVOOptionName::Vandu_WriteTrimCurvePreference_XBelm, true))
            option->SetValue(preference);
        request = preference != 3;
    }
    KIVOValue both, surfaces, flavour;
    read(rep, "ConvertAnalyticalSurfacesAndCurvesToSpline", both);
    read(rep, "ConvertAnalyticalSurfacesToSpline", surfaces);
    read(rep, "IGES.Flavor", flavour);
    int flavourNumber = 0;
    flavour.GetValue(flavourNumber);
    request = request || boolOf(both) || boolOf(surfaces) || flavourNumber == 3;
    KIVOConverter* converter = rep.GetTranslationContext();
    if (!converter) return;
    converter->AddOption("ConvertSpline", KIVOValue(request));
    converter->AddOption(KIVOOptionName::ConvertToSpline_true_SplineAsRational, KIVOValue(request));
}

// Step 10. Only when the user asked about splines at all: with none of the
// three options, the flavour's (or the start's) spline settings stay.
void convertToSplines(KIVORepresentation& rep) {
    bool both = false, surfaces = false, curves = false;
    bool given = read(rep, "ConvertAnalyticalSurfacesAndCurvesToSpline", both);
    given = read(rep, "ConvertAnalyticalSurfacesToSpline", surfaces) || given;
    given = read(rep, "ConvertAnalyticalCurvesToSpline", curves) || given;
    if (!given) return;
    D::setOptWriteCurvesAsSplines(curves || both);
    D::setOptWriteAsSplines(surfaces || both);
}

// Step 30: the unit's length in millimetres, from which the document
// derives the unit of the file written.
void writeUnit(KIVORepresentation& rep) {
    std::string name;
    if (!readText(rep, "WriteUnit", name)) return;
    for (const UnitRow& row : kWriteUnits) {
        if (name != row.name) continue;
        double metres = 1.0;
        if (KIVRResult::IsSuccess(GetUnitScaleFactor(row.unit, metres)) && D::DefaultWriteScaleFactor)
            D::DefaultWriteScaleFactor->SetValue(metres * 1000.0);
        return;
    }
}

// A text handed to a data-layer setter that keeps its own copy.
void passText(KIVORepresentation& rep, const char* option, int (*define)(const char*)) {
    std::string text;
    if (readText(rep, option, text)) define(text.c_str());
}

}  // namespace

KIVRResult KIVOIgesOptionsManager::HandleWriteUserOptionsForKIVOIGES(KIVOImportRepresentation* rep) {
    if (!rep) return KIVR_MISSING;
    KIVORepresentation& r = *rep;
    bool on = false;
    int value = 0;
    std::string text;

    // Each true one selects its type; the last true one wins.
    if (read(r, "TranslateSolidBodies", on) && on) D::setImportSolidsForWrite(true, D::SolidAsSolid);
    if (read(r, "TranslateSolidAsSheets", on) && on) D::setImportSolidsForWrite(true, D::SolidAsFaces);
    if (read(r, "TranslateSolidAsWires", on) && on) D::setImportSolidsForWrite(true, D::SolidAsWires);
    if (read(r, "Flavor", value)) D::setWriteFlavor(static_cast<D::Flavor>(value));
    if (read(r, "TranslateSheetBodies", on)) D::setImportFacesForWrite(on);
    if (read(r, KIVOOptionName::TranslateAttributes, on)) D::setOptTransferAttribToIges(on);
    if (read(r, "TrimCurveWritePreference", value))
        D::setOptWriteTrimCurvePref(static_cast<D::eWriteTrimCurvePref>(value));
    requestSplineConversion(r);
    if (read(r, "2DCurvePreference", value)) D::setOptWrite2DCurvePref(static_cast<D::eWrite2DCurvePref>(value));
    convertToSplines(r);
    if (read(r, "TranslateFreeCurves", on)) D::setImportWiresForWrite(on);
    if (read(r, KIVOOptionName::TranslateFreePoints, on)) D::setWritePointsToFile(on);
    if (read(r, "TranslateSheetsAsBoundedSurface", on))
        D::setExportSheetType(on ? D::SheetAsBounded : D::SheetAsTrimmed);
    if (read(r, "EndOfLineCharLength", value)) D::setEOLcharLenForWrite(value);
    if (readText(r, "TempDirectory", text)) D::setTempDirectory(text.c_str());
    if (read(r, "DateFormat", value)) D::setIgesDate(static_cast<D::Date>(value));
    if (read(r, "TranslatePlaneAsSweep", on)) D::setOptWritePlaneAsSweep(on);
    if (read(r, "TranslateWireAsCopious", on)) D::setWriteWireAsCopious(on);
    if (read(r, "TranslateSolidSurfsAsParametricSurf", on)) D::setWriteMSBOSurfAsParam(on);
    if (read(r, "CloseParametricLoop", on)) D::setOptCloseParametricLoop(on);
    if (read(r, "TranslatePlanarSheetsAsBoundedPlanes", on)) D::setOptWritePlanarSheetAsBoundedPlane(on);
    passText(r, "AuthorName", api_iges_define_author);
    passText(r, "OrganisationName", api_iges_define_orgn);
    passText(r, "SendingSystemName", api_iges_define_sentsysid);
    passText(r, "ReceivingSystemName", api_iges_define_recvsysid);
    passText(r, "StartSection", api_define_iges_start_section);
    if (read(r, KIVOOptionName::TranslateLayersAndFilters, on)) D::setOptTransferLayer(on);
    if (read(r, "TranslateSheetBodies", on)) D::setImportFacesForWrite(on);
    if (read(r, KIVOOptionName::TranslateAttributes, on)) D::setOptTransferAttribToIges(on);
    writeUnit(r);
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesOptionsManager::HandleWriteOptionsForTargetSystem(KIVOExportRepresentation* rep) {
    if (!rep) return KIVR_UNSUPPORTED;
    // Sets the source's option when it offers one of that name; answers
    // whether it did.
    auto set = [rep](const char* name, bool on) {
        KIVOOption* option = nullptr;
        rep->GetOption(name, option);
        if (option) option->SetValue(on);
        return option != nullptr;
    };
    set(KIVOOptionName::PreprocessBodyPreProcess_Vandu, true);
    set("PreprocessBodyPreProcess/Vandu", true);
    if (!set("PCurvesForAnalyticSurf", true))
        if (Gk_Option* option = Gk_Option::fetch("PCurvesForAnalyticSurf", false)) option->SetValue(true);
    set("UseNativeRegion", true);
    set("EdgeResetPrecision", false);
    return KIVR_SUCCESS;
}
