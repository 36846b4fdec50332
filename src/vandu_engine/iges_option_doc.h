// The option document: the library's one point of configuration.
//
// Static members only. The values live in three stores: options registered
// in the framework's option tree (some through the handles kept below, the
// others fetched by name or by literal path when needed), the plain statics
// of this class, and the data layer's option record `iges_options`.
// `initialize` runs on every engine start: it registers the options and the
// phase observables again and brings the values its setters touch back to
// their defaults; every other value keeps what was last set.
#pragma once

#include <cstdio>

#include "kivo/base/kivo_options.h"
#include "kivo/base/kivo_progress.h"

class IGES_OptionDoc {
public:
    IGES_OptionDoc() = delete;

    // Integer codes; values other than the named ones pass through unchanged.
    enum Flavor : int { FlavorNone = 0, FlavorAutoCAD = 1, FlavorPlintar = 2, FlavorZEVU = 3 };
    // How solids are written.
    enum Vandu_OutputType : int { SolidAsSolid = 0, SolidAsFaces = 1, SolidAsWires = 2 };
    // Trimming-curve preferences, interpreted by the readers and writers.
    enum eReadTrimCurvePref : int { ReadTrimCurveAsFile = 0, ReadTrimCurveParameterSpace = 1, ReadTrimCurveModelSpace = 2 };
    enum eWriteTrimCurvePref : int {};
    enum eWrite2DCurvePref : int {};
    // 0: sheets written as trimmed surfaces (144); any other value: bounded (143).
    enum ExportSheetType : int { SheetAsTrimmed = 0, SheetAsBounded = 1 };
    // The date format of a file written: 0 (and 2) a four-digit year, 1 two
    // digits (see the Global-section writer).
    enum Date : int { DateFourDigitYear = 0, DateTwoDigitYear = 1 };

    // ---- Handles: null at load, replaced by every initialize ----
    static KIVOOption* AutoCADFlavor;
    static KIVOOption* PlintarFlavor;
    static KIVOOption* ZEVUFlavor;
    // Bool: the faces of a solid take the solid's colour even when they carry
    // one of their own.
    static KIVOOption* OverrideFaceColorWithBodyColor;
    static KIVOOption* WriteSetNewUnit;
    static KIVOOption* IgnoreInvalidfaces;
    static KIVOOption* WriteProcessor;
    static KIVOOption* ReadProcessor;
    static KIVOOption* LoopCorrection;
    static KIVOOption* WriteTolInMm;
    // Millimetres per write unit, from which the document derives the unit.
    static KIVOOption* DefaultWriteScaleFactor;
    static KIVOOption* TransferLayer;
    static KIVOOption* FixCurveDegeneracy;

    // ---- Phase observables: empty at load ----
    static Gk_ObsWraper WritePhase;
    static Gk_ObsWraper ReadPhase;
    static Gk_ObsWraper ImportPhase;
    static Gk_ObsWraper ImportSurfacePhase;
    static Gk_ObsWraper ImportCurvePhase;
    static Gk_ObsWraper ImportPCurvePhase;
    static Gk_ObsWraper ImportAttribPhase;

    // ---- Plain statics: only IgesSheet and IgesDate are reset by initialize ----
    static bool CheckReadTrmCrvData;
    static bool WritePlanarSheetAsBoundedPlane;
    static bool WritePlaneAsSweep;
    static bool OptimiseAssembly;
    static bool TransferAttributeToIges;
    static bool TransferAttributeFromIges;
    static ExportSheetType IgesSheet;
    static Date IgesDate;

    // ---- Whole document ----
    static void initialize();
    // Copies of the options under "/Vandu".
    static KIVOOptions getOptions();
    // The main read and write options as text; nothing for a null stream.
    static void PrintOptionsToFile(FILE* stream);

