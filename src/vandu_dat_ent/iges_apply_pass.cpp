/*
 * Keeps a stack of open passes, each pairing a transform's address with the addresses of the
 * objects already moved under it. The constructor joins the top pass or pushes a new one, `enter`
 * and `move` consult and fill that pass's set, and the destructor pops only what its own scope
 * pushed, so scopes must end in reverse order of opening.
 */
#include "vandu_dat_ent/iges_apply_pass.h"

#include <unordered_set>
#include <vector>

#include "vandu_dat_ent/iges_entity.h"
#include "vandu_dat_ent/iges_genpoint.h"

namespace {

struct Pass {
    const iges_xform_124* xform;
    std::unordered_set<const void*> moved;
};

// Innermost last. Passes nest only where an apply applies another transform
// to what it holds, so the stack stays shallow.
std::vector<Pass>& passes() {
    static std::vector<Pass> open;
    return open;
}

// Looked up by index on each use: a nested pass may make the vector reallocate, which would leave
// a kept pointer to a Pass dangling.
std::unordered_set<const void*>& movedIn(int index) { return passes()[static_cast<size_t>(index)].moved; }

bool wasMoved(int index, const void* object) {
    const std::unordered_set<const void*>& moved = movedIn(index);
    return moved.find(object) != moved.end();
}

}  // namespace

iges_apply_pass::iges_apply_pass(const iges_xform_124& xform) : m_xform(xform), m_index(0), m_opened(false) {
    std::vector<Pass>& open = passes();
    if (!open.empty() && open.back().xform == &xform) {
        m_index = static_cast<int>(open.size()) - 1;
        return;
    }
    open.push_back(Pass{&xform, {}});
    m_index = static_cast<int>(open.size()) - 1;
    m_opened = true;
}

iges_apply_pass::~iges_apply_pass() {
    if (m_opened) passes().pop_back();
}

bool iges_apply_pass::enter(const void* self) { return self && movedIn(m_index).insert(self).second; }

void iges_apply_pass::move(iges_entity* member) { move(member, m_xform); }

void iges_apply_pass::move(iges_entity* member, const iges_xform_124& xform) {
    if (!member || wasMoved(m_index, member)) return;
    // Apply comes before the insert: marked first, a member whose apply joins this pass would get
    // false from its own `enter` and not move. The insert still matters when `xform` is not the
    // pass's transform, since the member then marks itself in a nested pass only.
    member->apply(xform);
    movedIn(m_index).insert(member);
}

void iges_apply_pass::move(iges_genpoint* point) {
    if (!point || wasMoved(m_index, point)) return;
    point->apply(m_xform);
    movedIn(m_index).insert(point);
}

int iges_apply_pass::depth() { return static_cast<int>(passes().size()); }
