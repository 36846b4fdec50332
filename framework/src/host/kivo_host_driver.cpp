#include "kivo/host/kivo_host_driver.h"

#include <csignal>

#include "kivo/assembly/kivo_assembly_exporter.h"
#include "kivo/assembly/kivo_old_assembly_exporter.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/document/kivo_architecture.h"
#include "kivo/document/kivo_brep_exporter.h"

const char* KIVOReadRoad::outcomeName(Outcome outcome) {
    switch (outcome) {
        case Done: return "done";
        case NothingToTranslate: return "nothing to translate";
        case Interrupted: return "interrupted";
        case Failed: return "failed";
        case Refused: return "refused";
    }
    return "failed";
}

KIVRResult KIVORoadSteps::stepResult(const std::string& name) const {
    for (const Step& s : steps)
        if (s.name == name) return s.result;
    return KIVR_MISSING;
}

bool KIVORoadSteps::ranBefore(const std::string& first, const std::string& second) const {
    bool firstSeen = false;
    for (const Step& s : steps) {
        if (s.name == second) return firstSeen;
        if (s.name == first) firstSeen = true;
    }
    return false;
}

namespace {

// The signals that end a run as an interrupt does: Ctrl-C, a request to
// terminate, a closed terminal.
const int kInterruptSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previousInterrupt[3];
bool g_interruptInstalled = false;
volatile sig_atomic_t g_interruptSignal = 0;

extern "C" void onInterrupt(int signal) {  // atomic stores only
    g_interruptSignal = signal;
    Gk_ErrMgr::requestAbort();
}

// The read-unit hook's calls during one road.
std::vector<int>* g_unitHookValues = nullptr;
KIVOUtlControlPanel::ReadUnitCallback g_previousUnitHook = nullptr;

void recordUnit(KIVOUnit unit) {
    if (g_unitHookValues) g_unitHookValues->push_back(static_cast<int>(unit));
    if (g_previousUnitHook) g_previousUnitHook(unit);
}

class UnitHookScope {
public:
    explicit UnitHookScope(std::vector<int>& values) {
        g_previousUnitHook = KIVOUtlControlPanel::readUnitCallback;
        g_unitHookValues = &values;
        KIVOUtlControlPanel::readUnitCallback = &recordUnit;
    }
    ~UnitHookScope() {
        KIVOUtlControlPanel::readUnitCallback = g_previousUnitHook;
        g_unitHookValues = nullptr;
        g_previousUnitHook = nullptr;
    }
};

// Ends the road early with an outcome.
struct RoadEnd {
    KIVOReadRoad::Outcome outcome;
    std::string why;
};

}  // namespace

void KIVOHostDriver::installInterruptHandler() {
    if (g_interruptInstalled) return;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(kInterruptSignals[i], &action, &g_previousInterrupt[i]);
    g_interruptInstalled = true;
}

void KIVOHostDriver::restoreInterruptHandler() {
    if (!g_interruptInstalled) return;
    for (int i = 0; i < 3; ++i) sigaction(kInterruptSignals[i], &g_previousInterrupt[i], nullptr);
    g_interruptInstalled = false;
}

int KIVOHostDriver::interruptSignal() { return g_interruptSignal; }

KIVOHostDriver::KIVOHostDriver() = default;

KIVOHostDriver::~KIVOHostDriver() {
    stop();
    restoreInterruptHandler();
}

bool KIVOHostDriver::start(const char* pluginPath, const char* prefix) {
    stop();  // a driver runs one plug-in at a time
    m_error.clear();
    if (!m_host.open(pluginPath, prefix) || !m_host.start()) {
        m_error = m_host.lastError();
        m_host.close();
        return false;
    }
    m_factory.Register(m_host.formatType().c_str(), m_host.readerEntry(), m_host.writerEntry());
    m_converter = std::make_unique<KIVOConverter>(&m_factory);
    m_log.attach();
    installInterruptHandler();
    return true;
}

void KIVOHostDriver::stop() {
    m_log.detach();
    if (m_converter) {
        m_converter->Clear();
        m_converter.reset();
    }
    if (m_host.isOpen()) {
        m_factory.Unregister(m_host.formatType().c_str());
        m_host.close();
    }
}

void KIVOHostDriver::release(KIVOReadRoad& road) {
    if (road.released) return;
    KIVOWriteRoad none;
    release(road, none);
}

void KIVOHostDriver::release(KIVOReadRoad& read, KIVOWriteRoad& write) {
    write.importers.clear();
    read.assembly.reset();
    read.brep.reset();
    if (m_converter) {
        m_converter->SetOutputDocument(nullptr);  // the target first, then the source
        m_converter->Clear();
    }
    write.document = KIVODocumentRef();
    read.document = KIVODocumentRef();
    read.released = write.released = true;
    m_log.collect();
}

KIVOReadRoad KIVOHostDriver::read(const KIVOReadRequest& request) {
    KIVOReadRoad road;
    if (!m_converter) {
        road.error = "no plug-in is started";
        road.released = true;
        return road;
    }
    size_t firstLine = m_log.lines().size();
    {
        UnitHookScope hook(road.unitHookValues);
        try {
            runRoad(request, road);
            road.outcome = KIVOReadRoad::Done;
        } catch (const RoadEnd& end) {
            road.outcome = end.outcome;
            road.error = end.why;
        } catch (const KIVOAbortException&) {
            road.outcome = KIVOReadRoad::Interrupted;
            road.error = "the read was interrupted";
        }
    }
    if (road.outcome != KIVOReadRoad::Done) release(road);
    m_log.collect();
    road.events = m_log.eventsSince(firstLine);
    return road;
}

