// The IGES document object: its type, the representation types it offers,
// its lists of bodies and assemblies, what its destruction releases, and
// the programming interface that forwards to the data layer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "document_support.h"
#include "support/curves_file.h"
#include "kivo/document/kivo_architecture.h"
#include "support/test_env.h"
#include "vandu/iges_host_hooks.h"
#include "vandu/iges_api.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_dat_io/iges_task_events.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

using document_test::Cubes;
using document_test::definitionNode;
using document_test::placeIn;

// Joins the entries with commas and no spaces, in list order, so one string comparison checks
// content, count and order together. A list of "Given" and "BRep" becomes "Given,BRep", and an
// empty list becomes an empty string.
std::string text(const KIVORepTypeList& list) {
    std::string s;
    for (int i = 0; i < list.Count(); ++i) s += std::string(i ? "," : "") + list.At(i).GetText();
    return s;
}

// The constructor takes the reader flag first and the writer flag second. With nothing listed yet,
// each query must give a defined answer: BRep as the preferred type, a count of zero, and null or
// invalid handles.
TEST(IgesDocument, ANewReaderDocument) {
    IGES_DocumentTag doc(true, false);
    EXPECT_TRUE(doc.IsReader());
    EXPECT_FALSE(doc.IsWriter());
    EXPECT_STREQ(doc.GetDocumentType(), "Vandu");
    KIVORepTypeList preferred;
    EXPECT_EQ(doc.GetPreferredExportRepTypes(preferred), 0);
    EXPECT_EQ(text(preferred), "BRep");
    EXPECT_EQ(doc.GetNumberOfSolids(), 0);
    EXPECT_FALSE(doc.GetRootAssembly().IsValid());
    EXPECT_EQ(doc.getFileHeader(), nullptr);
    EXPECT_EQ(doc.getIGEntNum(), 0);
    // Index 0 is already out of range in an empty document, and the answer is null.
    EXPECT_EQ(doc.GetSolidAt(0), nullptr);

    // The default constructor is compared with a plain KIVODocument rather than with fixed values,
    // so the test holds whatever defaults the framework picks.
    IGES_DocumentTag scratch;
    EXPECT_EQ(scratch.IsReader(), KIVODocument().IsReader());
    EXPECT_EQ(scratch.IsWriter(), KIVODocument().IsWriter());
}

// One listed assembly is enough to turn the preferred type from BRep, the answer of an empty
// document, into Assembly. The same node then also serves as the root.
TEST(IgesDocument, AnAssemblyListedMakesItPreferAssembly) {
    IGES_DocumentTag doc(false, true);
    IGES_AssemblyTagHandle node(new IGES_AssemblyTag);
    EXPECT_TRUE(doc.appendAssembly(node));
    KIVORepTypeList preferred;
    EXPECT_EQ(doc.GetPreferredExportRepTypes(preferred), 0);
    EXPECT_EQ(text(preferred), "Assembly");
    EXPECT_EQ(doc.GetRootAssembly(), node);
}

TEST(IgesDocument, RepresentationsTheDocumentDoesNotMakeAreRefused) {
    IGES_DocumentTag doc(true, false);
    // The lower-case "brep" is in the list because type names are matched by exact case: "BRep" is
    // a type the document knows, "brep" is not.
    for (const char* type : {"Mesh", "", "brep"}) {
        // The pointer starts as a non-null address that is never dereferenced. Had it started as
        // null, the check below would pass even if a refused call left the argument alone; this
        // way it proves that the call clears it.
        KIVOExportRepresentation* exporter = reinterpret_cast<KIVOExportRepresentation*>(&doc);
        EXPECT_EQ(doc.GetBrelvinExportRep(KIVORepType(type), exporter), 0x1000004) << type;
        EXPECT_EQ(exporter, nullptr) << type;
    }
    // Assembly types are refused here although GetSupportedImportRepTypes deals with them: no
    // importer object is made for them.
    for (const char* type : {"Assembly", "NewAssembly", "Mesh"}) {
        KIVOImportRepresentation* importer = reinterpret_cast<KIVOImportRepresentation*>(&doc);
        EXPECT_EQ(doc.GetBrelvinImportRep(KIVORepType(type), importer), 0x1000004) << type;
        EXPECT_EQ(importer, nullptr) << type;
    }
}

