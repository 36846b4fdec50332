/*
 * Runs whole conversions through the host driver, from a scenario's source to the written file,
 * and checks the steps taken, the result, what is left on disk and what is released. A session
 * holds the driver and the two requests, and the scenario name selects the behaviour under test.
 * The conversion goes through the reading road and then the writing road; its return value says
 * where it stopped, and each road keeps a record of its steps. The save counter, the event bus,
 * the options and the abort request outlive a conversion, so tests compare with earlier counts or
 * clear what they set.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_options.h"
#include "kivo/host/kivo_conversion.h"
#include "kivo/host/kivo_host_driver.h"
#include "host_session.h"
#include "support/test_env.h"

namespace {

using host_session::saveCount;
using host_session::stepNames;

// Asks just whether the path exists, not whether it can be read.
bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A source of the scenario, the requests of its conversion, and the
// plug-in's writer lines.
struct Session : host_session::Session {
    KIVOReadRequest read;
    KIVOWriteRequest write;

    // The output is named here but not created, so a file found there after a run came from the
    // conversion or from the test itself.
    explicit Session(const std::string& scenario) {
        read.path = source(scenario);
        write.path = dir.file("out.test");
    }
    // Fixes the first argument of the base class version, which this one hides. The order checks
    // first assert that the earlier position is not negative, since a negative one would pass a
    // less-than without showing any order.
    long lineOf(const std::string& text) const { return host_session::Session::lineOf("error", text); }
};

TEST(HostConversion, ConvertsABodyInTheOrderOfTheWritingRoad) {
    Session s("cube");
    // This value is followed through the run: it is taken in when the write options are processed,
    // comes back as the unit of the road and is then set on the writer.
    s.read.options.add(KIVOUserOptions::Write, "WriteScale", KIVOValue(25.4));
    s.write.targetCensus = true;
    // Both counts run on across tests, so the checks below look at the difference.
    const int savesBefore = saveCount();
    const long conversionsBefore = KIVOEventBus::GetEventBus()->CountOfKind("EndConversionTaskEvent");
    KIVOConversion conversion(s.driver);
    ASSERT_EQ(conversion.run(s.read, s.write), KIVOConversion::Done) << conversion.writeRoad().error;
    const KIVOWriteRoad& road = conversion.writeRoad();
    // The whole list is compared, so an added, missing or moved step fails. The unit has to be set
    // before the import, and the save comes last. The target census is there because the request
    // asked for it.
    EXPECT_EQ(stepNames(road),
              (std::vector<std::string>{"CreateDocument", "GetSupportedImportRepTypes BRep", "GetBrelvinImportRep BRep",
                                        "ProcessUserOptions BRep", "SetRequiredOptions BRep",
                                        "SetExporterOptions BRep", "GetDefaultUnit BRep", "SetUnit BRep",
                                        "DoImport BRep", "DoPostProcess", "target census", "DoSave"}));
    ASSERT_EQ(road.roads.size(), 1u);
    EXPECT_TRUE(road.roads[0].reported);
    EXPECT_EQ(road.roads[0].brepReport.bodies.size(), 1u);
    EXPECT_EQ(road.addedBodies, 1);
    EXPECT_EQ(road.addedAssemblies, 0);
    EXPECT_TRUE(road.saved);
    EXPECT_EQ(saveCount(), savesBefore + 1);  // the writer only: a reader is never saved
    EXPECT_EQ(vandu_test::readFile(s.write.path), "TEST 1 bodies 0 assemblies\n");

    // The unit the processed write options chose, set after they were processed.
    ASSERT_TRUE(road.hasUnit);
    EXPECT_DOUBLE_EQ(road.unit.scale(), 25.4);
    long processed = s.lineOf("writer options processed"), unit = s.lineOf("writer unit 25.4");
    ASSERT_GE(processed, 0);
    EXPECT_LT(processed, unit);
    // The reader was post-processed before any import; the writer with the
    // source as its context's input.
    long readerPost = s.lineOf("post-processed"), imported = s.lineOf("writer import");
    ASSERT_GE(readerPost, 0);
    EXPECT_LT(readerPost, imported);
    EXPECT_GE(s.lineOf("writer post-processed from the source"), 0);
    EXPECT_GE(s.lineOf("writer got the source's required options"), 0);

    ASSERT_TRUE(road.hasTargetCensus);
    EXPECT_EQ(road.targetCensus.faces, 6);
    EXPECT_EQ(road.summary.nSolids, 1);
    // Released: documents, importers and the converter's documents.
    EXPECT_TRUE(road.released);
    EXPECT_FALSE(road.document);
    EXPECT_TRUE(road.importers.empty());
    EXPECT_TRUE(conversion.readRoad().released);
    EXPECT_EQ(s.driver.converter()->GetInputDocument(), nullptr);
    EXPECT_EQ(s.driver.converter()->GetOutputDocument(), nullptr);

    // The framework's conversion events around it all, with the summary.
    auto ends = KIVOEventBus::GetEventBus()->EventsOfKind("EndConversionTaskEvent");
    // One event more than before means that the last one belongs to this run, which the two checks
    // on it rely on.
    ASSERT_EQ(static_cast<long>(ends.size()), conversionsBefore + 1);
    EXPECT_EQ(ends.back().intField("result"), 0);
    EXPECT_EQ(ends.back().intField("solids"), 1);
    EXPECT_EQ(s.driver.log().eventCount("StartConversionTaskEvent"), 1);
}

TEST(HostConversion, AnAssemblyTakesTheOldStyleRoadUnlessTheImportModeIsOff) {
    Session s("assembly");
    KIVOConversion conversion(s.driver);
    ASSERT_EQ(conversion.run(s.read, s.write), KIVOConversion::Done) << conversion.writeRoad().error;
    const KIVOWriteRoad& road = conversion.writeRoad();
    ASSERT_EQ(road.roads.size(), 2u);
    EXPECT_EQ(road.roads[1].type, "OldAssembly");
    EXPECT_EQ(road.addedAssemblies, 1);  // one root
    // The bodies come over first, then the assembly, in the order of the road entries.
    EXPECT_TRUE(road.ranBefore("DoImport BRep", "DoImport OldAssembly"));
    EXPECT_EQ(conversion.readRoad().stepResult("GetBrelvinExportRep OldAssembly"), KIVR_SUCCESS);
    EXPECT_EQ(vandu_test::readFile(s.write.path), "TEST 1 bodies 1 assemblies\n");

    // Set in the shared options, not in the requests. The second conversion uses the same driver
    // and requests, so the option alone accounts for the missing assembly road.
    Gk_Option* mode = Gk_OptionDoc::addOption("/Test/Import/Mode/Assem", false);
    ASSERT_TRUE(mode);
    KIVOConversion without(s.driver);
    ASSERT_EQ(without.run(s.read, s.write), KIVOConversion::Done);
    ASSERT_EQ(without.writeRoad().roads.size(), 1u);
    EXPECT_EQ(without.writeRoad().roads[0].type, "BRep");
    // The second run has replaced the file of the first: still one body, but no assembly.
    EXPECT_EQ(vandu_test::readFile(s.write.path), "TEST 1 bodies 0 assemblies\n");
    // The option would otherwise stay set for later tests.
    Gk_OptionDoc::clear();
}

TEST(HostConversion, NothingAddedOrAFailedSaveLeavesNoOutput) {
    struct Row {
        const char* scenario;
        KIVOWriteRoad::Outcome outcome;
        // Whether a save was tried, not whether it worked: it is true for "save-fail".
        bool saved;
    };
    const std::vector<Row> rows = {
        {"no-import", KIVOWriteRoad::NothingAdded, false},
        {"refuse-bodies", KIVOWriteRoad::NothingAdded, false},
        {"bad-forms", KIVOWriteRoad::ImportFailed, false},
        // The assemblies were added, but none of their parts came over.
        {"bad-parts", KIVOWriteRoad::ImportFailed, false},
        {"save-fail", KIVOWriteRoad::SaveFailed, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Session s(row.scenario);
        const int savesBefore = saveCount();
        KIVOConversion conversion(s.driver);
        EXPECT_EQ(conversion.run(s.read, s.write), KIVOConversion::WriteEnded);
        const KIVOWriteRoad& road = conversion.writeRoad();
        EXPECT_EQ(road.outcome, row.outcome) << KIVOWriteRoad::outcomeName(road.outcome) << " " << road.error;
        EXPECT_EQ(saveCount(), savesBefore + (row.saved ? 1 : 0));
        // There is something to remove only where a save was tried; the other rows end before a
        // file is made.
        EXPECT_EQ(road.removedLeftover, row.saved);
        EXPECT_FALSE(exists(s.write.path));
        EXPECT_TRUE(road.released);
        // Having nothing to add is kept apart from failure: it gives KIVR_NOTHING, and the other
        // outcomes here give KIVR_FAILURE.
        EXPECT_EQ(conversion.result(), row.outcome == KIVOWriteRoad::NothingAdded ? KIVRResult(KIVR_NOTHING)
                                                                                  : KIVRResult(KIVR_FAILURE));
    }
    Session parts("bad-parts");
    KIVOConversion failed(parts.driver);
    failed.run(parts.read, parts.write);
    ASSERT_EQ(failed.writeRoad().roads.size(), 2u);
    // The second road is the assembly's. With none of its parts imported it counts as failed, and
    // its assembly is not counted as added.
    const KIVOWriteRoad::Road& assembly = failed.writeRoad().roads[1];
    EXPECT_EQ(assembly.type, "OldAssembly");
    EXPECT_GT(assembly.partsFailed, 0);
    EXPECT_EQ(assembly.partsImported, 0);
    EXPECT_EQ(assembly.addedAssemblies, 0);
    EXPECT_TRUE(assembly.importFailed);

    Session skipped("no-import");
    KIVOConversion conversion(skipped.driver);
    conversion.run(skipped.read, skipped.write);
    // A representation that is passed over leaves one warning, which names its type.
    ASSERT_EQ(conversion.writeRoad().warnings.size(), 1u);
    EXPECT_NE(conversion.writeRoad().warnings[0].find("BRep"), std::string::npos);
}

TEST(HostConversion, AFailedSaveKeepsAFileItDidNotCreate) {
    Session s("save-fail");
    // The same scenario without this file has its leftover removed. The difference is that the
    // path was already taken when the run began; the check is on the file being there, not on its
    // text.
    vandu_test::writeFile(s.write.path, "before\n");
    KIVOConversion conversion(s.driver);
    EXPECT_EQ(conversion.run(s.read, s.write), KIVOConversion::WriteEnded);
    EXPECT_FALSE(conversion.writeRoad().removedLeftover);
    EXPECT_TRUE(exists(s.write.path));
}

TEST(HostConversion, AnAbortDuringTheImportOrTheSaveLeavesNoOutput) {
    for (const char* scenario : {"abort-import", "save-abort"}) {
        SCOPED_TRACE(scenario);
        Session s(scenario);
        // Has to be requested before the run, which is a single call. The scenario decides whether
        // the abort falls in the import or in the save.
        Gk_ErrMgr::requestAbortAfter(5);
        KIVOConversion conversion(s.driver);
        EXPECT_EQ(conversion.run(s.read, s.write), KIVOConversion::WriteEnded);
        EXPECT_EQ(conversion.writeRoad().outcome, KIVOWriteRoad::Interrupted) << conversion.writeRoad().error;
        EXPECT_FALSE(exists(s.write.path));
        EXPECT_TRUE(conversion.writeRoad().released);
        EXPECT_EQ(conversion.result(), KIVR_FAILURE);
        // A request left standing could interrupt the next scenario or a later test.
        Gk_ErrMgr::clearAbort();
    }
}

TEST(HostConversion, TheInputIsNeverTheOutput) {
    Session s("cube");
    const std::string before = vandu_test::readFile(s.read.path);
    KIVOWriteRequest same = s.write;
    // The "./" makes the path differ as text while it names the same file, so comparing strings
    // would not be enough.
    same.path = s.dir.file("./cube.txt");
    KIVOConversion conversion(s.driver);
    EXPECT_EQ(conversion.run(s.read, same), KIVOConversion::SameFile);
    EXPECT_EQ(vandu_test::readFile(s.read.path), before);
    EXPECT_TRUE(conversion.readRoad().steps.empty());  // nothing ran

    const std::string link = s.dir.file("link.txt");
    // A hard link gives one file two unrelated names, which no tidying of the paths could reveal.
    ASSERT_EQ(::link(s.read.path.c_str(), link.c_str()), 0);
    EXPECT_TRUE(KIVOConversion::sameFile(s.read.path, link));
    // A path with no file yet is not the same file, so a conversion to a new output can go ahead.
    EXPECT_FALSE(KIVOConversion::sameFile(s.read.path, s.write.path));  // not there yet
}

TEST(HostConversion, NothingToTranslateEndsBeforeTheWritingRoad) {
    Session s("empty");
    KIVOConversion conversion(s.driver);
    EXPECT_EQ(conversion.run(s.read, s.write), KIVOConversion::ReadEnded);
    EXPECT_EQ(conversion.readRoad().outcome, KIVOReadRoad::NothingToTranslate);
    EXPECT_TRUE(conversion.writeRoad().steps.empty());
    // The same code as when the writing road adds nothing. The return value of run tells the two
    // apart: ReadEnded here, WriteEnded there.
    EXPECT_EQ(conversion.result(), KIVR_NOTHING);
    EXPECT_FALSE(exists(s.write.path));
}

TEST(HostConversion, DashWritesToTheStandardStream) {
    Session s("cube");
    // A temporary file open for both writing and reading, which goes away when closed.
    FILE* stream = std::tmpfile();
    ASSERT_TRUE(stream);
    s.write.path = "-";
    s.write.standardOutput = stream;
    KIVOConversion conversion(s.driver);
    ASSERT_EQ(conversion.run(s.read, s.write), KIVOConversion::Done) << conversion.writeRoad().error;
    // The stream stands at the end of what was written, and C requires repositioning between
    // writing and reading.
    std::rewind(stream);
    char text[64] = {};
    ASSERT_TRUE(std::fgets(text, sizeof text, stream));
    // fgets keeps the newline, so the expected text has it too.
    EXPECT_STREQ(text, "TEST 1 bodies 0 assemblies\n");
    std::fclose(stream);  // the road left it open
}

}  // namespace
