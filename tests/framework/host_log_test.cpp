/*
 * Drives observables while a KIVOHostLog is attached and checks how it folds repeated progress
 * calls into lines. Two views are compared: lines(), where a run of Done calls shrinks to one
 * entry, and count(), which still grows with every call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivo/base/kivo_progress.h"
#include "kivo/host/kivo_host_log.h"

namespace {

// Picks the texts of one kind and keeps their order in the log.
std::vector<std::string> textsOf(const KIVOHostLog& log, const std::string& kind) {
    std::vector<std::string> out;
    for (const KIVOHostLog::Line& line : log.lines())
        if (line.kind == kind) out.push_back(line.text);
    return out;
}

// An item count ticking up is one line, its latest; the count covers every
// call, and Max and Over keep lines of their own.
TEST(HostLog, ARunOfProgressCallsKeepsItsLatestLine) {
    KIVOHostLog log;
    log.attach();
    Gk_ObsWraper phase = Gk_ObservableDoc::addObservable("/Vandu/ReadPhase", 3);
    phase.setMax(-1);
    for (long i = 1; i <= 5000; ++i) phase.setDone(i);
    phase.setOver();
    log.detach();
    EXPECT_EQ(textsOf(log, "progress"),
              (std::vector<std::string>{"/Vandu/ReadPhase Max -1", "/Vandu/ReadPhase Done 5000",
                                        "/Vandu/ReadPhase Over 0"}));
    // One setMax, 5000 setDone and one setOver make 5002 calls, though only three lines remain.
    EXPECT_EQ(log.count("progress"), 5002);
}

// A call of another observable, or any other line, ends the run.
TEST(HostLog, ARunEndsAtAnotherObservableOrLine) {
    KIVOHostLog log;
    log.attach();
    Gk_ObsWraper a = Gk_ObservableDoc::addObservable("/Vandu/FacesTranslationPh", 3);
    Gk_ObsWraper b = Gk_ObservableDoc::addObservable("/Vandu/EdgesTranslationPh", 3);
    a.setDone(1);
    a.setDone(2);
    b.setDone(1);
    // The call on b has closed a's first run, so this adds a new line and leaves "Done 2" as it
    // was.
    a.setDone(3);
    log.note("between");
    a.setDone(4);
    a.setDone(5);
    a.setIntInfo(7);
    log.detach();
    const std::vector<std::string> expected{"/Vandu/FacesTranslationPh Done 2", "/Vandu/EdgesTranslationPh Done 1",
                                            "/Vandu/FacesTranslationPh Done 3", "between",
                                            "/Vandu/FacesTranslationPh Done 5", "/Vandu/FacesTranslationPh IntInfo 7"};
    std::vector<std::string> texts;
    // Takes lines of all kinds, so the note's place between the progress lines is checked as well.
    for (const KIVOHostLog::Line& line : log.lines()) texts.push_back(line.text);
    EXPECT_EQ(texts, expected);
    // Six setDone calls and one setIntInfo; the note is counted under "host" instead.
    EXPECT_EQ(log.count("progress"), 7);
    EXPECT_EQ(log.count("host"), 1);
}

}  // namespace
