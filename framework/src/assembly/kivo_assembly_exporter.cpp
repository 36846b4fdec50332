/*
 * Supplies default answers for an assembly exporter, so that a format's exporter need replace only
 * the queries it can serve. Most of them return KIVR_UNSUPPORTED and leave their outputs alone.
 * The two part counts are worked out instead of refused: they hand this object to
 * KIVOAssemblyWalk::countParts, which calls back into its component and definition queries, so
 * they depend on those being answered. The document type comes from the exporter's own document.
 */
#include "kivo/assembly/kivo_assembly_exporter.h"

#include "kivo/assembly/kivo_assembly_walk.h"
#include "kivo/document/kivo_document.h"

// The output parameters are unnamed here and in the other refusing methods, so they are never
// written: the caller's variable keeps its earlier value and the result code is the only signal.
KIVRResult KIVODefaultAssemblyExporter::GetComponentsCount(int&) { return KIVR_UNSUPPORTED; }
KIVRResult KIVODefaultAssemblyExporter::GetComponentsCount(const KIVOIdentifier&, int&) { return KIVR_UNSUPPORTED; }
KIVRResult KIVODefaultAssemblyExporter::GetComponent(int, KIVOIdentifier&) { return KIVR_UNSUPPORTED; }
KIVRResult KIVODefaultAssemblyExporter::GetComponent(const KIVOIdentifier&, int, KIVOIdentifier&) {
    return KIVR_UNSUPPORTED;
}
KIVRResult KIVODefaultAssemblyExporter::GetRootInstance(KIVOIdentifier&) { return KIVR_UNSUPPORTED; }
KIVRResult KIVODefaultAssemblyExporter::GetInstanceId(const KIVOIdentifier&, KIVOString&) { return KIVR_UNSUPPORTED; }
KIVRResult KIVODefaultAssemblyExporter::GetInstanceName(const KIVOIdentifier&, KIVOString&) {
    return KIVR_UNSUPPORTED;
}
KIVRResult KIVODefaultAssemblyExporter::GetTransform(const KIVOIdentifier&, KIVOAssemblyComponentTransform&) {
    return KIVR_UNSUPPORTED;
}
KIVRResult KIVODefaultAssemblyExporter::GetDefinition(const KIVOIdentifier&, KIVOIdentifier&) {
    return KIVR_UNSUPPORTED;
}
KIVRResult KIVODefaultAssemblyExporter::GetDefinitionName(const KIVOIdentifier&, KIVOString&) {
    return KIVR_UNSUPPORTED;
}
KIVRResult KIVODefaultAssemblyExporter::GetDefinitionDocument(const KIVOIdentifier&, KIVOConverter&,
                                                              KIVODocument*&) {
    return KIVR_UNSUPPORTED;
}
KIVRResult KIVODefaultAssemblyExporter::IsSubAssembly(const KIVOIdentifier&, bool&) { return KIVR_UNSUPPORTED; }
KIVRResult KIVODefaultAssemblyExporter::FlattenAssembly(KIVODocument&) { return KIVR_UNSUPPORTED; }
// Nothing is stored, so a caller cannot rely on reading a value back through GetUserData.
KIVRResult KIVODefaultAssemblyExporter::SetUserData(const KIVOIdentifier&, int) { return KIVR_UNSUPPORTED; }
KIVRResult KIVODefaultAssemblyExporter::SetUserData(const KIVOIdentifier&, void*) { return KIVR_UNSUPPORTED; }
KIVRResult KIVODefaultAssemblyExporter::GetUserData(const KIVOIdentifier&, int&) { return KIVR_UNSUPPORTED; }
KIVRResult KIVODefaultAssemblyExporter::GetUserData(const KIVOIdentifier&, void*&) { return KIVR_UNSUPPORTED; }

KIVRResult KIVODefaultAssemblyExporter::GetDefinitionStoragePath(const KIVOIdentifier&, KIVOString&) {
    return KIVR_UNSUPPORTED;
}

// The identifier is ignored: whichever definition is asked for, the answer is the factory type of
// the document this exporter belongs to.
KIVRResult KIVODefaultAssemblyExporter::GetDefinitionDocumentType(const KIVOIdentifier&, KIVOString& type) {
    KIVODocument* document = GetDocument();
    // The null test must come first, as the second test goes through the pointer. An empty type
    // string counts as no answer, and type then stays unchanged.
    if (!document || !*document->GetFactoryType()) return KIVR_UNSUPPORTED;
    type = KIVOString(document->GetFactoryType());
    return KIVR_SUCCESS;
}

KIVRResult KIVODefaultAssemblyExporter::ReleaseDefinitionDocument(KIVODocument*& document) {
    if (!document) return KIVR_MISSING;
    // A handle raises the count and lowers it again: the document goes
    // when nobody else holds it.
    { KIVODocumentRef drop(document); }
    // The object may be gone by now, so the caller's pointer is cleared; a second call with the
    // same variable answers KIVR_MISSING and does not lower the count again.
    document = nullptr;
    return KIVR_SUCCESS;
}

// Counts distinct part definitions: a bolt placed four times counts once here and four times in
// GetPartInstanceCount. The output is written only when the walk succeeds.
KIVRResult KIVODefaultAssemblyExporter::GetUniquePartCount(int& count) {
    KIVOAssemblyWalk::PartCounts counts;
    KIVRResult result = KIVOAssemblyWalk::countParts(*this, counts);
    if (result == KIVR_SUCCESS) count = counts.uniqueParts;
    return result;
}

// Runs the whole walk afresh, as nothing is kept between calls; asking for both counts walks the
// structure twice.
KIVRResult KIVODefaultAssemblyExporter::GetPartInstanceCount(int& count) {
    KIVOAssemblyWalk::PartCounts counts;
    KIVRResult result = KIVOAssemblyWalk::countParts(*this, counts);
    if (result == KIVR_SUCCESS) count = counts.partInstances;
    return result;
}
