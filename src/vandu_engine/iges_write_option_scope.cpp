/*
 * Keeps the process-wide write settings while writer documents hold them and restores them
 * afterwards. The shared scope object calls WriteState, which copies the option tree except for
 * the entries the read scope owns, then the data layer's flags, the header texts, the Start text,
 * the temporary path and the sheet and date choices. Restoring goes through the setters where a
 * text is owned elsewhere.
 */
#include "vandu_engine/iges_write_option_scope.h"

#include <cstring>
#include <string>
#include <vector>

#include "kivo/base/kivo_options.h"
#include "vandu_engine/iges_kept_values.h"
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

// The header texts the user options define.
char* const kHeaderTexts[] = {FileHeadW.author, FileHeadW.organisation, FileHeadW.sending_product_id,
                              FileHeadW.receiving_product_id};
// Derived from the array, so a header text added there is kept and put back without further
// changes.
constexpr size_t kTextCount = sizeof(kHeaderTexts) / sizeof(kHeaderTexts[0]);

// A text that may be null, kept by value.
struct KeptText {
    // Tells a null text from an empty one: null comes back from get as null, "" as "".
    bool present = false;
    std::string text;
    void keep(const char* from) {
        present = from != nullptr;
        text = from ? from : "";
    }
    // The pointer refers to this object's own string and holds only until the next keep.
    const char* get() const { return present ? text.c_str() : nullptr; }
};

struct WriteState {
    IGES_KeptValues values;
    std::string headers[kTextCount];
    KeptText startText, tempPath;
    D::ExportSheetType sheet = D::SheetAsTrimmed;
    D::Date date = D::DateFourDigitYear;

    // Options made since are left as they are: only what was kept goes back.
    void keep() {
        values.clear();
        const KIVOOptions all = D::getOptions();
        for (int i = 0; i < all.Count(); ++i) {
            const char* name = all.GetOptionAt(i)->GetName();
            // Skipping read options keeps the closing order free. If a reader sets an option from
            // 0 to 1, a writer then joins and the reader leaves first, the option returns to 0; a
            // writer that had kept the 1 would bring it back on leaving.
            if (!IGES_ReadOptionScope::ownsOption(Gk_Option::fetch(name))) values.keepOption(name);
        }
        for (int* flag : kWriteFlags) values.keep(*flag);
        values.keep(iges_options::iw_tol_in_mm);
        values.keep(D::WritePlanarSheetAsBoundedPlane);
        values.keep(D::WritePlaneAsSweep);
        values.keep(D::TransferAttributeToIges);
        values.keep(D::TransferAttributeFromIges);
        // Copied by value, since the header fields are overwritten in place during the conversion.
        for (size_t i = 0; i < kTextCount; ++i) headers[i] = kHeaderTexts[i];
        startText.keep(iw_start_section_str);
        tempPath.keep(iges_options::get_iw_temp_path());
        sheet = D::IgesSheet;
        date = D::IgesDate;
    }

    void putBack() const {
        values.putBack();
        // Each was taken from its field, so it fits.
        for (size_t i = 0; i < kTextCount; ++i) std::memcpy(kHeaderTexts[i], headers[i].c_str(), headers[i].size() + 1);
        // The setter frees the current Start text and copies the one given, so the kept string
        // stays owned by this object.
        iw_set_start_section_str(startText.get());
        iges_options::set_iw_temp_path(tempPath.get());
        D::IgesSheet = sheet;
        D::IgesDate = date;
    }
};

IGES_OptionScope<WriteState>& scope() {
    static IGES_OptionScope<WriteState> writers;
    return writers;
}

}  // namespace

void IGES_WriteOptionScope::join(const void* writer) { scope().join(writer); }

void IGES_WriteOptionScope::leave(const void* writer) { scope().leave(writer); }
