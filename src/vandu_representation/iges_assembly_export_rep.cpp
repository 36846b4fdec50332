/*
 * Answers questions about an assembly tree by turning the native pointer in an identifier back
 * into a tag and asking that tag. DoPreProcess has to run first: it loads the document and fills
 * m_roots, which serves the root count, the root components and the root instance. From there a
 * caller alternates between GetDefinition, which leads from an instance to what it places, and the
 * component calls, which lead from an assembly node to its instances. The root instances live as
 * long as the handles in m_roots, so identifiers of them must not outlive this object.
 */
#include "vandu_representation/iges_assembly_export_rep.h"

#include "kivo/base/kivo_error.h"
#include "kivo/document/kivo_converter.h"
#include "kivo/document/kivo_document_factory.h"
#include "vandu_representation/iges_assembly_element.h"
#include "vandu_representation/iges_attribute_exporter.h"
#include "vandu_tplgy/iges_bodytag.h"
#include "vandu_tplgy/iges_documenttag.h"

namespace {

// Runs `use` on the identifier's definition: 0, or KIVR_UNSUPPORTED and
// nothing done without one.
template <class Use>
KIVRResult onDefinition(const KIVOIdentifier& definition, Use use) {
    // The checked cast also turns away an instance tag passed as a definition. The callers'
    // lambdas can therefore take a valid reference, and output arguments they capture stay
    // unwritten on that path.
    KIVOIgesAssemblyComponentDefinition* component = igesDefinitionOf(definition.GetNativeObject());
    if (!component) return KIVR_UNSUPPORTED;
    use(*component);
    return KIVR_SUCCESS;
}

}  // namespace

KIVOIgesAssemblyExportRepresentation::KIVOIgesAssemblyExportRepresentation(IGES_DocumentTag* document)
    : KIVODefaultAssemblyExporter(document), m_document(document), m_roots(10),
      m_attributes(new KIVOIgesAttributeExporter()) {}

// Members are destroyed after this body has run, so the handles in m_roots still keep each tag
// alive while unHook works on it. The document pointer is only forgotten, not released.
KIVOIgesAssemblyExportRepresentation::~KIVOIgesAssemblyExportRepresentation() {
    m_document = nullptr;
    delete m_attributes;
    for (const IGES_InstanceTagHandle& root : m_roots) root->unHook();
}

KIVRResult KIVOIgesAssemblyExportRepresentation::ProcessUserOptions() { return KIVR_SUCCESS; }

KIVRResult KIVOIgesAssemblyExportRepresentation::GetRequiredOptions(KIVOOptions& options) {
    options.AddOption("HealAssemBodiesAfterCompleteTranslation", true);
    return KIVR_SUCCESS;
}

// The framework may pre-process a representation more than once; the file
// is loaded and the roots are made by the first call only, so the roots are
// never doubled.
KIVRResult KIVOIgesAssemblyExportRepresentation::DoPreProcess() {
    if (!m_document) return KIVR_UNSUPPORTED;
    if (m_preProcessed) return m_preProcessResult;
    // Set before the load, so a failed load is not tried again; its stored result is what later
    // calls return.
    m_preProcessed = true;
    m_preProcessResult = m_document->preProcess();
    if (KIVRResult::IsFailure(m_preProcessResult)) KIVOError::Printf("PreProcess failed.");
    // This loop also runs after a failed load, so roots are made for whatever assemblies the
    // document lists, while the failure is still returned.
    for (const IGES_AssemblyTagHandle& assembly : m_document->GetAssemblies())
        m_roots.Add(IGES_InstanceTagHandle(
            new IGES_InstanceTag(assembly, iges_subfiginst_408Handle(), IGES_AssemblyTagHandle())));
    return m_preProcessResult;
}

KIVRResult KIVOIgesAssemblyExportRepresentation::GetAttributeExporter(KIVOAttributeExporter*& exporter) {
    exporter = m_attributes;
    return KIVR_SUCCESS;
}

// ---- The tree ----

