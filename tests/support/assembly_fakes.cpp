/*
 * Builds small assembly trees in memory and answers assembly queries about them in two interface
 * styles. Tree owns the definitions and instances, and raw pointers to them travel through the
 * exporters as native objects or void* handles, so the tree must outlive the exporters and the
 * handles taken from it. A caller goes from a root instance to its definition, then to that
 * definition's components, and so down to parts. Exporter reports a missing object as
 * KIVR_UNSUPPORTED, while OldExporter returns success and leaves the result empty, null or
 * unchanged. Document picks the exporter that matches a representation name.
 */
#include "support/assembly_fakes.h"

#include "kivo/base/gk_def.h"

namespace assembly_fakes {

Definition* Tree::part(const std::string& name, const std::vector<brep_fakes::Body*>& bodies) {
    // The address returned below stays valid as more definitions are added, because adding at the
    // end of a deque does not move its elements; a vector could relocate them. The bodies are held
    // as plain pointers and are not owned here.
    m_definitions.emplace_back();
    m_definitions.back().name = name;
    m_definitions.back().bodies = bodies;
    return &m_definitions.back();
}

Definition* Tree::assembly(const std::string& name) {
    Definition* d = part(name);
    d->assembly = true;
    return d;
}

Instance* Tree::place(Definition* parent, Definition* child, const KIVOMorph3D& motion, const std::string& name) {
    // The instance is stored before its address is taken, since `components` and `roots` hold
    // pointers into this deque. One child may be placed many times: each call makes a new instance
    // sharing the same definition.
    m_instances.push_back(Instance{name, child, motion});
    Instance* instance = &m_instances.back();
    (parent ? parent->components : roots).push_back(instance);
    return instance;
}

// Adds to whatever the tree already holds. The result has four instances but three definitions, as
// both part placements share "part".
void Tree::twoLevel(Tree& tree, brep_fakes::Model* model) {
    Definition* top = tree.assembly("top");
    Definition* sub = tree.assembly("sub");
    std::vector<brep_fakes::Body*> bodies;
    if (model) bodies.push_back(model->cube());
    Definition* part = tree.part("part", bodies);
    tree.place(nullptr, top, KIVOMorph3D(), "top-1");
    tree.place(top, sub, KIVOMorph3D(), "sub-1");
    tree.place(sub, part, KIVOMorph3D(), "part-1");
    KIVOAffine3D turn(KIVOPoint3D(0, -1, 0), KIVOPoint3D(1, 0, 0), KIVOPoint3D(0, 0, 1));
    tree.place(sub, part, KIVOMorph3D(turn, KIVOPoint3D(1, 2, 3)), "part-2");
}

namespace {

// Neither cast checks what the identifier holds, so the caller must pass an instance to the first
// helper and a definition to the second. A null native object stays null, which the exporter
// methods test for.
Instance* instanceOf(const KIVOIdentifier& id) { return static_cast<Instance*>(id.GetNativeObject()); }
Definition* definitionOf(const KIVOIdentifier& id) { return static_cast<Definition*>(id.GetNativeObject()); }

}  // namespace

KIVRResult Exporter::GetComponentsCount(int& count) {
    // A tree without roots counts as having no assembly, so `count` is left as the caller had it
    // rather than set to 0.
    if (m_tree.roots.empty()) return KIVR_UNSUPPORTED;
    count = static_cast<int>(m_tree.roots.size());
    return KIVR_SUCCESS;
}

KIVRResult Exporter::GetComponentsCount(const KIVOIdentifier& definition, int& count) {
    Definition* d = definitionOf(definition);
    // A part is refused here, while an assembly without components succeeds with a count of 0.
    if (!d || !d->assembly) return KIVR_UNSUPPORTED;
    count = static_cast<int>(d->components.size());
    return KIVR_SUCCESS;
}

KIVRResult Exporter::GetComponent(int index, KIVOIdentifier& instance) {
    if (index < 0 || index >= static_cast<int>(m_tree.roots.size())) return KIVR_UNSUPPORTED;
    // Only the native object and the representation are filled in; this method sets no identifier
    // type, unlike GetRootInstance.
    instance.SetNativeObject(m_tree.roots[static_cast<size_t>(index)]);
    instance.SetRepresentation(this);
    return KIVR_SUCCESS;
}

KIVRResult Exporter::GetComponent(const KIVOIdentifier& definition, int index, KIVOIdentifier& instance) {
    Definition* d = definitionOf(definition);
    if (!d || !d->assembly) return KIVR_UNSUPPORTED;
    // An index out of range is no failure here: with two components, index 2 gives success and a
    // null native object, where the root overload returns KIVR_UNSUPPORTED.
    bool inside = index >= 0 && index < static_cast<int>(d->components.size());
    instance.SetNativeObject(inside ? d->components[static_cast<size_t>(index)] : nullptr);
    instance.SetRepresentation(this);
    return KIVR_SUCCESS;
}

KIVRResult Exporter::GetRootInstance(KIVOIdentifier& instance) {
    if (m_tree.roots.empty()) return KIVR_UNSUPPORTED;
    instance = KIVOIdentifier(m_tree.roots.front(), KIVOAssemblyInstanceType, this);
    return KIVR_SUCCESS;
}

KIVRResult Exporter::GetInstanceName(const KIVOIdentifier& instance, KIVOString& name) {
    Instance* i = instanceOf(instance);
    if (!i) return KIVR_UNSUPPORTED;
    // An unnamed instance still succeeds but leaves `name` untouched, so a caller can't take
    // success as proof that a name was written.
    if (!i->name.empty()) name = KIVOString(i->name);
    return KIVR_SUCCESS;
}

KIVRResult Exporter::GetTransform(const KIVOIdentifier& instance, KIVOAssemblyComponentTransform& transform) {
    Instance* i = instanceOf(instance);
    if (!i) return KIVR_UNSUPPORTED;
    // Twelve values: the 3 x 3 part column by column, then the translation. Element (1, 0) lands
    // in v[1], element (0, 1) in v[3], and a move by (1, 2, 3) fills v[9] to v[11]. The scale is
    // passed separately.
    double v[12];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) v[3 * c + r] = i->motion.affine().GetElement(r, c);
    for (int k = 0; k < 3; ++k) v[9 + k] = i->motion.translation()[k];
    KIVRResult result = transform.Set(v);
    transform.SetScale(i->motion.scaleFactor());
    return result;
}

