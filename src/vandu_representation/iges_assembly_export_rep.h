// The assembly export representation of the reading side ("Assembly" and
// "NewAssembly"): how the framework reads the assembly tree of a loaded IGES
// document through identifiers. Each identifier holds an element
// (iges_assembly_element.h): an instance tag, or the assembly node or body
// tag it places.
//
// Pre-processing makes one root instance per assembly the document lists,
// the identity placement of that assembly, once: a second pre-processing
// loads nothing again and adds no roots.
//
// An identifier whose element is null, or of the wrong kind, answers
// KIVR_UNSUPPORTED and changes nothing. The questions that count or walk a
// definition's components ask an assembly node: a body answers
// KIVR_UNSUPPORTED too.
#pragma once

#include "kivo/assembly/kivo_assembly_exporter.h"
#include "kivo/base/kivo_array.h"
#include "vandu_tplgy/iges_assembly_handles.h"

class IGES_DocumentTag;
class KIVOIgesAttributeExporter;

class KIVOIgesAssemblyExportRepresentation : public KIVODefaultAssemblyExporter {
public:
    // Over the document (not owned; null has no tree); makes the attribute
    // exporter it owns.
    explicit KIVOIgesAssemblyExportRepresentation(IGES_DocumentTag* document);
    // The root instances are unhooked before they are dropped: each is
    // listed by the assembly it places, and that cycle would keep both.
    ~KIVOIgesAssemblyExportRepresentation() override;

    // Nothing; 0.
    KIVRResult ProcessUserOptions() override;
    // "HealAssemBodiesAfterCompleteTranslation" true; 0.
    KIVRResult GetRequiredOptions(KIVOOptions& options) override;
    // The document's pre-processing (its failure reported as "PreProcess
    // failed."), then the root instances. The first call's answer is kept
    // and given again by every later call, which does nothing else.
    // KIVR_UNSUPPORTED without a document.
    KIVRResult DoPreProcess() override;
    KIVRResult GetAttributeExporter(KIVOAttributeExporter*& exporter) override;

    // The number of root instances; KIVR_UNSUPPORTED, count untouched, when
    // there is none (before pre-processing, for one).
    KIVRResult GetComponentsCount(int& count) override;
    // Placements plus sub-references of an assembly node.
    KIVRResult GetComponentsCount(const KIVOIdentifier& definition, int& count) override;
    // Root instance i: the element and this representation written, the
    // type text left as it was; KIVR_UNSUPPORTED outside 0 .. count - 1.
    KIVRResult GetComponent(int index, KIVOIdentifier& instance) override;
    // Component i of an assembly node, placements first: as above, a null
    // element past the end (and 0).
    KIVRResult GetComponent(const KIVOIdentifier& definition, int index, KIVOIdentifier& instance) override;
    // A new instance identifier of the first root; KIVR_UNSUPPORTED when
    // there is none.
    KIVRResult GetRootInstance(KIVOIdentifier& instance) override;
    // Never answers: KIVR_UNSUPPORTED.
    KIVRResult GetInstanceId(const KIVOIdentifier& instance, KIVOString& id) override;
    // The instance's label when it has one (an instance tag carries no
    // entity, so none yet); 0 either way.
    KIVRResult GetInstanceName(const KIVOIdentifier& instance, KIVOString& name) override;
    // The instance's motion: its linear part column by column, its
    // translation, then its scale. The answer is that of the twelve values.
    KIVRResult GetTransform(const KIVOIdentifier& instance, KIVOAssemblyComponentTransform& transform) override;
    // A new definition identifier of the body or assembly node the instance
    // places; KIVR_UNSUPPORTED when it places none.
    KIVRResult GetDefinition(const KIVOIdentifier& instance, KIVOIdentifier& definition) override;
    KIVRResult GetDefinitionName(const KIVOIdentifier& definition, KIVOString& name) override;
    // A new "Iges" document from the translation context's factory, in the
    // source's unit, holding the definition; owned by the caller (given back
    // through ReleaseDefinitionDocument). The new document only lists the
    // definition: it never releases it, so the source tree stays whole when
    // the document goes. When the factory makes no IGES document: null and
    // the factory's failure.
    KIVRResult GetDefinitionDocument(const KIVOIdentifier& definition, KIVOConverter& converter,
                                     KIVODocument*& document) override;
    // True for an assembly node, false for a body.
    KIVRResult IsSubAssembly(const KIVOIdentifier& definition, bool& subAssembly) override;
    // The definition's user-data word.
    KIVRResult SetUserData(const KIVOIdentifier& definition, int value) override;
    KIVRResult SetUserData(const KIVOIdentifier& definition, void* value) override;
    KIVRResult GetUserData(const KIVOIdentifier& definition, int& value) override;
    KIVRResult GetUserData(const KIVOIdentifier& definition, void*& value) override;

private:
    IGES_DocumentTag* m_document;
    KIVODynamicArray<IGES_InstanceTagHandle> m_roots;
    KIVOIgesAttributeExporter* m_attributes;
    bool m_preProcessed = false;
    KIVRResult m_preProcessResult = KIVR_UNSUPPORTED;
};
