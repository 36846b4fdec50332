#include "kivo/host/kivo_host_log.h"

#include <algorithm>
#include <functional>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_error.h"
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_stream.h"

KIVOHostLog::~KIVOHostLog() { detach(); }

void KIVOHostLog::attach() {
    if (m_attached) return;
    m_attached = true;
    m_errors = KIVOError::LineCount();
    m_asserts = Gk_ErrMgr::assertCount();
    m_subscription = KIVOEventBus::GetEventBus()->Subscribe("Event", [this](const KIVOEvent& event) {
        std::vector<std::string> kinds;
        event.AppendKinds(kinds);
        for (const std::string& kind : kinds) ++m_eventKinds[kind];
        add("event", event.GetKindName());
    });
    Gk_ObservableDoc::addListener(this);
    // Messages are taken as they come: the message log keeps only the
    // latest, and a long step would drop the first ones before a collect.
    m_messageListener = KIVOMessageLog::AddListener([this](const std::string& line) { add("message", line); });
}

void KIVOHostLog::detach() {
    if (!m_attached) return;
    collect();
    KIVOEventBus::GetEventBus()->Unsubscribe(m_subscription);
    KIVOMessageLog::RemoveListener(m_messageListener);
    Gk_ObservableDoc::removeListener(this);
    m_attached = false;
}

void KIVOHostLog::add(const char* kind, const std::string& text) {
    ++m_counts[kind];
    m_progressRunKept = false;
    if (m_lines.size() < kMaxKeptLines) m_lines.push_back(Line{kind, text});
    if (m_observer) m_observer(Line{kind, text});
}

long KIVOHostLog::count(const std::string& kind) const {
    auto found = m_counts.find(kind);
    return found == m_counts.end() ? 0 : found->second;
}

std::vector<std::string> KIVOHostLog::eventsSince(size_t line) const {
    std::vector<std::string> out;
    for (size_t i = line; i < m_lines.size(); ++i)
        if (m_lines[i].kind == "event") out.push_back(m_lines[i].text);
    return out;
}

void KIVOHostLog::observed(const char* name, Gk_ProgressStep::Kind kind, long value) {
    // In the order of Gk_ProgressStep::Kind.
    static const char* const names[] = {"Max", "Done", "Over", "IntInfo"};
    int k = static_cast<int>(kind);
    std::string run = std::string(name ? name : "") + " " + (k >= 0 && k < 4 ? names[k] : "?") + " ";
    std::string text = run + std::to_string(value);
    // A run of calls of one observable and kind (an item count ticking up)
    // keeps its latest line only: a long read would otherwise hold a line
    // per item. The count covers every call.
    if (m_progressRunKept && run == m_progressRun) {
        ++m_counts["progress"];
        m_lines.back().text = std::move(text);
        return;
    }
    const size_t kept = m_lines.size();
    add("progress", text);
    m_progressRun = std::move(run);
    m_progressRunKept = m_lines.size() > kept;
}

namespace {

// The lines a bounded record gained: `total` now against `seen` before,
// the latest of them as far as the record still keeps them.
template <class Lines>
void takeNew(const Lines& kept, long total, long& seen, const std::function<void(const std::string&)>& take) {
    long gained = total - seen;
    seen = total;
    if (gained <= 0) return;
    size_t n = std::min(static_cast<size_t>(gained), kept.size());
    for (size_t i = kept.size() - n; i < kept.size(); ++i) take(kept[i]);
}

}  // namespace

void KIVOHostLog::collect() {
    if (!m_attached) return;
    takeNew(KIVOError::Lines(), KIVOError::LineCount(), m_errors, [this](const std::string& l) { add("error", l); });

    long asserts = Gk_ErrMgr::assertCount();
    if (asserts > m_asserts) {
        // The assertion record keeps the first ones only.
        std::vector<Gk_AssertRecord> kept = Gk_ErrMgr::asserts();
        for (long i = m_asserts; i < asserts && i < static_cast<long>(kept.size()); ++i) {
            const Gk_AssertRecord& a = kept[static_cast<size_t>(i)];
            add("assert", a.file + ":" + std::to_string(a.line) + (a.text.empty() ? "" : " " + a.text));
        }
        for (long i = std::max(m_asserts, static_cast<long>(kept.size())); i < asserts; ++i) add("assert", "(not kept)");
        m_asserts = asserts;
    }

    size_t links = 0;
    Gk_ImportMachine::forEachCallback([&links](const char*, const char*, const char*, const Gk_Observable& callback) {
        links += callback.linkedSourceCount();
    });
    if (links != m_links) {
        m_links = links;
        add("links", std::to_string(links) + " linked sources");
    }
}
