// The old-style assembly export representation: assemblies, their part
// and sub-assembly instances and the placements, all as untyped pointers
// of the document's own objects. Every question answers KIVR_UNSUPPORTED
// here; a document's representation answers them.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/document/kivo_representation.h"

class KIVOOldAssemblyExporter : public KIVOExportRepresentation {
public:
    explicit KIVOOldAssemblyExporter(KIVODocument* document) : KIVOExportRepresentation(document, "OldAssembly") {}

    // Appends the root assemblies.
    virtual KIVRResult GetAssemblies(KIVODynamicArray<void*>& assemblies) const;
    // The assembly a sub-assembly instance places (the name is spelled as
    // the platform spells it).
    virtual KIVRResult GetAssemblyDefinitaion(void* instance, void*& assembly);
    // The bodies a part instance places.
    virtual KIVRResult GetPartDefinition(void* instance, KIVODynamicArray<void*>& bodies) const;
    // Append an assembly's sub-assembly instances and part instances.
    virtual KIVRResult GetSubAssemblyInstances(void* assembly, KIVODynamicArray<void*>& instances) const;
    virtual KIVRResult GetPartInstances(void* assembly, KIVODynamicArray<void*>& instances) const;
    virtual KIVRResult GetAssemblyInstanceTransformation(void* instance, KIVOMorph3D& motion);
    virtual KIVRResult GetPartInstanceTransformation(void* instance, KIVOMorph3D& motion);
};
