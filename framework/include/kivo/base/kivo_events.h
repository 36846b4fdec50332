// Events and the event bus of the base library. Components build an event,
// send it on the process-wide bus and destroy it. The bus hands each event
// to the listeners registered for its kind and keeps a record of it (kind,
// class, fields and formatted description), so what was reported can be
// read back after the event itself is gone.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_result.h"
#include "kivo/base/kivo_stream.h"

// What the bus keeps of one sent event.
struct KIVOEventRecord {
    std::string kind;         // kind name of the most derived framework event class
    std::vector<std::string> kinds;  // that kind and the kinds of its bases, down to "Event"
    std::string className;    // C++ class of the event (a derived translator class too)
    std::string description;  // what GetFormattedDescription wrote
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<const void*> pointers;  // objects an event lists by address

    // Value of a field as text ("" when absent), as an int, as a double.
    std::string field(const std::string& name) const;
    bool hasField(const std::string& name) const;
    long intField(const std::string& name) const;
    double doubleField(const std::string& name) const;
    bool isKindOf(const std::string& name) const;
};

class KIVOEvent {
public:
    static constexpr const char* KindName = "Event";

    // Whether the event is of the kind named, or derives from it.
    virtual bool IsKindOf(const char* kind) const;
    virtual ~KIVOEvent();
    // The event's text for a log; nothing by default.
    virtual void GetFormattedDescription(KIVOOutputStream* stream) const;
    // Kind name of the most derived framework class.
    virtual const char* GetKindName() const { return KindName; }
    // Appends the kind names of the event, most derived first.
    virtual void AppendKinds(std::vector<std::string>& kinds) const { kinds.push_back(KindName); }
    // Adds the event's values to its record.
    virtual void Describe(KIVOEventRecord& record) const;
};

// Declares the kind name of an event class and its IsKindOf/GetKindName.
#define KIVO_EVENT_KIND(CLASS, BASE, NAME)                                         \
public:                                                                            \
    static constexpr const char* KindName = NAME;                                  \
    bool IsKindOf(const char* kind) const override {                               \
        return kivoEventKindIs(kind, KindName) || BASE::IsKindOf(kind);            \
    }                                                                              \
    const char* GetKindName() const override { return KindName; }              \
    void AppendKinds(std::vector<std::string>& kinds) const override {             \
        kinds.push_back(KindName);                                                 \
        BASE::AppendKinds(kinds);                                                  \
    }

bool kivoEventKindIs(const char* kind, const char* name) noexcept;

class KIVOEventBus {
public:
    using Listener = std::function<void(const KIVOEvent&)>;

    // The process-wide bus; never null.
    static KIVOEventBus* GetEventBus();
    // Sends an event on the process-wide bus.
    static void Fire(const KIVOEvent& event);

    // Hands the event to the listeners of its kinds (in the order they were
    // registered) and records it. A null event is ignored.
    void Send(const KIVOEvent& event);
    void Send(const KIVOEvent* event);

    // Registers a listener for events of a kind ("Event" for all); answers
    // an id for Unsubscribe.
    int Subscribe(const char* kind, Listener listener);
    void Unsubscribe(int id);

    // Records of the events sent, oldest first: at most kMaxKeptEvents
    // (the first ones); SentCount counts them all.
    static constexpr size_t kMaxKeptEvents = 100000;
    const std::vector<KIVOEventRecord>& Events() const noexcept { return m_records; }
    long SentCount() const noexcept { return m_sent; }
    // Records of one kind (an event counts for its base kinds too).
    std::vector<KIVOEventRecord> EventsOfKind(const char* kind) const;
    int CountOfKind(const char* kind) const;
    // Forgets the records (listeners stay).
    void ClearEvents();

private:
    struct Subscription {
        int id;
        std::string kind;
        Listener listener;
    };
    std::vector<Subscription> m_listeners;
    std::vector<KIVOEventRecord> m_records;
    long m_sent = 0;
    int m_nextId = 1;
};

// A warning for the user: a printf-style text.
class KIVOWarningEvent : public KIVOEvent {
    KIVO_EVENT_KIND(KIVOWarningEvent, KIVOEvent, "WarningEvent")

public:
    explicit KIVOWarningEvent(const char* message) : m_message(message ? message : "") {}
    // Formats the text and sends the warning on the bus.
    static void Fire(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const std::string& GetMessage() const noexcept { return m_message; }
    void GetFormattedDescription(KIVOOutputStream* stream) const override;
    void Describe(KIVOEventRecord& record) const override;

private:
    std::string m_message;
};

// A task (a file scan, a conversion) that starts or ends.
class KIVOTaskEvent : public KIVOEvent {
    KIVO_EVENT_KIND(KIVOTaskEvent, KIVOEvent, "TaskEvent")

public:
    enum Kind { StartTask = 0, EndTask = 1 };

