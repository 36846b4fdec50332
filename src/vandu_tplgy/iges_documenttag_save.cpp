// Saving the document: its bodies and assemblies as one list of root
// entities, written by the data layer, with the write phases and the
// conversion-summary event around it.
#include <sys/stat.h>

#include "kivo/document/kivo_document_events.h"
#include "vandu/iges_api.h"
#include "vandu_engine/iges_observer_util.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_progress.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

const char kStreamName[] = "NoName";
const char kReleasedRefusal[] =
    "Save refused: the document read its solids into bodies and gave up the entities' geometry";

void beginWritePhases() {
    IGES_OptionDoc::WritePhase.setMax(-1);
    IGES_ObserverUtil::IgesWritePhase.setMax(-1);
    IGES_FileProgressUpdate::writeCount = 0;
}

// The engine's phase learns how many entities were listed (-1 when nothing
// was written) and is over.
void endEngineWritePhase(int result, int listed) {
    IGES_ObserverUtil::IgesWritePhase.setIntInfo(result == 0 ? -1 : listed);
    IGES_ObserverUtil::IgesWritePhase.setOver();
}

void reportRefusal(const char* why) { IGES_System::Instance.getSink() << why << KIVOStreamFormatter::endl; }

bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

KIVRResult IGES_DocumentTag::DoSave() { return save() ? KIVR_SUCCESS : KIVR_FAILURE; }

// The list is made before anything is opened, so a document with nothing to
// write creates or truncates no file. A target that is still the file the
// document was read from is refused: writing it would destroy the input.
// The data layer starts every write with the entities it reaches unwritten,
// so a second save writes the whole file again.
bool IGES_DocumentTag::save() {
    beginWritePhases();
    KIVODynamicArray<iges_entityHandle> roots = rootsToSave();
    KIVOString name;
    GetSaveName(name);
    FILE* stream = nullptr;
    if (name.isEmpty()) GetFilePointer(stream);

    int result = 0;
    int written = 0;
    if (roots.IsEmpty()) {
        reportRefusal("Nothing to save: the document holds no entity");
    } else if (geometryReleased) {
        reportRefusal(kReleasedRefusal);
    } else if (isInputFile(name, stream)) {
        reportRefusal("Save refused: the target is the file the document was read from");
    } else if (!name.isEmpty()) {
        // The data layer opens the file, closes it, and removes it when the
        // write did not finish it.
        result = api_iges_write(name.toUtf8().c_str(), roots, written, 1);
    } else {
        // A stream of the document: named "NoName", left open.
        result = api_iges_write(stream, kStreamName, roots, written, 1);
    }

    endEngineWritePhase(result, roots.Count());
    roots.Clear();
    IGES_OptionDoc::WritePhase.setOver();
    KIVOConversionSummaryEvent::Fire(solids.Count() + assemblies.Count(), -1, nullptr, false);
    return result != 0;
}

bool IGES_DocumentTag::save(FILE* file) {
    beginWritePhases();
    KIVODynamicArray<iges_entityHandle> roots = rootsToSave();
    int result = 0;
    int written = 0;
    if (roots.IsEmpty())
        reportRefusal("Nothing to save: the document holds no entity");
    else if (geometryReleased)
        reportRefusal(kReleasedRefusal);
    else if (isInputFile(KIVOString(), file))
        reportRefusal("Save refused: the target is the file the document was read from");
    else
        result = api_iges_write(file, kStreamName, roots, written, 1);
    endEngineWritePhase(result, roots.Count());
    // The stream save marks the option document's phase over on both sides
    // of the list's release.
    IGES_OptionDoc::WritePhase.setOver();
    roots.Clear();
    IGES_OptionDoc::WritePhase.setOver();
    return result != 0;
}

// The entities of every body, then of every assembly, in the order each
// hands them out; an entity handed out twice is listed twice (the writer
// writes it once). Every entity listed is written as an independent root.
KIVODynamicArray<iges_entityHandle> IGES_DocumentTag::rootsToSave() const {
    KIVODynamicArray<iges_entityHandle> roots(10);
    auto take = [&roots](const KIVODynamicArray<iges_entityHandle>& entities) {
        for (const iges_entityHandle& entity : entities) {
            if (!entity.IsValid()) continue;
            entity->set_root(1);
            entity->set_iges_status(0);
            roots.Add(entity);
        }
    };
    for (const IGES_BodyTagHandle& body : solids) take(body->getEnt());
    for (const IGES_AssemblyTagHandle& assembly : assemblies) take(assembly->getEnt());
    return roots;
}

void IGES_DocumentTag::noteInputFile(const KIVOFileHandle& file) { inputFile = file; }

bool IGES_DocumentTag::isInputFile(const KIVOString& name, FILE* stream) const {
    if (stream) return stream == inputFile.GetFilePtr();
    const KIVOFilePath& input = inputFile.GetFilePath();
    return !name.isEmpty() && input.IsValid() && sameFile(name.toUtf8(), input.GetUtf8Text());
}
