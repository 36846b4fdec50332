// A plug-in for the host driver's tests, built from the framework classes
// and the test fakes. The first word of the file read picks what the
// document does:
//   cube      one cube body
//   assembly  a two-level assembly whose part is a cube
//   empty     nothing to translate
//   refuse    fails before the start-of-read-entities event
//   fail      fails after it
//   abort     polls the abort check; an abort becomes the failure code
//   throw     polls the abort check and lets the abort escape
// and, as the source of a conversion, what the writer document does:
//   cube, assembly       imports, post-processes and saves
//   no-import            takes no import representation
//   refuse-bodies        imports the cube but its document takes no body
//   bad-forms            every import form fails
//   bad-parts            an assembly (as above) whose every import form
//                        and part import fails
//   abort-import         the import forms poll the abort check
//   save-fail            the save writes a part of the file and fails
//   save-abort           the save writes a part and polls the abort check
// A writer's default unit follows the write option "WriteScale" that its
// importer's ProcessUserOptions reads. Writer steps are reported as error
// lines ("writer ..."), which the host's log keeps in order.
// Further sets of entry points, each missing one, and one whose loader
// leaves the architecture hook alone, serve the host's error tests.
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_error.h"
#include "kivo/base/kivo_events.h"
#include "kivo/assembly/kivo_old_assembly_importer.h"
#include "kivo/document/kivo_architecture.h"
#include "kivo/document/kivo_brep_importer.h"
#include "kivo/document/kivo_converter.h"
#include "support/assembly_fakes.h"

namespace {

int g_saves = 0;
// What the last file read asked for, and the writer's default scale as the
// last processed write options set it.
std::string g_scenario;
double g_writeScale = 1.0;
const KIVODocument* g_lastReader = nullptr;

void poll() {
    for (int i = 0; i < 100; ++i) Gk_ErrMgr::checkAbort();
}

// Answers from the document's bodies as they are when asked, so it may be
// made before the document is read.
class LiveBRepExporter : public brep_fakes::Exporter {
public:
    LiveBRepExporter(std::vector<brep_fakes::Body*>& bodies, KIVODocument* document)
        : brep_fakes::Exporter({}, document), m_bodies(bodies) {}
    int GetNumberOfBodies() override {
        KIVOError::Printf("bodies counted");
        return static_cast<int>(m_bodies.size());
    }
    void* GetBodyAt(int i) override {
        return i >= 0 && i < static_cast<int>(m_bodies.size()) ? m_bodies[static_cast<size_t>(i)] : nullptr;
    }

    KIVRResult GetRequiredOptions(KIVOOptions& options) override {
        options.AddOption("SourceRequired", KIVOValue(true));
        return KIVR_SUCCESS;
    }

private:
    std::vector<brep_fakes::Body*>& m_bodies;
};

class PluginDocument;
void addCube(PluginDocument* document);
void addAssembly(PluginDocument* document);

void processWriteOptions(KIVORepresentation& importer) {
    KIVOError::Printf("writer options processed");
    KIVOOption* option = nullptr;
    double scale = 1.0;
    if (importer.GetUserOption("WriteScale", option) == KIVR_SUCCESS && option) option->GetValue(scale);
    g_writeScale = scale;
}

class BodyImporter : public KIVODefaultBRepImporter {
public:
    explicit BodyImporter(PluginDocument* document);
    KIVRResult ProcessUserOptions() override {
        processWriteOptions(*this);
        return KIVR_SUCCESS;
    }
    KIVRResult SetRequiredOptions(const KIVOOptions& options) override {
        if (options.GetOption("SourceRequired")) KIVOError::Printf("writer got the source's required options");
        return KIVODefaultBRepImporter::SetRequiredOptions(options);
    }
    KIVRResult ImportTopology(KIVOBRepExporter*, void* body, Gk_ImportContext*) override { return form(body); }
    KIVRResult ImportTrim(KIVOBRepExporter*, void* body, Gk_ImportContext*, bool) override { return form(body); }
    KIVRResult ImportWire(KIVOBRepExporter*, void* body, Gk_ImportContext*) override { return form(body); }
    bool AddBody(void*) override {
        if (g_scenario == "refuse-bodies") return false;
        addCube(m_document);
        return true;
    }
    int GetNumberOfBodies() const override { return static_cast<int>(m_made.size()); }
    void* GetBodyAt(int i) const override {
        return i >= 0 && i < GetNumberOfBodies() ? m_made[static_cast<size_t>(i)] : nullptr;
    }

private:
    KIVRResult form(void* body) {
        KIVOError::Printf("writer import");
        if (g_scenario == "abort-import") poll();
        if (g_scenario == "bad-forms" || g_scenario == "bad-parts") return KIVR_FAILURE;
        m_made.push_back(body);
        return KIVR_SUCCESS;
    }
    PluginDocument* m_document;
    std::vector<void*> m_made;
};

class AssemblyImporter : public KIVODefaultOldAssemblyImporter {
public:
    explicit AssemblyImporter(PluginDocument* document);
    KIVRResult ProcessUserOptions() override {
        processWriteOptions(*this);
        return KIVR_SUCCESS;
    }
    KIVRResult ImportSelection(KIVOBRepExporter* exporter, Gk_ImportContext*, KIVODynamicArray<void*>& parts) override {
        KIVOError::Printf("writer import");
        if (g_scenario == "bad-parts") return KIVR_FAILURE;
        for (int i = 0; i < exporter->GetNumberOfBodies(); ++i) parts.Add(token());
        return KIVR_SUCCESS;
    }
    void* CreateAssembly(KIVODynamicArray<KIVOMorph3D>, KIVODynamicArray<KIVODynamicArray<void*>>,
                         KIVODynamicArray<KIVOMorph3D>, KIVODynamicArray<void*>) override {
        return token();
    }
    KIVRResult AddAssembly(void*) override {
        addAssembly(m_document);
        return KIVR_SUCCESS;
    }

private:
    void* token() {
        m_tokens.push_back(0);
        return &m_tokens.back();
    }
    PluginDocument* m_document;
    std::deque<int> m_tokens;
};

class PluginDocument : public assembly_fakes::Document {
public:
    PluginDocument(bool reader, bool writer) : assembly_fakes::Document({}, nullptr, "Test"), m_writer(writer) {
        if (reader) g_lastReader = this;
    }
    ~PluginDocument() override {
        if (g_lastReader == this) g_lastReader = nullptr;
    }

