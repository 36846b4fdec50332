#include "vandu_engine/iges_write_option_scope.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kivo/base/kivo_options.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_write_state.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_option_scope_members.h"
#include "vandu_engine/iges_read_option_scope.h"

namespace {

using D = IGES_OptionDoc;

// The data layer's int write flags the write user options and the save set.
int* const kWriteFlags[] = {
    &iges_options::iw_write_unit,        &iges_options::iw_EndLineChar_Len,   &iges_options::iw_TrimCrv_Pref,
    &iges_options::iw_TrimSurf_as_NURBs, &iges_options::iw_wire_as_copious,   &iges_options::iw_write_for_AutoCAD,
    &iges_options::iw_write_for_ZEVU,    &iges_options::iw_write_for_Plintar, &iges_options::iw_write_MSBOs,
    &iges_options::iw_write_FreePoint,   &iges_options::iw_Surf_as_NURBs,     &iges_options::iw_Curve_as_NURBs,
    &iges_options::iw_Solid_as_Solid,    &iges_options::iw_Solid_as_Faces,    &iges_options::iw_Solid_as_Wires,
    &iges_options::iw_Sheet_as_144,      &iges_options::iw_Sheet_as_143,      &iges_options::iw_MSBO_param,
    &iges_options::iw_attrib_transfer,   &iges_options::ir_attrib_transfer,
};
constexpr size_t kFlagCount = sizeof(kWriteFlags) / sizeof(kWriteFlags[0]);

// The header texts the user options define.
char* const kHeaderTexts[] = {FileHeadW.author, FileHeadW.organisation, FileHeadW.sending_product_id,
                              FileHeadW.receiving_product_id};
constexpr size_t kTextCount = sizeof(kHeaderTexts) / sizeof(kHeaderTexts[0]);

// A text that may be null, kept by value.
struct KeptText {
    bool present = false;
    std::string text;
    void keep(const char* from) {
        present = from != nullptr;
        text = from ? from : "";
    }
    const char* get() const { return present ? text.c_str() : nullptr; }
};

struct WriteState {
    std::vector<std::pair<std::string, KIVOValue>> options;  // under "/Vandu"
    int flags[kFlagCount] = {};
    double tolerance = 0.0;
    std::string headers[kTextCount];
    KeptText startText, tempPath;
    bool planarAsBounded = false, planeAsSweep = false, attributesTo = false, attributesFrom = false;
    D::ExportSheetType sheet = D::SheetAsTrimmed;
    D::Date date = D::DateFourDigitYear;

    void keep() {
        options.clear();
        const KIVOOptions all = D::getOptions();
        for (int i = 0; i < all.Count(); ++i) {
            const KIVOOption* option = all.GetOptionAt(i);
            if (IGES_ReadOptionScope::ownsOption(Gk_Option::fetch(option->GetName()))) continue;
            KIVOValue value;
            option->GetValue(value);
            options.emplace_back(option->GetName(), value);
        }
        for (size_t i = 0; i < kFlagCount; ++i) flags[i] = *kWriteFlags[i];
        tolerance = iges_options::iw_tol_in_mm;
        for (size_t i = 0; i < kTextCount; ++i) headers[i] = kHeaderTexts[i];
        startText.keep(iw_start_section_str);
        tempPath.keep(iges_options::get_iw_temp_path());
        planarAsBounded = D::WritePlanarSheetAsBoundedPlane;
        planeAsSweep = D::WritePlaneAsSweep;
        attributesTo = D::TransferAttributeToIges;
        attributesFrom = D::TransferAttributeFromIges;
        sheet = D::IgesSheet;
        date = D::IgesDate;
    }

    // Options made since are left as they are: only what was kept goes back.
    void putBack() const {
        for (const auto& [name, value] : options)
            if (Gk_Option* option = Gk_Option::fetch(name.c_str())) option->SetValue(value);
        for (size_t i = 0; i < kFlagCount; ++i) *kWriteFlags[i] = flags[i];
        iges_options::iw_tol_in_mm = tolerance;
        // Each was taken from its field, so it fits.
        for (size_t i = 0; i < kTextCount; ++i) std::memcpy(kHeaderTexts[i], headers[i].c_str(), headers[i].size() + 1);
        iw_set_start_section_str(startText.get());
        iges_options::set_iw_temp_path(tempPath.get());
        D::WritePlanarSheetAsBoundedPlane = planarAsBounded;
        D::WritePlaneAsSweep = planeAsSweep;
        D::TransferAttributeToIges = attributesTo;
        D::TransferAttributeFromIges = attributesFrom;
        D::IgesSheet = sheet;
        D::IgesDate = date;
    }
};

WriteState& kept() {
    static WriteState state;
    return state;
}

IGES_OptionScopeMembers& members() {
    static IGES_OptionScopeMembers documents;
    return documents;
}

}  // namespace

void IGES_WriteOptionScope::join(const void* writer) {
    if (members().join(writer)) kept().keep();
}

void IGES_WriteOptionScope::leave(const void* writer) {
    if (members().leave(writer)) kept().putBack();
}
