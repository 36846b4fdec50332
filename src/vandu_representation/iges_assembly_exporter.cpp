/*
 * Serves a document's assemblies and instances as arrays of untyped elements, which the caller
 * hands back to ask for a definition, a body or a motion. DoPreProcess loads the document and so
 * comes before these queries. No tree is kept here; the answers are read from the document and its
 * tags at the time of the call. The queries return KIVR_SUCCESS even for a missing or wrong
 * element, so callers must look at the output and not at the code.
 */
#include "vandu_representation/iges_assembly_exporter.h"

#include "vandu_representation/iges_assembly_element.h"
#include "vandu_representation/iges_options_manager.h"
#include "vandu_engine/iges_read_option_scope.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

// Appends the element of every handle.
void appendElements(const KIVODynamicArray<IGES_InstanceTagHandle>& tags, KIVODynamicArray<void*>& elements) {
    // The appended pointers hold no reference, so they are good only while handles elsewhere keep
    // the tags alive.
    for (const IGES_InstanceTagHandle& tag : tags) elements.Add(igesElementOf(tag));
}

// Shared by both transformation queries, since an instance carries one motion whether it places a
// body or an assembly.
KIVOMorph3D motionOf(void* instance) {
    const IGES_InstanceTag* tag = igesInstanceOf(instance);
    return tag ? tag->getMorph() : KIVOMorph3D();
}

}  // namespace

KIVOIgesAssemblyExporter::KIVOIgesAssemblyExporter(IGES_DocumentTag* document)
    : KIVOOldAssemblyExporter(document), m_document(document) {}

KIVOIgesAssemblyExporter::~KIVOIgesAssemblyExporter() { m_document = nullptr; }

KIVRResult KIVOIgesAssemblyExporter::ProcessUserOptions() {
    // What these options set holds for this reader's read only.
    IGES_ReadOptionScope::join(m_document);
    // The document's options are handled ahead of the user's, and only the result of the user's
    // options is returned.
    if (m_document) KIVOIgesOptionsManager::HandleReadDocumentOptions(*this, *m_document);
    return KIVOIgesOptionsManager::HandleReadUserOptionsForKIVOIGES(this);
}

KIVRResult KIVOIgesAssemblyExporter::GetRequiredOptions(KIVOOptions& options) {
    return KIVOIgesOptionsManager::HandleReadOptionsForTargetSystem(options);
}

KIVRResult KIVOIgesAssemblyExporter::DoPreProcess() {
    return m_document ? m_document->preProcess() : KIVRResult(KIVR_UNSUPPORTED);
}

KIVRResult KIVOIgesAssemblyExporter::GetAssemblies(KIVODynamicArray<void*>& assemblies) const {
    if (m_document)
        for (const IGES_AssemblyTagHandle& assembly : m_document->GetAssemblies())
            assemblies.Add(igesElementOf(assembly));
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExporter::GetAssemblyDefinitaion(void* instance, void*& assembly) {
    const IGES_InstanceTag* tag = igesInstanceOf(instance);
    assembly = tag ? igesElementOf(tag->getDefinition()) : nullptr;
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExporter::GetPartDefinition(void* instance, KIVODynamicArray<void*>& bodies) const {
    const IGES_InstanceTag* tag = igesInstanceOf(instance);
    if (!tag) return KIVR_SUCCESS;
    bodies.Clear();
    // An instance of an assembly also leaves exactly one entry, a null one, so a count of 1 does
    // not prove there is a body.
    bodies.Add(igesElementOf(tag->getBody()));
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExporter::GetSubAssemblyInstances(void* assembly,
                                                             KIVODynamicArray<void*>& instances) const {
    // The array is not cleared first: with 2 entries already in it and 3 sub-references on the
    // node, it ends with 5.
    if (const IGES_AssemblyTag* node = igesAssemblyOf(assembly)) appendElements(node->GetSubReferences(), instances);
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExporter::GetPartInstances(void* assembly, KIVODynamicArray<void*>& instances) const {
    if (const IGES_AssemblyTag* node = igesAssemblyOf(assembly)) appendElements(node->placements, instances);
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExporter::GetAssemblyInstanceTransformation(void* instance, KIVOMorph3D& motion) {
    motion = motionOf(instance);
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExporter::GetPartInstanceTransformation(void* instance, KIVOMorph3D& motion) {
    motion = motionOf(instance);
    return KIVR_SUCCESS;
}
