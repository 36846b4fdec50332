// The old-style assembly export representation of the reading side
// ("OldAssembly"): the document's assemblies, their part and sub-assembly
// instances and the instances' motions, as untyped elements
// (iges_assembly_element.h). A null element, or one of the wrong kind (a
// body where an assembly is asked, for one), gets the null answer.
#pragma once

#include "kivo/assembly/kivo_old_assembly_exporter.h"

class IGES_DocumentTag;

class KIVOIgesAssemblyExporter : public KIVOOldAssemblyExporter {
public:
    // Over the document (not owned; null has no assemblies).
    explicit KIVOIgesAssemblyExporter(IGES_DocumentTag* document);
    ~KIVOIgesAssemblyExporter() override;

    // The user's read options onto the option document and the masks.
    KIVRResult ProcessUserOptions() override;
    // The options this reader sets for the target side.
    KIVRResult GetRequiredOptions(KIVOOptions& options) override;
    // The document's load (IGES_DocumentTag::preProcess); KIVR_UNSUPPORTED
    // without a document.
    KIVRResult DoPreProcess() override;

    // Appends every assembly of the document, in its order; 0.
    KIVRResult GetAssemblies(KIVODynamicArray<void*>& assemblies) const override;
    // The assembly node the instance places (null for a body's placement); 0.
    KIVRResult GetAssemblyDefinitaion(void* instance, void*& assembly) override;
    // Replaces the array by the one body the instance places (null when it
    // places an assembly); a null instance leaves the array. 0.
    KIVRResult GetPartDefinition(void* instance, KIVODynamicArray<void*>& bodies) const override;
    // Append the node's sub-references and placements; nothing for a null
    // node. 0.
    KIVRResult GetSubAssemblyInstances(void* assembly, KIVODynamicArray<void*>& instances) const override;
    KIVRResult GetPartInstances(void* assembly, KIVODynamicArray<void*>& instances) const override;
    // The instance's motion; the identity for a null instance. 0.
    KIVRResult GetAssemblyInstanceTransformation(void* instance, KIVOMorph3D& motion) override;
    KIVRResult GetPartInstanceTransformation(void* instance, KIVOMorph3D& motion) override;

private:
    IGES_DocumentTag* m_document;
};
