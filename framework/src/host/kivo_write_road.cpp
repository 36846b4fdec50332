// The host driver's writing road (see kivo_host_driver.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kivo/assembly/kivo_old_assembly_importer.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_error.h"
#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/host/kivo_host_driver.h"
#include "document/detail/import_mode.h"

const char* KIVOWriteRoad::outcomeName(Outcome outcome) {
    switch (outcome) {
        case Done: return "done";
        case NothingAdded: return "nothing added";
        case ImportFailed: return "the import failed";
        case SaveFailed: return "the save failed";
        case Interrupted: return "interrupted";
        case Failed: return "failed";
    }
    return "failed";
}

namespace {

// Ends the writing road without a save.
struct WriteEnd {
    KIVOWriteRoad::Outcome outcome;
    std::string why;
};

bool fileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// Why `path` cannot be written, in the system's words, or "" when it can:
// a file that was not there is created and removed again, one that was is
// opened for writing without being changed.
std::string whyNotWritable(const std::string& path, bool existed) {
    const int fd = existed ? open(path.c_str(), O_WRONLY | O_APPEND) : open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return std::string("cannot ") + (existed ? "write " : "create ") + path + ": " + std::strerror(errno);
    close(fd);
    if (!existed) unlink(path.c_str());
    return "";
}

// What a default importer's report says was added, and whether a form or
// the import failed.
void readReport(KIVOImportRepresentation* importer, KIVOWriteRoad::Road& road) {
    road.importFailed = KIVRResult::IsFailure(road.importResult);
    if (auto* brep = dynamic_cast<KIVODefaultBRepImporter*>(importer)) {
        road.reported = true;
        road.brepReport = brep->GetImportReport();
        road.addedBodies = road.brepReport.added;
        for (const auto& body : road.brepReport.bodies)
            for (const auto& form : body.forms)
                if (KIVRResult::IsFailure(form.result)) road.importFailed = true;
    } else if (auto* assembly = dynamic_cast<KIVODefaultOldAssemblyImporter*>(importer)) {
        road.reported = true;
        int added = 0;
        for (const auto& call : assembly->GetCallTrace()) {
            if (call.kind == KIVODefaultOldAssemblyImporter::ImportSelectionCall)
                ++(KIVRResult::IsFailure(call.result) ? road.partsFailed : road.partsImported);
            if (call.kind == KIVODefaultOldAssemblyImporter::AddAssemblyCall && call.result == KIVR_SUCCESS) ++added;
        }
        if (road.partsFailed > 0) road.importFailed = true;
        // Assemblies none of whose parts came over are empty shells: saved,
        // they would pass for the translation of the source.
        road.addedAssemblies = road.partsFailed > 0 && road.partsImported == 0 ? 0 : added;
    } else if (!road.importFailed) {
        // An importer of its own says nothing of what it added: a
        // successful import counts as something, and the save tells.
        road.addedBodies = 1;
    }
}

}  // namespace

KIVOWriteRoad KIVOHostDriver::write(KIVOReadRoad& source, const KIVOWriteRequest& request) {
    KIVOWriteRoad road;
    if (!m_converter || source.released || source.outcome != KIVOReadRoad::Done || !source.document) {
        road.error = "no finished reading road to write from";
        return road;
    }
    size_t firstLine = m_log.lines().size();
    try {
        runWriteRoad(source, request, road);
        road.outcome = KIVOWriteRoad::Done;
    } catch (const WriteEnd& end) {
        road.outcome = end.outcome;
        road.error = end.why;
    } catch (const KIVOAbortException&) {
        road.outcome = KIVOWriteRoad::Interrupted;
        road.error = "the conversion was interrupted";
    }
    m_log.collect();
    road.events = m_log.eventsSince(firstLine);
    return road;
}

