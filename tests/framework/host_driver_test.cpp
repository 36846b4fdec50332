/*
 * Opens a test plug-in through KIVOPluginHost and KIVOHostDriver and checks what each reports on
 * success and on failure. The driver tests feed named scenarios through Session::read and inspect
 * the road that comes back: its outcome, recorded steps, censuses and whether its document was
 * released. The architecture hook, the abort request and the SIGINT handler belong to the whole
 * process, so the tests that touch them reset them before or after use.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "kivo/document/kivo_architecture.h"
#include "kivo/host/kivo_host_driver.h"
#include "host_session.h"
#include "support/test_env.h"

namespace {

const char* const kPlugin = KIVO_TEST_PLUGIN_PATH;

int hostFunction() { return 0; }

TEST(PluginHost, AMissingFileOrEntryPointIsNamed) {
    KIVOPluginHost host;
    EXPECT_FALSE(host.open("/no/such/plugin.so", "KIVOTest"));
    EXPECT_NE(host.lastError().find("/no/such/plugin.so"), std::string::npos) << host.lastError();
    EXPECT_FALSE(host.isOpen());

    // Each row pairs a format name with the symbol the error must name, which is the format name
    // plus a suffix: "KIVONoLoader" gives "KIVONoLoaderLoader". One host goes through every row,
    // so a failed open must leave it closed and ready for the next attempt.
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"KIVONoLoader", "KIVONoLoaderLoader"},
        {"KIVONoUnloader", "KIVONoUnloaderUnloader"},
        {"KIVONoReader", "KIVONoReaderCreateReaderDocument"},
        {"KIVONoWriter", "KIVONoWriterCreateWriterDocument"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        EXPECT_FALSE(host.open(kPlugin, row.first));
        EXPECT_NE(host.lastError().find(row.second), std::string::npos) << host.lastError();
        EXPECT_FALSE(host.isOpen());
    }
}

TEST(PluginHost, StartCopiesTheArchitectureHookAndKnowsItsOwnAddresses) {
    // The hook is global; clearing it keeps a value left by an earlier test from satisfying the
    // comparison after start().
    KIVOArchitecture_fct = nullptr;
    KIVOPluginHost host;
    ASSERT_TRUE(host.open(kPlugin, "KIVOTest")) << host.lastError();
    EXPECT_EQ(host.formatType(), "Test");
    ASSERT_TRUE(host.start()) << host.lastError();
    EXPECT_EQ(KIVOArchitecture_fct, KIVOArchitecture_fctBackup);

    EXPECT_TRUE(host.sameObject(reinterpret_cast<const void*>(host.readerEntry())));
    KIVODocument* document = nullptr;
    // Under the usual C++ ABI the first word of a polymorphic object is its vtable pointer, so the
    // cast below yields an address in the library that defines the document's class.
    ASSERT_EQ(host.createDocument(KIVODocumentFactory::Reader, document), KIVR_SUCCESS);
    // The document's class lives in the plug-in; this test's code does not.
    EXPECT_TRUE(host.sameObject(*reinterpret_cast<void**>(document)));
    EXPECT_FALSE(host.sameObject(reinterpret_cast<const void*>(&hostFunction)));
    EXPECT_FALSE(host.sameObject(nullptr));
    // Must come before close(): the destructor's code is in the plug-in, which closing may unmap.
    delete document;
    host.close();
    EXPECT_FALSE(host.isOpen());
}

TEST(PluginHost, ALoaderThatLeavesTheHookIsRefused) {
    KIVOArchitecture_fct = nullptr;
    KIVOHostDriver driver;
    EXPECT_FALSE(driver.start(kPlugin, "KIVONoHook"));
    EXPECT_NE(driver.lastError().find("architecture hook"), std::string::npos) << driver.lastError();
    EXPECT_FALSE(driver.host().isOpen());
}

using host_session::saveCount;
using host_session::stepNames;

// Turns a scenario name into a file path and reads it with the session's driver. The request is
// taken by value, so the path set here never reaches the caller's copy, which can be changed and
// used again.
struct Session : host_session::Session {
    KIVOReadRoad read(const std::string& scenario, KIVOReadRequest request = {}) {
        request.path = source(scenario);
        return driver.read(request);
    }
};

TEST(HostDriver, ReadsABodyPostProcessesBeforeTheCensusAndNeverSaves) {
    Session s;
    KIVOReadRequest request;
    request.brepCensus = true;
    request.options.add(KIVOUserOptions::Read, "ReadSolids", KIVOValue(true));
    KIVOReadRoad road = s.read("cube", request);
    ASSERT_EQ(road.outcome, KIVOReadRoad::Done) << road.error;
    // Compares the whole list, so an extra, missing or reordered step fails, not just a misplaced
    // census.
    EXPECT_EQ(stepNames(road),
              (std::vector<std::string>{"CreateDocument", "DoLoad", "GetBrelvinExportRep BRep", "ProcessUserOptions",
                                        "DoPreProcess", "GetRequiredOptions", "GetPreferredExportRepTypes",
                                        "DoPostProcess", "B-rep census"}));
    EXPECT_EQ(road.preferredTypes.Count(), 1);
    EXPECT_STREQ(road.preferredTypes.At(0).GetText(), "BRep");
    EXPECT_FALSE(road.assembly);  // made only when preferred
    ASSERT_TRUE(road.hasBRepCensus);
    // A cube's 6 faces have 4 edges each and every edge is shared by two faces: 6 * 4 / 2 = 12, so
    // shared edges count once.
    EXPECT_EQ(road.brepCensus.faces, 6);
    EXPECT_EQ(road.brepCensus.edges, 12);

    long post = s.lineOf("error", "post-processed"), counted = s.lineOf("error", "bodies counted");
    // A negative position for a line that was not found would pass the less-than check below, so
    // both lines must be found first.
    ASSERT_GE(post, 0);
    ASSERT_GE(counted, 0);
    EXPECT_LT(post, counted);

    EXPECT_TRUE(road.header.Has(KIVOFileHeader::AUTHOR));
    ASSERT_TRUE(road.hasUnit);
    // An inch is 25.4 millimetres; the unit hook must have been called exactly once, with that
    // same unit.
    EXPECT_DOUBLE_EQ(road.unit.scale(), 25.4);
    EXPECT_EQ(road.unitHookValues, (std::vector<int>{KIVOUnit_Inch}));
    EXPECT_NE(std::find(road.events.begin(), road.events.end(), "StartReadEntitiesTaskEvent"), road.events.end());
    ASSERT_TRUE(road.brep);
    KIVOOption* option = nullptr;
    EXPECT_EQ(road.brep->GetUserOption("ReadSolids", option), KIVR_SUCCESS);

    s.driver.release(road);
    EXPECT_FALSE(road.document);
    EXPECT_FALSE(road.brep);
    // Checked after the release, so that a save made during teardown would be counted too.
    EXPECT_EQ(saveCount(), 0);
}

TEST(HostDriver, AnAssemblyFileGetsItsRepresentationAndCensus) {
    Session s;
    KIVOReadRequest request;
    request.assemblyCensus = true;
    KIVOReadRoad road = s.read("assembly", request);
    ASSERT_EQ(road.outcome, KIVOReadRoad::Done) << road.error;
    EXPECT_STREQ(road.preferredTypes.At(0).GetText(), "Assembly");
    ASSERT_TRUE(road.assembly);
    EXPECT_STREQ(road.assembly->GetType().GetText(), "Assembly");
    EXPECT_EQ(road.stepResult("DoPreProcess assembly"), KIVR_SUCCESS);
    ASSERT_TRUE(road.hasAssemblyCensus);
    EXPECT_EQ(road.assemblyCensus.tree.size(), 4u);
    ASSERT_EQ(road.assemblyCensus.parts.size(), 1u);
    EXPECT_EQ(road.assemblyCensus.parts[0].census.faces, 6);
    // The census of this road is compared again below, so release() must leave those results in
    // place while it lets go of the document.
    s.driver.release(road);

    // The same request again with the census flag still set; only the representation type changes.
    request.assemblyType = "OldAssembly";
    KIVOReadRoad old = s.read("assembly", request);
    ASSERT_EQ(old.outcome, KIVOReadRoad::Done) << old.error;
    ASSERT_TRUE(old.assembly);
    EXPECT_STREQ(old.assembly->GetType().GetText(), "OldAssembly");
    // The census reads the representation the road took, the old-style one
    // too, and counts the same tree.
    ASSERT_TRUE(old.hasAssemblyCensus);
    EXPECT_EQ(old.assemblyCensus.result, KIVR_SUCCESS);
    EXPECT_EQ(old.assemblyCensus.roots, road.assemblyCensus.roots);
    EXPECT_EQ(old.assemblyCensus.partInstances, road.assemblyCensus.partInstances);
    EXPECT_EQ(old.assemblyCensus.tree.size(), road.assemblyCensus.tree.size());
    ASSERT_EQ(old.assemblyCensus.parts.size(), 1u);
    EXPECT_EQ(old.assemblyCensus.parts[0].census.faces, 6);
}

TEST(HostDriver, OutcomesOfPreProcessing) {
    struct Row {
        const char* scenario;
        KIVOReadRoad::Outcome outcome;
    };
    const std::vector<Row> rows = {
        {"empty", KIVOReadRoad::NothingToTranslate},
        {"refuse", KIVOReadRoad::Refused},
        {"fail", KIVOReadRoad::Failed},
    };
    // One session serves all the rows, so each unsuccessful read must leave the driver fit for the
    // next one.
    Session s;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        KIVOReadRoad road = s.read(row.scenario);
        EXPECT_EQ(road.outcome, row.outcome) << KIVOReadRoad::outcomeName(road.outcome) << " " << road.error;
        // The test never calls release() here: a road that does not end in Done has already been
        // released by the driver.
        EXPECT_TRUE(road.released);
        EXPECT_FALSE(road.document);
        EXPECT_FALSE(road.brep);
        // The converter must not keep pointing at a document that is gone.
        EXPECT_EQ(s.driver.converter()->GetInputDocument(), nullptr);
    }
}

TEST(HostDriver, AMissingFileFailsTheLoad) {
    Session s;
    KIVOReadRequest request;
    request.path = s.dir.file("absent.igs");
    KIVOReadRoad road = s.driver.read(request);
    EXPECT_EQ(road.outcome, KIVOReadRoad::Failed);
    EXPECT_EQ(road.stepResult("DoLoad"), KIVR_CANNOT_OPEN);
    EXPECT_TRUE(road.released);
}

TEST(HostDriver, AnAbortInsidePreProcessingEndsTheRoadInterrupted) {
    for (const char* scenario : {"abort", "throw"}) {
        SCOPED_TRACE(scenario);
        Session s;
        // Armed before the read, since the request has to be pending when the scenario's
        // pre-processing runs.
        Gk_ErrMgr::requestAbortAfter(5);
        KIVOReadRoad road = s.read(scenario);
        EXPECT_EQ(road.outcome, KIVOReadRoad::Interrupted) << road.error;
        EXPECT_TRUE(road.released);
        EXPECT_FALSE(road.document);
        EXPECT_EQ(road.stepResult("DoPostProcess"), KIVR_MISSING);  // nothing ran after the abort
        // The checks above are EXPECTs, which do not leave the test, so this line is reached even
        // when one fails and the abort cannot leak into the next scenario or test.
        Gk_ErrMgr::clearAbort();
    }
}

TEST(HostDriver, InterruptRequestsAnAbort) {
    Gk_ErrMgr::clearAbort();
    KIVOHostDriver::installInterruptHandler();
    // raise() returns only after the handler has run, so the flag can be tested at once. Without
    // the handler installed, SIGINT's default action would end the test process.
    std::raise(SIGINT);
    EXPECT_TRUE(Gk_ErrMgr::isAbortRequested());
    KIVOHostDriver::restoreInterruptHandler();
    Gk_ErrMgr::clearAbort();
}

}  // namespace