    explicit KIVOTaskEvent(const char* task) : m_task(task ? task : "") {}
    virtual bool IsTimed() const { return false; }
    virtual void GetTaskIdentifier(KIVOString& task) const { task = KIVOString(m_task); }
    virtual Kind GetKind() const = 0;
    void Describe(KIVOEventRecord& record) const override;

private:
    std::string m_task;
};

class KIVOStartTaskEvent : public KIVOTaskEvent {
    KIVO_EVENT_KIND(KIVOStartTaskEvent, KIVOTaskEvent, "StartTaskEvent")

public:
    using KIVOTaskEvent::KIVOTaskEvent;
    Kind GetKind() const override { return StartTask; }
};

class KIVOEndTaskEvent : public KIVOTaskEvent {
    KIVO_EVENT_KIND(KIVOEndTaskEvent, KIVOTaskEvent, "EndTaskEvent")

public:
    KIVOEndTaskEvent(const char* task, KIVRResult result) : KIVOTaskEvent(task), m_result(result) {}
    Kind GetKind() const override { return EndTask; }
    KIVRResult GetResult() const noexcept { return m_result; }
    void Describe(KIVOEventRecord& record) const override;

private:
    KIVRResult m_result;
};

// The reading of a file's entities.
class KIVOStartReadEntitiesTaskEvent : public KIVOStartTaskEvent {
    KIVO_EVENT_KIND(KIVOStartReadEntitiesTaskEvent, KIVOStartTaskEvent, "StartReadEntitiesTaskEvent")

public:
    KIVOStartReadEntitiesTaskEvent() : KIVOStartTaskEvent("ReadEntities") {}
};

class KIVOEndReadEntitiesTaskEvent : public KIVOEndTaskEvent {
    KIVO_EVENT_KIND(KIVOEndReadEntitiesTaskEvent, KIVOEndTaskEvent, "EndReadEntitiesTaskEvent")

public:
    explicit KIVOEndReadEntitiesTaskEvent(KIVRResult result) : KIVOEndTaskEvent("ReadEntities", result) {}
};

// Counts of what a conversion made.
struct KIVOConvertedEntitiesInfo {
    int nAssemblies = 0;
    int nSolids = 0;
    int nFaces = 0;
    int nCurves = 0;
    int nPoints = 0;
};

class KIVOStartConversionTaskEvent : public KIVOStartTaskEvent {
    KIVO_EVENT_KIND(KIVOStartConversionTaskEvent, KIVOStartTaskEvent, "StartConversionTaskEvent")

public:
    KIVOStartConversionTaskEvent() : KIVOStartTaskEvent("Conversion") {}
};

class KIVOEndConversionTaskEvent : public KIVOEndTaskEvent {
    KIVO_EVENT_KIND(KIVOEndConversionTaskEvent, KIVOEndTaskEvent, "EndConversionTaskEvent")

public:
    KIVOEndConversionTaskEvent(const KIVOConvertedEntitiesInfo& info, KIVRResult result)
        : KIVOEndTaskEvent("Conversion", result), m_info(info) {}
    const KIVOConvertedEntitiesInfo& GetInfo() const noexcept { return m_info; }
    // One line per count.
    void GetFormattedDescription(KIVOOutputStream* stream) const override;
    void Describe(KIVOEventRecord& record) const override;

private:
    KIVOConvertedEntitiesInfo m_info;
};

// A weighted stage of a conversion (the faces of a body, its edges), sent at
// its start and, marked finished, again at its end.
class KIVOStartConversionStageEvent : public KIVOEvent {
    KIVO_EVENT_KIND(KIVOStartConversionStageEvent, KIVOEvent, "StartConversionStageEvent")

public:
    KIVOStartConversionStageEvent(const char* stage, int count, double weight, bool flag)
        : m_stage(stage ? stage : ""), m_count(count), m_weight(weight), m_flag(flag) {}
    void SetFinished() noexcept { m_finished = true; }
    bool IsFinished() const noexcept { return m_finished; }
    const std::string& GetStage() const noexcept { return m_stage; }
    int GetCount() const noexcept { return m_count; }
    double GetWeight() const noexcept { return m_weight; }
    bool GetFlag() const noexcept { return m_flag; }
    void Describe(KIVOEventRecord& record) const override;

private:
    std::string m_stage;
    int m_count;
    double m_weight;
    bool m_flag;
    bool m_finished = false;
};

// Item `number` (1-based) of a stage is being translated.
class KIVOStartTranslateEntityEvent : public KIVOEvent {
    KIVO_EVENT_KIND(KIVOStartTranslateEntityEvent, KIVOEvent, "StartTranslateEntityEvent")

public:
    KIVOStartTranslateEntityEvent(const char* entityKind, const char* representation, int number)
        : m_entityKind(entityKind ? entityKind : ""),
          m_representation(representation ? representation : ""),
          m_number(number) {}
    static void Fire(const char* entityKind, const char* representation, int number);

    const std::string& GetEntityKind() const noexcept { return m_entityKind; }
    const std::string& GetRepresentation() const noexcept { return m_representation; }
    int GetNumber() const noexcept { return m_number; }
    void Describe(KIVOEventRecord& record) const override;

private:
    std::string m_entityKind;
    std::string m_representation;
    int m_number;
};
