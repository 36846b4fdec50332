// The assembly importer of the writing side: the framework's default
// old-style importer walks the source's assemblies and calls back here to
// import the bodies of each part, to build each assembly as a subfigure
// definition of placed part definitions and sub-assemblies, and to add the
// root assemblies to the document. Every body and assembly made is kept
// here, in the order made, until the importer dies.
//
// The framework imports every part before it builds the first assembly, so
// the document's map from body to part definition is emptied (by the
// destruction of a scratch document of ImportSelection) only before any
// assembly exists: every placement of a body shares one definition.
#pragma once

#include "kivo/assembly/kivo_old_assembly_importer.h"
#include "kivo/base/kivo_array.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_body_handles.h"

class IGES_DocumentTag;

class KIVOIgesAssemblyImporter : public KIVODefaultOldAssemblyImporter {
public:
    // Over the target document (not owned).
    explicit KIVOIgesAssemblyImporter(IGES_DocumentTag* document);
    ~KIVOIgesAssemblyImporter() override;

    KIVRResult ProcessUserOptions() override;
    KIVRResult SetExporterOptions(KIVOExportRepresentation* source) override;
    // KIVR_FAILURE for a null source. Else the document's unit goes to the
    // writer as the unit of the file, and the base's Import runs without a
    // context.
    KIVRResult DoImport(KIVOExportRepresentation* source) override;

    // The part's bodies through a scratch IGES document in the unit of the
    // context's first document and its "BRep" importer, with a context from
    // the scratch document to the context's second document. The motion of
    // that context is the identity: the target's post-processing moves the
    // bodies into its unit, so a motion here would scale them twice. On
    // success every body the scratch document took is kept here and
    // appended to `parts`; on failure `parts` is left as it was. Without a
    // context nothing is imported and the answer is that of making the
    // importer.
    KIVRResult ImportSelection(KIVOBRepExporter* exporter, Gk_ImportContext* context,
                               KIVODynamicArray<void*>& parts) override;
    // The bodies stay with the importer: nothing is done, 0.
    KIVRResult Cleanup(KIVODynamicArray<void*>& parts) override;
    // The document's createAssembly with the identity as the assembly's own
    // motion; the new assembly (an IGES_AssemblyTag*) is kept here.
    void* CreateAssembly(KIVODynamicArray<KIVOMorph3D> partMotions, KIVODynamicArray<KIVODynamicArray<void*>> partBodies,
                         KIVODynamicArray<KIVOMorph3D> subMotions, KIVODynamicArray<void*> subAssemblies) override;
    // The document's AddAssembly and 0; KIVR_UNSUPPORTED without a document.
    KIVRResult AddAssembly(void* assembly) override;

    // What the callbacks made, in the order made.
    const KIVODynamicArray<IGES_BodyTagHandle>& importedBodies() const noexcept { return bodies; }
    const KIVODynamicArray<IGES_AssemblyTagHandle>& createdAssemblies() const noexcept { return assemblies; }

private:
    IGES_DocumentTag* document;
    KIVODynamicArray<IGES_BodyTagHandle> bodies;
    KIVODynamicArray<IGES_AssemblyTagHandle> assemblies;
};
