/*
 * Default answers for an assembly interface that passes definitions and instances as bare void
 * pointers: each query returns KIVR_UNSUPPORTED and writes nothing, so arrays keep their contents
 * and the result must be checked before an output is read.
 */
#include "kivo/assembly/kivo_old_assembly_exporter.h"

KIVRResult KIVOOldAssemblyExporter::GetAssemblies(KIVODynamicArray<void*>&) const { return KIVR_UNSUPPORTED; }
KIVRResult KIVOOldAssemblyExporter::GetAssemblyDefinitaion(void*, void*&) { return KIVR_UNSUPPORTED; }
KIVRResult KIVOOldAssemblyExporter::GetPartDefinition(void*, KIVODynamicArray<void*>&) const {
    return KIVR_UNSUPPORTED;
}
KIVRResult KIVOOldAssemblyExporter::GetSubAssemblyInstances(void*, KIVODynamicArray<void*>&) const {
    return KIVR_UNSUPPORTED;
}
KIVRResult KIVOOldAssemblyExporter::GetPartInstances(void*, KIVODynamicArray<void*>&) const {
    return KIVR_UNSUPPORTED;
}
// The matrix stays as the caller passed it; it is not reset to the identity.
KIVRResult KIVOOldAssemblyExporter::GetAssemblyInstanceTransformation(void*, KIVOMorph3D&) {
    return KIVR_UNSUPPORTED;
}
KIVRResult KIVOOldAssemblyExporter::GetPartInstanceTransformation(void*, KIVOMorph3D&) { return KIVR_UNSUPPORTED; }