    // ---- Data-layer flags (a getter answers true when the field is 1) ----
    static void setReadUntrimmedSurfacesFromFile(bool on);
    static bool getReadUntrimmedSurfacesFromFile();
    static void setReadFacesFromFile(bool on);
    static bool getReadFacesFromFile();
    static void setReadSolidsFromFile(bool on);
    static bool getReadSolidsFromFile();
    static void setReadCurvesFromFile(bool on);
    static bool getReadCurvesFromFile();
    static void setReadWiresFromFile(bool on);
    static bool getReadWiresFromFile();
    static void setReadPointsFromFile(bool on);
    static bool getReadPointsFromFile();
    static void setWritePointsToFile(bool on);
    static bool getWritePointsToFile();
    static bool setReadBlankedEntFromFile(bool on);
    static bool getReadBlankedEntFromFile();
    static bool setReadGroupEntFromFile(bool on);
    static bool getReadGroupEntFromFile();
    static bool setReadSubfigEntFromFile(bool on);
    static bool getReadSubfigEntFromFile(bool& on);
    static bool setReadMaskInclusive(bool on);
    static bool getReadMaskInclusive(bool& on);
    static bool setReadAnnotaionsFromFile(bool on);
    static bool getReadAnnotaionsFromFile();
    static bool setReadFreeTextFromFile(bool on);
    static bool getReadFreeTextFromFile();
    static bool setReadGroupEntAsAssembly(bool on);
    static bool getReadGroupEntAsAssembly();
    static void setCopiousToMany(bool on);
    static bool getCopiousToMany(bool& on);
    static void setCopiousToStraight(bool on);
    static bool getCopiousToStraight(bool& on);
    static bool setWriteWireAsCopious(bool on);
    static bool getWriteWireAsCopious(bool& on);
    static bool setWriteMSBOSurfAsParam(bool on);
    static bool getWriteMSBOSurfAsParam(bool& on);
    static bool setReadScaleToMM(bool on);
    static bool getReadScaleToMM(bool& on);

    // ---- Data-layer values, counters and texts ----
    static bool setReadUserScale(double scale);
    static bool getReadUserScale(double& scale);
    // Where the files named by external references may lie: anywhere, or
    // inside the folder of the file that names them (the default).
    static void setReadExternalReferencesAnyPath(bool on);
    // The megabytes the files read through references may hold in one read.
    static void setReadExternalReferencesMegabytes(int megabytes);
    static bool setIGESPlaneBound(double bound);
    static bool getIGESPlaneBound(double& bound);
    static void setTrimCurvesPrefRead(eReadTrimCurvePref pref);
    // Copies the preference out and answers it too.
    static eReadTrimCurvePref getTrimCurvesPrefRead(eReadTrimCurvePref& pref);
    static bool setEOLcharLenForWrite(int length);
    static bool getEOLcharLenForWrite(int& length);
    static bool getIGESUnitForRead(int& unit);
    static void getEntityCount(int& count);
    static void getNumEntitiesProcessed(long& count);
    static void getNumEntitiesHidden(long& count);
    static void getNumEntitiesNonGeom(long& count);
    static void getFileLineCount(long& count);
    static void getNumLinesScanned(long& count);
    // Faces, solids, curves and points: attempted, then made.
    static void getExportStats(int& nface, int& cface, int& nmsbo, int& cmsbo, int& ncurve, int& ccurve, int& npt,
                               int& cpt);
    // Null or empty clears the folder.
    static void setTempDirectory(const char* path);
    // A copy of the folder (delete[]), or null when none is set.
    static void getTempDirectory(char*& path);
    // A copy of the write unit's name (delete[]); "Unspecified" when the unit
    // flag has no name.
    static bool getIGESUnitForWrite(char*& name);
    // Sets the write unit by name and marks that a new unit was chosen.
    static bool setIGESUnitForWrite(const char* name);
    static void deleteStartSectionStr();
    static bool setOptTransferAttribFromIges(bool on);
    static bool getOptTransferAttribFromIges(bool& on);
    static bool setOptTransferAttribToIges(bool on);
    static bool getOptTransferAttribToIges(bool& on);
    static void setExportSheetType(ExportSheetType type);
    static void getExportSheetType(ExportSheetType& type);
    // Also the date option of the Global-section writer.
    static void setIgesDate(Date date);

