#include "kivo/base/kivo_progress.h"

#include <algorithm>
#include <map>

#include "kivo/base/kivo_options.h"

namespace {

using Registry = std::map<std::string, std::shared_ptr<Gk_Observable>>;

Registry& observables() {
    static Registry registry;
    return registry;
}

struct EntityCallback {
    std::string kind, fromType, toType;
    std::shared_ptr<Gk_Observable> observable;
};

std::map<std::string, EntityCallback>& entityCallbacks() {
    static std::map<std::string, EntityCallback> registry;
    return registry;
}

std::vector<Gk_ObservableListener*>& listeners() {
    static std::vector<Gk_ObservableListener*> list;
    return list;
}

}  // namespace

Gk_ObservableListener::~Gk_ObservableListener() = default;

void Gk_Observable::tell(Gk_ProgressStep::Kind kind, long value) const {
    if (m_inDocument) Gk_ObservableDoc::tell(m_name, kind, value);
}

void Gk_Observable::record(const Gk_ProgressStep& step) {
    ++m_stepCount;
    if (m_steps.size() < kMaxKeptSteps) m_steps.push_back(step);
}

std::vector<long> Gk_Observable::valuesOf(Gk_ProgressStep::Kind kind) const {
    std::vector<long> out;
    for (const Gk_ProgressStep& s : m_steps)
        if (s.kind == kind) out.push_back(s.value);
    return out;
}

const void* Gk_Observable::targetOf(const void* source) const {
    const std::vector<const void*>& targets = targetsOf(source);
    return targets.empty() ? nullptr : targets.back();
}

const std::vector<const void*>& Gk_Observable::targetsOf(const void* source) const {
    static const std::vector<const void*> none;
    auto it = m_links.find(source);
    return it == m_links.end() ? none : it->second;
}

void Gk_Observable::reset() {
    m_max = -1;
    m_done = -1;
    m_over = false;
    m_intInfo.clear();
    m_steps.clear();
    m_stepCount = 0;
    m_links.clear();
}

void Gk_ObsWraper::setMax(long n) {
    if (!m_observable) return;
    m_observable->m_max = n;
    m_observable->m_over = false;
    m_observable->record({Gk_ProgressStep::Max, n, nullptr, nullptr});
    m_observable->tell(Gk_ProgressStep::Max, n);
}

void Gk_ObsWraper::setDone(long n) {
    if (!m_observable) return;
    m_observable->m_done = n;
    m_observable->record({Gk_ProgressStep::Done, n, nullptr, nullptr});
    m_observable->tell(Gk_ProgressStep::Done, n);
}

void Gk_ObsWraper::setOver() {
    if (!m_observable) return;
    m_observable->m_over = true;
    m_observable->record({Gk_ProgressStep::Over, 0, nullptr, nullptr});
    m_observable->tell(Gk_ProgressStep::Over, 0);
}

void Gk_ObsWraper::setIntInfo(long value) {
    if (!m_observable) return;
    if (m_observable->m_intInfo.size() < Gk_Observable::kMaxKeptSteps) m_observable->m_intInfo.push_back(value);
    m_observable->record({Gk_ProgressStep::IntInfo, value, nullptr, nullptr});
    m_observable->tell(Gk_ProgressStep::IntInfo, value);
}

void Gk_ObsWraper::setEntityCallback(const void* source, const void* target) {
    if (!m_observable) return;
    m_observable->record({Gk_ProgressStep::Entity, 0, source, target});
    m_observable->m_links[source].push_back(target);
}

Gk_ObsWraper Gk_ObservableDoc::addObservable(const Gk_ROString& name, int type) {
    std::string key = Gk_OptionDoc::normalise(name.c_str());
    if (key.empty()) return Gk_ObsWraper();
    std::shared_ptr<Gk_Observable>& slot = observables()[key];
    if (slot) slot->m_type = type;
    else slot = std::make_shared<Gk_Observable>(key, type);
    slot->m_inDocument = true;
    return Gk_ObsWraper(slot);
}

Gk_ObsWraper Gk_ObservableDoc::fetchObservable(const Gk_ROString& name) {
    auto it = observables().find(Gk_OptionDoc::normalise(name.c_str()));
    return it == observables().end() ? Gk_ObsWraper() : Gk_ObsWraper(it->second);
}

Gk_ObsWraper Gk_ObservableDoc::fetchObservable(const Gk_ROString& component, const Gk_ROString& name) {
    return fetchObservable(Gk_ROString("/" + component.str() + "/" + name.str()));
}

int Gk_ObservableDoc::observableCount() { return static_cast<int>(observables().size()); }

void Gk_ObservableDoc::clear() {
    for (auto& entry : observables()) entry.second->m_inDocument = false;
    observables().clear();
}

void Gk_ObservableDoc::addListener(Gk_ObservableListener* listener) {
    std::vector<Gk_ObservableListener*>& list = listeners();
    if (listener && std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void Gk_ObservableDoc::removeListener(Gk_ObservableListener* listener) {
    std::vector<Gk_ObservableListener*>& list = listeners();
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void Gk_ObservableDoc::tell(const std::string& name, Gk_ProgressStep::Kind kind, long value) {
    // A copy, so a listener may remove itself while it is told.
    std::vector<Gk_ObservableListener*> list = listeners();
    for (Gk_ObservableListener* listener : list) listener->observed(name.c_str(), kind, value);
}

Gk_ObsWraper Gk_ImportMachine::fetchCallbackForEntity(const char* entityKind, const char* fromType,
                                                      const char* toType, bool flag) {
    std::string key = std::string(entityKind ? entityKind : "") + "|" + (fromType ? fromType : "") + "|" +
                      (toType ? toType : "");
    EntityCallback& slot = entityCallbacks()[key];
    if (!slot.observable) {
        slot.kind = entityKind ? entityKind : "";
        slot.fromType = fromType ? fromType : "";
        slot.toType = toType ? toType : "";
        slot.observable = std::make_shared<Gk_Observable>(key, flag ? 1 : 0);
    }
    return Gk_ObsWraper(slot.observable);
}

int Gk_ImportMachine::callbackCount() { return static_cast<int>(entityCallbacks().size()); }

void Gk_ImportMachine::clear() { entityCallbacks().clear(); }

void Gk_ImportMachine::forEachCallback(const CallbackVisitor& visit) {
    for (const auto& entry : entityCallbacks()) {
        const EntityCallback& c = entry.second;
        visit(c.kind.c_str(), c.fromType.c_str(), c.toType.c_str(), *c.observable);
    }
}
