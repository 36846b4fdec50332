/*
 * Follows progress reports from a wrapper to the observable behind it and on to the listeners. A
 * wrapper is a light handle: those obtained for one name share one observable, which records each
 * call as a step, and an empty wrapper ignores calls. Observables in Gk_ObservableDoc also notify
 * its listeners, while the callbacks of Gk_ImportMachine are kept apart and notify none of them.
 * Both registries are static, so the counts asserted need them to be empty at the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/base/kivo_options.h"
#include "kivo/base/kivo_progress.h"

namespace {

TEST(Progress, RegisteredObservableRecordsTheProtocol) {
    // The second argument is the type that type() reports below.
    Gk_ObsWraper phase = Gk_ObservableDoc::addObservable(Gk_ROString(KIVOOptionName::Vandu_ReadPhase), 3);
    ASSERT_FALSE(phase.isEmpty());
    EXPECT_STREQ(phase.name(), "/Vandu/ReadPhase");
    phase.setMax(-1);
    phase.setIntInfo(-1);
    for (int i = 1; i <= 3; ++i) phase.setDone(i);
    phase.setOver();

    Gk_Observable* o = phase.observable();
    EXPECT_EQ(o->type(), 3);
    EXPECT_EQ(o->max(), -1);
    EXPECT_EQ(o->done(), 3);
    EXPECT_TRUE(o->isOver());
    EXPECT_EQ(o->intInfo(), std::vector<long>{-1});
    // One Max, one IntInfo, three Done and one Over make six steps, kept in call order.
    ASSERT_EQ(o->stepCount(), 6);
    EXPECT_EQ(o->steps()[0].kind, Gk_ProgressStep::Max);
    EXPECT_EQ(o->steps()[5].kind, Gk_ProgressStep::Over);
    EXPECT_EQ(o->valuesOf(Gk_ProgressStep::Done), (std::vector<long>{1, 2, 3}));
    o->reset();
    EXPECT_EQ(o->stepCount(), 0);
    EXPECT_FALSE(o->isOver());
    // After a reset, -1 stands for nothing done yet, because 0 is a value that setDone can record.
    EXPECT_EQ(o->done(), -1);
}

TEST(Progress, FetchByComponentAndName) {
    Gk_ObsWraper kept = Gk_ObservableDoc::addObservable(KIVOOptionName::Vandu_ReadPhase, 3);
    // A tick as the scanner makes it: every tenth of 25 reads marks a step.
    for (int count = 0; count < 25; ++count)
        if (count % 10 == 0) Gk_ObservableDoc::fetchObservable("Vandu", "ReadPhase").setDone(count);
    EXPECT_EQ(kept.observable()->valuesOf(Gk_ProgressStep::Done), (std::vector<long>{0, 10, 20}));
    EXPECT_EQ(Gk_ObservableDoc::fetchObservable("/Vandu/ReadPhase").observable(), kept.observable());

    // Unknown names give an empty wrapper that ignores calls.
    Gk_ObsWraper none = Gk_ObservableDoc::fetchObservable("Vandu", "NoSuchPhase");
    EXPECT_TRUE(none.isEmpty());
    EXPECT_STREQ(none.name(), "");
    none.setMax(5);
    none.setDone(1);
    none.setOver();
    none.setIntInfo(2);
    none.setEntityCallback(&none, &kept);
    // The failed lookup did not create an entry.
    EXPECT_EQ(Gk_ObservableDoc::observableCount(), 1);
    EXPECT_TRUE(Gk_ObservableDoc::addObservable("", 3).isEmpty());
}

TEST(Progress, RegisteringAgainKeepsWrappersConnected) {
    Gk_ObsWraper first = Gk_ObservableDoc::addObservable(KIVOOptionName::Vandu_WritePhase, 3);
    first.setDone(1);
    Gk_ObsWraper second = Gk_ObservableDoc::addObservable(KIVOOptionName::Vandu_WritePhase, 4);
    EXPECT_EQ(first.observable(), second.observable());
    // Registering again updates the type on the existing observable instead of replacing it, so
    // wrappers handed out earlier stay connected.
    EXPECT_EQ(first.observable()->type(), 4);
    second.setDone(2);
    EXPECT_EQ(first.observable()->done(), 2);

    // Clearing only empties the registry; a wrapper held outside keeps its observable alive.
    Gk_ObservableDoc::clear();
    EXPECT_EQ(Gk_ObservableDoc::observableCount(), 0);
    EXPECT_TRUE(Gk_ObservableDoc::fetchObservable(KIVOOptionName::Vandu_WritePhase).isEmpty());
    first.setDone(3);  // a detached wrapper still works on its own observable
    EXPECT_EQ(first.observable()->done(), 3);
}

TEST(Progress, EntityCallbacksRecordWhatBecameWhat) {
    // Only the addresses matter: they stand for a source entity and what it was turned into.
    int body = 0, face = 0, otherBody = 0;
    Gk_ObsWraper cb = Gk_ImportMachine::fetchCallbackForEntity("TplgyTrimBody", "BRep", "IGES", false);
    cb.setEntityCallback(&body, &face);
    // The same arguments lead to the same observable, while another entity name gets one of its
    // own.
    EXPECT_EQ(Gk_ImportMachine::fetchCallbackForEntity("TplgyTrimBody", "BRep", "IGES", false).observable(),
              cb.observable());
    EXPECT_NE(Gk_ImportMachine::fetchCallbackForEntity("Lump", "BRep", "IGES", false).observable(), cb.observable());
    Gk_ObsWraper noContext = Gk_ImportMachine::fetchCallbackForEntity("Lump", nullptr, nullptr, true);
    EXPECT_EQ(noContext.observable()->type(), 1);
    // One for TplgyTrimBody and two for Lump, with and without contexts. The repeated fetch added
    // none.
    EXPECT_EQ(Gk_ImportMachine::callbackCount(), 3);
    EXPECT_EQ(cb.observable()->targetOf(&body), &face);
    // A source that was never linked gives null.
    EXPECT_EQ(cb.observable()->targetOf(&otherBody), nullptr);
    Gk_ImportMachine::clear();
    EXPECT_EQ(Gk_ImportMachine::callbackCount(), 0);
}

TEST(Progress, StepRecordIsBounded) {
    Gk_ObsWraper phase = Gk_ObservableDoc::addObservable("/Vandu/FacesTranslationPh", 3);
    // Ten more than the limit. stepCount() still counts every call and done() follows the newest
    // one; only the stored list stops growing.
    const long total = static_cast<long>(Gk_Observable::kMaxKeptSteps) + 10;
    for (long i = 0; i < total; ++i) phase.setDone(i);
    EXPECT_EQ(phase.observable()->stepCount(), total);
    EXPECT_EQ(phase.observable()->steps().size(), Gk_Observable::kMaxKeptSteps);
    EXPECT_EQ(phase.observable()->done(), total - 1);
}

// Keeps each call for later comparison, with the name copied so that it does not depend on how
// long the passed pointer lives.
struct RecordingListener : Gk_ObservableListener {
    struct Call {
        std::string name;
        Gk_ProgressStep::Kind kind;
        long value;
    };
    std::vector<Call> calls;
    void observed(const char* name, Gk_ProgressStep::Kind kind, long value) override {
        calls.push_back({name, kind, value});
    }
};

TEST(Progress, ListenerIsToldEachCallAsItHappens) {
    RecordingListener listener;
    Gk_ObservableDoc::addListener(&listener);
    Gk_ObservableDoc::addListener(&listener);  // once only
    Gk_ObsWraper phase = Gk_ObservableDoc::addObservable(KIVOOptionName::Vandu_ReadPh, 3);
    phase.setMax(-1);
    for (int i = 1; i <= 3; ++i) {
        phase.setDone(i);
        // One call for setMax plus i for setDone. The check sits inside the loop because a
        // listener told only at the end would pass a check made afterwards.
        ASSERT_EQ(listener.calls.size(), static_cast<size_t>(1 + i));  // told at once
    }
    // Registered again (a second engine start): the listener stays.
    Gk_ObsWraper again = Gk_ObservableDoc::addObservable(KIVOOptionName::Vandu_ReadPh, 3);
    again.setIntInfo(-1);
    phase.setOver();
    // Entity links are not progress.
    phase.setEntityCallback(&phase, &again);

    using K = Gk_ProgressStep;
    // Over carries no number of its own and is reported with 0. The IntInfo call came through the
    // second wrapper and arrives under the same name.
    const RecordingListener::Call expected[] = {{"/Vandu/ReadPh", K::Max, -1}, {"/Vandu/ReadPh", K::Done, 1},
                                                {"/Vandu/ReadPh", K::Done, 2},  {"/Vandu/ReadPh", K::Done, 3},
                                                {"/Vandu/ReadPh", K::IntInfo, -1}, {"/Vandu/ReadPh", K::Over, 0}};
    ASSERT_EQ(listener.calls.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(listener.calls[i].name, expected[i].name);
        EXPECT_EQ(listener.calls[i].kind, expected[i].kind);
        EXPECT_EQ(listener.calls[i].value, expected[i].value);
    }
    // The recorded steps stay as they are.
    EXPECT_EQ(phase.observable()->stepCount(), 7);

    // Import callbacks and detached observables reach no listener; a
    // removed listener hears nothing.
    Gk_ImportMachine::fetchCallbackForEntity("Face", "A", "B", false).setDone(1);
    // Clearing detaches the observables but keeps the listeners, so phase falls silent while the
    // newly registered one below is heard as the seventh call.
    Gk_ObservableDoc::clear();
    phase.setDone(9);
    Gk_ObsWraper other = Gk_ObservableDoc::addObservable(KIVOOptionName::Vandu_WritePh, 3);
    other.setDone(1);
    ASSERT_EQ(listener.calls.size(), 7u);
    EXPECT_EQ(listener.calls.back().name, "/Vandu/WritePh");
    // The registry was given the address of a local object, so it has to be taken out before the
    // test returns.
    Gk_ObservableDoc::removeListener(&listener);
    other.setDone(2);
    EXPECT_EQ(listener.calls.size(), 7u);
}

}  // namespace
