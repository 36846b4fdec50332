// The node of a subfigure definition: its members turned into body
// placements and sub-references.
#include <unordered_map>
#include <algorithm>
#include <functional>
#include <vector>

#include "kivo/base/gk_errmgr.h"
#include "vandu_dat_ent/iges_associate_402.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"

namespace {

// A member in the place it is met: directly in the definition (no group) or
// in one of its groups, whose matrix it has taken.
struct MemberPlace {
    const iges_entity* member;
    const iges_entity* group;
    bool operator==(const MemberPlace& other) const { return member == other.member && group == other.group; }
};

struct MemberPlaceHash {
    size_t operator()(const MemberPlace& place) const {
        const std::hash<const void*> hash;
        return hash(place.member) ^ (hash(place.group) * 31);
    }
};

// A surface member of the shared sheet, where it was first met and whether
// it was met directly in the definition, where its sheet takes the name.
struct SheetSurface {
    iges_entityHandle entity;
    MemberPlace where;
    bool named;
};

// One build of a node's members. It keeps the shared sheet body that every
// surface member joins, and the instance tags it made, so that a build that
// fails can take them out of the nested nodes again.
//
// A member met again in the same place (listed twice, or handed out by
// several external references to one file) is built once: a body of its own
// is placed again; the surfaces met an n-th time make the n-th sheet, which
// is the sheet before it placed again when it holds the same surfaces and a
// sheet of its own otherwise, placed after the other members.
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
            shell(e, nullptr, true);
        else if (IGES_GeomUtil::isASurface(type))
            surface(e, nullptr, true);
        else
            placeWhole(e, nullptr, true);
    }

    // The surfaces met more than once: the sheet of those met a second
    // time, a third time, ... each placed. A surface met n times is met
    // n - 1 times too, so a round of as many surfaces as the round before it
    // holds the same ones and places that sheet again.
    void finish() {
        if (m_roundSizes.empty()) return;
        // The surfaces of the last sheet made, kept in the order first met.
        std::vector<const SheetSurface*> held;
        held.reserve(m_sheetSurfaces.size());
        for (const SheetSurface& s : m_sheetSurfaces) held.push_back(&s);
        IGES_BodyTagHandle previous = m_sheet;
        for (size_t round = 1; round <= m_roundSizes.size(); ++round) {
            if (m_roundSizes[round - 1] != held.size()) previous = sheetOfSurfacesMetMoreThan(round, held);
            addPlacement(previous);
        }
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
                shell(m, group.get(), false);
            else if (IGES_GeomUtil::isASurface(type))
                surface(m, group.get(), false);
            else
                placeWhole(m, group.get(), false);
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

    // The body of a member read whole, built when it is first met in its place.
    IGES_BodyTagHandle wholeOnce(const iges_entityHandle& e, const iges_entity* group) {
        IGES_BodyTagHandle& body = m_bodies[MemberPlace{e.get(), group}];
        if (!body) body = whole(e);
        return body;
    }

    void placeWhole(const iges_entityHandle& e, const iges_entity* group, bool named) {
        place(wholeOnce(e, group), named);
    }

    // A shell that gives nothing adds no placement.
    void shell(const iges_entityHandle& e, const iges_entity* group, bool named) {
        const IGES_BodyTagHandle body = wholeOnce(e, group);
        if (!body->isEmpty()) place(body, named);
    }

    void surface(const iges_entityHandle& e, const iges_entity* group, bool named) {
        const MemberPlace where{e.get(), group};
        const size_t metBefore = m_surfacesMet[where]++;
        if (metBefore > 0) {
            if (m_roundSizes.size() < metBefore) m_roundSizes.resize(metBefore, 0);
            ++m_roundSizes[metBefore - 1];
            return;
        }
        m_sheetSurfaces.push_back(SheetSurface{e, where, named});
        if (m_sheet) {
            m_sheet->addEnt(e);
            return;
        }
        m_sheet = new IGES_BodyTag(e);
        place(m_sheet, named);
    }

    // The surfaces of `held` met more than `times` times, which `held`
    // keeps, as a sheet of their own, named when the first of them was.
    IGES_BodyTagHandle sheetOfSurfacesMetMoreThan(size_t times, std::vector<const SheetSurface*>& held) {
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [&](const SheetSurface* s) { return m_surfacesMet[s->where] <= times; }),
                   held.end());
        const IGES_BodyTagHandle sheet(new IGES_BodyTag);
        if (!held.empty() && held.front()->named) sheet->SetName(m_name);
        for (const SheetSurface* s : held) sheet->addEnt(s->entity);
        return sheet;
    }

    void place(const IGES_BodyTagHandle& body, bool named) {
        if (named) body->SetName(m_name);
        addPlacement(body);
    }

    void addPlacement(const IGES_BodyTagHandle& body) {
        m_node->placements.Add(IGES_InstanceTagHandle(new IGES_InstanceTag(body, m_node, KIVOMorph3D())));
    }

    IGES_AssemblyTagHandle m_node;
    const iges_entity* m_owner;  // the node's definition
    KIVOString m_name;
    IGES_BodyTagHandle m_sheet;
    // The surfaces of m_sheet, in the order met; how often each surface was
    // met, by place; how many were met a second time, a third time, ...
    std::vector<SheetSurface> m_sheetSurfaces;
    std::unordered_map<MemberPlace, size_t, MemberPlaceHash> m_surfacesMet;
    std::vector<size_t> m_roundSizes;
    // The bodies of the members read whole (and of shells), by place.
    std::unordered_map<MemberPlace, IGES_BodyTagHandle, MemberPlaceHash> m_bodies;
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
        build.finish();
    } catch (...) {
        build.abandon();
        throw;
    }
    node->addInstance(instance);
    return node;
}
