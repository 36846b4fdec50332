// The read and write ticks, the scan events and the conversion events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_progress.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/iges_scan_info.h"
#include "vandu_engine/iges_progress.h"
#include "vandu_dat_io/iges_task_events.h"

namespace {

// The counts checked are absolute: the test holds only if both counters stand at zero when it
// starts, since nothing in its body sets them.
TEST(FileProgress, EveryTenthReadTickMarksAStep) {
    Gk_ObsWraper read = Gk_ObservableDoc::addObservable("/Vandu/ReadPhase", 3);
    for (int i = 0; i < 25; ++i) IGES_FileProgressUpdate::readUpdate();
    EXPECT_EQ(IGES_FileProgressUpdate::readCount, 25);
    // A step carries the count as it stood before its tick: ticks 1, 11 and 21 post 0, 10 and 20,
    // and the 25 ticks end before a step of 30.
    EXPECT_EQ(read.observable()->valuesOf(Gk_ProgressStep::Done), (std::vector<long>{0, 10, 20}));
    EXPECT_EQ(IGES_FileProgressUpdate::writeCount, 0);
}

TEST(FileProgress, WriteTicksGoToTheWritePhase) {
    Gk_ObsWraper write = Gk_ObservableDoc::addObservable("/Vandu/WritePhase", 3);
    // Starting at 9 puts a multiple of ten inside three ticks: they find 9, 10 and 11, so the
    // second alone posts a step.
    IGES_FileProgressUpdate::writeCount = 9;
    for (int i = 0; i < 3; ++i) IGES_FileProgressUpdate::writeUpdate();
    EXPECT_EQ(IGES_FileProgressUpdate::writeCount, 12);
    EXPECT_EQ(write.observable()->valuesOf(Gk_ProgressStep::Done), (std::vector<long>{10}));
}

// Eleven ticks pass two step points, at 0 and at 10, so the lookup of a phase that is not there is
// met twice while the count still advances.
TEST(FileProgress, TicksWithoutARegisteredPhaseDoNothingElse) {
    for (int i = 0; i < 11; ++i) IGES_FileProgressUpdate::readUpdate();
    EXPECT_EQ(IGES_FileProgressUpdate::readCount, 11);
}

// Built from the tail, because each node takes its successor as last argument. The numbers before
// it are entity type, count, hidden, roots and masked; the printed table puts roots ahead of
// hidden, so 110 with 12, 3, 7, 2 reads 12, 7, 3, 2. Types 0 and 416 are the two unsupported
// entries, each with a count of 1.
iges_scan_infoHandle sampleSummary() {
    iges_scan_infoHandle tail(new iges_scan_info(416, 1, 0, 1, 0));
    iges_scan_infoHandle mid(new iges_scan_info(412, 2, 1, 1, 0, tail));
    iges_scan_infoHandle head(new iges_scan_info(110, 12, 3, 7, 2, mid));
    return iges_scan_infoHandle(new iges_scan_info(0, 1, 0, 1, 0, head));
}

TEST(ScanEvents, FileScanSummaryText) {
    // The mask mode is a global that picks the last heading, Mask-Ex for 0 and Mask-In for 1, so
    // each test that checks the heading sets it first.
    iges_options::ir_mask_inclusive = 0;
    KIVOEndIgesReadEntitiesTaskEvt event(sampleSummary(), 0);
    KIVOStringOutputStream out;
    event.GetFormattedDescription(&out);
    // The comparison is exact, spaces included. The type name has a column of 30 characters, which
    // the name of 412 fills, so its count follows with no space between.
    const std::string expected =
        "-------------------------------File Scan Summary--------------------------------\n"
        "\n"
        "Entity     No.Entity Type        Count    Support    Roots    Hidden    Mask-Ex\n"
        "\n"
        "0    Unknown IGES Entity           1    Not Supported    1         0       0\n"
        "110  Line                          12       Supported    7         3       2\n"
        "412  Rectangular Subfigure Instance2        Supported    1         1       0\n"
        "416  Unknown IGES Entity           1    Not Supported    1         0       0\n";
    EXPECT_EQ(out.text(), expected);
    // Checks the literal above rather than the output: the title line is 80 columns wide.
    EXPECT_EQ(std::string("-------------------------------File Scan Summary--------------------------------").size(),
              80u);
}

// The unsupported total is a global that formatting adds to, so it is zeroed first. What has been
// counted is remembered with the summary, not with the event: the total goes to 2, stays there for
// a second pass and a second event, and reaches 4 with a fresh summary.
TEST(ScanEvents, MaskInHeadingAndUnsupportedCountedOncePerSummary) {
    iges_options::ir_mask_inclusive = 1;
    iges_options::ir_unsupported_entcount = 0;
    iges_scan_infoHandle summary = sampleSummary();
    KIVOEndIgesReadEntitiesTaskEvt event(summary, 0);
    KIVOStringOutputStream first, second, third;
    event.GetFormattedDescription(&first);
    EXPECT_NE(first.text().find("Hidden    Mask-In\n"), std::string::npos);
    EXPECT_EQ(iges_options::ir_unsupported_entcount, 2);
    event.GetFormattedDescription(&second);
    EXPECT_EQ(second.text(), first.text());
    EXPECT_EQ(iges_options::ir_unsupported_entcount, 2);
    // Another event over the same summary counts nothing either; a new
    // summary counts its own.
    KIVOEndIgesReadEntitiesTaskEvt(summary, 0).GetFormattedDescription(&third);
    EXPECT_EQ(iges_options::ir_unsupported_entcount, 2);
    KIVOEndIgesReadEntitiesTaskEvt(sampleSummary(), 0).GetFormattedDescription(&third);
    EXPECT_EQ(iges_options::ir_unsupported_entcount, 4);
}

// The fired event is formatted for the bus's record and again by the listener, yet the total rises
// by 2 and not by 4.
TEST(ScanEvents, AListenerFormattingTheFiredEventAddsNoCount) {
    iges_options::ir_unsupported_entcount = 0;
    KIVOEventBus* bus = KIVOEventBus::GetEventBus();
    std::string heard;
    int id = bus->Subscribe("EndReadEntitiesTaskEvent", [&heard](const KIVOEvent& event) {
        KIVOStringOutputStream out;
        event.GetFormattedDescription(&out);
        heard = out.text();
    });
    KIVOEndIgesReadEntitiesTaskEvt::Fire(sampleSummary(), 0);
    // The listener holds a reference to the local string, so it must leave the shared bus before
    // the test returns.
    bus->Unsubscribe(id);
    EXPECT_NE(heard.find("Not Supported"), std::string::npos);
    ASSERT_FALSE(bus->Events().empty());
    EXPECT_EQ(bus->Events().back().description, heard);
    EXPECT_EQ(iges_options::ir_unsupported_entcount, 2);
}

// A null list drops the title and column headings too, not just the rows.
TEST(ScanEvents, EmptySummaryWritesNothing) {
    KIVOEndIgesReadEntitiesTaskEvt event(iges_scan_infoHandle(), 0);
    KIVOStringOutputStream out;
    event.GetFormattedDescription(&out);
    EXPECT_EQ(out.text(), "");
}

TEST(ScanEvents, FiredOnTheBusAndReleased) {
    KIVOEventBus* bus = KIVOEventBus::GetEventBus();
    // The bus is shared and keeps its records, so earlier ones must go before the count of two and
    // the indexes below can hold.
    bus->ClearEvents();
    iges_scan_infoHandle summary = sampleSummary();
    KIVOStartIgesReadEntitiesTaskEvt::Fire();
    KIVOEndIgesReadEntitiesTaskEvt::Fire(summary, 0);
    ASSERT_EQ(bus->Events().size(), 2u);
    EXPECT_TRUE(bus->Events()[0].isKindOf("StartReadEntitiesTaskEvent"));
    EXPECT_EQ(bus->Events()[0].description, "");
    EXPECT_TRUE(bus->Events()[1].isKindOf("EndReadEntitiesTaskEvent"));
    EXPECT_EQ(bus->Events()[1].intField("result"), 0);
    // The one reference left is the local handle, so the bus's record keeps the text and the
    // result but not the list.
    EXPECT_EQ(summary->GetReferenceCount(), 1);  // the event let go of the list
}

TEST(ConversionEvents, StartFiredWithoutDescription) {
    KIVOEventBus* bus = KIVOEventBus::GetEventBus();
    bus->ClearEvents();
    KIVOStartIgesConversionTaskEvt::Fire();
    ASSERT_EQ(bus->Events().size(), 1u);
    const KIVOEventRecord& record = bus->Events()[0];
    EXPECT_TRUE(record.isKindOf("StartConversionTaskEvent"));
    // Searched as a substring, so a class name with something around it passes as well.
    EXPECT_NE(record.className.find("KIVOStartIgesConversionTaskEvt"), std::string::npos) << record.className;
    EXPECT_EQ(record.description, "");
}

TEST(ConversionEvents, EndDescribedExactlyAsTheFrameworksEvent) {
    KIVOConvertedEntitiesInfo info;
    info.nAssemblies = 1;
    info.nSolids = 2;
    info.nFaces = 3;
    info.nCurves = 4;
    info.nPoints = 5;
    KIVOEndIgesConversionTaskEvt event(info, 0x1000002);
    KIVOEndConversionTaskEvent base(info, 0x1000002);
    KIVOStringOutputStream ours, theirs;
    event.GetFormattedDescription(&ours);
    base.GetFormattedDescription(&theirs);
    // Without this check two empty texts would compare equal and the test would prove nothing.
    EXPECT_FALSE(ours.text().empty());
    EXPECT_EQ(ours.text(), theirs.text());
    EXPECT_TRUE(event.IsKindOf("EndConversionTaskEvent"));
    EXPECT_EQ(event.GetResult(), 0x1000002);
    EXPECT_EQ(event.GetInfo().nPoints, 5);
}

// With a null document the four other counts come from the global write counters; their values all
// differ, so a swapped pair would show.
TEST(ConversionEvents, SummaryWithoutADocumentHasNoAssembliesAndTheWriteCounts) {
    iges_options::iw_cmsbo = 2;
    iges_options::iw_cface = 7;
    iges_options::iw_ccurve = 11;
    iges_options::iw_cpt = 3;
    KIVOConvertedEntitiesInfo out;
    // Preset to a nonzero value so that the 0 expected below proves the call wrote the field.
    out.nAssemblies = 9;
    KIVOEndIgesConversionTaskEvt::GetBRepConversionSummary(nullptr, out);
    EXPECT_EQ(out.nAssemblies, 0);
    EXPECT_EQ(out.nSolids, 2);
    EXPECT_EQ(out.nFaces, 7);
    EXPECT_EQ(out.nCurves, 11);
    EXPECT_EQ(out.nPoints, 3);
}

}  // namespace
