// Progress observables. A component registers an observable by name in the
// process-wide observable document and keeps the wrapper it gets back; the
// code that does the work sets the number of items, marks items done and
// declares the observable over. Every call is recorded on the observable so
// that the progress reported can be read back.
//
// The import machine hands out entity callbacks (observables of their own)
// that record which source element became which new element.
#pragma once

#include <memory>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kivo/base/gk_string.h"

// One call made on an observable.
struct Gk_ProgressStep {
    enum Kind { Max, Done, Over, IntInfo, Entity };
    Kind kind;
    long value;          // Max, Done, IntInfo
    const void* source;  // Entity: the source element
    const void* target;  // Entity: what it became
};

// Told of every progress call made on an observable of the observable
// document, as the call happens (a host's progress display).
class Gk_ObservableListener {
public:
    virtual ~Gk_ObservableListener();
    // `kind` is Max, Done, IntInfo or Over; `value` is 0 for Over.
    virtual void observed(const char* name, Gk_ProgressStep::Kind kind, long value) = 0;
};

class Gk_Observable {
public:
    Gk_Observable(const std::string& name, int type) : m_name(name), m_type(type) {}

    const std::string& name() const noexcept { return m_name; }
    int type() const noexcept { return m_type; }
    // The state the calls left: the last maximum and count done (-1 before
    // any), whether it is over, the values passed as information.
    long max() const noexcept { return m_max; }
    long done() const noexcept { return m_done; }
    bool isOver() const noexcept { return m_over; }
    const std::vector<long>& intInfo() const noexcept { return m_intInfo; }

    // The calls, in order: the first kMaxKeptSteps of them; stepCount
    // counts them all. Enough to read back what a short run reported; a
    // long read ticks once per item and would hold 32 bytes for each.
    static constexpr size_t kMaxKeptSteps = 4096;
    const std::vector<Gk_ProgressStep>& steps() const noexcept { return m_steps; }
    long stepCount() const noexcept { return m_stepCount; }
    // The values of the steps of one kind, in order.
    std::vector<long> valuesOf(Gk_ProgressStep::Kind kind) const;
    // The target recorded for a source element (the last one), or null.
    const void* targetOf(const void* source) const;
    // Every target recorded for a source element, in the order recorded,
    // from an index of all links (not bounded like the steps): O(1) per source.
    const std::vector<const void*>& targetsOf(const void* source) const;
    // The number of sources that have links.
    size_t linkedSourceCount() const noexcept { return m_links.size(); }

    // Forgets the calls and the state.
    void reset();

private:
    friend class Gk_ObsWraper;
    friend class Gk_ObservableDoc;
    void record(const Gk_ProgressStep& step);

    // Hands a progress call to the document's listeners while this
    // observable is registered there.
    void tell(Gk_ProgressStep::Kind kind, long value) const;

    std::string m_name;
    int m_type;
    bool m_inDocument = false;
    long m_max = -1;
    long m_done = -1;
    bool m_over = false;
    std::vector<long> m_intInfo;
    std::vector<Gk_ProgressStep> m_steps;
    long m_stepCount = 0;
    std::unordered_map<const void*, std::vector<const void*>> m_links;
};

// What a component holds of an observable. An empty wrapper (as made by
// default, or fetched under a name nobody registered) takes every call and
// does nothing.
class Gk_ObsWraper {
public:
    Gk_ObsWraper() = default;
    explicit Gk_ObsWraper(std::shared_ptr<Gk_Observable> observable) : m_observable(std::move(observable)) {}

    bool isEmpty() const noexcept { return !m_observable; }
    // The observable's name, "" when empty.
    const char* name() const noexcept { return m_observable ? m_observable->name().c_str() : ""; }
    Gk_Observable* observable() const noexcept { return m_observable.get(); }

    // Number of items; -1 when the number is open.
    void setMax(long n);
    // Number of items done so far.
    void setDone(long n);
    // The work is over.
    void setOver();
    // A value passed on for information.
    void setIntInfo(long value);
    // `source` became `target`.
    void setEntityCallback(const void* source, const void* target);

private:
    std::shared_ptr<Gk_Observable> m_observable;
};

// The process-wide observable document, by name. Names are paths, written
// as the options' names are ("/Vandu/ReadPhase").
class Gk_ObservableDoc {
public:
    // Registers an observable and answers its wrapper. A name registered
    // already keeps its observable (wrappers handed out before stay
    // connected) and takes the new type.
    static Gk_ObsWraper addObservable(const Gk_ROString& name, int type);
    // The observable registered under the name, or an empty wrapper.
    static Gk_ObsWraper fetchObservable(const Gk_ROString& name);
    // The observable `name` of a component: "/component/name".
    static Gk_ObsWraper fetchObservable(const Gk_ROString& component, const Gk_ROString& name);

    static int observableCount();
    // Forgets every observable (wrappers keep theirs, detached: their calls
    // reach no listener). Listeners stay.
    static void clear();

    // Listeners of every observable of the document, old and new alike, so
    // an observable registered again keeps its listeners. Not owned: a
    // listener is removed before it dies. Adding one twice adds it once.
    static void addListener(Gk_ObservableListener* listener);
    static void removeListener(Gk_ObservableListener* listener);

private:
    friend class Gk_Observable;
    static void tell(const std::string& name, Gk_ProgressStep::Kind kind, long value);
};

// Entity callbacks of imports: one per entity kind and pair of document types.
class Gk_ImportMachine {
public:
    // The callback for elements of `entityKind` going from documents of type
    // `fromType` to `toType` (null types count as ""); made on first use.
    // The flag is kept as the observable's type (1 or 0).
    static Gk_ObsWraper fetchCallbackForEntity(const char* entityKind, const char* fromType, const char* toType,
                                               bool flag);
    static int callbackCount();
    static void clear();

    // Every callback made so far, in order of its kind and types, with the
    // names it was fetched under (the host counts the links through it).
    using CallbackVisitor = std::function<void(const char* entityKind, const char* fromType, const char* toType,
                                               const Gk_Observable& callback)>;
    static void forEachCallback(const CallbackVisitor& visit);
};