KIVRResult Exporter::GetDefinition(const KIVOIdentifier& instance, KIVOIdentifier& definition) {
    Instance* i = instanceOf(instance);
    if (!i || !i->definition) return KIVR_UNSUPPORTED;
    definition = KIVOIdentifier(i->definition, KIVOAssemblyDefinitionType, this);
    return KIVR_SUCCESS;
}

KIVRResult Exporter::GetDefinitionName(const KIVOIdentifier& definition, KIVOString& name) {
    Definition* d = definitionOf(definition);
    if (!d) return KIVR_UNSUPPORTED;
    name = KIVOString(d->name);
    return KIVR_SUCCESS;
}

KIVRResult Exporter::GetDefinitionDocument(const KIVOIdentifier& definition, KIVOConverter&, KIVODocument*& document) {
    Definition* d = definitionOf(definition);
    if (!d) return KIVR_UNSUPPORTED;
    // Each call makes a new document without a tree, so it prefers "BRep". No pointer to it is
    // kept here, and the counter rises only when a document was made.
    document = new Document(d->bodies);
    ++definitionDocuments;
    return KIVR_SUCCESS;
}

KIVRResult Exporter::IsSubAssembly(const KIVOIdentifier& definition, bool& subAssembly) {
    Definition* d = definitionOf(definition);
    if (!d) return KIVR_UNSUPPORTED;
    subAssembly = d->assembly;
    return KIVR_SUCCESS;
}

KIVRResult Exporter::SetUserData(const KIVOIdentifier& definition, int value) {
    Definition* d = definitionOf(definition);
    if (!d) return KIVR_UNSUPPORTED;
    d->userInt = value;
    return KIVR_SUCCESS;
}

