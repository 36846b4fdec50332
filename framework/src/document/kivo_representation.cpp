/*
 * Holds what export and import representations share, their document, type and options, and
 * supplies default steps for both. Most steps succeed without doing anything, so a derived class
 * overrides only what it needs. DoImport leads to the one-argument Import and from there to the
 * one with a context, which refuses unless overridden.
 */
#include "kivo/document/kivo_representation.h"

#include <string>

#include "kivo/base/kivo_progress.h"

#include "kivo/document/kivo_converter.h"
#include "kivo/document/kivo_document.h"

KIVORepresentation::KIVORepresentation(KIVODocument* document, const KIVORepType& type)
    : m_document(document), m_type(type) {}

KIVORepresentation::~KIVORepresentation() = default;

KIVOConverter* KIVORepresentation::GetTranslationContext() const {
    return m_document ? m_document->GetTranslationContext() : nullptr;
}

// The factory is reached through the document and then its converter. The document makes a
// converter when none is set, so in practice null comes from a representation without a document.
KIVODocumentFactory* KIVORepresentation::GetDocumentFactory() const {
    KIVOConverter* context = GetTranslationContext();
    return context ? context->GetDocumentFactory() : nullptr;
}

KIVRResult KIVORepresentation::InitializeOptions() { return KIVR_SUCCESS; }

KIVRResult KIVORepresentation::SetOption(const char* name, const KIVOValue& value) {
    return m_options.AddOption(name, value) ? KIVR_SUCCESS : KIVR_MISSING;
}

namespace {

// A null name and an unknown name give the same answer, KIVR_UNSUPPORTED with option set to null.
KIVRResult lookUp(const KIVOOptions& options, const char* name, KIVOOption*& option) {
    option = name ? options.GetOption(name) : nullptr;
    return option ? KIVR_SUCCESS : KIVR_UNSUPPORTED;
}

}  // namespace

KIVRResult KIVORepresentation::GetOption(const char* name, KIVOOption*& option) {
    return lookUp(m_options, name, option);
}

// User options are a separate set: a name stored by SetOption is not found here.
KIVRResult KIVORepresentation::GetUserOption(const char* name, KIVOOption*& option) {
    return lookUp(m_userOptions, name, option);
}

KIVRResult KIVOExportRepresentation::ProcessUserOptions() { return KIVR_SUCCESS; }

KIVRResult KIVOExportRepresentation::GetRequiredOptions(KIVOOptions&) { return KIVR_SUCCESS; }

KIVRResult KIVOExportRepresentation::DoPreProcess() {
    KIVODocument* document = GetDocument();
    // The explicit KIVRResult gives both branches of the conditional the same type.
    return document ? document->DoPreProcess() : KIVRResult(KIVR_UNSUPPORTED);
}

KIVRResult KIVOExportRepresentation::GetAttributeExporter(KIVOAttributeExporter*& exporter) {
    exporter = nullptr;
    return KIVR_UNSUPPORTED;
}

KIVRResult KIVOImportRepresentation::ProcessUserOptions() { return KIVR_SUCCESS; }

KIVRResult KIVOImportRepresentation::DeclareLinks() { return KIVR_SUCCESS; }

KIVRResult KIVOImportRepresentation::ProcessOptions() { return KIVR_SUCCESS; }

// The null context means that the caller has none; KIVODefaultBRepImporter then builds one from
// the two documents.
KIVRResult KIVOImportRepresentation::Import(KIVOExportRepresentation* source) { return Import(source, nullptr); }

KIVRResult KIVOImportRepresentation::Import(KIVOExportRepresentation*, Gk_ImportContext*) { return KIVR_UNSUPPORTED; }

// Looks through all registered callbacks and collects the targets they recorded for this source.
// Targets are appended without clearing the list or checking for repeats, so one recorded by two
// callbacks appears twice.
KIVRResult KIVOImportRepresentation::GetEntitiesCreatedFrom(void* source, KIVODynamicArray<void*>& created) {
    KIVODocument* document = GetDocument();
    if (!source || !document) return KIVR_UNSUPPORTED;
    // The creators fetch their callbacks under the target document's type first.
    const std::string type = document->GetDocumentType();
    bool found = false;
    Gk_ImportMachine::forEachCallback(
        [&](const char*, const char* fromType, const char*, const Gk_Observable& callback) {
            // Compares the text of the names, as type is a std::string. The return skips this
            // callback only, and the walk goes on to the next.
            if (type != fromType) return;
            for (const void* target : callback.targetsOf(source)) {
                created.Add(const_cast<void*>(target));
                found = true;
            }
        });
    return found ? KIVR_SUCCESS : KIVR_UNSUPPORTED;
}

KIVRResult KIVOImportRepresentation::SetRequiredOptions(const KIVOOptions& options) {
    for (int i = 0; i < options.Count(); ++i) {
        const KIVOOption* option = options.GetOptionAt(i);
        // An option that SetOption turns down does not stop the others, and the result is still
        // success.
        SetOption(option->GetName(), option->Value());
    }
    return KIVR_SUCCESS;
}

KIVRResult KIVOImportRepresentation::SetExporterOptions(KIVOExportRepresentation*) { return KIVR_SUCCESS; }

KIVRResult KIVOImportRepresentation::DoImport(KIVOExportRepresentation* source) { return Import(source); }

KIVRResult KIVOImportRepresentation::Scale(double) { return KIVR_UNSUPPORTED; }

KIVRResult KIVOImportRepresentation::DoPostProcess() { return KIVR_SUCCESS; }
