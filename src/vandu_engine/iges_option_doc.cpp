// The option document's state, the registrations of every start, the option
// list and the option printout.
#include "vandu_engine/iges_option_doc.h"

#include "vandu_engine/iges_options.h"
#include "vandu_engine/iges_map_util.h"

KIVOOption* IGES_OptionDoc::AutoCADFlavor = nullptr;
KIVOOption* IGES_OptionDoc::PlintarFlavor = nullptr;
KIVOOption* IGES_OptionDoc::ZEVUFlavor = nullptr;
KIVOOption* IGES_OptionDoc::OverrideFaceColorWithBodyColor = nullptr;
KIVOOption* IGES_OptionDoc::WriteSetNewUnit = nullptr;
KIVOOption* IGES_OptionDoc::IgnoreInvalidfaces = nullptr;
KIVOOption* IGES_OptionDoc::WriteProcessor = nullptr;
KIVOOption* IGES_OptionDoc::ReadProcessor = nullptr;
KIVOOption* IGES_OptionDoc::LoopCorrection = nullptr;
KIVOOption* IGES_OptionDoc::WriteTolInMm = nullptr;
KIVOOption* IGES_OptionDoc::DefaultWriteScaleFactor = nullptr;
KIVOOption* IGES_OptionDoc::TransferLayer = nullptr;
KIVOOption* IGES_OptionDoc::FixCurveDegeneracy = nullptr;

Gk_ObsWraper IGES_OptionDoc::WritePhase;
Gk_ObsWraper IGES_OptionDoc::ReadPhase;
Gk_ObsWraper IGES_OptionDoc::ImportPhase;
Gk_ObsWraper IGES_OptionDoc::ImportSurfacePhase;
Gk_ObsWraper IGES_OptionDoc::ImportCurvePhase;
Gk_ObsWraper IGES_OptionDoc::ImportPCurvePhase;
Gk_ObsWraper IGES_OptionDoc::ImportAttribPhase;

bool IGES_OptionDoc::CheckReadTrmCrvData = false;
bool IGES_OptionDoc::WritePlanarSheetAsBoundedPlane = false;
bool IGES_OptionDoc::WritePlaneAsSweep = true;
bool IGES_OptionDoc::OptimiseAssembly = true;
bool IGES_OptionDoc::TransferAttributeToIges = false;
bool IGES_OptionDoc::TransferAttributeFromIges = false;
IGES_OptionDoc::ExportSheetType IGES_OptionDoc::IgesSheet = IGES_OptionDoc::SheetAsTrimmed;
IGES_OptionDoc::Date IGES_OptionDoc::IgesDate = IGES_OptionDoc::DateFourDigitYear;

