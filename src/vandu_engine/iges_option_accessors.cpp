// The option document's one-line accessors: data-layer flags, values,
// counters and texts, the plain statics, and the options reached through a
// handle, a name or a literal path.
#include <cstring>

#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_write_state.h"
#include "vandu_engine/iges_option_access.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"

using namespace iges_option_access;

namespace {

int flagOf(bool on) { return on ? 1 : 0; }
bool isOn(int field) { return field == 1; }

char* newCopy(const char* text) {
    const size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

// The text of a text option; "" for none.
const char* optionText(const KIVOOption* option) {
    const Gk_Option* tree = dynamic_cast<const Gk_Option*>(option);
    return tree ? tree->string() : "";
}

bool readBoolByName(const char* name, bool create, bool& on) { return readBool(find(name, create), on); }
bool writeBoolByName(const char* name, bool create, bool on) { return writeBool(find(name, create), on); }

// An int option by path: `fallback` when missing; always true.
template <typename Pref>
bool readPref(const char* path, int fallback, Pref& pref) {
    int value = fallback;
    if (const Gk_Option* option = find(path, false)) option->GetValue(value);
    pref = static_cast<Pref>(value);
    return true;
}

bool writePref(const char* path, int value) {
    Gk_Option* option = find(path, true);
    if (!option) return false;
    option->SetValue(value);
    return true;
}

const char* const kWriteSplines = "/Vandu/Write/Splines";
const char* const kImportFaces = "/Vandu/Import/Mode/Solid/Trim";
const char* const kImportWires = "/Vandu/Import/Mode/Solid/Wire";
const char* const kWriteTrimCurvePref = "/Vandu/WriteTrimCurvePreference";
const char* const kWrite2DCurvePref = "/Vandu/WriteTrim2DCurvePreference";

}  // namespace

using D = IGES_OptionDoc;

// ---- Data-layer flags

void D::setReadUntrimmedSurfacesFromFile(bool on) { iges_options::ir_read_FreeSurf = flagOf(on); }
bool D::getReadUntrimmedSurfacesFromFile() { return isOn(iges_options::ir_read_FreeSurf); }
void D::setReadFacesFromFile(bool on) { iges_options::ir_read_TrimSurf = flagOf(on); }
bool D::getReadFacesFromFile() { return isOn(iges_options::ir_read_TrimSurf); }
void D::setReadSolidsFromFile(bool on) { iges_options::ir_read_MSBO = flagOf(on); }
bool D::getReadSolidsFromFile() { return isOn(iges_options::ir_read_MSBO); }
void D::setReadCurvesFromFile(bool on) { iges_options::ir_read_FreeCrv = flagOf(on); }
bool D::getReadCurvesFromFile() { return isOn(iges_options::ir_read_FreeCrv); }
void D::setReadWiresFromFile(bool on) { iges_options::ir_read_Wires = flagOf(on); }
bool D::getReadWiresFromFile() { return isOn(iges_options::ir_read_Wires); }
void D::setReadPointsFromFile(bool on) { iges_options::ir_read_FreePoint = flagOf(on); }
bool D::getReadPointsFromFile() { return isOn(iges_options::ir_read_FreePoint); }
void D::setWritePointsToFile(bool on) { iges_options::iw_write_FreePoint = flagOf(on); }
bool D::getWritePointsToFile() { return isOn(iges_options::iw_write_FreePoint); }

bool D::setReadBlankedEntFromFile(bool on) {
    iges_options::ir_read_HiddenEnt = flagOf(on);
    return true;
}
bool D::getReadBlankedEntFromFile() { return isOn(iges_options::ir_read_HiddenEnt); }
bool D::setReadGroupEntFromFile(bool on) {
    iges_options::ir_read_GroupEnt = flagOf(on);
    return true;
}
bool D::getReadGroupEntFromFile() { return isOn(iges_options::ir_read_GroupEnt); }
bool D::setReadSubfigEntFromFile(bool on) {
    iges_options::ir_read_Subfig = flagOf(on);
    return true;
}
bool D::getReadSubfigEntFromFile(bool& on) {
    on = isOn(iges_options::ir_read_Subfig);
    return true;
}
bool D::setReadMaskInclusive(bool on) {
    iges_options::ir_mask_inclusive = flagOf(on);
    return true;
}
bool D::getReadMaskInclusive(bool& on) {
    on = isOn(iges_options::ir_mask_inclusive);
    return true;
}
bool D::setReadAnnotaionsFromFile(bool on) {
    iges_options::ir_read_Dimension = flagOf(on);
    return true;
}
bool D::getReadAnnotaionsFromFile() { return isOn(iges_options::ir_read_Dimension); }
bool D::setReadFreeTextFromFile(bool on) {
    iges_options::ir_read_FreeText = flagOf(on);
    return true;
}
bool D::getReadFreeTextFromFile() { return isOn(iges_options::ir_read_FreeText); }
bool D::setReadGroupEntAsAssembly(bool on) {
    iges_options::ir_treat_GroupEntAsSubfig = flagOf(on);
    return true;
}
bool D::getReadGroupEntAsAssembly() { return isOn(iges_options::ir_treat_GroupEntAsSubfig); }
void D::setCopiousToMany(bool on) { iges_options::ir_copious_to_many = flagOf(on); }
bool D::getCopiousToMany(bool& on) { return on = isOn(iges_options::ir_copious_to_many); }
void D::setCopiousToStraight(bool on) { iges_options::ir_copious_to_str = flagOf(on); }
bool D::getCopiousToStraight(bool& on) { return on = isOn(iges_options::ir_copious_to_str); }
bool D::setWriteWireAsCopious(bool on) {
    iges_options::iw_wire_as_copious = flagOf(on);
    return true;
}
bool D::getWriteWireAsCopious(bool& on) {
    on = isOn(iges_options::iw_wire_as_copious);
    return true;
}
bool D::setWriteMSBOSurfAsParam(bool on) {
    iges_options::iw_MSBO_param = flagOf(on);
    return true;
}
bool D::getWriteMSBOSurfAsParam(bool& on) {
    on = isOn(iges_options::iw_MSBO_param);
    return true;
}
bool D::setReadScaleToMM(bool on) {
    iges_options::ir_scale_to_mm = flagOf(on);
    return true;
}
bool D::getReadScaleToMM(bool& on) {
    on = isOn(iges_options::ir_scale_to_mm);
    return true;
}

// ---- Data-layer values, counters and texts

bool D::setReadUserScale(double scale) {
    iges_options::ir_user_scale = scale;
    return true;
}
bool D::getReadUserScale(double& scale) {
    scale = iges_options::ir_user_scale;
    return true;
}
void D::setReadExternalReferencesAnyPath(bool on) { iges_options::ir_extref_any_path = flagOf(on); }
void D::setReadExternalReferencesMegabytes(int megabytes) { iges_options::ir_extref_megabytes = megabytes; }
bool D::setIGESPlaneBound(double bound) {
    iges_options::ir_read_UnboundPlnBnd = bound;
    return true;
}
bool D::getIGESPlaneBound(double& bound) {
    bound = iges_options::ir_read_UnboundPlnBnd;
    return true;
}
void D::setTrimCurvesPrefRead(eReadTrimCurvePref pref) { iges_options::set_ir_Trimcrv_preference(pref); }
D::eReadTrimCurvePref D::getTrimCurvesPrefRead(eReadTrimCurvePref& pref) {
    return pref = static_cast<eReadTrimCurvePref>(iges_options::get_ir_Trimcrv_preference());
}
// 0 to kMaxEndLineCharLen; any other length is refused with a message
// (false), the length kept.
bool D::setEOLcharLenForWrite(int length) {
    if (length < 0 || length > kMaxEndLineCharLen) {
        IGES_System::Instance.getSink() << "End-of-line length " << length << " refused: 0 to "
                                        << kMaxEndLineCharLen << " bytes are written, "
                                        << iges_options::iw_EndLineChar_Len << " kept" << KIVOStreamFormatter::endl;
        return false;
    }
    iges_options::iw_EndLineChar_Len = length;
    return true;
}
bool D::getEOLcharLenForWrite(int& length) {
    length = iges_options::iw_EndLineChar_Len;
    return true;
}
bool D::getIGESUnitForRead(int& unit) {
    unit = iges_options::ir_unit_id;
    return true;
}
void D::getEntityCount(int& count) { count = iges_options::get_ir_total_entcount(); }
void D::getNumEntitiesProcessed(long& count) { count = iges_options::get_n_entities_processed(); }
void D::getNumEntitiesHidden(long& count) { count = iges_options::get_n_entities_hidden(); }
void D::getNumEntitiesNonGeom(long& count) { count = iges_options::get_n_entities_nongeom(); }
void D::getFileLineCount(long& count) { count = iges_options::get_n_lines_file(); }
void D::getNumLinesScanned(long& count) { count = iges_options::get_n_lines_scanned(); }

void D::getExportStats(int& nface, int& cface, int& nmsbo, int& cmsbo, int& ncurve, int& ccurve, int& npt, int& cpt) {
    nface = iges_options::iw_nface;
    cface = iges_options::iw_cface;
    nmsbo = iges_options::iw_nmsbo;
    cmsbo = iges_options::iw_cmsbo;
    ncurve = iges_options::iw_ncurve;
    ccurve = iges_options::iw_ccurve;
    npt = iges_options::iw_npt;
    cpt = iges_options::iw_cpt;
}

void D::setTempDirectory(const char* path) { iges_options::set_iw_temp_path(path); }
void D::getTempDirectory(char*& path) {
    const char* held = iges_options::get_iw_temp_path();
    path = held ? newCopy(held) : nullptr;
}

bool D::getIGESUnitForWrite(char*& name) {
    // Flag 3 and unknown flags have no name: they are written as flag 0 is,
    // so they are reported under its name rather than as no text at all.
    const char* held = iges_options::get_iw_write_unitName();
    name = newCopy(held ? held : "Unspecified");
    return true;
}
bool D::setIGESUnitForWrite(const char* name) {
    iges_options::set_iw_write_unit_str(name);
    writeBool(Gk_OptionDoc::fetchOption(KIVOOptionName::Vandu_WritePhase_SetNewUnit), true);
    return true;
}
void D::deleteStartSectionStr() { iges_options::free_ir_start_section_str(); }

bool D::setOptTransferAttribFromIges(bool on) {
    TransferAttributeFromIges = on;
    iges_options::ir_attrib_transfer = flagOf(on);
    return true;
}
bool D::getOptTransferAttribFromIges(bool& on) {
    on = TransferAttributeFromIges;
    return true;
}
bool D::setOptTransferAttribToIges(bool on) {
    TransferAttributeToIges = on;
    iges_options::iw_attrib_transfer = flagOf(on);
    return true;
}
bool D::getOptTransferAttribToIges(bool& on) {
    on = TransferAttributeToIges;
    return true;
}
void D::setExportSheetType(ExportSheetType type) {
    IgesSheet = type;
    iges_options::iw_Sheet_as_144 = type == SheetAsTrimmed ? 1 : 0;
    iges_options::iw_Sheet_as_143 = type == SheetAsTrimmed ? 0 : 1;
}
void D::getExportSheetType(ExportSheetType& type) { type = IgesSheet; }
void D::setIgesDate(Date date) {
    IgesDate = date;
    iw_set_date_option(date);
}

// ---- Plain statics

void D::setReadAssemblyOptimise(bool on) { OptimiseAssembly = on; }
void D::getReadAssemblyOptimise(bool& on) { on = OptimiseAssembly; }
bool D::setOptWritePlaneAsSweep(bool on) {
    WritePlaneAsSweep = on;
    return true;
}
bool D::getOptWritePlaneAsSweep(bool& on) {
    on = WritePlaneAsSweep;
    return true;
}
bool D::setOptWritePlanarSheetAsBoundedPlane(bool on) {
    WritePlanarSheetAsBoundedPlane = on;
    return true;
}
bool D::getOptWritePlanarSheetAsBoundedPlane(bool& on) {
    on = WritePlanarSheetAsBoundedPlane;
    return true;
}
bool D::setOptCheckReadTrmCrvData(bool on) {
    CheckReadTrmCrvData = on;
    return true;
}
bool D::getOptCheckReadTrmCrvData(bool& on) {
    on = CheckReadTrmCrvData;
    return true;
}
bool D::setReadNonGeomEntFromFile(bool) { return true; }
bool D::getReadNonGeomEntFromFile() { return false; }

// ---- Options through the handles

double D::getWriteTolInMM() { return iw_write_tolerance_mm(); }
void D::setWriteTolInMM(double tolerance) {
    iges_options::iw_tol_in_mm = tolerance;
    if (WriteTolInMm) WriteTolInMm->SetValue(tolerance);
}

const char* D::getWriteProcessor() { return iw_write_processor_name(); }
void D::setWriteProcessor(const char* name) {
    iges_options::set_iw_processor(name);
    if (WriteProcessor) WriteProcessor->SetValue(KIVOString(name ? name : ""));
}
const char* D::getReadProcessor() {
    const char* held = iges_options::get_ir_processor();
    return held[0] != '\0' ? held : optionText(ReadProcessor);
}
void D::setReadProcessor(const char* name) {
    iges_options::set_ir_processor(name);
    if (ReadProcessor) ReadProcessor->SetValue(KIVOString(name ? name : ""));
}

KIVRResult D::getFixCurveDegeneracy(bool& on) {
    on = boolOrFalse(FixCurveDegeneracy);
    return KIVR_SUCCESS;
}
void D::setFixCurveDegeneracy(bool on) { writeBool(FixCurveDegeneracy, on); }
void D::getLoopCorrection(bool& on) { on = boolOrFalse(LoopCorrection); }
void D::setLoopCorrection(bool on) { writeBool(LoopCorrection, on); }
bool D::getOptTransferLayer(bool& on) {
    on = boolOrFalse(TransferLayer);
    return true;
}
bool D::setOptTransferLayer(bool on) {
    writeBool(TransferLayer, on);
    return true;
}

// ---- Options by name or path

bool D::setOptCloseParametricLoop(bool on) { return writeBoolByName(KIVOOptionName::Vandu_CloseParametricLoop, false, on); }
bool D::getOptCloseParametricLoop(bool& on) { return readBoolByName(KIVOOptionName::Vandu_CloseParametricLoop, false, on); }

bool D::setOptWriteCurvesAsSplines(bool on) {
    if (!writeBoolByName(KIVOOptionName::Vandu_Write_Curves_Splines, false, on)) return false;
    iges_options::iw_Curve_as_NURBs = flagOf(on);
    return true;
}
bool D::getOptWriteCurvesAsSplines(bool& on) { return readBoolByName(KIVOOptionName::Vandu_Write_Curves_Splines, false, on); }
bool D::setOptWriteCurvesAsSplineinSplineBody(bool on) {
    if (!writeBoolByName(KIVOOptionName::Vandu_Write_Curves_SplineBody, false, on)) return false;
    iges_options::iw_Curve_as_NURBs = flagOf(on);
    return true;
}
bool D::getOptWriteCurvesAsSplineinSplineBody(bool& on) {
    return readBoolByName(KIVOOptionName::Vandu_Write_Curves_SplineBody, false, on);
}

bool D::setOptImportTopolAsTrim(bool on) {
    writeBoolByName(KIVOOptionName::Vandu_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch, true, on);
    return true;
}
bool D::getOptImportTopolAsTrim(bool& on) {
    return readBoolByName(KIVOOptionName::Vandu_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch, true, on);
}

bool D::setOptWriteAsSplines(bool on) {
    if (!writeBoolByName(kWriteSplines, true, on)) return false;
    iges_options::iw_Surf_as_NURBs = flagOf(on);
    return true;
}
bool D::getOptWriteAsSplines(bool& on) { return readBoolByName(kWriteSplines, true, on); }

void D::setImportFacesForWrite(bool on) { writeBoolByName(kImportFaces, true, on); }
bool D::getImportFacesForWrite() { return boolOrFalse(find(kImportFaces, true)); }
void D::setImportWiresForWrite(bool on) { writeBoolByName(kImportWires, true, on); }
bool D::getImportWiresForWrite() { return boolOrFalse(find(kImportWires, true)); }

bool D::setOptWriteTrimCurvePref(eWriteTrimCurvePref pref) { return writePref(kWriteTrimCurvePref, pref); }
bool D::getOptWriteTrimCurvePref(eWriteTrimCurvePref& pref) { return readPref(kWriteTrimCurvePref, 2, pref); }
bool D::setOptWrite2DCurvePref(eWrite2DCurvePref pref) { return writePref(kWrite2DCurvePref, pref); }
bool D::getOptWrite2DCurvePref(eWrite2DCurvePref& pref) { return readPref(kWrite2DCurvePref, 0, pref); }
