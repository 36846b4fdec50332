// A host's progress display: listens to every observable of the observable
// document and to the conversion stage events, and draws one status line
// on a stream (standard error for the command line):
//   "ReadPhase 12340"            an open count (maximum -1)
//   "FacesTranslationPh 45/120"  done of a known maximum
//   "Face FacesTranslationPh 45/120"  while a conversion stage is open
// followed by the information values the observable passed. The label is
// the name less its component ("/Vandu/ReadPhase" gives "ReadPhase"). The
// line shows the observable called last (each keeps its own state, so two
// phases that alternate share the line); it is redrawn at most once per
// interval (drawing must not slow the work it shows), and always when an
// observable is over, which ends the line.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kivo/base/kivo_progress.h"

class KIVOProgressDisplay : public Gk_ObservableListener {
public:
    // Auto draws only when the stream is a terminal; Forced always; Quiet never.
    enum Mode { Auto, Forced, Quiet };
    // Milliseconds of a steady clock; replaceable for tests.
    using Clock = std::function<long long()>;
    static constexpr long long kRedrawIntervalMs = 100;
    // Information values kept per line (the latest ones).
    static constexpr size_t kMaxInfoValues = 4;

    explicit KIVOProgressDisplay(FILE* stream = stderr, Mode mode = Auto, Clock clock = Clock());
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
    // The text of the current line ("" when none is open).
    const std::string& currentText() const noexcept { return m_text; }

    void observed(const char* name, Gk_ProgressStep::Kind kind, long value) override;

private:
    struct State {
        long max = -1;
        long done = 0;
        std::vector<long> info;
    };
    void compose(const std::string& label, const State& state);
    void draw();
    void endLine();

    FILE* m_stream;
    bool m_active;
    Clock m_clock;
    bool m_attached = false;
    int m_stageSubscription = -1;

    std::string m_stage;                   // the open conversion stage, "" when none
    std::map<std::string, State> m_states;  // by label, while not over
    std::string m_text;                    // the line as composed
    size_t m_drawnWidth = 0;               // of the line on the stream, to blank what is left
    bool m_lineOpen = false;               // something was drawn since the last line end
    long long m_lastDraw = 0;
};
