// The node of a subfigure definition: its members turned into body
// placements and sub-references.
#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"

namespace {

// One build of a node's members. It keeps the shared sheet body that every
// surface member joins, and the instance tags it made, so that a build that
// fails can take them out of the nested nodes again.
class MemberBuild {
public:
    MemberBuild(const IGES_AssemblyTagHandle& node, const KIVOString& name)
        : m_node(node), m_owner(node->definition.get()), m_name(name) {}

    void member(const iges_entityHandle& e) {
        IGES_BodyTag::bakeOwnTransform(e);
        const int type = e->entity_id();
        if (type == 408)
            subfigureInstance(e);
        else if (type == 402)
            associativity(e);
        else if (type == 514)
            shell(e, true);
        else if (IGES_GeomUtil::isASurface(type))
            surface(e, true);
        else
            place(whole(e), true);
    }

    // The instance tags made leave the instances of their definition nodes,
    // and lose their parent; then the node itself is unhooked.
    void abandon() noexcept {
        try {
            for (const IGES_InstanceTagHandle& tag : m_made) {
                if (const IGES_AssemblyTagHandle definition = tag->getDefinition()) definition->instances.Remove(tag);
                tag->unHook();
            }
            m_node->release();
        } catch (...) {
            // Nothing more can be undone.
        }
    }

private:
    void subfigureInstance(const iges_entityHandle& e) {
        const iges_subfiginst_408Handle instance = kivoHandleCast<iges_subfiginst_408>(e);
        if (!instance) return;
        IGES_InstanceTagHandle tag(new IGES_InstanceTag(instance, IGES_AssemblyTagHandle()));
        if (!tag->getDefinition()) return;
        m_made.Add(tag);
        m_node->addSubReferences(tag);
    }

    void associativity(const iges_entityHandle& e) {
        const iges_associate_402Handle group = kivoHandleCast<iges_associate_402>(e);
        if (!group) return;
        IGES_BodyTag::applyGroup(*group);
        for (int k = 0; k < group->N && k < group->members.Count(); ++k) {
            const iges_entityHandle m = group->members[k];
            if (!m) continue;
            const int type = m->entity_id();
            if (type == 408)
                subfigureInstance(m);
            else if (type == 402)
                continue;  // nested associativities are not entered
            else if (type == 514)
                shell(m, false);
            else if (IGES_GeomUtil::isASurface(type))
                surface(m, false);
            else
                place(whole(m), false);
        }
    }

    // A member read whole: a shell as a solid when it closes and checks,
    // else as the sheet of its faces; a solid that fails its check as the
    // sheet of its faces. A member that gives nothing is said on the sink
    // (and placed all the same).
    IGES_BodyTagHandle whole(const iges_entityHandle& e) const {
        const IGES_BodyTagHandle body(new IGES_BodyTag);
        body->addMember(e);
        if (body->isEmpty()) IGES_BodyTag::reportMemberLeftOut(*m_owner, *e);
        return body;
    }

    // A shell that gives nothing adds no placement.
    void shell(const iges_entityHandle& e, bool named) {
        const IGES_BodyTagHandle body = whole(e);
        if (!body->isEmpty()) place(body, named);
    }

    void surface(const iges_entityHandle& e, bool named) {
        if (m_sheet) {
            m_sheet->addEnt(e);
            return;
        }
        m_sheet = new IGES_BodyTag(e);
        place(m_sheet, named);
    }

    void place(const IGES_BodyTagHandle& body, bool named) {
        if (named) body->SetName(m_name);
        m_node->placements.Add(IGES_InstanceTagHandle(new IGES_InstanceTag(body, m_node, KIVOMorph3D())));
    }

    IGES_AssemblyTagHandle m_node;
    const iges_entity* m_owner;  // the node's definition
    KIVOString m_name;
    IGES_BodyTagHandle m_sheet;
    KIVODynamicArray<IGES_InstanceTagHandle> m_made;
};

}  // namespace

IGES_AssemblyTagHandle IGES_AssemblyTag::make(const iges_subfigdef_308Handle& definition,
                                              const IGES_InstanceTagHandle& instance) {
    IGES_AssemblyTagHandle node(new IGES_AssemblyTag);
    if (!definition || definition->N <= 0) return node;
    Gk_ErrMgr::checkAbort();  // once per definition, not per member
    node->definition = definition;
    const KIVOString name(definition->name.c_str());
    node->SetName(name);
    MemberBuild build(node, name);
    try {
        // The count is read again before every member; the members held bound it.
        for (int i = 0; i < definition->N && i < definition->members.Count(); ++i)
            if (const iges_entityHandle member = definition->members[i]) build.member(member);
    } catch (...) {
        build.abandon();
        throw;
    }
    node->addInstance(instance);
    return node;
}