void IGES_OptionDoc::initialize() {
    using N = KIVOOptionName;
    AutoCADFlavor = Gk_OptionDoc::addOption(N::Vandu_AutoCADFlavor, false);
    PlintarFlavor = Gk_OptionDoc::addOption(N::Vandu_PlintarFlavor, false);
    ZEVUFlavor = Gk_OptionDoc::addOption(N::Vandu_ZEVUFlavor, false);
    OverrideFaceColorWithBodyColor = Gk_OptionDoc::addOption(N::Vandu_Read_OverrideFaceColorWithBodyColor, false);

    WritePhase = Gk_ObservableDoc::addObservable(N::Vandu_WritePhase, 3);
    ReadPhase = Gk_ObservableDoc::addObservable(N::Vandu_ReadPhase, 3);
    ImportPhase = Gk_ObservableDoc::addObservable(N::Vandu_Import, 3);
    ImportSurfacePhase = Gk_ObservableDoc::addObservable(N::Vandu_Import_Surface, 3);
    ImportCurvePhase = Gk_ObservableDoc::addObservable(N::Vandu_Import_Curve, 3);
    ImportPCurvePhase = Gk_ObservableDoc::addObservable(N::Vandu_Import_PCurve, 3);
    ImportAttribPhase = Gk_ObservableDoc::addObservable(N::Vandu_Import_Trim_Attribs, 4);

    WriteSetNewUnit = Gk_OptionDoc::addOption(N::Vandu_WritePhase_SetNewUnit, false);
    Gk_OptionDoc::addOption(N::Vandu_Import_Mode_Solid_Trim_true_Stitch, false);
    Gk_OptionDoc::addOption(N::Vandu_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch, false);
    Gk_OptionDoc::addOption(N::Vandu_Import_Mode_Assem, true);
    Gk_OptionDoc::addOption(N::Vandu_Import_Mode_Assem_true_Free, false);
    Gk_OptionDoc::addOption(N::Vandu_Import_Mode_Assem_true_Flatten, false);
    Gk_OptionDoc::addOption(N::Vandu_Import_Preprocess_Split, true);
    Gk_OptionDoc::addOption(N::Vandu_Write_Curves_Splines, false);
    Gk_OptionDoc::addOption(N::Vandu_Write_Curves_SplineBody, false);
    Gk_OptionDoc::addOption(N::Vandu_CloseParametricLoop, false);
    IgnoreInvalidfaces = Gk_OptionDoc::addOption(N::Vandu_IgnoreInvalidfaces, false);
    WriteProcessor = Gk_OptionDoc::addOption(N::Vandu_WriteProcessor, "");
    ReadProcessor = Gk_OptionDoc::addOption(N::Vandu_ReadProcessor, "");
    LoopCorrection = Gk_OptionDoc::addOption(N::Vandu_LoopCorrection, true);
    WriteTolInMm = Gk_OptionDoc::addOption(N::Vandu_WriteTolInMm, 0.001);
    DefaultWriteScaleFactor = Gk_OptionDoc::addOption(N::Vandu_DefaultWriteScaleFactor, 1.0);
    TransferLayer = Gk_OptionDoc::addOption(N::Vandu_TransferLayer, false);
    FixCurveDegeneracy = Gk_OptionDoc::addOption(N::Vandu_FixCurveDegeneracy, false);

    setReadUntrimmedSurfacesFromFile(true);
    setReadFacesFromFile(true);
    setReadSolidsFromFile(true);
    setReadCurvesFromFile(true);
    setReadPointsFromFile(false);
    setWritePointsToFile(false);
    setReadSubfigEntFromFile(true);
    setTrimCurvesPrefRead(ReadTrimCurveAsFile);
    setCopiousToMany(false);
    setCopiousToStraight(false);
    setImportFacesForWrite(true);
    setImportWiresForWrite(true);
    setImportSolidsForWrite(true, SolidAsFaces);
    setOptWriteAsSplines(false);

    // Without write options a face read with parameter-space curves is
    // written with them beside the model-space ones, on every kind of
    // surface (2D curve preference 1): a receiver left to the model-space
    // curves alone projects them anew and may find another region. Its 142s
    // state the preference its file stated for them, since where the two
    // curves disagree a little the receiver then trusts the one the source
    // trusted; the others state none (PREF 0). Model space only (3) and
    // parameter-space curves only where the surface needs them (2D
    // preference 0) are asked for by name.
    Gk_OptionDoc::addOption(N::Vandu_WriteTrimCurvePreference, iges_options::WriteTrimCurveAsRead);
    Gk_OptionDoc::addOption(N::Vandu_WriteTrimCurvePreference_XBelm, 3);
    Gk_OptionDoc::addOption(N::Vandu_WriteTrim2DCurvePreference, 1);

    setIgesDate(DateFourDigitYear);
    setExportSheetType(SheetAsTrimmed);
    IGES_MapUtil::init_filter_maps();
    iges_options::zero_counts();
}

KIVOOptions IGES_OptionDoc::getOptions() { return Gk_OptionDoc::fetchOptions("/Vandu"); }

void IGES_OptionDoc::PrintOptionsToFile(FILE* stream) {
    if (!stream) return;
    std::fprintf(stream, " IGES READ OPTIONS \n");
    std::fprintf(stream, "ReadSolidsAsFacesFromFile     - %d \n", getReadSolidsFromFile() ? 1 : 0);
    std::fprintf(stream, "ReadFacesFromFile             - %d \n", getReadFacesFromFile() ? 1 : 0);
    std::fprintf(stream, "ReadUntrimmedSurfacesFromFile - %d \n", getReadUntrimmedSurfacesFromFile() ? 1 : 0);
    std::fprintf(stream, "ReadCurvesFromFile            - %d \n", getReadCurvesFromFile() ? 1 : 0);
    // The flag as stored, not reduced to 1 or 0.
    std::fprintf(stream, "ReadPointsFromFile            - %d \n", iges_options::get_ir_read_FreePoint());
    std::fprintf(stream, "IGES WRITE OPTIONS \n");
    bool solids = false;
    Vandu_OutputType type = SolidAsSolid;
    getImportSolidsForWrite(solids, type);
    if (solids) {
        const char* name = type == SolidAsSolid ? "SolidAsSolid" : type == SolidAsFaces ? "SolidAsFaces" : "SolidAsCurves";
        std::fprintf(stream, "ImportSolidsForWrite         - %d, import %s \n", 1, name);
    }
    std::fprintf(stream, "ImportFacesForWrite\t\t  - %d \n", getImportFacesForWrite() ? 1 : 0);
    std::fprintf(stream, "ImportWiresForWrite\t\t  - %d \n", getImportWiresForWrite() ? 1 : 0);
}