namespace {

// Records a step and ends the road when an abort was requested.
struct StepRecorder {
    KIVOWriteRoad& road;
    KIVOHostLog& log;
    KIVRResult operator()(const std::string& name, KIVRResult result) const {
        road.steps.push_back({name, result});
        log.collect();
        if (Gk_ErrMgr::isAbortRequested()) throw WriteEnd{KIVOWriteRoad::Interrupted, "interrupted after " + name};
        return result;
    }
};

}  // namespace

void KIVOHostDriver::runWriteRoad(KIVOReadRoad& source, const KIVOWriteRequest& request, KIVOWriteRoad& road) {
    StepRecorder step{road, m_log};

    // 1. The writer document, the converter's output.
    KIVODocument* created = nullptr;
    KIVRResult r = m_factory.CreateDocument(m_host.formatType().c_str(), KIVODocumentFactory::Writer, created);
    road.document = KIVODocumentRef(created);
    step("CreateDocument", r);
    if (r != KIVR_SUCCESS || !created)
        throw WriteEnd{KIVOWriteRoad::Failed, "no writer document was made (code " + std::to_string(r) + ")"};
    m_converter->SetOutputDocument(created);

    // 2-5. The roads: the bodies, then the assemblies.
    auto* brep = dynamic_cast<KIVOBRepExporter*>(source.brep.get());
    if (brep && brep->GetNumberOfBodies() > 0) {
        brep->SetReleasesImportedBodies(request.releaseSourceBodies && !source.preferredTypes.Contains("Assembly"));
        runImportRoad(source.brep.get(), source.requiredOptions, "BRep", road);
        brep->SetReleasesImportedBodies(false);
    }
    if (source.preferredTypes.Contains("Assembly") && kivo_detail::importModeFlag(created, "Assem", true)) {
        if (source.assembly)
            runImportRoad(source.assembly.get(), source.assemblyRequiredOptions, "OldAssembly", road);
        else
            road.warnings.push_back("the source prefers assemblies but gave no assembly representation; its "
                                    "assemblies are not written");
    }
    for (const KIVOWriteRoad::Road& each : road.roads) {
        road.addedBodies += each.addedBodies;
        road.addedAssemblies += each.addedAssemblies;
    }

    // 6. Post-processing of the writer; its context names the source as input.
    step("DoPostProcess", created->DoPostProcess());
    road.summary = created->GetConversionSummary();
    Gk_ImportMachine::forEachCallback([&road](const char* kind, const char*, const char*, const Gk_Observable& cb) {
        if (cb.linkedSourceCount() > 0) road.links[kind ? kind : ""] += cb.linkedSourceCount();
    });
    if (request.targetCensus) {
        KIVOExportRepresentation* representation = nullptr;
        r = created->GetBrelvinExportRep("BRep", representation);
        std::unique_ptr<KIVOExportRepresentation> owned(representation);
        if (auto* target = dynamic_cast<KIVOBRepExporter*>(representation)) {
            road.targetCensus = kivoTakeBRepCensus(*target);
            road.hasTargetCensus = true;
        }
        step("target census", road.hasTargetCensus ? KIVRResult(KIVR_SUCCESS) : KIVRResult(KIVR_UNSUPPORTED_REPRESENTATION));
    }

    // 7. Nothing added, nothing saved: the output is not touched.
    if (road.addedBodies == 0 && road.addedAssemblies == 0) {
        for (const KIVOWriteRoad::Road& each : road.roads)
            if (each.importFailed) throw WriteEnd{KIVOWriteRoad::ImportFailed, "the import failed and added nothing"};
        throw WriteEnd{KIVOWriteRoad::NothingAdded, "nothing was added to the target"};
    }
    save(request, road);
}

