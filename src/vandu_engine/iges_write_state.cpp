/*
 * Holds the writer's global state and answers the tolerance and processor name by choosing between
 * a data layer value and a registered option. The two choices run in opposite directions: the
 * option wins for the tolerance, the data layer's text for the processor name.
 */
#include "vandu_engine/iges_write_state.h"

#include <cstring>

#include "kivo/base/kivo_options.h"
#include "vandu_engine/iges_options.h"

IGES_FILE_INFO FileHeadW = {};
char* iw_start_section_str = nullptr;

namespace {

int g_dateOption = 0;
bool g_headerOfFile = false;

}  // namespace

void iw_set_start_section_str(const char* text) {
    // The old text is freed before the new one is read, so `text` must not point into the current
    // Start text.
    delete[] iw_start_section_str;
    iw_start_section_str = nullptr;
    if (!text) return;
    const size_t size = std::strlen(text) + 1;
    iw_start_section_str = new char[size];
    std::memcpy(iw_start_section_str, text, size);
}

void iw_set_header_of_file(bool on) { g_headerOfFile = on; }
bool iw_header_of_file() { return g_headerOfFile; }

double iw_write_tolerance_mm() {
    // The fallback is loaded first and overwritten only when the option is registered.
    double tolerance = iges_options::iw_tol_in_mm;
    if (const Gk_Option* option = Gk_OptionDoc::fetchOption(KIVOOptionName::Vandu_WriteTolInMm))
        option->GetValue(tolerance);
    return tolerance;
}

const char* iw_write_processor_name() {
    const char* held = iges_options::get_iw_processor();
    if (held[0] != '\0') return held;
    const Gk_Option* option = Gk_OptionDoc::fetchOption(KIVOOptionName::Vandu_WriteProcessor);
    return option ? option->string() : "";
}

int iw_get_date_option() { return g_dateOption; }
void iw_set_date_option(int option) { g_dateOption = option; }
