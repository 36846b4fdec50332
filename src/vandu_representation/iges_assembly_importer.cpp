/*
 * Builds the assembly structure of a document being written. ImportSelection converts a selection
 * inside a temporary document and hands out the resulting bodies as bare pointers, CreateAssembly
 * joins such pointers and their motions into an assembly node, and AddAssembly passes a node to
 * the document. The calls therefore run from bodies to sub-assemblies to the assemblies that place
 * them. Between calls the handles in the two member arrays keep the objects behind those pointers
 * alive.
 */
#include "vandu_representation/iges_assembly_importer.h"

#include <memory>

#include "kivo/base/gk_unit.h"
#include "kivo/document/kivo_import_context.h"
#include "vandu_representation/iges_import_start.h"
#include "vandu_representation/iges_options_manager.h"
#include "vandu_engine/iges_write_option_scope.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

constexpr int kInitialCount = 10;

}  // namespace

KIVOIgesAssemblyImporter::KIVOIgesAssemblyImporter(IGES_DocumentTag* target)
    : KIVODefaultOldAssemblyImporter(target), document(target), bodies(kInitialCount), assemblies(kInitialCount) {}

// The assemblies go before the bodies they place.
KIVOIgesAssemblyImporter::~KIVOIgesAssemblyImporter() {
    document = nullptr;
    assemblies.Clear();
    bodies.Clear();
}

KIVRResult KIVOIgesAssemblyImporter::ProcessUserOptions() {
    // What these options set holds for this writer's conversion only.
    IGES_WriteOptionScope::join(document);
    return KIVOIgesOptionsManager::HandleWriteUserOptionsForKIVOIGES(this);
}

KIVRResult KIVOIgesAssemblyImporter::SetExporterOptions(KIVOExportRepresentation* source) {
    return KIVOIgesOptionsManager::HandleWriteOptionsForTargetSystem(source);
}

KIVRResult KIVOIgesAssemblyImporter::DoImport(KIVOExportRepresentation* source) {
    return startIgesImport(document, *this, source);
}

KIVRResult KIVOIgesAssemblyImporter::ImportSelection(KIVOBRepExporter* exporter, Gk_ImportContext* context,
                                                     KIVODynamicArray<void*>& parts) {
    // Held by a counted handle, as documents are; its bodies live on
    // through the handles kept here.
    IGES_DocumentTag& scratch = *new IGES_DocumentTag();
    const KIVODocumentRef holder(&scratch);
    scratch.SetNativeDocumentCaptive(false);
    Gk_Unit unit;
    if (context && context->getFirst() && context->getFirst()->GetUnit(unit) == KIVR_SUCCESS) scratch.SetUnit(unit);

    KIVOImportRepresentation* made = nullptr;
    KIVRResult result = scratch.GetBrelvinImportRep(KIVORepType("BRep"), made);
    // Declared after holder, so it is destroyed before the temporary document it came from, on the
    // early returns too.
    const std::unique_ptr<KIVOImportRepresentation> representation(made);
    if (!representation || !context) return result;

    // The temporary document takes the first side and the caller's second side is kept. The motion
    // is the identity, so the caller's context motion is not applied to the bodies; placement is
    // left to the motions given to CreateAssembly.
    Gk_ImportContext partContext(&scratch, context->getSecond(), KIVOMorph3D());
    result = representation->Import(exporter, &partContext);
    if (result != KIVR_SUCCESS) return result;
    for (int i = 0; i < scratch.GetNumberOfSolids(); ++i) {
        IGES_BodyTag* body = scratch.GetSolidAt(i);
        bodies.Add(IGES_BodyTagHandle(body));
        // The pointer is stored as an IGES_BodyTag, the exact type CreateAssembly casts back to.
        // Storing a base class pointer here would make that unchecked cast wrong.
        parts.Add(body);
    }
    return result;
}

// Nothing is released here, so pointers already handed out stay valid until the destructor drops
// the handles.
KIVRResult KIVOIgesAssemblyImporter::Cleanup(KIVODynamicArray<void*>&) { return KIVR_SUCCESS; }

void* KIVOIgesAssemblyImporter::CreateAssembly(KIVODynamicArray<KIVOMorph3D> partMotions,
                                               KIVODynamicArray<KIVODynamicArray<void*>> partBodies,
                                               KIVODynamicArray<KIVOMorph3D> subMotions,
                                               KIVODynamicArray<void*> subAssemblies) {
    if (!document) return nullptr;
    KIVODynamicArray<KIVODynamicArray<IGES_BodyTagHandle>> bodyHandles(partBodies.Count());
    // Order and grouping are kept: {{a, b}, {c}} becomes one array of two handles and one of a
    // single handle, so positions still match the arrays as the caller passed them.
    for (const KIVODynamicArray<void*>& placed : partBodies) {
        KIVODynamicArray<IGES_BodyTagHandle> handles(placed.Count());
        for (void* body : placed) handles.Add(IGES_BodyTagHandle(static_cast<IGES_BodyTag*>(body)));
        bodyHandles.Add(std::move(handles));
    }
    KIVODynamicArray<IGES_AssemblyTagHandle> subHandles(subAssemblies.Count());
    for (void* sub : subAssemblies) subHandles.Add(IGES_AssemblyTagHandle(static_cast<IGES_AssemblyTag*>(sub)));

    const IGES_AssemblyTagHandle assembly =
        document->createAssembly(KIVOMorph3D(), partMotions, bodyHandles, subMotions, subHandles);
    if (!assembly) return nullptr;
    // Keeps the node alive after the local handle ends, so the returned pointer can serve as a
    // sub-assembly of a later call or go to AddAssembly.
    assemblies.Add(assembly);
    return assembly.get();
}

KIVRResult KIVOIgesAssemblyImporter::AddAssembly(void* assembly) {
    if (!document) return KIVR_UNSUPPORTED;
    // The pointer is passed on untyped, so it has to be one that CreateAssembly returned.
    document->AddAssembly(assembly);
    return KIVR_SUCCESS;
}
