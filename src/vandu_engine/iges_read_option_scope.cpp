/*
 * Keeps the process-wide read settings while reader documents hold them and restores them
 * afterwards. Joining and leaving go through one scope object, which uses ReadState to copy option
 * tree entries, data layer flags and two mask lists, and to write them back. The write scope asks
 * here which options to leave out, so that the two do not both restore the same read option.
 */
#include "vandu_engine/iges_read_option_scope.h"

#include <vector>

#include "kivo/base/kivo_options.h"
#include "vandu_engine/iges_kept_values.h"
#include "vandu_engine/iges_mask_lists.h"
#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_option_scope_members.h"

namespace {

using N = KIVOOptionName;

// The data layer's int read flags the read user options set.
int* const kReadFlags[] = {
    &iges_options::ir_read_FreeSurf,  &iges_options::ir_read_HiddenEnt,  &iges_options::ir_read_FreePoint,
    &iges_options::ir_read_FreeCrv,   &iges_options::ir_read_Wires,      &iges_options::ir_read_TrimSurf,
    &iges_options::ir_read_MSBO,      &iges_options::ir_read_GroupEnt,   &iges_options::ir_read_Subfig,
    &iges_options::ir_read_Dimension, &iges_options::ir_TrimCrv_Pref,    &iges_options::ir_copious_to_many,
    &iges_options::ir_copious_to_str, &iges_options::ir_treat_GroupEntAsSubfig, &iges_options::ir_mask_inclusive,
    &iges_options::ir_extref_any_path, &iges_options::ir_extref_megabytes,
};

// The options of the tree the read user options set; only the last is set
// by a write option (the flavour) too.
const char* const kOwnedOptions[] = {N::Vandu_Read_OverrideFaceColorWithBodyColor, N::Vandu_FixCurveDegeneracy,
                                     N::Vandu_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch};
// Kept here but not covered by ownsOption, so the write scope does not skip it.
const char* const kSharedOptions[] = {N::Vandu_AutoCADFlavor};

// A mask list, copied out.
std::vector<int> maskOf(void (*get)(int&, int*&)) {
    int n = 0;
    int* values = nullptr;
    get(n, values);
    // A count of 0 or less gives an empty range, so a null array is never read.
    std::vector<int> list(values, values + (n > 0 ? n : 0));
    // The getter hands over an array made with new[]; the copy above must come before this
    // release.
    delete[] values;
    return list;
}

// An empty list is passed as count 0 with a null pointer.
void putMask(void (*set)(int, const int*), const std::vector<int>& list) {
    set(static_cast<int>(list.size()), list.empty() ? nullptr : list.data());
}

struct ReadState {
    IGES_KeptValues values;
    std::vector<int> typeMask, deMask;

    // Options made since are left as they are: only what was kept goes back.
    void keep() {
        // Values of an earlier scope are dropped first, or putBack would restore them as well.
        values.clear();
        for (const char* path : kOwnedOptions) values.keepOption(path);
        for (const char* path : kSharedOptions) values.keepOption(path);
        for (int* flag : kReadFlags) values.keep(*flag);
        values.keep(iges_options::ir_read_UnboundPlnBnd);
        typeMask = maskOf(iges_get_type_mask);
        deMask = maskOf(iges_get_DE_mask);
    }

    void putBack() const {
        values.putBack();
        putMask(iges_set_type_mask, typeMask);
        putMask(iges_set_DE_mask, deMask);
    }
};

IGES_OptionScope<ReadState>& scope() {
    // Built on the first call, so join and leave share one object whatever the order of static
    // construction.
    static IGES_OptionScope<ReadState> readers;
    return readers;
}

}  // namespace

void IGES_ReadOptionScope::join(const void* reader) { scope().join(reader); }

void IGES_ReadOptionScope::leave(const void* reader) { scope().leave(reader); }

bool IGES_ReadOptionScope::ownsOption(const KIVOOption* option) {
    // Answered before the comparison, so a null argument cannot match a fetch that yields null.
    // The comparison is by address: callers pass the registered option object, not a copy.
    if (!option) return false;
    for (const char* owned : kOwnedOptions)
        if (Gk_Option::fetch(owned) == option) return true;
    return false;
}
