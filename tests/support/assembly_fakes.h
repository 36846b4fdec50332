// In-process assembly trees for the assembly exporter and importer tests
// and the host's censuses: definitions (assemblies or parts of fake B-rep
// bodies) and the instances that place them, with an identifier exporter,
// an old-style exporter and a document over one tree.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "kivo/assembly/kivo_assembly_exporter.h"
#include "kivo/assembly/kivo_old_assembly_exporter.h"
#include "kivo/document/kivo_document.h"
#include "support/brep_fakes.h"

namespace assembly_fakes {

struct Instance;

struct Definition {
    std::string name;
    bool assembly = false;
    std::vector<Instance*> components;        // of an assembly
    std::vector<brep_fakes::Body*> bodies;    // of a part
    int userInt = 0;
    void* userPointer = nullptr;
};

struct Instance {
    std::string name;
    Definition* definition = nullptr;
    KIVOMorph3D motion;
};

// Owns its definitions and instances; addresses stay put.
class Tree {
public:
    Definition* part(const std::string& name, const std::vector<brep_fakes::Body*>& bodies = {});
    Definition* assembly(const std::string& name);
    // Places `child` in `parent` (or among the roots when parent is null).
    Instance* place(Definition* parent, Definition* child, const KIVOMorph3D& motion = KIVOMorph3D(),
                    const std::string& name = "");

    // Root "top" holds sub-assembly "sub", which places part "part" twice
    // (the second turned 90 degrees about Z and moved by (1, 2, 3)). With a
    // model, the part's body is a cube of it.
    static void twoLevel(Tree& tree, brep_fakes::Model* model = nullptr);

    std::vector<Instance*> roots;

private:
    std::deque<Definition> m_definitions;
    std::deque<Instance> m_instances;
};

// The identifier interface over a tree. Definition documents list the
// part's bodies through a "BRep" export representation.
class Exporter : public KIVODefaultAssemblyExporter {
public:
    explicit Exporter(Tree& tree, KIVODocument* document = nullptr)
        : KIVODefaultAssemblyExporter(document), m_tree(tree) {}

    int definitionDocuments = 0;  // made by GetDefinitionDocument

    KIVRResult GetComponentsCount(int& count) override;
    KIVRResult GetComponentsCount(const KIVOIdentifier& definition, int& count) override;
    KIVRResult GetComponent(int index, KIVOIdentifier& instance) override;
    KIVRResult GetComponent(const KIVOIdentifier& definition, int index, KIVOIdentifier& instance) override;
    KIVRResult GetRootInstance(KIVOIdentifier& instance) override;
    KIVRResult GetInstanceName(const KIVOIdentifier& instance, KIVOString& name) override;
    KIVRResult GetTransform(const KIVOIdentifier& instance, KIVOAssemblyComponentTransform& transform) override;
    KIVRResult GetDefinition(const KIVOIdentifier& instance, KIVOIdentifier& definition) override;
    KIVRResult GetDefinitionName(const KIVOIdentifier& definition, KIVOString& name) override;
    KIVRResult GetDefinitionDocument(const KIVOIdentifier& definition, KIVOConverter& converter,
                                     KIVODocument*& document) override;
    KIVRResult IsSubAssembly(const KIVOIdentifier& definition, bool& subAssembly) override;
    KIVRResult SetUserData(const KIVOIdentifier& definition, int value) override;
    KIVRResult GetUserData(const KIVOIdentifier& definition, int& value) override;

private:
    Tree& m_tree;
};

// The old-style interface over a tree: the roots' definitions are the
// assemblies.
class OldExporter : public KIVOOldAssemblyExporter {
public:
    explicit OldExporter(Tree& tree, KIVODocument* document = nullptr)
        : KIVOOldAssemblyExporter(document), m_tree(tree) {}

    KIVRResult GetAssemblies(KIVODynamicArray<void*>& assemblies) const override;
    KIVRResult GetAssemblyDefinitaion(void* instance, void*& assembly) override;
    KIVRResult GetPartDefinition(void* instance, KIVODynamicArray<void*>& bodies) const override;
    KIVRResult GetSubAssemblyInstances(void* assembly, KIVODynamicArray<void*>& instances) const override;
    KIVRResult GetPartInstances(void* assembly, KIVODynamicArray<void*>& instances) const override;
    KIVRResult GetAssemblyInstanceTransformation(void* instance, KIVOMorph3D& motion) override;
    KIVRResult GetPartInstanceTransformation(void* instance, KIVOMorph3D& motion) override;

private:
    Tree& m_tree;
};

// A document of fake bodies and, optionally, a tree: "BRep" gives a
// brep_fakes::Exporter over the bodies, "Assembly" an Exporter and
// "OldAssembly" an OldExporter over the tree. It prefers "Assembly" when
// the tree has roots.
class Document : public KIVODocument {
public:
    Document(const std::vector<brep_fakes::Body*>& bodies = {}, Tree* tree = nullptr, const char* type = "Fake")
        : m_bodies(bodies), m_tree(tree), m_type(type) {}

    const char* GetDocumentType() const override { return m_type; }
    KIVRResult GetPreferredExportRepTypes(KIVORepTypeList& types) override;
    KIVRResult GetBrelvinExportRep(const KIVORepType& type, KIVOExportRepresentation*& representation) override;

    std::vector<brep_fakes::Body*>& bodies() { return m_bodies; }
    void setTree(Tree* tree) { m_tree = tree; }

private:
    std::vector<brep_fakes::Body*> m_bodies;
    Tree* m_tree;
    const char* m_type;
};

}  // namespace assembly_fakes
