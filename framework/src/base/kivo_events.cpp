#include "kivo/base/kivo_events.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "base/detail/vformat.h"

namespace {

std::string number(long long v) { return std::to_string(v); }

std::string number(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    return buffer;
}

std::string demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

bool kivoEventKindIs(const char* kind, const char* name) noexcept {
    return kind && name && std::strcmp(kind, name) == 0;
}

// ---- records

std::string KIVOEventRecord::field(const std::string& name) const {
    for (const auto& f : fields)
        if (f.first == name) return f.second;
    return std::string();
}

bool KIVOEventRecord::hasField(const std::string& name) const {
    for (const auto& f : fields)
        if (f.first == name) return true;
    return false;
}

long KIVOEventRecord::intField(const std::string& name) const { return std::strtol(field(name).c_str(), nullptr, 0); }

double KIVOEventRecord::doubleField(const std::string& name) const {
    return std::strtod(field(name).c_str(), nullptr);
}

bool KIVOEventRecord::isKindOf(const std::string& name) const {
    for (const std::string& k : kinds)
        if (k == name) return true;
    return false;
}

// ---- events

bool KIVOEvent::IsKindOf(const char* kind) const { return kivoEventKindIs(kind, KindName); }

KIVOEvent::~KIVOEvent() = default;

void KIVOEvent::GetFormattedDescription(KIVOOutputStream*) const {}

void KIVOEvent::Describe(KIVOEventRecord&) const {}

void KIVOWarningEvent::Fire(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = kivo_detail::vformat(format, args);
    va_end(args);
    KIVOEventBus::Fire(KIVOWarningEvent(text.c_str()));
}

void KIVOWarningEvent::GetFormattedDescription(KIVOOutputStream* stream) const {
    if (stream) stream->write(m_message.data(), m_message.size());
}

void KIVOWarningEvent::Describe(KIVOEventRecord& record) const { record.fields.emplace_back("message", m_message); }

void KIVOTaskEvent::Describe(KIVOEventRecord& record) const {
    KIVOString task;
    GetTaskIdentifier(task);
    record.fields.emplace_back("task", task.toUtf8());
    record.fields.emplace_back("taskKind", GetKind() == StartTask ? "start" : "end");
}

void KIVOEndTaskEvent::Describe(KIVOEventRecord& record) const {
    KIVOTaskEvent::Describe(record);
    record.fields.emplace_back("result", number(static_cast<long long>(static_cast<int>(m_result))));
}

void KIVOEndConversionTaskEvent::GetFormattedDescription(KIVOOutputStream* stream) const {
    KIVOStreamFormatter out(stream);
    out << "Assemblies: " << m_info.nAssemblies << out.endl;
    out << "Solids: " << m_info.nSolids << out.endl;
    out << "Faces: " << m_info.nFaces << out.endl;
    out << "Curves: " << m_info.nCurves << out.endl;
    out << "Points: " << m_info.nPoints << out.endl;
}

void KIVOEndConversionTaskEvent::Describe(KIVOEventRecord& record) const {
    KIVOEndTaskEvent::Describe(record);
    record.fields.emplace_back("assemblies", number(static_cast<long long>(m_info.nAssemblies)));
    record.fields.emplace_back("solids", number(static_cast<long long>(m_info.nSolids)));
    record.fields.emplace_back("faces", number(static_cast<long long>(m_info.nFaces)));
    record.fields.emplace_back("curves", number(static_cast<long long>(m_info.nCurves)));
    record.fields.emplace_back("points", number(static_cast<long long>(m_info.nPoints)));
}

void KIVOStartConversionStageEvent::Describe(KIVOEventRecord& record) const {
    record.fields.emplace_back("stage", m_stage);
    record.fields.emplace_back("count", number(static_cast<long long>(m_count)));
    record.fields.emplace_back("weight", number(m_weight));
    record.fields.emplace_back("flag", m_flag ? "1" : "0");
    record.fields.emplace_back("finished", m_finished ? "1" : "0");
}

void KIVOStartTranslateEntityEvent::Fire(const char* entityKind, const char* representation, int number) {
    KIVOEventBus::Fire(KIVOStartTranslateEntityEvent(entityKind, representation, number));
}

void KIVOStartTranslateEntityEvent::Describe(KIVOEventRecord& record) const {
    record.fields.emplace_back("entityKind", m_entityKind);
    record.fields.emplace_back("representation", m_representation);
    record.fields.emplace_back("number", number(static_cast<long long>(m_number)));
}

// ---- the bus

KIVOEventBus* KIVOEventBus::GetEventBus() {
    static KIVOEventBus bus;
    return &bus;
}

void KIVOEventBus::Fire(const KIVOEvent& event) { GetEventBus()->Send(event); }

void KIVOEventBus::Send(const KIVOEvent* event) {
    if (event) Send(*event);
}

void KIVOEventBus::Send(const KIVOEvent& event) {
    ++m_sent;
    if (m_records.size() < kMaxKeptEvents) {
        KIVOEventRecord record;
        event.AppendKinds(record.kinds);
        record.kind = event.GetKindName();
        record.className = demangled(typeid(event));
        KIVOStringOutputStream text;
        event.GetFormattedDescription(&text);
        record.description = text.text();
        event.Describe(record);
        m_records.push_back(std::move(record));
    }
    // A listener may subscribe or unsubscribe while it is called: walk a copy.
    std::vector<Subscription> listeners = m_listeners;
    for (const Subscription& s : listeners)
        if (event.IsKindOf(s.kind.c_str())) s.listener(event);
}

int KIVOEventBus::Subscribe(const char* kind, Listener listener) {
    int id = m_nextId++;
    m_listeners.push_back(Subscription{id, kind ? kind : KIVOEvent::KindName, std::move(listener)});
    return id;
}

void KIVOEventBus::Unsubscribe(int id) {
    for (size_t i = 0; i < m_listeners.size(); ++i)
        if (m_listeners[i].id == id) {
            m_listeners.erase(m_listeners.begin() + static_cast<long>(i));
            return;
        }
}

std::vector<KIVOEventRecord> KIVOEventBus::EventsOfKind(const char* kind) const {
    std::vector<KIVOEventRecord> out;
    if (!kind) return out;
    for (const KIVOEventRecord& r : m_records)
        if (r.isKindOf(kind)) out.push_back(r);
    return out;
}

int KIVOEventBus::CountOfKind(const char* kind) const {
    int n = 0;
    if (!kind) return 0;
    for (const KIVOEventRecord& r : m_records)
        if (r.isKindOf(kind)) ++n;
    return n;
}

void KIVOEventBus::ClearEvents() {
    m_records.clear();
    m_sent = 0;
}