    void addCube() { bodies().push_back(m_model.cube()); }
    void addAssembly() { ++m_assemblies; }

    KIVRResult GetBrelvinImportRep(const KIVORepType& type, KIVOImportRepresentation*& representation) override {
        representation = nullptr;
        if (!m_writer || g_scenario == "no-import") return KIVR_UNSUPPORTED_REPRESENTATION;
        if (type == KIVORepType("BRep")) representation = new BodyImporter(this);
        if (type == KIVORepType("OldAssembly")) representation = new AssemblyImporter(this);
        return representation ? KIVR_SUCCESS : KIVR_UNSUPPORTED_REPRESENTATION;
    }

    KIVRResult GetDefaultUnit(Gk_Unit& unit) const override {
        unit = g_writeScale == 25.4 ? Gk_Unit("IN", 25.4) : Gk_Unit("MM", 1.0);
        return KIVR_SUCCESS;
    }

    KIVRResult SetUnit(const Gk_Unit& unit) override {
        KIVOError::Printf("writer unit %g", unit.scale());
        return KIVODocument::SetUnit(unit);
    }

    KIVRResult DoLoad(const KIVOFileHandle& file, FileType type) override {
        SetSaveName(file, type);
        std::string path = file.GetFilePath().GetUtf8Text();
        FILE* f = std::fopen(path.c_str(), "r");
        if (!f) return KIVR_CANNOT_OPEN;
        char word[64] = {};
        if (std::fscanf(f, "%63s", word) != 1) word[0] = 0;
        std::fclose(f);
        m_scenario = word;
        g_scenario = word;
        GetFileHeader().Set(KIVOFileHeader::AUTHOR, "plug-in tester");
        setUnitRecord(Gk_Unit("INCH", 25.4));
        if (KIVOUtlControlPanel::readUnitCallback) KIVOUtlControlPanel::readUnitCallback(KIVOUnit_Inch);
        return KIVR_SUCCESS;
    }

    KIVRResult DoPreProcess() override {
        if (m_loaded) return KIVR_SUCCESS;  // a loaded document is not read again
        m_loaded = true;
        if (m_scenario == "refuse") return KIVR_FAILURE;
        KIVOEventBus::Fire(KIVOStartReadEntitiesTaskEvent());
        if (m_scenario == "abort") {
            try {
                poll();
            } catch (const KIVOAbortException&) {
                return KIVR_FAILURE;
            }
        }
        if (m_scenario == "throw") poll();
        if (m_scenario == "fail") return KIVR_FAILURE;
        KIVOEventBus::Fire(KIVOEndReadEntitiesTaskEvent(KIVR_SUCCESS));
        if (m_scenario == "empty") return KIVR_NOTHING;
        const bool assembly = m_scenario == "assembly" || m_scenario == "bad-parts";
        if (!assembly) addCube();
        if (assembly) {
            assembly_fakes::Tree::twoLevel(m_tree, &m_model);
            setTree(&m_tree);
            bodies() = m_tree.roots[0]->definition->components[0]->definition->components[0]->definition->bodies;
        }
        return KIVR_SUCCESS;
    }

    KIVRResult DoPostProcess() override {
        if (!m_writer) {
            KIVOError::Printf("post-processed");
            return KIVR_SUCCESS;
        }
        KIVOConverter* context = GetTranslationContext();
        bool fromSource = context && context->GetInputDocument() && context->GetInputDocument() == g_lastReader;
        KIVOError::Printf("writer post-processed%s", fromSource ? " from the source" : "");
        KIVOConvertedEntitiesInfo summary;
        summary.nSolids = static_cast<int>(bodies().size());
        summary.nAssemblies = m_assemblies;
        UpdateConversionSummary(summary);
        return KIVR_SUCCESS;
    }

