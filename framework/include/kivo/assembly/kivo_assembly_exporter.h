// The assembly export representation: the framework reads a document's
// assembly tree through identifiers. An instance identifier places a
// definition; a definition is a sub-assembly (with components, which are
// instances again) or a part (a body, read through a definition document).
#pragma once

#include "kivo/assembly/kivo_assembly_transform.h"
#include "kivo/base/gk_string.h"
#include "kivo/document/kivo_identifier.h"
#include "kivo/document/kivo_representation.h"

class KIVOConverter;
class KIVODocument;

class KIVOAssemblyExporter : public KIVOExportRepresentation {
public:
    // The type texts of the two kinds of identifier.
    static constexpr const char* KIVOAssemblyInstanceType = "AssemblyInstance";
    static constexpr const char* KIVOAssemblyDefinitionType = "AssemblyDefinition";

    explicit KIVOAssemblyExporter(KIVODocument* document, const KIVORepType& type = KIVORepType("Assembly"))
        : KIVOExportRepresentation(document, type) {}

    // The root instances.
    virtual KIVRResult GetComponentsCount(int& count) = 0;
    // The components (instances) of a sub-assembly definition.
    virtual KIVRResult GetComponentsCount(const KIVOIdentifier& definition, int& count) = 0;
    // Root instance i; writes only the address and the representation, so a
    // caller sets the type text first.
    virtual KIVRResult GetComponent(int index, KIVOIdentifier& instance) = 0;
    // Component i of a sub-assembly definition; writes as above.
    virtual KIVRResult GetComponent(const KIVOIdentifier& definition, int index, KIVOIdentifier& instance) = 0;
    virtual KIVRResult GetRootInstance(KIVOIdentifier& instance) = 0;
    virtual KIVRResult GetInstanceId(const KIVOIdentifier& instance, KIVOString& id) = 0;
    virtual KIVRResult GetInstanceName(const KIVOIdentifier& instance, KIVOString& name) = 0;
    virtual KIVRResult GetTransform(const KIVOIdentifier& instance, KIVOAssemblyComponentTransform& transform) = 0;
    // The definition an instance places.
    virtual KIVRResult GetDefinition(const KIVOIdentifier& instance, KIVOIdentifier& definition) = 0;
    virtual KIVRResult GetDefinitionName(const KIVOIdentifier& definition, KIVOString& name) = 0;
    // A new document holding the definition, owned by the caller (given
    // back through ReleaseDefinitionDocument).
    virtual KIVRResult GetDefinitionDocument(const KIVOIdentifier& definition, KIVOConverter& converter,
                                             KIVODocument*& document) = 0;
    virtual KIVRResult GetDefinitionStoragePath(const KIVOIdentifier& definition, KIVOString& path) = 0;
    // The format of the definition documents (the document factory's type).
    virtual KIVRResult GetDefinitionDocumentType(const KIVOIdentifier& definition, KIVOString& type) = 0;
    virtual KIVRResult ReleaseDefinitionDocument(KIVODocument*& document) = 0;
    virtual KIVRResult IsSubAssembly(const KIVOIdentifier& definition, bool& subAssembly) = 0;
    virtual KIVRResult FlattenAssembly(KIVODocument& target) = 0;
    // One user-data word per definition. The readers fill their
    // out-parameter.
    virtual KIVRResult SetUserData(const KIVOIdentifier& definition, int value) = 0;
    virtual KIVRResult SetUserData(const KIVOIdentifier& definition, void* value) = 0;
    virtual KIVRResult GetUserData(const KIVOIdentifier& definition, int& value) = 0;
    virtual KIVRResult GetUserData(const KIVOIdentifier& definition, void*& value) = 0;
    // The distinct part definitions reached from the roots, and the part
    // instances (every placement of a part along every path).
    virtual KIVRResult GetUniquePartCount(int& count) = 0;
    virtual KIVRResult GetPartInstanceCount(int& count) = 0;
};

// Answers KIVR_UNSUPPORTED to every question about the tree, which a
// document's representation answers; gives the derived answers from them.
class KIVODefaultAssemblyExporter : public KIVOAssemblyExporter {
public:
    using KIVOAssemblyExporter::KIVOAssemblyExporter;

    KIVRResult GetComponentsCount(int& count) override;
    KIVRResult GetComponentsCount(const KIVOIdentifier& definition, int& count) override;
    KIVRResult GetComponent(int index, KIVOIdentifier& instance) override;
    KIVRResult GetComponent(const KIVOIdentifier& definition, int index, KIVOIdentifier& instance) override;
    KIVRResult GetRootInstance(KIVOIdentifier& instance) override;
    KIVRResult GetInstanceId(const KIVOIdentifier& instance, KIVOString& id) override;
    KIVRResult GetInstanceName(const KIVOIdentifier& instance, KIVOString& name) override;
    KIVRResult GetTransform(const KIVOIdentifier& instance, KIVOAssemblyComponentTransform& transform) override;
    KIVRResult GetDefinition(const KIVOIdentifier& instance, KIVOIdentifier& definition) override;
    KIVRResult GetDefinitionName(const KIVOIdentifier& definition, KIVOString& name) override;
    KIVRResult GetDefinitionDocument(const KIVOIdentifier& definition, KIVOConverter& converter,
                                     KIVODocument*& document) override;
    KIVRResult IsSubAssembly(const KIVOIdentifier& definition, bool& subAssembly) override;
    KIVRResult FlattenAssembly(KIVODocument& target) override;
    KIVRResult SetUserData(const KIVOIdentifier& definition, int value) override;
    KIVRResult SetUserData(const KIVOIdentifier& definition, void* value) override;
    KIVRResult GetUserData(const KIVOIdentifier& definition, int& value) override;
    KIVRResult GetUserData(const KIVOIdentifier& definition, void*& value) override;

    // KIVR_UNSUPPORTED: definitions are not stored apart.
    KIVRResult GetDefinitionStoragePath(const KIVOIdentifier& definition, KIVOString& path) override;
    // The factory type of this representation's document ("Iges" for a
    // document the factory made under that format); KIVR_UNSUPPORTED
    // without one.
    KIVRResult GetDefinitionDocumentType(const KIVOIdentifier& definition, KIVOString& type) override;
    // Drops the caller's reference: the document is deleted unless someone
    // else counts it, and the pointer is cleared. KIVR_MISSING for null.
    KIVRResult ReleaseDefinitionDocument(KIVODocument*& document) override;
    // Walks the tree (KIVOAssemblyWalk::countParts): linear in the
    // distinct definitions and their components, cycles skipped.
    KIVRResult GetUniquePartCount(int& count) override;
    KIVRResult GetPartInstanceCount(int& count) override;
};