    // ---- Plain statics ----
    static void setReadAssemblyOptimise(bool on);
    static void getReadAssemblyOptimise(bool& on);
    static bool setOptWritePlaneAsSweep(bool on);
    static bool getOptWritePlaneAsSweep(bool& on);
    static bool setOptWritePlanarSheetAsBoundedPlane(bool on);
    static bool getOptWritePlanarSheetAsBoundedPlane(bool& on);
    static bool setOptCheckReadTrmCrvData(bool on);
    static bool getOptCheckReadTrmCrvData(bool& on);
    // Kept for callers: non-geometric entities are never read.
    static bool setReadNonGeomEntFromFile(bool on);
    static bool getReadNonGeomEntFromFile();

    // ---- Options through the handles ----
    // The option's value; the data layer's tolerance while it is not registered.
    static double getWriteTolInMM();
    static void setWriteTolInMM(double tolerance);
    // The data layer's text when not empty, else the option's; never null.
    static const char* getWriteProcessor();
    static void setWriteProcessor(const char* name);
    static const char* getReadProcessor();
    static void setReadProcessor(const char* name);
    // Fills the flag; answers the option read's result (0).
    static KIVRResult getFixCurveDegeneracy(bool& on);
    static void setFixCurveDegeneracy(bool on);
    static void getLoopCorrection(bool& on);
    static void setLoopCorrection(bool on);
    static bool getOptTransferLayer(bool& on);
    static bool setOptTransferLayer(bool on);

    // ---- Options by name or path: false when the option is missing ----
    static bool setOptCloseParametricLoop(bool on);
    static bool getOptCloseParametricLoop(bool& on);
    static bool setOptWriteCurvesAsSplines(bool on);
    static bool getOptWriteCurvesAsSplines(bool& on);
    static bool setOptWriteCurvesAsSplineinSplineBody(bool on);
    static bool getOptWriteCurvesAsSplineinSplineBody(bool& on);
    static bool setOptImportTopolAsTrim(bool on);
    static bool getOptImportTopolAsTrim(bool& on);
    static bool setOptWriteAsSplines(bool on);
    static bool getOptWriteAsSplines(bool& on);
    static void setImportFacesForWrite(bool on);
    static bool getImportFacesForWrite();
    static void setImportWiresForWrite(bool on);
    static bool getImportWiresForWrite();
    static bool setOptWriteTrimCurvePref(eWriteTrimCurvePref pref);
    // 2 when the option does not exist.
    static bool getOptWriteTrimCurvePref(eWriteTrimCurvePref& pref);
    static bool setOptWrite2DCurvePref(eWrite2DCurvePref pref);
    // 0 when the option does not exist.
    static bool getOptWrite2DCurvePref(eWrite2DCurvePref& pref);

    // ---- Flavours ----
    // 1 turns the AutoCAD flavour on, 0 off; other values change nothing.
    static void setReadFlavor(Flavor flavour);
    // 1 when the AutoCAD flavour option is true, else 0; false (the argument
    // untouched) when the option holds no value.
    static bool getReadFlavor(Flavor& flavour);
    static void setWriteFlavor(Flavor flavour);
    static void getWriteFlavor(Flavor& flavour);

    // ---- Output type of solids for writing ----
    static void setImportSolidsForWrite(bool on, Vandu_OutputType type);
    static bool getImportSolidsForWrite(bool& on, Vandu_OutputType& type);

    // ---- Options of another component, by its name as prefix ----
    static int setExportSolids(const char* prefix, bool on, Vandu_OutputType type);
    static bool setExportFaces(const char* prefix, bool on);
    static bool setExportWires(const char* prefix, bool on);
    static bool setExportHealBodies(const char* prefix, bool on);
    static bool getExportHealBodies(const char* prefix, bool& on);
    static int setExportSewBodies(const char* prefix, bool on);
};
