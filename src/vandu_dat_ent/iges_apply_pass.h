// One transform applied to an entity and to everything it holds.
//
// Members are shared: two offset surfaces over one base, a ruled surface
// whose two rails are one curve, a surface and its member-wise copy sharing
// their points. Applying a transform through every holder would move such a
// member once per holder. An apply therefore opens a pass, or joins the one
// open for the same transform object, and within a pass every object moves
// once: an entity asks `enter` at the start of its own apply, and a holder
// moves its members through `move`, which passes over what has moved already.
//
// A container that applies one transform to several entities opens a pass
// around the whole loop, so that what they share moves once.
//
// The open passes are process-wide, like the rest of the entity state; a pass
// lives while the scope that opened it does.
#pragma once

class iges_entity;
class iges_genpoint;
class iges_xform_124;

class iges_apply_pass {
public:
    // Joins the innermost open pass when it is for the same transform object;
    // else opens a new one, nested (an apply that applies another transform
    // to what it holds).
    explicit iges_apply_pass(const iges_xform_124& xform);
    ~iges_apply_pass();
    iges_apply_pass(const iges_apply_pass&) = delete;
    iges_apply_pass& operator=(const iges_apply_pass&) = delete;

    const iges_xform_124& xform() const { return m_xform; }

    // For the apply of `self`: true when it has not moved in this pass yet;
    // from now on it counts as moved.
    bool enter(const void* self);
    // Applies the pass's transform to `member` unless it moved in this pass
    // already; null is passed over.
    void move(iges_entity* member);
    void move(iges_genpoint* point);
    // The same with a transform made from the pass's for such members (the
    // rotation alone, for directions).
    void move(iges_entity* member, const iges_xform_124& xform);

    // Passes open now.
    static int depth();

private:
    const iges_xform_124& m_xform;
    // The pass this scope opened or joined, by its place in the stack.
    int m_index;
    bool m_opened;
};
