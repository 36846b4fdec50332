#include "kivo/host/kivo_progress_display.h"

#include <unistd.h>

#include <chrono>

#include "kivo/base/kivo_events.h"

namespace {

long long steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool isTerminal(FILE* stream) { return stream && isatty(fileno(stream)) == 1; }

}  // namespace

KIVOProgressDisplay::KIVOProgressDisplay(FILE* stream, Mode mode, Clock clock)
    : m_stream(stream),
      m_active(stream && (mode == Forced || (mode == Auto && isTerminal(stream)))),
      m_clock(clock ? std::move(clock) : Clock(&steadyMilliseconds)) {}

KIVOProgressDisplay::~KIVOProgressDisplay() {
    detach();
    endLine();
}

void KIVOProgressDisplay::attach() {
    if (m_attached || !m_active) return;
    m_attached = true;
    Gk_ObservableDoc::addListener(this);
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

std::string KIVOProgressDisplay::labelOf(const char* name) {
    std::string label = name ? name : "";
    if (!label.empty() && label[0] == '/') {
        size_t end = label.find('/', 1);
        label = end == std::string::npos ? label.substr(1) : label.substr(end + 1);
    }
    return label;
}

void KIVOProgressDisplay::observed(const char* name, Gk_ProgressStep::Kind kind, long value) {
    if (kind == Gk_ProgressStep::Entity) return;
    std::string label = labelOf(name);
    State& state = m_states[label];
    switch (kind) {
        case Gk_ProgressStep::Max:
            state = State();
            state.max = value;
            break;
        case Gk_ProgressStep::Done:
            state.done = value;
            break;
        case Gk_ProgressStep::IntInfo:
            if (state.info.size() == kMaxInfoValues) state.info.erase(state.info.begin());
            state.info.push_back(value);
            break;
        case Gk_ProgressStep::Over:
            compose(label, state);
            m_states.erase(label);
            draw();
            endLine();
            return;
        case Gk_ProgressStep::Entity:
            return;
    }
    compose(label, state);
    if (!m_lineOpen || m_clock() - m_lastDraw >= kRedrawIntervalMs) draw();
}

void KIVOProgressDisplay::compose(const std::string& label, const State& state) {
    m_text.clear();
    if (!m_stage.empty()) m_text = m_stage + " ";
    m_text += label.empty() ? std::string("progress") : label;
    m_text += " " + std::to_string(state.done);
    if (state.max >= 0) m_text += "/" + std::to_string(state.max);
    for (long v : state.info) m_text += " " + std::to_string(v);
}

void KIVOProgressDisplay::draw() {
    if (!m_active || !m_stream) return;
    // Carriage return and blanks over what a longer line left.
    std::string out = "\r" + m_text;
    if (m_drawnWidth > m_text.size()) out.append(m_drawnWidth - m_text.size(), ' ');
    std::fwrite(out.data(), 1, out.size(), m_stream);
    std::fflush(m_stream);
    m_drawnWidth = m_text.size();
    m_lineOpen = true;
    m_lastDraw = m_clock();
}

void KIVOProgressDisplay::endLine() {
    if (m_lineOpen && m_stream) {
        std::fputc('\n', m_stream);
        std::fflush(m_stream);
    }
    m_lineOpen = false;
    m_drawnWidth = 0;
    m_text.clear();
}
