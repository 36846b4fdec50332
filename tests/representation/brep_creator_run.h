// What the tests of the solid body creator share: a fake source body behind
// the framework tests' exporter, with an attribute exporter of its own, the
// documents of an import context, and the creator run over them with the
// engine started (phases and options registered) and the records of events,
// callbacks and assertions cleared.
#pragma once

#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_progress.h"
#include "kivo/document/kivo_document.h"
#include "kivo/document/kivo_import_context.h"
#include "representation/attribute_source.h"
#include "support/brep_fakes.h"
#include "vandu_representation/iges_brep_creator.h"
#include "vandu_representation/iges_system.h"
#include "vandu_tplgy/iges_bodytag.h"

namespace vandu_test {

using brep_fakes::TypedDocument;

// The fake exporter with the attribute exporter of the source document.
class SourceExporter : public brep_fakes::Exporter {
public:
    using brep_fakes::Exporter::Exporter;
    AttributeSource own;
    AttributeSource* attributes = &own;
    KIVRResult GetAttributeExporter(KIVOAttributeExporter*& exporter) override {
        exporter = attributes;
        return KIVR_SUCCESS;
    }
};

// Starts the engine once per test process and clears the records.
inline void startCreatorTest() {
    IGES_System::Instance.startEngine();
    KIVOEventBus::GetEventBus()->ClearEvents();
    Gk_ImportMachine::clear();
    Gk_ErrMgr::clearAsserts();
}

// The records of the events of one kind's stage: (count, weight, flag,
// finished) per firing, and the per-item numbers.
struct StageLog {
    struct Firing {
        long count;
        double weight;
        bool flag;
        bool finished;
    };
    std::vector<Firing> firings;
    std::vector<long> numbers;
};

inline StageLog stageLog(const char* kind) {
    StageLog log;
    const KIVOEventBus& bus = *KIVOEventBus::GetEventBus();
    for (const KIVOEventRecord& r : bus.EventsOfKind("StartConversionStageEvent"))
        if (r.field("stage") == kind)
            log.firings.push_back({r.intField("count"), r.doubleField("weight"), r.intField("flag") != 0,
                                   r.intField("finished") != 0});
    for (const KIVOEventRecord& r : bus.EventsOfKind("StartTranslateEntityEvent"))
        if (r.field("entityKind") == kind) log.numbers.push_back(r.intField("number"));
    return log;
}

}  // namespace vandu_test
