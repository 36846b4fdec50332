// The host's log of one session: every event on the bus (its kind only:
// formatting a description may have side effects in the plug-in), the
// progress calls of the observables (a run of calls of one observable and
// kind as one line, its latest), every message-log line as it arrives,
// and, at each collect(), the error reports and assertions that arrived
// since, and the number of import links. An observer sees every line, also
// those past the kept ones. Lines keep their order; counts per kind cover
// every line, also past the kept ones.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kivo/base/kivo_progress.h"

class KIVOHostLog : public Gk_ObservableListener {
public:
    struct Line {
        std::string kind;  // "event", "progress", "error", "assert", "message", "links", "host"
        std::string text;
    };
    static constexpr size_t kMaxKeptLines = 100000;

    KIVOHostLog() = default;
    ~KIVOHostLog() override;
    KIVOHostLog(const KIVOHostLog&) = delete;
    KIVOHostLog& operator=(const KIVOHostLog&) = delete;

    // Subscribes to the bus and the observables; what the error, assertion
    // and message records already hold is not taken.
    void attach();
    void detach();
    bool isAttached() const noexcept { return m_attached; }
    // Takes what the polled records gained since the last collect.
    void collect();
    // Told each line as it is added, kept or not; none by default.
    using Observer = std::function<void(const Line& line)>;
    void setObserver(Observer observer) { m_observer = std::move(observer); }
    // A line of the host's own.
    void note(const std::string& text) { add("host", text); }

    const std::vector<Line>& lines() const noexcept { return m_lines; }
    long count(const std::string& kind) const;
    // Events of this kind (or of a kind derived from it) seen so far.
    long eventCount(const std::string& kind) const {
        auto found = m_eventKinds.find(kind);
        return found == m_eventKinds.end() ? 0 : found->second;
    }
    // The kind names of the events seen, in order (bounded like the lines).
    std::vector<std::string> eventsSince(size_t line) const;

    void observed(const char* name, Gk_ProgressStep::Kind kind, long value) override;

private:
    void add(const char* kind, const std::string& text);

    bool m_attached = false;
    int m_subscription = -1;
    int m_messageListener = -1;
    Observer m_observer;
    long m_errors = 0, m_asserts = 0;
    size_t m_links = 0;
    std::vector<Line> m_lines;
    // The observable and kind of the last line when it is a kept progress
    // line ("name Kind "), so the next call of the run replaces it.
    std::string m_progressRun;
    bool m_progressRunKept = false;
    std::map<std::string, long> m_counts;
    std::map<std::string, long> m_eventKinds;
};
