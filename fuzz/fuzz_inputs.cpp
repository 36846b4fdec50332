#include "fuzz_inputs.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz_document_walk.h"
#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_options.h"
#include "kivo/host/kivo_conversion.h"
#include "kivo/host/kivo_host_driver.h"
#include "kivo/host/kivo_user_options.h"
#include "vandu/iges_api.h"
#include "vandu/iges_entry_points.h"
#include "vandu/iges_interrupt.h"
#include "vandu_dat_io/iges_interrupt.h"
#include "vandu_engine/iges_options.h"
#include "vandu_dat_io/pelvar_mesg.h"
#include "vandu_engine/iges_option_doc.h"
#include "vandu_engine/iges_system.h"
#include "vandu_engine/vandu_shared.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace vandu_fuzz {

namespace {

int dropMessage(const pelvarMesg&) { return 1; }

// One folder for the input, the file written and the writer's own
// temporary files; TMPDIR picks where (a memory file system is fastest).
class WorkFolder {
public:
    explicit WorkFolder(const std::filesystem::path& parent) : m_parent(parent) {
        std::string pattern = (parent / "vandu-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_path = pattern;
    }
    ~WorkFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string file(const char* name) const { return m_path + "/" + name; }
    const std::string& path() const { return m_path; }
    const std::filesystem::path& parent() const { return m_parent; }

private:
    std::filesystem::path m_parent;
    std::string m_path;
};

// Made at the first input, and made again under the temporary folder when
// that changed since (a test points TMPDIR at a folder of its own).
const WorkFolder& work() {
    static std::unique_ptr<WorkFolder> folder;
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    if (!folder || folder->parent() != parent) folder = std::make_unique<WorkFolder>(parent);
    return *folder;
}

void writeBytes(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    if (std::fclose(f) != 0) std::abort();
}

// One record: `text` in the first 72 columns, then the section letter and
// the sequence number.
std::string record(const std::string& text, char section, int sequence) {
    char line[96];
    std::snprintf(line, sizeof line, "%-72.72s%c%7d\n", text.c_str(), section, sequence);
    return line;
}

// A file whose only root is an instance of a definition that holds two
// external references to kReferencedFileName beside it: so both the reading
// of the referenced file and the sharing of that reading run.
std::string referringFile() {
    const std::string name = kReferencedFileName;
    const std::string reference = "416," + std::to_string(name.size()) + "H" + name + ";";
    struct Entry {
        int type;
        std::string parameters;  // one line of at most 64 columns
        int form;
        const char* status;
    };
    const Entry entries[] = {
        {416, reference, 1, "00000000"},
        {416, reference, 1, "00000000"},
        {308, "308,0,3HREF,2,1,3;", 0, "00000200"},
        {408, "408,5,0.,0.,0.,1.;", 0, "00000000"},
    };
    const int count = static_cast<int>(sizeof entries / sizeof *entries);
    std::string file = record("A file that names another.", 'S', 1);
    file += record("1H,,1H;,4HFUZZ,9Hinput.igs,4HFUZZ,4HFUZZ,32,38,6,308,15,4HFUZZ,1.,2,", 'G', 1);
    file += record("2HMM,1,1.,13H000101.000000,1.E-06,1.,4HFUZZ,4HFUZZ,11,0,", 'G', 2);
    file += record("13H000101.000000;", 'G', 3);
    for (int i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        char first[80], second[80];
        std::snprintf(first, sizeof first, "%8d%8d%8d%8d%8d%8d%8d%8d%8s", e.type, i + 1, 0, 0, 0, 0, 0, 0, e.status);
        std::snprintf(second, sizeof second, "%8d%8d%8d%8d%8d%24s%8d", e.type, 0, 0, 1, e.form, "", 0);
        file += record(first, 'D', 2 * i + 1) + record(second, 'D', 2 * i + 2);
    }
    for (int i = 0; i < count; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "%-64s%8d", entries[i].parameters.c_str(), 2 * i + 1);
        file += record(line, 'P', i + 1);
    }
    char terminate[80];
    std::snprintf(terminate, sizeof terminate, "S%7dG%7dD%7dP%7d", 1, 3, 2 * count, count);
    return file + record(terminate, 'T', 1);
}

// The input as a file of the work folder; its path. An input that starts
// with kReferencedFileMarker is the file an external reference names: its
// bytes go beside the file read, which names them.
std::string inputFile(const uint8_t* data, size_t size) {
    const std::string path = work().file("input.igs");
    const std::string referenced = work().file(kReferencedFileName);
    if (size > 0 && data[0] == kReferencedFileMarker) {
        writeBytes(referenced, data + 1, size - 1);
        const std::string referring = referringFile();
        writeBytes(path, referring.data(), referring.size());
    } else {
        std::remove(referenced.c_str());
        writeBytes(path, data, size);
    }
    return path;
}

int scanPath(const std::string& path) {
    iges_scan_infoHandle summary;
    int roots = 0;
    const int result = api_iges_scan_file(path.c_str(), summary, roots);
    free_scan_list(summary);
    return result;
}

// The translator library this program is linked to, as a host opens it.
const std::string& translatorLibrary() {
    static const std::string path = [] {
        Dl_info self{};
        if (!dladdr(reinterpret_cast<const void*>(&KIVOIgesLoader), &self) || !self.dli_fname) std::abort();
        return std::string(self.dli_fname);
    }();
    return path;
}

// The user options of one option set (convertInput).
void addOptionSet(int set, KIVOUserOptions& options) {
    const auto write = [&](const char* name, const KIVOValue& value) {
        options.add(KIVOUserOptions::Write, name, value);
    };
    switch (set) {
        case 1: write("TranslateSolidBodies", KIVOValue(true)); break;
        case 2: write("TrimCurveWritePreference", KIVOValue(4)); break;
        case 3: write("TrimCurveWritePreference", KIVOValue(2)); break;
        case 4:
            write("TrimCurveWritePreference", KIVOValue(5));
            write("2DCurvePreference", KIVOValue(1));
            break;
        case 5:
            options.add(KIVOUserOptions::Read, KIVOOptionName::TranslateFreePoints, KIVOValue(true));
            write(KIVOOptionName::TranslateFreePoints, KIVOValue(true));
            write(KIVOOptionName::TranslateAttributes, KIVOValue(true));
            break;
        case 6:
            write("TranslateSolidAsWires", KIVOValue(true));
            write("TranslateWireAsCopious", KIVOValue(true));
            break;
        case 7:
            write("TranslateSheetsAsBoundedSurface", KIVOValue(true));
            write("ConvertAnalyticalSurfacesAndCurvesToSpline", KIVOValue(true));
            break;
        default: break;
    }
}

// The engine started, when it is not, as a host's loader of the plug-in
// starts it before its first document: the options registered, the loop
// correction on, so a load reads as on the host's road. Nothing stops it,
// so a fuzzing process starts it once.
void startEngineOnce() {
    if (IGES_System::Instance.startCount() == 0) KIVOIgesLoader();
}

}  // namespace

