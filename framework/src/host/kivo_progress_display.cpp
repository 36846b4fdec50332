/*
 * Turns progress notices into a status text on a stream, either redrawn in place or written as
 * separate lines. A notice updates the state kept for its label, the text is composed from that
 * state, and drawing is held back by a time interval. Conversion stage events arrive by a second
 * subscription and only change the prefix of later texts. Attaching registers both sources, and
 * detaching must undo both before the object goes.
 */
#include "kivo/host/kivo_progress_display.h"

#include <unistd.h>

#include <chrono>

#include "kivo/base/kivo_events.h"

namespace {

// A steady clock never runs backwards, so setting the system time cannot stall or hurry the
// redraws.
long long steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool isTerminal(FILE* stream) { return stream && isatty(fileno(stream)) == 1; }

}  // namespace

// Auto shows progress only on a terminal, Forced on any stream that is not null. The form is
// chosen separately: a forced display on a redirected stream writes lines unless InPlace is asked
// for.
KIVOProgressDisplay::KIVOProgressDisplay(FILE* stream, Mode mode, Clock clock, Form form)
    : m_stream(stream),
      m_active(stream && (mode == Forced || (mode == Auto && isTerminal(stream)))),
      m_inPlace(form == InPlace || (form == TerminalDecides && isTerminal(stream))),
      m_clock(clock ? std::move(clock) : Clock(&steadyMilliseconds)) {}

KIVOProgressDisplay::~KIVOProgressDisplay() {
    // Detached first, so that no notice can reopen the line that endLine() finishes.
    detach();
    endLine();
}

void KIVOProgressDisplay::attach() {
    if (m_attached || !m_active) return;
    m_attached = true;
    Gk_ObservableDoc::addListener(this);
    // The callback captures this, so the subscription must not outlive the display.
    m_stageSubscription =
        KIVOEventBus::GetEventBus()->Subscribe(KIVOStartConversionStageEvent::KindName, [this](const KIVOEvent& e) {
            const auto& stage = static_cast<const KIVOStartConversionStageEvent&>(e);
            m_stage = stage.IsFinished() ? std::string() : stage.GetStage();
        });
}

void KIVOProgressDisplay::detach() {
    if (!m_attached) return;
    Gk_ObservableDoc::removeListener(this);
    KIVOEventBus::GetEventBus()->Unsubscribe(m_stageSubscription);
    m_attached = false;
}

// Drops the first component of a name that begins with a slash: "/A/B/C" gives "B/C" and "/A"
// gives "A". Other names stay whole, and null gives an empty label.
std::string KIVOProgressDisplay::labelOf(const char* name) {
    std::string label = name ? name : "";
    if (!label.empty() && label[0] == '/') {
        size_t end = label.find('/', 1);
        label = end == std::string::npos ? label.substr(1) : label.substr(end + 1);
    }
    return label;
}

// Each capital starts a new word and separators become single blanks: "FaceLoopPh" turns into
// "face loop ph" and then "face loop phase".
std::string KIVOProgressDisplay::wordsOf(const std::string& label) {
    std::string words;
    for (size_t i = 0; i < label.size(); ++i) {
        const char c = label[i];
        const bool upper = c >= 'A' && c <= 'Z';
        if (c == '/' || c == '_' || c == '.') {
            if (!words.empty() && words.back() != ' ') words += ' ';
            continue;
        }
        if (upper && !words.empty() && words.back() != ' ') words += ' ';
        words += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // "Ph" is how the phases' names shorten "phase".
    if (words.size() >= 3 && words.compare(words.size() - 3, 3, " ph") == 0) words += "ase";
    return words.empty() ? std::string("progress") : words;
}

void KIVOProgressDisplay::observed(const char* name, Gk_ProgressStep::Kind kind, long value) {
    if (kind == Gk_ProgressStep::Entity || kind == Gk_ProgressStep::IntInfo) return;  // values for programs
    const std::string label = labelOf(name);
    State& state = m_states[label];
    switch (kind) {
        case Gk_ProgressStep::Max:
            // A new maximum starts the label afresh, dropping the count of an earlier run.
            state = State();
            state.max = value;
            break;
        case Gk_ProgressStep::Done:
            state.done = value;
            break;
        case Gk_ProgressStep::Over:
            // Ticks may stop short of the end: a finished phase is whole.
            if (state.max > 0) state.done = state.max;
            break;
        case Gk_ProgressStep::IntInfo:
        case Gk_ProgressStep::Entity:
            return;
    }
    // Copied because the erase below would leave the reference dangling, while the final state
    // must still be composed.
    const State now = state;
    if (kind == Gk_ProgressStep::Over) m_states.erase(label);
    compose(label, now);
    // In place, a new line is drawn at once; as lines, the first update of
    // each phase that says how far it is; the rest at most once per
    // interval, whatever phase they are of, so that many small phases
    // cannot flood the stream.
    const bool telling = now.max > 0 || now.done > 0;
    // The label is inserted only when there is something to tell, so an empty update does not use
    // up the phase's first line. Labels stay in the set after Over, so a phase that runs again
    // waits for the interval.
    const bool fresh = m_inPlace ? !m_lineOpen : telling && m_drawnLabels.insert(label).second;
    if (fresh || m_clock() - m_lastDraw >= kRedrawIntervalMs) draw();
}

void KIVOProgressDisplay::compose(const std::string& label, const State& state) {
    m_text.clear();
    if (!m_stage.empty()) m_text = wordsOf(m_stage) + ": ";
    const std::string named = m_namer ? m_namer(label) : std::string();
    m_text += named.empty() ? wordsOf(label) : named;
    // The count is capped at the maximum: 50 of 40 shows as "40 of 40 (100%)". Percentages round
    // down, so 199 of 200 shows 99%. Without a maximum only the count is shown.
    const long done = state.max > 0 && state.done > state.max ? state.max : state.done;
    m_text += ": " + std::to_string(done);
    if (state.max > 0)
        m_text += " of " + std::to_string(state.max) + " (" + std::to_string(done * 100 / state.max) + "%)";
}

void KIVOProgressDisplay::draw() {
    if (!m_active || !m_stream) return;
    if (!m_inPlace) {
        // A line of its own per update; an update that says nothing new is
        // not repeated.
        if (m_text != m_drawn) {
            std::fprintf(m_stream, "%s\n", m_text.c_str());
            std::fflush(m_stream);
            m_drawn = m_text;
        }
        // The interval restarts even when the text was a repeat and nothing was written.
        m_lastDraw = m_clock();
        m_lineOpen = false;
        return;
    }
    // Carriage return and blanks over what a longer line left.
    std::string out = "\r" + m_text;
    // After a text of 20 characters, one of 15 gets 5 blanks. The width kept below leaves them
    // out, since they have already cleared the rest.
    if (m_drawnWidth > m_text.size()) out.append(m_drawnWidth - m_text.size(), ' ');
    std::fwrite(out.data(), 1, out.size(), m_stream);
    std::fflush(m_stream);
    m_drawnWidth = m_text.size();
    m_lineOpen = true;
    m_lastDraw = m_clock();
}

// Writes a newline only after an in-place draw, as separate lines end themselves. With the line
// closed and the width zeroed, the next in-place update draws at once and without padding.
void KIVOProgressDisplay::endLine() {
    if (m_lineOpen && m_stream) {
        std::fputc('\n', m_stream);
        std::fflush(m_stream);
    }
    m_lineOpen = false;
    m_drawnWidth = 0;
    m_text.clear();
}
