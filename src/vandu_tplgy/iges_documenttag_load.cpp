// Loading a file into the document: the header when the framework hands the
// document its file, then, at the first pre-processing, the whole file read
// once and every root turned into bodies or the assembly tree.
#include <cstdio>
#include <new>
#include <string>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_error.h"
#include "kivo/document/kivo_document_events.h"
#include "vandu/iges_api.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_bsplinecrv_126.h"
#include "vandu_dat_ent/iges_bsplinesurf_128.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_dat_io/iges_api_read.h"
#include "vandu_dat_io/iges_def.h"
#include "vandu_dat_io/iges_scan.h"
#include "vandu_dat_io/iges_scan_info.h"
#include "vandu_dat_io/pelvar_logfile.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_geom/iges_converted_geometry.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_engine/iges_observer_util.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_progress.h"
#include "vandu_engine/iges_system.h"
#include "vandu_tplgy/iges_assemblytag.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"

void (*IGES_DocumentTag::rootConversionHook)(const iges_entityHandle&) = nullptr;

namespace {

// Whether the file at `path` can be opened for reading.
bool canOpen(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// The engine's read phase when the load read nothing.
void closeFailedRead() {
    IGES_ObserverUtil::IgesReadPhase.setIntInfo(-1);
    IGES_ObserverUtil::IgesReadPhase.setIntInfo(-1);
}

}  // namespace

KIVRResult IGES_DocumentTag::DoLoad(const KIVOFileHandle& file, KIVODocument::FileType) {
    KIVRResult result = KIVR_FAILURE;
    const KIVOFilePath& path = file.GetFilePath();
    FILE* stream = file.GetFilePtr();
    if (path.IsValid()) {
        SetSaveName(file, FT_Native);
        noteInputFile(file);
        // The whole path, however long: a cut path would name another file.
        const std::string narrow = path.GetUtf8Text();
        // A record read from another file would show that file's header.
        if (!fileHeader || headerStream || narrow != headerPath) {
            if (!fileHeader) fileHeader = new IGES_FILE_INFO{};
            if (!canOpen(narrow)) return KIVR_CANNOT_OPEN;
            *fileHeader = IGES_FILE_INFO{};
            api_iges_read_only_header(path.GetWideText(), *fileHeader);
            headerPath = narrow;
            headerStream = nullptr;
        }
        result = KIVR_SUCCESS;
    } else if (stream) {
        const KIVOFileHandle handle(stream, false);
        SetSaveName(handle, FT_Native);
        noteInputFile(handle);
        if (!fileHeader || headerStream != stream) {
            if (!fileHeader) fileHeader = new IGES_FILE_INFO{};
            *fileHeader = IGES_FILE_INFO{};
            api_iges_read_only_header(stream, *fileHeader);
            headerPath.clear();
            headerStream = stream;
        }
        result = KIVR_SUCCESS;
    }
    UpdateFileHeaderInfo(fileHeader);
    return result;
}

KIVRResult IGES_DocumentTag::preProcess() {
    if (loadAbandoned) return KIVR_FAILURE;
    if (!solids.IsEmpty() || !assemblies.IsEmpty()) return KIVR_SUCCESS;
    KIVRResult result;
    try {
        result = Load();
    } catch (const KIVOAllocException&) {
        abandonLoad();
        throw KIVOAllocException();
    } catch (const std::bad_alloc&) {
        abandonLoad();
        throw KIVOAllocException();
    } catch (...) {
        abandonLoad();
        return KIVR_FAILURE;
    }
    KIVODynamicArray<void*> objects(solids.Count() + assemblies.Count());
    for (const IGES_BodyTagHandle& body : solids) objects.Add(body.get());
    for (const IGES_AssemblyTagHandle& assembly : assemblies) objects.Add(assembly.get());
    KIVOConversionSummaryEvent::Fire(objects.Count(), -1, objects.Count() ? &objects[0] : nullptr, true);
    // Only a file that was read and gave nothing is "nothing to translate";
    // a read that failed stays a failure.
    if (result == KIVR_NOTHING) KIVOError::Printf("No Entity to Translate");
    return result;
}

KIVRResult IGES_DocumentTag::Load() {
    const std::string path = GetFilePath().GetUtf8Text();
    FILE* own = nullptr;
    GetFilePointer(own);
    if (path.empty() && !own) return KIVR_FAILURE;
    FILE* stream = path.empty() ? own : std::fopen(path.c_str(), "rb");
    if (!stream) return KIVR_FAILURE;
    int loaded = 0;
    try {
        loaded = load(stream, true, path.empty() ? nullptr : path.c_str());
    } catch (...) {
        if (stream != own) std::fclose(stream);
        throw;
    }
    if (stream != own) std::fclose(stream);
    if (loaded != 1) return KIVR_FAILURE;
    return solids.IsEmpty() && assemblies.IsEmpty() ? KIVR_NOTHING : KIVR_SUCCESS;
}

int IGES_DocumentTag::read(const char* path, bool) {
    SetSaveName(KIVOFileHandle(path), FT_Native);
    noteInputFile(KIVOFileHandle(path));
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) {
        pelvar_MesgMgr::PrintMesg(822, path ? path : "");
        return 0;
    }
    int loaded = 0;
    try {
        loaded = load(file, true, path);
    } catch (...) {
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    return loaded;
}

int IGES_DocumentTag::load(FILE* file, bool flag, const char* path) {
    IGES_ObserverUtil::IgesReadPhase.setMax(-1);
    if (!flag) {
        closeFailedRead();
        return 0;
    }
    IGES_FileProgressUpdate::readCount = 0;
    IGES_OptionDoc::ReadPhase.setMax(-1);
    IGES_Def::current_status = 0;
    KIVODynamicArray<iges_entityHandle> roots(10);
    if (!fileHeader) fileHeader = new IGES_FILE_INFO{};
    headerPath = path ? path : "";
    headerStream = path ? nullptr : file;
    // The maps gather this read's assemblies alone: the document's earlier
    // entries are dropped (not its nodes), another document's are kept in it.
    useAssemblyMaps();
    emptyAssemblyMaps();
    KIVOProgressStatusEvent::Fire(1, true);

    // A file the file check refuses (binary or compressed) is a failure
    // like any other, not a file without roots.
    iges_read_outcome outcome;
    if (iges_read_roots(file, path, fileHeader, igEntNum, roots, outcome) != 1) {
        closeFailedRead();
        return 0;
    }
    takeFileUnit(*fileHeader);
    if (igEntNum == 0) return 1;

    const bool release = mayReleaseGeometry(roots, outcome.rootsShareEntities);
    for (const iges_entityHandle& root : roots) {
        // An abort or a lack of memory ends the load; any other failure
        // loses this root alone.
        try {
            if (rootConversionHook) rootConversionHook(root);
            convertRootReleasing(root, release);
        } catch (const KIVOAllocException&) {
            abandonLoad();
            throw KIVOAllocException();
        } catch (const std::bad_alloc&) {
            abandonLoad();
            throw KIVOAllocException();
        } catch (const KIVOAbortException&) {
            abandonLoad();
            throw KIVOAbortException();
        } catch (...) {
        }
    }
    takeReadAssemblies();

    IGES_OptionDoc::ReadPhase.setOver();
    IGES_ObserverUtil::IgesReadPhase.setIntInfo(solids.Count());
    IGES_ObserverUtil::IgesReadPhase.setIntInfo(assemblies.Count());
    IGES_ObserverUtil::IgesReadPhase.setOver();
    return 1;
}

bool IGES_DocumentTag::mayReleaseGeometry(const KIVODynamicArray<iges_entityHandle>& roots,
                                          bool rootsShareEntities) const {
    if (!releaseAsked || !IsReader() || IsWriter() || rootsShareEntities) return false;
    for (const iges_entityHandle& root : roots) {
        const int type = root ? root->entity_id() : 0;
        if (type == 408 || type == 416) return false;
        if (type == 402 && !groupOfBodies(*root)) return false;
    }
    return true;
}

// A group whose members are read into bodies of their own by the group's
// conversion, and by nothing later: no instance, group or external
// reference among them.
bool IGES_DocumentTag::groupOfBodies(const iges_entity& group) {
    const auto* associativity = dynamic_cast<const iges_associate_402*>(&group);
    if (!associativity) return false;
    for (const iges_entityHandle& member : associativity->members) {
        const int type = member ? member->entity_id() : 0;
        if (type == 402 || type == 408 || type == 416) return false;
    }
    return true;
}

// Only a solid's tree, and a group's of bodies, is read whole by its own
// conversion: the curves and surfaces it read are read by nothing else once
// its bodies stand (the roots share no entity), and the bodies hold them in
// kernel form.
void IGES_DocumentTag::convertRootReleasing(const iges_entityHandle& root, bool release) {
    const int type = root ? root->entity_id() : 0;
    if (!release || (type != 186 && type != 402)) {
        convertRoot(root);
        return;
    }
    KIVODynamicArray<iges_entityHandle> read;
    {
        IGES_ConvertedGeometry::scope gather(read);
        convertRoot(root);
    }
    for (const iges_entityHandle& entity : read) {
        if (auto* surface = dynamic_cast<iges_bsplinesurf_128*>(entity.get()))
            surface->release_geometry();
        else if (auto* curve = dynamic_cast<iges_bsplinecrv_126*>(entity.get()))
            curve->release_geometry();
        else
            continue;
        geometryReleased = true;
    }
}

void IGES_DocumentTag::convertRoot(const iges_entityHandle& root) {
    if (!root) return;
    const int type = root->entity_id();
    if (type == 408) {
        if (root->physically_dependent()) return;
        root->apply();
        PopulateAssemblyInfoFromSubfigInst(iges_subfiginst_408Handle(dynamic_cast<iges_subfiginst_408*>(root.get())));
        return;
    }
    if (type == 402) {
        const iges_associate_402Handle group(dynamic_cast<iges_associate_402*>(root.get()));
        if (group)
            IGES_BodyTag::applyGroup(*group);
        else
            root->apply();
        CreatePartsFromAssociativity(group);
        return;
    }
    if (type == 186) {
        IGES_BodyTag::bakeOwnTransform(root);
        keepSolidOrSheet(IGES_BodyTagHandle(new IGES_BodyTag(root)), root);
        return;
    }
    if (type == 106 && !IGES_GeomUtil::isCopiousValid(root)) return;
    IGES_BodyTag::bakeOwnTransform(root);
    bool done = false;
    if (preprocessFreeSurfaces(root, done)) return;
    const IGES_BodyTagHandle body(new IGES_BodyTag());
    body->addRoot(root);
    keepOrReport(body, root);
}

void IGES_DocumentTag::keepSolidOrSheet(const IGES_BodyTagHandle& body, const iges_entityHandle& entity) {
    if (body->isEmpty()) return reportEmpty(entity);
    if (!body->isTopolBad()) {
        solids.Add(body);
        return;
    }
    // A solid whose topology check failed goes to the framework as the
    // sheet of its faces, and the sink says which and why.
    if (const Iges_SolidBodyHandle solid = body->getSolid()) IGES_BodyTag::reportSolidAsSheet(*solid, *entity);
    const IGES_BodyTagHandle faces(new IGES_BodyTag());
    faces->addTopolFaceasTrim(body);
    topolBadSolids.Add(body);
    keepOrReport(faces, entity);
}

void IGES_DocumentTag::keepOrReport(const IGES_BodyTagHandle& body, const iges_entityHandle& root) {
    if (body->isEmpty()) return reportEmpty(root);
    solids.Add(body);
}

void IGES_DocumentTag::reportEmpty(const iges_entityHandle& root) {
    IGES_System::Instance.getSink() << "Entity failed to get converted as root. DE: " << root->DE_line()
                                    << KIVOStreamFormatter::endl;
}

void IGES_DocumentTag::scanfile(const char* path, FILE* log) {
    init_pelvar_mesg_file(log);
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) {
        // Nothing to scan: say so, rather than scan nothing in silence.
        pelvar_MesgMgr::PrintMesg(822, path ? path : "");
    } else {
        {
            iges_scan scan(file);
            if (scan.file_check() == 1) {
                int roots = 0;
                iges_scan_infoHandle summary = scan.scan_file(roots);
                print_scan_info(summary);
                free_scan_list(summary);
            }
        }
        std::fclose(file);
    }
    close_pelvar_mesg_file(true);
}

void IGES_DocumentTag::abandonLoad() {
    loadAbandoned = true;
    solids.Clear();
    topolBadSolids.Clear();
    assemblies.Clear();
    if (mapsUser != this) return;
    for (const auto& entry : assemMap) ownAssembly(entry.value);
    for (const auto& entry : aMap) ownAssembly(entry.value);
    emptyAssemblyMaps();
}

void IGES_DocumentTag::takeReadAssemblies() {
    for (const auto& entry : assemMap) ownAssembly(entry.value);
    for (const auto& entry : aMap) ownAssembly(entry.value);
    assemblies.Clear();
    for (const IGES_AssemblyTagHandle& root : IGES_AssemblyTag::prepareRootAssembliesAfterIgesRead()) {
        ownAssembly(root);
        appendAssembly(root);
    }
}
