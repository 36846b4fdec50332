// The user's options of a read from IGES, and the options that the target
// of such a read is given.
#include <memory>
#include <string>

#include "kivo/document/kivo_representation.h"
#include "kivo/kernel/glib_pp.h"
#include "vandu/iges_api.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_representation/iges_options_manager.h"
#include "vandu_representation/iges_user_option_read.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

using D = IGES_OptionDoc;
using iges_user_option::read;

// One mask text, parsed into the shared inclusive flag.
struct MaskText {
    // Stays false both for an absent option and for an empty text, so apply treats the two alike.
    bool given = false;  // read and not empty
    int count = 0;
    std::unique_ptr<int[]> values;

    // Leaves `inclusive` and the list alone when there is no text. The flag is passed by reference
    // because both masks share it: a later parse can change the mode that an earlier text chose.
    void parse(KIVORepresentation& rep, const char* name, bool& inclusive) {
        std::string text;
        if (!iges_user_option::readText(rep, name, text) || text.empty()) return;
        given = true;
        int* parsed = nullptr;
        KIVOIgesOptionsManager::parseInputString(text.c_str(), inclusive, count, parsed);
        // The parser returns a raw array, and the unique_ptr frees it with delete[]. It has to
        // outlive the mask call in apply, which passes the bare pointer.
        values.reset(parsed);
    }

    // Hands the list over (the interface copies it), or clears the mask.
    void apply(int (*mask)(int, int*), bool inclusive, bool modeExplicit) {
        // A text that was given but yielded no numbers falls to the else branch and clears the
        // mask, just like a missing text.
        if (given && count > 0) {
            // An explicit MaskInclusive option outranks the T or F found in the texts. With
            // MaskInclusive true and a text that sets `inclusive` to false, the mode stays true.
            if (!modeExplicit) D::setReadMaskInclusive(inclusive);
            mask(count, values.get());
        } else {
            // Clearing is an explicit call because the mask is kept outside this object. Without
            // it, a list set by an earlier read would still filter this one.
            mask(0, nullptr);
        }
    }
};

}  // namespace

// Copies the user's options one by one into the static settings of IGES_OptionDoc. An option that
// is absent or unreadable causes no setter call, so its setting keeps the value it had before. A
// null representation counts as success and changes nothing, the masks included.
KIVRResult KIVOIgesOptionsManager::HandleReadUserOptionsForKIVOIGES(KIVOExportRepresentation* rep) {
    if (!rep) return KIVR_SUCCESS;
    KIVORepresentation& r = *rep;
    // These three variables are reused for all options. That works because read leaves them
    // untouched on failure and each use is guarded by its own read, so a value left from the
    // previous option is not passed on.
    bool on = false;
    int value = 0;
    double number = 0.0;

    if (read(r, "TranslateFreeSurfaces", on)) D::setReadUntrimmedSurfacesFromFile(on);
    if (read(r, "TranslateHiddenEntities", on)) D::setReadBlankedEntFromFile(on);
    if (read(r, KIVOOptionName::TranslateFreePoints, on)) D::setReadPointsFromFile(on);
    // One user option drives two settings, free curves and wires, so they change together here.
    if (read(r, "TranslateFreeCurves", on)) {
        D::setReadCurvesFromFile(on);
        D::setReadWiresFromFile(on);
    }
    if (read(r, "TranslateSheetBodies", on)) D::setReadFacesFromFile(on);
    if (read(r, "TranslateSolidBodies", on)) D::setReadSolidsFromFile(on);
    if (read(r, "TranslateGroupEntities", on)) D::setReadGroupEntFromFile(on);
    if (read(r, "TranslateAssemblies", on)) D::setReadSubfigEntFromFile(on);
    if (read(r, "IGES.TranslateAnnotationsAsGeometry", on)) D::setReadAnnotaionsFromFile(on);
    if (read(r, "TranslateSolidAsSheets", on)) D::setOptImportTopolAsTrim(on);
    if (read(r, "TrimCurveReadPreference", value))
        D::setTrimCurvesPrefRead(static_cast<D::eReadTrimCurvePref>(value));
    if (read(r, "Flavor", value)) D::setReadFlavor(static_cast<D::Flavor>(value));
    // This setting is reached through an option pointer, not a setter, so the pointer is tested
    // before use.
    if (read(r, "OverrideFaceColorWithBodyColor", on) && D::OverrideFaceColorWithBodyColor)
        D::OverrideFaceColorWithBodyColor->SetValue(on);
    if (read(r, "Healing", on)) D::setFixCurveDegeneracy(on);
    if (read(r, "CopiousToManyCurves", on)) D::setCopiousToMany(on);
    if (read(r, "CopiousToStraightCurves", on)) D::setCopiousToStraight(on);
    if (read(r, "TranslateGroupAsAssemblies", on)) D::setReadGroupEntAsAssembly(on);
    if (read(r, "FreePlaneBound", number)) D::setIGESPlaneBound(number);
    if (read(r, "ExternalReferencesAnyPath", on)) D::setReadExternalReferencesAnyPath(on);
    if (read(r, "ExternalReferencesMegabytes", value)) D::setReadExternalReferencesMegabytes(value);
    bool modeExplicit = false;
    // Must run before the masks are applied, since `modeExplicit` tells apply whether the mode may
    // still be changed by the texts.
    if (read(r, "MaskInclusive", on)) {
        D::setReadMaskInclusive(on);
        modeExplicit = true;
    }

    // Both texts are parsed before either mask is handed over, so a T or F
    // of the type text decides the mode of both.
    bool inclusive = false;
    MaskText byDE, byType;
    byDE.parse(r, "MaskEntitiesByDE", inclusive);
    byType.parse(r, "MaskEntitiesByID", inclusive);
    // Both apply calls run on each read, even when the user gave neither text; in that case both
    // masks are cleared.
    byDE.apply(api_iges_mask_entities_with_DE, inclusive, modeExplicit);
    byType.apply(api_iges_mask_entities, inclusive, modeExplicit);
    return KIVR_SUCCESS;
}