// When "Assembly" is among the offered types, only "OldAssembly" is picked from the rest, so
// offering OldAssembly, BRep and Assembly adds OldAssembly and drops BRep. "Assembly" with no
// "OldAssembly" beside it adds nothing and returns 0x1000001, a different code from the 0x1000004
// given when no offered type fits.
TEST(IgesDocument, SupportedImportTypes) {
    struct Case {
        KIVORepTypeList offered;
        int result;
        // The answer list starts with one entry to show that the call appends: a call that cleared
        // the list first would lose "Given".
        std::string answer;  // after starting from {"Given"}
    };
    const Case cases[] = {
        {{"Assembly"}, 0x1000001, "Given"},
        {{"Assembly", "OldAssembly"}, 0, "Given,OldAssembly"},
        {{"OldAssembly", "BRep", "Assembly"}, 0, "Given,OldAssembly"},
        // Without "Assembly", the framework's answer: the types the
        // document makes an importer for.
        {{"BRep"}, 0, "Given,BRep"},
        {{"Mesh", "BRep"}, 0, "Given,BRep"},
        {{"Mesh"}, 0x1000004, "Given"},
    };
    for (const Case& c : cases) {
        IGES_DocumentTag doc(false, true);
        // Both lists are built anew for each row, so entries appended for one case cannot turn up
        // in the next.
        KIVORepTypeList offered = c.offered, answer{"Given"};
        EXPECT_EQ(doc.GetSupportedImportRepTypes(offered, answer), c.result) << text(c.offered);
        EXPECT_EQ(text(answer), c.answer) << text(c.offered);
    }
}

// Adding a body that is already listed succeeds without adding it again, so the four accepted
// calls below leave two bodies. appendSolid and AddBody feed the same list, which is why a body
// given through one is recognised by the other.
TEST(IgesDocument, BodiesAreListedOnceAndEmptyOnesRefused) {
    Cubes cubes;
    IGES_DocumentTag doc(false, true);
    IGES_BodyTagHandle first = cubes.body(cubes.cube.solid), second = cubes.body(cubes.second);
    EXPECT_TRUE(doc.appendSolid(first));
    EXPECT_TRUE(doc.appendSolid(first));
    // AddBody takes a raw pointer to a body that a handle here already holds, and both go on
    // sharing it.
    EXPECT_TRUE(doc.AddBody(second.get()));
    EXPECT_TRUE(doc.AddBody(first.get()));
    EXPECT_FALSE(doc.appendSolid(IGES_BodyTagHandle()));
    EXPECT_FALSE(doc.appendSolid(IGES_BodyTagHandle(new IGES_BodyTag())));
    EXPECT_FALSE(doc.AddBody(new IGES_BodyTag()));  // taken over, refused and freed

    ASSERT_EQ(doc.GetNumberOfSolids(), 2);
    EXPECT_EQ(doc.GetSolidAt(0), first.get());
    EXPECT_EQ(doc.GetSolidAt(1), second.get());
    // The valid indices run from 0 to the count less one. With two bodies, index 2 is the first
    // one past the end and gives null, as does -1.
    EXPECT_EQ(doc.GetSolidAt(doc.GetNumberOfSolids()), nullptr);
    EXPECT_EQ(doc.GetSolidAt(-1), nullptr);
    KIVODynamicArray<IGES_BodyTagHandle> solids = doc.getSolids();
    EXPECT_EQ(solids.Count(), 2);

    // Both create calls hand out an empty body without listing it, so the count stays at 2. The
    // cocoon comes back as a raw pointer that the caller must free, hence the unique_ptr.
    IGES_BodyTagHandle made = doc.createSolid();
    std::unique_ptr<IGES_BodyTag> cocoon(doc.createCocoon());
    EXPECT_TRUE(made->isEmpty());
    EXPECT_TRUE(cocoon->isEmpty());
    EXPECT_EQ(doc.GetNumberOfSolids(), 2);
}

