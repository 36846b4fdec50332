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
// Further sets of entry points, each missing one, and one whose loader
// leaves the architecture hook alone, serve the host's error tests.
#include <cstdio>
#include <cstring>
#include <string>

#include "kivo/base/gk_errmgr.h"
#include "kivo/base/kivo_error.h"
#include "kivo/base/kivo_events.h"
#include "kivo/document/kivo_architecture.h"
#include "support/assembly_fakes.h"

namespace {

int g_saves = 0;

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

private:
    std::vector<brep_fakes::Body*>& m_bodies;
};

class PluginDocument : public assembly_fakes::Document {
public:
    PluginDocument(bool reader, bool writer) : assembly_fakes::Document({}, nullptr, "Test") {
        (void)reader;
        (void)writer;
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
        if (m_scenario == "cube") bodies().push_back(m_model.cube());
        if (m_scenario == "assembly") {
            assembly_fakes::Tree::twoLevel(m_tree, &m_model);
            setTree(&m_tree);
            bodies() = m_tree.roots[0]->definition->components[0]->definition->components[0]->definition->bodies;
        }
        return KIVR_SUCCESS;
    }

    KIVRResult DoPostProcess() override {
        KIVOError::Printf("post-processed");
        return KIVR_SUCCESS;
    }

    KIVRResult DoSave() override {
        ++g_saves;
        return KIVR_SUCCESS;
    }

    KIVRResult GetBrelvinExportRep(const KIVORepType& type, KIVOExportRepresentation*& representation) override {
        if (type == KIVORepType("BRep")) {
            representation = new LiveBRepExporter(bodies(), this);
            return KIVR_SUCCESS;
        }
        return assembly_fakes::Document::GetBrelvinExportRep(type, representation);
    }

private:
    static void poll() {
        for (int i = 0; i < 100; ++i) Gk_ErrMgr::checkAbort();
    }

    std::string m_scenario;
    bool m_loaded = false;
    brep_fakes::Model m_model;
    assembly_fakes::Tree m_tree;
};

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