// The release request is sent whether or not the option was given: a missing option sends false,
// so the document does not keep an older request. The && order matters, since read has to fill
// `on` before it is tested.
void KIVOIgesOptionsManager::HandleReadDocumentOptions(KIVOExportRepresentation& rep, IGES_DocumentTag& document) {
    bool on = false;
    document.askGeometryRelease(read(rep, "ReleaseGeometryAfterRead", on) && on);
}

// Adds a fixed set of healing, sewing and curve options for the target of the read. The values do
// not depend on the user's options; only the tolerance change below depends on a setting, the read
// processor.
KIVRResult KIVOIgesOptionsManager::HandleReadOptionsForTargetSystem(KIVOOptions& options) {
    using N = KIVOOptionName;
    options.AddOption(N::NewPCurveFit, true);
    options.AddOption(N::RepairTrim, true);
    options.AddOption(N::CreateIntCurve, false);
    options.AddOption(N::Import_Repair, false);
    options.AddOption(N::FixCntrlPtCoincidence, true);
    options.AddOption(N::ChangeVertexGeom, true);
    options.AddOption(N::FixCtrlPtCoinOfPCurve, true);
    options.AddOption(N::UseNewApi, true);
    options.AddOption(N::HealBodyPostProcess_Vandu, true);
    options.AddOption("TranslateLayersAndFilters", false);
    // Files of that processor carry coarser data than the kernel's defaults
    // expect; the setting is process-wide and stays.
    const char* processor = D::getReadProcessor();
    // The pointer is tested first because building a std::string from null is undefined. The
    // comparison is exact and case-sensitive.
    if (processor && std::string(processor) == "BELM") {
        GLIB_Shared::SetTol(1e-5);
        GLIB_Shared::SetZero(1e-6);
    }
    options.AddOption("Import/Repair", false);
    options.AddOption("SewBody.true/SewRollbackOnError", false);
    options.AddOption("CureSpikes", true);
    options.AddOption("SplitSheetForExclusiveLoops", true);
    options.AddOption("HealByLoftingSurf", true);
    options.AddOption("HealByMakeG1Surf", true);
    options.AddOption("CheckForHoleLoops", true);
    options.AddOption("HealBodyPostProcess|Vandu", true);
    options.AddOption("FixSurfDegenracy", true);
    options.AddOption("RemoveSliverSheets", true);
    options.AddOption("TransferLayer", false);
    // The sewing tolerance range runs from 1e-6 to 1e-3, a span of three powers of ten.
    options.AddOption("MaxSewTol", 0.001);
    options.AddOption("MinSewTol", 1e-6);
    options.AddOption("SewTolStep", 10.0);
    options.AddOption("DoDoublePoleSetting", false);
    return KIVR_SUCCESS;
}