void KIVOHostDriver::runRoad(const KIVOReadRequest& request, KIVOReadRoad& road) {
    auto step = [&](const char* name, KIVRResult result) {
        road.steps.push_back({name, result});
        m_log.collect();
        if (Gk_ErrMgr::isAbortRequested())
            throw RoadEnd{KIVOReadRoad::Interrupted, std::string("interrupted after ") + name};
    };
    auto failed = [&](const char* what, KIVRResult result) {
        throw RoadEnd{KIVOReadRoad::Failed, std::string(what) + " (code " + std::to_string(result) + ")"};
    };
    const long startEvents = m_log.eventCount("StartReadEntitiesTaskEvent");
    KIVOOptions readOptions = request.options.options(KIVOUserOptions::Read);
    m_converter->ReadUserOptions() = readOptions;
    m_converter->WriteUserOptions() = request.options.options(KIVOUserOptions::Write);

    // 1. The reader document.
    KIVODocument* created = nullptr;
    KIVRResult r = m_factory.CreateDocument(m_host.formatType().c_str(), KIVODocumentFactory::Reader, created);
    road.document = KIVODocumentRef(created);
    step("CreateDocument", r);
    if (r != KIVR_SUCCESS) failed("no reader document was made", r);
    m_converter->SetInputDocument(created);

    // 2. The file, by path only.
    r = created->DoLoad(KIVOFileHandle(request.path.c_str()), KIVODocument::FT_Native);
    road.header = created->GetFileHeader();
    step("DoLoad", r);
    if (KIVRResult::IsFailure(r)) failed("the file could not be loaded", r);

    // 3, 4. The B-rep representation and the read options, before
    // pre-processing: the load reads the flags.
    KIVOExportRepresentation* representation = nullptr;
    r = created->GetBrelvinExportRep("BRep", representation);
    road.brep.reset(representation);
    step("GetBrelvinExportRep BRep", r);
    if (r != KIVR_SUCCESS || !representation) failed("the document offers no B-rep representation", r);
    representation->SetUserOptions(readOptions);
    step("ProcessUserOptions", representation->ProcessUserOptions());

    // 5. Pre-processing reads the file.
    r = representation->DoPreProcess();
    step("DoPreProcess", r);
    if (r == KIVR_NOTHING) throw RoadEnd{KIVOReadRoad::NothingToTranslate, "nothing to translate"};
    if (KIVRResult::IsFailure(r)) {
        if (r == KIVR_FAILURE && Gk_ErrMgr::isAbortRequested())
            throw RoadEnd{KIVOReadRoad::Interrupted, "the read was interrupted"};
        if (r == KIVR_FAILURE && m_log.eventCount("StartReadEntitiesTaskEvent") == startEvents)
            throw RoadEnd{KIVOReadRoad::Refused, "the file was refused before its entities were read"};
        failed("the file could not be read", r);
    }

    // 6. What the writing road will need.
    step("GetRequiredOptions", representation->GetRequiredOptions(road.requiredOptions));

    // 7. The preferred types, known only now.
    step("GetPreferredExportRepTypes", created->GetPreferredExportRepTypes(road.preferredTypes));
    if (road.preferredTypes.Contains("Assembly")) {
        KIVOExportRepresentation* assembly = nullptr;
        r = created->GetBrelvinExportRep(request.assemblyType.c_str(), assembly);
        road.assembly.reset(assembly);
        step(("GetBrelvinExportRep " + request.assemblyType).c_str(), r);
        if (r == KIVR_SUCCESS && assembly) {
            assembly->SetUserOptions(readOptions);
            step("ProcessUserOptions assembly", assembly->ProcessUserOptions());
            step("DoPreProcess assembly", assembly->DoPreProcess());
            step("GetRequiredOptions assembly", assembly->GetRequiredOptions(road.assemblyRequiredOptions));
        }
    }

    // 8. Post-processing of the reader while the translation still reads.
    step("DoPostProcess", created->DoPostProcess());
    road.hasUnit = created->GetUnit(road.unit) == KIVR_SUCCESS;

    // 9. The censuses.
    if (request.brepCensus) {
        if (KIVOBRepExporter* brep = dynamic_cast<KIVOBRepExporter*>(representation)) {
            road.brepCensus = kivoTakeBRepCensus(*brep);
            road.hasBRepCensus = true;
        }
        step("B-rep census", road.hasBRepCensus ? KIVR_SUCCESS : KIVR_UNSUPPORTED_REPRESENTATION);
    }
    if (request.assemblyCensus && road.assembly) {
        // Counted through the representation the road took: a conversion
        // reads the old-style one.
        if (KIVOAssemblyExporter* tree = dynamic_cast<KIVOAssemblyExporter*>(road.assembly.get())) {
            road.assemblyCensus = kivoTakeAssemblyCensus(*tree, *m_converter, request.partCensuses);
            road.hasAssemblyCensus = true;
        } else if (auto* old = dynamic_cast<KIVOOldAssemblyExporter*>(road.assembly.get())) {
            road.assemblyCensus =
                kivoTakeOldAssemblyCensus(*old, dynamic_cast<KIVOBRepExporter*>(representation), request.partCensuses);
            road.hasAssemblyCensus = true;
        }
        step("assembly census", road.hasAssemblyCensus ? road.assemblyCensus.result : KIVRResult(KIVR_UNSUPPORTED_REPRESENTATION));
    }
}
