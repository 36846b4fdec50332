// One placed occurrence in an assembly tree: the placement of a body in an
// assembly node, or an instance of a definition node read from or written as
// a subfigure instance (408), with its motion in the parent node and the
// parent itself.
//
// The definition node lists each of its instances and the parent lists the
// instance as a placement or sub-reference, so these handles form cycles
// that `unHook` (called by the nodes' `release`) cuts.
//
// The constructors that register the new instance in its definition node
// give it a handle on itself: make such an instance with `new`; the
// definition's list of instances then keeps it alive.
#pragma once

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_morph.h"
#include "kivo/base/kivo_result.h"
#include "vandu_dat_ent/iges_subfiginst.h"
#include "vandu_geom/iges_entitytag.h"
#include "vandu_tplgy/iges_assembly_handles.h"
#include "vandu_tplgy/iges_bodytag.h"

class IGES_InstanceTag : public IGES_EntityTag {
public:
    // Every handle empty, the identity motion.
    IGES_InstanceTag();
    // The placement of a body in `parent` with a copy of `morph`; no
    // definition and no subfigure instance. It registers itself nowhere: the
    // caller appends it to the parent's placements.
    IGES_InstanceTag(IGES_BodyTagHandle body, IGES_AssemblyTagHandle parent, const KIVOMorph3D& morph);
    // An instance of `definition` (which must be set) with the subfigure
    // instance `instance` (may be empty) and the parent. Its motion is that
    // of the 408: the whole product M o B of the 408's own matrix M with its
    // translation and scale B (B alone without a matrix, the identity
    // without a 408). It registers itself in the definition's instances.
    IGES_InstanceTag(IGES_AssemblyTagHandle definition, iges_subfiginst_408Handle instance,
                     IGES_AssemblyTagHandle parent);
    // The instance of a 408 read from a file, in `parent`: its definition is
    // the node that the definition cache gives for the 408's definition, and
    // it is listed among that node's instances; its motion is the 408's, as
    // above. When the cache gives no node (or there is no 408), the instance
    // keeps the 408 but has no definition, no parent and the identity
    // motion, and its callers drop it. An abort while the node is built
    // passes on as a new abort exception.
    IGES_InstanceTag(iges_subfiginst_408Handle instance, IGES_AssemblyTagHandle parent);
    ~IGES_InstanceTag() override;

    IGES_BodyTagHandle getBody() const { return m_body; }
    IGES_AssemblyTagHandle getDefinition() const { return m_definition; }
    iges_subfiginst_408Handle getSubFigInst() const { return m_subfigInst; }
    KIVOMorph3D getMorph() const { return m_morph; }
    IGES_AssemblyTagHandle getParent() const { return m_parent; }
    // True for the placement of a body.
    bool isPlacement() const { return static_cast<bool>(m_body); }

    // Refused (false, the parent kept) while the current parent lists this
    // instance among its sub-references; otherwise `parent` (empty allowed)
    // becomes the parent and the answer is true.
    bool setParent(const IGES_AssemblyTagHandle& parent);

    // Empties the body, the definition, the subfigure instance and the
    // parent; the motion stays.
    void unHook();

    // Brings the instance along when the motion m is applied to the node that
    // holds it: the instance's motion becomes m o motion (m acting after it),
    // and the 408, when there is one, has its placement scaled by m's scale.
    void apply(const KIVOMorph3D& morph);
    // The instance's share of a unit change: the translation of its motion
    // is multiplied by the unit motion's scale (the linear part and the
    // scale factor stay), and the 408, when there is one, has its placement
    // scaled the same way, so both follow the bodies into the new unit.
    void applyUnit(const KIVOMorph3D& unit);
    // Gives the 408's colour to the definition node's subfigure definition,
    // and through it to the definition's members without a colour. Nothing
    // for colour 0, nor without a 408, a definition node or its definition.
    void transmitColortoDefnition();
    // The label of the tag's entity. An instance tag offers no entity, so
    // the answer is KIVR_UNSUPPORTED and `name` stays as it was.
    KIVRResult GetName(KIVOString& name) const;

    // The definition node of `definition`, with this instance listed among
    // its instances. One node per definition, built by IGES_AssemblyTag::make
    // the first time and kept in IGES_DocumentTag::assemMap. No node (and
    // nothing cached or listed) for a null definition, one without members,
    // one whose node has neither placements nor sub-references, one whose
    // build threw anything but an abort or a lack of memory (those pass on
    // as new exceptions of their kinds), and one whose node is being built
    // already: the instance that would place a definition inside itself is
    // dropped, and the node being built goes on with its other members.
    IGES_AssemblyTagHandle get_new_IGES_AssemblyTag(const iges_subfigdef_308Handle& definition);

    // The motion of a 408: M o B, with B the 408's translation and scale and
    // M its own matrix when it has one.
    static KIVOMorph3D subfigureMotion(const iges_subfiginst_408Handle& instance);

    // The placement of a 408 read from a file: the definition turned and
    // scaled by M and S about its origin, then moved to (X, Y, Z) plus M's
    // translation (the matrix does not turn the instance's point).
    static KIVOMorph3D placementMotion(const iges_subfiginst_408Handle& instance);

private:
    IGES_BodyTagHandle m_body;
    IGES_AssemblyTagHandle m_definition;
    iges_subfiginst_408Handle m_subfigInst;
    KIVOMorph3D m_morph;
    IGES_AssemblyTagHandle m_parent;
};