void resetProcessState() {
    pelvar_MesgMgr::InitDatMesg(dropMessage);
    api_iges_close();
    iges_set_callback_function(nullptr);
    iges_clear_interrupt();
    vandu_Shared::m_AbortCallback = nullptr;
    IGES_System::Instance.getSink().clearLines();
    KIVOEventBus::GetEventBus()->ClearEvents();
    Gk_ErrMgr::clearAbort();
    Gk_ErrMgr::resetCheckAbortCount();
    KIVOCallbackShared::SetAbortCallback(nullptr);
    KIVOCallbackShared::ResetPollCount();
    Gk_ErrMgr::clearAsserts();
    // Every optional reader on, so that each kind of entity is read.
    iges_options::ir_read_FreePoint = 1;
    iges_options::ir_read_Dimension = 1;
    iges_options::ir_read_FreeText = 1;
    iges_options::set_iw_temp_path(work().path().c_str());
    // The writing flags of the conversion's option sets that the engine's
    // start leaves as they were (the others it registers anew).
    IGES_OptionDoc::setOptTransferAttribToIges(false);
    IGES_OptionDoc::setWriteWireAsCopious(false);
    iges_options::iw_Curve_as_NURBs = 0;
}

int scanInput(const uint8_t* data, size_t size) {
    resetProcessState();
    const std::string path = inputFile(data, size);
    const int result = scanPath(path);
    IGES_FILE_INFO header{};
    api_iges_read_only_header(path.c_str(), header);
    resetProcessState();
    return result;
}

int readInput(const uint8_t* data, size_t size) {
    resetProcessState();
    const std::string path = inputFile(data, size);
    int read = 0;
    {
        KIVODynamicArray<iges_entityHandle> roots;
        int count = 0;
        api_iges_read(path.c_str(), 0, count, roots);
        if (roots.Count() > 0) {
            const std::string written = work().file("written.igs");
            int n = 0;
            if (api_iges_write(written.c_str(), roots, n, 0) == 1) scanPath(written);
            std::remove(written.c_str());
        }
        read = roots.Count();
    }
    resetProcessState();
    return read;
}

int loadInput(const uint8_t* data, size_t size) {
    startEngineOnce();
    resetProcessState();
    const std::string path = inputFile(data, size);
    int bodies = 0;
    {
        IGES_DocumentTag document(true, false);
        if (document.DoLoad(KIVOFileHandle(path.c_str()), KIVODocument::FT_Native) == KIVR_SUCCESS) {
            document.preProcess();
            walkDocument(document);
        }
        bodies = document.GetNumberOfSolids();
    }
    resetProcessState();
    return bodies;
}

int convertInput(const uint8_t* data, size_t size, int optionSet) {
    resetProcessState();
    const std::string path = inputFile(data, size);
    const std::string written = work().file("converted.igs");
    int outcome = -1;
    {
        // A driver per input: its log and its plug-in start hold nothing
        // over from the input before.
        KIVOHostDriver driver;
        if (driver.start(translatorLibrary().c_str(), "KIVOIges")) {
            KIVOReadRequest read;
            read.path = path;
            addOptionSet(optionSet, read.options);
            KIVOWriteRequest write;
            write.path = written;
            KIVOConversion conversion(driver);
            outcome = conversion.run(read, write);
            driver.stop();
        }
    }
    std::remove(written.c_str());
    resetProcessState();
    return outcome;
}

int convertFuzzInput(const uint8_t* data, size_t size) {
    if (size > 0 && data[0] >= 1 && data[0] < kConvertOptionSets) return convertInput(data + 1, size - 1, data[0]);
    return convertInput(data, size, 0);
}

}  // namespace vandu_fuzz
