/*
 * Drives framework events through the one bus that bus() returns and checks both of its outputs:
 * the stored record of each sent event, read as text fields, and the calls made to subscribed
 * listeners. ScanDoneEvent stands for an event defined outside the framework and shows how much it
 * inherits. The bus is shared state, so a test that expects an exact count needs a bus with no
 * earlier records of the counted kind. A new test that leaves such records behind can break
 * another one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/base/kivo_events.h"

namespace {

// A component's own event: derives from a framework event and writes its
// own description, nothing else.
class ScanDoneEvent : public KIVOEndReadEntitiesTaskEvent {
public:
    // The 0 goes to the base as the task result and comes back as the record's "result" field.
    explicit ScanDoneEvent(int entities) : KIVOEndReadEntitiesTaskEvent(0), m_entities(entities) {}
    // The out.endl becomes the newline at the end of the recorded description, so 42 gives
    // "entities 42\n".
    void GetFormattedDescription(KIVOOutputStream* stream) const override {
        KIVOStreamFormatter out(stream);
        out << "entities " << m_entities << out.endl;
    }

private:
    int m_entities;
};

KIVOEventBus& bus() { return *KIVOEventBus::GetEventBus(); }

TEST(Events, KindsFollowTheClassTree) {
    // One event is asked about several kinds because a kind also matches every ancestor in the
    // class tree. The last row passes a null kind, which has to answer false.
    struct Case { const KIVOEvent* event; const char* kind; bool is; };
    KIVOStartReadEntitiesTaskEvent start;
    KIVOEndReadEntitiesTaskEvent end(KIVR_SUCCESS);
    KIVOWarningEvent warning("w");
    const Case cases[] = {
        {&start, "StartReadEntitiesTaskEvent", true}, {&start, "StartTaskEvent", true},
        {&start, "TaskEvent", true},                  {&start, "Event", true},
        {&start, "EndTaskEvent", false},              {&end, "EndTaskEvent", true},
        {&end, "StartReadEntitiesTaskEvent", false},  {&warning, "WarningEvent", true},
        {&warning, "TaskEvent", false},               {&warning, nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.event->IsKindOf(c.kind), c.is) << (c.kind ? c.kind : "null");
    EXPECT_EQ(start.GetKind(), KIVOTaskEvent::StartTask);
    EXPECT_EQ(end.GetKind(), KIVOTaskEvent::EndTask);
    EXPECT_FALSE(start.IsTimed());
    KIVOString task;
    end.GetTaskIdentifier(task);
    EXPECT_EQ(task, KIVOString("ReadEntities"));
}

TEST(Events, BusRecordsEverySentEvent) {
    // The event is a temporary that is gone after this statement, so the record must hold its own
    // copy of whatever the checks below read.
    KIVOEventBus::GetEventBus()->Send(KIVOStartReadEntitiesTaskEvent());
    KIVOEventBus::Fire(ScanDoneEvent(42));
    KIVOEventBus::GetEventBus()->Send(static_cast<const KIVOEvent*>(nullptr));  // ignored
    ASSERT_EQ(bus().Events().size(), 2u);
    EXPECT_EQ(bus().SentCount(), 2);

    // This refers into the bus's own list, as does the next record, so neither may be read after
    // ClearEvents.
    const KIVOEventRecord& first = bus().Events()[0];
    EXPECT_EQ(first.kind, "StartReadEntitiesTaskEvent");
    EXPECT_EQ(first.description, "");
    EXPECT_EQ(first.field("task"), "ReadEntities");
    EXPECT_EQ(first.field("taskKind"), "start");

    const KIVOEventRecord& second = bus().Events()[1];
    // ScanDoneEvent declares no kind of its own and is recorded under its framework parent's kind.
    // Only the class name tells the two apart, and it is searched rather than compared, so it may
    // hold more than the bare name.
    EXPECT_EQ(second.kind, "EndReadEntitiesTaskEvent");
    EXPECT_NE(second.className.find("ScanDoneEvent"), std::string::npos);
    EXPECT_EQ(second.description, "entities 42\n");
    EXPECT_EQ(second.intField("result"), 0);
    EXPECT_TRUE(second.isKindOf("EndTaskEvent"));
    EXPECT_FALSE(second.hasField("missing"));

    // Counting follows the class tree as well: both events are a "TaskEvent", one of them an
    // "EndTaskEvent".
    EXPECT_EQ(bus().CountOfKind("TaskEvent"), 2);
    EXPECT_EQ(bus().CountOfKind("EndTaskEvent"), 1);
    EXPECT_EQ(bus().EventsOfKind("StartTaskEvent").size(), 1u);
    bus().ClearEvents();
    EXPECT_TRUE(bus().Events().empty());
    EXPECT_EQ(bus().SentCount(), 0);
}

TEST(Events, ListenersGetTheLiveEventOfTheirKind) {
    // Both listeners write to this local by reference, so they have to be unsubscribed before the
    // test returns; the bus lives on.
    std::vector<std::string> seen;
    int all = bus().Subscribe("Event", [&](const KIVOEvent& e) { seen.push_back(std::string("all:") + e.GetKindName()); });
    int ends = bus().Subscribe("EndTaskEvent", [&](const KIVOEvent& e) {
        // The cast works because a listener gets the sent object itself, not its record. The
        // ASSERT below leaves just the lambda, not the test.
        auto* end = dynamic_cast<const KIVOEndTaskEvent*>(&e);
        ASSERT_NE(end, nullptr);
        seen.push_back("end:" + std::to_string(static_cast<int>(end->GetResult())));
    });
    KIVOEventBus::Fire(KIVOStartConversionTaskEvent());
    KIVOEventBus::Fire(KIVOEndConversionTaskEvent(KIVOConvertedEntitiesInfo(), KIVR_FAILURE));
    // From here the third event reaches the "EndTaskEvent" listener alone, giving "end:0", and the
    // last one reaches nobody. The second event reached both, in the order they subscribed.
    bus().Unsubscribe(all);
    KIVOEventBus::Fire(KIVOEndReadEntitiesTaskEvent(KIVR_SUCCESS));
    bus().Unsubscribe(ends);
    bus().Unsubscribe(9999);  // unknown id: nothing
    KIVOEventBus::Fire(KIVOEndReadEntitiesTaskEvent(KIVR_SUCCESS));
    const std::vector<std::string> expected = {"all:StartConversionTaskEvent", "all:EndConversionTaskEvent",
                                               "end:16777218", "end:0"};
    EXPECT_EQ(seen, expected);
}

TEST(Events, WarningFormatsItsText) {
    KIVOWarningEvent::Fire("Ignoring degenerate surface data (DE %d)", 17);
    // Long enough to show a message cut off by a fixed-size buffer.
    std::string longText(5000, 'a');
    KIVOWarningEvent::Fire("%s", longText.c_str());
    // A null format still produces a record, with an empty message.
    KIVOWarningEvent::Fire(nullptr);
    auto warnings = bus().EventsOfKind("WarningEvent");
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0].field("message"), "Ignoring degenerate surface data (DE 17)");
    EXPECT_EQ(warnings[0].description, "Ignoring degenerate surface data (DE 17)");
    EXPECT_EQ(warnings[1].field("message"), longText);
    EXPECT_EQ(warnings[2].field("message"), "");
}

TEST(Events, StageAndTranslateEntityEvents) {
    KIVOStartConversionStageEvent stage("Edge", 12, 0.2, true);
    KIVOEventBus::Fire(stage);
    for (int i = 1; i <= 3; ++i) KIVOStartTranslateEntityEvent::Fire("Edge", "BRep", i);
    // The same object is fired again after this change. The first record must still say "0", which
    // shows that fields are captured at the time of sending.
    stage.SetFinished();
    KIVOEventBus::Fire(stage);

    auto stages = bus().EventsOfKind("StartConversionStageEvent");
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0].field("stage"), "Edge");
    EXPECT_EQ(stages[0].intField("count"), 12);
    EXPECT_DOUBLE_EQ(stages[0].doubleField("weight"), 0.2);
    EXPECT_EQ(stages[0].field("flag"), "1");
    EXPECT_EQ(stages[0].field("finished"), "0");
    EXPECT_EQ(stages[1].field("finished"), "1");

    auto items = bus().EventsOfKind("StartTranslateEntityEvent");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].field("entityKind"), "Edge");
    EXPECT_EQ(items[2].field("representation"), "BRep");
    EXPECT_EQ(items[2].intField("number"), 3);
}

TEST(Events, ConversionSummaryDescription) {
    KIVOConvertedEntitiesInfo info;
    EXPECT_EQ(info.nAssemblies + info.nSolids + info.nFaces + info.nCurves + info.nPoints, 0);
    // Five different counts, so that two swapped lines in the description would show.
    info.nAssemblies = 1;
    info.nSolids = 2;
    info.nFaces = 3;
    info.nCurves = 4;
    info.nPoints = 5;
    KIVOEventBus::Fire(KIVOEndConversionTaskEvent(info, KIVR_SUCCESS));
    // Taking the last record keeps this test independent of events left by earlier ones.
    const KIVOEventRecord& r = bus().Events().back();
    EXPECT_EQ(r.description, "Assemblies: 1\nSolids: 2\nFaces: 3\nCurves: 4\nPoints: 5\n");
    EXPECT_EQ(r.intField("faces"), 3);
    EXPECT_EQ(r.field("task"), "Conversion");
}

}  // namespace
