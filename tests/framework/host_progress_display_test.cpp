#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_progress.h"
#include "kivo/host/kivo_progress_display.h"

namespace {

// What a display writes, in memory, with a clock the test moves.
struct Screen {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    long long now = 1000;

    ~Screen() {
        if (stream) std::fclose(stream);
        std::free(buffer);
    }
    KIVOProgressDisplay::Clock clock() {
        return [this] { return now; };
    }
    std::string text() {
        std::fflush(stream);
        return std::string(buffer, size);
    }
};

// A read phase of 25 ticks 10 ms apart, then a face phase of three items
// 100 ms apart with an information value, inside a stage "Face".
void runScript(Screen& screen) {
    Gk_ObsWraper read = Gk_ObservableDoc::addObservable("/Vandu/ReadPhase", 3);
    read.setMax(-1);
    for (int i = 1; i <= 25; ++i) {
        screen.now += 10;
        read.setDone(i);
    }
    read.setOver();

    KIVOStartConversionStageEvent stage("Face", 3, 1.0, false);
    KIVOEventBus::Fire(stage);
    screen.now = 2000;
    Gk_ObsWraper faces = Gk_ObservableDoc::addObservable("/Vandu/FacesTranslationPh", 3);
    faces.setMax(3);
    for (int i = 1; i <= 3; ++i) {
        screen.now += 100;
        faces.setDone(i);
    }
    faces.setIntInfo(7);  // in the same interval: drawn with the end only
    faces.setOver();
    stage.SetFinished();
    KIVOEventBus::Fire(stage);
}

// In place, at most once per interval: the phase in words, done of total
// and the share; the information values are not the user's; the line ends
// when the display does.
TEST(ProgressDisplay, DrawsAScriptedSequenceOnAForcedTerminal) {
    Screen screen;
    {
        KIVOProgressDisplay display(screen.stream, KIVOProgressDisplay::Forced, screen.clock(),
                                    KIVOProgressDisplay::InPlace);
        ASSERT_TRUE(display.isActive());
        display.attach();
        runScript(screen);
    }
    EXPECT_EQ(screen.text(),
              "\rread phase: 0\rread phase: 25"
              "\rface: faces translation phase: 0 of 3 (0%)\rface: faces translation phase: 3 of 3 (100%)\n");
    Gk_ObservableDoc::clear();
}

// On a stream that is not a terminal each update is a line of its own: the
// first of a phase that says how far it is at once, the rest at most once
// per interval.
TEST(ProgressDisplay, WritesPlainLinesOffATerminal) {
    Screen screen;
    {
        KIVOProgressDisplay display(screen.stream, KIVOProgressDisplay::Forced, screen.clock());
        display.attach();
        runScript(screen);
    }
    EXPECT_EQ(screen.text(),
              "read phase: 0\nread phase: 1\n"
              "face: faces translation phase: 0 of 3 (0%)\nface: faces translation phase: 3 of 3 (100%)\n");
    Gk_ObservableDoc::clear();
}

TEST(ProgressDisplay, QuietAndANonTerminalDrawNothing) {
    for (KIVOProgressDisplay::Mode mode : {KIVOProgressDisplay::Quiet, KIVOProgressDisplay::Auto}) {
        Screen screen;
        {
            KIVOProgressDisplay display(screen.stream, mode, screen.clock());
            EXPECT_FALSE(display.isActive());
            display.attach();
            runScript(screen);
        }
        EXPECT_EQ(screen.text(), "");
        Gk_ObservableDoc::clear();
    }
}

TEST(ProgressDisplay, TwoPhasesShareTheLineAndAShorterTextBlanksTheRest) {
    Screen screen;
    {
        KIVOProgressDisplay display(screen.stream, KIVOProgressDisplay::Forced, screen.clock(),
                                    KIVOProgressDisplay::InPlace);
        display.setNamer([](const std::string& label) { return label == "ReadPh" ? "scanning" : ""; });
        display.attach();
        Gk_ObsWraper phase = Gk_ObservableDoc::addObservable("/Vandu/ReadPhase", 3);
        Gk_ObsWraper ph = Gk_ObservableDoc::addObservable("/Vandu/ReadPh", 3);
        phase.setMax(-1);
        screen.now += 100;
        phase.setDone(12);
        screen.now += 100;
        ph.setDone(5);  // its own count, on the same line
        screen.now += 100;
        phase.setDone(13);  // the first phase's count again
        EXPECT_EQ(display.currentText(), "read phase: 13");
        screen.now += 300;
        ph.setOver();
        EXPECT_EQ(display.currentText(), "scanning: 5");
    }
    EXPECT_EQ(screen.text(), "\rread phase: 0\rread phase: 13\rscanning: 5   \n");
    Gk_ObservableDoc::clear();
}

TEST(ProgressDisplay, ABreakLeavesALineOfItsOwnForADiagnostic) {
    Screen screen;
    {
        KIVOProgressDisplay display(screen.stream, KIVOProgressDisplay::Forced, screen.clock(),
                                    KIVOProgressDisplay::InPlace);
        display.attach();
        Gk_ObsWraper phase = Gk_ObservableDoc::addObservable("/Vandu/ReadPhase", 3);
        phase.setMax(-1);
        display.breakLine();
        std::fputs("vandu-iges: warning: w\n", screen.stream);
        display.breakLine();  // nothing drawn since: no empty line
        phase.setDone(4);      // drawn at once, on a line of its own
        phase.setOver();
    }
    EXPECT_EQ(screen.text(), "\rread phase: 0\nvandu-iges: warning: w\n\rread phase: 4\n");
    Gk_ObservableDoc::clear();
}

TEST(ProgressDisplay, LabelIsTheNameLessItsComponent) {
    EXPECT_EQ(KIVOProgressDisplay::labelOf("/Vandu/ReadPhase"), "ReadPhase");
    EXPECT_EQ(KIVOProgressDisplay::labelOf("/Vandu/Write/Phase"), "Write/Phase");
    EXPECT_EQ(KIVOProgressDisplay::labelOf("/Alone"), "Alone");
    EXPECT_EQ(KIVOProgressDisplay::labelOf("Plain"), "Plain");
    EXPECT_EQ(KIVOProgressDisplay::labelOf(nullptr), "");
}

TEST(ProgressDisplay, ALabelInWords) {
    EXPECT_EQ(KIVOProgressDisplay::wordsOf("FaceEdgeVerticesTranslationPh"), "face edge vertices translation phase");
    EXPECT_EQ(KIVOProgressDisplay::wordsOf("Import/Surface"), "import surface");
    EXPECT_EQ(KIVOProgressDisplay::wordsOf(""), "progress");
}

}  // namespace