void KIVOHostDriver::runImportRoad(KIVOExportRepresentation* from, const KIVOOptions& required, const char* type,
                                   KIVOWriteRoad& road) {
    StepRecorder step{road, m_log};
    KIVODocument* target = road.document.get();
    road.roads.emplace_back();
    KIVOWriteRoad::Road& entry = road.roads.back();
    entry.type = type;
    const std::string suffix = std::string(" ") + type;

    // 2. Which import type the target takes for what this road offers.
    KIVORepTypeList offered, answer;
    if (entry.type == "BRep") {
        offered.Add(KIVORepType("BRep"));
    } else {
        offered.Add(KIVORepType("Assembly"));
        offered.Add(KIVORepType("OldAssembly"));
    }
    step("GetSupportedImportRepTypes" + suffix, target->GetSupportedImportRepTypes(offered, answer));
    if (!answer.Contains(type)) {
        entry.skipped = true;
        entry.why = std::string("the target takes no ") + type + " import representation";
        road.warnings.push_back(entry.why + "; that road is skipped");
        return;
    }

    // 3. The importer with the write options, the source's required options
    // and the options it sets on the source.
    KIVOImportRepresentation* importer = nullptr;
    KIVRResult r = target->GetBrelvinImportRep(type, importer);
    if (importer) road.importers.emplace_back(importer);
    step("GetBrelvinImportRep" + suffix, r);
    if (r != KIVR_SUCCESS || !importer) {
        entry.skipped = true;
        entry.why = std::string("the target made no ") + type + " import representation (code " +
                    std::to_string(r) + ")";
        road.warnings.push_back(entry.why + "; that road is skipped");
        return;
    }
    importer->SetUserOptions(m_converter->WriteUserOptions());
    step("ProcessUserOptions" + suffix, importer->ProcessUserOptions());
    step("SetRequiredOptions" + suffix, importer->SetRequiredOptions(required));
    step("SetExporterOptions" + suffix, importer->SetExporterOptions(from));

    // 4. The unit, after the options were processed.
    Gk_Unit unit;
    step("GetDefaultUnit" + suffix, target->GetDefaultUnit(unit));
    if (step("SetUnit" + suffix, target->SetUnit(unit)) == KIVR_SUCCESS) {
        road.unit = unit;
        road.hasUnit = true;
    }

    // 5. The import.
    entry.importResult = step("DoImport" + suffix, importer->DoImport(from));
    readReport(importer, entry);
}

void KIVOHostDriver::save(const KIVOWriteRequest& request, KIVOWriteRoad& road) {
    KIVODocument* target = road.document.get();
    const bool toStream = request.path == "-";
    const bool existed = !toStream && fileExists(request.path);
    // A file the host created and a failed or interrupted save left behind
    // would pass for a translation.
    auto removeLeftover = [&] {
        if (!toStream && !existed && fileExists(request.path) && unlink(request.path.c_str()) == 0)
            road.removedLeftover = true;
    };
    if (toStream)
        target->SetSaveName(KIVOFileHandle(request.standardOutput, false), KIVODocument::FT_Native);
    else
        target->SetSaveName(KIVOFileHandle(request.path.c_str()), KIVODocument::FT_Native);
    // The writer's error reports of the save say why it failed.
    const long errorsBefore = KIVOError::LineCount();
    try {
        road.saveResult = target->DoSave();
    } catch (...) {
        removeLeftover();
        throw;
    }
    road.steps.push_back({"DoSave", road.saveResult});
    m_log.collect();
    if (KIVRResult::IsFailure(road.saveResult)) {
        removeLeftover();
        if (Gk_ErrMgr::isAbortRequested()) throw WriteEnd{KIVOWriteRoad::Interrupted, "the save was interrupted"};
        // A file that cannot be made is said as the system says it: by the
        // writer's last error report of the save, else by a trial open.
        std::string why = KIVOError::LineCount() > errorsBefore ? KIVOError::LastLine() : "";
        if (why.empty() && !toStream) why = whyNotWritable(request.path, existed);
        throw WriteEnd{KIVOWriteRoad::SaveFailed,
                       why.empty() ? "the save failed (code " + std::to_string(road.saveResult) + ")" : why};
    }
    // A save that finished stands, even when an abort came at its end.
    road.saved = true;
}