KIVRResult KIVOIgesAssemblyExportRepresentation::GetComponentsCount(int& count) {
    if (m_roots.IsEmpty()) return KIVR_UNSUPPORTED;
    count = m_roots.Count();
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExportRepresentation::GetComponentsCount(const KIVOIdentifier& definition, int& count) {
    IGES_AssemblyTag* assembly = igesAssemblyOf(definition.GetNativeObject());
    if (!assembly) return KIVR_UNSUPPORTED;
    count = assembly->GetNumberOfComponents();
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExportRepresentation::GetComponent(int index, KIVOIdentifier& instance) {
    if (index < 0 || index >= m_roots.Count()) return KIVR_UNSUPPORTED;
    instance.SetNativeObject(igesElementOf(m_roots[index]));
    instance.SetRepresentation(this);
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExportRepresentation::GetComponent(const KIVOIdentifier& definition, int index,
                                                              KIVOIdentifier& instance) {
    IGES_AssemblyTag* assembly = igesAssemblyOf(definition.GetNativeObject());
    if (!assembly) return KIVR_UNSUPPORTED;
    // The index goes to the node without a range test here, so a success code does not prove that
    // a component was found. Callers should stay below GetComponentsCount or test the native
    // object.
    instance.SetNativeObject(igesElementOf(assembly->GetComponentAt(index)));
    instance.SetRepresentation(this);
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExportRepresentation::GetRootInstance(KIVOIdentifier& instance) {
    if (m_roots.IsEmpty()) return KIVR_UNSUPPORTED;
    // Only the first root is given. When the document lists several assemblies, the others are
    // reached through GetComponentsCount and GetComponent by index.
    instance = KIVOIdentifier(igesElementOf(m_roots[0]), KIVOAssemblyInstanceType, this);
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExportRepresentation::GetInstanceId(const KIVOIdentifier&, KIVOString&) {
    return KIVR_UNSUPPORTED;
}

KIVRResult KIVOIgesAssemblyExportRepresentation::GetInstanceName(const KIVOIdentifier& instance, KIVOString& name) {
    IGES_InstanceTag* tag = igesInstanceOf(instance.GetNativeObject());
    if (!tag) return KIVR_UNSUPPORTED;
    tag->GetName(name);
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExportRepresentation::GetTransform(const KIVOIdentifier& instance,
                                                              KIVOAssemblyComponentTransform& transform) {
    IGES_InstanceTag* tag = igesInstanceOf(instance.GetNativeObject());
    if (!tag) return KIVR_UNSUPPORTED;
    const KIVOMorph3D morph = tag->getMorph();
    const KIVOAffine3D& linear = morph.affine();
    const KIVOPoint3D& translation = morph.translation();
    // Entries 0 to 8 take the linear part and 9 to 11 the translation. Column 1, row 2 of the
    // linear part goes to 3 * 1 + 2 = 5, and translation[1] goes to values[10].
    double values[12];
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) values[3 * column + row] = linear.GetElement(row, column);
    for (int axis = 0; axis < 3; ++axis) values[9 + axis] = translation[axis];
    const KIVRResult result = transform.Set(values);
    // The scale is handed over separately and is not multiplied into the linear part here. The
    // result was taken before this call, so it reflects the twelve values alone.
    transform.SetScale(morph.scaleFactor());
    return result;
}

KIVRResult KIVOIgesAssemblyExportRepresentation::GetDefinition(const KIVOIdentifier& instance,
                                                               KIVOIdentifier& definition) {
    IGES_InstanceTag* tag = igesInstanceOf(instance.GetNativeObject());
    // Null stands for two cases at once: the element is not an instance, or the instance places
    // nothing.
    void* placed = tag ? igesPlacedDefinition(*tag) : nullptr;
    if (!placed) return KIVR_UNSUPPORTED;
    definition = KIVOIdentifier(placed, KIVOAssemblyDefinitionType, this);
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExportRepresentation::GetDefinitionName(const KIVOIdentifier& definition,
                                                                   KIVOString& name) {
    return onDefinition(definition, [&name](KIVOIgesAssemblyComponentDefinition& d) { d.GetName(name); });
}

// The definition is only listed by the new document, never handed to it to
// own: a document releases the trees it built and no other, so its
// destruction leaves the source tree hooked.
KIVRResult KIVOIgesAssemblyExportRepresentation::GetDefinitionDocument(const KIVOIdentifier& definition,
                                                                       KIVOConverter&, KIVODocument*& document) {
    KIVOIgesAssemblyComponentDefinition* component = igesDefinitionOf(definition.GetNativeObject());
    if (!component) return KIVR_UNSUPPORTED;
    // The converter argument is left unnamed and unused. The factory comes from this
    // representation's own translation context, and without that context no document is made.
    KIVOConverter* context = GetTranslationContext();
    KIVODocumentFactory* factory = context ? context->GetDocumentFactory() : nullptr;
    KIVODocument* made = nullptr;
    KIVRResult result = factory ? factory->CreateDocument("Iges", KIVODocumentFactory::Reader, made)
                                : KIVRResult(KIVR_UNSUPPORTED);
    IGES_DocumentTag* iges = dynamic_cast<IGES_DocumentTag*>(made);
    if (made && !iges) {
        // Another format's document under the name: it cannot hold the definition.
        KIVODocumentRef drop(made);
        result = KIVR_UNSUPPORTED_REPRESENTATION;
    }
    // Reached only after the definition was recognised, so a wrong identifier leaves the caller's
    // pointer as it was, while a failed creation sets it to null.
    document = nullptr;
    // A factory may report success and still give no document; that case is turned into
    // KIVR_FAILURE so that the caller never sees success with a null pointer.
    if (!iges) return KIVRResult::IsFailure(result) ? result : KIVRResult(KIVR_FAILURE);
    Gk_Unit unit;
    // Without a source unit the new document keeps the one it was made with.
    if (m_document && m_document->GetUnit(unit) == KIVR_SUCCESS) iges->SetUnit(unit);
    // The branches cover assembly nodes and bodies. A further kind of definition would need its
    // own branch, since it would otherwise fall through and give an empty document with a success
    // code.
    if (IGES_AssemblyTag* assembly = dynamic_cast<IGES_AssemblyTag*>(component))
        iges->appendAssembly(IGES_AssemblyTagHandle(assembly));
    else if (IGES_BodyTag* body = dynamic_cast<IGES_BodyTag*>(component))
        iges->appendSolid(IGES_BodyTagHandle(body));
    document = iges;
    return KIVR_SUCCESS;
}

KIVRResult KIVOIgesAssemblyExportRepresentation::IsSubAssembly(const KIVOIdentifier& definition, bool& subAssembly) {
    return onDefinition(definition,
                        [&subAssembly](KIVOIgesAssemblyComponentDefinition& d) { subAssembly = d.IsAssembly(); });
}

// ---- User data of the definitions ----

KIVRResult KIVOIgesAssemblyExportRepresentation::SetUserData(const KIVOIdentifier& definition, int value) {
    // A literal 0 selects this int overload, and nullptr selects the pointer one below.
    return onDefinition(definition, [value](KIVOIgesAssemblyComponentDefinition& d) { d.SetUserData(value); });
}

KIVRResult KIVOIgesAssemblyExportRepresentation::SetUserData(const KIVOIdentifier& definition, void* value) {
    return onDefinition(definition, [value](KIVOIgesAssemblyComponentDefinition& d) { d.SetUserData(value); });
}

KIVRResult KIVOIgesAssemblyExportRepresentation::GetUserData(const KIVOIdentifier& definition, int& value) {
    // The capture is by reference, so the definition writes straight into the caller's variable.
    return onDefinition(definition, [&value](KIVOIgesAssemblyComponentDefinition& d) { d.GetUserData(value); });
}

KIVRResult KIVOIgesAssemblyExportRepresentation::GetUserData(const KIVOIdentifier& definition, void*& value) {
    return onDefinition(definition, [&value](KIVOIgesAssemblyComponentDefinition& d) { d.GetUserData(value); });
}