// Duplicates are accepted but not listed again, whether they come by handle or by raw pointer. The
// order of first listing is kept, which matters because the first entry is the root.
TEST(IgesDocument, AnAssemblyIsListedOnce) {
    IGES_DocumentTag doc(false, true);
    IGES_AssemblyTagHandle a(new IGES_AssemblyTag), b(new IGES_AssemblyTag);
    EXPECT_TRUE(doc.appendAssembly(a));
    EXPECT_TRUE(doc.appendAssembly(a));
    EXPECT_TRUE(doc.AddAssembly(b.get()));
    EXPECT_TRUE(doc.AddAssembly(a.get()));
    EXPECT_FALSE(doc.appendAssembly(IGES_AssemblyTagHandle()));
    KIVODynamicArray<IGES_AssemblyTagHandle> listed = doc.GetAssemblies();
    ASSERT_EQ(listed.Count(), 2);
    EXPECT_EQ(listed[0], a);
    EXPECT_EQ(listed[1], b);
    // Neither the later listing of b nor the repeated a moves the root.
    EXPECT_EQ(doc.GetRootAssembly(), a);
}

// The summary has two sources: the assemblies are counted from the document's own list, the other
// figures are read from the data layer's write counters. Each counter gets a different value, so
// two fields filled from each other's counter would be noticed.
TEST(IgesDocument, TheConversionSummaryCountsTheDocumentsAssemblies) {
    // These counters are global, not part of a document, so the test sets each one itself instead
    // of relying on what an earlier translation left.
    iges_options::iw_cmsbo = 3;
    iges_options::iw_cface = 4;
    iges_options::iw_ccurve = 5;
    iges_options::iw_cpt = 6;
    IGES_DocumentTag doc(false, true);
    doc.appendAssembly(IGES_AssemblyTagHandle(new IGES_AssemblyTag));
    doc.appendAssembly(IGES_AssemblyTagHandle(new IGES_AssemblyTag));
    KIVOConvertedEntitiesInfo info;
    KIVOEndIgesConversionTaskEvt::GetBRepConversionSummary(&doc, info);
    EXPECT_EQ(info.nAssemblies, 2);
    EXPECT_EQ(info.nSolids, 3);
    EXPECT_EQ(info.nFaces, 4);
    EXPECT_EQ(info.nCurves, 5);
    EXPECT_EQ(info.nPoints, 6);
}

// Checks the static maps that all documents share. The slot count is checked as well as the entry
// count: after the clearing, assemMap must have 17 slots. The text in when tells which round of
// the caller's loop failed.
void expectMapsEmpty(const char* when) {
    EXPECT_EQ(IGES_DocumentTag::assemMap.Count(), 0) << when;
    EXPECT_EQ(IGES_DocumentTag::aMap.Count(), 0) << when;
    EXPECT_EQ(IGES_DocumentTag::instMap.Count(), 0) << when;
    EXPECT_EQ(IGES_DocumentTag::assemMap.SlotCount(), 17) << when;
}

// Any document's destruction empties the maps, a scratch document's too.
TEST(IgesDocument, DestroyingADocumentEmptiesTheThreeMaps) {
    for (bool scratch : {true, false}) {
        // One entry is put into each map by hand, so the emptiness found afterwards can only come
        // from the destructor.
        IGES_AssemblyTagHandle node = definitionNode();
        IGES_BodyTagHandle body(new IGES_BodyTag);
        IGES_DocumentTag::assemMap.Add(node->definition, node);
        IGES_DocumentTag::aMap.Add(node->definition, node);
        IGES_DocumentTag::instMap.Add(body, node->definition);
        {
            // The document lives only for this inner block; its destructor has run by the time the
            // maps are checked.
            std::unique_ptr<IGES_DocumentTag> doc(scratch ? new IGES_DocumentTag() : new IGES_DocumentTag(true, false));
        }
        expectMapsEmpty(scratch ? "scratch" : "reader");
        EXPECT_TRUE(node->definition.IsValid()) << "a node the document did not build stays hooked";
    }
}

