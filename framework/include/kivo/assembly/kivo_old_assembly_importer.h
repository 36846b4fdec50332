// The default old-style assembly importer: walks a source's old-style
// assembly exporter and calls back the target document's importer to
// import the bodies of each part, build each assembly from its placed parts
// and placed sub-assemblies, and add the root assemblies to the document.
//
// Import runs in two phases, so every part exists before the first
// assembly is built:
//   1. walk from GetAssemblies, each source assembly once, with a path set
//      against cycles (a sub-assembly instance that leads back into an
//      assembly on the path is reported and skipped); collect the distinct
//      part bodies in first-seen order;
//   2. ImportSelection once per distinct body, over a selection of the
//      source document's "BRep" exporter holding just that body;
//   3. CreateAssembly once per distinct source assembly, bottom up;
//   4. AddAssembly once per entry of GetAssemblies, then Cleanup once.
// Memos and the path set are identity maps, so all of it is linear in the
// instances, bodies and assemblies.
#pragma once

#include <string>
#include <vector>

#include "kivo/assembly/kivo_old_assembly_exporter.h"
#include "kivo/document/kivo_brep_exporter.h"
#include "kivo/document/kivo_import_context.h"
#include "kivo/document/kivo_representation.h"

class KIVODefaultOldAssemblyImporter : public KIVOImportRepresentation {
public:
    enum CallKind { ImportSelectionCall, CreateAssemblyCall, AddAssemblyCall, CleanupCall, CycleSkipped };
    // One step of the last Import, in order. `source` is the source body
    // (ImportSelection), the source assembly (CreateAssembly, CycleSkipped:
    // the assembly that would have been entered again) or the target
    // assembly (AddAssembly).
    struct Call {
        CallKind kind;
        const void* source;
        KIVRResult result;
    };

    explicit KIVODefaultOldAssemblyImporter(KIVODocument* document);
    ~KIVODefaultOldAssemblyImporter() override;

    using KIVOImportRepresentation::Import;
    // KIVR_MISSING without a source, KIVR_UNSUPPORTED_REPRESENTATION for a
    // source that is no old-style assembly exporter. With
    // "/<type>/Import/Mode/Assem" off nothing is imported (0). Flattening is
    // not offered: when GetFlagToFlattenAssembly is on the answer is
    // KIVR_UNSUPPORTED with an error report. Else the first failure of the
    // steps, or 0.
    KIVRResult Import(KIVOExportRepresentation* source, Gk_ImportContext* context) override;

    // What the last Import made: target bodies in the order ImportSelection
    // gave them, and assemblies in the order built.
    virtual void* GetAssemblyAt(int index) const;
    virtual int GetNumberOfAssemblies() const;
    virtual void* GetPartAt(int index) const;
    virtual int GetNumberOfParts() const;
    // "/<type>/Import/Mode/Assem.true/Flatten"; off when missing.
    virtual bool GetFlagToFlattenAssembly() const;

    // The callbacks a document's importer supplies. Here: ImportSelection
    // and AddAssembly answer KIVR_UNSUPPORTED, CreateAssembly null, Cleanup 0.
    // ImportSelection appends the target bodies it made to `parts`.
    virtual KIVRResult ImportSelection(KIVOBRepExporter* exporter, Gk_ImportContext* context,
                                       KIVODynamicArray<void*>& parts);
    virtual KIVRResult Cleanup(KIVODynamicArray<void*>& parts);
    // The part placements, per placement the target bodies placed, the
    // sub-assembly placements and per placement the target assembly.
    virtual void* CreateAssembly(KIVODynamicArray<KIVOMorph3D> partMotions,
                                 KIVODynamicArray<KIVODynamicArray<void*>> partBodies,
                                 KIVODynamicArray<KIVOMorph3D> subMotions, KIVODynamicArray<void*> subAssemblies);
    virtual KIVRResult AddAssembly(void* assembly);

    const std::vector<Call>& GetCallTrace() const noexcept { return m_trace; }

private:
    bool modeFlag(const char* leaf, bool missing) const;

    std::vector<Call> m_trace;
    KIVODynamicArray<void*> m_parts;
    KIVODynamicArray<void*> m_assemblies;
};
