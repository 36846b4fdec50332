// A host's progress display: listens to every observable of the observable
// document and to the conversion stage events, and shows the phase called
// last (each keeps its own state, so two phases that alternate share the
// line) on a stream (standard error for the command line), in words:
//   "read phase: 12340"                   an open count (maximum -1)
//   "faces translation: 45 of 120 (37%)"  done of a known maximum
//   "face: faces translation: 45 of 120 (37%)"  while a conversion stage is open
// The label is the name less its component ("/Vandu/ReadPhase" gives
// "ReadPhase"); the host may name it (else its words, split at capitals,
// "Ph" as "phase"). On a terminal the line is rewritten in place; on
// another stream each update is a line of its own (the first of each phase
// at once). It is redrawn at most once per interval, whatever phase it
// shows (drawing must not slow the work it shows, nor flood a log, also
// when a phase runs once per body); a finished phase shows its total done.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kivo/base/kivo_progress.h"

class KIVOProgressDisplay : public Gk_ObservableListener {
public:
    // Auto draws only when the stream is a terminal; Forced always; Quiet never.
    enum Mode { Auto, Forced, Quiet };
    // Milliseconds of a steady clock; replaceable for tests.
    using Clock = std::function<long long()>;
    static constexpr long long kRedrawIntervalMs = 250;
    // The words of a label ("" for a label the host has no words for).
    using Namer = std::function<std::string(const std::string& label)>;

    // Whether the line is rewritten in place or each update is a line of
    // its own; by default in place on a terminal only.
    enum Form { TerminalDecides, InPlace, Lines };
    explicit KIVOProgressDisplay(FILE* stream = stderr, Mode mode = Auto, Clock clock = Clock(),
                                 Form form = TerminalDecides);
    void setNamer(Namer namer) { m_namer = std::move(namer); }
    // Detaches and ends a line still open.
    ~KIVOProgressDisplay() override;
    KIVOProgressDisplay(const KIVOProgressDisplay&) = delete;
    KIVOProgressDisplay& operator=(const KIVOProgressDisplay&) = delete;

    // Whether anything is drawn (decided once, at construction).
    bool isActive() const noexcept { return m_active; }
    // Starts and stops listening; nothing is listened to when not active.
    void attach();
    void detach();

    // Ends a drawn line so that a diagnostic written next to the same
    // stream starts on a line of its own; the next call draws afresh.
    void breakLine() { endLine(); }

    // The label of an observable name.
    static std::string labelOf(const char* name);
    // A label in words: "FaceEdgeVerticesTranslationPh" gives "face edge
    // vertices translation phase".
    static std::string wordsOf(const std::string& label);
    // The text of the current line ("" when none is open).
    const std::string& currentText() const noexcept { return m_text; }

    void observed(const char* name, Gk_ProgressStep::Kind kind, long value) override;

private:
    struct State {
        long max = -1;
        long done = 0;
    };
    void compose(const std::string& label, const State& state);
    void draw();
    void endLine();

    FILE* m_stream;
    bool m_active;
    bool m_inPlace;
    Clock m_clock;
    Namer m_namer;
    std::string m_drawn;       // the last line drawn as a line, so an unchanged one is not drawn twice
    std::set<std::string> m_drawnLabels;  // the phases drawn as lines so far
    bool m_attached = false;
    int m_stageSubscription = -1;

    std::string m_stage;                   // the open conversion stage, "" when none
    std::map<std::string, State> m_states;  // by label, while not over
    std::string m_text;                    // the line as composed
    size_t m_drawnWidth = 0;               // of the line on the stream, to blank what is left
    bool m_lineOpen = false;               // something was drawn since the last line end
    long long m_lastDraw = 0;
};