// A document releases the trees it built and only drops its handles to the
// assemblies it was given, so a tree of another document stays whole.
TEST(IgesDocument, DestructionReleasesOnlyWhatTheDocumentBuilt) {
    // The tree is one instance, use, whose parent is top and whose definition is part. The test
    // keeps handles to all three, so the objects outlive the documents and their links can still
    // be inspected.
    IGES_AssemblyTagHandle top(new IGES_AssemblyTag), part = definitionNode();
    IGES_InstanceTagHandle use = placeIn(top, part);
    // Held by pointer so that the test can destroy this document at a chosen moment, after the
    // other one is gone.
    auto owner = std::make_unique<IGES_DocumentTag>(true, false);
    owner->appendAssembly(top);
    // Listing and owning are separate: appendAssembly only lists a node, while ownAssembly marks
    // it as built by this document. The part is owned without being listed, and its links are
    // still cut at the end.
    owner->ownAssembly(top);
    owner->ownAssembly(part);
    {
        // This document lists the same part without owning it, so its destruction must leave the
        // definition and both links of the instance intact.
        IGES_DocumentTag given(false, true);
        given.appendAssembly(part);
    }
    EXPECT_TRUE(part->definition.IsValid());
    EXPECT_EQ(use->getParent(), top);
    EXPECT_EQ(use->getDefinition(), part);

    // Now the owner goes, and the links are cut in the nodes themselves: the test's handles still
    // reach part and use, but these no longer point to anything.
    owner.reset();
    EXPECT_FALSE(part->definition.IsValid());
    EXPECT_FALSE(use->getParent().IsValid());
    EXPECT_FALSE(use->getDefinition().IsValid());
}

TEST(IgesDocument, NewHeaderTextsOnceSet) {
    IGES_DocumentTag doc(false, true);
    // All four pointers start at this text, and EXPECT_EQ compares addresses. An answer of 0
    // therefore has to leave the caller's pointers exactly as they were, not set them to null or
    // to empty strings.
    char mark[] = "untouched";
    char *author = mark, *organisation = mark, *sender = mark, *receiver = mark;
    EXPECT_EQ(doc.getNewheader(author, organisation, sender, receiver), 0);
    EXPECT_EQ(author, mark);
    EXPECT_EQ(organisation, mark);
    EXPECT_EQ(sender, mark);
    EXPECT_EQ(receiver, mark);

    EXPECT_EQ(doc.setheader("Ada", "Works", "Sender", "Receiver"), 1);
    EXPECT_EQ(doc.getNewheader(author, organisation, sender, receiver), 1);
    EXPECT_STREQ(author, "Ada");
    EXPECT_STREQ(organisation, "Works");
    EXPECT_STREQ(sender, "Sender");
    EXPECT_STREQ(receiver, "Receiver");

    // Null texts leave the fields, and the texts are still answered.
    IGES_DocumentTag other(false, true);
    // This document was given no text of its own; "Ada" came in through the first one.
    other.setheader(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(other.getNewheader(author, organisation, sender, receiver), 1);
    EXPECT_STREQ(author, "Ada");
}

TEST(IgesDocument, HeaderOfAFileByPath) {
    vandu_test::TempDir dir;
    const std::string path = dir.file("curves.igs");
    ASSERT_TRUE(vandu_test::writeFile(path, vandu_test::curvesFile().build()));
    // The static overload reads a file by path and returns a record that the caller owns. A
    // missing file, a null path and content that is not IGES text are all answered with null.
    std::unique_ptr<IGES_FILE_INFO> record(IGES_DocumentTag::getFileHeader(path.c_str()));
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->author, "Ada");
    EXPECT_EQ(IGES_DocumentTag::getFileHeader(dir.file("missing.igs").c_str()), nullptr);
    EXPECT_EQ(IGES_DocumentTag::getFileHeader(nullptr), nullptr);
    const std::string binary = dir.file("binary.igs");
    // The length is passed explicitly because a string built from a plain literal would stop at
    // the leading zero byte. The 9 bytes and the 200 after them make a file of 209 bytes.
    ASSERT_TRUE(vandu_test::writeFile(binary, std::string("\x00\x01\x02 binary", 9) + std::string(200, '\x7f')));
    EXPECT_EQ(IGES_DocumentTag::getFileHeader(binary.c_str()), nullptr);
}

