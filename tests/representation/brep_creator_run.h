// What the tests of the solid body creator share: a fake source body behind
// the framework tests' exporter, with an attribute exporter of its own, an
// import context from a source document into an IGES document, and the
// creator run over them with the engine started (phases and options
// registered) and the records of events, callbacks and assertions cleared.
#pragma once

#include <memory>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_progress.h"
#include "kivo/document/kivo_document.h"
#include "kivo/document/kivo_import_context.h"
#include "representation/attribute_source.h"
#include "support/brep_fakes.h"
#include "vandu_representation/iges_brep_creator.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"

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

// The creator over one source body, with an import context from a source
// document into a target document.
struct CreatorRun {
    // Into `targetDocument` (a writer IGES document when null).
    explicit CreatorRun(KIVODocument* targetDocument = nullptr)
        : target(targetDocument ? targetDocument : new IGES_DocumentTag(false, true)),
          source(new TypedDocument("FakeSource")),
          context(target.get(), source.get()) {
        startCreatorTest();
    }
    bool seed(brep_fakes::Body* b) {
        exporter = makeExporter(b);
        exporter->attributes = &attributes;
        creator.reset(new KIVOIgesBRepCreator(exporter.get(), &context));
        result = creator->seed(b);
        body = creator->getBody();
        return result;
    }
    virtual std::unique_ptr<SourceExporter> makeExporter(brep_fakes::Body* b) {
        return std::unique_ptr<SourceExporter>(new SourceExporter({b}, source.get()));
    }
    virtual ~CreatorRun() = default;

    Gk_ObsWraper callback(const char* kind) {
        return Gk_ImportMachine::fetchCallbackForEntity(kind, target->GetDocumentType(), "FakeSource", false);
    }
    iges_msbo_186Handle solid(int i) const { return kivoHandleCast<iges_msbo_186>(body->getEnt()[i]); }
    iges_face_510Handle face(int solidIndex, int i) const { return solid(solidIndex)->shell->faces[i]->face; }
    iges_edgelist_504Handle edgeList() const { return face(0, 0)->loops[0]->get_entry(0)->edge_list; }
    iges_vertlist_502Handle vertexList() const { return edgeList()->get_edge(1)->start_list; }

    brep_fakes::Model model;
    AttributeSource attributes;
    KIVODocumentRef target, source;
    Gk_ImportContext context;
    std::unique_ptr<SourceExporter> exporter;
    std::unique_ptr<KIVOIgesBRepCreator> creator;
    IGES_BodyTagHandle body;
    bool result = false;
};

}  // namespace vandu_test
