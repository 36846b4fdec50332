/*
 * Gives the default behaviour of a document and keeps its unit, file and translation context.
 * Loading, saving and making representations are refused until a derived class overrides them,
 * while the steps before and after processing succeed without doing anything. Overriding
 * GetBrelvinImportRep is enough for GetSupportedImportRepTypes to report the new types.
 */
#include "kivo/document/kivo_document.h"

#include "kivo/document/kivo_converter.h"
#include "kivo/document/kivo_representation.h"

KIVODocument::KIVODocument() = default;

KIVODocument::KIVODocument(bool reader, bool writer) : m_reader(reader), m_writer(writer) {}

KIVODocument::~KIVODocument() = default;

const char* KIVODocument::GetDocumentType() const { return "Unknown"; }

KIVRResult KIVODocument::GetSupportedImportRepTypes(KIVORepTypeList& offered, KIVORepTypeList& answer) {
    bool kept = false;
    for (int i = 0; i < offered.Count(); ++i) {
        KIVORepType type = offered.At(i);
        KIVOImportRepresentation* probe = nullptr;
        // The only test for a type is to make its representation and delete it again, so making
        // one should have no lasting effect on the document.
        KIVRResult result = GetBrelvinImportRep(type, probe);
        // Success with a null pointer does not count as support. The delete also covers an object
        // left behind by a call that failed.
        bool made = result == KIVR_SUCCESS && probe;
        delete probe;
        if (made) {
            answer.Add(type);
            kept = true;
        }
    }
    // An empty offer, or one with no type that can be made, returns
    // KIVR_UNSUPPORTED_REPRESENTATION and adds nothing to answer.
    return kept ? KIVR_SUCCESS : KIVR_UNSUPPORTED_REPRESENTATION;
}

KIVRResult KIVODocument::GetPreferredExportRepTypes(KIVORepTypeList& types) {
    types.SetTo(KIVORepType("BRep"));
    return KIVR_SUCCESS;
}

KIVRResult KIVODocument::SetUnit(const Gk_Unit& unit) {
    setUnitRecord(unit);
    return KIVR_SUCCESS;
}

KIVRResult KIVODocument::GetDefaultUnit(Gk_Unit& unit) const {
    unit = Gk_Unit::mm;
    return KIVR_SUCCESS;
}

KIVRResult KIVODocument::GetBrelvinExportRep(const KIVORepType&, KIVOExportRepresentation*& representation) {
    representation = nullptr;
    return KIVR_UNSUPPORTED_REPRESENTATION;
}

KIVRResult KIVODocument::GetBrelvinImportRep(const KIVORepType&, KIVOImportRepresentation*& representation) {
    // Cleared on refusal too, because callers such as GetSupportedImportRepTypes delete whatever
    // pointer they get back.
    representation = nullptr;
    return KIVR_UNSUPPORTED_REPRESENTATION;
}

KIVRResult KIVODocument::DoLoad(const KIVOFileHandle&, FileType) { return KIVR_UNSUPPORTED; }

KIVRResult KIVODocument::DoPreProcess() { return KIVR_SUCCESS; }

KIVRResult KIVODocument::DoPostProcess() { return KIVR_SUCCESS; }

KIVRResult KIVODocument::DoSave() { return KIVR_UNSUPPORTED; }

KIVRResult KIVODocument::GetUnit(Gk_Unit& unit) const {
    // Until setUnitRecord has run, the caller's unit is left as it was; the millimetres of
    // GetDefaultUnit are not filled in here.
    if (!m_unitSet) return KIVR_UNSUPPORTED;
    unit = m_unit;
    return KIVR_SUCCESS;
}

void KIVODocument::setUnitRecord(const Gk_Unit& unit) {
    m_unit = unit;
    m_unitSet = true;
}

void KIVODocument::SetSaveName(const KIVOFileHandle& file, FileType type) {
    m_file = file;
    m_fileType = type;
}

KIVRResult KIVODocument::GetSaveName(KIVOString& name) const {
    name = m_file.GetFilePath().GetPath();
    return KIVR_SUCCESS;
}

KIVRResult KIVODocument::GetFilePointer(FILE*& file) const {
    file = m_file.GetFilePtr();
    return KIVR_SUCCESS;
}

KIVOConverter* KIVODocument::GetTranslationContext() const {
    // A context set from outside comes first. Without one, the document makes a private converter
    // on the first call and returns the same one afterwards, so options stored in it last between
    // calls.
    if (m_context) return m_context;
    if (!m_ownContext) {
        m_ownContext.reset(new KIVOConverter());
        m_ownContext->setOwnerDocument(const_cast<KIVODocument*>(this));
    }
    return m_ownContext.get();
}