KIVRResult Exporter::GetUserData(const KIVOIdentifier& definition, int& value) {
    Definition* d = definitionOf(definition);
    if (!d) return KIVR_UNSUPPORTED;
    value = d->userInt;
    return KIVR_SUCCESS;
}

KIVRResult OldExporter::GetAssemblies(KIVODynamicArray<void*>& assemblies) const {
    // Appends without clearing. Roots that place a part are skipped, and an assembly placed at two
    // roots is listed twice.
    for (Instance* root : m_tree.roots)
        if (root->definition && root->definition->assembly) assemblies.Add(root->definition);
    return KIVR_SUCCESS;
}

KIVRResult OldExporter::GetAssemblyDefinitaion(void* instance, void*& assembly) {
    assembly = instance ? static_cast<Instance*>(instance)->definition : nullptr;
    return KIVR_SUCCESS;
}

KIVRResult OldExporter::GetPartDefinition(void* instance, KIVODynamicArray<void*>& bodies) const {
    // A null instance returns before the clear, so earlier contents survive; any other instance
    // empties the array first, even when it has no bodies.
    if (!instance) return KIVR_SUCCESS;
    bodies.Clear();
    if (Definition* d = static_cast<Instance*>(instance)->definition)
        for (brep_fakes::Body* b : d->bodies) bodies.Add(b);
    return KIVR_SUCCESS;
}

namespace {

// Shared by the two queries below, which split one component list by kind. For "sub" of twoLevel,
// false adds two instances and true adds none. Results are appended, and instances without a
// definition are left out of both.
void appendComponents(void* assembly, bool subAssemblies, KIVODynamicArray<void*>& instances) {
    if (!assembly) return;
    for (Instance* i : static_cast<Definition*>(assembly)->components)
        if (i->definition && i->definition->assembly == subAssemblies) instances.Add(i);
}

}  // namespace

KIVRResult OldExporter::GetSubAssemblyInstances(void* assembly, KIVODynamicArray<void*>& instances) const {
    appendComponents(assembly, true, instances);
    return KIVR_SUCCESS;
}

KIVRResult OldExporter::GetPartInstances(void* assembly, KIVODynamicArray<void*>& instances) const {
    appendComponents(assembly, false, instances);
    return KIVR_SUCCESS;
}

KIVRResult OldExporter::GetAssemblyInstanceTransformation(void* instance, KIVOMorph3D& motion) {
    // A null instance gives a default-constructed motion, so nothing from the caller's earlier
    // value remains.
    motion = instance ? static_cast<Instance*>(instance)->motion : KIVOMorph3D();
    return KIVR_SUCCESS;
}

KIVRResult OldExporter::GetPartInstanceTransformation(void* instance, KIVOMorph3D& motion) {
    return GetAssemblyInstanceTransformation(instance, motion);
}

KIVRResult Document::GetPreferredExportRepTypes(KIVORepTypeList& types) {
    // "OldAssembly" is never offered as preferred; a caller has to ask for it by name.
    types.SetTo(m_tree && !m_tree->roots.empty() ? "Assembly" : "BRep");
    return KIVR_SUCCESS;
}

KIVRResult Document::GetBrelvinExportRep(const KIVORepType& type, KIVOExportRepresentation*& representation) {
    // Cleared first so that an unknown type, or an assembly type without a tree, leaves null,
    // which the last line turns into the failure code. A tree without roots still gets an assembly
    // exporter here.
    representation = nullptr;
    if (type == KIVORepType("BRep"))
        representation = new brep_fakes::Exporter(m_bodies, this);
    else if (type == KIVORepType("Assembly") && m_tree)
        representation = new Exporter(*m_tree, this);
    else if (type == KIVORepType("OldAssembly") && m_tree)
        representation = new OldExporter(*m_tree, this);
    return representation ? KIVR_SUCCESS : KIVR_UNSUPPORTED_REPRESENTATION;
}

}  // namespace assembly_fakes
