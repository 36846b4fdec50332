// The option document: what a start registers and resets, the accessors,
// flavours, output types, prefix setters, the printout and the value maps.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "kivo/base/kivo_options.h"
#include "kivo/base/kivo_progress.h"
#include "support/memory_file.h"
#include "support/test_env.h"
#include "support/written_file.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_line_110.h"
#include "vandu_dat_io/iges_miscwrite.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_write.h"
#include "vandu_engine/iges_map_util.h"
#include "vandu_engine/iges_option_doc.h"

namespace {

using D = IGES_OptionDoc;
using N = KIVOOptionName;
using vandu_test::MemoryFile;

// Exercises the settings of a session, which live in three places: the option tree keyed by path,
// the static handles kept for some of its options, and the plain fields of the data layer. A
// typical test starts with initialize, changes settings through the static accessors and then
// compares these places, because a setter may update one, two or none of them. All of this is
// process-wide state. Some tests make no start and expect an empty tree and null handles, so they
// depend on nothing being left over from the tests before them.
bool boolOption(const char* name) {
    bool on = false;
    const Gk_Option* option = Gk_OptionDoc::fetchOption(name);
    EXPECT_NE(option, nullptr) << name;
    // EXPECT_NE records a failure but does not leave the function, so this check keeps a missing
    // option from being dereferenced; the caller then gets false.
    if (option) {
        EXPECT_EQ(option->GetValue(on), KIVR_SUCCESS) << name;
    }
    return on;
}

bool exists(const char* name) { return Gk_OptionDoc::fetchOption(name) != nullptr; }

// The option must already be in the tree, as the fetched pointer is used directly.
void setBoolOption(const char* name, bool on) { Gk_OptionDoc::fetchOption(name)->SetValue(on); }

// A part such as "Tplgy.false" is the branch that belongs to that value of Tplgy. Trim and Wire
// below it are options of their own, apart from the Trim and Wire directly under Solid, and the
// setters treat the two pairs differently.
const char* const kTplgy = "/Vandu/Import/Mode/Solid/Tplgy";
const char* const kTplgyTrim = "/Vandu/Import/Mode/Solid/Tplgy.false/Trim";
const char* const kTplgyWire = "/Vandu/Import/Mode/Solid/Tplgy.false/Wire";
const char* const kTrim = "/Vandu/Import/Mode/Solid/Trim";
const char* const kWire = "/Vandu/Import/Mode/Solid/Wire";

TEST(OptionDoc, StartRegistersEveryOptionWithItsDefault) {
    D::initialize();
    struct Row {
        const char* name;
        KIVOValue value;
        // The static kept for the option, or null in the rows of options that are checked by their
        // path only.
        KIVOOption* handle;
    };
    // Has to be built after the start, because the rows copy the handle pointers as they stand at
    // this moment.
    const Row rows[] = {
        {N::Vandu_AutoCADFlavor, KIVOValue(false), D::AutoCADFlavor},
        {N::Vandu_PlintarFlavor, KIVOValue(false), D::PlintarFlavor},
        {N::Vandu_ZEVUFlavor, KIVOValue(false), D::ZEVUFlavor},
        {N::Vandu_Read_OverrideFaceColorWithBodyColor, KIVOValue(false), D::OverrideFaceColorWithBodyColor},
        {N::Vandu_WritePhase_SetNewUnit, KIVOValue(false), D::WriteSetNewUnit},
        {N::Vandu_Import_Mode_Solid_Trim_true_Stitch, KIVOValue(false), nullptr},
        {N::Vandu_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch, KIVOValue(false), nullptr},
        {N::Vandu_Import_Mode_Assem, KIVOValue(true), nullptr},
        {N::Vandu_Import_Mode_Assem_true_Free, KIVOValue(false), nullptr},
        {N::Vandu_Import_Mode_Assem_true_Flatten, KIVOValue(false), nullptr},
        {N::Vandu_Import_Preprocess_Split, KIVOValue(true), nullptr},
        {N::Vandu_Write_Curves_Splines, KIVOValue(false), nullptr},
        {N::Vandu_Write_Curves_SplineBody, KIVOValue(false), nullptr},
        {N::Vandu_CloseParametricLoop, KIVOValue(false), nullptr},
        {N::Vandu_IgnoreInvalidfaces, KIVOValue(false), D::IgnoreInvalidfaces},
        {N::Vandu_WriteProcessor, KIVOValue(""), D::WriteProcessor},
        {N::Vandu_ReadProcessor, KIVOValue(""), D::ReadProcessor},
        {N::Vandu_LoopCorrection, KIVOValue(true), D::LoopCorrection},
        {N::Vandu_WriteTolInMm, KIVOValue(0.001), D::WriteTolInMm},
        {N::Vandu_DefaultWriteScaleFactor, KIVOValue(1.0), D::DefaultWriteScaleFactor},
        {N::Vandu_TransferLayer, KIVOValue(false), D::TransferLayer},
        {N::Vandu_FixCurveDegeneracy, KIVOValue(false), D::FixCurveDegeneracy},
        {N::Vandu_WriteTrimCurvePreference, KIVOValue(iges_options::WriteTrimCurveAsRead), nullptr},
        {N::Vandu_WriteTrimCurvePreference_XBelm, KIVOValue(3), nullptr},
        {N::Vandu_WriteTrim2DCurvePreference, KIVOValue(1), nullptr},
    };
    for (const Row& r : rows) {
        const Gk_Option* option = Gk_OptionDoc::fetchOption(r.name);
        ASSERT_NE(option, nullptr) << r.name;
        // Default and current value are compared separately: an option could be registered with
        // the right default and then be changed by a later step of the same start.
        EXPECT_EQ(option->GetDefault(), r.value) << r.name;
        EXPECT_EQ(option->Value(), r.value) << r.name;
        if (r.handle) {
            EXPECT_EQ(r.handle, option) << r.name;
        }
    }

    struct Phase {
        const char* name;
        int type;
        const Gk_ObsWraper& kept;
    };
    const Phase phases[] = {
        {N::Vandu_WritePhase, 3, D::WritePhase},         {N::Vandu_ReadPhase, 3, D::ReadPhase},
        {N::Vandu_Import, 3, D::ImportPhase},            {N::Vandu_Import_Surface, 3, D::ImportSurfacePhase},
        {N::Vandu_Import_Curve, 3, D::ImportCurvePhase}, {N::Vandu_Import_PCurve, 3, D::ImportPCurvePhase},
        {N::Vandu_Import_Trim_Attribs, 4, D::ImportAttribPhase},
    };
    for (const Phase& p : phases) {
        Gk_ObsWraper found = Gk_ObservableDoc::fetchObservable(p.name);
        ASSERT_FALSE(found.isEmpty()) << p.name;
        EXPECT_EQ(found.observable()->type(), p.type) << p.name;
        // Compares addresses, so a start that registered one observable and kept another in the
        // static would fail here even if both had the right type.
        EXPECT_EQ(found.observable(), p.kept.observable()) << p.name;
    }

    // The options that the setters of the start create by their paths.
    EXPECT_TRUE(boolOption(kTrim));
    // Together these are the state of the faces output type: Tplgy off and, in its false branch,
    // Trim on and Wire off.
    EXPECT_TRUE(boolOption(kWire));
    EXPECT_FALSE(boolOption(kTplgy));
    EXPECT_TRUE(boolOption(kTplgyTrim));
    EXPECT_FALSE(boolOption(kTplgyWire));
    EXPECT_FALSE(boolOption("/Vandu/Write/Splines"));
}

// The write trim-curve preference has one default: the option registered
// at a start, the data layer's member as loaded and as reset.
TEST(OptionDoc, TheWriteTrimCurvePreferenceHasOneDefault) {
    // Read before the start, so that it is the value the member was loaded with and not one that
    // the start has assigned.
    const int loaded = iges_options::iw_TrimCrv_Pref;
    D::initialize();
    const Gk_Option* option = Gk_OptionDoc::fetchOption(N::Vandu_WriteTrimCurvePreference);
    ASSERT_NE(option, nullptr);
    int registered = -1;
    EXPECT_EQ(option->GetDefault().GetValue(registered), KIVR_SUCCESS);
    EXPECT_EQ(loaded, registered);
    // Moved off the default first, so that the reset has a difference to undo; otherwise the last
    // check would pass even if the reset did nothing.
    iges_options::iw_TrimCrv_Pref = registered + 1;
    iges_options::reset_all_options();
    EXPECT_EQ(iges_options::iw_TrimCrv_Pref, registered);
}

// The fields are first set away from the values expected after the start, for example
// ir_TrimCrv_Pref to 2 where 0 is expected. A field that already held its default would pass
// without any reset.
TEST(OptionDoc, StartResetsTheDataLayerAndZeroesTheCounters) {
    iges_options::ir_read_FreeSurf = iges_options::ir_read_TrimSurf = iges_options::ir_read_MSBO = 0;
    iges_options::ir_read_FreeCrv = iges_options::ir_read_Subfig = 0;
    iges_options::ir_read_FreePoint = iges_options::iw_write_FreePoint = 1;
    iges_options::ir_TrimCrv_Pref = 2;
    iges_options::ir_copious_to_many = iges_options::ir_copious_to_str = 1;
    iges_options::iw_Solid_as_Solid = 1;
    iges_options::iw_Solid_as_Faces = 0;
    iges_options::iw_Surf_as_NURBs = 1;
    iges_options::iw_Sheet_as_144 = 0;
    iges_options::iw_Sheet_as_143 = 1;
    iges_options::iw_nface = iges_options::iw_cpt = iges_options::n_entities_processed = 7;
    iges_options::ir_no_lines = iges_options::ir_total_entcount = 9;
    // Fields a start leaves alone.
    iges_options::ir_read_HiddenEnt = 0;
    iges_options::iw_Curve_as_NURBs = 1;
    iges_options::iw_write_for_Plintar = 1;
    iges_options::iw_write_unit = 6;
    iw_set_date_option(1);
    D::IgesSheet = D::SheetAsBounded;

    D::initialize();
    // The array copies the integers, so it can only be filled after the start.
    const int fields[] = {iges_options::ir_read_FreeSurf, iges_options::ir_read_TrimSurf, iges_options::ir_read_MSBO,
                          iges_options::ir_read_FreeCrv, iges_options::ir_read_Subfig};
    for (int f : fields) EXPECT_EQ(f, 1);
    EXPECT_EQ(iges_options::ir_read_FreePoint, 0);
    EXPECT_EQ(iges_options::iw_write_FreePoint, 0);
    EXPECT_EQ(iges_options::ir_TrimCrv_Pref, 0);
    EXPECT_EQ(iges_options::ir_copious_to_many, 0);
    EXPECT_EQ(iges_options::ir_copious_to_str, 0);
    EXPECT_EQ(iges_options::iw_Solid_as_Solid, 0);
    EXPECT_EQ(iges_options::iw_Solid_as_Faces, 1);
    EXPECT_EQ(iges_options::iw_Solid_as_Wires, 0);
    EXPECT_EQ(iges_options::iw_Surf_as_NURBs, 0);
    EXPECT_EQ(iges_options::iw_Sheet_as_144, 1);
    EXPECT_EQ(iges_options::iw_Sheet_as_143, 0);
    EXPECT_EQ(D::IgesSheet, D::SheetAsTrimmed);
    EXPECT_EQ(D::IgesDate, D::DateFourDigitYear);
    EXPECT_EQ(iw_get_date_option(), 0);
    const int counters[] = {iges_options::iw_nface, iges_options::iw_cpt, iges_options::n_entities_processed,
                            iges_options::ir_no_lines, iges_options::ir_total_entcount};
    for (int c : counters) EXPECT_EQ(c, 0);

    EXPECT_EQ(iges_options::ir_read_HiddenEnt, 0);
    // The flag for curves outlives a start although its neighbour for surfaces, iw_Surf_as_NURBs,
    // has just been checked to go back to 0.
    EXPECT_EQ(iges_options::iw_Curve_as_NURBs, 1);
    EXPECT_EQ(iges_options::iw_write_for_Plintar, 1);
    EXPECT_EQ(iges_options::iw_write_unit, 6);
}

// Changes made between two starts sort the settings into two groups: options that the second start
// puts back to their defaults, and plain statics that keep what the caller gave them.
TEST(OptionDoc, SecondStartLeavesTheStateOfOne) {
    D::initialize();
    D::setImportSolidsForWrite(true, D::SolidAsWires);
    D::setReadPointsFromFile(true);
    D::setOptWriteAsSplines(true);
    D::setOptWriteTrimCurvePref(static_cast<D::eWriteTrimCurvePref>(1));
    D::setWriteTolInMM(0.5);
    D::setOptCheckReadTrmCrvData(true);
    D::setOptWritePlaneAsSweep(false);
    D::setOptWritePlanarSheetAsBoundedPlane(true);
    D::setReadAssemblyOptimise(false);
    D::setOptTransferAttribToIges(true);
    D::setOptTransferAttribFromIges(true);
    // Counted after the setters, so that an option created by one of them is not mistaken for one
    // that the second start added.
    const int optionsAfterOne = Gk_OptionDoc::optionCount();
    const int observablesAfterOne = Gk_ObservableDoc::observableCount();

    D::initialize();
    EXPECT_EQ(Gk_OptionDoc::optionCount(), optionsAfterOne);
    EXPECT_EQ(Gk_ObservableDoc::observableCount(), observablesAfterOne);
    bool on = false;
    // Begins at a type other than the expected SolidAsFaces, so the comparison shows that the
    // getter really wrote its answer.
    D::Vandu_OutputType type = D::SolidAsSolid;
    EXPECT_TRUE(D::getImportSolidsForWrite(on, type));
    EXPECT_EQ(type, D::SolidAsFaces);
    // SolidAsWires had set this flag before the second start, so the start must clear the old
    // choice as well as set the new one.
    EXPECT_EQ(iges_options::iw_Solid_as_Wires, 0);
    EXPECT_FALSE(D::getReadPointsFromFile());
    EXPECT_TRUE(D::getOptWriteAsSplines(on));
    EXPECT_FALSE(on);
    D::eWriteTrimCurvePref pref{};
    D::getOptWriteTrimCurvePref(pref);
    EXPECT_EQ(pref, iges_options::WriteTrimCurveAsRead);
    EXPECT_EQ(D::getWriteTolInMM(), 0.001);

    // The plain statics keep their values across starts.
    EXPECT_TRUE(D::CheckReadTrmCrvData);
    EXPECT_FALSE(D::WritePlaneAsSweep);
    EXPECT_TRUE(D::WritePlanarSheetAsBoundedPlane);
    EXPECT_FALSE(D::OptimiseAssembly);
    EXPECT_TRUE(D::TransferAttributeToIges);
    EXPECT_TRUE(D::TransferAttributeFromIges);
}

TEST(OptionDoc, TheHandlesOfAStartStaySafeAfterTheTreeIsClearedAndRejoinItAtTheNextStart) {
    D::initialize();
    D::setLoopCorrection(false);
    // Takes the options out of the tree while the statics still refer to the objects of the start,
    // which is why the accessors below must keep working.
    Gk_OptionDoc::clear();
    // The accessors read and write through the handles of the start: no
    // option is freed under them.
    bool on = true;
    D::getLoopCorrection(on);
    EXPECT_FALSE(on);
    D::setLoopCorrection(true);
    D::initialize();
    // Handle and tree have to meet in one object again. If the static stayed with an object
    // outside the tree, setLoopCorrection would change a value that nobody looking it up by path
    // could see.
    EXPECT_EQ(D::LoopCorrection, Gk_OptionDoc::fetchOption(N::Vandu_LoopCorrection));
    D::setLoopCorrection(false);
    EXPECT_FALSE(boolOption(N::Vandu_LoopCorrection));
    D::initialize();
}

TEST(OptionDoc, PrintoutAfterAStart) {
    D::initialize();
    MemoryFile out;
    D::PrintOptionsToFile(out.get());
    // The whole output is matched, so the blank before each line end, the two tabs and the blanks
    // after them are part of what is checked.
    const std::string expected =
        " IGES READ OPTIONS \n"
        "ReadSolidsAsFacesFromFile     - 1 \n"
        "ReadFacesFromFile             - 1 \n"
        "ReadUntrimmedSurfacesFromFile - 1 \n"
        "ReadCurvesFromFile            - 1 \n"
        "ReadPointsFromFile            - 0 \n"
        "IGES WRITE OPTIONS \n"
        "ImportSolidsForWrite         - 1, import SolidAsFaces \n"
        "ImportFacesForWrite\t\t  - 1 \n"
        "ImportWiresForWrite\t\t  - 1 \n";
    EXPECT_EQ(out.contents(), expected);
    // A null file has to be accepted; the test asks no more than that the call returns.
    D::PrintOptionsToFile(nullptr);
}

TEST(OptionDoc, PrintoutShowsThePointFlagAsStoredAndNoSolidLineWhenOff) {
    D::initialize();
    // 5 is neither the usual on nor the usual off and so tells the two ways of printing apart. The
    // line for points shows the stored number, 5, while the line for solids shows the answer of a
    // test against 1, which is 0.
    iges_options::ir_read_FreePoint = 5;
    iges_options::ir_read_MSBO = 5;
    D::setImportSolidsForWrite(false, D::SolidAsSolid);
    D::setImportWiresForWrite(false);
    MemoryFile out;
    D::PrintOptionsToFile(out.get());
    const std::string text = out.contents();
    EXPECT_NE(text.find("ReadSolidsAsFacesFromFile     - 0 \n"), std::string::npos);
    EXPECT_NE(text.find("ReadPointsFromFile            - 5 \n"), std::string::npos);
    EXPECT_EQ(text.find("ImportSolidsForWrite"), std::string::npos);
    // Heading and next line are searched as one string, which proves that nothing is printed
    // between them once the solids are off.
    EXPECT_NE(text.find("IGES WRITE OPTIONS \nImportFacesForWrite\t\t  - 1 \nImportWiresForWrite\t\t  - 0 \n"),
              std::string::npos);
}

TEST(OptionDoc, OptionListHoldsTheComponentsOptionsOnly) {
    D::initialize();
    // The path begins with the same letters as "/Vandu", so a selection by leading text alone
    // would let it in; the match has to respect the end of the path part.
    Gk_OptionDoc::addOption("/VanduOther/X", true);
    const KIVOOptions options = D::getOptions();
    EXPECT_NE(options.GetOption(N::Vandu_WriteTolInMm), nullptr);
    EXPECT_NE(options.GetOption(kTrim), nullptr);
    EXPECT_EQ(options.GetOption("/VanduOther/X"), nullptr);
    // The foreign option is the only one missing, so the list has dropped none of the component's
    // own.
    EXPECT_EQ(options.Count(), Gk_OptionDoc::optionCount() - 1);
}

TEST(OptionDoc, WriteFlavours) {
    D::initialize();
    struct Case {
        int flavour;
        int autocad, plintar, zevu;  // data-layer flags after the call
        int answer;                  // getWriteFlavor
    };
    // The row {2, 0, 1, 0, 2} reads: flavour 2 sets the Plintar flag alone and is answered as 2.
    // Flavour 0 comes last, after 3, so that it has a flag to clear.
    const Case cases[] = {{1, 1, 0, 0, 1}, {2, 0, 1, 0, 2}, {3, 0, 0, 1, 3}, {0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        D::setWriteFlavor(static_cast<D::Flavor>(c.flavour));
        EXPECT_EQ(iges_options::iw_write_for_AutoCAD, c.autocad) << c.flavour;
        EXPECT_EQ(iges_options::iw_write_for_Plintar, c.plintar) << c.flavour;
        EXPECT_EQ(iges_options::iw_write_for_ZEVU, c.zevu) << c.flavour;
        D::Flavor got = D::FlavorZEVU;
        D::getWriteFlavor(got);
        EXPECT_EQ(got, c.answer) << c.flavour;
        EXPECT_EQ(boolOption(N::Vandu_AutoCADFlavor), c.autocad == 1) << c.flavour;
        EXPECT_EQ(boolOption(N::Vandu_PlintarFlavor), c.plintar == 1) << c.flavour;
        EXPECT_EQ(boolOption(N::Vandu_ZEVUFlavor), c.zevu == 1) << c.flavour;
        // The setter has to change the registered option in place. Putting a new one in the tree
        // would leave the static handle on an object that is no longer looked up.
        EXPECT_EQ(D::AutoCADFlavor, Gk_OptionDoc::fetchOption(N::Vandu_AutoCADFlavor));
    }
    // An unknown flavour changes nothing.
    D::setWriteFlavor(D::FlavorPlintar);
    D::setWriteFlavor(static_cast<D::Flavor>(7));
    D::Flavor got = D::FlavorNone;
    D::getWriteFlavor(got);
    EXPECT_EQ(got, D::FlavorPlintar);
    EXPECT_EQ(iges_options::iw_write_for_Plintar, 1);
    // A Plintar write flavour is no AutoCAD read flavour.
    EXPECT_TRUE(D::getReadFlavor(got));
    EXPECT_EQ(got, D::FlavorNone);
}

TEST(OptionDoc, ZevuWriteFlavourSetsItsOutput) {
    D::initialize();
    // The solid type and the 2D preference are moved off the values that the flavour brings,
    // SolidAsFaces and 0, so the checks below see the work of the flavour and not leftovers of the
    // start.
    D::setImportSolidsForWrite(true, D::SolidAsSolid);
    D::setOptWrite2DCurvePref(static_cast<D::eWrite2DCurvePref>(4));
    D::setWriteFlavor(D::FlavorZEVU);
    bool on = false;
    D::Vandu_OutputType type = D::SolidAsSolid;
    EXPECT_TRUE(D::getImportSolidsForWrite(on, type));
    EXPECT_EQ(type, D::SolidAsFaces);
    D::eWriteTrimCurvePref trim{};
    D::eWrite2DCurvePref twoD{};
    D::getOptWriteTrimCurvePref(trim);
    D::getOptWrite2DCurvePref(twoD);
    EXPECT_EQ(trim, 2);
    EXPECT_EQ(twoD, 0);
    // The splines option and iw_Surf_as_NURBs are both off after a plain start, so here it is the
    // flavour that has turned them on.
    EXPECT_TRUE(boolOption("/Vandu/Write/Splines"));
    EXPECT_EQ(iges_options::iw_Surf_as_NURBs, 1);
    D::Flavor got = D::FlavorNone;
    D::getWriteFlavor(got);
    EXPECT_EQ(got, D::FlavorZEVU);
}

// Read and write flavour share the AutoCAD option, but only the write setter moves the
// iw_write_for flags. Option and data layer can therefore disagree: after a ZEVU write flavour and
// an AutoCAD read flavour, getWriteFlavor answers AutoCAD while iw_write_for_ZEVU is still 1.
TEST(OptionDoc, ReadFlavourOnAndOff) {
    D::initialize();
    D::setWriteFlavor(D::FlavorZEVU);
    D::setReadFlavor(D::FlavorAutoCAD);
    D::Flavor got = D::FlavorNone;
    EXPECT_TRUE(D::getReadFlavor(got));
    EXPECT_EQ(got, D::FlavorAutoCAD);
    // Both read the AutoCAD option; the data layer's write flags stay.
    D::getWriteFlavor(got);
    EXPECT_EQ(got, D::FlavorAutoCAD);
    EXPECT_EQ(iges_options::iw_write_for_ZEVU, 1);
    EXPECT_EQ(iges_options::iw_write_for_AutoCAD, 0);

    // Off again: only the AutoCAD option changes.
    D::setWriteFlavor(D::FlavorPlintar);
    D::setReadFlavor(D::FlavorAutoCAD);
    // Turning the read flavour off does not bring back the write flavour that it displaced: the
    // Plintar option stays false although iw_write_for_Plintar is still 1.
    D::setReadFlavor(D::FlavorNone);
    EXPECT_TRUE(D::getReadFlavor(got));
    EXPECT_EQ(got, D::FlavorNone);
    EXPECT_FALSE(boolOption(N::Vandu_PlintarFlavor));  // turned off by the AutoCAD read flavour
    EXPECT_EQ(iges_options::iw_write_for_Plintar, 1);

    // Other values change nothing.
    D::setReadFlavor(D::FlavorAutoCAD);
    D::setReadFlavor(D::FlavorZEVU);
    EXPECT_TRUE(D::getReadFlavor(got));
    EXPECT_EQ(got, D::FlavorAutoCAD);
}

TEST(OptionDoc, ReadFlavourOfAnOptionWithoutValue) {
    // No start: the option is created without a value and answers nothing.
    D::Flavor got = D::FlavorPlintar;
    // False means that the argument was not written, so a caller must test the answer before using
    // it. After a start the same call answers true, with FlavorNone if the AutoCAD option is off.
    EXPECT_FALSE(D::getReadFlavor(got));
    EXPECT_EQ(got, D::FlavorPlintar);
}

TEST(OptionDoc, SolidOutputTypes) {
    D::initialize();
    struct Case {
        int type;
        bool tplgy, trim, wire;
        int solid, faces, wires;
    };
    // One option and one data-layer flag go with each type: 0 turns on Tplgy, 1 turns on Trim and
    // 2 turns on Wire, the last two below Tplgy.false. The members of each triple exclude one
    // another, so a setter has to clear two as it sets the third.
    const Case cases[] = {{0, true, false, false, 1, 0, 0},
                          {1, false, true, false, 0, 1, 0},
                          {2, false, false, true, 0, 0, 1}};
    for (const Case& c : cases) {
        // Switched on again before every type, so that the check after the call can tell the type
        // that clears it, 1, from those that leave it alone, 0 and 2.
        setBoolOption(N::Vandu_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch, true);
        D::setImportSolidsForWrite(true, static_cast<D::Vandu_OutputType>(c.type));
        EXPECT_EQ(boolOption(kTplgy), c.tplgy) << c.type;
        EXPECT_EQ(boolOption(kTplgyTrim), c.trim) << c.type;
        EXPECT_EQ(boolOption(kTplgyWire), c.wire) << c.type;
        EXPECT_EQ(iges_options::iw_Solid_as_Solid, c.solid) << c.type;
        EXPECT_EQ(iges_options::iw_Solid_as_Faces, c.faces) << c.type;
        EXPECT_EQ(iges_options::iw_Solid_as_Wires, c.wires) << c.type;
        // Only the faces type clears the stitching of trimmed faces.
        EXPECT_EQ(boolOption(N::Vandu_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch), c.type != 1) << c.type;
        bool on = false;
        D::Vandu_OutputType type = D::SolidAsSolid;
        EXPECT_TRUE(D::getImportSolidsForWrite(on, type)) << c.type;
        EXPECT_TRUE(on);
        EXPECT_EQ(type, c.type);
    }

    // An unknown type changes nothing.
    D::setImportSolidsForWrite(true, static_cast<D::Vandu_OutputType>(5));
    EXPECT_TRUE(boolOption(kTplgyWire));
    EXPECT_EQ(iges_options::iw_Solid_as_Wires, 1);

    // Off: the three options cleared, the data layer kept.
    D::setImportSolidsForWrite(false, D::SolidAsWires);
    EXPECT_FALSE(boolOption(kTplgy));
    EXPECT_FALSE(boolOption(kTplgyTrim));
    EXPECT_FALSE(boolOption(kTplgyWire));
    // The flag was already 1 from the last case of the loop. Read by itself it does not tell that
    // the output of solids is off; that is known only from the options.
    EXPECT_EQ(iges_options::iw_Solid_as_Wires, 1);
    bool on = true;
    D::Vandu_OutputType type = D::SolidAsFaces;
    // With none of the three options on, the getter answers false and sets the flag to false, but
    // leaves the type as the caller had it.
    EXPECT_FALSE(D::getImportSolidsForWrite(on, type));
    EXPECT_FALSE(on);
    EXPECT_EQ(type, D::SolidAsFaces);
}

TEST(OptionDoc, ExportFacesAndWiresSetOnlyExistingOptions) {
    // On an empty tree nothing is created.
    EXPECT_TRUE(D::setExportFaces("Vandu", true));
    EXPECT_TRUE(D::setExportWires("Vandu", true));
    // The return values do not tell whether an option was found: faces and wires answer true and
    // solids answer 0 here, just as they do after a start. The option count is what shows that
    // nothing was created.
    EXPECT_EQ(D::setExportSolids("Vandu", true, D::SolidAsSolid), 0);
    EXPECT_EQ(Gk_OptionDoc::optionCount(), 0);

    D::initialize();
    EXPECT_TRUE(D::setExportFaces("Vandu", true));
    EXPECT_TRUE(boolOption(kTrim));
    // Turning faces on turns the others off, including kWire, which is on after a start. Wires do
    // the same to faces below, so of two such calls the later one decides.
    for (const char* name : {kTplgy, kTplgyTrim, kTplgyWire, kWire}) EXPECT_FALSE(boolOption(name)) << name;
    EXPECT_TRUE(D::setExportWires("Vandu", true));
    EXPECT_TRUE(boolOption(kWire));
    EXPECT_FALSE(boolOption(kTrim));
    EXPECT_TRUE(D::setExportWires("Vandu", false));
    EXPECT_FALSE(boolOption(kWire));
    D::setExportFaces("Vandu", true);
    D::setExportFaces("Vandu", false);
    EXPECT_FALSE(boolOption(kTrim));

    EXPECT_EQ(D::setExportSolids("Vandu", true, D::SolidAsSolid), 0);
    EXPECT_TRUE(boolOption(kTplgy));
    EXPECT_FALSE(boolOption(kTplgyTrim));
    EXPECT_EQ(iges_options::iw_Solid_as_Solid, 1);
    EXPECT_EQ(iges_options::iw_Solid_as_Faces, 0);
    // An unknown type is answered with 0 like a known one; that it was ignored shows only in
    // Tplgy, still on from the call before.
    EXPECT_EQ(D::setExportSolids("Vandu", true, static_cast<D::Vandu_OutputType>(9)), 0);
    EXPECT_TRUE(boolOption(kTplgy));
    EXPECT_EQ(D::setExportSolids("Vandu", false, D::SolidAsSolid), 0);
    EXPECT_FALSE(boolOption(kTplgy));
    // As with setImportSolidsForWrite, switching off clears the option and leaves the data-layer
    // flag at its last choice.
    EXPECT_EQ(iges_options::iw_Solid_as_Solid, 1);
}

TEST(OptionDoc, SewHealAndLongPrefixes) {
    D::initialize();
    // One call reaches two options, the stitching under Trim.true and the one under
    // Tplgy.false/Trim.true.
    EXPECT_EQ(D::setExportSewBodies("Vandu", true), 0);
    EXPECT_TRUE(boolOption(N::Vandu_Import_Mode_Solid_Trim_true_Stitch));
    EXPECT_TRUE(boolOption(N::Vandu_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch));

    bool on = true;
    // The start has registered no Repair option, so setter and getter answer false and touch
    // neither ir_heal nor the caller's flag. Once the option is added below, the same call answers
    // true and brings ir_heal to 0.
    EXPECT_FALSE(D::setExportHealBodies("Vandu", false));
    EXPECT_FALSE(D::getExportHealBodies("Vandu", on));
    EXPECT_TRUE(on);
    EXPECT_EQ(iges_options::ir_heal, 1);
    Gk_OptionDoc::addOption("/Vandu/Import/Repair", true);
    EXPECT_TRUE(D::setExportHealBodies("Vandu", false));
    EXPECT_EQ(iges_options::ir_heal, 0);
    EXPECT_TRUE(D::getExportHealBodies("Vandu", on));
    EXPECT_FALSE(on);

    // A prefix far longer than any fixed path buffer.
    const std::string prefix(300, 'p');
    const std::string base = "/" + prefix + "/Import/";
    // The export setters for faces, wires and healing do not create options, so the paths are
    // registered first, each with the value false. A setter that cut its path short would miss the
    // option and leave it false.
    for (const char* s : {"Mode/Solid/Trim", "Mode/Solid/Wire", "Mode/Solid/Tplgy", "Repair",
                          "Mode/Solid/Trim.true/Stitch"})
        Gk_OptionDoc::addOption((base + s).c_str(), false);
    EXPECT_TRUE(D::setExportFaces(prefix.c_str(), true));
    EXPECT_TRUE(boolOption((base + "Mode/Solid/Trim").c_str()));
    EXPECT_TRUE(D::setExportWires(prefix.c_str(), true));
    EXPECT_TRUE(boolOption((base + "Mode/Solid/Wire").c_str()));
    EXPECT_FALSE(boolOption((base + "Mode/Solid/Trim").c_str()));
    EXPECT_TRUE(D::setExportHealBodies(prefix.c_str(), true));
    EXPECT_TRUE(boolOption((base + "Repair").c_str()));
    EXPECT_EQ(D::setExportSolids(prefix.c_str(), true, D::SolidAsSolid), 0);
    EXPECT_TRUE(boolOption((base + "Mode/Solid/Tplgy").c_str()));
    D::setExportSewBodies(prefix.c_str(), true);
    EXPECT_TRUE(boolOption((base + "Mode/Solid/Trim.true/Stitch").c_str()));
}

TEST(OptionDoc, PathFallbacksOnATreeWithoutTheOptions) {
    // 9 is no default of either preference, so the 2 and 0 found afterwards must have been written
    // by the getters as their fallbacks.
    D::eWriteTrimCurvePref trim = static_cast<D::eWriteTrimCurvePref>(9);
    D::eWrite2DCurvePref twoD = static_cast<D::eWrite2DCurvePref>(9);
    EXPECT_TRUE(D::getOptWriteTrimCurvePref(trim));
    EXPECT_TRUE(D::getOptWrite2DCurvePref(twoD));
    EXPECT_EQ(trim, 2);
    EXPECT_EQ(twoD, 0);
    // 5 comes back as it was given: this pair of accessors checks no range, and it works although
    // no start has registered the option.
    EXPECT_TRUE(D::setOptWriteTrimCurvePref(static_cast<D::eWriteTrimCurvePref>(5)));
    D::getOptWriteTrimCurvePref(trim);
    EXPECT_EQ(trim, 5);

    // Options fetched without creation: missing, nothing set or read.
    bool on = true;
    // Here false means that the path was not found. The three getters leave the caller's flag at
    // true, and iw_Curve_as_NURBs stays 0, so the setter does not move the data layer when it has
    // no option to set.
    EXPECT_FALSE(D::setOptWriteCurvesAsSplines(true));
    EXPECT_FALSE(D::getOptWriteCurvesAsSplines(on));
    EXPECT_FALSE(D::getOptWriteCurvesAsSplineinSplineBody(on));
    EXPECT_FALSE(D::setOptCloseParametricLoop(true));
    EXPECT_FALSE(D::getOptCloseParametricLoop(on));
    EXPECT_TRUE(on);
    EXPECT_EQ(iges_options::iw_Curve_as_NURBs, 0);
    EXPECT_FALSE(exists(N::Vandu_Write_Curves_Splines));

    // Handles still null: defaults, nothing set.
    D::getLoopCorrection(on);
    // The fallback of a missing handle is false although the option is registered with the default
    // true, so the answer differs before and after a start.
    EXPECT_FALSE(on);
    D::setLoopCorrection(true);
    EXPECT_TRUE(D::getOptTransferLayer(on));
    EXPECT_FALSE(on);
    // Set back to true, since the getter before has left false and the next check could not tell
    // whether anything was written.
    on = true;
    // Answers a result code where the getter for the layer option answers true, so the two cannot
    // be tested in the same way.
    EXPECT_EQ(D::getFixCurveDegeneracy(on), KIVR_SUCCESS);
    EXPECT_FALSE(on);
    iges_options::iw_tol_in_mm = 0.02;
    // Without a handle the tolerance comes from the data layer. After a start the option answers
    // instead, whatever iw_tol_in_mm holds.
    EXPECT_EQ(D::getWriteTolInMM(), 0.02);
}

TEST(OptionDoc, CurveSplineSettersShareTheDataLayerFlag) {
    D::initialize();
    EXPECT_TRUE(D::setOptWriteCurvesAsSplines(true));
    EXPECT_EQ(iges_options::iw_Curve_as_NURBs, 1);
    // Two options write one flag, so the later call wins: on for curves and then off for the
    // spline body leaves iw_Curve_as_NURBs at 0, while the option for curves still reads true.
    EXPECT_TRUE(D::setOptWriteCurvesAsSplineinSplineBody(false));
    EXPECT_EQ(iges_options::iw_Curve_as_NURBs, 0);
    bool on = false;
    EXPECT_TRUE(D::getOptWriteCurvesAsSplines(on));
    EXPECT_TRUE(on);
    EXPECT_TRUE(D::getOptWriteCurvesAsSplineinSplineBody(on));
    EXPECT_FALSE(on);
    EXPECT_TRUE(D::setOptWriteCurvesAsSplineinSplineBody(true));
    EXPECT_EQ(iges_options::iw_Curve_as_NURBs, 1);

    EXPECT_TRUE(D::setOptCloseParametricLoop(true));
    EXPECT_TRUE(D::getOptCloseParametricLoop(on));
    EXPECT_TRUE(on);
    EXPECT_TRUE(D::setOptImportTopolAsTrim(true));
    EXPECT_TRUE(D::getOptImportTopolAsTrim(on));
    EXPECT_TRUE(on);
}

TEST(OptionDoc, DataLayerAccessors) {
    D::initialize();
    // A getter answers true only for the value 1.
    iges_options::ir_read_HiddenEnt = 2;
    EXPECT_FALSE(D::getReadBlankedEntFromFile());
    EXPECT_TRUE(D::setReadBlankedEntFromFile(true));
    EXPECT_EQ(iges_options::ir_read_HiddenEnt, 1);
    EXPECT_TRUE(D::getReadBlankedEntFromFile());

    bool on = false;
    D::setCopiousToMany(true);
    EXPECT_TRUE(D::getCopiousToMany(on));
    EXPECT_TRUE(on);
    EXPECT_TRUE(D::setReadMaskInclusive(true));
    EXPECT_TRUE(D::getReadMaskInclusive(on));
    EXPECT_EQ(iges_options::ir_mask_inclusive, 1);

    D::eReadTrimCurvePref pref = D::ReadTrimCurveAsFile;
    D::setTrimCurvesPrefRead(D::ReadTrimCurveModelSpace);
    // The preference is handed back twice, as the return value and through the argument, and both
    // have to carry the new value.
    EXPECT_EQ(D::getTrimCurvesPrefRead(pref), D::ReadTrimCurveModelSpace);
    EXPECT_EQ(pref, D::ReadTrimCurveModelSpace);

    EXPECT_TRUE(D::setReadNonGeomEntFromFile(true));
    EXPECT_FALSE(D::getReadNonGeomEntFromFile());

    // Sheet type 2 sets the 143 flag and clears the 144 flag, the reverse of what a start leaves.
    // The setter has to write both, or two forms would be chosen at once.
    D::setExportSheetType(static_cast<D::ExportSheetType>(2));
    EXPECT_EQ(iges_options::iw_Sheet_as_144, 0);
    EXPECT_EQ(iges_options::iw_Sheet_as_143, 1);
    D::ExportSheetType sheet = D::SheetAsTrimmed;
    D::getExportSheetType(sheet);
    EXPECT_EQ(sheet, 2);

    // Eight different numbers in the order of the arguments of getExportStats, so that any two
    // counters swapped on the way out would show: the answer at index i must be i + 1.
    iges_options::iw_nface = 1, iges_options::iw_cface = 2, iges_options::iw_nmsbo = 3, iges_options::iw_cmsbo = 4;
    iges_options::iw_ncurve = 5, iges_options::iw_ccurve = 6, iges_options::iw_npt = 7, iges_options::iw_cpt = 8;
    int s[8] = {};
    D::getExportStats(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s[i], i + 1);
}

TEST(OptionDoc, TemporaryDirectoryIsAnIndependentCopy) {
    // An address that is not null and is never followed. It makes the next check prove that the
    // getter writes null when no directory is set, instead of leaving the argument alone.
    char* path = reinterpret_cast<char*>(1);
    D::getTempDirectory(path);
    EXPECT_EQ(path, nullptr);
    D::setTempDirectory("/tmp/work");
    D::getTempDirectory(path);
    ASSERT_NE(path, nullptr);
    EXPECT_STREQ(path, "/tmp/work");
    // The getter hands out an array of its own, which the caller has to release with delete[];
    // releasing the data layer's pointer instead would destroy the stored path.
    EXPECT_NE(path, iges_options::get_iw_temp_path());
    delete[] path;
    // An empty name counts as no directory. The argument still holds the address just released, so
    // the getter must overwrite it with null without looking at it.
    D::setTempDirectory("");
    D::getTempDirectory(path);
    EXPECT_EQ(path, nullptr);
}

TEST(OptionDoc, WriteUnitNames) {
    D::initialize();
    struct Case {
        int flag;
        const char* name;
    };
    // Flag 3 and unknown flags are written as flag 0 and named so.
    const Case cases[] = {{0, "Unspecified"}, {1, "INCH"}, {3, "Unspecified"}, {6, "M"}, {42, "Unspecified"}};
    for (const Case& c : cases) {
        iges_options::iw_write_unit = c.flag;
        char* name = nullptr;
        EXPECT_TRUE(D::getIGESUnitForWrite(name));
        ASSERT_NE(name, nullptr) << c.flag;
        EXPECT_STREQ(name, c.name) << c.flag;
        // Each call hands out a new array, also for "Unspecified", and the caller has to release
        // it.
        delete[] name;
    }
    // Still off after the loop, because assigning iw_write_unit directly does not mark the unit as
    // new; only the setter does both.
    EXPECT_FALSE(boolOption(N::Vandu_WritePhase_SetNewUnit));
    // The name is taken in lower case too: "cm" gives 10, the code that the unit table holds for
    // "CM".
    EXPECT_TRUE(D::setIGESUnitForWrite("cm"));
    EXPECT_EQ(iges_options::iw_write_unit, 10);
    EXPECT_TRUE(boolOption(N::Vandu_WritePhase_SetNewUnit));
}

TEST(OptionDoc, ProcessorsFromTheDataLayerOrTheOption) {
    D::initialize();
    EXPECT_STREQ(D::getWriteProcessor(), "");
    // Only the option is set here. The name in the data layer is empty, so the getter falls back
    // to the option; a name in the data layer would come first.
    D::WriteProcessor->SetValue("FromOption");
    EXPECT_STREQ(D::getWriteProcessor(), "FromOption");
    D::setWriteProcessor("X");
    EXPECT_STREQ(iges_options::get_iw_processor(), "X");
    EXPECT_STREQ(D::getWriteProcessor(), "X");
    EXPECT_STREQ(static_cast<Gk_Option*>(D::WriteProcessor)->string(), "X");
    // The setter had stored the name in both places, so emptying the data layer's copy alone does
    // not change the answer.
    iges_options::set_iw_processor("");
    EXPECT_STREQ(D::getWriteProcessor(), "X");

    // With 40 characters the two copies differ: the data layer keeps the first 31 and the option
    // keeps all 40. The getter therefore answers 31 characters at first, and the full name once
    // the data layer's copy is dropped below.
    const std::string longName(40, 'r');
    D::setReadProcessor(longName.c_str());
    EXPECT_EQ(std::string(iges_options::get_ir_processor()), longName.substr(0, 31));
    EXPECT_STREQ(D::getReadProcessor(), longName.substr(0, 31).c_str());
    iges_options::set_ir_processor(nullptr);
    EXPECT_EQ(std::string(D::getReadProcessor()), longName);
}

// ---- The Global section written with the options

TEST(OptionDocGlobal, ToleranceAndProcessorFollowTheOptions) {
    // Fixes the time of writing, so that the date fields checked at the end are the same on every
    // run.
    vandu_test::fixWriteClock();
    D::initialize();
    D::setWriteTolInMM(0.01);
    EXPECT_NE(vandu_test::globalSectionJoined().find(",1.0e-02,0.00,"), std::string::npos);
    D::initialize();
    EXPECT_EQ(D::getWriteTolInMM(), 0.001);
    // The start has put the option back to 0.001 but left the data layer at 0.01. The section then
    // shows 1.0e-03, so it is the option that decides what is written.
    EXPECT_EQ(iges_options::iw_tol_in_mm, 0.01);
    EXPECT_NE(vandu_test::globalSectionJoined().find(",1.0e-03,0.00,"), std::string::npos);

    D::setWriteProcessor("X");
    // The number before H is the length of the text after it, 8 with the blank and the X, so
    // another processor name changes the number as well.
    EXPECT_NE(vandu_test::globalSectionJoined().find(",8HMardel X,"), std::string::npos);
    iges_options::set_iw_processor("");
    // Unchanged, because the getter falls back to the option, which still holds X.
    EXPECT_NE(vandu_test::globalSectionJoined().find(",8HMardel X,"), std::string::npos);

    D::setIgesDate(D::DateTwoDigitYear);
    // A year of two digits gives 6 + 1 + 6 = 13 characters; with four digits, as the next start
    // restores it, the same moment takes 15.
    EXPECT_NE(vandu_test::globalSectionJoined().find(",13H240101.120000;"), std::string::npos);
    D::initialize();
    EXPECT_NE(vandu_test::globalSectionJoined().find(",15H20240101.120000;"), std::string::npos);
}

TEST(OptionDocGlobal, ProceduralWriteWithoutAStartKeepsTheDataLayerTolerance) {
    vandu_test::fixWriteClock();
    // No start is made, so there is no option to take the tolerance from, and this value has to
    // reach the file as 5.0e-02.
    iges_options::iw_tol_in_mm = 0.05;
    vandu_test::TempDir dir;
    const std::string path = dir.file("plain.igs");
    KIVODynamicArray<iges_entityHandle> roots;
    roots.Add(iges_entityHandle(new iges_line_110(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr)));
    int written = 0;
    ASSERT_EQ(api_iges_write(path.c_str(), roots, written, 0), 1);
    std::string global;
    // Lines of the Global section carry a G in column 73, index 72 here. Their first 72 columns
    // are joined, so that a field broken across two lines is still found.
    for (const std::string& line : vandu_test::splitLines(vandu_test::readFile(path)))
        if (line.size() >= 73 && line[72] == 'G') global += line.substr(0, 72);
    EXPECT_NE(global.find(",5.0e-02,"), std::string::npos) << global;
}

// ---- Value maps

TEST(MapUtil, TablesHoldOneFillAfterAnyNumberOfStarts) {
    // There is no entry with code 3, so index and code part company after the third row: code 4
    // stands at index 3.
    const std::vector<std::pair<int, std::string>> units = {{0, "UNSPECIFIED"}, {1, "INCH"}, {2, "MM"},  {4, "FT"},
                                                            {5, "MI"},          {6, "M"},    {7, "KM"},  {8, "MIL"},
                                                            {9, "UM"},          {10, "CM"},  {11, "UIN"}};
    // A second pass finds a fill that appends instead of starting afresh, as the unit table would
    // then hold 22 entries and not 11.
    for (int start = 0; start < 2; ++start) {
        D::initialize();
        ASSERT_EQ(IGES_MapUtil::Ig_Unit_Map.Count(), 11);
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(IGES_MapUtil::Ig_Unit_Map[i].code, units[static_cast<size_t>(i)].first);
            EXPECT_STREQ(IGES_MapUtil::Ig_Unit_Map[i].name.c_str(), units[static_cast<size_t>(i)].second.c_str());
        }
        ASSERT_EQ(IGES_MapUtil::ON_OFF_Map.Count(), 2);
        EXPECT_EQ(IGES_MapUtil::ON_OFF_Map[0].code, 0);
        EXPECT_STREQ(IGES_MapUtil::ON_OFF_Map[0].name.c_str(), "#f");
        EXPECT_EQ(IGES_MapUtil::ON_OFF_Map[1].code, 1);
        EXPECT_STREQ(IGES_MapUtil::ON_OFF_Map[1].name.c_str(), "#t");
    }
}

TEST(MapUtil, CoupleEquality) {
    struct Case {
        Iges_Couple left, right;
        bool equal;
    };
    // If one side is named "NoVal" the codes decide: 5 against 0 differs, 5 against 5 matches.
    // With a real name on both sides the names decide, so {3, "MM"} equals {2, "MM"} in spite of
    // the codes.
    const Case cases[] = {
        {{5, "MI"}, {0, "NoVal"}, false},
        {{5, "MI"}, {5, "NoVal"}, true},
        {{0, "NoVal"}, {5, "MI"}, false},
        {{3, "MM"}, {2, "MM"}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.left.name.c_str() << " " << c.right.name.c_str();
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
    // The table finds an entry by its code through a "NoVal" probe.
    D::initialize();
    // Find answers the position, not the code: code 4 stands at index 3. It relies on the "NoVal"
    // rule of the comparison, without which the probe's name would match no entry.
    EXPECT_EQ(IGES_MapUtil::Ig_Unit_Map.Find(Iges_Couple(4, "NoVal")), 3);
}

}  // namespace
