#include "vandu_tplgy/iges_instancetag.h"

#include "kivo/base/kivo_hash.h"
#include "vandu_dat_io/iges_entity_attribs.h"
#include "vandu_dat_io/iges_guarded.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_tplgy/iges_documenttag.h"

IGES_InstanceTag::IGES_InstanceTag() = default;

IGES_InstanceTag::IGES_InstanceTag(IGES_BodyTagHandle body, IGES_AssemblyTagHandle parent, const KIVOMorph3D& morph)
    : m_body(std::move(body)), m_morph(morph), m_parent(std::move(parent)) {}

IGES_InstanceTag::IGES_InstanceTag(IGES_AssemblyTagHandle definition, iges_subfiginst_408Handle instance,
                                   IGES_AssemblyTagHandle parent)
    : m_definition(std::move(definition)),
      m_subfigInst(std::move(instance)),
      m_morph(subfigureMotion(m_subfigInst)),
      m_parent(std::move(parent)) {
    // Last, so that nothing can fail after the definition holds this tag.
    m_definition->addInstance(IGES_InstanceTagHandle(this));
}

IGES_InstanceTag::IGES_InstanceTag(iges_subfiginst_408Handle instance, IGES_AssemblyTagHandle parent)
    : m_subfigInst(std::move(instance)), m_parent(std::move(parent)) {
    if (!m_subfigInst) {
        m_parent = IGES_AssemblyTagHandle();
        return;
    }
    const KIVOMorph3D morph = placementMotion(m_subfigInst);
    // Last, as it lists this tag in the node: nothing may fail after it.
    m_definition = get_new_IGES_AssemblyTag(m_subfigInst->definition);
    if (m_definition)
        m_morph = morph;
    else
        m_parent = IGES_AssemblyTagHandle();
}

IGES_InstanceTag::~IGES_InstanceTag() = default;

namespace {

// The definitions whose nodes are being built, outermost first: a request
// for one of them comes from inside its own members.
KIVOHashList<const iges_subfigdef_308*>& definitionsBeingBuilt() {
    static KIVOHashList<const iges_subfigdef_308*> open;
    return open;
}

// Keeps a definition among those being built while it lives.
class BuildScope {
public:
    explicit BuildScope(const iges_subfigdef_308* definition) : m_definition(definition) {
        definitionsBeingBuilt().Add(definition);
    }
    ~BuildScope() { definitionsBeingBuilt().Remove(m_definition); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    const iges_subfigdef_308* m_definition;
};

// The cached node of the definition, built and cached when there is none.
IGES_AssemblyTagHandle definitionNode(const iges_subfigdef_308Handle& definition) {
    if (!definition || definition->N < 1) return IGES_AssemblyTagHandle();
    IGES_AssemblyTagHandle node;
    if (IGES_DocumentTag::assemMap.Find(definition, node)) return node;
    if (definitionsBeingBuilt().Contains(definition.get())) return IGES_AssemblyTagHandle();
    const BuildScope scope(definition.get());
    const bool built = iges_guarded([&] {
        node = IGES_AssemblyTag::make(definition, IGES_InstanceTagHandle());
        if (node->placements.IsEmpty() && node->subReferences.IsEmpty()) {
            node->release();
            node = IGES_AssemblyTagHandle();
            return;
        }
        IGES_DocumentTag::assemMap.Add(definition, node);
    });
    return built ? node : IGES_AssemblyTagHandle();
}

}  // namespace

IGES_AssemblyTagHandle IGES_InstanceTag::get_new_IGES_AssemblyTag(const iges_subfigdef_308Handle& definition) {
    const IGES_AssemblyTagHandle node = definitionNode(definition);
    if (node) node->addInstance(IGES_InstanceTagHandle(this));
    return node;
}

KIVOMorph3D IGES_InstanceTag::subfigureMotion(const iges_subfiginst_408Handle& instance) {
    if (!instance) return KIVOMorph3D();
    const KIVOMorph3D placed(KIVOAffine3D(), KIVOPoint3D(instance->X, instance->Y, instance->Z), instance->S);
    KIVOMorph3D own;
    if (!IGES_GeomUtil::getIGESTransform(iges_entityHandle(instance.get()), own)) return placed;
    return own.multiply(placed);
}

KIVOMorph3D IGES_InstanceTag::placementMotion(const iges_subfiginst_408Handle& instance) {
    if (!instance) return KIVOMorph3D();
    const KIVOPoint3D at(instance->X, instance->Y, instance->Z);
    KIVOMorph3D own;
    if (!IGES_GeomUtil::getIGESTransform(iges_entityHandle(instance.get()), own))
        return KIVOMorph3D(KIVOAffine3D(), at, instance->S);
    // The definition turned and scaled by the 408's matrix and scale about
    // its own origin, which then goes to (X, Y, Z) moved by the matrix's
    // translation: the matrix does not turn the instance's point.
    const KIVOMorph3D turned = own.multiply(KIVOMorph3D(KIVOAffine3D(), KIVOPoint3D(), instance->S));
    return KIVOMorph3D(turned.affine(), at + own.translation(), turned.scaleFactor());
}

bool IGES_InstanceTag::setParent(const IGES_AssemblyTagHandle& parent) {
    if (m_parent && m_parent->find(IGES_InstanceTagHandle(this))) return false;
    m_parent = parent;
    return true;
}

void IGES_InstanceTag::unHook() {
    m_body = IGES_BodyTagHandle();
    m_definition = IGES_AssemblyTagHandle();
    m_subfigInst = iges_subfiginst_408Handle();
    m_parent = IGES_AssemblyTagHandle();
}

namespace {

// The 408's placement (X, Y, Z and the translation of its own matrix)
// scaled by the scale of the motion.
void scalePlacement(iges_subfiginst_408& instance, const KIVOMorph3D& morph) {
    const iges_xform_124Handle matrix = IGES_GeomUtil::getIGES_GK_Transform(morph);
    instance.applyUnit(*matrix);
}

}  // namespace

void IGES_InstanceTag::apply(const KIVOMorph3D& morph) {
    m_morph = morph.multiply(m_morph);
    if (m_subfigInst) scalePlacement(*m_subfigInst, morph);
}

void IGES_InstanceTag::applyUnit(const KIVOMorph3D& unit) {
    // The same placement in the new unit: lengths, the translation among
    // them, take the unit's scale; the linear part and the instance's own
    // scale factor have no unit and keep their values.
    m_morph.setTranslation(m_morph.translation() * unit.scaleFactor());
    if (m_subfigInst) scalePlacement(*m_subfigInst, unit);
}

void IGES_InstanceTag::transmitColortoDefnition() {
    if (!m_subfigInst || !m_definition || !m_definition->definition) return;
    const iges_entity_attribs::IGES_COLOR colour = m_subfigInst->color();
    if (colour == iges_entity_attribs::IGES_NO_COLOR) return;
    iges_subfigdef_308& definition = *m_definition->definition;
    if (colour == iges_entity_attribs::IGES_RGB_COLOR) {
        // Colour 9 means the colour definition; without one there is none to give.
        if (!m_subfigInst->get_colorEnt()) return;
        definition.setColorEnt(m_subfigInst->get_colorEnt());
    } else {
        definition.set_color(colour);
    }
    definition.propogateColor();
}

KIVRResult IGES_InstanceTag::GetName(KIVOString& name) const {
    iges_entity_attribs attribs;
    if (!getAttribs(attribs)) return KIVR_UNSUPPORTED;
    name = KIVOString(attribs.getLabel());
    return KIVR_SUCCESS;
}