// The callback is a plain function with no context argument, so it can only report through a
// global.
int g_messages = 0;
int countMessage(const pelvarMesg&) { return ++g_messages; }

TEST(IgesDocument, InitInstallsTheMessageCallback) {
    PELVAR_CallbackStr callbacks{countMessage};
    EXPECT_EQ(IGES_DocumentTag::init(callbacks), 1);
    // Zeroed after init, so that only the message printed on the next line is counted.
    g_messages = 0;
    pelvar_MesgMgr::PrintMesg(820, "x");
    EXPECT_EQ(g_messages, 1);
}

TEST(IgesDocument, ReadFlagsAndWriteSettingsReachTheDataLayer) {
    IGES_DocumentTag doc(true, false);
    // Each row pairs a setter and a getter with the option they must reach. The option is held by
    // reference, since a copy would keep the value from the time the table was built.
    struct Flag {
        int (IGES_DocumentTag::*set)(bool);
        bool (IGES_DocumentTag::*get)();
        const int& value;
    };
    const Flag flags[] = {
        {&IGES_DocumentTag::setReadUntrimmedSurfacesFromFile, &IGES_DocumentTag::getReadUntrimmedSurfacesFromFile,
         iges_options::ir_read_FreeSurf},
        {&IGES_DocumentTag::setReadFacesFromFile, &IGES_DocumentTag::getReadFacesFromFile,
         iges_options::ir_read_TrimSurf},
        {&IGES_DocumentTag::setReadSolidsFromFile, &IGES_DocumentTag::getReadSolidsFromFile,
         iges_options::ir_read_MSBO},
        {&IGES_DocumentTag::setReadCurvesFromFile, &IGES_DocumentTag::getReadCurvesFromFile,
         iges_options::ir_read_FreeCrv},
        {&IGES_DocumentTag::setReadGroupEntFromFile, &IGES_DocumentTag::getReadGroupEntFromFile,
         iges_options::ir_read_GroupEnt},
    };
    for (const Flag& f : flags) {
        // Trying both values guarantees that at least one call changes the option, whatever it
        // held before.
        for (bool on : {false, true}) {
            // The parentheses are required, because a function call binds tighter than the member
            // pointer operator.
            EXPECT_EQ((doc.*f.set)(on), 1);
            EXPECT_EQ(f.value, on ? 1 : 0);
            EXPECT_EQ((doc.*f.get)(), on);
        }
    }
    EXPECT_EQ(doc.setReadSubfigEntFromFile(false), 1);
    EXPECT_EQ(iges_options::ir_read_Subfig, 0);
    EXPECT_EQ(doc.setReadMaskInclusive(true), 1);
    EXPECT_EQ(iges_options::ir_mask_inclusive, 1);

    EXPECT_EQ(doc.setEOLcharLenForWrite(2), 1);
    int length = 0;
    EXPECT_EQ(doc.getEOLcharLenForWrite(length), 1);
    EXPECT_EQ(length, 2);
    char inch[] = "INCH";
    EXPECT_EQ(doc.setIGESUnitForWrite(inch), 1);
    char* name = nullptr;
    EXPECT_EQ(doc.getIGESUnitForWrite(name), 1);
    EXPECT_STREQ(name, "INCH");
    // The getter allocates the name as an array and leaves it to the caller to free.
    delete[] name;
}

