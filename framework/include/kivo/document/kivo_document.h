// The document base of the framework: what a plug-in's document derives
// from and the framework drives (load, pre- and post-processing, save), with
// the records the framework keeps for every document: reader and writer
// flags, the unit, the file it was given, the file header, the translation
// context and the conversion summary.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "kivo/base/gk_unit.h"
#include "kivo/base/kivo_events.h"
#include "kivo/base/kivo_file.h"
#include "kivo/base/kivo_file_header.h"
#include "kivo/base/kivo_refcount.h"
#include "kivo/base/kivo_result.h"
#include "kivo/document/kivo_reptype.h"

class KIVOConverter;
class KIVOExportRepresentation;
class KIVOImportRepresentation;

class KIVODocument : public KIVOReferenceCount {
public:
    enum FileType { FT_Unknown = 0, FT_Foreign = 1, FT_Native = 2 };

    KIVODocument();
    KIVODocument(bool reader, bool writer);
    ~KIVODocument() override;
    KIVODocument(const KIVODocument&) = delete;
    KIVODocument& operator=(const KIVODocument&) = delete;

    // The component the document belongs to; "Unknown" here.
    virtual const char* GetDocumentType() const;
    // Adds to `answer` every offered type for which GetBrelvinImportRep
    // makes a representation (deleted at once): 0 when any was added, else
    // KIVR_UNSUPPORTED_REPRESENTATION.
    virtual KIVRResult GetSupportedImportRepTypes(KIVORepTypeList& offered, KIVORepTypeList& answer);
    // {"BRep"}.
    virtual KIVRResult GetPreferredExportRepTypes(KIVORepTypeList& types);
    // Stores the unit; 0.
    virtual KIVRResult SetUnit(const Gk_Unit& unit);
    // Millimetres; 0.
    virtual KIVRResult GetDefaultUnit(Gk_Unit& unit) const;
    // A new representation of the type, owned by the caller; here none:
    // null and KIVR_UNSUPPORTED_REPRESENTATION.
    virtual KIVRResult GetBrelvinExportRep(const KIVORepType& type, KIVOExportRepresentation*& representation);
    virtual KIVRResult GetBrelvinImportRep(const KIVORepType& type, KIVOImportRepresentation*& representation);
    // KIVR_UNSUPPORTED here.
    virtual KIVRResult DoLoad(const KIVOFileHandle& file, FileType type);
    // 0 here.
    virtual KIVRResult DoPreProcess();
    virtual KIVRResult DoPostProcess();
    // KIVR_UNSUPPORTED here.
    virtual KIVRResult DoSave();

    bool IsReader() const noexcept { return m_reader; }
    bool IsWriter() const noexcept { return m_writer; }

    // The document's unit: 0 once one was set (by a load or SetUnit), else
    // KIVR_UNSUPPORTED with `unit` untouched.
    KIVRResult GetUnit(Gk_Unit& unit) const;

    // The file the document reads or writes (a copy of the handle is kept).
    void SetSaveName(const KIVOFileHandle& file, FileType type);
    // The file's path as text; "" for a FILE handle or when none was given. 0.
    KIVRResult GetSaveName(KIVOString& name) const;
    const KIVOFilePath& GetFilePath() const noexcept { return m_file.GetFilePath(); }
    // The open FILE of the handle, or null. 0.
    KIVRResult GetFilePointer(FILE*& file) const;
    FileType GetFileType() const noexcept { return m_fileType; }

    KIVOFileHeader& GetFileHeader() noexcept { return m_header; }
    const KIVOFileHeader& GetFileHeader() const noexcept { return m_header; }

    // The converter running the translation this document takes part in.
    // A document no converter has taken answers a default converter of its
    // own, whose input document is the document itself, so that
    // post-processing never meets a null context.
    void SetTranslationContext(KIVOConverter* context) noexcept { m_context = context; }
    KIVOConverter* GetTranslationContext() const;

    void UpdateConversionSummary(const KIVOConvertedEntitiesInfo& summary) { m_summary = summary; }
    const KIVOConvertedEntitiesInfo& GetConversionSummary() const noexcept { return m_summary; }

    void SetNativeDocumentCaptive(bool captive) noexcept { m_captive = captive; }
    bool IsNativeDocumentCaptive() const noexcept { return m_captive; }

    // The type under which the document factory made the document ("" when
    // it was made otherwise).
    const char* GetFactoryType() const noexcept { return m_factoryType.c_str(); }
    void SetFactoryType(const char* type) { m_factoryType = type ? type : ""; }

protected:
    // Sets the unit record, as a load does; GetUnit answers it from then on.
    void setUnitRecord(const Gk_Unit& unit);
    // The unit record as it stands (no name, one millimetre before any set).
    const Gk_Unit& unitRecord() const noexcept { return m_unit; }

private:
    bool m_reader = false;
    bool m_writer = false;
    Gk_Unit m_unit;
    bool m_unitSet = false;
    KIVOFileHandle m_file;
    FileType m_fileType = FT_Unknown;
    KIVOFileHeader m_header;
    KIVOConverter* m_context = nullptr;
    mutable std::unique_ptr<KIVOConverter> m_ownContext;
    KIVOConvertedEntitiesInfo m_summary;
    bool m_captive = false;
    std::string m_factoryType;
};

// Counted handle of a document, for the framework side.
class KIVODocumentRef : public KIVOHandle<KIVODocument> {
public:
    using KIVOHandle<KIVODocument>::KIVOHandle;
    KIVODocumentRef() noexcept : KIVOHandle<KIVODocument>() {}
    KIVODocumentRef(KIVODocument* document) noexcept : KIVOHandle<KIVODocument>(document) {}
};