    KIVRResult DoSave() override {
        ++g_saves;
        if (!m_writer) return KIVR_SUCCESS;
        KIVOError::Printf("writer saved");
        KIVOString name;
        GetSaveName(name);
        FILE* out = nullptr;
        bool opened = false;
        if (!name.isEmpty()) {
            out = std::fopen(name.toUtf8().c_str(), "wb");
            opened = out != nullptr;
        } else {
            GetFilePointer(out);
        }
        if (!out) return KIVR_FAILURE;
        std::fprintf(out, "TEST %d bodies %d assemblies\n", static_cast<int>(bodies().size()), m_assemblies);
        KIVRResult result = KIVR_SUCCESS;
        if (g_scenario == "save-fail") result = KIVR_FAILURE;
        if (g_scenario == "save-abort") {
            std::fflush(out);
            try {
                poll();
            } catch (...) {
                if (opened) std::fclose(out);
                throw;
            }
        }
        if (opened) std::fclose(out);
        return result;
    }

    KIVRResult GetBrelvinExportRep(const KIVORepType& type, KIVOExportRepresentation*& representation) override {
        if (type == KIVORepType("BRep")) {
            representation = new LiveBRepExporter(bodies(), this);
            return KIVR_SUCCESS;
        }
        return assembly_fakes::Document::GetBrelvinExportRep(type, representation);
    }

private:
    bool m_writer;
    int m_assemblies = 0;
    std::string m_scenario;
    bool m_loaded = false;
    brep_fakes::Model m_model;
    assembly_fakes::Tree m_tree;
};

BodyImporter::BodyImporter(PluginDocument* document) : KIVODefaultBRepImporter(document), m_document(document) {}
AssemblyImporter::AssemblyImporter(PluginDocument* document)
    : KIVODefaultOldAssemblyImporter(document), m_document(document) {}
void addCube(PluginDocument* document) { document->addCube(); }
void addAssembly(PluginDocument* document) { document->addAssembly(); }

int makeReader(KIVODocument** document) {
    *document = new PluginDocument(true, false);
    return KIVR_SUCCESS;
}
int makeWriter(KIVODocument** document) {
    *document = new PluginDocument(false, true);
    return KIVR_SUCCESS;
}
int load() {
    KIVOArchitecture_fct = KIVOArchitecture_fctBackup;
    return KIVR_SUCCESS;
}
int unload() { return KIVR_SUCCESS; }

}  // namespace

#define KIVO_TEST_EXPORT extern "C" __attribute__((visibility("default")))

KIVO_TEST_EXPORT int KIVOTestLoader() { return load(); }
KIVO_TEST_EXPORT int KIVOTestUnloader() { return unload(); }
KIVO_TEST_EXPORT int KIVOTestCreateReaderDocument(KIVODocument** d) { return makeReader(d); }
KIVO_TEST_EXPORT int KIVOTestCreateWriterDocument(KIVODocument** d) { return makeWriter(d); }
// How often a document of the plug-in was saved.
KIVO_TEST_EXPORT int KIVOTestSaveCount() { return g_saves; }

// Sets with one entry point missing each.
KIVO_TEST_EXPORT int KIVONoLoaderUnloader() { return unload(); }
KIVO_TEST_EXPORT int KIVONoLoaderCreateReaderDocument(KIVODocument** d) { return makeReader(d); }
KIVO_TEST_EXPORT int KIVONoLoaderCreateWriterDocument(KIVODocument** d) { return makeWriter(d); }
KIVO_TEST_EXPORT int KIVONoUnloaderLoader() { return load(); }
KIVO_TEST_EXPORT int KIVONoUnloaderCreateReaderDocument(KIVODocument** d) { return makeReader(d); }
KIVO_TEST_EXPORT int KIVONoUnloaderCreateWriterDocument(KIVODocument** d) { return makeWriter(d); }
KIVO_TEST_EXPORT int KIVONoReaderLoader() { return load(); }
KIVO_TEST_EXPORT int KIVONoReaderUnloader() { return unload(); }
KIVO_TEST_EXPORT int KIVONoReaderCreateWriterDocument(KIVODocument** d) { return makeWriter(d); }
KIVO_TEST_EXPORT int KIVONoWriterLoader() { return load(); }
KIVO_TEST_EXPORT int KIVONoWriterUnloader() { return unload(); }
KIVO_TEST_EXPORT int KIVONoWriterCreateReaderDocument(KIVODocument** d) { return makeReader(d); }

// A loader that leaves the architecture hook alone.
KIVO_TEST_EXPORT int KIVONoHookLoader() { return KIVR_SUCCESS; }
KIVO_TEST_EXPORT int KIVONoHookUnloader() { return unload(); }
KIVO_TEST_EXPORT int KIVONoHookCreateReaderDocument(KIVODocument** d) { return makeReader(d); }
KIVO_TEST_EXPORT int KIVONoHookCreateWriterDocument(KIVODocument** d) { return makeWriter(d); }