// The entity types and the DE numbers are kept as two separate masks: setting the second leaves
// the two types of the first in place, and each has its own query.
TEST(IgesDocument, MasksReachTheDataLayer) {
    IGES_DocumentTag doc(true, false);
    int types[] = {110, 126};
    int numbers[] = {3};
    EXPECT_EQ(doc.mask_Entities(2, types), 1);
    EXPECT_EQ(doc.mask_By_DE(1, numbers), 1);
    int n = 0;
    int* values = nullptr;
    api_iges_get_mask_entities(n, values);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(values[1], 126);
    // Each query returns a new array that the caller owns. It has to be freed before the pointer
    // is reused for the next query, or the first array would leak.
    delete[] values;
    api_iges_get_mask_entities_with_DE(n, values);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(values[0], 3);
    delete[] values;
}

// The hooks are plain function pointers, so what they are told is recorded in globals. No row
// below expects -1, so that value means a hook was not called.
double g_metres = -1;
int g_unit = -1;
void hostUnit(double metres) { g_metres = metres; }
void panelUnit(KIVOUnit unit) { g_unit = unit; }

// The unit of a file read: the scale from the flag, the name as the record
// holds it, and both hooks told.
TEST(IgesDocument, TheFileUnitAndTheHostsUnitHooks) {
    // The flag decides the scale and the name is only carried along: flag 1 with the name "MM"
    // still gives 25.4. Flag 3 is the exception, as IGES then leaves the unit to the name, so "IN"
    // gives 25.4. Flag 0 falls back to the millimetre. The metres are the scale divided by 1000,
    // so 25.4 becomes 0.0254.
    struct Case {
        int flag;
        const char* name;
        double scale;
        double metres;
        int unit;
    };
    const Case cases[] = {
        {1, "IN", 25.4, 0.0254, KIVOUnit_Inch},
        {1, "MM", 25.4, 0.0254, KIVOUnit_Inch},
        {2, "MM", 1.0, 0.001, KIVOUnit_Millimeter},
        {6, "M", 1000.0, 1.0, KIVOUnit_Meter},
        {3, "IN", 25.4, 0.0254, KIVOUnit_Inch},
        {0, "", 1.0, 0.001, KIVOUnit_Millimeter},
    };
    // Both hooks are static and outlast the documents, so they are removed again after the loop;
    // otherwise later tests in the same process would go on calling these functions.
    KIVOIGESFuncCallBacks::unitCallBack = hostUnit;
    KIVOUtlControlPanel::readUnitCallback = panelUnit;
    for (const Case& c : cases) {
        IGES_DocumentTag doc(true, false);
        IGES_FILE_INFO record{};
        record.unit_flag = c.flag;
        std::strcpy(record.unit_name, c.name);
        // Reset for every row, because neighbouring rows can expect the same result: after the
        // first inch row, a hook that was not called in the second would otherwise go unnoticed.
        g_metres = -1;
        g_unit = -1;
        doc.takeFileUnit(record);
        Gk_Unit unit;
        EXPECT_EQ(doc.GetUnit(unit), 0) << c.flag << c.name;
        EXPECT_STREQ(unit.name().c_str(), c.name) << c.flag;
        EXPECT_DOUBLE_EQ(unit.scale(), c.scale) << c.flag << c.name;
        EXPECT_DOUBLE_EQ(doc.getUnit().scale(), c.scale) << c.flag << c.name;
        EXPECT_DOUBLE_EQ(g_metres, c.metres) << c.flag << c.name;
        EXPECT_EQ(g_unit, c.unit) << c.flag << c.name;
    }
    KIVOIGESFuncCallBacks::reset();
    KIVOUtlControlPanel::readUnitCallback = nullptr;
    IGES_DocumentTag quiet(true, false);
    // Zero-initialised, so the unit name is empty and the flag alone must yield the inch.
    IGES_FILE_INFO record{};
    record.unit_flag = 1;
    quiet.takeFileUnit(record);  // no hook set: nothing called
    EXPECT_DOUBLE_EQ(quiet.getUnit().scale(), 25.4);
}

}  // namespace
