// The loop of the topology tag tree: a ring of coedges that bounds a face,
// with the boundary entity it was built from and the curves it trusts.
//
// Loops with coedges are made by `make`, which holds the new loop by a
// handle before its coedges take handles to it, and takes what it built out
// of the tree again when the build ends in an exception.
#pragma once

#include "kivo/base/kivo_array.h"
#include "kivo/kernel/gk_region.h"
#include "vandu_dat_ent/iges_entity.h"
#include "vandu_geom/iges_entitytag.h"
#include "vandu_tplgy/iges_tplgy_handles.h"

class IGES_LoopTag : public IGES_EntityTag {
public:
    // No face, no coedges, outer, no entity, not valid, no preference.
    IGES_LoopTag();
    // The loop of a free surface's face: valid, outer, no entity; the
    // caller gives it its coedges.
    explicit IGES_LoopTag(const IGES_FaceTagHandle& face);
    // Only sets the fields (valid, no preference, ring not built); `make`
    // builds the coedges.
    IGES_LoopTag(const iges_entityHandle& entity, const IGES_FaceTagHandle& face, bool outer);
    ~IGES_LoopTag() override;

    // The loop of a boundary entity with its coedges: a 508 by the
    // solid-loop builder (invalid without entries); any other type gives a
    // valid loop without coedges until its builder joins. A build that
    // throws is withdrawn (see withdraw) before the exception passes on.
    static IGES_LoopTagHandle make(const iges_entityHandle& entity, const IGES_FaceTagHandle& face, bool outer);

    IGES_FaceTagHandle getFace() const { return m_face; }
    iges_entityHandle getEnt() { return m_entity; }
    KIVODynamicArray<IGES_CoedgeTagHandle> getCoedges() const { return m_coedges; }
    // The coedge at a 0-based position; empty outside 0 .. count - 1.
    IGES_CoedgeTagHandle getCoedgeAt(int i) const;
    int getNumberOfCoedges() const { return m_coedges.Count(); }
    bool isOuterLoop() const { return m_outer; }
    bool isValidLoop() { return m_valid; }
    bool isRingBuilt() const { return m_ringBuilt; }
    // 0 the parameter-space curves are trusted, 1 the model-space curves,
    // 2 neither more than the other.
    Gk_Region::preferedCurve getTrimCrvPref() const { return m_trimCrvPref; }
    void setTrimCrvPref(Gk_Region::preferedCurve pref) { m_trimCrvPref = pref; }
    bool is2dLoopCorrect() { return true; }
    // Takes the coedges as they are: the caller has linked them.
    void setCoedgeVector(KIVODynamicArray<IGES_CoedgeTagHandle> coedges);

    // The coedges of a 508 loop, one per entry (an entry after the first
    // that raises a library exception is skipped), in a closed ring; the
    // model-space curves preferred. False, nothing changed, without entries.
    bool setMSBOCoedgeTagVector();
    // False for every loop the builders make: a built ring holds a coedge.
    bool isDegenerate() const;
    // The start vertex of the first coedge of a degenerate loop; empty
    // otherwise.
    IGES_VertexTagHandle getVertex() const;
    // Runs the other way: every coedge reversed, the array in reverse order
    // and the ring rebuilt from the new order.
    void reverse();
    // Empties the face link and unhooks every coedge; the array stays.
    void unHook();
    void reparamPCurves();
    // Takes the loop out of the shell being built without touching what the
    // shell keeps: its coedges leave their partner rings (an edge whose
    // first coedge leaves starts at the next member), an edge left without
    // coedges leaves the edge-list map and its vertices, and the coedges'
    // links and the loop's array and face link are emptied. For a loop, or
    // a face, that the shell drops.
    void withdraw() noexcept;

private:
    IGES_FaceTagHandle m_face;
    KIVODynamicArray<IGES_CoedgeTagHandle> m_coedges;
    // Set by the builders once the loop has coedges.
    bool m_ringBuilt = false;
    bool m_outer = true;
    iges_entityHandle m_entity;
    bool m_valid = false;
    Gk_Region::preferedCurve m_trimCrvPref = Gk_Region::NoPreference;
};
