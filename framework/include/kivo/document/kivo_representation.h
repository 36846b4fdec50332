// Representations: how a document's content is read (export
// representations, asked by the framework) or filled (import
// representations, which take another document's export representation).
// Each has its own option set and the user options the framework installs.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_options.h"
#include "kivo/base/kivo_refcount.h"
#include "kivo/base/kivo_result.h"
#include "kivo/document/kivo_reptype.h"

class KIVOAttributeExporter;
class KIVOConverter;
class KIVODocument;
class KIVODocumentFactory;
class Gk_ImportContext;

// Counted, but its owner (the framework, or the code that asked a document
// for it) deletes it directly.
class KIVORepresentation : public KIVOReferenceCount {
public:
    // The document is not owned and must outlive the representation.
    explicit KIVORepresentation(KIVODocument* document, const KIVORepType& type = KIVORepType());
    ~KIVORepresentation() override;
    KIVORepresentation(const KIVORepresentation&) = delete;
    KIVORepresentation& operator=(const KIVORepresentation&) = delete;

    virtual KIVORepType GetType() const { return m_type; }
    virtual KIVODocument* GetDocument() const { return m_document; }
    // The document's translation context (null without a document).
    virtual KIVOConverter* GetTranslationContext() const;
    // The factory of that context (null without one).
    virtual KIVODocumentFactory* GetDocumentFactory() const;

    // Nothing here; 0.
    virtual KIVRResult InitializeOptions();
    // The representation's own option set.
    virtual KIVOOptions& GetOptions() { return m_options; }
    // Adds or replaces an option of the own set; 0.
    virtual KIVRResult SetOption(const char* name, const KIVOValue& value);
    // An option of the own set: 0, or KIVR_UNSUPPORTED and null when absent.
    virtual KIVRResult GetOption(const char* name, KIVOOption*& option);
    // Installs (a copy of) the user's options.
    virtual void SetUserOptions(const KIVOOptions& options) { m_userOptions = options; }
    // An option of the installed user options: 0, or KIVR_UNSUPPORTED and
    // null when absent.
    virtual KIVRResult GetUserOption(const char* name, KIVOOption*& option);

private:
    KIVODocument* m_document;
    KIVORepType m_type;
    KIVOOptions m_options;
    KIVOOptions m_userOptions;
};

class KIVOExportRepresentation : public KIVORepresentation {
public:
    using KIVORepresentation::KIVORepresentation;

    // 0 here.
    virtual KIVRResult ProcessUserOptions();
    // Options the other side of the translation needs; none here, 0.
    virtual KIVRResult GetRequiredOptions(KIVOOptions& options);
    // The document's pre-processing (KIVR_UNSUPPORTED without a document).
    virtual KIVRResult DoPreProcess();
    // None here: null and KIVR_UNSUPPORTED.
    virtual KIVRResult GetAttributeExporter(KIVOAttributeExporter*& exporter);
};

class KIVOImportRepresentation : public KIVORepresentation {
public:
    using KIVORepresentation::KIVORepresentation;

    // 0 each here.
    virtual KIVRResult ProcessUserOptions();
    virtual KIVRResult DeclareLinks();
    virtual KIVRResult ProcessOptions();
    // Import(source, null).
    virtual KIVRResult Import(KIVOExportRepresentation* source);
    // Fills this representation's document from the source; KIVR_UNSUPPORTED here.
    virtual KIVRResult Import(KIVOExportRepresentation* source, Gk_ImportContext* context);
    // Appends what the import made from a source element, as the import
    // machine's callbacks of this document's type recorded it (kind by kind,
    // in the order recorded): 0 when anything was found, else
    // KIVR_UNSUPPORTED. Answered from the callbacks' index of links, so in
    // constant time per source whatever the size of the import.
    virtual KIVRResult GetEntitiesCreatedFrom(void* source, KIVODynamicArray<void*>& created);
    // Stores the options into the own set; 0.
    virtual KIVRResult SetRequiredOptions(const KIVOOptions& options);
    // Sets options of the source side; nothing here, 0.
    virtual KIVRResult SetExporterOptions(KIVOExportRepresentation* source);
    // Import(source).
    virtual KIVRResult DoImport(KIVOExportRepresentation* source);
    // Rescales what was imported; KIVR_UNSUPPORTED here.
    virtual KIVRResult Scale(double factor);
    // 0 here.
    virtual KIVRResult DoPostProcess();
};
